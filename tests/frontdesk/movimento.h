#pragma once
// Billable lines of two days of the test's own for the financial movement report: two physicians,
// three insurers (one physician with two), consultation and exam codes, a line of a hospital stay,
// an exam without a classification row, two patients with plans of their own.
#include "comum.h"
#include "platform/text/dates.h"

#include <QRegularExpression>

namespace recepcao_teste {

struct LinhaMovimento {
    int registro;
    const char* mat;
    const char* medico;
    const char* conv;
    const char* exame;
    const char* cr;
    const char* valor;
    int dia;  // 0: the first day, 1: the next
    const char* hora;
    const char* setor;
    const char* ccusto;
    const char* usuario;
    const char* pront;  // empty: no stay
};

inline const LinhaMovimento kMovimento[] = {
    {900001, "900001", "0001", "02", "0001", "C", "150", 0, "08:00", "002", "01", "REC", ""},
    {900002, "900002", "0001", "03", "0001", "U", "200.5", 0, "09:00", "003", "02", "MED", "0000004"},
    {900003, "900001", "0002", "02", "0003", "E", "35.25", 1, "10:00", "004", "02", "REC", ""},
    {900004, "900002", "0002", "02", "0099", "E", "1234.56", 1, "11:00", "", "02", "REC", ""},
    {900005, "900001", "0001", "02", "0002", "U", "180", 1, "12:30", "003", "02", "REC", ""},
};

// The patients, the unclassified exam and the lines, from `dia` on.
inline void inseremovimento(const QDate& dia)
{
    executa(
        QStringLiteral("insert into cdpac (pc_mat, pc_nome, pc_plconv) values ('900001', "
                       "'MARIA APARECIDA DOS SANTOS OLIVEIRA', 'UNIMED PLENO')"));
    executa(
        QStringLiteral("insert into cdpac (pc_mat, pc_nome, pc_plconv) values ('900002', 'JOAO PEREIRA', "
                       "'BRADESCO TOP')"));
    executa(
        QStringLiteral("insert into cdexame (ex_codigo, ex_nome, ex_classifexame) values ('0099', "
                       "'DENSITOMETRIA OSSEA DE COLUNA E FEMUR', '099')"));
    for (const LinhaMovimento& l : kMovimento)
        executa(QStringLiteral(
                    "insert into cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_cr, "
                    "mex_valor, mex_qtde, mex_data, mex_hora, mex_setor, mex_ccusto, mex_usuario, mex_pront, "
                    "mex_guia, mex_matconv) values (:r, :m, :md, :cv, :ex, :cr, :vl, 1, :d, :h, :st, :cc, "
                    ":us, :pr, :g, :mc)"),
                {{QStringLiteral("r"), l.registro},
                 {QStringLiteral("m"), QString::fromLatin1(l.mat)},
                 {QStringLiteral("md"), QString::fromLatin1(l.medico)},
                 {QStringLiteral("cv"), QString::fromLatin1(l.conv)},
                 {QStringLiteral("ex"), QString::fromLatin1(l.exame)},
                 {QStringLiteral("cr"), QString::fromLatin1(l.cr)},
                 {QStringLiteral("vl"), QString::fromLatin1(l.valor).toDouble()},
                 {QStringLiteral("d"), dia.addDays(l.dia)},
                 {QStringLiteral("h"), QString::fromLatin1(l.hora)},
                 {QStringLiteral("st"),
                  *l.setor ? QVariant(QString::fromLatin1(l.setor)) : QVariant(QMetaType(QMetaType::QString))},
                 {QStringLiteral("cc"), QString::fromLatin1(l.ccusto)},
                 {QStringLiteral("us"), QString::fromLatin1(l.usuario)},
                 {QStringLiteral("pr"),
                  *l.pront ? QVariant(QString::fromLatin1(l.pront)) : QVariant(QMetaType(QMetaType::QString))},
                 {QStringLiteral("g"), QStringLiteral("GUIA%1").arg(l.registro)},
                 {QStringLiteral("mc"), QStringLiteral("CART%1").arg(l.registro)}});
}

// The two days of the lines, and the day the page header prints, as the golden texts write them.
inline QString semdatas(QString t, const QDate& dia)
{
    t.replace(text::dateText(dia), QStringLiteral("D1/MM/AAAA"));
    t.replace(text::dateText(dia.addDays(1)), QStringLiteral("D2/MM/AAAA"));
    t.replace(text::dateText(QDate::currentDate()), QStringLiteral("DD/MM/AAAA"));
    t.replace(sessao().datasis, QStringLiteral("DD/MM/AAAA"));
    return t;
}

}  // namespace recepcao_teste
