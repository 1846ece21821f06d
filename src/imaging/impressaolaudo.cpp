/*
 * One dialog class prints an image report in thirteen layouts, chosen by the Modelo given at
 * construction. Each layout is registered under its own class name, which is also the dialog's
 * object name. Callers fill the hidden ed_req and ed_exm; then exec previews, imprime prints and
 * exportapdf writes a PDF, and each of these runs gera, which reads the report with ledadoslaudo
 * and builds a fresh BandReport. The five layouts with pictures go through montaimagens and the
 * text layouts through montatexto. The session's retcodigo brings extra choices in: 'CTA' sets the
 * conta flag for layouts 03 and Lumena, and a number picks the page for layout us.
 */
#include "imaging/impressaolaudo.h"

#include "foundation/janelas.h"
#include "foundation/regras/extenso.h"
#include "foundation/regras/sessao.h"
#include "imaging/regras/dadoslaudo.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"
#include "platform/print/preview.h"
#include "platform/richtext/richtext.h"
#include "platform/text/dates.h"
#include "platform/ui/dialogs.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTextDocument>

namespace {

using print::Band;
using M = Tfrmimpressaolaudovideo::Modelo;

// Client names, header texts and pictures of the installations: workstation settings.
QString cliente(const QString& chave, const QString& padrao = QString())
{
    // Keys live under 'clientes/'. A missing setting gives padrao, which is empty unless a caller
    // passes one.
    return os::workstationSetting(QStringLiteral("clientes/") + chave, padrao).toString();
}

QFont fonte(const char* familia, double pontos, bool negrito = false, bool sublinhado = false)
{
    QFont f = print::font(QString::fromLatin1(familia), pontos);
    f.setBold(negrito);
    f.setUnderline(sublinhado);
    return f;
}

QFont rotulofonte() { return fonte("Times New Roman", 8); }

// Captions get no name, so only the named fields can be reached later through find and blanks.
void rotulo(Band& b, const QString& texto, double x, double y)
{
    b.label(QString(), QRectF(x, y, 90, 14), rotulofonte(), texto);
}

// A field 18 high; its name is what blanks uses to reach it after placing.
void campo(Band& b, const QString& nome, double x, double y, double largura, const QFont& f, const QString& texto,
           Qt::Alignment al = Qt::AlignLeft | Qt::AlignTop)
{
    b.label(nome, QRectF(x, y, largura, 18), f, texto, al);
}

// A picture of a blob: a blob that is no JPEG gives an empty picture.
QImage jpeg(const QByteArray& dados)
{
    // The format is forced to JPEG, so a blob in any other format gives a null image.
    if (dados.isEmpty())
        return QImage();
    return QImage::fromData(dados, "JPEG");
}

// An empty path or a missing file gives a null image. Relative names such as 'cabec_laudo.jpg'
// resolve against the working directory.
QImage arquivoimagem(const QString& arquivo)
{
    if (arquivo.isEmpty() || !QFile::exists(arquivo))
        return QImage();
    return QImage(arquivo);
}

// An invalid date prints as empty text, so a missing date leaves its field blank.
QString datalaudo(const QDate& d) { return d.isValid() ? d.toString(text::kDateFormat) : QString(); }

QString extenso(const QDate& d)
{
    if (!d.isValid())
        return QString();
    return dataextenso(datalaudo(d));
}

// The leading characters of the complete age at a date.
QString idade(const QString& referencia, const QDate& nascimento, int caracteres)
{
    // The result is empty for an invalid birth date, an empty reference, or when idadecompleta
    // throws. Otherwise it is the first caracteres characters: 4 in the picture layouts, 8 in
    // layouts 07, 10, 11, 12 and mqrt.
    if (!nascimento.isValid() || referencia.isEmpty())
        return QString();
    try {
        return idadecompleta(referencia, nascimento).left(caracteres);
    } catch (const std::exception&) {
        return QString();
    }
}

// The first three display lines of the stamp, in the three labels.
void carimbo(Band& b, const QString& texto, const QStringList& nomes, double x, const QList<double>& ys, double largura,
             const QList<QFont>& fontes)
{
    // Text is split as it would display in Arial 8 at width 314, up to three lines. The loop takes
    // three entries from nomes, ys and fontes, so each must hold at least three.
    const QStringList linhas = print::displayLines(texto, fonte("Arial", 8), 314, 3);
    for (int i = 0; i < 3; ++i)
        campo(b, nomes[i], x, ys[i], largura, fontes[i], linhas[i], Qt::AlignHCenter | Qt::AlignTop);
}

// Empties the text of each named item that exists and keeps its place and font; names that are not
// found are skipped.
void blanks(Band& b, const QStringList& nomes)
{
    for (const QString& n : nomes)
        if (auto* it = const_cast<print::BandItem*>(b.find(n)))
            it->text.clear();
}

// Names of the three stamp lines, shared by carimbo and blanks so a stamp can be emptied after it
// is placed.
const QStringList kLinhas{QStringLiteral("lb_linha1"), QStringLiteral("lb_linha2"), QStringLiteral("lb_linha3")};
const QList<QFont>& fontescarimbo()
{
    // Built once on first use: bold 10 for the first line, then 9 and 8.
    static const QList<QFont> f{fonte("Arial", 10, true), fonte("Arial", 9), fonte("Arial", 8)};
    return f;
}

// The patient block of the picture layouts, `dy` pixels from layout 01's place.
void blocopaciente(Band& h, const Dadoslaudo& d, double dy, const QString& idadetexto, bool comanos, double xidade,
                   const QString& linhareq, const QString& solicitante, bool comexame = true,
                   const QString& exame = QString())
{
    // Positions are layout 01's, and dy shifts the whole block; layout us passes -68, so the
    // patient line sits at 151 - 68 = 83. With comanos the age field narrows from 50 to 29 and an
    // 'anos' caption follows at x 416. A null exame prints ex_nome, while any other value, even an
    // empty one, prints as given.
    rotulo(h, QStringLiteral("Paciente"), 8, 151 + dy);
    campo(h, QStringLiteral("lb_pac"), 53, 151 + dy, 330, fonte("Arial", 11, true), d.pc_nome);
    campo(h, QStringLiteral("lb_idade"), xidade, 151 + dy, comanos ? 29 : 50, fonte("Arial", 9), idadetexto);
    if (comanos)
        h.label(QString(), QRectF(416, 151 + dy, 30, 16), fonte("Arial", 9), QStringLiteral("anos"));
    if (comexame) {
        rotulo(h, QStringLiteral("Exame"), 8, 171 + dy);
        campo(h, QStringLiteral("lb_ex"), 54, 171 + dy, 395, fonte("Arial", 10, true),
              exame.isNull() ? d.ex_nome : exame);
    }
    rotulo(h, QStringLiteral("Requisição"), 454, 145 + dy);
    campo(h, QStringLiteral("lb_req"), 512, 143 + dy, 201, fonte("Arial", 10), linhareq);
    rotulo(h, QStringLiteral("Med.Solicitante"), 454, 161 + dy);
    campo(h, QStringLiteral("lb_medpac"), 529, 159 + dy, 185, fonte("Arial", 10), solicitante);
    rotulo(h, QStringLiteral("Convênio"), 454, 179 + dy);
    campo(h, QStringLiteral("lb_conv"), 529, 177 + dy, 185, fonte("Arial", 10), d.cv_nome);
}

// The patient block of layouts 03, LUMENA and KELTA web.
void blocopaciente03(Band& h, const Dadoslaudo& d, const QString& linhareq)
{
    rotulo(h, QStringLiteral("Paciente"), 8, 139);
    campo(h, QStringLiteral("lb_pac"), 60, 137, 518, fonte("Arial", 11, true), d.pc_nome);
    campo(h, QStringLiteral("lb_idade"), 583, 139, 125, fonte("Arial", 9),
          QStringLiteral("Dt.nasc ") + datalaudo(d.pc_dtnas));
    rotulo(h, QStringLiteral("Solicitante"), 6, 159);
    campo(h, QStringLiteral("lb_medpac"), 60, 157, 432, fonte("Arial", 10), d.solicitante);
    rotulo(h, QStringLiteral("Requisição"), 531, 157);
    campo(h, QStringLiteral("lb_req"), 585, 157, 84, fonte("Arial", 10), linhareq);
    rotulo(h, QStringLiteral("Exame"), 8, 177);
    campo(h, QStringLiteral("lb_ex"), 60, 178, 459, fonte("Arial", 10, true), d.titulo());
    rotulo(h, QStringLiteral("Convênio"), 535, 178);
    campo(h, QStringLiteral("lb_conv"), 585, 176, 127, fonte("Arial", 10), d.cv_nome);
}

void texto(print::BandReport& r, const Dadoslaudo& d, const QRectF& lugar)
{
    // The report takes ownership of the document through the moved unique_ptr.
    auto doc = std::make_unique<QTextDocument>();
    // Text without fonts of its own prints in Times New Roman 12.
    doc->setDefaultFont(fonte("Times New Roman", 12));
    richtext::read(d.texto, *doc);
    r.setText(std::move(doc), lugar);
}

}  // namespace

