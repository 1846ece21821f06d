#pragma once
// What the surgery agenda's tests share: the windows registered, the agenda opened on today's
// bookings of the demo databases and the row of a patient picked in its grid.
#include "comum.h"
#include "inpatients/cirurgia/agendacirurgia.h"
#include "inpatients/cirurgia/registrocirurgia.h"

#include <QTableWidget>

namespace cirurgia_teste {

using namespace internacao_teste;

// The grid row of a patient's booking; -1 when not listed.
inline int linhade(const QWidget& agenda, const QString& paciente)
{
    auto* l = controle<QTableWidget>(agenda, "lista");
    for (int r = 0; r < l->rowCount(); ++r)
        if (l->item(r, AG_PACIENTE) && l->item(r, AG_PACIENTE)->text() == paciente)
            return r;
    return -1;
}

// Selects a patient's booking as the user clicks its row.
inline void seleciona(const QWidget& agenda, const QString& paciente)
{
    const int r = linhade(agenda, paciente);
    if (r < 0)
        throw std::runtime_error("not listed: " + paciente.toStdString());
    controle<QTableWidget>(agenda, "lista")->setCurrentCell(r, AG_PACIENTE);
}

// The patients listed, in grid order.
inline QStringList pacientes(const QWidget& agenda)
{
    auto* l = controle<QTableWidget>(agenda, "lista");
    QStringList p;
    for (int r = 0; r < l->rowCount() && l->item(r, AG_DATA) && !l->item(r, AG_DATA)->text().isEmpty(); ++r)
        p << l->item(r, AG_PACIENTE)->text();
    return p;
}

inline QString celula(const QWidget& agenda, const QString& paciente, int coluna)
{
    return controle<QTableWidget>(agenda, "lista")->item(linhade(agenda, paciente), coluna)->text();
}

inline void marca(QWidget& j, const char* nome) { controle<QAbstractButton>(j, nome)->click(); }

inline QVariantMap reserva(const QString& paciente)
{
    return linha(QStringLiteral("select * from cdagendacirurgia where agcir_paciente = :p"),
                 {{QStringLiteral("p"), paciente}});
}

}  // namespace cirurgia_teste

class Cirurgias : public Internacoes {
protected:
    void SetUp() override
    {
        Internacoes::SetUp();
        registrajanelascirurgia();
    }
    std::unique_ptr<Tfrmagendacirurgia> agenda()
    {
        auto a = std::make_unique<Tfrmagendacirurgia>();
        a->show();
        QApplication::setActiveWindow(a.get());
        return a;
    }
};
