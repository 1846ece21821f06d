#include "attendance/atendpac/botoes.h"

#include "foundation/janelas.h"

#include <QHBoxLayout>
#include <QPushButton>

BotoesAtend::BotoesAtend(QWidget* parent) : QWidget(parent)
{
    auto* botoes = new QHBoxLayout(this);
    botoes->setContentsMargins(0, 0, 0, 0);
    auto botao = [&](const QString& nome, const QString& legenda, void (BotoesAtend::*sinal)()) {
        auto* b = new QPushButton(legenda, this);
        b->setObjectName(nome);
        botoes->addWidget(b);
        connect(b, &QPushButton::clicked, this, sinal);
        return b;
    };
    btatender = botao(QStringLiteral("btatender"), QStringLiteral("&Atender"), &BotoesAtend::atender);
    btpainel = botao(QStringLiteral("btpainel"), QStringLiteral("&Painel - F5"), &BotoesAtend::painel);
    btreceituario = botao(QStringLiteral("btreceituario"), QStringLiteral("Receituário"), &BotoesAtend::receituario);
    btanotacoes = botao(QStringLiteral("btanotacoes"), QStringLiteral("Anotações"), &BotoesAtend::anotacoes);
    btincluir = botao(QStringLiteral("btincluir"), QStringLiteral("Incluir.Pac.    Agenda"), &BotoesAtend::incluir);
    btlimite = botao(QStringLiteral("btlimite"), QStringLiteral("Limite Agenda"), &BotoesAtend::limite);
    bthistclinica = botao(QStringLiteral("bthistclinica"), QStringLiteral("Hist.Clínica"), &BotoesAtend::histclinica);
    bthorario = botao(QStringLiteral("bthorario"), QStringLiteral("Horário de Atendimento"), &BotoesAtend::horario);
    btatalho = botao(QStringLiteral("btatalho"), QStringLiteral("Tecla Atalho"), &BotoesAtend::atalho);
    btsair = botao(QStringLiteral("btsair"), QStringLiteral("&Sair"), &BotoesAtend::sair);
    btsair2 = botao(QStringLiteral("btsair2"), QStringLiteral("&Sair"), &BotoesAtend::sair);
}

void BotoesAtend::habilitajanelas(bool dunar)
{
    if (dunar)
        btatalho->setText(QStringLiteral("PAC BRISA"));
    btatalho->setEnabled(dunar ? janeladisponivel(QStringLiteral("Tfrmeditaconsultadunar")) : true);
    const std::pair<QPushButton*, const char*> janelas[] = {
        {btreceituario, "Tfrmreceita"},
        {btanotacoes, "Tfrmanotacoes"},
        {btincluir, "Tfrmcadconsulta"},
        {btlimite, "Tfrmcadagendalimite"},
        {bthistclinica, "Tfrmhistoricoconsultas"},
        {bthorario, "Tfrmresponsavel"},
    };
    for (const auto& [b, classe] : janelas)
        b->setEnabled(janeladisponivel(QString::fromLatin1(classe)));
}
