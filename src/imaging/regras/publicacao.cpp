/*
 * Publishes reports to a remote MySQL database and keeps the matching local records. registraweb
 * pairs a local write with one remote insert. It opens the local transaction and writes first;
 * when TLS is demanded, it probes the server's certificate with tlsverificado before any
 * credentials go out. It then opens the connection held by PubConexao, checks that the session is
 * encrypted, inserts and commits remotely, and only then commits locally. The ResultadoWeb it
 * returns names the step that stopped it, and mensagemweb turns that into the desk's message.
 */
#include "imaging/regras/publicacao.h"

#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QUuid>
#include <QtEndian>

namespace {

// Year and month, then `meio`, then the day: the middle part sits between the month and the day.
QString pubdatanome(const QDate& d, const QString& meio)
{
    return d.toString(QStringLiteral("yyyy")) + d.toString(QStringLiteral("MM")) + meio +
           d.toString(QStringLiteral("dd"));
}

// The system's CAs, where the client library looks them up by hash.
const QString kPastaCas = QStringLiteral("/etc/ssl/certs");
// Used only when neither a CA nor a TLS demand is configured, as the option that makes the client
// switch to TLS whenever the server offers it.
const QString kCifras = QStringLiteral("HIGH:!aNULL:!MD5");

// Reads one packet of the MySQL protocol.
std::optional<QByteArray> lepacote(QSslSocket& s, int espera)
{
    // The 4-byte header holds a 3-byte little-endian length and a sequence number, which is read
    // and dropped: bytes 0x4a 0x00 0x00 give a 74-byte payload. Each wait gives up after `espera`
    // ms without new data.
    while (s.bytesAvailable() < 4)
        if (!s.waitForReadyRead(espera))
            return std::nullopt;
    const QByteArray cab = s.read(4);
    const qint64 tam = qint64(uchar(cab[0])) | qint64(uchar(cab[1])) << 8 | qint64(uchar(cab[2])) << 16;
    while (s.bytesAvailable() < tam)
        if (!s.waitForReadyRead(espera))
            return std::nullopt;
    return s.read(tam);
}

// Reads the server's greeting, asks it to switch to TLS and checks its certificate against the CA and the
// host name; nothing else is sent, so the password and the patient data go only to a server that passed.
// The client library checks no host name, hence this check of our own before it connects. Publicado when
// the server passed, SemAcesso when it could not be reached, SemTls otherwise.
ResultadoWeb tlsverificado(const ContaWeb& c)
{
    constexpr int espera = 10000;
    constexpr quint32 CLIENT_PROTOCOL_41 = 0x200, CLIENT_SSL = 0x800, CLIENT_SECURE_CONNECTION = 0x8000;
    if (!QSslSocket::supportsSsl())
        return ResultadoWeb::SemTls;
    QSslConfiguration cfg = QSslConfiguration::defaultConfiguration();
    if (!c.ca.isEmpty()) {
        const QList<QSslCertificate> cas = QSslCertificate::fromPath(c.ca);
        if (cas.isEmpty())
            return ResultadoWeb::SemTls;
        cfg.setCaCertificates(cas);
    }
    cfg.setPeerVerifyMode(QSslSocket::VerifyPeer);
    QSslSocket s;
    s.setSslConfiguration(cfg);
    s.setPeerVerifyName(c.host);
    s.connectToHost(c.host, quint16(c.porta));
    if (!s.waitForConnected(espera))
        return ResultadoWeb::SemAcesso;
    // Protocol 10: version, server version up to a NUL, thread id (4), scramble (8), filler (1), the low
    // half of the capabilities (2).
    const std::optional<QByteArray> p = lepacote(s, espera);
    if (!p || p->isEmpty() || uchar(p->at(0)) != 10)
        return ResultadoWeb::SemAcesso;
    // This is the offset of the capability bytes. With a 5-byte server version, its NUL is at
    // index 6, giving 6+1+4+8+1 = 20. Without a NUL, indexOf returns -1 and pos is 13, which the
    // check below rejects.
    const qsizetype pos = p->indexOf('\0', 1) + 1 + 4 + 8 + 1;
    if (pos < 14 || p->size() < pos + 2)
        return ResultadoWeb::SemAcesso;
    // A server that does not advertise SSL in its capabilities cannot be asked to switch, so it is
    // reported as having no TLS.
    if (!(qFromLittleEndian<quint16>(p->constData() + pos) & CLIENT_SSL))
        return ResultadoWeb::SemTls;
    // The TLS request: capabilities, largest packet, character set, 23 bytes of zeros; packet number 1.
    QByteArray pedido(4 + 32, '\0');
    // The header puts the payload length 32 in the first byte and the sequence number 1 in the
    // fourth, since the greeting was packet 0.
    pedido[0] = char(32);
    pedido[3] = char(1);
    qToLittleEndian<quint32>(CLIENT_PROTOCOL_41 | CLIENT_SSL | CLIENT_SECURE_CONNECTION, pedido.data() + 4);
    qToLittleEndian<quint32>(1u << 24, pedido.data() + 8);
    pedido[12] = char(45);  // utf8mb4
    s.write(pedido);
    while (s.bytesToWrite() > 0)
        if (!s.waitForBytesWritten(espera))
            return ResultadoWeb::SemAcesso;
    s.startClientEncryption();
    const bool ok = s.waitForEncrypted(espera);
    // The probe connection is dropped either way; the real session is opened separately through
    // PubConexao, where the client library does its own TLS.
    s.abort();
    return ok ? ResultadoWeb::Publicado : ResultadoWeb::SemTls;
}

// Whether the open session runs over TLS, as the server sees it.
bool sessaocifrada(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    // The status row's second column is the cipher in use. An empty value means a plain session,
    // and a failed query also counts as not encrypted.
    return q.exec(QStringLiteral("show session status like 'Ssl_cipher'")) && q.next() &&
           !q.value(1).toString().trimmed().isEmpty();
}

// Closes and forgets a remote connection whatever happened on it.
class PubConexao {
public:
    // Giving each object a unique name keeps simultaneous publications from sharing or replacing
    // one registered connection.
    explicit PubConexao(const ContaWeb& c)
        : m_nome(QStringLiteral("laudoweb-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_nome);
        db.setHostName(c.host);
        db.setPort(c.porta);
        db.setDatabaseName(c.banco);
        db.setUserName(c.usuario);
        db.setPassword(c.senha);
        // Any TLS option makes the client switch to TLS when the server offers it; only a CA or a CA folder
        // makes it check the certificate's chain.
        QString opcoes = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10");
        // With a CA file, the chain is checked against that file. With TLS demanded and no CA, it
        // is checked against the system folder. Otherwise only the cipher list is set, which
        // switches to TLS without checking the chain.
        if (!c.ca.isEmpty())
            opcoes += QStringLiteral(";SSL_CA=") + c.ca;
        else if (c.exigetls)
            opcoes += QStringLiteral(";SSL_CAPATH=") + kPastaCas;
        else
            opcoes += QStringLiteral(";SSL_CIPHER=") + kCifras;
        db.setConnectOptions(opcoes);
    }
    ~PubConexao()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_nome, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_nome);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_nome, false); }

