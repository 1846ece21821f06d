/*
 * Prints forms of one ambulatory account chosen by its six-character attendance code: a label, a
 * receipt, physician or invoice sheets, a SUS guide, an insurer guide back, an attendance record,
 * or the whole account. Leaving the code field opens the account into m_conta and shows the
 * patient name. btimprimirClick reopens the account if the code changed, fills m_conta's print
 * settings and asks it for the chosen form's text. Labels, SUS guides and guide backs go to the
 * selected port; every other form goes through imprime to a preview file, the port or a paged
 * output. m_conta is closed after each print.
 */
#include "accounts/emctaamb.h"
#include "platform/ui/limite.h"

#include "accounts/regras/consultacontas.h"
#include "accounts/saidaconta.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/visualtx.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"
#include "platform/print/textoutput.h"
#include "platform/ui/botao.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/grupos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

// Shown only when the chosen port fails the readiness check in imprimeporta.
const char* const kAvisoImpressora = "Não foi possível a Impressão,\nverifique a impressora e tente novamente !";

// Only digits are typed into the numeric fields; editing keys pass.
bool somentedigitos(QEvent* e)
{
    // Same rule as the receipt window: printable non-digits are swallowed, while control keys,
    // Backspace and Delete pass.
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const QString t = k->text();
    if (t.isEmpty() || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete || t.at(0) < QChar(32))
        return false;
    return !t.at(0).isDigit();
}

}  // namespace

