#pragma once
// A patient's external attendances of the last 380 days, with the report of the one double-clicked.
#include "platform/ui/janela.h"
#include <QDialog>
#include <QList>
#include <QVariantMap>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class Tfrmultimosatendclinicoexterno : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmultimosatendclinicoexterno(QWidget* parent = nullptr);

private:
    QLineEdit* ed_pac;
    QLineEdit* ed_nome;
    QLineEdit* ed_per;
    QTableWidget* DBGrid1;
    QPlainTextEdit* mm_qp;
    QPlainTextEdit* mm_hd;
    QPushButton* btsair;

public:
    void FormShow();
    void DBGrid1DblClick();

protected:
    void abertura() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QList<QVariantMap> m_linhas;
};
