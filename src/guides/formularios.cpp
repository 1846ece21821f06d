/*
 * Builds the entry forms for four kinds of guide (PLAMTA, internment request, SADT and PLANTE)
 * plus a history panel that lists the copies already stored for the patient. Each form's
 * formulario() copies its fields into a plain struct, and its print button follows a fixed order.
 * First it passes a text rendering of that struct to the shared Historicoguias::grava, which
 * stores it and lists the copies again. Then it hands a filling lambda to imprimelayout, which
 * writes values into a registered print layout by field name through definetexto. TUSS buttons
 * fill code and description from a confirmed lookup row, and in the attendance editor a procedure
 * code is checked against the TUSS table when its field is left.
 */
#include "guides/formularios.h"
#include "platform/ui/limite.h"
#include "guides/regras/leituras.h"

#include "foundation/janelas.h"
#include "foundation/pesquisacodigo.h"
#include "foundation/princip.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/print/textdevice.h"
#include "platform/text/dates.h"
#include "platform/text/quebras.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"
#include "platform/ui/texto.h"

#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Sets the Qt object name and returns the same pointer with its concrete type, so a widget can be
// created, named and stored in one expression.
template <typename T>
T* formnomeia(T* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Creates a line edit with a caption, ties the label to the edit through ui::rotula, and adds both
// as one form row. The length cap applies only when maximo is positive, so the default 0 leaves
// the field unlimited. Both widgets are parented to pai.
QLineEdit* formcampo(QFormLayout* f, QWidget* pai, const char* nome, const char* legenda, int maximo = 0)
{
    auto* e = formnomeia(new QLineEdit(pai), nome);
    if (maximo > 0)
        ui::limitLength(e, maximo);
    auto* l = new QLabel(QString::fromUtf8(legenda), pai);
    ui::rotula(l, e);
    f->addRow(l, e);
    return e;
}

// The dica text is used only as the accessible name, and only when it is non-null; the visible
// caption is always legenda.
QPushButton* formbotao(QWidget* pai, const char* nome, const char* legenda, const char* dica = nullptr)
{
    auto* b = formnomeia(new QPushButton(QString::fromUtf8(legenda), pai), nome);
    if (dica)
        b->setAccessibleName(QString::fromUtf8(dica));
    return b;
}

// A group of choices, the first one ticked.
QGroupBox* formescolhas(QWidget* pai, const char* titulo,
                        std::initializer_list<std::pair<const char*, const char*>> opcoes, QRadioButton** saida)
{
    // The radio buttons share the group box as parent, so ticking one unticks the others in that
    // group. The array saida must have room for one pointer per option, and they are written in
    // the order of opcoes. The first option starts ticked, so a group always has a choice until
    // the user changes it.
    auto* g = new QGroupBox(QString::fromUtf8(titulo), pai);
    auto* v = new QVBoxLayout(g);
    int i = 0;
    for (const auto& [nome, legenda] : opcoes) {
        auto* r = formnomeia(new QRadioButton(QString::fromUtf8(legenda), g), nome);
        r->setChecked(i == 0);
        v->addWidget(r);
        saida[i++] = r;
    }
    return g;
}

// The caption of the ticked choice.
int formmarcado(QRadioButton* const* opcoes, int n)
{
    // Returns the index of the first ticked button, or 0 when none is ticked, so an index into a
    // caption table stays in range while n matches that table's size. For example, with Urgência
    // ticked in the PLAMTA caráter group this returns 2, which maps to kCaraterPlano[2].
    for (int i = 0; i < n; ++i)
        if (opcoes[i]->isChecked())
            return i;
    return 0;
}

// Index i of each table must match the i-th radio button built in the PLAMTA and PLANTE
// constructors, because formmarcado's index selects the caption. The printed caption comes from
// these tables, not from the button's label.
const char* const kCaraterPlano[] = {"Eletivo", "Emergência", "Urgência"};
const char* const kClinicaPlano[] = {"Médica", "Cirúrgica", "Pediátrica", "Gineco Obstetrícia"};

// The TUSS lookup; true, with the chosen code and name, only when a row was chosen.
bool formtuss(QString& codigo, QString& nome)
{
    // An empty optional means no row was confirmed; codigo and nome are then left untouched. The
    // name is read from the shared session field rettexto, so it must be read right after the
    // lookup, before another lookup overwrites it.
    const std::optional<QString> c = escolhaconfirmada(QStringLiteral("TFrmconsultatuss"));
    if (!c)
        return false;
    codigo = *c;
    nome = sessao().rettexto;
    return true;
}

// A procedure code left: its description from the TUSS association table, or the message.
void formverificacodigo(QLineEdit* codigo, QLineEdit* descricao, QWidget* janela)
{
    // There are three outcomes. A database error is shown and the description is kept as it was.
    // An unknown code shows a warning and clears the description. A known code writes its trimmed
    // name into the description.
    QString nome;
    bool existe = false;
    try {
        existe = guias::nometuss(codigo->text(), &nome);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, janela);
        return;
    }
    if (!existe) {
        ui::mensagem(QStringLiteral("Procedimento não existe "), ui::MessageKind::Warning, janela);
        descricao->clear();
        return;
    }
    descricao->setText(nome.trimmed());
}