private:
    QString m_nome;
};

}  // namespace

QString arquivolocalweb(const QString& requisicao, const QDate& data, const QString& exame)
{
    // The requisition is trimmed before being zero-filled to 7. Requisition 123 and exam 0042 give
    // "resultados/", then yyyyMM, 0000123, dd and 0042.
    return QStringLiteral("resultados/") + pubdatanome(data, zerosesquerda(requisicao.trimmed(), 7)) + exame;
}

QString protocoloweb(const QString& requisicao, const QDate& data)
{
    // The protocol zero-fills the requisition to 6 rather than 7: yyyyMM, 000123, dd.
    return pubdatanome(data, zerosesquerda(requisicao.trimmed(), 6));
}

QString arquivoremotoweb(const QString& requisicao, const QDate& data, const QString& exame)
{
    return protocoloweb(requisicao, data) + exame + QStringLiteral(".pdf");
}

ContaWeb contawebsessao()
{
    const Sessao& s = sessao();
    ContaWeb c;
    c.host = s.prmhostname.trimmed();
    c.banco = s.prmdatabase.trimmed();
    c.usuario = s.prmuser.trimmed();
    c.senha = s.prmpassword;
    // Port, CA and the TLS demand come from the workstation's settings, with port 3306 when unset;
    // host, database and credentials come from the session.
    c.porta = os::workstationSetting(QStringLiteral("laudoweb/porta"), 3306).toInt();
    c.ca = os::workstationSetting(QStringLiteral("laudoweb/ca")).toString().trimmed();
    c.exigetls = os::workstationSetting(QStringLiteral("laudoweb/exigetls"), false).toBool();
    return c;
}

