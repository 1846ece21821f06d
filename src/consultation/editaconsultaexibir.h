#pragma once
// A read-only view of one past visit: who attended it, its description and its evolution texts under
// banner lines. The visit number comes in the session's retcodigo.
#include "platform/ui/janela.h"
#include <QDialog>
#include <QStringList>
#include <QVariantMap>

class QPushButton;
class QTextEdit;

class Tfrmeditacontasultaexibir : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmeditacontasultaexibir(QWidget* parent = nullptr);

private:
    QPushButton* btsair;
    QTextEdit* mm;

public:
    void FormShow();

protected:
    void abertura() override;
};

// The lines the view shows for a visit row (lower-case column names), for the company `empresa`.
QStringList linhasevolucao(const QVariantMap& visita, const QString& empresa);
