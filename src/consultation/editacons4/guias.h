#pragma once
// "GUIAS": the insurer guides (their header fields), the pre-anaesthetic evaluation and the consent
// term sheets, and the history of the guides printed for the patient.
#include "consultation/editacons4/comum.h"
#include "consultation/frmavpreanest.h"
#include "consultation/termoanest.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

class QTabWidget;
class QTableWidget;
class QTextEdit;

namespace consulta4 {

class Abadados;

class Abaguias : public QWidget {
    Q_OBJECT
public:
    Abaguias(const Entregues& entregues, const Abadados& dados, QWidget* parent);

    // The installation's data in the guides' headers and the sheets' templates.
    void prepara();
    // Lists the guides printed for the patient (a database error goes up).
    void abreguias();
    // The sheets as they would print now.
    Tfrmavpreanestesica folhaavaliacao() const;
    Tfrmtermoanestesia folhatermo() const;
    static QString modeloavaliacao();
    static QString modelotermo();

signals:
    // A guide of the history was opened: its stored text.
    void mostraguia(const QString& texto);

private:
    void gravarguia();
    void identifica(Folhaanestesia& f) const;

    const Entregues& m_ent;
    const Abadados& m_dados;
    QTabWidget* PageControl1;
    QTableWidget* DBGrid5;
    QTextEdit* guias;
    QTextEdit* ed_avpre;
    QTextEdit* ed_termo;
    QLineEdit* c4;
    QLineEdit* cx4;
    QLineEdit* cy4;
    QLineEdit* Ed_tit;
    QList<QVariantMap> m_guias;
};

}  // namespace consulta4
