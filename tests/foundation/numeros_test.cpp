// Numbers typed in the Brazilian form, and the parameter window that stores them: a text that is
// not such a number is refused with a message and nothing is written.
#include "foundation/funcoesestacao.h"
#include "foundation/param.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <optional>

using namespace testing_support;

namespace {

struct CasoNumero {
    const char* texto;
    std::optional<double> valor;
};

class LeNumero : public ::testing::TestWithParam<CasoNumero> {};

// Both readers get the same case: lenumerovalido must return the optional itself, and lenumero
// must return the value or throw std::invalid_argument, so the two stay in step on what they
// accept.
TEST_P(LeNumero, BrazilianFormOnly)
{
    const QString t = QString::fromUtf8(GetParam().texto);
    EXPECT_EQ(lenumerovalido(t), GetParam().valor);
    if (GetParam().valor)
        EXPECT_EQ(lenumero(t), *GetParam().valor);
    else
        EXPECT_THROW(lenumero(t), std::invalid_argument);
}

// The comma is the only decimal mark and a dot only groups thousands in threes. So "1.234.567"
// reads 1234567, while "1.23", "1.2345" and "12.5" are refused. Spaces around the number are
// dropped, as in " -0,5 ", but a space inside it, as in "1 000", is refused. A bare ",5" and "12,"
// are accepted, and an empty text is refused.
INSTANTIATE_TEST_SUITE_P(Casos, LeNumero,
                         ::testing::Values(CasoNumero{"99,5", 99.5}, CasoNumero{"1.234,56", 1234.56},
                                           CasoNumero{"1234,56", 1234.56}, CasoNumero{"1.234.567", 1234567.0},
                                           CasoNumero{" -0,5 ", -0.5}, CasoNumero{",5", 0.5}, CasoNumero{"12,", 12.0},
                                           CasoNumero{"7", 7.0}, CasoNumero{"+3", 3.0},
                                           CasoNumero{"12.5", std::nullopt}, CasoNumero{"99.5", std::nullopt},
                                           CasoNumero{"1.23", std::nullopt}, CasoNumero{"1.2345", std::nullopt},
                                           CasoNumero{"12.500,5.0", std::nullopt}, CasoNumero{"1,2,3", std::nullopt},
                                           CasoNumero{"abc", std::nullopt}, CasoNumero{"", std::nullopt},
                                           CasoNumero{"5%", std::nullopt}, CasoNumero{"1 000", std::nullopt}));

// Case for the whole-number reader: the text and the int expected, or nullopt when it must be
// refused.
struct CasoInteiro {
    const char* texto;
    std::optional<int> valor;
};

class LeInteiro : public ::testing::TestWithParam<CasoInteiro> {};

// leinteiro returns the optional directly. "1.000" is refused, so integers take no thousands
// grouping. "99999999999" is refused because it does not fit in an int.
TEST_P(LeInteiro, DigitsOnly) { EXPECT_EQ(leinteiro(QString::fromUtf8(GetParam().texto)), GetParam().valor); }

// Spaces around the number are accepted, as in " -3 ", but any decimal comma is refused.
INSTANTIATE_TEST_SUITE_P(Casos, LeInteiro,
                         ::testing::Values(CasoInteiro{"12", 12}, CasoInteiro{" -3 ", -3},
                                           CasoInteiro{"6,5", std::nullopt}, CasoInteiro{"abc", std::nullopt},
                                           CasoInteiro{"1.000", std::nullopt}, CasoInteiro{"99999999999", std::nullopt},
                                           CasoInteiro{"", std::nullopt}));

// The parameter window: the user types into a numeric field and presses "&Sair".
struct CasoJanela {
    // Column name in cadprm; the edit is looked up by its lower-case form, so "PRM_17" finds
    // "prm_17".
    const char* campo;
    const char* digitado;
    const char* mensagem;  // nullptr: saved
    const char* guardado;  // the column as read back
};

// The window is opened by an administrator ("usadm" = "S"), since the other suite shows a
// non-administrator gets a read-only window. Each case gets fresh databases in its own workspace
// directory.
class ParametrosNumericos : public ::testing::TestWithParam<CasoJanela> {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        sessao() = Sessao();
        sessao().uscodigo = QStringLiteral("ADM");
        sessao().usadm = QStringLiteral("S");
    }
    void TearDown() override { TDM::destroi(); }
    QString coluna(const QString& c)
    {
        // Reads the column from cadprm as text; the scalar is taken from the first row, and the
        // cases expect cadprm to hold a single row.
        return db::scalar(DM().bdqhm(), QStringLiteral("select ") + c + QStringLiteral(" from cadprm")).toString();
    }
    TestWorkspace ws;
    ScriptedUser user;
};

