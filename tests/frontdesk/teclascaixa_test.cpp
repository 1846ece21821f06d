// The visit windows of the desk take the keys their fields list, as written there (a capital listed
// does not let its small letter in), and turn into capitals only the fields that ask for them.
#include "balcao.h"
#include "frontdesk/confcons.h"
#include "frontdesk/remarcons.h"
#include "platform/ui/edit.h"

#include <QRadioButton>
#include <QTest>

using namespace recepcao_teste;

namespace {

class TeclasBalcao : public Balcao {
protected:
    // Types `teclas` into the emptied field as a user does and gives back what it shows.
    static QString digitano(QDialog& j, const char* campo, const QString& teclas)
    {
        auto* e = child<ui::Edit>(j, QString::fromLatin1(campo));
        testing_support::typeInPlace(e, teclas);
        return e->text();
    }
};

}  // namespace

// The confirmation's "Retorno com Guia" takes only "S" and "N", its card number only the card's
// characters: a small "s" bills nothing, the small letters of a card are dropped, and so stored.
TEST_F(TeclasBalcao, TheConfirmationTakesOnlyTheKeysItsFieldsList)
{
    const struct {
        int registro;
        const char* fatura;       // keys typed into "Retorno com Guia"
        const char* mostra;       // what the field shows
        bool faturado;            // the return billed at the price
    } casos[] = {{980001, "s", "", false}, {980002, "nS", "S", true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.fatura);
        NovaVisita v{caso.registro, QStringLiteral("000003"), dia};
        v.cr = QStringLiteral("A");
        inserevisita(v);
        auto d = balcao(QStringLiteral("0001"), dia);
        escolhe(*d, caso.registro);
        QString fatura, cartao;
        user.onDialog[QStringLiteral("frmconfirmaconsulta")] = [&](QDialog& j) {
            auto* conv = child<ui::Edit>(j, QStringLiteral("ed_conv"));
            testing_support::typeInPlace(conv, QStringLiteral("02"));
            QTest::keyClick(conv, Qt::Key_Tab);
            QTest::mouseClick(child<QRadioButton>(j, QStringLiteral("op_r")), Qt::LeftButton);
            fatura = digitano(j, "ed_faturaretorno", QString::fromLatin1(caso.fatura));
            cartao = digitano(j, "ed_matconv", QStringLiteral("a1b2"));
            QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
            return j.result();
        };
        d->btcadconsultaClick();
        EXPECT_EQ(fatura, QString::fromLatin1(caso.mostra));
        EXPECT_EQ(cartao, QStringLiteral("12"));
        const QVariantMap mex = linhafat(caso.registro);
        EXPECT_EQ(mex.value(QStringLiteral("mex_cr")).toString(), QStringLiteral("R"));
        EXPECT_EQ(mex.value(QStringLiteral("mex_matconv")).toString(), QStringLiteral("12"));
        EXPECT_EQ(visita(caso.registro).value(QStringLiteral("hp_matconv")).toString(), QStringLiteral("12"));
        EXPECT_EQ(mex.value(QStringLiteral("mex_valorpago")).toDouble(), 150.0);
        EXPECT_EQ(mex.value(QStringLiteral("mex_valor")).toDouble(), caso.faturado ? 150.0 : 0.0);
    }
}

