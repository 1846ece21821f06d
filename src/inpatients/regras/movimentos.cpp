/*
 * Checks and saves the inpatient moves: the admission form, transferring a stay to another bed,
 * and a patient's exit or death. Check helpers (`confereinternacao`, `verificatransferencia`,
 * `verificasaida`, `conferesaida`, `verificaobito`) return the first failing message, and the
 * admission check also names its field. Their catalog lookups go through `lecodigo`, which
 * zero-fills the code in the caller's string. Saves (`gravatransferencia`, `gravasaida`) re-check
 * their input first. They then run every update, audit row and route entry in one
 * `db::Transaction` committed only at the end. Each update goes through `umalinha`, so it applies
 * only to the row as the window loaded it, and any `db::DbError` becomes the save's single failure
 * message.
 */
#include "inpatients/regras/movimentos.h"

#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/regras/validadores.h"
#include "patients/regras/paciente.h"
#include "platform/db/comolida.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

namespace {

// A stored date column is set when it holds a date other than the suite's zero date.
bool datamovimento(const QDate& d) { return d.isValid() && d != text::kNoDate; }

// The stay is still open (no discharge, no exit; `semalta` asks for no discharge too).
const char* kEstadaAberta = " and (pc_dtsaida is null or pc_dtsaida = date '1899-12-30')";
// Used by the transfer only: a stay with a discharge already recorded cannot change beds. The exit
// itself is allowed after a discharge.
const char* kSemAlta = " and (pc_dtalta is null or pc_dtalta = date '1899-12-30')";

// Runs an update of a row as the window loaded it (the stay open, the bed holding it): anything but
// that one row written refuses the move with `mensagem`.
void umalinha(const QString& mensagem, const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p)
{
    // Parameters are bound by name, in the order the caller lists them.
    db::Query q(DM().bdqhm(), sql);
    for (const auto& [nome, valor] : p)
        q.bind(nome, valor);
    db::gravacomolida(q, mensagem);
}

// Pairs the message with the field name of the check that failed.
FalhaInternacao falhaem(const QString& mensagem, const char* campo)
{
    return FalhaInternacao{mensagem, QString::fromLatin1(campo)};
}

}  // namespace

// Pads the code in place to the catalog's width before looking it up, so the caller's field
// changes even when nothing is found. For example, width 3 turns " 7" into "007". Returns the
// catalog's name column, or nothing when no row matches.
std::optional<QString> lecodigo(const CodigoCatalogo& c, QString& codigo)
{
    codigo = zerosesquerda(codigo.trimmed(), c.largura);
    db::Query q(DM().bdqhm(), QString::fromUtf8(c.sql));
    q.bind(QStringLiteral("cd"), codigo);
    if (!q.first())
        return std::nullopt;
    return q.str(QString::fromLatin1(c.coluna));
}

// A bed counts as free when its state is null, blank or "V"; every other state counts as taken.
int leitoslivres()
{
    return db::scalar(DM().bdqhm(),
                      QStringLiteral(
                          "select count(*) from cdacomd where lt_estado is null or trim(lt_estado) in ('', 'V')"))
        .toInt();
}

// Exit types are the rows of the shared table whose table name is "SAIDA".
std::optional<QString> nometiposaida(const QString& codigo)
{
    db::Query q(DM().bdqhm(), QStringLiteral("select * from cdtabelatiss where tb_codigo = "
                                             ":cd and tb_tabela = :tb"));
    q.bind(QStringLiteral("cd"), codigo);
    q.bind(QStringLiteral("tb"), QStringLiteral("SAIDA"));
    if (!q.first())
        return std::nullopt;
    return q.str(QStringLiteral("tb_nome"));
}

// `grupo` marks a grouping code rather than a leaf; `conferesaida` refuses those as death causes.
std::optional<Cid> lecid(const QString& codigo)
{
    const std::optional<cadastro::Diagnostico> d = cadastro::diagnostico(codigo);
    if (!d)
        return std::nullopt;
    return Cid{d->nome, d->grupo};
}

