#pragma once
// The visits that the BRISA unit of a DUNAR installation keeps in its own table, read for the
// client-edition record viewer. Nothing here writes.
#include "consultation/regras/evolucao3.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct Visitabrisa {
    QDate hp_data;
    QString hp_hora, hp_cr, hp_descricao;
    QString rp_nome, cv_nome;
    // hp_cqp, hp_chd, hp_cexl, hp_cexg, hp_cantfam, hp_cantpes, hp_cexc, hp_cdt, as stored.
    QStringList secoes;
    QString hp_receita;
    // hp_asotipo and hp_asocl as stored: empty or any other code selects nothing.
    Asovisita aso;
};

// The patient's BRISA visits, newest first; only those whose physician and insurer are in the
// registries; with `restrito` (the session's restricted history) only those of physician `resp`.
// An empty patient number lists nothing.
QList<Visitabrisa> visitasbrisa(const QString& mat, bool restrito, const QString& resp);
