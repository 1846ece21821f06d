#pragma once
// The price of a consultation for an insurer and a physician, and whether it falls inside the
// insurer's return period since the patient's last consultation.
#include "platform/text/decimal.h"

#include <QDate>
#include <QString>
#include <optional>

struct PrecoConsulta {
    // The physician's price for the insurer (cdprecoconsulta); the insurer's own CV_VALOR when there
    // is no such row or it is 0.
    text::Decimal preco;
    // Days left of the return period (0 on its last day); none past the period, without a last
    // consultation or when the insurer keeps no period.
    std::optional<int> diasretorno;
    // Whether the period was counted at all: a last consultation and a period in whole days.
    bool contouperiodo = false;
};

// Nothing when the insurer has no row. `ultcon` is the patient's last consultation (invalid or
// 30/12/1899: none); `hoje` is the day the period is counted to. Throws db::DbError.
std::optional<PrecoConsulta> precoconsulta(const QString& conv, const QString& medico, const QDate& ultcon,
                                           const QDate& hoje);

// The days left of a return period of `periodo` days (text as the insurer keeps it) since `ultcon`;
// none past the period, without a last consultation or when the period is not a whole number.
std::optional<int> diasretorno(const QString& periodo, const QDate& ultcon, const QDate& hoje);

// The warning shown when a consultation falls inside the return period.
QString mensagemretorno(int diasrestantes);
