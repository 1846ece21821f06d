#pragma once
// The start-up file "config.qcf": server prefix, encoded database password and company mode.
#include <QString>
#include <QStringList>
#include <stdexcept>

// A failure while the program starts: its message is shown and the program ends.
class FalhaInicio : public std::runtime_error {
public:
    explicit FalhaInicio(const QString& mensagem);
    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

struct ConfigQcf {
    QString servidor;  // line 1, trimmed
    QString senha;     // line 2, decoded
    bool multiempresa = false;
};

// The 62 two-character codes of the password, in the order A-Z, a-z, 0-9 (workstation setting).
QString tabelasenha();
QString decodificasenha(const QString& linha, const QString& tabela);
QString codificasenha(const QString& senha, const QString& tabela);

// Reads `config.qcf` in `pasta`; throws FalhaInicio with the message to show.
ConfigQcf lerconfigqcf(const QString& pasta);
// Why config.qcf cannot hold this prefix and password (a prefix beyond single-byte text, an empty
// password, a password character other than A-Z, a-z, 0-9, which the code table would drop); empty
// when it can. Checked before anything of an installation is written.
QString problemaconfigqcf(const QString& servidor, const QString& senha);
// Writes a start-up file (used when databases are created for an installation); throws
// std::runtime_error with problemaconfigqcf's text instead of writing a file that reads back wrong.
void gravaconfigqcf(const QString& pasta, const QString& servidor, const QString& senha, bool multiempresa);

// The files of the working folder `pasta` that hold passwords (config.qcf, estacao.ini) and that users
// other than their owner can read, by name; empty when none.
QStringList arquivossenhaexpostos(const QString& pasta);
// The start-up warning about those files.
QString avisoarquivossenha(const QStringList& arquivos);

// A company number is a plain folder name: not empty, no separator, no "..".
bool empresavalida(const QString& empresa);

struct CaminhosBanco {
    QString bdqhm, bdqhmimg, bdqrv, bdqrvalmx;
};
CaminhosBanco caminhosbanco(const QString& servidor, const QString& empresa);

extern const char* const MSG_SEM_CONFIG;
extern const char* const MSG_BANCO_NAO_LOCALIZADO;
