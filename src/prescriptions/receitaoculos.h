#pragma once
// "Receita de Óculos": the lens values of both eyes, stored as a prescription of the patient ("R" row of
// cdreceitaexame) and printed on A5 from a template with tags. The opener fills ed_pac, ed_nome,
// ed_medicocod, ed_medico .. ed_medico3 and ed_reg; nothing is handed back.
#include "platform/ui/janela.h"
#include "prescriptions/regras/oculos.h"

#include <QDialog>
#include <QTextDocument>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Tfrmreceitaoculos : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmreceitaoculos(QWidget* parent = nullptr);

    void btgravarClick();
    void BitBtn13Click();
    void BitBtn1Click();

    // The print template with its tags, as RTF.
    static QByteArray modeloimpressao();
    // The template filled with the window's values on its page (A5), ready for the preview.
    std::unique_ptr<QTextDocument> documentoimpressao() const;

protected:
    void abertura() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    oculos::Receita receita() const;

    QLineEdit *ed_pac, *ed_nome, *ed_medicocod, *ed_medico, *ed_medico1, *ed_medico2, *ed_medico3, *ed_reg;
    QLineEdit *ed_dp_od, *ed_dp_oe;
    QComboBox *ed_rec_oculos_od, *ed_rec_oculos_oe, *ed_rec_oculos_odcil, *ed_rec_oculos_oecil;
    QComboBox *ed_rec_oculos_odeixo, *ed_rec_oculos_oeeixo, *ed_rec_oculos_adicao, *ed_lente;
    QPlainTextEdit *ed_medicacao, *mm;
    QPushButton *btgravar, *BitBtn13, *BitBtn1, *btsair;
    // The template as it was when the window was shown, so each print starts unfilled.
    QByteArray m_modelo;
};
