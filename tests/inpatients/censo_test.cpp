// The accommodation census on the demo beds: 001-003 and 012 free, 004 without state, 005 and 011
// occupied, 006 maintenance, 007 being supplied, 008 reserved, 009 inactive, 010 without active flag.
#include "comum.h"
#include "foundation/consulta.h"
#include "foundation/princip.h"
#include "foundation/regras/extenso.h"
#include "inpatients/consitac.h"
#include "platform/text/dates.h"
#include "support/script.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextCursor>

using namespace internacao_teste;

namespace {

// Census fixture: each helper looks rows up by the bed code in column 1.
struct Ocupacao : Internacoes {
    std::unique_ptr<Tfrmsituacaoacomodacao> abre()
    {
        auto j = std::make_unique<Tfrmsituacaoacomodacao>();
        j->show();
        return j;
    }
    static QTableWidget* lista(const QWidget& j) { return controle<QTableWidget>(j, "lista"); }
    // Returns the texts of column `c` for every row, top to bottom.
    static QStringList coluna(const QWidget& j, int c)
    {
        QStringList r;
        for (int i = 0; i < lista(j)->rowCount(); ++i)
            r << lista(j)->item(i, c)->text();
        return r;
    }
    // Returns the row whose bed code equals `lt`, or -1 when no row has it.
    static int linhade(const QWidget& j, const QString& lt)
    {
        for (int i = 0; i < lista(j)->rowCount(); ++i)
            if (lista(j)->item(i, 1)->text() == lt)
                return i;
        return -1;
    }
    // A row with no brush reads "normal", a red one "vermelha" and any other colour "branca".
    static QString cor(const QWidget& j, const QString& lt)
    {
        const QTableWidgetItem* i = lista(j)->item(linhade(j, lt), 0);
        const QBrush b = i->background();
        if (b.style() == Qt::NoBrush)
            return QStringLiteral("normal");
        return b.color() == QColor(Qt::red) ? QStringLiteral("vermelha") : QStringLiteral("branca");
    }
    static void seleciona(const QWidget& j, const QString& lt) { lista(j)->setCurrentCell(linhade(j, lt), 0); }
    // Sets the current cell, then emits doubleClicked with that cell's index, as the view would on
    // a real double click.
    static void duploclique(const QWidget& j, const QString& lt)
    {
        QTableWidget* l = lista(j);
        l->setCurrentCell(linhade(j, lt), 1);
        emit l->doubleClicked(l->model()->index(linhade(j, lt), 1));
    }
    // Today moved by `dias` days, in the windows' date text.
    static QString data(int dias) { return text::dateText(hoje().addDays(dias)); }
};

}  // namespace

