#pragma once
// The live capture window: the picture of the capture device, still frames grabbed into twenty slots and
// into files under "videos", AVI clips with sound, and the hand-over of the frames to the captured
// images window. The capture desk fills the ed_* fields, shows it modally and frees it.
#include "platform/ui/janela.h"
#include "imaging/regras/imagemvideo.h"

#include <QDialog>
#include <QString>
#include <array>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace video {
class Captura;
class TelaVideo;
}  // namespace video

class Tcapturavideograbber : public ui::Janela {
    Q_OBJECT
public:
    explicit Tcapturavideograbber(QWidget* parent = nullptr);
    ~Tcapturavideograbber() override;

private:
    // Filled by the opener.
    QLineEdit* ed_mat;     // hidden
    QLineEdit* ed_req;     // hidden
    QLineEdit* ed_ex;      // hidden
    QLineEdit* ed_exame;   // read-only
    QLineEdit* ed_pac;     // read-only: "Rq: " + requisition + " " + patient name
    QLineEdit* ed_medico;  // hidden
    QLineEdit* ed_data;    // hidden: server date at show
    QLineEdit* ed_hora;    // hidden: server time at show

    video::TelaVideo* tela;
    QWidget* painel;       // the controls; a right press grabs
    QLabel* ultimaimagem;  // the last grabbed frame
    QLabel* lb_qtd;        // counter, two digits
    QLabel* lb_f5;
    QPushButton* Button1;
    QPushButton* cp;
    QPushButton* Button3;
    QPushButton* CancelBtn;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QLineEdit* input;
    QGroupBox* RadioGroup2;
    QButtonGroup* tamanhos;
    QCheckBox* CheckBox6;
    QCheckBox* op_fica;

public:
    video::Captura* vd;
    // Read and changed by the captured images window while it is open over this one.
    Imagens imagens;  // slot n is index n - 1; empty: no frame
    int qtdimagens = 0;
    std::array<QString, QTD_IMAGENS> laudoimagem;
    std::array<QString, QTD_IMAGENS> exameimagem;
    // The stored image row as read when the capture opened (empty: none); the store writes over it only.
    std::optional<db::ComoLida> lidoimagens;
    int nrvideo = 1;

    void capturaimagem();
    void cpClick();
    void Button3Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void aplicatamanho();
    void op_ficaClick();

    // The AVI file of recording `numero`: "videos/" + requisition + "_" + caption + "_" + exam + "_" + n
    // + ".avi", the caption keeping only letters, digits and "_".
    QString arquivovideo(int numero) const;

    // Closing ends a recording (the clip is finished) and the live picture.
    void done(int r) override;

protected:
    void abertura() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool m_iniciada = false;
    void falhavideo();
    void recarrega();
    void mostracontador();
};

// "Vídeo não configurado"
QString msgvideonaoconfigurado();
// "Número de imagens excede a quantidade permitida por exame"
QString msglimiteimagens();
