/*
 * Checks, prices, saves and cancels a change to a scheduled visit and its billable line.
 * verificaremarcacao runs the field checks, and recusaremarcacao repeats them, then zero-fills and
 * looks up the codes on the copy that the save writes. precoremarcacao gives the line's new price.
 * gravaremarcacao writes the visit, the line, the urgency account and the remittance in one
 * transaction. cancelaconsulta deletes the same pair and writes the audit rows and, except for
 * kind "A", an occurrence. Both writers append each ComoLida's condition to their statement and
 * bind it, so a row changed since loading is not written.
 */
#include "frontdesk/regras/remarcacao.h"

#include "foundation/regras/funcoes.h"
#include "platform/db/comolida.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

namespace {
// True when the masked field holds nothing but its separators and spaces; for example, "  /  /
// " with '/' removed trims to empty.
bool vazia(const QString& mascarado, QChar separador)
{
    return QString(mascarado).remove(separador).trimmed().isEmpty();
}
}  // namespace

// Returns the first failing check's message, so the order decides which message the user sees. The
// urgency rule comes first, so a "U" visit given any other new kind is refused before any field is
// looked at.
std::optional<QString> verificaremarcacao(const Remarcacao& r)
{
    if (r.cr == QLatin1String("U") && r.crnovo != QLatin1String("U"))
        return QStringLiteral("Consulta de Urgência, Impossível alterar");
    if (r.novoconv.trimmed().isEmpty())
        return QStringLiteral("Deverá informar o Convênio !");
    if (r.codigo.trimmed().isEmpty())
        return QStringLiteral("Consulta não selecionada !");
    if (vazia(r.novadata, QLatin1Char('/')))
        return QStringLiteral("Deverá informar nova data !");
    // Blankness is checked before validity, so an untouched mask reports the missing date rather
    // than an invalid one.
    if (!text::readDate(r.novadata).isValid())
        return QStringLiteral("Data Inválida !");
    if (vazia(r.novahora, QLatin1Char(':')))
        return QStringLiteral("Deverá informar a hora !");
    if (!agenda::horapreenchida(r.novahora))
        return QStringLiteral("Hora Inválida !");
    if (r.crnovo.trimmed().isEmpty())
        return QStringLiteral("Deverá informar o Status da Consulta !");
    if (r.novomedico.trimmed().isEmpty())
        return QStringLiteral("Deverá informar o médico !");
    return std::nullopt;
}

// Puts each normalised value into r as soon as its own check passes. A refusal part-way therefore
// leaves the earlier fields already filled.
std::optional<QString> recusaremarcacao(const QSqlDatabase& bd, Remarcacao& r)
{
    if (const std::optional<QString> falha = verificaremarcacao(r))
        return falha;
    // Dereferencing is safe here because verificaremarcacao already refused any time that
    // horapreenchida cannot fill.
    r.novahora = *agenda::horapreenchida(r.novahora);
    // Physician codes are zero-filled to 4 places and insurer codes to 2 before they are looked up
    // in their catalogues.
    const std::optional<QString> medico = agenda::codigopreenchido(r.novomedico, 4);
    if (!medico || !agenda::cadastrado(bd, QStringLiteral("cdresp"), QStringLiteral("rp_codigo"), *medico))
        return QStringLiteral("Médico não existe");
    r.novomedico = *medico;
    const std::optional<QString> conv = agenda::codigopreenchido(r.novoconv, 2);
    if (!conv || !agenda::cadastrado(bd, QStringLiteral("cdconv"), QStringLiteral("cv_codigo"), *conv))
        return QStringLiteral("Convênio não existe");
    r.novoconv = *conv;
    // No value means the contact was not found; otherwise the filled form replaces the typed one.
    const std::optional<QString> contato = agenda::contatopreenchido(bd, r.contato);
    if (!contato)
        return QStringLiteral("Contato não existe");
    r.contato = *contato;
    return std::nullopt;
}

// True only for an urgency visit ("U") whose physician changes; gravaremarcacao then moves the
// whole attendance to the new physician.
bool mudamedicodaconta(const Remarcacao& r) { return r.cr == QLatin1String("U") && r.novomedico != r.cdmedico; }

// Worked cases: with the kind and insurer unchanged, the line keeps its stored price. C→R, C→A,
// R→A and A→R give 0. R→C and A→C give the new insurer's CV_VALOR. Any change of insurer also
// gives CV_VALOR, whatever the kinds, because that rule is applied last.
text::Decimal precoremarcacao(const QSqlDatabase& bd, const Remarcacao& r, const QString& exame)
{
    text::Decimal preco = text::Decimal::fromVariant(
        db::scalar(bd,
                   QStringLiteral("select mex_valor from cdmvmex where mex_registro = :rg and mex_exame = :cdexame"),
                   {{QStringLiteral("rg"), r.registro}, {QStringLiteral("cdexame"), exame}}));
    const QString de = r.cr, para = r.crnovo;
    auto par = [&](const char* a, const char* b) { return de == QLatin1String(a) && para == QLatin1String(b); };
    if (par("C", "R") || par("C", "A") || par("R", "A") || par("A", "R"))
        preco = 0;
    // Read in every case, since two of the rules below replace the price with it.
    const text::Decimal valorconv =
        text::Decimal::fromVariant(db::scalar(bd, QStringLiteral("select CV_VALOR from cdconv where cv_codigo = :cd"),
                                              {{QStringLiteral("cd"), r.novoconv}}));
    if (par("R", "C") || par("A", "C"))
        preco = valorconv;
    if (r.novoconv != r.cdconv)
        preco = valorconv;
    return preco;
}

