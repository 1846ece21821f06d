// The booking desk on a Firebird server while another desk's save holds the chosen visit: the
// confirmation, the reschedule and the cancel wait for it, meet its commit, and tell the user the
// visit changed; nothing of theirs is written.
#include "balcao.h"
#include "foundation/regras/configqcf.h"
#include "frontdesk/confcons.h"
#include "frontdesk/regras/acoes.h"
#include "frontdesk/remarcons.h"
#include "platform/ui/edit.h"
#include "support/race.h"
#include "support/servers.h"

using namespace recepcao_teste;

namespace {

class ConflitoBalcao : public Balcao {
protected:
    void SetUp() override
    {
        if (!servidor.available())
            return;
        ws.writeConfig(servidor.prefixFor(ws.prefix()), codificasenha(servidor.password(), tabelasenha()));
        Balcao::SetUp();
    }
    void TearDown() override
    {
        if (servidor.available())
            Balcao::TearDown();
    }
    testing_support::FirebirdServer servidor;
};

}  // namespace

TEST_F(ConflitoBalcao, ASaveThatMeetsAnotherDesksSaveOfTheVisitSaysTheVisitChanged)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    const QString alterada = QString::fromUtf8(agenda::MSG_CONSULTA_ALTERADA);
    const struct {
        const char* nome;
        const char* janela;
        const char* botao;  // pressed on the window once the other desk holds the visit
        void (Tfrmagendaconsulta::*abre)();
    } casos[] = {
        {"confirmation", "frmconfirmaconsulta", "btgravar", &Tfrmagendaconsulta::btcadconsultaClick},
        {"reschedule", "frmremarcarconsulta", "btgravar", &Tfrmagendaconsulta::btremarcarClick},
        {"cancel", "frmremarcarconsulta", "btcancelar", &Tfrmagendaconsulta::btremarcarClick},
    };
    const qlonglong conexao =
        db::scalar(DM().bdqhm(), QStringLiteral("select current_connection from rdb$database")).toLongLong();
    int reg = 900900;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ++reg;
        NovaVisita v{reg, QStringLiteral("000003"), dia};
        v.cr = QStringLiteral("A");
        inserevisita(v);
        auto d = balcao(QStringLiteral("0001"), dia);
        escolhe(*d, reg);
        user.messages.clear();
        user.answers = {true};
        bool esperou = false;
        user.onDialog[QString::fromLatin1(c.janela)] = [&](QDialog& j) {
            if (qobject_cast<Tfrmconfirmaconsulta*>(&j)) {
                child<ui::Edit>(j, QStringLiteral("ed_conv"))->setText(QStringLiteral("02"));
                emit child<ui::Edit>(j, QStringLiteral("ed_conv"))->exited();
            } else {
                child<ui::Edit>(j, QStringLiteral("ed_novahora"))->setText(QStringLiteral("15:45"));
            }
            // Another desk's save of the same visit, not yet committed: it commits once this one waits.
            testing_support::HeldRows outra(
                DM().caminhos().bdqhm, servidor.password(), conexao,
                {QStringLiteral("update cdhistp"), QStringLiteral("delete from cdhistp")}, [reg](QSqlDatabase& bd) {
                    db::execute(bd, QStringLiteral("update cdhistp set hp_hora = '07:07' where hp_registro = :r"),
                                {{QStringLiteral("r"), reg}});
                });
            outra.waitHeld();
            child<QPushButton>(j, QString::fromLatin1(c.botao))->click();
            esperou = outra.join();
            return j.result();
        };
        (d.get()->*c.abre)();
        EXPECT_TRUE(esperou);
        ASSERT_FALSE(user.messages.isEmpty());
        EXPECT_EQ(user.messages.last(), alterada);
        // The other desk's save stands; nothing of this one was written.
        const QVariantMap depois = visita(reg);
        ASSERT_FALSE(depois.isEmpty());
        EXPECT_EQ(depois.value(QStringLiteral("hp_hora")).toString(), QStringLiteral("07:07"));
        EXPECT_EQ(depois.value(QStringLiteral("hp_cr")).toString(), QStringLiteral("A"));
        EXPECT_EQ(depois.value(QStringLiteral("hp_data")).toDate(), dia);
        EXPECT_EQ(linhafat(reg).value(QStringLiteral("mex_hora")).toString(), QStringLiteral("10:00"));
    }
}
