#pragma once
// What the order tests share: the session of a ward user, fields typed and left as the user does,
// and reads of the stock-room database.
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/edit.h"
#include "support/script.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QTableWidget>
#include <QTest>

namespace pedidos_teste {

inline void entracomo(const QString& usuario, const QString& adm = QStringLiteral("N"))
{
    sessao() = Sessao();
    Sessao& s = sessao();
    s.uscodigo = usuario;
    s.usadm = adm;
    s.ussetor = QStringLiteral("002");
    s.usccusto = QStringLiteral("01");
    s.prmccalmox = QStringLiteral("05");
    s.prm17 = 99;
    s.emprazao = QStringLiteral("CLINICA SAO LUCAS");
    s.nmsistema = QStringLiteral("Tarvelo");
    s.datasis = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

inline void mostra(QDialog& d)
{
    d.show();
    QApplication::setActiveWindow(&d);
}

// Leaves a field with Tab, as the user does.
inline void sai(QWidget* campo)
{
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_Tab);
}

// Puts a text in a field and leaves it.
inline void preenche(QLineEdit* campo, const QString& texto)
{
    campo->setFocus();
    campo->setText(texto);
    QTest::keyClick(campo, Qt::Key_Tab);
}

inline QStringList coluna(const QTableWidget* g, int c)
{
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i)
        r << (g->item(i, c) ? g->item(i, c)->text() : QString());
    return r;
}

inline QSqlDatabase almox() { return DM().bdqrvalmx(); }

inline QVariant valor(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {})
{
    return db::scalar(almox(), sql, p);
}

inline int conta(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {})
{
    return valor(sql, p).toInt();
}

inline qlonglong geradorpedido()
{
    return valor(QStringLiteral("select gen_id(contador_pedido, 0) from rdb$database")).toLongLong();
}

// The balances of the stock room, to compare before and after.
inline QString saldos()
{
    db::Query q(almox(), QStringLiteral("select sld_codigo, sld_ccusto, sld_salatu from cdsaldo "
                                        "order by sld_codigo, sld_ccusto"));
    q.exec();
    QStringList r;
    while (q.next())
        r << q.str(QStringLiteral("sld_codigo")) + q.str(QStringLiteral("sld_ccusto")) +
                 QString::number(q.number(QStringLiteral("sld_salatu")));
    return r.join(QLatin1Char('|'));
}

}  // namespace pedidos_teste
