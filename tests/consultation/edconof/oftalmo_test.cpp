// The ophthalmic consultation editor: the road from the desk of an ophthalmologist (physician 0021,
// rp_iss "2", visit 9521 of patient 000008 waiting today), every examination column stored and
// shown, the save in one transaction, the printout of what the window shows, the exams of a period,
// the photo and the keys.
#include "attendance/atendpac.h"
#include "attendance/comum.h"
#include "attendance/registro.h"
#include "consultation/edconof/edconof.h"
#include "consultation/janelas/acessivel.h"
#include "consultation/registro.h"
#include "consultation/regras/consultaof.h"
#include "foundation/janelas.h"
#include "imaging/impressaolaudo.h"
#include "platform/print/preview.h"
#include "prescriptions/registro.h"
#include "support/databases.h"
#include "support/pdf.h"
#include "support/qtprint.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

using namespace atendimento_teste;
using testing_support::child;

namespace {

// The waiting-list scans below compare against this number, but the SQL in of_visita and the
// updates in the tests repeat 9521 literally, so the two must change together.
constexpr int kVisita = 9521;

// Reads the whole cdhistp row of the visit with no bound parameters; the keys are the lowercase
// column names the tests look up.
QVariantMap of_visita()
{
    return testing_support::firstRow(DM().bdqhm(), QStringLiteral("select * from cdhistp where hp_registro = 9521"),
                                     {});
}

// Some columns come back as byte arrays, so those are decoded as UTF-8 and everything else goes
// through toString; this lets one comparison serve both kinds.
QString of_texto(const QVariant& v)
{
    return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
}

// A text for column i of the table, as long as the column takes at most.
QString of_valor(const consultaof::Coluna& c, int i, const char* prefixo)
{
    // Checkboxes get an empty text here because callers set them to "X" or empty themselves. Hour
    // columns get "HH:MM", hour 08 for prefix "A" and 14 otherwise, minutes i % 60. For example,
    // index 26 (ed_tono_hora_ar) gives "08:26", then "14:26".
    switch (c.tipo) {
    case consultaof::Tipo::Marca:
        return QString();
    case consultaof::Tipo::Hora:
        return QStringLiteral("%1:%2")
            .arg(prefixo[0] == 'A' ? 8 : 14, 2, 10, QLatin1Char('0'))
            .arg(i % 60, 2, 10, QLatin1Char('0'));
    default:
        // Prefix plus index, cut from the left to the column's length. For example, ed_historia
        // (length 2, index 0) gets "A0" and then "B0". Because the two prefixes differ, every
        // non-checkbox column changes between the stored text and the typed one.
        return (QString::fromLatin1(prefixo) + QString::number(i)).right(c.tamanho);
    }
}

class Oftalmo : public ::testing::Test {
protected:
    // Each test gets a new database in its own workspace. The windows of every module are
    // registered so the desk, the editor, the prescriptions and the report viewer can be opened by
    // name.
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelasfundacao();
        registrajanelasatendimento();
        registrajanelasconsulta();
        registrajanelasreceitas();
        registralayoutsreceita();
        registrajanelaslaudo();
        entracomomedico();
        // These fields are assigned after entracomomedico, so any value it put in them is replaced
        // by physician 0021's.
        Sessao& s = sessao();
        s.uscodigo = QStringLiteral("HV");
        s.usnome = QStringLiteral("HELENA VASCONCELOS");
        s.usresp = QStringLiteral("0021");
        s.prm39 = QStringLiteral("OF");
        s.empcidade = QStringLiteral("CAMPINAS");
        // The desk hands over the family history the patient's row holds.
        db::execute(DM().bdqhm(),
                    QStringLiteral("update cdpac set pc_hfam = 'PAI COM GLAUCOMA' where pc_mat = '000008'"));
    }
    // Runs after every test, including ones stopped by a failed ASSERT, so no database is left
    // behind.
    void TearDown() override { TDM::destroi(); }

    // The editor as the desk opens it for attending visit 9521.
    std::unique_ptr<Tfrmeditaconsultaof> abre(int registro = kVisita)
    {
        // The editor learns its visit from the lb_reg label and the patient from the labels and
        // fields below, all set before it is shown, the way the desk fills them.
        auto j = std::make_unique<Tfrmeditaconsultaof>();
        const std::pair<const char*, const char*> campos[] = {{"lb_mat", "000008"},
                                                              {"lb_data", "15/06/2021"},
                                                              {"lb_hora", "11:15"},
                                                              {"lb_conv", "UNIMED"},
                                                              {"ed_nome", "ANTONIO MARCOS RODRIGUES"},
                                                              {"lb_nome",
                                                               "ANTONIO MARCOS RODRIGUES Conv.: UNIMED Idade: 54"},
                                                              {"ed_nomemedico", "HELENA VASCONCELOS"},
                                                              {"ed_medico", "0021"},
                                                              {"ed_end", "RUA 13 DE MAIO, 256"},
                                                              {"ed_cidade", "SUMARE"},
                                                              {"ed_dtnas", "27/04/1972"},
                                                              {"ed_mae", "MARIA RODRIGUES"},
                                                              {"ed_hfam", "PAI COM GLAUCOMA"}};
        definetexto(*j, QStringLiteral("lb_reg"), QString::number(registro));
        for (const auto& [c, t] : campos)
            definetexto(*j, QString::fromLatin1(c), QString::fromUtf8(t));
        // For an unknown registro, AVisitThatIsNotThereClosesTheWindow still needs processEvents
        // after this to see the message and the closed window.
        j->show();
        // Made the active window so focus changes and key clicks in the keyboard tests reach the
        // editor.
        QApplication::setActiveWindow(j.get());
        return j;
    }
    template <class T>
    T* ctl(QWidget& j, const char* nome)
    {
        // Looks a child up by object name; the names are Latin-1 literals.
        return child<T>(j, QString::fromLatin1(nome));
    }
    // "&Imprimir" through the preview into a PDF file; its text.
    QString imprime(QWidget& j, const QString& nome, QSizeF* tamanho = nullptr)
    {
        // The preview handler saves the previewed page to this PDF and rejects the dialog, so
        // nothing goes to a printer and the text can be read back.
        const QString pdf = ws.path(nome);
        user.onDialog[QStringLiteral("printPreview")] = [pdf](QDialog& d) {
            EXPECT_TRUE(child<print::PreviewWidget>(d, QStringLiteral("previewWidget"))->savePdf(pdf));
            return int(QDialog::Rejected);
        };
        // BitBtn1 is the print button; the preview it opens is answered synchronously by the
        // handler above.
        ctl<QPushButton>(j, "BitBtn1")->click();
        pdftest::Pdf p(pdf);
        // Every consultation printout here is expected to fit on one page; only page 0 is read.
        EXPECT_EQ(p.pages(), 1);
        // The page size is handed back only when asked for, as in the Letter-paper check.
        if (tamanho)
            *tamanho = p.size(0);
        return p.text(0);
    }

    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
};

}  // namespace

