/*
 * Checks and saves the confirmation of a booked visit when the patient arrives.
 * verificaconfirmacao runs the window's quick checks on the typed fields and fills two defaults.
 * recusaconfirmacao then checks each value against the catalogues and rewrites the time and codes
 * in their filled form. gravaconfirmacao runs that check on a copy and then, in one transaction,
 * updates the visit, the patient's last-movement dates and the billable line; the visit and the
 * line are each guarded by the ComoLida state loaded with them. valorfaturado decides the amount
 * the line carries.
 */
#include "frontdesk/regras/confirmacao.h"

#include "platform/db/comolida.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <stdexcept>

// The checks run in a fixed order and stop at the first failure, so the message always names the
// earliest field that is wrong. The cost-centre default is set before any return, so it stays even
// when a later check fails. The return-switch default is set only when every check passes.
std::optional<FalhaConfirmacao> verificaconfirmacao(Confirmacao& c, bool faltadadostiss)
{
    if (c.ccusto.trimmed().isEmpty())
        c.ccusto = QStringLiteral("01");
    if (c.conv.trimmed().isEmpty())
        return FalhaConfirmacao{QStringLiteral("Informe o Convênio !"), QStringLiteral("ed_conv")};
    if (c.nome.trimmed().isEmpty())
        return FalhaConfirmacao{QStringLiteral("Informe o Nome do Paciente !"), QString()};
    // Slashes are removed before the emptiness test, so a date that holds only its separators
    // counts as empty.
    if (QString(c.data).remove(QLatin1Char('/')).trimmed().isEmpty())
        return FalhaConfirmacao{QStringLiteral("Informe a data !"), QStringLiteral("btsair")};
    if (c.setor.trimmed().isEmpty())
        return FalhaConfirmacao{QStringLiteral("Informe o setor/localização !"), QStringLiteral("ed_setor")};
    // A consultation with missing insurer data fails with an empty message and no field, so the
    // caller reports it.
    if (c.tipo == QLatin1String("C") && faltadadostiss)
        return FalhaConfirmacao{QString(), QString()};
    if (c.faturaretorno.trimmed().isEmpty())
        c.faturaretorno = QStringLiteral("N");
    return std::nullopt;
}

// For example, kind "R" billed as a return ("S") at price 80 gives 80, and kind "A" with "N" gives
// 0. Kind "C" always gives the price.
text::Decimal valorfaturado(const Confirmacao& c)
{
    if (c.tipo == QLatin1String("C") || c.faturaretorno == QLatin1String("S"))
        return c.preco;
    return text::Decimal(0);
}

