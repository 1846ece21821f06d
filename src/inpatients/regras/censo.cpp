/*
 * Builds the census rows from a single query that joins each accommodation to its stay, insurer,
 * doctor and procedure. sqlcenso picks the filter and order for each FormaCenso, and abrecenso
 * binds and runs the query. LeitorCenso reads the current record by cached column position.
 * lecenso and leexcedentes turn each record into a LinhaCenso of COLUNAS_CENSO cells laid out in
 * the order of cabecalhoscenso, and count free beds as they go. Alongside these, single-stay reads
 * and writes serve the observation text, the visitor and birth lines and the frigobar check.
 */
#include "inpatients/regras/censo.h"

#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/extenso.h"
#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <QHash>
#include <QSqlRecord>

namespace {

QString sqlcenso(FormaCenso forma)
{
    // The left joins keep every accommodation; a bed with no stay comes back with null pc_, cv_,
    // rp_ and pd_ columns.
    QString s = QStringLiteral(
        "select pc_obsac, pc_tiss_carater, pc_tiss_tipoint, pc_dtadm, pc_prevint, pc_proced, lt_codigo, lt_nome, "
        "LT_STATUS, lt_ordem, lt_numero, lt_leito, lt_ccusto, lt_pront, lt_estado, pc_pront, pc_hradm, pc_dtalta, "
        "pc_hralta, pc_leito, pc_nome, cv_codigo, cv_nome, pc_conv, rp_codigo, rp_nome, pc_medico, pc_dtsaida, "
        "pc_hrsaida, pd_nome, pd_dias "
        "from cdacomd left join cdprt on lt_pront = pc_pront left join cdconv on pc_conv = cv_codigo "
        "left join cdresp on pc_medico = rp_codigo left join cdproced on pd_codigo = pc_proced");
    switch (forma) {
    case FormaCenso::Abertura:
        // A null lt_ativo also fails <> 'I' in SQL, so those rows are left out. Alfabetica has no
        // where clause and lists inactive accommodations too.
        s += QStringLiteral(" where lt_ativo <> 'I' order by lt_ordem");
        break;
    case FormaCenso::Adm:
        // Newest admission first.
        s += QStringLiteral(" where lt_ativo <> 'I' ORDER BY pc_dtadm desc,pc_hradm desc");
        break;
    case FormaCenso::Alfabetica:
        s += QStringLiteral(" ORDER BY pc_nome");
        break;
    case FormaCenso::Nome:
        // Only occupied beds match: a bed without a stay has no name.
        s += QStringLiteral(" where pc_nome like :nm order by lt_ordem");
        break;
    }
    return s;
}

// An invalid date and text::kNoDate both show as blank.
QString datacenso(const QDate& d) { return d.isValid() && d != text::kNoDate ? text::dateText(d) : QString(); }

QString carater(const QString& c)
{
    // Only "E" and "U" have a label; any other code shows blank.
    if (c == QLatin1String("E"))
        return QStringLiteral("Eletiva");
    if (c == QLatin1String("U"))
        return QStringLiteral("Urgência");
    return QString();
}

QString tipointernacao(const QString& t)
{
    static const QStringList nomes = {QStringLiteral("Clínica"), QStringLiteral("Cirúrgica"),
                                      QStringLiteral("Obstétrica"), QStringLiteral("Pediátrica"),
                                      QStringLiteral("Psiquiátrica")};
    bool ok = false;
    const int n = t.toInt(&ok);
    // Only one digit from 1 to 5 maps to a name. For example, "3" gives "Obstétrica", while "03"
    // passes toInt but fails the size check and gives blank.
    return ok && n >= 1 && n <= 5 && t.size() == 1 ? nomes.at(n - 1) : QString();
}

LinhaCenso::Cor cordoestado(const QString& texto)
{
    // The test uses the displayed label, so both label lengths work. "Manutenção"/"Manut.",
    // "Abastecendo"/"Abast." and "Reservado" give red; "Vago" gives white; "Ocupado" and blank
    // stay Normal.
    if (texto.startsWith(QLatin1Char('M')) || texto.startsWith(QLatin1Char('A')) || texto.startsWith(QLatin1Char('R')))
        return LinhaCenso::Cor::Vermelha;
    if (texto.startsWith(QLatin1Char('V')))
        return LinhaCenso::Cor::Branca;
    return LinhaCenso::Cor::Normal;
}

db::Query abrecenso(FormaCenso forma, const QString& nome)
{
    db::Query q(DM().bdqhm(), sqlcenso(forma));
    // Only the Nome form has the :nm parameter. The typed name becomes a prefix pattern, for
    // example "SILVA" gives "SILVA%".
    if (forma == FormaCenso::Nome)
        q.bind(QStringLiteral("nm"), nome + QLatin1Char('%'));
    q.exec();
    return q;
}

// The census columns of the current row, their positions looked up once per result: asking the
// driver for a column by name describes the whole result again each time.
class LeitorCenso {
public:
    explicit LeitorCenso(db::Query& q) : m_q(q)
    {
        // Names are stored in lower case, so the lower-case names passed by callers match however
        // the driver reports a column's case.
        const QSqlRecord r = q.raw().record();
        for (int i = 0; i < r.count(); ++i)
            m_posicoes.insert(r.fieldName(i).toLower(), i);
    }
    // A name that is not in the result goes to the query as position -1.
    QVariant valor(const char* coluna) const { return m_q.value(m_posicoes.value(QLatin1String(coluna), -1)); }
    QString str(const char* coluna) const
    {
        const QVariant v = valor(coluna);
        if (v.isNull())
            return QString();
        // Byte-array values are decoded as UTF-8 rather than by QVariant's own conversion.
        if (v.typeId() == QMetaType::QByteArray)
            return QString::fromUtf8(v.toByteArray());
        return v.toString();
    }
    QDate date(const char* coluna) const { return valor(coluna).toDate(); }
    int integer(const char* coluna) const { return valor(coluna).toInt(); }

private:
    db::Query& m_q;
    QHash<QString, int> m_posicoes;
};

bool livre(const QString& estado)
{
    // Only a blank or "V" state counts as free, so a reserved bed ("R") is not counted, though it
    // is drawn like an occupied one in red.
    const QString e = estado.trimmed();
    return e.isEmpty() || e == QLatin1String("V");
}

}  // namespace

