/*
 * The reception desk's appointment book for one physician and one day. The physician combo and the
 * calendar choose the list that ListaAgenda shows; relista reopens that list, either afresh or
 * keeping its position, and writes the count. A double click copies a row's patient and visit into
 * hidden fields and into m_escolhida. The buttons then act on that choice, on the row under the
 * cursor, or on the patient fields, mostly by opening another window by class name and filling its
 * fields by object name. Session fields (retcodigo, rettexto, papel) carry values to and from
 * those windows, and the event filter lets F2, F9 and F10 reach the form from any child.
 */
#include "frontdesk/agencon.h"

#include "attendance/cadcons.h"
#include "foundation/contas.h"
#include "foundation/funcoesestacao.h"
#include "foundation/janelas.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "foundation/relatorio.h"
#include "frontdesk/agencon/listaagenda.h"
#include "frontdesk/agencon/painelregras.h"
#include "frontdesk/confcons.h"
#include "frontdesk/formulario.h"
#include "frontdesk/regras/acoes.h"
#include "frontdesk/regras/agenda.h"
#include "frontdesk/remarcons.h"
#include "platform/db/query.h"
#include "platform/print/report.h"
#include "platform/text/dates.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/texto.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QFocusEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kFormato = QStringLiteral("dd/MM/yyyy");

// A missing key gives an empty string, which the checks below read as "no value".
QString campo(const QVariantMap& m, const char* nome) { return m.value(QString::fromLatin1(nome)).toString(); }

}  // namespace

