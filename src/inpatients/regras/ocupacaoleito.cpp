/*
 * Reads accommodations, builds the texts that moves write, changes a bed's state and saves an
 * admission. The description, route-log and audit builders only join strings and cut them to
 * column widths. Each query runs on `DM().bdqhm()`, so the bed change, the patient and stay rows,
 * the audit rows and the route log made by `gravainternacao` all share one transaction.
 * `gravainternacao` runs its checks on a copy of the admission, parses it and draws the numbers,
 * all before the transaction opens. Inside the transaction it takes the bed first, then writes the
 * rest and commits.
 */
#include "inpatients/regras/ocupacaoleito.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "inpatients/regras/movimentos.h"
#include "patients/regras/paciente.h"
#include "platform/db/comolida.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/text/decimal.h"

namespace {

// A null QVariant typed as QDate, so the column is bound as a date NULL rather than an untyped
// null.
QVariant datanula() { return QVariant(QMetaType(QMetaType::QDate)); }

// Blank or whitespace-only text binds as a string NULL; any other text is bound as typed,
// untrimmed (" 12" stays " 12").
QVariant textoounulo(const QString& t) { return t.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : t; }

}  // namespace

// Only the first matching row is read, and each of the eight columns is copied as text; with no
// row the result is nothing.
std::optional<Acomodacao> leacomodacao(const QString& lt_codigo)
{
    db::Query q(DM().bdqhm(), QStringLiteral("select * from cdacomd where lt_codigo = :cd"));
    q.bind(QStringLiteral("cd"), lt_codigo);
    if (!q.first())
        return std::nullopt;
    Acomodacao a;
    a.lt_codigo = q.str(QStringLiteral("lt_codigo"));
    a.lt_nome = q.str(QStringLiteral("lt_nome"));
    a.LT_STATUS = q.str(QStringLiteral("LT_STATUS"));
    a.lt_numero = q.str(QStringLiteral("lt_numero"));
    a.lt_leito = q.str(QStringLiteral("lt_leito"));
    a.lt_estado = q.str(QStringLiteral("lt_estado"));
    a.lt_pront = q.str(QStringLiteral("lt_pront"));
    a.lt_ativo = q.str(QStringLiteral("lt_ativo"));
    return a;
}

// Only the emptiness tests trim, so number and bed are appended as stored. A blank part still adds
// a space: for "UTI" with neither part, the result is "UTI" followed by three spaces.
QString descricaoadmissao(const Acomodacao& a)
{
    QString d = a.lt_nome.trimmed() + QLatin1Char(' ');
    d += a.lt_numero.trimmed().isEmpty() ? QStringLiteral(" ") : QStringLiteral("No: ") + a.lt_numero;
    d += a.lt_leito.trimmed().isEmpty() ? QStringLiteral(" ") : QStringLiteral(" Lt: ") + a.lt_leito;
    return d;
}

// Unlike the admission form, a blank part adds nothing, so "UTI" with neither part gives "UTI"
// plus one space.
QString descricaotransferencia(const Acomodacao& a)
{
    QString d = a.lt_nome.trimmed() + QLatin1Char(' ');
    if (!a.lt_numero.trimmed().isEmpty())
        d += QStringLiteral("No.: ") + a.lt_numero;
    if (!a.lt_leito.trimmed().isEmpty())
        d += QStringLiteral(" Lto: ") + a.lt_leito;
    return d;
}

QString percursoadmissao(const Acomodacao& a)
{
    // The prefix takes 19 characters, so only the first 41 characters of the description survive
    // the cut at 60.
    return (QStringLiteral("Admissão no leito: ") + descricaoadmissao(a)).left(LARGURA_PERCURSO);
}

QString percursotransferencia(const QString& ltantigo, const QString& descantiga, const QString& ltnovo,
                              const QString& nomenovo)
{
    // Each description is capped at 18 characters before joining, but the codes are not. Longer
    // codes push more of the new name past the final cut at 60.
    return (QStringLiteral("Transf. de: ") + ltantigo + QLatin1Char(' ') + descantiga.left(18) +
            QStringLiteral(" p/ ") + ltnovo + QLatin1Char(' ') + nomenovo.left(18))
        .left(LARGURA_PERCURSO);
}

