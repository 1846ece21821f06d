/*
 * Builds the stay-account window and drives one print run. Typing or looking up a chart number
 * pads it to seven characters and loads it into `m_conta`. "&Imprimir" reloads the stay when the
 * field no longer matches it. The TISS forms go to a report set-up; every other form first copies
 * the window's options into `m_conta`. It then collects the chosen form's sheets, once per copy,
 * into one `TextoConta` and sends that to a single output. When the output is a preview file, its
 * name goes into the session before the preview window is built. `m_conta` and `arquivoprevia` are
 * the state the handlers share.
 */
#include "accounts/internacao/emiconta.h"
#include "platform/ui/limite.h"

#include "accounts/emctaamb.h"
#include "accounts/internacao/tissinternacao.h"
#include "accounts/saidaconta.h"
#include "foundation/janelas.h"
#include "foundation/pesquisacodigo.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/relatorio.h"
#include "foundation/visualiz.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"
#include "platform/print/report.h"
#include "platform/print/textoutput.h"
#include "platform/ui/botao.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/grupos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A preview file of its own in the working folder, named from the clock (DDMMhhmm.ss).
QString emic_nomeprevia()
{
    // Starts from the clock-based name and tries base, base_1, base_2 and so on until no file of
    // that name exists. The check uses the current folder, which is where `envia` creates the
    // file.
    const QString base = nometemporario();
    QString nome = base;
    for (int n = 1; QFile::exists(QDir::current().filePath(nome)); ++n)
        nome = base + QLatin1Char('_') + QString::number(n);
    return nome;
}

}  // namespace

