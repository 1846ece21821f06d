/*
 * Builds and runs the financial movement report window. It has radio groups for order, kind, exam
 * or consultation filter, consultation urgency and internment; a period; code fields for
 * physician, insurer, exam, sector, exam classification and cost centre; and free text for plan
 * and user. Choosing an order turns "Resumido" on or off. Dates are checked when a date field is
 * left and again on printing. Printing gathers every choice into movimento::Parametros, builds the
 * report with monta, stops if temlayout has no layout for the order and kind, sets the session
 * orientation and passes title, columns, subtitle and lines to relatoriolinhas.
 */
#include "frontdesk/rlmvexcs.h"

#include "attendance/camposconsulta.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "foundation/relatorio.h"
#include "frontdesk/campocodigo.h"
#include "frontdesk/formulario.h"
#include "frontdesk/regras/movimentofinanceiro.h"
#include "platform/db/query.h"
#include "platform/ui/codefield.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fields.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// One text serves both the check on leaving a date and the check on printing, so both warnings
// read the same.
const QString kDataInvalida = QString::fromUtf8("Data Inválida !");

}  // namespace

Tfrmrelmovexameconsulta::Tfrmrelmovexameconsulta(QWidget* parent) : ui::Janela(parent)
{
    QVBoxLayout* raiz = Formulario::prepara(this, "frmrelmovexameconsulta",
                                            QString::fromUtf8("Movimento Financeiro dos Exames e Consultas"));
    auto* parametros = new QGroupBox(QString::fromUtf8("Parâmetros do Relatório"), this);
    raiz->addWidget(parametros);
    auto* g = new QGridLayout(parametros);
    Formulario f(this, g);
    // The buttons are read by position, so the index used for each member below must match its
    // place in this list.
    const auto ordem = f.opcoes(QStringLiteral("Ordem"), {{"op_medico", "Médico"},
                                                          {"op_convenio", "Convênio"},
                                                          {"op_exames", "Exames"},
                                                          {"op_especialidade", "Especialid."}});
    op_medico = ordem[0];
    op_convenio = ordem[1];
    op_exames = ordem[2];
    op_especialidade = ordem[3];
    const auto tipo =
        f.opcoes(QStringLiteral("Tipo"),
                 {{"op_resumido", "Resumido"}, {"op_detalhado", "Detalhado"}, {"op_paciente", "Paciente"}}, 2);
    op_resumido = tipo[0];
    op_detalhado = tipo[1];
    op_paciente = tipo[2];
    ed_dtinicio = f.data("ed_dtinicio");
    ed_dtfinal = f.data("ed_dtfinal");
    f.linha(QString::fromUtf8("Informe o Período"), {ed_dtinicio, new QLabel(QStringLiteral("a"), this), ed_dtfinal});

    ed_medico = f.codigo("ed_medico", 4);
    btmedico = f.botao("btmedico", QStringLiteral("..."), QStringLiteral("TFrmconsultaresp"));
    lb_medico = f.rotulo("lb_medico");
    f.linha(QString::fromUtf8("Médico"), {ed_medico, btmedico, lb_medico});
    recepcao::campomedico(ed_medico, lb_medico, btmedico);
    ed_conv = f.codigo("ed_conv", 2);
    btconv = f.botao("btconv", QStringLiteral("..."), QStringLiteral("TFrmconsultaconv"));
    lb_conv = f.rotulo("lb_conv");
    f.linha(QString::fromUtf8("Convênio"), {ed_conv, btconv, lb_conv});
    recepcao::campoconvenio(ed_conv, lb_conv, btconv);
    // Codes of physicians and insurers are digits.
    campos::aceitasomente(ed_medico, campos::digito);
    campos::aceitasomente(ed_conv, campos::digito);
    ed_exame = f.codigo("ed_exame", 4);
    // Exam codes are forced to upper case; physician and insurer codes are limited to digits
    // instead.
    ed_exame->setUpperCase(true);
    btexame = f.botao("btexame", QStringLiteral("..."), QStringLiteral("TFrmconsultaexame"));
    lb_exame = f.rotulo("lb_exame");
    f.linha(QStringLiteral("Exame"), {ed_exame, btexame, lb_exame});
    // The reader looks the code up with cadastro::exame. When no exam is found it returns nullopt,
    // and the field reports "Exame não existe". When one is found it returns ex_nome, which is
    // shown in lb_exame.
    ed_exame->setCodeWidth(4)
        .setReader([](const QString& codigo) -> std::optional<QString> {
            const std::optional<cadastro::Registro> ex = cadastro::exame(codigo);
            if (!ex)
                return std::nullopt;
            return ex->texto(QStringLiteral("ex_nome"));
        })
        .setMissing(QString::fromUtf8("Exame não existe"))
        .setNameTarget(lb_exame);
    ed_exame->setLookup(recepcao::abridor(QStringLiteral("TFrmconsultaexame"), this), btexame);

    const auto filtro = f.opcoes(QStringLiteral("Filtro"),
                                 {{"op_fexames", "Exames"}, {"op_fconsultas", "Consultas"}, {"op_ftodos", "Todos"}}, 1);
    op_fexames = filtro[0];
    op_fconsultas = filtro[1];
    op_ftodos = filtro[2];
    ed_setor = f.codigo("ed_setor", 3);
    btsetor = f.botao("btsetor", QStringLiteral("..."), QStringLiteral("TFrmconsultasetor"));
    lb_setor = f.rotulo("lb_setor");
    f.linha(QStringLiteral("Setor"), {ed_setor, btsetor, lb_setor});
    recepcao::camposetor(ed_setor, lb_setor, btsetor);
    const auto seconsulta =
        f.opcoes(QStringLiteral("Se, consulta"),
                 {{"op_eletiva", "Consulta Eletiva"}, {"op_urgencia", "Consulta Urgência"}, {"op_ctodos", "Todos"}}, 2);
    op_eletiva = seconsulta[0];
    op_urgencia = seconsulta[1];
    op_ctodos = seconsulta[2];
    ed_cl = f.codigo("ed_cl", 3);
    btclass = f.botao("btclass", QStringLiteral("..."), QStringLiteral("TFrmconsultaclassifexames"));
    lb_cl = f.rotulo("lb_cl");
    f.linha(QString::fromUtf8("Classificação de Exame"), {ed_cl, btclass, lb_cl});
    // The classification is only zero-filled: no name is shown beside it.
    ed_cl->setCodeWidth(3).setReader([](const QString&) { return std::optional<QString>(QString()); });
    ed_cl->setLookup(recepcao::abridor(QStringLiteral("TFrmconsultaclassifexames"), this), btclass);
    ed_ccusto = f.codigo("ed_ccusto", 2);
    btccusto = f.botao("btccusto", QStringLiteral("..."), QStringLiteral("TFrmconsultacc"));
    lb_ccusto = f.rotulo("lb_ccusto");
    f.linha(QStringLiteral("Centro de Custo ou branco para todos"), {ed_ccusto, btccusto, lb_ccusto});
    recepcao::campoccusto(ed_ccusto, lb_ccusto, btccusto);
    ed_plano = f.edit("ed_plano", 50, true);
    f.linha(QStringLiteral("Informe o Plano ou branco para todos"), {ed_plano});
    const auto internacao = f.opcoes(QStringLiteral("FILTRO"),
                                     {{"op_interno", "Interno"}, {"op_externo", "externo"}, {"op_todos", "Todos"}}, 2);
    op_interno = internacao[0];
    op_externo = internacao[1];
    op_todos = internacao[2];
    ed_usu = f.edit("ed_usu", 3, true);
    f.linha(QString::fromUtf8("Informe o usuário ou branco para todos"), {ed_usu});

    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btimprimir = f.botao("btimprimir", QStringLiteral("Imprimir"));
    btsair = f.botao("btsair", QStringLiteral("Sair"));
    botoes->addWidget(btimprimir);
    botoes->addWidget(btsair);

    // Enter moves through the dates and the three code fields. Each jump pair sends Enter from its
    // first field to its second: from the physician it goes to the exam, past the insurer, and
    // from the insurer or the exam it goes to Imprimir.
    auto* nav = new ui::Navigator(this);
    nav->add({ed_dtinicio, ed_dtfinal, ed_medico, ed_conv, ed_exame}, ui::Navigator::EnterOnly);
    nav->jump(ed_dtfinal, ed_medico).jump(ed_medico, ed_exame).jump(ed_conv, btimprimir).jump(ed_exame, btimprimir);
    for (ui::DateField* d : {ed_dtinicio, ed_dtfinal})
        connect(d, &ui::Edit::exited, this, [this, d] { saidata(d); });
    // Toggled fires for the button turned off as well as the one turned on, so ordemalterada runs
    // twice for each change. Each run only reads the current state, so the second run does no
    // harm.
    for (QRadioButton* r : {op_medico, op_convenio, op_exames, op_especialidade})
        connect(r, &QRadioButton::toggled, this, &Tfrmrelmovexameconsulta::ordemalterada);
    connect(btimprimir, &QPushButton::clicked, this, &Tfrmrelmovexameconsulta::btimprimirClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmrelmovexameconsulta::abertura()
{
    for (QLabel* l : {lb_medico, lb_conv, lb_exame, lb_setor, lb_ccusto, lb_cl})
        l->clear();
    // The period starts on the workstation's day.
    ed_dtinicio->setValue(QDate::currentDate());
    ed_dtfinal->setValue(QDate::currentDate());
    ed_dtinicio->setFocus();
}

// An empty date is accepted when the field is left; only text that is present and invalid raises
// the warning and keeps focus. The print check uses isValid alone.
void Tfrmrelmovexameconsulta::saidata(ui::DateField* campo)
{
    if (campo->isEmpty() || campo->isValid())
        return;
    ui::mensagem(kDataInvalida, ui::MessageKind::Warning, this);
    campo->setFocus();
}

void Tfrmrelmovexameconsulta::ordemalterada()
{
    // Detalhado is checked before Resumido is disabled, so a disabled button is never left
    // checked. Example: with Exames and Resumido checked, picking the exam order moves the choice
    // to Detalhado. Going back to Médico enables Resumido again but leaves Detalhado checked.
    const bool resumo = op_medico->isChecked() || op_convenio->isChecked();
    if (!resumo && op_resumido->isChecked())
        op_detalhado->setChecked(true);
    op_resumido->setEnabled(resumo);
}

void Tfrmrelmovexameconsulta::btimprimirClick()
{
    for (ui::DateField* d : {ed_dtinicio, ed_dtfinal})
        if (!d->isValid()) {
            ui::mensagem(kDataInvalida, ui::MessageKind::Warning, this);
            d->setFocus();
            return;
        }
    // Equal dates pass as a one-day period.
    if (ed_dtfinal->value() < ed_dtinicio->value()) {
        ui::mensagem(QStringLiteral("Data Inicial Superior a data final !"), ui::MessageKind::Warning, this);
        ed_dtinicio->setFocus();
        return;
    }
    // A code typed and printed by an accelerator key is read as its exit would.
    for (ui::CodeField* c : {ed_medico, ed_conv, ed_exame, ed_setor, ed_ccusto, ed_cl})
        if (!c->text().trimmed().isEmpty() && !c->check())
            return;

    using namespace movimento;
    Parametros p;
    p.inicio = ed_dtinicio->value();
    p.fim = ed_dtfinal->value();
    p.ordem = op_convenio->isChecked()        ? Ordem::Convenio
              : op_exames->isChecked()        ? Ordem::Exames
              : op_especialidade->isChecked() ? Ordem::Especialidade
                                              : Ordem::Medico;
    p.tipo = op_resumido->isChecked() ? Tipo::Resumido : op_detalhado->isChecked() ? Tipo::Detalhado : Tipo::Paciente;
    p.filtro = op_fexames->isChecked() ? Filtro::Exames : op_ftodos->isChecked() ? Filtro::Todos : Filtro::Consultas;
    p.seconsulta = op_eletiva->isChecked()    ? SeConsulta::Eletiva
                   : op_urgencia->isChecked() ? SeConsulta::Urgencia
                                              : SeConsulta::Todos;
    p.internacao = op_interno->isChecked()   ? Internacao::Interno
                   : op_externo->isChecked() ? Internacao::Externo
                                             : Internacao::Todos;
    // The texts go through untrimmed and unconverted; empty means the filter is left open.
    p.convenio = ed_conv->text();
    p.medico = ed_medico->text();
    p.exame = ed_exame->text();
    p.setor = ed_setor->text();
    p.ccusto = ed_ccusto->text();
    p.plano = ed_plano->text();
    p.usuario = ed_usu->text();
    p.classificacao = ed_cl->text();
    // prm03 is copied from the session so monta can read it.
    p.prm03 = sessao().prm03;
    // The report is built before the layout check. When temlayout refuses the order and kind, the
    // method returns without printing or any message. ordemalterada keeps Resumido from being
    // picked with the exam and specialty orders.
    const Relatorio r = monta(DM().bdqhm(), p);
    if (!temlayout(p.ordem, p.tipo))
        return;
    // The orientation is written to the session just before printing, so the print path takes it
    // from there for this report.
    sessao().orientacao = r.paisagem ? QStringLiteral("P") : QStringLiteral("R");
    relatoriolinhas(r.titulo, r.colunas, r.subtitulo, r.linhas, this);
}