// Today's date from hojesistema, formatted by text::dateText for printing on the guides.
QString formhoje() { return text::dateText(hojesistema()); }

}  // namespace

// The hidden text edit guias only carries the text of the copy being stored. On a double click,
// the row index is checked against m_linhas, because the grid and that list are filled together in
// abre. The stored text may arrive as bytes, which are decoded as UTF-8; any other value is
// converted with toString before mostraguia is emitted.
Historicoguias::Historicoguias(const Origemguias& origem, QWidget* parent)
    : QGroupBox(QStringLiteral("Histórico"), parent), m_origem(origem)
{
    auto* l = new QVBoxLayout(this);
    DBGrid5 = ui::rowGrid(this, QStringLiteral("DBGrid5"),
                          {QStringLiteral("Guia"), QStringLiteral("Data"), QStringLiteral("Médico")},
                          QStringLiteral("Histórico das guias"));
    l->addWidget(DBGrid5);
    guias = formnomeia(new QTextEdit(this), "guias");
    guias->hide();
    connect(DBGrid5, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        if (r >= 0 && r < m_linhas.size()) {
            const QVariant t = m_linhas[r].value(QStringLiteral("ht_texto"));
            emit mostraguia(t.typeId() == QMetaType::QByteArray ? QString::fromUtf8(t.toByteArray()) : t.toString());
        }
    });
}

void Historicoguias::abre()
{
    // The list and the grid are emptied before the query runs. If historicoguias throws, both stay
    // empty, so the double-click bounds check never reaches stale rows.
    m_linhas.clear();
    DBGrid5->setRowCount(0);
    m_linhas = historicoguias(m_origem.mat());
    // These keys fill the three grid columns in header order: type, date and doctor.
    ui::fillGrid(DBGrid5, m_linhas, {QStringLiteral("ht_tipo"), QStringLiteral("ht_data"), QStringLiteral("rp_nome")});
}

// The lines are joined with newlines into the hidden edit, and the stored text is read back from
// it. retcodigo in the shared session is set to the guide type before storing. A failed store
// shows a message but does not throw, so the history is still listed again and the caller goes on
// to print. An error while listing is also shown, not thrown.
void Historicoguias::grava(const QString& tipo, const QStringList& linhas)
{
    ui::setPlainText(guias, linhas.join(QLatin1Char('\n')));
    sessao().retcodigo = tipo;
    try {
        gravarguia({m_origem.mat(), tipo, ui::plainText(guias), m_origem.medico()});
    } catch (const db::DbError&) {
        ui::mensagem(QStringLiteral("Guia não gravada !"), ui::MessageKind::Error, window());
    }
    try {
        abre();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, window());
    }
}

// When criajanela has no layout of that class, nothing happens. Passing the dialog's own window
// flags to setParent keeps it a separate window over the caller's top-level window instead of
// becoming an embedded child. The dialog is destroyed when this function returns, so a preview
// runs modally through ui::executa, and a direct print calls the layout's imprime slot by name
// through the meta-object system.
void imprimelayout(const QString& classe, const std::function<void(QDialog&)>& preenche, bool previa, QWidget* pai)
{
    std::unique_ptr<QDialog> j = criajanela(classe);
    if (j && pai)
        j->setParent(pai->window(), j->windowFlags());
    if (!j)
        return;
    preenche(*j);
    if (previa)
        ui::executa(*j);
    else
        QMetaObject::invokeMethod(j.get(), "imprime");
}

// ---- "Guia do PLAMTA"

