/*
 * ModeloConsulta feeds a grid with search results in one of two ways: through the Qt query model
 * (abre), or by holding the values itself in accumulating mode. In accumulating mode the rows are
 * either read in blocks from a prepared cursor as the grid scrolls (lista, fetchMore) or merged in
 * sorted order from whole result sets (iniciaacumulo, acumula). The values live in m_blocos,
 * m_linhas points at each stored row's first value, and m_lista maps a grid row to a stored row,
 * so sorting and merging move only ints. TFrmconsulta is a search dialog built from a
 * ConfigConsulta: on each change of the typed text it builds a select from the configuration and
 * opens it in the model. Because processEvents lets keys and clicks run in the middle of a search,
 * the flags m_pesquisando, m_pendente, m_confirmapendente, m_geracao, m_parar and m_fechada
 * coordinate typing, long work and confirming. On confirm, the current row's code and name are
 * written to the session.
 */
#include "foundation/consulta.h"
#include "platform/db/comeco.h"
#include "platform/ui/limite.h"

#include "foundation/funcoesestacao.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/text/dates.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {

// Rows read at a time from a list being read: the first screens, then as the grid scrolls.
constexpr int kBloco = 256;

}  // namespace

// ---------------------------------------------------------------------------------------------
// ModeloConsulta

void ModeloConsulta::abre(const QSqlDatabase& db, const QString& sql, const QVariantMap& parametros)
{
    // Any earlier cursor, accumulated rows and query are dropped first, so two results are never
    // mixed.
    fecha();
    // The grid moves back and forth over the rows: the driver keeps the fetched rows.
    db::Query q(db);
    q.scrollable().sql(sql);
    // Each parameter is bound by its key, so the statement must use the same names as the map keys
    // (for example ":pesquisa").
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    // From here on the model reads its rows from this executed query.
    setQuery(std::move(q.raw()));
    // The rows fetched at once end on a failed fetch as on the last row: only the error tells.
    if (lastError().isValid())
        throw db::DbError(lastError());
    // Both the model and the query it holds may carry the error, so both are checked.
    if (query().lastError().isValid())
        throw db::DbError(query().lastError());
    // This is reached only when nothing was thrown; a failed open leaves the model closed, because
    // fecha already ran.
    m_aberto = true;
}

// The first block is read before the model reset starts, so an open or fetch that throws leaves
// the model in the closed state fecha left it in.
void ModeloConsulta::lista(const QSqlDatabase& db, const QString& sql, const QVariantMap& parametros)
{
    fecha();
    // The prepared statement obtained for this database and statement text is opened with the new
    // parameters.
    db::Preparada& p = m_preparadas(db, sql);
    p.open(parametros);
    QList<QVariant> linhas;
    const int n = p.fetch(kBloco, linhas);
    beginResetModel();
    m_acumulo = true;
    m_ordem.clear();
    m_comando = sql;
    m_campos = QSqlRecord();
    const QStringList nomes = p.columns();
    for (const QString& nome : nomes)
        m_campos.append(QSqlField(nome));
    // The column count is kept on its own because guarda divides the flat value list by it.
    m_ncolunas = int(nomes.size());
    guarda(std::move(linhas));
    m_lista.resize(n);
    // The first n stored rows are shown in read order: n = 256 gives the places 0..255.
    std::iota(m_lista.begin(), m_lista.end(), 0);
    // The cursor is kept only while the statement is still open; a null cursor is what makes
    // canFetchMore false.
    m_cursor = p.isOpen() ? &p : nullptr;
    m_aberto = true;
    endResetModel();
}

void ModeloConsulta::fecha()
{
    // The cursor is closed before the rows go, so no later fetchMore can read into a cleared
    // model.
    if (m_cursor) {
        m_cursor->close();
        m_cursor = nullptr;
    }
    // The accumulated state is cleared inside its own reset, so views drop their rows before the
    // pointers into m_blocos vanish.
    if (m_acumulo) {
        beginResetModel();
        m_acumulo = false;
        m_blocos.clear();
        m_linhas.clear();
        m_chaves.clear();
        m_lista.clear();
        m_campos = QSqlRecord();
        endResetModel();
    }
    // clear() empties the QSqlQueryModel part in either mode, so both modes end empty.
    clear();
    m_aberto = false;
}

void ModeloConsulta::buscatudo()
{
    // In accumulating mode each call reads one block of kBloco rows, until the cursor closes or a
    // fetch fails.
    while (canFetchMore())
        fetchMore();
}

