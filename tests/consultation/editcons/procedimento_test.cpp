// The procedure editor on the demo data: what it lacks beside the evolution editor, the A.S.O. kept
// with the visit, its lock, its code boxes and its keys. Visit 4 is today's waiting urgency of
// patient 000005 with ambulatory account 000001.
#include "attendance/comum.h"
#include "platform/ui/limite.h"
#include "consultation/editcons/editcons.h"
#include "consultation/registro.h"
#include "consultation/requisicoes/folhasrequisicao.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/print/textdevice.h"
#include "platform/ui/edit.h"
#include "support/databases.h"
#include "support/pdf.h"
#include "support/qtprint.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

using testing_support::child;

namespace {

// Named bindings are passed as pairs, for example {"t", tipo}, and match the :t placeholders in
// the SQL.
void pr_executa(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {})
{
    db::execute(DM().bdqhm(), sql, p);
}

// The whole cdhistp row comes back as a map keyed by column name, so each check reads one column
// and can test it for NULL.
QVariantMap pr_visita(int registro)
{
    return testing_support::firstRow(DM().bdqhm(), QStringLiteral("select * from cdhistp where hp_registro = :k"),
                                     {{QStringLiteral("k"), registro}});
}

class Procedimento : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelasfundacao();
        registrajanelasconsulta();
        atendimento_teste::entracomomedico();
        // The session is set to non-administrator, so the age lock applies unless a case sets "S".
        sessao().usadm = QStringLiteral("N");
        // The lambda captures this, so TearDown clears the hook before the fixture is destroyed,
        // and no later print can reach a dead object.
        requisicoes::destino() = [this](print::TextDevice& d) {
            impressos << d.transcript();
            return true;
        };
    }
    void TearDown() override
    {
        requisicoes::destino() = nullptr;
        TDM::destroi();
    }

    std::unique_ptr<Tfrmeditaconsulta> abre(int registro = 4)
    {
        std::unique_ptr<QDialog> j = criajanela(QStringLiteral("Tfrmeditaconsulta"));
        // If the registered class is not Tfrmeditaconsulta, abre returns null, which is why the
        // tests assert on the result.
        auto* e = qobject_cast<Tfrmeditaconsulta*>(j.get());
        if (!e)
            return nullptr;
        // Ownership moves from the QDialog pointer to the typed pointer. release keeps the two
        // pointers from deleting the same window.
        j.release();
        std::unique_ptr<Tfrmeditaconsulta> d(e);
        // lb_reg carries the visit number, so the default abre() works on visit 4, the visit every
        // test updates.
        definetexto(*d, QStringLiteral("lb_reg"), QString::number(registro));
        definetexto(*d, QStringLiteral("lb_mat"), QStringLiteral("000005"));
        definetexto(*d, QStringLiteral("lb_data"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        definetexto(*d, QStringLiteral("lb_hora"), QStringLiteral("09:30"));
        definetexto(*d, QStringLiteral("lb_conv"), QStringLiteral("SUS"));
        definetexto(*d, QStringLiteral("ed_cdatend"), QStringLiteral("000001"));
        definetexto(*d, QStringLiteral("lb_nome"), QStringLiteral("FRANCISCA DE SOUZA RIBEIRO      Conv.: SUS"));
        definetexto(*d, QStringLiteral("ed_carimbo"), QStringLiteral("DRA. ANA SOUZA\nCRM 12345-SP"));
        d->show();
        // The window is made active after show, so that key clicks such as F4 reach the focused
        // memo.
        QApplication::setActiveWindow(d.get());
        return d;
    }
    template <typename T>
    static T* ctl(QObject& j, const char* nome)
    {
        return child<T>(j, QString::fromLatin1(nome));
    }

    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
    QStringList impressos;
};

}  // namespace

