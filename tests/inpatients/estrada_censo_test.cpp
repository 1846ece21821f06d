// A ward's day from one census window: visitors come and go, a stay moves to another bed, every
// layout of the census report is printed, one patient is discharged and the other dies.
#include "comum.h"
#include "inpatients/consitac.h"
#include "platform/text/dates.h"
#include "support/pdf.h"

#include <QCheckBox>
#include <QTableWidget>

using namespace internacao_teste;

namespace {

// Returns the census row whose column 1 holds the bed code lt, or -1 when that bed is not listed.
int estradalinha(QTableWidget* l, const char* lt)
{
    for (int i = 0; i < l->rowCount(); ++i)
        if (l->item(i, 1)->text() == QLatin1String(lt))
            return i;
    return -1;
}

// Reads a bed's state and the stay it holds as "state|stay", both trimmed, so an empty bed
// compares as "V|" and bed 012 holding stay 0000004 compares as "O|0000004".
QString estradaleito(const char* lt)
{
    const QVariantMap l = linha(QStringLiteral("select lt_estado, lt_pront from cdacomd where lt_codigo = :lt"),
                                {{QStringLiteral("lt"), QString::fromLatin1(lt)}});
    return l.value(QStringLiteral("lt_estado")).toString().trimmed() + QLatin1Char('|') +
           l.value(QStringLiteral("lt_pront")).toString().trimmed();
}

}  // namespace

