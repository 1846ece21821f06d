/*
 * The budget window collects a collection post, insurer, requester, payment form and notes, then
 * lets the user add exam, tax or procedure items with a price into `m_orcamento.itens`, which
 * `mostraitens` redraws into a fixed-size grid with the running total. `btgravarClick` checks the
 * codes and the budget, saves it through `oc::grava`, keeps the zero-padded number and clears the
 * form for the next one. The search window lists rows of `cdorcamento` either by requester name or
 * by a date period. The print window reads one budget by number and sends its lines to a report.
 * The main window hands a budget number to the print window through `lb_reg`, and the print window
 * reads the search window's choice from `sessao().retcodigo`, which it clears before opening the
 * search.
 */
#include "frontdesk/orcamento.h"

#include "attendance/camposconsulta.h"
#include "foundation/janelas.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/relatorio.h"
#include "frontdesk/campocodigo.h"
#include "frontdesk/formulario.h"
#include "frontdesk/regras/requisicao.h"
#include "platform/db/query.h"
#include "platform/print/report.h"
#include "platform/text/dates.h"
#include "platform/ui/codefield.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace oc = orcamento;

namespace {

// Converts UTF-8 literals, which carry the accented captions. Plain ASCII object names go through
// `fromLatin1` instead.
QString uorc(const char* s) { return QString::fromUtf8(s); }

// The name box beside a code field. The 220-pixel minimum width leaves room for a full name or a
// not-found message.
QLabel* rotulonomeorc(QWidget* pai, const char* objeto)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(objeto));
    l->setMinimumWidth(220);
    return l;
}

// Runs the reader `le`. No record gives nullopt, which marks the code as unknown. A found record
// always gives a string, even an empty one, after trimming the named column.
std::optional<QString> lenomeorc(const std::function<std::optional<cadastro::Registro>()>& le, const char* coluna)
{
    const std::optional<cadastro::Registro> r = le();
    if (!r)
        return std::nullopt;
    return r->texto(QString::fromLatin1(coluna)).trimmed();
}

// Binds the code to `:cd`, runs the query on `bdqhm`, and trims the named column of the first row.
// Extra rows are ignored. No rows gives nullopt.
std::optional<QString> nomeorcsql(const QString& sql, const QString& codigo, const char* coluna)
{
    const QList<QVariantMap> l = db::rows(DM().bdqhm(), sql, {{QStringLiteral("cd"), codigo}});
    if (l.isEmpty())
        return std::nullopt;
    return l.first().value(QString::fromLatin1(coluna)).toString().trimmed();
}

}  // namespace

