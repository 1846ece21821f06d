/*
 * Holds a patient's exam rows, fetched by abre or abreperiodo, and acts on one row at a time by
 * index. The actions show the row's report, export the report to PDF or open its images. Each
 * action derives the row's key through chave, the account when there is one and otherwise the
 * request. Report actions first set the session's retcodigo through marcaconta, then open
 * Tfrmimpressaolaudovideo03 and fill its ed_req and ed_exm boxes. A row index out of range reads
 * every column as empty.
 */
#include "consultation/examesfeitos.h"

#include "consultation/regras/consultaof.h"
#include "foundation/funcoesestacao.h"
#include "foundation/janelas.h"
#include "foundation/regras/sessao.h"
#include "platform/net/ftp.h"
#include "platform/os/settings.h"
#include "platform/ui/dialogs.h"

#include <QDialog>
#include <QDir>
#include <QFile>

namespace {

QString exfeitostexto(const QVariant& v)
{
    // Byte-array columns are decoded as UTF-8 untrimmed; any other value is converted to text and
    // trimmed.
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString().trimmed();
}

// One piece of a file name: separators and control characters become "_", leading dots go.
QString exfeitosnome(const QString& t)
{
    // For example, "../a/b" becomes ".._a_b" and then "_a_b" once the leading dots go.
    QString n = t;
    for (QChar& c : n)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control ||
            c.category() == QChar::Other_Format)
            c = QLatin1Char('_');
    int i = 0;
    while (i < n.size() && n.at(i) == QLatin1Char('.'))
        ++i;
    return n.mid(i);
}

const char* const kExfeitosSelecione = "selecione o exame";

}  // namespace

void Examesfeitos::abre(const QString& mat)
{
    // Clearing first means that a query which throws leaves no rows, rather than the previous
    // patient's.
    m_linhas.clear();
    m_linhas = consultaof::examesfeitos(mat);
}

void Examesfeitos::abreperiodo(const QString& mat, const QDate& inicio, const QDate& fim)
{
    m_linhas.clear();
    m_linhas = consultaof::examesperiodo(mat, inicio, fim);
}

QString Examesfeitos::valor(int linha, const char* coluna) const
{
    // value() on an absent row or column gives an empty variant, so the result is an empty string.
    return exfeitostexto(m_linhas.value(linha).value(QString::fromLatin1(coluna)));
}

QString Examesfeitos::chave(int linha) const
{
    const QString conta = valor(linha, "mex_cdatend");
    // An exam of an ambulatory account is reported by the account.
    return conta.isEmpty() ? valor(linha, "mex_requisicao") : conta;
}

void Examesfeitos::marcaconta(int linha) const
{
    // retcodigo is "CTA" for a row with an account and empty otherwise. Callers set it before
    // checking for a reporting doctor, so it changes even when no report window opens.
    sessao().retcodigo = valor(linha, "mex_cdatend").isEmpty() ? QString() : QStringLiteral("CTA");
}

void Examesfeitos::visualiza(int linha, QWidget* janela) const
{
    marcaconta(linha);
    // A row with no reporting doctor has no report to show, so nothing opens.
    if (valor(linha, "mex_medicolaudo").isEmpty())
        return;
    executajanela(
        QStringLiteral("Tfrmimpressaolaudovideo03"),
        [&](QDialog& j) {
            definetexto(j, QStringLiteral("ed_req"), chave(linha));
            definetexto(j, QStringLiteral("ed_exm"), valor(linha, "mex_exame"));
        },
        janela);
}

void Examesfeitos::gerapdf(int linha, QWidget* janela) const
{
    const QString ch = chave(linha).trimmed();
    // An empty key means no usable row, so the user is asked to select an exam.
    if (ch.isEmpty()) {
        ui::mensagem(QString::fromUtf8(kExfeitosSelecione), ui::MessageKind::Warning, janela);
        return;
    }
    // The reports' folder is a workstation setting.
    const QString pasta =
        os::workstationSetting(QStringLiteral("pastas/laudos"), QStringLiteral("quenor_laudos")).toString();
    // The folder is created if missing before the file name is built inside it.
    QDir().mkpath(pasta);
    const QString nome = arquivopdf(pasta, valor(linha, "pc_nome"), ch, valor(linha, "ex_nome"));
    marcaconta(linha);
    if (valor(linha, "mex_medicolaudo").isEmpty())
        return;
    std::unique_ptr<QDialog> laudo = criajanela(QStringLiteral("Tfrmimpressaolaudovideo03"));
    if (!laudo)
        return;
    definetexto(*laudo, QStringLiteral("ed_req"), ch);
    definetexto(*laudo, QStringLiteral("ed_exm"), valor(linha, "mex_exame"));
    bool gerou = false;
    // exportapdf is called by name on the report window, and its result goes into gerou. If the
    // call fails, gerou stays false and no message appears.
    QMetaObject::invokeMethod(laudo.get(), "exportapdf", Q_RETURN_ARG(bool, gerou),
                              Q_ARG(QString, nome + QStringLiteral(".PDF")));
    // Said only when the file was written.
    if (gerou && QFile::exists(nome + QStringLiteral(".PDF")))
        ui::mensagem(QStringLiteral("Foi gerado o PDF: ") + nome, ui::MessageKind::Information, janela);
}

void Examesfeitos::imagens(int linha, int botao, QWidget* janela) const
{
    // Exam images live on the image server only at that installation.
    if (sessao().emprazao != QLatin1String("DUNAR"))
        return;
    // arquivoimagem returns empty for a key or button it cannot use, which gives the same warning
    // as an empty key.
    const QString arquivo = arquivoimagem(chave(linha).trimmed(), botao);
    if (arquivo.isEmpty()) {
        ui::mensagem(QString::fromUtf8(kExfeitosSelecione), ui::MessageKind::Warning, janela);
        return;
    }
    // After the download, the file looked for is temp.pdf in the current working directory.
    const QString destino = QDir::current().absoluteFilePath(QStringLiteral("temp.pdf"));
    try {
        baixaarquivoftp(arquivo);
    } catch (const net::RemoteFileMissing&) {
        // Not on the server: told below as images not available.
    } catch (const net::NetError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, janela);
        return;
    }
    if (QFile::exists(destino)) {
        abredocumento(destino);
        return;
    }
    // The first button's message also allows that the exam was never done.
    ui::mensagem(botao == 1 ? QStringLiteral("Imagens não disponíveis ou exame não realizado")
                            : QStringLiteral("Imagens não disponíveis "),
                 ui::MessageKind::Information, janela);
}

QString Examesfeitos::arquivopdf(const QString& pasta, const QString& paciente, const QString& chave,
                                 const QString& exame)
{
    // Long names are cut well under the file systems' limit, leaving room for ".PDF".
    const QString nome =
        (exfeitosnome(paciente) + QLatin1Char('_') + exfeitosnome(chave) + QLatin1Char('_') + exfeitosnome(exame))
            .left(200);
    return QDir(pasta).filePath(nome);
}

QString Examesfeitos::arquivoimagem(const QString& chave, int botao)
{
    // Only buttons 1 to 6 are valid, and the key must not be empty.
    if (chave.isEmpty() || botao < 1 || botao > 6)
        return QString();
    // The key must be all ASCII digits. toULongLong then also rejects a number too large for its
    // type.
    for (const QChar c : chave)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QString();
    bool ok = false;
    const qulonglong numero = chave.toULongLong(&ok);
    if (!ok)
        return QString();
    // The first document is the number itself; each further one adds an "@".
    return QString::number(numero) + QString(botao - 1, QLatin1Char('@')) + QStringLiteral(".pdf");
}