TEST_F(Oftalmo, RoadFromTheDeskThroughGlassesAndPrintoutToAttended)
{
    Tfrmatendpaciente3 d;
    d.show();
    // The desk picks editor "2" for this physician, and the editor dialog expected below is the
    // one it opens for that value.
    ASSERT_EQ(d.editormedico, QStringLiteral("2"));
    QString oculos, impresso;
    QSizeF papel;
    // The glasses prescription is exported through its exportapdf slot via the meta-object system;
    // its text is kept only when the export reports success.
    user.onDialog[QStringLiteral("Tfrmreceitaoftalmo1")] = [&](QDialog& l) {
        const QString pdf = ws.path(QStringLiteral("oculos.pdf"));
        bool ok = false;
        QMetaObject::invokeMethod(&l, "exportapdf", Q_RETURN_ARG(bool, ok), Q_ARG(QString, pdf));
        if (ok)
            oculos = pdftest::Pdf(pdf).text(0);
        return int(QDialog::Accepted);
    };
    // Everything happens inside the modal editor: type, tick GL, open the glasses window, print,
    // then save. The dialog's result is returned, so the desk sees what the save set.
    user.onDialog[QStringLiteral("frmeditaconsultaof")] = [&](QDialog& j) {
        EXPECT_EQ(j.windowTitle(), QString::fromUtf8("Edição da Consulta Oftalmológica"));
        const std::pair<const char*, const char*> digitados[] = {{"ed_historia", "PA"},
                                                                 {"ed_ac_so_od", "20/40"},
                                                                 {"ed_ac_so_oe", "20/30"},
                                                                 {"ed_rec_oculos_od", "-1,25"},
                                                                 {"ed_rec_oculos_oe", "-1,50"},
                                                                 {"ed_rec_oculos_odcil", "-0,50"},
                                                                 {"ed_rec_oculos_oecil", "-0,75"},
                                                                 {"ed_rec_oculos_odeixo", "90"},
                                                                 {"ed_rec_oculos_oeeixo", "85"},
                                                                 {"ed_rec_oculos_adicao", "+2,00"},
                                                                 {"ed_tono_ar_od", "14"},
                                                                 {"ed_diag", "MIOPIA E ASTIGMATISMO"},
                                                                 {"ed_medicacao", "LENTES ANTIRREFLEXO"}};
        for (const auto& [nome, texto] : digitados) {
            QWidget* w = ctl<QWidget>(j, nome);
            // Focus first, so the typed keys land in that control and any per-key handling runs as
            // it would for a user.
            w->setFocus();
            testing_support::typeText(w, QString::fromUtf8(texto));
        }
        ctl<QCheckBox>(j, "ed_enc_gl")->click();
        // BitBtn4 opens the glasses prescription window handled above, while the typed lenses are
        // still only in the editor.
        ctl<QPushButton>(j, "BitBtn4")->click();
        // Printed before saving, so the printout can only come from what the window holds.
        impresso = imprime(j, QStringLiteral("consulta.pdf"), &papel);
        // The save is what accepts the dialog; the stored row is checked once the desk regains
        // control.
        ctl<QPushButton>(j, "btgravar")->click();
        return j.result();
    };
    auto* lista = controle<QTableWidget>(d, "pesq_cons");
    // Searches the waiting list for the visit; -1 means it is not there. If several rows match,
    // the last one wins.
    int linha = -1;
    for (int i = 0; i < lista->rowCount(); ++i)
        if (d.linhaespera(i).value(QStringLiteral("hp_registro")).toInt() == kVisita)
            linha = i;
    ASSERT_GE(linha, 0);
    // A cell of the found row is made current so that "btatender" attends this visit.
    lista->setCurrentCell(linha, 1);
    controle<QPushButton>(d, "btatender")->click();

    // A message box anywhere along the road fails here, and the messages are listed.
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(user.dialogsShown.contains(QStringLiteral("frmeditaconsultaof")))
        << user.dialogsShown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(user.dialogsShown.contains(QStringLiteral("Tfrmreceitaoftalmo1")))
        << user.dialogsShown.join(QLatin1Char('|')).toStdString();
    // The glasses prescription carries the lenses, the note and the stamp's lines.
    for (const char* t : {"ANTONIO MARCOS RODRIGUES", "-1,25", "-1,50", "-0,50", "-0,75", "90", "85", "+2,00",
                          "LENTES ANTIRREFLEXO", "DRA. HELENA VASCONCELOS", "OFTALMOLOGIA", "CRM-SP 731812"})
        EXPECT_TRUE(oculos.contains(QString::fromLatin1(t))) << t << "\n" << oculos.toStdString();
    // The consultation on Letter paper.
    EXPECT_NEAR(papel.width(), 21.59, 0.05);
    EXPECT_NEAR(papel.height(), 27.94, 0.05);
    // The typed "14" appears as "14 mmHg", so the printout adds the unit to the tonometry value.
    for (const char* t : {"CONSULTA", "ANTONIO MARCOS RODRIGUES", "000008", "20/40", "20/30", "14 mmHg",
                          "MIOPIA E ASTIGMATISMO", "LENTES ANTIRREFLEXO", "GL", "HELENA VASCONCELOS", "000321"})
        EXPECT_TRUE(impresso.contains(QString::fromLatin1(t))) << t << "\n" << impresso.toStdString();

    // Read back after the dialog closed, so this is what the save committed.
    const QVariantMap v = of_visita();
    // Status "4" marks the visit attended; hp_usuario is the session's uscodigo; only GL was
    // ticked, so BV stays empty.
    const std::pair<const char*, const char*> gravados[] = {{"hp_status_atend", "4"},
                                                            {"hp_usuario", "HV"},
                                                            {"hp_of_historia", "PA"},
                                                            {"hp_of_acuidade_so_od", "20/40"},
                                                            {"hp_of_receita_oculos_od", "-1,25"},
                                                            {"hp_rec_oculos_adicao", "+2,00"},
                                                            {"hp_of_encaminhamento_gl", "X"},
                                                            {"hp_of_encaminhamento_bv", ""},
                                                            {"hp_of_diagnostico", "MIOPIA E ASTIGMATISMO"}};
    for (const auto& [coluna, valor] : gravados)
        EXPECT_EQ(v.value(QString::fromLatin1(coluna)).toString(), QString::fromLatin1(valor)) << coluna;
    // Only the length of hp_tempo_atend is checked, not its value.
    EXPECT_EQ(v.value(QStringLiteral("hp_tempo_atend")).toString().size(), 5);
    // Attended: the visit left the waiting list.
    for (int i = 0; i < lista->rowCount(); ++i)
        EXPECT_NE(d.linhaespera(i).value(QStringLiteral("hp_registro")).toInt(), kVisita);
}

