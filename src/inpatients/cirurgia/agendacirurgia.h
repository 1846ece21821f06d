#pragma once
// The surgery agenda: the bookings of one day by surgeon and status, in four orders and the status
// colours, with the actions of the surgical staff on the selected booking.
#include "platform/ui/janela.h"
#include "inpatients/regras/cirurgia.h"

#include <QDialog>

class QCalendarWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
namespace ui {
class Edit;
}

class Tfrmagendacirurgia : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmagendacirurgia(QWidget* parent = nullptr);

    void BitBtn4Click();   // "&1": surgeon filter
    void BitBtn3Click();   // "&Incluir Paciente"
    void BitBtn2Click();   // "&Agendar Cirurgia"
    void BitBtn11Click();  // "&Fechar Cirurgia"
    void BitBtn9Click();   // "Alterar cirurgia agendada"
    void BitBtn12Click();  // "Confirmar Cirurgia"
    void BitBtn8Click();   // "Internação do &Paciente"
    void BitBtn6Click();   // "Impressão do &Mapa"
    void BitBtn10Click();  // "Informar internação"
    void btexcClick();     // "&Excluir Cirurgia Agendada "
    void btgravarClick();  // "&Consultar Convênios"
    void BitBtn5Click();   // "Atualizar Atend. do &Médico"
    void listaDblClick();
    void ED_OBSDblClick();
    // Shows the selected booking read-only (bound to no control).
    void DBGrid1DblClick();
    // Re-reads the day's list.
    void atualiza();

protected:
    void abertura() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString celula(int coluna) const;
    int registro() const;
    // Opens the booking editor in a mode over the selected booking.
    void abreeditor(const QString& fazer);
    QString hojetexto() const;

    QCalendarWidget* calend;
    ui::Edit *ed_medico, *ed_nome;
    QRadioButton *op_s, *op_m, *op_d, *op_p, *op_ag, *op_re, *op_cf, *RadioButton4;
    QTableWidget* lista;
    QPlainTextEdit* ED_OBS;
    QPushButton *BitBtn4, *BitBtn3, *BitBtn2, *BitBtn11, *BitBtn9, *BitBtn12, *BitBtn8, *BitBtn6, *BitBtn10, *btexc,
        *btgravar, *BitBtn5, *btsair;
    bool m_aberta = false;
};
