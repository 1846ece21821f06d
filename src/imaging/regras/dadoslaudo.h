#pragma once
// What an image-report layout prints of a report: the report row with its patient, requisition (or
// attendance account), exam, reporting physician and insurer; the image row with its pictures; the
// requesting professional; the reporting physician's signature. Read afresh at every print.
#include "imaging/regras/imagemvideo.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

struct Dadoslaudo {
    bool existe = false;  // false: "Exame sem laudo"
    QString requisicao, exame, medico, hora, lista;
    QDate data;  // capture date of the report row
    QByteArray texto;
    QString pc_nome;
    QDate pc_dtnas;
    QDate datareq;  // requisition date, or the account's in the account form
    QString horareq, usu, medpac;
    QString ex_nome, ex_titulo, rp_nome, rp_carimbo, cv_nome;
    QString solicitante;  // the requesting professional's name
    // The image row (image database).
    bool temimagens = false;
    QDate dataimg;
    QString horaimg, listaimg;
    Imagens imagens;
    // The signature of the report row's physician (empty when none).
    QByteArray assinatura;

    // The exam line: the title when there is one, else the name.
    QString titulo() const { return ex_titulo.trimmed().isEmpty() ? ex_nome : ex_titulo; }
};

inline constexpr const char* MSG_EXAME_SEM_LAUDO = "Exame sem laudo";

// `conta`: the key is an attendance account number (the account form), else a requisition number.
Dadoslaudo ledadoslaudo(const QString& requisicao, const QString& exame, bool conta);

// The image numbers a layout prints: walking `de` to `ate`, each listed number whose picture is stored,
// at most `vagas` of them.
QList<int> imagenslaudo(const Imagens& imagens, const QString& lista, int de, int ate, int vagas);
// Images considered by page 1 to 4 of the picture pages: 1-6, 7-12, 13-19, 20; none for another page.
QList<int> imagenspagina(const Imagens& imagens, const QString& lista, int pagina);
