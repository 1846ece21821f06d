// Visitors of a stay as ward staff keep them from the census: who is present, each entry stored, the
// visitor lookup, a stay's entries and the printout of a period.
#include "inpatients/regras/visitantes.h"
#include "comum.h"
#include "inpatients/consitac.h"
#include "inpatients/visitantes/cdvisit.h"
#include "platform/text/dates.h"
#include "support/pdf.h"

#include <QCheckBox>
#include <QTableView>
#include <QTableWidget>
#include <functional>

using namespace internacao_teste;

namespace {

// Separator between lines of the stored visitor list in pc_visitante. The list has no trailing
// separator.
const QString kCrLf = QStringLiteral("\r\n");

struct Visitantes : Internacoes {
    // The census with the row of `leito` selected, "&Visitante" pressed; `janela` drives the window.
    void pelocenso(const char* leito, const std::function<int(QDialog&)>& janela)
    {
        Tfrmsituacaoacomodacao censo;
        censo.show();
        auto* l = controle<QTableWidget>(censo, "lista");
        int r = -1;
        for (int i = 0; i < l->rowCount(); ++i)
            if (l->item(i, 1)->text() == QLatin1String(leito))
                r = i;
        // An ASSERT in a void helper returns only from the helper; the calling test carries on.
        ASSERT_GE(r, 0) << leito;
        l->setCurrentCell(r, 0);
        bool aberta = false;
        user.onDialog[QStringLiteral("frmvisitante")] = [&](QDialog& d) {
            aberta = true;
            return janela(d);
        };
        clica(censo, "BitBtn1");
        EXPECT_TRUE(aberta);
    }
    static QString presentes(const char* pront)
    {
        return valor(QStringLiteral("select pc_visitante from cdprt where pc_pront = :p"),
                     {{QStringLiteral("p"), QString::fromLatin1(pront)}})
            .toString();
    }
    // Counts stored entries of a stay. Ticking a visitor out edits only the present list, so this
    // count never falls.
    static int entradas(const char* pront)
    {
        return valor(QStringLiteral("select count(*) from cdvisitante where vs_pront = :p"),
                     {{QStringLiteral("p"), QString::fromLatin1(pront)}})
            .toInt();
    }
    // Clicks the checkbox of shown slot n, so n = 2 clicks "op_v2".
    static void marca(QDialog& d, int n)
    {
        controle<QCheckBox>(d, QStringLiteral("op_v%1").arg(n).toLatin1().constData())->click();
    }
    // Maps short names to the fixture's stored lines. An unknown name passes through as it is,
    // which lets a test mix in literal lines such as the LUCIA one.
    static QString linhasdemo(std::initializer_list<const char*> nomes)
    {
        static const QMap<QString, QString> demo = {
            {"ANA", "ANA ALMEIDA Dc: 11111111 fn: 19 3111-1111"},
            {"BRUNO", "BRUNO ALMEIDA Dc: 22222222 fn: 19 3222-2222"},
            {"CARLA", "CARLA ALMEIDA Dc: 33333333 fn: 19 3333-3333"},
            {"DANIEL", "DANIEL ALMEIDA Dc: 44444444 fn: 19 3444-4444"},
            {"ELISA", "ELISA ALMEIDA Dc: 55555555 fn: 19 3555-5555"},
            {"FABIO", "FABIO ALMEIDA Dc: 66666666 fn: 19 3666-6666"},
            {"MARIA", "MARIA PEREIRA Dc: 12345678 fn: 19 99111-2222"},
            {"JOAO", "JOAO PEREIRA Dc: 23456789 fn: 19 99333-4444"},
        };
        QStringList l;
        for (const char* n : nomes)
            l << demo.value(QString::fromLatin1(n), QString::fromLatin1(n));
        return l.join(kCrLf);
    }
};

}  // namespace

