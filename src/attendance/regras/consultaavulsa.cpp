/*
 * Checks and saves a walk-in consultation. verificaconsulta validates the form in a fixed order
 * and zeroes the session's physician share. gravaconsulta then draws a guide number from the
 * insurer's counter and writes the visit in one transaction, retried on conflicts between
 * workstations. If the save gives up, it hands the guide back. Each attempt updates the patient's
 * movement dates and inserts the history and billing movement rows, plus an account row first for
 * an urgency. Numbers drawn by one attempt are kept in Numeros, so a retry reuses them.
 */
#include "attendance/regras/consultaavulsa.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>

namespace {

// How long a save goes on trying while other workstations' transactions hold the rows it writes.
constexpr qint64 kPrazoMs = 20000;

// Runs `passo` until it succeeds. While it fails because another workstation's transaction holds or
// changed the same rows, it runs again in a fresh transaction after a random pause that grows with
// each try (so that the workstations that met do not meet again at once), until the time bound has
// passed; then, and on any other failure, the error goes on.
template <class Passo>
void repeteemconflito(Passo&& passo)
{
    // The bound is measured from the first try, so all attempts and pauses share the 20 s of
    // kPrazoMs. It is checked only after a failure, so an attempt that starts before the bound
    // runs to its end.
    QElapsedTimer decorrido;
    decorrido.start();
    for (int tentativa = 0;; ++tentativa) {
        try {
            passo();
            return;
        } catch (const db::DbError& e) {
            // Any other database error, or a conflict after the bound, leaves at once. Exceptions
            // that are not db::DbError are not caught here at all.
            if (!conflitoconcorrente(e.text()) || decorrido.elapsed() >= kPrazoMs)
                throw;
        }
        // Example: the third try (tentativa 2) gives a ceiling of 8, so the pause is 1 to 8 ms.
        // The first try pauses 1 to 2 ms, and from the sixth try on the ceiling stays at 64.
        const quint32 teto = 2u << std::min(tentativa, 5);  // 2 to 64 ms
        QThread::msleep(1 + QRandomGenerator::global()->bounded(teto));
    }
}

// Gives back a guide number drawn by a save that failed, when no other number was drawn since.
void devolveguia(const QSqlDatabase& bd, const QString& conv, const QString& numero)
{
    // With no guide drawn there is nothing to give back.
    if (numero.isEmpty())
        return;
    try {
        // The cv_seqr = :n condition makes this change nothing once another save has drawn a later
        // number. For example, drawn 41 with the counter still at 41 sets it to 40, while a
        // counter at 42 is left untouched.
        db::execute(bd,
                    QStringLiteral("update cdconv set cv_seqr = cv_seqr - 1 "
                                   "where cv_codigo = :cv and cv_seqr = :n"),
                    {{QStringLiteral("cv"), conv}, {QStringLiteral("n"), numero.toLongLong()}});
    } catch (const db::DbError&) {
        // The number stays spent, as a generator's would.
    }
}

// The numbers of one save, each drawn once: the guide before the attempts ("" when the insurer keeps
// no counter); the register and an urgency's account by the first attempt that reaches them, inside
// its transaction, and kept for the next attempts.
struct Numeros {
    QString guia;
    // 0 means not drawn yet; escreve tests it with !n.registro.
    int registro = 0;
    QString conta;
};

// One attempt of the whole save. The guide and TISS register take the guide number drawn for it.
void escreve(ConsultaAvulsa& c, const QDate& hoje, Numeros& n)
{
    // The dates are read from their text forms. A blank validity is bound as a typed null date
    // rather than as text.
    const QDate data = text::readDate(c.data);
    const QString hora = c.hora;
    const QVariant validade =
        text::dateIsEmpty(c.validade) ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(text::readDate(c.validade));
    // A typed null string, bound to the columns this desk leaves empty.
    const QVariant nulo = QVariant(QMetaType(QMetaType::QString));
    QString guia = c.guia;
    QString regtiss = c.regtiss;
    // Reset at the start of every attempt; it is set again only once the register has been drawn
    // below.
    c.registro = 0;
    // This applies only when a guide was drawn. The drawn number replaces the guide only if the
    // form's guide equals its number field, while the TISS register always takes it. For example,
    // numero "123", guia "123" and drawn "57" give guia and regtiss "57"; with guia "900" the
    // guide stays "900" and regtiss is "57".
    if (!n.guia.isEmpty()) {
        if (guia == c.numero)
            guia = n.guia;
        regtiss = n.guia;
    }
    // All writes of the attempt go through this transaction and are committed together at its end.
    // Counters drawn with DM().gerador are kept in n, so a retry reuses them instead of drawing
    // again.
    db::Transaction t(DM().bdqhm());
    QSqlDatabase bd = DM().bdqhm();
    QString conta;
    // An urgency ("U") first opens an account row in cdcontapc. Its account number, drawn once per
    // save, also goes into the history and movement rows below. Other kinds leave the account
    // empty.
    if (c.tipo == QLatin1String("U")) {
        if (n.conta.isEmpty())
            n.conta = zerosesquerda(QString::number(DM().gerador(QStringLiteral("contador_atendimento"))), 6);
        conta = n.conta;
        db::Query q(bd, QStringLiteral(
                            "insert into cdcontapc (ctpc_mat,ctpc_data,ctpc_conv,ctpc_guia,ctpc_plconv,ctpc_usuario,"
                            "ctpc_proced,ctpc_ccusto,ctpc_medico,ctpc_hora,ctpc_cdatend,ctpc_dtcad,ctpc_temlaudo,"
                            "ctpc_matconv,ctpc_vltxsv,ctpc_segurado,ctpc_dtvalidconv,ctpc_setor,ctpc_senha,"
                            "ctpc_tissreg,ctpc_tiss_tpatend,ctpc_CID,ctpc_tiss_indacidente,ctpc_tiss_tiposaida,"
                            "ctpc_tiss_tipodoenca,ctpc_remessa,ctpc_tiss_carater) values (:mat,:data,:conv,:guia,"
                            ":plconv,:usuario,'0001',:ccusto,:medico,:hora,:cdatend,:dtcad,'N',:matconv,0,:segurado,"
                            ":dtvalid,:setor,:senha,:tissreg,'04',:cid,'2','2','A',:remessa,'U')"));
        q.bind(QStringLiteral("mat"), c.pc_mat)
            .bind(QStringLiteral("data"), data)
            .bind(QStringLiteral("conv"), c.conv)
            .bind(QStringLiteral("guia"), guia)
            .bind(QStringLiteral("plconv"), c.plano)
            .bind(QStringLiteral("usuario"), sessao().uscodigo)
            .bind(QStringLiteral("ccusto"), c.ccusto)
            .bind(QStringLiteral("medico"), c.medico)
            .bind(QStringLiteral("hora"), hora)
            .bind(QStringLiteral("cdatend"), conta)
            .bind(QStringLiteral("dtcad"), QDate::currentDate())
            .bind(QStringLiteral("matconv"), c.matconv)
            .bind(QStringLiteral("segurado"), nulo)
            .bind(QStringLiteral("dtvalid"), validade)
            .bind(QStringLiteral("setor"), c.setor)
            .bind(QStringLiteral("senha"), c.senha)
            .bind(QStringLiteral("tissreg"), regtiss)
            .bind(QStringLiteral("cid"), nulo)
            .bind(QStringLiteral("remessa"), nulo)
            .exec();
        // The audit text keeps only the first 18 characters of the patient's name.
        gravaauditoria(QStringLiteral("INC ATEND CS URG"), QStringLiteral("Atd: ") + conta + QStringLiteral(" pac: ") +
                                                               c.pc_nome.left(18) + QStringLiteral(" DT: ") + c.data +
                                                               QLatin1Char(' ') + hora);
    }
    // The first five characters of the server's time are stored in hp_tempo_espera.
    const QString chegada = horaservidor().left(5);
    // Only a consultation ("C") moves the last-consultation date and time; every kind moves
    // pc_ultmov.
    if (c.tipo == QLatin1String("C"))
        db::execute(bd,
                    QStringLiteral("update cdpac set pc_ultcon = :dt, pc_horacon = :hr, pc_ultmov = :dt "
                                   "where pc_mat = :mat"),
                    {{QStringLiteral("dt"), data}, {QStringLiteral("hr"), hora}, {QStringLiteral("mat"), c.pc_mat}});
    else
        db::execute(bd, QStringLiteral("update cdpac set pc_ultmov = :dt where pc_mat = :mat"),
                    {{QStringLiteral("dt"), data}, {QStringLiteral("mat"), c.pc_mat}});
    // Drawn once per save; later attempts reuse the register of the first attempt that got this
    // far.
    if (!n.registro)
        n.registro = int(DM().gerador(QStringLiteral("contador_movmex")));
    c.registro = n.registro;

    db::Query hp(bd,
                 QStringLiteral("insert into cdhistp (hp_mat,hp_conv,hp_medico,hp_dtconsulta,hp_data,hp_proced,hp_hora,"
                                "hp_valor,hp_cr,hp_descricao,hp_usuario,hp_status_atend,hp_matconv,hp_senha,hp_guia,"
                                "hp_registro,hp_tempo_espera,hp_usuario_agendou,hp_cdatend) values (:mat,:conv,:medico,"
                                ":dtconsulta,:data,:proced,:hora,:valor,:cr,:descricao,:usuario,:status_atend,:matconv,"
                                ":senha,:guia,:registro,:tempo_espera,:usuario_agendou,:cdatend)"));
    // status_atend is "1" for kind "A" and "2" otherwise. An urgency's description becomes "cd
    // atend " followed by its account number. hp_dtconsulta takes the caller's hoje, while hp_data
    // takes the form's date.
    hp.bind(QStringLiteral("mat"), c.pc_mat)
        .bind(QStringLiteral("conv"), c.conv)
        .bind(QStringLiteral("medico"), c.medico)
        .bind(QStringLiteral("dtconsulta"), hoje)
        .bind(QStringLiteral("data"), data)
        .bind(QStringLiteral("proced"), QStringLiteral("0001"))
        .bind(QStringLiteral("hora"), hora)
        .bind(QStringLiteral("valor"), c.preco)
        .bind(QStringLiteral("cr"), c.tipo)
        .bind(QStringLiteral("descricao"),
              c.tipo == QLatin1String("U") ? QStringLiteral("cd atend ") + conta : c.descricao)
        .bind(QStringLiteral("usuario"), sessao().uscodigo)
        .bind(QStringLiteral("status_atend"), c.tipo == QLatin1String("A") ? QStringLiteral("1") : QStringLiteral("2"))
        .bind(QStringLiteral("matconv"), c.matconv)
        .bind(QStringLiteral("senha"), c.senha)
        .bind(QStringLiteral("guia"), guia)
        .bind(QStringLiteral("registro"), c.registro)
        .bind(QStringLiteral("tempo_espera"), chegada)
        .bind(QStringLiteral("usuario_agendou"), sessao().uscodigo)
        .bind(QStringLiteral("cdatend"), conta)
        .exec();

    // An empty contact is stored as 0. Text that is not an integer aborts the attempt with a
    // DbError whose text is not a conflict, so the retry loop rethrows it at once and
    // gravaconsulta gives the guide back.
    int contato = 0;
    if (!c.contato.trimmed().isEmpty()) {
        bool ok = false;
        contato = c.contato.trimmed().toInt(&ok);
        if (!ok)
            throw db::DbError(QStringLiteral("contato"));
    }
    // Only a consultation, or a return marked to be billed, carries its price in mex_valor.
    // mex_vloriginal and mex_valorpago take the price in every case.
    const bool fatura = c.tipo == QLatin1String("C") || c.faturaretorno == QLatin1String("S");
    db::Query mx(bd, QStringLiteral(
                         "insert into cdmvmex (mex_mat,mex_medico,mex_conv,mex_valor,mex_guia,mex_glosado,mex_exame,"
                         "mex_data,mex_vloriginal,mex_hora,mex_cr,mex_matconv,mex_usuario,mex_registro,"
                         "mex_consurgencia,mex_ccusto,mex_setor,mex_senha,mex_cns,mex_tissreg,mex_validcart,"
                         "mex_tiss_tpconsulta,mex_tiss_indacidente,mex_tiss_tempodoenca,mex_tiss_tpdoenca,"
                         "mex_contato,mex_tiss_tpsaida,mex_tiss_tempodoencaunid,mex_medicolaudo,mex_cdatend,"
                         "mex_valorpago,mex_plconv,mex_qtde,mex_partemedica,mex_percmedica) values (:mat,:medico,"
                         ":conv,:valor,:guia,'N',:exame,:data,:vloriginal,:hora,:cr,:matconv,:usuario,:registro,"
                         ":consurgencia,:ccusto,:setor,:senha,:cns,:tissreg,:validcart,:tpconsulta,:indacidente,"
                         ":tempodoenca,:tpdoenca,:contato,:tpsaida,:tempodoencaunid,:medicolaudo,:cdatend,"
                         ":valorpago,:plconv,1,:partemedica,:percmedica)"));
    // The physician's share and percentage come from the session, which verificaconsulta sets to
    // 0. The exam code is the first four characters of prm03.
    mx.bind(QStringLiteral("mat"), c.pc_mat)
        .bind(QStringLiteral("medico"), c.medico)
        .bind(QStringLiteral("conv"), c.conv)
        .bind(QStringLiteral("valor"), fatura ? c.preco : 0.0)
        .bind(QStringLiteral("guia"), guia)
        .bind(QStringLiteral("exame"), sessao().prm03.left(4))
        .bind(QStringLiteral("data"), data)
        .bind(QStringLiteral("vloriginal"), c.preco)
        .bind(QStringLiteral("hora"), hora)
        .bind(QStringLiteral("cr"), c.tipo)
        .bind(QStringLiteral("matconv"), c.matconv)
        .bind(QStringLiteral("usuario"), sessao().uscodigo)
        .bind(QStringLiteral("registro"), c.registro)
        .bind(QStringLiteral("consurgencia"), c.urgencia)
        .bind(QStringLiteral("ccusto"), c.ccusto)
        .bind(QStringLiteral("setor"), c.setor)
        .bind(QStringLiteral("senha"), c.senha)
        .bind(QStringLiteral("cns"), c.cns)
        .bind(QStringLiteral("tissreg"), regtiss)
        .bind(QStringLiteral("validcart"), validade)
        .bind(QStringLiteral("tpconsulta"), c.tpconsulta)
        .bind(QStringLiteral("indacidente"), c.indacidente)
        .bind(QStringLiteral("tempodoenca"), c.tempodoenca)
        .bind(QStringLiteral("tpdoenca"), c.tpdoenca)
        .bind(QStringLiteral("contato"), contato)
        .bind(QStringLiteral("tpsaida"), c.tpsaida)
        .bind(QStringLiteral("tempodoencaunid"), c.tempodoencaunid)
        .bind(QStringLiteral("medicolaudo"), c.medico)
        .bind(QStringLiteral("cdatend"), conta)
        .bind(QStringLiteral("valorpago"), c.preco)
        .bind(QStringLiteral("plconv"), c.plano)
        .bind(QStringLiteral("partemedica"), sessao().partemedica)
        .bind(QStringLiteral("percmedica"), sessao().percmedica)
        .exec();
    // The form's guide, TISS register and account are written back only after the commit, so a
    // failed attempt leaves them as they were.
    t.commit();
    c.guia = guia;
    c.regtiss = regtiss;
    c.conta = conta;
}

}  // namespace

