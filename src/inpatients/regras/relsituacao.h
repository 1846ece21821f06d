#pragma once
// The census report: the accommodations with the stay in each, as a list by bed, a list by hospital
// unit or the ward's sheet with the three shifts, optionally followed by the summary of inpatients
// by city, profession, insurer and insurer plus city. Built as fixed-width lines for Courier.
#include <QList>
#include <QString>

enum class OrdemRelSituacao { Prontuario, Alfabetica, Admissao, Acomodacao, Posto, Unidade };

struct OpcoesRelSituacao {
    OrdemRelSituacao ordem = OrdemRelSituacao::Alfabetica;
    bool planilha = false;   // "Somente a Planilha"
    bool saltaposto = true;  // "Salta Página por posto": the sheet starts a page per cost centre
    bool todas = false;      // "Todas as Acomodações"
    bool resumo = false;     // "Resumo"
    QString convenio;        // insurer code, or empty for every insurer
};

// A printed line; `novapagina` begins a new page before it.
struct LinhaRelSituacao {
    QString texto;
    bool negrito = false;
    bool novapagina = false;
};

struct RelSituacao {
    enum class Forma { Censo, Planilha, Unidade } forma = Forma::Censo;
    QString titulo, colunas, subtitulo;
    bool paisagem = true;
    double fonte = 9;  // body font size, Courier New
    QList<LinhaRelSituacao> linhas;
};

RelSituacao montarelsituacao(const OpcoesRelSituacao& o);

// The printed state code of a bed ("VG  " ...), "" for an unknown state.
QString codigoestadorel(const QString& lt_estado);
// An insurer's name by its code (zero-filled to 2); nothing when there is none.
bool leconveniorel(const QString& codigo, QString& nome);
