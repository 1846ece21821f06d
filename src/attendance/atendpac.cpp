/*
 * Implements the physician's attendance desks on top of their panels. The constructor builds the
 * panels and a one-minute refresh timer, and the first showing runs inicia, which reads the
 * professional's record, sets up the waiting and attended filters and loads the lists. Day
 * navigation, function keys and panel signals then change the two filters (m_fespera, m_fatend)
 * and re-run the lists through consultade. A click on a row stores that visit in the *selecionado
 * fields, which the calling panel reads. A double click hands a visit to a consultation editor
 * through protegido and abreeditor, and re-queries afterwards.
 */
#include "attendance/atendpac.h"

#include "attendance/alteraordematend.h"
#include "attendance/atendpac/botoes.h"
#include "attendance/atendpac/cabecalho.h"
#include "attendance/atendpac/exames.h"
#include "attendance/atendpac/historico.h"
#include "attendance/atendpac/listas.h"
#include "attendance/atendpac/passos.h"
#include "foundation/funcoesestacao.h"
#include "foundation/janelas.h"
#include "foundation/princip.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"
#include "platform/text/dates.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"

#include <QColor>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

// The event filter is installed on the children that exist once monta has run, so F3 to F10 reach
// teclafuncao wherever the focus is. Widgets created after the constructor are not filtered.
Tfrmatendpacientebase::Tfrmatendpacientebase(bool desk7, QWidget* parent) : ui::Janela(parent), m_desk7(desk7)
{
    setWindowTitle(QStringLiteral("Atendimento Clínico"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowState(Qt::WindowMaximized);
    monta();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer starts at 60000 ms, one minute. inicia stores 30000 in tempoatualizacao without
    // changing this interval, so the first F9 stops the timer, and a second F9 restarts it at 30
    // s.
    Timer1->setInterval(60000);
    connect(Timer1, &QTimer::timeout, this, &Tfrmatendpacientebase::Timer1Timer);
    Timer1->start();
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

Tfrmatendpacientebase::~Tfrmatendpacientebase() = default;

// The lists get stretch 2 and the history and exam panels stretch 1 each. Only one of those two
// panels is visible, so the lists take two thirds of the shared space.
void Tfrmatendpacientebase::monta()
{
    auto* lay = new QVBoxLayout(this);
    m_cabecalho = new CabecalhoAtend(this);
    m_listas = new ListasAtend(this);
    m_historico = new HistoricoAtend(this);
    m_exames = new ExamesAtend(m_desk7, this);
    m_botoes = new BotoesAtend(this);
    lay->addWidget(m_cabecalho);
    lay->addWidget(m_listas, 2);
    lay->addWidget(m_historico, 1);
    lay->addWidget(m_exames, 1);
    lay->addWidget(m_botoes);
    m_historico->setVisible(!m_desk7);
    m_exames->setVisible(m_desk7);

    connect(m_cabecalho, &CabecalhoAtend::retroceder, this, &Tfrmatendpacientebase::btretrocederClick);
    connect(m_cabecalho, &CabecalhoAtend::avancar, this, &Tfrmatendpacientebase::btavancarClick);
    connect(m_cabecalho, &CabecalhoAtend::saidadia, this, &Tfrmatendpacientebase::ED_DTExit);
    connect(m_cabecalho, &CabecalhoAtend::requisicaoEnter, this, &Tfrmatendpacientebase::ed_requisicaoEnter);
    // Both list signals come in one handler, which dispatches on the list. Any list other than the
    // waiting one is treated as the attended list.
    connect(m_listas, &ListasAtend::clique, this, [this](visita::Lista l, int r) {
        if (l == visita::Lista::Espera)
            pesq_consCellClick(r);
        else
            pesq_atendCellClick(r);
    });
    connect(m_listas, &ListasAtend::duplo, this, [this](visita::Lista l) {
        if (l == visita::Lista::Espera)
            grid_consDblClick();
        else
            grid_atendDblClick();
    });
    // The history double click is wired only on desk 3. grid_histDblClick also returns at once on
    // desk 7.
    if (!m_desk7)
        connect(m_historico, &HistoricoAtend::duplo, this, &Tfrmatendpacientebase::grid_histDblClick);
    connect(m_exames, &ExamesAtend::duplo, this, &Tfrmatendpacientebase::qrexDblClick);
    connect(m_exames, &ExamesAtend::ordemconsultasClick, this, &Tfrmatendpacientebase::ordemconsultasClick);
    connect(m_exames, &ExamesAtend::ordemexamesClick, this, &Tfrmatendpacientebase::ordemexamesClick);
    // The "atender" button takes the same path as a double click on the waiting list, using that
    // list's current row.
    connect(m_botoes, &BotoesAtend::atender, this, &Tfrmatendpacientebase::grid_consDblClick);
    connect(m_botoes, &BotoesAtend::painel, this, &Tfrmatendpacientebase::btpainelClick);
    connect(m_botoes, &BotoesAtend::receituario, this, &Tfrmatendpacientebase::btreceituarioClick);
    connect(m_botoes, &BotoesAtend::anotacoes, this, &Tfrmatendpacientebase::btanotacoesClick);
    connect(m_botoes, &BotoesAtend::incluir, this, &Tfrmatendpacientebase::btincluirClick);
    connect(m_botoes, &BotoesAtend::limite, this, &Tfrmatendpacientebase::btlimiteClick);
    connect(m_botoes, &BotoesAtend::histclinica, this, &Tfrmatendpacientebase::bthistclinicaClick);
    connect(m_botoes, &BotoesAtend::horario, this, &Tfrmatendpacientebase::bthorarioClick);
    connect(m_botoes, &BotoesAtend::atalho, this, &Tfrmatendpacientebase::btatalhoClick);
    connect(m_botoes, &BotoesAtend::sair, this, &QDialog::reject);
}

// m_iniciado is set first thing in inicia, so later showings do not reload anything. A test that
// called inicia directly is not initialised twice.
void Tfrmatendpacientebase::abertura()
{
    if (!m_iniciado)
        inicia();
}

void Tfrmatendpacientebase::inicia()
{
    m_iniciado = true;
    Sessao& s = sessao();
    // Starting clears the attended-click marker and the session's retomar.
    cliqueatendido.clear();
    s.retomar.clear();
    // The refresh interval is kept in milliseconds as text. F9 restarts the timer with it and F10
    // rewrites it.
    tempoatualizacao = QStringLiteral("30000");

    // The extra window buttons are enabled only when the session's company is exactly "DUNAR".
    m_botoes->habilitajanelas(s.emprazao == QStringLiteral("DUNAR"));

    m_dia = hojesistema();
    m_cabecalho->mostradia(m_dia);
    m_cabecalho->defineperiodo(QDate(2010, 1, 1), m_dia);

    QVariantMap r;
    // When the read throws, the message is shown and r stays empty. Every field below then reads
    // as an empty string, the stamp becomes "CRM: - " and editormedico keeps its old value.
    try {
        r = visita::profissional(s.usresp);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    const auto campo = [&r](const char* c) { return r.value(QString::fromLatin1(c)).toString(); };
    const QString nome = campo("rp_nome"), crm = campo("rp_crm"), uf = campo("rp_uf"), cidade = campo("rp_cidade"),
                  carimbo = campo("rp_carimbo"), cpf = campo("rp_cpf");
    // prm39 is set to "OF" when rp_iss is "OF" and is never cleared here. editormedico takes
    // rp_iss as it is; tipoeditor later uses both to choose the editor.
    if (!r.isEmpty()) {
        if (campo("rp_iss") == QStringLiteral("OF"))
            s.prm39 = QStringLiteral("OF");
        editormedico = campo("rp_iss");
    }
    // For example, crm "1234", uf "SP" and cidade "Campinas" give the session stamp "CRM: 1234-SP
    // Campinas". The header is given the same text without the city.
    s.carimbocrm = QStringLiteral("CRM: ") + crm + QLatin1Char('-') + uf + QLatin1Char(' ') + cidade;
    m_cabecalho->defineprofissional(s.usresp, nome, QStringLiteral("CRM: ") + crm + QLatin1Char('-') + uf, carimbo,
                                    cpf);

    // The first filter is the waiting list without exam visits, ordered by hour, for today and the
    // header's physician, with no requisition. The attended filter is a copy with only the list
    // changed.
    m_fespera = visita::Filtro{visita::Lista::Espera, visita::Tipos::SemExame,
                               visita::Ordem::Hora,   m_dia,
                               m_cabecalho->medico(), QString()};
    m_fatend = m_fespera;
    m_fatend.lista = visita::Lista::Atendidos;
    abreespera();
    abreatendidos();
    // The exam list loads only on desk 7 and only when prm72 is "S". The same condition guards
    // every later reload of the exams.
    if (m_desk7 && s.prm72 == QStringLiteral("S"))
        abreexames();
    guardaperiodo();
    contadores();
}

visita::Consulta Tfrmatendpacientebase::consultade(visita::Lista lista) const
{
    // The same statement builder serves both lists and picks the filter by list. Desk 3 passes the
    // column name cv_cnpj and desk 7 an empty string.
    return visita::consultalista(lista == visita::Lista::Espera ? m_fespera : m_fatend,
                                 m_desk7 ? QString() : QStringLiteral("cv_cnpj"));
}

QDate Tfrmatendpacientebase::diadigitado() const
{
    const QDate d = m_cabecalho->diadigitado();
    // An invalid typed day falls back to m_dia, so the exam list and ordemconsultasClick always
    // get a usable date.
    return d.isValid() ? d : m_dia;
}

void Tfrmatendpacientebase::abreespera() { m_listas->abre(visita::Lista::Espera, consultade(visita::Lista::Espera)); }

void Tfrmatendpacientebase::abreatendidos()
{
    m_listas->abre(visita::Lista::Atendidos, consultade(visita::Lista::Atendidos));
}

void Tfrmatendpacientebase::abreexames() { m_exames->abre(diadigitado()); }

void Tfrmatendpacientebase::contadores() { m_listas->contadores(); }

QVariantMap Tfrmatendpacientebase::linhaespera(int linha) const { return m_listas->linha(visita::Lista::Espera, linha); }
QVariantMap Tfrmatendpacientebase::linhaatendida(int linha) const
{
    return m_listas->linha(visita::Lista::Atendidos, linha);
}
QVariantMap Tfrmatendpacientebase::linhahistorico(int linha) const { return m_historico->linha(linha); }

visita::CoresLinha Tfrmatendpacientebase::coresde(const QTableWidget* lista, int linha) const
{
    return m_listas->coresde(lista, linha);
}

// The waiting filter is reset to every kind (inicia starts without exam visits), hour order, no
// requisition, the listed day and the header's current physician. The attended filter is then
// rebuilt from it, so both lists share the day and physician.
void Tfrmatendpacientebase::reconsulta()
{
    m_fespera.tipos = visita::Tipos::Todas;
    m_fespera.ordem = visita::Ordem::Hora;
    m_fespera.requisicao.clear();
    m_fespera.data = m_dia;
    m_fespera.medico = m_cabecalho->medico();
    m_fatend = m_fespera;
    m_fatend.lista = visita::Lista::Atendidos;
    abreespera();
    abreatendidos();
    if (m_desk7 && sessao().prm72 == QStringLiteral("S"))
        abreexames();
    contadores();
}

// Changing the day always discards any kind filter, requisition search or order, through
// reconsulta.
void Tfrmatendpacientebase::mudadia(const QDate& d)
{
    m_dia = d;
    m_cabecalho->mostradia(d);
    reconsulta();
}

// Moving a day back needs a physician name in the header. addDays crosses month and year ends, so
// going back from the first of a month lands on the last day of the previous one.
void Tfrmatendpacientebase::btretrocederClick()
{
    if (m_cabecalho->nome().isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione o Médico "), ui::MessageKind::Information, this);
        return;
    }
    mudadia(m_dia.addDays(-1));
}

void Tfrmatendpacientebase::btavancarClick()
{
    if (m_cabecalho->nome().isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione o Médico "), ui::MessageKind::Information, this);
        return;
    }
    mudadia(m_dia.addDays(1));
}

// An invalid typed date keeps the listed day, shows the message and puts the focus back on the day
// field, without a re-query.
void Tfrmatendpacientebase::ED_DTExit()
{
    const QDate d = m_cabecalho->diadigitado();
    if (!d.isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Information, this);
        m_cabecalho->focadia();
        return;
    }
    mudadia(d);
}

// Only the waiting list is re-queried, and the attended list keeps its previous filter. The
// requisition stays in m_fespera, so timer ticks keep searching it until reconsulta, filtratipos
// or ordemconsultasClick clears it.
void Tfrmatendpacientebase::ed_requisicaoEnter()
{
    const QString t = m_cabecalho->requisicao().trimmed();
    if (t.isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione a requisicao !"), ui::MessageKind::Information, this);
        return;
    }
    m_historico->limpa();
    // The search stays on this desk's professional: a physician does not reach other physicians' visits.
    m_fespera.requisicao = zerosesquerda(t, 6);
    m_fespera.medico = m_cabecalho->medico();
    abreespera();
    contadores();
}

// A kind filter changes only the waiting list and keeps the physician already in the filter. It
// also clears a requisition search and goes back to hour order on the listed day.
void Tfrmatendpacientebase::filtratipos(visita::Tipos t)
{
    m_fespera.tipos = t;
    m_fespera.ordem = visita::Ordem::Hora;
    m_fespera.requisicao.clear();
    m_fespera.data = m_dia;
    abreespera();
    contadores();
}

// Ticks re-run whatever filters are current, including a pending requisition search.
void Tfrmatendpacientebase::Timer1Timer()
{
    abreespera();
    abreatendidos();
    contadores();
}

// F3 reopens the waiting list with its current filter through reabremantendo. F4 to F8 choose a
// kind filter, and F5 first opens the calling panel.
void Tfrmatendpacientebase::teclafuncao(int tecla)
{
    switch (tecla) {
    case Qt::Key_F3:
        m_listas->reabremantendo(visita::Lista::Espera, consultade(visita::Lista::Espera));
        contadores();
        break;
    case Qt::Key_F4:
        filtratipos(visita::Tipos::Todas);
        break;
    case Qt::Key_F5:
        btpainelClick();
        filtratipos(visita::Tipos::Urgencias);
        break;
    case Qt::Key_F6:
        filtratipos(visita::Tipos::SemAgendadas);
        break;
    case Qt::Key_F7:
        filtratipos(visita::Tipos::Retornos);
        break;
    case Qt::Key_F8:
        filtratipos(visita::Tipos::Agendadas);
        break;
    case Qt::Key_F9:
        // An interval below 2 ms means the timer was switched off, since F9 and F10 set 0 when
        // stopping. With tempoatualizacao "30000", F9 restarts the timer at 30 s.
        if (Timer1->interval() < 2) {
            // A stored time of 0 (set by F10) keeps the refresh off until F10 sets another.
            if (tempoatualizacao.toInt() >= 2)
                Timer1->start(tempoatualizacao.toInt());
        } else {
            Timer1->stop();
            Timer1->setInterval(0);
        }
        break;
    case Qt::Key_F10: {
        // pedeintervalo gives seconds, or nothing when the request was dropped; in that case both
        // the timer and the stored interval stay as they were. For example, 45 stores "45000" and
        // restarts the timer at 45 s, while 0 stores "0" and stops it.
        const std::optional<int> pedido = pedeintervalo(tempoatualizacao, this);
        if (!pedido)
            break;
        const int seg = *pedido;
        tempoatualizacao = QString::number(seg * 1000);
        if (seg == 0) {
            Timer1->stop();
            Timer1->setInterval(0);
        } else {
            Timer1->start(seg * 1000);
        }
        break;
    }
    default:
        break;
    }
}

// The F3 to F10 test relies on Qt's function-key codes being consecutive. Those keys are consumed
// so the focused widget never sees them.
bool Tfrmatendpacientebase::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k >= Qt::Key_F3 && k <= Qt::Key_F10) {
            teclafuncao(k);
            return true;
        }
        // The history period is chosen from the calendar only.
        if (m_cabecalho->noperiodo(o))
            return true;
    }
    // Events other than key presses, and keys outside the period fields, go on to the default
    // filter.
    return QDialog::eventFilter(o, e);
}