Tfrmorcamentoexames::Tfrmorcamentoexames(QWidget* parent) : ui::Janela(parent)
{
    QVBoxLayout* raiz = Formulario::prepara(this, "frmorcamentoexames", uorc("Orçamento"));
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    // `f` appends each `linha` as the next grid row, so the call order below is the top-to-bottom
    // order on screen.
    Formulario f(this, g);
    // A code with its lookup button and its name beside it.
    auto codigo = [&](ui::CodeField*& campo, const char* nomecampo, int largura, QPushButton*& botao,
                      const char* nomebotao, const char* tecla, const char* classe, QLabel*& rotulo,
                      const char* nomerotulo, const char* legenda) {
        campo = f.codigo(nomecampo, largura);
        botao = f.botao(nomebotao, QString::fromLatin1(tecla), QString::fromLatin1(classe));
        rotulo = rotulonomeorc(this, nomerotulo);
        f.linha(uorc(legenda), {campo, botao, rotulo});
    };
    // Each call creates the code field, its lookup button with the Alt shortcut `&1`…`&5` and the
    // named search class, and the name label, all on one row.
    codigo(ed_postocoleta, "ed_postocoleta", 3, btconsultar, "btconsultar", "&1", "TFrmconsultapostocoleta",
           lb_postocoleta, "lb_postocoleta", "Posto de Coleta");
    codigo(ed_conv, "ed_conv", 2, BitBtn1, "BitBtn1", "&2", "TFrmconsultaconv", lb_conv, "lb_conv", "Convênio");
    ed_nome = f.edit("ed_nome", 40, true);
    f.linha(QStringLiteral("Requisitante"), {ed_nome});
    ed_forma = f.edit("ed_forma", 40);
    f.linha(QStringLiteral("Forma de Pagamento "), {ed_forma});
    ed_obs = f.edit("ed_obs", 40);
    f.linha(uorc("Observações"), {ed_obs});
    codigo(ed_tx, "ed_tx", 4, BitBtn4, "BitBtn4", "&3", "TFrmconsultaserv", lb_tx, "lb_tx", "Taxa/Serviço");
    codigo(ed_pd, "ed_pd", 4, BitBtn5, "BitBtn5", "&4", "TFrmconsultaproced", lb_pd, "lb_pd", "Procedimento");
    codigo(ed_exame, "ed_exame", 4, BitBtn2, "BitBtn2", "&5", "TFrmconsultaexame", lb_exame, "lb_exame",
           "Exame Solicitado");
    // Exam codes are uppercased. `ed_exame` is also left out of the digit-only filter applied to
    // the other four code fields below.
    ed_exame->setUpperCase(true);
    ed_valor = f.edit("ed_valor", 12);
    btinc = f.botao("btinc", QStringLiteral("+"));
    btinc->setToolTip(QStringLiteral("gravar"));
    btinc->setAccessibleName(QStringLiteral("Incluir item"));
    cancelexame = f.botao("cancelexame", QStringLiteral("-"));
    cancelexame->setToolTip(QStringLiteral("Excluir"));
    cancelexame->setAccessibleName(QStringLiteral("Excluir"));
    f.linha(QStringLiteral("Valor "), {ed_valor, btinc, cancelexame});

    // All `kMaxItens` rows exist from the start and are never added or removed. `mostraitens`
    // writes into them or blanks them.
    lista = new QTableWidget(oc::kMaxItens, oc::NCOLUNAS, this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->setAccessibleName(QStringLiteral("Itens do orçamento"));
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->verticalHeader()->hide();
    lista->verticalHeader()->setDefaultSectionSize(20);
    lista->setHorizontalHeaderLabels({QStringLiteral("Cód."), QStringLiteral("Descricao"), QStringLiteral("Valor"),
                                      QString(), QString(), QString()});
    // One width per column, so this array must keep exactly `NCOLUNAS` entries.
    const int larguras[oc::NCOLUNAS] = {46, 222, 135, 64, 64, 64};
    for (int c = 0; c < oc::NCOLUNAS; ++c)
        lista->setColumnWidth(c, larguras[c]);
    lista->setStyleSheet(QStringLiteral("QTableWidget { background: palette(tool-tip-base); }"));
    raiz->addWidget(lista, 1);

    auto* rodape = new QGridLayout;
    raiz->addLayout(rodape);
    Formulario r(this, rodape);
    ed_total = r.edit("ed_total");
    ed_total->setReadOnly(true);
    ed_total->setStyleSheet(QStringLiteral("color: red; font-weight: bold; background: palette(tool-tip-base);"));
    ed_ult = r.edit("ed_ult");
    ed_ult->setReadOnly(true);
    r.linha(QStringLiteral("Total"), {ed_total});
    r.linha(uorc("Último Orçamento"), {ed_ult});
    // Both stay hidden. `ed_reg` receives the number of the budget just saved. `lb_reg` holds the
    // number that the print button passes to the print window.
    ed_reg = r.oculto("ed_reg");
    lb_reg = new QLabel(this);
    lb_reg->setObjectName(QStringLiteral("lb_reg"));
    lb_reg->hide();

    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    // The buttons are created through `f` but placed in the horizontal bar `botoes`, not in the
    // grid.
    btgravar = f.botao("btgravar", QStringLiteral("&Gravar"));
    BitBtn3 = f.botao("BitBtn3", QStringLiteral("&Consultar Orc."), QStringLiteral("TFrmconsultaorcamento"));
    btcad = f.botao("btcad", uorc("&Imprimir Orçamento"), QStringLiteral("TFrmemissaoorcamento"));
    btlimpar = f.botao("btlimpar", QStringLiteral("&Limpar"));
    btsair = f.botao("btsair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btgravar, BitBtn3, btcad, btlimpar, btsair})
        botoes->addWidget(b);

    // Code fields: zero-filled, read, named beside them; an unknown code is emptied.
    ed_postocoleta->setCodeWidth(3)
        .setReader([](const QString& cd) { return requisicao::nomepostocoleta(DM().bdqhm(), cd); })
        .setMissing(QStringLiteral("Posto de Coleta não existe"))
        .setNameTarget(lb_postocoleta)
        .setLookup(recepcao::abridor(QStringLiteral("TFrmconsultapostocoleta"), this), btconsultar);
    // The insurer field is set up by the shared front-desk helper instead of the inline chain used
    // for the other codes.
    recepcao::campoconvenio(ed_conv, lb_conv, BitBtn1);
    ed_tx->setCodeWidth(4)
        .setReader([](const QString& cd) {
            return nomeorcsql(QStringLiteral("select sv_nome from cdserv where sv_codigo = :cd"), cd, "sv_nome");
        })
        .setMissing(uorc("Serviço não existe"))
        .setNameTarget(lb_tx)
        .setLookup(recepcao::abridor(QStringLiteral("TFrmconsultaserv"), this), BitBtn4);
    ed_pd->setCodeWidth(4)
        .setReader([](const QString& cd) {
            return nomeorcsql(QStringLiteral("select pd_nome from cdproced where pd_codigo = :cd"), cd, "pd_nome");
        })
        .setMissing(QStringLiteral("Procedimento não existe"))
        .setNameTarget(lb_pd)
        .setLookup(recepcao::abridor(QStringLiteral("TFrmconsultaproced"), this), BitBtn5);
    ed_exame->setCodeWidth(4)
        .setReader([](const QString& cd) { return lenomeorc([cd] { return cadastro::exame(cd); }, "ex_nome"); })
        .setMissing(QStringLiteral("Exame não existe"))
        .setNameTarget(lb_exame)
        .setLookup(recepcao::abridor(QStringLiteral("TFrmconsultaexame"), this), BitBtn2);
    for (ui::CodeField* c : {ed_postocoleta, ed_conv, ed_tx, ed_pd, ed_exame})
        c->setClearsNameWhenEmpty(true);
    // The list is typed as `ui::Edit*` because the conversion from `CodeField*` has to be spelled
    // out for the range loop.
    for (ui::Edit* e : std::initializer_list<ui::Edit*>{ed_postocoleta, ed_conv, ed_tx, ed_pd})
        campos::aceitasomente(e, campos::digito);
    // A found code resets the price so each new item starts from zero: "0,00" for an exam, "0" for
    // a tax or procedure.
    connect(ed_exame, &ui::CodeField::found, this, [this] { ed_valor->setText(QStringLiteral("0,00")); });
    connect(ed_tx, &ui::CodeField::found, this, [this] { ed_valor->setText(QStringLiteral("0")); });
    connect(ed_pd, &ui::CodeField::found, this, [this] { ed_valor->setText(QStringLiteral("0")); });
    // The price: digits and one decimal sign with at most two decimals, "." typed as ",".
    ed_valor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]*([,.][0-9]{0,2})?$")), ed_valor));
    // `textEdited` fires only on typing, not on `setText`, so this replacement does not retrigger
    // itself. The cursor is put back where it was. Example: typing "12." becomes "12,", which the
    // validator still accepts.
    connect(ed_valor, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.contains(QLatin1Char('.'))) {
            const int p = ed_valor->cursorPosition();
            ed_valor->setText(QString(t).replace(QLatin1Char('.'), QLatin1Char(',')));
            ed_valor->setCursorPosition(p);
        }
    });
    // The header fields are chained for Enter navigation. The price is added as Enter-only with a
    // jump to `btinc`, so Enter after typing a price lands on the add button.
    auto* nav = new ui::Navigator(this);
    nav->add({ed_postocoleta, ed_conv, ed_nome, ed_forma, ed_obs, ed_tx, ed_pd, ed_exame});
    nav->add(ed_valor, ui::Navigator::EnterOnly).jump(ed_valor, btinc);
    // The explicit tab order keeps Tab on the item row: tax, procedure, exam, price, then the add
    // button.
    setTabOrder(ed_tx, ed_pd);
    setTabOrder(ed_pd, ed_exame);
    setTabOrder(ed_exame, ed_valor);
    setTabOrder(ed_valor, btinc);

    connect(btinc, &QPushButton::clicked, this, &Tfrmorcamentoexames::btincClick);
    connect(cancelexame, &QPushButton::clicked, this, &Tfrmorcamentoexames::cancelexameClick);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmorcamentoexames::btgravarClick);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmorcamentoexames::btlimparClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this,
            [this] { executajanela(QStringLiteral("TFrmconsultaorcamento"), {}, this); });
    // The print window opens with its `ed_orc` preset to `lb_reg`'s text, so it shows the budget
    // saved here or, if none was saved, the last budget number.
    connect(btcad, &QPushButton::clicked, this, [this] {
        executajanela(
            QStringLiteral("TFrmemissaoorcamento"),
            [this](QDialog& j) { definetexto(j, QStringLiteral("ed_orc"), lb_reg->text()); }, this);
    });
    resize(720, 640);
    // Opening the window clears it, which shows the last budget number.
    btlimparClick();
}