Tfrmagendaconsulta::Tfrmagendaconsulta(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmagendaconsulta"));
    setWindowTitle(QStringLiteral("Agendamento de Consultas"));
    // Without a close-button hint, the title bar shows no close button, so Sair (reject) is the
    // form's own way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // monta must run before the loop below, because the key filter is installed only on the
    // children that exist at that point.
    monta();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // An interval of 0 marks the refresh as off. F9 tests for more than 1 ms to decide whether a
    // refresh is running.
    Timer1->setInterval(0);
    connect(Timer1, &QTimer::timeout, this, &Tfrmagendaconsulta::Timer1Timer);
    // Key preview: the function keys work wherever the focus is.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

Tfrmagendaconsulta::~Tfrmagendaconsulta() = default;

void Tfrmagendaconsulta::monta()
{
    // These hidden fields hold the chosen physician, patient and visit. The buttons read them and
    // hand their values to other windows.
    ed_medico = recepcao::oculto(this, "ed_medico");
    ed_dataservidor = recepcao::oculto(this, "ed_dataservidor");
    ed_mat = recepcao::oculto(this, "ed_mat");
    ed_dtnas = recepcao::oculto(this, "ed_dtnas");
    ed_conv = recepcao::oculto(this, "ed_conv");
    ed_matconv = recepcao::oculto(this, "ed_matconv");
    ed_plconv = recepcao::oculto(this, "ed_plconv");
    ed_valid = recepcao::oculto(this, "ed_valid");
    ed_cr = recepcao::oculto(this, "ed_cr");
    ed_registro = recepcao::oculto(this, "ed_registro");

    auto* raiz = new QVBoxLayout(this);
    // Top bar.
    auto* topo = new QHBoxLayout;
    raiz->addLayout(topo);
    auto* lbmedico = new QLabel(QStringLiteral("Médico:"), this);
    pesqmedico = new QComboBox(this);
    pesqmedico->setObjectName(QStringLiteral("pesqmedico"));
    pesqmedico->setMinimumWidth(280);
    ui::rotula(lbmedico, pesqmedico);
    topo->addWidget(lbmedico);
    topo->addWidget(pesqmedico);
    btgravar = recepcao::botao(this, "btgravar", QStringLiteral("Caixa"), QStringLiteral("Tfrmcadmovtocaixareceb"));
    BitBtn5 = recepcao::botao(this, "BitBtn5", QStringLiteral("Atend. &Médico"), QStringLiteral("Tfrmresponsavel"));
    BitBtn4 = recepcao::botao(this, "BitBtn4", QStringLiteral("Anotações"), QStringLiteral("Tfrmanotacoes"));
    BitBtn11 =
        recepcao::botao(this, "BitBtn11", QStringLiteral("Limitar agenda"), QStringLiteral("Tfrmcadagendalimite"));
    BitBtn17 = recepcao::botao(this, "BitBtn17", QStringLiteral("Regras da agenda"));
    btimprimir = recepcao::botao(this, "btimprimir", QStringLiteral("Imprimir"));
    BitBtn15 =
        recepcao::botao(this, "BitBtn15", QStringLiteral("Rel.Movto"), QStringLiteral("Tfrmrelmovexameconsulta"));
    btsair = recepcao::botao(this, "btsair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btgravar, BitBtn5, BitBtn4, BitBtn11, BitBtn17, btimprimir, BitBtn15, btsair})
        topo->addWidget(b);

    auto* meio = new QHBoxLayout;
    raiz->addLayout(meio, 1);
    // Left: day, physician's notes, patient group.
    auto* esquerda = new QVBoxLayout;
    meio->addLayout(esquerda);
    calend = new QCalendarWidget(this);
    calend->setObjectName(QStringLiteral("calend"));
    calend->setAccessibleName(QStringLiteral("Dia da consulta"));
    esquerda->addWidget(calend);
    ed_obs = new QPlainTextEdit(this);
    ed_obs->setObjectName(QStringLiteral("ed_obs"));
    ed_obs->setReadOnly(true);
    ed_obs->setAccessibleName(QStringLiteral("Observações do médico"));
    ed_obs->setMaximumHeight(80);
    esquerda->addWidget(ed_obs);
    auto* grupo = new QGroupBox(QStringLiteral("Paciente"), this);
    auto* gp = new QGridLayout(grupo);
    BitBtn1 = recepcao::botao(this, "BitBtn1", QStringLiteral("&2"), QStringLiteral("TFrmconsultapac"));
    BitBtn1->setAccessibleName(QStringLiteral("Pesquisar paciente"));
    ed_paciente = new ui::Edit(this);
    ed_paciente->setObjectName(QStringLiteral("ed_paciente"));
    ed_paciente->setEnabled(false);
    ed_paciente->setAccessibleName(QStringLiteral("Paciente"));
    gp->addWidget(BitBtn1, 0, 0);
    gp->addWidget(ed_paciente, 0, 1);
    btincpac = recepcao::botao(this, "btincpac", QStringLiteral("&Incluir/Atualizar Paciente"),
                               QStringLiteral("Tfrmcadpaciente"));
    btcadconsulta = recepcao::botao(this, "btcadconsulta", QStringLiteral("&Confirmar Consulta"));
    BitBtn6 =
        recepcao::botao(this, "BitBtn6", QStringLiteral("&Últimas Consultas"), QStringLiteral("Tfrmprocedpaciente"));
    btincexm = recepcao::botao(this, "btincexm", QStringLiteral("Requisições de &Exames"),
                               QStringLiteral("Tfrmcadrequisicao"));
    BitBtn8 = recepcao::botao(this, "BitBtn8", QStringLiteral("Im&primir Comprovante"),
                              QStringLiteral("Tfrmemissaocomprovante"));
    BitBtn9 =
        recepcao::botao(this, "BitBtn9", QStringLiteral("&Histórico do Paciente"), QStringLiteral("Tfrmhistorico"));
    BitBtn10 = recepcao::botao(this, "BitBtn10", QStringLiteral("Receitas prescritas"),
                               QStringLiteral("Tfrmreceitavisualizar2"));
    btremarcar = recepcao::botao(this, "btremarcar", QStringLiteral("&Remarcar/cancelar Consulta"));
    BitBtn13 = recepcao::botao(this, "BitBtn13", QStringLiteral("Orçamento"), QStringLiteral("Tfrmorcamentoexames"));
    BitBtn16 = recepcao::botao(this, "BitBtn16", QStringLiteral("Pré-Consulta"), QStringLiteral("Tfrmpreconsulta"));
    BitBtn14 = recepcao::botao(this, "BitBtn14", QStringLiteral("Acerto "));
    btct = recepcao::botao(this, "btct", QStringLiteral("Converter para cta amb./Urg."));
    int r = 1;
    for (QPushButton* b : {btincpac, btcadconsulta, BitBtn6, btincexm, BitBtn8, BitBtn9, BitBtn10, btremarcar, BitBtn13,
                           BitBtn16, BitBtn14, btct})
        gp->addWidget(b, r++, 0, 1, 2);
    esquerda->addWidget(grupo);

    // Right: the day's list.
    auto* consultas = new QGroupBox(QStringLiteral("Consultas Marcadas"), this);
    auto* gc = new QGridLayout(consultas);
    auto* cab = new QHBoxLayout;
    auto* lbdia = new QLabel(QStringLiteral("Dia selecionado da Consulta:"), this);
    lb_dataatual = new QLabel(this);
    lb_dataatual->setObjectName(QStringLiteral("lb_dataatual"));
    lb_qtdeconsulta = new QLabel(QStringLiteral("000"), this);
    lb_qtdeconsulta->setObjectName(QStringLiteral("lb_qtdeconsulta"));
    BitBtn2 = recepcao::botao(this, "BitBtn2", QStringLiteral("Resumo"), QStringLiteral("Tfrmresumoatendclinico"));
    BitBtn7 = recepcao::botao(this, "BitBtn7", QStringLiteral("Ag.rápida"));
    BitBtn3 = recepcao::botao(this, "BitBtn3", QStringLiteral("&Funções"), QStringLiteral("TFrmatendpacientefuncoes"));
    btatendendo = recepcao::botao(this, "btatendendo", QStringLiteral("Próximo a Ser Atendido"));
    // Both buttons start hidden. btatendendo runs the same status change as BitBtn12.
    btatendendo->setVisible(false);
    bt_desmarcar = recepcao::botao(this, "bt_desmarcar", QStringLiteral("Desmarcar Atendimento"));
    bt_desmarcar->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{lbdia, lb_dataatual, lb_qtdeconsulta, BitBtn2, BitBtn7, BitBtn3,
                                                      btatendendo, bt_desmarcar})
        cab->addWidget(w);
    cab->addStretch();
    gc->addLayout(cab, 0, 0);
    m_lista = new ListaAgenda(consultas);
    m_painel = new PainelRegras(consultas);
    // The rules panel lies over the list.
    gc->addWidget(m_lista, 1, 0);
    // The list and the rules panel share cell (1,0). BitBtn17 fills the panel through preenche.
    gc->addWidget(m_painel, 1, 0);
    auto* legenda = new QHBoxLayout;
    auto* aguardando = new QLabel(QStringLiteral("Aguardando"), this);
    aguardando->setStyleSheet(QStringLiteral("color: green"));
    auto* agendado = new QLabel(QStringLiteral("Agendado"), this);
    agendado->setStyleSheet(QStringLiteral("color: purple"));
    // The legend's "Atendido" entry is a button: a click advances the status of the visit chosen
    // by the cursor rule (alterna).
    BitBtn12 = recepcao::botao(this, "BitBtn12", QStringLiteral("Atendido"));
    BitBtn12->setStyleSheet(QStringLiteral("color: red"));
    legenda->addWidget(aguardando);
    legenda->addWidget(agendado);
    legenda->addWidget(BitBtn12);
    legenda->addStretch();
    gc->addLayout(legenda, 2, 0);
    meio->addWidget(consultas, 1);

    // A change in the combo only copies the code into ed_medico. The list is reopened when focus
    // leaves the combo (pesqmedicoExit), on F2, or on a calendar click.
    connect(pesqmedico, &QComboBox::currentIndexChanged, this, &Tfrmagendaconsulta::pesqmedicoChange);
    connect(calend, &QCalendarWidget::clicked, this, &Tfrmagendaconsulta::calendClick);
    connect(m_lista, &ListaAgenda::duplo, this, &Tfrmagendaconsulta::DBGrid1DblClick);
    // Maps each button to its handler. btatendendo and BitBtn12 share one handler.
    const std::pair<QPushButton*, void (Tfrmagendaconsulta::*)()> acoes[] = {
        {BitBtn1, &Tfrmagendaconsulta::BitBtn1Click},
        {btincpac, &Tfrmagendaconsulta::btincpacClick},
        {btgravar, &Tfrmagendaconsulta::btgravarClick},
        {BitBtn5, &Tfrmagendaconsulta::BitBtn5Click},
        {BitBtn4, &Tfrmagendaconsulta::BitBtn4Click},
        {BitBtn11, &Tfrmagendaconsulta::BitBtn11Click},
        {BitBtn15, &Tfrmagendaconsulta::BitBtn15Click},
        {BitBtn2, &Tfrmagendaconsulta::BitBtn2Click},
        {BitBtn3, &Tfrmagendaconsulta::BitBtn3Click},
        {BitBtn7, &Tfrmagendaconsulta::BitBtn7Click},
        {BitBtn6, &Tfrmagendaconsulta::BitBtn6Click},
        {btincexm, &Tfrmagendaconsulta::btincexmClick},
        {BitBtn8, &Tfrmagendaconsulta::BitBtn8Click},
        {BitBtn9, &Tfrmagendaconsulta::BitBtn9Click},
        {BitBtn10, &Tfrmagendaconsulta::BitBtn10Click},
        {BitBtn13, &Tfrmagendaconsulta::BitBtn13Click},
        {BitBtn16, &Tfrmagendaconsulta::BitBtn16Click},
        {btcadconsulta, &Tfrmagendaconsulta::btcadconsultaClick},
        {BitBtn12, &Tfrmagendaconsulta::BitBtn12Click},
        {btatendendo, &Tfrmagendaconsulta::BitBtn12Click},
        {bt_desmarcar, &Tfrmagendaconsulta::bt_desmarcarClick},
        {btct, &Tfrmagendaconsulta::btctClick},
        {btremarcar, &Tfrmagendaconsulta::btremarcarClick},
        {BitBtn14, &Tfrmagendaconsulta::BitBtn14Click},
        {BitBtn17, &Tfrmagendaconsulta::BitBtn17Click},
        {btimprimir, &Tfrmagendaconsulta::btimprimirClick},
    };
    for (const auto& [b, f] : acoes)
        connect(b, &QPushButton::clicked, this, f);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmagendaconsulta::abertura()
{
    // FormShow runs only on the first showing. Later showings keep the physician, the day and the
    // list as they were left.
    if (!m_iniciado)
        FormShow();
}

void Tfrmagendaconsulta::FormShow()
{
    m_iniciado = true;
    const Sessao& s = sessao();
    // Parameter 83 at "S" adds the exams to the list, here and again each time the physician or
    // the day changes.
    if (s.prm83 == QLatin1String("S"))
        m_lista->mostraexames();
    // The refresh starts off on the first showing, with no interval stored for F9 to bring back.
    tempoatualizacao = QStringLiteral("0");
    Timer1->stop();
    Timer1->setInterval(0);
    // The day comes from the server's clock, not this workstation's. It seeds the day label, the
    // hidden server date and the calendar.
    const QDate hoje = DM().dataservidor().date();
    lb_dataatual->setText(text::dateText(hoje));
    ed_dataservidor->setText(text::dateText(hoje));
    calend->setSelectedDate(hoje);
    // The blocker keeps the clear and refill from firing pesqmedicoChange. Index -1 leaves no
    // physician chosen until the user picks one.
    const QSignalBlocker b(pesqmedico);
    pesqmedico->clear();
    for (const agenda::MedicoAgenda& rp : agenda::medicosativos())
        pesqmedico->addItem(rp.nome.toUpper(), rp.codigo);
    pesqmedico->setCurrentIndex(-1);
    pesqmedico->setFocus();
}

// The code is the item data; the name is the shown text, which was upper-cased when the combo was
// filled.
QString Tfrmagendaconsulta::codigomedico() const { return pesqmedico->currentData().toString(); }

QString Tfrmagendaconsulta::nomemedico() const { return pesqmedico->currentText(); }

QDate Tfrmagendaconsulta::diacalendario() const { return calend->selectedDate(); }

// The shown list's day is read from the label. It can differ from the calendar's selection until
// the calendar is clicked or F2 is pressed.
QDate Tfrmagendaconsulta::diaatual() const { return text::readDate(lb_dataatual->text()); }

// The server date is read back from the hidden field's text, as FormShow wrote it.
QDate Tfrmagendaconsulta::dataservidor() const { return text::readDate(ed_dataservidor->text()); }

QVariantMap Tfrmagendaconsulta::linhaatual() const { return m_lista->atual(); }

QVariantMap Tfrmagendaconsulta::escolhida() const
{
    // The choice holds while its register and its patient are still the desk's.
    if (m_escolhida.isEmpty() || ed_registro->text().isEmpty() ||
        campo(m_escolhida, "hp_registro") != ed_registro->text() || campo(m_escolhida, "hp_mat") != ed_mat->text())
        return QVariantMap();
    return m_escolhida;
}

QVariantMap Tfrmagendaconsulta::visitadobotao(bool cursor) const
{
    const QVariantMap e = escolhida();
    const QVariantMap v = linhaatual();
    // With the cursor, the row under it counts only if it is the desk patient's and, when a visit
    // was chosen, that same visit; the choice then wins over the row. Without the cursor, the
    // choice comes first, and the row is used only when it is the desk patient's. For example,
    // with visit 120 chosen and the cursor on visit 121 of the same patient, the cursor form gives
    // nothing and the other form gives visit 120.
    if (cursor) {
        if (v.isEmpty() || campo(v, "hp_mat") != ed_mat->text())
            return QVariantMap();
        if (!e.isEmpty() && campo(v, "hp_registro") != campo(e, "hp_registro"))
            return QVariantMap();
        return e.isEmpty() ? v : e;
    }
    if (!e.isEmpty())
        return e;
    return !v.isEmpty() && campo(v, "hp_mat") == ed_mat->text() ? v : QVariantMap();
}

void Tfrmagendaconsulta::retomaescolhida()
{
    if (escolhida().isEmpty())
        return;
    // After a refresh, the choice is replaced by its fresh row, found by register number, so its
    // status and hp_cr are current. If the visit is no longer listed, the old map stays.
    for (int i = 0; i < m_lista->quantas(); ++i)
        if (campo(m_lista->linha(i), "hp_registro") == campo(m_escolhida, "hp_registro")) {
            m_escolhida = m_lista->linha(i);
            ed_cr->setText(campo(m_escolhida, "hp_cr"));
            return;
        }
}

void Tfrmagendaconsulta::relista(const QDate& dia, bool manter)
{
    const QString prm09 = sessao().prm09;
    // reabremantendo reopens while keeping the list's position; abre starts it anew. Both return
    // the row count, which is shown in three places through zerosesquerda, like the "000" the
    // label starts with.
    const int n = manter ? m_lista->reabremantendo(ed_medico->text(), dia, prm09, dataservidor())
                         : m_lista->abre(ed_medico->text(), dia, prm09, dataservidor());
    const QString quantidade = zerosesquerda(QString::number(n), 3);
    // An unchanged count leaves the label untouched.
    if (lb_qtdeconsulta->text() == quantidade)
        return;
    lb_qtdeconsulta->setText(quantidade);
    // A new list shows its count at once; a refresh leaves it to the next paint.
    if (!manter)
        lb_qtdeconsulta->repaint();
}

// With false, the register field is kept. F2 uses that form.
void Tfrmagendaconsulta::limpapaciente(bool registro)
{
    for (ui::Edit* e : {ed_paciente, ed_mat, ed_matconv, ed_plconv, ed_conv, ed_cr})
        e->clear();
    if (registro)
        ed_registro->clear();
}

void Tfrmagendaconsulta::pesqmedicoChange() { ed_medico->setText(codigomedico()); }

// Leaving the combo loads the physician's name and notes, reopens the list for the label's day,
// and clears the patient and the visit.
void Tfrmagendaconsulta::pesqmedicoExit()
{
    ed_medico->setText(codigomedico());
    const std::optional<cadastro::Registro> rp = agenda::medicoativo(ed_medico->text());
    m_nomemedico = rp ? rp->texto(QStringLiteral("rp_nome")) : QString();
    ui::setPlainText(ed_obs, rp ? rp->texto(QStringLiteral("rp_obs")) : QString());
    relista(diaatual(), false);
    if (sessao().prm83 == QLatin1String("S"))
        m_lista->abreexames(ed_medico->text(), diacalendario());
    limpapaciente(true);
}

void Tfrmagendaconsulta::calendClick()
{
    if (ed_medico->text().isEmpty()) {
        ui::mensagem(QStringLiteral("Escolha o médico !"), ui::MessageKind::Warning, this);
        return;
    }
    lb_dataatual->setText(text::dateText(diacalendario()));
    try {
        relista(diacalendario(), false);
    } catch (...) {
        lb_qtdeconsulta->setText(QStringLiteral("000"));
        throw;
    }
    limpapaciente(true);
    if (sessao().prm83 == QLatin1String("S"))
        m_lista->abreexames(ed_medico->text(), diacalendario());
}

// F2 reopens on the calendar's day and keeps the register. F9 turns the refresh off and on. F10
// sets its interval in seconds.
void Tfrmagendaconsulta::teclafuncao(int tecla)
{
    switch (tecla) {
    case Qt::Key_F2:
        if (ed_medico->text().isEmpty()) {
            ui::mensagem(QStringLiteral("Escolha o médico !"), ui::MessageKind::Warning, this);
            return;
        }
        lb_dataatual->setText(text::dateText(diacalendario()));
        relista(diacalendario(), false);
        limpapaciente(false);
        break;
    case Qt::Key_F9:
        // A running refresh stops and forgets its interval; a stopped one comes back only with an
        // interval that F10 stored.
        if (Timer1->interval() > 1) {
            Timer1->stop();
            Timer1->setInterval(0);
            tempoatualizacao = QStringLiteral("0");
        } else {
            // For example, after F10 with 30 seconds, tempoatualizacao holds "30000", and F9
            // restarts at 30000 ms. After F9 has stopped the refresh, it holds "0", and the next
            // F9 sets interval 0 and starts nothing.
            const int ms = tempoatualizacao.toInt();
            Timer1->setInterval(ms);
            if (ms > 0)
                Timer1->start();
        }
        break;
    case Qt::Key_F10: {
        // The stored milliseconds are offered in seconds, rounded: "30000" is shown as 30.
        const QString proposto = QString::number(qRound(tempoatualizacao.toDouble() / 1000.0));
        const auto r = ui::entrada(QStringLiteral("Informe o Tempo para atualizar a tela "),
                                   QStringLiteral("Em Segundos:"), proposto, this);
        if (!r)
            return;
        const QString texto = r->trimmed();
        bool ok = true;
        // Empty input means 0, which turns the refresh off. Negative or non-numeric input is
        // refused, and the old interval stays.
        const int seg = texto.isEmpty() ? 0 : texto.toInt(&ok);
        if (!ok || seg < 0) {
            ui::mensagem(inteiroinvalido(texto), ui::MessageKind::Error, this);
            return;
        }
        tempoatualizacao = QString::number(seg * 1000);
        Timer1->stop();
        Timer1->setInterval(seg * 1000);
        if (seg > 0)
            Timer1->start();
        break;
    }
    default:
        break;
    }
}

// A timed refresh keeps the list's position on the shown day, so the cursor does not jump while
// the desk is working.
void Tfrmagendaconsulta::Timer1Timer() { relista(diaatual(), true); }

bool Tfrmagendaconsulta::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // F2, F9 and F10 are consumed wherever the focus is. Enter on the combo copies the code
        // and moves the focus to the patient search; leaving the combo that way fires the FocusOut
        // branch below, which runs pesqmedicoExit.
        if (k->key() == Qt::Key_F2 || k->key() == Qt::Key_F9 || k->key() == Qt::Key_F10) {
            teclafuncao(k->key());
            return true;
        }
        if (o == pesqmedico && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            pesqmedicoChange();
            BitBtn1->setFocus();
            return true;
        }
    } else if (e->type() == QEvent::FocusOut && o == pesqmedico && !pesqmedico->view()->isVisible()) {
        // Leaving means moving to another control; the user going to another program is not.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            pesqmedicoExit();
    }
    return QDialog::eventFilter(o, e);
}

