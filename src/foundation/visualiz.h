#pragma once
// The preview of a fixed-column text report: reads the text file named by the session's
// arqrelatorio and shows it page by page, from where the user may print it. Everything happens
// while the window is created, as its callers expect: create it, and it is done when created.
#include "platform/print/report.h"

#include <QDialog>
#include <QStringList>

namespace print {
class PreviewWidget;
}

class Tfrmvisualiza : public QDialog {
    Q_OBJECT
public:
    // `largura`: longest line shown (the written results' stamp lines stand far to the right).
    explicit Tfrmvisualiza(QWidget* parent = nullptr, int largura = larguracampo);
    ~Tfrmvisualiza() override;

    // Longest line shown; the rest of a longer line is left out.
    static constexpr int larguracampo = 134;

    // The report's lines as previewed.
    QStringList linhas;

private:
    // The preview (null when the file could not be read).
    print::PreviewWidget* visualizacao = nullptr;

public:
    // The page layout of the preview, for a list of lines.
    static void montarelatorio(print::Report& relatorio, const QStringList& linhas);
    // The lines of a report text, each cut to `largura` characters.
    static QStringList lelinhas(const QString& texto, int largura = larguracampo);

private:
    bool carrega();

    int m_largura = larguracampo;

    print::Report m_relatorio;
};
