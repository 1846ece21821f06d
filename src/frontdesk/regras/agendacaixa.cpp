/*
 * Builds the cashier's day-list statements for four kinds of record. For each list, a fixed
 * description gives the selection, the date column, the user column that marks a row received, the
 * order and any fixed condition. comando joins these with the chosen mode and the private-only
 * filter, and modo turns a two-letter code into that mode. Every statement has a :dia parameter
 * for the caller to bind.
 */
#include "frontdesk/regras/agendacaixa.h"

namespace agendacaixa {

namespace {

// One set of fixed statement parts per list. All point to string literals, so the pointers outlive
// each call.
struct DefinicaoLista {
    const char* selecao;
    const char* dia;
    const char* marca;  // the received mark
    const char* ordem;
    const char* extra;  // a fixed condition of the list, or empty
};

DefinicaoLista definicaolista(Lista lista)
{
    switch (lista) {
    case Lista::Prontuarios:
        return {
            "select PC_PRONT, PC_HRADM, PC_NOME, RP_NOME, CV_NOME, PC_USUARIO from cdprt "
            "left join cdconv on pc_conv = cv_codigo left join cdresp on pc_medico = rp_codigo",
            "pc_dtadm", "pc_caixausuario", "pc_dtadm, pc_hradm", ""};
    case Lista::Contas:
        return {
            "select CTPC_HORA, PC_NOME, RP_NOME, CV_NOME, CTPC_USUARIO, CTPC_CDATEND from cdcontapc "
            "left join cdpac on ctpc_mat = pc_mat left join cdconv on ctpc_conv = cv_codigo "
            "left join cdresp on ctpc_medico = rp_codigo",
            "ctpc_data", "ctpc_caixausuario", "ctpc_data, ctpc_hora", ""};
    case Lista::Requisicoes:
        return {
            "select RQ_HORA, PC_NOME, CV_NOME, RQ_DTENTREGA, RQ_HRENTREGA, RQ_USUARIO, RQ_DTENVIO, RQ_HRENVIO, "
            "RQ_USUARIOENVIO, RQ_GUIA, RQ_CODIGO from cdrequisicao left join cdresp on rq_medico = rp_codigo "
            "left join cdconv on rq_conv = cv_codigo left join cdpostocoleta on rq_postocoleta = ptcol_codigo "
            "left join cdpac on rq_mat = pc_mat",
            "rq_data", "rq_baixausuario", "rq_data, rq_hora", ""};
    case Lista::Consultas:
        return {
            "select MEX_HORA, PC_NOME, RP_NOME, CV_NOME, MEX_USUARIO, MEX_CR, MEX_REGISTRO from cdmvmex "
            "left join cdpac on mex_mat = pc_mat left join cdconv on mex_conv = cv_codigo "
            "left join cdresp on mex_medico = rp_codigo",
            "mex_data", "mex_baixausuario", "mex_data, mex_hora", "mex_requisicao is null and mex_cr = 'C'"};
    }
    return {};
}

}  // namespace

// For example, Consultas, Pendentes and not private gives: select … from cdmvmex … where mex_data
// = :dia and mex_requisicao is null and mex_cr = 'C' and (mex_baixausuario is null or
// mex_baixausuario = '') order by mex_data, mex_hora.
QString comando(Lista lista, Modo modo, bool particulares)
{
    const DefinicaoLista d = definicaolista(lista);
    QString sql = QString::fromLatin1(d.selecao) + QStringLiteral(" where ") + QString::fromLatin1(d.dia) +
                  QStringLiteral(" = :dia");
    if (*d.extra)
        sql += QStringLiteral(" and ") + QString::fromLatin1(d.extra);
    // A mark is a user code: blank counts as not received, as the receipt writes it.
    const QString marca = QString::fromLatin1(d.marca);
    if (modo == Modo::Pendentes)
        sql += QStringLiteral(" and (") + marca + QStringLiteral(" is null or ") + marca + QStringLiteral(" = '')");
    else if (modo == Modo::Baixados)
        sql += QStringLiteral(" and ") + marca + QStringLiteral(" <> ''");
    // cv_convenio comes from the left-joined cdconv, so a row with no insurer has null there and
    // is left out of the private list.
    if (particulares)
        sql += QStringLiteral(" and cv_convenio = 'N'");
    return sql + QStringLiteral(" order by ") + QString::fromLatin1(d.ordem);
}

// Only the exact upper-case codes "BX" and "TD" are recognised; anything else, empty included,
// means Pendentes.
Modo modo(const QString& sigla)
{
    if (sigla == QLatin1String("BX"))
        return Modo::Baixados;
    if (sigla == QLatin1String("TD"))
        return Modo::Todos;
    return Modo::Pendentes;
}

}  // namespace agendacaixa
