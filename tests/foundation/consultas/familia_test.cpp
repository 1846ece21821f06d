// The nineteen lookups as one table: what each lists on opening, how typing narrows it, that the
// inactive rows stay out, that a name with an apostrophe is searched as typed, what an empty text
// does, and what the confirm hands back through retcodigo/rettexto.
#include "fixture.h"

#include "foundation/consultatabelaexternausuario.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

// One row per lookup class, read by the three tests below. A null `texto` makes
// TypingNarrowsAndConfirmReturnsThePair skip every search step and go straight to the confirm. It
// also makes ConfirmWithNothingListedReturnsAnEmptyCode empty the list with btnovapesquisa instead
// of typing.
struct Caso {
    // Passed to criajanela. The window's objectName must equal it without its first letter, so
    // "TFrmconsultaresp" opens as "Frmconsultaresp".
    const char* classe;
    std::function<void(QDialog&)> prepara;     // what the caller sets before showing it
    std::function<void(TFrmconsulta&)> antes;  // what the user does before typing a name
    int abertura;                              // rows listed on opening
    const char* texto;                         // a search (nullptr: the member has no search field)
    bool comenter;                             // the member searches on Enter, not as the user types
    int filtradas;                             // rows it lists
    const char* codigo;                        // confirm on the first of them
    const char* nome;                          // nullptr: rettexto is left as it was
    const char* apostrofo;                     // a text with an apostrophe
    // Rows expected after `apostrofo` is typed. For TFrmconsultaresp, "JOAO D'" lists 1 row; the
    // members searched with a bare "D'" expect 0.
    int comapostrofo;
    const char* inativo;      // a text that only inactive rows match (nullptr: no filter)
    int vazio;                // rows after the text is deleted
    // Most members clear the code to ""; TFrmconsultadef and TFrmconsultacontatos set "0".
    const char* codigovazio;  // code confirmed with nothing listed
};

// Sets the caller's table code on the dialog before it is shown, the way a caller fills ed_tabela.
void tabela(QDialog& d, const char* valor) { definetexto(d, QStringLiteral("ed_tabela"), QString::fromLatin1(valor)); }

// Used as `antes` for the user-chosen table lookup only. Focus goes to ed_tabela first so the keys
// land there. The Tab that leaves the field makes it take the code, as Enter turns "50" into "050"
// (BRASINDICE) in UserChosenTableByCodeOrDirectory.
void escolhetabela050(TFrmconsulta& c)
{
    // A reference dynamic_cast throws std::bad_cast on any other class, which aborts the case
    // instead of typing into a wrong window.
    auto& t = dynamic_cast<TFrmconsultatabelaexternausuario&>(c);
    child<ui::CodeField>(t, QStringLiteral("ed_tabela"))->setFocus();
    QTest::keyClicks(child<ui::CodeField>(t, QStringLiteral("ed_tabela")), QStringLiteral("50"));
    QTest::keyClick(child<ui::CodeField>(t, QStringLiteral("ed_tabela")), Qt::Key_Tab);
}