// Takes characters 0–1 as the hour and 3–4 as the minutes, skipping the separator at 2. Each half
// is trimmed and handed to zerosesquerda with width 2, then the two are joined with ':'. For
// example, " 9: 5" yields the halves "9" and "5".
QString horacompleta(const QString& mostrado)
{
    return zerosesquerda(mostrado.mid(0, 2).trimmed(), 2) + QLatin1Char(':') +
           zerosesquerda(mostrado.mid(3, 2).trimmed(), 2);
}

bool conflitoconcorrente(const QString& textoerro)
{
    // The text is lower-cased before matching, so case does not matter; a message holding any of
    // the three phrases counts as a conflict between workstations.
    const QString t = textoerro.toLower();
    return t.contains(QLatin1String("update conflicts with concurrent update")) ||
           t.contains(QLatin1String("deadlock")) || t.contains(QLatin1String("lock conflict"));
}

// Checks in a fixed order and returns the first failure; nullopt means the form may be saved. It
// also writes to c: the register is reset to 0 and an empty sector becomes "001".
std::optional<FalhaConsulta> verificaconsulta(ConsultaAvulsa& c, const QDate& hoje,
                                              const std::function<bool(const ConsultaAvulsa&)>& faltadadostiss)
{
    c.registro = 0;
    if (c.tipo.trimmed().isEmpty())
        return FalhaConsulta{QStringLiteral("Informe o Status da Consulta !"), QString()};
    if (c.pc_nome.trimmed().isEmpty())
        return FalhaConsulta{QStringLiteral("Informe o Nome do Paciente !"), QString()};
    if (c.conv.trimmed().isEmpty())
        return FalhaConsulta{QStringLiteral("Informe o Convênio !"), QStringLiteral("ed_conv")};
    if (c.setor.trimmed().isEmpty())
        c.setor = QStringLiteral("001");
    if (!text::readDate(c.data).isValid())
        return FalhaConsulta{QStringLiteral("Informe a data !"), QStringLiteral("btsair")};
    // A time typed and never left reaches here as typed: the field's own refusal.
    if (!text::readTime(c.hora).isValid())
        return FalhaConsulta{QStringLiteral("Hora Inválida !"), QStringLiteral("ed_hora"), true};
    // The TISS check runs only for kinds "C" and "U" and only when a callback is given. When the
    // callback reports missing data, the failure carries no message.
    if ((c.tipo == QLatin1String("C") || c.tipo == QLatin1String("U")) && faltadadostiss && faltadadostiss(c))
        return FalhaConsulta{};
    // A blank validity is accepted. A filled one must convert and must not be earlier than hoje,
    // so a card valid until today passes.
    if (!text::dateIsEmpty(c.validade)) {
        const QDate v = text::readDate(c.validade);
        if (!v.isValid())
            return FalhaConsulta{QStringLiteral("Data de validade Inválida !"), QStringLiteral("ed_valid")};
        if (v < hoje)
            return FalhaConsulta{QStringLiteral("Verifique a data de validade !"), QStringLiteral("ed_valid"), true};
    }
    // The physician's share of the line: none for a consultation of this desk.
    sessao().partemedica = 0;
    sessao().percmedica = 0;
    return std::nullopt;
}