Guiaplamta::Guiaplamta(const Origemguias& origem, Historicoguias& historico, QWidget* parent)
    : QWidget(parent), m_origem(origem), m_historico(historico)
{
    // The left column holds the fields, the two choice groups and the buttons; the right column
    // holds the justification text, with both columns stretched equally.
    auto* l = new QHBoxLayout(this);
    auto* esq = new QVBoxLayout;
    auto* f = new QFormLayout;
    ed_estab = formcampo(f, this, "ed_estab", "Estabelecimento de Saúde");
    esq->addLayout(f);
    auto* grupos = new QHBoxLayout;
    grupos->addWidget(
        formescolhas(this, "Caráter da solicitação",
                     {{"RadioButton1", "Eletivo"}, {"RadioButton2", "Emergência"}, {"RadioButton3", "Urgência"}},
                     carater));
    grupos->addWidget(formescolhas(this, "Tipo de clínica",
                                   {{"RadioButton4", "Médica"},
                                    {"RadioButton5", "Cirúrgica"},
                                    {"RadioButton6", "Pediátrica"},
                                    {"RadioButton7", "Gineco Obstetricia"}},
                                   clinica));
    esq->addLayout(grupos);
    auto* f2 = new QFormLayout;
    Ed_tit = formcampo(f2, this, "Ed_tit", "Titular");
    ed_mat = formcampo(f2, this, "ed_mat", "Matricula");
    ed_cdpl = formcampo(f2, this, "ed_cdpl", "Condição");
    // The condition starts as "Segurado" and the user can edit it.
    ed_cdpl->setText(QStringLiteral("Segurado"));
    auto* linha = new QHBoxLayout;
    ed_pdpl = formnomeia(new QLineEdit(this), "ed_pdpl");
    auto* BitBtn25 = formbotao(this, "BitBtn25", "TUSS", "TUSS do procedimento solicitado");
    linha->addWidget(ed_pdpl, 1);
    linha->addWidget(BitBtn25);
    auto* lpd = new QLabel(QStringLiteral("Procedimento Solicitado"), this);
    ui::rotula(lpd, ed_pdpl);
    f2->addRow(lpd, linha);
    ed = formnomeia(new QLineEdit(this), "ed");
    ed->setAccessibleName(QStringLiteral("Descrição do procedimento"));
    f2->addRow(QString(), ed);
    esq->addLayout(f2);
    auto* BitBtn23 = formbotao(this, "BitBtn23", "Impressão da guia");
    auto* BitBtn24 = formbotao(this, "BitBtn24", "Imprimir Justificativa");
    auto* bl = new QHBoxLayout;
    bl->addWidget(BitBtn23);
    bl->addWidget(BitBtn24);
    esq->addLayout(bl);
    esq->addStretch();
    tx = formnomeia(new QTextEdit(this), "tx");
    // The justification is kept plain so that ui::plainText returns exactly what is printed and
    // stored.
    tx->setAcceptRichText(false);
    tx->setAccessibleName(QStringLiteral("Justificativa"));
    l->addLayout(esq, 1);
    l->addWidget(tx, 1);
    connect(BitBtn23, &QPushButton::clicked, this, &Guiaplamta::BitBtn23Click);
    connect(BitBtn24, &QPushButton::clicked, this, &Guiaplamta::BitBtn24Click);
    connect(BitBtn25, &QPushButton::clicked, this, &Guiaplamta::BitBtn25Click);
}

// Takes a snapshot of the fields. Caráter and clinic type are taken as captions from the fixed
// tables, using the index of the ticked button.
Formplamta Guiaplamta::formulario() const
{
    Formplamta f;
    f.estab = ed_estab->text();
    f.titular = Ed_tit->text();
    f.matricula = ed_mat->text();
    f.condicao = ed_cdpl->text();
    f.procedimento = ed_pdpl->text();
    f.descricao = ed->text();
    f.carater = QString::fromUtf8(kCaraterPlano[formmarcado(carater, 3)]);
    f.tipo = QString::fromUtf8(kClinicaPlano[formmarcado(clinica, 4)]);
    f.justificativa = ui::plainText(tx);
    return f;
}

// The copy is stored before printing, and textoplamta is given the editor flag that decides
// whether the copy includes the justification. The lambda captures f by reference and runs inside
// imprimelayout, while f is still alive. The PLAMTA layout is always printed directly, never
// previewed.
void Guiaplamta::BitBtn23Click()
{
    const Formplamta f = formulario();
    m_historico.grava(QStringLiteral("PLAMTA"), textoplamta(f, m_origem.editor()));
    imprimelayout(
        QStringLiteral("Tfrmplamta"),
        [&](QDialog& j) {
            definetexto(j, QStringLiteral("pac"), m_origem.nomepac());
            definetexto(j, QStringLiteral("cond"), f.condicao);
            definetexto(j, QStringLiteral("proced"), f.procedimento);
            definetexto(j, QStringLiteral("mat"), f.matricula);
            definetexto(j, QStringLiteral("nasc"), m_origem.dtnas());
            definetexto(j, QStringLiteral("estab"), f.estab);
            definetexto(j, QStringLiteral("TX"), f.justificativa);
            definetexto(j, QStringLiteral("sexo"), sexoimpresso(m_origem.sexo()));
            definetexto(j, QStringLiteral("carater"), f.carater);
            definetexto(j, QStringLiteral("data"), formhoje());
            definetexto(j, QStringLiteral("tipo"), f.tipo);
        },
        false, this);
}

// An empty justification is stored as an empty list rather than being split into lines. The text
// is printed straight through a TextDevice, not through a layout. Each line is indented with five
// spaces, in Arial at size 12.
void Guiaplamta::BitBtn24Click()
{
    const QString texto = ui::plainText(tx);
    m_historico.grava(QStringLiteral("PLAMTA JUST"), texto.isEmpty() ? QStringList() : text::splitLines(texto));
    print::TextDevice d;
    d.setTitle(QStringLiteral("Justificativa"));
    d.setFamily(QStringLiteral("arial"));
    d.setSize(12);
    d.begin();
    if (!texto.isEmpty())
        for (const QString& l : text::splitLines(texto))
            d.writeLine(espacos(5) + l);
    d.end();
}