// The reschedule's status takes "C" and "R" in either case and shows them in capitals, as its
// description; the guide, card and plan are stored as typed.
TEST_F(TeclasBalcao, TheRescheduleKeepsTheCaseOfWhatItDoesNotCapitalise)
{
    constexpr int kRegistro = 980011;
    inserevisita(NovaVisita{kRegistro, QStringLiteral("000003"), dia});
    auto d = balcao(QStringLiteral("0001"), dia);
    escolhe(*d, kRegistro);
    const struct {
        const char* campo;
        const char* teclas;
        const char* mostra;
    } casos[] = {
        {"ed_crnovo", "xr", "R"},
        {"ed_novaguia", "g12a", "g12a"},
        {"ed_novamatconv", "ab12", "ab12"},
        {"ed_plano", "ouro", "ouro"},
        {"ed_obs", "dor lombar", "DOR LOMBAR"},
    };
    QStringList mostrados;
    user.onDialog[QStringLiteral("frmremarcarconsulta")] = [&](QDialog& j) {
        for (const auto& caso : casos)
            mostrados << digitano(j, caso.campo, QString::fromLatin1(caso.teclas));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
        return j.result();
    };
    d->btremarcarClick();
    ASSERT_EQ(mostrados.size(), int(std::size(casos)));
    for (size_t i = 0; i < std::size(casos); ++i)
        EXPECT_EQ(mostrados[i], QString::fromLatin1(casos[i].mostra)) << casos[i].campo;
    EXPECT_EQ(user.messages.last(), QStringLiteral("Atualização realizada com sucesso !"));
    const QVariantMap hp = visita(kRegistro), mex = linhafat(kRegistro);
    EXPECT_EQ(hp.value(QStringLiteral("hp_cr")).toString(), QStringLiteral("R"));
    EXPECT_EQ(hp.value(QStringLiteral("hp_guia")).toString(), QStringLiteral("g12a"));
    EXPECT_EQ(hp.value(QStringLiteral("hp_matconv")).toString(), QStringLiteral("ab12"));
    EXPECT_EQ(hp.value(QStringLiteral("hp_plconv")).toString(), QStringLiteral("ouro"));
    EXPECT_EQ(hp.value(QStringLiteral("hp_descricao")).toString(), QStringLiteral("DOR LOMBAR"));
    EXPECT_EQ(mex.value(QStringLiteral("mex_cr")).toString(), QStringLiteral("R"));
    EXPECT_EQ(mex.value(QStringLiteral("mex_guia")).toString(), QStringLiteral("g12a"));
    EXPECT_EQ(mex.value(QStringLiteral("mex_matconv")).toString(), QStringLiteral("ab12"));
    EXPECT_EQ(mex.value(QStringLiteral("mex_plconv")).toString(), QStringLiteral("ouro"));
}

// The confirmation capitalises none of its texts: the description, authorisation, guide and plan are
// stored as typed.
TEST_F(TeclasBalcao, TheConfirmationStoresItsTextsAsTyped)
{
    constexpr int kRegistro = 980021;
    NovaVisita v{kRegistro, QStringLiteral("000003"), dia};
    v.cr = QStringLiteral("A");
    inserevisita(v);
    auto d = balcao(QStringLiteral("0001"), dia);
    escolhe(*d, kRegistro);
    const struct {
        const char* campo;
        const char* teclas;
    } casos[] = {{"ed_desc", "dor lombar"}, {"ed_senha", "aut7x"}, {"ed_guia", "g55b"}, {"ed_plano", "ouro"}};
    QStringList mostrados;
    user.onDialog[QStringLiteral("frmconfirmaconsulta")] = [&](QDialog& j) {
        for (const auto& caso : casos)
            mostrados << digitano(j, caso.campo, QString::fromLatin1(caso.teclas));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
        return j.result();
    };
    d->btcadconsultaClick();
    ASSERT_EQ(mostrados.size(), int(std::size(casos)));
    for (size_t i = 0; i < std::size(casos); ++i)
        EXPECT_EQ(mostrados[i], QString::fromLatin1(casos[i].teclas)) << casos[i].campo;
    const QVariantMap hp = visita(kRegistro), mex = linhafat(kRegistro);
    EXPECT_EQ(hp.value(QStringLiteral("hp_descricao")).toString(), QStringLiteral("dor lombar"));
    EXPECT_EQ(mex.value(QStringLiteral("mex_senha")).toString(), QStringLiteral("aut7x"));
    EXPECT_EQ(mex.value(QStringLiteral("mex_guia")).toString(), QStringLiteral("g55b"));
    EXPECT_EQ(mex.value(QStringLiteral("mex_plconv")).toString(), QStringLiteral("ouro"));
}