// Keys are the statement's lower-case column names. A missing column gives an empty string.
void Tfrmatendpacientebase::selecionalinha(const QVariantMap& m)
{
    regselecionado = m.value(QStringLiteral("hp_registro")).toString();
    pacselecionado = m.value(QStringLiteral("pc_nome")).toString();
    horaselecionada = m.value(QStringLiteral("hp_hora")).toString();
    descselecionada = m.value(QStringLiteral("hp_descricao")).toString();
    matselecionada = m.value(QStringLiteral("hp_mat")).toString();
}

// A row without hp_mat has no visit behind it, so the selection is left as it was. A valid click
// loads the patient's history and, on desk 7, reloads the exams.
void Tfrmatendpacientebase::pesq_consCellClick(int linha)
{
    const QVariantMap m = linhaespera(linha);
    if (m.value(QStringLiteral("hp_mat")).toString().isEmpty()) {
        ui::mensagem(QStringLiteral("Não existe consulta !"), ui::MessageKind::Information, this);
        return;
    }
    selecionalinha(m);
    cliqueatendido.clear();
    abrehistorico();
    if (m_desk7)
        abreexames();
}

// cliqueatendido is "S" only while abrehistorico runs, so code reading it during that call sees an
// attended-list click. It is empty at every other time.
void Tfrmatendpacientebase::pesq_atendCellClick(int linha)
{
    const QVariantMap m = linhaatendida(linha);
    if (m.value(QStringLiteral("hp_mat")).toString().isEmpty()) {
        ui::mensagem(QStringLiteral("Não existe consulta !"), ui::MessageKind::Information, this);
        return;
    }
    selecionalinha(m);
    cliqueatendido = QStringLiteral("S");
    abrehistorico();
    cliqueatendido.clear();
}