// Collects the key names, not their values, under the portas group of the workstation INI file,
// upper-cased; a missing group gives an empty list.
QStringList portasconfiguradas()
{
    QSettings ini(os::workstationSettingsPath(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("portas"));
    QStringList portas;
    for (const QString& k : ini.childKeys())
        portas << k.toUpper();
    return portas;
}

Tfrmemissaocontaambulatorial::Tfrmemissaocontaambulatorial(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmemissaocontaambulatorial"));
    setWindowTitle(QStringLiteral("Emissão da Conta Ambulatorial"));
    // Only a title bar is requested, so the frame offers no close button and the window is left
    // through Sair.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    auto* rconta = new QLabel(QStringLiteral("Código do Atendimento"), this);
    ed_prontpac = new ui::Edit(this);
    ed_prontpac->setObjectName(QStringLiteral("ed_prontpac"));
    ui::limitLength(ed_prontpac, 6);
    ed_prontpac->setSwallowEnter(true);
    ui::rotula(rconta, ed_prontpac);
    lb_nome = new QLabel(this);
    lb_nome->setObjectName(QStringLiteral("lb_nome"));
    topo->addWidget(rconta, 0, 0);
    topo->addWidget(ed_prontpac, 0, 1);
    topo->addWidget(lb_nome, 0, 2);
    auto* rqt = new QLabel(QStringLiteral("Se, Etiqueta ou conta(completo), Informe a Quantidade"), this);
    ed_qtetiq = new ui::Edit(this);
    ed_qtetiq->setObjectName(QStringLiteral("ed_qtetiq"));
    // Two characters plus the digit filter keep the quantity between 0 and 99.
    ui::limitLength(ed_qtetiq, 2);
    ed_qtetiq->setText(QStringLiteral("1"));
    ui::rotula(rqt, ed_qtetiq);
    topo->addWidget(rqt, 1, 0, 1, 2);
    topo->addWidget(ed_qtetiq, 1, 2);
    raiz->addLayout(topo);

    auto* grupo = new QGroupBox(QStringLiteral("Selecione o Formulário Desejado"), this);
    auto* gl = new QGridLayout(grupo);
    ui::Colunas colunas(gl, 7);
    op_A = colunas.poe(ui::radio(grupo, "op_A", QStringLiteral("Toda a Conta (Completo)")));
    op_S = colunas.poe(ui::radio(grupo, "op_S", QStringLiteral("Toda a Conta (Sem PLAMTA)")));
    op_g = colunas.poe(ui::radio(grupo, "op_g", QStringLiteral("Etiqueta")));
    op_m = colunas.poe(ui::radio(grupo, "op_m", QStringLiteral("Comprovante")));
    op_e = colunas.poe(ui::radio(grupo, "op_e", QStringLiteral("Somente Folha  dos Médicos (PLAMTA)")));
    op_f = colunas.poe(ui::radio(grupo, "op_f", QStringLiteral("Somente folha da Fatura (PLAMTA)")));
    op_h = colunas.poe(ui::radio(grupo, "op_h", QStringLiteral("Guia de Atendimento SUS")));
    op_J = colunas.poe(ui::radio(grupo, "op_J", QStringLiteral("Verso da Guia do Convênio")));
    op_L = colunas.poe(ui::radio(grupo, "op_L", QStringLiteral("Guia Servico frente Unimed")));
    RadioButton2 = colunas.poe(ui::radio(grupo, "RadioButton2", QStringLiteral("Guia Servico Verso Unimed")));
    op_N = colunas.poe(ui::radio(grupo, "op_N", QStringLiteral("Guia Atend. Urg. Frente Unimed")));
    op_O = colunas.poe(ui::radio(grupo, "op_O", QStringLiteral("Guia Atend. Urg. Verso Unimed")));
    op_P = colunas.poe(ui::radio(grupo, "op_P", QStringLiteral("Guia Atend. Frente Hapvida")));
    op_R = colunas.poe(ui::radio(grupo, "op_R", QStringLiteral("Ficha de Atendimento")));
    // Forms without a sheet: shown, not chosen.
    for (auto* r : {op_L, RadioButton2, op_N, op_O, op_P})
        r->setEnabled(false);
    // The label is the default form.
    op_g->setChecked(true);
    raiz->addWidget(grupo);

    auto* gimp = new QGroupBox(QStringLiteral("Escolha a Impressora"), this);
    auto* il = new QVBoxLayout(gimp);
    imps = new QComboBox(gimp);
    imps->setObjectName(QStringLiteral("imps"));
    // The combo is editable, so a port missing from the settings can be typed; both print paths
    // read its current text.
    imps->setEditable(true);
    imps->setAccessibleName(QStringLiteral("Escolha a Impressora"));
    il->addWidget(imps);
    raiz->addWidget(gimp);

    op_visualizar = new QCheckBox(QStringLiteral("Visualizar Conta"), this);
    op_visualizar->setObjectName(QStringLiteral("op_visualizar"));
    op_imp = new QCheckBox(QStringLiteral("Impressora Matricial"), this);
    op_imp->setObjectName(QStringLiteral("op_imp"));
    op_imp->setChecked(true);
    op_vlmed = new QCheckBox(QStringLiteral("Na folha de Tx/Sv incluir Vlr. Medicamento ?"), this);
    op_vlmed->setObjectName(QStringLiteral("op_vlmed"));
    op_vlmed->setChecked(true);
    for (auto* c : {op_visualizar, op_imp, op_vlmed})
        raiz->addWidget(c);

    auto* botoes = new QHBoxLayout;
    BitBtn2 = ui::botao(this, "BitBtn2", QStringLiteral("&Consultar Contas Ambulatoriais"), botoes);
    btconpac = ui::botao(this, "btconpac", QStringLiteral("Consultar &Paciente"), botoes);
    BitBtn1 = ui::botao(this, "BitBtn1", QStringLiteral("&Emissão do Recibo"), botoes);
    btimprimir = ui::botao(this, "btimprimir", QStringLiteral("&Imprimir"), botoes);
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"), botoes);
    raiz->addLayout(botoes);
    // Each button is enabled only when janeladisponivel reports its window.
    BitBtn2->setEnabled(janeladisponivel(QStringLiteral("Tfrmconsultacontaambulatorio")));
    btconpac->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultapac")));
    BitBtn1->setEnabled(janeladisponivel(QStringLiteral("Tfrmrecibo")));

    ed_prontpac->installEventFilter(this);
    ed_qtetiq->installEventFilter(this);
    connect(ed_prontpac, &ui::Edit::exited, this, &Tfrmemissaocontaambulatorial::ed_prontpacExit);
    connect(ed_prontpac, &ui::Edit::enterPressed, this, [this] { ui::Navigator::move(ed_prontpac, true); });
    // A click in the code field empties it, ready for a new code.
    connect(ed_prontpac, &ui::Edit::clicked, ed_prontpac, &QLineEdit::clear);
    connect(btimprimir, &QPushButton::clicked, this, &Tfrmemissaocontaambulatorial::btimprimirClick);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmemissaocontaambulatorial::BitBtn2Click);
    connect(btconpac, &QPushButton::clicked, this, &Tfrmemissaocontaambulatorial::btconpacClick);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmemissaocontaambulatorial::BitBtn1Click);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmemissaocontaambulatorial::abertura()
{
    FormShow();
}

void Tfrmemissaocontaambulatorial::FormShow()
{
    imps->clear();
    const QStringList portas = portasconfiguradas();
    imps->addItems(portas);
    // With fewer than two configured ports the default is LPT1; otherwise the second listed port
    // is preselected, so ports LPT1 and LPT2 give LPT2.
    imps->setEditText(portas.size() < 2 ? QStringLiteral("LPT1") : portas.at(1));
    lb_nome->clear();
    ed_prontpac->setFocus();
}