TEST_F(Procedimento, TheEvolutionEditorWithoutItsListExamsAndDocuments)
{
    auto d = abre();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Atualização do Procedimento(consulta)"));
    auto* tabs = ctl<QTabWidget>(*d, "tb_tab");
    // The count is asserted before tabText(4) and tabText(5) are read.
    ASSERT_EQ(tabs->count(), 6);
    EXPECT_EQ(tabs->tabText(4), QStringLiteral("A.S.O."));
    EXPECT_EQ(tabs->tabText(5), QStringLiteral("Hist. Laboral"));
    for (const char* ausente : {"gpp", "BitBtn7", "BitBtn9", "BitBtn18", "BitBtn8", "lb_codmedico", "LB_CNPJCONV"})
        EXPECT_FALSE(d->findChild<QWidget*>(QString::fromLatin1(ausente))) << ausente;
    EXPECT_EQ(ctl<QGroupBox>(*d, "gbdescricao")->title(), QStringLiteral("Detalhe da Consulta"));
    EXPECT_TRUE(ctl<QLineEdit>(*d, "lb_procedsus")->isReadOnly());
    EXPECT_EQ(ui::lengthLimit(ctl<QLineEdit>(*d, "ed_celular")), 30);
    EXPECT_TRUE(ctl<QPushButton>(*d, "btf9")->isVisible());
    for (const char* lit : {"btf4", "btf5", "btf6", "btf7", "BitBtn5"})
        EXPECT_TRUE(ctl<QPushButton>(*d, lit)->isEnabled()) << lit;
    // An attended visit of ten years ago stays editable.
    pr_executa(
        QStringLiteral("update cdhistp set hp_status_atend = '4', hp_data = dateadd(-3650 day to current_date) "
                       "where hp_registro = 4"));
    auto v = abre();
    EXPECT_TRUE(ctl<QPushButton>(*v, "btgravar")->isEnabled());
}

TEST_F(Procedimento, MatricialFollowsTheSessionPreset)
{
    // Only "N" unchecks op_imp. An empty string and an unknown value such as "X" both leave it
    // checked.
    const std::pair<const char*, bool> casos[] = {{"S", true}, {"N", false}, {"", true}, {"X", true}};
    for (const auto& [preset, marcado] : casos) {
        sessao().matricial = QString::fromLatin1(preset);
        auto d = abre();
        EXPECT_EQ(ctl<QCheckBox>(*d, "op_imp")->isChecked(), marcado) << preset;
    }
}

TEST_F(Procedimento, AsoIsKeptWithTheVisit)
{
    struct Caso {
        const char* tipo;       // stored before
        const char* conclusao;  // stored before (empty: NULL)
        const char* botao;      // selected on opening
        const char* conclusaobotao;
        QVariant conclusaogravada;
    };
    // A kind outside the list, such as "9" or empty, opens on op_1 and saves "1". A conclusion
    // outside the list, such as "7", or a NULL one, checks neither op_a nor op_b and saves NULL.
    const Caso casos[] = {
        {"3", "1", "op_3", "op_a", QStringLiteral("1")},
        {"5", "2", "op_5", "op_b", QStringLiteral("2")},
        {"9", "", "op_1", "", QVariant()},
        {"", "7", "op_1", "", QVariant()},
    };
    for (const Caso& c : casos) {
        // nullif turns an empty conclusion into NULL, so the third case really stores NULL.
        pr_executa(QStringLiteral("update cdhistp set hp_asotipo = :t, hp_asocl = nullif(:c, ''), hp_asor1 = 'RUIDO', "
                                  "hp_asodt2 = '01/02/2026', hp_asopd2 = 'AUDIOMETRIA' where hp_registro = 4"),
                   {{QStringLiteral("t"), QString::fromLatin1(c.tipo)},
                    {QStringLiteral("c"), QString::fromLatin1(c.conclusao)}});
        auto d = abre();
        EXPECT_TRUE(ctl<QRadioButton>(*d, c.botao)->isChecked()) << c.tipo;
        EXPECT_EQ(ctl<QRadioButton>(*d, "op_a")->isChecked(), qstrcmp(c.conclusaobotao, "op_a") == 0) << c.tipo;
        EXPECT_EQ(ctl<QRadioButton>(*d, "op_b")->isChecked(), qstrcmp(c.conclusaobotao, "op_b") == 0) << c.tipo;
        EXPECT_EQ(ctl<QLineEdit>(*d, "ed_r1")->text(), QStringLiteral("RUIDO"));
        EXPECT_TRUE(ctl<QLineEdit>(*d, "ed_empr")->text().isEmpty());
        ctl<QLineEdit>(*d, "ed_empr")->setText(QStringLiteral("EMPRESA X"));
        ctl<QLineEdit>(*d, "ed_r3")->setText(QStringLiteral("POEIRA"));
        ctl<QPushButton>(*d, "btgravar")->click();
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        const QVariantMap v = pr_visita(4);
        // The stored kind is the button name after "op_", so "op_5".mid(3) is "5".
        const QString esperado = QString::fromLatin1(c.botao).mid(3);
        EXPECT_EQ(v.value(QStringLiteral("hp_asotipo")).toString(), esperado) << c.tipo;
        EXPECT_EQ(v.value(QStringLiteral("hp_asocl")).isNull(), c.conclusaogravada.isNull()) << c.tipo;
        EXPECT_EQ(v.value(QStringLiteral("hp_asocl")).toString(), c.conclusaogravada.toString()) << c.tipo;
        EXPECT_EQ(v.value(QStringLiteral("hp_asor3")).toString(), QStringLiteral("POEIRA"));
        // A date the test never set is saved as the empty mask, while the preset second date and
        // procedure survive the save.
        EXPECT_EQ(v.value(QStringLiteral("hp_asodt1")).toString(), QStringLiteral("  /  /    "));
        EXPECT_EQ(v.value(QStringLiteral("hp_asodt2")).toString(), QStringLiteral("01/02/2026"));
        EXPECT_EQ(v.value(QStringLiteral("hp_asopd2")).toString(), QStringLiteral("AUDIOMETRIA"));
        EXPECT_EQ(v.value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("4"));
        // The visit is put back to status '2', the value FailedSaveWritesNoAso shows before any
        // save, so each case starts from the same state.
        pr_executa(QStringLiteral("update cdhistp set hp_status_atend = '2' where hp_registro = 4"));
    }
}

