/*
 * Reads, checks and writes surgery bookings in cdagendacirurgia: it lists one day's agenda as grid
 * rows, loads one booking into the editor structures, validates and saves it, deletes it, and
 * links it to a stay in cdprt. An edit is expected to go through lecirurgia first. Its `gravada`
 * map is then passed back as `lida` to conferecirurgia and gravacirurgia, so unchanged stored
 * codes skip the catalogue lookups and the update is guarded by db::ComoLida against changes saved
 * elsewhere. Every write runs in a db::Transaction that commits only at the end. After a failed
 * write, the booking's current status is read again to choose the message the user sees.
 */
#include "inpatients/regras/cirurgia.h"

#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/extenso.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/regras/validadores.h"
#include "inpatients/regras/movimentos.h"
#include "platform/db/comolida.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <stdexcept>

namespace {

// Booking columns with the names of its surgeon, insurer, procedure, anesthetist and stay. Left joins:
// a booking whose catalogue row is missing is still listed, altered and deleted.
const char* kCirSelect =
    "select c.*, cv.cv_codigo, cv.cv_nome, pd.pd_codigo, pd.pd_nome, rp.rp_codigo, rp.rp_nome, an.rp_nome as "
    "cir_anestnome, p.pc_pront as cir_pront, p.pc_nome as cir_prontnome, p.pc_leito as cir_leito, p.pc_dtadm as "
    "cir_dtadm, p.pc_hradm as cir_hradm from cdagendacirurgia c left join cdresp rp on c.agcir_medico = "
    "rp.rp_codigo left join cdconv cv on c.agcir_conv = cv.cv_codigo left join cdproced pd on c.agcir_proced = "
    "pd.pd_codigo left join cdresp an on an.rp_codigo = c.agcir_anest left join cdprt p on p.pc_pront = "
    "c.agcir_pront ";

// A date counts as present only when it is valid and is not the text layer's no-date sentinel
// kNoDate. A stored placeholder birth date therefore yields neither an age nor a date in the
// editor.
bool cirTemData(const QDate& d) { return d.isValid() && d != text::kNoDate; }

// The columns an edit rewrites. It writes only while each still holds what the editor read, so a
// change saved meanwhile at another workstation is never overwritten.
const char* const kCirColunasEdicao[] = {
    "agcir_mat",          "agcir_conv",      "agcir_medico",     "agcir_data",          "agcir_proced",
    "agcir_hora",         "agcir_obs",       "agcir_anest",      "agcir_sangue",        "agcir_video",
    "agcir_protese",      "agcir_uti",       "agcir_reoperacao", "agcir_mudancaproced", "agcir_duracao",
    "agcir_acomod",       "agcir_paciente",  "agcir_dtnasc",     "agcir_horainicio",    "agcir_horafinal",
    "agcir_sala",         "agcir_status",    "agcir_carater",    "agcir_tipoanestesia", "agcir_porte",
    "agcir_contaminacao", "agcir_fone",      "agcir_cid10",      "agcir_r_usuario",     "agcir_r_auxiliar",
    "agcir_r_circulante", "agcir_r_instrum", "agcir_pront"};

// Builds the guard from the fixed column list and the values the editor read. gravacirurgia builds
// it separately for the where-clause text, for the binding and for the recheck after a rollback,
// always from the same `lida`, so the condition and its bound values stay matched.
db::ComoLida cirComoLida(const QVariantMap& lida)
{
    QStringList colunas;
    for (const char* c : kCirColunasEdicao)
        colunas << QLatin1String(c);
    return db::ComoLida(colunas, lida);
}

// Gives the booking's status trimmed, "" when the column is null (coalesce), and "?" when the
// query yields an invalid value. The callers take "?" to mean the booking no longer exists.
QString cirStatusAtual(int registro)
{
    const QVariant v = db::scalar(DM().bdqhm(),
                                  QStringLiteral("select coalesce(agcir_status, '') from cdagendacirurgia where "
                                                 "agcir_registro = :r"),
                                  {{QStringLiteral("r"), registro}});
    return v.isValid() ? v.toString().trimmed() : QStringLiteral("?");
}

// A time field left blank is stored as its blank mask.
QString cirHora(const QString& t) { return text::timeIsEmpty(t) ? text::kEmptyTime : t; }

// A birth date that does not parse is written as a null value typed as QDate rather than as an
// invalid date, so the column is left null.
QVariant cirNascimento(const QString& t)
{
    const QDate d = text::readDate(t);
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

}  // namespace

// Fifteen headers, in the same order as the cells leagendacirurgia appends to each row: room
// first, booking number last.
QStringList cabecalhosagenda()
{
    return {QStringLiteral("Sala"),
            QStringLiteral("Data"),
            QStringLiteral("Hora"),
            QStringLiteral("Nome do Paciente"),
            QStringLiteral("Convênio"),
            QStringLiteral("Cirurgião"),
            QStringLiteral("Procedimento a ser realizado"),
            QStringLiteral("Idade"),
            QStringLiteral("Anestesista"),
            QStringLiteral("Carater"),
            QStringLiteral("Status"),
            QStringLiteral("Pront."),
            QStringLiteral("USU"),
            QStringLiteral("Mat"),
            QStringLiteral("Registro")};
}

// Always filters on the day. It adds an optional surgeon filter, a status filter and one of four
// orderings, then turns each row into the 15 display cells.
QList<QStringList> leagendacirurgia(const FiltroAgenda& f)
{
    QString sql = QString::fromLatin1(kCirSelect) + QStringLiteral("where c.agcir_data = :data");
    // The surgeon condition and its bind further down are gated on the same test, so the
    // placeholder is never left unbound.
    if (!f.medico.isEmpty())
        sql += QStringLiteral(" and c.agcir_medico = :medico");
    switch (f.status) {
    case StatusAgenda::Agendada:
        sql += QStringLiteral(" and c.agcir_status = 'AG'");
        break;
    case StatusAgenda::Realizada:
        sql += QStringLiteral(" and c.agcir_status = 'FC'");
        break;
    case StatusAgenda::Confirmado:
        sql += QStringLiteral(" and c.agcir_status = 'CC'");
        break;
    case StatusAgenda::Todos:
        break;
    }
    switch (f.ordem) {
    case OrdemAgenda::Sala:
        sql += QStringLiteral(" order by c.agcir_sala,c.agcir_data,c.agcir_hora");
        break;
    case OrdemAgenda::Medico:
        sql += QStringLiteral(" order by rp.rp_nome,c.agcir_data,c.agcir_hora");
        break;
    case OrdemAgenda::Data:
        sql += QStringLiteral(" order by c.agcir_data,c.agcir_hora,c.AGCIR_PACIENTE");
        break;
    case OrdemAgenda::Paciente:
        sql += QStringLiteral(" order by c.AGCIR_PACIENTE");
        break;
    }
    db::Query q(DM().bdqhm(), sql);
    q.bind(QStringLiteral("data"), f.data);
    if (!f.medico.isEmpty())
        q.bind(QStringLiteral("medico"), f.medico);
    q.exec();
    QList<QStringList> linhas;
    // The cap is tested before next(), so at most LINHAS_AGENDA rows are read even when more
    // bookings match the day.
    while (linhas.size() < LINHAS_AGENDA && q.next()) {
        QStringList l;
        l.reserve(COLUNAS_AGENDA);
        const QDate nasc = q.date(QStringLiteral("agcir_dtnasc"));
        QString idade;
        // The age is shown only when the birth date is present and `f.hoje` parses.
        // idadecompleta's text is cut to its first 8 characters.
        if (cirTemData(nasc) && !text::readDate(f.hoje).isNull())
            idade = idadecompleta(f.hoje, nasc).left(8);
        QString pront;
        // The stay cell is filled only when the booking names a stay and the left join found it. A
        // booking pointing at a missing stay shows the cell blank. The cell holds stay number,
        // first 15 characters of the name, bed, admission date and time, separated by spaces.
        if (!q.str(QStringLiteral("agcir_pront")).trimmed().isEmpty() && !q.isNull(QStringLiteral("cir_pront")))
            pront = q.str(QStringLiteral("cir_pront")) + QLatin1Char(' ') +
                    q.str(QStringLiteral("cir_prontnome")).left(15) + QLatin1Char(' ') +
                    q.str(QStringLiteral("cir_leito")) + QLatin1Char(' ') +
                    text::dateText(q.date(QStringLiteral("cir_dtadm"))) + QLatin1Char(' ') +
                    q.str(QStringLiteral("cir_hradm"));
        // Cell order must follow cabecalhosagenda. The booking number goes last, as decimal text.
        l << q.str(QStringLiteral("agcir_sala")) << text::dateText(q.date(QStringLiteral("agcir_data")))
          << q.str(QStringLiteral("agcir_hora")) << q.str(QStringLiteral("agcir_paciente"))
          << q.str(QStringLiteral("cv_nome")) << q.str(QStringLiteral("rp_nome")) << q.str(QStringLiteral("pd_nome"))
          << idade << q.str(QStringLiteral("cir_anestnome")) << q.str(QStringLiteral("agcir_carater"))
          << q.str(QStringLiteral("agcir_status")) << pront << q.str(QStringLiteral("agcir_usuario"))
          << q.str(QStringLiteral("agcir_mat")) << QString::number(q.integer(QStringLiteral("agcir_registro")));
        linhas << l;
    }
    return linhas;
}

// Returns nullopt when no booking has that number, so an empty observation can be told apart from
// a missing booking.
std::optional<QString> observacaocirurgia(int registro)
{
    db::Query q(DM().bdqhm(), QStringLiteral("select agcir_obs from cdagendacirurgia where agcir_registro = :pc "));
    q.bind(QStringLiteral("pc"), registro);
    if (!q.first())
        return std::nullopt;
    return q.str(QStringLiteral("agcir_obs"));
}

// Only AG may be altered. FC gets MSG_JA_FECHADA, and every other status, including CC and an
// empty one, gets MSG_SOMENTE_AGENDADA. For example, "CC" returns MSG_SOMENTE_AGENDADA, while "AG"
// returns an empty string, meaning allowed.
QString recusaalteracao(const QString& status)
{
    if (status == QLatin1String("FC"))
        return QString::fromUtf8(MSG_JA_FECHADA);
    if (status != QLatin1String("AG"))
        return QString::fromUtf8(MSG_SOMENTE_AGENDADA);
    return QString();
}

// Closing is refused only for FC, so both an AG and a CC booking can be closed.
QString recusafechamento(const QString& status)
{
    return status == QLatin1String("FC") ? QString::fromUtf8(MSG_JA_FECHADA) : QString();
}

// Deletion is refused only for a closed booking. Unlike alteration, a confirmed (CC) booking can
// still be deleted.
QString recusaexclusao(const QString& status)
{
    return status == QLatin1String("FC") ? QString::fromUtf8(MSG_EXCLUSAO_AGENDADA) : QString();
}

// Returns an empty string when the delete and its audit record were committed, or otherwise the
// message to show.
QString excluicirurgia(int registro, const QString& mat, const QString& nome, const QString& data, const QString& hora)
{
    try {
        db::Transaction tr(DM().bdqhm());
        // A surgery performed since the list was read is never deleted.
        db::Query q(DM().bdqhm(), QStringLiteral("delete from cdagendacirurgia where agcir_registro = :r and "
                                                 "coalesce(agcir_status, '') <> 'FC'"));
        q.bind(QStringLiteral("r"), registro);
        // Any DbError from here on skips both the audit and the commit, so the delete and its
        // audit entry are committed together or not at all.
        db::gravacomolida(q, MSG_NAO_EXCLUIDA);
        // The audit text carries the patient code, the first 25 characters of the name, and the
        // date and time exactly as the caller passed them.
        gravaauditoria(QStringLiteral("EXC AGENDA CIRURGIA"), QStringLiteral("pac: ") + mat + QLatin1Char(' ') +
                                                                  nome.left(25) + QStringLiteral(" dt.cirurg: ") +
                                                                  data + QLatin1Char(' ') + hora);
        tr.commit();
        return QString();
    } catch (const db::DbError&) {
    }
    // Rolled back: say why when the booking was closed or deleted meanwhile.
    try {
        // Diagnosis after the rollback: FC means the booking was closed meanwhile, and "?" means
        // it is gone. Any other status, or a failure of this read, falls through to the generic
        // MSG_NAO_EXCLUIDA.
        const QString st = cirStatusAtual(registro);
        if (st == QLatin1String("FC"))
            return QString::fromUtf8(MSG_EXCLUSAO_AGENDADA);
        if (st == QLatin1String("?"))
            return QString::fromUtf8(MSG_NAO_ENCONTRADA);
    } catch (const db::DbError&) {
    }
    return QString::fromUtf8(MSG_NAO_EXCLUIDA);
}

// Loads one booking with its joined catalogue names into the editor fields, or returns nullopt
// when no booking has that number. It also fills `gravada` with the raw value of every edit
// column, the map to hand back as `lida` when the edit is checked and saved.
std::optional<CirurgiaLida> lecirurgia(int registro)
{
    db::Query q(DM().bdqhm(), QString::fromLatin1(kCirSelect) + QStringLiteral("where c.agcir_registro = :reg"));
    q.bind(QStringLiteral("reg"), registro);
    if (!q.first())
        return std::nullopt;
    CirurgiaLida l;
    Cirurgia& c = l.c;
    // Reads a column by name as text; used for every editor field.
    auto s = [&](const char* col) { return q.str(QString::fromLatin1(col)); };
    c.ed_reg = QString::number(registro);
    c.ed_proced = s("agcir_proced");
    c.ed_conv = s("agcir_conv");
    c.ed_medico = s("agcir_medico");
    c.Memo1 = s("agcir_obs");
    c.ed_acomod = s("agcir_acomod");
    c.ed_data = text::dateText(q.date(QStringLiteral("agcir_data")));
    c.ed_hora = s("agcir_hora");
    c.ed_duracao = s("agcir_duracao");
    c.ed_nome = s("agcir_paciente");
    c.ed_hi = s("agcir_horainicio");
    c.ed_hf = s("agcir_horafinal");
    c.ed_codigo = s("agcir_mat");
    c.ed_diag1 = s("agcir_cid10");
    const QDate nasc = q.date(QStringLiteral("agcir_dtnasc"));
    // A null or sentinel birth date leaves the field empty instead of showing a placeholder date.
    if (cirTemData(nasc))
        c.ed_dtnasc = text::dateText(nasc);
    c.ed_anest = s("agcir_anest");
    c.ed_fone = s("agcir_fone");
    c.ed_pront = s("agcir_pront");
    c.ed_aux = s("agcir_r_auxiliar");
    c.ed_ins = s("agcir_r_instrum");
    c.ed_circulante = s("agcir_r_circulante");
    c.sangue = s("agcir_sangue");
    c.video = s("agcir_video");
    c.opme = s("agcir_protese");
    c.uti = s("agcir_uti");
    c.reoperacao = s("agcir_reoperacao");
    c.mudanca = s("agcir_mudancaproced");
    // Room and status are trimmed. The status is later compared exactly with "AG", "CC" and "FC"
    // by the refusal functions.
    c.sala = s("agcir_sala").trimmed();
    c.carater = s("agcir_carater");
    c.anestesia = s("agcir_tipoanestesia");
    c.porte = s("agcir_porte");
    c.contaminacao = s("agcir_contaminacao");
    l.lb_conv = s("cv_nome");
    l.lb_medico = s("rp_nome");
    l.lb_proced = s("pd_nome");
    l.lb_anest = s("cir_anestnome");
    l.status = s("agcir_status").trimmed();
    // `gravada` keeps the raw QVariant, not the trimmed text, so the guarded update compares
    // against the value actually stored.
    for (const char* col : kCirColunasEdicao)
        l.gravada.insert(QLatin1String(col), q.value(QLatin1String(col)));
    return l;
}

// Checks only the required fields, in this order: name, date, surgeon, procedure. It returns the
// first missing field's message, or an empty string, and does not touch the database.
QString verificacirurgia(const Cirurgia& c)
{
    if (c.ed_nome.trimmed().isEmpty())
        return QStringLiteral("Informe o Nome do Paciente !");
    if (!text::readDate(c.ed_data).isValid())
        return QStringLiteral("Informe a data !");
    if (c.ed_medico.trimmed().isEmpty())
        return QStringLiteral("Informe o médico !");
    if (c.ed_proced.trimmed().isEmpty())
        return QStringLiteral("Informe o Procedimento a ser realizado !");
    return QString();
}

// Checks formats and catalogue codes, returning the first message or an empty string. It rewrites
// `c.ed_codigo` and `c.ed_pront` to their padded forms, so the caller must save this adjusted `c`.
// With an empty `lida`, guardado is always false and every code is looked up.
QString conferecirurgia(Cirurgia& c, const QVariantMap& lida)
{
    // A value stored on the booking stays as it is: a catalogue row deleted since it was booked does
    // not stop the booking from being altered.
    const auto guardado = [&lida](const char* coluna, const QString& valor) {
        return lida.contains(QLatin1String(coluna)) &&
               lida.value(QLatin1String(coluna)).toString().trimmed() == valor.trimmed();
    };
    const QString horainvalida = QStringLiteral("Hora Inválida !");
    // The booking time has no blank exemption, unlike start, end and duration below. An invalid
    // time still passes when it equals the stored one.
    if (!validahora(c.ed_hora) && !guardado("agcir_hora", c.ed_hora))
        return horainvalida;
    for (auto [valor, coluna] : {std::pair{&c.ed_hi, "agcir_horainicio"}, std::pair{&c.ed_hf, "agcir_horafinal"},
                                 std::pair{&c.ed_duracao, "agcir_duracao"}})
        if (!text::timeIsEmpty(*valor) && !validahora(*valor) && !guardado(coluna, *valor))
            return horainvalida;
    // A blank birth date is allowed. Anything else must parse as a date.
    if (!text::dateIsEmpty(c.ed_dtnasc) && !text::readDate(c.ed_dtnasc).isValid())
        return QStringLiteral("Data Inválida !");
    if (!c.ed_codigo.trimmed().isEmpty()) {
        // The patient code is padded by zerosesquerda to 6 before the comparison and the lookup.
        // The padded code is what gets stored.
        c.ed_codigo = zerosesquerda(c.ed_codigo.trimmed(), 6);
        if (!guardado("agcir_mat", c.ed_codigo) && !cadastro::paciente(c.ed_codigo))
            return QStringLiteral("Paciente não cadastrado !");
    }
    // Codes are checked in this order: insurer, procedure, surgeon, anesthetist, accommodation.
    // Blank or unchanged ones are skipped, and the first unknown code returns its own catalogue's
    // naoexiste message.
    for (auto [valor, codigo, coluna] : {std::tuple{&c.ed_conv, &kCodigoConvenio, "agcir_conv"},
                                         std::tuple{&c.ed_proced, &kCodigoProcedimento, "agcir_proced"},
                                         std::tuple{&c.ed_medico, &kCodigoMedico, "agcir_medico"},
                                         std::tuple{&c.ed_anest, &kCodigoAnestesista, "agcir_anest"},
                                         std::tuple{&c.ed_acomod, &kCodigoAcomodacao, "agcir_acomod"}}) {
        if (valor->trimmed().isEmpty() || guardado(coluna, *valor))
            continue;
        if (!lecodigo(*codigo, *valor))
            return QString::fromUtf8(codigo->naoexiste);
    }
    // A new or changed CID must exist and must not be a group heading.
    if (const QString cid = c.ed_diag1.trimmed(); !cid.isEmpty() && !guardado("agcir_cid10", cid)) {
        const std::optional<Cid> d = lecid(cid);
        if (!d)
            return QString::fromUtf8(MSG_CID_NAO_EXISTE);
        if (d->grupo)
            return QString::fromUtf8(MSG_CID_GRUPO);
    }
    if (!c.ed_pront.trimmed().isEmpty()) {
        // The stay number is padded to 7 and must name an existing stay unless unchanged. Failure
        // reuses MSG_NAO_AGENDADO.
        c.ed_pront = zerosesquerda(c.ed_pront.trimmed(), 7);
        if (!guardado("agcir_pront", c.ed_pront) && !nomeprontuario(c.ed_pront))
            return QString::fromUtf8(MSG_NAO_AGENDADO);
    }
    return QString();
}

// Runs verificacirurgia, then conferecirurgia, then an insert or a guarded update in a
// transaction. `r.gravada` is set only after the commit. `r.recusada` marks a refusal caused by
// the booking's current state in the database, as opposed to a plain failure.
GravacaoCirurgia gravacirurgia(const Cirurgia& digitada, const QString& hoje, const QVariantMap& lida)
{
    GravacaoCirurgia r;
    const QString falha = QString::fromUtf8(MSG_NAO_AGENDADO);
    Cirurgia c = digitada;
    const QDate data = text::readDate(c.ed_data);
    // A blank number means a new booking. An existing one needs a numeric number and a non-empty
    // `lida`; otherwise it fails before any database access. For example, "12a" leaves okreg false
    // and returns the generic failure.
    const bool novo = c.ed_reg.trimmed().isEmpty();
    bool okreg = false;
    const int registro = c.ed_reg.trimmed().toInt(&okreg);
    if (const QString m = verificacirurgia(c); !m.isEmpty()) {
        r.mensagem = m;
        return r;
    }
    if (!data.isValid() || (!novo && (!okreg || lida.isEmpty()))) {
        r.mensagem = falha;
        return r;
    }
    try {
        // A new booking is checked against an empty map, so each non-blank code is looked up in
        // its catalogue.
        if (const QString m = conferecirurgia(c, novo ? QVariantMap() : lida); !m.isEmpty()) {
            r.mensagem = m;
            return r;
        }
    } catch (const db::DbError&) {
        r.mensagem = falha;
        return r;
    }
    // The patient name is stored without accents, trimmed and cut to 35 characters, both on insert
    // and on update.
    const QString nome = tiraacentos(c.ed_nome).trimmed().left(35);
    bool alterou = false;
    try {
        db::Transaction tr(DM().bdqhm());
        if (novo) {
            // The registration time comes from horaservidor, while the registration date is the
            // caller's `hoje`.
            const QString hora = horaservidor();
            // A new booking always starts as AG with AGCIR_REALIZADO 'N'. The observation is cut
            // to 150 characters and the phone to 30. The stay, the team names and agcir_r_usuario
            // are not part of the insert.
            db::execute(
                DM().bdqhm(),
                QStringLiteral(
                    "insert into cdagendacirurgia (agcir_mat,agcir_conv,agcir_medico,agcir_data,agcir_proced,agcir_hora,"
                    "agcir_obs,agcir_usuario,agcir_anest,agcir_sangue,agcir_video,agcir_protese,agcir_uti,"
                    "agcir_reoperacao,agcir_mudancaproced,agcir_duracao,agcir_acomod,agcir_dtcad,agcir_hrcad,"
                    "agcir_paciente,agcir_dtnasc,AGCIR_REALIZADO,agcir_horainicio,agcir_horafinal,agcir_sala,"
                    "agcir_status,agcir_carater,agcir_tipoanestesia,agcir_porte,agcir_contaminacao,agcir_fone,"
                    "agcir_cid10) values (:mat,:conv,:medico,:data,:proced,:hora,:obs,:usuario,:anest,:sangue,:video,"
                    ":protese,:uti,:reop,:mudanca,:duracao,:acomod,:dtcad,:hrcad,:paciente,:dtnasc,'N',:hi,:hf,:sala,"
                    "'AG',:carater,:tpanest,:porte,:contam,:fone,:cid)"),
                {{QStringLiteral("mat"), c.ed_codigo.trimmed()},
                 {QStringLiteral("conv"), c.ed_conv.trimmed()},
                 {QStringLiteral("medico"), c.ed_medico.trimmed()},
                 {QStringLiteral("data"), data},
                 {QStringLiteral("proced"), c.ed_proced.trimmed()},
                 {QStringLiteral("hora"), cirHora(c.ed_hora)},
                 {QStringLiteral("obs"), c.Memo1.left(150)},
                 {QStringLiteral("usuario"), sessao().uscodigo},
                 {QStringLiteral("anest"), c.ed_anest.trimmed()},
                 {QStringLiteral("sangue"), c.sangue},
                 {QStringLiteral("video"), c.video},
                 {QStringLiteral("protese"), c.opme},
                 {QStringLiteral("uti"), c.uti},
                 {QStringLiteral("reop"), c.reoperacao},
                 {QStringLiteral("mudanca"), c.mudanca},
                 {QStringLiteral("duracao"), cirHora(c.ed_duracao)},
                 {QStringLiteral("acomod"), c.ed_acomod.trimmed()},
                 {QStringLiteral("dtcad"), text::readDate(hoje)},
                 {QStringLiteral("hrcad"), hora},
                 {QStringLiteral("paciente"), nome},
                 {QStringLiteral("dtnasc"), cirNascimento(c.ed_dtnasc)},
                 {QStringLiteral("hi"), cirHora(c.ed_hi)},
                 {QStringLiteral("hf"), cirHora(c.ed_hf)},
                 {QStringLiteral("sala"), c.sala},
                 {QStringLiteral("carater"), c.carater},
                 {QStringLiteral("tpanest"), c.anestesia},
                 {QStringLiteral("porte"), c.porte},
                 {QStringLiteral("contam"), c.contaminacao},
                 {QStringLiteral("fone"), c.ed_fone.left(30)},
                 {QStringLiteral("cid"), c.ed_diag1.trimmed()}});
            alterou = true;
        } else {
            // "C" confirms and "F" closes; anything else saves as AG. Confirming and plain saving
            // match only an AG row, while closing matches any status but FC. For example, saving a
            // CC booking with an empty ed_fazer matches no row, and the recheck below answers
            // MSG_SOMENTE_AGENDADA.
            QString status = QStringLiteral("AG");
            QString condicao = QStringLiteral(" and agcir_status = 'AG'");
            if (c.ed_fazer == QLatin1String("C")) {
                status = QStringLiteral("CC");
            } else if (c.ed_fazer == QLatin1String("F")) {
                status = QStringLiteral("FC");
                condicao = QStringLiteral(" and coalesce(agcir_status, '') <> 'FC'");
            }
            // The row must match on number, on the status condition and on every edit column still
            // holding what the editor read.
            db::Query q(
                DM().bdqhm(),
                QStringLiteral(
                    "update cdagendacirurgia set agcir_mat = :mat,agcir_conv = :conv,agcir_medico = :medico,agcir_data "
                    "= :data,agcir_proced = :proced,agcir_hora = :hora,agcir_obs = :obs,agcir_anest = :anest,"
                    "agcir_sangue = :sangue,agcir_video = :video,agcir_protese = :protese,agcir_uti = :uti,"
                    "agcir_reoperacao = :reop,agcir_mudancaproced = :mudanca,agcir_duracao = :duracao,agcir_acomod = "
                    ":acomod,agcir_paciente = :paciente,agcir_dtnasc = :dtnasc,agcir_horainicio = :hi,"
                    "agcir_horafinal = :hf,agcir_sala = :sala,agcir_status = :status,agcir_carater = :carater,"
                    "agcir_tipoanestesia = :tpanest,agcir_porte = :porte,agcir_contaminacao = :contam,agcir_fone = "
                    ":fone,agcir_cid10 = :cid,agcir_r_usuario = :rusu,agcir_r_auxiliar = :aux,agcir_r_circulante = "
                    ":circ,agcir_r_instrum = :ins,agcir_pront = :pront where agcir_registro = :reg") +
                    condicao + cirComoLida(lida).condicao());
            // Team names are stored without accents, upper-cased and cut to 20 characters.
            // agcir_r_usuario takes the session user.
            for (const auto& [nome, valor] : std::initializer_list<std::pair<const char*, QVariant>>{
                     {"mat", c.ed_codigo.trimmed()},
                     {"conv", c.ed_conv.trimmed()},
                     {"medico", c.ed_medico.trimmed()},
                     {"data", data},
                     {"proced", c.ed_proced.trimmed()},
                     {"hora", cirHora(c.ed_hora)},
                     {"obs", c.Memo1.left(150)},
                     {"anest", c.ed_anest.trimmed()},
                     {"sangue", c.sangue},
                     {"video", c.video},
                     {"protese", c.opme},
                     {"uti", c.uti},
                     {"reop", c.reoperacao},
                     {"mudanca", c.mudanca},
                     {"duracao", cirHora(c.ed_duracao)},
                     {"acomod", c.ed_acomod.trimmed()},
                     {"paciente", nome},
                     {"dtnasc", cirNascimento(c.ed_dtnasc)},
                     {"hi", cirHora(c.ed_hi)},
                     {"hf", cirHora(c.ed_hf)},
                     {"sala", c.sala},
                     {"status", status},
                     {"carater", c.carater},
                     {"tpanest", c.anestesia},
                     {"porte", c.porte},
                     {"contam", c.contaminacao},
                     {"fone", c.ed_fone.left(30)},
                     {"cid", c.ed_diag1.trimmed()},
                     {"rusu", sessao().uscodigo},
                     {"aux", tiraacentos(c.ed_aux).toUpper().left(20)},
                     {"circ", tiraacentos(c.ed_circulante).toUpper().left(20)},
                     {"ins", tiraacentos(c.ed_ins).toUpper().left(20)},
                     {"pront", c.ed_pront.trimmed()},
                     {"reg", registro}})
                q.bind(QString::fromLatin1(nome), valor);
            // Binds the guard's own placeholders, which the condition appended to the SQL above.
            cirComoLida(lida).liga(q);
            db::gravacomolida(q, MSG_ALTERADA);
            alterou = true;
        }
        if (alterou) {
            tr.commit();
            r.gravada = true;
            return r;
        }
    } catch (const db::DbError&) {
        alterou = false;
    }
    // Rolled back. A booking that another workstation closed, confirmed or deleted is refused with the
    // agenda's message, one it changed otherwise with MSG_ALTERADA; anything else is a failure that
    // leaves the editor as typed.
    if (!novo) {
        try {
            // Checks run in this order: a missing booking, then a status refusal (closing rules
            // for "F", alteration rules otherwise), then `ainda`. If the edit columns no longer
            // hold the read values, the answer is MSG_ALTERADA. When all checks pass or the reread
            // fails, the generic failure is returned with `recusada` left false.
            const QString st = cirStatusAtual(registro);
            if (st == QLatin1String("?")) {
                r.recusada = true;
                r.mensagem = QString::fromUtf8(MSG_NAO_ENCONTRADA);
                return r;
            }
            const QString recusa = c.ed_fazer == QLatin1String("F") ? recusafechamento(st) : recusaalteracao(st);
            if (!recusa.isEmpty()) {
                r.recusada = true;
                r.mensagem = recusa;
                return r;
            }
            if (!cirComoLida(lida).ainda(DM().bdqhm(), QStringLiteral("cdagendacirurgia"),
                                         QStringLiteral("agcir_registro"), registro)) {
                r.recusada = true;
                r.mensagem = QString::fromUtf8(MSG_ALTERADA);
                return r;
            }
        } catch (const db::DbError&) {
        }
    }
    // Every failed insert ends here, as there is nothing to diagnose for a booking that did not
    // exist.
    r.mensagem = falha;
    return r;
}

// Counts the day's bookings whose time shares the first two characters with `hora`. For example,
// "14:30" gives "14", and bookings at "14:00" and "14:45" give "Para as 14 qt: 2". Every booking
// of the day is fetched and counted here, not in SQL.
QString contahora(const QDate& data, const QString& hora)
{
    const QString hh = hora.left(2);
    int n = 0;
    db::Query q(DM().bdqhm(), QStringLiteral("select agcir_hora from cdagendacirurgia where agcir_data = :data"));
    q.bind(QStringLiteral("data"), data);
    q.exec();
    while (q.next())
        if (q.str(QStringLiteral("agcir_hora")).left(2) == hh)
            ++n;
    return QStringLiteral("Para as ") + hh + QStringLiteral(" qt: ") + QString::number(n);
}

// Returns the stay's patient name, or nullopt when no stay has that number. conferecirurgia uses
// it as an existence test.
std::optional<QString> nomeprontuario(const QString& pront)
{
    db::Query q(DM().bdqhm(), QStringLiteral("Select * from cdprt where pc_pront = :pr"));
    q.bind(QStringLiteral("pr"), pront);
    if (!q.first())
        return std::nullopt;
    return q.str(QStringLiteral("pc_nome"));
}

// `existe` stays false when the stay is missing. The label is the name padded by espacosdireita to
// 20, then the admission date and time. The link is refused only when the booking has a patient
// code that differs from the stay's. A booking with a blank code accepts any stay.
ProntuarioCirurgia leprontuariocirurgia(int registro, const QString& pront)
{
    ProntuarioCirurgia p;
    db::Query q(DM().bdqhm(), QStringLiteral("select * from cdprt where pc_pront = :pront"));
    q.bind(QStringLiteral("pront"), pront);
    if (!q.first())
        return p;
    p.existe = true;
    p.lb_pront = espacosdireita(q.str(QStringLiteral("pc_nome")), 20) +
                 text::dateText(q.date(QStringLiteral("pc_dtadm"))) + QLatin1Char(' ') +
                 q.str(QStringLiteral("pc_hradm"));
    const QString matprt = q.str(QStringLiteral("pc_mat")).trimmed();
    const QString mat =
        db::scalar(DM().bdqhm(), QStringLiteral("select agcir_mat from cdagendacirurgia where agcir_registro = :r"),
                   {{QStringLiteral("r"), registro}})
            .toString()
            .trimmed();
    if (!mat.isEmpty() && matprt != mat)
        p.recusa = QString::fromUtf8(MSG_OUTRO_PACIENTE);
    return p;
}

// Links a stay to a booking, whatever the booking's status, and audits it in the same transaction.
// It returns an empty string on success or the message to show.
QString gravaprontuariocirurgia(int registro, const QString& pront, const QString& nome, const QString& data,
                                const QString& hora)
{
    if (pront.trimmed().isEmpty())
        return QStringLiteral("Informe o prontuário !");
    try {
        const ProntuarioCirurgia p = leprontuariocirurgia(registro, pront.trimmed());
        if (!p.existe)
            return QString::fromUtf8(MSG_PRONT_NAO_GRAVADO);
        if (!p.recusa.isEmpty())
            return p.recusa;
        db::Transaction tr(DM().bdqhm());
        // Anything other than exactly one updated row returns before the commit, so neither the
        // link nor the audit entry is committed.
        if (db::execute(DM().bdqhm(),
                        QStringLiteral("update cdagendacirurgia set agcir_pront = :c1 where agcir_registro = :reg"),
                        {{QStringLiteral("c1"), pront.trimmed()}, {QStringLiteral("reg"), registro}}) != 1)
            return QString::fromUtf8(MSG_NAO_ENCONTRADA);
        gravaauditoria(QStringLiteral("CIRURGIA INF PRONT."),
                       QStringLiteral("pac: ") + nome.left(15) + QStringLiteral("  dt.cirurg: ") + data +
                           QLatin1Char(' ') + hora + QLatin1Char(' ') + QStringLiteral("pront: ") + pront.trimmed());
        tr.commit();
    } catch (const db::DbError&) {
        return QString::fromUtf8(MSG_PRONT_NAO_GRAVADO);
    }
    return QString();
}
