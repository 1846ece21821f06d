#pragma once
// Checks of typed identifiers and codes. They only answer; the window that calls them shows the
// message, empties the field or refuses the save. Where noted, a character that must be a digit and
// is not raises std::invalid_argument (the input fields accept digits only, so typing never does).
#include <QString>

// Taxpayer number of a person: 11 characters with correct check digits (no dots or hyphen).
bool validacpf(const QString& texto);
// Taxpayer number of a company: characters 1 to 14; throws when one of 1 to 12 is not a digit.
bool validacnpj(const QString& texto);
// Provisional health card: the first 15 digits weighted 15 down to 1 sum to a multiple of 11.
// Throws when one of them is not a digit.
bool validacnsprovisorio(const QString& texto);
// Definitive health card: exactly the card rebuilt from its first 11 digits. Throws when one of
// those is not a digit or missing (7 to 10 characters).
bool validacnsdefinitivo(const QString& texto);
// True when the insurer card number is WRONG under the insurer's check-digit scheme ("01" to "04");
// false when it passes or the scheme is not one of these. Schemes "01" to "03" throw when a weighed
// character is not a digit.
bool cartaoconvenioinvalido(const QString& numero, const QString& esquema);
// Brazilian state code (or FN); the empty text is accepted.
bool validauf(const QString& texto);
// An hour of the day "HH:MM".
bool validahora(const QString& texto);
// An e-mail address of the form x@yy.z (loosely).
bool validaemail(const QString& texto);
