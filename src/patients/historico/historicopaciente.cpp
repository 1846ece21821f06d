/*
 * Two windows built around SeletorPaciente, the patient picker whose code and name feed every
 * query. Tfrmhistoricopaciente takes a period and, on "Historico", fills four grids (consultations
 * and exams, scheduled visits, urgencies, admissions); on "Consultas" it writes a notes report to
 * a private file and opens it in the preview. Tfrmhistoricoconsultas prints every visit with its
 * notes, from a fixed start up to the session date, through print::Report. That report calls
 * cabecalho for each page header and corpo for the body, and both read m_paciente and m_visitas,
 * which BitBtn2Click sets first. Both windows limit the visits to the user's own physician when
 * the session's history is restricted.
 */
#include "patients/historico/historicopaciente.h"

#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/relatorio.h"
#include "foundation/visualiz.h"
#include "patients/historico/seletor.h"
#include "patients/regras/historico.h"
#include "platform/os/privatefile.h"
#include "platform/print/report.h"
#include "platform/print/textport.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Shared by the two date checks in periodo.
const QString kDataInvalidaHist = QStringLiteral("Data Inválida !");

// A list under its title, rows 20 pixels high.
QTableWidget* listahist(QWidget* pai, QVBoxLayout* lay, const char* nome, const QString& titulo,
                        const QStringList& colunas)
{
    auto* rotulo = new QLabel(titulo, pai);
    lay->addWidget(rotulo);
    // The grid gets the title without its edge spaces, for example "Urgências " gives "Urgências".
    QTableWidget* g = ui::rowGrid(pai, QString::fromLatin1(nome), colunas, titulo.trimmed());
    // The minimum is set as well as the default, so rows stay 20 pixels high.
    g->verticalHeader()->setMinimumSectionSize(20);
    g->verticalHeader()->setDefaultSectionSize(20);
    lay->addWidget(g);
    return g;
}

// The restricted history reads only the user's own visits.
QString medicorestrito()
{
    const Sessao& s = sessao();
    // Returns usresp when histrestrito is "S", and an empty string otherwise.
    return s.histrestrito == QLatin1String("S") ? s.usresp : QString();
}

}  // namespace

Tfrmhistoricopaciente::Tfrmhistoricopaciente(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmhistoricopaciente"));
    setWindowTitle(QStringLiteral("Histórico por Paciente "));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    seletor = new SeletorPaciente(this, 29);
    // These are looked up by object name inside the selector; EditNome is used without a null
    // check at 673 and 677, so the selector must have a child with that name.
    ed_mat = seletor->findChild<ui::Edit*>(QStringLiteral("ed_mat"));
    EditNome = seletor->findChild<ui::Edit*>(QStringLiteral("EditNome"));
    DBGrid2 = seletor->findChild<QTableWidget*>(QStringLiteral("DBGrid2"));
    lay->addWidget(seletor);

    auto* linha = new QHBoxLayout;
    lay->addLayout(linha);
    // ed_dtinicio and ed_dtfinal are used right after this line, so they come out of grupoperiodo
    // through its arguments.
    linha->addWidget(grupoperiodo(this, ed_dtinicio, ed_dtfinal));
    btconsultar = ui::botao(this, "btconsultar", QStringLiteral("&Historico"));
    BitBtn2 = ui::botao(this, "BitBtn2", QStringLiteral("Consultas"));
    BitBtn1 = ui::botao(this, "BitBtn1", QStringLiteral("&Nova Consulta"));
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btconsultar, BitBtn2, BitBtn1, btsair})
        linha->addWidget(b);

    listaex = listahist(this, lay, "listaex", QStringLiteral("Consultas e Exames"),
                        {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("ST"), QStringLiteral("LD"),
                         QStringLiteral("Descrição"), QStringLiteral("Médico"), QStringLiteral("Nome do Médico"),
                         QStringLiteral("Conv"), QStringLiteral("Nome do Convênio"), QStringLiteral("Requisicao"),
                         QStringLiteral("USU")});
    listahp = listahist(this, lay, "listahp", QStringLiteral("Consultas agendadas e retornos"),
                        {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("ST"),
                         QStringLiteral("Nome do Médico"), QStringLiteral("Nome do Convênio"), QStringLiteral("USU")});
    listact = listahist(this, lay, "listact", QStringLiteral("Urgências "),
                        {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Reg."),
                         QStringLiteral("Procedimento"), QStringLiteral("Médico"), QStringLiteral("Convênio"),
                         QStringLiteral("USU")});
    listaad = listahist(this, lay, "listaad", QStringLiteral("Admissões realizadas"),
                        {QStringLiteral("Dt.Adm"), QStringLiteral("Hora"), QStringLiteral("Dt.Alta"),
                         QStringLiteral("Pront."), QStringLiteral("Nome do Médico"), QStringLiteral("Convênio"),
                         QStringLiteral("Procedimento"), QStringLiteral("USU")});

    const QDate hoje = QDate::currentDate();
    // The default period runs from 5000 days back to 30 days ahead, so appointments already booked
    // after today also show in listahp.
    ed_dtinicio->setValue(hoje.addDays(-5000));
    ed_dtfinal->setValue(hoje.addDays(30));
    auto* navegador = new ui::Navigator(this);
    navegador->add({ed_dtinicio, ed_dtfinal}, ui::Navigator::EnterOnly);
    // Enter on the end date moves to the history button instead of leaving the navigator.
    navegador->jump(ed_dtfinal, btconsultar);
    connect(seletor, &SeletorPaciente::codigoconfirmado, this, [this] { btconsultar->setFocus(); });
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmhistoricopaciente::btconsultarClick);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmhistoricopaciente::BitBtn2Click);
    // "Nova Consulta" only clears the name and focuses it, to start a new patient search; the
    // grids keep their rows.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        EditNome->clear();
        EditNome->setFocus();
    });
    connect(btsair, &QPushButton::clicked, this, &QDialog::close);
    EditNome->setFocus();
    resize(1000, 760);
}

