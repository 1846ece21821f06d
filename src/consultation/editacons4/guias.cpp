#include "consultation/editacons4/guias.h"

#include "consultation/editacons4/dados.h"
#include "foundation/funcoes.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <tuple>
#include <utility>

namespace consulta4 {

Abaguias::Abaguias(const Entregues& entregues, const Abadados& dados, QWidget* parent)
    : QWidget(parent), m_ent(entregues), m_dados(dados)
{
    auto* l = new QHBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto aviso = [&](QWidget* pai, QVBoxLayout* v) {
        auto* a = new QLabel(s("A impressão desta guia não está disponível nesta versão."), pai);
        v->addWidget(a);
        v->addStretch();
    };
    for (const char* titulo :
         {"Guia do PLAMTA", "Solicitação de Internação", "Guia SADT/SP", "Guia PLANTE", "Guia Atend.Ambulatório"}) {
        auto* sub = new QWidget(PageControl1);
        auto* v = new QVBoxLayout(sub);
        if (QByteArray(titulo) == "Solicitação de Internação") {
            // The request's header fields, filled at opening.
            auto* cols = new QHBoxLayout;
            auto* f1 = new QFormLayout;
            auto* f2 = new QFormLayout;
            cols->addLayout(f1, 1);
            cols->addLayout(f2, 1);
            campo(f1, sub, "cans1", s("Registro ANS"));
            campo(f1, sub, "c1", s("Número da carteira"));
            campo(f1, sub, "c2", s("Nome"));
            c4 = campo(f1, sub, "c4", s("Nome do contratado"));
            cx4 = campo(f1, sub, "cx4", s("CNPJ do contratado"));
            cy4 = campo(f1, sub, "cy4", s("CNES"));
            campo(f2, sub, "c5", s("Profissional solicitante"));
            campo(f2, sub, "c6", s("Conselho profissional"));
            campo(f2, sub, "c7", s("Número no conselho"));
            campo(f2, sub, "c8", s("UF"));
            campo(f2, sub, "c9", s("Código CBO"));
            v->addLayout(cols);
        } else if (QByteArray(titulo) == "Guia do PLAMTA") {
            auto* f = new QFormLayout;
            Ed_tit = campo(f, sub, "Ed_tit", s("Titular"));
            v->addLayout(f);
        }
        aviso(sub, v);
        PageControl1->addTab(sub, s(titulo));
    }
    auto folha = [&](const char* titulo, const char* nome, const char* nomeb) {
        auto* sub = new QWidget(PageControl1);
        auto* v = new QVBoxLayout(sub);
        QTextEdit* caixa = caixatexto(sub, nome, s(titulo), false);
        caixa->setLineWrapMode(QTextEdit::WidgetWidth);
        ui::limitLength(caixa, 10000);
        QPushButton* b = botao(sub, nomeb, s("Impressão da guia"));
        v->addWidget(caixa, 1);
        v->addWidget(b, 0, Qt::AlignRight);
        PageControl1->addTab(sub, s(titulo));
        return std::pair{caixa, b};
    };
    QPushButton* BitBtn46;
    QPushButton* BitBtn47;
    std::tie(ed_avpre, BitBtn46) = folha("Av. Pré-anestésica", "ed_avpre", "BitBtn46");
    std::tie(ed_termo, BitBtn47) = folha("Termo Cirurgia", "ed_termo", "BitBtn47");
    guias = caixatexto(this, "guias", s("guias"), false);
    guias->hide();

    auto* historico = new QGroupBox(s("Histórico"), this);
    auto* hl = new QVBoxLayout(historico);
    DBGrid5 = ui::rowGrid(historico, QStringLiteral("DBGrid5"), {s("Guia"), s("Data"), s("Médico")},
                          s("Histórico das guias"));
    hl->addWidget(DBGrid5);
    l->addWidget(PageControl1, 3);
    l->addWidget(historico, 1);
    connect(BitBtn46, &QPushButton::clicked, this, [this] {
        guias->setPlainText(ed_avpre->toPlainText());
        sessao().retcodigo = QStringLiteral("AV.PRE-ANEST.");
        gravarguia();
        folhaavaliacao().imprime();
    });
    connect(BitBtn47, &QPushButton::clicked, this, [this] {
        guias->setPlainText(ed_termo->toPlainText());
        sessao().retcodigo = QStringLiteral("TERMO ANEST.");
        gravarguia();
        folhatermo().imprime();
    });
    connect(DBGrid5, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        if (r >= 0 && r < m_guias.size())
            emit mostraguia(texto(m_guias[r], "ht_texto"));
    });
}