// The code field's new text is acrescentacodigo of its current text and the chosen code. The
// description is replaced outright by the trimmed name, and focus returns to the code field.
void Guiaplamta::BitBtn25Click()
{
    QString codigo, nome;
    if (!formtuss(codigo, nome))
        return;
    ed_pdpl->setText(acrescentacodigo(ed_pdpl->text(), codigo));
    ed->setText(nome.trimmed());
    ed_pdpl->setFocus();
}

// ---- "Solicitação de Internação"

Guiainternacao::Guiainternacao(const Origemguias& origem, Historicoguias& historico, QWidget* parent)
    : QWidget(parent), m_origem(origem), m_historico(historico)
{
    // Three form columns are placed side by side with equal stretch. The choice groups follow
    // below them, then the procedure and OPM tables.
    auto* l = new QVBoxLayout(this);
    auto* cols = new QHBoxLayout;
    auto* f1 = new QFormLayout;
    auto* f2 = new QFormLayout;
    auto* f3 = new QFormLayout;
    cols->addLayout(f1, 1);
    cols->addLayout(f2, 1);
    cols->addLayout(f3, 1);
    c1 = formcampo(f1, this, "c1", "Carteira");
    c2 = formcampo(f1, this, "c2", "Nome");
    c3 = formcampo(f1, this, "c3", "Cod. na oper.");
    c4 = formcampo(f1, this, "c4", "Contratado");
    cx4 = formcampo(f1, this, "cx4", "Cod.Oper.");
    cy4 = formcampo(f1, this, "cy4", "CNES");
    c5 = formcampo(f2, this, "c5", "Profissional");
    c6 = formcampo(f2, this, "c6", "Conselho");
    c7 = formcampo(f2, this, "c7", "No.");
    c8 = formcampo(f2, this, "c8", "UF");
    c9 = formcampo(f2, this, "c9", "CBOS");
    c10 = formcampo(f3, this, "c10", "Qtde Solicitado");
    cans1 = formcampo(f3, this, "cans1", "ANS");
    auto* cid = new QHBoxLayout;
    c12 = formnomeia(new QLineEdit(this), "c12");
    // The CID field accepts at most seven characters, the same cap the SADT form puts on its
    // hidden CID field.
    ui::limitLength(c12, 7);
    auto* BitBtn27 = formbotao(this, "BitBtn27", "", "Consultar CID");
    BitBtn27->setText(QStringLiteral("..."));
    cid->addWidget(c12, 1);
    cid->addWidget(BitBtn27);
    auto* lcid = new QLabel(QStringLiteral("CID"), this);
    ui::rotula(lcid, c12);
    f3->addRow(lcid, cid);
    c11 = formnomeia(new QPlainTextEdit(this), "c11");
    auto* lind = new QLabel(QStringLiteral("Indic.clínica"), this);
    ui::rotula(lind, c11);
    f3->addRow(lind, c11);
    l->addLayout(cols);

    auto* grupos = new QHBoxLayout;
    // The choices are read through the named members set just below, so the local arrays exist
    // only to receive the button pointers.
    QRadioButton* car[2];
    grupos->addWidget(formescolhas(this, "Caráter da solicitação",
                                   {{"RadioButton8", "Eletivo"}, {"RadioButton9", "Emergência"}}, car));
    RadioButton8 = car[0];
    RadioButton9 = car[1];
    grupos->addWidget(formescolhas(this, "Tipo de internação",
                                   {{"RadioButton10", "1 Clínica"},
                                    {"RadioButton11", "2 Cirúrgica"},
                                    {"RadioButton12", "3 Obstétrica"},
                                    {"RadioButton13", "4 Pediátrica"},
                                    {"RadioButton14", "5 Psiquiátrica"}},
                                   tipo));
    QRadioButton* doenca[2];
    grupos->addWidget(
        formescolhas(this, "Tipo doença", {{"RadioButton15", "Aguda"}, {"RadioButton16", "Crônica"}}, doenca));
    RadioButton15 = doenca[0];
    RadioButton16 = doenca[1];
    l->addLayout(grupos);

    // Row i = g*4 + r holds the names for code, description, quantity and TUSS button. The first
    // four rows are procedures and the last four are OPM, matching the member arrays.
    const char* const nomes[8][4] = {{"c13", "c14", "c15", "BitBtn28"}, {"c16", "c17", "c18", "BitBtn29"},
                                     {"c19", "c20", "c21", "BitBtn30"}, {"C40", "C41", "C42", "BitBtn39"},
                                     {"c22", "c23", "c24", "BitBtn31"}, {"c25", "c26", "c27", "BitBtn32"},
                                     {"c28", "c29", "c30", "BitBtn33"}, {"C50", "C51", "C52", "BitBtn40"}};
    auto* linhas = new QHBoxLayout;
    for (int g = 0; g < 2; ++g) {
        auto* box =
            new QGroupBox(g == 0 ? QStringLiteral("Procedimentos solicitados") : QStringLiteral("OPM solicitados"),
                          this);
        auto* gl = new QGridLayout(box);
        gl->addWidget(new QLabel(QStringLiteral("Procedimento"), box), 0, 0);
        gl->addWidget(new QLabel(QStringLiteral("Descrição"), box), 0, 1);
        gl->addWidget(new QLabel(QStringLiteral("qt.solic"), box), 0, 2);
        for (int r = 0; r < 4; ++r) {
            const int i = g * 4 + r;
            codigo[i] = formnomeia(new ui::Edit(box), nomes[i][0]);
            descricao[i] = formnomeia(new QLineEdit(box), nomes[i][1]);
            quantidade[i] = formnomeia(new QLineEdit(box), nomes[i][2]);
            const QString n = QString::number(r + 1);
            codigo[i]->setAccessibleName(QString::fromUtf8(g == 0 ? "Procedimento " : "OPM ") + n);
            descricao[i]->setAccessibleName(QStringLiteral("Descrição ") + n);
            quantidade[i]->setAccessibleName(QStringLiteral("Quantidade ") + n);
            auto* b = formbotao(box, nomes[i][3], "TUSS");
            b->setAccessibleName(QStringLiteral("TUSS ") + n);
            gl->addWidget(codigo[i], r + 1, 0);
            gl->addWidget(descricao[i], r + 1, 1);
            gl->addWidget(quantidade[i], r + 1, 2);
            gl->addWidget(b, r + 1, 3);
            gl->setColumnStretch(1, 1);
            if (g == 1) {
                // The OPM rows are typed by hand.
                b->hide();
            } else {
                // i is captured by value, so each button fills its own row.
                connect(b, &QPushButton::clicked, this, [this, i] { tuss(i); });
            }
            // Enter in a code field is consumed and moves focus to that row's quantity field.
            codigo[i]->setSwallowEnter(true);
            connect(codigo[i], &ui::Edit::enterPressed, this, [this, i] { quantidade[i]->setFocus(); });
            // The check on leaving the field runs only in the attendance editor. It is also wired
            // for the OPM rows, whose codes are then looked up in the same TUSS table.
            connect(codigo[i], &ui::Edit::exited, this, [this, i] {
                if (m_origem.editor())
                    formverificacodigo(codigo[i], descricao[i], window());
            });
        }
        linhas->addWidget(box, 1);
    }
    l->addLayout(linhas);
    auto* BitBtn26 = formbotao(this, "BitBtn26", "Impressão");
    l->addWidget(BitBtn26, 0, Qt::AlignRight);
    l->addStretch();
    connect(BitBtn26, &QPushButton::clicked, this, &Guiainternacao::BitBtn26Click);
    // A confirmed diagnosis lookup replaces the CID text; a cancelled lookup leaves it unchanged.
    connect(BitBtn27, &QPushButton::clicked, this, [this] {
        const std::optional<QString> c = escolhaconfirmada(QStringLiteral("TFrmconsultadiagnostico"));
        if (!c)
            return;
        c12->setText(*c);
        c12->setFocus();
    });
}