TEST_F(Oftalmo, F2HandsThePhysiciansLinesTheDeskShows)
{
    Tfrmatendpaciente3 d;
    d.show();
    QMap<QString, QString> entregue;
    // The prescription window is rejected as soon as the medico, CRM and stamp lines it was given
    // have been read.
    user.onDialog[QStringLiteral("frmreceita")] = [&](QDialog& r) {
        for (const char* n : {"ed_medico", "ed_crm"})
            entregue[QString::fromLatin1(n)] = child<QLineEdit>(r, QString::fromLatin1(n))->text();
        entregue[QStringLiteral("ed_carimbo")] = child<QPlainTextEdit>(r, QStringLiteral("ed_carimbo"))->toPlainText();
        return int(QDialog::Rejected);
    };
    user.onDialog[QStringLiteral("frmeditaconsultaof")] = [&](QDialog& j) {
        // F2 pressed on the editor itself is what opens the prescription window.
        QTest::keyClick(&j, Qt::Key_F2);
        return int(QDialog::Rejected);
    };
    auto* lista = controle<QTableWidget>(d, "pesq_cons");
    // No assert here: if the visit is missing, no row becomes current and the ASSERT below fails
    // instead.
    for (int i = 0; i < lista->rowCount(); ++i)
        if (d.linhaespera(i).value(QStringLiteral("hp_registro")).toInt() == kVisita)
            lista->setCurrentCell(i, 1);
    controle<QPushButton>(d, "btatender")->click();
    ASSERT_TRUE(user.dialogsShown.contains(QStringLiteral("frmreceita")))
        << user.dialogsShown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(entregue.value(QStringLiteral("ed_medico")), QStringLiteral("Dr(a). HELENA VASCONCELOS"));
    EXPECT_EQ(entregue.value(QStringLiteral("ed_crm")), QStringLiteral("CRM: 731812-SP"));
    // The CRM line must be exactly the text the desk's own ed_crm shows.
    EXPECT_EQ(entregue.value(QStringLiteral("ed_crm")), controle<QLineEdit>(d, "ed_crm")->text())
        << "the line the desk shows";
    // The stamp is compared only by its start, since only its first line is pinned down here.
    EXPECT_TRUE(entregue.value(QStringLiteral("ed_carimbo")).startsWith(QStringLiteral("DRA. HELENA VASCONCELOS")));
}

