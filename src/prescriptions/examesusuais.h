#pragma once
// "Exames Usuais": a fixed checklist of exams and the physician's own list ("Meus Exames "); closing
// hands the names of everything checked back in rettexto, one per line: the physician's items first,
// then the fixed boxes in their order. The physician's list is edited in place ("Editar meus exames").
#include "platform/ui/janela.h"
#include <QDialog>
#include <QList>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class Tfrmexamesusuais : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmexamesusuais(QWidget* parent = nullptr);

    void btsairClick();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void abertura() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void carregameus(const QStringList& exames);
    void tdClick();

    QList<QCheckBox*> m_caixas;  // the fixed boxes in the order they are handed back
    QList<QCheckBox*> m_prenatal;
    QCheckBox* td = nullptr;
    QListWidget* exm;
    QGroupBox* exx;
    QPlainTextEdit* ee;
    QPushButton *BitBtn1, *BitBtn2, *btsair;
};