void Abaguias::prepara()
{
    const Sessao& ses = sessao();
    cx4->setText(ses.empcgc);
    c4->setText(ses.emprazao);
    cy4->setText(ses.empcnes);
    Ed_tit->setText(m_ent.nomepac());
    ed_avpre->setPlainText(modeloavaliacao());
    ed_termo->setPlainText(modelotermo());
}

void Abaguias::abreguias()
{
    m_guias.clear();
    DBGrid5->setRowCount(0);
    db::Query q(DM().bdqhm(), QStringLiteral("select cdhistoricoguia.*, rp_nome from cdhistoricoguia "
                                             "left join cdresp on ht_medico = rp_codigo where ht_mat = :mat "
                                             "order by ht_dtcad desc"));
    q.bind(QStringLiteral("mat"), m_ent.mat());
    m_guias = q.rows();
    ui::fillGrid(DBGrid5, m_guias, {QStringLiteral("ht_tipo"), QStringLiteral("ht_data"), QStringLiteral("rp_nome")});
}

void Abaguias::gravarguia()
{
    Sessao& ses = sessao();
    try {
        db::Transaction t(DM().bdqhm());
        const QDate data = text::readDate(ses.datasis);
        const QString hora = horaservidor();
        db::execute(DM().bdqhm(),
                    QStringLiteral(
                        "insert into cdhistoricoguia (ht_mat, ht_tipo, ht_data, ht_hora, ht_usuario, ht_texto, "
                        "ht_medico) values (:c1, :c2, :c3, :c4, :c5, :c6, :c7)"),
                    {{QStringLiteral("c1"), m_ent.mat()},
                     {QStringLiteral("c2"), ses.retcodigo},
                     {QStringLiteral("c3"), data},
                     {QStringLiteral("c4"), hora},
                     {QStringLiteral("c5"), ses.uscodigo},
                     {QStringLiteral("c6"), guias->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"))},
                     {QStringLiteral("c7"), m_ent.medico()}});
        t.commit();
    } catch (const db::DbError&) {
        ui::mensagem(s("Guia não gravada !"), ui::MessageKind::Error, window());
    }
    try {
        abreguias();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, window());
    }
}

// The identification every anaesthesia sheet carries.
void Abaguias::identifica(Folhaanestesia& f) const
{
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
    f.md1 = carimbo.value(0).trimmed();
    f.md2 = carimbo.value(1).trimmed();
    f.md3 = carimbo.value(2).trimmed();
    f.TX1 = ed_avpre->toPlainText().split(QLatin1Char('\n'));
    return f;
}

Tfrmtermoanestesia Abaguias::folhatermo() const
{
    Tfrmtermoanestesia f;
    identifica(f);
    f.TX1 = ed_termo->toPlainText().split(QLatin1Char('\n'));
    return f;
}

QString Abaguias::modeloavaliacao()
{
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
    l << QString(43, QLatin1Char('_')) << QStringLiteral("Ass. do paciente ou representante") << QString() << QString()
      << QString() << QString(44, QLatin1Char('_')) << QStringLiteral("Ass. do Médico Responsável");
    return l.join(QLatin1Char('\n'));
}

}  // namespace consulta4
