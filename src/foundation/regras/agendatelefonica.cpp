/*
 * Checks, stores, lists and removes phone book entries in cdagendatelef. grava runs confere first.
 * It then calls agtlinclui for a new entry, whose code is the highest existing code plus one and
 * is retried when taken, or agtlaltera for a change, an update guarded by the ComoLida snapshot of
 * the columns in agtlcolunas. Both writers bind the shared fields through agtlcampos, so insert
 * and update store a Telefone's fields the same way. exclui applies the same snapshot guard to its
 * delete. A change or removal needs the snapshot that lida() builds from a row of lista().
 */
#include "foundation/regras/agendatelefonica.h"

#include "foundation/regras/alterada.h"
#include "platform/db/query.h"

namespace agendatelefonica {

namespace {

// The number of tries agtlinclui makes before it lets a DbError through.
constexpr int kAgtlTentativas = 5;

const QStringList& agtlcolunas()
{
    // These are exactly the 14 columns the update writes, so a change made elsewhere to any of
    // them refuses the save, while agtl_codigo, agtl_dtcad and agtl_medico are not compared; the
    // static list is built once.
    static const QStringList c = {QStringLiteral("agtl_nome"),    QStringLiteral("agtl_end"),
                                  QStringLiteral("agtl_cidade"),  QStringLiteral("agtl_bairro"),
                                  QStringLiteral("agtl_cep"),     QStringLiteral("agtl_uf"),
                                  QStringLiteral("agtl_contato"), QStringLiteral("agtl_email"),
                                  QStringLiteral("agtl_trab"),    QStringLiteral("agtl_obs"),
                                  QStringLiteral("agtl_fone"),    QStringLiteral("agtl_fone1"),
                                  QStringLiteral("agtl_fax"),     QStringLiteral("agtl_dtnasc")};
    return c;
}

// Only the 14 fields common to insert and update; the insert binds codigo, dtcad and medico
// itself, and the update binds codigo.
void agtlcampos(db::Query& q, const Telefone& t)
{
    q.bind(QStringLiteral("nome"), t.nome);
    q.bind(QStringLiteral("end"), t.end);
    q.bind(QStringLiteral("cidade"), t.cidade);
    q.bind(QStringLiteral("bairro"), t.bairro);
    q.bind(QStringLiteral("cep"), t.cep);
    q.bind(QStringLiteral("uf"), t.uf);
    q.bind(QStringLiteral("contato"), t.contato);
    q.bind(QStringLiteral("email"), t.email);
    q.bind(QStringLiteral("trab"), t.trab);
    q.bind(QStringLiteral("obs"), t.obs);
    q.bind(QStringLiteral("fone"), t.fone);
    q.bind(QStringLiteral("fone1"), t.fone1);
    q.bind(QStringLiteral("fax"), t.fax);
    // A birthday with no digits, such as a bare mask "  /  ", is stored as an empty string rather
    // than as the mask's text.
    q.bind(QStringLiteral("dtnasc"), aniversariovazio(t.dtnasc) ? QStringLiteral("") : t.dtnasc);
}

void agtlaltera(const QSqlDatabase& bd, const Telefone& t, int codigo)
{
    db::Transaction tr(bd);
    db::Query q(bd, QStringLiteral("update cdagendatelef set agtl_nome = :nome,agtl_end = :end,agtl_cidade = :cidade,"
                                   "agtl_bairro = :bairro,agtl_cep = :cep,agtl_uf = :uf,agtl_contato = :contato,"
                                   "agtl_email = :email,agtl_trab = :trab,agtl_obs = :obs,agtl_fone = :fone,"
                                   "agtl_fone1 = :fone1,agtl_fax = :fax,agtl_dtnasc = :dtnasc "
                                   "where agtl_codigo = :codigo") +
                        t.lida.condicao());
    agtlcampos(q, t);
    q.bind(QStringLiteral("codigo"), codigo);
    t.lida.liga(q);
    try {
        // A guarded update that matches no row raises LinhaAlterada, whether the row was changed
        // or deleted; the catch tells the two apart by counting the code.
        db::gravacomolida(q, MSG_TELEFONE_ALTERADO, db::ALGUMA_LINHA);
    } catch (const db::LinhaAlterada&) {
        // Another workstation deleted the entry meanwhile: nothing was saved, and the user is told so; one
        // it changed is left as that one saved it.
        if (db::scalar(bd, QStringLiteral("select count(*) from cdagendatelef where agtl_codigo = :codigo"),
                       {{QStringLiteral("codigo"), codigo}})
                .toInt() > 0)
            throw;
        // A plain DbError instead of LinhaAlterada, so an entry that no longer exists is reported
        // apart from one that was changed.
        throw db::DbError(QStringLiteral("cdagendatelef: entry %1 no longer exists").arg(codigo));
    }
    // Reached only when gravacomolida returned, so the transaction commits only a write it
    // accepted.
    tr.commit();
}

int agtlinclui(const QSqlDatabase& bd, const Telefone& t, const QDate& hoje)
{
    for (int tentativa = 1;; ++tentativa) {
        // Declared outside the try so the catch can ask whether this very code now exists; it
        // stays 0 if the failure came before the max was read.
        int codigo = 0;
        try {
            db::Transaction tr(bd);
            // With codes 1 to 7 stored the new code is 8; on an empty table max is null, toInt
            // gives 0 and the code is 1.
            codigo = db::scalar(bd, QStringLiteral("select max(agtl_codigo) from cdagendatelef")).toInt() + 1;
            db::Query q(bd, QStringLiteral("insert into cdagendatelef (agtl_codigo,agtl_nome,agtl_end,agtl_cidade,"
                                           "agtl_bairro,agtl_cep,agtl_uf,agtl_contato,agtl_email,agtl_trab,agtl_dtcad,"
                                           "agtl_obs,agtl_fone,agtl_fone1,agtl_fax,agtl_dtnasc,agtl_medico) values "
                                           "(:codigo,:nome,:end,:cidade,:bairro,:cep,:uf,:contato,:email,:trab,:dtcad,"
                                           ":obs,:fone,:fone1,:fax,:dtnasc,:medico)"));
            agtlcampos(q, t);
            q.bind(QStringLiteral("codigo"), codigo);
            // The creation date is written only here; the update never sets agtl_dtcad, so a
            // change keeps it.
            q.bind(QStringLiteral("dtcad"), hoje);
            q.bind(QStringLiteral("medico"), t.medico);
            q.exec();
            tr.commit();
            return codigo;
        } catch (const db::DbError&) {
            // Only a code that another workstation took first is worth a new try: its entry is there now.
            if (tentativa >= kAgtlTentativas ||
                !db::scalar(bd, QStringLiteral("select 1 from cdagendatelef where agtl_codigo = :codigo"),
                            {{QStringLiteral("codigo"), codigo}})
                     .isValid())
                throw;
        }
    }
}

}  // namespace

bool aniversariovazio(const QString& dtnasc)
{
    // Any digit counts as something typed: "  /  " is empty, while "1 /  " is not and must then
    // pass aniversariovalido.
    for (const QChar c : dtnasc)
        if (c.isDigit())
            return false;
    return true;
}

bool aniversariovalido(const QString& dtnasc)
{
    // For example "29/02" splits into "29" and "02", both two characters long, and QDate(2000, 2,
    // 29) is valid; "31/04" fails the date, "1/02" fails the length, and "12/05/80" fails the part
    // count.
    const QStringList partes = dtnasc.split(QLatin1Char('/'));
    if (partes.size() != 2 || partes[0].size() != 2 || partes[1].size() != 2)
        return false;
    bool okdia = false;
    bool okmes = false;
    const int dia = partes[0].toInt(&okdia);
    const int mes = partes[1].toInt(&okmes);
    // A leap year, so that 29/02 is a birthday.
    return okdia && okmes && QDate(2000, mes, dia).isValid();
}

std::optional<Falta> confere(const Telefone& t)
{
    // The checks stop at the first failure, so the window gets one message and the objectName of
    // one field to focus.
    if (t.nome.trimmed().isEmpty())
        return Falta{QStringLiteral("Informe o nome !"), QStringLiteral("ed_nome")};
    if (t.fone.trimmed().isEmpty())
        return Falta{QStringLiteral("Informe o telefone 01 !"), QStringLiteral("ed_fone1")};
    if (!aniversariovazio(t.dtnasc) && !aniversariovalido(t.dtnasc))
        return Falta{QStringLiteral("Aniversário Inválido !"), QStringLiteral("ed_dtnasc")};
    return std::nullopt;
}

db::ComoLida lida(const QVariantMap& linha) { return db::ComoLida(agtlcolunas(), linha); }

int grava(const QSqlDatabase& db, const Telefone& t, const QDate& hoje)
{
    // A failed check surfaces as a DbError carrying the message, so the caller catches one
    // exception type for both checks and database failures.
    if (const std::optional<Falta> f = confere(t))
        throw db::DbError(f->mensagem);
    // A blank code, after trimming, means a new entry.
    if (t.codigo.trimmed().isEmpty())
        return agtlinclui(db, t, hoje);
    const int codigo = t.codigo.trimmed().toInt();
    // A change names the entry as it was chosen.
    if (t.lida.vazia())
        throw db::DbError(QStringLiteral("cdagendatelef: entry %1 was not read").arg(codigo));
    agtlaltera(db, t, codigo);
    return codigo;
}

QList<QVariantMap> lista(const QSqlDatabase& db)
{
    // Every column of every entry, with no guard snapshot; lida() builds one from any of these
    // rows.
    return db::rows(db, QStringLiteral("select  * from cdagendatelef order by agtl_nome"));
}

void exclui(const QSqlDatabase& bd, int codigo, const db::ComoLida& lida)
{
    // A removal names the entry as it was chosen.
    if (lida.vazia())
        throw db::DbError(QStringLiteral("cdagendatelef: entry %1 was not read").arg(codigo));
    db::Transaction tr(bd);
    // The snapshot's condition makes a row that was changed since it was listed match nothing, so
    // gravacomolida refuses the delete before commit.
    db::Query q(bd, QStringLiteral("delete from cdagendatelef where agtl_codigo = :codigo") + lida.condicao());
    q.bind(QStringLiteral("codigo"), codigo);
    lida.liga(q);
    db::gravacomolida(q, MSG_TELEFONE_ALTERADO);
    tr.commit();
}

}  // namespace agendatelefonica
