/*
 * Builds the guides tab, which holds four insurer guide forms, an ambulatory attendance page and
 * two text sheets for pre-anaesthetic evaluation and the consent term, next to one shared
 * Historicoguias. Abaguias is the Origemguias each form is built with. It answers patient,
 * physician, birth date, sex and insurer data from the delivered fields, the personal-data tab and
 * the visit that the m_visita callback returns. Each sheet or attendance print first records its
 * text in the history under a label and then prints. prepara() fills the header fields and
 * templates, and abreguias() loads the history.
 */
#include "consultation/editacons4/guias.h"

#include "consultation/editacons4/dados.h"
#include "foundation/funcoesestacao.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/text/quebras.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"
#include "platform/ui/texto.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>
#include <tuple>
#include <utility>

namespace consulta4 {

Abaguias::Abaguias(const Entregues& entregues, const Abadados& dados, QTextEdit* evolucao,
                   std::function<QVariantMap()> visita, QWidget* parent)
    : Aba(parent), m_ent(entregues), m_dados(dados), m_evolucao(evolucao), m_visita(std::move(visita))
{
    auto* l = new QHBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The history is created before the forms because each guide form is built with a reference to
    // it.
    m_historico = new Historicoguias(*this, this);
    PageControl1->addTab(new Guiaplamta(*this, *m_historico, PageControl1), QStringLiteral("Guia do PLAMTA"));
    PageControl1->addTab(new Guiainternacao(*this, *m_historico, PageControl1),
                         QStringLiteral("Solicitação de Internação"));
    PageControl1->addTab(new Guiasadt(*this, *m_historico, PageControl1), QStringLiteral("Guia SADT/SP"));
    // The PLANTE form is kept in m_plante because the attendance print reads its matricula.
    m_plante = new Guiaplante(*this, *m_historico, PageControl1);
    PageControl1->addTab(m_plante, QStringLiteral("Guia PLANTE"));

    // The IAPEP urgency attendance form.
    auto* amb = new QWidget(PageControl1);
    auto* va = new QVBoxLayout(amb);
    auto* lbamb = new QLabel(QStringLiteral("ATENDIMENTO"), amb);
    TX1 = caixatexto(amb, "TX1", QStringLiteral("ATENDIMENTO"), false);
    TX1->setLineWrapMode(QTextEdit::WidgetWidth);
    // The attendance text is limited to 8000 characters.
    ui::limitLength(TX1, 8000);
    ui::rotula(lbamb, TX1);
    QPushButton* BitBtn14 = botao(amb, "BitBtn14", QStringLiteral("Copiar Dados da Evolução"));
    QPushButton* BitBtn45 = botao(amb, "BitBtn45", QStringLiteral("Copiar Dados para a Evolução"));
    QPushButton* btiapepsaude = botao(amb, "btiapepsaude", QStringLiteral("Impressão da guia"));
    auto* ba = new QHBoxLayout;
    ba->addWidget(BitBtn14);
    ba->addWidget(BitBtn45);
    ba->addStretch();
    ba->addWidget(btiapepsaude);
    va->addWidget(lbamb);
    va->addWidget(TX1, 1);
    va->addLayout(ba);
    PageControl1->addTab(amb, QStringLiteral("Guia Atend.Ambulatório"));

    // Builds one sheet page: a wrapping box limited to 10000 characters and a right-aligned print
    // button, added as a tab named titulo. Both are returned so the caller can keep the box and
    // connect the button. Titles are UTF-8 literals, hence fromUtf8.
    auto folha = [&](const char* titulo, const char* nome, const char* nomeb) {
        auto* sub = new QWidget(PageControl1);
        auto* v = new QVBoxLayout(sub);
        QTextEdit* caixa = caixatexto(sub, nome, QString::fromUtf8(titulo), false);
        caixa->setLineWrapMode(QTextEdit::WidgetWidth);
        ui::limitLength(caixa, 10000);
        QPushButton* b = botao(sub, nomeb, QStringLiteral("Impressão da guia"));
        v->addWidget(caixa, 1);
        v->addWidget(b, 0, Qt::AlignRight);
        PageControl1->addTab(sub, QString::fromUtf8(titulo));
        return std::pair{caixa, b};
    };
    QPushButton* BitBtn46;
    QPushButton* BitBtn47;
    // std::tie unpacks the returned pair into the member box and the local button.
    std::tie(ed_avpre, BitBtn46) = folha("Av. Pré-anestésica", "ed_avpre", "BitBtn46");
    std::tie(ed_termo, BitBtn47) = folha("Termo Cirurgia", "ed_termo", "BitBtn47");

    // The tabs take three parts of the width and the history one.
    l->addWidget(PageControl1, 3);
    l->addWidget(m_historico, 1);
    connect(BitBtn46, &QPushButton::clicked, this, [this] {
        // The sheet's text is stored in the history under its label, one entry per line, before
        // the sheet built from the current boxes is printed.
        m_historico->grava(QStringLiteral("AV.PRE-ANEST."), text::splitLines(ui::plainText(ed_avpre)));
        folhaavaliacao().imprime();
    });
    connect(BitBtn47, &QPushButton::clicked, this, [this] {
        m_historico->grava(QStringLiteral("TERMO ANEST."), text::splitLines(ui::plainText(ed_termo)));
        folhatermo().imprime();
    });
    // Opening a guide in the history is passed on as this tab's own signal.
    connect(m_historico, &Historicoguias::mostraguia, this, &Abaguias::mostraguia);
    // Replaces the attendance text with this visit's evolution.
    connect(BitBtn14, &QPushButton::clicked, this, [this] { ui::setPlainText(TX1, ui::plainText(m_evolucao)); });
    connect(BitBtn45, &QPushButton::clicked, this, &Abaguias::BitBtn45Click);
    connect(btiapepsaude, &QPushButton::clicked, this, &Abaguias::btiapepsaudeClick);
}

void Abaguias::prepara()
{
    const Sessao& ses = sessao();
    // findChild searches all descendants, which reaches the guide forms' fields; a name not found
    // is skipped silently.
    auto define = [this](const char* nome, const QString& texto) {
        if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome)))
            e->setText(texto);
    };
    define("cx4", ses.empcgc);
    define("c4", ses.emprazao);
    define("cy4", ses.empcnes);
    define("Ed_tit", m_ent.nomepac());
    // The templates overwrite whatever the sheets held before.
    ui::setPlainText(ed_avpre, modeloavaliacao());
    ui::setPlainText(ed_termo, modelotermo());
}

