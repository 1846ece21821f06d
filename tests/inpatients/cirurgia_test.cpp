// The surgery agenda as surgical staff use it: a patient booked, altered, confirmed with room and
// team, admitted, linked to the stay and closed; its refusals, orders, filters and colours, and what
// a failed save or deletion leaves.
#include "cirurgia_comum.h"
#include "foundation/princip.h"
#include "platform/text/dates.h"
#include "support/pdf.h"

#include <QAction>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace cirurgia_teste;

namespace {

void marca(QWidget& j, const char* nome) { controle<QAbstractButton>(j, nome)->click(); }

void escreve(QWidget& j, const char* nome, const QString& t)
{
    auto* m = controle<QPlainTextEdit>(j, nome);
    m->setFocus();
    testing_support::typeText(m, t);
}

}  // namespace

TEST_F(Cirurgias, MainRoadFromTheMenuToTheMap)
{
    Tfrmprincipal principal;
    principal.show();
    QAction* item = principal.acao(QStringLiteral("AgendadeCirurgias1"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled()) << "the menu item is lit";
    const QString hoje = text::dateText(DM().dataservidor().date());
    const QString mapa = ws.dir() + QStringLiteral("/mapa.pdf");
    QString prontuario;
    user.onDialog[QStringLiteral("frmagendacirurgia")] = [&](QDialog& a) {
        EXPECT_EQ(a.windowTitle(), QStringLiteral("Agendamento de Cirurgias"));
        EXPECT_EQ(controle<QCalendarWidget>(a, "calend")->selectedDate(), DM().dataservidor().date());
        EXPECT_EQ(pacientes(a),
                  (QStringList{"JULIANA MARTINS COSTA", "MARIA APARECIDA DOS SANTOS", "LUCAS GABRIEL FERREIRA",
                               "FRANCISCA DE SOUZA RIBEIRO", "ROBERTO NUNES SILVA", "JOSE CARLOS PEREIRA",
                               "ANA BEATRIZ OLIVEIRA LIMA"}));

        // Booked: a registered patient, surgeon, procedure, anesthetist, bed, CID and blood reserve.
        user.onDialog[QStringLiteral("frmcadcirurgia")] = [&](QDialog& e) {
            EXPECT_EQ(e.windowTitle(), QStringLiteral("Agendamento de Cirurgias"));
            EXPECT_EQ(texto(e, "ed_data"), hoje);
            EXPECT_EQ(texto(e, "ed_hora").size(), 5) << "the server's time";
            EXPECT_FALSE(controle<QWidget>(e, "local")->isVisible());
            digita(e, "ed_codigo", QStringLiteral("8"));
            EXPECT_EQ(texto(e, "ed_codigo"), QStringLiteral("000008"));
            EXPECT_EQ(texto(e, "ed_nome"), QStringLiteral("ANTONIO MARCOS RODRIGUES"));
            EXPECT_EQ(texto(e, "ed_dtnasc"), QStringLiteral("27/04/1972"));
            digita(e, "ed_hora", QStringLiteral("1130"));
            EXPECT_EQ(controle<QPushButton>(e, "bt")->text(), QStringLiteral("Para as 11 qt: 0"));
            digita(e, "ed_fone", QStringLiteral("(19)3333-4444"));
            digita(e, "ed_conv", QStringLiteral("2"));
            EXPECT_EQ(texto(e, "lb_conv"), QStringLiteral("UNIMED CAMPINAS"));
            digita(e, "ed_proced", QStringLiteral("5"));
            EXPECT_EQ(texto(e, "lb_proced"), QStringLiteral("APENDICECTOMIA"));
            digita(e, "ed_medico", QStringLiteral("2"));
            EXPECT_EQ(texto(e, "lb_medico"), QStringLiteral("CARLOS ALBERTO LIMA"));
            digita(e, "ed_diag1", QStringLiteral("k29"));
            EXPECT_EQ(texto(e, "lb_diag"), QStringLiteral("GASTRITE E DUODENITE"));
            digita(e, "ed_anest", QStringLiteral("3"));
            EXPECT_EQ(texto(e, "lb_anest"), QStringLiteral("MARCIA REGINA COSTA"));
            digita(e, "ed_acomod", QStringLiteral("4"));
            EXPECT_EQ(texto(e, "lb_acomod"), QStringLiteral("APARTAMENTO 102"));
            escreve(e, "Memo1", QStringLiteral("Jejum de 8 horas"));
            marca(e, "op_sanguesim");
            clica(e, "btgravar");
            EXPECT_FALSE(e.isVisible()) << "a saved booking closes the editor";
            return int(QDialog::Accepted);
        };
        clica(a, "BitBtn2");
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        const QString nome = QStringLiteral("ANTONIO MARCOS RODRIGUES");
        if (linhade(a, nome) < 0) {
            ADD_FAILURE() << "not listed when the editor closed";
            return int(QDialog::Rejected);
        }
        EXPECT_EQ(celula(a, nome, AG_STATUS), QStringLiteral("AG"));
        EXPECT_EQ(controle<QTableWidget>(a, "lista")->item(linhade(a, nome), 0)->background().color(),
                  QColor(0, 128, 0));
        QVariantMap r = reserva(nome);
        const int registro = r.value(QStringLiteral("agcir_registro")).toInt();
        EXPECT_EQ(celula(a, nome, AG_REGISTRO), QString::number(registro));
        EXPECT_EQ(r.value(QStringLiteral("agcir_mat")), QStringLiteral("000008"));
        EXPECT_EQ(r.value(QStringLiteral("agcir_hora")), QStringLiteral("11:30"));
        EXPECT_EQ(r.value(QStringLiteral("agcir_dtnasc")).toDate(), QDate(1972, 4, 27));
        EXPECT_EQ(r.value(QStringLiteral("agcir_cid10")), QStringLiteral("K29"));
        EXPECT_EQ(r.value(QStringLiteral("agcir_obs")), QStringLiteral("Jejum de 8 horas"));
        EXPECT_EQ(r.value(QStringLiteral("agcir_usuario")), QStringLiteral("REC"));
        EXPECT_EQ(r.value(QStringLiteral("agcir_dtcad")).toDate(), DM().dataservidor().date());
        EXPECT_EQ(r.value(QStringLiteral("agcir_hrcad")).toString().size(), 5);
        const QString novos[][2] = {
            {"agcir_status", "AG"},          {"AGCIR_REALIZADO", "N"},     {"agcir_horainicio", "  :  "},
            {"agcir_horafinal", "  :  "},    {"agcir_duracao", "  :  "},   {"agcir_sala", ""},
            {"agcir_carater", "E"},          {"agcir_tipoanestesia", "G"}, {"agcir_porte", "P"},
            {"agcir_contaminacao", "LP"},    {"agcir_sangue", "S"},        {"agcir_video", "N"},
            {"agcir_fone", "(19)3333-4444"}, {"agcir_conv", "02"},         {"agcir_acomod", "004"}};
        for (const auto& [col, v] : novos)
            EXPECT_EQ(r.value(col.toLower()).toString(), v) << col.toStdString();

        // Altered: a later time; the booking's author and date stay.
        seleciona(a, nome);
        user.onDialog[QStringLiteral("frmcadcirurgia")] = [&](QDialog& e) {
            EXPECT_EQ(e.windowTitle(), QStringLiteral("Alterar Agendamento"));
            EXPECT_TRUE(controle<QWidget>(e, "prt")->isEnabled());
            EXPECT_EQ(texto(e, "ed_nome"), nome);
            EXPECT_EQ(texto(e, "lb_medico"), QStringLiteral("CARLOS ALBERTO LIMA"));
            EXPECT_EQ(texto(e, "lb_anest"), QStringLiteral("MARCIA REGINA COSTA"));
            EXPECT_TRUE(controle<QRadioButton>(e, "op_sanguesim")->isChecked());
            digita(e, "ed_hora", QStringLiteral("1200"));
            clica(e, "btgravar");
            return int(QDialog::Accepted);
        };
        sessao().uscodigo = QStringLiteral("ENF");
        clica(a, "BitBtn9");
        EXPECT_EQ(celula(a, nome, AG_HORA), QStringLiteral("12:00")) << "re-read after the alter";
        r = reserva(nome);
        EXPECT_EQ(r.value(QStringLiteral("agcir_status")), QStringLiteral("AG"));
        EXPECT_EQ(r.value(QStringLiteral("agcir_usuario")), QStringLiteral("REC"));
        EXPECT_EQ(r.value(QStringLiteral("agcir_r_usuario")), QStringLiteral("ENF"));
        EXPECT_EQ(r.value(QStringLiteral("agcir_dtcad")).toDate(), DM().dataservidor().date());

        // Confirmed with room, anesthesia, size and team.
        seleciona(a, nome);
        user.onDialog[QStringLiteral("frmcadcirurgia")] = [&](QDialog& e) {
            EXPECT_EQ(e.windowTitle(), QStringLiteral("Confirmar Cirurgia"));
            EXPECT_FALSE(controle<QWidget>(e, "prt")->isEnabled());
            EXPECT_FALSE(controle<QWidget>(e, "btinc")->isEnabled());
            EXPECT_TRUE(controle<QWidget>(e, "local")->isVisible());
            EXPECT_TRUE(controle<QWidget>(e, "ed_hi")->isVisible());
            marca(e, "op_4");
            marca(e, "op_a3");
            marca(e, "op_p2");
            marca(e, "op_pot2");
            digita(e, "ed_hi", QStringLiteral("1205"));
            digita(e, "ed_aux", QStringLiteral("joão são josé"));
            EXPECT_EQ(texto(e, "ed_aux"), QStringLiteral("JOAO SAO JOSE"));
            digita(e, "ed_ins", QStringLiteral("sandra lima"));
            digita(e, "ed_circulante", QStringLiteral("tereza dias"));
            clica(e, "btgravar");
            return int(QDialog::Accepted);
        };
        clica(a, "BitBtn12");
        EXPECT_EQ(celula(a, nome, AG_STATUS), QStringLiteral("CC")) << "re-read after the confirm";
        r = reserva(nome);
        const QString confirmados[][2] = {{"agcir_sala", "4"},
                                          {"agcir_tipoanestesia", "P"},
                                          {"agcir_porte", "M"},
                                          {"agcir_contaminacao", "CT"},
                                          {"agcir_horainicio", "12:05"},
                                          {"agcir_horafinal", "  :  "},
                                          {"agcir_r_auxiliar", "JOAO SAO JOSE"},
                                          {"agcir_r_instrum", "SANDRA LIMA"},
                                          {"agcir_r_circulante", "TEREZA DIAS"},
                                          {"agcir_carater", "E"},
                                          {"agcir_usuario", "REC"}};
        for (const auto& [col, v] : confirmados)
            EXPECT_EQ(r.value(col).toString(), v) << col.toStdString();

        // Admitted from the agenda into bed 012.
        seleciona(a, nome);
        user.onDialog[QStringLiteral("frmcadinternacao")] = [&](QDialog& i) {
            EXPECT_EQ(texto(i, "ed_codigo"), QStringLiteral("000008"));
            controle<QWidget>(i, "ed_codigo")->setFocus();
            QTest::keyClick(controle<QWidget>(i, "ed_codigo"), Qt::Key_Tab);
            EXPECT_EQ(texto(i, "ed_nome"), nome);
            digita(i, "ed_medico", QStringLiteral("2"));
            digita(i, "ed_acomod", QStringLiteral("12"));
            digita(i, "ed_ccusto", QStringLiteral("3"));
            digita(i, "ed_proced", QStringLiteral("5"));
            clica(i, "btgravar");
            prontuario = controle<QLabel>(i, "lb_codprt")->text();
            return int(QDialog::Accepted);
        };
        clica(a, "BitBtn8");
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(prontuario.size(), 7);
        EXPECT_EQ(valor(QStringLiteral("select pc_mat from cdprt where pc_pront = :p"),
                        {{QStringLiteral("p"), prontuario}})
                      .toString(),
                  QStringLiteral("000008"));

        // Linked to that stay.
        seleciona(a, nome);
        user.onDialog[QStringLiteral("frmagendacirurgiainformainternacao")] = [&](QDialog& l) {
            EXPECT_EQ(texto(l, "ed_reg"), QString::number(registro));
            EXPECT_EQ(texto(l, "ed_nome"), nome);
            EXPECT_EQ(texto(l, "ed_data"), hoje);
            EXPECT_EQ(texto(l, "ed_hora"), QStringLiteral("12:00"));
            digita(l, "ed_pront", QString::number(prontuario.toInt()));
            EXPECT_EQ(texto(l, "ed_pront"), prontuario);
            EXPECT_TRUE(texto(l, "lb_pront").startsWith(QStringLiteral("ANTONIO MARCOS RODRI") + hoje));
            clica(l, "btgravar");
            return int(QDialog::Accepted);
        };
        clica(a, "BitBtn10");
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Cirurgia atualizada com sucesso !")});
        user.messages.clear();
        EXPECT_TRUE(
            celula(a, nome, AG_PRONT)
                .startsWith(prontuario + QStringLiteral(" ANTONIO MARCOS  APARTAMENTO EXECUTIVO DO ANEX ") + hoje));
        EXPECT_EQ(
            valor(QStringLiteral("select aud_acao from cAdaudit where aud_tipo = 'CIRURGIA INF PRONT.'")).toString(),
            QStringLiteral("pac: ANTONIO MARCOS   dt.cirurg: ") + hoje + QStringLiteral(" 12:00 pront: ") + prontuario);

        // Closed with its end and duration; the stay and team stay as stored.
        seleciona(a, nome);
        user.onDialog[QStringLiteral("frmcadcirurgia")] = [&](QDialog& e) {
            EXPECT_EQ(e.windowTitle(), QStringLiteral("Fechamento da Cirurgia"));
            EXPECT_TRUE(controle<QRadioButton>(e, "op_4")->isChecked());
            EXPECT_EQ(texto(e, "ed_pront"), prontuario);
            EXPECT_EQ(texto(e, "ed_aux"), QStringLiteral("JOAO SAO JOSE"));
            digita(e, "ed_hf", QStringLiteral("1340"));
            digita(e, "ed_duracao", QStringLiteral("0135"));
            clica(e, "btgravar");
            return int(QDialog::Accepted);
        };
        clica(a, "BitBtn11");
        EXPECT_EQ(celula(a, nome, AG_STATUS), QStringLiteral("FC"));
        r = reserva(nome);
        EXPECT_EQ(r.value(QStringLiteral("agcir_status")), QStringLiteral("FC"));
        EXPECT_EQ(r.value(QStringLiteral("agcir_horafinal")), QStringLiteral("13:40"));
        EXPECT_EQ(r.value(QStringLiteral("agcir_duracao")), QStringLiteral("01:35"));
        EXPECT_EQ(r.value(QStringLiteral("agcir_pront")), prontuario);
        EXPECT_EQ(r.value(QStringLiteral("agcir_r_instrum")), QStringLiteral("SANDRA LIMA"));

        // The day's map, every status, as a list.
        user.onDialog[QStringLiteral("frmrelmapacirurgico")] = [&](QDialog& m) {
            marca(m, "op_lista");
            marca(m, "op_am");
            testing_support::printToFile(user, mapa);
            clica(m, "btimprimir");
            return int(QDialog::Accepted);
        };
        clica(a, "BitBtn6");
        clica(a, "btsair");
        return int(QDialog::Accepted);
    };
    item->trigger();
    EXPECT_TRUE(user.dialogsShown.contains(QStringLiteral("frmagendacirurgia")));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    pdftest::Pdf pdf(mapa);
    const QString t = pdf.text(0);
    EXPECT_TRUE(t.contains(QStringLiteral("MAPA CIRÚRGICO")));
    EXPECT_TRUE(t.contains(QStringLiteral("ANTONIO MARCOS RODRIGUES")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total da impressão:")));
}
