/*
 * Lists the specialties as the name field is typed: each edit reruns a LIKE query over cdespec and
 * fills a private list of code and name pairs. That list feeds both the grid and what Sair hands
 * back through the session. Nothing is returned until pesquisa has filled the list. With no rows,
 * both the code and the name come back empty.
 */
#include "patients/consultaespec.h"

#include "foundation/dmbase.h"
#include "foundation/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFrmconsultaespec::TFrmconsultaespec(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frmconsultaespec"));
    setWindowTitle(QStringLiteral("Consultar Especialidades"));
    // With only the title hint, the title bar shows no close button, so the mouse leaves through
    // Sair.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    EditNome = new ui::Edit(this);
    EditNome->setObjectName(QStringLiteral("EditNome"));
    // pesquisa also uppercases the bound text, so the pattern is uppercase however the field's
    // text is held.
    EditNome->setUpperCase(true);
    auto* l = new QLabel(QStringLiteral("Especialidade"), this);
    ui::rotula(l, EditNome);
    lay->addWidget(l);
    lay->addWidget(EditNome);
    DBGrid1 = new QTableWidget(0, 2, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Especialidade")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setAccessibleName(QStringLiteral("Especialidades"));
    lay->addWidget(DBGrid1);
    auto* botoes = new QHBoxLayout;
    btnovapesquisa = new QPushButton(QStringLiteral("&Nova Pesquisa"), this);
    btnovapesquisa->setObjectName(QStringLiteral("btnovapesquisa"));
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    botoes->addWidget(btnovapesquisa);
    botoes->addWidget(btsair);
    lay->addLayout(botoes);
    // Every change reruns the query, including the clear done by Nova Pesquisa. An empty field
    // binds "%", which lists every specialty.
    connect(EditNome, &QLineEdit::textChanged, this, &TFrmconsultaespec::pesquisa);
    connect(btnovapesquisa, &QPushButton::clicked, this, &TFrmconsultaespec::btnovapesquisaClick);
    connect(btsair, &QPushButton::clicked, this, &TFrmconsultaespec::btsairClick);
}

void TFrmconsultaespec::pesquisa()
{
    // The list is emptied before the query. If the query fails, the grid shows only the rows read
    // before the error.
    m_linhas.clear();
    try {
        db::Query q(DM().bdqhm(),
                    QStringLiteral("select * from cdespec where esp_nome like :pesquisa order by esp_nome"));
        // For example, "card" binds "CARD%". A typed "%" or "_" acts as a LIKE wildcard.
        q.bind(QStringLiteral("pesquisa"), EditNome->text().toUpper() + QLatin1Char('%'));
        q.exec();
        while (q.next())
            m_linhas.append({q.str(QStringLiteral("esp_codigo")), q.str(QStringLiteral("esp_nome"))});
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    // Resizing to the new count drops the rows of the earlier search.
    DBGrid1->setRowCount(m_linhas.size());
    for (int i = 0; i < m_linhas.size(); ++i) {
        DBGrid1->setItem(i, 0, new QTableWidgetItem(m_linhas[i].first));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(m_linhas[i].second));
    }
    // Making the first row current gives btsairClick a row to return without a click.
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentCell(0, 1);
}

void TFrmconsultaespec::btnovapesquisaClick()
{
    EditNome->clear();
    EditNome->setFocus();
}

void TFrmconsultaespec::btsairClick()
{
    // With no current row, currentRow is -1 and value() yields an empty pair, so both return
    // values are emptied.
    const auto linha = m_linhas.value(DBGrid1->currentRow());
    sessao().retcodigo = linha.first;
    sessao().rettexto = linha.second;
    accept();
}