void Tfrmagendaconsulta::DBGrid1DblClick()
{
    // A double click makes that row the choice. The copied register and patient are what escolhida
    // later compares against.
    const QVariantMap v = linhaatual();
    if (v.isEmpty())
        return;
    ed_paciente->setText(campo(v, "pc_nome"));
    ed_dtnas->setText(text::dateText(v.value(QStringLiteral("pc_dtnas")).toDate()));
    ed_mat->setText(campo(v, "hp_mat"));
    ed_cr->setText(campo(v, "hp_cr"));
    ed_conv->setText(campo(v, "hp_conv"));
    ed_registro->setText(campo(v, "hp_registro"));
    m_escolhida = v;
}

bool Tfrmagendaconsulta::abre(const QString& classe, const std::function<void(QDialog&)>& prepara)
{
    // The result says only whether the window returned a value. prepara fills the window's fields
    // before it runs.
    return executajanela(classe, prepara, this).has_value();
}

void Tfrmagendaconsulta::BitBtn1Click()
{
    // The choice and retcodigo are cleared first, so a search that returns nothing leaves ed_mat
    // empty rather than holding a stale code.
    m_escolhida.clear();
    ed_cr->clear();
    ed_registro->clear();
    ed_paciente->clear();
    sessao().retcodigo.clear();
    abre(QStringLiteral("TFrmconsultapac"));
    ed_mat->setText(sessao().retcodigo);
    if (ed_mat->text() == QLatin1String("xxxx"))
        return;
    const std::optional<cadastro::Registro> pc = cadastro::paciente(ed_mat->text());
    // A code with no patient row empties ed_mat.
    if (!pc) {
        ed_mat->clear();
        return;
    }
    // The name is cut to 28 characters.
    ed_paciente->setText(pc->texto(QStringLiteral("pc_nome")).left(28));
    ed_conv->setText(pc->texto(QStringLiteral("pc_conv")));
    ed_matconv->setText(pc->texto(QStringLiteral("pc_matconv")));
    ed_plconv->setText(pc->texto(QStringLiteral("pc_plconv")));
    // A placeholder birth date: the missing-birth-date warning does not come from this road.
    ed_dtnas->setText(QStringLiteral("01/01/1900"));
}

