#pragma once
// What the attendance desks hand to a consultation editor: which editor a professional's registry
// entry opens, and the text of every control of that editor taken from the visit, the patient, the
// professional and the desk.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace entrega {

// How a visit reaches the editor.
enum class Modo {
    Atender,    // "&Atender" or a double click on the waiting list
    Reabrir,    // a double click on the attended list
    Historico,  // a past visit of the patient, shown read-only
};

// Editor kinds, named by the registry code that selects them.
inline const QString kEvolucao = QStringLiteral("3");      // Tfrmeditaconsulta3
inline const QString kProcedimento = QStringLiteral("1");  // Tfrmeditaconsulta
inline const QString kOftalmo = QStringLiteral("2");       // Tfrmeditaconsultaof
inline const QString kClinico = QStringLiteral("4");       // Tfrmeditaconsulta4

// The editor kind that the professional's code opens in a mode (prm39 matters to the history view
// only); empty when none opens.
QString tipoeditor(const QString& editormedico, Modo modo, const QString& prm39);
// The earlier front-desk desks: the editor kind of "&Atender" (empty when none opens) and of the
// read-only view of a past visit.
QString tipoeditoranterior(const QString& editorconsulta);
QString tipovisualizacaoanterior(const QString& prm39);
// The window class of an editor kind.
QString classeeditor(const QString& tipo);

// Everything the filling reads. Maps are rows keyed by lower-case column name.
struct Origem {
    Modo modo = Modo::Atender;
    bool desk3 = false;
    bool anterior = false;     // the earlier front-desk desks, whose editors take their own values
    QVariantMap historico;     // their history row, for the read-only view
    QVariantMap visita;        // the row of the list the visit comes from
    QVariantMap paciente;      // the patient's cdpac row
    QVariantMap profissional;  // the logged professional's cdresp row (editor "4")
    QString medico;            // desk ed_medico
    QString nomemedico;        // desk ed_nome
    QString carimbo;           // desk ed_carimbo
    QString dia;               // desk ED_DT
    QString nomeselecionado;   // desk pacselecionado (history view)
    QString empresa;           // session emprazao
    QDate hoje;                // reference date of the ages
};

// Control name and text for every control the editor of `tipo` receives, in a fixed order.
QList<QPair<QString, QString>> valores(const QString& tipo, const Origem& o);

// What the history view locks in an editor of `tipo`.
struct Bloqueios {
    QStringList desabilitados;
    QStringList somenteleitura;
    QStringList ocultos;
};
Bloqueios bloqueios(const QString& tipo, bool anterior = false);

// The font size that a registry rp_cbos asks for ("T" and a number); 0 when it asks none.
// Throws std::invalid_argument with the conversion message when "T" is not followed by a number.
int tamanhofonte(const QString& rpcbos);

}  // namespace entrega
