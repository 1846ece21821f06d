#include "consultation/regras/atendimento.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"

namespace {

QString nao() { return QString::fromUtf8(MSG_ATENDIMENTO_NAO_CADASTRADO); }

// Stored issued texts keep the line breaks of the suite's other programs.
QString linhas(QString t) { return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }

}  // namespace

QString verificaatendimento(const Atendimento& a)
{
    bool ok = false;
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

void gravaatendimento(const Atendimento& a, const QDateTime& agora)
{
    bool ok = false;
    const int reg = a.registro.trimmed().toInt(&ok);
    if (!ok)
        throw db::DbError(QStringLiteral("Registro da consulta inválido: ") + a.registro);
    const QString hora = agora.time().toString(QStringLiteral("hh:mm"));
    db::Transaction t(DM().bdqhm());
    const int visitas =
        db::execute(DM().bdqhm(),
                    QStringLiteral("update cdhistp set hp_descricao = :descricao, hp_status_atend = '4', "
                                   "hp_tempo_atend = :hora, hp_chd = :evolucao, hp_amb_1 = :amb1, hp_amb_2 = :amb2, "
                                   "hp_amb_3 = :amb3, hp_amb_4 = :amb4 where hp_registro = :reg"),
                    {{QStringLiteral("descricao"), a.descricao},
                     {QStringLiteral("hora"), hora},
                     {QStringLiteral("evolucao"), a.evolucao},
                     {QStringLiteral("amb1"), a.amb1},
                     {QStringLiteral("amb2"), a.amb2},
                     {QStringLiteral("amb3"), a.amb3},
                     {QStringLiteral("amb4"), a.amb4},
                     {QStringLiteral("reg"), reg}});
    if (visitas != 1)
        throw db::DbError(QStringLiteral("Consulta não encontrada: ") + a.registro);
    const int pacientes =
        db::execute(DM().bdqhm(),
                    QStringLiteral(
                        "update cdpac set pc_aparelho = :aparelho, pc_hfam = :hfam, pc_antecedente = :antecedente, "
                        "pc_cirurgias = :cirurgias, pc_obspac = :obs where pc_mat = :mat"),
                    {{QStringLiteral("aparelho"), a.aparelho},
                     {QStringLiteral("hfam"), a.hfam},
                     {QStringLiteral("antecedente"), a.antecedente},
                     {QStringLiteral("cirurgias"), a.cirurgias},
                     {QStringLiteral("obs"), a.obspac},
                     {QStringLiteral("mat"), a.mat}});
    if (pacientes != 1)
        throw db::DbError(QStringLiteral("Paciente não encontrado: ") + a.mat);
    const QString insere = QStringLiteral(
        "insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, rc_usuario) "
        "values (:mat, :medico, :data, :hora, :texto, :tipo, :usuario)");
    const std::pair<QString, const char*> textos[] = {{a.receita, "R"}, {a.requisicao, "E"}};
    for (const auto& [texto, tipo] : textos) {
        if (texto.isEmpty())
            continue;
        db::execute(DM().bdqhm(), insere,
                    {{QStringLiteral("mat"), a.mat},
                     {QStringLiteral("medico"), a.medico},
                     {QStringLiteral("data"), agora.date()},
                     {QStringLiteral("hora"), hora},
                     {QStringLiteral("texto"), linhas(texto)},
                     {QStringLiteral("tipo"), QString::fromLatin1(tipo)},
                     {QStringLiteral("usuario"), a.usuario}});
    }
    gravaauditoria(QStringLiteral("EVOLUCAO"), QStringLiteral("PAC: ") + a.registro + QLatin1Char(' ') +
                                                   a.cabecalho.left(20).leftJustified(20, QLatin1Char(' ')));
    t.commit();
}
