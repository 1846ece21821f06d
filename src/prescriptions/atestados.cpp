/*
 * Builds the certificate window. One radio per model shows the matching tab out of five, and every
 * tab's fields are gathered into atestado::Campos to compose the text into the hidden memo. On
 * opening, ativa runs, then all tabs store and all tabs load, so text that one tab derives from
 * another's fields is filled in. "Gravar" needs a patient code, composes, stores a
 * receita::Emissao and prints; "Só imprime" composes and prints only. Printing goes to the DUNAR
 * A4 preview hook or to imprimereceita, which then closes the window.
 */
#include "prescriptions/atestados.h"

#include "foundation/janelas.h"
#include "foundation/regras/extenso.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/text/quebras.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/texto.h"
#include "prescriptions/receituario.h"
#include "prescriptions/regras/receitas.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

// A function-local static gives one shared hook that exists before anyone sets it; it starts
// empty.
std::function<void(const Atestadoa4dunar&, QWidget*)>& visualizaatestadoa4dunar()
{
    static std::function<void(const Atestadoa4dunar&, QWidget*)> f;
    return f;
}

namespace {

// The caller places or hides the box; this only names it and sets its accessible name.
QPlainTextEdit* textoatestado(QWidget* pai, const char* nome, const QString& acessivel)
{
    auto* t = new QPlainTextEdit(pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->setAccessibleName(acessivel);
    return t;
}

}  // namespace

Tfrmatestados::Tfrmatestados(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmatestados"));
    setWindowTitle(QString::fromUtf8("Atestados Pré-Definidos"));
    // Closed only through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);

    // Hidden fields filled by the opener; ed_mat carries the patient code that btgravarClick
    // requires before storing.
    ed_mat = ui::oculto(this, "ed_mat");
    ed_med = ui::oculto(this, "ed_med");
    ed_carimbo = textoatestado(this, "ed_carimbo", QStringLiteral("Carimbo"));
    ed_carimbo->hide();
    // memo is never shown: montatexto writes the composed text into it, and both storing and
    // printing read it back.
    memo = textoatestado(this, "memo", QStringLiteral("Atestado"));
    memo->hide();

    auto* grupo = new QGroupBox(QStringLiteral("Escolha o modelo de atestado"), this);
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    auto* lg = new QGridLayout(grupo);
    op_1 = ui::radio(grupo, "op_1", QStringLiteral("Médico"), lg, 0, 0);
    op_2 = ui::radio(grupo, "op_2", QStringLiteral("Acompanhamento médico"), lg, 0, 1);
    op_3 = ui::radio(grupo, "op_3", QStringLiteral("Aptidão"), lg, 0, 2);
    op_4 = ui::radio(grupo, "op_4", QStringLiteral("Atendimento"), lg, 1, 0);
    op_9 = ui::radio(grupo, "op_9", QStringLiteral("Avulso"), lg, 1, 1);
    // Only the toggle that turns a radio on calls ativa, so each model change reacts once and not
    // also for the radio turned off.
    for (QRadioButton* r : {op_1, op_2, op_3, op_4, op_9})
        connect(r, &QRadioButton::toggled, this, [this](bool ligado) {
            if (ligado)
                ativa();
        });
    op_a4 = new QCheckBox(QString::fromUtf8("Impressão papel A4"), grupo);
    op_a4->setObjectName(QStringLiteral("op_a4"));
    lg->addWidget(op_a4, 1, 2);
    lay->addWidget(grupo);

    pg = new QTabWidget(this);
    pg->setObjectName(QStringLiteral("pg"));

    // Tabs are added in the order ativa's indexes rely on (Médico 0 to Atendimento 4); reordering
    // them means changing ativa too.
    m_medico = new atestadoabas::Abamedico(pg);
    pg->addTab(m_medico, QString::fromUtf8("Médico"));
    auto* acomp = new atestadoabas::Abaacompanhamento(pg);
    pg->addTab(acomp, QStringLiteral("Acompanhamento"));
    auto* aptidao = new atestadoabas::Abaaptidao(pg);
    pg->addTab(aptidao, QString::fromUtf8("Aptidão"));
    auto* avulso = new atestadoabas::Abaavulso(pg);
    pg->addTab(avulso, QStringLiteral("Avulso"));
    auto* atendimento = new atestadoabas::Abaatendimento(pg);
    pg->addTab(atendimento, QStringLiteral("Atendimento"));
    // m_abas is only used to run store and load over every tab; its order does not need to match
    // the tab order.
    m_abas = {m_medico, acomp, aptidao, avulso, atendimento};
    lay->addWidget(pg, 1);

    btgravar = new QPushButton(QStringLiteral("&Gravar, Imprimir e sair"), this);
    btgravar->setObjectName(QStringLiteral("btgravar"));
    btt = new QPushButton(QString::fromUtf8("Só imprime e sai"), this);
    btt->setObjectName(QStringLiteral("btt"));
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    btsair->setToolTip(QStringLiteral("Sair sem salvar dados"));
    auto* lb = new QHBoxLayout;
    for (QPushButton* b : {btgravar, btt, btsair}) {
        // With auto-default off, no button becomes the default that Enter in a field would press.
        b->setAutoDefault(false);
        lb->addWidget(b);
    }
    lb->addStretch();
    lay->addLayout(lb);

    connect(btgravar, &QPushButton::clicked, this, &Tfrmatestados::btgravarClick);
    connect(btt, &QPushButton::clicked, this, &Tfrmatestados::bttClick);
    // Sair only rejects: nothing is stored or printed.
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 420);
}

