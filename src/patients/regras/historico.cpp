/*
 * Reads a patient's care history from the database and shapes it as rows or printable text.
 * Several lookups bind the patient code and an inclusive date range, and left-join insurer,
 * physician, exam or procedure names, so a missing lookup row leaves a null name. Visits carry
 * eight note columns whose positions pair with a fixed table of titles. Two formatters walk them:
 * one writes a plain CR LF report, the other fixed-width pages with a repeated header and page
 * breaks. Other functions list one day's visits, combine every kind of care, read a stored
 * external text and find patients.
 */
#include "patients/regras/historico.h"

#include "foundation/regras/cadastros.h"
#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <functional>

namespace historico {

namespace {

// Binds the patient code to :mat and the range ends to :dti and :dtf, then returns every row, so
// each SQL passed here must use exactly these three names. With SQL's between, both inicio and fim
// are included.
QList<QVariantMap> periodo(const QSqlDatabase& db, const QString& sql, const QString& mat, const QDate& inicio,
                           const QDate& fim)
{
    db::Query q(db, sql);
    q.bind(QStringLiteral("mat"), mat).bind(QStringLiteral("dti"), inicio).bind(QStringLiteral("dtf"), fim);
    return q.rows();
}

// A stored date that means "none" reads as a null date.
QDate datavalida(const QDate& d) { return d.isValid() && d != text::kNoDate ? d : QDate(); }

// These columns are only selected through this text. visitascomnotas reads each one back by name
// through its own notas array, so the two lists must name the same columns, though their order
// here does not matter.
const QString kColunasNotas =
    QStringLiteral("hp_cqp, hp_chd, hp_cantfam, hp_cantpes, hp_cexg, hp_cexl, hp_cexc, hp_cdt");

}  // namespace

// Oldest first, with mex_registro breaking ties of the same date and hour. A row whose insurer,
// physician or exam code has no match stays in the list, with that name null.
QList<QVariantMap> consultaseexames(const QSqlDatabase& db, const QString& mat, const QDate& inicio, const QDate& fim)
{
    return periodo(db,
                   QStringLiteral("select mex_data, mex_hora, mex_cr, mex_medicolaudo, ex_nome, mex_medico, rp_nome, "
                                  "mex_conv, cv_nome, mex_requisicao, mex_usuario from cdmvmex "
                                  "left join cdconv on cv_codigo = mex_conv "
                                  "left join cdresp on rp_codigo = mex_medico "
                                  "left join cdexame on ex_codigo = mex_exame "
                                  "where mex_mat = :mat and mex_data between :dti and :dtf "
                                  "order by mex_data, mex_hora, mex_registro"),
                   mat, inicio, fim);
}

QList<QVariantMap> visitas(const QSqlDatabase& db, const QString& mat, const QDate& inicio, const QDate& fim)
{
    return periodo(db,
                   QStringLiteral("select hp_usuario, hp_data, hp_hora, hp_cr, hp_conv, hp_medico, cv_nome, rp_nome "
                                  "from cdhistp left join cdconv on cv_codigo = hp_conv "
                                  "left join cdresp on rp_codigo = hp_medico "
                                  "where hp_mat = :mat and hp_data between :dti and :dtf "
                                  "order by hp_data, hp_hora, hp_registro"),
                   mat, inicio, fim);
}

// Ordered by date and then ctpc_cdatend, so the hour does not decide the order within a day.
QList<QVariantMap> urgencias(const QSqlDatabase& db, const QString& mat, const QDate& inicio, const QDate& fim)
{
    return periodo(db,
                   QStringLiteral("select ctpc_data, ctpc_hora, ctpc_cdatend, pd_nome, rp_nome, cv_nome, ctpc_usuario "
                                  "from cdcontapc left join cdconv on cv_codigo = ctpc_conv "
                                  "left join cdresp on rp_codigo = ctpc_medico "
                                  "left join cdproced on pd_codigo = ctpc_proced "
                                  "where ctpc_mat = :mat and ctpc_data between :dti and :dtf "
                                  "order by ctpc_data, ctpc_cdatend"),
                   mat, inicio, fim);
}

QList<QVariantMap> admissoes(const QSqlDatabase& db, const QString& mat, const QDate& inicio, const QDate& fim)
{
    // Filtered by admission date, so a stay admitted before inicio is left out even if it was
    // discharged inside the range. Both a null discharge date and the stored no-date value end up
    // as a null QVariant, so callers test only for null.
    QList<QVariantMap> r =
        periodo(db,
                QStringLiteral("select pc_dtadm, pc_hradm, pc_dtalta, pc_pront, rp_nome, cv_nome, pd_nome, pc_usuario "
                               "from cdprt left join cdconv on cv_codigo = pc_conv "
                               "left join cdresp on rp_codigo = pc_medico "
                               "left join cdproced on pd_codigo = pc_proced "
                               "where pc_mat = :mat and pc_dtadm between :dti and :dtf "
                               "order by pc_dtadm, pc_pront"),
                mat, inicio, fim);
    // A stay not yet discharged shows no discharge date.
    for (QVariantMap& m : r)
        if (!datavalida(m.value(QStringLiteral("pc_dtalta")).toDate()).isValid())
            m[QStringLiteral("pc_dtalta")] = QVariant();
    return r;
}

// Like visitas, but each row also carries the visit's description and note texts, filled into
// Visita values ready for the two note formatters below.
QList<Visita> visitascomnotas(const QSqlDatabase& db, const QString& mat, const QDate& inicio, const QDate& fim,
                              const QString& medico)
{
    QString sql = QStringLiteral(
                      "select hp_registro, hp_data, hp_hora, hp_cr, hp_medico, hp_descricao, rp_nome, "
                      "cv_nome, ") +
                  kColunasNotas +
                  QStringLiteral(
                      " from cdhistp left join cdresp on rp_codigo = hp_medico "
                      "left join cdconv on cv_codigo = hp_conv "
                      "where hp_mat = :mat and hp_data between :dti and :dtf");
    // The physician filter is added and bound under the same test, so the SQL text and its
    // bindings always agree. An empty medico lists every physician.
    if (!medico.isEmpty())
        sql += QStringLiteral(" and hp_medico = :medico");
    sql += QStringLiteral(" order by hp_data, hp_hora, hp_registro");
    db::Query q(db, sql);
    q.bind(QStringLiteral("mat"), mat).bind(QStringLiteral("dti"), inicio).bind(QStringLiteral("dtf"), fim);
    if (!medico.isEmpty())
        q.bind(QStringLiteral("medico"), medico);
    q.exec();
    // Position i names the column whose text prints under titulosnotas()[i]. Reordering one of the
    // two arrays without the other would put texts under the wrong titles.
    static const char* const notas[kNotas] = {"hp_cqp",  "hp_chd",  "hp_cantfam", "hp_cantpes",
                                              "hp_cexg", "hp_cexl", "hp_cexc",    "hp_cdt"};
    QList<Visita> r;
    while (q.next()) {
        Visita v;
        v.registro = q.integer(QStringLiteral("hp_registro"));
        v.data = q.date(QStringLiteral("hp_data"));
        v.hora = q.str(QStringLiteral("hp_hora"));
        v.cr = q.str(QStringLiteral("hp_cr"));
        v.medico = q.str(QStringLiteral("hp_medico"));
        v.nomemedico = q.str(QStringLiteral("rp_nome"));
        v.convenio = q.str(QStringLiteral("cv_nome"));
        v.descricao = q.str(QStringLiteral("hp_descricao"));
        for (int i = 0; i < kNotas; ++i)
            v.notas[size_t(i)] = q.str(QString::fromLatin1(notas[i]));
        r << v;
    }
    return r;
}

const std::array<TituloNota, kNotas>& titulosnotas()
{
    // Built once and shared. The flag is used only by relatorionotas, where true puts a blank line
    // before the title; historicoimpresso prints the titles alone.
    static const std::array<TituloNota, kNotas> t = {{
        {QStringLiteral("** Queixa Principal **"), true},
        {QStringLiteral("** H.D. Atual **"), true},
        {QStringLiteral("** Antecedentes Familiares **"), true},
        {QStringLiteral("** Antecedentes Pessoais **"), true},
        {QStringLiteral("** Exame Geral **"), true},
        {QStringLiteral("Exame Local"), false},
        {QStringLiteral("** Exame Complementar **"), false},
        {QStringLiteral("** Diagnostico e Tratamento **"), true},
    }};
    return t;
}

namespace {

const QString kFim = QStringLiteral("\r\n");

// A note's text with its own line ends as CR LF.
QString linhasnota(const QString& texto)
{
    QString t = texto;
    // CR LF pairs must become LF before lone CRs do. In the other order, each CR LF pair would
    // turn into two LFs and print as two line breaks instead of one.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A note that ends in a line break leaves an empty last piece. Text x followed by LF comes
    // back as x plus CR LF, and the CR LF the caller appends then leaves a blank line after it.
    return t.split(QLatin1Char('\n')).join(kFim);
}

}  // namespace

// Writes three header lines and a blank one. Then, for each visit, it writes a date line and a
// blank one, followed by each non-empty note as its title and text. A visit with no notes still
// prints its date. With only the first note filled, a visit prints its date, two blank lines (one
// from that title's flag), the title and then the text.
QString relatorionotas(const CabecalhoNotas& c, const QList<Visita>& visitas)
{
    QString s;
    s += c.empresa + kFim;
    s += QStringLiteral("CONSULTAS REFERENTE AO PERÍODO DE: ") + c.inicio + QStringLiteral(" a ") + c.fim + kFim;
    s += QStringLiteral("PACIENTE: ") + c.paciente + QStringLiteral("    Emissao: ") +
         text::dateText(c.emissao.date()) + QStringLiteral(" ás ") +
         c.emissao.time().toString(QStringLiteral("hh:mm:ss")) + kFim;
    s += kFim;
    const auto& titulos = titulosnotas();
    for (const Visita& v : visitas) {
        s += QStringLiteral("Data: ") + text::dateText(v.data) + QLatin1Char(' ') + v.hora + kFim;
        s += kFim;
        for (int i = 0; i < kNotas; ++i) {
            const QString& nota = v.notas[size_t(i)];
            // Only an empty note is skipped here, so a note of spaces still prints its title.
            // historicoimpresso instead skips notes that are blank once trimmed.
            if (nota.isEmpty())
                continue;
            if (titulos[size_t(i)].linhaantes)
                s += kFim;
            s += titulos[size_t(i)].titulo + kFim;
            s += linhasnota(nota) + kFim;
        }
    }
    return s;
}

// Exact, case-sensitive match on the one-letter code; anything else, such as a lower-case letter
// or a code with spaces, gives an empty string.
QString marcatipo(const QString& cr)
{
    if (cr == QLatin1String("C"))
        return QStringLiteral("  * CONSULTA");
    if (cr == QLatin1String("R"))
        return QStringLiteral("  * RETORNO");
    if (cr == QLatin1String("U"))
        return QStringLiteral("  * URGÊNCIA");
    if (cr == QLatin1String("A"))
        return QStringLiteral("  * AGENDADA");
    return QString();
}

PacienteImpresso pacienteimpresso(const QString& pc_mat)
{
    // When no patient row exists, the default value returns with empty texts and null dates, so a
    // header built from it leaves out all three dates.
    PacienteImpresso p;
    const std::optional<cadastro::Registro> r = cadastro::paciente(pc_mat);
    if (!r)
        return p;
    auto data = [&r](const char* coluna) {
        const QDate d = r->data(QString::fromLatin1(coluna));
        // Only the stored no-date value is mapped to null; an invalid date already counts as null,
        // so the header's isValid() tests hide both.
        return d == text::kNoDate ? QDate() : d;
    };
    p.nome = r->texto(QStringLiteral("pc_nome"));
    p.endereco = r->texto(QStringLiteral("pc_end"));
    p.bairro = r->texto(QStringLiteral("pc_bairro"));
    p.fone = r->texto(QStringLiteral("pc_fone"));
    p.nascimento = data("pc_dtnas");
    p.ultimainternacao = data("pc_ultint");
    p.ultimaconsulta = data("pc_ultcon");
    return p;
}

QString historicoimpresso(const PacienteImpresso& p, const QList<Visita>& visitas, const OpcoesImpressao& o)
{
    // Control character 15 is added only for matricial output, at the start of the header and
    // again after the patient line. Otherwise cond is empty and adds nothing.
    const QString cond = o.matricial ? QString(QChar(15)) : QString();
    const QString regua = replica(QStringLiteral("-"), o.matricial ? 130 : 110);
    // Rule and wrap width are the same: 130 columns for matricial output, 110 otherwise.
    const int largura = o.matricial ? 130 : 110;
    auto cabecalho = [&] {
        // The header ends five lines (company, patient, address, column titles, rule), which is
        // why escreve moves linha to 6 after writing it.
        QString s = cond + espacosdireita(o.empresa, 35) + QStringLiteral("  ") +
                    espacosdireita(QStringLiteral("*** ") + o.sistema + QStringLiteral(" ***"), 47) +
                    QStringLiteral(" Emissao: ") + text::dateText(o.hoje) + kFim;
        s += QStringLiteral("Paciente: ") + espacosdireita(p.nome, 35) + QLatin1Char(' ');
        if (p.nascimento.isValid())
            s += QStringLiteral("Nasc.: ") + text::dateText(p.nascimento) + QStringLiteral("  ");
        if (p.ultimainternacao.isValid())
            s += QStringLiteral(" Ult.Inter.: ") + text::dateText(p.ultimainternacao);
        if (p.ultimaconsulta.isValid())
            s += QStringLiteral(" Ult.Consulta.: ") + text::dateText(p.ultimaconsulta);
        s += cond + kFim;
        s += QStringLiteral("Endereco: ") + p.endereco + QStringLiteral(" Bairro: ") + p.bairro +
             QStringLiteral(" Fone: ") + p.fone + kFim;
        s += QStringLiteral("D A T A    Hora ") + QStringLiteral(" Convenio") + QStringLiteral(" Medico        ") +
             QStringLiteral(" Descricao da consulta ") + kFim;
        s += regua + kFim;
        return s;
    };
    // The notes under a visit (the whole anamnesis): each wrapped to the rule's width.
    auto notas = [&](const Visita& v) {
        QStringList r;
        const auto& titulos = titulosnotas();
        for (int i = 0; i < kNotas; ++i) {
            const QString& nota = v.notas[size_t(i)];
            if (nota.trimmed().isEmpty())
                continue;
            r << titulos[size_t(i)].titulo;
            QString t = nota;
            t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            for (const QString& paragrafo : t.split(QLatin1Char('\n'))) {
                // Each paragraph is trimmed, so blank lines inside a note vanish instead of
                // printing as empty lines.
                QString resto = paragrafo.trimmed();
                while (resto.size() > largura) {
                    // Breaks at the last space at or before index largura. With largura 110, a
                    // 150-character paragraph whose last such space is at 100 prints 100
                    // characters, then the trimmed remaining 49. With no such space, the cut falls
                    // at 110. Each pass removes at least one character, so the loop always ends.
                    int corte = resto.lastIndexOf(QLatin1Char(' '), largura);
                    if (corte <= 0)
                        corte = largura;
                    r << resto.left(corte).trimmed();
                    resto = resto.mid(corte).trimmed();
                }
                if (!resto.isEmpty())
                    r << resto;
            }
        }
        return r;
    };
    QString s;
    // linha is the next line's position on the page; 1 means a header is due before the next text.
    int linha = 1;
    auto escreve = [&](const QString& texto) {
        if (linha == 1) {
            s += cabecalho();
            linha = 6;
        }
        s += texto + kFim;
        ++linha;
        // A page holds the header plus 53 text lines. linha starts at 6 and reaches 59 after the
        // 53rd, which adds character 12, the page break, and makes the next call print a new
        // header.
        if (linha > 58) {
            s += QChar(12);
            linha = 1;
        }
    };
    for (const Visita& v : visitas) {
        escreve(text::dateText(v.data) + QLatin1Char(' ') + v.hora + QLatin1Char(' ') + espacosdireita(v.convenio, 8) +
                QLatin1Char(' ') + espacosdireita(v.nomemedico, 15) + QLatin1Char(' ') +
                espacosdireita(v.descricao, 90));
        if (o.anamnese)
            for (const QString& l : notas(v))
                escreve(l);
    }
    // With no visits, no header is written and the text is only the rule. If the last line filled
    // a page, the rule follows the page break with no header above it.
    s += regua;
    return s;
}

// Gathers four kinds of care in four queries and appends them group by group: consultations,
// emergencies, requisitions, then stays. Each group is sorted within itself, but the list as a
// whole is not in date order.
QList<LinhaAtendimento> historicoatendimento(const QSqlDatabase& db, const QString& mat)
{
    QList<LinhaAtendimento> r;
    auto le = [&](const QString& sql, const std::function<LinhaAtendimento(const db::Query&)>& linha) {
        db::Query q(db, sql);
        q.bind(QStringLiteral("mat"), mat).exec();
        while (q.next())
            r << linha(q);
    };
    auto data = [](const db::Query& q, const char* coluna) {
        return text::dateText(q.date(QString::fromLatin1(coluna)));
    };
    le(QStringLiteral("select mex_registro, mex_cr, mex_usuario, cv_nome, rp_nome, mex_data, mex_hora from cdmvmex "
                      "left join cdresp on rp_codigo = mex_medico left join cdconv on cv_codigo = mex_conv "
                      "where mex_cr in ('C', 'R', 'A') and mex_mat = :mat order by mex_data, mex_hora, mex_registro"),
       [&](const db::Query& q) {
           const QString cr = q.str(QStringLiteral("mex_cr"));
           // The where clause admits only C, R and A, so any code reaching here other than C or R
           // is A.
           const QString proc = cr == QLatin1String("C")   ? QStringLiteral("Eletiva")
                                : cr == QLatin1String("R") ? QStringLiteral("Retorno")
                                                           : QStringLiteral("Agendada");
           return LinhaAtendimento{QStringLiteral("Consulta"),
                                   cr,
                                   data(q, "mex_data"),
                                   q.str(QStringLiteral("mex_hora")),
                                   q.str(QStringLiteral("mex_usuario")),
                                   QString::number(q.bigint(QStringLiteral("mex_registro"))),
                                   q.str(QStringLiteral("rp_nome")),
                                   q.str(QStringLiteral("cv_nome")),
                                   proc};
       });
    le(QStringLiteral(
           "select ctpc_cdatend, ctpc_usuario, cv_nome, rp_nome, ctpc_data, ctpc_hora, pd_nome from cdcontapc "
           "left join cdresp on rp_codigo = ctpc_medico left join cdconv on cv_codigo = ctpc_conv "
           "left join cdproced on pd_codigo = ctpc_proced "
           "where ctpc_mat = :mat order by ctpc_data, ctpc_cdatend"),
       [&](const db::Query& q) {
           return LinhaAtendimento{QStringLiteral("Urgência"),
                                   QString(),
                                   data(q, "ctpc_data"),
                                   q.str(QStringLiteral("ctpc_hora")),
                                   q.str(QStringLiteral("ctpc_usuario")),
                                   q.str(QStringLiteral("ctpc_cdatend")),
                                   q.str(QStringLiteral("rp_nome")),
                                   q.str(QStringLiteral("cv_nome")),
                                   q.str(QStringLiteral("pd_nome"))};
       });
    le(QStringLiteral("select rq_codigo, rq_usuario, cv_nome, rp_nome, rq_data, rq_hora from cdrequisicao "
                      "left join cdresp on rp_codigo = rq_medico left join cdconv on cv_codigo = rq_conv "
                      "where rq_mat = :mat order by rq_data, rq_codigo"),
       [&](const db::Query& q) {
           return LinhaAtendimento{QStringLiteral("Requisição"),
                                   QString(),
                                   data(q, "rq_data"),
                                   q.str(QStringLiteral("rq_hora")),
                                   q.str(QStringLiteral("rq_usuario")),
                                   q.str(QStringLiteral("rq_codigo")),
                                   q.str(QStringLiteral("rp_nome")),
                                   q.str(QStringLiteral("cv_nome")),
                                   QStringLiteral("SADT")};
       });
    le(QStringLiteral("select pc_pront, pc_usuario, cv_nome, rp_nome, pc_dtadm, pc_hradm, pd_nome from cdprt "
                      "left join cdresp on rp_codigo = pc_medico left join cdproced on pd_codigo = pc_proced "
                      "left join cdconv on cv_codigo = pc_conv where pc_mat = :mat order by pc_dtadm, pc_pront"),
       [&](const db::Query& q) {
           return LinhaAtendimento{QStringLiteral("Prontuário"),
                                   QString(),
                                   data(q, "pc_dtadm"),
                                   q.str(QStringLiteral("pc_hradm")),
                                   q.str(QStringLiteral("pc_usuario")),
                                   q.str(QStringLiteral("pc_pront")),
                                   q.str(QStringLiteral("rp_nome")),
                                   q.str(QStringLiteral("cv_nome")),
                                   q.str(QStringLiteral("pd_nome"))};
       });
    return r;
}

// Newest day first, but within a day the hours run in ascending order, with hp_registro breaking
// ties. The physician filter follows the same rule as in visitascomnotas.
QList<QVariantMap> consultaspaciente(const QSqlDatabase& db, const QString& mat, const QDate& inicio, const QDate& fim,
                                     const QString& medico)
{
    QString sql = QStringLiteral(
        "select hp_data, hp_hora, cv_nome, rp_nome, hp_cr, hp_medico, hp_proced, hp_mat, "
        "hp_conv, hp_descricao from cdhistp left join cdresp on rp_codigo = hp_medico "
        "left join cdconv on cv_codigo = hp_conv "
        "where hp_mat = :mat and hp_data between :dti and :dtf");
    if (!medico.isEmpty())
        sql += QStringLiteral(" and hp_medico = :medico");
    sql += QStringLiteral(" order by hp_data desc, hp_hora, hp_registro");
    db::Query q(db, sql);
    q.bind(QStringLiteral("mat"), mat).bind(QStringLiteral("dti"), inicio).bind(QStringLiteral("dtf"), fim);
    if (!medico.isEmpty())
        q.bind(QStringLiteral("medico"), medico);
    return q.rows();
}

// Lists every patient's visits on one day. The patient join is a left join, so a visit whose
// patient row is missing still appears, with a null name and address.
QList<QVariantMap> consultasdodia(const QSqlDatabase& db, const QDate& dia)
{
    db::Query q(db, QStringLiteral("select hp_data, hp_conv, hp_mat, hp_hora, hp_medico, pc_nome, pc_mat, rp_nome, "
                                   "pc_end, cv_nome from cdhistp left join cdpac on pc_mat = hp_mat "
                                   "left join cdresp on rp_codigo = hp_medico "
                                   "left join cdconv on cv_codigo = hp_conv "
                                   "where hp_data = :data order by hp_data, hp_hora, hp_registro"));
    q.bind(QStringLiteral("data"), dia);
    return q.rows();
}

// Takes the first row whose xc_paciente matches, if any, and returns its text as UTF-8 bytes; with
// no row it returns an empty array.
QByteArray historicoexterno(const QSqlDatabase& db, int numero)
{
    db::Query q(db, QStringLiteral("select xc_texto from CDHISTORICOZALTIX where xc_paciente = :mt"));
    q.bind(QStringLiteral("mt"), numero);
    if (!q.first())
        return QByteArray();
    return q.str(QStringLiteral("xc_texto")).toUtf8();
}

const QStringList& colunaspaciente()
{
    // Shared by both patient lookups, so a search by name and a search by code return rows with
    // the same keys.
    static const QStringList c{QStringLiteral("pc_mat"),   QStringLiteral("pc_nome"),   QStringLiteral("pc_end"),
                               QStringLiteral("pc_bairro"), QStringLiteral("pc_fone"),   QStringLiteral("pc_ultcon"),
                               QStringLiteral("pc_ultint")};
    return c;
}

QList<QVariantMap> pacientesnome(const QSqlDatabase& db, const QString& inicio)
{
    // starting with is a prefix match on the name, and the results come sorted by name.
    return db::rows(db,
                    QStringLiteral("select ") + colunaspaciente().join(QStringLiteral(", ")) +
                        QStringLiteral(" from cdpac where pc_nome starting with :pesquisa order by pc_nome"),
                    {{QStringLiteral("pesquisa"), inicio}});
}

QList<QVariantMap> pacientecodigo(const QSqlDatabase& db, const QString& mat)
{
    return db::rows(db,
                    QStringLiteral("select ") + colunaspaciente().join(QStringLiteral(", ")) +
                        QStringLiteral(" from cdpac where pc_mat = :mat"),
                    {{QStringLiteral("mat"), mat}});
}

}  // namespace historico
