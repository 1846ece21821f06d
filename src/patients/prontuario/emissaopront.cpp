/*
 * A window that prints the patient-record forms for one stay, or the clinical care form (G) for
 * one patient. The number typed in ed_prontpac is looked up when the field is left, which fills
 * m_ficha and lb_nome. btimprimirClick prints only while a number is typed and lb_nome is not
 * empty, then clears both, so each print needs a new lookup. The label option (I) writes text
 * lines to LPT1. Every other option prints its sheets through folhas to a text file, a PDF file or
 * the printer, chosen by arquivotexto and arquivopdf.
 */
#include "patients/prontuario/emissaopront.h"
#include "platform/ui/limite.h"

#include "foundation/janelas.h"
#include "foundation/pesquisacodigo.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "patients/prontuario/folhasprontuario.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"
#include "platform/print/document.h"
#include "platform/print/textoutput.h"
#include "platform/ui/botao.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/grupos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const char* const kPrtAviso = "Não foi possível a Impressão,\nverifique a impressora e tente novamente !";

// Only digits are typed into the number fields; editing keys pass.
bool prtSoDigitos(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const QString t = k->text();
    // Keys with no text or a control character, such as backspace, tab or Enter, pass. Any other
    // character that is not a digit is swallowed, so "a" is dropped and "7" is typed.
    if (t.isEmpty() || t.at(0) < QChar(32))
        return false;
    return !QStringLiteral("1234567890").contains(t.at(0));
}

}  // namespace