TEST_F(Oftalmo, EveryColumnIsShownAndStoredBack)
{
    // Each examination control of the editor with its visit column, its length and how it is typed in.
    using enum consultaof::Tipo;
    // The control-to-column map, lengths and input kinds are written out here instead of read from
    // consultaof::colunas(). Index 35 must stay ed_diag, because the reopened-editor check below
    // relies on it.
    const std::vector<consultaof::Coluna> cs{
        {"ed_historia", "hp_of_historia", 2, Linha},
        {"ed_ac_so_od", "hp_of_acuidade_so_od", 30, Linha},
        {"ed_ac_so_oe", "hp_of_acuidade_so_oe", 30, Linha},
        {"ed_ac_co_od", "hp_of_acuidade_co_od", 30, Linha},
        {"ed_ac_co_oe", "hp_of_acuidade_co_oe", 30, Linha},
        {"ed_oculos_od", "hp_of_oculos_od", 30, Linha},
        {"ed_oculos_oe", "hp_of_oculos_oe", 30, Linha},
        {"ed_dp", "hp_of_dp", 30, Linha},
        {"ed_auto_od", "hp_of_autorefracao_od", 30, Linha},
        {"ed_auto_oe", "hp_of_autorefracao_oe", 30, Linha},
        {"ed_reti_od_1", "hp_of_retinoscopia1_od", 30, Linha},
        {"ed_reti_od_2", "hp_of_retinoscopia2_od", 30, Linha},
        {"ed_reti_od_3", "hp_of_retinoscopia3_od", 30, Linha},
        {"ed_reti_od_4", "hp_of_retinoscopia4_od", 30, Linha},
        {"ed_reti_oe_1", "hp_of_retinoscopia1_oe", 30, Linha},
        {"ed_reti_oe_2", "hp_of_retinoscopia2_oe", 30, Linha},
        {"ed_reti_oe_3", "hp_of_retinoscopia3_oe", 30, Linha},
        {"ed_reti_oe_4", "hp_of_retinoscopia4_oe", 30, Linha},
        {"ed_ref_longe_od", "hp_of_refracao_longe_od", 30, Linha},
        {"ed_ref_longe_oe", "hp_of_refracao_longe_oe", 30, Linha},
        {"ed_ref_perto_od", "hp_of_refracao_perto_od", 30, Linha},
        {"ed_ref_perto_oe", "hp_of_refracao_perto_oe", 30, Linha},
        {"ed_tono_ar_od", "hp_of_tonometria_ar_od", 30, Linha},
        {"ed_tono_ar_oe", "hp_of_tonometria_ar_oe", 30, Linha},
        {"ed_tono_apl_od", "hp_of_tonometria_apl_od", 30, Linha},
        {"ed_tono_apl_oe", "hp_of_tonometria_apl_oe", 30, Linha},
        {"ed_tono_hora_ar", "hp_of_hora_tonometria_ar", 5, Hora},
        {"ed_tono_hora_apl", "hp_of_hora_tonometria_apl", 5, Hora},
        {"ed_tono_obs", "hp_of_tonometria_obs", 150, Linha},
        {"ed_ioxbio", "hp_of_ioxbio", 255, Texto},
        {"ed_oft_d_od", "hp_of_oftalmoscopia_d_od", 130, Linha},
        {"ed_oft_d_oe", "hp_of_oftalmoscopia_d_oe", 130, Linha},
        {"ed_oft_i_od", "hp_of_oftalmoscopia_i_od", 130, Linha},
        {"ed_oft_i_oe", "hp_of_oftalmoscopia_i_oe", 130, Linha},
        {"ed_anamnese", "hp_of_anamnese", 31000, Texto},
        {"ed_diag", "hp_of_diagnostico", 150, Texto},
        {"ed_rec_oculos_od", "hp_of_receita_oculos_od", 30, Linha},
        {"ed_rec_oculos_oe", "hp_of_receita_oculos_oe", 30, Linha},
        {"ed_rec_oculos_odcil", "hp_rec_oculos_odcil", 30, Linha},
        {"ed_rec_oculos_oecil", "hp_rec_oculos_oecil", 30, Linha},
        {"ed_rec_oculos_odeixo", "hp_rec_oculos_odeixo", 30, Linha},
        {"ed_rec_oculos_oeeixo", "hp_rec_oculos_oeeixo", 30, Linha},
        {"ed_rec_oculos_adicao", "hp_rec_oculos_adicao", 50, Linha},
        {"ed_medicacao", "hp_of_medicacao", 150, Texto},
        {"ed_enc_bv", "hp_of_encaminhamento_bv", 1, Marca},
        {"ed_enc_ca", "hp_of_encaminhamento_ca", 1, Marca},
        {"ed_enc_co", "hp_of_encaminhamento_co", 1, Marca},
        {"ed_enc_es", "hp_of_encaminhamento_es", 1, Marca},
        {"ed_enc_gl", "hp_of_encaminhamento_gl", 1, Marca},
        {"ed_enc_lc", "hp_of_encaminhamento_lc", 1, Marca},
        {"ed_enc_ne", "hp_of_encaminhamento_ne", 1, Marca},
        {"ed_enc_po", "hp_of_encaminhamento_po", 1, Marca},
        {"ed_enc_rv", "hp_of_encaminhamento_rv", 1, Marca},
        {"ed_enc_uv", "hp_of_encaminhamento_uv", 1, Marca},
        {"ed_enc_ur", "hp_of_encaminhamento_ur", 1, Marca},
        {"ed_enc_mod", "hp_of_encaminhamento_mod", 1, Marca},
        {"ed_hma", "hp_of_hma", 500, Texto},
        {"ed_hp", "hp_of_hp", 200, Linha},
        {"ed_somato", "hp_of_desenv_mental", 200, Linha},
        {"ed_pref", "hp_of_preferencia", 200, Linha},
        {"ed_oculos", "hp_of_oculos", 100, Linha},
        {"ed_oclusao", "hp_of_oclusao", 100, Linha},
        {"ed_exerc", "hp_of_exercicio", 100, Linha},
        {"ed_oper", "hp_of_operacao", 100, Linha},
        {"ed_gravidez", "hp_of_gravidez", 100, Linha},
        {"ed_parto", "hp_of_parto", 100, Linha},
        {"ed_here", "hp_of_hereditario", 100, Linha},
        {"ed_cc_od", "hp_of_visao_cc_od", 30, Linha},
        {"ed_cc_oe", "hp_of_visao_cc_oe", 30, Linha},
        {"ed_sc_od", "hp_of_visao_sc_od", 30, Linha},
        {"ed_sc_oe", "hp_of_visao_sc_oe", 30, Linha},
        {"ed_exm", "hp_of_exame_compl", 5000, Texto},
    };
    // Stored values: each column its own text; every other referral ticked.
    for (int i = 0; i < int(cs.size()); ++i) {
        // Each column is stored with prefix "A". Referrals at odd indexes are ticked and those at
        // even indexes are left empty. For example, ed_enc_bv (index 44) is stored empty and
        // ed_enc_ca (45) is stored as "X".
        QString v = of_valor(cs[i], i, "A");
        if (cs[i].tipo == consultaof::Tipo::Marca)
            v = i % 2 ? QStringLiteral("X") : QString();
        // The column name is spliced into the SQL because it cannot be bound; the value is bound.
        executa(QStringLiteral("update cdhistp set %1 = :v where hp_registro = 9521")
                    .arg(QString::fromLatin1(cs[i].coluna)),
                {{QStringLiteral("v"), v}});
    }
    auto j = abre();
    for (int i = 0; i < int(cs.size()); ++i) {
        const QString nome = QString::fromLatin1(cs[i].controle);
        const QString esperado =
            cs[i].tipo == consultaof::Tipo::Marca ? (i % 2 ? QStringLiteral("X") : QString()) : of_valor(cs[i], i, "A");
        // valor gives each control as text; a checkbox reads "X" when ticked and empty otherwise.
        EXPECT_EQ(j->valor(nome), esperado) << cs[i].controle;
    }
    // Every control changed, the referrals flipped, then saved.
    for (int i = 0; i < int(cs.size()); ++i) {
        // One click flips each checkbox. Texto columns are plain-text edits, and every other kind,
        // hours included, is a line edit.
        if (cs[i].tipo == Marca)
            ctl<QCheckBox>(*j, cs[i].controle)->click();
        else if (cs[i].tipo == Texto)
            ctl<QPlainTextEdit>(*j, cs[i].controle)->setPlainText(of_valor(cs[i], i, "B"));
        else
            ctl<QLineEdit>(*j, cs[i].controle)->setText(of_valor(cs[i], i, "B"));
    }
    // ed_obspac is not in the map; it is stored on the patient's row, not on the visit.
    ctl<QPlainTextEdit>(*j, "ed_obspac")->setPlainText(QStringLiteral("USA COLIRIO"));
    // The dialog is not modal here, so the click returns once the save is done and its result can
    // be checked.
    ctl<QPushButton>(*j, "btgravar")->click();
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(j->result(), QDialog::Accepted);
    // After the flip, odd indexes read empty and even ones read "X". For example, bv (44) is now
    // "X" and ca (45) is empty.
    const QVariantMap v = of_visita();
    for (int i = 0; i < int(cs.size()); ++i) {
        const QString esperado =
            cs[i].tipo == consultaof::Tipo::Marca ? (i % 2 ? QString() : QStringLiteral("X")) : of_valor(cs[i], i, "B");
        // of_texto is needed because the long text columns come back as bytes.
        EXPECT_EQ(of_texto(v.value(QString::fromLatin1(cs[i].coluna))), esperado) << cs[i].coluna;
    }
    EXPECT_EQ(v.value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("4"));
    EXPECT_EQ(coluna(QStringLiteral("select pc_obspac from cdpac where pc_mat = '000008'")),
              QStringLiteral("USA COLIRIO"));
    // The family history shown at open equals the stored one, so saving leaves it as it was.
    EXPECT_EQ(coluna(QStringLiteral("select pc_hfam from cdpac where pc_mat = '000008'")),
              QStringLiteral("PAI COM GLAUCOMA"));

    // Reopened: no lock, the same visit is saved again.
    auto k = abre();
    // The new editor loads the saved row, so ed_diag shows "B35" and not the stored "A35".
    EXPECT_EQ(k->valor(QStringLiteral("ed_diag")), of_valor(cs[35], 35, "B"));
    ctl<QLineEdit>(*k, "ed_dp")->setText(QStringLiteral("62"));
    // Nothing from the first save keeps the visit from being saved again.
    ctl<QPushButton>(*k, "btgravar")->click();
    EXPECT_EQ(k->result(), QDialog::Accepted);
    EXPECT_EQ(of_visita().value(QStringLiteral("hp_of_dp")).toString(), QStringLiteral("62"));
}