QString percursosaida(const QString& tiposaida)
{
    return (QStringLiteral("Paciente saiu do hospital. ") + tiposaida).left(LARGURA_PERCURSO);
}

QString percursoobito(const QString& dtobito, const QString& hrobito, const QString& documento)
{
    return (QStringLiteral("Paciente faleceu dt do obito ") + dtobito + QLatin1Char(' ') + hrobito +
            QStringLiteral(" doc: ") + documento)
        .left(LARGURA_PERCURSO);
}

// Inserts one route-log row. It does not commit; the row belongs to whatever transaction the
// caller has open on the same connection.
void gravapercurso(const QString& setor, const QString& pront, const QDate& data, const QString& hora,
                   const QString& obs)
{
    db::Query q(DM().bdqhm(), QStringLiteral("insert into cdpercusopront (pcpc_setor,pcpc_pront,pcpc_data,"
                                             "pcpc_hora,pcpc_obs,pcpc_usuario)"
                                             "values"
                                             "(:setor,:pront,:data,:hora,:obs,:usuario)"));
    q.bind(QStringLiteral("setor"), setor);
    q.bind(QStringLiteral("pront"), pront);
    q.bind(QStringLiteral("data"), data);
    q.bind(QStringLiteral("hora"), hora);
    // The text is cut again here, so a caller passing a longer text still fits `pcpc_obs`.
    q.bind(QStringLiteral("obs"), obs.left(LARGURA_PERCURSO));
    // The user recorded is the session's, not one passed in.
    q.bind(QStringLiteral("usuario"), sessao().uscodigo);
    q.exec();
}

// Audit texts have no total width limit; only the name pieces are capped (25 here, 15 and 25
// below, 20 for an exit).
QString auditoriaincpac(const QString& pc_mat, const QString& nome)
{
    return QStringLiteral("pac: ") + pc_mat + QLatin1Char(' ') + nome.left(25);
}

QString auditoriaincpront(const QString& pront, const QString& dtadm, const QString& hradm, const QString& nome,
                          const QString& pc_mat)
{
    return QStringLiteral("prt: ") + pront + QStringLiteral(" Adm: ") + dtadm + QLatin1Char(' ') + hradm +
           QLatin1Char(' ') + nome.left(15) + QStringLiteral(" Pc.assoc: ") + pc_mat;
}

QString auditoriatransferencia(const QString& pront, const QString& dtadm, const QString& hradm,
                               const QString& ltantigo, const QString& descantiga, const QString& ltnovo,
                               const QString& nomenovo)
{
    return QStringLiteral("prt: ") + pront + QStringLiteral(" adm: ") + dtadm + QLatin1Char(' ') + hradm +
           QStringLiteral(" ac.atual: ") + ltantigo + descantiga.left(25) + QStringLiteral(" nova: ") + ltnovo +
           QLatin1Char(' ') + nomenovo.left(25);
}

QString auditoriasaida(const QString& pront, const QString& dtsaida, const QString& hrsaida, const QString& nome)
{
    return QStringLiteral("prt: ") + pront + QStringLiteral(" Dt.saida: ") + dtsaida + QLatin1Char(' ') + hrsaida +
           QLatin1Char(' ') + nome.left(20);
}

EstadoAdmissao estadoparaadmissao(const QString& lt_estado)
{
    // Trimmed first, so a stored "O " still counts as occupied.
    const QString e = lt_estado.trimmed();
    if (e == QLatin1String("O"))
        return {QString::fromUtf8(MSG_OCUPADA), true};
    if (e == QLatin1String("M"))
        return {QString::fromUtf8(MSG_MANUTENCAO), true};
    if (e == QLatin1String("A"))
        return {QStringLiteral("Esta acomodação está sendo abastecida, não impede internação !"), false};
    if (e == QLatin1String("R"))
        return {QStringLiteral("Esta acomodação está Reservada, não impede internação !"), false};
    // Any other state, "V" and empty included, gives no message and no refusal.
    return {};
}

