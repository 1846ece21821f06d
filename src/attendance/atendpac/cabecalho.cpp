/*
 * Builds the desk head in two rows: the professional's name and the requisition search on top, and
 * below them the listed day between back and forward buttons, then the history period. Four hidden
 * line edits keep the professional's code, council number, stamp and tax number.
 * defineprofissional and mudamedico fill these edits, and the getters read them back. Clicks,
 * leaving the day and Enter in the requisition field are re-emitted as the head's own signals, so
 * the owner acts on them and then reads the values back. formaanterior renames and relabels
 * widgets for the earlier desks, and guardaperiodo copies the period into the session.
 */
#include "attendance/atendpac/cabecalho.h"
#include "platform/ui/limite.h"

#include "foundation/regras/sessao.h"
#include "platform/text/dates.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Creates a named line edit. Hidden ones also take their object name as accessible name, while
// visible ones get a readable accessible name from the caller (see ed_nome).
QLineEdit* campo(QWidget* pai, const QString& nome, bool visivel)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setVisible(visivel);
    if (!visivel)
        e->setAccessibleName(nome);
    return e;
}

// Creates a named push button; the constructor connects it afterwards.
QPushButton* botao(QWidget* pai, const QString& nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    return b;
}

}  // namespace

CabecalhoAtend::CabecalhoAtend(QWidget* parent) : QWidget(parent)
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);

    auto* topo = new QHBoxLayout;
    ed_medico = campo(this, QStringLiteral("ed_medico"), false);
    ed_crm = campo(this, QStringLiteral("ed_crm"), false);
    ed_carimbo = campo(this, QStringLiteral("ed_carimbo"), false);
    ed_cpf = campo(this, QStringLiteral("ed_cpf"), false);
    lb_data = new QLabel(this);
    lb_data->setObjectName(QStringLiteral("lb_data"));
    lb_data->hide();
    btmedico = botao(this, QStringLiteral("btmedico"), QStringLiteral("Médico"));
    btmedico->setEnabled(false);  // the desk stays on the logged professional
    ed_nome = campo(this, QStringLiteral("ed_nome"), true);
    ed_nome->setReadOnly(true);
    ed_nome->setAccessibleName(QStringLiteral("Médico"));
    ed_requisicao = new ui::Edit(this);
    ed_requisicao->setObjectName(QStringLiteral("ed_requisicao"));
    // The requisition takes at most 6 characters.
    ui::limitLength(ed_requisicao, 6);
    ed_requisicao->setSwallowEnter(true);
    auto* lbreq = new QLabel(QStringLiteral("Requisição"), this);
    ui::rotula(lbreq, ed_requisicao);
    topo->addWidget(btmedico);
    topo->addWidget(ed_nome, 1);
    topo->addWidget(lbreq);
    topo->addWidget(ed_requisicao);
    lay->addLayout(topo);

    auto* dias = new QHBoxLayout;
    btretroceder = botao(this, QStringLiteral("btretroceder"), QStringLiteral("Retroceder um dia"));
    ED_DT = new ui::DateField(this);
    ED_DT->setObjectName(QStringLiteral("ED_DT"));
    auto* lbdt = new QLabel(QStringLiteral("Data"), this);
    ui::rotula(lbdt, ED_DT);
    btavancar = botao(this, QStringLiteral("btavancar"), QStringLiteral("Avançar um dia"));
    ed_dtinicio = new QDateEdit(this);
    ed_dtinicio->setObjectName(QStringLiteral("ed_dtinicio"));
    ed_dtfinal = new QDateEdit(this);
    ed_dtfinal->setObjectName(QStringLiteral("ed_dtfinal"));
    // Both period fields share a calendar popup and the same display format, text::kDateFormat.
    for (QDateEdit* d : {ed_dtinicio, ed_dtfinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(text::kDateFormat);
    }
    lbperiodo = new QLabel(QStringLiteral("Histórico de"), this);
    // The "Histórico de" caption labels the start date, and the "a" caption labels the end date.
    ui::rotula(lbperiodo, ed_dtinicio);
    auto* lba = new QLabel(QStringLiteral("a"), this);
    ui::rotula(lba, ed_dtfinal);
    dias->addWidget(btretroceder);
    dias->addWidget(lbdt);
    dias->addWidget(ED_DT);
    dias->addWidget(btavancar);
    dias->addStretch();
    dias->addWidget(lbperiodo);
    dias->addWidget(ed_dtinicio);
    dias->addWidget(lba);
    dias->addWidget(ed_dtfinal);
    lay->addLayout(dias);

    // Enter in the day goes to "Avançar um dia"; leaving the day lists it.
    (new ui::Navigator(this))->add(ED_DT, ui::Navigator::EnterOnly).jump(ED_DT, btavancar);
    connect(btretroceder, &QPushButton::clicked, this, &CabecalhoAtend::retroceder);
    connect(btavancar, &QPushButton::clicked, this, &CabecalhoAtend::avancar);
    connect(ED_DT, &ui::Edit::exited, this, &CabecalhoAtend::saidadia);
    // A click in the requisition field empties it, so a new number can be typed at once.
    connect(ed_requisicao, &ui::Edit::clicked, ed_requisicao, &QLineEdit::clear);
    connect(ed_requisicao, &ui::Edit::enterPressed, this, &CabecalhoAtend::requisicaoEnter);
    connect(btmedico, &QPushButton::clicked, this, &CabecalhoAtend::escolhemedico);
}

