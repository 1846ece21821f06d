// "Formulário do A.S.O." from both editors' A.S.O. tabs: the labels filled by the one routine the two
// share, "X" only where a mark is set, and the page read back.
#include "asocomum.h"
#include "consultation/aso/formaso.h"
#include "consultation/editacons4.h"
#include "consultation/editacons4/aso.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace aso_teste;

// Fixture whose rotulos map is filled by the frmaso handler and read by each test after the editor
// returns; capta must run before the button that opens the form is clicked.
class AsoFormulario : public AsoBase {
protected:
    // Captures the form's labels, then lets it preview its page into `arquivo`.
    void capta(const QString& arquivo)
    {
        // Registers the printPreview handler first, so when the form previews its page the PDF
        // lands in the workspace file that the test later reads back by the same name.
        const QString pdf = previaem(arquivo);
        (void)pdf;
        // The labels are read before exec, so they show what the calling editor's shared routine
        // filled in before the form ran, not anything the form changes while open.
        user.onDialog[QStringLiteral("frmaso")] = [this](QDialog& d) {
            auto& f = static_cast<Tfrmaso&>(d);
            for (const char* n : {"lb_nome", "asofuncao", "asorg", "asonasc", "asoemp", "aso21", "aso22", "aso26",
                                  "aso31",   "aso3d1",    "aso41", "aso4d1",  "aso51",  "aso54", "aso61", "aso62",
                                  "aso64",   "aso71",     "aso75", "aso81",   "aso82",  "aso83", "aso91"})
                rotulos[QString::fromLatin1(n)] = f.rotulo(QString::fromLatin1(n));
            // Running the dialog for real lets it reach its own preview, which the handler
            // registered above saves as a PDF.
            return d.exec();
        };
    }
    // Keyed by control name; a name the form never filled reads back through value() as an empty
    // QString.
    QMap<QString, QString> rotulos;
};

