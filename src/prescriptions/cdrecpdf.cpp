/*
 * Stores and deletes the PDF model of one professional and one kind of document. The
 * professional's code is typed or picked in the TFrmconsultaresp lookup, and the kind is typed in
 * at most two characters. Gravar reads the chosen file and stores its bytes, and Excluir removes
 * the model. Both go first through podeseguir, which requires both fields and then asks
 * receitadigital::podealterar whether the logged user may change that professional's model. Enter,
 * Down and Up on the professional's field move focus through eventFilter, and Escape never closes
 * the window.
 */
#include "prescriptions/cdrecpdf.h"
#include "platform/ui/limite.h"

#include "foundation/janelas.h"
#include "foundation/pesquisacodigo.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "prescriptions/regras/receitadigital.h"

#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Upper case as typed.
class CadrecpdfMaiusculas : public QValidator {
public:
    using QValidator::QValidator;
    // The text is rewritten in place at every change, so any letter typed or pasted shows upper
    // case. Nothing is rejected; the length limit comes from ui::limitLength.
    State validate(QString& t, int&) const override
    {
        t = t.toUpper();
        return Acceptable;
    }
};

}  // namespace

Tfrmcadrecpdf::Tfrmcadrecpdf(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmcadrecpdf"));
    setWindowTitle(QString::fromUtf8("Cadastro de Receitas padrões PDF"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    ed_medico = new ui::Edit(this);
    ed_medico->setObjectName(QStringLiteral("ed_medico"));
    // At most four digits, and the regular expression refuses anything else. An empty field
    // becomes "0000" when it is left.
    ui::limitLength(ed_medico, 4);
    ed_medico->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), ed_medico));
    ed_medico->installEventFilter(this);
    b1 = new QToolButton(this);
    b1->setObjectName(QStringLiteral("b1"));
    b1->setText(QStringLiteral("..."));
    b1->setToolTip(QStringLiteral("F5 consultar "));
    b1->setAccessibleName(QStringLiteral("Consultar profissional"));
    // Both this button and F5 in keyPressEvent stay inert when the lookup window is not available.
    b1->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultaresp")));
    auto* lm = new QHBoxLayout;
    lm->addWidget(ed_medico);
    lm->addWidget(b1);
    auto* rm = new QLabel(QString::fromUtf8("Médico"), this);
    rm->setBuddy(ed_medico);
    f->addRow(rm, lm);
    ed_nome = new ui::Edit(this);
    ed_nome->setObjectName(QStringLiteral("ed_nome"));
    ui::limitLength(ed_nome, 2);
    ed_nome->setValidator(new CadrecpdfMaiusculas(ed_nome));
    auto* rt = new QLabel(QStringLiteral("Tipo"), this);
    rt->setBuddy(ed_nome);
    f->addRow(rt, ed_nome);
    f->addRow(
        new QLabel(QStringLiteral("1 rec. simples | 2 cont. esp. | 3 rec microbiano | 4 solic. exames | 5 Atestado"),
                   this));
    ed_arqimp = new QLineEdit(this);
    ed_arqimp->setObjectName(QStringLiteral("ed_arqimp"));
    ed_arqimp->setAccessibleName(QStringLiteral("Arquivo"));
    BitBtn1 = new QPushButton(QStringLiteral("Selecione..."), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto* la = new QHBoxLayout;
    la->addWidget(ed_arqimp);
    la->addWidget(BitBtn1);
    f->addRow(QStringLiteral("Arquivo"), la);
    lay->addLayout(f);
    btgravar = new QPushButton(QStringLiteral("&Gravar"), this);
    btgravar->setObjectName(QStringLiteral("btgravar"));
    BitBtn2 = new QPushButton(QStringLiteral("Excluir"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    auto* lb = new QHBoxLayout;
    for (QPushButton* b : {btgravar, BitBtn2, btsair}) {
        // No button is auto-default, so Enter in a field never presses a button of the dialog.
        b->setAutoDefault(false);
        lb->addWidget(b);
    }
    BitBtn1->setAutoDefault(false);
    lb->addStretch();
    lay->addLayout(lb);
    connect(ed_medico, &ui::Edit::exited, this, [this] {
        if (ed_medico->text().isEmpty())
            ed_medico->setText(QStringLiteral("0000"));
    });
    connect(ed_nome, &ui::Edit::exited, this,
            [this] { ed_nome->setText(tiraacentos(ed_nome->text()).toUpper()); });
    connect(b1, &QToolButton::clicked, this, &Tfrmcadrecpdf::b1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmcadrecpdf::BitBtn1Click);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmcadrecpdf::btgravarClick);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmcadrecpdf::BitBtn2Click);
    // Sair rejects the dialog, while keyPressEvent swallows Escape so QDialog's own handling
    // cannot close the window.
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmcadrecpdf::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    // F5 opens the professional lookup wherever the focus is, but only while b1 is enabled.
    if (e->key() == Qt::Key_F5 && b1->isEnabled()) {
        b1Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool Tfrmcadrecpdf::eventFilter(QObject* o, QEvent* e)
{
    if (o == ed_medico && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Returning true consumes the key, so the line edit never sees it. Enter and Down go to
        // the next field, and Up to the previous one.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (k->key() == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Tfrmcadrecpdf::b1Click()
{
    const std::optional<QString> codigo = escolhenajanela(QStringLiteral("TFrmconsultaresp"), {}, this);
    // Closed without a choice, the code typed stays.
    if (codigo)
        ed_medico->setText(*codigo);
    ed_medico->setFocus();
}

void Tfrmcadrecpdf::BitBtn1Click()
{
    // Nothing changes when the chooser is cancelled. Only the path is taken here; the file itself
    // is read when saving.
    if (const auto a = ui::escolhearquivo(windowTitle(), QStringLiteral("Any File (*.pdf)"), this))
        ed_arqimp->setText(*a);
}

bool Tfrmcadrecpdf::podeseguir()
{
    // The checks run in order and the first refusal wins: professional, then kind, then
    // permission. An empty kind, for example, stops at the second message before podealterar is
    // asked.
    if (ed_medico->text().isEmpty()) {
        ui::mensagem(QString::fromUtf8("informe o médico ou 0000 para padrão "), ui::MessageKind::Warning, this);
        return false;
    }
    if (ed_nome->text().isEmpty()) {
        ui::mensagem(QStringLiteral("informe o tipo "), ui::MessageKind::Warning, this);
        return false;
    }
    if (!receitadigital::podealterar(ed_medico->text())) {
        ui::mensagem(QString::fromUtf8("Somente o administrador ou o próprio profissional altera este modelo"),
                     ui::MessageKind::Warning, this);
        return false;
    }
    return true;
}

void Tfrmcadrecpdf::btgravarClick()
{
    if (!podeseguir())
        return;
    // An empty or wrong path fails here and is reported with the system's error text, and nothing
    // is written.
    QFile f(ed_arqimp->text());
    if (!f.open(QIODevice::ReadOnly)) {
        ui::mensagem(QString::fromUtf8("Não foi possível ler o arquivo ") + ed_arqimp->text() + QStringLiteral(": ") +
                         f.errorString(),
                     ui::MessageKind::Error, this);
        return;
    }
    const QByteArray pdf = f.readAll();
    // The file is read wholly into memory and judged by its content, not by its name, before
    // anything is stored.
    if (!receitadigital::ehpdf(pdf)) {
        ui::mensagem(QString::fromUtf8("O arquivo escolhido não é um PDF"), ui::MessageKind::Warning, this);
        return;
    }
    try {
        // The professional and the kind together name the model. The success message appears only
        // when no DbError was thrown.
        receitadigital::gravamodelo(ed_medico->text(), ed_nome->text(), pdf);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    ui::mensagem(QStringLiteral("PDF gravado com sucesso "), ui::MessageKind::Information, this);
}

void Tfrmcadrecpdf::BitBtn2Click()
{
    if (!podeseguir())
        return;
    try {
        // Deletion runs straight after podeseguir, with no confirmation question. A DbError keeps
        // the success message from showing.
        receitadigital::excluimodelo(ed_medico->text(), ed_nome->text());
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    ui::mensagem(QStringLiteral("receita excluida"), ui::MessageKind::Information, this);
}
