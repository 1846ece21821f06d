#pragma once
// "Cadastro dos Medicamentos do Receituário": the clinic's list of medications for prescriptions.
#include "platform/ui/janela.h"
#include "prescriptions/regras/receitas.h"

#include <QDialog>
#include <optional>

class QPlainTextEdit;
class QPushButton;
namespace ui {
class Edit;
}

class Tfrmmedreceituario : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmmedreceituario(QWidget* parent = nullptr);

protected:
    void abertura() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ed_codigoExit();
    void btgravarClick();
    void btlimparClick();
    void btexcluirClick();
    void btconsultarClick();
    void preenche(const receita::Medicamento& m);
    // Shows the medication of `codigo` as it stands now (cleared when gone). Throws db::DbError.
    void recarrega(const QString& codigo);
    // The medication shown, as read: its save and delete write only while it still holds.
    std::optional<receita::Medicamento> m_lido;

    ui::Edit *ed_codigo, *ed_nome, *ed_grupo, *ed_quimico, *ed_contra, *ed_efeitos, *ed_viauso, *ed_laborat;
    QPlainTextEdit *ed_bulario, *ed_posologia;
    QPushButton *btgravar, *btexcluir, *btlimpar, *btconsultar, *btsair;
};
