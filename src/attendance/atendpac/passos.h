#pragma once
// Steps every attendance desk takes alike, the desks of the attendance subsystem and the earlier
// front-desk ones: the refresh interval asked on F10, the prescription window filled from a visit, the
// checks before a visit is attended, the patient's observations shown first, and what an editor gets
// besides its values (parked texts, the read-only locks).
#include "attendance/entrega.h"

#include <QString>
#include <QVariantMap>
#include <optional>

class CabecalhoAtend;
class QDialog;
class QWidget;

// Asks the refresh interval in seconds, proposing `tempo` (milliseconds as text); a cancelled box gives
// the proposal again, an empty answer 0. A text that is no number is told and gives nothing.
std::optional<int> pedeintervalo(const QString& tempo, QWidget* pai);

// The prescription window's fields from visit `v` and the desk's professional.
void preenchereceita(QDialog& j, const QVariantMap& v, const CabecalhoAtend& c);

// Whether visit `v` may go to an editor: there is a visit, and it is not only booked (else told).
bool visitaatendivel(const QVariantMap& v, QWidget* pai);

// Shows the patient's observations first when there are any; the editor then starts from them as
// stored now (they may just have been changed there).
void mostraobservacoes(const QVariantMap& v, QVariantMap& paciente, QWidget* pai);

// Parked texts go back only to the visit they were written for.
void retomatextos(QDialog& j, const QVariantMap& v);

void aplicabloqueios(QDialog& j, const entrega::Bloqueios& b);