void ModeloConsulta::iniciaacumulo(const QString& ordem, const QString& comando, const QStringList& nomes)
{
    // This starts an empty list that has no cursor: rows arrive only through acumula, and the
    // column named by ordem orders them.
    fecha();
    beginResetModel();
    m_acumulo = true;
    m_ordem = ordem;
    m_comando = comando;
    for (const QString& nome : nomes)
        m_campos.append(QSqlField(nome));
    m_ncolunas = int(nomes.size());
    m_aberto = true;
    endResetModel();
}

qsizetype ModeloConsulta::guarda(QList<QVariant>&& valores)
{
    // Only whole rows are indexed. For example, 10 values with 3 columns give 3 rows and the last
    // value is never reached; with 0 columns nothing is stored.
    const qsizetype n = m_ncolunas > 0 ? valores.size() / m_ncolunas : 0;
    if (n == 0)
        return 0;
    // The block's values stay where they were read: moving the list into the vector moves no value.
    m_blocos.push_back(std::move(valores));
    const QVariant* v = m_blocos.back().constData();
    // Row r starts at value r * m_ncolunas of the stored block; m_linhas keeps that start so bruto
    // can index a column directly.
    for (qsizetype r = 0; r < n; ++r)
        m_linhas.append(v + r * m_ncolunas);
    return n;
}

void ModeloConsulta::acumula(QSqlQuery& q)
{
    // The whole executed query is read into a flat list under its own column names, then merged
    // like any other block.
    const QSqlRecord campos = q.record();
    QStringList nomes;
    for (int i = 0; i < campos.count(); ++i)
        nomes << campos.fieldName(i);
    QList<QVariant> valores;
    while (q.next())
        for (int i = 0; i < nomes.size(); ++i)
            valores.append(q.value(i));
    // next() also returns false on a failed read, so an error throws here before anything is
    // merged.
    if (q.lastError().isValid())
        throw db::DbError(q.lastError());
    acumula(nomes, std::move(valores));
}

void ModeloConsulta::acumula(const QStringList& nomes, QList<QVariant> valores)
{
    // Values are kept as read, row after row; the list's order is a list of their places. Each row's
    // sort key is read once: names are stored in upper case without accents, so code-unit order is
    // the database's order.
    const int ncolunas = int(nomes.size());
    // The sort column is matched by name in any case. If none matches, c equals ncolunas and every
    // key in this block is empty; an empty key sorts before any other.
    int c = 0;
    while (c < ncolunas && nomes.at(c).compare(m_ordem, Qt::CaseInsensitive) != 0)
        ++c;
    // Keys are kept for every row ever merged, indexed by stored row number, so primeiro is the
    // stored number of this block's first row.
    const int primeiro = int(m_chaves.size());
    const qsizetype n = ncolunas > 0 ? valores.size() / ncolunas : 0;
    for (qsizetype r = 0; r < n; ++r)
        m_chaves.append(c < ncolunas ? valores.at(r * ncolunas + c).toString() : QString());
    if (n == 0)
        return;
    // m_ncolunas is set before guarda so the block is split by its own column count.
    m_ncolunas = ncolunas;
    guarda(std::move(valores));
    QList<int> novos(m_chaves.size() - primeiro);
    std::iota(novos.begin(), novos.end(), primeiro);
    const auto menor = [this](int a, int b) { return m_chaves.at(a) < m_chaves.at(b); };
    // stable_sort keeps read order among equal keys: keys B, A, B for stored rows 5, 6, 7 give 6,
    // 5, 7.
    std::stable_sort(novos.begin(), novos.end(), menor);
    // On the first non-empty block there is nothing to merge with: the sorted block becomes the
    // list, and the columns are taken from it under a reset.
    if (m_lista.isEmpty()) {
        beginResetModel();
        m_campos = QSqlRecord();
        for (const QString& nome : nomes)
            m_campos.append(QSqlField(nome));
        m_ncolunas = ncolunas;
        m_lista = std::move(novos);
        endResetModel();
        return;
    }
    // Each new row goes after the rows with its name already listed: rows found earlier come first
    // among equal names. The places are found by halving, the rows between them moved as blocks.
    QList<int> lugares(novos.size());
    auto de = m_lista.cbegin();
    // Because novos is sorted, each search starts at the previous place, so the places never go
    // down; lugares[j] counts the old rows before new row j. Old keys A, C and new keys B, D give
    // places 1 and 2.
    for (qsizetype j = 0; j < novos.size(); ++j) {
        de = std::upper_bound(de, m_lista.cend(), novos.at(j), menor);
        lugares[j] = int(de - m_lista.cbegin());
    }
    // The layout signals bracket both the list change and the moving of persistent indexes, so
    // views keep their current row and selection across the merge.
    emit layoutAboutToBeChanged();
    QList<int> junto(m_lista.size() + novos.size());
    auto para = junto.begin();
    qsizetype i = 0;
    // For each new row, the old rows up to its place are copied and then the new row; the old rows
    // left over follow. A, C merged with B, D gives A, B, C, D.
    for (qsizetype j = 0; j < novos.size(); ++j) {
        para = std::copy(m_lista.cbegin() + i, m_lista.cbegin() + lugares.at(j), para);
        i = lugares.at(j);
        *para++ = novos.at(j);
    }
    std::copy(m_lista.cbegin() + i, m_lista.cend(), para);
    m_lista = std::move(junto);
    // The rows on screen keep their identity: a row moves down by the new rows placed before it.
    const QModelIndexList antes = persistentIndexList();
    QModelIndexList depois;
    depois.reserve(antes.size());
    for (const QModelIndex& x : antes) {
        // antesdele counts the places not above the old row. Old row 1 (C) with places 1 and 2
        // gives 1, so C moves to row 2.
        const auto antesdele = std::upper_bound(lugares.cbegin(), lugares.cend(), x.row()) - lugares.cbegin();
        depois << index(x.row() + int(antesdele), x.column());
    }
    changePersistentIndexList(antes, depois);
    emit layoutChanged();
}

