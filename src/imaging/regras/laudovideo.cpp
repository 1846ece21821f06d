/*
 * Reads and writes a video exam's report: the requisition and its exam lines, the header row in
 * cdimagemvideo, the report item in cdlaudos and the physician's share. Each write first refuses
 * what the desk's fields would refuse. It then runs in one transaction that updates the exam's
 * lines through gravalinhas, each line guarded by its marks as the desk read them, so a report
 * changed elsewhere meanwhile refuses the whole write. Afterwards the lines' marks are read again
 * inside the transaction and handed back through `escrita` only after the commit, as the read for
 * the next write.
 */
#include "imaging/regras/laudovideo.h"

#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "imaging/regras/editorlaudo.h"
#include "platform/db/distributed.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <functional>

namespace {

// An invalid date binds as a null of date type rather than an untyped null, so the column is
// written empty.
QVariant ldvdata(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

// The exam line's columns a deletion decides on: published, done, printed, by whom and when.
const QStringList& colunasmarcas()
{
    // marcasdalinha builds each ComoLida from this list, and marcasatuais selects these columns
    // from it, so both follow this order.
    static const QStringList c = {QStringLiteral("mex_faltamaterial"), QStringLiteral("mex_realizado"),
                                  QStringLiteral("mex_impresso"), QStringLiteral("mex_medicolaudo"),
                                  QStringLiteral("mex_datalaudo")};
    return c;
}

// A line's report marks as `q`'s current row holds them.
db::ComoLida marcasdalinha(const db::Query& q)
{
    QVariantMap marcas;
    for (const QString& col : colunasmarcas())
        marcas.insert(col, q.value(col));
    // The caller's query must have selected every column in the list; linhaslaudo and marcasatuais
    // both do.
    return db::ComoLida(colunasmarcas(), marcas);
}

// How many lines the exam has now.
int linhasdoexame(const QString& requisicao, const QString& exame)
{
    // Called after the per-line writes, in the same transaction, so it also sees a line inserted
    // since the desk's read.
    return db::scalar(DM().bdqhm(),
                      QStringLiteral("select count(*) from cdmvmex where mex_requisicao = :rq and mex_exame = :ex"),
                      {{QStringLiteral("rq"), requisicao}, {QStringLiteral("ex"), exame}})
        .toInt();
}

// The exam's lines' report marks as they are now, in the caller's transaction.
MarcasExame marcasatuais(const QString& requisicao, const QString& exame)
{
    // Run before the commit, in the writer's transaction, so the result holds the marks just
    // written.
    db::Query q(DM().bdqhm(), QStringLiteral("select mex_registro, ") + colunasmarcas().join(QStringLiteral(", ")) +
                                  QStringLiteral(" from cdmvmex where mex_requisicao = :rq and mex_exame = :ex"));
    q.bind(QStringLiteral("rq"), requisicao).bind(QStringLiteral("ex"), exame);
    q.exec();
    MarcasExame r;
    // Keyed by mex_registro, so the map runs in ascending key order.
    while (q.next())
        r.insert(q.integer(QStringLiteral("mex_registro")), marcasdalinha(q));
    return r;
}

using Valores = db::DistributedTransaction::Params;
// Runs one statement of a guarded write and returns the rows it wrote: a conflict with another
// workstation's save, or a count other than `linhas` (unless db::QUALQUER_LINHA), refuses with
// MSG_LAUDO_ALTERADO (db::LinhaAlterada).
using Escrita = std::function<int(const QString& sql, const Valores& valores, int linhas)>;

// A guarded write in the main database's open transaction.
int gravanaprincipal(const QString& sql, const Valores& valores, int linhas)
{
    db::Query q(DM().bdqhm(), sql);
    for (const auto& [nome, valor] : valores)
        q.bind(nome, valor);
    // Returns the rows written, or throws db::LinhaAlterada as Escrita describes.
    return db::gravacomolida(q, MSG_LAUDO_ALTERADO, linhas);
}

// `sql`, an update of cdmvmex without its where clause, run over the exam's lines by `escreve`: one
// statement per line read, each naming its line by key and its marks as read, so that lines that differ
// by right are all written and a line changed, removed or added since the read refuses the whole write
// (db::LinhaAlterada; the caller rolls back). Without lines read, one statement writes every line of the
// exam. Returns the number of lines written.
int gravalinhas(const Escrita& escreve, const QString& sql, const QString& requisicao, const QString& exame,
                const MarcasExame& linhas, Valores valores)
{
    // `valores` is taken by value, so these keys go into a copy and never reach the caller's list.
    valores.append({QStringLiteral("rq"), requisicao});
    valores.append({QStringLiteral("ex"), exame});
    const QString doexame = sql + QStringLiteral(" where mex_requisicao = :rq and mex_exame = :ex");
    if (linhas.isEmpty())
        return escreve(doexame, valores, db::QUALQUER_LINHA);
    for (auto it = linhas.cbegin(); it != linhas.cend(); ++it) {
        Valores v = valores;
        // Each statement gets its own copy of the shared values plus the line's key, and each read
        // column's value under "l_" followed by the column's name.
        v.append({QStringLiteral("reg"), it.key()});
        for (const QString& col : it->colunas())
            v.append({QStringLiteral("l_") + col, it->valor(col)});
        // Exactly one row is expected: a line changed or removed since the read matches none, and
        // the write refuses.
        escreve(doexame + QStringLiteral(" and mex_registro = :reg") + it->condicao(), v, 1);
    }
    if (linhasdoexame(requisicao, exame) != linhas.size())
        throw db::LinhaAlterada(MSG_LAUDO_ALTERADO);
    // The number of lines read, each of them proven written.
    return int(linhas.size());
}

// The doctor as its field leaves it (zero-filled, an existing professional), or the field's message.
QString conferemedico(QString& medico, bool obrigatorio, const char* vazio)
{
    // `medico` is changed in place, so the caller goes on to write the cleaned code.
    medico = medico.trimmed();
    if (medico.isEmpty())
        return obrigatorio ? QString::fromUtf8(vazio) : QString();
    medico = zerosesquerda(medico, 4);
    // nomeprofissional queries the database and may throw db::DbError; the callers catch it apart
    // from the refusals.
    if (!nomeprofissional(medico))
        return QStringLiteral("Médico não existe");
    return QString();
}

// The requisition, exam and time as the desk's fields leave them, or the message of the first refused.
QString conferechave(QString& requisicao, QString& exame, const QString& hora, const char* semreq, const char* semexame)
{
    requisicao = requisicao.trimmed();
    exame = exame.trimmed();
    // Checked in this order: requisition, exam, then time. The message of the first field that
    // fails is returned.
    if (requisicao.isEmpty())
        return QString::fromUtf8(semreq);
    if (exame.isEmpty())
        return QString::fromUtf8(semexame);
    // Zero-filling comes after the empty checks, so an empty field is refused rather than filled.
    requisicao = zerosesquerda(requisicao, 6);
    exame = zerosesquerda(exame, 4);
    // The time is checked as given; it is neither trimmed nor rewritten.
    if (!text::readTime(hora).isValid())
        return QStringLiteral("Hora Inválida !");
    return QString();
}

}  // namespace

std::optional<RequisicaoLaudo> lerequisicaolaudo(const QString& codigo)
{
    // The patient is an inner join, so a requisition whose patient row is missing reads as not
    // found. The agreement is a left join, so a requisition without one is still found.
    db::Query q(DM().bdqhm(),
                QStringLiteral(
                    "select rq_codigo, rq_mat, rq_data, rq_usuario, rq_remessa, pc_nome, cv_nome, cv_convenio "
                    "from cdrequisicao join cdpac on pc_mat = rq_mat "
                    "left join cdconv on cv_codigo = rq_conv "
                    "left join cdresp on rp_codigo = rq_medico "
                    "where rq_codigo = :rq"));
    q.bind(QStringLiteral("rq"), codigo);
    if (!q.first())
        return std::nullopt;
    RequisicaoLaudo r;
    r.codigo = q.str(QStringLiteral("rq_codigo"));
    r.mat = q.str(QStringLiteral("rq_mat"));
    r.data = q.date(QStringLiteral("rq_data"));
    r.usuario = q.str(QStringLiteral("rq_usuario"));
    r.remessa = q.str(QStringLiteral("rq_remessa")).trimmed();
    r.pc_nome = q.str(QStringLiteral("pc_nome"));
    r.cv_nome = q.str(QStringLiteral("cv_nome"));
    r.convenio = q.str(QStringLiteral("cv_convenio")).trimmed();
    return r;
}

QList<LinhaLaudo> linhaslaudo(const QString& requisicao)
{
    // Ordered by exam, then mex_registro, so each exam's lines come together, lowest key first.
    db::Query q(DM().bdqhm(),
                QStringLiteral(
                    "select mex_exame, ex_nome, cv_codigo, cv_nome, ex_labtexto, mex_realizado, mex_impresso, "
                    "mex_faltamaterial, ex_classifexame, mex_valor, mex_registro, mex_medicolaudo, mex_datalaudo "
                    "from cdmvmex left join cdconv on cv_codigo = mex_conv "
                    "left join cdresp on rp_codigo = mex_medico "
                    "left join cdexame on ex_codigo = mex_exame "
                    "where mex_requisicao = :rq order by mex_exame, mex_registro"));
    q.bind(QStringLiteral("rq"), requisicao);
    q.exec();
    QList<LinhaLaudo> r;
    while (q.next()) {
        LinhaLaudo l;
        l.exame = q.str(QStringLiteral("mex_exame"));
        l.ex_nome = q.str(QStringLiteral("ex_nome"));
        l.cv_codigo = q.str(QStringLiteral("cv_codigo"));
        l.cv_nome = q.str(QStringLiteral("cv_nome"));
        l.labtexto = q.str(QStringLiteral("ex_labtexto")).trimmed();
        l.realizado = q.str(QStringLiteral("mex_realizado")).trimmed();
        l.impresso = q.str(QStringLiteral("mex_impresso")).trimmed();
        l.web = q.str(QStringLiteral("mex_faltamaterial")).trimmed();
        l.classif = q.str(QStringLiteral("ex_classifexame"));
        l.valor = text::Decimal::fromVariant(q.value(QStringLiteral("mex_valor")));
        l.registro = q.integer(QStringLiteral("mex_registro"));
        l.medicolaudo = q.str(QStringLiteral("mex_medicolaudo")).trimmed();
        // Built from the same row: the select lists every column of colunasmarcas.
        l.lido = marcasdalinha(q);
        r << l;
    }
    return r;
}

// Keeps only lines whose exam equals `exame` exactly; the codes are compared untrimmed.
MarcasExame marcasexame(const QList<LinhaLaudo>& linhas, const QString& exame)
{
    MarcasExame r;
    for (const LinhaLaudo& l : linhas)
        if (l.exame == exame)
            r.insert(l.registro, l.lido);
    return r;
}

std::optional<CabecalhoLaudo> lecabecalholaudo(const QString& requisicao, const QString& exame)
{
    db::Query q(DM().bdqhm(), QStringLiteral("select img_medico, img_laudo, img_usuario, img_texto, img_data, img_hora "
                                             "from cdimagemvideo where img_requisicao = :rq and img_exame = :ex"));
    q.bind(QStringLiteral("rq"), requisicao).bind(QStringLiteral("ex"), exame);
    if (!q.first())
        return std::nullopt;
    CabecalhoLaudo c;
    c.medico = q.str(QStringLiteral("img_medico"));
    c.laudo = q.str(QStringLiteral("img_laudo"));
    c.usuario = q.str(QStringLiteral("img_usuario"));
    c.texto = q.value(QStringLiteral("img_texto")).toByteArray();
    // lido guards the text alone, while cabecalho guards date, time, physician, user and text
    // together.
    c.lido = db::ComoLida({QStringLiteral("img_texto")},
                          {{QStringLiteral("img_texto"), q.value(QStringLiteral("img_texto"))}});
    QVariantMap cab;
    const QStringList colunas = {QStringLiteral("img_data"), QStringLiteral("img_hora"), QStringLiteral("img_medico"),
                                 QStringLiteral("img_usuario"), QStringLiteral("img_texto")};
    for (const QString& col : colunas)
        cab.insert(col, q.value(col));
    c.cabecalho = db::ComoLida(colunas, cab);
    return c;
}

QString gravacabecalholaudo(const EdicaoLaudo& edicao, MarcasExame* escrita)
{
    // A copy, so the trimming and zero-filling below never reach the caller's edit.
    EdicaoLaudo e = edicao;
    // What the desk's fields would refuse is refused here too, whatever pressed the button.
    if (!e.datalaudo.isValid())
        return QStringLiteral("Informe a data do laudo");
    if (!e.hoje.isValid())
        return QStringLiteral("Data Inválida !");
    QString recusa = conferechave(e.requisicao, e.exame, e.hora, "Informe a requisição", "Informe o exame");
    try {
        // The physician is required only when no header exists yet; an existing header may keep an
        // empty one.
        if (recusa.isEmpty())
            recusa = conferemedico(e.medico, !e.existe, "Informe o médico");
    } catch (const db::DbError&) {
        // A database failure while checking the physician is reported as "not updated".
        return QString::fromUtf8(MSG_LAUDO_NAO_ATUALIZADO);
    }
    if (!recusa.isEmpty())
        return recusa;
    try {
        // Everything below runs in this transaction; a return or throw before the commit leaves it
        // uncommitted.
        db::Transaction t(DM().bdqhm());
        // The exam's lines first, each only while it holds what the desk read: a report recorded or
        // published at another workstation since is not marked over.
        const int marcadas =
            gravalinhas(gravanaprincipal,
                        e.existe ? QStringLiteral("update cdmvmex set mex_medicolaudo = :md, mex_datalaudo = :dt1")
                                 : QStringLiteral("update cdmvmex set mex_realizado = 'S', mex_medicolaudo = :md, "
                                                  "mex_datalaudo = :dt1"),
                        e.requisicao, e.exame, e.linhas,
                        {{QStringLiteral("md"), e.medico}, {QStringLiteral("dt1"), ldvdata(e.hoje)}});
        // Zero lines written can only happen when no lines were read and the exam has none;
        // nothing is committed then.
        if (marcadas == 0)
            return QString::fromUtf8(MSG_LAUDO_NAO_ATUALIZADO);
        // A new header is inserted here, and only in that case did the line update above also mark
        // the exam done.
        if (!e.existe) {
            // img_data takes the report date, while the lines took `hoje`.
            db::execute(DM().bdqhm(),
                        QStringLiteral(
                            "insert into cdimagemvideo (img_requisicao, img_exame, img_mat, img_data, "
                            "img_hora, img_medico, img_usuario) values (:rq, :ex, :mat, :dt, :hr, :md, :usu)"),
                        {{QStringLiteral("rq"), e.requisicao},
                         {QStringLiteral("ex"), e.exame},
                         {QStringLiteral("mat"), e.mat},
                         {QStringLiteral("dt"), ldvdata(e.datalaudo)},
                         {QStringLiteral("hr"), e.hora},
                         {QStringLiteral("md"), e.medico},
                         {QStringLiteral("usu"), e.usuario}});
        } else {
            // Written only over the header as this desk read it.
            db::Query q(DM().bdqhm(),
                        QStringLiteral("update cdimagemvideo set img_data = :dt, img_hora = :hr, img_medico = :md, "
                                       "img_usuario = :usu where img_requisicao = :rq and img_exame = :exm") +
                            e.lido.condicao());
            q.bind(QStringLiteral("dt"), ldvdata(e.datalaudo))
                .bind(QStringLiteral("hr"), e.hora)
                .bind(QStringLiteral("md"), e.medico)
                .bind(QStringLiteral("usu"), e.usuario)
                .bind(QStringLiteral("rq"), e.requisicao)
                .bind(QStringLiteral("exm"), e.exame);
            // Binds the header values as read, the ones the condition added to the statement
            // compares against.
            e.lido.liga(q);
            // A header changed or deleted since the read matches no row and throws
            // db::LinhaAlterada.
            db::gravacomolida(q, MSG_LAUDO_ALTERADO);
        }
        // Read before the commit so the marks match what was written; they are handed over only
        // after the commit succeeds.
        const MarcasExame marcas = marcasatuais(e.requisicao, e.exame);
        t.commit();
        // `escrita` may be null when the caller keeps no marks.
        if (escrita)
            *escrita = marcas;
    } catch (const LinhaAlterada& alterada) {
        // Carries MSG_LAUDO_ALTERADO as the refusing write named it.
        return alterada.text();
    } catch (const db::DbError&) {
        return QString::fromUtf8(MSG_LAUDO_NAO_ATUALIZADO);
    }
    return QString();
}

QString tipopercentual(const QString& cv_convenio)
{
    // Trimmed first. Only exactly "S" and "N" map, to "C" and "P". Anything else, empty included,
    // gives an empty type, which matches only rows whose type is empty.
    const QString f = cv_convenio.trimmed();
    if (f == QLatin1String("S"))
        return QStringLiteral("C");
    if (f == QLatin1String("N"))
        return QStringLiteral("P");
    return QString();
}

text::Decimal percentualmedico(const QString& tipo, const QString& classif, const QString& medico)
{
    // Scans the whole table in code order and returns the first row that matches type,
    // classification and physician exactly, untrimmed.
    db::Query q(DM().bdqhm(), QStringLiteral("select * from cdpercprodmedico order by pdmd_codigo"));
    q.exec();
    while (q.next()) {
        if (q.str(QStringLiteral("pdmd_tcp")) == tipo && q.str(QStringLiteral("pdmd_classif")) == classif &&
            q.str(QStringLiteral("pdmd_medico")) == medico)
            return text::Decimal::fromVariant(q.value(QStringLiteral("pdmd_perc")));
    }
    // No matching row: a default-constructed Decimal.
    return text::Decimal();
}

QString gravalaudo(const GravacaoLaudo& gravacao, MarcasExame* escrita)
{
    const auto sn = [](bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); };
    // A copy, so the cleaned fields stay local.
    GravacaoLaudo g = gravacao;
    // What the desk's fields would refuse is refused here too, whatever pressed the button.
    QString recusa = conferechave(g.requisicao, g.exame, g.hora, "Informe a Requisição !", "Informe o Exame !");
    try {
        // Unlike the header, the report always requires a physician.
        if (recusa.isEmpty())
            recusa = conferemedico(g.medico, true, "Informe o Médico !");
    } catch (const db::DbError&) {
        return QString::fromUtf8(MSG_LAUDO_NAO_GRAVADO);
    }
    if (!recusa.isEmpty())
        return recusa;
    try {
        db::Transaction t(DM().bdqhm());
        // The share is reckoned on the value the desk showed, its first line's: a line repriced since is
        // not recorded.
        if (!g.linhas.isEmpty() &&
            !(text::Decimal::fromVariant(db::scalar(DM().bdqhm(),
                                                    QStringLiteral("select mex_valor from cdmvmex where "
                                                                   "mex_registro = :reg"),
                                                    {{QStringLiteral("reg"), g.linhas.firstKey()}})) == g.valor))
            return QString::fromUtf8(MSG_LAUDO_ALTERADO);
        const text::Decimal perc = percentualmedico(g.tipo, g.classif, g.medico);
        // The share is value times percentage over a hundred, rounded to two places. Examples:
        // 150.00 at 30 gives 45.00; 99.99 at 12.5 gives 12.49875, which rounds to 12.50.
        const text::Decimal parte = (g.valor * perc * text::Decimal::fromDouble(0.01)).rounded(2);
        // The exam's lines first, each only while it holds what the desk read: a report recorded,
        // deleted or published at another workstation since is not recorded over.
        const int gravadas = gravalinhas(gravanaprincipal,
                                         QStringLiteral("update cdmvmex set mex_realizado = :re, mex_impresso = :im, "
                                                        "mex_medicolaudo = :md, mex_faltamaterial = 'N', "
                                                        "mex_partemedica = :pm, mex_percmedica = :pc, "
                                                        "mex_datalaudo = :dt"),
                                         g.requisicao, g.exame, g.linhas,
                                         {{QStringLiteral("re"), sn(g.realizado)},
                                          {QStringLiteral("im"), sn(g.impresso)},
                                          {QStringLiteral("md"), g.medico},
                                          {QStringLiteral("pm"), parte.toDouble()},
                                          {QStringLiteral("pc"), perc.toDouble()},
                                          {QStringLiteral("dt"), ldvdata(g.datalaudo)}});
        // Zero means no lines were read and none exist, so the write is dropped. Every line that
        // was written also had mex_faltamaterial set back to 'N'.
        if (gravadas == 0)
            return QString::fromUtf8(MSG_LAUDO_NAO_GRAVADO);
        // Report item '001' is inserted with empty text when it is missing; otherwise it is
        // updated without touching its text.
        const bool tem = db::scalar(DM().bdqhm(),
                                    QStringLiteral("select count(*) from cdlaudos where ld_requisicao = :rq and "
                                                   "ld_exame = :ex and ld_itemexame = '001'"),
                                    {{QStringLiteral("rq"), g.requisicao}, {QStringLiteral("ex"), g.exame}})
                             .toInt() > 0;
        if (!tem)
            db::execute(DM().bdqhm(),
                        QStringLiteral("insert into cdlaudos (ld_requisicao, ld_exame, ld_itemexame, ld_usuario, "
                                       "ld_data, ld_hora, ld_texto, ld_medico) "
                                       "values (:rq, :ex, '001', :usu, :dt, :hr, '', :md)"),
                        {{QStringLiteral("rq"), g.requisicao},
                         {QStringLiteral("ex"), g.exame},
                         {QStringLiteral("usu"), g.usuario},
                         {QStringLiteral("dt"), ldvdata(g.datalaudo)},
                         {QStringLiteral("hr"), g.hora},
                         {QStringLiteral("md"), g.medico}});
        else
            // The item's text may have been written by the results module: it is kept.
            db::execute(DM().bdqhm(),
                        QStringLiteral("update cdlaudos set ld_data = :dt, ld_usuario = :usu, ld_hora = :hr, "
                                       "ld_medico = :md where ld_requisicao = :rq and ld_exame = :ex and "
                                       "ld_itemexame = '001'"),
                        {{QStringLiteral("dt"), ldvdata(g.datalaudo)},
                         {QStringLiteral("usu"), g.usuario},
                         {QStringLiteral("hr"), g.hora},
                         {QStringLiteral("md"), g.medico},
                         {QStringLiteral("rq"), g.requisicao},
                         {QStringLiteral("ex"), g.exame}});
        // Same as in gravacabecalholaudo: the marks as written, handed over only after the commit.
        const MarcasExame marcas = marcasatuais(g.requisicao, g.exame);
        t.commit();
        if (escrita)
            *escrita = marcas;
    } catch (const LinhaAlterada& alterada) {
        return alterada.text();
    } catch (const db::DbError&) {
        return QString::fromUtf8(MSG_LAUDO_NAO_GRAVADO);
    }
    return QString();
}