// Runs the checks in the order of the form's fields and stops at the first failure. Along the way
// it normalizes the name, registration number and admission time in `i` itself, so they stay
// normalized when a later check fails.
std::optional<FalhaInternacao> confereinternacao(Internacao& i, const QString& hoje)
{
    i.pc_nome = tiraacentos(i.pc_nome).trimmed();
    if (!i.pc_mat.trimmed().isEmpty())
        i.pc_mat = zerosesquerda(i.pc_mat.trimmed(), 6);
    const QDate dtadm = text::readDate(i.pc_dtadm);
    // The admission date is read first because the birth date check below compares against it.
    if (!dtadm.isValid())
        return falhaem(QStringLiteral("Data de Admissão Inválida !"), "ed_data");
    const QTime hradm = text::readTime(i.pc_hradm);
    if (!hradm.isValid())
        return falhaem(QStringLiteral("Hora Inválida !"), "ed_hora");
    i.pc_hradm = text::timeText(hradm);
    if (const QString m = checauf(i.pc_uf); !m.isEmpty())
        return falhaem(m, "ed_uf");
    // An empty CPF complains on leaving but stays empty: only a typed number is refused.
    if (!i.pc_cpf.isEmpty())
        if (const QString m = checacpf(i.pc_cpf); !m.isEmpty())
            return falhaem(m, "ed_cpf");
    const QDate dtnas = text::readDate(i.pc_dtnas);
    if (!dtnas.isValid())
        return falhaem(QStringLiteral("Data de nascimento Inválida !"), "ed_dtnas");
    if (dtnas > dtadm)
        return falhaem(QStringLiteral("Data de Nascimento inferior a data do cadastro !"), "ed_dtnas");
    // An empty code passes; a filled one is zero-filled in place by `lecodigo`, and an unknown one
    // gets its catalog's not-found message.
    const auto codigo = [](const CodigoCatalogo& c, QString& valor) {
        return valor.trimmed().isEmpty() || lecodigo(c, valor) ? QString() : QString::fromUtf8(c.naoexiste);
    };
    if (const QString m = codigo(kCodigoMedico, i.pc_medico); !m.isEmpty())
        return falhaem(m, "ed_medico");
    if (const QString m = codigo(kCodigoConvenio, i.pc_conv); !m.isEmpty())
        return falhaem(m, "ed_conv");
    if (!i.pc_matconv.isEmpty())
        if (const QString m = checacartao(i.pc_matconv, esquemaconvenio(i.pc_conv)); !m.isEmpty())
            return falhaem(m, "ed_matconv");
    if (const ChecaValidade v = checavalidade(i.pc_validconv, hoje); !v.mensagem.isEmpty())
        return falhaem(v.mensagem, "ed_validconv");
    if (const QString m = codigo(kCodigoCentroCusto, i.pc_ccusto); !m.isEmpty())
        return falhaem(m, "ed_ccusto");
    if (const QString m = codigo(kCodigoAcomodacao, i.pc_acomod); !m.isEmpty())
        return falhaem(m, "ed_acomod");
    // Runs only when the bed row exists; an empty bed code passed the check above and skips this
    // state check.
    if (const std::optional<Acomodacao> a = leacomodacao(i.pc_acomod)) {
        if (const EstadoAdmissao e = estadoparaadmissao(a->lt_estado); e.recusa)
            return falhaem(e.mensagem, "ed_acomod");
    }
    // Pointers to the four procedure fields, so the zero-filling done by `lecodigo` lands in `i`
    // itself.
    for (auto [valor, campo] : {std::pair{&i.pc_proced, "ed_proced"}, std::pair{&i.pc_proced2, "ed_proced2"},
                                std::pair{&i.pc_proced3, "ed_proced3"}, std::pair{&i.pc_proced4, "ed_proced4"}})
        if (const QString m = codigo(kCodigoProcedimento, *valor); !m.isEmpty())
            return falhaem(m, campo);
    return std::nullopt;
}

