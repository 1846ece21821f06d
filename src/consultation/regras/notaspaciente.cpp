/*
 * Reads and writes the patient's note columns in cdpac, plus a few related texts. The history and
 * observation saves each run in their own transaction. With no loaded copy they do a plain update;
 * otherwise they go through escrevenotas, which updates only the notes that differ from the loaded
 * copy and guards each one with its loaded value. lenotas supplies that loaded copy, and
 * colunasnotas fixes the order of the five texts that escrevenotas and its callers index by
 * position. The remaining functions read a visit's prescription, a text template or a
 * pre-consultation note, and store an issued text.
 */
#include "consultation/regras/notaspaciente.h"

#include "foundation/regras/alterada.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"
#include "platform/text/quebras.h"

namespace notas {

HistoriaClinica lehistoria(const QString& pc_mat)
{
    HistoriaClinica h;
    // When no patient row is found, the four fields stay empty and no error is raised.
    if (const std::optional<cadastro::Registro> p = cadastro::paciente(pc_mat)) {
        h.aparelho = p->texto(QStringLiteral("pc_aparelho"));
        h.hfam = p->texto(QStringLiteral("pc_hfam"));
        h.antecedente = p->texto(QStringLiteral("pc_antecedente"));
        h.cirurgias = p->texto(QStringLiteral("pc_cirurgias"));
    }
    return h;
}

void gravahistoria(const QString& pc_mat, const HistoriaClinica& h, const db::ComoLida& lidas)
{
    db::Transaction t(DM().bdqhm());
    // A non-empty lidas means the window showed the lenotas snapshot, so the write takes the
    // change-only, guarded path.
    if (!lidas.vazia()) {
        // pc_obspac is passed back exactly as it was loaded, so escrevenotas sees it unchanged and
        // leaves the observations out of the update.
        escrevenotas(pc_mat,
                     {h.aparelho, h.hfam, h.antecedente, h.cirurgias,
                      lidas.valor(QStringLiteral("pc_obspac")).toString()},
                     lidas, MSG_HISTORICO_ALTERADO);
        // The commit is reached only when escrevenotas returns normally; if it throws, the
        // transaction is left uncommitted.
        t.commit();
        return;
    }
    // Without a snapshot, all four history columns are overwritten with no comparison against what
    // another user may have saved.
    db::execute(DM().bdqhm(),
                QStringLiteral("update cdpac set pc_aparelho = :ap, pc_hfam = :hf, pc_antecedente = :an, "
                               "pc_cirurgias = :ci where pc_mat = :mt"),
                {{QStringLiteral("ap"), h.aparelho},
                 {QStringLiteral("hf"), h.hfam},
                 {QStringLiteral("an"), h.antecedente},
                 {QStringLiteral("ci"), h.cirurgias},
                 {QStringLiteral("mt"), pc_mat}});
    t.commit();
}

void gravaobservacoes(const QString& pc_mat, const QString& texto, const db::ComoLida& lidas)
{
    db::Transaction t(DM().bdqhm());
    if (!lidas.vazia()) {
        QStringList textos;
        // This starts from every loaded note, so the four history notes compare equal and only
        // pc_obspac can differ.
        for (const QString& c : colunasnotas())
            textos << lidas.valor(c).toString();
        // Index 4 is pc_obspac in the order set by colunasnotas.
        textos[4] = texto;
        escrevenotas(pc_mat, textos, lidas, MSG_OBSERVACOES_ALTERADAS);
        t.commit();
        return;
    }
    db::execute(DM().bdqhm(), QStringLiteral("update cdpac set pc_obspac = :mn where pc_mat = :mt"),
                {{QStringLiteral("mn"), texto}, {QStringLiteral("mt"), pc_mat}});
    t.commit();
}

const QStringList& colunasnotas()
{
    // This order is a contract. escrevenotas binds textos[i] to the i-th column and
    // gravaobservacoes replaces index 4, so reordering the list would put texts into the wrong
    // columns.
    static const QStringList c = {QStringLiteral("pc_aparelho"), QStringLiteral("pc_hfam"),
                                  QStringLiteral("pc_antecedente"), QStringLiteral("pc_cirurgias"),
                                  QStringLiteral("pc_obspac")};
    return c;
}

db::ComoLida lenotas(const QString& pc_mat)
{
    return db::ComoLida::le(DM().bdqhm(), QStringLiteral("cdpac"), QStringLiteral("pc_mat"), pc_mat, colunasnotas());
}

void escrevenotas(const QString& pc_mat, const QStringList& textos, const db::ComoLida& lidas, const char* alterada)
{
    // Carriage returns are stripped before comparing, so a note loaded with CR LF and returned
    // with LF alone counts as unchanged; "a\r\nb" and "a\nb" compare equal.
    auto semcr = [](QString t) { return t.remove(QLatin1Char('\r')); };
    QStringList mudadas, atrib;
    QVariantMap antes;
    for (int i = 0; i < colunasnotas().size(); ++i) {
        const QString& c = colunasnotas().at(i);
        // With lidas empty every column counts as changed, so all five are written.
        // textos.value(i) gives an empty string past the end of the list, so a short list clears
        // the remaining notes.
        if (!lidas.vazia() && semcr(lidas.valor(c).toString()) == semcr(textos.value(i)))
            continue;
        mudadas << c;
        // The loaded value of each changed column is kept, and guarda is built from these columns
        // alone. Only they are checked against what was loaded.
        antes.insert(c, lidas.valor(c));
        // Each placeholder carries its column's index, for example "pc_hfam = :n1", so the binding
        // loop below matches texts by position.
        atrib << QStringLiteral("%1 = :n%2").arg(c).arg(i);
    }
    // With no snapshot the guard is empty and adds no condition to the update.
    const db::ComoLida guarda = lidas.vazia() ? db::ComoLida() : db::ComoLida(mudadas, antes);
    auto existe = [&] {
        return db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdpac where pc_mat = :mat"),
                          {{QStringLiteral("mat"), pc_mat}})
                   .toInt() == 1;
    };
    // When nothing differs, no update runs. A missing patient is still reported, so the caller's
    // save does not appear to succeed.
    if (mudadas.isEmpty()) {
        if (!existe())
            throw db::DbError(QStringLiteral("Paciente não encontrado: ") + pc_mat);
        return;
    }
    db::Query q(DM().bdqhm(), QStringLiteral("update cdpac set ") + atrib.join(QStringLiteral(", ")) +
                                  QStringLiteral(" where pc_mat = :mat") + guarda.condicao());
    for (int i = 0; i < colunasnotas().size(); ++i)
        if (mudadas.contains(colunasnotas().at(i)))
            q.bind(QStringLiteral("n%1").arg(i), textos.value(i));
    q.bind(QStringLiteral("mat"), pc_mat);
    guarda.liga(q);
    try {
        db::gravacomolida(q, alterada);
    } catch (const db::LinhaAlterada&) {
        if (!existe())
            throw db::DbError(QStringLiteral("Paciente não encontrado: ") + pc_mat);
        throw;
    }
}