int ModeloConsulta::rowCount(const QModelIndex& pai) const
{
    // The model is flat, so a valid parent has no rows.
    if (m_acumulo)
        return pai.isValid() ? 0 : int(m_lista.size());
    return QSqlQueryModel::rowCount(pai);
}

int ModeloConsulta::columnCount(const QModelIndex& pai) const
{
    if (m_acumulo)
        return pai.isValid() ? 0 : m_campos.count();
    return QSqlQueryModel::columnCount(pai);
}

bool ModeloConsulta::canFetchMore(const QModelIndex& pai) const
{
    // Only a held cursor offers more rows; acumula never sets one, so a merged list is complete as
    // it stands.
    if (m_acumulo)
        return !pai.isValid() && m_cursor;
    return QSqlQueryModel::canFetchMore(pai);
}

void ModeloConsulta::fetchMore(const QModelIndex& pai)
{
    if (!m_acumulo) {
        QSqlQueryModel::fetchMore(pai);
        return;
    }
    if (pai.isValid() || !m_cursor)
        return;
    QList<QVariant> linhas;
    int n = 0;
    try {
        // A failing fetch drops the cursor so no further fetch is tried, and the error is sent
        // through falhou instead of being thrown into the view's scrolling.
        n = m_cursor->fetch(kBloco, linhas);
    } catch (const db::DbError& e) {
        m_cursor = nullptr;
        emit falhou(e.text());
        return;
    }
    // Once the statement has closed, the cursor is dropped and the grid stops asking for more.
    if (!m_cursor->isOpen())
        m_cursor = nullptr;
    if (n == 0)
        return;
    // The rows come in the list's order: each row's place is its place in the list.
    const int primeiro = int(m_lista.size());
    // With 256 rows present and 100 read, the inserted rows are 256..355.
    beginInsertRows(QModelIndex(), primeiro, primeiro + n - 1);
    guarda(std::move(linhas));
    for (int i = 0; i < n; ++i)
        m_lista.append(primeiro + i);
    endInsertRows();
}

QVariant ModeloConsulta::headerData(int secao, Qt::Orientation o, int papel) const
{
    const QVariant v = QSqlQueryModel::headerData(secao, o, papel);
    // Headers set through setHeaderData are kept. Only a missing header, or the bare section
    // number plus one, is replaced by the field name.
    if (m_acumulo && o == Qt::Horizontal && papel == Qt::DisplayRole && secao < m_campos.count() &&
        (!v.isValid() || v.toString() == QString::number(secao + 1)))
        return m_campos.fieldName(secao);
    return v;
}

QVariant ModeloConsulta::bruto(int linha, int c) const
{
    // The raw value is found through two maps: m_lista takes a grid row to a stored row, and
    // m_linhas takes a stored row to its first value. A row or column out of range gives an
    // invalid QVariant.
    if (m_acumulo)
        return linha >= 0 && linha < m_lista.size() && c >= 0 && c < m_ncolunas ? m_linhas.at(m_lista.at(linha))[c]
                                                                                : QVariant();
    return QSqlQueryModel::data(index(linha, c), Qt::DisplayRole);
}