// Fills the stay's fields before each refusal after the first, so the window can show whose stay
// was refused. The inner join means a stay whose insurer has no `cdconv` row reads as not
// existing.
EstadaTransferencia leestadatransferencia(const QString& pront)
{
    EstadaTransferencia e;
    db::Query q(DM().bdqhm(),
                QStringLiteral("select pc_pront,pc_dtadm,pc_hradm,pc_acomod,pc_dtalta,pc_hralta,pc_dtsaida,pc_nome,"
                               "pc_conv,pc_leito,cv_codigo,cv_nome from cdconv inner join cdprt on pc_conv = "
                               "cv_codigo where pc_pront = :pront"));
    q.bind(QStringLiteral("pront"), pront);
    if (!q.first()) {
        e.recusa = QStringLiteral("Este prontuário não existe !");
        return e;
    }
    e.pc_pront = q.str(QStringLiteral("pc_pront"));
    e.pc_nome = q.str(QStringLiteral("pc_nome"));
    e.dtadm = text::dateText(q.date(QStringLiteral("pc_dtadm")));
    e.pc_hradm = q.str(QStringLiteral("pc_hradm"));
    e.cv_nome = q.str(QStringLiteral("cv_nome"));
    const QDate alta = q.date(QStringLiteral("pc_dtalta")), saida = q.date(QStringLiteral("pc_dtsaida"));
    if (datamovimento(alta)) {
        e.recusa = QStringLiteral("Paciente está de Alta em: ") + text::dateText(alta);
        return e;
    }
    if (datamovimento(saida)) {
        e.recusa = QStringLiteral("Paciente saiu do hospital em: ") + text::dateText(saida);
        return e;
    }
    // The bed is found by the stay it holds, not by the stay's own bed column.
    db::Query a(DM().bdqhm(), QStringLiteral("select * from cdacomd where lt_pront = :cd"));
    a.bind(QStringLiteral("cd"), pront);
    if (!a.first()) {
        e.recusa = QStringLiteral("Paciente não está no censo");
        return e;
    }
    const std::optional<Acomodacao> leito = leacomodacao(a.str(QStringLiteral("lt_codigo")));
    // The bed code is kept even when its full row cannot be read, leaving only the description
    // blank.
    e.lt_codigo = a.str(QStringLiteral("lt_codigo"));
    if (leito)
        e.descricao = descricaotransferencia(*leito);
    return e;
}

// Three outcomes. The same bed gives a message with no label. A missing bed gives a label with no
// message. An occupied bed ("O") gives a message and clears its label. `gravatransferencia`
// returns whichever text is filled.
NovaAcomodacao leacomodacaonova(const QString& codigo, const QString& atual)
{
    NovaAcomodacao n;
    if (codigo == atual) {
        n.mensagem = QString::fromUtf8(MSG_MESMA_ACOMODACAO);
        return n;
    }
    const std::optional<Acomodacao> a = leacomodacao(codigo);
    if (!a) {
        n.lb_acomod = QStringLiteral("Acomodação não existe");
        return n;
    }
    n.lb_acomod = a->lt_nome;
    if (a->lt_estado.trimmed() == QLatin1String("O")) {
        n.mensagem = QString::fromUtf8(MSG_JA_OCUPADA);
        n.lb_acomod.clear();
        return n;
    }
    n.ed_novo = descricaotransferencia(*a);
    n.aceita = true;
    return n;
}

QString verificatransferencia(const Transferencia& t)
{
    if (t.ed_acomod.trimmed().isEmpty())
        return QStringLiteral("Informe a Acomodação !");
    if (t.ed_setor.trimmed().isEmpty())
        return QStringLiteral("Informe onde o paciente esta localizado !");
    return QString();
}