void Abaguias::abreguias() { m_historico->abre(); }

QString Abaguias::mat() const { return m_ent.mat(); }
QString Abaguias::medico() const { return m_ent.medico(); }
QString Abaguias::nomepac() const { return m_ent.nomepac(); }
// Birth date and sex come from the personal-data tab on each call.
QString Abaguias::dtnas() const { return m_dados.dados().dtnas; }
QString Abaguias::sexo() const { return m_dados.dados().sexo; }

QString Abaguias::matconv() const
{
    // Reads ed_matconv from the personal-data tab by name; the result is empty when that field is
    // absent.
    const auto* e = m_dados.findChild<QLineEdit*>(QStringLiteral("ed_matconv"));
    return e ? e->text() : QString();
}

// The visit is fetched on each call, so the code follows the current selection on the evolution
// tab.
QString Abaguias::convcodigo() const { return texto(m_visita(), "hp_conv"); }

// The SADT guide takes the insurer name from the selected visit's cv_nome; the other guides take
// it from the consultation's lb_conv label.
QString Abaguias::convnome(bool sadt) const { return sadt ? texto(m_visita(), "cv_nome") : m_ent.lb_conv->text(); }

// This may return null when no descendant is named ed_mat.
QLineEdit* Abaguias::matriculaplamta() const { return findChild<QLineEdit*>(QStringLiteral("ed_mat")); }