QString receitadavisita(int hp_registro)
{
    return db::scalar(DM().bdqhm(), QStringLiteral("select hp_receita from cdhistp where hp_registro = :reg"),
                      {{QStringLiteral("reg"), hp_registro}})
        .toString();
}

std::optional<ModeloTexto> modelotexto(const QString& rc_codigo)
{
    db::Query q(DM().bdqhm(), QStringLiteral("select rc_texto, rc_titulo from cdreceita where rc_codigo = :cd"));
    q.bind(QStringLiteral("cd"), rc_codigo);
    // The result is nullopt when no template has this code; only the first row found is used.
    if (!q.first())
        return std::nullopt;
    return ModeloTexto{q.str(QStringLiteral("rc_texto")), q.str(QStringLiteral("rc_titulo"))};
}

std::optional<QString> preconsulta(const QString& medico, const QString& mat, const QDate& dia)
{
    db::Query q(DM().bdqhm(),
                QStringLiteral("select pre_mat, pre_data, pc_nome, pre_medico, pre_usuario, pre_texto, us_nome "
                               "from cdpreconsulta left join cdpac on pre_mat = pc_mat "
                               "left join cdresp on pre_medico = rp_codigo left join cadusu on pre_usuario = us_codigo "
                               "where pre_medico = :md and pre_mat = :mat and pre_data = :dt"));
    q.bind(QStringLiteral("md"), medico);
    q.bind(QStringLiteral("mat"), mat);
    q.bind(QStringLiteral("dt"), dia);
    // A note is found only when physician, patient and the exact day all match.
    if (!q.first())
        return std::nullopt;
    return q.str(QStringLiteral("pre_texto"));
}

QDateTime gravatextoemitido(const QString& mat, const QString& medico, const QString& tipo, const QString& texto,
                            const QString& usuario)
{
    // One server timestamp supplies both rc_data and rc_hora and is also returned, so the caller
    // can show the time actually stored. The hour is cut to minutes: 14:05:37 is stored as
    // "14:05".
    const QDateTime agora = DM().dataservidor();
    // Issued texts keep the line breaks of the suite's other programs.
    const QString linhas = text::withCrLf(texto);
    db::Transaction t(DM().bdqhm());
    db::execute(DM().bdqhm(),
                QStringLiteral("insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, "
                               "rc_usuario) values (:mat, :medico, :data, :hora, :texto, :tipo, :usuario)"),
                {{QStringLiteral("mat"), mat},
                 {QStringLiteral("medico"), medico},
                 {QStringLiteral("data"), agora.date()},
                 {QStringLiteral("hora"), agora.time().toString(QStringLiteral("hh:mm"))},
                 {QStringLiteral("texto"), linhas},
                 {QStringLiteral("tipo"), tipo},
                 {QStringLiteral("usuario"), usuario}});
    t.commit();
    return agora;
}

}  // namespace notas
