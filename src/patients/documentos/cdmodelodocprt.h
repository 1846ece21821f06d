#pragma once
// "Cadastro de Modelos de Documentos": the templates of the patient documents.
#include <QDialog>

class QPushButton;
namespace richtext {
class EditorWidget;
}
namespace ui {
class Edit;
}

class Tfrmcadmodeloprontdoc : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmcadmodeloprontdoc(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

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
};

// "Consultar Modelos de Documentos": the template lookup.
class QCheckBox;
class QTableWidget;

class TFrmconsultamodeloprontdoc : public QDialog {
    Q_OBJECT
public:
    explicit TFrmconsultamodeloprontdoc(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void lista();
    void btsairClick();

    QTableWidget* DBGrid1;
    richtext::EditorWidget* wp;
    QCheckBox* CheckBox1;
    QPushButton* BitBtn1;
    QPushButton* btsair;
    QList<int> m_registros;
    QStringList m_titulos;
};