void Tfrmatendpacientebase::abrehistorico()
{
    m_historico->abre(matselecionada, m_cabecalho->inicio(), m_cabecalho->fim(), m_desk7);
}

// Gives true when executajanela returned a value; btincluirClick and qrexDblClick reload only in
// that case.
bool Tfrmatendpacientebase::abrejanela(const QString& classe, const std::function<void(QDialog&)>& prepara)
{
    return executajanela(classe, prepara).has_value();
}

// Desk 3 needs a selected visit. Desk 7 opens the panel even with nothing selected, so the
// dialog's fields get empty strings. The fields are filled by their object names in
// Tfrmalteraordematend.
void Tfrmatendpacientebase::btpainelClick()
{
    if (!m_desk7 && regselecionado.isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione o paciente "), ui::MessageKind::Information, this);
        return;
    }
    Tfrmalteraordematend d(this);
    definetexto(d, QStringLiteral("ed_reg"), regselecionado);
    definetexto(d, QStringLiteral("lb_nome"), pacselecionado);
    definetexto(d, QStringLiteral("ed_hora"), horaselecionada);
    definetexto(d, QStringLiteral("ed_desc"), descselecionada);
    ui::executa(d);
}

// The prescription takes the waiting list's current row, not the visit stored by the last click.
void Tfrmatendpacientebase::btreceituarioClick()
{
    const QVariantMap m = m_listas->atual(visita::Lista::Espera);
    abrejanela(QStringLiteral("Tfrmreceita"), [&](QDialog& j) { preenchereceita(j, m, *m_cabecalho); });
}