// Each accepted field is rewritten before the next check runs, so on a refusal the fields checked
// earlier already hold their filled form.
std::optional<QString> recusaconfirmacao(const QSqlDatabase& bd, Confirmacao& c)
{
    if (c.codigo.trimmed().isEmpty() || c.nome.trimmed().isEmpty())
        return QStringLiteral("Informe o Nome do Paciente !");
    if (QString(c.data).remove(QLatin1Char('/')).trimmed().isEmpty())
        return QStringLiteral("Informe a data !");
    if (!text::readDate(c.data).isValid())
        return QStringLiteral("Data Inválida !");
    // No result means the time cannot be read; otherwise the filled time replaces the typed one.
    const std::optional<QString> hora = agenda::horapreenchida(c.hora);
    if (!hora)
        return QStringLiteral("Hora Inválida !");
    c.hora = *hora;
    if (c.tipo != QLatin1String("C") && c.tipo != QLatin1String("R") && c.tipo != QLatin1String("A"))
        return QString::fromUtf8(MSG_CONFIRMACAO_NAO_GRAVADA);
    // A blank validity date is allowed; only a filled one must be a real date.
    if (!QString(c.validade).remove(QLatin1Char('/')).trimmed().isEmpty() && !text::readDate(c.validade).isValid())
        return QStringLiteral("Data Inválida !");
    // An empty result is read as a blank field and gets "Informe"; no result, or a code missing
    // from its catalogue, gets "não existe". The sector check follows the same pattern.
    const std::optional<QString> conv = agenda::codigopreenchido(c.conv, 2);
    if (conv && conv->isEmpty())
        return QStringLiteral("Informe o Convênio !");
    if (!conv || !agenda::cadastrado(bd, QStringLiteral("cdconv"), QStringLiteral("cv_codigo"), *conv))
        return QStringLiteral("Convênio não existe");
    c.conv = *conv;
    const std::optional<QString> setor = agenda::codigopreenchido(c.setor, 3);
    if (setor && setor->isEmpty())
        return QStringLiteral("Informe o setor/localização !");
    if (!setor || !agenda::cadastrado(bd, QStringLiteral("cdsetor"), QStringLiteral("st_codigo"), *setor))
        return QStringLiteral("Setor/Localização não existe");
    c.setor = *setor;
    // A blank cost centre is checked as "01", the same default verificaconfirmacao sets.
    const std::optional<QString> ccusto =
        agenda::codigopreenchido(c.ccusto.trimmed().isEmpty() ? QStringLiteral("01") : c.ccusto, 2);
    if (!ccusto || !agenda::cadastrado(bd, QStringLiteral("cdccusto"), QStringLiteral("cc_codigo"), *ccusto))
        return QStringLiteral("Centro de Custo não existe");
    c.ccusto = *ccusto;
    const std::optional<QString> contato = agenda::contatopreenchido(bd, c.contato);
    if (!contato)
        return QStringLiteral("Contato não existe");
    c.contato = *contato;
    return std::nullopt;
}

