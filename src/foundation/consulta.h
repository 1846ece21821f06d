#pragma once
// The lookup dialog: a search field, an optional choice of search column and row filter, a read-only
// grid and the confirm button "&Sair" that hands the chosen row back through the session's pair
// retcodigo/rettexto. Each lookup of the system is a configuration of this one dialog, with a few
// hooks for the members that add controls of their own.
#include "platform/ui/janela.h"
#include "platform/db/preparada.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fields.h"

#include <QDialog>
#include <QList>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;
class QVBoxLayout;
namespace ui {
class Edit;
}

// How the typed text meets the search column.
enum class Comparacao {
    Inicio,  // the column starts with the text (STARTING WITH: literal, uses the column's index)
    Contem,  // the column contains the text (LIKE '%' || text || '%', the pattern bound as a value)
};

// A grid column: the field and its header (empty: the field name).
struct ColunaGrade {
    QString campo;
    QString titulo;
};

// A search column; several become radio buttons (or a check box) that choose the column.
struct BuscaConsulta {
    QString rotulo;  // radio caption
    QString nome;    // radio objectName
    QString coluna;  // fixed column name of the statement
    Comparacao comparacao = Comparacao::Inicio;
    bool semacentos = false;  // names stored through tiraacentos: the text is searched the same way,
                              // a typed "%" or "_" kept as the wildcard it is
};

// A row filter chosen by a radio button; `condicao` is fixed SQL text, never user text.
struct FiltroConsulta {
    QString rotulo;
    QString nome;
    QString condicao;
};

// What a search with an empty text does.
enum class TextoVazio {
    Nada,  // no query runs; the grid keeps its rows
    Tudo,  // lists every row the filters let through
};

// What "&Nova Pesquisa" does.
enum class NovaPesquisa {
    Ausente,  // no such button
    Repete,   // closes the list and empties the field, which searches again by the empty-text rule
    Esvazia,  // closes the list and leaves it empty until the dialog is opened again
    Fecha,    // closes the list; the field keeps its text
    SoLimpa,  // only empties the field; the list keeps its rows
};

// The connection a lookup lists from.
enum class BancoConsulta {
    Principal,     // the main database
    Almoxarifado,  // the stock room's (bdqrvalmx)
    Estoque,       // the stock product's (bdqrv)
};

struct ConfigConsulta {
    QString classe;  // class name; the window's objectName is this without the leading "T"
    BancoConsulta banco = BancoConsulta::Principal;
    QString titulo;
    QString tabelas;   // FROM part (fixed text, joins included)
    QString condicao;  // fixed row filter, or empty
    QString ordem;     // ORDER BY part
    QList<ColunaGrade> colunas;
    QStringList outros;  // further columns read but not shown

    bool campobusca = true;  // false: the dialog has no search field
    QString rotulobusca = QStringLiteral("Pesquisa:");
    int maximo = 0;  // most characters of the search field (0: no limit)
    QList<BuscaConsulta> buscas;
    QString grupobuscas;      // caption of the radio group, or of the check box when `caixabusca`
    QString nomegrupobuscas;  // objectName of that group or check box
    bool caixabusca = false;  // a check box chooses buscas[0] (ticked) or buscas[1]
    bool buscafoca = false;   // changing the choice moves the focus to the search field

    QList<FiltroConsulta> filtros;
    QString grupofiltros;
    QString nomegrupofiltros;
    int filtroinicial = 0;
    bool filtrorepesquisa = false;  // a click on a filter radio searches again

    QString campocodigo;  // copied into retcodigo
    QString camponome;    // copied into rettexto; empty: rettexto is left as it was
    QString codigovazio;  // retcodigo when no row is current ("" or "0" for number codes)
    TextoVazio vazio = TextoVazio::Nada;
    bool limpaaoativar = false;  // activation empties the search field, which searches again
    NovaPesquisa novapesquisa = NovaPesquisa::Repete;
    bool sairpadrao = true;  // "&Sair" is the default button: Enter in the field or the grid confirms
    QString aviso;           // hint under the grid ("Clique duplo ...")
};

