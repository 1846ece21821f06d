/*
 * Books a visit: a patient chosen through the patient registration window, a clinic physician, an
 * insurer with card and plan, a guide, a description and a sector. Leaving the insurer reads its
 * name and card check digit, and takes card and plan from the patient's matching slot.
 * btgravarClick re-reads the physician and sector codes and gathers an Agendamento.
 * recusaagendamento may refuse it with a message and a field to focus; otherwise gravaagendamento
 * writes it. Only after a successful write is registro set and the window accepted.
 */
#include "frontdesk/consagendada.h"

#include "attendance/camposconsulta.h"
#include "foundation/funcoesestacao.h"
#include "foundation/janelas.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "frontdesk/campocodigo.h"
#include "frontdesk/formulario.h"
#include "frontdesk/regras/acoes.h"
#include "frontdesk/regras/agendamento.h"
#include "platform/db/query.h"
#include "platform/ui/codefield.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmcadconsultaagendada::Tfrmcadconsultaagendada(QWidget* parent) : ui::Janela(parent)
{
    QVBoxLayout* raiz =
        Formulario::prepara(this, "frmcadconsultaagendada", QStringLiteral("Confirmar a Consulta Agendada"),
                            QStringLiteral("AGENDAMENTO"));
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    Formulario f(this, g);
    // The patient button is built first so that f.paciente can place it on the patient line.
    BitBtn1 = f.botao("BitBtn1", QStringLiteral("&Cad. Paciente"), QStringLiteral("Tfrmcadpaciente"));
    f.paciente(ed_codigo, ed_nome, ed_data, ed_hora, BitBtn1);
    ed_medico = f.codigo("ed_medico", 4);
    lb_medico = f.rotulo("lb_medico");
    pesqmedico = f.botao("pesqmedico", QStringLiteral("&1"), QStringLiteral("TFrmconsultaresp"));
    f.linha(QStringLiteral("Médico da Clínica"), {ed_medico, pesqmedico, lb_medico});
    ed_conv = f.edit("ed_conv", 2);
    lb_conv = f.rotulo("lb_conv");
    pesqconv = f.botao("pesqconv", QStringLiteral("&2"), QStringLiteral("TFrmconsultaconv"));
    f.linha(QStringLiteral("Convênio"), {ed_conv, pesqconv, lb_conv});
    ed_matconv = f.edit("ed_matconv", 30);
    f.linha(QStringLiteral("Matrícula"), {ed_matconv});
    ed_plconv = f.edit("ed_plconv", 30);
    f.linha(QStringLiteral("Plano"), {ed_plconv});
    ed_guia = f.edit("ed_guia", 15);
    f.linha(QStringLiteral("No. da GUIA"), {ed_guia});
    ed_desc = f.edit("ed_desc", 90);
    f.linha(QStringLiteral("Descrição da Consulta"), {ed_desc});
    ed_setor = f.codigo("ed_setor", 3);
    lb_setor = f.rotulo("lb_setor");
    pesqsetor = f.botao("pesqsetor", QStringLiteral("&3"), QStringLiteral("TFrmconsultasetor"));
    f.linha(QStringLiteral("Setor/Localização"), {ed_setor, pesqsetor, lb_setor});

    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btgravar = f.botao("btgravar", QStringLiteral("&Gravar"));
    btsair = f.botao("btsair", QStringLiteral("&Sair"));
    botoes->addWidget(btgravar);
    botoes->addWidget(btsair);

    connect(btgravar, &QPushButton::clicked, this, &Tfrmcadconsultaagendada::btgravarClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmcadconsultaagendada::BitBtn1Click);
    recepcao::campomedico(ed_medico, lb_medico, pesqmedico);
    recepcao::camposetor(ed_setor, lb_setor, pesqsetor);
    // The insurer lookup goes through recepcao::abridor, which yields a code only when one was
    // chosen. Focus returns to ed_conv, so leaving the field reads the insurer.
    connect(pesqconv, &QPushButton::clicked, this, [this] {
        if (const auto cv = recepcao::abridor(QStringLiteral("TFrmconsultaconv"), this)())
            ed_conv->setText(*cv);
        ed_conv->setFocus();
    });
    connect(ed_hora, &ui::Edit::exited, this, [this] { campos::saihora(ed_hora, this); });
    connect(ed_conv, &ui::Edit::exited, this, &Tfrmcadconsultaagendada::ed_convExit);
    connect(ed_matconv, &ui::Edit::exited, this, [this] { campos::saicartao(ed_matconv, m_calcdigito, this); });
    auto* navegador = new ui::Navigator(this);
    navegador->add({ed_hora, ed_medico, ed_conv, ed_matconv, ed_plconv, ed_guia, ed_setor});
    navegador->add(ed_desc, ui::Navigator::EnterOnly).jump(ed_desc, btgravar);
    // Only the patient code is limited to digits here; the insurer code is not.
    campos::aceitasomente(ed_codigo, campos::digito);
}

