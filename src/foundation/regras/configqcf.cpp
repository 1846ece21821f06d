/*
 * Reads and writes the start-up file config.qcf and checks the files and names the start-up
 * depends on. The file holds three lines in Windows-1252: the server prefix, the password as
 * two-character codes from tabelasenha, and MULTI or another word for the company mode.
 * gravaconfigqcf refuses, through problemaconfigqcf, what would not read back, and lerconfigqcf
 * reverses it; caminhosbanco then turns the prefix and a company folder accepted by empresavalida
 * into the four database paths.
 */
#include "foundation/regras/configqcf.h"

#include "platform/os/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

FalhaInicio::FalhaInicio(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}

const char* const MSG_SEM_CONFIG = "Falta Definir Configurações, arq. config.qcf não existe !";
const char* const MSG_BANCO_NAO_LOCALIZADO =
    "Não foi localizado o Banco de Dados\nPossíveis causas:\n"
    "1) Verifique o arquivo CONFIG.QCF na pasta do sistema\n2) A estação está fora da rede\n"
    "3) A estação não está configurada para acessar via rede\n4) O servidor está fora do ar\n"
    "5) É recomendado o uso do protocolo TCP/IP";

// Plain character arrays: these are read while other files' statics are still being built.
static const char kLetras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
static const char kTabelaPadrao[] =
    "DFKQRbYmfxm8tJ0U7fEqL1SCZNgYnjuu158GFRMcTnayh9oKvV2g9rG2NDUObZikpvw63HASHdOoVzcAjLqWxh4sB3IEPPWadlkwr7yI5TCeJpQ0XBeMlXsizt64";

QString tabelasenha()
{
    const QString padrao = QString::fromLatin1(kTabelaPadrao);
    const QString t = os::workstationSetting(QStringLiteral("banco/tabelasenha"), padrao).toString();
    // The workstation's table replaces the built-in one only with exactly 124 characters, one pair
    // per character of kLetras; any other length falls back to the built-in table.
    return t.size() == 124 ? t : padrao;
}

QString decodificasenha(const QString& linha, const QString& tabela)
{
    const qsizetype n = linha.trimmed().size();
    QString senha;
    for (qsizetype i = 0; i < n; i += 2) {
        const QString par = linha.mid(i, 2);
        // Each pair of the line is searched among the table's pairs; the match's position, halved,
        // picks the letter, so a pair found at table position 2 gives kLetras[1], "B". A pair with
        // no match adds nothing.
        for (qsizetype k = 0; k + 1 < tabela.size() && k / 2 < qsizetype(sizeof kLetras - 1); k += 2) {
            if (tabela.mid(k, 2) == par) {
                senha += QLatin1Char(kLetras[k / 2]);
                break;
            }
        }
    }
    return senha;
}

QString codificasenha(const QString& senha, const QString& tabela)
{
    QString r;
    for (QChar c : senha) {
        // The character at kLetras index i is written as table characters 2*i and 2*i+1: "0",
        // index 52, becomes positions 104 and 105. Characters outside kLetras are dropped, which
        // problemaconfigqcf refuses beforehand.
        const qsizetype i = QLatin1String(kLetras).indexOf(c);
        if (i >= 0)
            r += tabela.mid(i * 2, 2);
    }
    return r;
}

ConfigQcf lerconfigqcf(const QString& pasta)
{
    QFile f(QDir(pasta).absoluteFilePath(QStringLiteral("config.qcf")));
    // A missing file and one that cannot be opened give the same message.
    if (!f.exists())
        throw FalhaInicio(QString::fromUtf8(MSG_SEM_CONFIG));
    if (!f.open(QIODevice::ReadOnly))
        throw FalhaInicio(QString::fromUtf8(MSG_SEM_CONFIG));
    QStringList linhas;
    // The suite writes this file as single-byte Windows-1252 text.
    QStringDecoder cp1252("windows-1252");
    const QString texto = cp1252.decode(f.readAll());
    for (QString l : texto.split(QLatin1Char('\n'))) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        linhas << l;
    }
    // A final newline does not make a further (empty) line.
    if (texto.endsWith(QLatin1Char('\n')))
        linhas.removeLast();
    // A line past the end reads as empty, so a short file fails below with the number of its first
    // missing line.
    auto linha = [&](int i) { return i < linhas.size() ? linhas.at(i) : QString(); };

    ConfigQcf c;
    c.servidor = linha(0).trimmed();
    const QString l2 = linha(1);
    const QString l3 = linha(2);
    if (c.servidor.isEmpty())
        throw FalhaInicio(QStringLiteral("Arquivo config.qcf errado, Falta linha 01, contate suporte!"));
    if (l2.isEmpty())
        throw FalhaInicio(QStringLiteral("Arquivo config.qcf errado, Falta linha 02, contate suporte!"));
    if (l3.isEmpty())
        throw FalhaInicio(QStringLiteral("Arquivo config.qcf errado, Falta linha 03, contate suporte!"));
    // A password line none of whose pairs is in the table decodes to empty and is refused as no
    // access.
    c.senha = decodificasenha(l2, tabelasenha());
    if (c.senha.isEmpty())
        throw FalhaInicio(QStringLiteral("Sem Acesso ao Banco de Dados, Consulte Administrador da REDE "));
    // Only the exact text MULTI turns on the multi-company mode; any other third line means a
    // single company.
    c.multiempresa = (l3 == QLatin1String("MULTI"));
    return c;
}