void Tfrmatendpacientebase::btanotacoesClick()
{
    abrejanela(QStringLiteral("Tfrmanotacoes"), [&](QDialog& j) {
        definetexto(j, QStringLiteral("ed_data"), m_cabecalho->textodia());
        // The desk's physician only: no one reads or changes another physician's notes.
        definetexto(j, QStringLiteral("ed_medico"), m_cabecalho->medico());
        definetexto(j, QStringLiteral("pesqmedico"), m_cabecalho->medico());
        habilita(j, QStringLiteral("pesqmedico"), false);
    });
}

// Both the visit day and the validity are set to the system's today, not the listed day. The
// physician is the session's usresp rather than the header's choice. The lists are re-queried only
// when the registration window was shown.
void Tfrmatendpacientebase::btincluirClick()
{
    const QString hoje = text::dateText(hojesistema());
    const bool aberta = abrejanela(QStringLiteral("Tfrmcadconsulta"), [&](QDialog& j) {
        mostra(j, QStringLiteral("btpac"), true);
        definetexto(j, QStringLiteral("LB_MEDICO"), QStringLiteral("Para o Médico: ") + m_cabecalho->nome());
        definetexto(j, QStringLiteral("ed_data"), hoje);
        definetexto(j, QStringLiteral("ed_valid"), hoje);
        definetexto(j, QStringLiteral("ed_consret"), QStringLiteral("R"));
        definetexto(j, QStringLiteral("ed_medico"), sessao().usresp);
    });
    if (aberta)
        reconsulta();
}