QString ocupaacomodacao(const QString& lt_codigo, const QString& pront)
{
    // The condition sits in the update itself, so checking the state and taking the bed are one
    // statement. A bed already "O" or "M" is left as it is.
    db::Query q(DM().bdqhm(), QStringLiteral("update cdacomd set lt_estado = :est, lt_pront = :prt where lt_codigo = :lt "
                                             "and (lt_estado is null or lt_estado not in ('O', 'M'))"));
    q.bind(QStringLiteral("est"), QStringLiteral("O"))
        .bind(QStringLiteral("prt"), pront)
        .bind(QStringLiteral("lt"), lt_codigo);
    try {
        db::gravacomolida(q, MSG_OCUPADA);
    } catch (const db::LinhaAlterada&) {
        // The state is read again inside the same transaction to pick the message: "M" gives the
        // maintenance text, and any other state the occupied one. Database errors other than
        // `db::LinhaAlterada` propagate to the caller.
        const QString estado = estadoacomodacao(lt_codigo);
        return QString::fromUtf8(estado == QLatin1String("M") ? MSG_MANUTENCAO : MSG_OCUPADA);
    }
    return QString();
}

QString estadoacomodacao(const QString& lt_codigo)
{
    // Trimmed so callers can compare it with one-letter states directly.
    return db::scalar(DM().bdqhm(), QStringLiteral("select lt_estado from cdacomd where lt_codigo = :lt"),
                      {{QStringLiteral("lt"), lt_codigo}})
        .toString()
        .trimmed();
}

void liberaacomodacao(const QString& lt_codigo)
{
    // Frees the bed unconditionally: no check of which stay holds it or of its current state.
    db::execute(DM().bdqhm(),
                QStringLiteral("update cdacomd set lt_pront ='',lt_estado = 'V'"
                               "where lt_codigo = :codigo"),
                {{QStringLiteral("codigo"), lt_codigo}});
}

std::optional<FalhaInternacao> verificainternacao(const Internacao& i)
{
    // Each refusal carries the name of the window's field to return focus to.
    auto falha = [](const char* m, const char* campo) {
        return FalhaInternacao{QString::fromUtf8(m), QString::fromLatin1(campo)};
    };
    if (i.pc_nome.trimmed().isEmpty())
        return falha("Informe o Nome do Paciente !", "ed_nome");
    // Dates and time go through the mask-aware tests, so an untouched mask counts as empty.
    if (text::dateIsEmpty(i.pc_dtnas))
        return falha("Informe a data de nascimento !", "ed_dtnas");
    if (text::dateIsEmpty(i.pc_dtadm))
        return falha("Informe a data de admissão !", "ed_data");
    if (text::timeIsEmpty(i.pc_hradm))
        return falha("Informe a hora de admissão !", "ed_hora");
    if (i.pc_medico.trimmed().isEmpty())
        return falha("Informe o Médico !", "ed_medico");
    if (i.pc_sexo.trimmed().isEmpty())
        return falha("Informe o Sexo !", "ed_sexo");
    if (i.pc_conv.trimmed().isEmpty())
        return falha("Informe o Convenio !", "ed_conv");
    if (i.pc_end.trimmed().isEmpty())
        return falha("Informe o Endereço !", "ed_end");
    if (i.pc_acomod.trimmed().isEmpty())
        return falha("Informe a Acomodação !", "ed_acomod");
    if (i.pc_ccusto.trimmed().isEmpty())
        return falha("Informe o Centro de Custo !", "ed_ccusto");
    if (i.pc_uf.trimmed().isEmpty())
        return falha("Informe o Estado !", "ed_uf");
    return std::nullopt;
}

int diasprocedimento(const QString& pd_codigo)
{
    // A blank code returns 0 without querying; otherwise a null `pd_dias` becomes 0 through
    // `toInt`.
    if (pd_codigo.trimmed().isEmpty())
        return 0;
    return db::scalar(DM().bdqhm(), QStringLiteral("select pd_dias from cdproced where pd_codigo = :cd"),
                      {{QStringLiteral("cd"), pd_codigo}})
        .toInt();
}

