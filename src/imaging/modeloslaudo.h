#pragma once
// The windows around the report templates: the template registry and the choice of a template for
// the report of one requisition and exam. Both open the report text editor.
#include "platform/ui/janela.h"
#include "platform/db/comolida.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CodeField;
class Edit;
}  // namespace ui

class Tfrmcadmodelolaudovideo : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmcadmodelolaudovideo(QWidget* parent = nullptr);

    void btlimparClick();
    void btgravarClick();
    void btexcluirClick();
    void btconsultarClick();
    void bteditarClick();
    void ed_codigoExit();
    void btexameClick();

protected:
    void abertura() override;

private:
    ui::Edit* ed_codigo;
    ui::Edit* ed_nome;
    ui::CodeField* ed_exame;
    QLineEdit* lb_exame;
    QLineEdit* ed_tem;
    QLabel* lb_ult;
    QString m_codigolido;  // the template shown, as read when its code was left
    db::ComoLida m_lido;
};

class Tfrmlaudoexamevideo : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmlaudoexamevideo(QWidget* parent = nullptr);
    void btlaudoClick();
    void btcadastroClick();

private:
    void listamodelos();
    QComboBox* cbmodelo;
};

// Opens the report text editor on a document key with a text (empty: the editor starts empty).
void abreeditor(const QString& chave, const QByteArray& texto, QWidget* pai,
                const std::optional<db::ComoLida>& lido = std::nullopt);