// Unlike the SADT rows, the quantity is not prefilled and the name is written untrimmed; focus
// moves to the quantity field.
void Guiainternacao::tuss(int linha)
{
    QString c, n;
    if (!formtuss(c, n))
        return;
    codigo[linha]->setText(c);
    descricao[linha]->setText(n);
    quantidade[linha]->setFocus();
}

// Eletivo is true unless Emergência is ticked. The type is 1-based: "3 Obstétrica" has index 2 and
// is stored as 3. The fields c6 to c9, cx4 and cy4 are not copied here; the print reads them
// straight from their widgets.
Forminternacao Guiainternacao::formulario() const
{
    Forminternacao f;
    f.carteira = c1->text();
    f.nome = c2->text();
    f.codoper = c3->text();
    f.contratado = c4->text();
    f.profissional = c5->text();
    f.qtde = c10->text();
    f.indicacao = ui::plainText(c11);
    f.cid = c12->text();
    f.ans = cans1->text();
    f.eletivo = !RadioButton9->isChecked();
    f.tipo = formmarcado(tipo, 5) + 1;
    for (int i = 0; i < 8; ++i)
        (i < 4 ? f.procedimentos : f.opm) << Linhaguia{codigo[i]->text(), descricao[i]->text(), quantidade[i]->text()};
    return f;
}

