#pragma once
// The TISS SP/SADT guide of an exam requisition: the requisition whose number is in the session's
// retcodigo when the guide is generated, five exam lines a page (see frontdesk/regras/guiasadtreq.h).
#include "guides/guia.h"
#include "frontdesk/regras/guiasadtreq.h"

class Tfrmguiasadtreq : public guia::Layout {
    Q_OBJECT
public:
    explicit Tfrmguiasadtreq(QWidget* parent = nullptr);
    // The placeholder an unfilled line keeps in a column of `largura` characters.
    static QString preencher(int largura) { return QString(largura, QLatin1Char('_')); }

protected:
    void antesimprimir() override;
    int paginas() const override;
    void pagina(int n) override;

private:
    guiasadtreq::Guia m_guia;
};
