// The code-and-name field: leaving it pads the code, reads the name and shows it, or the window's own
// message for a code that does not exist; its lookup window and its check for a save.
#include "platform/db/query.h"
#include "platform/ui/codefield.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "support/script.h"

namespace {

// A window with the field, its name, the next field and a button for the focus after the message.
struct JanelaCodigo {
    QWidget janela;
    ui::CodeField* campo = new ui::CodeField(&janela);
    QLabel* nome = new QLabel(QStringLiteral("antes"), &janela);
    ui::Edit* seguinte = new ui::Edit(&janela);
    QPushButton* pesquisa = new QPushButton(QStringLiteral("..."), &janela);
    QStringList lidos;  // every code the reader was asked for

    JanelaCodigo()
    {
        campo->setObjectName(QStringLiteral("ed_setor"));
        campo->setCodeWidth(3).setNameTarget(nome).setReader([this](const QString& c) -> std::optional<QString> {
            lidos << c;
            if (c == QLatin1String("007"))
                return QStringLiteral("ENFERMARIA");
            if (c == QLatin1String("999"))
                throw db::DbError(QStringLiteral("lock conflict on no wait transaction"));
            return std::nullopt;
        });
        janela.show();
        QApplication::setActiveWindow(&janela);
    }
    // Types into the field and leaves it with Tab, as the user does.
    void digita(const QString& t)
    {
        campo->setFocus();
        campo->clear();
        QTest::keyClicks(campo, t);
        QTest::keyClick(campo, Qt::Key_Tab);
    }
};

struct CasoSaida {
    const char* nome;
    const char* digitado;
    ui::CodeField::Missing onde;
    bool limpa;
    bool focoNoBotao;
    // What stays on the window
    const char* campo;
    const char* rotulo;
    const char* mensagem;  // the box shown, "" for none
    bool foco;             // the focus went to the button
};

class SaidaDoCampo : public ::testing::TestWithParam<CasoSaida> {};

TEST_P(SaidaDoCampo, ShowsTheNameOrTheWindowsMessage)
{
    const CasoSaida& c = GetParam();
    testing_support::ScriptedUser script;
    JanelaCodigo j;
    j.campo->setMissing(QStringLiteral("Setor não existe "), c.onde, c.limpa);
    if (c.focoNoBotao)
        j.campo->setMissingFocus(j.pesquisa);
    j.digita(QString::fromUtf8(c.digitado));
    EXPECT_EQ(j.campo->text(), QString::fromUtf8(c.campo));
    EXPECT_EQ(j.nome->text(), QString::fromUtf8(c.rotulo));
    EXPECT_EQ(script.messages.join(QLatin1Char('|')), QString::fromUtf8(c.mensagem));
    EXPECT_EQ(j.pesquisa->hasFocus(), c.foco);
    EXPECT_EQ(j.seguinte->hasFocus(), !c.foco);
}

using M = ui::CodeField::Missing;
INSTANTIATE_TEST_SUITE_P(
    Casos, SaidaDoCampo,
    ::testing::Values(CasoSaida{"PadsAndShowsTheName", "7", M::InName, true, true, "007", "ENFERMARIA", "", false},
                      CasoSaida{"KeepsAFullCode", "007", M::InBox, true, true, "007", "ENFERMARIA", "", false},
                      CasoSaida{"MessageInTheNamesPlace", "12", M::InName, true, false, "", "Setor não existe ", "",
                                false},
                      CasoSaida{"MessageInABoxKeepingTheCode", "12", M::InBox, false, true, "012", "antes",
                                "Setor não existe ", true},
                      CasoSaida{"EmptyReadsNothing", "  ", M::InBox, true, true, "  ", "antes", "", false},
                      CasoSaida{"EngineErrorShownAsItsText", "999", M::InName, true, true, "999", "antes",
                                "lock conflict on no wait transaction", false}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST(CampoCodigo, EmptyClearsTheNameWhenAsked)
{
    JanelaCodigo j;
    j.campo->setClearsNameWhenEmpty(true);
    j.digita(QString());
    EXPECT_TRUE(j.nome->text().isEmpty());
    EXPECT_TRUE(j.lidos.isEmpty());
}

TEST(CampoCodigo, CheckRereadsForASave)
{
    testing_support::ScriptedUser script;
    JanelaCodigo j;
    j.campo->setMissing(QStringLiteral("Setor não existe"), M::InBox);
    j.digita(QStringLiteral("7"));
    EXPECT_EQ(j.campo->name(), QStringLiteral("ENFERMARIA"));
    // The code stays typed without leaving the field: the save's check reads it again.
    j.campo->setFocus();
    j.campo->setText(QStringLiteral("8"));
    EXPECT_FALSE(j.campo->check());
    EXPECT_EQ(script.messages, QStringList{QStringLiteral("Setor não existe")});
    EXPECT_TRUE(j.campo->text().isEmpty());
    EXPECT_TRUE(j.campo->name().isEmpty());
    j.campo->setText(QStringLiteral("7"));
    EXPECT_TRUE(j.campo->check());
    EXPECT_EQ(j.lidos, (QStringList{QStringLiteral("007"), QStringLiteral("008"), QStringLiteral("007")}));
}

TEST(CampoCodigo, LookupWindowFillsTheCodeByButtonAndF2)
{
    testing_support::ScriptedUser script;
    JanelaCodigo j;
    std::deque<std::optional<QString>> escolhas = {QStringLiteral("7"), std::nullopt, QStringLiteral("12")};
    j.campo->setMissing(QStringLiteral("Setor não existe"), M::InName);
    j.campo->setLookup(
        [&escolhas]() -> std::optional<QString> {
            auto e = escolhas.front();
            escolhas.pop_front();
            return e;
        },
        j.pesquisa, true);
    QTest::mouseClick(j.pesquisa, Qt::LeftButton);
    EXPECT_EQ(j.campo->text(), QStringLiteral("007"));
    EXPECT_EQ(j.nome->text(), QStringLiteral("ENFERMARIA"));
    EXPECT_TRUE(j.campo->hasFocus());
    // Nothing chosen: the field stays as it was.
    QTest::keyClick(j.campo, Qt::Key_F2);
    EXPECT_EQ(j.campo->text(), QStringLiteral("007"));
    QTest::keyClick(j.campo, Qt::Key_F2);
    EXPECT_TRUE(j.campo->text().isEmpty());
    EXPECT_EQ(j.nome->text(), QStringLiteral("Setor não existe"));
    EXPECT_TRUE(escolhas.empty());
}

TEST(CampoCodigo, WithoutF2TheKeyIsTheFields)
{
    JanelaCodigo j;
    int abertas = 0;
    j.campo->setLookup([&abertas]() -> std::optional<QString> {
        ++abertas;
        return std::nullopt;
    });
    j.campo->setFocus();
    QTest::keyClick(j.campo, Qt::Key_F2);
    EXPECT_EQ(abertas, 0);
}

}  // namespace
