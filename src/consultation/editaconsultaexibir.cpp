/*
 * Shows one past visit as plain text. FormShow reads the visit number from the session's retcodigo
 * and fetches that visit's row through evolucoes::visitaexibida. It passes the row and the
 * session's company to linhasevolucao, which turns them into lines that are joined into the
 * non-wrapping text box. A non-numeric code or a database error leaves the row empty, and the view
 * then shows only its labels and banners with blank values.
 */
#include "consultation/editaconsultaexibir.h"

#include "consultation/regras/evolucoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/texto.h"

#include <QPushButton>
#include <QShowEvent>
#include <QSqlRecord>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QVariantMap>

namespace {

const char* const kBannerReceita = "**********  PRESCRIÇÃO DA RECEITA  ************";

QString textoguardado(const QVariantMap& m, const char* coluna)
{
    // Stored texts keep the line breaks of the workstation that wrote them.
    QString t = m.value(QString::fromLatin1(coluna)).toString();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

}  // namespace

QStringList linhasevolucao(const QVariantMap& v, const QString& empresa)
{
    QStringList l;
    // The hp_cr code picks the date line: "C" consultation, "R" return, "U" urgency. Any other
    // code, including empty, prints no date line. For example, "R" with hour "14:30" gives
    // "Retorno dia: <date> as 14:30".
    const QString tipo = textoguardado(v, "hp_cr");
    QString dia;
    if (tipo == QStringLiteral("C"))
        dia = QStringLiteral("Consulta dia: ");
    else if (tipo == QStringLiteral("R"))
        dia = QStringLiteral("Retorno dia: ");
    else if (tipo == QStringLiteral("U"))
        dia = QStringLiteral("Consulta de Urgência dia: ");
    if (!dia.isEmpty())
        l << dia + text::dateText(v.value(QStringLiteral("hp_data")).toDate()) + QStringLiteral(" as ") +
                 textoguardado(v, "hp_hora");
    l << QStringLiteral("Médico: ") + textoguardado(v, "rp_nome") + QStringLiteral(" Convênio: ") +
             textoguardado(v, "cv_nome");
    // The description is framed by blank lines.
    l << QString() << textoguardado(v, "hp_descricao") << QString();

    const char* const secoes[] = {"hp_cqp",     "hp_chd",  "hp_cexl",    "hp_cexg",
                                  "hp_cantfam", "hp_cexc", "hp_cantpes", "hp_cdt"};
    // For these two company values, all section texts are concatenated with no banners between
    // them. The description is then repeated, followed by the prescription under its banner, and
    // the function returns early.
    if (empresa == QStringLiteral("ORVALE") || empresa == QStringLiteral("VELMORA")) {
        // These installations write the evolution as one text spread over the section columns.
        QString junto;
        for (const char* s : secoes)
            junto += textoguardado(v, s);
        l << junto << QString() << textoguardado(v, "hp_descricao") << QString() << QString::fromUtf8(kBannerReceita)
          << textoguardado(v, "hp_receita");
        return l;
    }
    // Each other company gets every section under its own banner. The order of these pairs is the
    // order on screen, ending with the prescription.
    const std::pair<const char*, const char*> banners[] = {
        {" *************  QUEIXA PRINCIPAL   *************", "hp_cqp"},
        {"**************     H.D. ATUAL      *************", "hp_chd"},
        {"**************   EXAMES FÍSICOS    *************", "hp_cexl"},
        {"**************    EXAME GERAL      *************", "hp_cexg"},
        {"***********  ANTECEDENTES FAMILIARES   **********", "hp_cantfam"},
        {"************** EXAME COMPLEMENTAR    ************", "hp_cexc"},
        {"********    ANTECEDENTES PESSOAIS   ************", "hp_cantpes"},
        {"********   DIAGNÓSTICO E TRATAMENTO  *********", "hp_cdt"},
        {kBannerReceita, "hp_receita"},
    };
    for (const auto& [banner, coluna] : banners)
        l << QString::fromUtf8(banner) << textoguardado(v, coluna);
    return l;
}

Tfrmeditacontasultaexibir::Tfrmeditacontasultaexibir(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmeditacontasultaexibir"));
    setWindowTitle(QStringLiteral("Exibição da Evolução Selecionada"));
    btsair = new QPushButton(QStringLiteral("&Voltar ao atendimento clínico"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    btsair->setAutoDefault(false);
    mm = new QTextEdit(this);
    mm->setObjectName(QStringLiteral("mm"));
    mm->setReadOnly(true);
    mm->setAcceptRichText(false);
    // With no wrapping and both scrollbars always shown, banner lines and long stored lines keep
    // their layout.
    mm->setLineWrapMode(QTextEdit::NoWrap);
    mm->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mm->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mm->setAccessibleName(windowTitle());
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(btsair);
    lay->addWidget(mm, 1);
    resize(760, 560);
    // The back button just accepts; the view changes nothing.
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
}

void Tfrmeditacontasultaexibir::abertura()
{
    // The ui::Janela opening hook fills the view through FormShow.
    FormShow();
}

void Tfrmeditacontasultaexibir::FormShow()
{
    QVariantMap v;
    bool numero = false;
    // The code is trimmed before parsing, so " 123 " reads as 123. An empty or non-numeric code
    // skips the query entirely.
    const qlonglong reg = sessao().retcodigo.trimmed().toLongLong(&numero);
    if (numero) {
        try {
            v = evolucoes::visitaexibida(reg);
        } catch (const db::DbError& e) {
            ui::mensagem(e.text(), ui::MessageKind::Error, this);
        }
    }
    ui::setPlainText(mm, linhasevolucao(v, sessao().emprazao).join(QLatin1Char('\n')));
}