// padroesinternacao works on the struct, and its quantities and total are then written back to the
// fields. The indexing [i % 4] relies on formulario having put four rows into each list.
void Guiainternacao::BitBtn26Click()
{
    Forminternacao f = formulario();
    padroesinternacao(f);
    // The defaults stay in the fields.
    for (int i = 0; i < 8; ++i)
        quantidade[i]->setText((i < 4 ? f.procedimentos : f.opm)[i % 4].quantidade);
    c10->setText(f.qtde);
    // The copy is stored after the defaults are applied, so it matches what is printed.
    m_historico.grava(QStringLiteral("SOLIC. INT."), textointernacao(f));
    const QString hoje = formhoje();
    // The previa flag is the editor flag: the attendance editor previews the request, and the
    // guide desk prints it straight away.
    imprimelayout(
        QStringLiteral("Tfrmguiasolicinternacao"),
        [&](QDialog& j) {
            auto def = [&j](const QString& campo, const QString& valor) { definetexto(j, campo, valor); };
            def(QStringLiteral("cv"), m_origem.convcodigo());
            def(QStringLiteral("qrlconv"), m_origem.convnome(false));
            def(QStringLiteral("c1"), cans1->text());
            // These layout fields are always printed blank.
            for (const char* n : {"c2", "c3", "c4", "c7", "c8", "c10", "c27"})
                def(QString::fromLatin1(n), QString());
            def(QStringLiteral("c5"), hoje);
            def(QStringLiteral("c6"), c1->text());
            def(QStringLiteral("c9"), c2->text());
            def(QStringLiteral("c11"), cx4->text());
            def(QStringLiteral("c12"), c4->text());
            def(QStringLiteral("c13"), cy4->text());
            def(QStringLiteral("c14"), c5->text());
            def(QStringLiteral("c15"), c6->text());
            def(QStringLiteral("c16"), c7->text());
            def(QStringLiteral("c17"), c8->text());
            def(QStringLiteral("c18"), c9->text());
            // Prints "E" when Emergência is not ticked and "U" when it is.
            def(QStringLiteral("c21"), f.eletivo ? QStringLiteral("E") : QStringLiteral("U"));
            def(QStringLiteral("c22"), QString::number(f.tipo));
            def(QStringLiteral("c24"), f.qtde);
            def(QStringLiteral("c25"), f.indicacao);
            // Prints "C" when Crônica is ticked and "A" otherwise, which includes the default
            // Aguda.
            def(QStringLiteral("c26"), RadioButton16->isChecked() ? QStringLiteral("C") : QStringLiteral("A"));
            def(QStringLiteral("c29"), f.cid);
            def(QStringLiteral("cdt"), hoje);
            // For each row, field base+1 gets "22" for procedures or "19" for OPM, and stays blank
            // when the code is empty. Fields base+2, base+3 and base+4 get the code, description
            // and quantity. For example, i = 4 is the first OPM row: base "c60" gives c601 = "19"
            // and c602 = its code.
            const char* const linhas[8] = {"c30", "c40", "c50", "CX1", "c60", "c70", "c80", "CX2"};
            for (int i = 0; i < 8; ++i) {
                const Linhaguia& g = (i < 4 ? f.procedimentos : f.opm)[i % 4];
                const QString base = QString::fromLatin1(linhas[i]);
                def(base + QLatin1Char('1'),
                    g.codigo.isEmpty() ? QString() : (i < 4 ? QStringLiteral("22") : QStringLiteral("19")));
                def(base + QLatin1Char('2'), g.codigo);
                def(base + QLatin1Char('3'), g.descricao);
                def(base + QLatin1Char('4'), g.quantidade);
            }
        },
        m_origem.editor(), this);
}

// ---- "Guia SADT/SP"