TEST_F(Oftalmo, AFailedSaveWritesNothingAndKeepsTheWindow)
{
    // The trigger raises on every update of cdpac, so the patient-notes part of the save always
    // fails while it exists.
    executa(QStringLiteral("create exception e_of 'falha'"));
    executa(QStringLiteral("create trigger t_of for cdpac before update as begin exception e_of; end"));
    auto j = abre();
    ctl<QLineEdit>(*j, "ed_ac_so_od")->setText(QStringLiteral("20/20"));
    ctl<QPlainTextEdit>(*j, "ed_hfam")->setPlainText(QStringLiteral("NADA"));
    // Both a visit column and the family history are changed, so the save has to write to both
    // tables.
    ctl<QPushButton>(*j, "btgravar")->click();
    // The failure reaches the user as this single message, and the window stays open with the
    // typed value.
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8("atendimento não cadastrado !")});
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->valor(QStringLiteral("ed_ac_so_od")), QStringLiteral("20/20"));
    // The visit, written first, went back with the patient's notes.
    const QVariantMap v = of_visita();
    // Status still "2" and acuity still empty: the visit's update, made earlier in the same save,
    // was rolled back with the patient's.
    EXPECT_EQ(v.value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("2"));
    EXPECT_TRUE(v.value(QStringLiteral("hp_of_acuidade_so_od")).toString().isEmpty());

    // With the trigger gone, the same window saves again without retyping: the values it kept are
    // written, family history included.
    executa(QStringLiteral("drop trigger t_of"));
    ctl<QPushButton>(*j, "btgravar")->click();
    EXPECT_EQ(j->result(), QDialog::Accepted);
    EXPECT_EQ(of_visita().value(QStringLiteral("hp_of_acuidade_so_od")).toString(), QStringLiteral("20/20"));
    EXPECT_EQ(coluna(QStringLiteral("select pc_hfam from cdpac where pc_mat = '000008'")), QStringLiteral("NADA"));
}

TEST_F(Oftalmo, TheHistoryViewNeverSaves)
{
    auto j = abre();
    // Disabling btgravar is what puts the editor in history-view mode for this test.
    habilita(*j, QStringLiteral("btgravar"), false);
    ctl<QLineEdit>(*j, "ed_dp")->setText(QStringLiteral("60"));
    // A click on a disabled button does nothing, so the status stays "2" and the window stays
    // open.
    ctl<QPushButton>(*j, "btgravar")->click();
    EXPECT_EQ(of_visita().value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("2"));
    EXPECT_TRUE(j->isVisible());
}

TEST_F(Oftalmo, AVisitThatIsNotThereClosesTheWindow)
{
    // No visit has this number in the test database.
    auto j = abre(999999);
    // Lets the work that follows showing the window run, so its message and its closing can be
    // seen.
    QApplication::processEvents();
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8("Consulta não cadastrada !")});
    // The save button is disabled as well as the window hidden, so nothing can be written for the
    // missing visit.
    EXPECT_FALSE(ctl<QPushButton>(*j, "btgravar")->isEnabled());
    EXPECT_FALSE(j->isVisible());
}

