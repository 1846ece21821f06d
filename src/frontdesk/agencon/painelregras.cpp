/*
 * A panel laid over the day list that shows one physician's agenda rules as read-only text and
 * booking limits by date in a grid. It starts hidden. preenche fills it and shows it on top. A
 * button or a press on the panel hides it again.
 */
#include "frontdesk/agencon/painelregras.h"

#include "frontdesk/regras/agenda.h"
#include "platform/ui/grid.h"
#include "platform/ui/texto.h"

#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>

// Built hidden. The rules text and the two grids share a grid layout, with the button across the
// bottom row.
PainelRegras::PainelRegras(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("agenda"));
    setFrameShape(QFrame::Panel);
    setAutoFillBackground(true);
    auto* lay = new QGridLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Regras da Agenda do Médico (clique aqui para sair)"), this);
    titulo->setObjectName(QStringLiteral("lb_agenda"));
    lay->addWidget(titulo, 0, 0, 1, 2);
    mm = new QTextEdit(this);
    mm->setObjectName(QStringLiteral("mm"));
    mm->setReadOnly(true);
    mm->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mm->setFontFamily(QStringLiteral("Courier New"));
    mm->setAccessibleName(QStringLiteral("Regras da Agenda do Médico"));
    QPalette dica = mm->palette();
    dica.setColor(QPalette::Base, dica.color(QPalette::ToolTipBase));
    mm->setPalette(dica);
    // The rules text spans rows 1 to 3 of column 0; the captions and grids run down column 1.
    lay->addWidget(mm, 1, 0, 3, 1);
    lay->addWidget(new QLabel(QStringLiteral("Dia x qtde que atende"), this), 1, 1);
    DBGrid3 = ui::rowGrid(this, QStringLiteral("DBGrid3"), {QStringLiteral("Data"), QStringLiteral("qtde")},
                          QStringLiteral("Dia x qtde que atende"));
    lay->addWidget(DBGrid3, 2, 1);
    lay->addWidget(new QLabel(QStringLiteral("Convênio x Qtde"), this), 3, 1);
    DBGrid4 = ui::rowGrid(this, QStringLiteral("DBGrid4"), {QStringLiteral("Convênio"), QStringLiteral("Qtde")},
                          QStringLiteral("Convênio x Qtde"));
    lay->addWidget(DBGrid4, 4, 1);
    BitBtn18 = new QPushButton(QStringLiteral("Voltar ao agendamento"), this);
    BitBtn18->setObjectName(QStringLiteral("BitBtn18"));
    lay->addWidget(BitBtn18, 5, 0, 1, 2);
    // Going back only hides the panel; its contents stay until the next preenche.
    connect(BitBtn18, &QPushButton::clicked, this, &QWidget::hide);
    setVisible(false);
}

// A blank rp_ag_conv skips the insurer lookup, and the rules text is built with no names. Lookup
// errors propagate, so the panel may be left half filled and hidden.
void PainelRegras::preenche(const QVariantMap& rp)
{
    mm->clear();
    const QString convs = rp.value(QStringLiteral("rp_ag_conv")).toString();
    const QStringList nomes = convs.trimmed().isEmpty() ? QStringList() : agenda::conveniosdaagenda(convs);
    ui::setPlainText(mm, agenda::textoregras(rp, nomes));
    const QList<QVariantMap> limites = agenda::limitesdaagenda(rp.value(QStringLiteral("rp_codigo")).toString());
    ui::fillGrid(DBGrid3, limites, {QStringLiteral("aglm_data"), QStringLiteral("aglm_qtde")});
    setVisible(true);
    // Raised so it lies over its siblings, the day list included.
    raise();
}

QString PainelRegras::texto() const { return ui::plainText(mm); }

// Counts the rows in the limits grid, as last filled by preenche.
int PainelRegras::quantoslimites() const { return DBGrid3->rowCount(); }

// A press that reaches the frame is handled normally and then hides the panel, as the title's
// wording invites.
void PainelRegras::mousePressEvent(QMouseEvent* e)
{
    QFrame::mousePressEvent(e);
    hide();
}
