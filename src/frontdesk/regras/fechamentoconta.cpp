#include "frontdesk/regras/fechamentoconta.h"

#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"
#include "platform/text/dates.h"

namespace fechamento {

namespace {

using text::Decimal;

const QString kSelecaoContaFechamento = QStringLiteral(
    "select c.*, pc_nome, cv_nome, pd_nome from cdcontapc c left join cdproced on ctpc_proced = pd_codigo "
    "left join cdconv on ctpc_conv = cv_codigo left join cdpac on ctpc_mat = pc_mat ");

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
    return c;
}

Decimal centavosconta(const Decimal& d) { return d.rounded(2); }

// A batch number that names a closed insurer batch; the batch read without telling the user.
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

QString auditoriafechamento(const QString& conta, const QDate& dtpago, const QString& paciente)
{
    return QStringLiteral("atend: ") + conta + QStringLiteral(" dt.pg: ") + text::dateText(dtpago) +
           QStringLiteral(" ") + paciente.left(30);
}

// The account's update as a closing writes it; `condicao` narrows the rows it may change.
int gravafigurasconta(const QSqlDatabase& bd, const QString& conta, const QDate& dtpago, const Decimal& vlpago,
                      const Valores& v, const QString& condicao)
{
    return db::execute(
        bd,
        QStringLiteral("update cdcontapc set ctpc_dtpago = :dtpago, ctpc_vlpago = :vlpago, ctpc_vloriginal = :total, "
                       "ctpc_vlmedicacao = :med, ctpc_vltxsv = :taxa, ctpc_vlconsulta = :consulta, "
                       "ctpc_vlexame = :exame, ctpc_vlmedicoperc = :perc, ctpc_vlmedico = :medico, "
                       "ctpc_segurado = '' where ctpc_cdatend = :cd") +
            condicao,
        {{QStringLiteral("dtpago"), dtpago},
         {QStringLiteral("vlpago"), vlpago.toDouble()},
         {QStringLiteral("total"), v.total().toDouble()},
         {QStringLiteral("med"), v.med.toDouble()},
         {QStringLiteral("taxa"), v.vltaxa.toDouble()},
         {QStringLiteral("consulta"), v.consulta.toDouble()},
         {QStringLiteral("exame"), v.exame.toDouble()},
         {QStringLiteral("perc"), v.perc.toDouble()},
         {QStringLiteral("medico"), v.vlmedico.toDouble()},
         {QStringLiteral("cd"), conta}});
}

const QString kContaNaoRecebida = QStringLiteral(" and (ctpc_caixa is null or ctpc_caixa = '')");

}  // namespace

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
        if (f.str(1).trimmed().isEmpty())
            taxa += linha;
        else if (f.str(0).trimmed() == QLatin1String("S"))
            parte += linha;
    }
    db::Query s(estoque,
                QStringLiteral("select mv_qtde, mv_vlpv from cdmvitem where mv_clifor = :mat and mv_es = 'S'"));
    s.bind(QStringLiteral("mat"), numero).exec();
    while (s.next())
        med += Decimal::fromVariant(s.value(0)) * Decimal::fromVariant(s.value(1));

    v.consulta = centavosconta(consulta);
    v.exame = centavosconta(exame);
    v.vltaxa = centavosconta(taxa);
    v.vlmedico = centavosconta(parte);
    v.med = centavosconta(med);
    return v;
}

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
    db::Transaction t(bd);
    const int n = gravafigurasconta(bd, f.conta, f.dtpago, f.vlpago, f.valores, kContaNaoRecebida);
    if (n == 0) {
        const bool existe = db::scalar(bd, QStringLiteral("select count(*) from cdcontapc where ctpc_cdatend = :cd"),
                                       {{QStringLiteral("cd"), f.conta}})
                                .toInt() > 0;
        return QString::fromUtf8(existe ? MSG_CONTA_BAIXADA : MSG_CONTA_NAO_EXISTE);
    }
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
        if (!c || c->fechada() || c->recebida())
            return false;
        const Valores v = precifica(bd, estoque, numero, c->medico, consultas);
        db::Transaction t(bd);
        // Another workstation may have closed or received it since it was read.
        const int n =
            gravafigurasconta(bd, numero, c->data, v.total(), v,
                              kContaNaoRecebida + QStringLiteral(" and (ctpc_vlpago is null or ctpc_vlpago = 0)"));
        if (n == 0)
            return false;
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
    return os::workstationSetting(QStringLiteral("caixa/refechamento"), QStringLiteral("29/07/2846"))
        .toString()
        .trimmed();
}

QString Refechamento::mensagem() const
{
    return QStringLiteral("Contas refechadas: %1  ignoradas: %2").arg(refechadas).arg(ignoradas);
}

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
        if (c.recebida() || (!c.remessa.isEmpty() && remessafechada(bd, c.remessa))) {
            ++r.ignoradas;
            continue;
        }
        const Valores v = precifica(bd, estoque, c.cdatend, c.medico, consultas);
        if (gravafigurasconta(bd, c.cdatend, c.data, v.total(), v, kContaNaoRecebida) == 0) {
            ++r.ignoradas;
            continue;
        }
        gravaauditoria(bd, usuario, QString::fromLatin1(TIPO_AUDITORIA),
                       auditoriafechamento(c.cdatend, c.data, c.paciente));
        ++r.refechadas;
    }
    t.commit();
    return r;
}

}  // namespace fechamento