void Tfrmagendaconsulta::btincpacClick()
{
    ed_paciente->clear();
    Sessao& s = sessao();
    // papel "1" is set before the patient window opens. The convention fields are copied only if
    // it is still "1" on return.
    s.papel = QStringLiteral("1");
    s.retcodigo.clear();
    abre(QStringLiteral("Tfrmcadpaciente"), [this](QDialog& j) {
        definetexto(j, QStringLiteral("ed_medico"), ed_medico->text());
        definetexto(j, QStringLiteral("ed_codigo"), ed_mat->text());
    });
    const QString antes = ed_mat->text();
    // retcodigo carries back the patient's code, or stays empty when none was set.
    ed_mat->setText(s.retcodigo);
    // Another patient: the visit chosen was the one before's, and no button may act on it now.
    if (ed_mat->text() != antes) {
        m_escolhida.clear();
        ed_registro->clear();
        ed_cr->clear();
    }
    if (ed_mat->text().isEmpty())
        return;
    const std::optional<cadastro::Registro> pc = cadastro::paciente(ed_mat->text());
    if (!pc)
        return;
    ed_paciente->setText(pc->texto(QStringLiteral("pc_nome")));
    ed_dtnas->setText(text::dateText(pc->data(QStringLiteral("pc_dtnas"))));
    if (s.papel == QLatin1String("1")) {
        ed_conv->setText(pc->texto(QStringLiteral("pc_conv")));
        ed_matconv->setText(pc->texto(QStringLiteral("pc_matconv")));
        ed_plconv->setText(pc->texto(QStringLiteral("pc_plconv")));
        const QDate v = pc->data(QStringLiteral("pc_validconv"));
        // An invalid date or kNoDate leaves the validity empty.
        ed_valid->setText(v.isValid() && v != text::kNoDate ? text::dateText(v) : QString());
    }
}