// The physician search is hidden, so limits are set only for the header's physician.
void Tfrmatendpacientebase::btlimiteClick()
{
    abrejanela(QStringLiteral("Tfrmcadagendalimite"), [&](QDialog& j) {
        definetexto(j, QStringLiteral("ed_medico"), m_cabecalho->medico());
        definetexto(j, QStringLiteral("lb_medico"), m_cabecalho->nome());
        mostra(j, QStringLiteral("pesqmedico"), false);
    });
}

void Tfrmatendpacientebase::bthistclinicaClick()
{
    const QVariantMap m = m_listas->atual(visita::Lista::Espera);
    abrejanela(QStringLiteral("Tfrmhistoricoconsultas"), [&](QDialog& j) {
        definetexto(j, QStringLiteral("EditNome"), m.value(QStringLiteral("pc_nome")).toString());
    });
}

// The field lists are different. ed_end is greyed but not disabled, and btexcluir and btinf are
// disabled but keep their colour.
void Tfrmatendpacientebase::bthorarioClick()
{
    abrejanela(QStringLiteral("Tfrmresponsavel"), [&](QDialog& j) {
        definetexto(j, QStringLiteral("ed_codigo"), m_cabecalho->medico());
        for (const char* n : {"btexcluir", "btinf", "ed_nome", "ed_cidade", "ed_bairro", "ed_fone", "ed_crm", "ed_cpf",
                              "ed_status", "ed_espec", "ed_perc"})
            habilita(j, QString::fromLatin1(n), false);
        for (const char* n : {"ed_nome", "ed_end", "ed_cidade", "ed_bairro", "ed_fone", "ed_crm", "ed_cpf", "ed_status",
                              "ed_espec", "ed_perc"}) {
            if (auto* w = j.findChild<QWidget*>(QString::fromLatin1(n))) {
                QPalette p = w->palette();
                p.setColor(QPalette::Base, QColor(0xF0, 0xF0, 0xF0));
                w->setPalette(p);
            }
        }
    });
}

