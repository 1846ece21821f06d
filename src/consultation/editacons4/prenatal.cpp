// The "&Pré-natal" tab of the attendance editor: the patient's gestations and their consultations,
// written to cdprenatal at once by the tab's own buttons, each in a transaction of its own.
#include "consultation/editacons4/prenatal.h"
#include "platform/ui/limite.h"

#include "consultation/prenatal.h"

#include "foundation/princip.h"
#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlRecord>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>
#include <utility>

namespace consulta4 {

namespace {

// Rows of the gestation list; row 0 is its blank heading.
constexpr int kLinhasLista = 500;

// Every plain notice of the tab goes through here; texto is read as UTF-8.
void avisa(QWidget* pai, const char* texto)
{
    ui::mensagem(QString::fromUtf8(texto), ui::MessageKind::Information, pai);
}

enum class Data { Vazia, Invalida, Valida };

// A masked date as typed; a year without its last two digits counts as no date at all.
Data lerdata(const QLineEdit* e, QDate* d)
{
    const QString texto = e->displayText();
    // A cleared or unfinished date leaves *d untouched.
    if (text::dateIsEmpty(texto))
        return Data::Vazia;
    *d = text::readDate(texto);
    return d->isValid() ? Data::Valida : Data::Invalida;
}

// The check made on leaving a date field: an unfinished one is emptied, an impossible one is
// reported and keeps the focus.
Data conferedata(QLineEdit* e, QDate* d, QWidget* pai)
{
    const Data r = lerdata(e, d);
    if (r == Data::Vazia) {
        // Clearing removes the leftover mask characters, so the field reads as empty afterwards.
        e->clear();
    } else if (r == Data::Invalida) {
        avisa(pai, "Data Inválida !");
        e->setFocus();
    }
    return r;
}

// Masked dates are stored as their masked text, blanks included.
QString valor(const QLineEdit* e) { return e->inputMask().isEmpty() ? e->text() : e->displayText(); }

QString celula(const QTableWidget* g, int linha, int coluna)
{
    const QTableWidgetItem* i = g->item(linha, coluna);
    // A cell never filled has no item and reads as an empty string.
    return i ? i->text() : QString();
}

ui::Edit* novocampo(QWidget* pai, const char* nome, const QString& legenda, int maximo)
{
    auto* e = new ui::Edit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setAccessibleName(legenda);
    // A maximo of 0 sets no length limit, as for the hidden e_reg and e_gestacao.
    if (maximo > 0)
        ui::limitLength(e, maximo);
    return e;
}

ui::DateField* novadata(QWidget* pai, const char* nome, const QString& legenda)
{
    auto* e = new ui::DateField(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setAccessibleName(legenda);
    return e;
}

// One labelled row of a form: the fields side by side, then an optional unit.
void poe(QFormLayout* f, const QString& legenda, std::initializer_list<QWidget*> campos, const QString& unidade = {})
{
    auto* l = new QLabel(legenda);
    auto* h = new QHBoxLayout;
    for (QWidget* c : campos)
        h->addWidget(c);
    if (!unidade.isEmpty())
        h->addWidget(new QLabel(unidade));
    h->addStretch();
    // The label's buddy is the first field, so campos must hold at least one widget.
    l->setBuddy(*campos.begin());
    f->addRow(l, h);
}

QPushButton* novobotao(QWidget* pai, const char* nome, const char* legenda)
{
    return ui::botao(pai, nome, QString::fromUtf8(legenda));
}

// "Sexo" takes only F or M: any other character typed is dropped; Enter and the
// arrows still move to the next or previous control, as in every field of the tab.
class SoSexo : public QObject {
public:
    explicit SoSexo(QLineEdit* sexo) : QObject(sexo) { sexo->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Only key presses are judged; every other event passes through.
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // A key is swallowed only when it types a printable character other than F, M, f or m.
        // Keys with no text, such as Enter and the arrows, pass on to the navigator.
        return !t.isEmpty() && t.at(0).isPrint() && !QStringLiteral("FMfm").contains(t);
    }
};

// Runs one write of the card (each is a transaction of its own); a database error, or a write that
// reached no row, shows `falha`. A row another workstation changed since it was loaded is told as
// such, and `recarrega` shows it as it stands now.
bool gravaprenatal(QWidget* pai, const char* falha, const std::function<bool()>& escreve,
                   const std::function<void()>& recarrega = {})
{
    try {
        // A write that returns false is treated like a database error: it falls through to the
        // `falha` notice.
        if (escreve())
            return true;
    } catch (const LinhaAlterada& e) {
        ui::mensagem(e.text(), ui::MessageKind::Warning, pai);
        if (recarrega)
            recarrega();
        return false;
    } catch (const db::DbError&) {
    }
    // Reached after a DbError or after escreve returned false.
    avisa(pai, falha);
    return false;
}

}  // namespace

// The gestation columns, repeated in every row of a gestation, and the fields that hold them.
QList<std::pair<QString, QLineEdit*>> Abaprenatal::camposgestacao() const
{
    // Entry i must match destinos[i] in gestacaodos, which holds 18 entries in the same order.
    // Reordering either list writes values into the wrong columns.
    return {{QStringLiteral("p_ciclo"), e_ciclo},   {QStringLiteral("p_alt"), e_alt},
            {QStringLiteral("p_sangue"), e_sangue}, {QStringLiteral("p_dum"), e_dum},
            {QStringLiteral("p_ig"), e_ig},         {QStringLiteral("p_sem1"), e_sem1},
            {QStringLiteral("p_dpp"), e_dpp},       {QStringLiteral("p_dppeco"), e_dppeco},
            {QStringLiteral("p_igeco1"), e_igeco1}, {QStringLiteral("p_sem2"), e_sem2},
            {QStringLiteral("p_dteco"), e_dteco},   {QStringLiteral("p_igeco2"), e_igeco2},
            {QStringLiteral("p_parto"), e_parto},   {QStringLiteral("p_tipo"), e_tipo},
            {QStringLiteral("p_rg"), e_rg},         {QStringLiteral("p_rn"), e_nome},
            {QStringLiteral("p_sexo"), e_sexo},     {QStringLiteral("p_sem3"), e_sem3}};
}

// The consultation's text columns and their fields (the date and "Edema" apart).
QList<std::pair<QString, QLineEdit*>> Abaprenatal::camposconsulta() const
{
    // Entry i matches destinos[i] in consultados (nine entries). lergestacao and DBGrid4CellClick
    // also fill the fields from these column names.
    return {{QStringLiteral("p_c_ig"), c_ig},           {QStringLiteral("p_c_peso"), c_ps},
            {QStringLiteral("p_c_pressao"), c_pressao}, {QStringLiteral("p_c_au"), c_au},
            {QStringLiteral("p_c_bcp"), c_bcp},         {QStringLiteral("p_c_mf"), c_mf},
            {QStringLiteral("p_c_ca"), c_ca},           {QStringLiteral("p_c_toque"), c_toque},
            {QStringLiteral("p_c_obs"), c_obs}};
}

// A consultation is written only into the current gestation, with a date that exists.
bool Abaprenatal::conferecons(QDate* data)
{
    // The checks run in order: chosen gestation, then a typed date, then a real date. Only the
    // last one moves the focus back to the field.
    if (e_gestacao->text().isEmpty()) {
        avisa(window(), "Selecione a gestação");
        return false;
    }
    if (lerdata(c_dt, data) == Data::Vazia) {
        avisa(window(), "Informe os dados da consulta");
        return false;
    }
    return conferedata(c_dt, data, window()) == Data::Valida;
}

Gestacao Abaprenatal::gestacaodos() const
{
    Gestacao g;
    // Index-aligned with camposgestacao(); see there.
    QString* destinos[] = {&g.p_ciclo, &g.p_alt,    &g.p_sangue, &g.p_dum,  &g.p_ig,    &g.p_sem1,
                           &g.p_dpp,   &g.p_dppeco, &g.p_igeco1, &g.p_sem2, &g.p_dteco, &g.p_igeco2,
                           &g.p_parto, &g.p_tipo,   &g.p_rg,     &g.p_rn,   &g.p_sexo,  &g.p_sem3};
    const auto campos = camposgestacao();
    for (int i = 0; i < campos.size(); ++i)
        *destinos[i] = valor(campos[i].second);
    return g;
}

Consultaprenatal Abaprenatal::consultados(const QDate& data) const
{
    Consultaprenatal c;
    c.p_c_dt = data;
    QString* destinos[] = {&c.p_c_ig, &c.p_c_peso, &c.p_c_pressao, &c.p_c_au, &c.p_c_bcp,
                           &c.p_c_mf, &c.p_c_ca,   &c.p_c_toque,   &c.p_c_obs};
    const auto campos = camposconsulta();
    for (int i = 0; i < campos.size(); ++i)
        *destinos[i] = valor(campos[i].second);
    // Edema comes from the combo's text, one of "0" to "4".
    c.p_c_edema = c_edema->currentText();
    return c;
}

Abaprenatal::Abaprenatal(const Entregues& entregues, QWidget* parent) : Aba(parent), m_ent(entregues)
{
    QWidget* aba = this;
    auto* l = new QVBoxLayout(aba);

    auto* topo = new QGroupBox(QStringLiteral("Gestação"), aba);
    auto* lt = new QHBoxLayout(topo);
    // The list starts with 500 rows, so new gestations fill blank rows instead of growing the
    // table. Row 0 is never filled.
    lista = new QTableWidget(kLinhasLista, 2, topo);
    lista->setObjectName(QStringLiteral("lista"));
    lista->setAccessibleName(QStringLiteral("Gestação"));
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->horizontalHeader()->hide();
    lista->verticalHeader()->hide();
    lista->setColumnWidth(0, 46);
    lista->setColumnWidth(1, 405);
    lista->setMaximumHeight(120);
    // Both a click and keyboard activation load the gestation of that row.
    connect(lista, &QTableWidget::cellClicked, this, [this](int r, int) { listaClick(r); });
    connect(lista, &QTableWidget::cellActivated, this, [this](int r, int) { listaClick(r); });
    lt->addWidget(lista, 1);
    auto* bl = new QVBoxLayout;
    BitBtn18 = novobotao(topo, "BitBtn18", "Incluir Gestação");
    BitBtn19 = novobotao(topo, "BitBtn19", "Excluir gestação");
    bl->addWidget(BitBtn18);
    bl->addWidget(BitBtn19);
    bl->addStretch();
    lt->addLayout(bl);
    l->addWidget(topo);

    auto* meio = new QGroupBox(QStringLiteral("Gestação"), aba);
    auto* lm = new QHBoxLayout(meio);
    // Hidden fields carry state rather than input. e_reg holds the p_registro of the chosen
    // consultation and e_gestacao the number of the chosen gestation. Both are read by the write
    // handlers.
    e_reg = novocampo(meio, "e_reg", QStringLiteral("e_reg"), 0);
    e_reg->hide();
    e_gestacao = novocampo(meio, "e_gestacao", QStringLiteral("e_gestacao"), 0);
    e_gestacao->hide();
    e_ciclo = novocampo(meio, "e_ciclo", QStringLiteral("Ciclo"), 5);
    e_alt = novocampo(meio, "e_alt", QStringLiteral("Altura"), 5);
    e_sangue = novocampo(meio, "e_sangue", QStringLiteral("Tipo Sanguíneo"), 5);
    auto* dum = novadata(meio, "e_dum", QStringLiteral("D.U.M"));
    e_dum = dum;
    e_ig = novocampo(meio, "e_ig", QStringLiteral("I.G."), 5);
    e_sem1 = novocampo(meio, "e_sem1", QStringLiteral("I.G. dias"), 5);
    e_dpp = novocampo(meio, "e_dpp", QStringLiteral("D.P.P."), 10);
    // D.P.P. is only computed, by e_dumExit, from the D.U.M.
    e_dpp->setReadOnly(true);
    auto* dppeco = novadata(meio, "e_dppeco", QStringLiteral("DPP/ECO"));
    e_dppeco = dppeco;
    e_igeco1 = novocampo(meio, "e_igeco1", QStringLiteral("IG/ECO"), 5);
    e_sem2 = novocampo(meio, "e_sem2", QStringLiteral("IG/ECO dias"), 5);
    auto* dteco = novadata(meio, "e_dteco", QStringLiteral("Data ECO"));
    e_dteco = dteco;
    e_igeco2 = novocampo(meio, "e_igeco2", QStringLiteral("IG/ECO"), 5);
    e_sem3 = novocampo(meio, "e_sem3", QStringLiteral("IG/ECO dias"), 5);
    auto* parto = novadata(meio, "e_parto", QStringLiteral("Data Parto"));
    e_parto = parto;
    e_tipo = novocampo(meio, "e_tipo", QStringLiteral("Tipo"), 20);
    e_rg = novocampo(meio, "e_rg", QStringLiteral("RG"), 10);
    e_nome = novocampo(meio, "e_nome", QStringLiteral("Nome R.N."), 30);
    e_sexo = novocampo(meio, "e_sexo", QStringLiteral("Sexo"), 1);
    // The validator limits the field to one F or M. SoSexo, installed at the end of the
    // constructor, drops any other printable key before it arrives.
    e_sexo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[FMfm]?")), e_sexo));
    BitBtn20 = novobotao(meio, "BitBtn20", "Atualizar dados da gestação");

    auto* fg = new QFormLayout;
    poe(fg, QStringLiteral("Ciclo"), {e_ciclo}, QStringLiteral("dias"));
    poe(fg, QStringLiteral("Altura"), {e_alt}, QStringLiteral("cm"));
    poe(fg, QStringLiteral("Tipo Sanguíneo"), {e_sangue});
    poe(fg, QStringLiteral("D.U.M"), {e_dum});
    poe(fg, QStringLiteral("I.G."), {e_ig, e_sem1});
    poe(fg, QStringLiteral("D.P.P."), {e_dpp});
    poe(fg, QStringLiteral("DPP/ECO"), {e_dppeco});
    poe(fg, QStringLiteral("IG/ECO"), {e_igeco1, e_sem2});
    poe(fg, QStringLiteral("Data ECO"), {e_dteco});
    poe(fg, QStringLiteral("IG/ECO"), {e_igeco2, e_sem3});
    poe(fg, QStringLiteral("Data Parto"), {e_parto});
    poe(fg, QStringLiteral("Tipo"), {e_tipo});
    poe(fg, QStringLiteral("RG"), {e_rg});
    poe(fg, QStringLiteral("Nome R.N."), {e_nome});
    poe(fg, QStringLiteral("Sexo"), {e_sexo});
    fg->addRow(BitBtn20);
    lm->addLayout(fg);

    auto* consulta = new QGroupBox(QStringLiteral("Consulta"), meio);
    auto* fc = new QFormLayout(consulta);
    auto* dt = novadata(consulta, "c_dt", QStringLiteral("Data"));
    c_dt = dt;
    c_ig = novocampo(consulta, "c_ig", QStringLiteral("I.G."), 5);
    c_dia = novocampo(consulta, "c_dia", QStringLiteral("I.G. dias"), 5);
    c_ps = novocampo(consulta, "c_ps", QStringLiteral("Peso"), 5);
    c_pressao = novocampo(consulta, "c_pressao", QStringLiteral("Pressão"), 10);
    c_au = novocampo(consulta, "c_au", QStringLiteral("A.U."), 5);
    c_bcp = novocampo(consulta, "c_bcp", QStringLiteral("BCP"), 5);
    c_mf = novocampo(consulta, "c_mf", QStringLiteral("M.F."), 5);
    c_edema = new QComboBox(consulta);
    c_edema->setObjectName(QStringLiteral("c_edema"));
    c_edema->setAccessibleName(QStringLiteral("Edema"));
    c_edema->addItems(
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    c_ca = novocampo(consulta, "c_ca", QStringLiteral("C.A."), 5);
    c_toque = novocampo(consulta, "c_toque", QStringLiteral("Toque"), 5);
    c_obs = novocampo(consulta, "c_obs", QStringLiteral("Obs."), 30);
    poe(fc, QStringLiteral("Data"), {c_dt});
    poe(fc, QStringLiteral("I.G."), {c_ig, c_dia});
    poe(fc, QStringLiteral("Peso"), {c_ps});
    poe(fc, QStringLiteral("Pressão"), {c_pressao});
    poe(fc, QStringLiteral("A.U."), {c_au});
    poe(fc, QStringLiteral("BCP"), {c_bcp});
    poe(fc, QStringLiteral("M.F."), {c_mf});
    poe(fc, QStringLiteral("Edema"), {c_edema});
    poe(fc, QStringLiteral("C.A."), {c_ca});
    poe(fc, QStringLiteral("Toque"), {c_toque});
    poe(fc, QStringLiteral("Obs."), {c_obs});
    BitBtn17 = novobotao(consulta, "BitBtn17", "Incluir");
    BitBtn21 = novobotao(consulta, "BitBtn21", "Atualizar");
    btlimpar = novobotao(consulta, "btlimpar", "Excluir consulta");
    auto* bc = new QHBoxLayout;
    bc->addWidget(BitBtn17);
    bc->addWidget(BitBtn21);
    bc->addWidget(btlimpar);
    fc->addRow(bc);
    lm->addWidget(consulta, 1);
    l->addWidget(meio);

    auto* baixo =
        new QGroupBox(QStringLiteral("Consultas da gestação (Selecione a consulta para alterar/excluir)"), aba);
    auto* lb = new QVBoxLayout(baixo);
    DBGrid4 =
        ui::rowGrid(baixo, QStringLiteral("DBGrid4"),
                    {QStringLiteral("Data"), QStringLiteral("I.G."), QStringLiteral("Peso"), QStringLiteral("Pressão"),
                     QStringLiteral("AU"), QStringLiteral("BCP"), QStringLiteral("M.F."), QStringLiteral("Edema"),
                     QStringLiteral("C.A."), QStringLiteral("Toque"), QStringLiteral("Observação")},
                    QStringLiteral("Consultas da gestação"));
    connect(DBGrid4, &QTableWidget::cellClicked, this, [this](int r, int) { DBGrid4CellClick(r); });
    lb->addWidget(DBGrid4);
    l->addWidget(baixo, 1);

    connect(BitBtn18, &QPushButton::clicked, this, &Abaprenatal::BitBtn18Click);
    connect(BitBtn19, &QPushButton::clicked, this, &Abaprenatal::BitBtn19Click);
    connect(BitBtn20, &QPushButton::clicked, this, &Abaprenatal::BitBtn20Click);
    connect(BitBtn17, &QPushButton::clicked, this, &Abaprenatal::BitBtn17Click);
    connect(BitBtn21, &QPushButton::clicked, this, &Abaprenatal::BitBtn21Click);
    connect(btlimpar, &QPushButton::clicked, this, &Abaprenatal::btlimparClick);
    connect(dum, &ui::Edit::exited, this, &Abaprenatal::e_dumExit);
    connect(dteco, &ui::Edit::exited, this, &Abaprenatal::e_dtecoExit);
    connect(dt, &ui::Edit::exited, this, &Abaprenatal::c_dtExit);
    connect(dppeco, &ui::Edit::exited, this, &Abaprenatal::e_dppecoExit);
    connect(parto, &ui::Edit::exited, this, &Abaprenatal::e_partoExit);

    // Enter and Down move to the next field of the tab, Up to the previous one.
    auto* teclas = new ui::Navigator(this);
    // Fields join the navigator in the order of this list: the hidden e_reg and the consultation's
    // date, I.G., days and Edema first, then the gestation fields, then the consultation text
    // fields.
    QList<QWidget*> campos{e_reg, c_dt, c_ig, c_dia, c_edema};
    for (const auto& par : camposgestacao())
        campos << par.second;
    for (const auto& par : camposconsulta())
        campos << par.second;
    for (QWidget* w : campos)
        teclas->add(w);
    new SoSexo(e_sexo);
}

void Abaprenatal::prepara(const QDate& hoje)
{
    // A new visit starts with the given date in the consultation and I.G. and days at 0.
    c_dt->setText(text::dateText(hoje));
    c_ig->setText(QStringLiteral("0"));
    c_dia->setText(QStringLiteral("0"));
}

void Abaprenatal::abreprenatal()
{
    // Resetting to 500 rows also drops any rows grown past that on an earlier load.
    lista->clearContents();
    lista->setRowCount(kLinhasLista);
    int r = 0;
    for (const QString& n : gestacoes(m_ent.mat())) {
        // r is incremented before use, so the first gestation lands in row 1 and row 0 stays
        // blank. The 500th gestation grows the table by one row.
        if (++r >= lista->rowCount())
            lista->setRowCount(r + 1);
        lista->setItem(r, 0, new QTableWidgetItem(n));
        lista->setItem(r, 1, new QTableWidgetItem(QStringLiteral("Gestação ") + n));
    }
    // The consultations reloaded are those of whatever gestation e_gestacao still names, or all of
    // the patient's if it is empty.
    abreconsultasprenatal();
}

// The grid lists consultations only: those of the current gestation, or all the patient's when no
// gestation is chosen. A gestation's own row carries no consultation and is never offered here.
void Abaprenatal::abreconsultasprenatal()
{
    // Both the list and the grid are emptied before reading, so a database error leaves them empty
    // instead of stale.
    m_prenatal.clear();
    DBGrid4->setRowCount(0);
    try {
        lerconsultasprenatal();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, window());
    }
}

void Abaprenatal::lerconsultasprenatal()
{
    const bool gestacao = !e_gestacao->text().isEmpty();
    m_prenatal << ::consultasprenatal(m_ent.mat(),
                                      gestacao ? std::optional<int>(e_gestacao->text().toInt()) : std::nullopt);
    // DBGrid4CellClick and btlimparClick use the grid row as an index into m_prenatal. The grid
    // rows must therefore stay in the order of m_prenatal.
    ui::fillGrid(DBGrid4, m_prenatal,
                 {QStringLiteral("p_c_dt"), QStringLiteral("p_c_ig"), QStringLiteral("p_c_peso"),
                  QStringLiteral("p_c_pressao"), QStringLiteral("p_c_au"), QStringLiteral("p_c_bcp"),
                  QStringLiteral("p_c_mf"), QStringLiteral("p_c_edema"), QStringLiteral("p_c_ca"),
                  QStringLiteral("p_c_toque"), QStringLiteral("p_c_obs")});
    // Nothing is chosen until the user clicks a row.
    DBGrid4->setCurrentCell(-1, -1);
}

// The consultation's weeks and days since the D.U.M.; without both dates the days cannot be told.
void Abaprenatal::mostraidadeconsulta()
{
    QDate dum, dt;
    // I.G. is left as it was in this case; only the days are cleared.
    if (lerdata(e_dum, &dum) != Data::Valida || lerdata(c_dt, &dt) != Data::Valida) {
        c_dia->clear();
        return;
    }
    const Semanas ig = SemanasDias(dt, dum);
    c_ig->setText(QString::number(ig.semanas));
    c_dia->setText(QString::number(ig.dias));
}

// Every typed date of the gestation is checked before it is stored.
bool Abaprenatal::datasprenatalvalidas()
{
    QDate d;
    // Each of the four dates is checked in turn and the first impossible one stops the loop.
    // Unfinished ones are emptied on the way and do not block the update.
    for (QLineEdit* e : {e_dum, e_dppeco, e_dteco, e_parto})
        if (conferedata(e, &d, window()) == Data::Invalida)
            return false;
    return true;
}

void Abaprenatal::listaClick(int linha)
{
    if (linha < 1)
        return;  // the heading
    // Choosing a gestation drops any chosen consultation, so BitBtn21 cannot update a consultation
    // of another gestation.
    e_reg->clear();
    const QString n = celula(lista, linha, 0);
    e_gestacao->setText(n);
    // A blank row of the list unsets the gestation and empties the consultations grid without a
    // database read.
    if (n.isEmpty()) {
        m_prenatal.clear();
        DBGrid4->setRowCount(0);
        return;
    }
    try {
        lergestacao(n);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, window());
    }
}

void Abaprenatal::lergestacao(const QString& n)
{
    const QVariantMap primeira = dadosgestacao(m_ent.mat(), n.toInt());
    // The read stamp is kept with the gestation number it belongs to. lidade hands it out only for
    // that same gestation.
    m_gestacaolida = n;
    m_lidagestacao = lidagestacao(primeira);
    for (const auto& [coluna, campo] : camposgestacao())
        campo->setText(primeira.value(coluna).toString());
    // I.G. is emptied before mostraidadeconsulta, so it stays empty unless both the D.U.M. and the
    // consultation date are valid.
    c_ig->clear();
    mostraidadeconsulta();
    abreconsultasprenatal();
}

db::ComoLida Abaprenatal::lidade(const QString& gestacao) const
{
    // For any other gestation, a default-constructed ComoLida is passed instead of a stale stamp.
    return gestacao == m_gestacaolida ? m_lidagestacao : db::ComoLida();
}

void Abaprenatal::BitBtn18Click()
{
    e_reg->clear();
    if (!ui::confirma(QStringLiteral("Confirma a Inclusão de nova gestação ?"), window()))
        return;
    int gestacao = 0;
    // incluigestacao returns the new gestation's number; the lambda copies it out before the UI is
    // updated.
    const bool gravou = gravaprenatal(window(), "Inclusão não Realizada !", [&] {
        gestacao = incluigestacao(m_ent.mat());
        return true;
    });
    if (!gravou)
        return;
    const QString n = QString::number(gestacao);
    e_gestacao->setText(n);
    try {
        m_gestacaolida = n;
        // The stamp of the new row is taken right away, so a later update of this gestation is
        // checked against it. If that read fails, the stamp is dropped.
        m_lidagestacao = lidagestacao(dadosgestacao(m_ent.mat(), gestacao));
    } catch (const db::DbError&) {
        m_gestacaolida.clear();
        m_lidagestacao = db::ComoLida();
    }
    // A new gestation starts with a 28-day cycle in the form; nothing is written until BitBtn20.
    e_ciclo->setText(QStringLiteral("28"));
    int r = 1;
    // The new gestation goes in the first blank row from row 1. For example, with rows 1 to 3
    // filled it lands in row 4, and the table grows by one row when none is blank.
    while (r < lista->rowCount() && !celula(lista, r, 0).isEmpty())
        ++r;
    if (r >= lista->rowCount())
        lista->setRowCount(r + 1);
    lista->setItem(r, 0, new QTableWidgetItem(n));
    lista->setItem(r, 1, new QTableWidgetItem(QStringLiteral("Gestação ") + n));
    avisa(window(), "Informe os dados da gestação e depois clique no botão (atualizar dados da gestação)");
}

void Abaprenatal::BitBtn19Click()
{
    e_reg->clear();
    if (!ui::confirma(QStringLiteral("Confirma a exclusão da gestação e suas consultas ?"), window()))
        return;
    const int linha = lista->currentRow();
    // The row comes from the list's current row, not from e_gestacao. Row 0, no row, or a blank
    // row gives an empty n.
    const QString n = linha >= 1 ? celula(lista, linha, 0) : QString();
    if (n.isEmpty() || e_gestacao->text().isEmpty()) {
        avisa(window(), "Selecione a Gestação ");
        return;
    }
    const bool gravou = gravaprenatal(
        window(), "Exclusão não Realizada !",
        [&] {
            excluigestacao(m_ent.mat(), n.toInt(), {}, lidade(n));
            return true;
        },
        [&] { listaClick(linha); });
    if (!gravou)
        return;
    if (n == m_gestacaolida) {
        m_gestacaolida.clear();
        m_lidagestacao = db::ComoLida();
    }
    // One row is added back after the removal, so the list keeps its size and a blank row for the
    // next new gestation.
    lista->removeRow(linha);
    lista->setRowCount(lista->rowCount() + 1);
    // A deleted gestation can no longer take consultations.
    if (n == e_gestacao->text()) {
        e_gestacao->clear();
        abreconsultasprenatal();
    }
}

void Abaprenatal::BitBtn20Click()
{
    e_reg->clear();
    QDate dum;
    // The D.U.M. is required before anything else is checked.
    if (lerdata(e_dum, &dum) == Data::Vazia) {
        avisa(window(), "Informe os dados da gestação");
        return;
    }
    if (!datasprenatalvalidas())
        return;
    if (e_gestacao->text().isEmpty()) {
        avisa(window(), "atualização não Realizada !");
        return;
    }
    const QString n = e_gestacao->text();
    const bool gravou = gravaprenatal(
        window(), "atualização não Realizada !",
        [&] { return atualizagestacao(m_ent.mat(), n.toInt(), gestacaodos(), {}, lidade(n)); },
        [&] {
            try {
                lergestacao(n);
            } catch (const db::DbError& e) {
                ui::mensagem(e.text(), ui::MessageKind::Error, window());
            }
        });
    if (!gravou)
        return;
    // What was just written is now what the window holds.
    try {
        // The gestation number stays even when the fresh read fails; only the stamp is reset then.
        m_gestacaolida = n;
        m_lidagestacao = lidagestacao(dadosgestacao(m_ent.mat(), n.toInt()));
    } catch (const db::DbError&) {
        m_lidagestacao = db::ComoLida();
    }
}

void Abaprenatal::DBGrid4CellClick(int linha)
{
    // Clicks past the loaded rows are ignored, since the index is used directly on m_prenatal.
    if (linha < 0 || linha >= m_prenatal.size())
        return;
    const QVariantMap& m = m_prenatal[linha];
    m_lidaconsulta = lidaconsultaprenatal(m);
    // Setting e_reg marks this consultation as the one BitBtn21 updates.
    e_reg->setText(m.value(QStringLiteral("p_registro")).toString());
    c_dt->setText(text::dateText(m.value(QStringLiteral("p_c_dt")).toDate()));
    for (const auto& [coluna, campo] : camposconsulta())
        campo->setText(m.value(coluna).toString());
    mostraidadeconsulta();
    // A stored Edema not among "0" to "4" gives index -1, which leaves the combo with no item
    // shown.
    c_edema->setCurrentIndex(c_edema->findText(m.value(QStringLiteral("p_c_edema")).toString()));
}

void Abaprenatal::BitBtn17Click()
{
    // Cleared first, so a new consultation is never taken as the chosen one afterwards.
    e_reg->clear();
    QDate data;
    if (!conferecons(&data))
        return;
    const bool gravou = gravaprenatal(window(), "Inclusão não Realizada !", [&] {
        // The gestation's current fields are sent along with the consultation.
        incluiconsultaprenatal(m_ent.mat(), e_gestacao->text().toInt(), consultados(data), gestacaodos());
        return true;
    });
    if (gravou)
        abreconsultasprenatal();
}

void Abaprenatal::BitBtn21Click()
{
    // Only a consultation picked in the grid can be updated; e_reg holds its p_registro.
    if (e_reg->text().isEmpty()) {
        avisa(window(), "Selecione a consulta ");
        return;
    }
    QDate data;
    if (!conferecons(&data))
        return;
    const int registro = e_reg->text().toInt();
    const bool gravou = gravaprenatal(
        window(), "Atualização não Realizada !",
        [&] { return atualizaconsultaprenatal(registro, m_ent.mat(), consultados(data), {}, m_lidaconsulta); },
        [&] { abreconsultasprenatal(); });
    if (gravou) {
        abreconsultasprenatal();
        // The consultation stays chosen, as it now stands.
        for (const QVariantMap& m : std::as_const(m_prenatal))
            if (m.value(QStringLiteral("p_registro")).toInt() == registro)
                m_lidaconsulta = lidaconsultaprenatal(m);
    }
}

void Abaprenatal::btlimparClick()
{
    e_reg->clear();
    // The grid's current cell is reset to -1 on every load, so a row must have been clicked since
    // then.
    const int linha = DBGrid4->currentRow();
    if (linha < 0 || linha >= m_prenatal.size()) {
        avisa(window(), "Selecione a consulta ");
        return;
    }
    const QVariantMap consulta = m_prenatal[linha];
    gravaprenatal(
        window(), "Exclusão não Realizada !",
        [&] {
            excluiconsultaprenatal(consulta.value(QStringLiteral("p_registro")).toInt(), {},
                                   lidaconsultaprenatal(consulta));
            return true;
        },
        [] {});
    abreconsultasprenatal();
}

void Abaprenatal::e_dumExit()
{
    QDate dum;
    if (conferedata(e_dum, &dum, window()) != Data::Valida)
        return;
    const QDate hoje = hojesistema();
    if (dum > hoje) {
        avisa(window(), "Data D.U.M. maior que atual");
        e_dum->clear();
        return;
    }
    // The D.P.P. is the D.U.M. plus 280 days. For example, a D.U.M. 100 days ago gives a D.P.P.
    // 180 days ahead.
    e_dpp->setText(text::dateText(dum.addDays(280)));
    const Semanas ig = SemanasDias(hoje, dum);
    e_ig->setText(QString::number(ig.semanas));
    e_sem1->setText(QString::number(ig.dias));
    // I.G. is counted from the D.U.M. up to the system date, not the consultation date. More than
    // 41 weeks only warns and keeps the date.
    if (ig.semanas > 41)
        avisa(window(), "Provavelmente a D.U.M. está errada ");
}

void Abaprenatal::e_dtecoExit()
{
    QDate eco;
    if (conferedata(e_dteco, &eco, window()) != Data::Valida)
        return;
    // IG/ECO is counted from the ECO date up to the system date. DPP/ECO and I.G. are left
    // untouched.
    const Semanas ig = SemanasDias(hojesistema(), eco);
    e_igeco2->setText(QString::number(ig.semanas));
    e_sem3->setText(QString::number(ig.dias));
}

void Abaprenatal::c_dtExit()
{
    QDate dt;
    if (conferedata(c_dt, &dt, window()) != Data::Valida)
        return;
    QDate dum;
    // Without a valid D.U.M. in the form, the consultation's age cannot be told. The date typed is
    // kept.
    if (lerdata(e_dum, &dum) != Data::Valida) {
        avisa(window(), "selecione a gestação");
        return;
    }
    // A consultation dated before the D.U.M. is emptied. An equal date is accepted and gives an
    // age of zero.
    if (dum > dt) {
        avisa(window(), "Data da consulta menor que a D.U.M.");
        c_dt->clear();
        return;
    }
    mostraidadeconsulta();
}

void Abaprenatal::e_dppecoExit()
{
    QDate d;
    // Only the date check runs on leaving DPP/ECO; nothing is derived from it.
    conferedata(e_dppeco, &d, window());
}

void Abaprenatal::e_partoExit()
{
    QDate d;
    conferedata(e_parto, &d, window());
}

}  // namespace consulta4
