// Signs typed or pasted into a walk-in's description are saved in the form the database holds.
#include "attendance/cadcons.h"
#include "attendance/registro.h"
#include "avulsa.h"
#include "comum.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QTest>

using namespace atendimento_teste;
using namespace testing_support;

namespace {

class WalkInCaracteres : public BaseAvulsa {};

TEST_F(WalkInCaracteres, DescriptionWithSignsIsSavedAsShown)
{
    // The dialog lives on the stack, and most fields are filled by setText, which skips any
    // keyboard handling the form attaches to them.
    Tfrmcadconsulta d;
    const auto poe = [&d](const char* nome, const QString& texto) {
        child<QLineEdit>(d, QString::fromLatin1(nome))->setText(texto);
    };
    poe("ed_codigo", QStringLiteral("000002"));
    poe("ed_nome", coluna(QStringLiteral("select pc_nome from cdpac where pc_mat = '000002'")));
    poe("ed_data", sessao().datasis);
    poe("ed_consret", QStringLiteral("C"));
    poe("ed_medico", QStringLiteral("0001"));
    d.show();
    auto* conv = child<QLineEdit>(d, QStringLiteral("ed_conv"));
    conv->setFocus();
    // The agreement field is typed and left with Tab, unlike the others, so its key and focus-out
    // handling runs before the time and description are set.
    QTest::keyClicks(conv, QStringLiteral("1"));
    QTest::keyClick(conv, Qt::Key_Tab);
    poe("ed_hora", QStringLiteral("10:15"));
    auto* desc = child<QLineEdit>(d, QStringLiteral("ed_desc"));
    desc->setFocus();
    // Typed and pasted text go through separate paths, and both must turn ≥, β and − into the
    // forms in the expectation below.
    typeText(desc, QStringLiteral("glicemia ≥ 126; "));
    pasteText(desc, QStringLiteral("β-HCG POSITIVO; DOSE − 1 CP"));
    EXPECT_EQ(desc->text(), QStringLiteral("glicemia >= 126; beta-HCG POSITIVO; DOSE - 1 CP"));
    // The counter is read with step 0 before saving, and one is added to predict the registro the
    // save will take.
    const int reg = int(DM().gerador(QStringLiteral("contador_movmex"), 0)) + 1;

    QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btgravar")), Qt::LeftButton);

    // On failure, the joined user messages explain why the save was refused.
    EXPECT_EQ(d.result(), QDialog::Accepted) << user.messages.join('|').toStdString();
    EXPECT_EQ(coluna(QStringLiteral("select hp_descricao from cdhistp where hp_registro = :r"),
                     {{QStringLiteral("r"), reg}}),
              QStringLiteral("glicemia >= 126; beta-HCG POSITIVO; DOSE - 1 CP"));
}

}  // namespace
