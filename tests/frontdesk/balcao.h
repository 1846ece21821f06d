#pragma once
// The booking desk as the reception opens it: every window of the suite that it opens registered, a
// receptionist logged in, the desk shown with a physician chosen.
#include "accounts/registro.h"
#include "attendance/registro.h"
#include "comum.h"
#include "foundation/janelas.h"
#include "frontdesk/agencon.h"
#include "frontdesk/agencon/listaagenda.h"
#include "frontdesk/registro.h"
#include "patients/documentos/registrodocumentos.h"
#include "patients/registro.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <memory>

namespace recepcao_teste {

class Balcao : public BaseRecepcao {
protected:
    void SetUp() override
    {
        BaseRecepcao::SetUp();
        registrajanelasfundacao();
        registrajanelaspacientes();
        registrajanelasdocumentos();
        registrajanelasatendimento();
        registrajanelascontas();
        registrajanelasrecepcao();
    }
    void TearDown() override
    {
        // Stand-ins of a test give way to the real windows again.
        registrajanelaspacientes();
        BaseRecepcao::TearDown();
    }
    // The desk shown, with `medico` chosen and, when given, `data` clicked on the calendar.
    std::unique_ptr<Tfrmagendaconsulta> balcao(const QString& medico = QStringLiteral("0001"), const QDate& data = {})
    {
        auto d = std::make_unique<Tfrmagendaconsulta>();
        d->show();
        QApplication::setActiveWindow(d.get());
        if (!medico.isEmpty()) {
            auto* medicos = child<QComboBox>(*d, QStringLiteral("pesqmedico"));
            medicos->setCurrentIndex(medicos->findData(medico));
            d->pesqmedicoExit();
        }
        // The receptionist goes on to the calendar: the physician's list is left behind.
        auto* calend = child<QCalendarWidget>(*d, QStringLiteral("calend"));
        calend->setFocus();
        if (data.isValid()) {
            calend->setSelectedDate(data);
            d->calendClick();
        }
        return d;
    }
    // The list row of a register; -1 when it is not listed.
    static int linhade(const Tfrmagendaconsulta& d, int registro)
    {
        for (int i = 0; i < d.lista()->quantas(); ++i)
            if (d.lista()->linha(i).value(QStringLiteral("hp_registro")).toInt() == registro)
                return i;
        return -1;
    }
    // Selects a visit as the receptionist does: a double-click on its row.
    static void escolhe(Tfrmagendaconsulta& d, int registro)
    {
        const int i = linhade(d, registro);
        ASSERT_GE(i, 0) << registro;
        d.lista()->selecionalinha(i);
        d.DBGrid1DblClick();
    }
    // A stand-in window registered under `classe`, shown by the script as `nome`.
    static void substitui(const QString& classe, const QString& nome)
    {
        registrajanela(classe, [nome] {
            auto j = std::make_unique<QDialog>();
            j->setObjectName(nome);
            return j;
        });
    }
};

}  // namespace recepcao_teste