const std::vector<Caso>& casos()
{
    // A function-local static, built on the first call and shared by all three tests.
    // EveryLookupIsRegisteredWithItsCaptionAndNoFrameButtons checks that it holds 19 rows.
    static const std::vector<Caso> c = {
        {"TFrmconsultaresp", {}, {}, 0, "SIL", false, 1, "0006", "SILVIO CARDOSO", "JOAO D'", 1, "SILVANA", 1, ""},
        {"TFrmconsultadiagnostico",
         {},
         {},
         0,
         "MELLITUS",
         false,
         2,
         "E11",
         "DIABETES MELLITUS NAO-INSULINO-DEPENDENTE",
         "D'",
         0,
         nullptr,
         11,
         ""},
        {"TFrmconsultaprocedsus",
         {},
         {},
         0,
         "CONSULTA",
         false,
         2,
         "0301010064",
         "CONSULTA MEDICA EM ATENCAO BASICA",
         "D'",
         0,
         "CONSULTA PRE",
         2,
         ""},
        {"TFrmconsultaproced", {}, {}, 0, "CONSULTA", false, 3, "0007", nullptr, "D'", 0, "DOMICILIAR", 3, ""},
        {"TFrmconsultapront", {}, {}, 2, "ANA", false, 1, "0000002", nullptr, "D'", 0, nullptr, 5, ""},
        {"TFrmconsultacc", {}, {}, 5, "PRONTO", false, 1, "02", "PRONTO ATENDIMENTO", "D'", 0, nullptr, 5, ""},
        {"TFrmconsultaconv",
         {},
         {},
         5,
         "SAO",
         false,
         1,
         "05",
         "SAO FRANCISCO D'ASSIS SAUDE",
         "SAO FRANCISCO D'",
         1,
         "SAUDE ANTIGA",
         5,
         ""},
        {"TFrmconsultatabelaexterna",
         [](QDialog& d) {
             // The same code 050 is written under the name "tabela" and, through `tabela`, under
             // "ed_tabela", both before the window is shown.
             definetexto(d, QStringLiteral("tabela"), QStringLiteral("050"));
             tabela(d, "050");
         },
         {},
         0,
         "DIPIRONA",
         false,
         2,
         "7896004703398",
         "DIPIRONA SODICA 500MG CX 10 COMP",
         "AGUA D'",
         1,
         nullptr,
         2,
         ""},
        {"TFrmconsultatabelaref", {}, {}, 2, nullptr, false, 0, "001", "AMB 92", nullptr, 0, nullptr, 0, ""},
        {"TFrmconsultatabelaexternausuario",
         {},
         escolhetabela050,
         0,
         "DIPIRONA",
         false,
         2,
         "7896004703398",
         "DIPIRONA SODICA 500MG CX 10 COMP",
         "AGUA D'",
         1,
         nullptr,
         2,
         ""},
        {"TFrmconsultaexame", {}, {}, 0, "HEMO", false, 1, "0003", "HEMOGRAMA COMPLETO", "D'", 0, "HEMOGLOBINA", 9, ""},
        {"TFrmconsultarequisicao", {}, {}, 0, "ANA", true, 1, "000001", nullptr, "JOANA D'", 1, nullptr, 1, ""},
        {"TFrmconsultacbhpm",
         {},
         {},
         3,
         "CONSULTA",
         false,
         2,
         "10101012",
         "CONSULTA EM CONSULTORIO (NO HORARIO NORMAL OU PREESTABELECIDO)",
         "D'",
         0,
         nullptr,
         3,
         ""},
        {"TFrmconsultadef", {}, {}, 3, "DI", false, 2, "2", "DICLOFENACO SODICO", "D'", 0, nullptr, 3, "0"},
        {"TFrmconsultatuss",
         {},
         {},
         3,
         "HEMO",
         false,
         1,
         "40304361",
         "HEMOGRAMA COM CONTAGEM DE PLAQUETAS",
         "D'",
         0,
         nullptr,
         3,
         ""},
        {"TFrmconsultatabelatiss",
         [](QDialog& d) { tabela(d, "ACIDENTE"); },
         {},
         3,
         "TR",
         false,
         2,
         "0",
         "TRABALHO",
         "D'",
         0,
         nullptr,
         3,
         ""},
        {"TFrmconsultacontatos",
         {},
         {},
         0,
         "CLINICA",
         false,
         1,
         "3",
         "CLINICA D'OLHOS PARCEIRA",
         "CLINICA D'",
         1,
         nullptr,
         1,
         "0"},
        {"TFrmconsultasetor", {}, {}, 6, "CON", false, 1, "002", "CONSULTORIOS", "D'", 0, nullptr, 1, ""},
        {"TFrmconsultausuario", {}, {}, 3, "JU", false, 1, "REC", "JULIANA PEREIRA", "D'", 0, nullptr, 3, ""},
    };
    return c;
}

// Converts from UTF-8 so accented expected texts compare as written.
QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace

TEST_F(Consultas, EveryLookupIsRegisteredWithItsCaptionAndNoFrameButtons)
{
    // Keeps the table and the count of members in step: adding a lookup without a row fails here.
    EXPECT_EQ(casos().size(), 19u);
    for (const Caso& c : casos()) {
        std::unique_ptr<QDialog> d = criajanela(s(c.classe));
        ASSERT_TRUE(d) << c.classe;
        // The registered name drops the class prefix letter, e.g. "TFrmconsultacc" becomes
        // "Frmconsultacc".
        EXPECT_EQ(d->objectName(), s(c.classe).mid(1));
        // With neither the close button nor the system menu on the frame, btsair, checked on the
        // next lines, is the way the user leaves.
        EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint) << c.classe;
        EXPECT_FALSE(d->windowFlags() & Qt::WindowSystemMenuHint) << c.classe;
        EXPECT_TRUE(d->findChild<QPushButton*>(QStringLiteral("btsair"))) << c.classe;
    }
}