int ModeloConsulta::coluna(const QString& campo) const
{
    // Both lookups give -1 for an unknown field.
    return m_acumulo ? m_campos.indexOf(campo) : record().indexOf(campo);
}

QVariant ModeloConsulta::valor(int linha, const QString& campo) const
{
    const int c = coluna(campo);
    // The row is checked against the rows already present, so a row not yet fetched gives an
    // invalid value and nothing is read.
    if (c < 0 || linha < 0 || linha >= rowCount())
        return QVariant();
    return bruto(linha, c);
}

QString ModeloConsulta::texto(int linha, const QString& campo) const
{
    const QVariant v = valor(linha, campo);
    // Dates and date-times are written as their date through text::dateText; everything else goes
    // through formata.
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
        const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
        return text::dateText(d);
    }
    return formata(v);
}

QString ModeloConsulta::formata(const QVariant& v)
{
    // Both null and invalid values give an empty text.
    if (v.isNull() || !v.isValid())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
        return d == text::kNoDate ? QString() : text::dateText(d);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        // Six decimals, then trailing zeros and a bare point are removed, and a comma marks the
        // decimals: 2.5 gives "2.500000", then "2.5", then "2,5"; 3.0 gives "3".
        QString s = QString::number(v.toDouble(), 'f', 6);
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
        }
        return s.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