// The rows of a search, shown with the program's formats (dd/MM/yyyy, decimal comma; the stored
// 30/12/1899 that means "no date" shows blank). Rows are fetched as the grid scrolls.
class ModeloConsulta : public QSqlQueryModel {
    Q_OBJECT
signals:
    // Reading more rows as the grid scrolled failed: the engine's text. The list keeps what it read.
    void falhou(const QString& texto);

public:
    using QSqlQueryModel::QSqlQueryModel;
    // Runs `sql` with the values bound by name and lists its rows. Throws db::DbError.
    void abre(const QSqlDatabase& db, const QString& sql, const QVariantMap& parametros);
    // The same for a search run again and again (a key typed, a button pressed): `sql` is prepared
    // once for this list and kept; each run is a read-only transaction reading what is committed,
    // its first rows read at once and the rest as the grid scrolls. The transaction ends with the
    // last row, the next search or fecha(). Throws db::DbError.
    void lista(const QSqlDatabase& db, const QString& sql, const QVariantMap& parametros);
    // Prepares `sql` for lista() ahead of its first run. Throws db::DbError.
    void prepara(const QSqlDatabase& db, const QString& sql) { m_preparadas(db, sql); }
    void fecha();
    bool aberto() const { return m_aberto; }
    // Fetches every row of the result.
    void buscatudo();
    int coluna(const QString& campo) const;
    // The value of a field of a row, as stored; invalid when there is no such row.
    QVariant valor(int linha, const QString& campo) const;
    // As text: numbers in decimal, dates dd/MM/yyyy, null and missing rows empty.
    QString texto(int linha, const QString& campo) const;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;

    static QString formata(const QVariant& v);

    // Rows gathered from several statements (a search read in slices), kept in the order of the
    // column `ordem`: `iniciaacumulo` empties the list; each `acumula` merges every row of an executed
    // query in place, so the rows already shown keep their place relative to each other.
    // `comando`: the statement the rows come from, as comando() tells it; `nomes`, when given, its
    // columns, listed before any row comes.
    void iniciaacumulo(const QString& ordem, const QString& comando = QString(), const QStringList& nomes = {});
    void acumula(QSqlQuery& q);
    // The same for rows read by position: `valores` holds `nomes.size()` values a row.
    void acumula(const QStringList& nomes, QList<QVariant> valores);
    bool acumulando() const { return m_acumulo; }
    // The statement of the rows listed.
    QString comando() const { return m_acumulo ? m_comando : query().lastQuery(); }

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& pai = QModelIndex()) const override;
    void fetchMore(const QModelIndex& pai = QModelIndex()) override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;

private:
    QVariant bruto(int linha, int coluna) const;
    bool m_aberto = false;
    bool m_acumulo = false;
    QString m_ordem;
    QString m_comando;
    QSqlRecord m_campos;
    int m_ncolunas = 0;
    // Adds the rows of `valores` (m_ncolunas values each) after the rows gathered; returns how many.
    qsizetype guarda(QList<QVariant>&& valores);
    // The rows gathered, in the blocks they were read in: a block is never moved or grown once kept,
    // so a long list costs no copies as it grows.
    std::vector<QList<QVariant>> m_blocos;
    QList<const QVariant*> m_linhas;    // each row's first value, by its place (the order it was read in)
    QList<QString> m_chaves;            // each row's value of `m_ordem`, by its place
    QList<int> m_lista;                 // the list's rows, by their places
    db::Preparadas m_preparadas;        // the statements lista() ran
    db::Preparada* m_cursor = nullptr;  // the one whose rows are still being read
};

// The text of a search field as it is searched in a column of names stored through tiraacentos:
// accents and punctuation dropped, the blanks the user typed at the end kept. `curingas`: a "%" or
// "_" typed stays where it was typed, with the blanks around it (LIKE's wildcards where the search
// compares with LIKE, plain characters where it compares with STARTING WITH).
QString textobusca(const QString& texto, bool curingas = false);

// A date field of a search; `datadocampo` reads it, invalid when blank or not a date.
ui::DateField* criacampodata(QWidget* pai, const QString& nome);
QDate datadocampo(const ui::Edit* campo);
// Nothing typed: the field shows the empty mask. A date half typed is not blank but invalid.
bool campodatavazio(const ui::Edit* campo);

class TFrmconsulta : public ui::Janela {
    Q_OBJECT
signals:
    // A search statement ran with these values.
    void pesquisou(const QVariantMap& parametros);

public:
    explicit TFrmconsulta(ConfigConsulta config, QWidget* parent = nullptr);

    const ConfigConsulta& config() const { return m_config; }
    // True while a search runs (a typing search, or a search read in slices).
    bool pesquisando() const { return m_pesquisando; }
    ModeloConsulta& modelo() { return m_modelo; }

    // The search for the current text, as a change of the text runs it.
    void pesquisa();
    // "&Sair": writes the pair, closes the list and the window.
    void btsairClick();
    void btnovapesquisaClick();

    // Rows listed (all fetched); the current row (-1 when none); a field of the current row.
    int linhas();
    int linhaatual() const;
    void defineatual(int linha);
    QString atual(const QString& campo) const;
    QString valor(int linha, const QString& campo) const;
    bool aberta() const { return m_modelo.aberto(); }

