#pragma once
// The captured image record of a video exam: a header row in the main database and an image row with
// the twenty JPEG images in the image database, both keyed by requisition and exam; the report-image
// list; the names of the frame and export files; and the store that writes both rows.
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>
#include "platform/db/comolida.h"

inline constexpr int QTD_IMAGENS = 20;
inline constexpr const char* MSG_IMAGENS_GRAVADAS = "Imagens gravadas com sucesso !";
inline constexpr const char* MSG_IMAGENS_NAO_GRAVADAS = "Imagens NÃO gravadas !";
inline constexpr const char* MSG_IMAGENS_ALTERADAS = "Imagens alteradas por outro usuário, saia e abra-as novamente !";

using MarcasImagem = std::array<bool, QTD_IMAGENS>;   // place N is index N - 1
using Imagens = std::array<QByteArray, QTD_IMAGENS>;  // an empty array: no image

// The report-image list: "NN-" for each marked place, ascending ("01-03-07-"); empty when none.
QString listalaudo(const MarcasImagem& marcas);
// Whether place `lugar` (1 to 20) is in a list. Only whole "NN-" entries count, so "10-11-" never
// marks place 1.
bool listada(const QString& lista, int lugar);
MarcasImagem marcasdalista(const QString& lista);

// "videos/img" + requisition + "_" + exam + "_" + n + ".jpg", relative to the working folder.
QString arquivoquadro(const QString& requisicao, const QString& exame, int n);
// "imagem" + n + "_" + exam + ".jpg" in the working folder.
QString arquivoexportado(int n, const QString& exame);

// Requisition and exam exactly as the requisition's exam line holds them: never zero-filled or trimmed.
struct ChaveImagem {
    QString requisicao, exame;
};

// Whether the header row exists (the test every window makes).
bool temcabecalho(const ChaveImagem& chave);
// Whether the image row exists.
bool temlinhaimagens(const ChaveImagem& chave);

// The image row as the capture window reloads it: the twenty images (empty when absent) and the list.
struct ImagensGravadas {
    bool existe = false;
    Imagens imagens;
    QString laudo;
    db::ComoLida lido;  // the image row's date, time, physician, user and list as read
};
ImagensGravadas leimagens(const ChaveImagem& chave);

// What a store writes.
struct GravacaoImagens {
    ChaveImagem chave;
    QString mat;
    QString data;  // capture date, dd/MM/yyyy
    QString hora;  // hh:mm
    QString medico;
    Imagens imagens;
    MarcasImagem laudo{};
    // The image row as the capture read it: empty when there was none (the store then inserts it),
    // nothing when not read (the store decides when it writes).
    std::optional<db::ComoLida> lido;
};

// The decisions a store takes before writing: which rows are inserted and which updated.
struct PlanoGravacao {
    bool inserecabecalho = true;
    bool insereimagens = true;
};
PlanoGravacao planejagravacao(const ChaveImagem& chave);

// Writes the exam line's reporting physician, the header row and the image row in one transaction over
// both databases, committed in two phases: any failure, the commit's included, leaves both databases
// as they were. Returns the message to show (MSG_IMAGENS_GRAVADAS: everything stored;
// MSG_IMAGENS_NAO_GRAVADAS: nothing stored). `uscodigo` is the session's user. No message is shown here.
QString gravaimagens(const GravacaoImagens& g, const QString& uscodigo);
// The same with the decisions already taken (another workstation may have written in between).
QString gravaimagens(const GravacaoImagens& g, const PlanoGravacao& plano, const QString& uscodigo);
