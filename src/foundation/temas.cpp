/*
 * Themes come from two sources: a fixed table of palettes, each filled into one style-sheet
 * template, and .qss files in the skin folder under the current directory. nomes lists both
 * sources, and folha resolves a name to sheet text, built-ins winning over files of the same name.
 * aplica installs the sheet application-wide and records the name in g_atual, which atual reports.
 */
#include "foundation/temas.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace temas {
namespace {

// The name of the theme last applied with a non-empty sheet; it is empty after a failed or empty
// lookup.
QString g_atual;

struct Paleta {
    const char* nome;
    const char* fundo;
    const char* texto;
    const char* botao;
    const char* textoBotao;
    const char* destaque;
    const char* campo;
};

// Background, text, button, button text, highlight, field.
const Paleta kPaletas[] = {
    {"AlterMetro (internal)", "#f3f3f3", "#202020", "#2b78c5", "#ffffff", "#1e5a96", "#ffffff"},
    {"Blue Shadows (internal)", "#d6e2f0", "#10223a", "#3d6ea5", "#ffffff", "#244b78", "#f4f8fc"},
    {"Office2013 Blue (internal)", "#ffffff", "#262626", "#dfe9f5", "#1f3d66", "#2a579a", "#ffffff"},
    {"WEB2 (internal)", "#eef3f7", "#1b2b36", "#79a7c9", "#0e2233", "#4a86b4", "#ffffff"},
    {"Notes Sport (internal)", "#e9efe4", "#1d2a16", "#6f9a4b", "#ffffff", "#4c7330", "#fbfdf8"},
    {"Moonlight (internal)", "#2b2f36", "#e6e6e6", "#454c57", "#f0f0f0", "#6a8fbf", "#363b43"},
    {"Notes Leather (internal)", "#e8dccb", "#3a2614", "#8b5a2b", "#fff6ea", "#6b4220", "#fbf6ee"},
    {"Notes Wood (internal)", "#eadfc8", "#33240f", "#a67b45", "#ffffff", "#7d5a2c", "#fdf9f0"},
    {"Topaz (internal)", "#f6efd9", "#3b2f0b", "#c99a2e", "#2b2005", "#a87c16", "#fffdf5"},
    {"Notes Plastic (internal)", "#e4e8ec", "#20262c", "#9aa8b6", "#111820", "#5d7186", "#ffffff"},
};

QString deUmaPaleta(const Paleta& p)
{
    // %1 to %6 follow the field order. %5, the highlight, also draws borders, hover backgrounds
    // and selections, and disabled buttons use the same fixed greys in every palette.
    return QStringLiteral(
               "QDialog, QMainWindow { background: %1; color: %2; }"
               "QLabel, QCheckBox, QRadioButton, QGroupBox { color: %2; }"
               "QPushButton, QToolButton { background: %3; color: %4; border: 1px solid %5; border-radius: 3px;"
               " padding: 4px 10px; }"
               "QPushButton:hover, QToolButton:hover { background: %5; }"
               "QPushButton:disabled, QToolButton:disabled { background: #c8c8c8; color: #7a7a7a; }"
               "QLineEdit, QTextEdit, QPlainTextEdit, QComboBox, QSpinBox, QDateEdit { background: %6; color: %2;"
               " border: 1px solid %5; }"
               "QTableView, QListView, QTreeView { background: %6; color: %2; selection-background-color: %5; }"
               "QTabBar::tab:selected { background: %3; color: %4; }"
               "QMenuBar, QMenu { background: %1; color: %2; }"
               "QMenu::item:selected, QMenuBar::item:selected { background: %5; color: #ffffff; }")
        .arg(QLatin1String(p.fundo), QLatin1String(p.texto), QLatin1String(p.botao), QLatin1String(p.textoBotao),
             QLatin1String(p.destaque), QLatin1String(p.campo));
}

// Resolved against the current directory at call time, so changing that directory moves the folder
// searched.
QString pastaskin() { return QDir::current().absoluteFilePath(QStringLiteral("skin")); }

}  // namespace

QStringList nomes()
{
    QStringList r;
    for (const Paleta& p : kPaletas)
        r << QString::fromLatin1(p.nome);
    const QDir skin(pastaskin());
    // Sorted by file name, with chopped(4) dropping ".qss". A file that shares a built-in name is
    // listed twice, but folha always returns the built-in.
    for (const QString& f : skin.entryList({QStringLiteral("*.qss")}, QDir::Files, QDir::Name))
        r << f.chopped(4);
    return r;
}

QString folha(const QString& nome)
{
    for (const Paleta& p : kPaletas)
        if (nome == QLatin1String(p.nome))
            return deUmaPaleta(p);
    // A name with a slash, a backslash or a leading dot is refused before any path is built, so
    // only files directly inside skin are read.
    if (nome.isEmpty() || nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) ||
        nome.startsWith(QLatin1Char('.')))
        return QString();
    QFile f(QDir(pastaskin()).absoluteFilePath(nome + QStringLiteral(".qss")));
    // A missing or unreadable file gives "", which aplica treats as no theme.
    if (f.open(QIODevice::ReadOnly))
        return QString::fromUtf8(f.readAll());
    return QString();
}

void aplica(const QString& nome)
{
    const QString f = folha(nome);
    // An empty sheet (unknown name, unreadable or empty file) clears the recorded name and still
    // replaces whatever sheet was in force.
    g_atual = f.isEmpty() ? QString() : nome;
    // Without a QApplication only the name is recorded.
    if (qApp)
        qApp->setStyleSheet(f);
}

QString atual() { return g_atual; }

}  // namespace temas