TEST_F(Ocupacao, StateTextsAndColoursBeforeAndAfterARefresh)
{
    auto j = abre();
    // Beds 009 (inactive) and 010 (no active flag) are left out of the opening list.
    const QStringList leitos = {"001", "002", "003", "004", "005", "006", "007", "008", "011", "012"};
    EXPECT_EQ(coluna(*j, 1), leitos) << "active beds by display order";
    // Beds 001, 002, 003 and 012 are free, and 004 without a state shows as "Vago": 4 + 1 = 5.
    EXPECT_EQ(controle<QLabel>(*j, "lb_ac")->text(), QStringLiteral("Livres: 5"));
    // Some state texts change after the refresh; for example, 006 reads "Manutenção" at opening
    // and "Manut." afterwards.
    const struct {
        const char* lt;
        const char* abertura;
        const char* atualizado;
        const char* cor;
    } casos[] = {
        {"001", "Vago", "Vago", "branca"},
        {"004", "Vago", "Vago", "branca"},
        {"005", "Ocupado", "Ocupado", "normal"},
        {"006", "Manutenção", "Manut.", "vermelha"},
        {"007", "Abastecendo", "Abast.", "vermelha"},
        {"008", "Reservado", "Reservado", "vermelha"},
    };
    for (const auto& c : casos) {
        const int l = linhade(*j, QString::fromLatin1(c.lt));
        EXPECT_EQ(lista(*j)->item(l, 0)->text(), QString::fromUtf8(c.abertura)) << c.lt;
        EXPECT_EQ(cor(*j, QString::fromLatin1(c.lt)), QString::fromLatin1(c.cor)) << c.lt;
    }
    // The occupied bed with its remark, insurer, physician, procedure and TISS texts.
    const int l = linhade(*j, QStringLiteral("011"));
    QStringList celulas;
    // All 15 columns of bed 011's row are checked.
    for (int c = 0; c < 15; ++c)
        celulas << lista(*j)->item(l, c)->text();
    // The expected exit data(-20) is the admission data(-22) plus the procedure's 2 days. At
    // opening, the bed name and the patient name carry the remark "ISOLAMENTO".
    EXPECT_EQ(celulas,
              (QStringList{"Ocupado", "011", "APARTAMENTO 104 ISOLAMENTO ", "01", data(-20), "11", "0000005",
                           "ISOLAMENTOPEDRO HENRIQUE ALMEIDA", data(-22), "09:40", "UNIMED CAMPINAS", "ANA SOUZA",
                           "APENDICECTOMIA", QStringLiteral("Urgência"), QStringLiteral("Cirúrgica")}));
    // A free bed shows no expected exit.
    EXPECT_TRUE(lista(*j)->item(linhade(*j, QStringLiteral("001")), 4)->text().isEmpty());

    // A bed occupied meanwhile: the free count is the one made when the window opened.
    executa(QStringLiteral("update cdacomd set lt_estado = 'O', lt_pront = '0000001' where lt_codigo = '002'"));
    clica(*j, "btgravar");
    for (const auto& c : casos) {
        const int r = linhade(*j, QString::fromLatin1(c.lt));
        EXPECT_EQ(lista(*j)->item(r, 0)->text(), QString::fromUtf8(c.atualizado)) << c.lt;
        EXPECT_EQ(cor(*j, QString::fromLatin1(c.lt)), QString::fromLatin1(c.cor)) << c.lt;
    }
    // After the refresh, the remark is gone from the bed name and the patient name.
    EXPECT_EQ(lista(*j)->item(l, 2)->text(), QStringLiteral("APARTAMENTO 104"));
    EXPECT_EQ(lista(*j)->item(l, 7)->text(), QStringLiteral("PEDRO HENRIQUE ALMEIDA"));
    // Still 5 even though bed 002 is now occupied.
    EXPECT_EQ(controle<QLabel>(*j, "lb_ac")->text(), QStringLiteral("Livres: 5"));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(Ocupacao, QueryFormsAndTheBedWithoutActiveFlag)
{
    auto j = abre();
    clica(*j, "BitBtn2");  // ADM: latest admission first, inactive and flagless beds left out
    EXPECT_EQ(coluna(*j, 1).mid(0, 2), (QStringList{"011", "005"}));
    // Twelve beds minus 009 and 010 gives 10 rows.
    EXPECT_EQ(lista(*j)->rowCount(), 10);
    clica(*j, "btconsultar");  // Alfab.: every bed
    EXPECT_EQ(lista(*j)->rowCount(), 12);
    EXPECT_GE(linhade(*j, QStringLiteral("009")), 0);
    EXPECT_GE(linhade(*j, QStringLiteral("010")), 0);
    EXPECT_EQ(controle<QLabel>(*j, "lb_ac")->text(), QStringLiteral("Livres: 5")) << "counted at opening only";
    const struct {
        const char* nome;
        QStringList leitos;
    } nomes[] = {{"J", {"005"}}, {"PE", {"011"}}, {"X", {}}, {"", {"005", "011"}}};
    for (const auto& n : nomes) {
        auto* e = controle<QLineEdit>(*j, "ed_nome");
        e->clear();
        testing_support::typeText(e, QString::fromLatin1(n.nome));
        EXPECT_EQ(coluna(*j, 1), n.leitos) << n.nome;
    }
    // The form chosen last is kept by the refresh.
    clica(*j, "btgravar");
    // After the refresh the empty-filter list of occupied beds stays, not the full list.
    EXPECT_EQ(coluna(*j, 1), (QStringList{"005", "011"}));
}

TEST_F(Ocupacao, ExpectedExitAndOverstayBoundary)
{
    // Stay 0000004 (procedure of 5 days) admitted 4, 5 and 6 days ago.
    const struct {
        int admitido;
        bool excedente;
    } casos[] = {{-4, false}, {-5, true}, {-6, true}, {0, false}};
    for (const auto& c : casos) {
        executa(QStringLiteral("update cdprt set pc_dtadm = :d where pc_pront = '0000004'"),
                {{QStringLiteral("d"), hoje().addDays(c.admitido)}});
        auto j = abre();
        const int l = linhade(*j, QStringLiteral("005"));
        EXPECT_EQ(lista(*j)->item(l, 4)->text(), data(c.admitido + 5)) << c.admitido;
        // BitBtn3 lists only the stays past their expected exit.
        clica(*j, "BitBtn3");
        // Stay 0000005 is past its two days in every case.
        EXPECT_EQ(coluna(*j, 1), (c.excedente ? QStringList{"005", "011"} : QStringList{"011"})) << c.admitido;
        // The first row's column 13 stays empty in this form.
        EXPECT_TRUE(lista(*j)->item(0, 13)->text().isEmpty());
    }
    // A procedure without expected days shows no exit and never overstays.
    executa(
        QStringLiteral("update cdprt set pc_proced = '0001', pc_dtadm = current_date - 90 where pc_pront = '0000004'"));
    auto j = abre();
    EXPECT_TRUE(lista(*j)->item(linhade(*j, QStringLiteral("005")), 4)->text().isEmpty());
    clica(*j, "BitBtn3");
    EXPECT_EQ(coluna(*j, 1), QStringList{"011"});
}

TEST_F(Ocupacao, ObservationsInformationAndTheExit)
{
    auto j = abre();
    EXPECT_TRUE(controle<QPushButton>(*j, "BitBtn1")->isEnabled());
    EXPECT_TRUE(controle<QPushButton>(*j, "BitBtn5")->isEnabled());
    EXPECT_TRUE(controle<QPushButton>(*j, "btimprimir")->isEnabled());

    // A free bed has no stay to annotate.
    seleciona(*j, QStringLiteral("001"));
    clica(*j, "BitBtn6");
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Selecione o prontuario !")});
    user.messages.clear();

    seleciona(*j, QStringLiteral("005"));
    QString mm, tx;
    // The handler reads the summary (mm) and the stored text (tx), appends a line, saves and
    // closes.
    user.onDialog[QStringLiteral("fmatualizaobservacoespront")] = [&](QDialog& d) {
        mm = controle<QPlainTextEdit>(d, "mm")->toPlainText();
        auto* t = controle<QPlainTextEdit>(d, "tx");
        tx = t->toPlainText();
        t->setFocus();
        t->moveCursor(QTextCursor::End);
        testing_support::typeText(t, QStringLiteral("\nDIETA LEVE"));
        clica(d, "btgravar");
        clica(d, "btsair");
        return int(QDialog::Accepted);
    };
    clica(*j, "BitBtn6");
    // The age is computed from the session's system date, so the expected text holds on any day.
    EXPECT_EQ(mm, QStringLiteral("Pac: 0000004 JOSE CARLOS PEREIRA\nAcomd: APARTAMENTO 103  01\nNasc: 22/07/1965   ") +
                      idadecompleta(sessao().datasis, QDate(1965, 7, 22)));
    EXPECT_EQ(tx, QStringLiteral("Fator RH: O+"));
    db::Query q(DM().bdqhm(), QStringLiteral("select pc_texto from cdprt where pc_pront = '0000004'"));
    ASSERT_TRUE(q.first());
    // The appended line is stored after the original text.
    EXPECT_EQ(q.str(QStringLiteral("pc_texto")), QStringLiteral("Fator RH: O+\nDIETA LEVE"));

    // The information panel shows the stay's text and hides on the second press.
    auto* painel = controle<QPlainTextEdit>(*j, "ed_visitante");
    // BitBtn4 shows the panel on the first press and hides it on the second.
    clica(*j, "BitBtn4");
    EXPECT_TRUE(painel->isVisible());
    EXPECT_EQ(painel->toPlainText(), QStringLiteral("Acomodação: 005 APARTAMENTO 103  01\nProntuário: 0000004 JOSE "
                                                    "CARLOS PEREIRA\n\nFator RH: O+\nDIETA LEVE"));
    clica(*j, "BitBtn4");
    EXPECT_FALSE(painel->isVisible());

    // The exit: a minibar debt not settled keeps the stay from it.
    duploclique(*j, QStringLiteral("011"));
    // The message's lines are separated by \r.
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Prontuário: 0000005 ISOLAMENTOPEDRO HENRIQUE ALMEIDA\r"
                                                        "com débito no frigobar de:   1.234,50\r"
                                                        "favor dirigir-se ao caixa para regularizar ")});
    user.messages.clear();
    // Filling pc_caixapgfrigo settles the debt; the second double click then opens the exit window
    // with no message.
    executa(QStringLiteral("update cdprt set pc_caixapgfrigo = '000001' where pc_pront = '0000005'"));
    duploclique(*j, QStringLiteral("011"));
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_TRUE(user.dialogsShown.contains(QStringLiteral("frminformarsaidapaciente")));
    lista(*j)->setCurrentCell(-1, -1);
    lista(*j)->clearSelection();
}

