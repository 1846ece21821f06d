#pragma once
// The insurer guide layouts. Each is opened by its class name (registrajanelasguias) and filled
// through its value places by name; see guia.h for how a layout prints.
#include "guides/guia.h"

class QLineEdit;
class QPlainTextEdit;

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

// TISS consultation guide of the billable line whose register is in the session's retcodigo.
class Tfrmrelguiaconsulta : public guia::Layout {
    Q_OBJECT
public:
    explicit Tfrmrelguiaconsulta(QWidget* parent = nullptr);

protected:
    void antesimprimir() override;
};

// TISS internment request guide (boxes 1 to 54), filled entirely by its opener.
class Tfrmguiasolicinternacao : public guia::Layout {
    Q_OBJECT
public:
    explicit Tfrmguiasolicinternacao(QWidget* parent = nullptr);
};

// The internment guide of the state servants' plan PLAMTA (IAPEP).
class Tfrmplamta : public guia::Layout {
    Q_OBJECT
public:
    explicit Tfrmplamta(QWidget* parent = nullptr);
};

// The internment guide of the municipal servants' plan PLANTE (IPMT).
class Tfrmplante : public guia::Layout {
    Q_OBJECT
public:
    explicit Tfrmplante(QWidget* parent = nullptr);
};

// The IAPEP plan's form for an urgency attendance; its heading lines n1 to n4 come from the opener
// (cabecalhoguia), the stamp lines md1 to md4 too.
class Tfrmiapepsaude : public guia::Layout {
    Q_OBJECT
public:
    explicit Tfrmiapepsaude(QWidget* parent = nullptr);
};

// The picture file a plan's heading prints, named in the workstation settings ("guias/logoplamta",
// "guias/logoplante"); none prints none.
QImage logoguia(const QString& chave);

// Registers the layouts and the guide printing desk by class name.
void registrajanelasguias();
