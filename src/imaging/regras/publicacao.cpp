#include "imaging/regras/publicacao.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace {

QString pubdatanome(const QDate& d, const QString& meio)
{
    return d.toString(QStringLiteral("yyyy")) + d.toString(QStringLiteral("MM")) + meio +
           d.toString(QStringLiteral("dd"));
}

// Closes and forgets a remote connection whatever happened on it.
class PubConexao {
public:
    explicit PubConexao(const ContaWeb& c)
        : m_nome(QStringLiteral("laudoweb-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_nome);
        db.setHostName(c.host);
        db.setPort(c.porta);
        db.setDatabaseName(c.banco);
        db.setUserName(c.usuario);
        db.setPassword(c.senha);
        QString opcoes = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10");
        if (!c.ca.isEmpty())
            opcoes += QStringLiteral(";SSL_CA=") + c.ca;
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
    return QStringLiteral("resultados/") + pubdatanome(data, zerosesquerda(requisicao.trimmed(), 7)) + exame;
}

QString protocoloweb(const QString& requisicao, const QDate& data)
{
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
    c.porta = os::workstationSetting(QStringLiteral("laudoweb/porta"), 3306).toInt();
    c.ca = os::workstationSetting(QStringLiteral("laudoweb/ca")).toString().trimmed();
    return c;
}

ResultadoWeb registraweb(const ContaWeb& conta, const LaudoWeb& l, int registro)
{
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
    if (!r.open())
        return ResultadoWeb::SemAcesso;
    if (!r.transaction())
        return ResultadoWeb::NaoEnviado;
    QSqlQuery q(r);
    q.prepare(QStringLiteral("insert into cdlaudo (pc_mat,pc_nome,pc_arquivo,pc_usuario,pc_data,pc_exame,pc_protocolo,"
                             "pc_senha,pc_conta,pc_dtcad") +
              (comexame ? QStringLiteral(",pc_cdexame) values (?,?,?,?,?,?,?,?,?,?,?)")
                        : QStringLiteral(") values (?,?,?,?,?,?,?,?,?,?)")));
    QStringList valores{l.mat,   l.nome,      l.arquivo, l.usuario, l.data.toString(QStringLiteral("yyyy-MM-dd")),
                        l.exame, l.protocolo, l.mat,     l.conta,   l.dtcad};
    if (comexame)
        valores << l.cdexame;
    for (const QString& v : valores)
        q.addBindValue(v);
    if (!q.exec() || !r.commit()) {
        r.rollback();
        return ResultadoWeb::NaoEnviado;
    }
    try {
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
    return c;
}

QString arquivoanexoweb(const QString& requisicao, const QString& exame, const QDate& data)
{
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

QString mensagemweb(ResultadoWeb r)
{
    switch (r) {
    case ResultadoWeb::Publicado:
        return QString();
    case ResultadoWeb::SemAcesso:
        return QStringLiteral("Sem acesso à internet");
    case ResultadoWeb::NaoEnviado:
        return QStringLiteral("Sem acesso à internet, não enviado !");
    case ResultadoWeb::LocalFalhou:
        return QStringLiteral("Laudo não atualizado !");
    case ResultadoWeb::MarcaNaoGravada:
        break;
    }
    return QStringLiteral("Laudo enviado para a WEB, mas a marca de envio não foi gravada: avise o suporte !");
}
