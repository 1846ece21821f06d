#pragma once
// The drug dictionary lookup, with an information panel over the grid.
#include "foundation/consulta.h"

class QPlainTextEdit;

class TFrmconsultadef : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultadef(QWidget* parent = nullptr);

private:
    QPlainTextEdit* mminfo;

public:
    bool painelvisivel() const;

protected:
    void duploclique() override;
    bool eventFilter(QObject* o, QEvent* e) override;
};