TEST_F(Visitantes, OneAddedAndAnotherTickedOutFromTheCensus)
{
    pelocenso("005", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Gerenciamento dos Visitantes"));
        // The window shows the stay, the bed, the birth date and one stored line in each visitor
        // slot, with the period set to today.
        EXPECT_EQ(texto(d, "ed_prt"), QStringLiteral("Pac: 0000004 JOSE CARLOS PEREIRA"));
        EXPECT_TRUE(texto(d, "ed_acomod").startsWith(QStringLiteral("Acomd: APARTAMENTO 103")));
        EXPECT_TRUE(texto(d, "ed_pac2").startsWith(QStringLiteral("Nasc: 22/07/1965   ")));
        EXPECT_EQ(texto(d, "ed_v1"), linhasdemo({"MARIA"}));
        EXPECT_EQ(texto(d, "ed_v2"), linhasdemo({"JOAO"}));
        EXPECT_TRUE(texto(d, "ed_v3").isEmpty());
        EXPECT_EQ(texto(d, "ed_dtinicio"), text::dateText(QDate::currentDate()));
        EXPECT_EQ(texto(d, "ed_dtfinal"), text::dateText(QDate::currentDate()));
        // Ticks MARIA out of slot 1 and adds a visitor. The name is upper-cased with accents
        // stripped, and the new line is built as "NAME Dc: document fn: phone".
        marca(d, 1);
        digita(d, "ed_nome", QStringLiteral("josé d'ávila"));
        EXPECT_EQ(texto(d, "ed_nome"), QStringLiteral("JOSE D'AVILA")) << "upper case, accents stripped";
        digita(d, "ed_docto", QStringLiteral("123.456.789-09"));
        digita(d, "ed_fone", QStringLiteral("(19) 98765-4321"));
        clica(d, "btgravar");
        EXPECT_FALSE(d.isVisible()) << "a good save closes the window";
        return d.result();
    });
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(presentes("0000004"),
              linhasdemo({"JOAO"}) + kCrLf + QStringLiteral("JOSE D'AVILA Dc: 123.456.789-09 fn: (19) 98765-4321"));
    const QVariantMap v = linha(QStringLiteral("select * from cdvisitante where vs_nome = 'JOSE D''AVILA'"));
    EXPECT_EQ(v.value(QStringLiteral("vs_pront")), QStringLiteral("0000004"));
    EXPECT_EQ(v.value(QStringLiteral("vs_acomod")), QStringLiteral("005"));
    EXPECT_EQ(v.value(QStringLiteral("vs_data")).toDate(), QDate::currentDate());
    EXPECT_TRUE(text::readTime(v.value(QStringLiteral("vs_hora")).toString()).isValid());
    EXPECT_EQ(v.value(QStringLiteral("vs_docto")), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(v.value(QStringLiteral("vs_fone")), QStringLiteral("(19) 98765-4321"));
    EXPECT_EQ(v.value(QStringLiteral("vs_usuario")), QStringLiteral("REC"));
    // Three entries: the two earlier ones plus the new one. Ticking MARIA out deleted none.
    EXPECT_EQ(entradas("0000004"), 3) << "the ticked visitor's entry stays";
}

TEST_F(Visitantes, ThePresentListAfterASave)
{
    const struct {
        const char* nome;
        const char* leito;
        const char* pront;
        std::vector<int> marcados;
        QString visitante;  // typed name; empty: none
        QString depois;
    } casos[] = {
        {"one ticked out, nobody new", "005", "0000004", {2}, QString(), linhasdemo({"MARIA"})},
        {"nothing ticked, nobody new", "005", "0000004", {}, QString(), linhasdemo({"MARIA", "JOAO"})},
        {"more than five: the sixth stays",
         "011",
         "0000005",
         {2, 5},
         QStringLiteral("GIL"),
         linhasdemo({"ANA", "CARLA", "DANIEL", "FABIO"}) + kCrLf + QStringLiteral("GIL Dc:  fn: ")},
        {"all shown ticked out", "011", "0000005", {1, 2, 3, 4, 5}, QString(), linhasdemo({"FABIO"})},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int antes = entradas(c.pront);
        // The list is saved here and restored at the end of each case, so every case starts from
        // the fixture list. Entries are not restored, which is why they are compared against
        // `antes`.
        const QString memo = presentes(c.pront);
        pelocenso(c.leito, [&](QDialog& d) {
            for (int n : c.marcados)
                marca(d, n);
            if (!c.visitante.isEmpty())
                digita(d, "ed_nome", c.visitante);
            clica(d, "btgravar");
            return d.result();
        });
        EXPECT_TRUE(user.messages.isEmpty());
        EXPECT_EQ(presentes(c.pront), c.depois);
        // A new entry is stored only when a name was typed.
        EXPECT_EQ(entradas(c.pront), antes + (c.visitante.isEmpty() ? 0 : 1));
        executa(QStringLiteral("update cdprt set pc_visitante = :m where pc_pront = :p"),
                {{QStringLiteral("m"), memo}, {QStringLiteral("p"), QString::fromLatin1(c.pront)}});
    }
}

TEST_F(Visitantes, AVisitorAddedAtAnotherWorkstationMeanwhileIsKept)
{
    pelocenso("005", [&](QDialog& d) {
        // After this window read the list, another desk registered a companion and ticked out JOAO.
        executa(QStringLiteral("update cdprt set pc_visitante = :m where pc_pront = '0000004'"),
                {{QStringLiteral("m"), linhasdemo({"MARIA", "LUCIA PEREIRA Dc: 1 fn: 2"})}});
        // Slot 1 still shows MARIA. The save applies the tick to the list as it now stands, so the
        // result is LUCIA plus PAULO and JOAO does not come back.
        marca(d, 1);
        digita(d, "ed_nome", QStringLiteral("PAULO"));
        clica(d, "btgravar");
        return d.result();
    });
    EXPECT_EQ(presentes("0000004"),
              QStringLiteral("LUCIA PEREIRA Dc: 1 fn: 2") + kCrLf + QStringLiteral("PAULO Dc:  fn: "));
}