// Focus starts on the collection post, the first field of the form.
void Tfrmorcamentoexames::abertura()
{
    ed_postocoleta->setFocus();
}

// Rewrites every cell of every row. A row below the item count gets that item's `celulas[c]`, and
// any other row gets an empty string. A cell that was never created is not created just to hold an
// empty text. Example: removing one of three items blanks the cells of row 2 but leaves those
// items in place. Value cells are right-aligned when first created.
void Tfrmorcamentoexames::mostraitens()
{
    const QList<oc::Item>& l = m_orcamento.itens.itens();
    for (int r = 0; r < oc::kMaxItens; ++r)
        for (int c = 0; c < oc::NCOLUNAS; ++c) {
            const QString texto = r < l.size() ? l.at(r).celulas[size_t(c)] : QString();
            QTableWidgetItem* it = lista->item(r, c);
            if (!it && texto.isEmpty())
                continue;
            if (!it) {
                it = new QTableWidgetItem;
                if (c == oc::VALOR)
                    it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                lista->setItem(r, c, it);
            }
            it->setText(texto);
        }
    ed_total->setText(oc::formatavalor(m_orcamento.itens.total()));
}

// Fills an `Entrada` from the three code fields and the price, and `adiciona` either takes it or
// returns a refusal message.
void Tfrmorcamentoexames::btincClick()
{
    oc::Entrada e;
    e.exame = ed_exame->text();
    // A name box beside an emptied code holds a message, not a name.
    e.nomeexame = e.exame.trimmed().isEmpty() ? QString() : lb_exame->text();
    e.taxa = ed_tx->text();
    e.nometaxa = e.taxa.trimmed().isEmpty() ? QString() : lb_tx->text();
    e.proced = ed_pd->text();
    e.nomeproced = e.proced.trimmed().isEmpty() ? QString() : lb_pd->text();
    e.valor = ed_valor->text();
    if (const auto recusa = m_orcamento.itens.adiciona(e)) {
        ui::mensagem(*recusa, ui::MessageKind::Warning, this);
        // The refusal is told apart by its text. The invalid-price message sends focus to the
        // price, and any other refusal sends it to the exam field.
        if (*recusa == uorc(oc::MSG_VALOR_INVALIDO))
            ed_valor->setFocus();
        else
            ed_exame->setFocus();
        return;
    }
    // On success the three codes and their names are cleared. The price keeps its text until the
    // next found code resets it.
    mostraitens();
    for (ui::Edit* c : std::initializer_list<ui::Edit*>{ed_exame, ed_tx, ed_pd})
        c->clear();
    for (QLabel* l : {lb_exame, lb_pd, lb_tx})
        l->clear();
    ed_exame->setFocus();
}

