#pragma once
// Digitally signed prescriptions: the PDF models of each professional and kind (cdreceitapdf), the
// working copy of a model and the file-name stem it takes.
#include <QByteArray>
#include <QString>
#include <optional>

namespace receitadigital {

// The first bytes of every PDF file.
bool ehpdf(const QByteArray& dados);

// A text as a file-name stem: blanks and full stops become "_", accents are dropped, anything else
// that is not a letter or digit becomes "_", upper case. Never empty.
QString checanome(const QString& texto);

// The model of `tipo` of the professional, else the default one ("0000"); none when neither exists.
std::optional<QByteArray> modelo(const QString& medico, const QString& tipo);

// Whether the session may store or delete the model of `medico`: an administrator, or the model's own
// professional.
bool podealterar(const QString& medico);
// Replaces the model of the professional and kind, in one transaction.
void gravamodelo(const QString& medico, const QString& tipo, const QByteArray& pdf);
// True when a row went.
bool excluimodelo(const QString& medico, const QString& tipo);

}  // namespace receitadigital
