#pragma once
// What the reception tests share: a receptionist logged in on fresh demo databases, visits of a day of
// the test's own (far from the demo rows) with their billable lines, and reads of what was stored.
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QString>
#include <QVariantMap>

namespace recepcao_teste {

// Controls are found by name, as the user sees them.
using testing_support::child;

inline void entracomorecepcao(const QString& adm = QStringLiteral("N"))
{
    Sessao& s = sessao();
    s = Sessao();
    s.uscodigo = QStringLiteral("REC");
    s.usnome = QStringLiteral("JULIANA PEREIRA");
    s.usadm = adm;
    s.ussetor = QStringLiteral("001");
    s.usccusto = QStringLiteral("01");
    s.prm03 = QStringLiteral("0001,0002");
    s.prm11 = QStringLiteral("02");
    s.emprazao = QStringLiteral("CLINICA SAO LUCAS");
    s.datasis = DM().dataservidor().date().toString(QStringLiteral("dd/MM/yyyy"));
}

inline QVariantMap linha(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {})
{
    return testing_support::firstRow(DM().bdqhm(), sql, p);
}

inline QVariant valor(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {})
{
    return db::scalar(DM().bdqhm(), sql, p);
}

inline int conta(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {})
{
    return valor(sql, p).toInt();
}

inline void executa(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {})
{
    db::execute(DM().bdqhm(), sql, p);
}

inline QVariantMap visita(int registro)
{
    return linha(QStringLiteral("select * from cdhistp where hp_registro = :r"), {{QStringLiteral("r"), registro}});
}

inline QVariantMap linhafat(int registro)
{
    return linha(QStringLiteral("select * from cdmvmex where mex_registro = :r"), {{QStringLiteral("r"), registro}});
}

// A visit and its billable line of the consultation code, as a desk would have written them.
struct NovaVisita {
    NovaVisita(int r, const QString& m, const QDate& d) : registro(r), mat(m), data(d) {}
    int registro;
    QString mat;
    QDate data;
    QString hora = QStringLiteral("10:00");
    QString medico = QStringLiteral("0001");
    QString conv = QStringLiteral("02");
    QString cr = QStringLiteral("C");
    QString status = QStringLiteral("2");
    QString exame = QStringLiteral("0001");
    double valor = 150;
    QString cdatend;
};

inline void inserevisita(const NovaVisita& v)
{
    executa(QStringLiteral("insert into cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_cr, "
                           "hp_descricao, hp_status_atend, hp_cdatend, hp_senha, hp_usuario, hp_usuario_agendou, "
                           "hp_matconv, hp_plconv, hp_guia) values (:r, :m, :d, :h, :md, :cv, :cr, 'VISITA DO TESTE', "
                           ":st, :at, 'P12', 'REC', 'ADM', 'MAT1', 'PLANO1', 'G1')"),
            {{QStringLiteral("r"), v.registro},
             {QStringLiteral("m"), v.mat},
             {QStringLiteral("d"), v.data},
             {QStringLiteral("h"), v.hora},
             {QStringLiteral("md"), v.medico},
             {QStringLiteral("cv"), v.conv},
             {QStringLiteral("cr"), v.cr},
             {QStringLiteral("st"), v.status},
             {QStringLiteral("at"), v.cdatend}});
    executa(QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_data, mex_hora, mex_medico, mex_conv, "
                           "mex_exame, mex_cr, mex_valor, mex_qtde, mex_cdatend, mex_contato) "
                           "values (:r, :m, :d, :h, :md, :cv, :ex, :cr, :vl, 1, :at, 0)"),
            {{QStringLiteral("r"), v.registro},
             {QStringLiteral("m"), v.mat},
             {QStringLiteral("d"), v.data},
             {QStringLiteral("h"), v.hora},
             {QStringLiteral("md"), v.medico},
             {QStringLiteral("cv"), v.conv},
             {QStringLiteral("ex"), v.exame},
             {QStringLiteral("cr"), v.cr},
             {QStringLiteral("vl"), v.valor},
             {QStringLiteral("at"), v.cdatend}});
}

// Makes every later insert into `tabela` fail, as a save that breaks half-way.
inline void falhaem(const QString& tabela, const QString& evento = QStringLiteral("insert"))
{
    executa(QStringLiteral("create exception e_teste 'falha do teste'"));
    executa(QStringLiteral("create trigger t_teste for ") + tabela + QStringLiteral(" before ") + evento +
            QStringLiteral(" as begin exception e_teste; end"));
}

class BaseRecepcao : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        entracomorecepcao();
        hoje = DM().dataservidor().date();
        dia = hoje.addDays(400);
    }
    void TearDown() override { TDM::destroi(); }
    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
    QDate hoje;
    QDate dia;  // a day of the test's own visits: no demo row falls on it
};

}  // namespace recepcao_teste