// The current row is passed as it is, including -1 when nothing is selected. `remove` decides
// whether to refuse.
void Tfrmorcamentoexames::cancelexameClick()
{
    if (const auto recusa = m_orcamento.itens.remove(lista->currentRow())) {
        ui::mensagem(*recusa, ui::MessageKind::Warning, this);
        return;
    }
    mostraitens();
    ed_exame->setFocus();
}

// The order is: re-check codes, copy the header fields into the budget, run `verifica`, save, then
// clear. Any early return leaves the form as it was.
void Tfrmorcamentoexames::btgravarClick()
{
    // The codes are read again, as leaving their fields would (a key that saves leaves none).
    if (!ed_conv->check() || !ed_postocoleta->check())
        return;
    m_orcamento.conv = ed_conv->text();
    m_orcamento.posto = ed_postocoleta->text();
    m_orcamento.requisitante = ed_nome->text();
    m_orcamento.forma = ed_forma->text();
    m_orcamento.obs = ed_obs->text();
    // `verifica` also receives the grid's current row, not just the budget.
    if (const auto falha = oc::verifica(m_orcamento, lista->currentRow())) {
        ui::mensagem(*falha, ui::MessageKind::Warning, this);
        return;
    }
    // The session's system date is used when it parses. Otherwise the server date is used.
    const QDate hoje = text::readDate(sessao().datasis);
    int numero = 0;
    try {
        numero =
            oc::grava(DM().bdqhm(), m_orcamento, hoje.isValid() ? hoje : DM().dataservidor().date(), sessao().uscodigo);
    } catch (const oc::Recusa& r) {
        ui::mensagem(r.mensagem(), ui::MessageKind::Warning, this);
        return;
    } catch (const db::DbError&) {
        ui::mensagem(uorc(oc::MSG_NAO_GRAVADO), ui::MessageKind::Error, this);
        return;
    }
    // The number is zero-padded to six digits, for example 42 becomes "000042". `m_gravado`
    // outlives the clearing below, so the print button keeps pointing at it.
    m_gravado = zerosesquerda(QString::number(numero), 6);
    ed_reg->setText(m_gravado);
    // The `true` keeps `ed_reg` holding the number just saved.
    limpa(true);
}

