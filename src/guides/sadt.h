#pragma once
// What the two SP/SADT guide layouts share.
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace sadt {

inline constexpr const char* kTitulo =
    "GUIA DE SERVIÇO PROFISSIONAL/SERVIÇO AUXILIAR DE DIAGNÓSTICO E TERAPIA - SP/SADT";

// The requesting professional: the registry row of the logged-in user (empty for a user who is no
// professional).
QVariantMap profissional();

// A date as the guide prints it, from a date or from its text.
QString data(const QVariant& v);

}  // namespace sadt
