#pragma once
// The anaesthesia sheets printed from the attendance editor's guide tab: the pre-anaesthetic
// evaluation and, in termoanest.h, the informed-consent term. One A4 page each: the company heading,
// the title, a framed box with the patient's identification, and the text in a box that does not
// grow (what does not fit is not printed).
#include <QString>
#include <QStringList>

namespace print {
class Report;
}

// What both sheets share.
struct Folhaanestesia {
    QString n1, n2, n3, n4;  // company heading
    QString pac, data, nasc, sexo;
    QStringList TX1;  // the text, line by line
};

// The heading lines of the guides: the session's company, except at the installation whose own
// heading is printed (its lines are installation settings).
void cabecalhoguia(QString& n1, QString& n2, QString& n3, QString& n4);

class Tfrmavpreanestesica : public Folhaanestesia {
public:
    QString md1, md2, md3;  // the physician's stamp lines at the foot
    void monta(print::Report& relatorio) const;
    // Straight to the printer; false (and told) when it could not print.
    bool imprime() const;
};
