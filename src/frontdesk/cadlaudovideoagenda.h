#pragma once
// The video reports of booked exams: the day's requisition exam lines (the video ones unless all are
// asked; at opening also the "T" ones), the reporting professional, date and time, the capture of a
// line's images and the previews of its report layouts. The window reads; the capture and image
// windows write.
#include "platform/ui/janela.h"
#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
namespace ui {
class DateField;
class TimeField;
}  // namespace ui

class Tfrmcadlaudovideoagenda : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmcadlaudovideoagenda(QWidget* parent = nullptr);

    // What the window does when shown (also callable by tests before showing).
    void inicia();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void ed_dtinicioClick();
    // Leaving the list date, the report date or the report time.
    void ed_dtinicioExit();
    void pesqmedicoExit();
    void btgravarClick();
    void btimprimirClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void btsairClick();

    QVariantMap linha(int linha) const { return m_linhas.value(linha); }
    // Whether a row is drawn in red: its report physician is set.
    bool vermelha(int linha) const;

protected:
    void abertura() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // `abrindo`: the read of the window's opening, which also lists the "T" exams.
    void le(bool abrindo = false);
    void leprofissionais();
    void mudadia(int dias);
    // The selected line when it has a requisition and an exam; otherwise says "Selecione o exame".
    bool selecionada(QVariantMap& l);
    void visualiza(const QStringList& classes);

    QTableWidget* DBGrid1;
    QCheckBox* op_ver;
    ui::DateField* ed_dtinicio;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QComboBox* pesqmedico;
    QLineEdit* ed_medico;  // hidden
    ui::DateField* ed_data;
    ui::TimeField* ed_hora;
    QPushButton* btgravar;
    QPushButton* btimprimir;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QPushButton* btsair;

    QList<QVariantMap> m_linhas;
    bool m_iniciado = false;
    bool m_saindo = false;
};
