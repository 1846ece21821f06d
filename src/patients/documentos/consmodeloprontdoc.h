/*
 * Declares the template lookup window: a grid of templates with an optional physician filter and a
 * read-only preview, whose choice is reported through the session.
 */
#pragma once
// "Consultar Modelos de Documentos": the template lookup.
#include "platform/ui/janela.h"
#include <QDialog>

class QCheckBox;
class QPushButton;
class QTableWidget;
namespace richtext {
class EditorWidget;
}

class TFrmconsultamodeloprontdoc : public ui::Janela {
    Q_OBJECT
public:
    explicit TFrmconsultamodeloprontdoc(QWidget* parent = nullptr);

protected:
    void abertura() override;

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
