/*
 * Reads, prices and closes patient accounts in cdcontapc. Each read goes through one select that
 * joins the patient, insurer and procedure names, and keeps a ComoLida snapshot of the key, money,
 * payment, cashier, batch and physician columns. Every write goes through gravafigurasconta, which
 * changes the row only while that snapshot still holds. precifica sums the account's exam, fee and
 * stock lines into Valores. fechaconta closes one account with the figures the window holds,
 * recalculacontaatend reprices one open account, and refechacontas reprices a batch, or every
 * account, in one transaction while counting what it skips.
 */
#include "frontdesk/regras/fechamentoconta.h"

#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"
#include "platform/text/dates.h"

namespace fechamento {

namespace {

using text::Decimal;

// The left joins let an account whose patient, insurer or procedure is missing still be read, with
// empty names. The trailing space lets callers append their where clause directly.
const QString kSelecaoContaFechamento = QStringLiteral(
    "select c.*, pc_nome, cv_nome, pd_nome from cdcontapc c left join cdproced on ctpc_proced = pd_codigo "
    "left join cdconv on ctpc_conv = cv_codigo left join cdpac on ctpc_mat = pc_mat ");

// Names and most text columns are trimmed, but the patient, insurer, procedure and physician codes
// stay as stored.
ContaLida contadaconsulta(const db::Query& q)
{
    ContaLida c;
    c.cdatend = q.str(QStringLiteral("ctpc_cdatend"));
    c.mat = q.str(QStringLiteral("ctpc_mat"));
    c.paciente = q.str(QStringLiteral("pc_nome")).trimmed();
    c.conv = q.str(QStringLiteral("ctpc_conv"));
    c.nomeconv = q.str(QStringLiteral("cv_nome")).trimmed();
    c.proced = q.str(QStringLiteral("ctpc_proced"));
    c.nomeproced = q.str(QStringLiteral("pd_nome")).trimmed();
    c.medico = q.str(QStringLiteral("ctpc_medico"));
    c.docto = q.str(QStringLiteral("ctpc_docto")).trimmed();
    c.guia = q.str(QStringLiteral("ctpc_guia")).trimmed();
    c.remessa = q.str(QStringLiteral("ctpc_remessa")).trimmed();
    c.caixa = q.str(QStringLiteral("ctpc_caixa")).trimmed();
    c.data = q.date(QStringLiteral("ctpc_data"));
    c.dtpago = q.date(QStringLiteral("ctpc_dtpago"));
    c.vlpago = Decimal::fromVariant(q.value(QStringLiteral("ctpc_vlpago")));
    c.vltxsv = Decimal::fromVariant(q.value(QStringLiteral("ctpc_vltxsv")));
    c.vlmedico = Decimal::fromVariant(q.value(QStringLiteral("ctpc_vlmedico")));
    c.vlmedicacao = Decimal::fromVariant(q.value(QStringLiteral("ctpc_vlmedicacao")));
    c.vlexame = Decimal::fromVariant(q.value(QStringLiteral("ctpc_vlexame")));
    c.vlconsulta = Decimal::fromVariant(q.value(QStringLiteral("ctpc_vlconsulta")));
    // The key too: figures read from one account never close another.
    const QStringList colunas{QStringLiteral("ctpc_cdatend"),  QStringLiteral("ctpc_vlpago"),
                              QStringLiteral("ctpc_dtpago"),   QStringLiteral("ctpc_vltxsv"),
                              QStringLiteral("ctpc_vlmedico"), QStringLiteral("ctpc_vlmedicacao"),
                              QStringLiteral("ctpc_vlexame"),  QStringLiteral("ctpc_vlconsulta"),
                              QStringLiteral("ctpc_caixa"),    QStringLiteral("ctpc_caixausuario"),
                              QStringLiteral("ctpc_remessa"),  QStringLiteral("ctpc_medico"),
                              QStringLiteral("ctpc_mat")};
    QVariantMap v;
    for (const QString& col : colunas)
        v.insert(col, q.value(col));
    c.lida = db::ComoLida(colunas, v);
    return c;
}

// Every figure is rounded to two decimal places before it is stored.
Decimal centavosconta(const Decimal& d) { return d.rounded(2); }

}  // namespace

// A batch number that is not a number counts as not closed. A batch counts as closed only when it
// has a valid closing date other than text::kNoDate, so a missing batch row gives false.
bool remessafechada(const QSqlDatabase& bd, const QString& remessa)
{
    bool ok = false;
    const int numero = remessa.trimmed().toInt(&ok);
    if (!ok)
        return false;
    const QVariant fecham = db::scalar(bd, QStringLiteral("select RM_DTFECHAM from cdremessa where rm_registro = :r"),
                                       {{QStringLiteral("r"), numero}});
    const QDate d = fecham.toDate();
    return d.isValid() && d != text::kNoDate;
}

namespace {

// The audit text holds the account, the payment date and at most the first 30 characters of the
// patient's name.
QString auditoriafechamento(const QString& conta, const QDate& dtpago, const QString& paciente)
{
    return QStringLiteral("atend: ") + conta + QStringLiteral(" dt.pg: ") + text::dateText(dtpago) +
           QStringLiteral(" ") + paciente.left(30);
}

// The account's update as a closing writes it; `condicao` narrows the rows it may change, and the
// account as read (`lida`, when given) must still hold: otherwise throws db::LinhaAlterada
// (MSG_ALTERADA) with nothing written.
void gravafigurasconta(const QSqlDatabase& bd, const QString& conta, const QDate& dtpago, const Decimal& vlpago,
                      const Valores& v, const QString& condicao, const db::ComoLida& lida = db::ComoLida())
{
    // The callers' narrowing condition and the snapshot condition are appended after the key. A
    // row that no longer matches changes nothing, and gravacomolida then throws.
    db::Query q(bd, QStringLiteral(
                        "update cdcontapc set ctpc_dtpago = :dtpago, ctpc_vlpago = :vlpago, ctpc_vloriginal = :total, "
                        "ctpc_vlmedicacao = :med, ctpc_vltxsv = :taxa, ctpc_vlconsulta = :consulta, "
                        "ctpc_vlexame = :exame, ctpc_vlmedicoperc = :perc, ctpc_vlmedico = :medico, "
                        "ctpc_segurado = '' where ctpc_cdatend = :cd") +
                        condicao + lida.condicao());
    q.bind(QStringLiteral("dtpago"), dtpago)
        .bind(QStringLiteral("vlpago"), vlpago.toDouble())
        .bind(QStringLiteral("total"), v.total().toDouble())
        .bind(QStringLiteral("med"), v.med.toDouble())
        .bind(QStringLiteral("taxa"), v.vltaxa.toDouble())
        .bind(QStringLiteral("consulta"), v.consulta.toDouble())
        .bind(QStringLiteral("exame"), v.exame.toDouble())
        .bind(QStringLiteral("perc"), v.perc.toDouble())
        .bind(QStringLiteral("medico"), v.vlmedico.toDouble())
        .bind(QStringLiteral("cd"), conta);
    lida.liga(q);
    db::gravacomolida(q, MSG_ALTERADA);
}

// Limits a write to accounts with no cashier recorded.
const QString kContaNaoRecebida = QStringLiteral(" and (ctpc_caixa is null or ctpc_caixa = '')");

}  // namespace

// An invalid payment date, or one in the year 1899, counts as no payment.
bool ContaLida::sempagamento() const { return !dtpago.isValid() || dtpago.year() == 1899; }

std::optional<ContaLida> leconta(const QSqlDatabase& bd, const QString& numero)
{
    db::Query q(bd, kSelecaoContaFechamento + QStringLiteral("where ctpc_cdatend = :cd"));
    q.bind(QStringLiteral("cd"), numero);
    if (!q.first())
        return std::nullopt;
    return contadaconsulta(q);
}

std::optional<ContaLida> lecontapaciente(const QSqlDatabase& bd, const QString& mat, const QDate& data)
{
    // When the patient has several accounts on that day, the lowest account number is read.
    db::Query q(bd, kSelecaoContaFechamento +
                        QStringLiteral("where ctpc_mat = :mat and ctpc_data = :data order by ctpc_cdatend"));
    q.bind(QStringLiteral("mat"), mat).bind(QStringLiteral("data"), data);
    if (!q.first())
        return std::nullopt;
    return contadaconsulta(q);
}

Valores precifica(const QSqlDatabase& bd, const QSqlDatabase& estoque, const QString& numero, const QString& medico,
                  const QString& consultas)
{
    Valores v;
    // Takes the first percentage, by lowest code, of kind 'U' without classification for the
    // physician.
    v.perc = Decimal::fromVariant(
        db::scalar(bd,
                   QStringLiteral(
                       "select first 1 pdmd_perc from cdpercprodmedico where pdmd_tcp = 'U' and "
                       "(pdmd_classif is null or trim(pdmd_classif) = '') and pdmd_medico = :md order by pdmd_codigo"),
                   {{QStringLiteral("md"), medico}}));

    Decimal consulta, exame, taxa, parte, med;
    db::Query l(bd, QStringLiteral("select mex_exame, mex_valor, mex_qtde from cdmvmex where mex_cdatend = :mat"));
    l.bind(QStringLiteral("mat"), numero).exec();
    while (l.next()) {
        const QString ex = l.str(0).trimmed();
        // Each line is value times quantity; for example, 25.50 × 2 gives 51.00. That amount goes
        // to the consultations when the code appears in `consultas`; otherwise it goes to the
        // exams.
        const Decimal linha = Decimal::fromVariant(l.value(1)) * Decimal::fromVariant(l.value(2));
        if (!ex.isEmpty() && consultas.contains(ex))
            consulta += linha;
        else
            exame += linha;
    }
    db::Query f(bd, QStringLiteral("select mv_medicocredenciado, mv_medico, mv_qtde, mv_valor from cdmvfinc "
                                   "where mv_cdatend = :mat"));
    f.bind(QStringLiteral("mat"), numero).exec();
    while (f.next()) {
        const Decimal linha = Decimal::fromVariant(f.value(2)) * Decimal::fromVariant(f.value(3));
        // A line with no physician is a fee, and a line of a credentialed physician ("S") is the
        // physician's share. Any other line is left out of the figures.
        if (f.str(1).trimmed().isEmpty())
            taxa += linha;
        else if (f.str(0).trimmed() == QLatin1String("S"))
            parte += linha;
    }
    // Medication comes from the stock database: its outgoing items ('S') that carry the account
    // number as client.
    db::Query s(estoque,
                QStringLiteral("select mv_qtde, mv_vlpv from cdmvitem where mv_clifor = :mat and mv_es = 'S'"));
    s.bind(QStringLiteral("mat"), numero).exec();
    while (s.next())
        med += Decimal::fromVariant(s.value(0)) * Decimal::fromVariant(s.value(1));

    // Each part is rounded on its own, so the stored parts are in cents.
    v.consulta = centavosconta(consulta);
    v.exame = centavosconta(exame);
    v.vltaxa = centavosconta(taxa);
    v.vlmedico = centavosconta(parte);
    v.med = centavosconta(med);
    return v;
}

// Rebuilds the figures from the stored columns; the percentage is left at its default.
Valores armazenados(const ContaLida& c)
{
    Valores v;
    v.vltaxa = centavosconta(c.vltxsv);
    v.vlmedico = centavosconta(c.vlmedico);
    v.med = centavosconta(c.vlmedicacao);
    v.exame = centavosconta(c.vlexame);
    v.consulta = centavosconta(c.vlconsulta);
    return v;
}

std::optional<QString> fechaconta(const QSqlDatabase& bd, const Fechamento& f, const QString& usuario)
{
    // The payment date is checked first, with the same 1899 rule as sempagamento, before any read.
    if (!f.dtpago.isValid() || f.dtpago.year() == 1899)
        return QString::fromUtf8(MSG_DATA_INVALIDA);
    // The checks below read inside the transaction that writes.
    db::Transaction t(bd);
    const std::optional<ContaLida> agora = leconta(bd, f.conta);
    if (!agora)
        return QString::fromUtf8(MSG_CONTA_NAO_EXISTE);
    if (agora->recebida())
        return QString::fromUtf8(MSG_CONTA_BAIXADA);
    if (!agora->remessa.isEmpty() && remessafechada(bd, agora->remessa))
        return QString::fromUtf8(MSG_BLOQUEADA);
    // Priced from another read (or from none): another workstation closed or changed it since.
    if (f.lida.vazia())
        return QString::fromUtf8(MSG_ALTERADA);
    try {
        gravafigurasconta(bd, f.conta, f.dtpago, f.vlpago, f.valores, kContaNaoRecebida, f.lida);
    } catch (const db::LinhaAlterada&) {
        // The account as it is now, past this transaction: gone, received, or changed.
        t.rollback();
        // After the rollback, the reread decides which message fits.
        const std::optional<ContaLida> c = leconta(bd, f.conta);
        if (!c)
            return QString::fromUtf8(MSG_CONTA_NAO_EXISTE);
        return QString::fromUtf8(c->recebida() ? MSG_CONTA_BAIXADA : MSG_ALTERADA);
    }
    // The audit row is written in the same transaction, so it is committed only with the closing.
    gravaauditoria(bd, usuario, QString::fromLatin1(TIPO_AUDITORIA),
                   auditoriafechamento(f.conta, f.dtpago, f.paciente));
    t.commit();
    return std::nullopt;
}

bool recalculacontaatend(const QSqlDatabase& bd, const QSqlDatabase& estoque, const QString& numero,
                         const QString& consultas, const QString& usuario)
{
    try {
        const std::optional<ContaLida> c = leconta(bd, numero);
        // An account that is missing, already closed or received is left alone, with false.
        if (!c || c->fechada() || c->recebida())
            return false;
        // A closed insurer batch holds it as the closing window holds it.
        if (!c->remessa.isEmpty() && remessafechada(bd, c->remessa))
            return false;
        // Pricing happens before the transaction opens; the snapshot guard catches any change made
        // in between.
        const Valores v = precifica(bd, estoque, numero, c->medico, consultas);
        db::Transaction t(bd);
        // Another workstation may have closed, received or changed it since it was read.
        gravafigurasconta(bd, numero, c->data, v.total(), v,
                          kContaNaoRecebida + QStringLiteral(" and (ctpc_vlpago is null or ctpc_vlpago = 0)"),
                          c->lida);
        gravaauditoria(bd, usuario, QString::fromLatin1(TIPO_AUDITORIA),
                       auditoriafechamento(numero, c->data, c->paciente));
        t.commit();
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

QString datarefechamento()
{
    // Returns the workstation setting as trimmed text, or the given default when the setting is
    // absent.
    return os::workstationSetting(QStringLiteral("caixa/refechamento"), QStringLiteral("29/07/2846"))
        .toString()
        .trimmed();
}

QString Refechamento::mensagem() const
{
    return QStringLiteral("Contas refechadas: %1  ignoradas: %2").arg(refechadas).arg(ignoradas);
}

// An empty batch reprices every account. All writes commit at once at the end.
Refechamento refechacontas(const QSqlDatabase& bd, const QSqlDatabase& estoque, const QString& remessa,
                           const QString& consultas, const QString& usuario)
{
    Refechamento r;
    db::Transaction t(bd);
    QList<ContaLida> contas;
    {
        db::Query q(bd, kSelecaoContaFechamento +
                            (remessa.trimmed().isEmpty() ? QString() : QStringLiteral("where ctpc_remessa = :rm")) +
                            QStringLiteral(" order by ctpc_cdatend"));
        if (!remessa.trimmed().isEmpty())
            q.bind(QStringLiteral("rm"), remessa.trimmed());
        q.exec();
        while (q.next())
            contas << contadaconsulta(q);
    }
    for (const ContaLida& c : contas) {
        // Received accounts and accounts of a closed batch are counted as ignored without pricing.
        if (c.recebida() || (!c.remessa.isEmpty() && remessafechada(bd, c.remessa))) {
            ++r.ignoradas;
            continue;
        }
        const Valores v = precifica(bd, estoque, c.cdatend, c.medico, consultas);
        try {
            gravafigurasconta(bd, c.cdatend, c.data, v.total(), v, kContaNaoRecebida, c.lida);
        } catch (const db::LinhaAlterada&) {
            // Received or changed at another workstation since the list was read: left as it is.
            ++r.ignoradas;
            continue;
        }
        gravaauditoria(bd, usuario, QString::fromLatin1(TIPO_AUDITORIA),
                       auditoriafechamento(c.cdatend, c.data, c.paciente));
        ++r.refechadas;
    }
    // One commit for the whole run, after the counts are complete.
    t.commit();
    return r;
}

}  // namespace fechamento
