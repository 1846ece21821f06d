#pragma once
// The image-report layouts: windows that are never shown themselves. The opener sets `ed_req` and
// `ed_exm` (and the session values a layout reads); showing the window modally previews the report,
// and the same object prints it or writes it as a PDF. The report is read afresh at every output; a
// report that does not exist says "Exame sem laudo" and produces nothing.
#include "platform/print/bands.h"

#include <QDialog>
#include <QString>
#include <memory>

class QLineEdit;
struct Dadoslaudo;

class Tfrmimpressaolaudovideo : public QDialog {
    Q_OBJECT
public:
    enum class Modelo {
        L01,
        Lado,
        Ladous,
        Us,
        L02,
        L03,
        L07,
        L10,
        L11,
        L12,
        Mqrt,
        Lumena,
        Keltaweb,
    };
    explicit Tfrmimpressaolaudovideo(Modelo modelo, QWidget* parent = nullptr);
    // The class name under which each layout is opened.
    static QString classe(Modelo modelo);

    // The pages of the report; nothing (after the message) when there is no report.
    std::unique_ptr<print::BandReport> gera();
    // Preview, from which the user prints.
    int exec() override;
    // Reached by name (invokeMethod) from openers that do not link the imaging windows.
    Q_INVOKABLE bool imprime();
    Q_INVOKABLE bool exportapdf(const QString& arquivo);

    Modelo modelo() const { return m_modelo; }

private:
    void montaimagens(print::BandReport& r, const Dadoslaudo& d);
    void montatexto(print::BandReport& r, const Dadoslaudo& d);

    QLineEdit* ed_req;
    QLineEdit* ed_exm;
    Modelo m_modelo;
};

// Registers every layout by its class name.
void registrajanelaslaudo();
