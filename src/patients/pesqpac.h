#pragma once
// Patients that may be the one being registered (same initials and birth date).
#include "foundation/consulta.h"

class QLineEdit;
class QPushButton;

class TFrmconsultapacrepetido : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultapacrepetido(QWidget* parent = nullptr);

private:
    QPushButton* btnenhum;

public:
    // How many patients have those initials and birth date. Throws db::DbError.
    static int semelhantes(const QString& iniciais, const QDate& dtnas);

    void btnenhumClick();

protected:
    void mostrou() override;
    void ativa() override;

private:
    // The registry's initials (`iniciais` of the name) and birth date (dd/MM/yyyy) that are listed,
    // set by name by the opener.
    QLineEdit* ed_iniciais;
    QLineEdit* ed_dtnas;
};