// Raises the insurer's counter and returns its new value as text, retrying on conflicts. The
// update changes no row when the insurer is unknown or its cv_seqr is 1 or less.
QString proximaguia(const QSqlDatabase& bd, const QString& conv)
{
    QString numero;
    repeteemconflito([&] {
        numero = db::scalar(bd,
                            QStringLiteral("update cdconv set cv_seqr = cv_seqr + 1 "
                                           "where cv_codigo = :cv and cv_seqr > 1 returning cv_seqr"),
                            {{QStringLiteral("cv"), conv}})
                     .toString();
    });
    return numero;
}

// The date and time are checked again here, because this function does not call verificaconsulta.
void gravaconsulta(ConsultaAvulsa& c, const QDate& hoje)
{
    // Whoever calls it, the visit is stored on a real day and time or not at all.
    if (!text::readDate(c.data).isValid())
        throw db::DbError(QStringLiteral("Informe a data !"));
    if (!text::readTime(c.hora).isValid())
        throw db::DbError(QStringLiteral("Hora Inválida !"));
    // The guide is drawn before the write attempts and apart from them, and only when the form has
    // a number. If the retried write fails for good, with any exception, the guide is handed back
    // before the exception goes on.
    const QSqlDatabase bd = DM().bdqhm();
    Numeros n;
    n.guia = c.numero.isEmpty() ? QString() : proximaguia(bd, c.conv);
    try {
        repeteemconflito([&] { escreve(c, hoje, n); });
    } catch (...) {
        devolveguia(bd, c.conv, n.guia);
        throw;
    }
}

// Returns the ct_nome of the first contact row with that register, or nullopt when there is none.
std::optional<QString> nomecontato(int ct_registro)
{
    db::Query q(DM().bdqhm(), QStringLiteral("select * from cdcontatos where ct_registro  = :cd"));
    q.bind(QStringLiteral("cd"), ct_registro);
    if (!q.first())
        return std::nullopt;
    return q.str(QStringLiteral("ct_nome"));
}