QString problemaconfigqcf(const QString& servidor, const QString& senha)
{
    QStringEncoder cp1252("windows-1252");
    [[maybe_unused]] const QByteArray prefixo = cp1252.encode(servidor);  // encoding happens on conversion
    if (cp1252.hasError())
        return QStringLiteral("the server prefix has a character that config.qcf cannot hold: ") + servidor;
    if (senha.isEmpty())
        return QStringLiteral("the password is empty: config.qcf cannot hold it");
    // The characters themselves are not repeated: the message may end up in a log.
    for (QChar c : senha)
        if (QLatin1String(kLetras).indexOf(c) < 0)
            return QStringLiteral("the password has a character that config.qcf cannot hold "
                                  "(only letters A-Z, a-z and digits 0-9)");
    return QString();
}

void gravaconfigqcf(const QString& pasta, const QString& servidor, const QString& senha, bool multiempresa)
{
    if (const QString problema = problemaconfigqcf(servidor, senha); !problema.isEmpty())
        throw std::runtime_error(problema.toStdString());
    QStringEncoder cp1252("windows-1252");
    // The three lines are written with CRLF endings in the order lerconfigqcf reads them back.
    const QByteArray dados =
        cp1252.encode(servidor + QStringLiteral("\r\n") + codificasenha(senha, tabelasenha()) + QStringLiteral("\r\n") +
                      (multiempresa ? QStringLiteral("MULTI") : QStringLiteral("UNICA")) + QStringLiteral("\r\n"));
    // The file holds the database password: only its owner reads it, from the moment it exists.
    QFile f(QDir(pasta).absoluteFilePath(QStringLiteral("config.qcf")));
    const QFile::Permissions dono = QFile::ReadOwner | QFile::WriteOwner;
    // The permissions are set again after the open, so an existing file with wider ones is
    // narrowed too; a short write or failed flush is reported like a failed open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate, dono) || !f.setPermissions(dono) ||
        f.write(dados) != dados.size() || !f.flush())
        throw std::runtime_error(("cannot write " + f.fileName()).toStdString());
}

QStringList arquivossenhaexpostos(const QString& pasta)
{
    QStringList r;
    const QFile::Permissions outros = QFile::ReadGroup | QFile::ReadOther;
    for (const QString& caminho : {QDir(pasta).absoluteFilePath(QStringLiteral("config.qcf")),
                                   QDir(pasta).absoluteFilePath(QStringLiteral("estacao.ini"))}) {
        const QFileInfo fi(caminho);
        // A file that does not exist is not reported; one with group or other read permission is.
        if (fi.exists() && (fi.permissions() & outros))
            r << fi.fileName();
    }
    return r;
}

QString avisoarquivossenha(const QStringList& arquivos)
{
    return QStringLiteral("Arquivo com senha pode ser lido por outros usuários: ") +
           arquivos.join(QStringLiteral(", ")) +
           QStringLiteral("\nDeixe a leitura somente para o dono (chmod 600), contate suporte!");
}

bool empresavalida(const QString& empresa)
{
    // For example "1" passes, while "", ".", "../1", "a/b" or "c:" fail.
    if (empresa.isEmpty() || empresa == QLatin1String(".") || empresa.contains(QLatin1String("..")))
        return false;
    for (QChar c : empresa)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32)
            return false;
    return true;
}

CaminhosBanco caminhosbanco(const QString& servidor, const QString& empresa)
{
    QString p = servidor;
    // Trailing slashes go, but the loop keeps a root ending in ":/" and the next step drops its
    // slash: "srv:/dados//" becomes "srv:/dados", "C:/" becomes "C:" and "/" becomes "", each
    // followed by "/sistema/...".
    while (p.endsWith(QLatin1Char('/')) && p.size() > 1 && !p.endsWith(QLatin1String(":/")))
        p.chop(1);
    if (p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return {p + QStringLiteral("/sistema/qhm/") + empresa + QStringLiteral("/bdqhm.gdb"),
            p + QStringLiteral("/sistema/qhm/") + empresa + QStringLiteral("/bdqhmimg.gdb"),
            p + QStringLiteral("/sistema/qrv/") + empresa + QStringLiteral("/bdqrv.gdb"),
            p + QStringLiteral("/almox/sistema/qrv/") + empresa + QStringLiteral("/bdqrv.gdb")};
}
