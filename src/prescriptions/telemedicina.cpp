/*
 * Builds, opens and mails the PDF of a telemedicine prescription or exam request.
 * gerapdftelemedicina checks the email and text, writes the file through escrevepdftelemedicina,
 * opens it, then marks it: sessao().rettexto becomes "criou" and ultimopdf keeps its path.
 * escrevepdftelemedicina gathers logo, signature, layout parameters and text lines into a
 * Paginapdf that desenha draws. enviapdftelemedicina mails only while that mark holds and the kept
 * path is this document's, so generating must come before sending. enviaemail reads the
 * workstation's email account, stamps the message with the server clock and sends it over SMTP.
 */
#include "prescriptions/telemedicina.h"

#include "foundation/extenso.h"
#include "foundation/funcoesestacao.h"
#include "foundation/parametros.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/cadprm.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "foundation/regras/validadores.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"
#include "platform/print/report.h"
#include "platform/text/dates.h"
#include "platform/ui/dialogs.h"
#include "prescriptions/receituario.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <memory>
#include <optional>

namespace {

// The PDF generated last in this run: sending needs the one of the document being sent.
QString& ultimopdf()
{
    // Lives for the whole run: empty until a PDF is written, and cleared again when writing one
    // fails.
    static QString caminho;
    return caminho;
}

QString caminhopdf(const Documentotelemedicina& doc)
{
    // Resolved against the current directory, so generating and sending compare equal only while
    // that directory stays the same.
    return QDir::current().absoluteFilePath(nomepdftelemedicina(doc));
}

QString falta(const Documentotelemedicina& doc)
{
    return doc.exames ? QStringLiteral("Informe o texto ") : QStringLiteral("Informe o texto da receita");
}

// A JPEG (or any picture Qt reads) stored in a column, decoded in memory; nothing when empty.
std::optional<QImage> figura(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    // fromData guesses the format; bytes it cannot decode give a null image, treated like an empty
    // column so the picture is skipped.
    QImage i = QImage::fromData(bytes);
    if (i.isNull())
        return std::nullopt;
    return i;
}

struct Paginapdf {
    std::optional<QImage> logo, assinatura;
    Layoutreceita l;
    QString paciente, cidade, data, chave;
    QStringList linhas;
    // True when the session has no paper set; it adds seven lines of top space before the
    // patient's name.
    bool a5 = true;
};

void desenha(print::Canvas& c, const Paginapdf& p)
{
    if (p.logo)
        c.picture(QRectF(QPointF(2.0, 0.8), QPointF(15.5, 5.1)), *p.logo);
    c.setFont(p.l.fonte, 9);
    // With a5 the top gap is 12 lines at size 9, otherwise 5.
    c.newLines(5 + (p.a5 ? 7 : 0));
    c.setFont(p.l.fonte, 11);
    c.newLines(3);
    // Every text line is indented by espaconome + 7 blanks: espaconome 3 gives 10 blanks.
    const QString margem = espacos(p.l.espaconome + 7);
    c.setBold(true);
    if (!p.paciente.isEmpty())
        c.print(margem + QStringLiteral(" Sr(a). ") + p.paciente);
    c.setBold(false);
    c.newLine();
    // A negative lnometexto adds no gap instead of failing.
    c.newLines(qMax(0, p.l.lnometexto));
    c.setFont(p.l.fonte, 10);
    for (const QString& t : p.linhas) {
        c.print(margem + t);
        c.newLine();
    }
    // Pads up to ltextocarimbo lines so the date keeps its height; a text longer than that gets no
    // padding and pushes the date down.
    for (qsizetype n = p.linhas.size(); n < p.l.ltextocarimbo; ++n)
        c.newLine();
    c.setFont(p.l.fonte, 8);
    QString data = p.data;
    // If dataextenso throws, the date is printed as the session holds it.
    try {
        data = dataextenso(p.data);
    } catch (const std::exception&) {
    }
    c.print(espacos(p.l.espacodata + 10) + p.cidade + QStringLiteral(" ") + data);
    c.newLines(5);
    // The signature sits at a fixed rectangle, not after the text flow.
    if (p.assinatura)
        c.picture(QRectF(QPointF(9.0, 21.0), QPointF(17.5, 24.0)), *p.assinatura);
    c.newLines(2);
    // printXY places the footer at fixed positions, whatever the number of text lines.
    c.printXY(3.0, 27.0, QStringLiteral("impresso via telemedicina portaria MS/GM no. 467, de 20/03/2020"));
    c.newLine();
    c.printXY(3.0, 27.4, QStringLiteral("software QUENOR - chave de controle ") + p.chave);
}

}  // namespace