QStringList cabecalhoscenso()
{
    // Index i in this list is the header of cell i in every LinhaCenso.
    return {
        QStringLiteral("Situação"),     QStringLiteral("Cd.Ac."),           QStringLiteral("Descrição da Acomodação"),
        QStringLiteral("Leito"),        QStringLiteral("Prev.saída"),       QStringLiteral("No."),
        QStringLiteral("Prontuário"),   QStringLiteral("Nome do Paciente"), QStringLiteral("Admissão"),
        QStringLiteral("Hora"),         QStringLiteral("Convênio"),         QStringLiteral("Médico"),
        QStringLiteral("Procedimento"), QStringLiteral("Carater"),          QStringLiteral("Tp.atend.")};
}

QString textoestado(const QString& lt_estado, bool abertura)
{
    const QString e = lt_estado.trimmed();
    // A reserved bed reads the same, and a bed without state reads free, before and after a refresh.
    if (e.isEmpty() || e == QLatin1String("V"))
        return QStringLiteral("Vago");
    if (e == QLatin1String("O"))
        return QStringLiteral("Ocupado");
    if (e == QLatin1String("M"))
        return abertura ? QStringLiteral("Manutenção") : QStringLiteral("Manut.");
    if (e == QLatin1String("A"))
        return abertura ? QStringLiteral("Abastecendo") : QStringLiteral("Abast.");
    if (e == QLatin1String("R"))
        return QStringLiteral("Reservado");
    return QString();
}