ResultadoWeb registraweb(const ContaWeb& conta, const LaudoWeb& l, int registro)
{
    // The local write sets the exam line's mex_faltamaterial to 'S'; it is committed only after
    // the remote row is committed.
    return registraweb(conta, l, true, [registro] {
        db::execute(DM().bdqhm(),
                    QStringLiteral("update cdmvmex set mex_faltamaterial = 'S' where mex_registro = :aaa"),
                    {{QStringLiteral("aaa"), registro}});
    });
}

ResultadoWeb registraweb(const ContaWeb& conta, const LaudoWeb& l, bool comexame,
                         const std::function<void()>& escritalocal)
{
    PubConexao remota(conta);
    QSqlDatabase r = remota.db();
    // The local transaction is open before the remote row goes in, so that once the row is in only
    // the commit remains to be done.
    std::optional<db::Transaction> local;
    try {
        local.emplace(DM().bdqhm());
        escritalocal();
    } catch (const db::DbError&) {
        return ResultadoWeb::LocalFalhou;
    }
    // The probe runs before open(), so the password is sent only to a server whose certificate
    // passed.
    if (conta.exigetls) {
        const ResultadoWeb tls = tlsverificado(conta);
        if (tls != ResultadoWeb::Publicado)
            return tls;
    }
    if (!r.open())
        return ResultadoWeb::SemAcesso;
    // The open session is checked as well, because the probe ran on a different connection from
    // this one.
    if (conta.exigetls && !sessaocifrada(r))
        return ResultadoWeb::SemTls;
    if (!r.transaction())
        return ResultadoWeb::NaoEnviado;
    QSqlQuery q(r);
    q.prepare(QStringLiteral("insert into cdlaudo (pc_mat,pc_nome,pc_arquivo,pc_usuario,pc_data,pc_exame,pc_protocolo,"
                             "pc_senha,pc_conta,pc_dtcad") +
              (comexame ? QStringLiteral(",pc_cdexame) values (?,?,?,?,?,?,?,?,?,?,?)")
                        : QStringLiteral(") values (?,?,?,?,?,?,?,?,?,?)")));
    // These are ten values in the order of the column list, with the date as yyyy-MM-dd; the exam
    // code is added as the eleventh only when `comexame` is set.
    QStringList valores{l.mat,   l.nome,      l.arquivo, l.usuario, l.data.toString(QStringLiteral("yyyy-MM-dd")),
                        l.exame, l.protocolo, l.mat,     l.conta,   l.dtcad};
    if (comexame)
        valores << l.cdexame;
    for (const QString& v : valores)
        q.addBindValue(v);
    // A failed insert or commit rolls back the remote side and returns before the local commit, so
    // the local mark is not committed.
    if (!q.exec() || !r.commit()) {
        r.rollback();
        return ResultadoWeb::NaoEnviado;
    }
    try {
        // By this point the remote row is already committed. A failing local commit cannot undo
        // it, which is why that case has a result of its own.
        local->commit();
    } catch (const db::DbError&) {
        return ResultadoWeb::MarcaNaoGravada;
    }
    return ResultadoWeb::Publicado;
}

ContaWeb contawebanexos()
{
    const auto cfg = [](const char* chave, const QVariant& padrao = QVariant()) {
        return os::workstationSetting(QStringLiteral("anexosweb/") + QLatin1String(chave), padrao).toString();
    };
    ContaWeb c;
    c.host = cfg("servidor").trimmed();
    c.banco = cfg("banco", QStringLiteral("vadedaz_ovevodi")).trimmed();
    c.usuario = cfg("usuario", QStringLiteral("wwquen")).trimmed();
    c.senha = cfg("senha");
    c.porta = cfg("porta", 3306).toInt();
    c.ca = cfg("ca").trimmed();
    c.exigetls = os::workstationSetting(QStringLiteral("anexosweb/exigetls"), false).toBool();
    return c;
}

QString arquivoanexoweb(const QString& requisicao, const QString& exame, const QDate& data)
{
    // No zero-filling here: the requisition and exam go in as given, followed by the date as
    // ddMMyyyy.
    return QStringLiteral("AN") + requisicao + exame + data.toString(QStringLiteral("ddMMyyyy"));
}

