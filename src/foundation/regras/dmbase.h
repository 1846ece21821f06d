#pragma once
// The data module: the four database connections, generators and the server clock.
#include "foundation/regras/configqcf.h"
#include "platform/db/query.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <functional>
#include <memory>
#include <optional>

class TDM {
public:
    // The company's number asked in multi-company mode; nullopt (no answer) opens company "1".
    using PerguntaEmpresa = std::function<std::optional<QString>()>;
    // Reads config.qcf in `pasta`, asks `perguntaempresa` for the company in multi-company mode and
    // connects the main and image databases. Throws FalhaInicio with the message to show.
    static TDM& cria(const QString& pasta, const PerguntaEmpresa& perguntaempresa);
    // The same, asking the user in a box ("Modo Multiempresa"): defined by the foundation library,
    // since it shows a window.
    static TDM& cria(const QString& pasta);
    // Closes every connection and forgets the data module (end of the program, tests).
    static void destroi();
    static bool existe();

    QSqlDatabase bdqhm() const;
    QSqlDatabase bdqhmimg() const;
    // The stock databases connect on first use; a failure throws db::DbError.
    QSqlDatabase bdqrv();
    QSqlDatabase bdqrvalmx();

    // Next number of a generator of the main (or stock) database; increment 0 reads without drawing.
    qlonglong gerador(const QString& nome, int incremento = 1);
    qlonglong geradorqrv(const QString& nome, int incremento = 1);

    // The database server's clock.
    QDateTime dataservidor();

    // Closes the main and stock databases (the main window's ways out).
    void desconecta();

    const CaminhosBanco& caminhos() const { return m_caminhos; }
    QString empresa() const { return m_empresa; }

private:
    TDM() = default;
    QSqlDatabase conectasobdemanda(const QString& nome, const QString& caminho);
    static qlonglong geradorem(const QSqlDatabase& db, const QString& nome, int incremento);

    CaminhosBanco m_caminhos;
    QString m_empresa;
    QString m_usuario;
    QString m_senha;
};

TDM& DM();
