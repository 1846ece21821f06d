#pragma once
// The exams whose images are already stored, as the list of exams to report reads them, and the image
// pages a record fills.
#include "imaging/regras/imagemvideo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct FiltroRealizados {
    enum class Ordem { Nome, Data, Medico };
    // A requisition (any width up to 6) lists only its rows: period, physician and order are ignored.
    QString requisicao;
    QDate de, ate;
    // Only the rows reported by `medico` (the current user's professional code, possibly empty).
    bool domedico = false;
    QString medico;
    Ordem ordem = Ordem::Nome;
};

struct ExameRealizado {
    QDate data;
    QString hora, requisicao, ex_nome, lista, rp_nome, pc_nome;
    QDate pc_dtnas;
    QString usuario, exame, medico;
};

// Rows of the stored records whose patient, exam and physician exist. Throws db::DbError.
QList<ExameRealizado> listarealizados(const FiltroRealizados& filtro);

// The image pages ("01" to "04") of a record: page 01 always; each later page when a listed place of
// its range holds a stored picture, so no page comes out empty.
QStringList paginasimagens(const Imagens& imagens, const QString& lista);