void gravadocumentoweb(const QString& requisicao, const QString& tipo, const QString& arquivo, const QString& exame,
                       const QString& usuario)
{
    db::execute(DM().bdqhm(),
                QStringLiteral("insert into cddoctoweb (dc_requisicao, dc_tipo, DC_ARQUIVO, DC_OBS, dc_enviado, "
                               "dc_exame, dc_usuario) values (:rq, :tp, :arq, '', 'N', :ex, :usu)"),
                {{QStringLiteral("rq"), requisicao},
                 {QStringLiteral("tp"), tipo},
                 {QStringLiteral("arq"), arquivo},
                 {QStringLiteral("ex"), exame},
                 {QStringLiteral("usu"), usuario}});
}

void excluidocumentoweb(const QVariantMap& documento)
{
    // A document already sent is refused before any query runs, with its own message.
    if (documento.value(QStringLiteral("dc_enviado")).toString().trimmed() == QLatin1String("S"))
        throw LinhaAlterada(MSG_DOCUMENTO_WEB_ENVIADO);
    // What the user saw in the list when confirming: the exam, the file, the sent mark.
    const db::ComoLida lida({QStringLiteral("dc_requisicao"), QStringLiteral("dc_tipo"), QStringLiteral("dc_arquivo"),
                             QStringLiteral("dc_obs"), QStringLiteral("dc_enviado"), QStringLiteral("dc_exame"),
                             QStringLiteral("dc_usuario")},
                            documento);
    db::Transaction t(DM().bdqhm());
    // The row is found by dc_registro and, through the condition, only while every listed column
    // still holds the value the user saw. Otherwise gravacomolida raises with
    // MSG_DOCUMENTO_WEB_ALTERADO, and the transaction is not committed.
    db::Query q(DM().bdqhm(), QStringLiteral("delete from CDDOCTOWEB where dc_registro = :aaa") + lida.condicao());
    q.bind(QStringLiteral("aaa"), documento.value(QStringLiteral("dc_registro")));
    lida.liga(q);
    db::gravacomolida(q, MSG_DOCUMENTO_WEB_ALTERADO);
    t.commit();
}

QList<QVariantMap> examesanexo(const QString& requisicao)
{
    // Plain joins: an exam line whose patient or exam row is missing is left out. The date, time
    // and requisition come back under the aliases dt, hr and cta.
    return db::rows(DM().bdqhm(),
                    QStringLiteral("select pc_nome, rq_data as dt, rq_hora as hr, mex_exame, ex_nome, "
                                   "mex_faltamaterial, mex_requisicao as cta, mex_mat "
                                   "from cdrequisicao, cdpac, cdexame, cdmvmex where mex_requisicao = rq_codigo "
                                   "and mex_exame = ex_codigo and mex_mat = pc_mat and rq_codigo = :rq "
                                   "order by mex_exame"),
                    {{QStringLiteral("rq"), requisicao}});
}

QList<QVariantMap> documentosanexos(const QString& requisicao, const QString& tipo)
{
    return db::rows(DM().bdqhm(),
                    QStringLiteral("select ex_nome, dc.* from cdexame, cddoctoweb dc where dc_exame = ex_codigo "
                                   "and dc_requisicao = :rq and dc_tipo = :tp order by dc_registro"),
                    {{QStringLiteral("rq"), requisicao}, {QStringLiteral("tp"), tipo}});
}

QString mensagemweb(ResultadoWeb r)
{
    switch (r) {
    case ResultadoWeb::Publicado:
        return QString();
    case ResultadoWeb::SemAcesso:
        return QStringLiteral("Sem acesso à internet");
    case ResultadoWeb::SemTls:
        return QStringLiteral("Servidor da WEB sem conexão segura (TLS) com certificado válido, não enviado !");
    case ResultadoWeb::NaoEnviado:
        return QStringLiteral("Sem acesso à internet, não enviado !");
    case ResultadoWeb::LocalFalhou:
        return QStringLiteral("Laudo não atualizado !");
    case ResultadoWeb::MarcaNaoGravada:
        // This case, and any value outside the enum, falls through to the message below.
        break;
    }
    return QStringLiteral("Laudo enviado para a WEB, mas a marca de envio não foi gravada: avise o suporte !");
}
