// The external attendance report saved ("Alt+G") or its guide printed ("Alt+I") with the focus still
// in the field just typed, on the demo accounts of patient 000010: 000801 open, 000802 paid, 000803
// sent to the insurer, 000805 open. Only the account loaded is written or printed, under its own
// number, with codes that exist.
#include "accounts/atendexterno/atendclinicourgencia.h"
#include "comum.h"
#include "platform/db/query.h"
#include "platform/ui/edit.h"
#include "platform/ui/memo.h"
#include "support/script.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

class AtalhoAtendimentoExterno : public BaseContas {
protected:
    void SetUp() override
    {
        BaseContas::SetUp();
        sessao().prm15 = QStringLiteral("01");
    }
    // Shows the window, types account 801 and leaves the number, which loads it.
    static void carrega801(Tfrmatendclinicourgencia& d)
    {
        d.show();
        QApplication::setActiveWindow(&d);
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_atend"))->setFocus();
        QTest::keyClicks(testing_support::child<ui::Edit>(d, QStringLiteral("ed_atend")), QStringLiteral("801"));
        QTest::keyClick(testing_support::child<ui::Edit>(d, QStringLiteral("ed_atend")), Qt::Key_Tab);
    }
    static QString contas()
    {
        QStringList l;
        for (const QVariantMap& r :
             db::rows(DM().bdqhm(),
                      QStringLiteral("select ctpc_cdatend, ctpc_cqp, ctpc_chd, ctpc_diag, ctpc_procedsus, "
                                     "ctpc_temlaudo from cdcontapc order by ctpc_cdatend")))
            for (const QVariant& v : r)
                l << v.toString();
        return l.join(QLatin1Char('|'));
    }
};

}  // namespace

TEST_F(AtalhoAtendimentoExterno, SaveAndPrintActOnlyOnTheLoadedAccount)
{
    enum Efeito { Nada, Carrega, Grava, Imprime };
    struct Caso {
        const char* campo;
        const char* digitado;
        Qt::Key tecla;
        const char* mensagem;
        Efeito efeito;
    };
    const Caso casos[] = {
        {"ed_atend", "000802", Qt::Key_G, "Esta Conta já foi paga !", Nada},
        {"ed_atend", "803", Qt::Key_G, "Esta Conta já foi enviada para o convênio !", Nada},
        {"ed_atend", "999999", Qt::Key_G, "Esta Conta não existe !", Nada},
        // Another open account is loaded, as leaving the number loads it; nothing is written.
        {"ed_atend", "805", Qt::Key_G, "", Carrega},
        {"ed_diag1", "X99", Qt::Key_G, "Diagnóstico não existe", Nada},
        {"ed_diag1", "E11", Qt::Key_G, "Código de Grupo, selecione novamente !", Nada},
        {"ed_procedsus", "1", Qt::Key_G, "Procedimento não existe", Nada},
        {"ed_atend", "000802", Qt::Key_I, "Esta Conta já foi paga !", Nada},
        {"ed_diag1", "X99", Qt::Key_I, "Diagnóstico não existe", Nada},
        // The loaded account typed again unpadded: leaving the number reloads it and sends the focus to
        // the report, as a click on "&Imprimir" would; nothing is printed until the key is pressed again.
        {"ed_atend", "801", Qt::Key_I, "", Nada},
        // A code that exists: its guide, under the loaded account's number.
        {"ed_diag1", "J00", Qt::Key_I, "", Imprime},
        {"ed_diag1", "J00", Qt::Key_G, "", Grava},
    };
    const QString motivo = QStringLiteral("MOTIVO DIGITADO PARA A CONTA 801");
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.digitado + (c.tecla == Qt::Key_G ? " Alt+G" : " Alt+I"));
        QFile::remove(ws.path(QStringLiteral("lpt1.out")));
        Tfrmatendclinicourgencia d;
        carrega801(d);
        ASSERT_TRUE(d.conta().aberta());
        ASSERT_EQ(testing_support::child<ui::Edit>(d, QStringLiteral("ed_atend"))->text(), QStringLiteral("000801"));
        testing_support::child<ui::Memo>(d, QStringLiteral("mm_qp"))->selectAll();
        testing_support::typeText(testing_support::child<ui::Memo>(d, QStringLiteral("mm_qp")), motivo);
        const QString antes = contas();

        auto* campo = d.findChild<QLineEdit*>(QString::fromLatin1(c.campo));
        testing_support::typeInPlace(campo, QString::fromLatin1(c.digitado));
        user.messages.clear();
        ASSERT_TRUE(campo->hasFocus());
        ASSERT_TRUE(testing_support::pressAccelerator(campo, c.tecla));

        const QString guia = arquivo(QStringLiteral("lpt1.out"));
        // A code that does not exist is told beside its field by the field's exit, which empties it.
        QStringList ditos = user.messages;
        for (const char* rotulo : {"lb_diag1", "lb_procedsus"})
            if (const QString t = ui::controlText(d, rotulo); t.endsWith(QStringLiteral("não existe")))
                ditos << t;
        if (*c.mensagem)
            EXPECT_EQ(ditos, QStringList{QString::fromUtf8(c.mensagem)});
        else
            EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(guia.isEmpty(), c.efeito != Imprime) << guia.toStdString();
        if (c.efeito == Imprime) {
            EXPECT_TRUE(guia.startsWith(QStringLiteral("\x0f         Usu: REC  Cd.Atd: 000801\r\n")));
            EXPECT_TRUE(guia.contains(motivo));
        }
        if (c.efeito == Carrega) {
            EXPECT_EQ(d.conta().campo(QStringLiteral("ctpc_cdatend")), QStringLiteral("000805"));
            EXPECT_NE(testing_support::child<ui::Memo>(d, QStringLiteral("mm_qp"))->toPlainText(), motivo);
        }
        if (c.efeito != Grava) {
            EXPECT_EQ(contas(), antes) << "nothing is written";
            continue;
        }
        const QVariantMap conta =
            testing_support::firstRow(DM().bdqhm(),
                                      QStringLiteral("select * from cdcontapc where ctpc_cdatend = '000801'"));
        EXPECT_EQ(conta.value(QStringLiteral("ctpc_diag")).toString(), QStringLiteral("J00"));
        EXPECT_EQ(conta.value(QStringLiteral("ctpc_cqp")).toString(), motivo);
        EXPECT_EQ(conta.value(QStringLiteral("ctpc_temlaudo")).toString(), QStringLiteral("S"));
        EXPECT_TRUE(testing_support::child<ui::Edit>(d, QStringLiteral("ed_atend"))->text().isEmpty())
            << "cleared after the save";
    }
}

// An account paid while its report was being typed keeps its text: the save is refused as loading it
// would refuse it.
TEST_F(AtalhoAtendimentoExterno, AnAccountPaidMeanwhileIsNotWritten)
{
    Tfrmatendclinicourgencia d;
    carrega801(d);
    testing_support::typeText(testing_support::child<ui::Memo>(d, QStringLiteral("mm_qp")), QStringLiteral(" MAIS"));
    db::execute(DM().bdqhm(),
                QStringLiteral("update cdcontapc set ctpc_remessa = '0000001' where ctpc_cdatend = '000801'"));
    const QString antes = contas();
    ASSERT_TRUE(
        testing_support::pressAccelerator(testing_support::child<ui::Memo>(d, QStringLiteral("mm_qp")), Qt::Key_G));
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Esta Conta já foi enviada para o convênio !")});
    EXPECT_EQ(contas(), antes);
}
