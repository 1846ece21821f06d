#pragma once
// A visit (cdhistp row) as the attendance desks and the calling panel see it: kinds, queue states,
// calling-panel codes and the statements that list a physician's day.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

namespace db {
class Preparada;
}

namespace visita {

// Kinds (hp_cr).
inline const QString kConsulta = QStringLiteral("C");
inline const QString kRetorno = QStringLiteral("R");
inline const QString kUrgencia = QStringLiteral("U");
inline const QString kAgendada = QStringLiteral("A");
inline const QString kCancelada = QStringLiteral("X");
inline const QString kExame = QStringLiteral("E");

// Queue states (hp_status_atend).
inline const QString eAgendada = QStringLiteral("1");
inline const QString eAguardando = QStringLiteral("2");
inline const QString eProximo = QStringLiteral("3");
inline const QString eAtendido = QStringLiteral("4");
inline const QString eOutros = QStringLiteral("5");

// Calling-panel codes (hp_senha). The panel display outside this program reads these exact values.
inline const QString pChamar = QStringLiteral("1");
inline const QString pEmAtendimento = QStringLiteral("2");
inline const QString pAguardar = QStringLiteral("3");
inline const QString pFora = QStringLiteral("");  // empty text, not null: the panel compares texts

enum class Lista { Espera, Atendidos };

// Which visits the waiting list shows.
enum class Tipos {
    SemExame,      // every kind but exams (the lists built when a desk opens)
    Todas,         // C, R, U, A (day navigation, F4)
    Urgencias,     // U (F5)
    SemAgendadas,  // C, R, U (F6)
    Retornos,      // R (F7)
    Agendadas,     // A (F8)
};

enum class Ordem { Hora, Paciente };

// The filter behind one desk list. Only code-fixed fragments reach the SQL text; every value is bound.
struct Filtro {
    Lista lista = Lista::Espera;
    Tipos tipos = Tipos::SemExame;
    Ordem ordem = Ordem::Hora;
    QDate data;
    QString medico;      // empty: every professional
    QString requisicao;  // set: the visits of that requisition on any day, in any state
};

// The statement and its parameters for a list; `camposextra` are further columns fixed by the caller.
struct Consulta {
    QString sql;
    QVariantMap parametros;
};
Consulta consultalista(const Filtro& f, const QString& camposextra = QString());

// The one-list queue of the earlier desks: the day's visits of the filter's kinds in every queue state,
// by date and time; a requisition set lists its visits of any day and any professional.
Consulta consultafila(const Filtro& f);

// A patient's reported exam lines between two days, latest first (the earlier desks' exam reports).
Consulta consultalaudos(const QString& paciente, const QDate& de, const QDate& ate);

// The day's exam lines that name professional `medico`, by time, without laboratory exams; an empty
// code lists nothing.
Consulta consultaexamesmedico(const QString& medico, const QDate& dia);

// Runs a list statement on the main database: its rows keyed by lower-case column name. Throws
// db::DbError.
QList<QVariantMap> le(const Consulta& c);

// A list read again and again (a desk's lists on each tick): its statement is prepared once and run
// again while the text stays the same, each run in a short transaction of its own.
class Leitor {
public:
    Leitor();
    ~Leitor();
    // As le(). Throws db::DbError.
    QList<QVariantMap> le(const Consulta& c);

private:
    std::unique_ptr<db::Preparada> m_preparada;
};

// A patient's consultations between two days, latest first: `semcanceladas` leaves out cancelled
// visits, a non-empty `medico` keeps only that professional's. Each row carries the insurer's tax
// number, for the read-only view of the visit.
Consulta consultahistorico(const QString& paciente, const QDate& de, const QDate& ate, bool semcanceladas,
                           const QString& medico);

// The day's exams with a text result, by time or by patient name; every column read as text.
// Throws db::DbError.
QList<QVariantMap> examesdia(const QDate& dia, Ordem ordem);

// Reads of the desks on the main database; each throws db::DbError.
// The professional a desk is opened for, each column as text (empty when unknown).
QVariantMap profissional(const QString& codigo);
// The whole rows of a patient and of a professional, as handed to the consultation editors (empty
// when missing).
QVariantMap fichapaciente(const QString& mat);
QVariantMap fichaprofissional(const QString& codigo);
// The patient's note as stored now.
QVariant obspaciente(const QString& mat);
// Whether the billable line of visit `registro` has been paid at the cashier.
bool pagaemcaixa(qlonglong registro);

// Columns read by the waiting and attended lists.
QString camposespera();
QString camposatendidos();

}  // namespace visita