// Here `ed_acomd` is the bed the stay holds now and `ed_acomod` is the bed it moves to.
QString gravatransferencia(const Transferencia& transferencia)
{
    const QString falha = QString::fromUtf8(MSG_NAO_ATUALIZADO);
    Transferencia t = transferencia;
    // No bed is taken without a loaded stay, and no move is logged without its date and time.
    if (t.ed_pront.trimmed().isEmpty() || t.ed_acomd.trimmed().isEmpty() || t.ed_acomod.trimmed().isEmpty() ||
        text::dateIsEmpty(t.ed_data) || text::timeIsEmpty(t.ed_hora))
        return falha;
    // A date or time that its field would have refused fails the save as any other failure does.
    const QDate data = text::readDate(t.ed_data);
    if (!data.isValid())
        return falha;
    // The admission date limits the move only when it reads as a valid date.
    if (const QDate adm = text::readDate(t.lb_dtadm); adm.isValid() && data < adm)
        return falha;
    if (!validahora(t.ed_hora))
        return falha;
    // The lookups run in their own try block so that a database error while reading also ends in
    // the plain failure message, before any transaction begins.
    try {
        // The bed and sector as they are now, whatever was last looked up.
        t.ed_pront = zerosesquerda(t.ed_pront.trimmed(), 7);
        t.ed_acomod = zerosesquerda(t.ed_acomod.trimmed(), 3);
        const NovaAcomodacao nova = leacomodacaonova(t.ed_acomod, t.ed_acomd);
        // The target bed is checked again at save time, so a bed taken since the lookup is refused
        // here.
        if (!nova.aceita)
            return nova.mensagem.isEmpty() ? nova.lb_acomod : nova.mensagem;
        t.lb_acomod = nova.lb_acomod;
        t.ed_novo = nova.ed_novo;
        if (!lecodigo(kCodigoSetor, t.ed_setor))
            return QString::fromUtf8(kCodigoSetor.naoexiste);
    } catch (const db::DbError&) {
        return falha;
    }
    try {
        // The three updates each must change one row. If another workstation moved the stay, freed
        // the old bed or took the new one first, no commit is reached and nothing of the move is
        // kept.
        db::Transaction tr(DM().bdqhm());
        // The stay is still open and still in the bed the window loaded.
        umalinha(falha, QStringLiteral("update cdprt set pc_leito = :lt,pc_acomod = :ac where pc_pront = :pront") +
                     QString::fromLatin1(kEstadaAberta) + QString::fromLatin1(kSemAlta),
                 {{QStringLiteral("lt"), t.ed_novo.left(30)},
                  {QStringLiteral("ac"), t.ed_acomod},
                  {QStringLiteral("pront"), t.ed_pront}});
        // The old bed is freed only while it still holds this stay.
        umalinha(falha, QStringLiteral("update cdacomd set lt_estado = :est, lt_pront = :prt where lt_codigo = :lt "
                                "and lt_pront = :atual"),
                 {{QStringLiteral("est"), QStringLiteral("V")},
                  {QStringLiteral("prt"), QString()},
                  {QStringLiteral("lt"), t.ed_acomd},
                  {QStringLiteral("atual"), t.ed_pront}});
        // The new bed is taken only while it is not occupied.
        umalinha(falha, QStringLiteral("update cdacomd set lt_estado = :est, lt_pront = :prt where lt_codigo = :lt "
                                "and (lt_estado is null or lt_estado <> 'O')"),
                 {{QStringLiteral("est"), QStringLiteral("O")},
                  {QStringLiteral("prt"), t.ed_pront},
                  {QStringLiteral("lt"), t.ed_acomod}});
        // The audit row and route entry are written inside the same transaction, so they exist
        // only for a committed move.
        gravaauditoria(QStringLiteral("TRANSF.ACOMOD.PAC."),
                       auditoriatransferencia(t.ed_pront, t.lb_dtadm, t.lb_hradm, t.ed_acomd, t.ed_leito, t.ed_acomod,
                                              t.lb_acomod));
        gravapercurso(t.ed_setor, t.ed_pront, data, t.ed_hora,
                      percursotransferencia(t.ed_acomd, t.ed_leito, t.ed_acomod, t.lb_acomod));
        tr.commit();
    } catch (const db::DbError&) {
        return falha;
    }
    return QString();
}

// Required fields come first, in form order. The admission-to-exit comparison applies only when
// both dates read as valid.
QString verificasaida(const Saida& s)
{
    if (s.ed_tpalta.trimmed().isEmpty())
        return QStringLiteral("Informe o tipo de alta ! ");
    if (text::dateIsEmpty(s.ed_dtsaida))
        return QStringLiteral("Informe a data da saída ! ");
    if (text::timeIsEmpty(s.ed_hora))
        return QStringLiteral("Informe a Hora da Saída ! ");
    if (s.ed_pront.trimmed().isEmpty())
        return QStringLiteral("Prontuário não selecionado ! ");
    if (s.ed_setor.trimmed().isEmpty())
        return QStringLiteral("Setor onde se localiza não informado ! ");
    const QDate adm = text::readDate(s.ed_adm), saida = text::readDate(s.ed_dtsaida);
    if (adm.isValid() && saida.isValid() && adm > saida)
        return QStringLiteral("Data inferior ao da admissão ! ");
    return QString();
}

// Zero-fills the sector in place and stores the exit type's name in `lb_tpalta`, which
// `gravasaida` writes cut to 10 characters. An empty sector is not checked here; `verificasaida`
// asks for it.
QString conferesaida(Saida& s)
{
    if (!s.ed_setor.trimmed().isEmpty() && !lecodigo(kCodigoSetor, s.ed_setor))
        return QString::fromUtf8(kCodigoSetor.naoexiste);
    const QString datainvalida = QStringLiteral("Data Inválida !"), horainvalida = QStringLiteral("Hora Inválida !");
    if (!text::readDate(s.ed_dtsaida).isValid())
        return datainvalida;
    if (!validahora(s.ed_hora))
        return horainvalida;
    const std::optional<QString> tipo = nometiposaida(s.ed_tpalta);
    if (!tipo)
        return QString::fromUtf8(MSG_TIPO_SAIDA);
    s.lb_tpalta = *tipo;
    if (!text::dateIsEmpty(s.ed_dtob) && !text::readDate(s.ed_dtob).isValid())
        return datainvalida;
    // An empty death time complains on leaving but stays empty; the death date asks for it later.
    if (!text::timeIsEmpty(s.ed_hrob) && !validahora(s.ed_hrob))
        return horainvalida;
    if (!s.ed_cidobito.trimmed().isEmpty()) {
        const std::optional<Cid> cid = lecid(s.ed_cidobito.trimmed());
        if (!cid)
            return QString::fromUtf8(MSG_CID_NAO_EXISTE);
        // Only a leaf code is accepted as the cause of death.
        if (cid->grupo)
            return QString::fromUtf8(MSG_CID_GRUPO);
    }
    return QString();
}