void gravaremarcacao(const QSqlDatabase& bd, const Remarcacao& lida, const text::Decimal& preco, const QString& exame,
                     const QString& usuario)
{
    // Works on a copy, so the caller's values are not zero-filled by recusaremarcacao.
    Remarcacao r = lida;
    if (const std::optional<QString> recusa = recusaremarcacao(bd, r))
        throw agenda::Recusa(*recusa);
    const QDate novadata = text::readDate(r.novadata);
    // toInt gives 0 for a contact that is not a number.
    const int contato = r.contato.toInt();
    db::Transaction t(bd);
    // The visit first: only the chosen patient's visit, as it was loaded, is moved.
    db::Query visita(
        bd,
        QStringLiteral("update cdhistp set hp_medico = :medico,hp_data = :data,hp_matconv = :matconv,hp_guia = :guia,"
                       "hp_hora = :hora, hp_conv = :conv,hp_cr = :crnovo,hp_plconv = :plano ,hp_descricao = :descricao"
                       " where hp_registro = :rg and hp_mat = :mat") +
            r.visita.condicao());
    visita.bind(QStringLiteral("medico"), r.novomedico)
        .bind(QStringLiteral("data"), novadata)
        .bind(QStringLiteral("matconv"), r.novamatconv)
        .bind(QStringLiteral("guia"), r.novaguia)
        .bind(QStringLiteral("hora"), r.novahora)
        .bind(QStringLiteral("conv"), r.novoconv)
        .bind(QStringLiteral("crnovo"), r.crnovo)
        .bind(QStringLiteral("plano"), r.plano)
        .bind(QStringLiteral("descricao"), r.obs)
        .bind(QStringLiteral("rg"), r.registro)
        .bind(QStringLiteral("mat"), r.codigo);
    // Binds the parameters that condicao() appended to the WHERE clause, so the update matches
    // only the row as it was loaded.
    r.visita.liga(visita);
    db::gravacomolida(visita, agenda::MSG_CONSULTA_ALTERADA);
    db::Query linha(bd, QStringLiteral(
                            "update cdmvmex set mex_medico = :medico,mex_data = :data,"
                            "mex_hora = :hora, mex_conv = :conv,mex_cr = :crnovo,mex_guia = :guia  ,mex_matconv = "
                            ":matconv,MEX_VALOR = :valor,"
                            "mex_medicolaudo = :medicolaudo,mex_plconv = :plano,mex_contato =  :contato"
                            " where mex_registro = :rg and mex_exame = :cdexame") +
                            r.linha.condicao());
    linha.bind(QStringLiteral("medico"), r.novomedico)
        .bind(QStringLiteral("data"), novadata)
        .bind(QStringLiteral("hora"), r.novahora)
        .bind(QStringLiteral("conv"), r.novoconv)
        .bind(QStringLiteral("crnovo"), r.crnovo)
        .bind(QStringLiteral("guia"), r.novaguia)
        .bind(QStringLiteral("matconv"), r.novamatconv)
        .bind(QStringLiteral("valor"), preco.toDouble())
        .bind(QStringLiteral("medicolaudo"), r.novomedico)
        .bind(QStringLiteral("plano"), r.plano)
        .bind(QStringLiteral("contato"), contato)
        .bind(QStringLiteral("rg"), r.registro)
        .bind(QStringLiteral("cdexame"), exame);
    r.linha.liga(linha);
    // A line loaded must still be as it was: received by the cashier meanwhile, it is not moved.
    db::gravacomolida(linha, agenda::MSG_CONSULTA_ALTERADA, r.linha.vazia() ? db::QUALQUER_LINHA : 1);
    // The account's fees, financial movements and every billable line of the attendance take the
    // new physician. The audit text records the old physician's name and the old date and time.
    if (mudamedicodaconta(r)) {
        const std::initializer_list<std::pair<QString, QVariant>> p = {{QStringLiteral("medico"), r.novomedico},
                                                                       {QStringLiteral("atend"), r.atend}};
        db::execute(bd, QStringLiteral("update cdcontapc set ctpc_medico = :medico where ctpc_cdatend = :atend"), p);
        db::execute(bd, QStringLiteral("update cdmvfinc set mv_medico = :medico where mv_cdatend = :atend"), p);
        db::execute(bd, QStringLiteral("update cdmvmex set mex_medico = :medico where mex_cdatend = :atend"), p);
        gravaauditoria(bd, usuario, QStringLiteral("ACERTO CONSULTA"),
                       QStringLiteral("pac: ") + r.codigo + QStringLiteral(" Dt: ") + text::dateText(r.data) +
                           QLatin1Char(' ') + r.hora + QLatin1Char(' ') + r.nome.left(20) + QStringLiteral("Med.: ") +
                           r.medicoconsulta.left(10));
    }
    // The remittance is set on every line of the register, not only on the consultation line.
    if (!r.remessa.trimmed().isEmpty())
        db::execute(bd, QStringLiteral("update cdmvmex set mex_remessa = :rm where mex_registro = :reg"),
                    {{QStringLiteral("rm"), r.remessa.trimmed()}, {QStringLiteral("reg"), r.registro}});
    // Nothing is committed until every step above has run without throwing.
    t.commit();
}

