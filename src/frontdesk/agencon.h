#pragma once
// The reception's booking desk: one physician's day of visits, the choice of physician, day and
// patient, the refresh keys and timer, and every front-desk window opened from its buttons. The window
// is a shell over its day list and its agenda-rules panel (frontdesk/agencon/); the windows it opens
// are handed its values (selected row, physician, server date) when they are created.
#include "platform/ui/janela.h"
#include <QDate>
#include <QDialog>
#include <QString>
#include <QVariantMap>
#include <functional>

class ListaAgenda;
class PainelRegras;
class QCalendarWidget;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
namespace ui {
class Edit;
}

class Tfrmagendaconsulta : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmagendaconsulta(QWidget* parent = nullptr);
    ~Tfrmagendaconsulta() override;

    // The refresh interval to restore, in milliseconds ("0": none).
    QString tempoatualizacao;

private:
    // The desk's state, as the system names it (hidden edits unless shown on the window).
    ui::Edit* ed_medico;
    QLabel* lb_dataatual;
    QLabel* lb_qtdeconsulta;
    ui::Edit* ed_dataservidor;
    QCalendarWidget* calend;
    QPlainTextEdit* ed_obs;
    ui::Edit* ed_mat;
    ui::Edit* ed_paciente;
    ui::Edit* ed_dtnas;
    ui::Edit* ed_conv;
    ui::Edit* ed_matconv;
    ui::Edit* ed_plconv;
    ui::Edit* ed_valid;
    ui::Edit* ed_cr;
    ui::Edit* ed_registro;
    QComboBox* pesqmedico;
    QTimer* Timer1;

    QPushButton* BitBtn1;
    QPushButton* btincpac;
    QPushButton* btcadconsulta;
    QPushButton* BitBtn6;
    QPushButton* btincexm;
    QPushButton* BitBtn8;
    QPushButton* BitBtn9;
    QPushButton* BitBtn10;
    QPushButton* btremarcar;
    QPushButton* BitBtn13;
    QPushButton* BitBtn16;
    QPushButton* BitBtn14;
    QPushButton* btct;
    QPushButton* btgravar;
    QPushButton* BitBtn5;
    QPushButton* BitBtn4;
    QPushButton* BitBtn11;
    QPushButton* BitBtn17;
    QPushButton* btimprimir;
    QPushButton* BitBtn15;
    QPushButton* btsair;
    QPushButton* BitBtn2;
    QPushButton* BitBtn7;
    QPushButton* BitBtn3;
    QPushButton* btatendendo;
    QPushButton* bt_desmarcar;
    QPushButton* BitBtn12;

public:
    // What the window does when shown (also callable by tests before showing).
    void FormShow();
    void pesqmedicoChange();
    void pesqmedicoExit();
    void calendClick();
    void teclafuncao(int tecla);
    void Timer1Timer();
    void DBGrid1DblClick();
    void BitBtn1Click();
    void btincpacClick();
    // The buttons that only open another window.
    void btgravarClick();
    void BitBtn5Click();
    void BitBtn4Click();
    void BitBtn11Click();
    void BitBtn15Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn7Click();
    void BitBtn6Click();
    void btincexmClick();
    void BitBtn8Click();
    void BitBtn9Click();
    void BitBtn10Click();
    void BitBtn13Click();
    void BitBtn16Click();
    // The visit actions.
    void btcadconsultaClick();
    void BitBtn12Click();
    void bt_desmarcarClick();
    void btctClick();
    void btremarcarClick();
    void BitBtn14Click();
    // The agenda rules panel and the printed day list.
    void BitBtn17Click();
    void btimprimirClick();

    // The day list's rows and its current row (columns of the statement, lower case).
    ListaAgenda* lista() const { return m_lista; }
    PainelRegras* painel() const { return m_painel; }
    QVariantMap linhaatual() const;
    // The visit chosen by a double-click, as the list showed it then; empty when none is chosen (a
    // patient chosen since, the register spent).
    QVariantMap escolhida() const;
    // The day on the calendar and the day listed.
    QDate diacalendario() const;
    QDate diaatual() const;
    QDate dataservidor() const;

protected:
    void abertura() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void monta();
    // Reads the day list again for the physician and `dia`; writes the count.
    void relista(const QDate& dia, bool manter);
    void limpapaciente(bool registro);
    // The physician chosen in the list: code and name.
    QString codigomedico() const;
    QString nomemedico() const;
    bool abre(const QString& classe, const std::function<void(QDialog&)>& prepara = {});
    // The reschedule window's opening, from "&Remarcar/cancelar Consulta" (`acerto` false) or "Acerto ".
    void abreremarcacao(bool acerto);
    void alterna(bool desmarca);
    // The visit a button that changes it acts on: the chosen one; with none chosen, the row under the
    // cursor when it is the chosen patient's (`cursor`: that row only, and only when it is the chosen
    // visit, if one is chosen). Empty otherwise.
    QVariantMap visitadobotao(bool cursor) const;
    // After the desk's own write, the chosen visit is taken again as the list now shows it.
    void retomaescolhida();

    ListaAgenda* m_lista = nullptr;
    PainelRegras* m_painel = nullptr;
    bool m_iniciado = false;
    QString m_nomemedico;     // the physician last loaded when chosen
    QVariantMap m_escolhida;  // the row double-clicked, as listed then
};