void Tfrmagendaconsulta::btgravarClick()
{
    Sessao& s = sessao();
    // "ELETIVA" in retcodigo and the cursor row's register in rettexto are set for the cashier
    // window; a register of "0" is not passed. retcodigo is cleared once that window closes.
    s.retcodigo = QStringLiteral("ELETIVA");
    const QString reg = campo(linhaatual(), "hp_registro");
    if (reg != QLatin1String("0"))
        s.rettexto = reg;
    abre(QStringLiteral("Tfrmcadmovtocaixareceb"));
    s.retcodigo.clear();
}

void Tfrmagendaconsulta::BitBtn5Click()
{
    abre(QStringLiteral("Tfrmresponsavel"), [this](QDialog& j) {
        definetexto(j, QStringLiteral("ed_codigo"), ed_medico->text());
        // The delete and insert buttons and the identity fields are disabled in the physician
        // window.
        for (const char* c : {"btexcluir", "btinf", "ed_nome", "ed_cidade", "ed_bairro", "ed_fone", "ed_crm", "ed_cpf",
                              "ed_status", "ed_espec", "ed_perc"})
            habilita(j, QString::fromLatin1(c), false);
        // Only the attendance settings stay for the desk to change; the identity shows in the menu colour.
        const QColor menu = QApplication::palette("QMenu").color(QPalette::Window);
        for (const char* c : {"ed_nome", "ed_end", "ed_cidade", "ed_bairro", "ed_fone", "ed_crm", "ed_cpf", "ed_status",
                              "ed_espec", "ed_perc"})
            if (auto* w = j.findChild<QWidget*>(QString::fromLatin1(c))) {
                QPalette p = w->palette();
                p.setColor(QPalette::Base, menu);
                w->setPalette(p);
            }
    });
}

void Tfrmagendaconsulta::BitBtn4Click()
{
    abre(QStringLiteral("Tfrmanotacoes"),
         [this](QDialog& j) { definetexto(j, QStringLiteral("ed_data"), text::dateText(diacalendario())); });
}

void Tfrmagendaconsulta::BitBtn11Click()
{
    // The limit window opens on the combo's physician and the calendar's day.
    abre(QStringLiteral("Tfrmcadagendalimite"), [this](QDialog& j) {
        definetexto(j, QStringLiteral("ed_medico"), codigomedico());
        definetexto(j, QStringLiteral("ed_data"), text::dateText(diacalendario()));
    });
}

void Tfrmagendaconsulta::BitBtn15Click()
{
    // The movement report opens preset to the session user.
    abre(QStringLiteral("Tfrmrelmovexameconsulta"),
         [](QDialog& j) { definetexto(j, QStringLiteral("ed_usu"), sessao().uscodigo); });
}

void Tfrmagendaconsulta::BitBtn2Click() { abre(QStringLiteral("Tfrmresumoatendclinico")); }

void Tfrmagendaconsulta::BitBtn3Click()
{
    abre(QStringLiteral("TFrmatendpacientefuncoes"), [](QDialog& j) {
        // The help window lists F9 and F10 in rows 4 and 5, blanks rows 6 to 10, and sets the
        // fonts of the two new rows.
        definetexto(j, QStringLiteral("F4"), QStringLiteral("F9"));
        definetexto(j, QStringLiteral("D4"), QStringLiteral("Ativar/Desativar Atualização"));
        definetexto(j, QStringLiteral("F5"), QStringLiteral("F10"));
        definetexto(j, QStringLiteral("D5"), QStringLiteral("Alterar tempo para atualização"));
        for (int i = 6; i <= 10; ++i) {
            definetexto(j, QStringLiteral("F%1").arg(i), QString());
            definetexto(j, QStringLiteral("D%1").arg(i), QString());
        }
        definefonte(j, QStringLiteral("F4"), 11);
        definefonte(j, QStringLiteral("F5"), 11);
        definefonte(j, QStringLiteral("D4"), 10);
        definefonte(j, QStringLiteral("D5"), 10);
    });
}

void Tfrmagendaconsulta::BitBtn7Click()
{
    abre(QStringLiteral("Tfrmcadconsultaagendada"),
         [this](QDialog& j) { definetexto(j, QStringLiteral("ed_data"), text::dateText(diacalendario())); });
}

void Tfrmagendaconsulta::BitBtn6Click()
{
    abre(QStringLiteral("Tfrmprocedpaciente"), [this](QDialog& j) {
        // The patient's name is cut to 38 characters for the previous-visits window.
        definetexto(j, QStringLiteral("EditNome"), ed_paciente->text().left(38));
        definetexto(j, QStringLiteral("ed_mat"), ed_mat->text());
    });
}

