/*
 * Maps each print button to the layout class it opens, keyed by the prescription model code and
 * the installation name. Each choice also says how the caller's values fill the layout and whether
 * it is previewed or printed. escolhe holds the rules per button and falls back on lrespreceita
 * for the two special buttons of the prescription window. lrespecial and lrprimeiras build the
 * common Especial choice. rotuloscarimbo gives a class's stamp labels and linhascarimbo splits a
 * stamp into lines; the caller pairs the two through Escolha::carimbo.
 */
#include "prescriptions/regras/layoutsreceita.h"

namespace layoutreceita {

namespace {

// The indexes 0 to n-1; n = 0 gives an empty list, so no stamp line is passed.
QList<int> lrprimeiras(int n)
{
    QList<int> l;
    for (int i = 0; i < n; ++i)
        l << i;
    return l;
}

// Every choice built here is filled as Especial with the first `carimbo` stamp lines and keeps its
// header; only the class and `saida` vary.
Escolha lrespecial(const char* classe, int carimbo, Saida saida)
{
    return Escolha{QString::fromLatin1(classe), Preenchimento::Especial, lrprimeiras(carimbo), saida, false};
}

bool lrmodelo3(const QString& prm49)
{
    // Exact two-character matches, so "5" or "055" do not pick this layout.
    for (const char* c : {"35", "55", "08", "30", "05"})
        if (prm49 == QLatin1String(c))
            return true;
    return false;
}

// The special-control codes that both buttons of the prescription window know.
std::optional<Escolha> lrespreceita(const QString& prm49)
{
    // Every code here prints straight to the printer except "88", which is previewed.
    if (prm49 == QLatin1String("88"))
        return lrespecial("Tfrmreceitaespecialmqrt", 5, Saida::Visualizar);
    if (prm49 == QLatin1String("10"))
        return lrespecial("Tfrmreceitaespecial10", 0, Saida::Impressora);
    if (prm49 == QLatin1String("02"))
        return lrespecial("Tfrmreceitaespecial2", 5, Saida::Impressora);
    if (lrmodelo3(prm49))
        return lrespecial("Tfrmreceitaespecial3", 0, Saida::Impressora);
    if (prm49 == QLatin1String("07"))
        return lrespecial("Tfrmreceitaespecial7", 0, Saida::Impressora);
    return std::nullopt;
}

}  // namespace

std::optional<Escolha> escolhe(Botao botao, const QString& prm49, const QString& emprazao)
{
    const Saida V = Saida::Visualizar;
    const Saida I = Saida::Impressora;
    // Installation names compare exactly, case included.
    const bool dunar = emprazao == QLatin1String("DUNAR");
    switch (botao) {
    // This button previews every layout except that of model "01", which prints directly; a code
    // not listed gives nothing to print.
    case Botao::EspecialA5Atendimento:
        if (prm49 == QLatin1String("88"))
            return lrespecial("Tfrmreceitaespecialmqrt", 5, V);
        if (prm49 == QLatin1String("10"))
            return lrespecial("Tfrmreceitaespecial10", 0, V);
        if (prm49 == QLatin1String("01"))
            return lrespecial("Tfrmreceitaespecial1", 0, I);
        if (prm49 == QLatin1String("67") || prm49 == QLatin1String("66"))
            return lrespecial("Tfrmreceitaespecial66", 0, V);
        // "44" and "02" share a layout but pass three and five stamp lines respectively.
        if (prm49 == QLatin1String("44"))
            return lrespecial("Tfrmreceitaespecial2", 3, V);
        if (prm49 == QLatin1String("02"))
            return lrespecial("Tfrmreceitaespecial2", 5, V);
        if (prm49 == QLatin1String("14"))
            return lrespecial("Tfrmreceitaespecial14", 4, V);
        if (lrmodelo3(prm49))
            return lrespecial("Tfrmreceitaespecial3", 0, V);
        if (prm49 == QLatin1String("07"))
            return lrespecial("Tfrmreceitaespecial7", 0, V);
        if (prm49 == QLatin1String("60"))
            return lrespecial("Tfrmreceitaespecial8", 0, V);
        return std::nullopt;
    case Botao::EspecialA4Atendimento:
        // Both installations tested here share the layout with five stamp lines; any other
        // installation gets the A4 special layout with no stamp lines.
        if (dunar || emprazao == QLatin1String("MEDICAL ORBENA"))
            return lrespecial("Tfrmreceitaespecialmqrt", 5, V);
        return lrespecial("TfrmreceitaespecialA4", 0, V);
    case Botao::ReceitaA4Atendimento:
        if (emprazao == QLatin1String("TORUNA"))
            return Escolha{QStringLiteral("Tfrmimpressaoreceitatoruna"), Preenchimento::Cliente, lrprimeiras(4), V,
                           false};
        if (dunar)
            return Escolha{QStringLiteral("Tfrmimpressaoreceitaa4"), Preenchimento::Cliente, lrprimeiras(4), V, false};
        if (emprazao == QLatin1String("ZEF"))
            return Escolha{QStringLiteral("Tfrmimpreceitapadraoa4"), Preenchimento::Cliente, lrprimeiras(4), V, true};
        // The empty class selects the prescription-paper engine, and no stamp lines are mapped for
        // it.
        return Escolha{QString(), Preenchimento::Especial, {}, V, false};
    case Botao::EspA5Receita:
        // "60" is the only code this button handles beyond the shared list; the A4 button instead
        // overrides by installation before falling back.
        if (prm49 == QLatin1String("60"))
            return lrespecial("Tfrmreceitaespecial8", 0, I);
        return lrespreceita(prm49);
    case Botao::EspA4Receita:
        if (dunar)
            return lrespecial("Tfrmreceitaespecialmqrt", 5, I);
        return lrespreceita(prm49);
    case Botao::A4Receita:
        if (emprazao == QLatin1String("TORUNA"))
            return Escolha{QStringLiteral("Tfrmimpressaoreceitatoruna"), Preenchimento::Cliente, lrprimeiras(4), V,
                           false};
        if (dunar)
            return Escolha{QStringLiteral("Tfrmreceitaa4dunar"), Preenchimento::Dunar, lrprimeiras(4), I, false};
        // The fifth stamp line, not the fourth, reaches the fourth label.
        return Escolha{QStringLiteral("Tfrmreceitaa4"), Preenchimento::Especial, {0, 1, 2, 4}, V, false};
    case Botao::ImprimirReceitaDunar:
        // The same layout whatever the model code and installation.
        return Escolha{QStringLiteral("Tfrmreceitaa5dunar"), Preenchimento::Dunar, lrprimeiras(4), I, false};
    case Botao::F4Evolucao:
        if (dunar)
            return Escolha{QStringLiteral("Tfrmreceitaa4dunar"), Preenchimento::Dunar, lrprimeiras(4), I, false};
        return Escolha{QStringLiteral("Tfrmreceitaa4"), Preenchimento::Especial, lrprimeiras(4), V, false};
    }
    // Reached only by a Botao value outside the listed enumerators.
    return std::nullopt;
}

QStringList rotuloscarimbo(const QString& classe)
{
    // Class names are matched exactly; an unknown class falls through to an empty list.
    if (classe == QLatin1String("Tfrmreceitaa4") || classe == QLatin1String("Tfrmreceitaa4dunar") ||
        classe == QLatin1String("Tfrmreceitaa5dunar"))
        return {QStringLiteral("ed_cr_1"), QStringLiteral("ed_cr_2"), QStringLiteral("ed_cr_3"),
                QStringLiteral("ED_CR_4")};
    if (classe == QLatin1String("Tfrmimpressaoreceitaa4") || classe == QLatin1String("Tfrmimpreceitapadraoa4") ||
        classe == QLatin1String("Tfrmimpressaoreceitatoruna"))
        return {QStringLiteral("lb_linha1"), QStringLiteral("lb_linha2"), QStringLiteral("lb_linha3"),
                QStringLiteral("lb_linha4")};
    if (classe == QLatin1String("Tfrmreceitaoftalmo1"))
        return {QStringLiteral("rc1"), QStringLiteral("rc2"), QStringLiteral("rc3"), QStringLiteral("rc4")};
    // These two classes take five labels, matching the five stamp lines that lrespecial passes for
    // "88" and "02".
    if (classe == QLatin1String("Tfrmreceitaespecial2") || classe == QLatin1String("Tfrmreceitaespecialmqrt"))
        return {QStringLiteral("ed_cr_1"), QStringLiteral("ed_cr_2"), QStringLiteral("ed_cr_3"),
                QStringLiteral("ed_cr_4"), QStringLiteral("ed_cr_5")};
    if (classe == QLatin1String("Tfrmreceitaespecial14"))
        return {QStringLiteral("ed_cr_1"), QStringLiteral("ed_cr_2"), QStringLiteral("ed_cr_3"),
                QStringLiteral("ed_cr_4")};
    return {};
}

QStringList linhascarimbo(const QString& carimbo)
{
    QString t = carimbo;
    // CR LF is replaced first so it becomes a single break; replacing lone CR first would turn CR
    // LF into two breaks and add an empty line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList l = t.split(QLatin1Char('\n'));
    // Pads to at least six entries but never truncates: "A\r\nB" gives "A", "B" and four empty
    // texts, while a seven-line stamp keeps all seven.
    while (l.size() < 6)
        l << QString();
    return l;
}

QStringList classes()
{
    // Includes Tfrmreceitaoftalmo1, which escolhe never returns, and leaves out the empty class
    // name that escolhe uses for the prescription-paper engine.
    return {QStringLiteral("Tfrmreceitaespecial1"),   QStringLiteral("Tfrmreceitaespecial2"),
            QStringLiteral("Tfrmreceitaespecial3"),   QStringLiteral("Tfrmreceitaespecial7"),
            QStringLiteral("Tfrmreceitaespecial8"),   QStringLiteral("Tfrmreceitaespecial10"),
            QStringLiteral("Tfrmreceitaespecial14"),  QStringLiteral("Tfrmreceitaespecial66"),
            QStringLiteral("TfrmreceitaespecialA4"),  QStringLiteral("Tfrmreceitaespecialmqrt"),
            QStringLiteral("Tfrmreceitaa4"),          QStringLiteral("Tfrmreceitaa4dunar"),
            QStringLiteral("Tfrmreceitaa5dunar"),     QStringLiteral("Tfrmimpressaoreceitaa4"),
            QStringLiteral("Tfrmimpreceitapadraoa4"), QStringLiteral("Tfrmimpressaoreceitatoruna"),
            QStringLiteral("Tfrmreceitaoftalmo1")};
}

}  // namespace layoutreceita
