#pragma once
// "Emissão do Laudo": the written results of one requisition, to the screen or to the printer, in the
// page layout the installation's layout code chooses. Opened with a requisition number in ED_PAC, it
// loads it, prints it to the screen and closes by itself.
#include "platform/ui/janela.h"
#include "imaging/resultados/laudoescrito.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
namespace ui {
class Edit;
}

class Tfrmemissaolaudo1 : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmemissaolaudo1(QWidget* parent = nullptr);

    // The requisition state the layouts read (filled by ed_pacExit).
    RequisicaoResultado requisicao;
    // Full name of the screen file last written.
    QString arqtexto;
    // When set, "Impressora" draws the pages into this PDF file instead of the system printer.
    QString arquivopdf;

    void ed_pacExit();
    void ED_PACClick();
    void listaDblClick(int linha);
    void btimprimirClick();
    void btsairClick();

protected:
    void abertura() override;

private:
    void limpalistas();
    void marcaimpresso(const QString& exame);
    bool temresultados() const;

    ui::Edit* ED_PAC;
    ui::Edit* ed_qtde;
    QCheckBox* op_cabec;
    QCheckBox* op_usb;
    QRadioButton* op_video;
    QRadioButton* op_impr;
    QTableWidget* lista;
    QTableWidget* lista_laudos;
    QLineEdit* ed_nome;
    QLineEdit* ed_data;
    QLineEdit* ed_exmselecionado;
    QLineEdit* ed_exame;
    QPushButton* btimprimir;
    QPushButton* btsair;
    bool m_mostrada = false;
};
