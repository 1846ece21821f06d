/*
 * Draws the A.S.O. form. The dialog is only a holder of hidden labels, one per name in
 * kRotulosaso, which callers fill by name. exec never shows the dialog: it copies the label texts
 * and draws an A4 page with print::Report, then opens a preview. preencheaso copies a tab's fields
 * and checks into those labels, and imprimeaso passes it as the filler when running the window
 * named "Tfrmaso".
 */
#include "consultation/aso/formaso.h"

#include "foundation/janelas.h"
#include "foundation/regras/sessao.h"
#include "platform/print/preview.h"
#include "platform/print/report.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace {

// Every label the callers fill.
const char* const kRotulosaso[] = {"lb_nome", "asorg",  "asonasc", "asofuncao", "asoemp", "aso21", "aso22",
                                   "aso23",   "aso24",  "aso25",   "aso26",     "aso31",  "aso32", "aso3d1",
                                   "aso3d2",  "aso41",  "aso42",   "aso43",     "aso44",  "aso45", "aso4d1",
                                   "aso4d2",  "aso4d3", "aso4d4",  "aso51",     "aso52",  "aso53", "aso54",
                                   "aso61",   "aso62",  "aso63",   "aso64",     "aso71",  "aso72", "aso73",
                                   "aso74",   "aso75",  "aso81",   "aso82",     "aso83",  "aso91"};

// Marks taken from check boxes and radio buttons of the same name, texts from fields of the same name.
const char* const kMarcasaso[] = {"aso21", "aso22", "aso23", "aso24", "aso25", "aso26", "aso31",
                                  "aso32", "aso51", "aso52", "aso53", "aso54", "aso61", "aso62",
                                  "aso63", "aso71", "aso72", "aso73", "aso74", "aso75"};
// These texts are read with displayText, as the user sees them.
const char* const kCamposaso[] = {"aso3d1", "aso3d2", "aso41",  "aso42",  "aso43",  "aso44",
                                  "aso45",  "aso4d1", "aso4d2", "aso4d3", "aso4d4", "aso64"};

// A field as shown: an empty masked date is its mask.
QString facampo(const QWidget& aba, const char* nome)
{
    // A name with no matching field in the tab gives an empty text, so that spot prints blank.
    const auto* e = aba.findChild<QLineEdit*>(QString::fromLatin1(nome));
    return e ? e->displayText() : QString();
}

QString famarca(const QWidget& aba, const char* nome)
{
    // "X" only when the button exists and is checked; otherwise the mark box stays empty.
    const auto* b = aba.findChild<QAbstractButton*>(QString::fromLatin1(nome));
    return b && b->isChecked() ? QStringLiteral("X") : QString();
}

}  // namespace

Tfrmaso::Tfrmaso(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmaso"));
    setWindowTitle(QStringLiteral("Formulário do A.S.O."));
    for (const char* n : kRotulosaso) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(n));
        l->hide();
    }
    // aso64 starts as 30 underscores, a blank to write on by hand. preencheaso also sends it a
    // value, since aso64 is in kCamposaso. The findChild result always exists because aso64 is in
    // kRotulosaso.
    findChild<QLabel*>(QStringLiteral("aso64"))->setText(QString(30, QLatin1Char('_')));
}

QString Tfrmaso::rotulo(const QString& nome) const
{
    // An unknown name gives an empty text.
    const auto* l = findChild<QLabel*>(nome);
    return l ? l->text() : QString();
}

