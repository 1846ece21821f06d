#pragma once
// "Consultar Modelos de Documentos": the template lookup.
#include <QDialog>

class QCheckBox;
class QPushButton;
class QTableWidget;
namespace richtext {
class EditorWidget;
}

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