// Maps each Modelo to the class name under which registrajanelaslaudo registers it; the
// constructor also uses it as the object name. The final empty string is reached only for a value
// outside the enum.
QString Tfrmimpressaolaudovideo::classe(Modelo modelo)
{
    switch (modelo) {
    case M::L01:
        return QStringLiteral("Tfrmimpressaolaudovideo01");
    case M::Lado:
        return QStringLiteral("Tfrmimpressaolaudovideolado");
    case M::Ladous:
        return QStringLiteral("Tfrmimpressaolaudovideoladous");
    case M::Us:
        return QStringLiteral("Tfrmimpressaolaudovideous");
    case M::L02:
        return QStringLiteral("Tfrmimpressaolaudovideo02");
    case M::L03:
        return QStringLiteral("Tfrmimpressaolaudovideo03");
    case M::L07:
        return QStringLiteral("Tfrmimpressaolaudovideo07");
    case M::L10:
        return QStringLiteral("Tfrmimpressaolaudovideo10");
    case M::L11:
        return QStringLiteral("Tfrmimpressaolaudovideo11");
    case M::L12:
        return QStringLiteral("Tfrmimpressaolaudovideo12");
    case M::Mqrt:
        return QStringLiteral("Tfrmimpressaolaudovideomqrtlaudo");
    case M::Lumena:
        return QStringLiteral("Tfrmimpressaolaudovideolumena");
    case M::Keltaweb:
        return QStringLiteral("Tfrmimpressaolaudokeltaweb");
    }
    return QString();
}