// DUNAR installations open their own editing window with no preparation. Every other company gets
// the key-help window.
void Tfrmatendpacientebase::btatalhoClick()
{
    if (sessao().emprazao == QStringLiteral("DUNAR")) {
        abrejanela(QStringLiteral("Tfrmeditaconsultadunar"), {});
        return;
    }
    TFrmatendpacientefuncoes f(this);
    ui::executa(f);
}

// The exam row gives the requisition and exam, and the laudo day is the header's day text. The
// exam list is reloaded once the window was shown.
void Tfrmatendpacientebase::qrexDblClick(int linha)
{
    const QVariantMap m = m_exames->linha(linha);
    const bool aberta = abrejanela(QStringLiteral("Tfrmcadlaudovideo"), [&](QDialog& j) {
        definetexto(j, QStringLiteral("ed_req"), m.value(QStringLiteral("mex_requisicao")).toString());
        definetexto(j, QStringLiteral("ed_dtlaudo"), m_cabecalho->textodia());
        definetexto(j, QStringLiteral("ed_exame"), m.value(QStringLiteral("mex_exame")).toString());
        definetexto(j, QStringLiteral("ed_medico"), m_cabecalho->medico());
    });
    if (aberta)
        abreexames();
}

// The order comes from the exam panel, and the day is the typed one, falling back to m_dia. m_dia
// itself is not changed, so a later tick or F3 uses this day while the arrows step from m_dia.
void Tfrmatendpacientebase::ordemconsultasClick()
{
    m_fespera.tipos = visita::Tipos::SemExame;
    m_fespera.requisicao.clear();
    m_fespera.data = diadigitado();
    m_fespera.ordem = m_exames->ordemconsultas();
    abreespera();
    contadores();
}

void Tfrmatendpacientebase::ordemexamesClick() { abreexames(); }

// ---- Hand-over to the consultation editors ----

namespace {

const QString kNaoCadastrada = QStringLiteral("Consulta não cadastrada !");

// The MQRT client installation, recognised by the first four characters of its company name (a
// workstation setting; without it no installation is taken for that client).
bool instalacaomqrt()
{
    const QString nome = os::workstationSetting(QStringLiteral("clientes/mqrt")).toString().trimmed();
    // The comparison uses only four characters. For example, the setting "ABCDE" matches the
    // company "ABCD Clínica".
    return !nome.isEmpty() && sessao().emprazao.left(4) == nome.left(4);
}

}  // namespace

bool Tfrmatendpacientebase::visitaaceita(const QVariantMap& v) { return visitaatendivel(v, this); }