QVariant ModeloConsulta::data(const QModelIndex& indice, int papel) const
{
    if (papel == Qt::DisplayRole)
        return formata(bruto(indice.row(), indice.column()));
    if (papel == Qt::TextAlignmentRole) {
        const int t = bruto(indice.row(), indice.column()).typeId();
        // Numeric values are right-aligned.
        if (t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong)
            return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    // In accumulating mode the edit role gives the raw value and any other role gives nothing.
    if (m_acumulo)
        return papel == Qt::EditRole ? bruto(indice.row(), indice.column()) : QVariant();
    return QSqlQueryModel::data(indice, papel);
}

// ---------------------------------------------------------------------------------------------
// Helpers

QString textobusca(const QString& texto, bool curingas)
{
    static const QRegularExpression curinga(QStringLiteral("[%_]"));
    // Without wildcards, or when wildcards are not wanted, the whole text goes through
    // tiraacentos. The blanks at the end of the typed text are counted and appended to the result,
    // so two trailing blanks give two appended blanks. An empty result is returned as it is.
    if (!curingas || !texto.contains(curinga)) {
        QString r = tiraacentos(texto);
        if (r.isEmpty())
            return r;
        qsizetype n = 0;
        while (n < texto.size() && texto.at(texto.size() - 1 - n) == QLatin1Char(' '))
            ++n;
        return r + QString(n, QLatin1Char(' '));
    }
    // Each piece between the wildcards is searched as the registry stores names; the blanks before a
    // piece are part of what is searched.
    const auto trecho = [](const QString& t) {
        qsizetype antes = 0;
        while (antes < t.size() && t.at(antes) == QLatin1Char(' '))
            ++antes;
        // The leading blanks of a piece are set aside and put back in front of the converted rest.
        return QString(antes, QLatin1Char(' ')) + textobusca(t.mid(antes));
    };
    QString r;
    qsizetype de = 0;
    for (auto m = curinga.globalMatch(texto); m.hasNext();) {
        const QRegularExpressionMatch c = m.next();
        // Pieces are rejoined with the matched wildcard between them: "AB%CD" gives trecho("AB") +
        // "%" + trecho("CD").
        r += trecho(texto.mid(de, c.capturedStart() - de)) + c.captured();
        de = c.capturedEnd();
    }
    return r + trecho(texto.mid(de));
}

ui::DateField* criacampodata(QWidget* pai, const QString& nome)
{
    auto* e = new ui::DateField(pai);
    e->setObjectName(nome);
    return e;
}

bool campodatavazio(const ui::Edit* campo) { return campo->displayText() == text::kEmptyDate; }

QDate datadocampo(const ui::Edit* campo) { return text::readDate(campo->displayText()); }

// ---------------------------------------------------------------------------------------------
// TFrmconsulta

TFrmconsulta::TFrmconsulta(ConfigConsulta config, QWidget* parent) : ui::Janela(parent), m_config(std::move(config))
{
    // The object name is the configured class without its first character.
    setObjectName(m_config.classe.mid(1));
    setWindowTitle(m_config.titulo);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);

    EditNome = new ui::Edit(this);
    EditNome->setObjectName(QStringLiteral("EditNome"));
    EditNome->setUpperCase(true);
    // The length is limited only when maximo is positive.
    if (m_config.maximo > 0)
        ui::limitLength(EditNome, m_config.maximo);
    lb_busca = new QLabel(m_config.rotulobusca, this);
    lb_busca->setObjectName(QStringLiteral("lb_busca"));
    ui::rotula(lb_busca, EditNome);
    auto* linhabusca = new QHBoxLayout;
    linhabusca->addWidget(lb_busca);
    linhabusca->addWidget(EditNome, 1);
    lay->addLayout(linhabusca);
    // EditNome always exists, so later code uses it without a null check; when no search field is
    // configured it is only hidden.
    if (!m_config.campobusca) {
        EditNome->hide();
        lb_busca->hide();
    }

    // m_extra is an empty layout placed between the search line and the groups.
    m_extra = new QVBoxLayout;
    lay->addLayout(m_extra);

    auto* grupos = new QHBoxLayout;
    // With caixabusca and at least two searches, a check box picks between the first two: checked
    // means search 0, unchecked means search 1. Otherwise, more than one search gets a radio group
    // whose ids are the search indexes, with the first one checked. A single search shows neither.
    if (m_config.caixabusca && m_config.buscas.size() >= 2) {
        caixabusca = new QCheckBox(m_config.grupobuscas, this);
        caixabusca->setObjectName(m_config.nomegrupobuscas);
        caixabusca->setChecked(true);
        grupos->addWidget(caixabusca);
        connect(caixabusca, &QCheckBox::clicked, this, [this] {
            if (m_config.buscafoca)
                EditNome->setFocus();
            buscaalterada();
        });
    } else if (m_config.buscas.size() > 1) {
        grupobuscas = new QGroupBox(m_config.grupobuscas, this);
        grupobuscas->setObjectName(m_config.nomegrupobuscas);
        auto* gl = new QHBoxLayout(grupobuscas);
        m_buscas = new QButtonGroup(this);
        for (int i = 0; i < m_config.buscas.size(); ++i) {
            auto* r = new QRadioButton(m_config.buscas[i].rotulo, grupobuscas);
            r->setObjectName(m_config.buscas[i].nome);
            m_buscas->addButton(r, i);
            gl->addWidget(r);
        }
        m_buscas->button(0)->setChecked(true);
        connect(m_buscas, &QButtonGroup::idClicked, this, [this](int) {
            if (m_config.buscafoca)
                EditNome->setFocus();
            buscaalterada();
        });
        grupos->addWidget(grupobuscas);
    }
    if (!m_config.filtros.isEmpty()) {
        grupofiltros = new QGroupBox(m_config.grupofiltros, this);
        grupofiltros->setObjectName(m_config.nomegrupofiltros);
        auto* gl = new QHBoxLayout(grupofiltros);
        m_filtros = new QButtonGroup(this);
        for (int i = 0; i < m_config.filtros.size(); ++i) {
            auto* r = new QRadioButton(m_config.filtros[i].rotulo, grupofiltros);
            r->setObjectName(m_config.filtros[i].nome);
            m_filtros->addButton(r, i);
            gl->addWidget(r);
        }
        // The initial filter is chosen by its index in filtros.
        m_filtros->button(m_config.filtroinicial)->setChecked(true);
        connect(m_filtros, &QButtonGroup::idClicked, this, [this](int) {
            // A change of filter runs the search again only when filtrorepesquisa is set.
            if (m_config.filtrorepesquisa)
                pesquisa();
        });
        grupos->addWidget(grupofiltros);
    }
    grupos->addStretch();
    lay->addLayout(grupos);

    m_pilha = new QStackedWidget(this);
    DBGrid1 = new QTableView(m_pilha);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(m_config.titulo.trimmed());
    DBGrid1->setModel(&m_modelo);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setTabKeyNavigation(false);
    // Each row is the font height plus 6 pixels high.
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->verticalHeader()->hide();
    m_pilha->addWidget(DBGrid1);
    lay->addWidget(m_pilha, 1);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { duploclique(); });
    connect(DBGrid1, &QTableView::clicked, this, [this] { cliquelinha(); });

    if (!m_config.aviso.isEmpty()) {
        lb_aviso = new QLabel(m_config.aviso, this);
        lb_aviso->setObjectName(QStringLiteral("lb_aviso"));
        lay->addWidget(lb_aviso);
    }

    m_botoes = new QHBoxLayout;
    if (m_config.novapesquisa != NovaPesquisa::Ausente) {
        btnovapesquisa = new QToolButton(this);
        btnovapesquisa->setObjectName(QStringLiteral("btnovapesquisa"));
        btnovapesquisa->setText(QStringLiteral("&Nova Pesquisa"));
        btnovapesquisa->setAccessibleName(QStringLiteral("Nova Pesquisa"));
        // A speed button: it leaves the focus where it was.
        btnovapesquisa->setFocusPolicy(Qt::NoFocus);
        m_botoes->addWidget(btnovapesquisa);
        connect(btnovapesquisa, &QToolButton::clicked, this, &TFrmconsulta::btnovapesquisaClick);
    }
    m_botoes->addStretch();
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    btsair->setAutoDefault(false);
    // autoDefault is off so focus alone never makes btsair the default button; it is the default
    // only when sairpadrao is set.
    btsair->setDefault(m_config.sairpadrao);
    m_botoes->addWidget(btsair);
    lay->addLayout(m_botoes);
    connect(btsair, &QPushButton::clicked, this, &TFrmconsulta::btsairClick);

    // Every text change goes through digitou, which folds together the changes typed during a
    // search.
    connect(EditNome, &QLineEdit::textChanged, this, [this] { digitou(); });
    // Errors while reading blocks during scrolling are shown as error messages.
    connect(&m_modelo, &ModeloConsulta::falhou, this,
            [this](const QString& texto) { ui::mensagem(texto, ui::MessageKind::Error, this); });
    resize(780, 480);
}

