#include "consultation/regras/notaspaciente.h"

#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"

namespace notas {

HistoriaClinica lehistoria(const QString& pc_mat)
{
    HistoriaClinica h;
    if (const std::optional<cadastro::Registro> p = cadastro::paciente(pc_mat)) {
        h.aparelho = p->texto(QStringLiteral("pc_aparelho"));
        h.hfam = p->texto(QStringLiteral("pc_hfam"));
        h.antecedente = p->texto(QStringLiteral("pc_antecedente"));
        h.cirurgias = p->texto(QStringLiteral("pc_cirurgias"));
    }
    return h;
}

void gravahistoria(const QString& pc_mat, const HistoriaClinica& h)
{
    db::Transaction t(DM().bdqhm());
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

void gravaobservacoes(const QString& pc_mat, const QString& texto)
{
    db::Transaction t(DM().bdqhm());
    db::execute(DM().bdqhm(), QStringLiteral("update cdpac set pc_obspac = :mn where pc_mat = :mt"),
                {{QStringLiteral("mn"), texto}, {QStringLiteral("mt"), pc_mat}});
    t.commit();
}

QString receitadavisita(int hp_registro)
{
    return db::scalar(DM().bdqhm(), QStringLiteral("select hp_receita from cdhistp where hp_registro = :reg"),
                      {{QStringLiteral("reg"), hp_registro}})
        .toString();
}

QDateTime gravatextoemitido(const QString& mat, const QString& medico, const QString& tipo, const QString& texto,
                            const QString& usuario)
{
    const QDateTime agora = DM().dataservidor();
    QString linhas = texto;
    linhas.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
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
