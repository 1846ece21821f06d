#pragma once
// The accommodation census: every bed, its state and its stay, with the ward's actions on the
// selected row.
#include "platform/ui/janela.h"
#include "inpatients/regras/censo.h"

#include <QDate>
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
namespace ui {
class Edit;
}

class Tfrmsituacaoacomodacao : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmsituacaoacomodacao(QWidget* parent = nullptr);

    void btgravarClick();     // "&Atualizar"
    void BitBtn2Click();      // "ADM"
    void btconsultarClick();  // "Alfab."
    void ed_nomeChange();
    void BitBtn3Click();  // "&Excedente"
    void BitBtn4Click();  // "Inform."
    void BitBtn1Click();  // "&Visitante"
    void BitBtn5Click();  // "&Transf."
    void BitBtn6Click();  // "Observ."
    void listaDblClick();
    void btimprimirClick();

    // Re-reads the census in its current form.
    void atualiza();

protected:
    void abertura() override;

private:
    void preenche(const Censo& c);
    QString celula(int coluna) const;
    // The two selection checks of the row actions; false after the message.
    bool selecionado();
    QDate hoje() const;
    QString hojetexto() const;

    QTableWidget* lista;
    QLabel* lb_ac;
    ui::Edit* ed_nome;
    QPlainTextEdit* ed_visitante;
    QPushButton *btgravar, *BitBtn2, *btconsultar, *BitBtn3, *BitBtn4, *BitBtn1, *BitBtn5, *BitBtn6, *btimprimir,
        *btsair;
    FormaCenso m_forma = FormaCenso::Abertura;
    QString m_nome;
    bool m_aberta = false;
};
