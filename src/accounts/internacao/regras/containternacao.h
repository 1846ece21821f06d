#pragma once
// The statement of one hospital stay (a cdprt row with its main procedure, physician and insurer):
// the page headers and the statement sheets billing prints from it. Each sheet reads the databases
// when it runs and writes its text into a TextoConta; the window sends that text to the preview
// file, the port or the printer. Page and line counters run on across sheets and copies.
#include "accounts/regras/textoconta.h"
#include "platform/db/linhas.h"
#include "platform/db/preparada.h"
#include "platform/text/decimal.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>

// One row of the TISS other-expenses guide.
struct LinhaOutrasDespesas {
    QString cd;  // "1" gases, "2" medication, "3" material, "4" fees, "5" daily rates; empty: no box
    QDate data;
    QString tabela;
    QString codigo;
    text::Decimal qtde, unitario, total;
    QString nome;
    bool servico = true;
};

class ContaInternacao {
public:
    enum class Pagador { SemParticular, ComParticular, SoParticular };

    // Reads the stay (number zero-filled to 7) and its secondary procedures. False when there is
    // none, or when its procedure, physician or insurer has no catalogue row. Throws db::DbError.
    bool abre(const QString& prontuario, bool simulaalta);
    bool aberta() const { return !m_prt.isEmpty(); }
    void fecha() { m_prt.clear(); }
    QString prontuario() const;
    // A column of the stay row as printed: text trimmed, dates dd/MM/yyyy (blank for no date). Only the
    // columns abre() reads are there: a sheet that prints another one names it in its select list.
    QString campo(const QString& coluna) const;
    // "S" for a discharged stay (or a simulated discharge at the lookup), "N" otherwise.
    QString alta = QStringLiteral("N");
    // Classification and name of the second, third and fourth procedures.
    QString procclassif[3];
    QString procnome[3];

    // Choices of the window.
    QDate hoje = QDate::currentDate();
    bool matricial = false;
    bool incluimedicacao = true;  // "Na folha de Tx/Sv incluir Vlr. Medicamento ?"
    bool gasohoras = true;        // "Gasoterapia em horas?"
    Pagador pagador = Pagador::SemParticular;
    QString ccusto;           // empty: every cost centre
    QString nome;             // the patient's name as the window shows it
    QString campoprontuario;  // the stay field's text

    // Counters of the run.
    int pagina = 0;
    int linhas = 0;
    QString usuarioconta;

    void cabecalho(TextoConta& s);
    void cabec1(TextoConta& s);
    void cabecexm(TextoConta& s);
    void conta_C(TextoConta& s);
    void conta_C1(TextoConta& s);
    void conta_D2(TextoConta& s);
    void conta_D3(TextoConta& s);
    void conta_H(TextoConta& s);
    void conta_H1(TextoConta& s);
    void conta_E(TextoConta& s);
    // The SADT sheet of the stay's insurer: conta_H1 for PLAMTA (the session's prm01), else conta_H.
    void folhasadt(TextoConta& s);
    void conta_plante(TextoConta& s);
    // The insurer-charged services without physician, then the insurer-charged stock exits.
    QList<LinhaOutrasDespesas> outrasdespesas() const;
    // The municipality of the PLANTE plan, named in its sheet's titles.
    QString municipioplante = QStringLiteral("TERESINA");
    bool plamta() const;

    // Totals of the last statement, for the tests of its sums.
    struct Totais {
        text::Decimal diarias, taxas, gasoterapia, sadt, medicacao, medicos, medicosnaoincluido;
        // The stock sheets' printed total and the sum of every row's quantity times price.
        text::Decimal impresso, conferencia;
        text::Decimal totalsadt;
    };
    Totais totais;

private:
    bool admite(const QString& cobranca) const;
    QString condicaopagador(const char* coluna) const;
    void linhaspadrao(TextoConta& s, int variante);
    QString classificacao(const QString& tabela, const QString& servico, const QString& procedimento) const;
    QString classificacaoexame(const QString& tabela, const QString& exame) const;
    QString nomeccusto(const QString& cc) const;
    // The stay's movement rows (containt::mov's columns) and stock exits (containt::sai's), in `ordem`.
    db::Linhas movimentos(const QString& ordem, bool medicos) const;
    db::Linhas saidas(const QString& ordem) const;
    // The rows of `sql` on `banco`, the statement prepared on its first use by this object.
    db::Linhas le(const QSqlDatabase& banco, const QString& sql, const QVariantMap& valores) const;
    // The first column of the first row of a lookup, trimmed; empty when there is no row.
    QString primeiro(const QSqlDatabase& banco, const QString& sql, const QVariantMap& valores) const;
    QString laboratorio(const db::Linha& r) const;
    QString camposdoitem(const db::Linha& r, int largura) const;
    void sadt(TextoConta& s, bool porcentro);
    void identificamedico(TextoConta& s, const db::Linha& m, const QString& rotulomatricula);
    struct FolhaMedicos;
    void folhasmedicos(TextoConta& s, const FolhaMedicos& f);
    QString codigohonorario(const db::Linha& r) const;
    void resumo(TextoConta& s, const text::Decimal& hospitalar3, const text::Decimal& medicos);
    QString lembra(const QString& chave, const std::function<QString()>& le) const;
    QVariantMap m_prt;
    // Names and codes already read for this stay (many rows share them).
    mutable QHash<QString, QString> m_lidos;
    // The statements of the sheets and lookups, prepared once and run again for each statement.
    mutable db::Preparadas m_preparadas;
};
