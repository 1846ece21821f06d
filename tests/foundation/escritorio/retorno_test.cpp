// The office windows' lookups: one closed without a choice changes nothing, whatever an earlier
// window left in the return pair. And a stored scale longer than its box is saved whole.
#include "fixture.h"
#include "foundation/escritorio/escala.h"
#include "platform/ui/codefield.h"
#include "platform/ui/memo.h"

namespace {

struct Abridor {
    const char* janela;
    const char* botao;
    const char* consulta;  // object name of the lookup window
    const char* campo;
};

const Abridor kAbridores[] = {
    {"Tfrmagendamedica", "pesqmedico", "Frmconsultaresp", "ed_medico"},
    {"Tfrmchamadotecnico", "btsetor", "Frmconsultasetor", "ED_SETOR"},
};

}  // namespace

TEST_F(Escritorio, ALookupClosedWithoutAChoiceChangesNothing)
{
    entra(QStringLiteral("REC"), QStringLiteral("N"));
    for (const Abridor& a : kAbridores) {
        SCOPED_TRACE(a.janela);
        // Left by an earlier window.
        sessao().retcodigo = QStringLiteral("0005");
        sessao().rettexto = QStringLiteral("DEIXADO POR OUTRA JANELA");
        user.onDialog[QString::fromLatin1(a.consulta)] = [](QDialog& c) {
            c.accept();
            return int(QDialog::Accepted);
        };
        abre(QString::fromLatin1(a.janela), [&](QDialog& d) {
            auto* campo = child<QLineEdit>(d, QString::fromLatin1(a.campo));
            const QString antes = campo->text();
            QTest::mouseClick(child<QPushButton>(d, QString::fromLatin1(a.botao)), Qt::LeftButton);
            EXPECT_EQ(campo->text(), antes);
            QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btsair")), Qt::LeftButton);
        });
        EXPECT_TRUE(user.dialogsShown.contains(QString::fromLatin1(a.consulta)));
        user.onDialog.erase(QString::fromLatin1(a.consulta));
    }
}

TEST_F(Escritorio, AScaleLongerThanItsBoxIsSavedWhole)
{
    entra(QStringLiteral("ADM"), QStringLiteral("S"));
    const QString longa = QString(9400, QLatin1Char('E')) + QStringLiteral("\n&FIM");
    db::execute(DM().bdqhm(), QStringLiteral("update cadprm set prm_escala = :e"), {{QStringLiteral("e"), longa}});
    sessao().rettexto = QStringLiteral("ESCALA");
    abre(QStringLiteral("Tfrmescala"), [&](QDialog& d) {
        auto* memo = child<ui::Memo>(d, QStringLiteral("memo"));
        EXPECT_EQ(memo->toPlainText(), longa);
        // Typing adds nothing to a text over the limit.
        memo->setFocus(Qt::MouseFocusReason);
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, QStringLiteral("XYZ"));
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btgravar")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btsair")), Qt::LeftButton);
    });
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    // Stored with the suite's line ends.
    QString gravada = coluna(QStringLiteral("select prm_escala from cadprm"));
    gravada.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(gravada.size(), longa.size());
    EXPECT_TRUE(gravada == longa) << "the stored scale differs from the one loaded";
}
