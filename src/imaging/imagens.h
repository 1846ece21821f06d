#pragma once
// "Imagens Capturadas": the frames of one requisition's exam in twenty places, where the physician
// chooses the exam's images and the report's, removes the unwanted ones, stores the record, goes on to
// the report and prints it; (one picture enlarged is imgampla.h). Opened over the live capture
// window, whose frames it copies and whose marks it keeps in step.
#include "platform/ui/janela.h"
#include "imaging/regras/imagenscapturadas.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Tcapturavideograbber;

class Tfrmimagenscapturadas : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmimagenscapturadas(QWidget* parent = nullptr);
    ~Tfrmimagenscapturadas() override;

    // Closing puts back the theme that was in force when the window was created.
    void done(int r) override;

    void btgravarClick();
    void BitBtn1Click();
    void SpeedButton1Click();
    void BitBtn4Click();
    void BitBtn2Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();

protected:
    void abertura() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Tcapturavideograbber* captura() const;
    // Shows the places' state: pictures, ticks, colours, counters; and writes the marks back to the
    // capture window.
    void mostra();
    void ampliar(int n);
    // Previews a layout for the capture's requisition and exam.
    void visualiza(const QString& classe);
    // The image pages of layout us, one preview per page.
    void visualizapaginas();
    int qtdlaudonatela() const;

    void restauratema();

    LugaresImagem m_l;
    QString m_tema;
    bool m_temarestaurado = false;
    bool m_mostrando = false;
    bool m_depoisduplo = false;
    std::array<QLabel*, QTD_IMAGENS> Image{};
    std::array<QCheckBox*, QTD_IMAGENS> op_in{}, op_ld{}, op_ap{};
    QLabel* lb_qtde;
    QLabel* lb_qtdelaudo;
    QLineEdit* ed_pac;
    QLineEdit* ed_req;
    QLineEdit* ed_ex;
    QLineEdit* ed_fica;
    QCheckBox* op_1;
    QCheckBox* op_2;
};