void Tfrmatestados::abertura()
{
    // With no model chosen yet, ativa hides every tab.
    ativa();
    atestado::Campos c;
    // Every tab stores into one Campos before any tab loads from it. This lets Atendimento build
    // its text from the patient the opener put into the Médico tab.
    for (const atestadoabas::Aba* aba : m_abas)
        aba->store(c);
    for (atestadoabas::Aba* aba : m_abas)
        aba->load(c);
}

void Tfrmatestados::keyPressEvent(QKeyEvent* e)
{
    // Escape is consumed here so QDialog does not reject on it; the window closes only through its
    // buttons.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

atestado::Modelo Tfrmatestados::modelo() const
{
    using atestado::Modelo;
    // The radios share one group box and so are exclusive; the first checked one wins, and none
    // checked gives Nenhum.
    if (op_1->isChecked())
        return Modelo::Medico;
    if (op_2->isChecked())
        return Modelo::Acompanhamento;
    if (op_3->isChecked())
        return Modelo::Aptidao;
    if (op_4->isChecked())
        return Modelo::Atendimento;
    if (op_9->isChecked())
        return Modelo::Avulso;
    return Modelo::Nenhum;
}

void Tfrmatestados::ativa()
{
    // Tabs in order: Médico, Acompanhamento, Aptidão, Avulso, Atendimento.
    int aba = -1;
    switch (modelo()) {
    case atestado::Modelo::Medico:
        aba = 0;
        break;
    case atestado::Modelo::Acompanhamento:
        aba = 1;
        break;
    case atestado::Modelo::Aptidao:
        aba = 2;
        break;
    case atestado::Modelo::Avulso:
        aba = 3;
        break;
    case atestado::Modelo::Atendimento:
        aba = 4;
        break;
    case atestado::Modelo::Nenhum:
        break;
    }
    // Every tab but the chosen one is hidden; with Nenhum, all tabs are hidden.
    for (int i = 0; i < pg->count(); ++i)
        pg->setTabVisible(i, i == aba);
    if (aba >= 0)
        pg->setCurrentIndex(aba);
}

bool Tfrmatestados::montatexto()
{
    // Runs before composing, so an empty Dias becomes "1" both on screen and in the text.
    m_medico->umdia();
    const atestado::Modelo m = modelo();
    // An unchosen model would store and print an empty certificate.
    if (m == atestado::Modelo::Nenhum) {
        ui::mensagem(QStringLiteral("Escolha o modelo de atestado !"), ui::MessageKind::Warning, this);
        return false;
    }
    // Fields from every tab are gathered whatever the model; atestado::texto receives the model
    // along with them, and its lines are joined with newlines.
    atestado::Campos c;
    for (const atestadoabas::Aba* aba : m_abas)
        aba->store(c);
    ui::setPlainText(memo, atestado::texto(m, c).join(QLatin1Char('\n')));
    return true;
}

void Tfrmatestados::btgravarClick()
{
    // Without a patient code nothing is stored; the message points the user to printing only.
    if (ed_mat->text().isEmpty()) {
        ui::mensagem(QString::fromUtf8("Somente pode ser impresso, não foi informado o paciente cadastrado "),
                     ui::MessageKind::Warning, this);
        return;
    }
    if (!montatexto())
        return;
    receita::Emissao e;
    e.mat = ed_mat->text();
    e.medico = ed_med->text();
    e.usuario = sessao().uscodigo;
    e.texto = ui::plainText(memo);
    try {
        e.grava();
    } catch (const db::DbError&) {
        ui::mensagem(QString::fromUtf8("Receita não cadastrada !"), ui::MessageKind::Error, this);
        return;
    }
    imprime();
}

void Tfrmatestados::bttClick()
{
    if (montatexto())
        imprime();
}

void Tfrmatestados::imprime()
{
    Sessao& s = sessao();
    // The preview path is taken only for A4 in the DUNAR installation; any other A4 print goes
    // through imprimereceita with the paper set.
    if (op_a4->isChecked() && s.emprazao == QLatin1String("DUNAR")) {
        const QStringList carimbo = atestado::carimbodunar(ui::plainText(ed_carimbo));
        Atestadoa4dunar d;
        d.rc_pac = m_medico->paciente();
        d.rc_texto = text::splitLines(ui::plainText(memo));
        // value() yields an empty string for stamp lines that carimbodunar did not produce.
        d.ed_cr_1 = carimbo.value(0);
        d.ed_cr_2 = carimbo.value(1);
        d.ed_cr_3 = carimbo.value(2);
        d.ED_CR_4 = carimbo.value(3);
        try {
            // If dataextenso throws on the session date, the line falls back to the city alone.
            d.rc_data = s.empcidade + QLatin1Char(' ') + dataextenso(s.datasis);
        } catch (const std::invalid_argument&) {
            d.rc_data = s.empcidade;
        }
        // With no preview registered, the user is told and the window stays open.
        if (!visualizaatestadoa4dunar()) {
            ui::mensagem(QString::fromUtf8("O modelo A4 desta instalação não está disponível."),
                         ui::MessageKind::Warning, this);
            return;
        }
        // The preview leaves the certificate window open.
        visualizaatestadoa4dunar()(d, this);
        return;
    }
    // These session values are set before printing and remain set after the window closes; with A4
    // unchecked the paper is empty.
    s.orientacao = QStringLiteral("R");
    s.papel = op_a4->isChecked() ? QStringLiteral("A4") : QString();
    Receitaimpressa r;
    r.copia = Copiareceita::Atestado;
    r.texto = ui::plainText(memo);
    r.carimbo = ui::plainText(ed_carimbo);
    // The model is passed as its integer value.
    r.modeloatestado = int(modelo());
    imprimereceita(r, this);
    // After printing on prescription paper the window closes, unlike the A4 preview path.
    accept();
}
