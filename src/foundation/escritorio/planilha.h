#pragma once
// A shared sheet ("CONS": the consulting rooms' scale, "PART": the private price table), chosen by
// the word in the session's retcodigo. Everyone reads it; only administrators save it.
#include "platform/ui/janela.h"
#include "platform/db/comolida.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QPushButton;
namespace richtext {
class EditorWidget;
}

class Tfrmplanilha : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmplanilha(QWidget* parent = nullptr);

private:
    QPushButton* btsair;
    QPushButton* btgravar;
    richtext::EditorWidget* editor;
    QComboBox* cbcor;
    QComboBox* cbestilo;

public:
    void FormShow();
    void btgravarClick();
    // Width in pixels the text is laid out in: the page's, less its margins, at the zoom.
    int larguradapagina() const;

    // The page every sheet is shown and printed on: A4 portrait, margins in twips.
    static constexpr double kMargemSuperior = 1440;
    static constexpr double kMargemInferior = 1440;
    static constexpr double kMargemEsquerda = 720;
    static constexpr double kMargemDireita = 1701;

protected:
    void abertura() override;

private:
    void ajustapagina();
    void mostralargura();
    QString modo;
    bool lido = false;    // the stored text was read: only then may it be saved over
    db::ComoLida m_lida;  // the stored sheet as read or last written here
};