// Both outputs are assigned even when the check fails. Focus goes to the start date if it is
// invalid, else to the end date.
bool Tfrmhistoricopaciente::periodo(QDate& inicio, QDate& fim)
{
    inicio = ed_dtinicio->value();
    fim = ed_dtfinal->value();
    if (inicio.isValid() && fim.isValid())
        return true;
    ui::mensagem(kDataInvalidaHist, ui::MessageKind::Warning, this);
    (inicio.isValid() ? ed_dtfinal : ed_dtinicio)->setFocus();
    return false;
}

void Tfrmhistoricopaciente::btconsultarClick()
{
    QDate inicio, fim;
    if (!periodo(inicio, fim))
        return;
    // The code goes to the queries as the selector returns it.
    const QString mat = seletor->codigo();
    QList<QVariantMap> ex, hp, ct, ad;
    // An error does not return. If, say, admissoes throws, ex and hp keep their rows while ad and
    // ct stay empty, and all four grids are still refilled below.
    try {
        const QSqlDatabase db = DM().bdqhm();
        ex = historico::consultaseexames(db, mat, inicio, fim);
        hp = historico::visitas(db, mat, inicio, fim);
        ad = historico::admissoes(db, mat, inicio, fim);
        ct = historico::urgencias(db, mat, inicio, fim);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    // LD is derived per row: "S" when mex_medicolaudo has text after trimming, else "N"; a value
    // of only spaces gives "N".
    for (QVariantMap& m : ex)
        m[QStringLiteral("ld")] = m.value(QStringLiteral("mex_medicolaudo")).toString().trimmed().isEmpty()
                                      ? QStringLiteral("N")
                                      : QStringLiteral("S");
    // Keys are listed in the order of the grid's columns; each list below pairs with the headers
    // given in the constructor.
    ui::fillGrid(listaex, ex,
                 {QStringLiteral("mex_data"), QStringLiteral("mex_hora"), QStringLiteral("mex_cr"),
                  QStringLiteral("ld"), QStringLiteral("ex_nome"), QStringLiteral("mex_medico"),
                  QStringLiteral("rp_nome"), QStringLiteral("mex_conv"), QStringLiteral("cv_nome"),
                  QStringLiteral("mex_requisicao"), QStringLiteral("mex_usuario")});
    ui::fillGrid(listahp, hp,
                 {QStringLiteral("hp_data"), QStringLiteral("hp_hora"), QStringLiteral("hp_cr"),
                  QStringLiteral("rp_nome"), QStringLiteral("cv_nome"), QStringLiteral("hp_usuario")});
    ui::fillGrid(listact, ct,
                 {QStringLiteral("ctpc_data"), QStringLiteral("ctpc_hora"), QStringLiteral("ctpc_cdatend"),
                  QStringLiteral("pd_nome"), QStringLiteral("rp_nome"), QStringLiteral("cv_nome"),
                  QStringLiteral("ctpc_usuario")});
    ui::fillGrid(listaad, ad,
                 {QStringLiteral("pc_dtadm"), QStringLiteral("pc_hradm"), QStringLiteral("pc_dtalta"),
                  QStringLiteral("pc_pront"), QStringLiteral("rp_nome"), QStringLiteral("cv_nome"),
                  QStringLiteral("pd_nome"), QStringLiteral("pc_usuario")});
}

void Tfrmhistoricopaciente::BitBtn2Click()
{
    QDate inicio, fim;
    if (!periodo(inicio, fim))
        return;
    QList<historico::Visita> visitas;
    try {
        // Unlike btconsultarClick, this read is limited to the user's own physician when the
        // history is restricted, and an error stops the method.
        visitas = historico::visitascomnotas(DM().bdqhm(), seletor->codigo(), inicio, fim, medicorestrito());
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    historico::CabecalhoNotas c;
    c.empresa = sessao().emprazao;
    // The header shows the dates as the fields' text, not as their parsed values.
    c.inicio = ed_dtinicio->text();
    c.fim = ed_dtfinal->text();
    c.paciente = seletor->nome();
    c.emissao = QDateTime::currentDateTime();
    // The preview reads the report from a file of this user's own, gone when the preview closes.
    os::PrivateFile arquivo(nometemporario());
    // The report is converted with print::toWindows1252 and written to a file named by
    // nometemporario; a failed write ends the method before the preview opens.
    if (!arquivo.write(print::toWindows1252(historico::relatorionotas(c, visitas)))) {
        ui::mensagem(QStringLiteral("Não foi possível gravar o relatório em ") + arquivo.path(),
                     ui::MessageKind::Error, this);
        return;
    }
    // Must be set before the preview is built, because the preview finds its file through the
    // session; arquivo is destroyed after the preview, at the end of the method.
    sessao().arqrelatorio = arquivo.path();
    Tfrmvisualiza visualiza(this);
}

// ---------------------------------------------------------------------------------------------------

Tfrmhistoricoconsultas::Tfrmhistoricoconsultas(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmhistoricoconsultas"));
    setWindowTitle(QStringLiteral("Histórico das consultas por Paciente "));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    seletor = new SeletorPaciente(this, 29);
    ed_mat = seletor->findChild<ui::Edit*>(QStringLiteral("ed_mat"));
    EditNome = seletor->findChild<ui::Edit*>(QStringLiteral("EditNome"));
    DBGrid2 = seletor->findChild<QTableWidget*>(QStringLiteral("DBGrid2"));
    lay->addWidget(seletor);
    auto* linha = new QHBoxLayout;
    lay->addLayout(linha);
    linha->addStretch(1);
    BitBtn2 = ui::botao(this, "BitBtn2", QStringLiteral("Consultas"));
    BitBtn1 = ui::botao(this, "BitBtn1", QStringLiteral("História clínica"));
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    for (QPushButton* b : {BitBtn2, BitBtn1, btsair})
        linha->addWidget(b);
    // The button stays disabled when janeladisponivel says the clinical-history window cannot be
    // opened.
    BitBtn1->setEnabled(janeladisponivel(QStringLiteral("Tfrmhistoriaclinica")));
    connect(seletor, &SeletorPaciente::codigoconfirmado, this, [this] { BitBtn2->setFocus(); });
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmhistoricoconsultas::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmhistoricoconsultas::BitBtn1Click);
    connect(btsair, &QPushButton::clicked, this, &QDialog::close);
    resize(900, 560);
}

void Tfrmhistoricoconsultas::abertura()
{
    EditNome->setFocus();
}

void Tfrmhistoricoconsultas::BitBtn1Click()
{
    const QString mat = seletor->codigo();
    const QString nome = seletor->nome();
    executajanela(
        QStringLiteral("Tfrmhistoriaclinica"),
        [&](QDialog& j) {
            // The clinical-history window receives the selector's current code in ed_pac and its
            // name in ed_nome.
            definetexto(j, QStringLiteral("ed_pac"), mat);
            definetexto(j, QStringLiteral("ed_nome"), nome);
        },
        this);
}

// Runs for each page; it uses the m_paciente stored by BitBtn2Click, so every page carries the
// same patient.
void Tfrmhistoricoconsultas::cabecalho(print::Canvas& c)
{
    const Sessao& s = sessao();
    const QDateTime agora = QDateTime::currentDateTime();
    c.setFont(QStringLiteral("courier new"), 9);
    c.setBold(false);
    c.print(s.emprazao);
    c.newLine();
    c.print(QStringLiteral("CONSULTAS "));
    c.newLine();
    c.print(QStringLiteral("PACIENTE: ") + m_paciente + QStringLiteral("    Emissão: ") + text::dateText(agora.date()) +
            QStringLiteral(" ás ") + agora.time().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" por ") +
            s.uscodigo);
    c.newLines(3);
}

