#include "orders/comum.h"

#include "platform/ui/edit.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

namespace pedidos {

FiltroTeclas::FiltroTeclas(QLineEdit* campo, Modo modo) : QObject(campo), m_modo(modo)
{
    campo->installEventFilter(this);
    // What is pasted or dropped passes no key: the same rule refuses it whole.
    campo->setValidator(new QRegularExpressionValidator(
        QRegularExpression(modo == Digitos ? QStringLiteral("[0-9]*") : QStringLiteral("[0-9]*[,.]?[0-9]*")), this));
}

bool FiltroTeclas::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    auto* campo = static_cast<QLineEdit*>(o);
    const QString t = k->text();
    if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete)
        return m_modo == Digitos;
    if (t.isEmpty() || !t.at(0).isPrint() || (k->modifiers() & Qt::ControlModifier))
        return false;
    if (t.size() == 1 && t.at(0).isDigit())
        return false;
    if (m_modo == Quantidade && (t == QLatin1String(",") || t == QLatin1String("."))) {
        if (!campo->text().contains(QLatin1Char(',')) || campo->selectedText().contains(QLatin1Char(',')))
            campo->insert(QStringLiteral(","));
        return true;
    }
    return true;
}

QPushButton* botao(QWidget* pai, const QString& nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    if (legenda.isEmpty())
        b->setAccessibleName(nome);
    return b;
}

ui::Edit* campo(QWidget* pai, QBoxLayout* linha, const QString& nome, const QString& rotulo, int maximo, ui::Edit* e)
{
    if (!e)
        e = new ui::Edit(pai);
    e->setObjectName(nome);
    if (maximo > 0)
        e->setMaxLength(maximo);
    auto* l = new QLabel(rotulo, pai);
    ui::rotula(l, e);
    linha->addWidget(l);
    linha->addWidget(e);
    return e;
}

QLineEdit* mostrador(QWidget* pai, QBoxLayout* linha, const QString& nome, const QString& acessivel)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAccessibleName(acessivel);
    linha->addWidget(e, 1);
    return e;
}

QTableWidget* gradeitens(QWidget* pai, int colunas)
{
    auto* g = new QTableWidget(0, colunas, pai);
    g->setObjectName(QStringLiteral("lista"));
    g->setAccessibleName(QStringLiteral("Itens do pedido"));
    QStringList titulos{QStringLiteral("Referência"), QStringLiteral("Descrição do Item"),
                        QStringLiteral("Quantidade")};
    while (titulos.size() < colunas)
        titulos << QString();
    g->setHorizontalHeaderLabels(titulos);
    const int larguras[] = {101, 489, 119, 64, 64, 64};
    for (int i = 0; i < colunas; ++i)
        g->setColumnWidth(i, larguras[i]);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->verticalHeader()->hide();
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setTabKeyNavigation(false);
    return g;
}

QString celula(const QTableWidget* g, int linha, int coluna)
{
    const QTableWidgetItem* i = g->item(linha, coluna);
    return i ? i->text() : QString();
}

void defineceula(QTableWidget* g, int linha, int coluna, const QString& texto)
{
    g->setItem(linha, coluna, new QTableWidgetItem(texto));
}

int linhasgrade(const QTableWidget* g)
{
    int n = 0;
    while (n < g->rowCount() && !celula(g, n, 0).isEmpty())
        ++n;
    return n;
}

}  // namespace pedidos
