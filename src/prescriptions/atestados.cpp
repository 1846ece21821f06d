#include "prescriptions/atestados.h"

#include "foundation/janelas.h"
#include "foundation/regras/extenso.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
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

std::function<void(const Atestadoa4dunar&, QWidget*)>& visualizaatestadoa4dunar()
{
    static std::function<void(const Atestadoa4dunar&, QWidget*)> f;
    return f;
}

namespace {

QLineEdit* ocultoatestado(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->hide();
    return e;
}

ui::Edit* campoatestado(QFormLayout* f, QWidget* pai, const char* nome, const QString& rotulo)
{
    auto* e = new ui::Edit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    auto* l = new QLabel(rotulo, pai);
    ui::rotula(l, e);
    f->addRow(l, e);
    return e;
}

QPlainTextEdit* textoatestado(QWidget* pai, const char* nome, const QString& acessivel)
{
    auto* t = new QPlainTextEdit(pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->setAccessibleName(acessivel);
    return t;
}

}  // namespace

Tfrmatestados::Tfrmatestados(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmatestados"));
    setWindowTitle(QString::fromUtf8("Atestados Pré-Definidos"));
    // Closed only through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);

    ed_mat = ocultoatestado(this, "ed_mat");
    ed_med = ocultoatestado(this, "ed_med");
    ed_carimbo = textoatestado(this, "ed_carimbo", QStringLiteral("Carimbo"));
    ed_carimbo->hide();
    memo = textoatestado(this, "memo", QStringLiteral("Atestado"));
    memo->hide();

    auto* grupo = new QGroupBox(QStringLiteral("Escolha o modelo de atestado"), this);
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    auto* lg = new QGridLayout(grupo);
    auto radio = [&](QRadioButton*& r, const char* nome, const QString& texto, int linha, int coluna) {
        r = new QRadioButton(texto, grupo);
        r->setObjectName(QString::fromLatin1(nome));
        lg->addWidget(r, linha, coluna);
        connect(r, &QRadioButton::toggled, this, [this](bool ligado) {
            if (ligado)
                ativa();
        });
    };
    radio(op_1, "op_1", QString::fromUtf8("Médico"), 0, 0);
    radio(op_2, "op_2", QString::fromUtf8("Acompanhamento médico"), 0, 1);
    radio(op_3, "op_3", QString::fromUtf8("Aptidão"), 0, 2);
    radio(op_4, "op_4", QStringLiteral("Atendimento"), 1, 0);
    radio(op_9, "op_9", QStringLiteral("Avulso"), 1, 1);
    op_a4 = new QCheckBox(QString::fromUtf8("Impressão papel A4"), grupo);
    op_a4->setObjectName(QStringLiteral("op_a4"));
    lg->addWidget(op_a4, 1, 2);
    lay->addWidget(grupo);

    pg = new QTabWidget(this);
    pg->setObjectName(QStringLiteral("pg"));

    auto* medico = new QWidget(pg);
    medico->setObjectName(QStringLiteral("TabSheet1"));
    auto* fm = new QFormLayout(medico);
    ed_pc = campoatestado(fm, medico, "ed_pc", QStringLiteral("Paciente"));
    ed_doc = campoatestado(fm, medico, "ed_doc", QStringLiteral("Docto"));
    ed_dias = campoatestado(fm, medico, "ed_dias", QStringLiteral("Dias"));
    ed_dias->setMaxLength(2);
    // Digits only, whether typed or pasted.
    ed_dias->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), ed_dias));
    ed_dias->installEventFilter(this);
    ed_cid = new ui::Edit(medico);
    ed_cid->setObjectName(QStringLiteral("ed_cid"));
    SpeedButton9 = new QToolButton(medico);
    SpeedButton9->setObjectName(QStringLiteral("SpeedButton9"));
    SpeedButton9->setText(QStringLiteral("..."));
    SpeedButton9->setAccessibleName(QStringLiteral("Consultar CID-10"));
    auto* lcid = new QHBoxLayout;
    lcid->addWidget(ed_cid);
    lcid->addWidget(SpeedButton9);
    auto* rcid = new QLabel(QStringLiteral("CID-10"), medico);
    ui::rotula(rcid, ed_cid);
    fm->addRow(rcid, lcid);
    pg->addTab(medico, QString::fromUtf8("Médico"));

    auto* acomp = new QWidget(pg);
    acomp->setObjectName(QStringLiteral("TabSheet2"));
    auto* fa = new QFormLayout(acomp);
    ed_pc1 = campoatestado(fa, acomp, "ed_pc1", QStringLiteral("Paciente"));
    ed_dc1 = campoatestado(fa, acomp, "ed_dc1", QStringLiteral("Docto"));
    ed_nm = campoatestado(fa, acomp, "ed_nm", QStringLiteral("Nome"));
    ed_pr = campoatestado(fa, acomp, "ed_pr", QStringLiteral("parentesco"));
    ed_dc = campoatestado(fa, acomp, "ed_dc", QStringLiteral("Docto"));
    pg->addTab(acomp, QStringLiteral("Acompanhamento"));

    auto* aptidao = new QWidget(pg);
    aptidao->setObjectName(QStringLiteral("TabSheet3"));
    auto* fp = new QFormLayout(aptidao);
    ed_pc3 = campoatestado(fp, aptidao, "ed_pc3", QStringLiteral("Paciente"));
    ed_dc3 = campoatestado(fp, aptidao, "ed_dc3", QStringLiteral("Docto"));
    pg->addTab(aptidao, QString::fromUtf8("Aptidão"));

    ed_tt = textoatestado(pg, "ed_tt", QStringLiteral("Avulso"));
    pg->addTab(ed_tt, QStringLiteral("Avulso"));
    ed_ta = textoatestado(pg, "ed_ta", QStringLiteral("Atendimento"));
    pg->addTab(ed_ta, QStringLiteral("Atendimento"));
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
        b->setAutoDefault(false);
        lb->addWidget(b);
    }
    lb->addStretch();
    lay->addLayout(lb);

    connect(btgravar, &QPushButton::clicked, this, &Tfrmatestados::btgravarClick);
    connect(btt, &QPushButton::clicked, this, &Tfrmatestados::bttClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton9, &QToolButton::clicked, this, &Tfrmatestados::SpeedButton9Click);
    resize(620, 420);
}