ResultadoInternacao gravainternacao(const Internacao& digitada)
{
    ResultadoInternacao r;
    // Captured once, so the text passed to the checks and the `pc_dtcad` written are the same day.
    const QDate hoje = QDate::currentDate();
    // Whoever calls it, the save writes only what leaving the window's fields would have let through:
    // the required fields, real dates and time, codes zero-filled that exist, a deposit as users type
    // one. Checked before any number is drawn, so a refusal spends none.
    Internacao i = digitada;
    // A copy, because `confereinternacao` zero-fills codes in place and the caller's value is
    // const. A database error while checking refuses before any number is drawn.
    try {
        std::optional<FalhaInternacao> falha = verificainternacao(i);
        if (!falha)
            falha = confereinternacao(i, text::dateText(hoje));
        if (falha) {
            r.mensagem = falha->mensagem;
            return r;
        }
    } catch (const db::DbError&) {
        r.mensagem = QString::fromUtf8(MSG_NAO_CADASTRADO);
        return r;
    }
    // Computed from the text: a validity left as the empty mask is allowed, while one typed but
    // unreadable fails the test below.
    const bool semvalidade = text::dateIsEmpty(i.pc_validconv);
    const QDate dtadm = text::readDate(i.pc_dtadm);
    const QDate dtnas = text::readDate(i.pc_dtnas);
    const QDate validade = text::readDate(i.pc_validconv);
    // A blank deposit counts as zero; any text `readAmount` cannot parse leaves nothing and
    // refuses the save.
    const std::optional<text::Decimal> caucao = i.pc_vlcaucao.trimmed().isEmpty()
                                                    ? std::optional<text::Decimal>(text::Decimal())
                                                    : text::readAmount(i.pc_vlcaucao.trimmed());
    if (!dtadm.isValid() || !dtnas.isValid() || (!semvalidade && !validade.isValid()) || !caucao) {
        r.mensagem = QString::fromUtf8(MSG_NAO_CADASTRADO);
        return r;
    }

    try {
        // Drawn outside the transaction and padded to 7 digits (42 gives "0000042"). A later
        // failure leaves this number unused, and it is returned in `pc_pront` anyway.
        r.pc_pront = zerosesquerda(QString::number(DM().gerador(QStringLiteral("contador_prontuario"))), 7);
    } catch (const db::DbError&) {
        r.mensagem = QString::fromUtf8(MSG_SEQUENCIAL);
        return r;
    }
    // An empty patient number means a new patient. Their number is drawn next and padded to 6
    // digits (1234 gives "001234").
    const bool novo = i.pc_mat.trimmed().isEmpty();
    r.pc_mat = i.pc_mat.trimmed();
    if (novo) {
        try {
            r.pc_mat = zerosesquerda(QString::number(DM().gerador(QStringLiteral("contador_paciente"))), 6);
        } catch (const db::DbError&) {
            r.mensagem = QString::fromUtf8(MSG_NAO_CADASTRADO);
            return r;
        }
    }

    // Declared outside the try, so after the catch it is known whether the failure came while the
    // bed was being taken.
    QString recusa;
    bool tomandoleito = false;
    try {
        const std::optional<Acomodacao> acomodacao = leacomodacao(i.pc_acomod);
        // A missing accommodation is turned into a database error, so it ends in the common catch
        // with MSG_NAO_CADASTRADO.
        if (!acomodacao)
            throw db::DbError(QStringLiteral("cdacomd ") + i.pc_acomod);
        const QString descricao = descricaoadmissao(*acomodacao);
        const int dias = diasprocedimento(i.pc_proced);

        Paciente p;
        // A registered patient starts from the stored row, so columns the window does not carry
        // keep their values. If no row is found, the patient starts blank apart from the number.
        if (!novo) {
            if (std::optional<Paciente> lido = lepaciente(r.pc_mat))
                p = *lido;
        }
        p.pc_mat = r.pc_mat;
        p.pc_nome = i.pc_nome;
        p.pc_end = i.pc_end;
        p.pc_bairro = i.pc_bairro;
        p.pc_cidade = i.pc_cidade;
        p.pc_uf = i.pc_uf;
        p.pc_cep = i.pc_cep;
        p.pc_ecivil = i.pc_ecivil;
        p.pc_sexo = i.pc_sexo;
        p.pc_nat = i.pc_nat;
        p.pc_cor = i.pc_cor;
        p.pc_prof = i.pc_prof;
        p.pc_fone = i.pc_fone;
        p.pc_loctrab = i.pc_loctrab;
        p.pc_ident = i.pc_ident;
        p.pc_cpf = i.pc_cpf;
        p.pc_dtnas = i.pc_dtnas;
        p.pc_resp = i.pc_resp;
        p.pc_pai = i.pc_pai;
        p.pc_mae = i.pc_mae;
        p.pc_email = i.pc_email;
        p.pc_medpac = i.pc_medpac;
        p.pc_medico = i.pc_medico;
        p.pc_conv = i.pc_conv;
        p.pc_matconv = i.pc_matconv;
        p.pc_plconv = i.pc_plconv;
        // The window does not load the card validity: left empty, a registered patient keeps the stored one.
        if (novo || !semvalidade)
            p.pc_validconv = semvalidade ? text::kEmptyDate : i.pc_validconv;

        db::Transaction t(DM().bdqhm());
        // The bed first: a bed taken meanwhile stops the save before anything else is written.
        tomandoleito = true;
        recusa = ocupaacomodacao(i.pc_acomod, r.pc_pront);
        tomandoleito = false;
        // Returning here leaves the transaction uncommitted, so nothing of this admission is
        // written.
        if (!recusa.isEmpty()) {
            r.mensagem = recusa;
            return r;
        }

        // Extra patient columns: the last admission's date and time, plus `pc_ultmov` only for a
        // registered patient.
        QVariantMap adicionais = {{QStringLiteral("pc_medpac"), i.pc_medpac.left(35)},
                                  {QStringLiteral("pc_ultint"), dtadm},
                                  {QStringLiteral("pc_horaint"), i.pc_hradm}};
        if (!novo)
            adicionais.insert(QStringLiteral("pc_ultmov"), dtadm);
        escrevepaciente(p, novo, adicionais);
        // The patient audit row is written only when the patient was created here.
        if (novo)
            gravaauditoria(QStringLiteral("INC PAC"), auditoriaincpac(r.pc_mat, i.pc_nome));

        db::Query q(DM().bdqhm());
        q.sql(QStringLiteral(
            "insert into cdprt (pc_mat,pc_nome,pc_end,pc_bairro,pc_cidade,pc_uf,pc_cep,pc_ecivil,pc_sexo,pc_nat,"
            "pc_cor,pc_prof,pc_fone,pc_loctrab,pc_ident,pc_cpf,pc_dtnas,pc_resp,pc_pai,pc_mae,pc_email,pc_medpac,"
            "pc_medico,pc_conv,pc_matconv,pc_plconv,pc_dtcad,pc_pront,pc_proced,pc_proced2,pc_proced3,pc_proced4,"
            "pc_leito,pc_ccusto,pc_segurad,pc_condpc,pc_guia,pc_dtadm,pc_hradm,pc_escola,pc_prevint,pc_acomod,"
            "pc_texto,pc_dtvalidconv,pc_usuario,pc_vlcaucao,pc_autorizacao) values (:pc_mat,:pc_nome,:pc_end,"
            ":pc_bairro,:pc_cidade,:pc_uf,:pc_cep,:pc_ecivil,:pc_sexo,:pc_nat,:pc_cor,:pc_prof,:pc_fone,:pc_loctrab,"
            ":pc_ident,:pc_cpf,:pc_dtnas,:pc_resp,:pc_pai,:pc_mae,:pc_email,:pc_medpac,:pc_medico,:pc_conv,"
            ":pc_matconv,:pc_plconv,:pc_dtcad,:pc_pront,:pc_proced,:pc_proced2,:pc_proced3,:pc_proced4,:pc_leito,"
            ":pc_ccusto,:pc_segurad,:pc_condpc,:pc_guia,:pc_dtadm,:pc_hradm,:pc_escola,:pc_prevint,:pc_acomod,"
            ":pc_texto,:pc_dtvalidconv,:pc_usuario,:pc_vlcaucao,:pc_autorizacao)"));
        // Cuts each text to its column width before binding, so a 60-character name is stored as
        // its first 50.
        auto b = [&](const char* c, const QString& v, int largura) { q.bind(QString::fromLatin1(c), v.left(largura)); };
        q.bind(QStringLiteral("pc_mat"), r.pc_mat);
        b("pc_nome", i.pc_nome, 50);
        b("pc_end", i.pc_end, 50);
        b("pc_bairro", i.pc_bairro, 20);
        b("pc_cidade", i.pc_cidade, 20);
        // The state code is uppercased before the cut: "sp" is stored as "SP".
        b("pc_uf", i.pc_uf.toUpper(), 2);
        b("pc_cep", i.pc_cep, 8);
        b("pc_ecivil", i.pc_ecivil, 1);
        b("pc_sexo", i.pc_sexo, 1);
        b("pc_nat", i.pc_nat, 2);
        b("pc_cor", i.pc_cor, 6);
        b("pc_prof", i.pc_prof, 15);
        b("pc_fone", i.pc_fone, 30);
        b("pc_loctrab", i.pc_loctrab, 30);
        b("pc_ident", i.pc_ident, 20);
        b("pc_cpf", i.pc_cpf, 11);
        q.bind(QStringLiteral("pc_dtnas"), dtnas);
        b("pc_resp", i.pc_resp, 35);
        b("pc_pai", i.pc_pai, 35);
        b("pc_mae", i.pc_mae, 60);
        b("pc_email", i.pc_email, 40);
        b("pc_medpac", i.pc_medpac, 35);
        b("pc_medico", i.pc_medico, 4);
        b("pc_conv", i.pc_conv, 2);
        b("pc_matconv", i.pc_matconv, 30);
        b("pc_plconv", i.pc_plconv, 30);
        q.bind(QStringLiteral("pc_dtcad"), hoje);
        q.bind(QStringLiteral("pc_pront"), r.pc_pront);
        // Blank procedure codes are stored as NULL, not as empty text.
        q.bind(QStringLiteral("pc_proced"), textoounulo(i.pc_proced));
        q.bind(QStringLiteral("pc_proced2"), textoounulo(i.pc_proced2));
        q.bind(QStringLiteral("pc_proced3"), textoounulo(i.pc_proced3));
        q.bind(QStringLiteral("pc_proced4"), textoounulo(i.pc_proced4));
        // The bed column holds the admission-form description, cut to 29 characters.
        b("pc_leito", descricao, 29);
        b("pc_ccusto", i.pc_ccusto, 2);
        b("pc_segurad", i.pc_segurad, 35);
        b("pc_condpc", i.pc_condpc, 1);
        b("pc_guia", i.pc_guia, 15);
        q.bind(QStringLiteral("pc_dtadm"), dtadm);
        b("pc_hradm", i.pc_hradm, 5);
        b("pc_escola", i.pc_escola, 1);
        // NULL when the first procedure has no expected days (0 or no procedure); otherwise the
        // day count.
        q.bind(QStringLiteral("pc_prevint"), dias > 0 ? QVariant(dias) : QVariant(QMetaType(QMetaType::Int)));
        b("pc_acomod", i.pc_acomod, 3);
        q.bind(QStringLiteral("pc_texto"), i.pc_texto.left(1000));
        // NULL when the validity was left as the empty mask; otherwise the parsed date.
        q.bind(QStringLiteral("pc_dtvalidconv"), semvalidade ? datanula() : QVariant(validade));
        q.bind(QStringLiteral("pc_usuario"), sessao().uscodigo);
        q.bind(QStringLiteral("pc_vlcaucao"), caucao->toDouble());
        b("pc_autorizacao", i.pc_autorizacao, 10);
        q.exec();

        gravaauditoria(QStringLiteral("INC PRONT"),
                       auditoriaincpront(r.pc_pront, i.pc_dtadm, i.pc_hradm, i.pc_nome, r.pc_mat));
        // The route-log row uses the admission date and the time as typed, and is written inside
        // the transaction before the commit.
        gravapercurso(QStringLiteral("001"), r.pc_pront, dtadm, i.pc_hradm, percursoadmissao(*acomodacao));
        t.commit();
    } catch (const db::DbError&) {
        r.mensagem = QString::fromUtf8(MSG_NAO_CADASTRADO);
    }
    // Rolled back while taking the bed (another workstation held the row until it committed): the
    // bed is reported taken only when, read now, it is.
    if (tomandoleito) {
        try {
            // Only a refusing state ("O" or "M") replaces the generic message. An error on this
            // re-read is ignored, leaving MSG_NAO_CADASTRADO.
            if (const EstadoAdmissao e = estadoparaadmissao(estadoacomodacao(i.pc_acomod)); e.recusa)
                r.mensagem = e.mensagem;
        } catch (const db::DbError&) {
        }
    }
    // `gravada()` is true only when the commit was reached, since every other path sets a message.
    return r;
}