void Tfrmagendaconsulta::btincexmClick()
{
    abre(QStringLiteral("Tfrmcadrequisicao"), [this](QDialog& j) {
        definetexto(j, QStringLiteral("ed_codigo"), ed_mat->text());
        definetexto(j, QStringLiteral("ed_medico"), ed_medico->text());
        definetexto(j, QStringLiteral("ed_nome"), ed_paciente->text());
    });
}

void Tfrmagendaconsulta::BitBtn8Click()
{
    // The receipt needs a patient, a confirmed visit (hp_cr "A" means scheduled only) and a chosen
    // register, checked in that order.
    if (ed_mat->text().isEmpty())
        return ui::mensagem(QStringLiteral("Selecione o Paciente !"), ui::MessageKind::Warning, this);
    if (ed_cr->text() == QLatin1String("A"))
        return ui::mensagem(QStringLiteral("Consulta somente Agendada, Confirme a consulta  !"),
                            ui::MessageKind::Warning, this);
    if (ed_registro->text().isEmpty())
        return ui::mensagem(QStringLiteral("Selecione a consulta "), ui::MessageKind::Warning, this);
    abre(QStringLiteral("Tfrmemissaocomprovante"), [this](QDialog& j) {
        definetexto(j, QStringLiteral("ED_PAC"), ed_mat->text());
        definetexto(j, QStringLiteral("lb_nome"), ed_paciente->text());
        definetexto(j, QStringLiteral("lb_medico"), m_nomemedico);
        definetexto(j, QStringLiteral("ed_data"), text::dateText(diacalendario()));
        definetexto(j, QStringLiteral("ed_medico"), ed_medico->text());
    });
}

void Tfrmagendaconsulta::BitBtn9Click()
{
    // The history window needs a chosen patient.
    if (ed_paciente->text().isEmpty())
        return ui::mensagem(QStringLiteral("Selecione o Paciente !"), ui::MessageKind::Warning, this);
    abre(QStringLiteral("Tfrmhistorico"), [this](QDialog& j) {
        definetexto(j, QStringLiteral("ed_mat"), ed_mat->text());
        // The chosen patient's own name: the row under the cursor may be another patient's.
        definetexto(j, QStringLiteral("ed_nome"), ed_paciente->text());
    });
}

void Tfrmagendaconsulta::BitBtn10Click()
{
    const QVariantMap v = linhaatual();
    // Prescriptions follow the row under the cursor, not the choice. A row with hp_cr "X" is
    // cancelled and refused.
    if (campo(v, "hp_mat").isEmpty())
        return ui::mensagem(QStringLiteral("Selecione a Consulta !"), ui::MessageKind::Warning, this);
    if (campo(v, "hp_cr") == QLatin1String("X"))
        return ui::mensagem(QStringLiteral("Esta consulta foi cancelada, impossível acessar !"),
                            ui::MessageKind::Warning, this);
    sessao().retcodigo = QStringLiteral("0");
    abre(QStringLiteral("Tfrmreceitavisualizar2"),
         [&v](QDialog& j) { definetexto(j, QStringLiteral("ed_mat"), campo(v, "hp_mat")); });
}

void Tfrmagendaconsulta::BitBtn13Click() { abre(QStringLiteral("Tfrmorcamentoexames")); }

void Tfrmagendaconsulta::BitBtn16Click()
{
    // The pre-consultation opens only for hp_cr "C" or "R"; any other value returns silently. It
    // runs once per patient, physician and calendar day.
    if (ed_cr->text() != QLatin1String("C") && ed_cr->text() != QLatin1String("R"))
        return;
    if (agenda::preconsultafeita(ed_mat->text(), ed_medico->text(), diacalendario()))
        return ui::mensagem(QStringLiteral("Pré-consulta já realizada, impossível refazer"), ui::MessageKind::Warning,
                            this);
    abre(QStringLiteral("Tfrmpreconsulta"), [this](QDialog& j) {
        definetexto(j, QStringLiteral("ed_medico"), ed_medico->text());
        definetexto(j, QStringLiteral("ed_mat"), ed_mat->text());
        definetexto(j, QStringLiteral("ed_pac"), ed_paciente->text());
        definetexto(j, QStringLiteral("ed_data"), text::dateText(diacalendario()));
    });
}