QString nomepdftelemedicina(const Documentotelemedicina& doc)
{
    // Certificate documents always get the same name; others take a prefix by kind plus the record
    // number through zerosesquerda(…, 6).
    if (doc.origem == Origemtelemedicina::Certificadodigital)
        return QStringLiteral("receita.pdf");
    return (doc.exames ? QStringLiteral("requisicao_") : QStringLiteral("receita_")) + zerosesquerda(doc.registro, 6) +
           QStringLiteral(".pdf");
}

QString chavepdf(const Documentotelemedicina& doc)
{
    const Sessao& s = sessao();
    const QString reg = zerosesquerda(doc.registro, 6);
    // The key's last part depends on origin: Atendimento ends with the document's physician,
    // Receita with the logged professional (usresp); certificate documents print no key.
    switch (doc.origem) {
    case Origemtelemedicina::Atendimento:
        return reg + doc.pacientecodigo + s.uscodigo + doc.medico;
    case Origemtelemedicina::Receita:
        return reg + doc.pacientecodigo + s.uscodigo + s.usresp;
    case Origemtelemedicina::Certificadodigital:
        return QString();
    }
    return QString();
}

QString chaveemail(const Documentotelemedicina& doc)
{
    const Sessao& s = sessao();
    // The email key matches the PDF key only for Atendimento; Receita leaves out usresp, and the
    // certificate key carries no record number.
    switch (doc.origem) {
    case Origemtelemedicina::Atendimento:
        return chavepdf(doc);
    case Origemtelemedicina::Receita:
        return zerosesquerda(doc.registro, 6) + doc.pacientecodigo + s.uscodigo;
    case Origemtelemedicina::Certificadodigital:
        return doc.pacientecodigo + s.uscodigo + doc.medico;
    }
    return QString();
}

QString medicoassinatura(const Documentotelemedicina& doc)
{
    // The same professional that ends chavepdf's key, so the signature matches the key printed
    // beside it.
    switch (doc.origem) {
    case Origemtelemedicina::Atendimento:
        return doc.medico;
    case Origemtelemedicina::Receita:
        return sessao().usresp;
    case Origemtelemedicina::Certificadodigital:
        return QString();
    }
    return QString();
}

bool emailvalido(const QString& email, QWidget* parent)
{
    // An empty address passes here; callers check its presence separately.
    if (email.isEmpty() || validaemail(email))
        return true;
    ui::mensagem(QStringLiteral("Email inválido"), ui::MessageKind::Warning, parent);
    return false;
}

bool escrevepdftelemedicina(const Documentotelemedicina& doc, const QString& caminho, QString* erro)
{
    auto p = std::make_shared<Paginapdf>();
    try {
        // A database error while reading the logo or the physician stops the write with the
        // driver's text in erro; no file is produced.
        p->logo = figura(cadprm::logomarca());
        const QString medico = medicoassinatura(doc);
        // No signature when the origin names no physician or the registry has none under that
        // code.
        if (!medico.isEmpty())
            if (const std::optional<cadastro::Registro> rp = cadastro::medico(medico))
                p->assinatura = figura(rp->bytes(QStringLiteral("rp_assinatura")));
    } catch (const db::DbError& e) {
        if (erro)
            *erro = e.text();
        return false;
    }
    // The layout values of the system parameters; the workstation's printer file is for paper only.
    const ImpressaoReceita& prm = impressao();
    p->l.espaconome = prm.espaconome;
    p->l.lnometexto = prm.lnometexto;
    p->l.ltextocarimbo = prm.ltextocarimbo;
    p->l.espacodata = prm.espacodata;
    // A blank font parameter falls back to Arial.
    p->l.fonte = prm.fonte.trimmed().isEmpty() ? QStringLiteral("Arial") : prm.fonte.trimmed();
    const Sessao& s = sessao();
    p->a5 = s.papel.isEmpty();
    p->paciente = doc.paciente;
    p->cidade = s.empcidade;
    p->data = s.datasis;
    p->chave = chavepdf(doc);
    // Only Receita origin splits the text as a prescription copy; the other origins use the
    // visit's form.
    p->linhas = linhasdacaixa(doc.texto, doc.origem == Origemtelemedicina::Receita ? Copiareceita::Receita
                                                                                   : Copiareceita::Atendimento);

    print::Report relatorio;
    relatorio.setPageSize(print::defaultPaper());
    relatorio.setOrientation(QPageLayout::Portrait);
    relatorio.setMargins(1, 1, 1, 1);
    relatorio.setTitle(QFileInfo(caminho).completeBaseName());
    // The lambda holds its own shared_ptr, so the page data lives as long as the report keeps the
    // callback.
    relatorio.onPrint = [p](print::Canvas& c) { desenha(c, *p); };
    return print::toPdf(relatorio, caminho, erro);
}

