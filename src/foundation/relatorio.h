#pragma once
// The page set-ups and page headers shared by every report layout.
#include <QString>
#include <QStringList>

class QWidget;
namespace print {
class Report;
class Canvas;
}  // namespace print

// A4 report: 1 cm margins (the left one from the session's margemesq), paper papelrel or "A4",
// landscape when orientacao is "P"; then the options dialog and the preview or printing chosen there.
void configurarelatorioa4(print::Report& relatorio, QWidget* parent = nullptr);
// Prescription paper: margins 0 but the left one, A5 (A4 when papel says "A4"; any other papel keeps
// the paper); then runs like the A4 set-up.
void configurarelatorioa5(print::Report& relatorio, QWidget* parent = nullptr);

// A report of fixed-column lines, one a line, under the standard page header on every page, run through
// the A4 set-up (the caller sets the session's orientacao first).
void relatoriolinhas(const QString& titulo, const QString& colunas, const QString& subtitulo, const QStringList& linhas,
                     QWidget* parent = nullptr);

// The standard page header: company, product line, page x of y, title, user and date, subtitle and
// the column line, leaving the font at "Courier new" 8.
void cabecalhorelatorio(print::Canvas& relatorio, const QString& titulo, const QString& colunas,
                        const QString& subtitulo);
// The same with the company's address line under the first line.
void cabecalhorelatorioendereco(print::Canvas& relatorio, const QString& titulo, const QString& colunas,
                                const QString& subtitulo);