void Tfrmorcamentoexames::btlimparClick() { limpa(false); }

// Clears every `ui::Edit` child, including the code fields, except `ed_reg` when called after a
// save. It then resets the budget, blanks the grid and reloads the last budget number. A database
// error here is shown, and `ed_ult` is left empty.
void Tfrmorcamentoexames::limpa(bool aposgravar)
{
    for (ui::Edit* e : findChildren<ui::Edit*>())
        if (e != ed_reg || !aposgravar)
            e->clear();
    for (QLabel* l : {lb_postocoleta, lb_conv, lb_tx, lb_pd, lb_exame})
        l->clear();
    m_orcamento = oc::Orcamento();
    mostraitens();
    // `mostraitens` has just written the formatted zero total, so this leaves the total blank on
    // an empty budget instead.
    ed_total->clear();
    // Puts the selection back on the first row of the now empty grid.
    lista->setCurrentCell(0, 0);
    QString ultimo;
    try {
        ultimo = oc::ultimoorcamento(DM().bdqhm());
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    ed_ult->setText(ultimo);
    // "&Imprimir Orçamento" prints the budget this window saved; before any, the last one drawn.
    lb_reg->setText(m_gravado.isEmpty() ? ultimo : m_gravado);
}

// ---------------------------------------------------------------------------------------------

namespace {

// The search over `cdorcamento` shows at most 30 rows, and `OC_CODIGO` is the code column returned
// when a row is chosen.
ConfigConsulta consultaorcamento()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultaorcamento");
    c.titulo = QStringLiteral("Consultar Orçamentos");
    c.tabelas = QStringLiteral("cdorcamento");
    c.colunas = {{QStringLiteral("OC_CODIGO"), QStringLiteral("Codigo")},
                 {QStringLiteral("OC_DATA"), QStringLiteral("Data")},
                 {QStringLiteral("OC_REQ"), QStringLiteral("Requerente")},
                 {QStringLiteral("OC_NOME"), QStringLiteral("Servico")},
                 {QStringLiteral("OC_VALOR"), QStringLiteral("Valor")},
                 {QStringLiteral("OC_CONV"), QStringLiteral("Conv")},
                 {QStringLiteral("OC_FORMA"), QStringLiteral("Forma pagto")},
                 {QStringLiteral("OC_OBS"), QStringLiteral("Obs")},
                 {QStringLiteral("OC_USUARIO"), QStringLiteral("USU")},
                 {QStringLiteral("OC_EXAME"), QStringLiteral("OC_EXAME")},
                 {QStringLiteral("OC_PROCED"), QStringLiteral("Proced")},
                 {QStringLiteral("OC_TAXA"), QStringLiteral("Taxa")}};
    c.rotulobusca = QStringLiteral("Requisitante");
    c.maximo = 30;
    c.campocodigo = QStringLiteral("OC_CODIGO");
    c.sairpadrao = false;
    c.novapesquisa = NovaPesquisa::Ausente;
    c.aviso = QStringLiteral("Clique Duplo para escolher o orçamento");
    return c;
}

}  // namespace