TEST_F(Ocupacao, OpenedFromTheMainWindowBesideTheOpenStays)
{
    // The ADM user, for whom both actions must be enabled.
    sessao().uscodigo = QStringLiteral("ADM");
    Tfrmprincipal p;
    p.show();
    QAction* censo = p.acao(QStringLiteral("SituacaodasAcomodacoes2"));
    QAction* pront = p.acao(QStringLiteral("ConsultarProntuarios1"));
    ASSERT_TRUE(censo->isEnabled());
    ASSERT_TRUE(pront->isEnabled());
    int linhas = 0;
    user.onDialog[QStringLiteral("frmsituacaoacomodacao")] = [&](QDialog& d) {
        linhas = lista(d)->rowCount();
        clica(d, "btsair");
        return int(QDialog::Accepted);
    };
    censo->trigger();
    // The census opened from the main window shows the same 10 active beds.
    EXPECT_EQ(linhas, 10);
    QStringList estadas;
    user.onDialog[QStringLiteral("frmpacinternado")] = [&](QDialog& d) {
        // dynamic_cast to a reference throws std::bad_cast if the dialog is not a TFrmconsulta.
        auto& c = dynamic_cast<TFrmconsulta&>(d);
        for (int i = 0; i < c.linhas(); ++i)
            estadas << c.valor(i, QStringLiteral("pc_pront"));
        testing_support::child<QPushButton>(c, QStringLiteral("btsair"))->click();
        return int(QDialog::Accepted);
    };
    // Preset to "X", so an unchanged value after closing with btsair shows nothing was handed
    // back.
    sessao().retcodigo = QStringLiteral("X");
    pront->trigger();
    EXPECT_EQ(estadas, (QStringList{"0000004", "0000005"})) << "open stays by admission";
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("X")) << "nothing is handed back";
}

TEST_F(Ocupacao, EveryBedIsListedAndCounted)
{
    // A ward of more beds than the old grid's 299 rows.
    for (int i = 100; i < 420; ++i)
        executa(QStringLiteral("insert into cdacomd (lt_codigo, lt_nome, lt_ordem, lt_ativo, lt_estado, lt_pront) "
                               "values (:c, :n, :o, '', 'V', '')"),
                {{QStringLiteral("c"), QString::number(i)},
                 {QStringLiteral("n"), QStringLiteral("LEITO %1").arg(i)},
                 {QStringLiteral("o"), i}});
    auto j = abre();
    // 10 active demo beds plus 320 new ones gives 330 rows, and bed 419, ordered last, is in the
    // final row.
    EXPECT_EQ(lista(*j)->rowCount(), 330);
    EXPECT_EQ(lista(*j)->item(329, 1)->text(), QStringLiteral("419"));
    // 5 demo beds free plus 320 new free beds gives 325.
    EXPECT_EQ(controle<QLabel>(*j, "lb_ac")->text(), QStringLiteral("Livres: 325"));
}