QString TFrmconsulta::selecao() const
{
    QStringList campos;
    // Fields are taken in first-seen order, skipping empty names and names repeated in any case.
    // Grid columns come first, so their positions match m_config.colunas in mostracolunas. Columns
    // CODIGO and NOME with campocodigo "codigo" give "select CODIGO, NOME from " plus the tables.
    auto junta = [&campos](const QString& c) {
        if (!c.isEmpty() && !campos.contains(c, Qt::CaseInsensitive))
            campos << c;
    };
    for (const ColunaGrade& c : m_config.colunas)
        junta(c.campo);
    for (const QString& c : m_config.outros)
        junta(c);
    junta(m_config.campocodigo);
    junta(m_config.camponome);
    return QStringLiteral("select ") + campos.join(QStringLiteral(", ")) + QStringLiteral(" from ") + m_config.tabelas;
}

int TFrmconsulta::busca() const
{
    if (caixabusca)
        return caixabusca->isChecked() ? 0 : 1;
    // With no radio checked, checkedId is -1, which becomes 0.
    if (m_buscas)
        return qMax(0, m_buscas->checkedId());
    return 0;
}

void TFrmconsulta::definebusca(int indice)
{
    // With the check box, any index other than 0 unchecks it; with radios, an index that has no
    // button is ignored.
    if (caixabusca)
        caixabusca->setChecked(indice == 0);
    else if (m_buscas && m_buscas->button(indice))
        m_buscas->button(indice)->setChecked(true);
}

int TFrmconsulta::filtro() const { return m_filtros ? qMax(0, m_filtros->checkedId()) : 0; }

void TFrmconsulta::definefiltro(int indice)
{
    if (m_filtros && m_filtros->button(indice))
        m_filtros->button(indice)->setChecked(true);
}

void TFrmconsulta::textoalterado() { pesquisa(); }

void TFrmconsulta::digitou()
{
    // A change that arrives while a search runs (through processEvents) only sets m_pendente, and
    // the outer loop searches again with the latest text. Typing "AB" quickly runs "A"; if "B"
    // arrives during it, the loop runs once more for "AB".
    if (m_pesquisando) {
        m_pendente = true;
        return;
    }
    m_pesquisando = true;
    do {
        m_pendente = false;
        textoalterado();
        // Keys typed while that search ran come in now; each only marks the text as changed, so
        // the texts they replaced are never searched.
        if (!m_fechada)
            QCoreApplication::processEvents();
    } while (m_pendente && !m_fechada);
    m_pesquisando = false;
    // An Enter typed ahead confirms the row of the whole text, now that its search has run.
    if (m_confirmapendente && !m_fechada) {
        m_confirmapendente = false;
        btsairClick();
    }
}

bool TFrmconsulta::continua()
{
    // Long work calls this between steps. It lets events run, then says to go on only if Esc has
    // not stopped it, the window is still open, no other list was opened or closed (m_geracao
    // unchanged) and no newer text is waiting.
    const quint64 g = m_geracao;
    QCoreApplication::processEvents();
    return !m_parar && !m_fechada && g == m_geracao && !(m_pesquisando && m_pendente);
}