bool Tfrmemissaocontaambulatorial::eventFilter(QObject* o, QEvent* e)
{
    if ((o == ed_prontpac || o == ed_qtetiq) && somentedigitos(e))
        return true;
    return QDialog::eventFilter(o, e);
}

void Tfrmemissaocontaambulatorial::ed_prontpacExit()
{
    // An empty code changes nothing, so tabbing through without typing runs no lookup.
    const QString t = ed_prontpac->text().trimmed();
    if (t.isEmpty())
        return;
    // The code goes through zerosesquerda at width six and is written back, the same form
    // btimprimirClick compares with m_conta.codigo().
    const QString codigo = zerosesquerda(t, 6);
    ed_prontpac->setText(codigo);
    bool achou = false;
    try {
        // If abre throws, achou stays false, so the user sees the error and then "Conta não
        // existe".
        achou = m_conta.abre(codigo);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    if (!achou) {
        lb_nome->setText(QStringLiteral("Conta não existe"));
        ed_prontpac->clear();
        return;
    }
    // The name is set to a fixed width of 30 by espacosdireita; btimprimirClick copies this label
    // text into m_conta.nome, so the width carries into the forms.
    lb_nome->setText(espacosdireita(m_conta.campo(QStringLiteral("pc_nome")), 30));
}

void Tfrmemissaocontaambulatorial::imprimeporta(const TextoConta& texto)
{
    const QString porta = imps->currentText().trimmed();
    // A port that fails portReady gets the warning, and nothing is sent.
    if (!print::portReady(porta)) {
        ui::mensagem(QString::fromUtf8(kAvisoImpressora), ui::MessageKind::Warning, this);
        return;
    }
    print::TextOutput saida = saidaportaconta(porta);
    enviaconta(texto, saida);
    saida.close();
}

bool Tfrmemissaocontaambulatorial::imprime(const TextoConta& texto)
{
    // Exactly one output is built: the preview file conta.txt in the current directory, with
    // control codes only when the matrix option is checked; the chosen port; or a paged output
    // into arquivopdf.
    std::optional<print::TextOutput> saida;
    if (op_visualizar->isChecked()) {
        saida.emplace(print::TextOutput::toFile(QDir::current().filePath(QStringLiteral("conta.txt"))));
        saida->setControlCodes(op_imp->isChecked());
    } else if (op_imp->isChecked()) {
        const QString porta = imps->currentText().trimmed();
        // No readiness test here: a port that refuses the job tells the user, and the text is kept
        // in the port's spool file.
        saida.emplace(saidaportaconta(porta));
    } else {
        saida.emplace(saidapaginaconta(arquivopdf, 12, 8));
    }
    enviaconta(texto, *saida);
    // The result of close() tells btimprimirClick whether the preview file can be shown.
    return saida->close();
}

void Tfrmemissaocontaambulatorial::btimprimirClick()
{
    // With no code typed, nothing is printed and no message is shown.
    if (ed_prontpac->text().trimmed().isEmpty())
        return;
    // The account is reopened when none is open or the field now names another one, for example a
    // new code typed without leaving the field; if that lookup fails, printing stops.
    if (!m_conta.aberta() || m_conta.codigo() != zerosesquerda(ed_prontpac->text(), 6)) {
        ed_prontpacExit();
        if (!m_conta.aberta() || ed_prontpac->text().trimmed().isEmpty())
            return;
    }
    // Only the whole account and the label read the quantity; the other forms ignore the field
    // even when it is empty.
    const bool usaquantidade = op_A->isChecked() || op_g->isChecked();
    int quantidade = 0;
    if (usaquantidade) {
        const auto q = leinteiro(ed_qtetiq->text().trimmed());
        // Empty or unreadable text stops the print with inteiroinvalido's message; zero passes,
        // and for the whole account the copy loop then runs no times.
        if (!q) {
            ui::mensagem(inteiroinvalido(ed_qtetiq->text()), ui::MessageKind::Error, this);
            return;
        }
        quantidade = *q;
    }
    m_conta.matricial = op_imp->isChecked();
    m_conta.nome = lb_nome->text();
    // The billing city comes from the workstation setting contas/cidadefatura; without it, the
    // session city is used, with "/UF" appended when a state is set, so Natal and RN give
    // "Natal/RN", and with no state just the city.
    m_conta.cidadefatura =
        os::workstationSetting(QStringLiteral("contas/cidadefatura"),
                               sessao().empcidade.trimmed() + (sessao().empuf.trimmed().isEmpty()
                                                                   ? QString()
                                                                   : QStringLiteral("/") + sessao().empuf.trimmed()))
            .toString();
    m_conta.hoje = QDate::currentDate();
    bool previa = false;
    try {
        TextoConta texto;
        // Label, SUS guide and guide back go straight to the selected port through its readiness
        // check, never to preview or paged output.
        if (op_g->isChecked()) {
            m_conta.conta_G(texto, quantidade);
            imprimeporta(texto);
        } else if (op_h->isChecked()) {
            m_conta.conta_H(texto);
            imprimeporta(texto);
        } else if (op_J->isChecked()) {
            m_conta.conta_J(texto);
            imprimeporta(texto);
        } else {
            if (op_e->isChecked())
                m_conta.conta_E(texto);
            else if (op_f->isChecked())
                m_conta.conta_F(texto);
            else if (op_m->isChecked())
                m_conta.conta_M(texto);
            else if (op_R->isChecked())
                m_conta.conta_R(texto);
            else if (op_A->isChecked()) {
                // Every copy reads the account again.
                const QString codigo = m_conta.codigo();
                // Each pass reopens the account by the saved code and appends the physician sheet
                // and then the account to the same texto, so a quantity of 2 gives E, C, E, C in
                // one job; a failed reopen keeps the copies already appended.
                for (int i = 0; i < quantidade; ++i) {
                    if (!m_conta.abre(codigo))
                        break;
                    m_conta.conta_E(texto);
                    m_conta.conta_C(texto);
                }
            } else if (op_S->isChecked()) {
                m_conta.conta_C(texto);
            }
            // The preview is shown only when it was requested and the file output closed
            // successfully.
            previa = imprime(texto) && op_visualizar->isChecked();
        }
    } catch (const db::DbError& e) {
        // A database error skips the printing but still closes the account and clears the field
        // below.
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    // The account is closed after every print, which is why btimprimirClick checks aberta() and
    // reopens before the next one.
    m_conta.fecha();
    if (previa) {
        // The viewer reads the conta.txt that imprime wrote; it is shown maximized, with company,
        // system and report labels set by their object names.
        Tfrmvisualizatexto v(this);
        v.setWindowState(v.windowState() | Qt::WindowMaximized);
        definetexto(v, QStringLiteral("lb_empresa"), sessao().emprazao);
        definetexto(v, QStringLiteral("lb_sistema"), sessao().nmsistema);
        definetexto(v, QStringLiteral("lb_relatorio"), QStringLiteral("Emissão da Conta Ambulatorial"));
        if (v.carregaarquivo(QDir::current().filePath(QStringLiteral("conta.txt"))))
            ui::executa(v);
    }
    ed_prontpac->clear();
    ed_prontpac->setFocus();
}

void Tfrmemissaocontaambulatorial::BitBtn2Click()
{
    executajanela(QStringLiteral("Tfrmconsultacontaambulatorio"), {}, this);
}

void Tfrmemissaocontaambulatorial::btconpacClick()
{
    // The chosen patient's newest account is the one the user most likely wants.
    const QString antes = sessao().retcodigo;
    // retcodigo is the session slot the patient lookup fills; it is cleared so an old code is not
    // taken as a choice, and restored when nothing is chosen.
    sessao().retcodigo.clear();
    if (executajanela(QStringLiteral("TFrmconsultapac"), {}, this) && !sessao().retcodigo.trimmed().isEmpty()) {
        QString conta;
        try {
            // The patient code goes through zerosesquerda at width six before the newest account
            // is requested.
            conta = contasamb::ultimaconta(zerosesquerda(sessao().retcodigo, 6));
        } catch (const db::DbError& e) {
            ui::mensagem(e.text(), ui::MessageKind::Error, this);
        }
        // A database error and a patient without accounts both end here, showing "Conta não
        // existe".
        if (conta.isEmpty()) {
            lb_nome->setText(QStringLiteral("Conta não existe"));
            ed_prontpac->clear();
        } else {
            ed_prontpac->setText(conta);
            // Runs the same open as leaving the field, so m_conta and the name label follow the
            // found account.
            ed_prontpacExit();
        }
    } else {
        sessao().retcodigo = antes;
    }
    ed_prontpac->setFocus();
}

void Tfrmemissaocontaambulatorial::BitBtn1Click() { executajanela(QStringLiteral("Tfrmrecibo"), {}, this); }
