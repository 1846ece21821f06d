#pragma once
// "Documentos do Paciente": documents written about a patient, usually from a template whose
// placeholders take the patient's and the physician's data, stored in the patient's record.
#include "platform/ui/janela.h"
#include "patients/documentos/regras/documentos.h"

#include <QDialog>
#include <QVariantMap>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
namespace richtext {
class EditorWidget;
}
namespace ui {
class Edit;
}

class Tfrmdocpront : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmdocpront(QWidget* parent = nullptr);

protected:
    void abertura() override;

private:
    void ed_prtExit();
    void lista();
    // Loads the template of that number into the editor with its placeholders replaced; a number
    // that is "0" or names no template leaves the editor as it is.
    void carregamodelo(const QString& numero);
    void btmodelosClick();
    void btgravarClick();
    void btimprimirClick();
    void btlimparClick();

    ui::Edit* ed_prt;
    QLineEdit* ed_pac;
    QTableWidget* DBGrid1;
    richtext::EditorWidget* wp;
    richtext::EditorWidget* wp1;
    QGroupBox* gbcampos;
    QListWidget* lbcampos;
    QPushButton* btmodelos;
    QPushButton* btgravar;
    QPushButton* btimprimir;
    QPushButton* btimprimegrava;
    QPushButton* btlimpar;
    QPushButton* btcampos;
    QPushButton* btsaircampos;
    QPushButton* btsair;
    QVariantMap m_paciente;
    QVariantMap m_medico;
    QList<documentos::Documento> m_documentos;
};