// ed_req and ed_exm are hidden inputs that the opener fills, for example through definetexto in
// the captured images window. gera reads them on each call.
Tfrmimpressaolaudovideo::Tfrmimpressaolaudovideo(Modelo modelo, QWidget* parent) : QDialog(parent), m_modelo(modelo)
{
    setObjectName(classe(modelo));
    setWindowTitle(QStringLiteral("Impressão do Laudo"));
    ed_req = new QLineEdit(this);
    ed_req->setObjectName(QStringLiteral("ed_req"));
    ed_req->hide();
    ed_exm = new QLineEdit(this);
    ed_exm->setObjectName(QStringLiteral("ed_exm"));
    ed_exm->hide();
}

std::unique_ptr<print::BandReport> Tfrmimpressaolaudovideo::gera()
{
    // The web layout always reads the requisition form, and says so in the session.
    if (m_modelo == M::Keltaweb)
        sessao().retcodigo = QStringLiteral("REQ");
    // conta is true only for layouts 03 and Lumena, and only when retcodigo is exactly 'CTA'.
    const bool conta = (m_modelo == M::L03 || m_modelo == M::Lumena) && sessao().retcodigo == QLatin1String("CTA");
    Dadoslaudo d;
    try {
        d = ledadoslaudo(ed_req->text(), ed_exm->text(), conta);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return nullptr;
    }
    // A missing report gives a warning and a null report, which exec, imprime and exportapdf pass
    // on to the print helpers.
    if (!d.existe) {
        ui::mensagem(QString::fromUtf8(MSG_EXAME_SEM_LAUDO), ui::MessageKind::Warning, this);
        return nullptr;
    }
    auto r = std::make_unique<print::BandReport>();
    r->setTitle(QStringLiteral("Impressão do Laudo"));
    // The five picture layouts go to montaimagens; every other Modelo goes to montatexto.
    switch (m_modelo) {
    case M::L01:
    case M::Lado:
    case M::Ladous:
    case M::Us:
    case M::L02:
        montaimagens(*r, d);
        break;
    default:
        montatexto(*r, d);
        break;
    }
    return r;
}

