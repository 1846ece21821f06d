#pragma once
// "Gerar Receituário via certificado digital": the physician's PDF model of the chosen kind copied to a
// working file and opened in the signing program, the patient's and physician's data offered for
// copying, and the signed "receita.pdf" mailed to the patient.
//
// Workstation settings (estacao.ini, group "receitadigital"): assinador, the signing program (empty
// by default: nothing is started until it is set); modelos, the folder of the model copies ("modelos"
// in the working folder when absent).
#include "platform/ui/janela.h"
#include <QDateTime>
#include <QDialog>

class QPushButton;
class QTextEdit;
namespace ui {
class Edit;
}

namespace receitadigital {
// Writes the model of `tipo` (of the session's professional, else the default) into the models folder
// under the stem of `nome` and starts the signing program on it. Returns the file written (empty when
// none); messages go to the user.
QString abremodelo(const QString& tipo, const QString& nome, QWidget* parent = nullptr);
}  // namespace receitadigital

class Tfrmgerareceitadigital : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmgerareceitadigital(QWidget* parent = nullptr);

    void abre();
    void btgravarClick();

protected:
    void abertura() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void lb_emailExit();

    ui::Edit *nm, *endere, *lb_email, *md, *lb_mat, *ed_medico, *dt;
    QTextEdit* rc2;
    QPushButton *BitBtn12, *BitBtn1, *BitBtn8, *BitBtn2, *BitBtn3;
    QPushButton *BitBtn4, *BitBtn5, *BitBtn6, *BitBtn7, *BitBtn9;
    QPushButton *btgravar, *btsair;
    QString m_datacopiada;  // "S" once the date was copied since the last sending
    QDateTime m_aberta;     // "receita.pdf" must be saved after this
};