void Tfrmagendaconsulta::btcadconsultaClick()
{
    auto aviso = [this](const QString& m) { ui::mensagem(m, ui::MessageKind::Warning, this); };
    // Characters 7 to 10 of the dd/MM/yyyy birth date are the year. A year of 1899 only warns, and
    // the method goes on.
    if (ed_dtnas->text().mid(6, 4) == QLatin1String("1899"))
        aviso(QStringLiteral("Atualize o cadastro do paciente, falta dt. nascto. "));
    if (ed_paciente->text().isEmpty())
        return aviso(QStringLiteral("Selecione o paciente"));
    if (ed_cr->text() == QLatin1String("E"))
        return aviso(QStringLiteral("Para acerto de exames usa a opção acerto de requisição"));
    const QString paramedico = QStringLiteral("Para o Médico: ") + nomemedico();
    // A scheduled visit ("A") with a register is confirmed through Tfrmconfirmaconsulta, passing
    // the chosen visit as read. Every other case books a new visit through Tfrmcadconsulta.
    if (ed_cr->text() == QLatin1String("A") && !ed_registro->text().isEmpty()) {
        // The chosen visit, wherever the cursor is.
        const QVariantMap v = escolhida();
        const agenda::LinhaAgenda linha = agenda::linhade(v);
        const db::ComoLida lida = agenda::visitacomolida(v);
        const QString medico = ed_medico->text();
        const QDate servidor = dataservidor();
        abre(QStringLiteral("Tfrmconfirmaconsulta"), [&](QDialog& j) {
            definetexto(j, QStringLiteral("LB_MEDICO"), paramedico);
            definetexto(j, QStringLiteral("ed_codigo"), ed_mat->text());
            definetexto(j, QStringLiteral("ed_nome"), ed_paciente->text());
            definetexto(j, QStringLiteral("ed_conv"), ed_conv->text());
            definetexto(j, QStringLiteral("ed_setor"), QStringLiteral("001"));
            definetexto(j, QStringLiteral("ed_data"), text::dateText(diacalendario()));
            definetexto(j, QStringLiteral("ed_consret"), QStringLiteral("C"));
            if (auto* c = qobject_cast<Tfrmconfirmaconsulta*>(&j))
                c->daagenda(linha, medico, servidor, lida);
        });
        // After confirming, the list reopens on the label's day and keeps its position. The
        // patient, register and status are then cleared.
        relista(diaatual(), true);
        for (ui::Edit* e : {ed_paciente, ed_registro, ed_cr})
            e->clear();
        return;
    }
    if (ed_mat->text().isEmpty()) {
        aviso(QStringLiteral("Selecione o Paciente !"));
        for (ui::Edit* e : {ed_paciente, ed_registro, ed_cr})
            e->clear();
        return;
    }
    if (ed_medico->text().isEmpty()) {
        aviso(QStringLiteral("Selecione o Médico !"));
        for (ui::Edit* e : {ed_mat, ed_paciente, ed_registro, ed_cr})
            e->clear();
        return;
    }
    // Booking needs the consultation code in parameter 03.
    if (sessao().prm03.isEmpty()) {
        aviso(QStringLiteral("Falta definir codigo da consulta !"));
        for (ui::Edit* e : {ed_paciente, ed_registro, ed_cr})
            e->clear();
        return;
    }
    // The selected patient's own row, whichever road chose the patient.
    const std::optional<cadastro::Registro> pc = cadastro::paciente(ed_mat->text());
    const QDate ultcon = pc ? pc->data(QStringLiteral("pc_ultcon")) : QDate();
    // A day earlier than the patient's last visit only warns.
    if (ultcon.isValid() && diacalendario() < ultcon)
        aviso(QStringLiteral("Data Inferior que a última consulta realizada !"));
    const QString cr = ed_cr->text();
    // A visit already marked ("C", "U" or "R") only warns, and the booking window still opens.
    if (cr == QLatin1String("C") || cr == QLatin1String("U") || cr == QLatin1String("R"))
        aviso(QStringLiteral("Consulta  já marcada, para alterar clique em remarcar consulta "));
    const QDate servidor = dataservidor();
    abre(QStringLiteral("Tfrmcadconsulta"), [&](QDialog& j) {
        definetexto(j, QStringLiteral("LB_MEDICO"), paramedico);
        definetexto(j, QStringLiteral("ed_setor"), QStringLiteral("001"));
        definetexto(j, QStringLiteral("ed_codigo"), ed_mat->text());
        definetexto(j, QStringLiteral("ed_nome"), ed_paciente->text());
        definetexto(j, QStringLiteral("ed_data"), text::dateText(diacalendario()));
        definetexto(j, QStringLiteral("ed_conv"), ed_conv->text());
        definetexto(j, QStringLiteral("ed_medico"), ed_medico->text());
        definetexto(j, QStringLiteral("ed_matconv"), ed_matconv->text());
        definetexto(j, QStringLiteral("ed_plano"), ed_plconv->text());
        definetexto(j, QStringLiteral("ed_valid"), ed_valid->text());
        definetexto(j, QStringLiteral("ed_consret"), QStringLiteral("C"));
        if (ultcon.isValid() && ultcon != text::kNoDate)
            definetexto(j, QStringLiteral("ed_ultcons"), text::dateText(ultcon));
        if (auto* c = qobject_cast<Tfrmcadconsulta*>(&j))
            c->dataservidor = servidor;
    });
    // After booking, the list reopens on the calendar's day, and the patient fields are cleared.
    relista(diacalendario(), true);
    for (ui::Edit* e : {ed_paciente, ed_mat, ed_registro, ed_cr})
        e->clear();
}

void Tfrmagendaconsulta::alterna(bool desmarca)
{
    // The visit is chosen by the cursor rule of visitadobotao. Unmarking writes status "2";
    // otherwise proximoestado gives the next status.
    const QVariantMap v = visitadobotao(true);
    const agenda::LinhaAgenda l = agenda::linhade(v);
    const auto falha =
        desmarca ? agenda::verificadesmarcacao(ed_mat->text(), l) : agenda::verificaalternancia(ed_mat->text(), l);
    if (falha)
        return ui::mensagem(*falha, ui::MessageKind::Warning, this);
    try {
        agenda::gravaestado(DM().bdqhm(), l.registro, desmarca ? QStringLiteral("2") : agenda::proximoestado(l.status),
                            agenda::visitacomolida(v));
    } catch (const db::LinhaAlterada& r) {
        // A row changed elsewhere reopens the list and shows that row's own message. Any other
        // database error only shows a message, and the list stays as it was.
        relista(diaatual(), true);
        return ui::mensagem(r.text(), ui::MessageKind::Warning, this);
    } catch (const db::DbError&) {
        return ui::mensagem(QString::fromUtf8(agenda::MSG_AGENDA_NAO_ATUALIZADA), ui::MessageKind::Error, this);
    }
    relista(diaatual(), true);
    // After the write, the choice is refreshed so that its status and hp_cr are current.
    retomaescolhida();
}

void Tfrmagendaconsulta::BitBtn12Click() { alterna(false); }

void Tfrmagendaconsulta::bt_desmarcarClick() { alterna(true); }

void Tfrmagendaconsulta::btctClick()
{
    if (const auto falha = agenda::verificaconversao(ed_cr->text(), ed_mat->text()))
        return ui::mensagem(*falha, ui::MessageKind::Warning, this);
    ui::mensagem(QStringLiteral("Só use esta opção se for para criar uma conta para lançamento \n de mat/med, taxas e "
                                "procedimentos\nSE FOR CONSULTA ELETIVA NÃO USE ESTA OPÇÃO"),
                 ui::MessageKind::Information, this);
    if (!ui::confirma(QStringLiteral("Deseja Criar Conta Ambulatorial ?"), this))
        return;
    // The chosen visit, as it was listed when chosen: its audit text and what it must still be.
    const QVariantMap v = escolhida();
    agenda::Conversao c;
    c.lida = agenda::visitacomolida(v);
    c.registro = ed_registro->text();
    c.mat = ed_mat->text();
    c.conv = ed_conv->text();
    c.plconv = ed_plconv->text();
    c.matconv = ed_matconv->text();
    c.medico = ed_medico->text();
    // The account is dated on the list's shown day.
    c.data = diaatual();
    c.nomepac = campo(v, "pc_nome");
    c.datapac = text::dateText(v.value(QStringLiteral("hp_data")).toDate());
    c.horapac = campo(v, "hp_hora");
    c.usuario = sessao().uscodigo;
    c.ccusto = sessao().prm11;
    // The selection is spent either way: a second press cannot convert the same visit again.
    ed_registro->clear();
    try {
        // LinhaAlterada is caught ahead of the general case, so its own text is shown instead of
        // the not-registered message.
        agenda::convertenaurgencia(DM().bdqhm(), c);
    } catch (const db::LinhaAlterada& r) {
        ui::mensagem(r.text(), ui::MessageKind::Warning, this);
        return;
    } catch (const std::exception&) {
        ui::mensagem(QString::fromUtf8(agenda::MSG_CONTA_NAO_CADASTRADA), ui::MessageKind::Error, this);
        return;
    }
    // The list holds the visit as the conversion wrote it: the desk's next action on it is not taken
    // for another workstation's change.
    relista(diaatual(), true);
}