// Each call builds the report anew from the current ed_req and ed_exm, and the BandReport is freed
// when the call returns.
int Tfrmimpressaolaudovideo::exec() { return print::showReport(gera().get(), windowTitle(), parentWidget()); }

bool Tfrmimpressaolaudovideo::imprime() { return print::printReport(gera().get()); }

bool Tfrmimpressaolaudovideo::exportapdf(const QString& arquivo)
{
    return print::reportToPdf(gera().get(), arquivo, this);
}

void Tfrmimpressaolaudovideo::montaimagens(print::BandReport& r, const Dadoslaudo& d)
{
    Band& h = r.header;
    Band& det = r.detail;
    Band& f = r.footer;
    const QString captura = datalaudo(d.data);
    // Layout 01 tells the capture as the image row stores it; the others as the report row does.
    const bool capturaimagem = m_modelo == M::L01 && d.temimagens;
    // The line reads the requisition, ' em ', a date and ' às ', then a time, taken from the image
    // row only in layout 01 with images.
    const QString linhareq = d.requisicao + QStringLiteral(" em ") + (capturaimagem ? datalaudo(d.dataimg) : captura) +
                             QStringLiteral(" às ") + (capturaimagem ? d.horaimg : d.hora);
    // The picture selection follows the image row's list when images exist, otherwise the report
    // row's list.
    const QString lista = d.temimagens ? d.listaimg : d.lista;
    const QImage assinatura = jpeg(d.assinatura);
    const QImage cabec = arquivoimagem(QStringLiteral("cabec_laudo.jpg"));
    // Fills slots im1, im2 and so on in order. numeros holds 1-based picture indices, and slots
    // past the end of the list get a null picture, so an unused slot prints empty.
    auto poeimagens = [&](const QList<int>& numeros, const QList<QRectF>& vagas) {
        for (int i = 0; i < vagas.size(); ++i)
            det.picture(QStringLiteral("im%1").arg(i + 1), vagas[i],
                        i < numeros.size() ? jpeg(d.imagens[numeros[i] - 1]) : QImage());
    };
    // The place-and-date line uses the image date when images exist, otherwise the report date.
    const QString dt = sessao().empcidade + QStringLiteral(", ") + extenso(d.temimagens ? d.dataimg : d.data);
    switch (m_modelo) {
    case M::L01:
    case M::Lado:
    case M::Ladous: {
        h.height = 198;
        det.height = 773;
        f.height = 89;
        // The letterhead prints only beside a signature.
        h.picture(QStringLiteral("cabec"), QRectF(8, 4, 705, 133), assinatura.isNull() ? QImage() : cabec);
        const bool l01 = m_modelo == M::L01;
        // Layout 01 measures age at the session's system date, and the side layouts at the report
        // date; four characters are kept.
        const QString idadetexto =
            l01 ? idade(sessao().datasis, d.pc_dtnas, 4).trimmed() : idade(captura, d.pc_dtnas, 4).trimmed();
        // Only ladous shows the 'anos' caption and moves the age to x 387. Layouts 01 and lado put
        // it at 397 with the wider field.
        blocopaciente(h, d, 0, idadetexto, m_modelo == M::Ladous, m_modelo == M::Ladous ? 387 : 397, linhareq,
                      d.medpac);
        if (m_modelo == M::L01) {
            // imagenslaudo with 1, 20 and 4 picks up to four pictures. Layout 01 sets them in a
            // row across the top with the text from y 159, lado puts them in a column at x 501
            // beside a 490-wide text, and ladous places no pictures and uses full-width text.
            poeimagens(imagenslaudo(d.imagens, lista, 1, 20, 4), {QRectF(44, 2, 164, 143), QRectF(212, 2, 164, 143),
                                                                  QRectF(380, 2, 164, 143), QRectF(548, 2, 164, 143)});
            texto(r, d, QRectF(17, 159, 692, 607));
        } else if (m_modelo == M::Lado) {
            poeimagens(imagenslaudo(d.imagens, lista, 1, 20, 4),
                       {QRectF(501, 23, 209, 182), QRectF(501, 211, 209, 182), QRectF(501, 398, 209, 182),
                        QRectF(501, 584, 209, 182)});
            texto(r, d, QRectF(5, 14, 490, 749));
        } else {
            texto(r, d, QRectF(5, 14, 705, 749));
        }
        campo(f, QStringLiteral("dt"), 24, 16, 400, fonte("Arial", 10), dt);
        const double xs = m_modelo == M::L01 ? 294 : m_modelo == M::Lado ? 239 : 277;
        const QList<double> ys = m_modelo == M::Lado ? QList<double>{11, 27, 43} : QList<double>{19, 35, 51};
        carimbo(f, d.rp_carimbo, kLinhas, xs, ys, 297, fontescarimbo());
        // Layout 01 places the stamp and then empties it, so only the signature picture identifies
        // the physician.
        if (l01)
            blanks(f, kLinhas);
        const QRectF lugar = m_modelo == M::L01    ? QRectF(472, 4, 238, 80)
                             : m_modelo == M::Lado ? QRectF(468, 4, 238, 80)
                                                   : QRectF(459, 4, 252, 80);
        f.picture(QStringLiteral("img"), lugar, assinatura);
        break;
    }
    case M::Us: {
        h.height = 132;
        det.height = 844;
        f.height = 63;
        h.picture(QStringLiteral("cabec"), QRectF(8, 4, 705, 75), cabec);
        blocopaciente(h, d, -68, idade(captura, d.pc_dtnas, 4).trimmed(), true, 385, linhareq, d.medpac);
        bool ok = false;
        // The page number comes from retcodigo. A word such as 'REQ' or 'CTA' leaves ok false, and
        // then no pictures are placed in the six slots.
        const int pagina = sessao().retcodigo.trimmed().toInt(&ok);
        poeimagens(ok ? imagenspagina(d.imagens, lista, pagina) : QList<int>{},
                   {QRectF(6, 4, 350, 275), QRectF(372, 4, 337, 275), QRectF(6, 281, 350, 275),
                    QRectF(371, 282, 337, 275), QRectF(6, 560, 350, 275), QRectF(372, 560, 337, 275)});
        carimbo(f, d.rp_carimbo, kLinhas, 210, {8, 24, 40}, 297, fontescarimbo());
        // Layout us also empties its stamp lines after placing them and prints no signature
        // picture.
        blanks(f, kLinhas);
        break;
    }
    case M::L02: {
        h.height = 198;
        det.height = 757;
        f.height = 77;
        blocopaciente(h, d, 0, idade(captura, d.pc_dtnas, 4).trimmed(), false, 397, linhareq, d.medpac);
        QList<QRectF> vagas;
        // Nine slots of 230 by 199, in three rows at y 2, 208 and 414 and three columns;
        // imagenslaudo with 1, 20 and 9 fills up to nine. Layout 02 places no letterhead or
        // signature, only the stamp.
        for (double y : {2.0, 208.0, 414.0})
            for (double x : {18.0, 251.0, 484.0})
                vagas << QRectF(x, y, 230, 199);
        poeimagens(imagenslaudo(d.imagens, lista, 1, 20, 9), vagas);
        carimbo(f, d.rp_carimbo, kLinhas, 210, {19, 35, 51}, 297, fontescarimbo());
        break;
    }
    default:
        break;
    }
}