void gravaconfirmacao(const QSqlDatabase& bd, const Confirmacao& lida, const QString& exame, const QString& usuario)
{
    bool ok = false;
    // The register is parsed before any other check, so a non-numeric one throws before the
    // database is read or written.
    const int registro = lida.registro.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument("the visit's register is not a number");
    // The copy keeps the caller's fields as typed; only the statements see the filled values.
    Confirmacao c = lida;
    if (const std::optional<QString> recusa = recusaconfirmacao(bd, c))
        throw agenda::Recusa(*recusa);
    // recusaconfirmacao has already proved this date valid.
    const QDate data = text::readDate(c.data);
    db::Transaction t(bd);
    // The visit first: only the chosen patient's booked visit, as it was loaded, is confirmed.
    db::Query visita(bd,
                     QStringLiteral(
                         "update cdhistp set hp_hora = :hora, hp_cr = :cr, hp_conv = :conv, hp_matconv = :matconv, "
                         "hp_plconv = :plconv, hp_descricao = :descricao, hp_status_atend = '2', hp_usuario = :usuario "
                         "where hp_registro = :registro and hp_mat = :mat") +
                         c.visita.condicao());
    visita.bind(QStringLiteral("hora"), c.hora)
        .bind(QStringLiteral("cr"), c.tipo)
        .bind(QStringLiteral("conv"), c.conv)
        .bind(QStringLiteral("matconv"), c.matconv)
        .bind(QStringLiteral("plconv"), c.plano)
        .bind(QStringLiteral("descricao"), c.desc)
        .bind(QStringLiteral("usuario"), usuario)
        .bind(QStringLiteral("registro"), registro)
        .bind(QStringLiteral("mat"), c.codigo);
    // Binds the loaded values that the appended condition compares against, so the update matches
    // only the visit as it was loaded.
    c.visita.liga(visita);
    // The visit is written first, so a visit that is gone or changed stops the save before the
    // patient or the line is touched.
    db::gravacomolida(visita, agenda::MSG_CONSULTA_ALTERADA);
    // A consultation moves both the last-consultation date and time and the last-movement date;
    // any other kind moves only the last-movement date.
    if (c.tipo == QLatin1String("C"))
        db::execute(bd,
                    QStringLiteral("update cdpac set pc_ultcon = :ultcon, pc_horacon = :horacon, pc_ultmov = :ultmov "
                                   "where pc_mat = :mat"),
                    {{QStringLiteral("ultcon"), data},
                     {QStringLiteral("horacon"), c.hora},
                     {QStringLiteral("ultmov"), data},
                     {QStringLiteral("mat"), c.codigo}});
    else
        db::execute(bd, QStringLiteral("update cdpac set pc_ultmov = :ultmov where pc_mat = :mat"),
                    {{QStringLiteral("ultmov"), data}, {QStringLiteral("mat"), c.codigo}});
    // A blank validity gives an invalid date, which is bound below as a null date.
    const QDate validade = text::readDate(c.validade);
    // A blank contact is written as 0.
    const QString contato = c.contato.trimmed().isEmpty() ? QStringLiteral("0") : c.contato.trimmed();
    db::Query q(
        bd, QStringLiteral(
                "update cdmvmex set mex_hora = :hora, mex_cr = :cr, mex_matconv = :matconv, mex_plconv = :plconv, "
                "mex_conv = :conv, mex_guia = :guia, mex_valor = :valor, mex_setor = :setor, mex_consurgencia = 'N', "
                "mex_usuentrega = :usuario, mex_senha = :senha, mex_ccusto = :ccusto, mex_cns = :cns, "
                "mex_tissreg = :tissreg, mex_validcart = :validcart, mex_tiss_tpconsulta = :tpconsulta, "
                "mex_tiss_indacidente = :indacidente, mex_tiss_tempodoenca = :tempodoenca, "
                "mex_tiss_tpdoenca = :tpdoenca, mex_contato = :contato, mex_tiss_tpsaida = :tpsaida, "
                "mex_tiss_tempodoencaunid = :tempodoencaunid, mex_medicolaudo = :medicolaudo, "
                "mex_valorpago = :valorpago, mex_partemedica = :partemedica, mex_percmedica = :percmedica "
                "where mex_registro = :registro and mex_exame = :exame") +
                c.linha.condicao());
    q.bind(QStringLiteral("hora"), c.hora)
        .bind(QStringLiteral("cr"), c.tipo)
        .bind(QStringLiteral("matconv"), c.matconv)
        .bind(QStringLiteral("plconv"), c.plano)
        .bind(QStringLiteral("conv"), c.conv)
        .bind(QStringLiteral("guia"), c.guia)
        .bind(QStringLiteral("valor"), valorfaturado(c).toDouble())
        .bind(QStringLiteral("setor"), c.setor)
        .bind(QStringLiteral("usuario"), usuario)
        .bind(QStringLiteral("senha"), c.senha)
        .bind(QStringLiteral("ccusto"), c.ccusto)
        .bind(QStringLiteral("cns"), c.cns)
        .bind(QStringLiteral("tissreg"), c.regtiss)
        .bind(QStringLiteral("validcart"),
              validade.isValid() ? QVariant(validade) : QVariant(QMetaType(QMetaType::QDate)))
        .bind(QStringLiteral("tpconsulta"), c.tpconsulta)
        .bind(QStringLiteral("indacidente"), c.indacidente)
        .bind(QStringLiteral("tempodoenca"), c.tempodoenca)
        .bind(QStringLiteral("tpdoenca"), c.tpdoenca)
        .bind(QStringLiteral("contato"), contato.toInt())
        .bind(QStringLiteral("tpsaida"), c.tpsaida)
        .bind(QStringLiteral("tempodoencaunid"), c.tempodoencaunid)
        .bind(QStringLiteral("medicolaudo"), c.medicovisita)
        .bind(QStringLiteral("valorpago"), c.preco.toDouble())
        .bind(QStringLiteral("partemedica"), c.partemedica)
        .bind(QStringLiteral("percmedica"), c.percmedica)
        .bind(QStringLiteral("registro"), registro)
        .bind(QStringLiteral("exame"), exame);
    c.linha.liga(q);
    // A line loaded must still be as it was: received by the cashier or changed meanwhile, nothing is written.
    db::gravacomolida(q, agenda::MSG_CONSULTA_ALTERADA, c.linha.vazia() ? db::QUALQUER_LINHA : 1);
    // Reached only after both guarded updates succeeded, so the visit, the patient and the line
    // are committed together.
    t.commit();
}