TEST_F(Visitantes, AFailedSaveThenAGoodOneStoresEachVisitorOnce)
{
    executa(QStringLiteral("create exception e_visita 'falha'"));
    // The trigger makes every visitor insert raise, so the first save fails.
    executa(QStringLiteral("create trigger t_visita for cdvisitante before insert as begin exception e_visita; end"));
    pelocenso("011", [&](QDialog& d) {
        marca(d, 1);
        digita(d, "ed_nome", QStringLiteral("HELENA"));
        clica(d, "btgravar");
        EXPECT_EQ(user.messages,
                  QStringList{QStringLiteral("Impossível atualizar, tente novamente clicando no botão Gravar !")});
        EXPECT_TRUE(d.isVisible()) << "what was typed stays";
        EXPECT_EQ(texto(d, "ed_nome"), QStringLiteral("HELENA"));
        // After the failure neither the list nor the entries changed: ANA is still present and the
        // count is still 2.
        EXPECT_EQ(presentes("0000005"), linhasdemo({"ANA", "BRUNO", "CARLA", "DANIEL", "ELISA", "FABIO"}));
        EXPECT_EQ(entradas("0000005"), 2);
        executa(QStringLiteral("drop trigger t_visita"));
        user.messages.clear();
        clica(d, "btgravar");
        EXPECT_TRUE(user.messages.isEmpty());
        return d.result();
    });
    // The retry after dropping the trigger removes ANA once and appends HELENA once, giving
    // exactly one new entry.
    EXPECT_EQ(presentes("0000005"),
              linhasdemo({"BRUNO", "CARLA", "DANIEL", "ELISA", "FABIO"}) + kCrLf + QStringLiteral("HELENA Dc:  fn: "));
    EXPECT_EQ(entradas("0000005"), 3);
}

