#pragma once
// Web publication of a video report: the file names and protocol built from the requisition date, the
// remote `cdlaudo` row (MySQL protocol, every value bound) and the exam line's web mark, written so that
// a failure is never told as success.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// yyyy + mm + requisition zero-filled to 7 + dd + exam, without extension, in the folder "resultados".
QString arquivolocalweb(const QString& requisicao, const QDate& data, const QString& exame);
// yyyy + mm + requisition zero-filled to 6 + dd.
QString protocoloweb(const QString& requisicao, const QDate& data);
// The protocol + exam + ".pdf".
QString arquivoremotoweb(const QString& requisicao, const QDate& data, const QString& exame);

// The remote database: the session's copies of the publishing parameters, port, CA and TLS demand from
// the workstation settings.
struct ContaWeb {
    QString host, banco, usuario, senha;
    int porta = 3306;
    QString ca;             // a CA file trusted for the server's certificate (the system's CAs when empty)
    bool exigetls = false;  // TLS with a certificate valid for `host`, or nothing is sent
};
ContaWeb contawebsessao();

// One published file as the remote table holds it.
struct LaudoWeb {
    QString mat, nome, arquivo, usuario, exame, protocolo, conta, cdexame;
    QDate data;     // requisition date
    QString dtcad;  // yyyy-mm-dd hh:mm:00
};

// SemTls: TLS was demanded and the server did not offer it or its certificate was not valid for the
// host, before any password or patient data went out; LocalFalhou: the mark could not be begun, nothing
// was sent; MarcaNaoGravada: the remote row is in but the mark was lost.
enum class ResultadoWeb { Publicado, SemAcesso, SemTls, NaoEnviado, LocalFalhou, MarcaNaoGravada };
// The exam line `registro` marked "S" in a transaction of the main database begun before the remote
// insert and committed right after it: a remote failure leaves no mark, a failed mark is told.
ResultadoWeb registraweb(const ContaWeb& conta, const LaudoWeb& l, int registro);
// The same for any local write (run inside the main database's transaction); `comexame` writes
// pc_cdexame too.
ResultadoWeb registraweb(const ContaWeb& conta, const LaudoWeb& l, bool comexame,
                         const std::function<void()>& escritalocal);

// The attachment window's remote database: its own settings, database "vadedaz_ovevodi" and user
// "wwquen" by default, host and password without any.
ContaWeb contawebanexos();
// "AN" + requisition + exam + dd + mm + yyyy of the requisition date, without extension.
QString arquivoanexoweb(const QString& requisicao, const QString& exame, const QDate& data);
// The longest local path that the document table keeps.
inline constexpr int TAM_DC_ARQUIVO = 90;
// Attaches a document to an exam of a requisition (dc_enviado "N"), inside the caller's transaction
// when there is one. Throws db::DbError.
void gravadocumentoweb(const QString& requisicao, const QString& tipo, const QString& arquivo, const QString& exame,
                       const QString& usuario);
inline constexpr const char* MSG_DOCUMENTO_WEB_ALTERADO = "Documento alterado por outro usuário, tente novamente !";
inline constexpr const char* MSG_DOCUMENTO_WEB_ENVIADO = "Exame já enviado para web, impossível excluir";
// Removes an attached document's row as `documento` (a row of documentosanexos) lists it: only while
// the row still holds what was listed, else LinhaAlterada (MSG_DOCUMENTO_WEB_ALTERADO) and nothing
// removed; a document listed as sent is never removed (LinhaAlterada, MSG_DOCUMENTO_WEB_ENVIADO).
// Throws db::DbError.
void excluidocumentoweb(const QVariantMap& documento);
// The requisition's exams with its patient, as the attachment window lists them. Throws db::DbError.
QList<QVariantMap> examesanexo(const QString& requisicao);
// The documents of a kind attached to the requisition, with their exam's name. Throws db::DbError.
QList<QVariantMap> documentosanexos(const QString& requisicao, const QString& tipo);
// The message of each result; empty for Publicado.
QString mensagemweb(ResultadoWeb r);
