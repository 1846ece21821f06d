/*
 * Builds the five certificate tabs, each moving its own fields into atestado::Campos through
 * store. Atendimento also loads, rebuilding its text from the patient name. Médico limits Dias to
 * two digits through a key filter and a validator, turns an empty Dias into 1 on request, and
 * looks up a CID-10 code in another window that returns it through the session.
 */
#include "prescriptions/atestados/abas.h"
#include "platform/ui/limite.h"

#include "foundation/janelas.h"
#include "foundation/regras/sessao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/texto.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace atestadoabas {

namespace {

// Adds a labelled ui::Edit row to the form, links the label to the edit through ui::rotula, and
// returns the edit.
ui::Edit* campo(QFormLayout* f, QWidget* pai, const char* nome, const QString& rotulo)
{
    auto* e = new ui::Edit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    auto* l = new QLabel(rotulo, pai);
    ui::rotula(l, e);
    f->addRow(l, e);
    return e;
}

// A tab that is one text box.
QPlainTextEdit* texto(QWidget* aba, const char* nome, const QString& acessivel)
{
    auto* t = new QPlainTextEdit(aba);
    t->setObjectName(QString::fromLatin1(nome));
    t->setAccessibleName(acessivel);
    // This sets the tab's own layout, so it is meant for a tab that has none yet and only once per
    // tab.
    auto* l = new QVBoxLayout(aba);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(t);
    return t;
}

}  // namespace

Abamedico::Abamedico(QWidget* parent) : Aba(parent)
{
    setObjectName(QStringLiteral("TabSheet1"));
    auto* fm = new QFormLayout(this);
    ed_pc = campo(fm, this, "ed_pc", QStringLiteral("Paciente"));
    ed_doc = campo(fm, this, "ed_doc", QStringLiteral("Docto"));
    ed_dias = campo(fm, this, "ed_dias", QStringLiteral("Dias"));
    // At most two characters, so the days run from 0 to 99.
    ui::limitLength(ed_dias, 2);
    // Digits only, whether typed or pasted.
    ed_dias->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), ed_dias));
    // The filter stops typed non-digits before they reach the field; the validator also covers
    // pasted text.
    ed_dias->installEventFilter(this);
    ed_cid = new ui::Edit(this);
    ed_cid->setObjectName(QStringLiteral("ed_cid"));
    SpeedButton9 = new QToolButton(this);
    SpeedButton9->setObjectName(QStringLiteral("SpeedButton9"));
    SpeedButton9->setText(QStringLiteral("..."));
    SpeedButton9->setAccessibleName(QStringLiteral("Consultar CID-10"));
    auto* lcid = new QHBoxLayout;
    lcid->addWidget(ed_cid);
    lcid->addWidget(SpeedButton9);
    auto* rcid = new QLabel(QStringLiteral("CID-10"), this);
    ui::rotula(rcid, ed_cid);
    fm->addRow(rcid, lcid);
    connect(SpeedButton9, &QToolButton::clicked, this, &Abamedico::SpeedButton9Click);
}

void Abamedico::store(atestado::Campos& c) const
{
    // Dias is stored as text; it is empty unless the user typed it or umdia ran first.
    c.dias = ed_dias->text();
    c.paciente = ed_pc->text();
    c.docto = ed_doc->text();
    c.cid = ed_cid->text();
}

void Abamedico::umdia()
{
    if (ed_dias->text().isEmpty())
        ed_dias->setText(QStringLiteral("1"));
}

QString Abamedico::paciente() const { return ed_pc->text(); }

bool Abamedico::eventFilter(QObject* o, QEvent* e)
{
    // "Dias" takes the digits alone (the editing keys reach it whatever a filter says).
    if (o == ed_dias && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Shortcuts (paste among them) are no typed characters; the validator judges what they bring.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return Aba::eventFilter(o, e);
        const QString t = k->text();
        // Only printable non-digits are swallowed; Backspace and similar keys carry empty or
        // non-printing text and pass.
        if (!t.isEmpty() && t.at(0).isPrint() && !QStringLiteral("1234567890").contains(t.at(0)))
            return true;
    }
    return Aba::eventFilter(o, e);
}

void Abamedico::SpeedButton9Click()
{
    // Cleared first so that a code left from an earlier lookup is not taken as this lookup's
    // answer.
    sessao().retcodigo.clear();
    const std::optional<int> r = executajanela(QStringLiteral("TFrmconsultadiagnostico"), {}, window());
    // Closed without a choice, the code typed stays.
    if (!r || *r != QDialog::Accepted || sessao().retcodigo.trimmed().isEmpty())
        return;
    // The code is set as returned, untrimmed, although only its trimmed form was checked for being
    // blank.
    ed_cid->setText(sessao().retcodigo);
}

Abaacompanhamento::Abaacompanhamento(QWidget* parent) : Aba(parent)
{
    setObjectName(QStringLiteral("TabSheet2"));
    auto* fa = new QFormLayout(this);
    ed_pc1 = campo(fa, this, "ed_pc1", QStringLiteral("Paciente"));
    ed_dc1 = campo(fa, this, "ed_dc1", QStringLiteral("Docto"));
    ed_nm = campo(fa, this, "ed_nm", QStringLiteral("Nome"));
    ed_pr = campo(fa, this, "ed_pr", QStringLiteral("parentesco"));
    ed_dc = campo(fa, this, "ed_dc", QStringLiteral("Docto"));
}

void Abaacompanhamento::store(atestado::Campos& c) const
{
    // The Acompanhamento patient goes to paciente1 and docto1, kept apart from the Médico tab's
    // paciente and docto.
    c.paciente1 = ed_pc1->text();
    c.docto1 = ed_dc1->text();
    c.nome = ed_nm->text();
    c.parentesco = ed_pr->text();
    c.doctoacomp = ed_dc->text();
}

Abaaptidao::Abaaptidao(QWidget* parent) : Aba(parent)
{
    setObjectName(QStringLiteral("TabSheet3"));
    auto* fp = new QFormLayout(this);
    ed_pc3 = campo(fp, this, "ed_pc3", QStringLiteral("Paciente"));
    ed_dc3 = campo(fp, this, "ed_dc3", QStringLiteral("Docto"));
}

void Abaaptidao::store(atestado::Campos& c) const
{
    c.paciente3 = ed_pc3->text();
    c.docto3 = ed_dc3->text();
}

Abaavulso::Abaavulso(QWidget* parent) : Aba(parent) { ed_tt = texto(this, "ed_tt", QStringLiteral("Avulso")); }

// The free text is stored exactly as typed.
void Abaavulso::store(atestado::Campos& c) const { c.avulso = ui::plainText(ed_tt); }

Abaatendimento::Abaatendimento(QWidget* parent) : Aba(parent)
{
    ed_ta = texto(this, "ed_ta", QStringLiteral("Atendimento"));
}

void Abaatendimento::load(const atestado::Campos& c)
{
    // Each load rewrites the box from Médico's patient and discards any edits; the window loads
    // only on opening.
    ui::setPlainText(ed_ta, atestado::textoatendimento(c.paciente));
}

void Abaatendimento::store(atestado::Campos& c) const { c.atendimento = ui::plainText(ed_ta); }

}  // namespace atestadoabas
