#pragma once
// The field rules that the consultation windows share (the walk-in registration, the booking desk's
// confirmation, quick booking and reschedule): what leaving each field does.
#include <QChar>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QWidget;
namespace ui {
class DateField;
class Edit;
class TimeField;
}  // namespace ui

namespace campos {

// Each half zero-filled to two digits; an invalid time: "Hora Inválida !" and the field is cleared.
void saihora(ui::TimeField* hora, QWidget* pai);
// A blank year clears the field; a date that does not convert: "Data Inválida !" and it is cleared.
void saivalidade(ui::DateField* data, QWidget* pai);
// The contact's number: a number that is not one is refused; the contact's name beside it, or
// "Contato não existe" with the number emptied. An empty field is left as it is.
void saicontato(ui::Edit* contato, ui::Edit* nome, QWidget* pai);
// The insurer card number checked by the insurer's scheme (scheme "04" zero-fills it to 17 digits);
// then stripped of accents and trimmed.
void saicartao(ui::Edit* cartao, const QString& esquema, QWidget* pai);
// A national health card number: provisional when it starts with "8", definitive otherwise; a wrong
// number is only reported, its message followed by `complemento`.
void saicns(ui::Edit* cns, QWidget* pai, const QString& complemento = QString());
// What the requisition adds to the card's message: the number does not stop the registration.
inline const QString kNaoImpedeCadastro = QStringLiteral(", não impede cadastro");

// The characters an insurer card number may hold.
inline const QString kCaracterescartao = QStringLiteral("ABCDEFGHIJLMNOPQRSTUVXZYW1234567890");

// Lets only the printable characters that `aceita` takes, each as typed, be typed into `campo`; other
// keys work as usual. A field that shows capitals drops a small letter its filter does not take.
void aceitasomente(QLineEdit* campo, std::function<bool(QChar)> aceita);
inline bool digito(QChar c) { return c.isDigit(); }
inline bool caracterecartao(QChar c) { return kCaracterescartao.contains(c); }
inline bool simnao(QChar c) { return c == QLatin1Char('S') || c == QLatin1Char('N'); }

}  // namespace campos