void Tfrmaso::monta(print::Report& qrp) const
{
    // onPrint captures this hash by value, so drawing uses the texts as they were when monta ran,
    // not the labels themselves.
    QHash<QString, QString> v;
    for (const char* n : kRotulosaso)
        v.insert(QString::fromLatin1(n), rotulo(QString::fromLatin1(n)));
    qrp.setPageSize(QPageSize(QPageSize::A4));
    qrp.setOrientation(QPageLayout::Portrait);
    qrp.setMargins(1, 1, 1, 1);
    qrp.onPrint = [v](print::Canvas& c) {
        const double esq = c.leftMargin();
        // The printable width between the margins; sections and centred lines span it.
        const double larg = c.pageWidth() - c.leftMargin() - c.rightMargin();
        const auto val = [&v](const char* n) { return v.value(QString::fromLatin1(n)); };
        const auto fonte = [&c](double pt, bool negrito = false) {
            c.setFont(QStringLiteral("Arial"), pt);
            c.setBold(negrito);
        };
        const auto texto = [&c](double x, double y, const QString& t) { c.printXY(x, y, t); };
        // A mark: a small box with its "X" (or nothing) inside.
        const auto marca = [&](double x, double y, const QString& m) {
            // Each mark is a 0.45 by 0.42 frame with its text centred inside.
            c.frame(QRectF(x, y, 0.45, 0.42));
            fonte(9, true);
            c.textBox(QRectF(x, y, 0.45, 0.42), m, Qt::AlignCenter, false);
        };
        c.setPenWidth(0.02);
        double y = c.topMargin();
        fonte(12, true);
        c.textBox(QRectF(esq, y, larg, 0.6), QStringLiteral("ATESTADO DE SAÚDE OCUPACIONAL - A.S.O."),
                  Qt::AlignHCenter | Qt::AlignTop, false);
        y += 0.65;
        fonte(7.5);
        c.textBox(QRectF(esq, y, larg, 0.4),
                  QStringLiteral("Fundamentação Legal Artigo 168 da CLT combinado com a norma regulamentadora No. 7, "
                                 "conforme redação"),
                  Qt::AlignHCenter | Qt::AlignTop, false);
        y += 0.35;
        c.textBox(QRectF(esq, y, larg, 0.4),
                  QStringLiteral(" dada pela Portaria SST, No. 25 de 29/12/1994, alterada pela Portaria No. 8 de "
                                 "08/06/1996"),
                  Qt::AlignHCenter | Qt::AlignTop, false);
        y += 0.55;
        // A framed section: its heading, then its lines from `y + 0.55`.
        const auto secao = [&](const QString& titulo, double altura) {
            c.frame(QRectF(esq, y, larg, altura));
            fonte(9, true);
            texto(esq + 0.2, y + 0.1, titulo);
            const double topo = y + 0.6;
            y += altura + 0.15;
            return topo;
        };

        double t = secao(QStringLiteral("01 IDENTIFICAÇÃO DO TRABALHADOR"), 1.95);
        fonte(9);
        texto(esq + 0.2, t, QStringLiteral("Nome:"));
        fonte(11, true);
        // The name is in a larger bold font, raised 0.05 to sit on the same baseline as its
        // caption.
        texto(esq + 1.4, t - 0.05, val("lb_nome"));
        t += 0.45;
        fonte(9);
        texto(esq + 0.2, t, QStringLiteral("R.G:"));
        texto(esq + 1.4, t, val("asorg"));
        texto(esq + 6.5, t, QStringLiteral("Data de Nascto"));
        texto(esq + 9.0, t, val("asonasc"));
        texto(esq + 11.5, t, QStringLiteral("Função:"));
        texto(esq + 13.0, t, val("asofuncao"));
        t += 0.45;
        texto(esq + 0.2, t, QStringLiteral("Empresa:"));
        texto(esq + 1.9, t, val("asoemp"));

        t = secao(QStringLiteral("02 RISCOS EXISTENTES NA ATIVIDADE DO EMPREGO"), 3.6);
        const std::pair<const char*, const char16_t*> riscos[] = {
            {"FÍSICO",
             u"(calor, frio, umidade, rupídos, vibrações, radiação, ionizante e não-ionizante, ultra-som,...)"},
            {"QUÍMICO", u"(poeira, fumos, nevoas, neblinas, gases, vapores, produtos químicos em geral)"},
            {"BIOLÓGICO", u"(bactérias, fungos, bacilos, parasitas, protozoários, vírus, microorganimos)"},
            {"ERGONÔMICO", u"(postura inadequada, repetitividade, iluminação inadequada, esforço físico...)"},
            {"ACIDENTES", u"(perfurocortantes, queda, atropelamento, intoxicação, queimadura, corte...)"},
            {"S.R.O.E.", u"(sem risco ocupacionais específicos)"}};
        for (int i = 0; i < 6; ++i) {
            // The marks come from labels aso21 to aso26, in the same order as the captions.
            marca(esq + 0.2, t, val(QStringLiteral("aso2%1").arg(i + 1).toLatin1().constData()));
            fonte(9, true);
            texto(esq + 0.85, t, QString::fromUtf8(riscos[i].first));
            fonte(8);
            texto(esq + 3.3, t + 0.03, QString::fromUtf16(riscos[i].second));
            t += 0.5;
        }

        t = secao(QStringLiteral("03 PROCESSAMENTO MÉDICO A QUE FOI SUBMETIDO"), 1.6);
        const std::pair<const char*, const char*> proc[] = {{"aso31", "aso3d1"}, {"aso32", "aso3d2"}};
        const QString procs[] = {QStringLiteral("Avaliação Clínica e Anamnese Ocupacional"),
                                 QStringLiteral("Exames de Aptidão Física e Mental")};
        for (int i = 0; i < 2; ++i) {
            marca(esq + 0.2, t, val(proc[i].first));
            fonte(9);
            texto(esq + 0.85, t, procs[i]);
            texto(esq + 10.0, t, QStringLiteral("Data"));
            texto(esq + 11.0, t, val(proc[i].second));
            t += 0.5;
        }

        t = secao(QStringLiteral("04 EXAMES COMPLEMENTARES"), 3.1);
        fonte(9);
        for (int i = 1; i <= 5; ++i) {
            // Five exam lines from aso41 to aso45; only the first four have a date, aso4d1 to
            // aso4d4.
            texto(esq + 0.2, t, val(QStringLiteral("aso4%1").arg(i).toLatin1().constData()));
            if (i < 5)
                texto(esq + 12.0, t, val(QStringLiteral("aso4d%1").arg(i).toLatin1().constData()));
            t += 0.5;
        }

        // A row of marks with their captions, `passo` apart.
        const auto linhamarcas = [&](double x, double yy, double passo,
                                     std::initializer_list<std::pair<const char*, const char*>> itens) {
            for (const auto& [nome, legenda] : itens) {
                marca(x, yy, val(nome));
                fonte(9);
                texto(x + 0.6, yy, QString::fromUtf8(legenda));
                x += passo;
            }
            // Returns the x after the last item, where more content can continue the row.
            return x;
        };
        t = secao(QStringLiteral("05 CONCLUSÃO SOBRE A CAPACIDADE LABORATIVA"), 1.1);
        fonte(9);
        texto(esq + 0.2, t, QStringLiteral("Apto para função que:"));
        // The printed conclusion has four marks, aso51 to aso54.
        linhamarcas(esq + 4.0, t, 3.2,
                    {{"aso51", "Irá exercer"}, {"aso52", "Exerce"}, {"aso53", "Exerceu"}, {"aso54", "Inapto"}});

        t = secao(QStringLiteral("06 VALIDADE DO EXAME MÉDICO"), 1.1);
        // x6 lies past the three marks, esq + 0.2 + 3 × 3.4 = esq + 10.4. An empty box goes there,
        // with the aso64 text beside it.
        const double x6 =
            linhamarcas(esq + 0.2, t, 3.4, {{"aso61", "Seis meses"}, {"aso62", "Um ano"}, {"aso63", "Dois anos"}});
        c.frame(QRectF(x6, t, 0.45, 0.42));
        fonte(9);
        texto(x6 + 0.6, t, val("aso64"));

        t = secao(QStringLiteral("07 MOTIVO DA AVALIAÇÃO MÉDICA"), 1.1);
        linhamarcas(esq + 0.2, t, 3.75,
                    {{"aso71", "Admissional"},
                     {"aso72", "Periódico"},
                     {"aso73", "Retorno ao trabalho"},
                     {"aso74", "Mudança de função"},
                     {"aso75", "Demissional"}});

        t = secao(QStringLiteral("08 MÉDICO ENCARREGADO DO EXAME"), 1.6);
        fonte(9);
        texto(esq + 0.2, t, QStringLiteral("Nome"));
        texto(esq + 1.4, t, val("aso81"));
        texto(esq + 11.0, t, QStringLiteral("CRM"));
        texto(esq + 12.0, t, val("aso82"));
        t += 0.5;
        texto(esq + 0.2, t, QStringLiteral("Fone"));
        texto(esq + 1.4, t, val("aso83"));
        texto(esq + 11.0, t, QStringLiteral("Assinatura"));
        c.line(esq + 13.0, t + 0.4, esq + larg - 0.3, t + 0.4);

        t = secao(QStringLiteral("09 COORDENADOR DO PCMSO DA EMPRESA"), 1.1);
        fonte(9);
        texto(esq + 0.2, t, QStringLiteral("Nome"));
        texto(esq + 1.4, t, val("aso91"));

        // y has already moved past the last section, so the receipt line starts 0.4 below it.
        y += 0.4;
        fonte(9);
        texto(esq + 0.2, y, QStringLiteral("Declaro que recebi a 2a via do ASO em  _____/_____/__________"));
        y += 1.4;
        // The signature line stops 5.5 short of each margin, centred over its caption.
        c.line(esq + 5.5, y, esq + larg - 5.5, y);
        c.textBox(QRectF(esq, y + 0.1, larg, 0.5), QStringLiteral("Assinatura do Trabalhador"),
                  Qt::AlignHCenter | Qt::AlignTop, false);
    };
}