    // The chosen search column and filter.
    int busca() const;
    void definebusca(int indice);
    int filtro() const;
    void definefiltro(int indice);

protected:
    // The members' configurations reach the shared controls; tests and other windows find them by name.
    ui::Edit* EditNome = nullptr;  // hidden when the member has no search field
    QTableView* DBGrid1 = nullptr;
    QPushButton* btsair = nullptr;
    QToolButton* btnovapesquisa = nullptr;  // nullptr when the member has none
    QLabel* lb_aviso = nullptr;
    QGroupBox* grupobuscas = nullptr;
    QCheckBox* caixabusca = nullptr;
    QGroupBox* grupofiltros = nullptr;

    // A change of the search text (default: pesquisa()).
    virtual void textoalterado();
    // Runs textoalterado() for a change of a typed field. Keys typed while a search runs are taken
    // in between its steps: they leave one more search, for the text as it stands then.
    void digitou();
    // Lets keys and paints through while a search runs; false once the search is to stop (the text
    // changed, Esc, or the window closed).
    bool continua();
    // A long search: the busy pointer shows and Esc stops it.
    void iniciademorada();
    void terminademorada();
    // The dialog became the active window: on show and back from a window or message it opened.
    virtual void ativa();
    // False stops the search (after telling the user why).
    virtual bool podepesquisar(const QString& texto);
    // Conditions and values of inputs set by the caller (tables, kinds).
    virtual void complementa(QStringList& condicoes, QVariantMap& parametros) const;
    virtual QString ordem() const;
    virtual void escreveretorno();
    virtual void duploclique() {}
    virtual void cliquelinha() {}
    virtual void buscaalterada() {}
    virtual void mostrou() {}

    // Lists a statement of fixed text with bound values; a database error is shown and the grid
    // stays empty. True when it ran.
    bool abre(const QString& sql, const QVariantMap& parametros = {});
    // Prepares the statement a later abre() runs, so that its first run costs no preparing; a
    // failure is left for that run to show.
    void preparalista(const QString& sql);
    void fecha();
    // Headers and hidden columns of the rows listed; the first row current when none is.
    void mostracolunas();
    // "select <columns> from <tables>" of the configuration.
    QString selecao() const;
    // Empties the search field and runs the search that a change of the text runs.
    void limpabusca();
    // A window or message opened by the dialog; the dialog is activated again afterwards.
    int abrejanela(QDialog& janela);
    // The same for a registered window (executajanela), opened over the dialog; nothing when no
    // window of that class is registered.
    std::optional<int> abrejanela(const QString& classe, const std::function<void(QDialog&)>& prepara = {});
    void avisa(const QString& texto);
    // A double click's detail view of the current row: `Detalhe(this)` loaded with the row's
    // `campocodigo` through `carrega(codigo)`; with no row, `semlinha` is told instead.
    template <typename Detalhe>
    void mostradetalhe(const QString& campocodigo, const QString& semlinha)
    {
        const QString codigo = atual(campocodigo);
        if (codigo.isEmpty()) {
            avisa(semlinha);
            return;
        }
        Detalhe view(this);
        try {
            view.carrega(codigo);
        } catch (const db::DbError& e) {
            ui::mensagem(e.text(), ui::MessageKind::Error, this);
            return;
        }
        abrejanela(view);
    }
    // Room for the members' own controls: above the grid, and in the button row.
    QVBoxLayout* areaextra() { return m_extra; }
    QHBoxLayout* barrabotoes() { return m_botoes; }
    // The widget in the grid's place (the drug panel stacks its memo there).
    QStackedWidget* pilha() { return m_pilha; }

    void abertura() override;
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;

    ConfigConsulta m_config;

private:
    // The database the lookup reads.
    QSqlDatabase banco() const;
    QLabel* lb_busca = nullptr;
    ModeloConsulta m_modelo;
    bool m_pesquisando = false;
    bool m_pendente = false;  // the text changed while a search ran
    bool m_confirmapendente = false;  // confirmed while a search ran
    bool m_parar = false;     // Esc while a long search ran
    bool m_demorada = false;
    bool m_fechada = false;
    quint64 m_geracao = 0;  // counts the lists opened and closed: a search read in slices stops when it moves
    QButtonGroup* m_buscas = nullptr;
    QButtonGroup* m_filtros = nullptr;
    QVBoxLayout* m_extra = nullptr;
    QHBoxLayout* m_botoes = nullptr;
    QStackedWidget* m_pilha = nullptr;
};