void Tfrmatendpacientebase::avisonaopaga(const QVariantMap& v)
{
    // The notice applies only on desk 7, in the MQRT installation, for cv_codigo "01" and a visit
    // whose hp_cr is a consultation. It only informs: attendance goes on whatever the payment
    // state.
    if (!m_desk7 || !instalacaomqrt() || v.value(QStringLiteral("cv_codigo")).toString() != QStringLiteral("01") ||
        v.value(QStringLiteral("hp_cr")).toString() != visita::kConsulta)
        return;
    if (!visita::pagaemcaixa(v.value(QStringLiteral("hp_registro")).toLongLong()))
        ui::mensagem(QStringLiteral("Consulta particular ainda não paga, NÃO IMPEDE atender"),
                     ui::MessageKind::Information, this);
}

QVariantMap Tfrmatendpacientebase::lepaciente(const QString& mat) const { return visita::fichapaciente(mat); }

void Tfrmatendpacientebase::observacoes(const QVariantMap& v, QVariantMap& paciente)
{
    mostraobservacoes(v, paciente, this);
}

// The record carries everything an editor is filled from: the header's physician, stamp and day,
// plus the system's today. desk3 is the inverse of m_desk7.
entrega::Origem Tfrmatendpacientebase::origem(entrega::Modo modo, const QVariantMap& v, const QVariantMap& paciente) const
{
    entrega::Origem o;
    o.modo = modo;
    o.desk3 = !m_desk7;
    o.visita = v;
    o.paciente = paciente;
    o.medico = m_cabecalho->medico();
    o.nomemedico = m_cabecalho->nome();
    o.carimbo = m_cabecalho->carimbo();
    o.dia = m_cabecalho->textodia();
    o.nomeselecionado = pacselecionado;
    o.empresa = sessao().emprazao;
    o.hoje = hojesistema();
    return o;
}

bool Tfrmatendpacientebase::abreeditor(const QString& tipo, const entrega::Origem& o)
{
    // An empty editor type returns false without a message. An editor class that is not available
    // warns and returns false.
    if (tipo.isEmpty())
        return false;
    if (!janeladisponivel(entrega::classeeditor(tipo))) {
        ui::mensagem(QStringLiteral("Editor de consulta não disponível nesta versão"), ui::MessageKind::Warning, this);
        return false;
    }
    entrega::Origem com = o;
    // Only the clinical editor outside history mode gets the session user's professional record,
    // the font size and the resumed texts. History mode gets the type's locks instead.
    const bool clinico = tipo == entrega::kClinico && o.modo != entrega::Modo::Historico;
    if (clinico)
        com.profissional = visita::fichaprofissional(sessao().usresp);
    executajanela(entrega::classeeditor(tipo), [&](QDialog& janela) {
        QDialog* j = &janela;
        for (const auto& [controle, texto] : entrega::valores(tipo, com))
            definetexto(*j, controle, texto);
        if (clinico) {
            // The font size comes from rp_cbos and is applied to the four text controls only when
            // positive.
            const int pontos = entrega::tamanhofonte(com.profissional.value(QStringLiteral("rp_cbos")).toString());
            if (pontos > 0)
                for (const char* c : {"ev1", "ev2", "rc2", "ex2"})
                    definefonte(*j, QString::fromLatin1(c), pontos);
            retomatextos(*j, o.visita);
        }
        if (o.modo == entrega::Modo::Historico)
            aplicabloqueios(*j, entrega::bloqueios(tipo));
    });
    // Returns true once the class was available, whatever executajanela gave back.
    return true;
}

bool Tfrmatendpacientebase::protegido(const std::function<void()>& passo) { return executaprotegido(this, passo); }

void Tfrmatendpacientebase::guardaperiodo() { m_cabecalho->guardaperiodo(); }

// The period is saved first, and visitaaceita can stop the hand-over before anything is read.
// Inside protegido the order is: payment notice, patient record, counters, observations (which may
// change the patient record) and then the editor.
void Tfrmatendpacientebase::grid_consDblClick()
{
    guardaperiodo();
    const QVariantMap v = m_listas->atual(visita::Lista::Espera);
    if (!visitaaceita(v))
        return;
    const bool ok = protegido([&] {
        avisonaopaga(v);
        QVariantMap paciente = lepaciente(v.value(QStringLiteral("hp_mat")).toString());
        contadores();
        observacoes(v, paciente);
        abreeditor(entrega::tipoeditor(editormedico, entrega::Modo::Atender, sessao().prm39),
                   origem(entrega::Modo::Atender, v, paciente));
    });
    // A failed step has already shown its message, so the lists are not reloaded.
    if (!ok)
        return;
    // A visit the editor saved as attended moves to the attended list.
    abreespera();
    abreatendidos();
    if (m_desk7 && sessao().prm72 == QStringLiteral("S"))
        abreexames();
}