TEST_F(Oftalmo, ThePrintoutShowsTheWindowNotTheStoredRow)
{
    // The stored row gets a diagnosis and referrals that differ from what the window will show,
    // plus an hp_usuario that stays visible on the printout.
    executa(
        QStringLiteral("update cdhistp set hp_of_diagnostico = 'CATARATA', hp_of_encaminhamento_bv = 'X', "
                       "hp_of_encaminhamento_mod = 'X', hp_of_encaminhamento_ur = 'X', hp_usuario = 'REC' "
                       "where hp_registro = 9521"));
    auto j = abre();
    ctl<QPlainTextEdit>(*j, "ed_diag")->setPlainText(QStringLiteral("GLAUCOMA CRONICO"));
    ctl<QLineEdit>(*j, "ed_dp")->setText(QStringLiteral("63"));
    // BV was stored ticked, so this click unticks it; CA is ticked fresh. The window then holds
    // CA, MOD and UR.
    ctl<QCheckBox>(*j, "ed_enc_bv")->click();
    ctl<QCheckBox>(*j, "ed_enc_ca")->click();
    const QString t = imprime(*j, QStringLiteral("editada.pdf"));
    EXPECT_TRUE(t.contains(QStringLiteral("GLAUCOMA CRONICO")));
    EXPECT_FALSE(t.contains(QStringLiteral("CATARATA")));
    // The typed "63" is printed with the "mm" unit.
    EXPECT_TRUE(t.contains(QStringLiteral("63 mm")));
    // The referral line in its printed order, MOD before UR (the reader joins the blanks).
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("ENCAMINHAMENTO:\\s+CA MOD UR\n")))) << t.toStdString();
    // The stored hp_usuario still reaches the printout; the editor does not change it.
    EXPECT_TRUE(t.contains(QStringLiteral("REC")));
    // Nothing was stored by printing.
    EXPECT_EQ(of_visita().value(QStringLiteral("hp_of_diagnostico")).toString(), QStringLiteral("CATARATA"));
}

// The consultation printout shows the tonometry's pressures and note, not the hours they were taken.
TEST_F(Oftalmo, ThePrintoutLeavesOutTheTonometryHours)
{
    // Hours and pressures are written straight to the row, so the editor loads them as a stored
    // visit.
    executa(
        QStringLiteral("update cdhistp set hp_of_tonometria_ar_od = '17', hp_of_hora_tonometria_ar = '08:15', "
                       "hp_of_tonometria_apl_oe = '19', hp_of_hora_tonometria_apl = '08:40', "
                       "hp_of_tonometria_obs = 'APOS COLIRIO' where hp_registro = 9521"));
    auto j = abre();
    // The hour does reach the window, so its absence from the printout comes from the printout
    // itself.
    ASSERT_EQ(ctl<QLineEdit>(*j, "ed_tono_hora_ar")->text(), QStringLiteral("08:15"));
    const QString t = imprime(*j, QStringLiteral("tonometria.pdf"));
    for (const char* presente : {"TONOMETRIA:", "17 mmHg", "19 mmHg", "APOS COLIRIO"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(presente))) << presente << "\n" << t.toStdString();
    for (const char* ausente : {"08:15", "08:40"})
        EXPECT_FALSE(t.contains(QString::fromLatin1(ausente))) << ausente << "\n" << t.toStdString();
}

// "F5": the page header in regular letters (a patient without visits in the period: the header alone).
TEST_F(Oftalmo, F5HeaderIsRegular)
{
    auto j = abre();
    // Every visit of this patient is moved 20000 days back, so none falls in the period and the
    // report prints only its header.
    executa(QStringLiteral("update cdhistp set hp_data = hp_data - 20000 where hp_mat = "
                           "(select hp_mat from cdhistp where hp_registro = 9521)"));
    sessao().periodo = QStringLiteral("01/06/2021 a 15/06/2021");
    const QString pdf = ws.path(QStringLiteral("historico.pdf"));
    // Sends the next print dialog's output to this PDF file.
    testing_support::printToFile(user, pdf);
    ctl<QPushButton>(*j, "BitBtn5")->click();
    const pdftest::Pdf doc(pdf);
    EXPECT_TRUE(doc.text(0).contains(QStringLiteral("PACIENTE: ANTONIO MARCOS RODRIGUES")));
    // The PDF is reopened with Poppler to list its embedded fonts, since the text reader does not
    // report weight.
    const std::unique_ptr<Poppler::Document> lido = Poppler::Document::load(pdf);
    const QList<Poppler::FontInfo> fontes = lido->fonts();
    EXPECT_FALSE(fontes.isEmpty());
    // Every font in the page is checked, so any bold run anywhere fails.
    for (const Poppler::FontInfo& f : fontes)
        EXPECT_FALSE(f.name().contains(QStringLiteral("Bold"), Qt::CaseInsensitive)) << f.name().toStdString();
}

TEST_F(Oftalmo, ReferralLineKeepsThePrintedOrder)
{
    // Empty input gives a null string. Each code takes five characters ("MOD" plus two blanks,
    // "UR" plus three) and the codes follow the printed order whatever order they are given in, so
    // "ur, mod" gives "MOD  UR   ".
    const std::pair<QStringList, QString> casos[] = {
        {{}, QString()},
        {{QStringLiteral("ed_enc_ur"), QStringLiteral("ed_enc_mod")}, QStringLiteral("MOD  UR   ")},
        {{QStringLiteral("ed_enc_po"), QStringLiteral("ed_enc_bv")}, QStringLiteral("BV   PO   ")},
    };
    for (const auto& [marcados, linha] : casos)
        EXPECT_EQ(consultaof::linhaencaminhamento(marcados), linha);
}

