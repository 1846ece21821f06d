#pragma once
#include "guides/guia.h"

// TISS SP/SADT guide, later numbering (boxes 1 to 68): five procedure lines and the insurer's logo.
class Tfrmguiasadtmedico3 : public guia::Layout {
    Q_OBJECT
public:
    explicit Tfrmguiasadtmedico3(QWidget* parent = nullptr);
    // The fill-in line an unfilled cell keeps.
    static QString preencher(int largura);

protected:
    void antesimprimir() override;
};