TEST_F(AsoFormulario, FromTheEvolutionEditor)
{
    // aso83 is expected to echo this session phone unchanged.
    sessao().empfone = QStringLiteral("1932220000");
    capta(QStringLiteral("aso3.pdf"));
    QString nome, carimbo;
    atende([&](Tfrmeditaconsulta3& e) {
        nome = ctl<QLabel>(e, "lb_nomepac")->text();
        // The desk composed the attending physician's stamp line.
        carimbo = sessao().carimbocrm;
        ctl<QLineEdit>(e, "asofuncao")->setText(QStringLiteral("PINTOR"));
        // The employer typed into aso10 in the editor is expected on the form's asoemp label, so
        // the two controls carry different names.
        ctl<QLineEdit>(e, "aso10")->setText(QStringLiteral("TINTAS BRASIL"));
        ctl<QLineEdit>(e, "aso91")->setText(QStringLiteral("DR. PCMSO"));
        // Two checkboxes and two radio buttons are set here, the four marks that the page later
        // shows as X.
        ctl<QCheckBox>(e, "aso22")->setChecked(true);
        ctl<QCheckBox>(e, "aso31")->setChecked(true);
        ctl<QRadioButton>(e, "aso51")->setChecked(true);
        ctl<QRadioButton>(e, "aso62")->setChecked(true);
        ctl<QLineEdit>(e, "aso41")->setText(QStringLiteral("ESPIROMETRIA"));
        // BitBtn14 opens the form from this editor, and the editor is only open inside atende, so
        // the click must happen in this step.
        auto* b = ctl<QPushButton>(e, "BitBtn14");
        ASSERT_TRUE(b->isEnabled());
        b->click();
    });
    EXPECT_EQ(rotulos.value(QStringLiteral("lb_nome")), nome);
    EXPECT_EQ(rotulos.value(QStringLiteral("asofuncao")), QStringLiteral("PINTOR"));
    EXPECT_EQ(rotulos.value(QStringLiteral("asoemp")), QStringLiteral("TINTAS BRASIL"));
    EXPECT_EQ(rotulos.value(QStringLiteral("aso22")), QStringLiteral("X"));
    // aso21 sits beside the checked aso22 and stays empty, showing that marks go per box, not per
    // group.
    EXPECT_EQ(rotulos.value(QStringLiteral("aso21")), QString());
    EXPECT_EQ(rotulos.value(QStringLiteral("aso31")), QStringLiteral("X"));
    EXPECT_EQ(rotulos.value(QStringLiteral("aso51")), QStringLiteral("X"));
    EXPECT_EQ(rotulos.value(QStringLiteral("aso54")), QString());
    EXPECT_EQ(rotulos.value(QStringLiteral("aso62")), QStringLiteral("X"));
    EXPECT_EQ(rotulos.value(QStringLiteral("aso71")), QString());
    // An unfilled date control reports its mask with spaces rather than an empty string, and the
    // form copies that text as it is.
    EXPECT_EQ(rotulos.value(QStringLiteral("aso3d1")), QStringLiteral("  /  /    ")) << "an empty date as its mask";
    EXPECT_EQ(rotulos.value(QStringLiteral("aso41")), QStringLiteral("ESPIROMETRIA"));
    EXPECT_FALSE(rotulos.value(QStringLiteral("aso81")).isEmpty()) << "the physician's name";
    // carimbo was captured while the editor was open, since the desk composes it for the attending
    // physician.
    EXPECT_EQ(rotulos.value(QStringLiteral("aso82")), carimbo);
    EXPECT_TRUE(carimbo.startsWith(QStringLiteral("CRM: "))) << carimbo.toStdString();
    EXPECT_EQ(rotulos.value(QStringLiteral("aso83")), QStringLiteral("1932220000"));
    EXPECT_EQ(rotulos.value(QStringLiteral("aso91")), QStringLiteral("DR. PCMSO"));

    const QString t = textopdf(ws.path(QStringLiteral("aso3.pdf")));
    for (const char* s :
         {"ATESTADO DE SAÚDE OCUPACIONAL - A.S.O.", "01 IDENTIFICAÇÃO DO TRABALHADOR",
          "02 RISCOS EXISTENTES NA ATIVIDADE DO EMPREGO", "03 PROCESSAMENTO MÉDICO A QUE FOI SUBMETIDO",
          "04 EXAMES COMPLEMENTARES", "05 CONCLUSÃO SOBRE A CAPACIDADE LABORATIVA", "06 VALIDADE DO EXAME MÉDICO",
          "07 MOTIVO DA AVALIAÇÃO MÉDICA", "08 MÉDICO ENCARREGADO DO EXAME", "09 COORDENADOR DO PCMSO DA EMPRESA",
          "Assinatura do Trabalhador", "PINTOR", "TINTAS BRASIL", "ESPIROMETRIA", "DR. PCMSO",
          "(sem risco ocupacionais específicos)"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    // Four marks were set (aso22, aso31, aso51, aso62), so exactly four whitespace-separated words
    // equal X; any other stray X on the page would break this count.
    EXPECT_EQ(conta(t, QStringLiteral("X")), 4) << "one X per mark set";
}

TEST_F(AsoFormulario, FromTheAttendanceEditorNothingChecked)
{
    // This editor is built directly, without the desk, so its header labels are filled by hand
    // before show().
    capta(QStringLiteral("aso4.pdf"));
    Tfrmeditaconsulta4 e;
    definetexto(e, QStringLiteral("lb_reg"), QStringLiteral("3"));
    definetexto(e, QStringLiteral("lb_mat"), QStringLiteral("000003"));
    definetexto(e, QStringLiteral("lb_nomepac"), QStringLiteral("ANA BEATRIZ OLIVEIRA LIMA"));
    definetexto(e, QStringLiteral("ed_nomemedico"), QStringLiteral("ANA SOUZA"));
    definetexto(e, QStringLiteral("ed_medico"), QStringLiteral("0001"));
    // The exam date is the session's system date.
    definetexto(e, QStringLiteral("ed_dt"), sessao().datasis);
    e.show();
    ctl<QLineEdit>(e, "asofuncao")->setText(QStringLiteral("MOTORISTA"));
    // BitBtn6 is this editor's button for the same form, reached through the routine that both
    // editors share.
    auto* b = ctl<QPushButton>(e, "BitBtn6");
    ASSERT_TRUE(b->isEnabled());
    b->click();
    EXPECT_EQ(rotulos.value(QStringLiteral("lb_nome")), QStringLiteral("ANA BEATRIZ OLIVEIRA LIMA"));
    EXPECT_EQ(rotulos.value(QStringLiteral("asofuncao")), QStringLiteral("MOTORISTA"));
    EXPECT_EQ(rotulos.value(QStringLiteral("aso81")), QStringLiteral("ANA SOUZA"));
    // Every checkbox and both radio groups are left untouched, so all their labels stay empty; an
    // unchecked radio group must not fall back to a marked option.
    for (const char* n : {"aso21", "aso22", "aso26", "aso31", "aso51", "aso54", "aso61", "aso62", "aso71", "aso75"})
        EXPECT_EQ(rotulos.value(QString::fromLatin1(n)), QString()) << n;
    const QString t = textopdf(ws.path(QStringLiteral("aso4.pdf")));
    EXPECT_TRUE(t.contains(QStringLiteral("MOTORISTA")));
    EXPECT_EQ(conta(t, QStringLiteral("X")), 0) << "no mark, and no X for an unchecked radio group";
}
