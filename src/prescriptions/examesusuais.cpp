#include "prescriptions/examesusuais.h"

#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/texto.h"
#include "prescriptions/regras/examesusuais.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

Tfrmexamesusuais::Tfrmexamesusuais(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmexamesusuais"));
    setWindowTitle(QStringLiteral("Exames Usuais"));
    // Closed only through its own buttons (or Enter).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    auto* areas = new QHBoxLayout;
    lay->addLayout(areas, 1);
    auto* direita = new QVBoxLayout;

    QGroupBox* area = nullptr;
    QGridLayout* grade = nullptr;
    int linha = 0, coluna = 0;
    const int colunas = 3;
    // Groups are taken in the order grupos() returns them. A new group box starts only when the
    // area title differs from the previous group's, so groups of one area must be consecutive or
    // that area appears as two boxes with the same title.
    for (const examesusuais::Grupo& g : examesusuais::grupos()) {
        if (!area || area->title() != g.area) {
            area = new QGroupBox(g.area, this);
            grade = new QGridLayout(area);
            linha = 0;
            coluna = 0;
            // The laboratory area sits on the left with stretch 2; every other area stacks in the
            // right column above "Meus Exames ".
            if (g.area == QStringLiteral("Exames Laboratoriais"))
                areas->addWidget(area, 2);
            else
                direita->addWidget(area);
            if (g.letra == QLatin1Char('k')) {
                td = new QCheckBox(QStringLiteral("Todos"), area);
                td->setObjectName(QStringLiteral("td"));
                grade->addWidget(td, linha++, 0);
                connect(td, &QCheckBox::clicked, this, &Tfrmexamesusuais::tdClick);
            }
        }
        // A subtitle always starts a fresh row: a partly filled exam row (coluna nonzero) is
        // closed first, and the bold label spans all three columns.
        if (!g.subtitulo.isEmpty()) {
            if (coluna)
                ++linha;
            coluna = 0;
            // Escaped so that a subtitle containing '<' or '&' shows literally inside the bold
            // markup.
            auto* sub = new QLabel(QStringLiteral("<b>") + g.subtitulo.toHtmlEscaped() + QStringLiteral("</b>"), area);
            grade->addWidget(sub, linha++, 0, 1, colunas);
        }
        for (int i = 0; i < g.exames.size(); ++i) {
            auto* c = new QCheckBox(g.exames[i], area);
            c->setObjectName(examesusuais::nomecaixa(g, i));
            grade->addWidget(c, linha, coluna);
            // Three boxes per row: five exams starting at row r fill columns 0–2 of r and columns
            // 0–1 of r+1, leaving coluna at 2.
            if (++coluna == colunas) {
                coluna = 0;
                ++linha;
            }
            // m_caixas keeps every fixed box in creation order, which is the order btsairClick
            // hands them back.
            m_caixas << c;
            if (g.letra == QLatin1Char('k'))
                m_prenatal << c;
        }
    }

    auto* meus = new QGroupBox(QStringLiteral("Meus Exames "), this);
    auto* lm = new QVBoxLayout(meus);
    exm = new QListWidget(meus);
    exm->setObjectName(QStringLiteral("exm"));
    exm->setAccessibleName(QStringLiteral("Meus Exames"));
    lm->addWidget(exm);
    BitBtn1 = new QPushButton(QStringLiteral("Editar meus exames"), meus);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    lm->addWidget(BitBtn1);
    direita->addWidget(meus, 1);

    exx = new QGroupBox(QStringLiteral("Exames de uso exclusivo do médico"), this);
    exx->setObjectName(QStringLiteral("exx"));
    auto* lx = new QVBoxLayout(exx);
    ee = new QPlainTextEdit(exx);
    ee->setObjectName(QStringLiteral("ee"));
    ee->setAccessibleName(QStringLiteral("Exames de uso exclusivo do médico"));
    ee->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The suite's other programs read the list too: a line typed into an empty list ends in CR LF.
    ui::setLineBreak(ee, QStringLiteral("\r\n"));
    lx->addWidget(ee);
    BitBtn2 = new QPushButton(QStringLiteral("&Sair"), exx);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    lx->addWidget(BitBtn2);
    // Stays hidden until BitBtn1Click fills it.
    exx->hide();
    direita->addWidget(exx, 1);
    areas->addLayout(direita, 1);

    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    auto* lb = new QHBoxLayout;
    lb->addStretch();
    lb->addWidget(btsair);
    lay->addLayout(lb);
    // With no auto-default button, a focused button does not consume Enter, so Enter reaches
    // keyPressEvent and closes through btsairClick.
    for (QPushButton* b : {BitBtn1, BitBtn2, btsair})
        b->setAutoDefault(false);

    connect(btsair, &QPushButton::clicked, this, &Tfrmexamesusuais::btsairClick);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmexamesusuais::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmexamesusuais::BitBtn2Click);
}

void Tfrmexamesusuais::abertura()
{
    // Without a professional code there is no list of one's own.
    BitBtn1->setEnabled(!sessao().usresp.isEmpty());
    // On a database error the message is shown and the list is still reloaded, empty.
    QStringList exames;
    try {
        if (!sessao().usresp.isEmpty())
            exames = examesusuais::leexames(sessao().usresp);
    } catch (const db::DbError& err) {
        ui::mensagem(err.text(), ui::MessageKind::Error, this);
    }
    carregameus(exames);
}

void Tfrmexamesusuais::keyPressEvent(QKeyEvent* e)
{
    // Escape is swallowed, so the dialog cannot close without handing back a list.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    // Enter closes with the same list as "&Sair".
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        btsairClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Tfrmexamesusuais::carregameus(const QStringList& exames)
{
    // Each call replaces the whole list and every item starts unchecked, so checks made before a
    // reload are lost.
    exm->clear();
    for (const QString& x : exames) {
        auto* item = new QListWidgetItem(x, exm);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void Tfrmexamesusuais::tdClick()
{
    // Follows the state td has after the click; boxes of other groups are untouched.
    for (QCheckBox* c : m_prenatal)
        c->setChecked(td->isChecked());
}

void Tfrmexamesusuais::BitBtn1Click()
{
    // Without a professional code there is no list to edit; abertura also disables the button in
    // that case.
    if (sessao().usresp.isEmpty())
        return;
    QString exames;
    try {
        exames = examesusuais::textoexames(sessao().usresp);
    } catch (const db::DbError& err) {
        ui::mensagem(err.text(), ui::MessageKind::Error, this);
        return;
    }
    ui::setPlainText(ee, exames);
    exx->show();
    ee->setFocus();
}

void Tfrmexamesusuais::BitBtn2Click()
{
    const QString texto = ui::plainText(ee);
    try {
        examesusuais::gravaexames(sessao().usresp, texto);
    } catch (const db::DbError& err) {
        // The old list stays stored and the edited text stays here to try again.
        ui::mensagem(err.text(), ui::MessageKind::Error, this);
        return;
    }
    // The list is rebuilt from the text just stored rather than read again, and its earlier checks
    // are dropped.
    carregameus(examesusuais::linhas(texto));
    exx->hide();
}

void Tfrmexamesusuais::btsairClick()
{
    QStringList tx;
    for (int i = 0; i < exm->count(); ++i)
        if (exm->item(i)->checkState() == Qt::Checked)
            tx << exm->item(i)->text();
    for (QCheckBox* c : m_caixas)
        if (c->isChecked())
            tx << c->text();
    // With nothing checked, rettexto becomes empty. Example: own item "A" checked and fixed box
    // "B" checked give "A\nB".
    sessao().rettexto = tx.join(QLatin1Char('\n'));
    accept();
}
