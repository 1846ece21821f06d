#pragma once
// "Emissão do Comprovante da Requisição": a registered exam requisition's receipt, sample label,
// attendance sheet, pathology request forms or the DUV pages, and the way to its insurer guides.
// What each printout says comes from frontdesk/regras/comprovantereq.h.
#include "platform/ui/janela.h"
#include "frontdesk/regras/comprovantereq.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;
namespace print {
class Canvas;
}
namespace ui {
class DateField;
class Edit;
class TimeField;
}  // namespace ui

class Tfrmemissaocomprovanterequisicao : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmemissaocomprovanterequisicao(QWidget* parent = nullptr);

    void ED_PACExit();
    void btconsultarClick();
    void btimprimirClick();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void abertura() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    ui::Edit *ED_PAC, *ed_nome, *ed_qtde;
    ui::DateField* ed_data;
    ui::TimeField* ed_hora;
    QComboBox* imps;
    QRadioButton *op_sem, *op_tudo, *op_etiq, *op_f;
    QCheckBox *op_imp, *op_usb, *op_cito, *op_colpo, *op_histo, *op_histo2;
    QListWidget* lista;
    QPushButton *btconsultar, *btimprimir, *BitBtn1, *BitBtn2, *btgravar, *btsair;

    void limpa();
    // The code of the list's first exam (the list is sorted).
    QString primeiroexame() const;
    void imprimeetiqueta();
    void imprimetexto(int copias);
    void imprimerelatorio(int copias);
    comprovantereq::Requisicao m_req;
};

// Draws the report's steps on a page report.
void desenharoteiro(print::Canvas& c, const comprovantereq::Roteiro& r);
// The narrow face of the checklists: the first one installed of the faces the forms were made for.
QString fontelista();