TEST_F(Visitantes, TheLookupFillsNameDocumentAndPhone)
{
    pelocenso("005", [&](QDialog& d) {
        // The lookup lists all five stored entries while the filter is empty. Typing "b" leaves
        // only BRUNO, and clicking that row copies the name into EditNome.
        user.onDialog[QStringLiteral("Frmconsultavisitante")] = [&](QDialog& c) {
            EXPECT_EQ(c.windowTitle(), QStringLiteral("Consultar Visitante"));
            auto* grade = controle<QTableView>(c, "DBGrid1");
            EXPECT_EQ(grade->model()->rowCount(), 5) << "every entry while nothing is typed";
            testing_support::typeText(controle<QLineEdit>(c, "EditNome"), QStringLiteral("b"));
            EXPECT_EQ(grade->model()->rowCount(), 1);
            EXPECT_EQ(grade->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                              grade->visualRect(grade->model()->index(0, 0)).center());
            EXPECT_EQ(texto(c, "EditNome"), QStringLiteral("BRUNO ALMEIDA"));
            clica(c, "btsair");
            return int(QDialog::Accepted);
        };
        clica(d, "BitBtn3");
        EXPECT_EQ(texto(d, "ed_nome"), QStringLiteral("BRUNO ALMEIDA"));
        EXPECT_EQ(texto(d, "ed_docto"), QStringLiteral("22222222"));
        EXPECT_EQ(texto(d, "ed_fone"), QStringLiteral("19 3222-2222"));
        // The lookup's return text holds the document and the phone, each padded to 15 characters:
        // "22222222" plus 7 spaces, and "19 3222-2222" plus 3 spaces.
        EXPECT_EQ(sessao().rettexto, QStringLiteral("22222222       19 3222-2222   "));

        // A lookup left without a choice keeps what was typed.
        user.onDialog[QStringLiteral("Frmconsultavisitante")] = [&](QDialog& c) {
            // "ZZZ" matches nothing. Leaving the lookup then keeps the name and document already
            // in the window.
            testing_support::typeText(controle<QLineEdit>(c, "EditNome"), QStringLiteral("ZZZ"));
            clica(c, "btsair");
            return int(QDialog::Accepted);
        };
        clica(d, "BitBtn3");
        EXPECT_EQ(texto(d, "ed_nome"), QStringLiteral("BRUNO ALMEIDA"));
        EXPECT_EQ(texto(d, "ed_docto"), QStringLiteral("22222222"));

        // The stay's own entries in the grid.
        clica(d, "BitBtn1");
        auto* grade = controle<QTableView>(d, "DBGrid1");
        EXPECT_EQ(grade->model()->rowCount(), 2);
        EXPECT_EQ(grade->model()->index(0, 0).data().toString(), QStringLiteral("MARIA PEREIRA"));
        EXPECT_EQ(grade->model()->index(1, 0).data().toString(), QStringLiteral("JOAO PEREIRA"));
        EXPECT_EQ(grade->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Usu"));
        return int(QDialog::Rejected);
    });
}

TEST_F(Visitantes, ADaysVisitorsPrintedByDateAndStay)
{
    const QString pdf = ws.path(QStringLiteral("visitantes.pdf"));
    // Printing is sent to this file, which is then read back as a PDF.
    testing_support::printToFile(user, pdf);
    const QString hoje = text::dateText(QDate::currentDate());
    pelocenso("005", [&](QDialog& d) {
        // A period that ends before it begins prints nothing.
        digita(d, "ed_dtinicio", QDate::currentDate().addDays(1).toString(QStringLiteral("ddMMyyyy")));
        clica(d, "BitBtn2");
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Data Inicial Superior a data final !")});
        EXPECT_FALSE(user.dialogsShown.contains(QStringLiteral("printOptions")));
        digita(d, "ed_dtinicio", QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
        clica(d, "BitBtn2");
        return int(QDialog::Rejected);
    });
    pdftest::Pdf p(pdf);
    ASSERT_EQ(p.pages(), 1);
    EXPECT_LT(p.size(0).width(), p.size(0).height()) << "portrait";
    const QString t = p.text(0);
    EXPECT_TRUE(t.contains(QStringLiteral("VISITANTES NO PERÍODO")));
    EXPECT_TRUE(t.contains(QStringLiteral("De: ") + hoje + QStringLiteral(" a ") + hoje));
    // Each printed line starts with the date, time, stay and patient, and the visitor's name is on
    // the same line to its right.
    const std::pair<QString, QString> linhas[] = {
        {hoje + QStringLiteral(" 09:30 0000004 JOSE CARLOS PEREIRA"), QStringLiteral("MARIA PEREIRA")},
        {hoje + QStringLiteral(" 11:45 0000004 JOSE CARLOS PEREIRA"), QStringLiteral("JOAO PEREIRA")},
        {hoje + QStringLiteral(" 08:10 0000005 PEDRO HENRIQUE ALMEIDA"), QStringLiteral("BRUNO ALMEIDA")},
    };
    double y = 0;
    // `y` holds the top of the previous line, so each line must print below it. This shows the
    // order goes by stay, then time: 08:10 of 0000005 prints after 11:45 of 0000004.
    for (const auto& [inicio, visitante] : linhas) {
        const auto onde = p.find(0, inicio);
        ASSERT_TRUE(onde) << inicio.toStdString();
        EXPECT_GT(onde->top(), y) << inicio.toStdString();
        y = onde->top();
        const auto v = p.find(0, visitante);
        ASSERT_TRUE(v) << visitante.toStdString();
        // The visitor name sits on the same baseline as the start of its line, within 0.05.
        EXPECT_NEAR(v->top(), y, 0.05) << visitante.toStdString();
        EXPECT_GT(v->left(), onde->right());
    }
    EXPECT_TRUE(p.find(0, QStringLiteral("Visitante/acompanhante")).has_value());
    // Entries from yesterday and three days ago fall outside today's period.
    EXPECT_FALSE(t.contains(QStringLiteral("ANA ALMEIDA"))) << "yesterday's entry";
    EXPECT_FALSE(t.contains(QStringLiteral("ROBERTO"))) << "an entry of three days ago";
}

TEST(VisitantesRegras, TheNewListFromTheStoredOne)
{
    const QStringList guardada = {"A Dc: 1 fn: 1", "B Dc: 2 fn: 2", "A Dc: 1 fn: 1", "C Dc: 3 fn: 3"};
    // The stored list holds A twice. The shown list is A, B, A, with only the first A ticked. One
    // A is removed, the other A and C are kept, and the new line D is appended.
    EXPECT_EQ(novalistavisitantes(guardada, {"A Dc: 1 fn: 1", "B Dc: 2 fn: 2", "A Dc: 1 fn: 1"}, {true, false, false},
                                  QStringLiteral("D Dc:  fn: ")),
              (QStringList{"B Dc: 2 fn: 2", "A Dc: 1 fn: 1", "C Dc: 3 fn: 3", "D Dc:  fn: "}))
        << "a line ticked once goes once";
    // A ticked line that is no longer stored removes nothing, and an empty new line adds nothing.
    EXPECT_EQ(novalistavisitantes(guardada, {"X Dc: 9 fn: 9"}, {true}, QString()), guardada)
        << "a line already gone changes nothing";
    // Lines are split on CRLF, LF or a lone CR, and empty lines are dropped.
    EXPECT_EQ(linhasvisitantes(QStringLiteral("A\r\n\r\nB\nC\r")), (QStringList{"A", "B", "C"}));
}