void Tfrmatestados::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    ativa();
    ed_ta->setPlainText(atestado::textoatendimento(ed_pc->text()));
}

void Tfrmatestados::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool Tfrmatestados::eventFilter(QObject* o, QEvent* e)
{
    // "Dias" takes the digits alone; Backspace is refused as the other characters are.
    if (o == ed_dias && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Shortcuts (paste among them) are no typed characters; the validator judges what they bring.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return QDialog::eventFilter(o, e);
        if (k->key() == Qt::Key_Backspace)
            return true;
        const QString t = k->text();
        if (!t.isEmpty() && t.at(0).isPrint() && !QStringLiteral("1234567890").contains(t.at(0)))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

atestado::Modelo Tfrmatestados::modelo() const
{
    using atestado::Modelo;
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
    for (int i = 0; i < pg->count(); ++i)
        pg->setTabVisible(i, i == aba);
    if (aba >= 0)
        pg->setCurrentIndex(aba);
}

bool Tfrmatestados::montatexto()
{
    if (ed_dias->text().isEmpty())
        ed_dias->setText(QStringLiteral("1"));
    const atestado::Modelo m = modelo();
    // An unchosen model would store and print an empty certificate.
    if (m == atestado::Modelo::Nenhum) {
        ui::mensagem(QStringLiteral("Escolha o modelo de atestado !"), ui::MessageKind::Warning, this);
        return false;
    }
    atestado::Campos c;
    c.dias = ed_dias->text();
    c.paciente = ed_pc->text();
    c.docto = ed_doc->text();
    c.cid = ed_cid->text();
    c.paciente1 = ed_pc1->text();
    c.docto1 = ed_dc1->text();
    c.nome = ed_nm->text();
    c.parentesco = ed_pr->text();
    c.doctoacomp = ed_dc->text();
    c.paciente3 = ed_pc3->text();
    c.docto3 = ed_dc3->text();
    c.avulso = ed_tt->toPlainText();
    c.atendimento = ed_ta->toPlainText();
    memo->setPlainText(atestado::texto(m, c).join(QLatin1Char('\n')));
    return true;
}

void Tfrmatestados::btgravarClick()
{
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
    e.texto = memo->toPlainText();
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
    if (op_a4->isChecked() && s.emprazao == QLatin1String("DUNAR")) {
        const QStringList carimbo = atestado::carimbodunar(ed_carimbo->toPlainText());
        Atestadoa4dunar d;
        d.rc_pac = ed_pc->text();
        d.rc_texto = memo->toPlainText().split(QLatin1Char('\n'));
        d.ed_cr_1 = carimbo.value(0);
        d.ed_cr_2 = carimbo.value(1);
        d.ed_cr_3 = carimbo.value(2);
        d.ED_CR_4 = carimbo.value(3);
        try {
            d.rc_data = s.empcidade + QLatin1Char(' ') + dataextenso(s.datasis);
        } catch (const std::invalid_argument&) {
            d.rc_data = s.empcidade;
        }
        if (!visualizaatestadoa4dunar()) {
            ui::mensagem(QString::fromUtf8("O modelo A4 desta instalação não está disponível."),
                         ui::MessageKind::Warning, this);
            return;
        }
        // The preview leaves the certificate window open.
        visualizaatestadoa4dunar()(d, this);
        return;
    }
    s.orientacao = QStringLiteral("R");
    s.papel = op_a4->isChecked() ? QStringLiteral("A4") : QString();
    Receitaimpressa r;
    r.copia = Copiareceita::Atestado;
    r.texto = memo->toPlainText();
    r.carimbo = ed_carimbo->toPlainText();
    r.modeloatestado = int(modelo());
    imprimereceita(r, this);
    accept();
}

void Tfrmatestados::SpeedButton9Click()
{
    sessao().retcodigo.clear();
    const std::optional<int> r = executajanela(QStringLiteral("TFrmconsultadiagnostico"), {}, this);
    // Closed without a choice, the code typed stays.
    if (!r || *r != QDialog::Accepted || sessao().retcodigo.trimmed().isEmpty())
        return;
    ed_cid->setText(sessao().retcodigo);
}