QString previsaosaida(const QDate& dtadm, int dias)
{
    // For example, an admission plus pd_dias 5 gives a date five days later. Zero days or no
    // admission date gives blank.
    if (dias == 0 || !dtadm.isValid() || dtadm == text::kNoDate)
        return QString();
    return text::dateText(dtadm.addDays(dias));
}

Censo lecenso(FormaCenso forma, const QString& nome, bool abertura)
{
    Censo c;
    db::Query consulta = abrecenso(forma, nome);
    const LeitorCenso q(consulta);
    while (consulta.next()) {
        const QString estado = q.str("lt_estado");
        // Counting covers only the rows this form returns, so the Nome form counts free beds among
        // the matched rows only.
        if (livre(estado))
            ++c.livres;
        // A stay is recognised by lt_pront on the accommodation, not by whether the join found a
        // cdprt row.
        const bool estada = !q.str("lt_pront").trimmed().isEmpty();
        const QString obsac = q.str("pc_obsac");
        LinhaCenso l;
        l.lt_estado = estado;
        l.celulas = QStringList(COLUNAS_CENSO, QString());
        l.celulas[0] = textoestado(estado, abertura);
        l.celulas[1] = q.str("lt_codigo");
        l.celulas[2] = q.str("lt_nome");
        // Only on the opening list is the observation added, both after the accommodation name and
        // trimmed in front of the patient name.
        if (abertura)
            l.celulas[2] += QLatin1Char(' ') + obsac;
        l.celulas[3] = q.str("lt_leito");
        const QDate dtadm = q.date("pc_dtadm");
        if (estada)
            l.celulas[4] = previsaosaida(dtadm, q.integer("pd_dias"));
        l.celulas[5] = q.str("lt_numero");
        if (estada) {
            l.celulas[6] = q.str("lt_pront");
            l.celulas[7] = (abertura ? obsac.trimmed() : QString()) + q.str("pc_nome");
            l.celulas[8] = datacenso(dtadm);
            l.celulas[9] = q.str("pc_hradm");
            l.celulas[10] = q.str("cv_nome");
            l.celulas[11] = q.str("rp_nome");
            l.celulas[12] = q.str("pd_nome");
            l.celulas[13] = carater(q.str("pc_tiss_carater").trimmed());
            l.celulas[14] = tipointernacao(q.str("pc_tiss_tipoint").trimmed());
        }
        // The colour follows the label in cell 0.
        l.cor = cordoestado(l.celulas[0]);
        c.linhas.append(l);
    }
    return c;
}

Censo leexcedentes(FormaCenso forma, const QString& nome, const QDate& hoje)
{
    Censo c;
    db::Query consulta = abrecenso(forma, nome);
    const LeitorCenso q(consulta);
    while (consulta.next()) {
        const QString estado = q.str("lt_estado");
        if (livre(estado))
            ++c.livres;
        // Beds with no stay or no procedure are never overdue.
        if (q.str("lt_pront").trimmed().isEmpty() || q.str("pc_proced").trimmed().isEmpty())
            continue;
        const int dias = q.integer("pd_dias");
        const QDate dtadm = q.date("pc_dtadm");
        if (dias == 0)
            continue;
        // The row is skipped while fewer than pd_dias days have passed since admission. For
        // example, with 5 days, an admission 3 days ago is skipped and one 5 days ago is shown.
        // Negative days or an invalid admission date always show.
        if (dias > 0 && dtadm.isValid() && dtadm.daysTo(hoje) < dias)
            continue;
        LinhaCenso l;
        l.lt_estado = estado;
        l.celulas = QStringList(COLUNAS_CENSO, QString());
        // Overdue rows use the short labels, no observation text, and leave cells 13 and 14 blank.
        l.celulas[0] = textoestado(estado, false);
        l.celulas[1] = q.str("lt_codigo");
        l.celulas[2] = q.str("lt_nome");
        l.celulas[3] = q.str("lt_leito");
        l.celulas[4] = previsaosaida(dtadm, dias);
        l.celulas[5] = q.str("lt_numero");
        l.celulas[6] = q.str("lt_pront");
        l.celulas[7] = q.str("pc_nome");
        l.celulas[8] = datacenso(dtadm);
        l.celulas[9] = q.str("pc_hradm");
        l.celulas[10] = q.str("cv_nome");
        l.celulas[11] = q.str("rp_nome");
        l.celulas[12] = q.str("pd_nome");
        l.cor = cordoestado(l.celulas[0]);
        c.linhas.append(l);
    }
    return c;
}