// The generic search gets a period box next to the name field. The search button and Enter in the
// name field both run `btgravarClick`. The exit button is renamed `BitBtn1`.
TFrmconsultaorcamento::TFrmconsultaorcamento(QWidget* parent) : TFrmconsulta(consultaorcamento(), parent)
{
    EditNome->setUpperCase(true);
    EditNome->setSwallowEnter(true);
    btsair->setObjectName(QStringLiteral("BitBtn1"));
    ed_dtinicio = criacampodata(this, QStringLiteral("ed_dtinicio"));
    ed_dtfinal = criacampodata(this, QStringLiteral("ed_dtfinal"));
    auto* periodo = new QGroupBox(QStringLiteral("Informe o Período"), this);
    auto* lp = new QHBoxLayout(periodo);
    lp->addWidget(ed_dtinicio);
    auto* a = new QLabel(QStringLiteral("a"), periodo);
    ui::rotula(a, ed_dtfinal);
    lp->addWidget(a);
    lp->addWidget(ed_dtfinal);
    ed_dtinicio->setAccessibleName(QStringLiteral("Data inicial"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("OU"), this));
    linha->addWidget(periodo);
    linha->addStretch();
    areaextra()->addLayout(linha);
    btgravar = new QPushButton(QStringLiteral("&Consultar"), this);
    btgravar->setObjectName(QStringLiteral("btgravar"));
    barrabotoes()->insertWidget(0, btgravar);
    connect(btgravar, &QPushButton::clicked, this, &TFrmconsultaorcamento::btgravarClick);
    connect(EditNome, &ui::Edit::enterPressed, this, &TFrmconsultaorcamento::btgravarClick);
}

// Each time the window is shown, both period dates reset to today.
void TFrmconsultaorcamento::mostrou()
{
    const QDate hoje = QDate::currentDate();
    ed_dtinicio->setValue(hoje);
    ed_dtfinal->setValue(hoje);
}

void TFrmconsultaorcamento::ativa() { EditNome->setFocus(); }

// A double click closes with the current row only when one is selected.
void TFrmconsultaorcamento::duploclique()
{
    if (linhaatual() >= 0)
        btsairClick();
}

// A non-empty name searches by the uppercased name, and otherwise both dates must be valid to
// search by period. Example: empty name, valid start, invalid end gives "Data Inválida !".
void TFrmconsultaorcamento::btgravarClick()
{
    const QString nome = EditNome->text().trimmed();
    const QDate d1 = ed_dtinicio->value();
    const QDate d2 = ed_dtfinal->value();
    if (nome.isEmpty() && (!d1.isValid() || !d2.isValid())) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
        return;
    }
    // This period check runs even when a name is given, so the period fields also gate a name
    // search.
    if (const auto falha = oc::verificaperiodo(d1, d2)) {
        ui::mensagem(*falha, ui::MessageKind::Warning, this);
        return;
    }
    if (!nome.isEmpty())
        abre(oc::sqlpesquisa(true), {{QStringLiteral("nome"), nome.toUpper()}});
    else
        abre(oc::sqlpesquisa(false), {{QStringLiteral("ini"), d1}, {QStringLiteral("fim"), d2}});
}

