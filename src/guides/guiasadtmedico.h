#pragma once
#include "guides/guia.h"

// TISS SP/SADT guide, earlier numbering (boxes 1 to 89): the consultation's billable line of
// `ed_registro`, the exams of `exames` (one per line, each followed by quantity "1"), the CID of
// `qrlCIDPrincipal` and the indication of `motivo`; the requesting professional is the user's.
class Tfrmguiasadtmedico : public guia::Layout {
    Q_OBJECT
public:
    explicit Tfrmguiasadtmedico(QWidget* parent = nullptr);
    // An exam line as the list prints it: padded to 70 characters (a longer one kept up to 115), then "1".
    static QString linhaexame(const QString& exame);

protected:
    void antesimprimir() override;
};
