// Signs a physician types or pastes (≥, β, −) are saved in the form the database holds and the box
// shows: the attendance is stored, not refused.
#include "editor.h"

#include <QPushButton>
#include <QTest>

using namespace editor_teste;
using testing_support::child;
using testing_support::pasteText;
using testing_support::typeText;

// Visit 3 of patient 000003. In the boxes, ≥ becomes ">=", β becomes "beta" and − becomes "-"; the
// saved texts must match what the boxes show, with no message to the user, and status "4" must be
// set.
TEST_F(Editor4, SignsTypedOrPastedAreSavedAsShown)
{
    auto e = abre(3);
    auto* ev = child<QTextEdit>(*e, QStringLiteral("ev2"));
    auto* rc = child<QTextEdit>(*e, QStringLiteral("rc2"));
    auto* ex = child<QTextEdit>(*e, QStringLiteral("ex2"));
    // Typed keys go to the widget that has focus, so each box is focused before it is typed into.
    ev->setFocus();
    typeText(ev, QStringLiteral("GLICEMIA ≥ 126"));
    pasteText(ev, QStringLiteral("\nβ-HCG POSITIVO"));
    rc->setFocus();
    pasteText(rc, QStringLiteral("DOSE − 1 CP"));
    ex->setFocus();
    typeText(ex, QStringLiteral("β-HCG"));
    EXPECT_EQ(ev->toPlainText(), QStringLiteral("GLICEMIA >= 126\nbeta-HCG POSITIVO"));
    EXPECT_EQ(rc->toPlainText(), QStringLiteral("DOSE - 1 CP"));
    EXPECT_EQ(ex->toPlainText(), QStringLiteral("beta-HCG"));

    QTest::mouseClick(child<QPushButton>(*e, QStringLiteral("btgravar")), Qt::LeftButton);

    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    const QVariantMap v = linha(QStringLiteral("select hp_chd, hp_status_atend from cdhistp where hp_registro = 3"));
    EXPECT_EQ(v.value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("4"));
    EXPECT_EQ(v.value(QStringLiteral("hp_chd")).toString(), QStringLiteral("GLICEMIA >= 126\nbeta-HCG POSITIVO"));
    // rc_tipo 'R' holds the rc2 text and 'E' holds the ex2 text.
    EXPECT_EQ(coluna(QStringLiteral("select rc_texto from cdreceitaexame where rc_mat = '000003' and rc_tipo = 'R'")),
              QStringLiteral("DOSE - 1 CP"));
    EXPECT_EQ(coluna(QStringLiteral("select rc_texto from cdreceitaexame where rc_mat = '000003' and rc_tipo = 'E'")),
              QStringLiteral("beta-HCG"));
}