bool gerapdftelemedicina(const Documentotelemedicina& doc, QWidget* parent)
{
    // Certificate documents are never generated here; false comes back without a message.
    if (doc.origem == Origemtelemedicina::Certificadodigital)
        return false;
    if (doc.email.trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("Falta o email do paciente"), ui::MessageKind::Warning, parent);
        return false;
    }
    if (doc.texto.trimmed().isEmpty()) {
        ui::mensagem(falta(doc), ui::MessageKind::Warning, parent);
        return false;
    }
    Sessao& s = sessao();
    const bool atendimento = doc.origem == Origemtelemedicina::Atendimento;
    // retcodigo is set only around the write for visits and cleared afterwards, whether or not the
    // write succeeded.
    if (atendimento)
        s.retcodigo = doc.exames ? QStringLiteral("exames") : QString();
    s.orientacao = QStringLiteral("R");
    const QString caminho = caminhopdf(doc);
    QString erro;
    const bool ok = escrevepdftelemedicina(doc, caminho, &erro);
    if (atendimento)
        s.retcodigo.clear();
    if (!ok) {
        // A failed file must not be mailed as if it were this document.
        ultimopdf().clear();
        // Dropping the mark makes enviapdftelemedicina refuse until a PDF is generated again.
        if (s.rettexto == QLatin1String("criou"))
            s.rettexto.clear();
        ui::mensagem(QStringLiteral("Não foi possível gerar o PDF ") + QFileInfo(caminho).fileName() +
                         QStringLiteral(": ") + erro,
                     ui::MessageKind::Error, parent);
        return false;
    }
    abredocumento(caminho);
    // These two assignments are the pair that enviapdftelemedicina checks before sending.
    s.rettexto = QStringLiteral("criou");
    ultimopdf() = caminho;
    return true;
}

bool enviapdftelemedicina(const Documentotelemedicina& doc, QWidget* parent)
{
    Sessao& s = sessao();
    bool ok = false;
    // Checked in order (text, email, generated file); only the first failing check shows its
    // message.
    if (doc.texto.trimmed().isEmpty())
        ui::mensagem(falta(doc), ui::MessageKind::Warning, parent);
    else if (doc.email.trimmed().isEmpty())
        ui::mensagem(QStringLiteral("Falta o email do paciente"), ui::MessageKind::Warning, parent);
    else if (s.rettexto != QLatin1String("criou") || ultimopdf() != caminhopdf(doc))
        ui::mensagem(QStringLiteral("Gere primeiro a receita em PDF"), ui::MessageKind::Warning, parent);
    else if ((ok = enviaemail(doc, parent)))
        s.rettexto.clear();
    // For exam requests retcodigo is cleared whatever the outcome.
    if (doc.exames)
        s.retcodigo.clear();
    return ok;
}

