// The confirmation of a booked visit driven as the receptionist does: the insurer's return period
// changes the kind saved but never the radio buttons chosen, and the cost centre is read on a click,
// not on leaving it, while the save still refuses one that does not exist.
#include "frontdesk/confcons.h"
#include "balcao.h"
#include "platform/ui/codefield.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace recepcao_teste;
using testing_support::typeInPlace;

namespace {

class ConfirmaAgendada : public Balcao {
protected:
    static constexpr int kRegistro = 900961;
    void SetUp() override
    {
        Balcao::SetUp();
        NovaVisita v{kRegistro, QStringLiteral("000003"), dia};
        v.cr = QStringLiteral("A");
        inserevisita(v);
    }
    // The patient's last consultation `dias` days before today; insurer 02's return period.
    void ultimaconsulta(int dias, const QString& periodo)
    {
        executa(QStringLiteral("update cdpac set pc_ultcon = :d where pc_mat = '000003'"),
                {{QStringLiteral("d"), hoje.addDays(-dias)}});
        executa(QStringLiteral("update cdconv set cv_validcons = :v where cv_codigo = '02'"),
                {{QStringLiteral("v"), periodo}});
    }
    // "&Confirmar Consulta" on the booked visit; `passos` drive the window, then "&Gravar" is clicked.
    void confirma(const std::function<void(QDialog&)>& passos)
    {
        auto d = balcao(QStringLiteral("0001"), dia);
        escolhe(*d, kRegistro);
        user.onDialog[QStringLiteral("frmconfirmaconsulta")] = [&](QDialog& j) {
            QApplication::setActiveWindow(&j);
            passos(j);
            QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
            return j.result();
        };
        d->btcadconsultaClick();
    }
    // Types a text where the field is and leaves it with Tab.
    static void digitaesai(QDialog& j, const char* campo, const QString& texto)
    {
        auto* e = child<QLineEdit>(j, QString::fromLatin1(campo));
        typeInPlace(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
    }
    // What a kind "C" needs for the insurer's TISS data.
    static void dadostiss(QDialog& j)
    {
        child<ui::Edit>(j, QStringLiteral("ed_matconv"))->setText(QStringLiteral("00123456789099999"));
        child<ui::Edit>(j, QStringLiteral("ed_plano"))->setText(QStringLiteral("ESPECIAL"));
        child<ui::Edit>(j, QStringLiteral("ed_guia"))->setText(QStringLiteral("G55"));
        child<ui::DateField>(j, QStringLiteral("ed_valid"))->setText(QStringLiteral("31/12/2030"));
    }
    QString salvo(const char* coluna) const
    {
        return visita(kRegistro).value(QString::fromLatin1(coluna)).toString().trimmed();
    }
};

}  // namespace

TEST_F(ConfirmaAgendada, TheReturnPeriodChangesTheKindSavedAndLeavesTheRadioButtonsAsChosen)
{
    struct Caso {
        const char* clicado;  // the radio button clicked before the insurer; nullptr: none
        int dias;
        const char* tipo;     // the kind saved
        const char* marcado;  // the radio button checked afterwards
        bool aviso;           // the return message shows
    };
    const Caso casos[] = {
        {nullptr, 10, "R", "op_c", true},
        {"op_a", 40, "C", "op_a", false},
        {"op_a", 10, "R", "op_a", true},
        {"op_r", 40, "C", "op_r", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.clicado ? c.clicado : "none") + " " + std::to_string(c.dias));
        executa(QStringLiteral("update cdhistp set hp_cr = 'A', hp_status_atend = '2' where hp_registro = :r"),
                {{QStringLiteral("r"), kRegistro}});
        executa(QStringLiteral("update cdmvmex set mex_cr = 'A' where mex_registro = :r"),
                {{QStringLiteral("r"), kRegistro}});
        ultimaconsulta(c.dias, QStringLiteral("30"));
        user.messages.clear();
        QString tipo, marcados;
        confirma([&](QDialog& j) {
            if (c.clicado) {
                auto* r = child<QRadioButton>(j, QString::fromLatin1(c.clicado));
                r->click();
                EXPECT_TRUE(r->isChecked());
            }
            dadostiss(j);
            digitaesai(j, "ed_conv", QStringLiteral("2"));
            tipo = child<ui::Edit>(j, QStringLiteral("ed_consret"))->text();
            for (const char* r : {"op_c", "op_r", "op_a"})
                if (child<QRadioButton>(j, QString::fromLatin1(r))->isChecked())
                    marcados += QString::fromLatin1(r);
        });
        EXPECT_EQ(tipo, QString::fromLatin1(c.tipo));
        EXPECT_EQ(marcados, QString::fromLatin1(c.marcado));
        EXPECT_EQ(user.messages.size(), c.aviso ? 1 : 0) << user.messages.join(QLatin1Char('|')).toStdString();
        if (c.aviso && !user.messages.isEmpty())
            EXPECT_TRUE(user.messages.first().startsWith(QStringLiteral("Esta consulta deverá ser RETORNO")));
        EXPECT_EQ(salvo("hp_cr"), QString::fromLatin1(c.tipo));
    }
}

TEST_F(ConfirmaAgendada, TheCostCentreIsReadOnAClickNotOnLeavingAndTheSaveRefusesOneThatDoesNotExist)
{
    ultimaconsulta(40, QStringLiteral("30"));
    // Typed and left with Tab: it stays as typed and nothing is told; the save refuses it.
    QString lido, nome;
    confirma([&](QDialog& j) {
        dadostiss(j);
        digitaesai(j, "ed_conv", QStringLiteral("2"));
        digitaesai(j, "ed_ccusto", QStringLiteral("77"));
        lido = child<ui::CodeField>(j, QStringLiteral("ed_ccusto"))->text();
        nome = child<QLabel>(j, QStringLiteral("lb_ccusto"))->text();
    });
    EXPECT_EQ(lido, QStringLiteral("77"));
    EXPECT_NE(nome, QStringLiteral("Centro de Custo não existe"));
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Centro de Custo não existe")});
    EXPECT_EQ(salvo("hp_cr"), QStringLiteral("A")) << "nothing saved";

    // A click in it reads it: "77" is told and emptied; "2" is padded and named.
    const struct {
        const char* digitado;
        const char* campo;
        const char* nome;
    } cliques[] = {{"77", "", "Centro de Custo não existe"}, {"2", "02", "PRONTO ATENDIMENTO"}};
    for (const auto& c : cliques) {
        SCOPED_TRACE(c.digitado);
        QString depois, nomedepois;
        user.messages.clear();
        auto d = balcao(QStringLiteral("0001"), dia);
        escolhe(*d, kRegistro);
        user.onDialog[QStringLiteral("frmconfirmaconsulta")] = [&](QDialog& j) {
            QApplication::setActiveWindow(&j);
            auto* cc = child<ui::CodeField>(j, QStringLiteral("ed_ccusto"));
            typeInPlace(cc, QString::fromLatin1(c.digitado));
            QTest::keyClick(cc, Qt::Key_Tab);
            QTest::mouseClick(cc, Qt::LeftButton);
            depois = cc->text();
            nomedepois = child<QLabel>(j, QStringLiteral("lb_ccusto"))->text();
            return int(QDialog::Rejected);
        };
        d->btcadconsultaClick();
        EXPECT_EQ(depois, QString::fromLatin1(c.campo));
        EXPECT_EQ(nomedepois, QString::fromUtf8(c.nome));
    }
}
