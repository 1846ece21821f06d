#pragma once
// The accommodation lookup, a configuration of the lookup dialog; the list of open stays is pacinter.h.
#include "foundation/consulta.h"

class QLineEdit;

// Every accommodation by display order, searched by name; the free count beside the list.
class TFrmconsultaacomod : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultaacomod(QWidget* parent = nullptr);

private:
    QLineEdit* ed_ac;

protected:
    void mostrou() override;
    void ativa() override;
};