void Abaguias::btiapepsaudeClick()
{
    // The text is read once and used both for the history and for the printed TX1 field, so the
    // two hold the same words.
    const QString atendimento = ui::plainText(TX1);
    m_historico->grava(QStringLiteral("ATEND. AMBULAT"), text::splitLines(atendimento));
    const Dadospessoais d = m_dados.dados();
    QString n1, n2, n3, n4;
    // cabecalhoguia is given the four header strings to fill for the printout.
    cabecalhoguia(n1, n2, n3, n4);
    const QStringList carimbo = m_ent.carimbo();
    imprimelayout(
        QStringLiteral("Tfrmiapepsaude"),
        [&](QDialog& j) {
            // Fields are matched by object name in the Tfrmiapepsaude layout. carimbo.value(i)
            // gives an empty string past the stamp's end, so a two-line stamp leaves md3 and md4
            // blank.
            const std::pair<const char*, QString> valores[] = {{"pac", m_ent.nomepac()},
                                                               {"n1", n1},
                                                               {"n2", n2},
                                                               {"n3", n3},
                                                               {"n4", n4},
                                                               {"mat", m_plante->matricula()},
                                                               {"nasc", d.dtnas},
                                                               {"cep", d.cep},
                                                               {"bairro", d.bairro},
                                                               {"endereco", d.end1},
                                                               {"uf", d.uf},
                                                               {"cidade", m_ent.ed_cidade->text()},
                                                               {"md1", carimbo.value(0).trimmed()},
                                                               {"md2", carimbo.value(1).trimmed()},
                                                               {"md3", carimbo.value(2).trimmed()},
                                                               {"md4", carimbo.value(3).trimmed()},
                                                               {"data", m_ent.ed_dt->text()},
                                                               {"sexo", sexoimpresso(d.sexo)},
                                                               {"TX1", atendimento}};
            for (const auto& [campo, valor] : valores)
                definetexto(j, QString::fromLatin1(campo), valor);
        },
        false, this);
}

void Abaguias::BitBtn45Click()
{
    const QString texto = ui::plainText(TX1);
    // An empty attendance text leaves the evolution untouched.
    if (texto.isEmpty())
        return;
    // Through the box's own editing, so the physician can undo it.
    QTextCursor c(m_evolucao->document());
    // Selecting the whole document and inserting replaces the evolution with TX1 plus a trailing
    // line break in one edit step.
    c.select(QTextCursor::Document);
    c.insertText(texto + QLatin1Char('\n'));
}

// The identification every anaesthesia sheet carries.
void Abaguias::identifica(Folhaanestesia& f) const
{
    // The personal data are read once for every field below.
    const Dadospessoais d = m_dados.dados();
    cabecalhoguia(f.n1, f.n2, f.n3, f.n4);
    f.pac = m_ent.nomepac();
    f.nasc = d.dtnas;
    f.sexo = sexoimpresso(d.sexo);
    f.data = m_ent.ed_dt->text();
}

Tfrmavpreanestesica Abaguias::folhaavaliacao() const
{
    Tfrmavpreanestesica f;
    identifica(f);
    const QStringList carimbo = m_ent.carimbo();
    // The evaluation sheet carries the first three stamp lines; the consent term carries none.
    f.md1 = carimbo.value(0).trimmed();
    f.md2 = carimbo.value(1).trimmed();
    f.md3 = carimbo.value(2).trimmed();
    // The box's text is stored as a list of lines, as the sheet prints it.
    f.TX1 = text::splitLines(ui::plainText(ed_avpre));
    return f;
}

Tfrmtermoanestesia Abaguias::folhatermo() const
{
    Tfrmtermoanestesia f;
    identifica(f);
    f.TX1 = text::splitLines(ui::plainText(ed_termo));
    return f;
}