// Compares the typed text with `hoje` as text, so both must be in the same form. It is true for
// any day but today.
bool saidaforadadata(const Saida& s, const QString& hoje) { return s.ed_dtsaida != hoje; }

// A death date needs a death time, but a death time without a date passes.
QString verificaobito(const Saida& s)
{
    if (!text::dateIsEmpty(s.ed_dtob) && text::timeIsEmpty(s.ed_hrob))
        return QStringLiteral("Informe a hora do óbito ! ");
    return QString();
}

// Works on a copy, so the checks' zero-filling and the exit type name reach the updates without
// changing the caller's data.
QString gravasaida(const Saida& digitada)
{
    const QString falha = QString::fromUtf8(MSG_SAIDA_NAO_REALIZADA);
    Saida s = digitada;
    try {
        if (const QString m = conferesaida(s); !m.isEmpty())
            return m;
    } catch (const db::DbError&) {
        return falha;
    }
    const bool obito = !text::dateIsEmpty(s.ed_dtob);
    const QDate saida = text::readDate(s.ed_dtsaida), dtob = text::readDate(s.ed_dtob);
    // The bed code (`ed_codigo`) is required because the bed update below keys on it.
    if (!saida.isValid() || (obito && !dtob.isValid()) || s.ed_codigo.trimmed().isEmpty())
        return falha;
    try {
        db::Transaction tr(DM().bdqhm());
        // Only the bed still holding this stay is freed: a census read before another move frees nothing.
        umalinha(falha, QStringLiteral("update cdacomd set lt_pront ='',lt_estado = 'V'"
                                "where lt_codigo = :codigo and lt_pront = :pront"),
                 {{QStringLiteral("codigo"), s.ed_codigo}, {QStringLiteral("pront"), s.ed_pront}});
        // Guarded only by the stay still being open, so a discharged stay can still get its exit.
        // With no death date, the death date column is written as a null date.
        umalinha(falha, QStringLiteral("update cdprt set pc_dtobito = :dtob, pc_hrobito = :hrob, pc_doc_obito = :doc, "
                                "pc_motivo = :motivo, pc_codalta = :codalta, pc_dtsaida = :dtsaida, pc_hrsaida = "
                                ":hrsaida, pc_usuariosaida = :usuario, pc_cidobito = :cid where pc_pront = :pront") +
                     QString::fromLatin1(kEstadaAberta),
                 {{QStringLiteral("dtob"), obito ? QVariant(dtob) : QVariant(QMetaType(QMetaType::QDate))},
                  {QStringLiteral("hrob"), s.ed_hrob},
                  {QStringLiteral("doc"), s.ed_doc},
                  {QStringLiteral("motivo"), s.lb_tpalta.left(10)},
                  {QStringLiteral("codalta"), s.ed_tpalta},
                  {QStringLiteral("dtsaida"), saida},
                  {QStringLiteral("hrsaida"), s.ed_hora},
                  {QStringLiteral("usuario"), sessao().uscodigo},
                  {QStringLiteral("cid"), s.ed_cidobito},
                  {QStringLiteral("pront"), s.ed_pront}});
        const QString texto = auditoriasaida(s.ed_pront, s.ed_dtsaida, s.ed_hora, s.ed_nome);
        gravaauditoria(QStringLiteral("SAIDA PAC.ACOMD"), texto);
        // A death adds a second audit row carrying the death date and time, and its route entry
        // uses the death text instead of the exit type.
        if (obito)
            gravaauditoria(QStringLiteral("SAIDA CENSO OBITO"),
                           texto + QLatin1Char(' ') + s.ed_dtob + QLatin1Char(' ') + s.ed_hrob);
        gravapercurso(s.ed_setor, s.ed_pront, saida, s.ed_hora,
                      obito ? percursoobito(s.ed_dtob, s.ed_hrob, s.ed_doc) : percursosaida(s.lb_tpalta));
        tr.commit();
    } catch (const db::DbError&) {
        return falha;
    }
    return QString();
}