// Per row: opening count, apostrophe search, inactive-only search, real search, emptied text, the
// real search again, then the confirm. The pair handed back is checked after the window closes.
TEST_F(Consultas, TypingNarrowsAndConfirmReturnsThePair)
{
    for (const Caso& c : casos()) {
        SCOPED_TRACE(c.classe);
        // Cleared per row so the check on messages after the searches sees only this member's
        // messages.
        user.messages.clear();
        // Sentinels: a member whose `nome` is null must leave rettexto at "PARKED", while the code
        // is always compared with `codigo`.
        sessao().retcodigo = QStringLiteral("PARK");
        sessao().rettexto = QStringLiteral("PARKED");
        // `r` is ui::executa's result, which the scripted handler in abre returns from j.result().
        const int r = abre(s(c.classe), c.prepara, [&](QDialog& d) {
            auto& j = dynamic_cast<TFrmconsulta&>(d);
            if (c.antes)
                c.antes(j);
            EXPECT_EQ(j.linhas(), c.abertura) << "on opening";
            // Clears before typing so each search starts from empty text. Members with `comenter`
            // search only when Enter is pressed.
            auto busca = [&](const char* t) {
                apaga(child<ui::Edit>(j, QStringLiteral("EditNome")));
                digita(child<ui::Edit>(j, QStringLiteral("EditNome")), s(t));
                if (c.comenter)
                    enter(child<ui::Edit>(j, QStringLiteral("EditNome")));
            };
            if (c.texto) {
                busca(c.apostrofo);
                EXPECT_EQ(j.linhas(), c.comapostrofo) << "apostrophe";
                // A text that only inactive rows match must list nothing, e.g. "SILVANA" for
                // TFrmconsultaresp.
                if (c.inativo) {
                    busca(c.inativo);
                    EXPECT_EQ(j.linhas(), 0) << "inactive rows";
                }
                // Searched last so the confirm takes the first filtered row. For
                // TFrmconsultadiagnostico, "MELLITUS" lists 2, emptying lists 11, and typing again
                // gives 2 before E11 is confirmed.
                busca(c.texto);
                EXPECT_EQ(j.linhas(), c.filtradas) << "typing";
                apaga(child<ui::Edit>(j, QStringLiteral("EditNome")));
                EXPECT_EQ(j.linhas(), c.vazio) << "empty text";
                busca(c.texto);
                EXPECT_EQ(j.linhas(), c.filtradas);
            }
            // No member may show a message on any of these searches.
            EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
            // Where sairpadrao is set, Enter is the confirm. It is sent to the grid when there is
            // no search field, as for TFrmconsultatabelaref. Otherwise the user confirms with
            // btsair.
            if (j.config().sairpadrao)
                enter(c.texto ? static_cast<QWidget*>(child<ui::Edit>(j, QStringLiteral("EditNome")))
                              : child<QTableView>(j, QStringLiteral("DBGrid1")));
            else
                child<QPushButton>(j, QStringLiteral("btsair"))->click();
        });
        EXPECT_EQ(r, QDialog::Accepted);
        EXPECT_EQ(sessao().retcodigo, s(c.codigo));
        // Members that hand back a name overwrite the sentinel; the rest leave it.
        EXPECT_EQ(sessao().rettexto, c.nome ? s(c.nome) : QStringLiteral("PARKED"));
    }
}

// "ZZZZZ" matches no row in any member. Members without a search field reach zero rows through
// btnovapesquisa instead, e.g. TFrmconsultatabelaref goes from 2 rows to 0.
TEST_F(Consultas, ConfirmWithNothingListedReturnsAnEmptyCode)
{
    for (const Caso& c : casos()) {
        SCOPED_TRACE(c.classe);
        sessao().retcodigo = QStringLiteral("PARK");
        sessao().rettexto = QStringLiteral("PARKED");
        abre(s(c.classe), c.prepara, [&](QDialog& d) {
            auto& j = dynamic_cast<TFrmconsulta&>(d);
            if (c.antes)
                c.antes(j);
            if (c.texto) {
                digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("ZZZZZ"));
                if (c.comenter)
                    enter(child<ui::Edit>(j, QStringLiteral("EditNome")));
            } else {
                child<QToolButton>(j, QStringLiteral("btnovapesquisa"))->click();
            }
            EXPECT_EQ(j.linhas(), 0);
            // Confirms with nothing current; btsair is used even where Enter would confirm.
            child<QPushButton>(j, QStringLiteral("btsair"))->click();
        });
        EXPECT_EQ(sessao().retcodigo, s(c.codigovazio));
        // Members that write a name clear it to an empty QString on an empty confirm; those that
        // never write one leave "PARKED".
        EXPECT_EQ(sessao().rettexto, c.nome ? QString() : QStringLiteral("PARKED"));
    }
}

// Escape must not close the window. Leaving by reject() hands nothing back, so both sentinels
// survive.
TEST_F(Consultas, OtherWaysOutLeaveThePairAndEscDoesNothing)
{
    for (const Caso& c : casos()) {
        SCOPED_TRACE(c.classe);
        sessao().retcodigo = QStringLiteral("PARK");
        sessao().rettexto = QStringLiteral("PARKED");
        abre(s(c.classe), c.prepara, [&](QDialog& d) {
            QTest::keyClick(&d, Qt::Key_Escape);
            EXPECT_TRUE(d.isVisible());
            // Closes from code, since the Escape above does not.
            d.reject();
        });
        EXPECT_EQ(sessao().retcodigo, QStringLiteral("PARK"));
        EXPECT_EQ(sessao().rettexto, QStringLiteral("PARKED"));
    }
}
