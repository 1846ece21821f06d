/*
 * Lists a patient's earlier prescriptions and shows the text of the one clicked, handing its text
 * and visit number back through the session. The opener sets ed_mat. abertura loads the rows once
 * per showing and fills the grid. A click then shows the row in rc and writes the session fields,
 * and Sair closes the window.
 */
#include "prescriptions/receitav.h"

#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/richtext/richtext.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/ui/texto.h"
#include "prescriptions/regras/receitas.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

Tfrmreceitavisualizar::Tfrmreceitavisualizar(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmreceitavisualizar"));
    setWindowTitle(QString::fromUtf8("Visualização da Receita/Prescrição"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    ed_mat = new QLineEdit(this);
    ed_mat->setObjectName(QStringLiteral("ed_mat"));
    ed_mat->hide();
    auto* grupo = new QGroupBox(QString::fromUtf8("Selecione a receita/Prescrição"), this);
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    auto* lg = new QHBoxLayout(grupo);
    DBGrid1 = ui::rowGrid(grupo, QStringLiteral("DBGrid1"),
                          {QStringLiteral("Data"), QStringLiteral("Hora"), QString::fromUtf8("Médico")},
                          QString::fromUtf8("Selecione a receita/Prescrição"));
    rc = new QTextEdit(grupo);
    rc->setObjectName(QStringLiteral("rc"));
    rc->setAccessibleName(QString::fromUtf8("Receita/Prescrição"));
    rc->setReadOnly(true);
    lg->addWidget(DBGrid1, 1);
    lg->addWidget(rc, 1);
    lay->addWidget(grupo, 1);
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    btsair->setAutoDefault(false);
    auto* lb = new QHBoxLayout;
    lb->addStretch();
    lb->addWidget(btsair);
    lay->addLayout(lb);
    // Only a click chooses: a row reached with the arrow keys is just looked at.
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int r, int) { DBGrid1CellClick(r); });
    // Sair accepts the window, unlike the glasses window, whose Sair rejects it.
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    resize(760, 420);
}

void Tfrmreceitavisualizar::abertura()
{
    // The list is cleared first. If the query throws, the grid is filled from an empty list and
    // the rows of an earlier showing do not linger.
    m_receitas.clear();
    try {
        m_receitas = receita::receitasanteriores(ed_mat->text());
    } catch (const db::DbError& err) {
        ui::mensagem(err.text(), ui::MessageKind::Error, this);
    }
    ui::fillGrid(DBGrid1, m_receitas, {QStringLiteral("data"), QStringLiteral("hora"), QStringLiteral("rp_nome")});
}

void Tfrmreceitavisualizar::keyPressEvent(QKeyEvent* e)
{
    // Left only through "&Sair".
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Tfrmreceitavisualizar::DBGrid1CellClick(int linha)
{
    // Clicks outside the loaded rows, such as on an empty grid, are ignored and leave the session
    // values unchanged.
    if (linha < 0 || linha >= m_receitas.size())
        return;
    const QVariantMap& v = m_receitas[linha];
    const QString texto = v.value(QStringLiteral("texto")).toString();
    rc->clear();
    // The stored text is converted with richtext::storedPlainText and shown as plain text.
    // rettexto receives the text as stored, not the plain version.
    ui::setPlainText(rc, richtext::storedPlainText(texto));
    // The text goes back in rettexto; a visit also by its number, 0 for an issued prescription.
    sessao().retcodigo = QString::number(v.value(QStringLiteral("hp_registro")).toInt());
    sessao().rettexto = texto;
}
