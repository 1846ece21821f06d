#pragma once
// The exam requisitions and SUS guides that the evolution and procedure editors print on the text
// device: fixed layouts of rows and leading blanks for pre-printed forms and plain paper. The editors
// gather what a sheet prints into a Folha at the moment of printing; the layouts only write it.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
namespace print {
class TextDevice;
}

namespace requisicoes {

struct Folha {
    // Both kinds.
    QString nome;         // the editor's patient header, name first
    QStringList carimbo;  // the stamp box's lines
    // Requisitions.
    QString convenio;    // the insurer's name
    QStringList exames;  // "Exame Complementar" as the box shows it
    QDate hoje;          // the workstation's date, written in words
    // SUS guides.
    QString usuario;       // the logged user's code
    QString cdatend;       // the visit's ambulatory account
    QString data, hora;    // of the visit
    QStringList queixa;    // "Queixa Principal"
    QStringList historia;  // "H. D. Atual"
    QStringList exame;     // "Exame Físico"
    QString cid, nomecid;
    QString procedimento, nomeprocedimento;
    bool matricial = true;  // the procedure editor's "Matricial " box; the evolution editor has none
    double prm17 = 0;       // extra top lines of the second guide layout
    // The patient's registry row, read when printing.
    QString endereco, bairro, cidade, uf, cep;
    QDate nascimento;
};

// The layout a code of "Código do Modelo para Laudos" prints; empty for a code without one.
QString requisicaodocodigo(const QString& prm15);
QString guiasusdocodigo(const QString& prm15);
// The evolution editor's own requisition, for the hospital whose company name starts so.
inline constexpr const char* kRequisicaoHospital = "requisicaocx";
bool usarequisicaohospital(const QString& emprazao);

// Typeface of a layout ("requisicao01".."requisicaocx", "guiasus01".."guiasus05").
QString fonte(const QString& layout);
// Writes the layout's rows on a device already begun in its typeface.
void escreve(const QString& layout, print::TextDevice& d, const Folha& f);

// What an editor window shows, read by the names of its controls (both editors name them alike).
// Text boxes give their lines as a box `largura` pixels wide shows them in Courier New 9.
Folha folhadajanela(const QWidget& janela, double largura);

// Fills the patient's address and birth date from the registry row of the patient `mat`.
void lepaciente(Folha& f, const QString& mat);

// Prints a layout on the system printer: with no printer, the user is told and nothing is printed.
// False when nothing was printed.
bool imprime(const QString& layout, const Folha& f, QWidget* pai = nullptr);

// Where finished jobs go instead of the printer (a printer stand-in for tests and tools); empty sends
// them to the system printer.
std::function<bool(print::TextDevice&)>& destino();

}  // namespace requisicoes