void TFrmconsulta::iniciademorada()
{
    m_parar = false;
    // The busy cursor is set only once however often this is called, so a single restore in
    // terminademorada matches it.
    if (!m_demorada)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    m_demorada = true;
}

void TFrmconsulta::terminademorada()
{
    if (m_demorada)
        QApplication::restoreOverrideCursor();
    m_demorada = false;
    m_parar = false;
}

// By default any text may be searched, complementa adds no condition, and the order comes from the
// configuration.
bool TFrmconsulta::podepesquisar(const QString&) { return true; }

void TFrmconsulta::complementa(QStringList&, QVariantMap&) const {}

QString TFrmconsulta::ordem() const { return m_config.ordem; }

void TFrmconsulta::pesquisa()
{
    if (!m_config.campobusca || m_config.buscas.isEmpty())
        return;
    const QString digitado = EditNome->text();
    // The chosen search index is clamped to the configured searches.
    const BuscaConsulta& b = m_config.buscas.at(qBound(0, busca(), int(m_config.buscas.size()) - 1));
    if (b.coluna.isEmpty())
        return;
    const QString texto = b.semacentos ? textobusca(digitado, true) : digitado;
    // An empty text with TextoVazio::Nada runs nothing; otherwise the search runs with no text
    // condition and lists every row the other conditions allow.
    if (texto.isEmpty() && m_config.vazio == TextoVazio::Nada)
        return;
    // podepesquisar sees the typed text, not the converted one.
    if (!podepesquisar(digitado))
        return;
    QStringList condicoes;
    QVariantMap parametros;
    if (!m_config.condicao.isEmpty())
        condicoes << m_config.condicao;
    if (m_filtros) {
        const QString f = m_config.filtros.at(filtro()).condicao;
        if (!f.isEmpty())
            condicoes << f;
    }
    complementa(condicoes, parametros);
    if (!texto.isEmpty()) {
        if (b.comparacao == Comparacao::Inicio) {
            condicoes << db::comecacom(b.coluna, QStringLiteral("pesquisa"), texto, parametros);
        } else {
            condicoes << b.coluna + QStringLiteral(" like :pesquisa");
            parametros.insert(QStringLiteral("pesquisa"), QLatin1Char('%') + texto + QLatin1Char('%'));
        }
    }
    QString sql = selecao();
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" where ") + condicoes.join(QStringLiteral(" and "));
    const QString o = ordem();
    if (!o.isEmpty())
        sql += QStringLiteral(" order by ") + o;
    abre(sql, parametros);
}

QSqlDatabase TFrmconsulta::banco() const
{
    switch (m_config.banco) {
    case BancoConsulta::Almoxarifado:
        // Principal, and any value not listed, falls through to bdqhm.
        return DM().bdqrvalmx();
    case BancoConsulta::Estoque:
        return DM().bdqrv();
    case BancoConsulta::Principal:
        break;
    }
    return DM().bdqhm();
}

void TFrmconsulta::preparalista(const QString& sql)
{
    try {
        m_modelo.prepara(banco(), sql);
    } catch (const db::DbError&) {
        // The search that runs the statement prepares it again and shows the engine's message.
    }
}

bool TFrmconsulta::abre(const QString& sql, const QVariantMap& parametros)
{
    // The generation is raised before opening, so a continua loop working on the old list stops.
    ++m_geracao;
    try {
        m_modelo.lista(banco(), sql, parametros);
    } catch (const db::DbError& e) {
        // On failure the model is closed and the error is shown; pesquisou is not emitted and
        // false is returned.
        m_modelo.fecha();
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return false;
    }
    emit pesquisou(parametros);
    mostracolunas();
    return true;
}

void TFrmconsulta::mostracolunas()
{
    for (int i = 0; i < m_modelo.columnCount(); ++i) {
        // Columns past the configured ones (the extra, code and name fields from selecao) stay
        // hidden. Headers come from titulo, or from the field name in upper case.
        if (i < m_config.colunas.size()) {
            const ColunaGrade& c = m_config.colunas.at(i);
            m_modelo.setHeaderData(i, Qt::Horizontal, c.titulo.isEmpty() ? c.campo.toUpper() : c.titulo);
            DBGrid1->setColumnHidden(i, false);
        } else {
            DBGrid1->setColumnHidden(i, true);
        }
    }
    // The first row becomes current only when no row is current yet.
    if (m_modelo.rowCount() > 0 && !DBGrid1->currentIndex().isValid())
        DBGrid1->setCurrentIndex(m_modelo.index(0, 0));
}