void Tfrmcadconsultaagendada::abertura()
{
    // The server time is set only on the first call, so a later showing keeps a typed time.
    if (!m_mostrada) {
        m_mostrada = true;
        ed_hora->setText(horaservidor());
    }
}

void Tfrmcadconsultaagendada::BitBtn1Click()
{
    // Cleared first, so a window closed without a choice leaves an empty code instead of an
    // earlier lookup's.
    sessao().retcodigo.clear();
    executajanela(QStringLiteral("Tfrmcadpaciente"), {}, this);
    ed_codigo->setText(sessao().retcodigo);
    if (const std::optional<cadastro::Registro> pc = cadastro::paciente(ed_codigo->text())) {
        ed_nome->setText(pc->texto(QStringLiteral("pc_nome")));
        // The patient's first insurer slot fills insurer, card and plan. ed_convExit is not run,
        // so lb_conv and m_calcdigito stay as the last leave of the insurer field set them.
        ed_conv->setText(pc->texto(QStringLiteral("pc_conv")));
        ed_matconv->setText(pc->texto(QStringLiteral("pc_matconv")));
        ed_plconv->setText(pc->texto(QStringLiteral("pc_plconv")));
    } else {
        // No patient chosen: no earlier name stays to book a visit without a patient.
        ed_codigo->clear();
        ed_nome->clear();
    }
    // The time is reset to the server's after the registration window, however that window closed.
    ed_hora->setText(horaservidor());
    ed_hora->setFocus();
}

void Tfrmcadconsultaagendada::ed_convExit()
{
    if (ed_conv->text().trimmed().isEmpty())
        return;
    ed_conv->setText(zerosesquerda(ed_conv->text().trimmed(), 2));
    const std::optional<cadastro::Registro> cv = cadastro::convenio(ed_conv->text());
    const std::optional<cadastro::Registro> pc = cadastro::paciente(ed_codigo->text());
    // An unknown insurer is cleared along with its check digit. With the field empty, the slot
    // loop below is skipped.
    if (!cv) {
        lb_conv->setText(QStringLiteral("Convênio não existe"));
        ed_conv->clear();
        m_calcdigito.clear();
    } else {
        lb_conv->setText(cv->texto(QStringLiteral("cv_nome")));
        m_calcdigito = cv->texto(QStringLiteral("CV_CALCDIGITO"));
    }
    // The slot of the patient's insurers that holds this one gives the card and plan; a later slot wins.
    if (pc && !ed_conv->text().isEmpty())
        for (const char* n : {"", "2", "3"}) {
            const QString s = QString::fromLatin1(n);
            if (pc->texto(QStringLiteral("pc_conv") + s) == ed_conv->text()) {
                ed_matconv->setText(pc->texto(QStringLiteral("pc_matconv") + s));
                ed_plconv->setText(pc->texto(QStringLiteral("pc_plconv") + s));
            }
        }
}

void Tfrmcadconsultaagendada::btgravarClick()
{
    // A save by its accelerator leaves no field: the codes are read as leaving them would.
    for (ui::CodeField* f : {ed_medico, ed_setor})
        f->check();
    // The Agendamento is filled straight from the fields; recusaagendamento checks it against the
    // database before anything is written.
    Agendamento a;
    a.codigo = ed_codigo->text();
    a.nome = ed_nome->text();
    a.data = ed_data->text();
    a.hora = ed_hora->text();
    a.medico = ed_medico->text();
    a.conv = ed_conv->text();
    a.matconv = ed_matconv->text();
    a.plconv = ed_plconv->text();
    a.desc = ed_desc->text();
    a.setor = ed_setor->text();
    // What the save writes is checked as the fields would, whatever key pressed it.
    if (const auto falha = recusaagendamento(DM().bdqhm(), a)) {
        ui::mensagem(falha->mensagem, ui::MessageKind::Warning, this);
        if (auto* w = findChild<QWidget*>(falha->campo); w && !falha->campo.isEmpty())
            w->setFocus();
        return;
    }
    try {
        // Only agenda::Recusa and db::DbError are caught here, and each keeps the window open;
        // other exception types pass through.
        gravaagendamento(DM().bdqhm(), a, sessao().prm03.left(4));
    } catch (const agenda::Recusa& x) {
        ui::mensagem(x.mensagem, ui::MessageKind::Warning, this);
        return;
    } catch (const db::DbError&) {
        ui::mensagem(QString::fromUtf8(MSG_AGENDAMENTO_NAO_REALIZADO), ui::MessageKind::Error, this);
        return;
    }
    // registro is set from a.registro as the save leaves it, and only on success.
    registro = a.registro;
    accept();
}