Tfrmemissaoconta::Tfrmemissaoconta(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmemissaoconta"));
    setWindowTitle(QStringLiteral("Emissão da Conta"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    auto* rpront = new QLabel(QStringLiteral("Código do Prontuário"), this);
    ed_prontpac = new ui::Edit(this);
    ed_prontpac->setObjectName(QStringLiteral("ed_prontpac"));
    // Seven characters matches the padding `ed_prontpacExit` applies and the comparison in
    // `btimprimirClick`.
    ui::limitLength(ed_prontpac, 7);
    ed_prontpac->setSwallowEnter(true);
    ui::rotula(rpront, ed_prontpac);
    lb_nome = new QLabel(this);
    lb_nome->setObjectName(QStringLiteral("lb_nome"));
    btconprt = new QPushButton(QStringLiteral("&Consultar Prontuário"), this);
    btconprt->setObjectName(QStringLiteral("btconprt"));
    btconprt->setAutoDefault(false);
    topo->addWidget(rpront, 0, 0);
    topo->addWidget(ed_prontpac, 0, 1);
    topo->addWidget(lb_nome, 0, 2);
    topo->addWidget(btconprt, 0, 3);
    lbccusto = new QLabel(QStringLiteral("Código do Centro de Custo (branco para todos)"), this);
    lbccusto->setObjectName(QStringLiteral("lbccusto"));
    ed_ccusto = new ui::CodeField(this);
    ed_ccusto->setObjectName(QStringLiteral("ed_ccusto"));
    ui::limitLength(ed_ccusto, 2);
    ed_ccusto->setSwallowEnter(true);
    ui::rotula(lbccusto, ed_ccusto);
    pesqccusto = new QToolButton(this);
    pesqccusto->setObjectName(QStringLiteral("pesqccusto"));
    pesqccusto->setText(QStringLiteral("&1"));
    lb_cc = new QLabel(this);
    lb_cc->setObjectName(QStringLiteral("lb_cc"));
    // The reader answers with the trimmed cost-centre name, or nullopt for an unknown code;
    // nullopt is the case the `setMissing` text is for.
    ed_ccusto->setCodeWidth(2)
        .setReader([](const QString& c) -> std::optional<QString> {
            if (const auto nome = cadastro::nomecentrocusto(c))
                return nome->trimmed();
            return std::nullopt;
        })
        .setMissing(QStringLiteral("C.Custo não existe"))
        .setNameTarget(lb_cc);
    topo->addWidget(lbccusto, 1, 0);
    topo->addWidget(ed_ccusto, 1, 1);
    topo->addWidget(pesqccusto, 1, 2);
    topo->addWidget(lb_cc, 1, 3);
    raiz->addLayout(topo);

    gbformulario = new QGroupBox(QStringLiteral("Selecione o Formulário Desejado"), this);
    gbformulario->setObjectName(QStringLiteral("gbformulario"));
    auto* gl = new QGridLayout(gbformulario);
    ui::Colunas formulario(gl, 6);
    op_a = formulario.poe(ui::radio(gbformulario, "op_a", QStringLiteral("Toda a Conta (modelo 01)")));
    op_a1 = formulario.poe(ui::radio(gbformulario, "op_a1", QStringLiteral("Toda a Conta (modelo 01) s/ parte Med.")));
    op_J = formulario.poe(ui::radio(gbformulario, "op_J", QStringLiteral("Toda a Conta (modelo 02)")));
    op_M = formulario.poe(ui::radio(gbformulario, "op_M", QStringLiteral("Toda a Conta Por Centro de custo")));
    op_M1 = formulario.poe(ui::radio(gbformulario, "op_M1", QStringLiteral("Toda a Conta Por C.C. sem PLAMTA")));
    op_c = formulario.poe(ui::radio(gbformulario, "op_c", QStringLiteral("Somente Taxas e Serviços")));
    op_d = formulario.poe(ui::radio(gbformulario, "op_d", QStringLiteral("Somente Medicação")));
    op_e = formulario.poe(ui::radio(gbformulario, "op_e", QStringLiteral("Somente folha dos Médicos (PLAMTA)")));
    op_s = formulario.poe(ui::radio(gbformulario, "op_s", QStringLiteral("Somente SADT")));
    op_resumo = formulario.poe(ui::radio(gbformulario, "op_resumo", QStringLiteral("Resumo da Internação TISS")));
    op_goutras = formulario.poe(ui::radio(gbformulario, "op_goutras", QStringLiteral("Guia Outras Despesas TISS")));
    // The form, payer and check-box defaults set here are what the first run uses if the user
    // changes nothing. Here that means the per-cost-centre form and `Pagador::SemParticular`, with
    // medication value and gas-therapy hours on.
    op_M->setChecked(true);
    raiz->addWidget(gbformulario);

    gbtesouraria = new QGroupBox(QStringLiteral("Informações da Tesouraria"), this);
    gbtesouraria->setObjectName(QStringLiteral("gbtesouraria"));
    auto* tl = new QGridLayout(gbtesouraria);
    ui::Colunas tesouraria(tl, 3);
    op_excluir = tesouraria.poe(ui::radio(gbtesouraria, "op_excluir", QStringLiteral("Não Incluir o Particular")));
    op_incluir = tesouraria.poe(ui::radio(gbtesouraria, "op_incluir", QStringLiteral("Incluir o Particular")));
    op_somente = tesouraria.poe(ui::radio(gbtesouraria, "op_somente", QStringLiteral("Somente o Particular")));
    op_excluir->setChecked(true);
    raiz->addWidget(gbtesouraria);

    gbimpressora = new QGroupBox(QStringLiteral("Escolha a Impressora"), this);
    gbimpressora->setObjectName(QStringLiteral("gbimpressora"));
    auto* il = new QVBoxLayout(gbimpressora);
    imps = new QComboBox(gbimpressora);
    imps->setObjectName(QStringLiteral("imps"));
    imps->setEditable(true);
    imps->setAccessibleName(QStringLiteral("Escolha a Impressora"));
    il->addWidget(imps);
    raiz->addWidget(gbimpressora);

    op_visualizar = ui::marca(this, "op_visualizar", QStringLiteral("Visualizar Conta"), raiz);
    op_imp = ui::marca(this, "op_imp", QStringLiteral("Impressora Matricial"), raiz);
    op_vias = ui::marca(this, "op_vias", QStringLiteral("Duas vias"), raiz);
    op_vias3 = ui::marca(this, "op_vias3", QStringLiteral("Três vias "), raiz);
    op_vlmed = ui::marca(this, "op_vlmed", QStringLiteral("Na folha de Tx/Sv incluir Vlr. Medicamento ?"), raiz);
    op_vlmed->setChecked(true);
    op_gaso = ui::marca(this, "op_gaso", QStringLiteral("Gasoterapia em horas?"), raiz);
    op_gaso->setChecked(true);
    op_simula = ui::marca(this, "op_simula", QStringLiteral("Simular Alta"), raiz);
    op_plante = ui::marca(this, "op_plante", QStringLiteral("Incluir folha do PLANTE"), raiz);

    auto* botoes = new QHBoxLayout;
    btimprimir = ui::botao(this, "btimprimir", QStringLiteral("&Imprimir"), botoes);
    BitBtn1 = ui::botao(this, "BitBtn1", QStringLiteral("&Emissão do Recibo"), botoes);
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"), botoes);
    raiz->addLayout(botoes);
    // Each lookup or receipt button is enabled only when its target window is available to this
    // session.
    btconprt->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultapront")));
    pesqccusto->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultacc")));
    BitBtn1->setEnabled(janeladisponivel(QStringLiteral("Tfrmrecibo")));

    connect(ed_prontpac, &ui::Edit::exited, this, &Tfrmemissaoconta::ed_prontpacExit);
    connect(ed_prontpac, &ui::Edit::enterPressed, this, [this] { btimprimir->setFocus(); });
    connect(ed_ccusto, &ui::Edit::enterPressed, this, [this] { btimprimir->setFocus(); });
    connect(op_simula, &QCheckBox::clicked, this, [this] { ed_prontpac->setFocus(); });
    connect(btconprt, &QPushButton::clicked, this, &Tfrmemissaoconta::btconprtClick);
    connect(pesqccusto, &QToolButton::clicked, this, &Tfrmemissaoconta::pesqccustoClick);
    connect(btimprimir, &QPushButton::clicked, this, &Tfrmemissaoconta::btimprimirClick);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmemissaoconta::BitBtn1Click);
    // The loaded stay is closed before the dialog is rejected, so leaving never keeps it open.
    connect(btsair, &QPushButton::clicked, this, [this] {
        m_conta.fecha();
        reject();
    });
}

void Tfrmemissaoconta::abertura()
{
    FormShow();
}

void Tfrmemissaoconta::FormShow()
{
    // Ports only (estacao.ini [portas]): a port name, never a path, goes to the printer.
    imps->clear();
    // The combo box is editable, so "LPT1" shows as the text even when the configured list does
    // not contain it.
    imps->addItems(portasconfiguradas());
    imps->setEditText(QStringLiteral("LPT1"));
    lb_cc->clear();
    lb_nome->clear();
    ed_prontpac->setFocus();
}

void Tfrmemissaoconta::ed_prontpacExit()
{
    const QString t = ed_prontpac->text().trimmed();
    // A blank field leaves whatever stay was loaded before untouched.
    if (t.isEmpty())
        return;
    const QString codigo = zerosesquerda(t, 7);
    ed_prontpac->setText(codigo);
    bool achou = false;
    // A database error is shown and leaves `achou` false, so the stay is treated as not found and
    // the field is cleared.
    try {
        achou = m_conta.abre(codigo, op_simula->isChecked());
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    if (!achou) {
        lb_nome->setText(QStringLiteral("Prontuário não existe"));
        ed_prontpac->clear();
        return;
    }
    // This padded label text is later copied into `m_conta.nome`, which the variant-1 header
    // prints instead of `pc_nome`.
    lb_nome->setText(espacosdireita(m_conta.campo(QStringLiteral("pc_nome")), 30));
}

void Tfrmemissaoconta::btconprtClick()
{
    // A lookup closed without a choice leaves the field as it was.
    if (const std::optional<QString> c = escolhenajanela(QStringLiteral("TFrmconsultapront"), {}, this))
        ed_prontpac->setText(*c);
    ed_prontpac->setFocus();
}

void Tfrmemissaoconta::pesqccustoClick()
{
    if (const std::optional<QString> c = escolhenajanela(QStringLiteral("TFrmconsultacc"), {}, this))
        ed_ccusto->setText(*c);
    ed_ccusto->setFocus();
}

// The radio buttons are exclusive, so exactly one branch runs. For example, "Toda a Conta (modelo
// 02)" (`op_J`) yields C1, D3, SADT, E and, when asked, the PLANTE sheet. `op_M1` yields C1, D2
// and SADT but no E sheet. A TISS option matches no branch and adds nothing.
void Tfrmemissaoconta::imprimeformulario(TextoConta& texto)
{
    if (op_a->isChecked() || op_a1->isChecked()) {
        m_conta.conta_C(texto);
        if (op_a->isChecked()) {
            m_conta.conta_E(texto);
            if (op_plante->isChecked())
                m_conta.conta_plante(texto);
        }
    } else if (op_J->isChecked() || op_M->isChecked() || op_M1->isChecked()) {
        m_conta.conta_C1(texto);
        if (op_J->isChecked())
            m_conta.conta_D3(texto);
        else
            m_conta.conta_D2(texto);
        m_conta.folhasadt(texto);
        if (!op_M1->isChecked()) {
            m_conta.conta_E(texto);
            if (op_plante->isChecked())
                m_conta.conta_plante(texto);
        }
    } else if (op_c->isChecked()) {
        m_conta.conta_C1(texto);
    } else if (op_d->isChecked()) {
        m_conta.conta_D2(texto);
    } else if (op_e->isChecked()) {
        m_conta.conta_E(texto);
    } else if (op_s->isChecked()) {
        m_conta.folhasadt(texto);
    }
}

bool Tfrmemissaoconta::envia(const TextoConta& texto)
{
    // Preview takes precedence over the dot-matrix port. In a preview, `op_imp` only decides
    // whether printer control codes are written into the file.
    std::optional<print::TextOutput> saida;
    if (op_visualizar->isChecked()) {
        arquivoprevia = QDir::current().filePath(emic_nomeprevia());
        saida.emplace(print::TextOutput::toFile(arquivoprevia));
        saida->setControlCodes(op_imp->isChecked());
    } else if (op_imp->isChecked()) {
        saida.emplace(saidaportaconta(imps->currentText().trimmed()));
    } else {
        // A form with nothing to print sends no blank sheet to the printer.
        if (!texto.temtexto())
            return false;
        saida.emplace(saidapaginaconta(arquivopdf, 12, 8));
    }
    enviaconta(texto, *saida);
    // The result is the output's close result, and it is false at once for the empty
    // default-printer case.
    return saida->close();
}

void Tfrmemissaoconta::btimprimirClick()
{
    // `linhaspadrao` increments `pagina` before printing it, so this reset makes every run start
    // at page 001.
    m_conta.pagina = 0;
    if (ed_prontpac->text().trimmed().isEmpty())
        return;
    // The stay is reloaded when none is open or when the field was edited to another chart after
    // the last lookup. A field left blank by the reload means the chart was not found.
    if (!m_conta.aberta() || m_conta.prontuario() != zerosesquerda(ed_prontpac->text(), 7)) {
        ed_prontpacExit();
        if (!m_conta.aberta() || ed_prontpac->text().trimmed().isEmpty())
            return;
    }
    // The TISS branch returns before the copy count, payer, cost centre and other options are
    // copied, so none of them affects these forms.
    if (op_resumo->isChecked() || op_goutras->isChecked()) {
        // The TISS forms go through the report set-up; the stay field keeps its value.
        sessao().orientacao = QStringLiteral("P");
        print::Report relatorio;
        relatorio.setTitle(windowTitle());
        TissInternacao forma(m_conta, op_resumo->isChecked() ? TissInternacao::Forma::Resumo
                                                             : TissInternacao::Forma::OutrasDespesas);
        forma.monta(relatorio);
        try {
            configurarelatorioa4(relatorio, this);
        } catch (const db::DbError& e) {
            ui::mensagem(e.text(), ui::MessageKind::Error, this);
        }
        return;
    }

    // These fields must be set before `imprimeformulario`, because every sheet reads them from
    // `m_conta` as it builds lines.
    m_conta.hoje = QDate::currentDate();
    m_conta.matricial = op_imp->isChecked();
    m_conta.incluimedicacao = op_vlmed->isChecked();
    m_conta.gasohoras = op_gaso->isChecked();
    m_conta.pagador = op_incluir->isChecked()   ? ContaInternacao::Pagador::ComParticular
                      : op_somente->isChecked() ? ContaInternacao::Pagador::SoParticular
                                                : ContaInternacao::Pagador::SemParticular;
    m_conta.ccusto = ed_ccusto->text().trimmed();
    m_conta.nome = lb_nome->text();
    m_conta.campoprontuario = ed_prontpac->text();
    m_conta.municipioplante =
        os::workstationSetting(QStringLiteral("contas/municipioplante"), QStringLiteral("TERESINA")).toString();
    // Three copies wins when both boxes are ticked.
    const int vias = op_vias3->isChecked() ? 3 : op_vias->isChecked() ? 2 : 1;
    bool previa = false;
    try {
        // One `TextoConta` holds every copy, so all copies go out as a single job through one
        // `envia` call.
        TextoConta texto;
        const QString codigo = m_conta.prontuario();
        const QString alta = m_conta.alta;
        for (int v = 0; v < vias; ++v) {
            imprimeformulario(texto);
            // Each copy reads the stay again; the discharge flag stays the lookup's.
            if (vias > 1) {
                // `abre` also clears the stay's lookup cache and secondary procedures, so each
                // copy reads them afresh and its totals start from the same data.
                m_conta.abre(codigo, op_simula->isChecked());
                m_conta.alta = alta;
            }
        }
        // The preview opens only when something was actually sent to the file. A database error
        // inside any copy skips sending altogether.
        previa = envia(texto) && op_visualizar->isChecked();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    if (previa) {
        // The preview window takes the file from the session, so the name must be stored before it
        // is built.
        sessao().arqrelatorio = arquivoprevia;
        Tfrmvisualiza visualiza(this);
    }
    // The field is cleared even after an error; the next click on an empty field does nothing
    // until a chart is entered.
    ed_prontpac->clear();
    ed_prontpac->setFocus();
}

void Tfrmemissaoconta::BitBtn1Click() { executajanela(QStringLiteral("Tfrmrecibo"), {}, this); }