TEST_F(Internacoes, AWardsDayFromTheCensus)
{
    executa(QStringLiteral("update cdprt set pc_caixapgfrigo = '000001' where pc_pront = '0000005'"));
    Tfrmsituacaoacomodacao censo;
    censo.show();
    // Column 1 of the census grid holds the bed code and column 6 holds the stay number, as the
    // checks below read them.
    auto* l = controle<QTableWidget>(censo, "lista");

    // Visitors: JOAO leaves, ANTONIO arrives.
    user.onDialog[QStringLiteral("frmvisitante")] = [&](QDialog& d) {
        // The name is typed in lower case with an accent; the checks below show it stored in upper
        // case without the accent.
        controle<QCheckBox>(d, "op_v2")->click();
        digita(d, "ed_nome", QStringLiteral("antônio pereira"));
        digita(d, "ed_docto", QStringLiteral("4455"));
        digita(d, "ed_fone", QStringLiteral("19 3000-0000"));
        clica(d, "btgravar");
        return d.result();
    };
    // Selecting bed 005's row first makes BitBtn1 open the visitor dialog for that bed.
    l->setCurrentCell(estradalinha(l, "005"), 0);
    clica(censo, "BitBtn1");
    // pc_visitante keeps one visitor per line, joined by CRLF: the demo entry still present, then
    // the one just added.
    EXPECT_EQ(valor(QStringLiteral("select pc_visitante from cdprt where pc_pront = '0000004'")).toString(),
              QStringLiteral(
                  "MARIA PEREIRA Dc: 12345678 fn: 19 99111-2222\r\nANTONIO PEREIRA Dc: 4455 fn: 19 3000-0000"));
    EXPECT_EQ(linha(QStringLiteral("select vs_acomod, vs_usuario from cdvisitante where vs_nome = 'ANTONIO PEREIRA'")),
              (QVariantMap{{"vs_acomod", "005"}, {"vs_usuario", "REC"}}));

    // The stay moves from 005 to 012.
    user.onDialog[QStringLiteral("frmtransfacomodacaopront")] = [&](QDialog& d) {
        // Tabbing out of ed_pront lets the dialog load the selected stay before bed 12 and sector
        // 5 are typed; the short bed code comes out as 012 in the checks below.
        controle<QWidget>(d, "ed_pront")->setFocus();
        QTest::keyClick(controle<QWidget>(d, "ed_pront"), Qt::Key_Tab);
        digita(d, "ed_acomod", QStringLiteral("12"));
        digita(d, "ed_setor", QStringLiteral("5"));
        clica(d, "btgravar");
        clica(d, "btsair");
        // The dialog is left with btsair, so the handler returns Accepted itself instead of
        // d.result().
        return int(QDialog::Accepted);
    };
    clica(censo, "BitBtn5");
    // An empty message list means the transfer raised no message box.
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(estradaleito("005"), QStringLiteral("V|"));
    EXPECT_EQ(estradaleito("012"), QStringLiteral("O|0000004"));
    ASSERT_GE(estradalinha(l, "012"), 0);
    EXPECT_EQ(l->item(estradalinha(l, "012"), 6)->text(), QStringLiteral("0000004")) << "the census was refreshed";

    // Every layout of the report, each to its PDF.
    const struct {
        const char* arquivo;
        std::vector<const char*> marcas;
        const char* titulo;
        const char* linha;
    } layouts[] = {
        {"censo.pdf", {"op_ac"}, "Situação das Acomodações", "APARTAMENTO EXECUTIVO DO ANEXO"},
        {"unidade.pdf", {"op_un"}, "Situação das Acomodações", "1 UNIDADE DE INTERNACAO"},
        {"planilha.pdf", {"op_pl"}, "Planilha das Acomodações", "MANHA"},
        {"resumo.pdf", {"op_rs"}, "RESUMO DO CENSO", "Quantidade de Internados:"},
    };
    // For each layout, printing is redirected to that layout's own PDF before the report dialog
    // opens; the handler ticks the layout's option, prints, then cancels out.
    for (const auto& c : layouts) {
        SCOPED_TRACE(c.arquivo);
        const QString pdf = ws.path(QString::fromLatin1(c.arquivo));
        testing_support::printToFile(user, pdf);
        user.onDialog[QStringLiteral("frmrelsituacaoacomod")] = [&](QDialog& d) {
            for (const char* m : c.marcas)
                controle<QAbstractButton>(d, m)->click();
            clica(d, "btimprimir");
            clica(d, "btcancelar");
            return d.result();
        };
        clica(censo, "btimprimir");
        pdftest::Pdf p(pdf);
        // The text of all pages is joined, so the title and the sample line are found whichever
        // page they fall on.
        QString t;
        for (int i = 0; i < p.pages(); ++i)
            t += p.text(i);
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.titulo)));
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.linha)));
        // Every layout carries the same total, since both stays are still open when the reports
        // are printed.
        EXPECT_TRUE(t.contains(QStringLiteral("Qtde da pacientes internados: 0002")));
    }

    // One discharged, one dead.
    const struct {
        const char* leito;
        const char* tipo;
        bool obito;
    } saidas[] = {{"012", "12", false}, {"011", "41", true}};
    // Bed 012 holds the stay moved earlier and leaves with exit type 12; bed 011 holds stay
    // 0000005, whose exit type 41 is a death, so it also needs a time, a date and a document
    // number.
    for (const auto& s : saidas) {
        SCOPED_TRACE(s.leito);
        user.onDialog[QStringLiteral("frminformarsaidapaciente")] = [&](QDialog& d) {
            digita(d, "ed_setor", QStringLiteral("5"));
            digita(d, "ed_tpalta", QString::fromLatin1(s.tipo));
            if (s.obito) {
                // The death date is the session's dd/MM/yyyy date with the slashes removed, typed
                // as digits only.
                digita(d, "ed_dtob", QString(sessao().datasis).remove(QLatin1Char('/')));
                digita(d, "ed_hrob", QStringLiteral("0415"));
                digita(d, "ed_doc", QStringLiteral("DO777"));
            }
            clica(d, "btgravar");
            return d.result();
        };
        const int r = estradalinha(l, s.leito);
        l->setCurrentCell(r, 1);
        // Double-clicking a census row opens the exit dialog, so the signal is emitted by hand for
        // column 1 of that row.
        emit l->doubleClicked(l->model()->index(r, 1));
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(estradaleito(s.leito), QStringLiteral("V|"));
    }
    // current_date is taken from the database, and datasis also came from DM().dataservidor(), so
    // both exits fall on that date.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from cdprt where pc_dtsaida = current_date")).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("select pc_doc_obito from cdprt where pc_pront = '0000005'")),
              QStringLiteral("DO777"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'SAIDA CENSO OBITO'")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from cdpercusopront")).toInt(), 3) << "a transfer and two exits";
    // Once both patients have left, no bed is still marked occupied or still names a stay.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from cdacomd where lt_estado = 'O' or lt_pront <> ''")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from cdvisitante")).toInt(), 6) << "the entries stay";
}
