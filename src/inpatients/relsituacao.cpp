/*
 * A dialog that gathers the census report's options, builds the report through montarelsituacao
 * and prints its lines on A4. The insurer code field looks names up through leconveniorel and
 * shows them in lb_conv. The "..." button or F5 opens the insurer lookup window and takes the code
 * it leaves in the session. On print, the options become an OpcoesRelSituacao and a database error
 * is shown and stops the print. The page header and body callbacks share the top-of-body position
 * so that page-break requests never start an empty page.
 */
#include "inpatients/relsituacao.h"
#include "platform/ui/limite.h"

#include "foundation/janelas.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/relatorio.h"
#include "inpatients/regras/relsituacao.h"
#include "platform/db/query.h"
#include "platform/print/report.h"
#include "platform/ui/builders.h"
#include "platform/ui/codefield.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QVBoxLayout>

Tfrmrelsituacaoacomod::Tfrmrelsituacaoacomod(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmrelsituacaoacomod"));
    setWindowTitle(QStringLiteral("Situação das Acomodações (Pacientes Internados)"));
    // Only a title bar is shown, with no close button, so the window is left through Sair.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* raiz = new QVBoxLayout(this);
    auto* parametros = new QGroupBox(QStringLiteral("Parâmetros do Relatório"), this);
    auto* pl = new QVBoxLayout(parametros);

    auto* ordem = new QGroupBox(QStringLiteral("Ordem"), parametros);
    auto* ol = new QGridLayout(ordem);
    op_p = ui::radio(ordem, "op_p", QStringLiteral("Prontuário"), ol, 0, 0);
    op_al = ui::radio(ordem, "op_al", QStringLiteral("Alfabética"), ol, 0, 1);
    op_ad = ui::radio(ordem, "op_ad", QStringLiteral("Admissão"), ol, 0, 2);
    op_ac = ui::radio(ordem, "op_ac", QStringLiteral("Acomodação"), ol, 1, 0);
    op_pt = ui::radio(ordem, "op_pt", QStringLiteral("Posto"), ol, 1, 1);
    op_un = ui::radio(ordem, "op_un", QStringLiteral("Unidade"), ol, 1, 2);
    // The defaults here match OpcoesRelSituacao's: alphabetical order and a page break per cost
    // centre.
    op_al->setChecked(true);
    pl->addWidget(ordem);

    op_pl = ui::marca(parametros, "op_pl", QStringLiteral("Somente a Planilha"), pl);
    op_salta = ui::marca(parametros, "op_salta", QStringLiteral("Salta Página por posto"), pl);
    op_salta->setChecked(true);
    op_td = ui::marca(parametros, "op_td", QStringLiteral("Todas as Acomodações"), pl);
    op_rs = ui::marca(parametros, "op_rs", QStringLiteral("Resumo"), pl);

    auto* rotconv = new QLabel(QStringLiteral("Convênio ou branco para todos"), parametros);
    ed_conv = new ui::CodeField(parametros);
    ed_conv->setObjectName(QStringLiteral("ed_conv"));
    ui::limitLength(ed_conv, 2);
    // A code: digits only.
    ed_conv->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), ed_conv));
    ui::rotula(rotconv, ed_conv);
    b4 = new QPushButton(QStringLiteral("..."), parametros);
    b4->setObjectName(QStringLiteral("b4"));
    b4->setToolTip(QStringLiteral("F5 consultar"));
    b4->setAccessibleName(QStringLiteral("Consultar convênio"));
    b4->setAutoDefault(false);
    lb_conv = new QLabel(parametros);
    lb_conv->setObjectName(QStringLiteral("lb_conv"));
    lb_conv->setMinimumWidth(220);
    ed_conv->setCodeWidth(2)
        .setReader([](const QString& codigo) -> std::optional<QString> {
            QString nome;
            if (!leconveniorel(codigo, nome))
                return std::nullopt;
            return nome;
        })
        .setMissing(QStringLiteral("Convênio não existe"))
        .setNameTarget(lb_conv);
    pl->addWidget(rotconv);
    auto* lc = new QHBoxLayout;
    lc->addWidget(ed_conv);
    lc->addWidget(b4);
    lc->addWidget(lb_conv, 1);
    pl->addLayout(lc);
    raiz->addWidget(parametros);

    auto* botoes = new QHBoxLayout;
    btimprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btimprimir->setObjectName(QStringLiteral("btimprimir"));
    btcancelar = new QPushButton(QStringLiteral("Sair"), this);
    btcancelar->setObjectName(QStringLiteral("btcancelar"));
    for (QPushButton* b : {btimprimir, btcancelar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);

    // The lookup button is usable only when janeladisponivel allows the insurer lookup window.
    b4->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultaconv")));
    connect(b4, &QPushButton::clicked, this, &Tfrmrelsituacaoacomod::b4Click);
    // F5 works only while ed_conv has focus, and only when the button is enabled.
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), ed_conv, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f5, &QShortcut::activated, this, [this] {
        if (b4->isEnabled())
            b4Click();
    });
    connect(btimprimir, &QPushButton::clicked, this, &Tfrmrelsituacaoacomod::btimprimirClick);
    connect(btcancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmrelsituacaoacomod::b4Click()
{
    // Cleared first, so a lookup closed with no choice leaves ed_conv empty rather than holding an
    // old code.
    sessao().retcodigo.clear();
    executajanela(QStringLiteral("TFrmconsultaconv"), {}, this);
    ed_conv->setText(sessao().retcodigo);
    ed_conv->setFocus();
}

void Tfrmrelsituacaoacomod::btimprimirClick()
{
    // A blank code also clears a name left from an earlier lookup.
    if (ed_conv->text().trimmed().isEmpty())
        lb_conv->clear();
    OpcoesRelSituacao o;
    // With none of the other radios checked, the order falls back to alphabetical.
    o.ordem = op_p->isChecked()    ? OrdemRelSituacao::Prontuario
              : op_ad->isChecked() ? OrdemRelSituacao::Admissao
              : op_ac->isChecked() ? OrdemRelSituacao::Acomodacao
              : op_pt->isChecked() ? OrdemRelSituacao::Posto
              : op_un->isChecked() ? OrdemRelSituacao::Unidade
                                   : OrdemRelSituacao::Alfabetica;
    o.planilha = op_pl->isChecked();
    o.saltaposto = op_salta->isChecked();
    o.todas = op_td->isChecked();
    o.resumo = op_rs->isChecked();
    o.convenio = ed_conv->text().trimmed();
    RelSituacao r;
    try {
        r = montarelsituacao(o);
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    sessao().orientacao = r.paisagem ? QStringLiteral("P") : QStringLiteral("R");
    print::Report rel;
    rel.setTitle(r.titulo);
    // Where the body of the current page begins: a line that asks for a new page gets one only
    // when something stands on this page already.
    double topo = 0;
    // The longest line is found once; each page header uses it to decide whether the font must
    // shrink.
    QString maislonga;
    for (const LinhaRelSituacao& l : r.linhas)
        if (l.texto.size() > maislonga.size())
            maislonga = l.texto;
    rel.onPageHeader = [&r, &topo, &maislonga](print::Canvas& c) {
        cabecalhorelatorio(c, r.titulo, r.colunas, r.subtitulo);
        c.setFont(QStringLiteral("Courier New"), r.fonte);
        // The list by unit on a portrait page: a line wider than the paper is printed in a smaller
        // font rather than cut at the paper's edge.
        const double largura = c.pageWidth() - c.leftMargin() - c.rightMargin(), texto = c.textWidth(maislonga);
        // The font is scaled to fit and never drops below 6. With fonte 8, a usable width of 180
        // and a text width of 200, the new size is 8 × 180 / 200 = 7.2.
        if (texto > largura)
            c.setFont(QStringLiteral("Courier New"), qMax(6.0, r.fonte * largura / texto));
        // Recorded after the header is drawn, so it marks where this page's body begins.
        topo = c.y();
    };
    rel.onPrint = [&r, &topo](print::Canvas& c) {
        for (const LinhaRelSituacao& l : r.linhas) {
            // A page-break request right at the top of a fresh page is ignored, so the summary's
            // first line never leaves a blank page. The small tolerance absorbs floating-point
            // error in the position.
            if (l.novapagina && c.y() > topo + 1e-6)
                c.newPage();
            // Bold is switched on for this line only and cleared after it, so it never carries
            // into the next line.
            if (l.negrito)
                c.setBold(true);
            c.print(l.texto);
            if (l.negrito)
                c.setBold(false);
            c.newLine();
        }
    };
    configurarelatorioa4(rel, this);
}