void TFrmconsulta::fecha()
{
    // Closing also raises the generation, so running work notices it.
    ++m_geracao;
    m_modelo.fecha();
}

int TFrmconsulta::linhas()
{
    if (!m_modelo.aberto())
        return 0;
    // All remaining blocks are read first, so the count covers the whole result.
    m_modelo.buscatudo();
    return m_modelo.rowCount();
}

int TFrmconsulta::linhaatual() const
{
    if (!m_modelo.aberto())
        return -1;
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TFrmconsulta::defineatual(int linha)
{
    // Blocks are read until the row exists or no more can be fetched; a row past the end is
    // ignored.
    while (linha >= m_modelo.rowCount() && m_modelo.canFetchMore())
        m_modelo.fetchMore();
    if (linha >= 0 && linha < m_modelo.rowCount())
        DBGrid1->setCurrentIndex(m_modelo.index(linha, 0));
}

QString TFrmconsulta::atual(const QString& campo) const { return m_modelo.texto(linhaatual(), campo); }

QString TFrmconsulta::valor(int linha, const QString& campo) const { return m_modelo.texto(linha, campo); }

void TFrmconsulta::escreveretorno()
{
    Sessao& s = sessao();
    const int l = linhaatual();
    // Without a current row, the code gets codigovazio and the name gets an empty text; the name
    // is written only when camponome is set.
    s.retcodigo = l >= 0 ? valor(l, m_config.campocodigo) : m_config.codigovazio;
    if (!m_config.camponome.isEmpty())
        s.rettexto = l >= 0 ? valor(l, m_config.camponome) : QString();
}

void TFrmconsulta::btsairClick()
{
    // Pressed while the typed text is still being searched (a key queued behind the search): the
    // choice waits for the list of the whole text.
    if (m_pesquisando) {
        m_confirmapendente = true;
        return;
    }
    // The values are read before fecha clears the model.
    escreveretorno();
    fecha();
    accept();
}

void TFrmconsulta::limpabusca()
{
    // Clearing an empty field emits no textChanged, so the search is run directly; otherwise the
    // clear triggers it through digitou.
    if (EditNome->text().isEmpty())
        textoalterado();
    else
        EditNome->clear();
}

void TFrmconsulta::btnovapesquisaClick()
{
    switch (m_config.novapesquisa) {
    case NovaPesquisa::Ausente:
        return;
    // Repete clears the list and the text and searches again; Fecha only clears the list; Esvazia
    // also focuses a visible field; SoLimpa clears only the text, which starts a new search.
    case NovaPesquisa::Repete:
        fecha();
        EditNome->setFocus();
        limpabusca();
        return;
    case NovaPesquisa::Fecha:
        fecha();
        return;
    case NovaPesquisa::Esvazia:
        fecha();
        if (EditNome->isVisible())
            EditNome->setFocus();
        return;
    case NovaPesquisa::SoLimpa:
        EditNome->clear();
        EditNome->setFocus();
        return;
    }
}

void TFrmconsulta::ativa()
{
    // Focus goes back to the search field when it is shown, and the text is cleared when
    // limpaaoativar is set.
    if (EditNome->isVisible())
        EditNome->setFocus();
    if (m_config.limpaaoativar)
        limpabusca();
}

int TFrmconsulta::abrejanela(QDialog& janela)
{
    const int r = ui::executa(janela);
    ativa();
    return r;
}

std::optional<int> TFrmconsulta::abrejanela(const QString& classe, const std::function<void(QDialog&)>& prepara)
{
    // The search field is reactivated only when executajanela returned a result.
    const std::optional<int> r = executajanela(classe, prepara, this);
    if (r)
        ativa();
    return r;
}

void TFrmconsulta::avisa(const QString& texto)
{
    ui::mensagem(texto, ui::MessageKind::Information, this);
    ativa();
}

void TFrmconsulta::abertura()
{
    // Reopening resets m_fechada so that digitou and continua run again.
    m_fechada = false;
    mostrou();
    ativa();
}

void TFrmconsulta::keyPressEvent(QKeyEvent* e)
{
    // The confirm button is the only way out: Esc only stops a long search.
    if (e->key() == Qt::Key_Escape) {
        if (m_demorada)
            m_parar = true;
        // Esc is accepted here so QDialog never treats it as a reject.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFrmconsulta::done(int r)
{
    // m_fechada is set first so that the loops in digitou and continua stop, and the model is
    // closed before the dialog finishes.
    m_fechada = true;
    fecha();
    QDialog::done(r);
}