TEST_F(Oftalmo, ExamsOfThePeriodAndTheirReport)
{
    // Two exams of the same kind for the patient: one 30 days ago with a report physician, one 400
    // days ago with none.
    executa(QStringLiteral(
        "insert into cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_valor, mex_exame, mex_data, mex_hora, "
        "mex_cr, mex_usuario, mex_medicolaudo, mex_requisicao, mex_qtde) values "
        "(95201, '000008', '0021', '03', 80, '0005', current_date - 30, '09:40', 'E', 'REC', '0001', '000322', 1)"));
    executa(QStringLiteral(
        "insert into cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_valor, mex_exame, mex_data, mex_hora, "
        "mex_cr, mex_usuario, mex_medicolaudo, mex_requisicao, mex_qtde) values "
        "(95202, '000008', '0021', '03', 80, '0005', current_date - 400, '09:40', 'E', 'REC', '', '000323', 1)"));
    auto j = abre();
    // Tab 4 holds the exam period fields and the exam grid.
    ctl<QTabWidget>(*j, "pg")->setCurrentIndex(4);
    auto* inicio = ctl<QLineEdit>(*j, "ed_dtinicio");
    auto* fim = ctl<QLineEdit>(*j, "ed_dtfinal");
    const QDate hoje = QDate::fromString(sessao().datasis, QStringLiteral("dd/MM/yyyy"));
    // The period defaults to the last 200 days up to the session date, so only the exam from 30
    // days ago falls inside it.
    EXPECT_EQ(inicio->text(), hoje.addDays(-200).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(fim->text(), hoje.toString(QStringLiteral("dd/MM/yyyy")));
    ctl<QPushButton>(*j, "btconsultar")->click();
    ASSERT_EQ(j->exames().size(), 1);
    auto* grade = ctl<QTableWidget>(*j, "grdexames");
    ASSERT_EQ(grade->rowCount(), 1);
    // Column 1 shows the exam's name looked up from its code, and column 4 shows the requisition.
    EXPECT_EQ(grade->item(0, 1)->text(), QStringLiteral("RAIO X DE TORAX PA E PERFIL"));
    EXPECT_EQ(grade->item(0, 4)->text(), QStringLiteral("000322"));
    // A double click on the row opens the report window for that exam.
    emit grade->cellDoubleClicked(0, 1);
    EXPECT_TRUE(user.dialogsShown.contains(QStringLiteral("Tfrmimpressaolaudovideo03")));

    // Dates in the wrong order, then a date that is none.
    inicio->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    fim->setText(hoje.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    ctl<QPushButton>(*j, "btconsultar")->click();
    // February 31 is not a date. Focus is moved onto the end field and then away, and leaving the
    // field is what raises the second message.
    fim->setText(QStringLiteral("31/02/2026"));
    // Focus events reach the fields only while the editor is the active window.
    QApplication::setActiveWindow(j.get());
    fim->setFocus(Qt::TabFocusReason);
    inicio->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(user.messages, (QStringList{QStringLiteral("Data Inicial Superior a data final !"),
                                          QString::fromUtf8("Data Inválida !")}));
}

TEST_F(Oftalmo, PhotoOfThePatient)
{
    // A 20 by 30 solid JPEG; the size is what identifies it in the label.
    QImage img(20, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "JPEG");
    // Photos are cdimagem rows of type 'F' for the patient, with the image bytes bound as a blob.
    const auto insere = [](int codigo, const QByteArray& bytes) {
        executa(QStringLiteral("insert into cdimagem (img_codigo, img_mat, img_tipo, img_imagem) values (:c, '000008', "
                               "'F', :i)"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("i"), bytes}});
    };
    {
        // Each editor lives only inside its block, so it is destroyed before the next one opens.
        auto j = abre();
        // With no photo row for the patient, the label has no pixmap.
        EXPECT_TRUE(ctl<QLabel>(*j, "imgFoto")->pixmap().isNull());
    }
    insere(95211, jpeg);
    // A second photo row whose bytes are not an image.
    insere(95212, QByteArray("nao e imagem"));
    {
        auto j = abre();
        // With both rows present, the label shows the 20 by 30 picture from row 95211.
        EXPECT_EQ(ctl<QLabel>(*j, "imgFoto")->pixmap().size(), QSize(20, 30));
    }
    // The first photo holds no picture: the window shows none.
    executa(QStringLiteral("update cdimagem set img_imagem = null where img_codigo = 95211"));
    // Row 95212 still holds non-image bytes, and the label stays empty anyway.
    auto j = abre();
    EXPECT_TRUE(ctl<QLabel>(*j, "imgFoto")->pixmap().isNull());
}

TEST_F(Oftalmo, EnterJumpsAndFunctionKeys)
{
    auto j = abre();
    // Enter follows the editor's own jump table, not plain tab order: ed_dp jumps to ed_auto_od,
    // and ed_medicacao jumps to ed_anamnese.
    const std::pair<const char*, const char*> saltos[] = {{"ed_historia", "ed_ac_so_od"},
                                                          {"ed_ac_co_oe", "ed_oculos_od"},
                                                          {"ed_oculos_oe", "ed_dp"},
                                                          {"ed_medicacao", "ed_anamnese"},
                                                          {"ed_dp", "ed_auto_od"}};
    for (const auto& [de, para] : saltos) {
        QWidget* w = ctl<QWidget>(*j, de);
        w->setFocus();
        // Return is sent to the focused control itself, where the jump is handled.
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), ctl<QWidget>(*j, para)) << de;
    }
    auto* dp = ctl<QWidget>(*j, "ed_dp");
    dp->setFocus();
    // Up arrow goes back: from ed_dp it returns to ed_oculos_oe, the control that jumps to it on
    // Enter.
    QTest::keyClick(dp, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), ctl<QWidget>(*j, "ed_oculos_oe"));
    // F2, F3 and F8 open their windows; F4 and F5 are buttons only.
    for (const Qt::Key k : {Qt::Key_F2, Qt::Key_F4, Qt::Key_F5, Qt::Key_F8})
        QTest::keyClick(dp, k);
    // Exactly these two dialogs, in the order the keys were pressed; F4 and F5 add none.
    EXPECT_EQ(user.dialogsShown, (QStringList{QStringLiteral("frmreceita"), QStringLiteral("frmreceitavisualizar")}));
    // F8 closed without a visit chosen: no prescription, the hint all the same.
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Clique em F2 para visualizar a receita")});

    // "F5": the patient's visit history for the desk's period.
    sessao().periodo = QStringLiteral("01/06/2021 a 15/06/2021");
    const QString pdf = ws.path(QStringLiteral("historico.pdf"));
    // The F5 history prints through the print dialog, which is routed to this PDF.
    testing_support::printToFile(user, pdf);
    ctl<QPushButton>(*j, "BitBtn5")->click();
    const QString t = pdftest::Pdf(pdf).text(0);
    // The header repeats the session's period as typed.
    EXPECT_TRUE(t.contains(QString::fromUtf8("CONSULTAS REFERENTE AO PERÍODO DE: 01/06/2021 a 15/06/2021")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("PACIENTE: ANTONIO MARCOS RODRIGUES")));
}

