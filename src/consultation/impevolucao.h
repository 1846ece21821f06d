#pragma once
// The attendance editor's evolution printout: the patient's stored visits of one day or of a period,
// one block per visit with its date line, description and headed sections, on landscape A4.
#include <QDate>
#include <QFont>
#include <QList>
#include <QString>

class QWidget;
namespace print {
class Report;
}

struct OpcoesEvolucao {
    QString mat;       // patient code
    QString nomepac;   // patient name
    QString endereco;  // the editor's address line
    QString fone;      // the editor's phone line
    QString ident;     // the editor's identity text
    // A period (both days included) when true; otherwise the visits of `inicio` alone.
    bool periodo = true;
    QDate inicio;
    QDate fim;
    // Font and width in pixels of the box whose wrapping the sections keep.
    QFont fonte;
    int largura = 849;
};

struct VisitaEvolucao {
    QDate data;
    QString hora;
    QString nomemedico;
    QString cr;
    QString convenio;
    QString descricao;
    // hp_cqp, hp_chd, hp_cantfam, hp_cantpes, hp_cexg, hp_cexl, hp_cdt, as plain text.
    QString secoes[7];
};

// The visits to print, newest day first; only the logged physician's own when the history is
// restricted. Visits whose physician or insurer has no registry row are printed with those blank.
QList<VisitaEvolucao> visitasevolucao(const OpcoesEvolucao& opcoes);
// Fills the report's page header and body.
void montaimpevolucao(print::Report& rel, const OpcoesEvolucao& opcoes, const QList<VisitaEvolucao>& visitas);
// Reads the visits and prints them through the A4 set-up, in landscape.
void imprimeevolucao(const OpcoesEvolucao& opcoes, QWidget* parent);
