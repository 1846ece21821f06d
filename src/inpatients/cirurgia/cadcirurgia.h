#pragma once
// The surgery booking editor: a new booking, or one altered, confirmed with its room and team, or
// closed, as the agenda asks through the hidden edits ed_fazer and ed_reg.
#include "platform/ui/janela.h"
#include <QDialog>
#include <QList>
#include <QVariantMap>

struct CodigoCatalogo;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class DateField;
class Edit;
class TimeField;
}  // namespace ui

class Tfrmcadcirurgia : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmcadcirurgia(QWidget* parent = nullptr);

    void btgravarClick();
    void btincClick();
    void btlimparClick();

protected:
    void abertura() override;

private:
    void FormShow();
    void ed_codigoExit();
    void ed_nomeExit();
    void ed_dataExit();
    void ed_dtnascExit();
    void ed_horaExit();
    void ed_hiExit();
    void ed_hfExit();
    void ed_duracaoExit();
    void ed_diag1Exit();
    void ed_prontExit();
    // Zero-fills a code, reads its row and shows its name, or the text when missing (emptying the code).
    void buscacodigo(ui::Edit* campo, const CodigoCatalogo& codigo, ui::Edit* rotulo);
    void pesquisa(const QString& classe, ui::Edit* campo);
    // An optional time field: a typed time must be valid, else it is emptied.
    void validatempo(ui::TimeField* campo);
    void contahoras();
    bool modoequipe() const;
    QString hojetexto() const;

    ui::Edit *ed_codigo, *ed_nome, *ed_fone, *ed_conv, *ed_proced, *ed_medico, *ed_proced2, *ed_diag1, *ed_anest,
        *ed_acomod, *ed_aux, *ed_ins, *ed_circulante, *ed_pront, *ed_reg, *ed_fazer;
    ui::Edit *lb_conv, *lb_proced, *lb_medico, *lb_proced2, *lb_diag, *lb_anest, *lb_acomod, *lb_pront;
    ui::DateField *ed_data, *ed_dtnasc;
    ui::TimeField *ed_hora, *ed_hi, *ed_hf, *ed_duracao;
    QPlainTextEdit* Memo1;
    QRadioButton *op_sanguesim, *op_sanguenao, *op_opmesim, *op_opmenao, *op_videosim, *op_videonao, *op_utisim,
        *op_utinao, *op_resim, *op_renao, *op_musim, *op_munao;
    QRadioButton* op_sala[10];
    QRadioButton *op_ele, *op_urg, *op_a[6], *op_p[3], *op_pot[3];
    QGroupBox *prt, *local, *carater, *anestesia, *porte, *conta, *equipe;
    QPushButton *btgravar, *btinc, *btlimpar, *btsair, *bt, *SpeedButton3, *pesqconv, *pesqproced, *pesqmedico, *sp,
        *SpeedButton2, *SpeedButton4, *SpeedButton5, *sp1;
    QList<QWidget*> m_extras;  // the time fields and their labels
    QVariantMap m_lida;        // the booking being edited as it was read
    bool m_aberta = false;
};