TEST_F(Oftalmo, ScreenReadersNameEveryControlOfEveryTab)
{
    auto j = abre();
    auto* pg = ctl<QTabWidget>(*j, "pg");
    for (int i = 0; i < pg->count(); ++i) {
        // Each tab is made current before the check, so the controls on every page are visible to
        // conferejanela.
        pg->setCurrentIndex(i);
        acessivel::conferejanela(*j);
    }
}

TEST_F(Oftalmo, HistoryViewFromTheDeskShowsAPastVisitAndCannotSave)
{
    // A past, already attended visit of the same patient, 20 days ago, by physician 0001, with
    // CATARATA and LC ticked.
    executa(QStringLiteral(
        "insert into cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_proced, hp_cr, "
        "hp_descricao, hp_status_atend, hp_of_diagnostico, hp_of_encaminhamento_lc) values (95210, '000008', "
        "current_date - 20, '09:00', '0001', '03', '0001', 'C', 'CONSULTA OFTALMOLOGICA', '4', 'CATARATA', 'X')"));
    Tfrmatendpaciente3 d;
    d.show();
    auto* espera = controle<QTableWidget>(d, "pesq_cons");
    for (int i = 0; i < espera->rowCount(); ++i)
        if (d.linhaespera(i).value(QStringLiteral("hp_registro")).toInt() == kVisita)
            d.pesq_consCellClick(i);
    auto* hist = controle<QTableWidget>(d, "pesq_hist");
    int linha = -1;
    for (int i = 0; i < hist->rowCount(); ++i)
        if (d.linhahistorico(i).value(QStringLiteral("hp_registro")).toInt() == 95210)
            linha = i;
    ASSERT_GE(linha, 0);
    hist->setCurrentCell(linha, 0);
    bool visto = false;
    user.onDialog[QStringLiteral("frmeditaconsultaof")] = [&](QDialog& j) {
        visto = true;
        // The dialog the desk opened is the ophthalmic editor, so its valor accessor can be used.
        auto& e = static_cast<Tfrmeditaconsultaof&>(j);
        EXPECT_EQ(e.valor(QStringLiteral("ed_diag")), QStringLiteral("CATARATA"));
        EXPECT_EQ(e.valor(QStringLiteral("ed_enc_lc")), QStringLiteral("X"));
        // The physician shown is the past visit's own (0001), not the session's 0021.
        EXPECT_EQ(e.valor(QStringLiteral("ed_medico")), QStringLiteral("0001"));
        EXPECT_FALSE(ctl<QPushButton>(j, "btgravar")->isEnabled());
        EXPECT_TRUE(ctl<QPlainTextEdit>(j, "ed_hfam")->isReadOnly());
        ctl<QPlainTextEdit>(j, "ed_diag")->setPlainText(QStringLiteral("OUTRO"));
        // A click on the disabled save button does nothing, so the typed "OUTRO" is never written.
        ctl<QPushButton>(j, "btgravar")->click();
        return int(QDialog::Rejected);
    };
    // The double click opens the editor modally; the handler above runs inside it.
    d.grid_histDblClick();
    EXPECT_TRUE(visto);
    // The stored diagnosis is unchanged after the editor closes.
    EXPECT_EQ(coluna(QStringLiteral("select hp_of_diagnostico from cdhistp where hp_registro = 95210")),
              QStringLiteral("CATARATA"));
}

TEST_F(Oftalmo, PrescriptionHistoryHandsTheChosenTextToF2AndTwoStampLinesLeaveTwoEmpty)
{
    // Visit 6 carries the prescription text the history will hand over.
    executa(QStringLiteral("update cdhistp set hp_receita = 'COLIRIO LUBRIFICANTE' where hp_registro = 6"));
    // A two-line stamp: the lines are separated by CR LF built with ascii_char.
    executa(
        QStringLiteral("update cdresp set rp_carimbo = 'DRA. HELENA' || ascii_char(13) || ascii_char(10) || "
                       "'CRM-SP 731812' where rp_codigo = '0021'"));
    auto j = abre();
    // The history puts the number of the visit clicked in retcodigo.
    user.onDialog[QStringLiteral("frmreceitavisualizar")] = [](QDialog&) {
        // Visit 6 is handed back through the session's retcodigo, the way a click in the history
        // would do it.
        sessao().retcodigo = QStringLiteral("6");
        return int(QDialog::Rejected);
    };
    QString entregue;
    user.onDialog[QStringLiteral("frmreceita")] = [&](QDialog& r) {
        entregue = child<QTextEdit>(r, QStringLiteral("memo"))->toPlainText();
        return int(QDialog::Rejected);
    };
    // F8 opens the history; closing it gives the hint even though a visit was chosen.
    ctl<QPushButton>(*j, "btf8")->click();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Clique em F2 para visualizar a receita")});
    // F2 now opens the prescription window with visit 6's text in its memo.
    ctl<QPushButton>(*j, "btf2")->click();
    EXPECT_TRUE(entregue.contains(QStringLiteral("COLIRIO LUBRIFICANTE"))) << entregue.toStdString();

    QStringList carimbo;
    user.onDialog[QStringLiteral("Tfrmreceitaoftalmo1")] = [&](QDialog& l) {
        for (const char* n : {"rc1", "rc2", "rc3", "rc4"})
            carimbo << child<QLineEdit>(l, QString::fromLatin1(n))->text();
        return int(QDialog::Rejected);
    };
    // BitBtn4 opens the glasses prescription, whose four stamp lines receive the stamp split at CR
    // LF; with two stamp lines, rc3 and rc4 stay empty.
    ctl<QPushButton>(*j, "BitBtn4")->click();
    EXPECT_EQ(carimbo,
              (QStringList{QStringLiteral("DRA. HELENA"), QStringLiteral("CRM-SP 731812"), QString(), QString()}));
}
