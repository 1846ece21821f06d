// The prescription viewer: a patient's texts newest first, and the chosen one printed.
#include "balcao.h"
#include "platform/text/dates.h"
#include "support/pdf.h"

#include <QFile>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <vector>

using namespace recepcao_teste;

TEST_F(Balcao, APrescriptionChosenInTheViewerPrintsWithTheCompanyAndItsOwnDate)
{
    // Clearing the patient's texts first makes the grid hold exactly the three rows inserted
    // below.
    executa(QStringLiteral("delete from cdreceitaexame where rc_mat = '000003'"));
    // Two texts on the same day at 09:00 and 10:30 and one three days earlier; the 10:30 exam
    // request is stored as RTF.
    const struct {
        const char* tipo;
        QDate data;
        const char* hora;
        const char* texto;
    } textos[] = {{"R", dia, "09:00", "AMOXICILINA 500MG\nTOMAR 8/8H"},
                  {"E", dia, "10:30", "{\\rtf1\\ansi HEMOGRAMA COMPLETO\\par GLICEMIA}"},
                  {"R", dia.addDays(-3), "11:00", "DIPIRONA"}};
    for (const auto& t : textos)
        executa(QStringLiteral("insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, "
                               "rc_usuario) values ('000003', '0001', :d, :h, :t, :tp, 'MED')"),
                {{QStringLiteral("d"), t.data},
                 {QStringLiteral("h"), QString::fromLatin1(t.hora)},
                 {QStringLiteral("t"), QString::fromLatin1(t.texto)},
                 {QStringLiteral("tp"), QString::fromLatin1(t.tipo)}});
    // An 11-digit number prints as CPF and a 14-digit one as CNPJ, each after four spaces that
    // follow the phone on the city line.
    const struct {
        const char* cgc;
        const char* esperado;
    } empresas[] = {{"12345678901", "    CPF 12345678901"}, {"12345678000199", "    CNPJ 12345678000199"}};
    for (const auto& e : empresas) {
        // The session's company fields feed the printout's header lines, checked further down.
        sessao().empcgc = QString::fromLatin1(e.cgc);
        sessao().empendereco = QStringLiteral("RUA DAS FLORES 10");
        sessao().empfone = QStringLiteral("3333-4444");
        sessao().empcidade = QStringLiteral("CAMPINAS");
        sessao().empcep = QStringLiteral("13000-000");
        sessao().empuf = QStringLiteral("SP");
        const QString pdf = ws.path(QStringLiteral("receita.pdf"));
        // Removing the file keeps the first company's printout from passing the second company's
        // checks.
        QFile::remove(pdf);
        testing_support::printToFile(user, pdf);
        QStringList datas;
        user.onDialog[QStringLiteral("frmreceitavisualizar2")] = [&](QDialog& j) {
            QApplication::setActiveWindow(&j);
            auto* g = child<QTableWidget>(j, QStringLiteral("DBGrid1"));
            for (int i = 0; i < g->rowCount(); ++i)
                datas << g->item(i, 0)->text() + ' ' + g->item(i, 1)->text() + ' ' + g->item(i, 2)->text();
            // The exam request of 10:30 is clicked: its text shown and printed with its own date.
            g->setCurrentCell(0, 0);
            // setCurrentCell does not emit cellClicked, so the signal is emitted by hand to run
            // the viewer's click handling, which fills ed_receita.
            emit g->cellClicked(0, 0);
            // The RTF control words are gone from the shown text and \par becomes a line break.
            EXPECT_EQ(child<QTextEdit>(j, QStringLiteral("ed_receita"))->toPlainText(),
                      QStringLiteral("HEMOGRAMA COMPLETO\nGLICEMIA"));
            child<QPushButton>(j, QStringLiteral("btimprimir"))->click();
            return int(QDialog::Rejected);
        };
        executajanela(QStringLiteral("Tfrmreceitavisualizar2"),
                      [](QDialog& j) { definetexto(j, QStringLiteral("ed_mat"), QStringLiteral("000003")); });
        const QString d = text::dateText(dia);
        // Newest first: on the same day 10:30 comes before 09:00, then the text from three days
        // earlier.
        EXPECT_EQ(datas, (QStringList{d + " 10:30 E", d + " 09:00 R", text::dateText(dia.addDays(-3)) + " 11:00 R"}));
        // After printing, the session's orientation holds "R".
        EXPECT_EQ(sessao().orientacao, QStringLiteral("R"));
        const QString texto = pdftest::Pdf(pdf).text(0);
        for (const QString& l :
             {QStringLiteral("CLINICA SAO LUCAS"), QStringLiteral("RUA DAS FLORES 10 Fone: 3333-4444"),
              QStringLiteral("CAMPINAS 13000-000 SP 3333-4444") + QString::fromLatin1(e.esperado),
              QString::fromUtf8("PRESCRIÇÃO"), QStringLiteral("HEMOGRAMA COMPLETO"), QStringLiteral("GLICEMIA"),
              QStringLiteral("Data:    ") + d + QStringLiteral(" 10:30")})
            EXPECT_TRUE(texto.simplified().contains(l.simplified())) << l.toStdString() << "\n" << texto.toStdString();
        // Only the chosen text is printed; the 09:00 prescription does not appear.
        EXPECT_FALSE(texto.contains(QStringLiteral("AMOXICILINA")));
    }
}

