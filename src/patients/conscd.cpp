#include "patients/conscd.h"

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

TFrmconsultacidade::TFrmconsultacidade(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frmconsultacidade"));
    setWindowTitle(QStringLiteral("Consultar Tabela de Cidades"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    EditNome = new ui::Edit(this);
    EditNome->setObjectName(QStringLiteral("EditNome"));
    EditNome->setUpperCase(true);
    EditNome->setSwallowEnter(true);
    auto* rotulo = new QLabel(QStringLiteral("Cidade"), this);
    ui::rotula(rotulo, EditNome);
    grade = new QTableWidget(0, 3, this);
    grade->setObjectName(QStringLiteral("grade"));
    grade->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Descrição"), QStringLiteral("UF")});
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grade->setAccessibleName(QStringLiteral("Cidades"));
    btnova = new QPushButton(QStringLiteral("&Nova Pesquisa"), this);
    btnova->setObjectName(QStringLiteral("btnova"));
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    for (QPushButton* b : {btnova, btsair})
        b->setAutoDefault(false);
    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo);
    topo->addWidget(EditNome, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnova);
    botoes->addWidget(btsair);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(grade);
    lay->addLayout(botoes);
    resize(520, 420);
    connect(EditNome, &QLineEdit::textChanged, this, &TFrmconsultacidade::pesquisa);
    connect(EditNome, &ui::Edit::enterPressed, this, &TFrmconsultacidade::btsairClick);
    connect(grade, &QTableWidget::cellDoubleClicked, this, &TFrmconsultacidade::btsairClick);
    connect(btnova, &QPushButton::clicked, this, [this] {
        grade->setRowCount(0);
        EditNome->clear();
        EditNome->setFocus();
    });
    connect(btsair, &QPushButton::clicked, this, &TFrmconsultacidade::btsairClick);
}

void TFrmconsultacidade::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    grade->setRowCount(0);
    EditNome->clear();
    EditNome->setFocus();
}

void TFrmconsultacidade::pesquisa(const QString& texto)
{
    grade->setRowCount(0);
    try {
        db::Query q(DM().bdqhm(), QStringLiteral("select * from cdcidade where cd_nome like :pesquisa order by cd_nome"));
        q.bind(QStringLiteral("pesquisa"), texto + QLatin1Char('%'));
        q.exec();
        while (q.next()) {
            const int r = grade->rowCount();
            grade->insertRow(r);
            grade->setItem(r, 0, new QTableWidgetItem(q.str(QStringLiteral("cd_codigo"))));
            grade->setItem(r, 1, new QTableWidgetItem(q.str(QStringLiteral("cd_nome"))));
            grade->setItem(r, 2, new QTableWidgetItem(q.str(QStringLiteral("CD_UF"))));
        }
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    if (grade->rowCount() > 0)
        grade->selectRow(0);
}

void TFrmconsultacidade::btsairClick()
{
    const int r = grade->currentRow();
    const bool tem = r >= 0 && r < grade->rowCount();
    sessao().retcodigo = tem ? grade->item(r, 0)->text() : QString();
    sessao().rettexto = tem ? grade->item(r, 1)->text() : QString();
    grade->setRowCount(0);
    accept();
}