Tfrmemissaopront::Tfrmemissaopront(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmemissaopront"));
    setWindowTitle(QStringLiteral("Emissão do Prontuário"));
    auto* raiz = new QVBoxLayout(this);

    auto* grupo = new QGroupBox(QStringLiteral("Selecione o Formulário Desejado"), this);
    auto* gl = new QGridLayout(grupo);
    ui::Colunas colunas(gl, 8);
    op_a = colunas.poe(ui::radio(grupo, "op_a", QStringLiteral("Termo de responsabilidade (A)")));
    op_b = colunas.poe(ui::radio(grupo, "op_b", QStringLiteral("Prontuário (B)")));
    op_H = colunas.poe(ui::radio(grupo, "op_H", QStringLiteral("Prontuário (H)")));
    op_c = colunas.poe(ui::radio(grupo, "op_c", QStringLiteral("Centro Cirúrgico (C)")));
    op_d = colunas.poe(ui::radio(grupo, "op_d", QStringLiteral("Medicamentos (D)")));
    op_e = colunas.poe(ui::radio(grupo, "op_e", QStringLiteral("Infecção Hospitalar (E)")));
    op_f = colunas.poe(ui::radio(grupo, "op_f", QStringLiteral("Nutrição (F)")));
    op_g = colunas.poe(ui::radio(grupo, "op_g", QStringLiteral("Atendimento Clínico (G)")));
    op_i = colunas.poe(ui::radio(grupo, "op_i", QStringLiteral("Etiqueta para Formulários (I)")));
    op_j = colunas.poe(ui::radio(grupo, "op_j", QStringLiteral("Alta de Pacientes (J)")));
    op_l = colunas.poe(ui::radio(grupo, "op_l", QStringLiteral("Clínica Médica  (A+B+C)")));
    op_m = colunas.poe(ui::radio(grupo, "op_m", QStringLiteral("Clínica Cirúrgica (A+B+C+D+E+F)")));
    op_n = colunas.poe(ui::radio(grupo, "op_n", QStringLiteral("Parto Normal (A+B+D+F)")));
    op_o = colunas.poe(ui::radio(grupo, "op_o", QStringLiteral("Cesariana (A+B+C+D+E+F)")));
    op_p = colunas.poe(ui::radio(grupo, "op_p", QStringLiteral("P.N. c/ Analgesia  (A+B+C+D+E+F)")));
    // Prontuário (H) is the option checked when the window opens.
    op_H->setChecked(true);
    raiz->addWidget(grupo);

    auto* g = new QGridLayout;
    auto* rcod = new QLabel(QStringLiteral("Código do Prontuário/Paciente"), this);
    ed_prontpac = new ui::Edit(this);
    ed_prontpac->setObjectName(QStringLiteral("ed_prontpac"));
    // Seven characters is the stay number's width. A patient number is brought to six in
    // ed_prontpacExit.
    ui::limitLength(ed_prontpac, 7);
    ed_prontpac->setSwallowEnter(true);
    ui::rotula(rcod, ed_prontpac);
    lb_nome = new QLabel(this);
    lb_nome->setObjectName(QStringLiteral("lb_nome"));
    g->addWidget(rcod, 0, 0);
    g->addWidget(ed_prontpac, 0, 1);
    g->addWidget(lb_nome, 0, 2);
    auto* rqt = new QLabel(QStringLiteral("Se, Etiqueta Informa a Quantidade"), this);
    ed_qtetiq = new ui::Edit(this);
    ed_qtetiq->setObjectName(QStringLiteral("ed_qtetiq"));
    ui::limitLength(ed_qtetiq, 2);
    ui::rotula(rqt, ed_qtetiq);
    g->addWidget(rqt, 1, 0);
    g->addWidget(ed_qtetiq, 1, 1);
    raiz->addLayout(g);

    auto* botoes = new QHBoxLayout;
    btconprt = ui::botao(this, "btconprt", QStringLiteral("&Consultar Prontuário"), botoes);
    btimprimir = ui::botao(this, "btimprimir", QStringLiteral("&Imprimir"), botoes);
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"), botoes);
    raiz->addLayout(botoes);
    // The lookup button works only when the TFrmconsultapront window is available.
    btconprt->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultapront")));

    ed_prontpac->installEventFilter(this);
    ed_qtetiq->installEventFilter(this);
    connect(ed_prontpac, &ui::Edit::exited, this, &Tfrmemissaopront::ed_prontpacExit);
    // A click in the number field empties it, so a new number is typed from the start.
    connect(ed_prontpac, &ui::Edit::clicked, ed_prontpac, &QLineEdit::clear);
    // Enter in the number field moves the focus to Imprimir.
    connect(ed_prontpac, &ui::Edit::enterPressed, this, [this] { btimprimir->setFocus(); });
    connect(btconprt, &QPushButton::clicked, this, &Tfrmemissaopront::btconprtClick);
    connect(btimprimir, &QPushButton::clicked, this, &Tfrmemissaopront::btimprimirClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmemissaopront::abertura()
{
    FormShow();
}

void Tfrmemissaopront::FormShow()
{
    lb_nome->clear();
    // For a session whose papel is "S", the focus is not placed on the number field.
    if (sessao().papel != QLatin1String("S"))
        ed_prontpac->setFocus();
}

bool Tfrmemissaopront::eventFilter(QObject* o, QEvent* e)
{
    // Returning true drops the key. Only the two number fields are filtered.
    if ((o == ed_prontpac || o == ed_qtetiq) && prtSoDigitos(e))
        return true;
    return QDialog::eventFilter(o, e);
}

void Tfrmemissaopront::ed_prontpacExit()
{
    const QString t = ed_prontpac->text().trimmed();
    if (t.isEmpty())
        return;
    const bool paciente = op_g->isChecked();
    // With option G checked the number is a patient's and is passed through zerosesquerda with
    // width 6. Otherwise it is a stay's, with width 7. The lookup uses the result.
    ed_prontpac->setText(zerosesquerda(t, paciente ? 6 : 7));
    bool achou = false;
    try {
        achou = paciente ? carregapaciente(ed_prontpac->text(), m_ficha) : carregaestadia(ed_prontpac->text(), m_ficha);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    if (!achou) {
        lb_nome->setText(QStringLiteral("Paciente não existe"));
        ed_prontpac->clear();
        // The focus moves to the lookup button so the stay can be searched instead.
        btconprt->setFocus();
        return;
    }
    // m_ficha now holds the record that folhas and pront_i print from.
    lb_nome->setText(m_ficha.nome);
    btimprimir->setFocus();
}

void Tfrmemissaopront::btconprtClick()
{
    // Closed without a choice, the lookup leaves the stay typed as it was.
    if (const std::optional<QString> pront = escolhenajanela(QStringLiteral("TFrmconsultapront"), {}, this))
        ed_prontpac->setText(*pront);
}

void Tfrmemissaopront::folhas(print::TextOutput& saida)
{
    const Sessao& s = sessao();
    FolhaProntuario f(m_ficha, saida);
    f.empresa = s.emprazao;
    f.usuario = s.uscodigo;
    f.nomeusuario = s.usnome;
    // City and state come from the workstation's settings and fall back to the company's values
    // held in the session.
    f.cidade = os::workstationSetting(QStringLiteral("prontuario/cidade"), s.empcidade).toString();
    f.uf = os::workstationSetting(QStringLiteral("prontuario/uf"), s.empuf).toString();
    // quebra is set for the combined options M, N, O and P, but not for L.
    f.quebra = op_m->isChecked() || op_n->isChecked() || op_o->isChecked() || op_p->isChecked();
    using Folha = void (*)(FolhaProntuario&);
    std::vector<Folha> lista;
    if (op_a->isChecked())
        lista = {folhapront::a};
    else if (op_b->isChecked())
        lista = {folhapront::b};
    else if (op_H->isChecked())
        lista = {folhapront::h};
    else if (op_c->isChecked())
        lista = {folhapront::c};
    else if (op_d->isChecked())
        lista = {folhapront::d};
    else if (op_e->isChecked())
        lista = {folhapront::e};
    else if (op_f->isChecked())
        lista = {folhapront::f};
    else if (op_g->isChecked())
        lista = {folhapront::g};
    else if (op_j->isChecked())
        lista = {folhapront::j};
    else if (op_l->isChecked())
        lista = {folhapront::a, folhapront::b, folhapront::c};
    else if (op_n->isChecked())
        lista = {folhapront::a, folhapront::b, folhapront::c, folhapront::d, folhapront::f};
    else if (op_m->isChecked() || op_o->isChecked() || op_p->isChecked())
        lista = {folhapront::a, folhapront::b, folhapront::c, folhapront::d, folhapront::e, folhapront::f};
    for (Folha folha : lista)
        folha(f);
}

bool Tfrmemissaopront::pront_i()
{
    // Labels always go to LPT1. A port that is not ready shows the printer message, and nothing is
    // written.
    const QString porta = QStringLiteral("LPT1");
    if (!print::portReady(porta)) {
        ui::mensagem(QString::fromUtf8(kPrtAviso), ui::MessageKind::Warning, this);
        return false;
    }
    // The field takes at most two digits, so the quantity is 0 to 99. btimprimirClick has already
    // refused an empty field.
    const int quantidade = ed_qtetiq->text().trimmed().toInt();
    const QStringList linhas = linhasetiquetas(m_ficha, sessao().prm47.trimmed(), quantidade, sessao().uscodigo);
    print::TextOutput saida = print::TextOutput::toPort(porta);
    for (const QString& l : linhas)
        saida.writeLine(l);
    // The close result decides the outcome. False makes btimprimirClick return before clearing the
    // number.
    return saida.close();
}

void Tfrmemissaopront::btimprimirClick()
{
    // With no number typed, the click does nothing and shows no message.
    if (ed_prontpac->text().trimmed().isEmpty())
        return;
    // An empty name means no lookup has run since the window opened or since the last print. The
    // focus goes back to the number field.
    if (lb_nome->text().isEmpty()) {
        ed_prontpac->setFocus();
        return;
    }
    if (op_i->isChecked()) {
        if (ed_qtetiq->text().trimmed().isEmpty()) {
            ui::mensagem(QStringLiteral("Informe a quantidade de etiquetas !"), ui::MessageKind::Warning, this);
            ed_qtetiq->setFocus();
            return;
        }
        if (!pront_i())
            return;
    } else {
        // A set arquivotexto takes precedence over arquivopdf. The text file is written without
        // any printer check.
        if (!arquivotexto.isEmpty()) {
            print::TextOutput saida = print::TextOutput::toFile(arquivotexto);
            folhas(saida);
            saida.close();
        } else {
            // With neither file set, a printer must exist before anything is built.
            if (arquivopdf.isEmpty() && !print::hasPrinter()) {
                ui::mensagem(QString::fromUtf8(kPrtAviso), ui::MessageKind::Warning, this);
                return;
            }
            // A PDF device is used when arquivopdf is set. Otherwise the default text device is
            // used.
            auto dispositivo = arquivopdf.isEmpty()
                                   ? std::make_unique<print::TextDevice>()
                                   : std::make_unique<print::TextDevice>(print::TextDevice::pdf(arquivopdf));
            dispositivo->setTitle(windowTitle());
            print::TextOutput saida = print::TextOutput::toDevice(std::move(dispositivo));
            // Courier New is a fixed-width font, so the sheets' text columns line up.
            saida.setFamily(QStringLiteral("courier new"));
            folhas(saida);
            saida.close();
        }
    }
    // The next print needs a number again.
    ed_prontpac->clear();
    // Clearing the name as well makes the next print wait for a new lookup. The clearing runs
    // after text, PDF or printer output regardless of the close result.
    lb_nome->clear();
}
