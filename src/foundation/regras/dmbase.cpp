/*
 * Keeps the single data module and its four named database connections. cria reads config.qcf,
 * picks the company, opens the two main connections and only then publishes the module, which DM
 * hands out afterwards and refuses before. The two other connections open on first use with the
 * stored user and password, and destroi or desconecta close connections by name.
 */
#include "foundation/regras/dmbase.h"

#include "platform/os/settings.h"

#include <QRegularExpression>

namespace {
std::unique_ptr<TDM> g_dm;
const QString kBdqhm = QStringLiteral("bdqhm");
const QString kBdqhmimg = QStringLiteral("bdqhmimg");
const QString kBdqrv = QStringLiteral("bdqrv");
const QString kBdqrvalmx = QStringLiteral("bdqrvalmx");

void fecha(const QString& nome)
{
    // The handle lives in its own block so that no handle to the connection remains when
    // removeDatabase is called, as Qt expects.
    if (QSqlDatabase::contains(nome)) {
        {
            QSqlDatabase db = QSqlDatabase::database(nome, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(nome);
    }
}
}  // namespace

TDM& DM()
{
    if (!g_dm)
        throw std::logic_error("data module not created");
    return *g_dm;
}

bool TDM::existe() { return g_dm != nullptr; }

TDM& TDM::cria(const QString& pasta, const PerguntaEmpresa& perguntaempresa)
{
    // The previous module and all four connections go first, so a failed cria leaves no module and
    // none of its connections open.
    destroi();
    const ConfigQcf cfg = lerconfigqcf(pasta);
    QString empresa = QStringLiteral("1");
    if (cfg.multiempresa) {
        // Without a callback or without an answer the company is "1".
        const std::optional<QString> r = perguntaempresa ? perguntaempresa() : std::nullopt;
        empresa = r ? *r : QStringLiteral("1");
        // The answer becomes a folder name: anything but a plain name opens nothing.
        if (!empresavalida(empresa))
            throw FalhaInicio(QString::fromUtf8(MSG_BANCO_NAO_LOCALIZADO));
    }
    std::unique_ptr<TDM> dm(new TDM);
    dm->m_empresa = empresa;
    dm->m_caminhos = caminhosbanco(cfg.servidor, empresa);
    dm->m_usuario = os::workstationSetting(QStringLiteral("banco/usuario"), QStringLiteral("SYSDBA")).toString();
    dm->m_senha = cfg.senha;
    try {
        db::open(kBdqhm, dm->m_caminhos.bdqhm, dm->m_usuario, dm->m_senha);
        db::open(kBdqhmimg, dm->m_caminhos.bdqhmimg, dm->m_usuario, dm->m_senha);
    } catch (const db::DbError&) {
        fecha(kBdqhm);
        fecha(kBdqhmimg);
        throw FalhaInicio(QString::fromUtf8(MSG_BANCO_NAO_LOCALIZADO));
    }
    // The module becomes reachable through DM only after both connections opened.
    g_dm = std::move(dm);
    return *g_dm;
}

void TDM::destroi()
{
    g_dm.reset();
    for (const QString& n : {kBdqhm, kBdqhmimg, kBdqrv, kBdqrvalmx})
        fecha(n);
}

QSqlDatabase TDM::bdqhm() const { return QSqlDatabase::database(kBdqhm, false); }
QSqlDatabase TDM::bdqhmimg() const { return QSqlDatabase::database(kBdqhmimg, false); }

QSqlDatabase TDM::conectasobdemanda(const QString& nome, const QString& caminho)
{
    if (QSqlDatabase::contains(nome)) {
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        if (db.isOpen())
            return db;
    }
    // A connection of that name that exists but is closed goes to db::open again with the module's
    // user and password.
    return db::open(nome, caminho, m_usuario, m_senha);
}

QSqlDatabase TDM::bdqrv() { return conectasobdemanda(kBdqrv, m_caminhos.bdqrv); }
QSqlDatabase TDM::bdqrvalmx() { return conectasobdemanda(kBdqrvalmx, m_caminhos.bdqrvalmx); }

qlonglong TDM::geradorem(const QSqlDatabase& db, const QString& nome, int incremento)
{
    // Only names fixed in the code reach here; refuse anything that is not a plain identifier.
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    // The name goes into the statement text rather than being bound, hence the identifier check:
    // "GEN_X" passes and "x;drop" is refused before any query runs.
    if (!ident.match(nome).hasMatch())
        throw db::DbError(QStringLiteral("Gerador inválido: ") + nome);
    const QVariant v =
        db::scalar(db, QStringLiteral("select gen_id(%1,%2) from rdb$database").arg(nome).arg(incremento));
    return v.toLongLong();
}

qlonglong TDM::gerador(const QString& nome, int incremento) { return geradorem(bdqhm(), nome, incremento); }
qlonglong TDM::geradorqrv(const QString& nome, int incremento) { return geradorem(bdqrv(), nome, incremento); }

QDateTime TDM::dataservidor()
{
    return db::scalar(bdqhm(), QStringLiteral("select current_timestamp from rdb$database")).toDateTime();
}

void TDM::desconecta()
{
    fecha(kBdqhm);
    fecha(kBdqrv);
}