QString apagalaudo(const QString& requisicao, const QString& exame, const QString& textoauditoria,
                   const MarcasExame& linhas, MarcasExame* escrita)
{
    try {
        // The header is removed only from the main database here; excluilaudo removes it from
        // both.
        db::Transaction t(DM().bdqhm());
        // The lines first, each only while it still holds what the desk read: a report published or
        // recorded meanwhile is left whole.
        gravalinhas(gravanaprincipal,
                    QStringLiteral("update cdmvmex set mex_datalaudo = null, mex_medicolaudo = null, "
                                   "mex_realizado = null, mex_impresso = null, mex_faltamaterial = null"),
                    requisicao, exame, linhas, {});
        // The count gravalinhas returns is not checked, so the header is deleted even when no line
        // was written.
        db::execute(DM().bdqhm(),
                    QStringLiteral("delete from cdimagemvideo where img_requisicao = :req and img_exame = :exame"),
                    {{QStringLiteral("req"), requisicao}, {QStringLiteral("exame"), exame}});
        // The audit text is the caller's, used as given.
        gravaauditoria(QStringLiteral("EXC. LAUDO VIDEO"), textoauditoria);
        const MarcasExame marcas = marcasatuais(requisicao, exame);
        t.commit();
        if (escrita)
            *escrita = marcas;
    } catch (const LinhaAlterada& alterada) {
        return alterada.text();
    } catch (const db::DbError&) {
        return QString::fromUtf8(MSG_LAUDO_NAO_EXCLUIDO);
    }
    return QString();
}