void Tfrmagendaconsulta::btremarcarClick() { abreremarcacao(false); }

void Tfrmagendaconsulta::BitBtn14Click()
{
    if (ed_mat->text().isEmpty())
        return ui::mensagem(QStringLiteral("Selecione a Consulta !"), ui::MessageKind::Warning, this);
    // Correction is only for administrators. It opens the same window with the checks relaxed.
    if (sessao().usadm != QLatin1String("S"))
        return ui::mensagem(QStringLiteral("Acerto somente como administrador"), ui::MessageKind::Warning, this);
    abreremarcacao(true);
}

void Tfrmagendaconsulta::abreremarcacao(bool acerto)
{
    auto aviso = [this](const QString& m) { ui::mensagem(m, ui::MessageKind::Warning, this); };
    const QVariantMap v = visitadobotao(false);
    const agenda::LinhaAgenda l = agenda::linhade(v);
    // A visit dated in 1899, or not dated at all, counts as no visit.
    if (ed_mat->text().isEmpty() || !l.data.isValid() || l.data.year() == 1899)
        return aviso(QStringLiteral("Selecione a Consulta !"));
    if (l.cr == QLatin1String("X"))
        return aviso(QStringLiteral("Esta consulta foi cancelada, impossível acessar !"));
    const bool atendida = l.status == QLatin1String("4");
    const bool adm = sessao().usadm == QLatin1String("S");
    // For an attended visit (status "4"), a non-administrator stops here. An administrator is
    // warned and goes on. In correction mode, neither the warning nor the stop happens.
    if (atendida && !acerto) {
        aviso(QStringLiteral("Consulta já atendida pelo médico, impossível atualizar "));
        // Only an administrator goes on to change or cancel an attended visit.
        if (!adm)
            return;
    }
    if (l.registro == 0)
        return aviso(QStringLiteral("Consulta sem acesso para atualização"));
    // The line as it is before the checks below read it: received or changed later, nothing is moved.
    const db::ComoLida linhalida = agenda::linhacomolida(DM().bdqhm(), l.registro, sessao().prm03.left(4));
    const std::optional<agenda::LinhaFaturavel> fat = agenda::linhafaturavel(l.registro);
    // A visit already in a remittance first goes through verificaremessa. Outside correction, a
    // non-administrator stops. A blocked session warns, and it stops too unless in correction
    // mode.
    if (fat && !fat->remessa.trimmed().isEmpty()) {
        verificaremessa(fat->remessa.trimmed());
        if (!acerto && !adm)
            return;
        if (sessao().bloqueado == QLatin1String("S")) {
            aviso(QStringLiteral("CONSULTA BLOQUEADA, CONTATE ADMINISTRADOR"));
            if (!acerto)
                return;
        }
    }
    // A visit already received at the till stops here unless in correction mode.
    if (fat && !fat->caixa.trimmed().isEmpty()) {
        aviso(QStringLiteral("Consulta já recebida pelo caixa: ") + fat->caixa);
        if (!acerto)
            return;
    }
    const QString medico = ed_medico->text();
    abre(QStringLiteral("Tfrmremarcarconsulta"), [&](QDialog& j) {
        // The current values fill both the old and the new fields, so the rescheduling window
        // starts with nothing changed.
        const std::pair<const char*, QString> campos[] = {
            {"ed_nome", ed_paciente->text()},
            {"ed_codigo", ed_mat->text()},
            {"ed_contato", QString::number(fat ? fat->contato : 0)},
            {"ed_conv", campo(v, "cv_nome")},
            {"lb_novoconv", campo(v, "cv_nome")},
            {"ed_cr", l.cr},
            {"ed_crnovo", l.cr},
            {"ed_medicoconsulta", campo(v, "rp_nome")},
            {"lb_medico", campo(v, "rp_nome")},
            {"ed_registro", QString::number(l.registro)},
            {"ed_data", text::dateText(l.data)},
            {"ed_novadata", text::dateText(l.data)},
            {"ed_hora", l.hora},
            {"ed_novahora", l.hora},
            {"ed_cdconv", l.conv},
            {"ed_novoconv", l.conv},
            {"ed_cdmedico", medico},
            {"ed_novomedico", medico},
            {"ed_novaguia", campo(v, "hp_guia")},
            {"ed_novamatconv", campo(v, "hp_matconv")},
            {"ed_obs", campo(v, "hp_descricao")},
            {"ed_plano", campo(v, "hp_plconv")},
            {"ed_usuario", campo(v, "hp_usuario")},
            {"ed_atend", campo(v, "hp_cdatend")},
        };
        for (const auto& [nome, texto] : campos)
            definetexto(j, QString::fromLatin1(nome), texto);
        // In correction mode, the cancel button is hidden.
        if (acerto)
            mostra(j, QStringLiteral("btcancelar"), false);
        if (auto* r = qobject_cast<Tfrmremarcarconsulta*>(&j)) {
            r->atendida = atendida;
            r->visita = agenda::visitacomolida(v);
            r->linha = linhalida;
        }
    });
    // The list's position is kept only when the list had rows.
    relista(diaatual(), m_lista->quantas() > 0);
}

void Tfrmagendaconsulta::BitBtn17Click()
{
    const std::optional<cadastro::Registro> rp = cadastro::medico(codigomedico());
    // A physician with no row gives the panel an empty map.
    m_painel->preenche(rp ? rp->campos() : QVariantMap());
}

void Tfrmagendaconsulta::btimprimirClick()
{
    // orientacao "R" is set in the session before the report is set up.
    sessao().orientacao = QStringLiteral("R");
    const QString titulo = agenda::tituloimpresso(lb_dataatual->text(), lb_qtdeconsulta->text());
    const QString subtitulo = QStringLiteral("Médico: ") + nomemedico();
    // The body re-reads the list as it stands now.
    const QList<QVariantMap> visitas =
        agenda::visitasdodia(ed_medico->text(), diaatual(), sessao().prm09, dataservidor());
    print::Report rel;
    rel.setTitle(titulo);
    rel.onPageHeader = [titulo, subtitulo](print::Canvas& c) {
        cabecalhorelatorio(c, titulo, agenda::colunasimpressas(), subtitulo);
    };
    rel.onPrint = [visitas](print::Canvas& c) {
        for (const QVariantMap& v : visitas) {
            c.print(agenda::linhaimpressa(v));
            c.newLine();
        }
    };
    configurarelatorioa4(rel, this);
}