void Tfrmhistoricoconsultas::corpo(print::Canvas& c)
{
    // Starts a new page when no line is left; it is called after each body line, not after the
    // section headings.
    auto verifica = [&c] {
        if (c.linesLeft() < 1)
            c.newPage();
    };
    // Each index picks one of the eight entries of Visita::notas, printed in this order.
    static const std::array<std::pair<int, const char*>, 8> secoes = {{
        {0, "** QUEIXA PRINCIPAL **"},
        {1, "** H. D. ATUAL **"},
        {2, "** ANTECEDENTES FAMILIARES **"},
        {3, "** ANTECEDENTES PESSOAIS **"},
        {4, "** EXAME GERAL **"},
        {5, "** EXAME LOCAL **"},
        {6, "** EXAME COMPLEMENTAR **"},
        {7, "** DIGNÓSTICO E TRATAMENTO **"},
    }};
    // The notes are broken into lines as the window's text box shows them.
    const QFont fonte = font();
    for (const historico::Visita& v : m_visitas) {
        c.setBold(true);
        c.print(QStringLiteral("Data: ") + text::dateText(v.data) + QLatin1Char(' ') + v.hora +
                QStringLiteral(" Médico que atendeu: ") + espacosdireita(v.nomemedico, 25) + QStringLiteral("   ") +
                historico::marcatipo(v.cr));
        c.setBold(false);
        c.newLine();
        verifica();
        for (const auto& [indice, titulo] : secoes) {
            // A note of blank lines is a note: its heading prints, its blank lines do not.
            const QString& nota = v.notas[size_t(indice)];
            // An empty note prints nothing, not even its heading.
            if (nota.isEmpty())
                continue;
            // Wrapped to the width larguranotas, measured with the window's font.
            const QStringList linhas = print::wrapLines(nota, fonte, larguranotas);
            // A blank line goes before each heading.
            c.newLine();
            c.print(QString::fromUtf8(titulo));
            c.newLine();
            for (const QString& l : linhas) {
                c.print(l);
                c.newLine();
                verifica();
            }
        }
        // A blank line separates one visit from the next.
        c.newLine();
        verifica();
    }
}