QList<ExameExclusao> examesexclusao(const QString& requisicao)
{
    // Inner joins: an exam line whose exam or patient row is missing is not listed.
    db::Query q(DM().bdqhm(), QStringLiteral("select mex_requisicao, pc_nome, mex_exame, ex_nome "
                                             "from cdrequisicao join cdmvmex on rq_codigo = mex_requisicao "
                                             "join cdpac on rq_mat = pc_mat "
                                             "join cdexame on mex_exame = ex_codigo "
                                             "where rq_codigo = :rq order by mex_exame"));
    q.bind(QStringLiteral("rq"), requisicao);
    q.exec();
    QList<ExameExclusao> r;
    while (q.next())
        r << ExameExclusao{q.str(QStringLiteral("mex_exame")), q.str(QStringLiteral("ex_nome")),
                           q.str(QStringLiteral("pc_nome"))};
    return r;
}

bool temlaudoexclusao(const QString& requisicao, const QString& exame)
{
    const QString sql =
        QStringLiteral("select count(*) from cdimagemvideo where img_requisicao = :rq and img_exame = :ex");
    const std::initializer_list<std::pair<QString, QVariant>> p = {{QStringLiteral("rq"), requisicao},
                                                                   {QStringLiteral("ex"), exame}};
    // A header in either database counts. The image database is asked only when the main one has
    // none; both use the same statement and parameters.
    return db::scalar(DM().bdqhm(), sql, p).toInt() > 0 || db::scalar(DM().bdqhmimg(), sql, p).toInt() > 0;
}