Guiasadt::Guiasadt(const Origemguias& origem, Historicoguias& historico, QWidget* parent)
    : QWidget(parent), m_origem(origem), m_historico(historico)
{
    // Builds five procedure rows, named p1 to p5, d1 to d5 and q1 to q5, above the observation and
    // indication fields.
    auto* l = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("Procedimentos solicitados"), this);
    auto* gl = new QGridLayout(box);
    gl->addWidget(new QLabel(QStringLiteral("Procedimento"), box), 0, 0);
    gl->addWidget(new QLabel(QStringLiteral("Descrição"), box), 0, 1);
    gl->addWidget(new QLabel(QStringLiteral("qt.solic"), box), 0, 2);
    const char* const botoes[5] = {"BitBtn35", "BitBtn36", "BitBtn37", "BitBtn38", "BitBtn393"};
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        p[i] = new ui::Edit(box);
        p[i]->setObjectName(QStringLiteral("p") + n);
        p[i]->setAccessibleName(QStringLiteral("Procedimento ") + n);
        d[i] = new QLineEdit(box);
        d[i]->setObjectName(QStringLiteral("d") + n);
        d[i]->setAccessibleName(QStringLiteral("Descrição ") + n);
        q[i] = new QLineEdit(box);
        q[i]->setObjectName(QStringLiteral("q") + n);
        q[i]->setAccessibleName(QStringLiteral("Quantidade ") + n);
        auto* b = formbotao(box, botoes[i], "TUSS");
        b->setAccessibleName(QStringLiteral("TUSS ") + n);
        gl->addWidget(p[i], i + 1, 0);
        gl->addWidget(d[i], i + 1, 1);
        gl->addWidget(q[i], i + 1, 2);
        gl->addWidget(b, i + 1, 3);
        // A confirmed TUSS row fills the code and the name and sets the quantity to "1", then
        // returns focus to the code field.
        connect(b, &QPushButton::clicked, this, [this, i] {
            QString c, nome;
            if (!formtuss(c, nome))
                return;
            p[i]->setText(c);
            d[i]->setText(nome);
            q[i]->setText(QStringLiteral("1"));
            p[i]->setFocus();
        });
        // Enter moves focus to the quantity. Leaving the code field checks it against the TUSS
        // table, but only in the attendance editor.
        p[i]->setSwallowEnter(true);
        connect(p[i], &ui::Edit::enterPressed, this, [this, i] { q[i]->setFocus(); });
        connect(p[i], &ui::Edit::exited, this, [this, i] {
            if (m_origem.editor())
                formverificacodigo(p[i], d[i], window());
        });
    }
    gl->setColumnStretch(1, 1);
    l->addWidget(box);
    auto* f = new QFormLayout;
    // Observations and clinical indication are each capped at 90 characters.
    motivo = formcampo(f, this, "motivo", "Observações", 90);
    ed_indd = formcampo(f, this, "ed_indd", "Indicação clínica", 90);
    l->addLayout(f);
    // The CID of this guide is not asked for: the field stays empty.
    ed_cdd1 = formnomeia(new QLineEdit(this), "ed_cdd1");
    ui::limitLength(ed_cdd1, 7);
    ed_cdd1->hide();
    auto* BitBtn34 = formbotao(this, "BitBtn34", "...");
    BitBtn34->hide();
    auto* BitBtn398 = formbotao(this, "BitBtn398", "Impressão da Guia");
    l->addWidget(BitBtn398, 0, Qt::AlignRight);
    l->addStretch();
    connect(BitBtn398, &QPushButton::clicked, this, &Guiasadt::BitBtn398Click);
}

// The CID is read from the hidden field, so it is whatever that field holds, empty unless set
// elsewhere.
Formsadt Guiasadt::formulario() const
{
    Formsadt f;
    for (int i = 0; i < 5; ++i)
        f.procedimentos << Linhaguia{p[i]->text(), d[i]->text(), q[i]->text()};
    f.observacoes = motivo->text();
    f.cid = ed_cdd1->text();
    f.indicacao = ed_indd->text();
    return f;
}

// The copy is stored first, and the SADT layout is then printed straight away, with no preview.
void Guiasadt::BitBtn398Click()
{
    const Formsadt f = formulario();
    m_historico.grava(QStringLiteral("SADT"), textosadt(f));
    imprimelayout(
        QStringLiteral("Tfrmguiasadtmedico3"),
        [&](QDialog& j) {
            // Rows with an empty code are skipped and their layout fields are left untouched. The
            // fifth row's field names are all lower case, so for i = 4 the code goes to
            // "qrlcodigoamb5", while row 1 uses "qrlCodigoAMB1". An empty quantity prints as "1".
            for (int i = 0; i < 5; ++i) {
                const Linhaguia& g = f.procedimentos[i];
                if (g.codigo.isEmpty())
                    continue;
                const QString n = QString::number(i + 1);
                const bool ultima = i == 4;
                definetexto(j, (ultima ? QStringLiteral("qrltab") : QStringLiteral("qrlTab")) + n,
                            QStringLiteral("22"));
                definetexto(j, (ultima ? QStringLiteral("qrlcodigoamb") : QStringLiteral("qrlCodigoAMB")) + n,
                            g.codigo);
                definetexto(j, (ultima ? QStringLiteral("qrldescricao") : QStringLiteral("qrlDescricao")) + n,
                            g.descricao);
                definetexto(j, (ultima ? QStringLiteral("qrlqtdsolicit") : QStringLiteral("qrlQtdSolicit")) + n,
                            g.quantidade.isEmpty() ? QStringLiteral("1") : g.quantidade);
            }
            // The insurer's name is requested in its SADT form (convnome(true)), and the card
            // validity is always printed blank.
            definetexto(j, QStringLiteral("qrlNumeroCarteira"), m_origem.matconv());
            definetexto(j, QStringLiteral("qrlNomeBeneficiario"), m_origem.nomepac());
            definetexto(j, QStringLiteral("cv"), m_origem.convcodigo());
            definetexto(j, QStringLiteral("qrlconv"), m_origem.convnome(true));
            definetexto(j, QStringLiteral("qrlValidadeCarteira"), QString());
            definetexto(j, QStringLiteral("qria"), f.indicacao);
            definetexto(j, QStringLiteral("motivo"), f.observacoes);
        },
        false, this);
}