// Builds and previews the report instead of showing the dialog. It returns Accepted whatever
// happens in the preview.
int Tfrmaso::exec()
{
    print::Report qrp;
    monta(qrp);
    print::preview(qrp, windowTitle(), 100, true, parentWidget());
    return QDialog::Accepted;
}

// Some tab fields have other names than their labels: "asoRG" fills asorg, and "aso10" fills
// asoemp. The physician's CRM and phone come from the session, not from the tab.
void preencheaso(QDialog& formulario, const QWidget& aba, const QString& nomepac, const QString& nomemedico)
{
    definetexto(formulario, QStringLiteral("lb_nome"), nomepac);
    definetexto(formulario, QStringLiteral("asofuncao"), facampo(aba, "asofuncao"));
    definetexto(formulario, QStringLiteral("asorg"), facampo(aba, "asoRG"));
    definetexto(formulario, QStringLiteral("asonasc"), facampo(aba, "asonasc"));
    definetexto(formulario, QStringLiteral("asoemp"), facampo(aba, "aso10"));
    for (const char* n : kMarcasaso)
        definetexto(formulario, QString::fromLatin1(n), famarca(aba, n));
    for (const char* n : kCamposaso)
        definetexto(formulario, QString::fromLatin1(n), facampo(aba, n));
    definetexto(formulario, QStringLiteral("aso81"), nomemedico);
    definetexto(formulario, QStringLiteral("aso82"), sessao().carimbocrm);
    definetexto(formulario, QStringLiteral("aso83"), sessao().empfone);
    definetexto(formulario, QStringLiteral("aso91"), facampo(aba, "aso91"));
}

// The tab, the names and the parent are taken by reference into the filler, so they must outlive
// the executajanela call.
void imprimeaso(const QWidget& aba, const QString& nomepac, const QString& nomemedico, QWidget* pai)
{
    executajanela(
        QStringLiteral("Tfrmaso"), [&](QDialog& j) { preencheaso(j, aba, nomepac, nomemedico); }, pai);
}
