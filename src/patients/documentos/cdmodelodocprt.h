#pragma once
// "Cadastro de Modelos de Documentos": the templates of the patient documents.
#include "platform/ui/janela.h"
#include "patients/documentos/regras/documentos.h"

#include <QDialog>

class QPushButton;
namespace richtext {
class EditorWidget;
}
namespace ui {
class Edit;
}

class Tfrmcadmodeloprontdoc : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmcadmodeloprontdoc(QWidget* parent = nullptr);

protected:
    void abertura() override;

private:
    void ed_codigoExit();
    void btgravarClick();
    void btexcluirClick();
    void btlimparClick();
    void btconsultarClick();

    ui::Edit* ed_codigo;
    ui::Edit* ed_nome;
    richtext::EditorWidget* wp;
    QPushButton* btgravar;
    QPushButton* btexcluir;
    QPushButton* btlimpar;
    QPushButton* btconsultar;
    QPushButton* btsair;
    // The template shown, as read (registro 0: none): its save and delete write only while it holds.
    documentos::Modelo m_lido;
};