void CabecalhoAtend::formaanterior()
{
    // The caption "&1" makes Alt+1 press the button, and the accessible name keeps it speakable
    // because the caption no longer names it.
    btmedico->setText(QStringLiteral("&1"));
    btmedico->setAccessibleName(QStringLiteral("Selecione o Médico"));
    btmedico->setEnabled(true);
    // After this call the day buttons and the requisition carry the earlier desks' object names,
    // so any lookup by name must use these.
    btretroceder->setObjectName(QStringLiteral("btretrocede"));
    btavancar->setObjectName(QStringLiteral("btavanca"));
    for (QPushButton* b : {btretroceder, btavancar})
        b->setToolTip(b->text());
    ed_requisicao->setObjectName(QStringLiteral("ed_req"));
    lbperiodo->setText(QStringLiteral("Período para pesquisa das consultas"));
}

void CabecalhoAtend::mudamedico(const QString& codigo, const QString& nome)
{
    ed_medico->setText(codigo);
    ed_nome->setText(nome);
}

void CabecalhoAtend::definerequisicao(const QString& texto) { ed_requisicao->setText(texto); }

void CabecalhoAtend::defineprofissional(const QString& codigo, const QString& nome, const QString& crm,
                                        const QString& carimbo, const QString& cpf)
{
    // All five professional fields are replaced together, unlike mudamedico, which changes only
    // code and name.
    ed_medico->setText(codigo);
    ed_nome->setText(nome);
    ed_crm->setText(crm);
    ed_carimbo->setText(carimbo);
    ed_cpf->setText(cpf);
}

QString CabecalhoAtend::medico() const { return ed_medico->text(); }
QString CabecalhoAtend::nome() const { return ed_nome->text(); }
QString CabecalhoAtend::crm() const { return ed_crm->text(); }
QString CabecalhoAtend::carimbo() const { return ed_carimbo->text(); }

void CabecalhoAtend::mostradia(const QDate& d)
{
    // The hidden label and the date field are set together, so both always show the same day.
    lb_data->setText(text::dateText(d));
    ED_DT->setValue(d);
}

// Returns the raw typed text, which can differ from diadigitado when the text is not a valid date.
QString CabecalhoAtend::textodia() const { return ED_DT->text(); }
QDate CabecalhoAtend::diadigitado() const { return ED_DT->value(); }
void CabecalhoAtend::focadia() { ED_DT->setFocus(); }

void CabecalhoAtend::defineperiodo(const QDate& de, const QDate& ate)
{
    ed_dtinicio->setDate(de);
    ed_dtfinal->setDate(ate);
}

QDate CabecalhoAtend::inicio() const { return ed_dtinicio->date(); }
QDate CabecalhoAtend::fim() const { return ed_dtfinal->date(); }

void CabecalhoAtend::guardaperiodo() const
{
    // Stores the start and end dates joined by " a " in the session's periodo, replacing any
    // earlier value. It changes only the session, which is why the method can be const.
    sessao().periodo = text::dateText(inicio()) + QStringLiteral(" a ") + text::dateText(fim());
}

bool CabecalhoAtend::noperiodo(const QObject* o) const
{
    // Climbs the parent chain from o and stops at this head or at a null parent. For example, the
    // inner line edit of ed_dtinicio has ed_dtinicio as parent and gives true, while a widget
    // outside the head reaches null and gives false.
    for (; o && o != this; o = o->parent())
        if (o == ed_dtinicio || o == ed_dtfinal)
            return true;
    return false;
}

QString CabecalhoAtend::requisicao() const { return ed_requisicao->text(); }
