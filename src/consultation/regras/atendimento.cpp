/*
 * Checks and writes the attendance editor's save. lebase records the visit's columns and the
 * patient's notes as they stand, and verificaatendimento confirms that both rows exist.
 * gravaatendimento writes everything in one transaction, guarded by what lebase recorded, then
 * reads the rows again so the editor can save once more against its own writes.
 */
#include "consultation/regras/atendimento.h"

#include "consultation/regras/notaspaciente.h"
#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"
#include "platform/text/quebras.h"

namespace {

// Every failed check gives this same message, whichever one failed.
QString nao() { return QString::fromUtf8(MSG_ATENDIMENTO_NAO_CADASTRADO); }

}  // namespace

// Built once and shared: these are the visit columns that lebase records and the save's condition
// compares. They cover every column the update sets except hp_status_atend and hp_tempo_atend.
const QStringList& colunasvisitaatendimento()
{
    static const QStringList c = {QStringLiteral("hp_descricao"), QStringLiteral("hp_cqp"),
                                  QStringLiteral("hp_chd"),       QStringLiteral("hp_cexl"),
                                  QStringLiteral("hp_cexg"),      QStringLiteral("hp_cantfam"),
                                  QStringLiteral("hp_cantpes"),   QStringLiteral("hp_cexc"),
                                  QStringLiteral("hp_cdt"),       QStringLiteral("hp_amb_1"),
                                  QStringLiteral("hp_amb_2"),     QStringLiteral("hp_amb_3"),
                                  QStringLiteral("hp_amb_4")};
    return c;
}

// A registro that is not a number reads as visit 0.
void lebase(Atendimento& a)
{
    a.visita = db::ComoLida::le(DM().bdqhm(), QStringLiteral("cdhistp"), QStringLiteral("hp_registro"),
                                a.registro.trimmed().toInt(), colunasvisitaatendimento());
    a.paciente = notas::lenotas(a.mat);
}

QString verificaatendimento(const Atendimento& a)
{
    bool ok = false;
    // The checks run in order and stop at the first failure: a numeric registro, then exactly one
    // visit row, then exactly one patient row.
    const int reg = a.registro.trimmed().toInt(&ok);
    if (!ok)
        return nao();
    if (db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdhistp where hp_registro = :reg"),
                   {{QStringLiteral("reg"), reg}})
            .toInt() != 1)
        return nao();
    if (db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdpac where pc_mat = :mat"),
                   {{QStringLiteral("mat"), a.mat}})
            .toInt() != 1)
        return nao();
    return QString();
}

Atendimento gravaatendimento(const Atendimento& a, const QDateTime& agora)
{
    bool ok = false;
    const int reg = a.registro.trimmed().toInt(&ok);
    if (!ok)
        throw db::DbError(QStringLiteral("Registro da consulta inválido: ") + a.registro);
    // One "hh:mm" value taken from `agora` serves both hp_tempo_atend and each issued row's
    // rc_hora, so they always agree.
    const QString hora = agora.time().toString(QStringLiteral("hh:mm"));
    db::Transaction t(DM().bdqhm());
    // The editor showed the eight sections joined and saves them as one text: the other seven are
    // emptied, or the next opening would show their texts twice.
    db::Query v(DM().bdqhm(),
                QStringLiteral("update cdhistp set hp_descricao = :descricao, hp_status_atend = '4', "
                               "hp_tempo_atend = :hora, hp_cqp = '', hp_chd = :evolucao, hp_cexl = '', "
                               "hp_cexg = '', hp_cantfam = '', hp_cantpes = '', hp_cexc = '', hp_cdt = '', "
                               "hp_amb_1 = :amb1, hp_amb_2 = :amb2, "
                               "hp_amb_3 = :amb3, hp_amb_4 = :amb4 where hp_registro = :reg") +
                    a.visita.condicao());
    v.bind(QStringLiteral("descricao"), a.descricao)
        .bind(QStringLiteral("hora"), hora)
        .bind(QStringLiteral("evolucao"), a.evolucao)
        .bind(QStringLiteral("amb1"), a.amb1)
        .bind(QStringLiteral("amb2"), a.amb2)
        .bind(QStringLiteral("amb3"), a.amb3)
        .bind(QStringLiteral("amb4"), a.amb4)
        .bind(QStringLiteral("reg"), reg);
    // Binds the loaded values for the condition appended to the update.
    a.visita.liga(v);
    try {
        db::gravacomolida(v, MSG_CONSULTA_ALTERADA);
    } catch (const db::LinhaAlterada&) {
        if (db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdhistp where hp_registro = :reg"),
                       {{QStringLiteral("reg"), reg}})
                .toInt() != 1)
            throw db::DbError(QStringLiteral("Consulta não encontrada: ") + a.registro);
        throw;
    }
    // The notes go through escrevenotas with the loaded patient values, so the patient row has its
    // own guard under the same message.
    notas::escrevenotas(a.mat, {a.aparelho, a.hfam, a.antecedente, a.cirurgias, a.obspac}, a.paciente,
                        MSG_CONSULTA_ALTERADA);
    const QString insere = QStringLiteral(
        "insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, rc_usuario) "
        "values (:mat, :medico, :data, :hora, :texto, :tipo, :usuario)");
    // The prescription comes first, then the exam request; an empty text issues no row.
    const std::pair<QString, const char*> textos[] = {{a.receita, "R"}, {a.requisicao, "E"}};
    for (const auto& [texto, tipo] : textos) {
        if (texto.isEmpty())
            continue;
        db::execute(DM().bdqhm(), insere,
                    {{QStringLiteral("mat"), a.mat},
                     {QStringLiteral("medico"), a.medico},
                     {QStringLiteral("data"), agora.date()},
                     {QStringLiteral("hora"), hora},
                     // Issued texts keep the line breaks of the suite's other programs.
                     {QStringLiteral("texto"), text::withCrLf(texto)},
                     {QStringLiteral("tipo"), QString::fromLatin1(tipo)},
                     {QStringLiteral("usuario"), a.usuario}});
    }
    // The audit detail pads or cuts cabecalho to exactly 20 characters: "Maria" becomes "Maria"
    // followed by 15 blanks.
    gravaauditoria(QStringLiteral("EVOLUCAO"), QStringLiteral("PAC: ") + a.registro + QLatin1Char(' ') +
                                                   a.cabecalho.left(20).leftJustified(20, QLatin1Char(' ')));
    // Both rows as this transaction wrote them.
    Atendimento escrito = a;
    // Read again before the commit, inside the transaction, so the returned rows are what this
    // save wrote and not what a later writer put there.
    lebase(escrito);
    t.commit();
    return escrito;
}
