/*
 * Builds the attendance desk's row of buttons from one table. Each entry gives a button's field,
 * object name, caption and the desk signal that its click re-emits. The owner connects only to the
 * desk's signals, and both Sair buttons emit sair. habilitajanelas reads the button fields, so it
 * must run after the constructor; it enables each window button when that window is available.
 */
#include "attendance/atendpac/botoes.h"

#include "foundation/janelas.h"
#include "platform/ui/botao.h"

#include <QHBoxLayout>
#include <QPushButton>

BotoesAtend::BotoesAtend(QWidget* parent) : QWidget(parent)
{
    auto* botoes = new QHBoxLayout(this);
    botoes->setContentsMargins(0, 0, 0, 0);
    using Sinal = void (BotoesAtend::*)();
    // The entries hold where the button is stored, its object name, its caption (an & marks the
    // Alt mnemonic) and the signal to emit. btsair and btsair2 both map to sair.
    const std::tuple<QPushButton**, const char*, QString, Sinal> lista[] = {
        {&btatender, "btatender", QStringLiteral("&Atender"), &BotoesAtend::atender},
        {&btpainel, "btpainel", QStringLiteral("&Painel - F5"), &BotoesAtend::painel},
        {&btreceituario, "btreceituario", QStringLiteral("Receituário"), &BotoesAtend::receituario},
        {&btanotacoes, "btanotacoes", QStringLiteral("Anotações"), &BotoesAtend::anotacoes},
        {&btincluir, "btincluir", QStringLiteral("Incluir.Pac.    Agenda"), &BotoesAtend::incluir},
        {&btlimite, "btlimite", QStringLiteral("Limite Agenda"), &BotoesAtend::limite},
        {&bthistclinica, "bthistclinica", QStringLiteral("Hist.Clínica"), &BotoesAtend::histclinica},
        {&bthorario, "bthorario", QStringLiteral("Horário de Atendimento"), &BotoesAtend::horario},
        {&btatalho, "btatalho", QStringLiteral("Tecla Atalho"), &BotoesAtend::atalho},
        {&btsair, "btsair", QStringLiteral("&Sair"), &BotoesAtend::sair},
        {&btsair2, "btsair2", QStringLiteral("&Sair"), &BotoesAtend::sair},
    };
    // The buttons keep Qt's Enter: in a dialog the focused one is pressed.
    for (const auto& [b, nome, legenda, sinal] : lista) {
        *b = ui::botao(this, nome, legenda, botoes, ui::EnterNoBotao::Pressiona);
        // The click is connected straight to one of the desk's signals, so nothing outside the
        // desk touches the buttons themselves.
        connect(*b, &QPushButton::clicked, this, sinal);
    }
}

void BotoesAtend::habilitajanelas(bool dunar)
{
    if (dunar)
        btatalho->setText(QStringLiteral("PAC BRISA"));
    // Without dunar the shortcut button is always enabled and keeps its caption. With dunar its
    // caption changes and it is enabled only when Tfrmeditaconsultadunar is available.
    btatalho->setEnabled(dunar ? janeladisponivel(QStringLiteral("Tfrmeditaconsultadunar")) : true);
    const std::pair<QPushButton*, const char*> janelas[] = {
        {btreceituario, "Tfrmreceita"},
        {btanotacoes, "Tfrmanotacoes"},
        {btincluir, "Tfrmcadconsulta"},
        {btlimite, "Tfrmcadagendalimite"},
        {bthistclinica, "Tfrmhistoricoconsultas"},
        {bthorario, "Tfrmresponsavel"},
    };
    // Only the six listed buttons follow window availability. Atender, Painel and both Sair
    // buttons keep their state.
    for (const auto& [b, classe] : janelas)
        b->setEnabled(janeladisponivel(QString::fromLatin1(classe)));
}
