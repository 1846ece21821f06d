#include "consultation/editacons3/exames.h"

#include "consultation/editacons3/comum.h"

#include <QHBoxLayout>
#include <QTableView>
#include <QVBoxLayout>

using namespace evolucao3;

Abaexamesrealizados::Abaexamesrealizados(QWidget* parent) : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    auto* gex = new QGroupBox(QStringLiteral("clique duplo para visualizar o laudo"), this);
    auto* lex = new QVBoxLayout(gex);
    auto* DBGrid2 = new QTableView(gex);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setEnabled(false);
    lex->addWidget(DBGrid2);
    l->addWidget(gex);
    auto* bex = new QHBoxLayout;
    l->addLayout(bex);
    const std::pair<const char*, const char*> botoes[] = {{"BitBtn10", "Gerar o PDF do  exame selecionado"},
                                                          {"BitBtn11", "Imagens 1"},
                                                          {"BitBtn12", "Imagens  2"},
                                                          {"BitBtn13", "Imagens  3"},
                                                          {"BitBtn15", "Imagens  4"},
                                                          {"BitBtn16", "Imagens  5"},
                                                          {"BitBtn17", "Imagens  6"}};
    for (const auto& [nome, texto] : botoes) {
        auto* b = botao(this, nome, QString::fromLatin1(texto));
        b->setEnabled(false);
        bex->addWidget(b);
    }
}
