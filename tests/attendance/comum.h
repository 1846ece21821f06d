#pragma once
// Shared set-up of the attendance tests: the physician 0001 logged in on the demo databases.
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"

#include <QDate>
#include <QString>
#include <QWidget>
#include <stdexcept>
#include <string>

namespace atendimento_teste {

// A control of a window found by its object name, as the user finds it by its place on the screen;
// a window without it fails the test.
template <class T>
T* controle(const QWidget& janela, const char* nome)
{
    T* c = janela.findChild<T*>(QString::fromLatin1(nome));
    if (!c)
        throw std::runtime_error(std::string("the window has no control ") + nome);
    return c;
}

inline void entracomomedico()
{
    Sessao& s = sessao();
    s = Sessao();
    s.uscodigo = QStringLiteral("MED");
    s.usnome = QStringLiteral("DRA. ANA SOUZA");
    s.usresp = QStringLiteral("0001");
    s.emprazao = QStringLiteral("CLINICA TESTE");
    s.usdaltonico = QStringLiteral("N");
    s.histrestrito = QStringLiteral("N");
    s.datasis = DM().dataservidor().date().toString(QStringLiteral("dd/MM/yyyy"));
}

inline QString coluna(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {})
{
    return db::scalar(DM().bdqhm(), sql, p).toString();
}

inline void executa(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {})
{
    db::execute(DM().bdqhm(), sql, p);
}

inline int conta(const QString& tabela, const QString& onde = QStringLiteral("1 = 1"))
{
    return db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from ") + tabela + QStringLiteral(" where ") + onde)
        .toInt();
}

inline QString senha(int registro)
{
    return coluna(QStringLiteral("select hp_senha from cdhistp where hp_registro = :r"),
                  {{QStringLiteral("r"), registro}});
}

inline QString estado(int registro)
{
    return coluna(QStringLiteral("select hp_status_atend from cdhistp where hp_registro = :r"),
                  {{QStringLiteral("r"), registro}});
}

}  // namespace atendimento_teste