// Urgency visits are refused outright. An attended visit can pass only for an administrator ("S").
std::optional<QString> verificacancelamento(const Remarcacao& r, const QString& usadm)
{
    if (r.codigo.trimmed().isEmpty())
        return QStringLiteral("Consulta não selecionada !");
    if (r.cr == QLatin1String("U"))
        return QStringLiteral("Consulta de Urgência, para cancelar\ndeve ser através da conta Ambulatorial");
    if (r.atendida && usadm != QLatin1String("S"))
        return QStringLiteral("Consulta já atendida pelo médico, impossível atualizar ");
    return std::nullopt;
}

// Lines are joined with CR LF and the text ends with one. A kind other than C, R or A adds no
// status line.
QString textoocorrencia(const Remarcacao& r)
{
    QStringList l;
    l << QStringLiteral("Paciente: ") + r.codigo + QLatin1Char(' ') + r.nome;
    l << QStringLiteral("Data da consulta: ") + text::dateText(r.data) + QStringLiteral(" as ") + r.hora;
    l << QStringLiteral("Medico: ") + r.medicoconsulta;
    if (r.cr == QLatin1String("C"))
        l << QStringLiteral("Status: C consulta");
    else if (r.cr == QLatin1String("R"))
        l << QStringLiteral("Status: R retorno");
    else if (r.cr == QLatin1String("A"))
        l << QStringLiteral("Status: A agendada");
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Runs none of verificacancelamento's checks itself; it deletes whatever the two ComoLida
// conditions still match.
void cancelaconsulta(const QSqlDatabase& bd, const Remarcacao& r, const QString& exame, const QString& usuario)
{
    db::Transaction t(bd);
    db::Query visita(bd, QStringLiteral("delete from cdhistp where hp_registro = :rg and hp_mat = :mat") +
                             r.visita.condicao());
    visita.bind(QStringLiteral("rg"), r.registro).bind(QStringLiteral("mat"), r.codigo);
    r.visita.liga(visita);
    db::gravacomolida(visita, agenda::MSG_CONSULTA_ALTERADA);
    db::Query linha(bd, QStringLiteral("delete from cdmvmex where mex_registro = :rg and mex_exame = :cdexame") +
                            r.linha.condicao());
    linha.bind(QStringLiteral("rg"), r.registro).bind(QStringLiteral("cdexame"), exame);
    r.linha.liga(linha);
    // The same rule as the save: exactly one row must go when a line was loaded, any number
    // otherwise.
    db::gravacomolida(linha, agenda::MSG_CONSULTA_ALTERADA, r.linha.vazia() ? db::QUALQUER_LINHA : 1);
    const QString texto = QStringLiteral("pac: ") + r.codigo + QLatin1Char(' ') + r.nome.left(15) +
                          QStringLiteral(" Dt: ") + text::dateText(r.data) + QLatin1Char(' ') + r.hora +
                          QStringLiteral(" Med: ") + r.medicoconsulta.left(10) + QStringLiteral(" Status: ") + r.cr;
    gravaauditoria(bd, usuario, QStringLiteral("CONSULTA EXC"), texto);
    // An attended visit gets a second audit row with the same text under its own action name.
    if (r.atendida)
        gravaauditoria(bd, usuario, QStringLiteral("CONS EXC JA ATEND"), texto);
    // Kind "A" gets no occurrence row. Every other kind draws the next contador_ocorrencia value
    // and stores it as oc_registro, with sector "020".
    if (r.cr != QLatin1String("A")) {
        const qlonglong oc =
            db::scalar(bd, QStringLiteral("select gen_id(contador_ocorrencia,1) from rdb$database")).toLongLong();
        db::execute(bd,
                    QStringLiteral("insert  into cdocorrencia (oc_data,oc_hora,oc_historico,oc_usuario,"
                                   "oc_registro,oc_setor,oc_titulo) values (:c1,:c2,:c3,:c4,:c5,:c6,:c7)"),
                    {{QStringLiteral("c1"), r.data},
                     {QStringLiteral("c2"), r.hora},
                     {QStringLiteral("c3"), textoocorrencia(r)},
                     {QStringLiteral("c4"), usuario},
                     {QStringLiteral("c5"), oc},
                     {QStringLiteral("c6"), QStringLiteral("020")},
                     {QStringLiteral("c7"), QStringLiteral("EXCLUSAO DE CONSULTA COM STATUS ") + r.cr}});
    }
    t.commit();
}
