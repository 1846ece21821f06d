/*
 * Stores and lists the per-patient text copies of printed guides in cdhistoricoguia. It also turns
 * the fields of each guide form into the lines of such a copy. The text builders return
 * QStringLists, which a caller joins into Copiaguia::texto before gravarguia writes the row.
 * Running padroesinternacao on an internment form before textointernacao makes its blank
 * quantities print as "1". historicoguias reads the copies back, joined to cdresp for the
 * professional's name.
 */
#include "guides/regras/historicoguia.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/text/quebras.h"

void gravarguia(const Copiaguia& copia)
{
    // The clock first: it refreshes the session's date, which the row takes.
    const QString hora = horaservidor();
    // The date is read only after horaservidor has run, so it is the refreshed session date and
    // not an older one. The time goes in as text, while the date is parsed into a QDate.
    const QDate data = text::readDate(sessao().datasis);
    // The transaction wraps the single insert. If execute throws, t leaves scope without commit,
    // and that is what the header means by nothing stored.
    db::Transaction t(DM().bdqhm());
    db::execute(DM().bdqhm(),
                QStringLiteral("insert into cdhistoricoguia (ht_mat, ht_tipo, ht_data, ht_hora, ht_usuario, ht_texto, "
                               "ht_medico) values (:c1, :c2, :c3, :c4, :c5, :c6, :c7)"),
                {{QStringLiteral("c1"), copia.mat},
                 {QStringLiteral("c2"), copia.tipo},
                 {QStringLiteral("c3"), data},
                 {QStringLiteral("c4"), hora},
                 {QStringLiteral("c5"), sessao().uscodigo},
                 {QStringLiteral("c6"), text::withCrLf(copia.texto)},
                 {QStringLiteral("c7"), copia.medico}});
    t.commit();
}

// Returns one map per row, holding every cdhistoricoguia column plus rp_nome. An unknown mat, or
// one whose rows all lack a cdresp match, gives an empty list. The order uses ht_dtcad, not the
// ht_data and ht_hora written by gravarguia.
QList<QVariantMap> historicoguias(const QString& mat)
{
    return db::rows(DM().bdqhm(),
                    QStringLiteral("select cdhistoricoguia.*, rp_nome from cdhistoricoguia "
                                   "join cdresp on ht_medico = rp_codigo where ht_mat = :mat "
                                   "order by ht_dtcad desc"),
                    {{QStringLiteral("mat"), mat}});
}

// Code and description are joined before trimming, so a line whose two fields are only spaces
// counts as blank. A quantity alone never makes a line filled: {"", "", "2"} is skipped, while
// {"123", "", ""} is listed.
bool Linhaguia::preenchida() const { return !(codigo + descricao).trimmed().isEmpty(); }

// Fields are joined by single spaces even when they are blank, so {"123", "RX", ""} gives "123 RX
// " with a trailing space.
QString Linhaguia::texto() const { return codigo + QLatin1Char(' ') + descricao + QLatin1Char(' ') + quantidade; }

QStringList textoplamta(const Formplamta& f, bool comjustificativa)
{
    QStringList l{QStringLiteral("Estabelecimento: ") + f.estab,
                  QStringLiteral("Titular: ") + f.titular,
                  QStringLiteral("Matr: ") + f.matricula,
                  QStringLiteral("Cond.Paciente: ") + f.condicao,
                  QStringLiteral("procedimento: ") + f.procedimento + QLatin1Char(' ') + f.descricao,
                  QStringLiteral("Carater: ") + f.carater,
                  QStringLiteral("tipo: ") + f.tipo};
    // The justification is split into separate lines and appended after the seven fixed ones. When
    // comjustificativa is false or the justification is empty, the list has exactly seven entries.
    if (comjustificativa && !f.justificativa.isEmpty())
        l << text::splitLines(f.justificativa);
    return l;
}

void padroesinternacao(Forminternacao& f)
{
    // Pointers to both lists let one loop body serve the procedures and the OPM lines. Only coded
    // lines get the default, so a line with a description and no code keeps its blank quantity.
    for (QList<Linhaguia>* ls : {&f.procedimentos, &f.opm})
        for (Linhaguia& g : *ls)
            if (!g.codigo.isEmpty() && g.quantidade.isEmpty())
                g.quantidade = QStringLiteral("1");
    // qtde becomes "1" when empty, whatever the lines hold.
    if (f.qtde.isEmpty())
        f.qtde = QStringLiteral("1");
}

QStringList textointernacao(const Forminternacao& f)
{
    // kTipos is indexed with tipo minus one after clamping tipo to 1..5, so an out-of-range value
    // prints the nearest end: 0 gives "Clínica" and 9 gives "Psiquiátrica".
    static const char* const kTipos[] = {"Clínica", "Cirúrgica", "Obstétrica", "Pediátrica", "Psiquiátrica"};
    QStringList l{QStringLiteral("carteira: ") + f.carteira,
                  QStringLiteral("nome: ") + f.nome,
                  QStringLiteral("cod.oper: ") + f.codoper,
                  QStringLiteral("contratado: ") + f.contratado,
                  QStringLiteral("profissional: ") + f.profissional,
                  QStringLiteral("qtde.solic.: ") + f.qtde,
                  QStringLiteral("Ind.clinica: ") + f.indicacao,
                  QStringLiteral("CID: ") + f.cid,
                  QStringLiteral("ANS: ") + f.ans,
                  f.eletivo ? QStringLiteral("Carater: Eletivo") : QStringLiteral("Carater: Emergência"),
                  QStringLiteral("tipo int.: ") + QString::fromUtf8(kTipos[qBound(1, f.tipo, 5) - 1]),
                  QStringLiteral("Procedimentos")};
    // The "Procedimentos" and "OPM solicitados" headings are always written, so a form with no
    // filled lines still shows both headings with nothing under them.
    for (const Linhaguia& g : f.procedimentos)
        if (g.preenchida())
            l << g.texto();
    l << QStringLiteral("OPM solicitados");
    for (const Linhaguia& g : f.opm)
        if (g.preenchida())
            l << g.texto();
    return l;
}

QStringList textosadt(const Formsadt& f)
{
    QStringList l{QStringLiteral("Procedimentos")};
    for (const Linhaguia& g : f.procedimentos)
        if (g.preenchida())
            l << g.texto();
    // The observation, CID and indication lines come after the procedures. They are written even
    // when blank, for example as "CID: ".
    l << QStringLiteral("Obs.: ") + f.observacoes << QStringLiteral("CID: ") + f.cid
      << QStringLiteral("Indic.Clínica: ") + f.indicacao;
    return l;
}

QStringList textoplante(const Formplante& f)
{
    // Always exactly seven lines in this order; a blank field still produces its label.
    return {QStringLiteral("Estab: ") + f.estab,
            QStringLiteral("Carater: ") + f.carater,
            QStringLiteral("tipo: ") + f.tipo,
            QStringLiteral("Titular: ") + f.titular,
            QStringLiteral("Matricula: ") + f.matricula,
            QStringLiteral("Diagnostico: ") + f.diagnostico,
            QStringLiteral("Proced.Solic.: ") + f.procedimento + QLatin1Char(' ') + f.descricao};
}

// The code is trimmed but the list is not. Starting from an empty list, "A" gives "A", then " B "
// gives "A,B". A blank code after a non-empty list gives a trailing comma, as in "A,".
QString acrescentacodigo(const QString& lista, const QString& codigo)
{
    const QString c = codigo.trimmed();
    return lista.isEmpty() ? c : lista + QLatin1Char(',') + c;
}
