#pragma once
// "Evolução Modelo II": the whole evolution as one text, at the installations that write it so.
#include <QWidget>

namespace ui {
class Memo;
}

class Abamodelo2 : public QWidget {
    Q_OBJECT
public:
    explicit Abamodelo2(QWidget* parent = nullptr);
    QString texto() const;
    void mostra(const QString& texto);
    void somenteleitura(bool sim);

private:
    ui::Memo* ed_tudo;
};