TEST_F(Balcao, ThePrescriptionShownAndPrintedIsTheCurrentRowsByMouseOrKeys)
{
    // Same data as above, but the rows are inserted already in grid order, so an index into textos
    // is also a grid row.
    executa(QStringLiteral("delete from cdreceitaexame where rc_mat = '000003'"));
    const struct {
        QDate data;
        const char* hora;
        const char* texto;
        const char* tipo;
    } textos[] = {{dia, "10:30", "{\\rtf1\\ansi HEMOGRAMA COMPLETO\\par GLICEMIA}", "E"},
                  {dia, "09:00", "AMOXICILINA 500MG\nTOMAR 8/8H", "R"},
                  {dia.addDays(-3), "11:00", "DIPIRONA", "R"}};
    for (const auto& t : textos)
        executa(QStringLiteral("insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, "
                               "rc_usuario) values ('000003', '0001', :d, :h, :t, :tp, 'MED')"),
                {{QStringLiteral("d"), t.data},
                 {QStringLiteral("h"), QString::fromLatin1(t.hora)},
                 {QStringLiteral("t"), QString::fromLatin1(t.texto)},
                 {QStringLiteral("tp"), QString::fromLatin1(t.tipo)}});
    // The row of each text in the grid, newest first, and what it shows.
    const QStringList mostrado{QStringLiteral("HEMOGRAMA COMPLETO\nGLICEMIA"),
                               QStringLiteral("AMOXICILINA 500MG\nTOMAR 8/8H"), QStringLiteral("DIPIRONA")};
    // One word per text; finding exactly one of them in the PDF tells which text was printed.
    const QStringList primeira{QStringLiteral("HEMOGRAMA"), QStringLiteral("AMOXICILINA"), QStringLiteral("DIPIRONA")};
    const struct {
        int clicada;  // -1: no click
        std::vector<Qt::Key> teclas;
        int esperada;
    } casos[] = {{0, {Qt::Key_Down}, 1},
                 {0, {Qt::Key_Down, Qt::Key_Down}, 2},
                 {2, {Qt::Key_Up, Qt::Key_Up}, 0},
                 {1, {Qt::Key_Down, Qt::Key_Up}, 1},
                 {-1, {}, 0},
                 {-1, {Qt::Key_Down}, 1}};
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(n);
        const QString pdf = ws.path(QStringLiteral("receita%1.pdf").arg(++n));
        testing_support::printToFile(user, pdf);
        QString visto;
        user.onDialog[QStringLiteral("frmreceitavisualizar2")] = [&](QDialog& j) {
            QApplication::setActiveWindow(&j);
            auto* g = child<QTableWidget>(j, QStringLiteral("DBGrid1"));
            // Focus on the grid so the key presses below move its current row.
            g->setFocus();
            if (c.clicada >= 0)
                QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  g->visualItemRect(g->item(c.clicada, 1)).center());
            for (Qt::Key k : c.teclas)
                QTest::keyClick(g, k);
            // Read before printing: the text shown must follow the current row whether it was
            // reached by mouse or by keys.
            visto = child<QTextEdit>(j, QStringLiteral("ed_receita"))->toPlainText();
            QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btimprimir")), Qt::LeftButton);
            return int(QDialog::Rejected);
        };
        executajanela(QStringLiteral("Tfrmreceitavisualizar2"),
                      [](QDialog& j) { definetexto(j, QStringLiteral("ed_mat"), QStringLiteral("000003")); });
        EXPECT_EQ(visto, mostrado.at(c.esperada));
        const QString texto = pdftest::Pdf(pdf).text(0).simplified();
        const auto& t = textos[c.esperada];
        // After simplified() the date line reads "Data: " followed by the text's own date and
        // hour, not those of another row.
        EXPECT_TRUE(texto.contains(QStringLiteral("Data: ") + text::dateText(t.data) + QLatin1Char(' ') +
                                   QString::fromLatin1(t.hora)))
            << texto.toStdString();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(texto.contains(primeira.at(i)), i == c.esperada) << primeira.at(i).toStdString();
    }
}

TEST_F(Balcao, TheViewerListsEveryTextOfThePatientWhoeverWroteItAndWhateverTheHistorysRestriction)
{
    executa(QStringLiteral("delete from cdreceitaexame where rc_mat = '000003'"));
    const struct {
        const char* medico;
        const char* hora;
    } textos[] = {{"0001", "09:00"}, {"0002", "10:00"}};
    for (const auto& t : textos)
        executa(QStringLiteral("insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, "
                               "rc_usuario) values ('000003', :m, :d, :h, 'TEXTO', 'R', 'MED')"),
                {{QStringLiteral("m"), QString::fromLatin1(t.medico)},
                 {QStringLiteral("d"), dia},
                 {QStringLiteral("h"), QString::fromLatin1(t.hora)}});
    for (const char* restrito : {"S", "N"}) {
        SCOPED_TRACE(restrito);
        // The same listing is run with the history restriction on and off, while the responsible
        // user is doctor 0001.
        sessao().histrestrito = QString::fromLatin1(restrito);
        sessao().usresp = QStringLiteral("0001");
        QStringList horas;
        user.onDialog[QStringLiteral("frmreceitavisualizar2")] = [&](QDialog& j) {
            auto* g = child<QTableWidget>(j, QStringLiteral("DBGrid1"));
            for (int i = 0; i < g->rowCount(); ++i)
                horas << g->item(i, 1)->text();
            return int(QDialog::Rejected);
        };
        executajanela(QStringLiteral("Tfrmreceitavisualizar2"),
                      [](QDialog& j) { definetexto(j, QStringLiteral("ed_mat"), QStringLiteral("000003")); });
        // Both texts are listed in both runs, including the one written by doctor 0002, newest
        // hour first.
        EXPECT_EQ(horas, (QStringList{QStringLiteral("10:00"), QStringLiteral("09:00")}));
    }
}