bool laudopublicado(const QString& requisicao, const QString& exame)
{
    // A line with mex_faltamaterial 'S' is what marks the report as published.
    return db::scalar(DM().bdqhm(),
                      QStringLiteral("select count(*) from cdmvmex where mex_requisicao = :rq and mex_exame = :ex "
                                     "and mex_faltamaterial = 'S'"),
                      {{QStringLiteral("rq"), requisicao}, {QStringLiteral("ex"), exame}})
               .toInt() > 0;
}

QString excluilaudo(const QString& requisicao, const QString& exame, const QString& pc_nome, const MarcasExame& linhas)
{
    const QString sql = QStringLiteral("delete from cdimagemvideo where img_requisicao = :rq and img_exame = :ex");
    const db::DistributedTransaction::Params chave = {{QStringLiteral("rq"), requisicao},
                                                      {QStringLiteral("ex"), exame}};
    try {
        // The server's time is read before the transaction opens and goes to the audit row. That
        // row's action text cuts the patient's name to 25 characters and the whole text to 200.
        const QString hora = horaservidor();
        // One transaction over both databases, committed in two phases: the report goes from both or
        // stays in both.
        db::DistributedTransaction t({DM().bdqhm(), DM().bdqhmimg()});
        // The main database's header goes first; the image database's copy is deleted last, just
        // before the commit.
        t.execute(DM().bdqhm(), sql, chave);
        // The lines only while each holds what the window read: a report recorded or published since is
        // left whole. A conflict or a count other than the one named refuses as db::gravacomolida does.
        const Escrita nadistribuida = [&t](const QString& comando, const Valores& valores, int esperadas) {
            // Each line's statement runs through the distributed transaction rather than a plain
            // query, so the guard applies inside it.
            return db::gravacomolida([&] { return t.execute(DM().bdqhm(), comando, valores); },
                                     MSG_LAUDO_ALTERADO, esperadas);
        };
        gravalinhas(nadistribuida,
                    QStringLiteral("update cdmvmex set mex_medicolaudo = '', mex_realizado = 'N', "
                                   "mex_partemedica = 0, mex_percmedica = 0"),
                    requisicao, exame, linhas, {});
        // The audit row as gravaauditoria writes it, inside this transaction.
        t.execute(DM().bdqhm(),
                  QStringLiteral("insert into cadaudit (aud_usuario, aud_hora, aud_tipo, aud_acao) "
                                 "values (:usu, :hr, :tipo, :acao)"),
                  {{QStringLiteral("usu"), sessao().uscodigo},
                   {QStringLiteral("hr"), hora},
                   {QStringLiteral("tipo"), QStringLiteral("EXC LAUDO IMG")},
                   {QStringLiteral("acao"), (QStringLiteral("req: ") + requisicao + QLatin1Char(' ') +
                                             pc_nome.left(25) + QStringLiteral(" exame  ") + exame)
                                                .left(200)}});
        t.execute(DM().bdqhmimg(), sql, chave);
        t.commit();
    } catch (const LinhaAlterada& alterada) {
        return alterada.text();
    } catch (const db::DbError&) {
        // Any database failure, the commit's included, returns this message rather than the report
        // messages the other writes use.
        return QStringLiteral("Modelo não atualizado !");
    }
    return QString();
}

std::optional<QString> nomeprofissional(const QString& codigo)
{
    // Looks the code up exactly as given; conferemedico zero-fills it first.
    db::Query q(DM().bdqhm(), QStringLiteral("select * from cdresp where rp_codigo = :cd"));
    q.bind(QStringLiteral("cd"), codigo);
    if (!q.first())
        return std::nullopt;
    // A missing row gives nullopt, which conferemedico refuses.
    return q.str(QStringLiteral("rp_nome"));
}
