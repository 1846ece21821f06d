#pragma once
// "Cadastro de Receitas / exames solicitados": the registry of prescription and exam-request
// templates. New templates take the type of the hidden `tipo` ("R" unless the opener sets another).
#include "platform/db/comolida.h"

#include <QDialog>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class Formaarmazenada;
namespace ui {
class Edit;
}
namespace receita {
struct Modelo;
}

class Tfrmcadreceitas : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmcadreceitas(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ed_codigoExit();
    void btgravarClick();
    void btexcluirClick();
    void btlimparClick();
    void btconsultarClick();
    void btcodigosClick();
    // The template of a code, when this user may reach it (own templates only with rpinss "S").
    std::optional<receita::Modelo> acha(const QString& codigo);
    void preenche(const receita::Modelo& m);

    ui::Edit *ed_codigo, *ED_NOME, *ed_doc;
    QTextEdit* texto;
    Formaarmazenada* m_forma;
    QPlainTextEdit* Memo1;
    QLabel* tipo;
    QPushButton *btgravar, *btexcluir, *btlimpar, *btconsultar, *btsair, *btcodigos;
    // The template on screen as read: a save rewrites it only while it still holds that.
    QString m_lidocodigo;
    db::ComoLida m_lido;
};