TEST_F(Procedimento, FailedSaveWritesNoAso)
{
    // The exception and the trigger make any update of cdcontapc fail, which makes the save fail.
    pr_executa(QStringLiteral("create exception falha_aso 'conta bloqueada'"));
    pr_executa(
        QStringLiteral("create trigger tg_falha_aso for cdcontapc before update as begin exception falha_aso; end"));
    auto d = abre();
    ctl<QRadioButton>(*d, "op_4")->setChecked(true);
    ctl<QLineEdit>(*d, "ed_r1")->setText(QStringLiteral("CALOR"));
    ctl<QPushButton>(*d, "btgravar")->click();
    // The failure shows one message, leaves the window open, keeps the typed risk, and leaves the
    // visit's occupational columns and status unchanged.
    EXPECT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(ctl<QLineEdit>(*d, "ed_r1")->text(), QStringLiteral("CALOR"));
    const QVariantMap v = pr_visita(4);
    EXPECT_TRUE(v.value(QStringLiteral("hp_asotipo")).isNull());
    EXPECT_TRUE(v.value(QStringLiteral("hp_asor1")).isNull());
    EXPECT_EQ(v.value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("2"));
}

TEST_F(Procedimento, OnlyAVisitOlderThanTwentyThousandDaysLocks)
{
    struct Caso {
        int dias;
        const char* usadm;
        bool trava;
    };
    // Only 20001 days with usadm "N" locks. With "S", the same age stays editable, and 3650 days
    // never locks.
    const Caso casos[] = {
        {1, "N", false}, {365, "N", false}, {3650, "N", false}, {20001, "N", true}, {20001, "S", false}};
    for (const Caso& c : casos) {
        // The parameter is negated, so dateadd moves hp_data back c.dias days from today.
        pr_executa(QStringLiteral("update cdhistp set hp_status_atend = '4', hp_data = dateadd(:d day to current_date) "
                                  "where hp_registro = 4"),
                   {{QStringLiteral("d"), -c.dias}});
        sessao().usadm = QString::fromLatin1(c.usadm);
        auto d = abre();
        EXPECT_EQ(!ctl<QPushButton>(*d, "btgravar")->isEnabled(), c.trava) << c.dias << c.usadm;
        EXPECT_EQ(ctl<QLineEdit>(*d, "ed_r1")->isReadOnly(), c.trava) << c.dias;
        EXPECT_EQ(ctl<QLineEdit>(*d, "ed_pd1")->isReadOnly(), c.trava) << c.dias;
        EXPECT_EQ(!ctl<QGroupBox>(*d, "op_g1")->isEnabled(), c.trava) << c.dias;
        EXPECT_EQ(!ctl<QGroupBox>(*d, "op_g2")->isEnabled(), c.trava) << c.dias;
    }
}

