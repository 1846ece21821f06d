#pragma once
// The logged professional's personal appointments: a day picked in a calendar, its appointments,
// their deletes; the window where a new one is typed is agcpnv.h.
#include "platform/ui/janela.h"
#include <QDialog>
#include <QList>
#include <QVariantMap>

class QCalendarWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
namespace ui {
class DateField;
class Memo;
class TimeField;
}  // namespace ui
namespace compromissos {
enum class Exclusao;
}

class Tfrmagendacompromisso : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmagendacompromisso(QWidget* parent = nullptr);

private:
    QPushButton* btnovo;
    QPushButton* btsair;
    QPushButton* btexcluir;
    QPushButton* btexcluirdia;
    QPushButton* btexcluirtodos;
    QCalendarWidget* CALEND;
    QTableWidget* DBGrid1;
    QPlainTextEdit* texto;

public:
    void FormShow();
    // Lists the calendar's day.
    void listadia();
    void DBGrid1DblClick();
    void btnovoClick();
    void btexcluirClick();
    void btexcluirdiaClick();
    void btexcluirtodosClick();

protected:
    void abertura() override;

private:
    void exclui(compromissos::Exclusao e, const QString& sucesso);
    QList<QVariantMap> linhas;
};
