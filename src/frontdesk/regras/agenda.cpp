/*
 * Builds the reception's day list of one physician and what is shown around it. Queries run
 * through DM().bdqhm() and return rows as QVariantMap. leiadia instead appends flat values to a
 * list, through a statement kept in the caller's db::Preparadas; sqldia gives both paths the same
 * text. Pure helpers turn a row into its colour, its printed line and its kind name. They also
 * turn a cdresp row into the rules panel text, with conveniosdaagenda naming the insurer codes
 * that codigosconvenio pulls out of RP_AG_CONV.
 */
#include "frontdesk/regras/agenda.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/extenso.h"
#include "foundation/regras/funcoes.h"
#include "platform/db/preparada.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

namespace agenda {

namespace {
// Matches the key ignoring case, so RP_AG_BLOQUEIA and rp_ag_bloqueia both find the same entry.
// The scan is linear and the first key in map order wins. A null or missing value gives an empty
// string.
QString campo(const QVariantMap& m, const char* nome)
{
    const QString chave = QString::fromLatin1(nome);
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        if (it.key().compare(chave, Qt::CaseInsensitive) == 0)
            return it.value().isNull() ? QString() : it.value().toString();
    return QString();
}

// Same lookup as campo, but returns the raw QVariant so dates stay dates. A missing key gives an
// invalid QVariant.
QVariant valor(const QVariantMap& m, const char* nome)
{
    const QString chave = QString::fromLatin1(nome);
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        if (it.key().compare(chave, Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}
}  // namespace

QList<MedicoAgenda> medicosativos()
{
    QList<MedicoAgenda> r;
    // In SQL, rp_inativo<>'I' is not true when rp_inativo is null, so unmarked physicians are left
    // out. medicoativo applies the same rule.
    for (const QVariantMap& rp :
         db::rows(DM().bdqhm(),
                  QStringLiteral("select rp_codigo, rp_nome from cdresp where rp_inativo<>'I' order by rp_nome")))
        r.append({campo(rp, "rp_codigo"), campo(rp, "rp_nome")});
    return r;
}

std::optional<cadastro::Registro> medicoativo(const QString& rp_codigo)
{
    std::optional<cadastro::Registro> rp = cadastro::medico(rp_codigo);
    // As the list: an unmarked physician (null) is not an active one.
    if (!rp || rp->nulo(QStringLiteral("rp_inativo")) || rp->texto(QStringLiteral("rp_inativo")) == QLatin1String("I"))
        return std::nullopt;
    return rp;
}

QList<QVariantMap> limitesdaagenda(const QString& rp_codigo)
{
    // The join with cdresp keeps only limits whose physician still has a cdresp row.
    return db::rows(DM().bdqhm(),
                    QStringLiteral("select aglm_data, aglm_qtde from cdagendamedicolimite,cdresp where aglm_medico = "
                                   "rp_codigo and aglm_medico = :md order by aglm_data desc"),
                    {{QStringLiteral("md"), rp_codigo}});
}

bool preconsultafeita(const QString& mat, const QString& medico, const QDate& dia)
{
    // first 1 stops at one matching pre-consultation; any match makes the result true.
    return !db::rows(DM().bdqhm(),
                     QStringLiteral(
                         "select first 1 pre_mat from cdpreconsulta where pre_mat = :mt and pre_medico = :md "
                         "and pre_data  = :dt"),
                     {{QStringLiteral("mt"), mat}, {QStringLiteral("md"), medico}, {QStringLiteral("dt"), dia}})
                .isEmpty();
}

QString sqldia(const QString& prm09)
{
    // Any prm09 other than exactly "N", empty included, lists urgencies. The inner joins below
    // drop a visit whose patient, insurer or physician row is missing.
    const QString tipos =
        prm09 == QLatin1String("N") ? QStringLiteral("('C','A','R')") : QStringLiteral("('C','A','R','U')");
    return QStringLiteral(
               "select hp_usuario, hp_status_atend, hp_registro, hp_dtconsulta, hp_mat, hp_matconv, hp_plconv, hp_guia, "
               "hp_tempo_espera, hp_cr, hp_cdatend, hp_usuario_agendou, hp_descricao, hp_data, hp_hora, hp_medico, "
               "hp_conv, pc_mat, pc_dtnas, pc_fone, pc_nome, pc_celular, cv_codigo, cv_nome, rp_codigo, rp_nome "
               "from cdhistp "
               "join cdpac on hp_mat = pc_mat "
               "join cdconv on hp_conv = cv_codigo "
               "join cdresp on hp_medico = rp_codigo "
               "where hp_cr in ") +
           tipos + QStringLiteral(" and hp_medico = :medico and hp_data = :data order by hp_data,HP_HORA ");
}

QList<QVariantMap> visitasdodia(const QString& medico, const QDate& dia, const QString& prm09, const QDate& hoje)
{
    QList<QVariantMap> r =
        db::rows(DM().bdqhm(), sqldia(prm09), {{QStringLiteral("medico"), medico}, {QStringLiteral("data"), dia}});
    // pc_dtnas is read by that exact lower-case key. A row without a date gets an empty age.
    for (QVariantMap& v : r)
        v.insert(QStringLiteral("idade"), idadenodia(v.value(QStringLiteral("pc_dtnas")), hoje));
    return r;
}

int leiadia(db::Preparadas& preparadas, const QString& medico, const QDate& dia, const QString& prm09,
            QList<QVariant>& valores, QStringList* colunas)
{
    // The text from sqldia selects the statement in preparadas, so each prm09 variant has its own
    // entry. Column names are lowered to match the keys visitasdodia returns.
    db::Preparada& p = preparadas(DM().bdqhm(), sqldia(prm09));
    if (colunas) {
        *colunas = p.columns();
        for (QString& c : *colunas)
            c = c.toLower();
    }
    return p.appendRows({{QStringLiteral("medico"), medico}, {QStringLiteral("data"), dia}}, valores);
}

QString idadenodia(const QVariant& nascimento, const QDate& hoje)
{
    const QDate nasc = nascimento.toDate();
    // toDate() on a null or non-date QVariant gives an invalid date, which yields an empty age
    // instead of calling idadeanosmeses.
    return nasc.isValid() ? idadeanosmeses(nasc, hoje) : QString();
}

QList<QVariantMap> examesdodia(const QString& medico, const QDate& dia)
{
    // ex_labtexto<>'L' also drops exams whose ex_labtexto is null, because of SQL's null
    // comparison.
    return db::rows(DM().bdqhm(),
                    QStringLiteral(
                        "select MEX_REQUISICAO,PC_NOME,ex_codigo,ex_nome,mex_data,mex_hora,mex_medico,mex_usuario "
                        "from cdexame,cdmvmex,cdpac "
                        "where mex_exame<>'0001' and ex_labtexto<>'L'  and  mex_mat = pc_mat and mex_exame = "
                        "ex_codigo and mex_medico = :med and mex_data = :dt order by mex_hora"),
                    {{QStringLiteral("med"), medico}, {QStringLiteral("dt"), dia}});
}

CorLinha cordalinha(const QString& status, const QString& cr, bool selecionada, const QString& monitor)
{
    CorLinha c;
    // A monitor user "M" returns at once with only padrao set, so neither the yellow background
    // nor the text colour applies.
    if (monitor == QLatin1String("M")) {
        c.padrao = true;
        return c;
    }
    c.fundoamarelo = selecionada;
    if (status == QLatin1String("2"))
        c.texto = CorTexto::Verde;
    else if (status == QLatin1String("3"))
        c.texto = CorTexto::Teal;
    else if (status == QLatin1String("4"))
        c.texto = CorTexto::Vermelho;
    else if (status == QLatin1String("5"))
        c.texto = CorTexto::Marinho;
    // The kind is tested after the state, so kind A is always Roxo. For example, status "2" with
    // cr "A" gives Roxo, status "2" with cr "C" gives Verde, and a state outside 2 to 5 keeps
    // Padrao.
    if (cr == QLatin1String("A"))
        c.texto = CorTexto::Roxo;
    return c;
}

QStringList codigosconvenio(const QString& rp_ag_conv)
{
    QStringList r;
    // Quotes are removed before trimming, and empty pieces are dropped. For example, '01', "02"
    // ,,' 03 ' gives 01, 02 and 03.
    for (QString c : rp_ag_conv.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        c.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
        c = c.trimmed();
        if (!c.isEmpty())
            r << c;
    }
    return r;
}

QStringList conveniosdaagenda(const QString& rp_ag_conv)
{
    const QStringList codigos = codigosconvenio(rp_ag_conv);
    // With no codes it returns before querying, since an empty IN list is not valid SQL.
    if (codigos.isEmpty())
        return {};
    QStringList marcas;
    // One placeholder per code (:c0, :c1 and so on) is bound below, so codes never enter the
    // statement text. Unknown or inactive codes yield no name, so the result can be shorter than
    // the code list; it comes in code order.
    for (int i = 0; i < codigos.size(); ++i)
        marcas << QStringLiteral(":c%1").arg(i);
    db::Query q(DM().bdqhm(), QStringLiteral("select cv_nome from cdconv where cv_codigo in (") +
                                  marcas.join(QLatin1Char(',')) +
                                  QStringLiteral(") and (cv_inativo is null or cv_inativo <> 'I') order by cv_codigo"));
    for (int i = 0; i < codigos.size(); ++i)
        q.bind(QStringLiteral("c%1").arg(i), codigos[i]);
    q.exec();
    QStringList r;
    while (q.next())
        r << q.str(QStringLiteral("cv_nome"));
    return r;
}

QString textoregras(const QVariantMap& rp, const QStringList& convenios)
{
    QStringList l;
    const QString bloqueia = campo(rp, "RP_AG_BLOQUEIA");
    // Blank or "N" only warns; any other value, "S" included, reads as blocking.
    l << (bloqueia.isEmpty() || bloqueia == QLatin1String("N") ? QStringLiteral("AVISA MAS NÃO BLOQUEIA O AGENDAMENTO")
                                                               : QStringLiteral("AVISA E BLOQUEIA O AGENDAMENTO"));
    l << QString();
    struct Dia {
        const char* sigla;
        const char* atende;
        const char* naoatende;
    };
    static const Dia dias[] = {
        {"SEG", "Segunda ATENDE      ", "Segunda NÃO ATENDE  "},
        {"TER", "Terça ATENDE        ", "Terça NÃO ATENDE    "},
        {"QUA", "Quarta ATENDE       ", "Quarta NÃO ATENDE   "},
        {"QUI", "Quinta  ATENDE      ", "Quinta  NÃO ATENDE  "},
        {"SEX", "Sexta ATENDE        ", "Sexta NÃO ATENDE    "},
        {"SAB", "Sábado ATENDE       ", "Sábado NÃO ATENDE   "},
        {"DOM", "Domingo ATENDE     ", "Domingo NÃO ATENDE "},
    };
    // Each day reads RP_AG_<day> and its morning and afternoon fields RP_AG_<day>_MI and
    // RP_AG_<day>_TI. A blank or "S" flag gives the ATENDE label and "N" gives NÃO ATENDE. Any
    // other flag leaves the label empty, so the line starts with Manhã.
    for (const Dia& d : dias) {
        const QString sigla = QString::fromLatin1(d.sigla);
        const QString flag = campo(rp, ("RP_AG_" + sigla).toLatin1().constData());
        QString rotulo;
        if (flag.isEmpty() || flag == QLatin1String("S"))
            rotulo = QString::fromUtf8(d.atende);
        else if (flag == QLatin1String("N"))
            rotulo = QString::fromUtf8(d.naoatende);
        l << rotulo + QStringLiteral("Manhã ") + campo(rp, ("RP_AG_" + sigla + "_MI").toLatin1().constData()) +
                 QStringLiteral("   Tarde ") + campo(rp, ("RP_AG_" + sigla + "_TI").toLatin1().constData());
        l << QString();
    }
    l << QString();
    // A blank RP_AG_CONV prints the all-insurers line and ignores convenios. Otherwise each name
    // is followed by a comma, the last one too.
    if (campo(rp, "RP_AG_CONV").trimmed().isEmpty())
        l << QStringLiteral("Atende todos os convênios ");
    else {
        l << QStringLiteral("Atende somente os convênios: ");
        QString nomes;
        for (const QString& n : convenios)
            nomes += n + QLatin1Char(',');
        l << nomes;
    }
    l << QString() << QString();
    const QDate inicio = valor(rp, "RP_AG_INICIO").toDate();
    // The blocked period shows only when RP_AG_INICIO is a valid date other than text::kNoDate.
    if (inicio.isValid() && inicio != text::kNoDate)
        l << QStringLiteral("Período Bloqueado: ") + text::dateText(inicio) + QStringLiteral(" a ") +
                 text::dateText(valor(rp, "RP_AG_FINAL").toDate());
    else
        l << QStringLiteral("Não existe Período Bloqueado");
    l << QString() << QStringLiteral("Obervações");
    return l.join(QLatin1Char('\n'));
}

QString nomedotipo(const QString& cr)
{
    // Only these four kinds have a name; any other code, empty included, gives an empty string.
    if (cr == QLatin1String("C"))
        return QStringLiteral("Consulta");
    if (cr == QLatin1String("A"))
        return QStringLiteral("Agendada");
    if (cr == QLatin1String("R"))
        return QStringLiteral("Retorno");
    if (cr == QLatin1String("U"))
        return QStringLiteral("Urgência");
    return QString();
}

QString linhaimpressa(const QVariantMap& v)
{
    // The widths match colunasimpressas: Hora 7, Status 11, Paciente 30 then two spaces, and
    // Convênio 15 then two spaces, so each field sits under its heading. The remark takes 40. The
    // age follows with " anos", which still appears when idade is empty.
    return espacosdireita(campo(v, "hp_hora"), 7) + espacosdireita(nomedotipo(campo(v, "hp_cr")), 11) +
           espacosdireita(campo(v, "pc_nome"), 30) + QStringLiteral("  ") + espacosdireita(campo(v, "cv_nome"), 15) +
           QStringLiteral("  ") + espacosdireita(campo(v, "hp_descricao"), 40) + campo(v, "idade") +
           QStringLiteral(" anos");
}

QString tituloimpresso(const QString& dia, const QString& quantidade)
{
    return QStringLiteral("AGENDA MÉDICA DO DIA ") + dia + QStringLiteral("  Qtde: ") + quantidade;
}

QString colunasimpressas()
{
    return QStringLiteral("Hora   Status     Paciente                        Convênio         Observações");
}

}  // namespace agenda