bool leprontuariocenso(const QString& pront, ProntuarioCenso& p)
{
    db::Query q(DM().bdqhm(),
                QStringLiteral("select pc_visitante,pc_texto,pc_dtnas from cdprt where pc_pront = :pront"));
    q.bind(QStringLiteral("pront"), pront);
    // With no matching stay, p is left as it was.
    if (!q.first())
        return false;
    p.pc_visitante = q.str(QStringLiteral("pc_visitante"));
    p.pc_texto = q.str(QStringLiteral("pc_texto"));
    p.pc_dtnas = q.date(QStringLiteral("pc_dtnas"));
    return true;
}

QString linhanascimento(const QDate& dtnas, const QString& hoje)
{
    QString idade;
    try {
        // Any std::exception from the age count only blanks the age; the birth date is still
        // returned.
        idade = idadecompleta(hoje, dtnas);
    } catch (const std::exception&) {
        idade.clear();
    }
    return QStringLiteral("Nasc: ") + datacenso(dtnas) + QStringLiteral("   ") + idade;
}

bool gravaobservacoes(const QString& pront, const QString& texto, const std::optional<QString>& lido)
{
    const QSqlDatabase bd = DM().bdqhm();
    try {
        db::Transaction t(bd);
        // The box gives back the text it was given, byte for byte: the column must still hold it.
        QString sql = QStringLiteral("update cdprt set pc_texto = :obb where pc_pront = :pt");
        // With lido given, the update only matches while the column still holds the text that was
        // read. A null column compares as empty through coalesce. Without lido, the update always
        // applies.
        if (lido)
            sql += QStringLiteral(" and coalesce(pc_texto, '') = :lido");
        db::Query q(bd, sql);
        // The box limits typing; a longer text written elsewhere is saved whole.
        q.bind(QStringLiteral("obb"), texto);
        q.bind(QStringLiteral("pt"), pront);
        if (lido)
            q.bind(QStringLiteral("lido"), *lido);
        try {
            db::gravacomolida(q, MSG_OBS_ALTERADA, db::ALGUMA_LINHA);
        } catch (const db::LinhaAlterada&) {
            // A stay removed meanwhile leaves no text to keep.
            if (db::scalar(bd, QStringLiteral("select count(*) from cdprt where pc_pront = :pt"),
                           {{QStringLiteral("pt"), pront}})
                    .toInt() > 0)
                throw;
        }
        t.commit();
        return true;
    } catch (const LinhaAlterada&) {
        throw;
    } catch (const db::DbError&) {
        return false;
    }
}

QString debitofrigobar(const QString& pront, const QString& nome)
{
    // A prontuário that is not found gives no debt text.
    db::Query q(DM().bdqhm(), QStringLiteral("select * from cdprt where pc_pront = :x"));
    q.bind(QStringLiteral("x"), pront);
    if (!q.first())
        return QString();
    const double valor = q.number(QStringLiteral("pc_vlfrigo"));
    // A zero value or a filled pc_caixapgfrigo means nothing is owed.
    if (valor == 0 || !q.str(QStringLiteral("pc_caixapgfrigo")).trimmed().isEmpty())
        return QString();
    // Lines are separated by '\r', and the amount is written with 2 decimals and formatted by
    // formatanumero with width 10.
    return QStringLiteral("Prontuário: ") + pront + QLatin1Char(' ') + nome + QLatin1Char('\r') +
           QStringLiteral("com débito no frigobar de: ") + formatanumero(escrevenumero(valor, 2, false), 10) +
           QLatin1Char('\r') + QStringLiteral("favor dirigir-se ao caixa para regularizar ");
}
