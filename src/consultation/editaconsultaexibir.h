#pragma once
// A read-only view of one past visit: who attended it, its description and its evolution texts under
// banner lines. The visit number comes in the session's retcodigo.
#include <QDialog>
#include <QStringList>
#include <QVariantMap>

class QPushButton;
class QTextEdit;

class Tfrmeditacontasultaexibir : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmeditacontasultaexibir(QWidget* parent = nullptr);

private:
    QPushButton* btsair;
    QTextEdit* mm;

public:
    void FormShow();

protected:
    void showEvent(QShowEvent* e) override;
};

// The lines the view shows for a visit row (lower-case column names), for the company `empresa`.
QStringList linhasevolucao(const QVariantMap& visita, const QString& empresa);