void Tfrmimpressaolaudovideo::montatexto(print::BandReport& r, const Dadoslaudo& d)
{
    Band& h = r.header;
    Band& f = r.footer;
    const QString captura = datalaudo(d.data);
    const QImage assinatura = jpeg(d.assinatura);
    const QString razao = sessao().emprazao;
    // Text layouts share a 600-high detail band; each layout sets its own header and footer
    // heights below.
    r.detail.height = 600;
    switch (m_modelo) {
    case M::L03:
    case M::Lumena:
    case M::Keltaweb: {
        const bool kelta = m_modelo == M::Keltaweb;
        h.height = kelta ? 184 : 203;
        f.height = kelta ? 116 : 98;
        if (m_modelo == M::L03) {
            // The client's own text header, only at that client.
            const QString dunar = cliente(QStringLiteral("dunar"), QStringLiteral("DUNAR"));
            // Compares the first five characters of the session's company name with the setting,
            // whose default is 'DUNAR'. On a match the three header texts come from the dunar_
            // settings; otherwise the labels are placed empty.
            const bool dela = !dunar.isEmpty() && razao.left(5) == dunar.left(5);
            campo(h, QStringLiteral("lb_sigla"), 8, 0, 300, fonte("Candara", 48, true),
                  dela ? cliente(QStringLiteral("dunar_sigla")) : QString());
            campo(h, QStringLiteral("lb_nome"), 8, 76, 700, fonte("Arial", 18, false, true),
                  dela ? cliente(QStringLiteral("dunar_nome")) : QString());
            campo(h, QStringLiteral("lb_especialidades"), 8, 104, 700, fonte("Arial", 14),
                  dela ? cliente(QStringLiteral("dunar_especialidades")) : QString());
        } else if (m_modelo == M::Lumena) {
            h.picture(QStringLiteral("logo"), QRectF(10, 3, 173, 133),
                      arquivoimagem(cliente(QStringLiteral("lumena_logo"))));
            h.line(QStringLiteral("vertical"), QRectF(190, 6, 0, 120));
            campo(h, QStringLiteral("lb_end"), 200, 20, 500, fonte("Arial", 11),
                  cliente(QStringLiteral("lumena_endereco")));
            campo(h, QStringLiteral("lb_fone"), 200, 44, 500, fonte("Arial", 11),
                  cliente(QStringLiteral("lumena_fone")));
            campo(h, QStringLiteral("lb_cidade"), 200, 68, 500, fonte("Arial", 11),
                  cliente(QStringLiteral("lumena_cidade")));
        } else {
            h.picture(QStringLiteral("logo"), QRectF(5, 8, 152, 103),
                      arquivoimagem(cliente(QStringLiteral("kelta_logo"))));
            campo(h, QStringLiteral("lb_end"), 170, 14, 540, fonte("Arial", 11, true),
                  cliente(QStringLiteral("kelta_endereco")));
            campo(h, QStringLiteral("lb_fone"), 170, 38, 540, fonte("Arial", 10),
                  cliente(QStringLiteral("kelta_fone")));
            campo(h, QStringLiteral("lb_agenda"), 170, 60, 540, fonte("Arial", 10),
                  cliente(QStringLiteral("kelta_agenda")));
            h.line(QStringLiteral("regua"), QRectF(0, 120, 713, 0));
        }
        if (!kelta) {
            // Layouts 03 and Lumena lay the installation's header image over the header when the
            // file exists; with no file nothing is added.
            const QImage cab = arquivoimagem(QStringLiteral("cabimagemlaudo.jpg"));
            if (!cab.isNull())
                h.picture(QStringLiteral("cabimagem"), QRectF(6, 6, 699, 113), cab);
        }
        // Only the web layout adds the capture date to the requisition line.
        const QString linhareq = kelta ? d.requisicao + QStringLiteral(" em ") + captura : d.requisicao;
        blocopaciente03(h, d, linhareq);
        texto(r, d, QRectF(5, 4, 703, 590));
        // The place line carries the requisition's (or account's) date, the requisition line the capture's.
        campo(f, QStringLiteral("dt"), kelta ? 7 : 5, kelta ? 24 : 16, 420, fonte("Arial", 10),
              sessao().empcidade + QStringLiteral(", ") + extenso(d.datareq));
        carimbo(f, d.rp_carimbo, kLinhas, 343, kelta ? QList<double>{18, 39, 59} : QList<double>{26, 42, 58}, 356,
                fontescarimbo());
        // The signature box differs per layout. For 03 and Lumena it moves left to x 210 when the
        // company name equals the kelta setting exactly (kelta2 for Lumena).
        QRectF sig = m_modelo == M::L03      ? QRectF(454, 5, 218, 83)
                     : m_modelo == M::Lumena ? QRectF(466, 3, 204, 92)
                                             : QRectF(443, 6, 264, 106);
        const QString keltanome = cliente(m_modelo == M::Lumena ? QStringLiteral("kelta2") : QStringLiteral("kelta"));
        if (!kelta && !keltanome.isEmpty() && razao == keltanome)
            sig = QRectF(210, 5, 218, 83);
        // Only the reporting physician's own signature prints; it stands in for the stamp. Without one, the
        // web layout keeps its fixed signature picture (an installation file) beside the stamp.
        if (!assinatura.isNull())
            blanks(f, kLinhas);
        // The web layout with no physician signature takes the kelta_assinatura file. Every other
        // case prints the physician's signature, which is a null picture when absent.
        f.picture(QStringLiteral("img"), sig,
                  assinatura.isNull() && kelta ? arquivoimagem(cliente(QStringLiteral("kelta_assinatura")))
                                               : assinatura);
        break;
    }
    case M::L07:
    case M::L10:
    case M::L11:
    case M::L12:
    case M::Mqrt: {
        const bool mqrt = m_modelo == M::Mqrt;
        // Header heights are 198 for 07, 171 for mqrt and 187 for 10, 11 and 12. dy is the shift
        // from layout 01's 198, so the patient block moves up 27 in mqrt and 11 in the others.
        h.height = m_modelo == M::L07 ? 198 : mqrt ? 171 : 187;
        f.height = m_modelo == M::L07 ? 25 : mqrt ? 130 : 73;
        const double dy = h.height - 198;
        if (m_modelo == M::L07) {
            // Only layout 07 is set to Letter paper; the others keep the report's default size.
            r.setPageSize(QPageSize(QPageSize::Letter));
            h.picture(QStringLiteral("logo1"), QRectF(11, 9, 315, 114),
                      arquivoimagem(cliente(QStringLiteral("kuj_logo1"))));
            h.picture(QStringLiteral("logo2"), QRectF(511, 11, 217, 119),
                      arquivoimagem(cliente(QStringLiteral("kuj_logo2"))));
        } else if (m_modelo == M::L11) {
            // Layout 11 takes the brv_ header texts when the session's reqlaudo is exactly 'BRV',
            // otherwise the vek_ ones.
            const bool brv = sessao().reqlaudo == QLatin1String("BRV");
            campo(h, QStringLiteral("lb_cliente"), 8, 8, 700, fonte("Arial", 16, true),
                  cliente(brv ? QStringLiteral("brv_nome") : QStringLiteral("vek_nome")));
            campo(h, QStringLiteral("lb_endereco"), 8, 36, 700, fonte("Arial", 11),
                  cliente(brv ? QStringLiteral("brv_endereco") : QStringLiteral("vek_endereco")));
            h.line(QStringLiteral("regua"), QRectF(0, 60, 713, 0));
        } else if (mqrt) {
            h.picture(QStringLiteral("logo"), QRectF(8, 10, 153, 93),
                      arquivoimagem(cliente(QStringLiteral("mqrt_logo"))));
            campo(h, QStringLiteral("lb_cliente"), 170, 10, 540, fonte("Arial", 18, true),
                  cliente(QStringLiteral("mqrt_nome")));
            campo(h, QStringLiteral("lb_endereco"), 170, 44, 540, fonte("Arial", 11),
                  cliente(QStringLiteral("mqrt_endereco")));
            campo(h, QStringLiteral("lb_web"), 170, 66, 540, fonte("Arial", 11), cliente(QStringLiteral("mqrt_web")));
            h.line(QStringLiteral("regua"), QRectF(0, 108, 713, 0));
        }
        QString linhareq = d.requisicao + QStringLiteral(" em ") + captura;
        // Layout 07 adds the time to the requisition line. Below it also passes comexame false, so
        // it prints no exam line.
        if (m_modelo == M::L07)
            linhareq += QStringLiteral(" às ") + d.hora;
        QString solicitante = d.solicitante;
        // Layout 12 prints medpac as the requester when it holds more than blanks; otherwise it
        // uses solicitante like the other layouts.
        if (m_modelo == M::L12 && !d.medpac.trimmed().isEmpty())
            solicitante = d.medpac;
        blocopaciente(h, d, dy, idade(captura, d.pc_dtnas, 8), false, 397, linhareq, solicitante, m_modelo != M::L07,
                      d.titulo());
        texto(r, d, QRectF(5, 4, 703, 590));
        // Only 11 and 12 place a stamp, and under their own lb_medico names, so blanks on kLinhas
        // does not reach it. Layouts 07, 10 and mqrt place no stamp.
        if (m_modelo == M::L11 || m_modelo == M::L12)
            carimbo(f, d.rp_carimbo,
                    {QStringLiteral("lb_medico"), QStringLiteral("lb_medico1"), QStringLiteral("lb_medico2")}, 379,
                    {10, 30, 46}, 328, {fonte("Arial", 10, true), fonte("Arial", 8), fonte("Arial", 8)});
        if (mqrt) {
            campo(f, QStringLiteral("dt"), 24, 16, 340, fonte("Arial", 10),
                  cliente(QStringLiteral("mqrt_cidade")) + QStringLiteral(", ") + extenso(d.data));
            const QString nome = cliente(QStringLiteral("mqrt"));
            // In mqrt the signature prints only when the first four characters of the company name
            // match the mqrt setting; otherwise the box stays empty.
            const bool dela = !nome.isEmpty() && razao.left(4) == nome.left(4);
            f.picture(QStringLiteral("img"), QRectF(378, 8, 332, 115), dela ? assinatura : QImage());
        }
        break;
    }
    default:
        break;
    }
}

void registrajanelaslaudo()
{
    // Registers one factory per Modelo under classe(m). Each lambda keeps its own copy of m, so
    // each factory builds its own layout.
    for (M m : {M::L01, M::Lado, M::Ladous, M::Us, M::L02, M::L03, M::L07, M::L10, M::L11, M::L12, M::Mqrt, M::Lumena,
                M::Keltaweb})
        registrajanela(Tfrmimpressaolaudovideo::classe(m),
                       [m] { return std::make_unique<Tfrmimpressaolaudovideo>(m); });
}