void Tfrmhistoricoconsultas::BitBtn2Click()
{
    m_paciente = seletor->nome();
    // The list is cleared even when no patient is chosen, so the report then prints headers and no
    // visits.
    m_visitas.clear();
    const QString codigo = seletor->codigo();
    if (!codigo.isEmpty()) {
        // Read once: the report's events run twice (the pages are counted first).
        const Sessao& s = sessao();
        // The end of the period is the session's date; if it cannot be read, today's date is used.
        QDate hoje = text::readDate(s.datasis);
        if (!hoje.isValid())
            hoje = QDate::currentDate();
        const QString medico = s.histrestrito == QLatin1String("S") ? s.usresp : QString();
        try {
            // Visits are read from a fixed start date in the code up to that end date, limited to
            // the user's own physician when restricted.
            m_visitas = historico::visitascomnotas(DM().bdqhm(), codigo, QDate(1980, 1, 1), hoje, medico);
        } catch (const db::DbError& e) {
            ui::mensagem(e.text(), ui::MessageKind::Error, this);
            return;
        }
    }
    // Set in the session before configurarelatorioa4 runs.
    sessao().orientacao = QStringLiteral("P");
    // rvpd and its callbacks are local, so configurarelatorioa4 must finish its work with them
    // before this method returns.
    print::Report rvpd;
    rvpd.onPageHeader = [this](print::Canvas& c) { cabecalho(c); };
    rvpd.onPrint = [this](print::Canvas& c) { corpo(c); };
    try {
        configurarelatorioa4(rvpd, this);
    } catch (const std::exception& e) {
        // Only exceptions from the report setup are caught here; database errors were handled
        // above.
        ui::mensagem(QString::fromUtf8(e.what()), ui::MessageKind::Error, this);
    }
}