TEST_F(Procedimento, AClickEmptiesACodeBox)
{
    pr_executa(QStringLiteral("update cdhistp set hp_diag1 = 'I10' where hp_registro = 4"));
    auto d = abre();
    auto* cid = ctl<ui::Edit>(*d, "ed_diag1");
    EXPECT_EQ(cid->text(), QStringLiteral("I10"));
    // A single click is enough to clear the code box, and the save then stores NULL rather than
    // "I10".
    QTest::mouseClick(cid, Qt::LeftButton);
    EXPECT_TRUE(cid->text().isEmpty());
    ctl<QPushButton>(*d, "btgravar")->click();
    EXPECT_TRUE(pr_visita(4).value(QStringLiteral("hp_diag1")).isNull());
}

TEST_F(Procedimento, F4AndF5PrintByTheLayoutCode)
{
    struct Caso {
        const char* codigo;
        Qt::Key tecla;
        bool matricial;
        QString primeira;  // a text of the print; empty: nothing printed
        int linha;
    };
    const Caso casos[] = {
        {"66", Qt::Key_F4, true, QStringLiteral("Sr(a). FRANCISCA"), 0},
        {"20", Qt::Key_F4, true, QString::fromUtf8("REQUISIÇÃO DE EXAMES"), 9},
        {"11", Qt::Key_F4, true, QString(), 0},
        {"01", Qt::Key_F5, false, QStringLiteral("Usu: MED"), 4},
        {"01", Qt::Key_F5, true, QStringLiteral("Usu: MED"), 1},
    };
    for (const Caso& c : casos) {
        sessao().prm15 = QString::fromLatin1(c.codigo);
        impressos.clear();
        auto d = abre();
        // op_imp is set explicitly here, so the case does not depend on the session's matricial
        // preset.
        ctl<QCheckBox>(*d, "op_imp")->setChecked(c.matricial);
        ctl<QPlainTextEdit>(*d, "mm_exc")->setPlainText(QStringLiteral("HEMOGRAMA"));
        QTest::keyClick(ctl<QPlainTextEdit>(*d, "mm_qp"), c.tecla);
        if (c.primeira.isEmpty()) {
            EXPECT_TRUE(impressos.isEmpty()) << c.codigo;
            continue;
        }
        ASSERT_EQ(impressos.size(), 1) << c.codigo << user.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(impressos.first().contains(c.primeira)) << c.codigo;
        // A linha of 0 means only that the text is present, not where.
        if (c.linha) {
            QString s = impressos.first();
            s.remove(QRegularExpression(QStringLiteral("\\{[^}]*\\}")));
            const QStringList l = s.split(QLatin1Char('\n'));
            EXPECT_TRUE(l.value(c.linha - 1).contains(c.primeira)) << c.codigo << " " << c.linha;
        }
    }
}

TEST_F(Procedimento, F6LeavesTheExamsOut)
{
    pr_executa(QStringLiteral("update cdhistp set hp_cqp = 'CEFALEIA', hp_cexc = 'RX TORAX' where hp_registro = 4"));
    auto d = abre();
    const QString arquivo = ws.dir() + QStringLiteral("/historico.pdf");
    testing_support::printToFile(user, arquivo);
    // F6 sends the history to the printer, and printToFile redirects it into the workspace PDF.
    QTest::keyClick(ctl<QPlainTextEdit>(*d, "mm_qp"), Qt::Key_F6);
    const pdftest::Pdf pdf(arquivo);
    const QString t = pdf.text(0);
    EXPECT_TRUE(t.contains(QStringLiteral("CEFALEIA")));
    // Like the BRISA printed history, this print keeps the complaint and leaves out the exam text.
    EXPECT_FALSE(t.contains(QStringLiteral("RX TORAX")));
}
