#pragma once
// Prescription paper: the print engine shared by the prescription window, the attendance and
// evolution editors and the certificate window, the workstation's printer settings file
// configreceita.txt, and the line-length aid of the text boxes.
//
// Entry points for the windows' buttons (the telemedicine PDF and e-mail are in telemedicina.h):
//
//   "Imp.Receita" (attendance editor)       imprimereceitaatendimento(receita)
//       receita.copia = Copiareceita::Atendimento; texto = rc2 (or ex2 with exames = true for
//       "Imp.Requisição", with cid/indicacao); imprimedata = op_dt; carimbo = ed_carimbo.
//   "Imp.Receita A4" (no layout of its own)  sessao().papel = "A4"; imprimereceita(receita); clear papel
//   "&Imprimir" (prescription window)       imprimereceitajanela(receita) (DUNAR prints its own layout)
//   evolution editor, certificate window    imprimereceita(receita) with copia Evolucao / Atestado
//   "Margem receituário A5/A4", "Margem A5/A4", "Margem rec. A5/A4"
//                                           margemreceita(Janelareceita::..., a4) -> maxcaracteres, guide bar
//
// imprimereceita() runs the report through configurarelatorioa5 (options dialog, then preview,
// printer or PDF file); montareceita() only fills a report, for callers that render it themselves.
// The texts of the client installations' header and closing blocks are installation data, read from
// estacao.ini, group "receituario": nome, endereco, documentos, responsavel, email, predio, rua,
// fones, rodape.
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;
namespace print {
class Report;
}

// Which window's page is printed: each lays the page out a little differently.
enum class Copiareceita {
    Receita,      // Tfrmreceita, the prescription window (reference layout, header/footer pictures)
    Atendimento,  // Tfrmeditaconsulta4, prescription or exam request
    Evolucao,     // Tfrmeditaconsulta3, exam request
    Atestado,     // Tfrmatestados, certificate
};

// Vertical placement in line feeds, horizontal in leading blanks, and the font.
struct Layoutreceita {
    int lini = 0;           // L_INI: line feeds before anything
    int espaconome = 0;     // ESPACONOME: blanks before the patient-name line
    int qtmargem = 0;       // QTMARGEM: blanks before each text line
    int lnometexto = 0;     // L_NOMETEXTO: line feeds between name and text
    int ltextocarimbo = 0;  // L_TEXTOCARIMBO: the text block is padded up to this many lines
    int espacocarimbo = 0;  // ESPACOCARIMBO: blanks before each stamp line
    int espacodata = 0;     // ESPACODATA: blanks before the city-and-date line
    int ldatacarimbo = 0;   // L_DATACARIMBO: line feeds between date and stamp
    QString fonte = QStringLiteral("Arial");
    int tamfonterec = 11;  // size of the text lines; 0 keeps the font of the name line
    bool operator==(const Layoutreceita&) const = default;
};

// The values of the system parameters (the main window's copies), blank font as "Arial", size 0 as 11.
Layoutreceita layoutparametros();

// The layout of a print: the parameters, replaced by configreceita.txt of the working folder when
// there is one. A file of fewer than eight lines or with a value that is not a whole number is
// reported to the user and the parameters are used: the print always goes on.
Layoutreceita lelayoutreceita(Copiareceita copia, QWidget* parent = nullptr);

// The same over the lines of a settings file, without messages: the layout, or the problem.
struct Leituraconfig {
    std::optional<Layoutreceita> layout;
    QString problema;  // the message for the user when layout is empty
};
Leituraconfig interpretaconfigreceita(const QStringList& linhas, Copiareceita copia, const Layoutreceita& padrao);

// What a window hands to the engine.
struct Receitaimpressa {
    Copiareceita copia = Copiareceita::Receita;
    QString paciente;         // patient name
    QString texto;            // the text box's text; printed as the window's box wraps it
    QString carimbo;          // stamp box, one stamp line per line (lines 1 to 6 printed)
    bool imprimedata = true;  // "Imprimir data da receita" (evolution and certificate always print it)
    bool exames = false;      // attendance editor: the text is the exam request (adds the CID line)
    QString cid;              // attendance editor, exam mode: ed_cd
    QString indicacao;        // attendance editor, exam mode: ed_ind
    int modeloatestado = 0;   // certificate title: 1 "Médico", 2 "Acompanhamento médico", 3 "Aptidão"
};

// The lines of a text as a window's box lays it out (its width and font), one entry per line.
QStringList linhasdacaixa(const QString& texto, int larguraPixels, const QString& fonte, int pixelsFonte);
// The box of each copy.
QStringList linhasdacaixa(const QString& texto, Copiareceita copia);

// Fills the report's events with the page of the prescription, with the layout and pictures read now.
// The paper and margins are the caller's (configurarelatorioa5).
void montareceita(print::Report& relatorio, const Receitaimpressa& receita, QWidget* parent = nullptr);
// Prints through the prescription-paper set-up, on the paper of the session's papel.
void imprimereceita(const Receitaimpressa& receita, QWidget* parent = nullptr);
// "Imp.Receita" of the attendance editor: the omit-date word (rettexto "NAO" or empty), A5 paper, the
// orientation of the installation, then the print.
void imprimereceitaatendimento(const Receitaimpressa& receita, QWidget* parent = nullptr);
// "&Imprimir" of the prescription window at every installation but DUNAR: A4 at MQRT HOSPI, else A5.
void imprimereceitajanela(const Receitaimpressa& receita, QWidget* parent = nullptr);

// Margin buttons: characters a line of the text box may hold and where the guide bars stand (pixels).
enum class Janelareceita { Receita, Atendimento };
struct Margemtexto {
    int maxcaracteres = 0;
    int guia = 0;
    bool operator==(const Margemtexto&) const = default;
};
Margemtexto margemreceita(Janelareceita janela, bool a4);

// A picture placement file (receita_cabec.txt, receita_rodape.txt): four numbers, X1 Y1 X2 Y2 in cm.
// An absent file or a first number of 0 gives `padrao`; a file that cannot be read as four numbers
// gives `padrao` and its problem in `problema`.
QRectF leposicaofigura(const QString& arquivo, const QRectF& padrao, QString* problema = nullptr);