Contaemail contaemail(Origemtelemedicina origem)
{
    // Every value is read from the "email/" group of the workstation settings.
    auto v = [](const char* k, const QVariant& padrao = QVariant()) {
        return os::workstationSetting(QStringLiteral("email/") + QLatin1String(k), padrao);
    };
    Contaemail c;
    c.servidor.host = v("servidor").toString().trimmed();
    // The prescription window and the others were set up on two servers of the same provider.
    bool numero = false;
    const int porta = v("porta").toString().trimmed().toInt(&numero);
    // A port that is missing, non-numeric or not positive falls back by origin: "abc" or "0" gives
    // 465 for Receita, 587 otherwise.
    c.servidor.port = numero && porta > 0 ? porta : origem == Origemtelemedicina::Receita ? 465 : 587;
    c.servidor.user = v("usuario").toString().trimmed();
    // Unlike the other values the password is not trimmed, so surrounding blanks stay part of it.
    c.servidor.password = v("senha").toString();
    c.servidor.caFile = v("certificados").toString().trimmed();
    c.remetente = v("remetente").toString().trimmed();
    // Without a configured sender the login user is used as the From address.
    if (c.remetente.isEmpty())
        c.remetente = c.servidor.user;
    return c;
}

net::MailMessage mensagemtelemedicina(const Documentotelemedicina& doc, const QString& remetente,
                                      const QString& caminhoanexo, const QDateTime& agora)
{
    const Sessao& s = sessao();
    net::MailMessage m;
    m.to = doc.email.trimmed();
    // Certificate documents carry an extra word in the subject; the others share one wording.
    m.subject = s.emprazao + (doc.origem == Origemtelemedicina::Certificadodigital
                                  ? QStringLiteral(" | Quenor | consulta on-line ")
                                  : QStringLiteral(" | consulta on-line "));
    m.fromAddress = remetente;
    m.fromName = s.emprazao + QStringLiteral(" | Receita/atestado médico");
    const QStringList corpo{
        QStringLiteral("Consulta on-line realizada por Telemedicina "),
        QString(),
        QStringLiteral("Paciente:  Sr(a). ") + doc.paciente,
        QStringLiteral("Médico:   ") + doc.medicnome,
        QStringLiteral("Data:   ") + text::dateText(agora.date()) + QStringLiteral(" ") + text::timeText(agora.time()),
        QStringLiteral("Chave:   ") + chaveemail(doc),
        QString(),
        QStringLiteral("Documento em anexo"),
    };
    m.body = corpo.join(QLatin1Char('\n'));
    // The attachment is named by the file's own name and always declared as PDF.
    m.attachments << net::MailAttachment{caminhoanexo, QFileInfo(caminhoanexo).fileName(),
                                         QStringLiteral("application/pdf")};
    return m;
}

bool enviaemail(const Documentotelemedicina& doc, QWidget* parent)
{
    if (doc.email.trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("Falta o email do paciente"), ui::MessageKind::Warning, parent);
        return false;
    }
    const Contaemail conta = contaemail(doc.origem);
    // Without a host or a sender nothing is sent and the settings group is named in the error.
    if (conta.servidor.host.isEmpty() || conta.remetente.isEmpty()) {
        ui::mensagem(QStringLiteral(
                         "A conta de email da telemedicina não está configurada (estacao.ini, grupo email)."),
                     ui::MessageKind::Error, parent);
        return false;
    }
    // Attaches the file at this document's computed path.
    const QString caminho = caminhopdf(doc);
    try {
        // Reading the server clock can throw db::DbError, caught below with the same message as a
        // mail failure.
        const QDateTime agora = DM().dataservidor();
        net::smtpSend(conta.servidor, mensagemtelemedicina(doc, conta.remetente, caminho, agora));
    } catch (const net::NetError& e) {
        ui::mensagem(QStringLiteral("Não foi possível enviar o email: ") + e.text(), ui::MessageKind::Error, parent);
        return false;
    } catch (const db::DbError& e) {
        ui::mensagem(QStringLiteral("Não foi possível enviar o email: ") + e.text(), ui::MessageKind::Error, parent);
        return false;
    }
    // Reached only when smtpSend returned without throwing.
    ui::mensagem(QStringLiteral("Email enviado com sucesso para ") + doc.email +
                     QStringLiteral(", arquivo pdf gerado ") + QFileInfo(caminho).fileName(),
                 ui::MessageKind::Information, parent);
    return true;
}