TEST_P(ParametrosNumericos, TypedNumberIsStoredOrRefused)
{
    const CasoJanela& c = GetParam();
    const QString col = QString::fromLatin1(c.campo);
    // A known starting value: a refused entry must leave the column reading "7".
    db::execute(DM().bdqhm(), QStringLiteral("update cadprm set ") + col + QStringLiteral(" = 7"));
    // Audit rows counted before the window opens, so a refusal can be shown to add none.
    const int auditorias =
        db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'ALT PARAMETRO'"))
            .toInt();
    Tfrmparametros w;
    w.show();
    // The window must be active for setFocus and the typed keys to reach the edit.
    QApplication::setActiveWindow(&w);
    auto* e = child<QLineEdit>(w, col.toLower());
    // PRM columns sit on page 0 and the others, such as L_INI, on page 4. The edit must be on the
    // shown page to take focus and keystrokes.
    w.findChild<QTabWidget*>(QStringLiteral("paginas"))->setCurrentIndex(col.startsWith(QLatin1String("PRM")) ? 0 : 4);
    e->setFocus();
    // Selecting all makes the typed text replace the "7" instead of being added to it.
    e->selectAll();
    typeText(e, QString::fromUtf8(c.digitado));
    // "&Sair" both validates and saves; there is no separate save step in this path.
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btsair")), Qt::LeftButton);

    // Refused: exactly one message naming the text and the expected kind, and focus is handed back
    // to the offending edit.
    if (c.mensagem) {
        EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(w.isVisible()) << "the window stays open for a correction";
        EXPECT_TRUE(e->hasFocus());
        EXPECT_EQ(coluna(col), QStringLiteral("7")) << "nothing is stored";
        EXPECT_EQ(db::scalar(DM().bdqhm(),
                             QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'ALT PARAMETRO'"))
                      .toInt(),
                  auditorias);
    } else {
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
        EXPECT_EQ(w.result(), QDialog::Accepted);
        // The column is read back in its stored form: "1.234,5" typed comes back as "1234.5".
        EXPECT_EQ(coluna(col), QString::fromUtf8(c.guardado));
    }
}

// PRM_17 takes a decimal and L_INI an integer, so "6,5" is accepted for the first and refused for
// the second.
INSTANTIATE_TEST_SUITE_P(
    Casos, ParametrosNumericos,
    ::testing::Values(CasoJanela{"PRM_17", "99,5", nullptr, "99.5"}, CasoJanela{"PRM_17", "1.234,5", nullptr, "1234.5"},
                      CasoJanela{"PRM_17", "99.5", "'99.5' is not a valid floating point value", nullptr},
                      CasoJanela{"PRM_17", "abc", "'abc' is not a valid floating point value", nullptr},
                      CasoJanela{"L_INI", "12", nullptr, "12"},
                      CasoJanela{"L_INI", "6,5", "'6,5' is not a valid integer value", nullptr},
                      CasoJanela{"L_INI", "abc", "'abc' is not a valid integer value", nullptr}));

}  // namespace