// ---------------------------------------------------------------------------------------------

TFrmemissaoorcamento::TFrmemissaoorcamento(QWidget* parent) : ui::Janela(parent)
{
    // Prints a budget chosen by number, typed or picked through the search window, and shows its
    // requester and date.
    QVBoxLayout* raiz = Formulario::prepara(this, "frmemissaoorcamento", uorc("Impressão do Orçamento"));
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    Formulario f(this, g);
    ed_orc = f.edit("ed_orc", 6);
    campos::aceitasomente(ed_orc, campos::digito);
    f.linha(uorc("No. Orçamento"), {ed_orc});
    ed_req = f.edit("ed_req");
    ed_req->setReadOnly(true);
    f.linha(QStringLiteral("Requisitante"), {ed_req});
    ed_data = f.edit("ed_data");
    ed_data->setReadOnly(true);
    f.linha(QStringLiteral("Data"), {ed_data});
    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btimp = f.botao("btimp", QStringLiteral("Confirmar"));
    btconsultar = f.botao("btconsultar", QStringLiteral("&Consultar"), QStringLiteral("TFrmconsultaorcamento"));
    btsair = f.botao("btsair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btimp, btconsultar, btsair})
        botoes->addWidget(b);
    // Clicking the number clears it along with the shown requester and date, so a new number
    // starts fresh.
    connect(ed_orc, &ui::Edit::clicked, this, [this] {
        ed_orc->clear();
        ed_req->clear();
        ed_data->clear();
    });
    connect(ed_orc, &ui::Edit::enterPressed, btimp, [this] { btimp->setFocus(); });
    ed_orc->setSwallowEnter(true);
    connect(btimp, &QPushButton::clicked, this, &TFrmemissaoorcamento::btimpClick);
    connect(btconsultar, &QPushButton::clicked, this, &TFrmemissaoorcamento::btconsultarClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmemissaoorcamento::abertura()
{
    ed_orc->setFocus();
}

// `retcodigo` is cleared first, so a search closed without a choice leaves `ed_orc` empty instead
// of holding an earlier code.
void TFrmemissaoorcamento::btconsultarClick()
{
    sessao().retcodigo.clear();
    executajanela(QStringLiteral("TFrmconsultaorcamento"), {}, this);
    ed_orc->setText(sessao().retcodigo.trimmed());
    ed_orc->setFocus();
}

// An empty number is refused. The budget and the server time are read in one `try`, so a database
// error in either stops here. A missing budget gives a warning.
void TFrmemissaoorcamento::btimpClick()
{
    if (ed_orc->text().trimmed().isEmpty()) {
        ui::mensagem(uorc(oc::MSG_SEM_NUMERO), ui::MessageKind::Warning, this);
        return;
    }
    std::optional<oc::Impressao> o;
    QString emissao;
    try {
        o = oc::leorcamento(DM().bdqhm(), ed_orc->text());
        const QString hora = horaservidor();
        // The issue stamp is the session date, a space and the server time.
        emissao = sessao().datasis + QLatin1Char(' ') + hora;
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    if (!o) {
        ui::mensagem(uorc(oc::MSG_NAO_EXISTE), ui::MessageKind::Warning, this);
        return;
    }
    ed_req->setText(o->requisitante);
    ed_data->setText(o->data);
    const QList<oc::LinhaImpressao> linhas = oc::linhasimpressao(*o, emissao);
    // The orientation is a session-wide value and stays "R" after this print.
    sessao().orientacao = QStringLiteral("R");
    print::Report rel;
    rel.setTitle(uorc("Impressão do Orçamento"));
    // `linhas` is captured by value, so the report still has the lines after this method returns.
    // Each line is printed in Courier New at its own point size and weight, one line per entry.
    rel.onPrint = [linhas](print::Canvas& c) {
        for (const oc::LinhaImpressao& l : linhas) {
            c.setFont(QStringLiteral("Courier New"), l.pontos);
            c.setBold(l.negrito);
            c.print(l.texto);
            c.newLine();
        }
    };
    configurarelatorioa4(rel, this);
    btsair->setFocus();
}