void Tfrmatendpacientebase::grid_atendDblClick()
{
    guardaperiodo();
    const QVariantMap v = m_listas->atual(visita::Lista::Atendidos);
    if (!visitaaceita(v))
        return;
    // The editor type is chosen before the protected step so the reload test below can use it. The
    // attended list is reopened only when the clinical editor was actually shown.
    const QString tipo = entrega::tipoeditor(editormedico, entrega::Modo::Reabrir, sessao().prm39);
    bool aberto = false;
    const bool ok = protegido([&] {
        QVariantMap paciente = lepaciente(v.value(QStringLiteral("hp_mat")).toString());
        observacoes(v, paciente);
        aberto = abreeditor(tipo, origem(entrega::Modo::Reabrir, v, paciente));
    });
    if (ok && aberto && tipo == entrega::kClinico)
        m_listas->reabremantendo(visita::Lista::Atendidos, consultade(visita::Lista::Atendidos));
}

void Tfrmatendpacientebase::grid_histDblClick()
{
    // Desk 7 has no history panel, so this handler returns at once there.
    if (m_desk7)
        return;
    const QVariantMap v = m_historico->atual();
    if (v.value(QStringLiteral("hp_mat")).toString().isEmpty()) {
        ui::mensagem(kNaoCadastrada, ui::MessageKind::Information, this);
        return;
    }
    // The checks run in order: no hp_mat, then a cancelled visit, then a zero register, each with
    // its own message. Only a visit passing all three reaches the read-only editor.
    if (v.value(QStringLiteral("hp_cr")).toString() == visita::kCancelada) {
        ui::mensagem(QStringLiteral("Consulta CANCELADA !"), ui::MessageKind::Information, this);
        return;
    }
    if (v.value(QStringLiteral("hp_registro")).toLongLong() == 0) {
        ui::mensagem(QStringLiteral("Falha no acesso a consulta, contate suporte !"), ui::MessageKind::Information,
                     this);
        return;
    }
    protegido([&] {
        const QVariantMap paciente = lepaciente(v.value(QStringLiteral("hp_mat")).toString());
        abreeditor(entrega::tipoeditor(editormedico, entrega::Modo::Historico, sessao().prm39),
                   origem(entrega::Modo::Historico, v, paciente));
    });
}

// The object names tell the two desks apart; desk 3 passes false as desk7 to the base.
Tfrmatendpaciente3::Tfrmatendpaciente3(QWidget* parent) : Tfrmatendpacientebase(false, parent)
{
    setObjectName(QStringLiteral("frmatendpaciente3"));
}

Tfrmatendpaciente7::Tfrmatendpaciente7(QWidget* parent) : Tfrmatendpacientebase(true, parent)
{
    setObjectName(QStringLiteral("frmatendpaciente7"));
}

TFrmatendpacientefuncoes::TFrmatendpacientefuncoes(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frmatendpacientefuncoes"));
    setWindowTitle(QStringLiteral("Funções das Teclas Especiais"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QGridLayout(this);
    const std::pair<const char*, const char*> teclas[] = {
        {"F3", "Atualizar "},
        {"F4", "Exibir Todas"},
        {"F5", "Exibir somente Urgências"},
        {"F6", "Exibir Somente Consultas/Ret e Urg."},
        {"F7", "Exibir Somente Retornos"},
        {"F8", "Exibir Somente Agendadas"},
        {"F9", "Ativar/Desativar Atualização"},
        {"F10", "Alterar tempo para atualizar"},
    };
    int r = 0;
    // The labels are named after their key ("F9", "D9"), so an opener can set other texts.
    for (const auto& [t, d] : teclas) {
        auto* tecla = new QLabel(QString::fromLatin1(t), this);
        tecla->setObjectName(QString::fromLatin1(t));
        auto* descricao = new QLabel(QString::fromUtf8(d), this);
        // The description label takes the digits after "F", so "F10" gives "D10".
        descricao->setObjectName(QLatin1Char('D') + QString::fromLatin1(t).mid(1));
        lay->addWidget(tecla, r, 0);
        lay->addWidget(descricao, r, 1);
        ++r;
    }
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    lay->addWidget(btsair, r, 1);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
}

// Return and Enter close the help with accept. Every other key, Escape included, gets QDialog's
// default handling.
void TFrmatendpacientefuncoes::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