// ---- "Guia PLANTE"

Guiaplante::Guiaplante(const Origemguias& origem, Historicoguias& historico, QWidget* parent)
    : QWidget(parent), m_origem(origem), m_historico(historico)
{
    // Uses the same layout pattern as PLAMTA, with a diagnosis field in place of the condition and
    // no justification text.
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    estb = formcampo(f, this, "estb", "Estabelecimento de Saúde");
    l->addLayout(f);
    auto* grupos = new QHBoxLayout;
    grupos->addWidget(
        formescolhas(this, "Caráter da solicitação",
                     {{"RadioButton17", "Eletivo"}, {"RadioButton18", "Emergência"}, {"RadioButton19", "Urgência"}},
                     carater));
    grupos->addWidget(formescolhas(this, "Tipo de clínica",
                                   {{"RadioButton20", "Médica"},
                                    {"RadioButton21", "Cirúrgica"},
                                    {"RadioButton22", "Pediátrica"},
                                    {"RadioButton23", "Gineco Obstetricia"}},
                                   clinica));
    l->addLayout(grupos);
    auto* f2 = new QFormLayout;
    t1 = formcampo(f2, this, "t1", "Titular");
    m1 = formcampo(f2, this, "m1", "Matricula");
    diag = formcampo(f2, this, "diag", "Diagnóstico");
    auto* linha = new QHBoxLayout;
    pdt = formnomeia(new QLineEdit(this), "pdt");
    auto* BitBtn41 = formbotao(this, "BitBtn41", "TUSS", "TUSS do procedimento solicitado");
    linha->addWidget(pdt, 1);
    linha->addWidget(BitBtn41);
    auto* lpd = new QLabel(QStringLiteral("Procedimento Solicitado"), this);
    ui::rotula(lpd, pdt);
    f2->addRow(lpd, linha);
    p000 = formnomeia(new QLineEdit(this), "p000");
    p000->setAccessibleName(QStringLiteral("Descrição do procedimento"));
    f2->addRow(QString(), p000);
    l->addLayout(f2);
    auto* BitBtn42 = formbotao(this, "BitBtn42", "Impressão da guia");
    l->addWidget(BitBtn42, 0, Qt::AlignRight);
    l->addStretch();
    connect(BitBtn41, &QPushButton::clicked, this, &Guiaplante::BitBtn41Click);
    connect(BitBtn42, &QPushButton::clicked, this, &Guiaplante::BitBtn42Click);
}

// Exposes the current text of the matrícula field.
QString Guiaplante::matricula() const { return m1->text(); }

Formplante Guiaplante::formulario() const
{
    Formplante f;
    f.estab = estb->text();
    // Uses the same caption tables and index mapping as PLAMTA, so the button order here must
    // match them.
    f.carater = QString::fromUtf8(kCaraterPlano[formmarcado(carater, 3)]);
    f.tipo = QString::fromUtf8(kClinicaPlano[formmarcado(clinica, 4)]);
    f.titular = t1->text();
    f.matricula = m1->text();
    f.diagnostico = diag->text();
    f.procedimento = pdt->text();
    f.descricao = p000->text();
    return f;
}

void Guiaplante::BitBtn41Click()
{
    QString codigo, nome;
    if (!formtuss(codigo, nome))
        return;
    // Same code handling as PLAMTA: acrescentacodigo of the current text and the code, with the
    // description replaced by the trimmed name.
    pdt->setText(acrescentacodigo(pdt->text(), codigo));
    p000->setText(nome.trimmed());
    pdt->setFocus();
}

// Stores the "PLANTE" copy first, then prints the Tfrmplante layout directly, regardless of the
// editor flag.
void Guiaplante::BitBtn42Click()
{
    const Formplante f = formulario();
    m_historico.grava(QStringLiteral("PLANTE"), textoplante(f));
    imprimelayout(
        QStringLiteral("Tfrmplante"),
        [&](QDialog& j) {
            definetexto(j, QStringLiteral("pac"), m_origem.nomepac());
            definetexto(j, QStringLiteral("diag"), f.diagnostico);
            definetexto(j, QStringLiteral("proced"), f.procedimento);
            definetexto(j, QStringLiteral("mat"), f.matricula);
            definetexto(j, QStringLiteral("nasc"), m_origem.dtnas());
            definetexto(j, QStringLiteral("estab"), f.estab);
            definetexto(j, QStringLiteral("sexo"), sexoimpresso(m_origem.sexo()));
            definetexto(j, QStringLiteral("carater"), f.carater);
            definetexto(j, QStringLiteral("tipo"), f.tipo);
            definetexto(j, QStringLiteral("tit"), f.titular);
        },
        false, this);
}