QString Abaguias::modeloavaliacao()
{
    // Each entry becomes one line of the template, and empty entries give blank lines.
    static const char* const kLinhas[] = {
        "Cirurgia Proposta:",
        "Cirurgião:",
        "",
        "INTERROGATÓRIO SINTOMATOLÓGICO:",
        "",
        "CARDIOVASCULAR:      HAS [  ]    Palpitação [  ]   Edema MMII [  ]   Dor  Precondial [  ]   Marcapasso [  ]   Varizes [  ] ",
        "RESPITARÓRIO:     Dispnéia [  ]            Tosse [  ]            Asma [  ]                 Cianose [  ]     Hemoptise [  ]    Apnéia [  ]",
        "DIGESTIVO:    Dor Epigástrica [  ]         Gastrite [  ]         Refluxo [  ]               Hepatite [  ]           Cirrose [  ]",
        "UROGENITAL:            Disúria [  ]           Poliúria [  ] Dor Lombrar [  ]        DUM(mulher) [  ]",
        "ENDÓCRINO:          Diabetes [  ]                Doenças da tireóide [  ]",
        "HEMATOLÓGICO:      Anemia [  ]    Sangrantos [  ]                   Transfusão sanguínea [  ]",
        "IMUNOLÓGICO:         Alergias [  ]           Herpes [  ]                  Transfusão Sanguinea [  ]",
        "LOCOMOTOR: Fraq.muscular [  ]    Dor articular [  ] Patol. Coluna[  ] Déficit locomoção [  ]",
        "NEUROLÓGICO:     Convulsão [  ]         Desmaio [  ]        Cefaléia [  ]         Parestesias [  ]",
        "",
        "Medicamentos em uso:",
        "",
        "ANTECEDENTES PESSOAIS/FAMILIARES:",
        "Cirurgias/anestesias anteriores:",
        "Intercorrências:",
        "Hemotransfusão:",
        "Antecedentes Familiares: [    ] Tabagismo  [    ] Etilismo [    ] Uso de tóxicos [    ] Alergias",
        "",
        "Exame Físico:",
        "Estado Físico:                      EG:                          Peso:                        Altura:               PA:               FC:",
        "Avaliação via aérea:            Mallampati:         Mobilidade pescoço:      Dentes:      Limitação ATMCI: ",
        "Distância esterno/mento: < 12,5cm [  ]   > 12,5cm [  ] coluna vertebral:",
        "SCV:",
        "SR:",
        "Outros:",
        "",
        "RESULTADOS EXAMES LABORATORIAIS:",
        "HT:     (%):     hb (g%):    Plaquetas(mm3):    TTPa:    TP:",
        "INR:     lonograma(k):    Na:     Ca:   K:",
        "Outros:     Glicemia:   Uréia:    Creatinina:",
        "Rx do Tórax:",
        "ECG:",
        "Risco Cirúrgico:",
        "Precer Cardiológico:",
        "Outros Exames:",
        "CONDUTA",
        "Liberado [  ] SIM  [  ]  NÃO  observações",
        "ORIENTAÇÃO",
        "jejum:",
        "Medicação:",
        "Cuidados:",
        "Anestesia proposta:",
    };
    QStringList l;
    for (const char* t : kLinhas)
        l << QString::fromUtf8(t);
    // The lines are joined with single line breaks, with none after the last.
    return l.join(QLatin1Char('\n'));
}

QString Abaguias::modelotermo()
{
    static const char* const kLinhas[] = {
        "Obs. caso o declarante não seja o paciente, preencher o espaço abaixo:",
        "",
        "REPRESENTANTE / RESPONSÁVEL LEGAL",
        "",
        "Nome:  ",
        "Estado civil:    Dt. Nasc.    RG/CPF",
        "Parentesco   ",
        "Endereço",
        "",
        "EU,",
        "responsável pelo paciente acima citado, que é portador da doença",
        "",
        "Devendo ser submetido ao tratamento e/ou procedimento de",
        "",
        "Declaro ter recebido todas as explicações necessárias sobre os riscos inerentes",
        "a sua doença e ao procedimento que será submetido, tais como:",
        "",
        "",
        "Estou ciente ainda de que o presente Termo de Responsabilidade será em conformidade",
        "com a Lei 8.078/90 pelo Código de Ética Médica nos seus artigos 46 e 90.",
        "",
        "",
        "",
    };
    QStringList l;
    for (const char* t : kLinhas)
        l << QString::fromUtf8(t);
    // Two signature lines follow the fixed text: 43 underscores above the patient's signature,
    // three blank lines, then 44 underscores above the physician's.
    l << QString(43, QLatin1Char('_')) << QStringLiteral("Ass. do paciente ou representante") << QString() << QString()
      << QString() << QString(44, QLatin1Char('_')) << QStringLiteral("Ass. do Médico Responsável");
    return l.join(QLatin1Char('\n'));
}

}  // namespace consulta4
