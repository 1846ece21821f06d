/*
 * Reads one cash movement by its register number and prints receipts for it. ed_regExit normalises
 * the number, loads the movement into m_mov and fills the read-only fields. The full receipt and
 * the short receipt do nothing while m_mov is empty, and "&Limpar" empties it. The full receipt
 * goes to a TextDevice, which is a PDF file when arquivopdf is set. The short receipt goes as
 * plain lines to the port named in ed_imps when "Matricial" is checked, and otherwise as a page
 * report. The lower group prints a fee receipt from its own editable fields. ed_regExit prefills
 * those fields from the movement, the session date and the server time.
 */
#include "frontdesk/recibocaixa.h"

#include "foundation/janelas.h"
#include "foundation/relatorio.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "frontdesk/formulario.h"
#include "frontdesk/regras/recebimentocaixa.h"
#include "platform/print/report.h"
#include "platform/print/textdevice.h"
#include "platform/print/textport.h"
#include "platform/text/dates.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/keyfilter.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmemissaorecibocaixa::Tfrmemissaorecibocaixa(QWidget* parent) : ui::Janela(parent)
{
    QVBoxLayout* raiz = Formulario::prepara(this, "frmemissaorecibocaixa", QStringLiteral("Imprimir Recibo do Caixa"));
    auto* topo = new QHBoxLayout;
    raiz->addLayout(topo);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    Formulario f(this, g);
    btgravar = f.botao("btgravar", QStringLiteral("&Imprimir"));
    btlimpar = f.botao("btlimpar", QStringLiteral("&Limpar"));
    btsair = f.botao("btsair", QStringLiteral("&Sair"));
    btconsultar = f.botao("btconsultar", QStringLiteral("&Consultar"), QStringLiteral("TFrmconsultamovtocaixa"));
    BitBtn1 = f.botao("BitBtn1", QStringLiteral("&Comprovante"));
    op_imp = ui::marca(this, "op_imp", QStringLiteral("Matricial"));
    op_imp->setChecked(true);
    ed_imps = f.edit("ed_imps", 60);
    // "COM4" is only the first value shown. abertura replaces it with caixa::portarecibo for the
    // current directory on the first showing.
    ed_imps->setText(QStringLiteral("COM4"));
    ed_imps->setAccessibleName(QStringLiteral("Porta da impressora"));
    for (QWidget* w : std::initializer_list<QWidget*>{btgravar, btlimpar, btsair, btconsultar, BitBtn1, op_imp, ed_imps})
        topo->addWidget(w);

    ed_reg = f.edit("ed_reg", 7);
    f.linha(QStringLiteral("Registro"), {ed_reg});
    // Creates a read-only field. These fields show the loaded movement and are filled only by
    // ed_regExit.
    const auto leitura = [&f](const char* nome) {
        ui::Edit* e = f.edit(nome);
        e->setReadOnly(true);
        return e;
    };
    ed_caixa = leitura("ed_caixa");
    f.linha(QStringLiteral("No. Caixa"), {ed_caixa});
    ed_data = leitura("ed_data");
    ed_hora = leitura("ed_hora");
    f.linha(QStringLiteral("Data"), {ed_data, new QLabel(QStringLiteral("Hora "), this), ed_hora});
    ed_doc = leitura("ed_doc");
    f.linha(QStringLiteral("Documento"), {ed_doc});
    ed_hist = leitura("ed_hist");
    f.linha(QStringLiteral("Histórico"), {ed_hist});
    ed_valor = leitura("ed_valor");
    f.linha(QStringLiteral("Valor"), {ed_valor});
    ED_TPMOV = leitura("ED_TPMOV");
    lb_tpmov = f.rotulo("lb_tpmov");
    f.linha(QStringLiteral("Tipo do Movimento do Caixa"), {ED_TPMOV, lb_tpmov});
    ed_pac = leitura("ed_pac");
    lb_pac = f.rotulo("lb_pac");
    f.linha(QStringLiteral("Paciente"), {ed_pac, lb_pac});
    ed_medico = leitura("ed_medico");
    lb_medico = f.rotulo("lb_medico");
    f.linha(QStringLiteral("Médico"), {ed_medico, lb_medico});
    lb_tpdoc = f.rotulo("lb_tpdoc");
    f.linha(QStringLiteral("Forma de Pagamento"), {lb_tpdoc});
    ed_partemedica = f.oculto("ed_partemedica");
    ed_usuario = f.oculto("ed_usuario");
    raiz->addWidget(new QLabel(QStringLiteral("# arquivo impcaixa.txt define a porta da impressora da estação #"), this));

    auto* grupo = new QGroupBox(QStringLiteral("Recibo do Profissional"), this);
    raiz->addWidget(grupo);
    auto* gg = new QGridLayout(grupo);
    ed_vl = ui::edit(new ui::AmountField(grupo), "ed_vl", {.maximo = 13});
    ed_md = ui::edit(grupo, "ed_md", {.maximo = 40});
    ed_dt = ui::edit(new ui::DateField(grupo), "ed_dt");
    ed_hr = ui::edit(new ui::TimeField(grupo), "ed_hr");
    ed_pc = ui::edit(grupo, "ed_pc", {.maximo = 40});
    ed_ht = ui::edit(grupo, "ed_ht", {.maximo = 150});
    BitBtn2 = f.botao("BitBtn2", QStringLiteral("&Comprovante"));
    ui::linha(gg, 0, 0, QStringLiteral("Valor"), ed_vl);
    ui::linha(gg, 1, 0, QStringLiteral("Profissional"), ed_md);
    ui::linha(gg, 2, 0, QStringLiteral("Data"), ed_dt, {ed_hr});
    ui::linha(gg, 3, 0, QStringLiteral("Paciente"), ed_pc);
    ui::linha(gg, 4, 0, QStringLiteral("Histórico"), ed_ht);
    gg->addWidget(BitBtn2, 5, 1);

    auto* nav = new ui::Navigator(this);
    nav->add(ed_reg, ui::Navigator::EnterOnly).jump(ed_reg, btgravar);
    // The movement is looked up when focus leaves the register field, not while the number is
    // being typed.
    connect(ed_reg, &ui::Edit::exited, this, &Tfrmemissaorecibocaixa::ed_regExit);
    // After the fee value, focus goes straight to the fee receipt button.
    connect(ed_vl, &ui::Edit::exited, this, [this] { BitBtn2->setFocus(); });
    connect(btgravar, &QPushButton::clicked, this, &Tfrmemissaorecibocaixa::btgravarClick);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmemissaorecibocaixa::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmemissaorecibocaixa::BitBtn2Click);
    connect(btsair, &QPushButton::clicked, this, &QDialog::close);
    connect(btconsultar, &QPushButton::clicked, this,
            [this] { executajanela(QStringLiteral("TFrmconsultamovtocaixa"), {}, this); });
    connect(btlimpar, &QPushButton::clicked, this, [this] {
        // This clears every ui::Edit child, the port field included. enviaporta later falls back
        // to the workstation port when the port field is empty.
        for (ui::Edit* e : findChildren<ui::Edit*>())
            e->clear();
        for (QLabel* l : {lb_tpmov, lb_pac, lb_medico, lb_tpdoc})
            l->clear();
        // With m_mov empty, the full and short receipts print nothing until a register is read
        // again.
        m_mov.reset();
        ed_reg->setFocus();
    });
}

void Tfrmemissaorecibocaixa::abertura()
{
    // m_mostrada makes this run only on the first opening. Later openings keep a port the user
    // typed and do not reload the movement.
    if (m_mostrada)
        return;
    m_mostrada = true;
    ed_imps->setText(caixa::portarecibo(QDir::currentPath()));
    // A register number placed in the field before showing is loaded at once.
    if (!ed_reg->text().trimmed().isEmpty())
        ed_regExit();
}

void Tfrmemissaorecibocaixa::ed_regExit()
{
    if (ed_reg->text().trimmed().isEmpty())
        return;
    // The number is rewritten by zerosesquerda to seven places before the lookup, so the field
    // shows the same form the lookup used.
    ed_reg->setText(zerosesquerda(ed_reg->text(), 7));
    m_mov = caixa::lemovimento(DM().bdqhm(), ed_reg->text());
    // m_mov now holds no movement, so the earlier movement is dropped even though the other fields
    // keep its text.
    if (!m_mov) {
        ui::mensagem(QStringLiteral("Registro não existe !"), ui::MessageKind::Warning, this);
        ed_reg->clear();
        ed_reg->setFocus();
        return;
    }
    const caixa::Movimento& m = *m_mov;
    ed_caixa->setText(m.caixa);
    ED_TPMOV->setText(m.tpmov);
    lb_tpmov->setText(m.nometpmov);
    ed_pac->setText(m.mat);
    lb_pac->setText(m.nomepac);
    ed_medico->setText(m.medico);
    lb_medico->setText(m.nomemedico);
    ed_data->setText(m.data);
    ed_hora->setText(m.hora);
    ed_doc->setText(m.docto);
    ed_hist->setText(m.hist);
    ed_usuario->setText(m.usuario);
    // Both money fields are formatted by caixa::formatavalor with width 14.
    ed_valor->setText(caixa::formatavalor(m.valor, 14));
    ed_partemedica->setText(caixa::formatavalor(m.partemedica, 14));
    lb_tpdoc->setText(caixa::formapagamento(m.tpdoc));
    // These prefill the fee receipt, and they stay editable.
    ed_pc->setText(m.nomepac);
    ed_md->setText(m.nomemedico);
    // The fee date comes from the session's system date, and the time from the server.
    ed_dt->setValue(text::readDate(sessao().datasis));
    ed_hr->setText(horaservidor());
    BitBtn1->setFocus();
}

// Combines the company data from the session with the issue time. The date comes from the local
// clock, unlike ed_dt, which takes its date from sessao().datasis.
caixa::Emissao Tfrmemissaorecibocaixa::emissao() const
{
    const Sessao& s = sessao();
    caixa::Emissao e{s.emprazao, s.empendereco, s.empbairro, s.empcidade, s.empuf, s.empcep, s.empfone, s.empcgc,
                     text::dateText(QDate::currentDate()), horaservidor()};
    return e;
}

void Tfrmemissaorecibocaixa::btgravarClick()
{
    // Focus moves to "&Sair" before the check, so the move happens even when nothing is loaded.
    btsair->setFocus();
    if (!m_mov)
        return;
    // With no arquivopdf, a default TextDevice is used; otherwise the output goes to that PDF
    // file.
    print::TextDevice d = arquivopdf.isEmpty() ? print::TextDevice() : print::TextDevice::pdf(arquivopdf);
    d.setTitle(windowTitle());
    d.setFamily(QStringLiteral("Times New Roman"));
    d.begin();
    // Each receipt line carries its own point size and bold flag, which are set before the line is
    // written.
    for (const caixa::LinhaRecibo& l : caixa::recibocompleto(*m_mov, emissao())) {
        d.setSize(l.pontos);
        d.setBold(l.negrito);
        d.writeLine(l.texto);
    }
    d.end();
}

void Tfrmemissaorecibocaixa::enviaporta(const QStringList& linhas)
{
    // An empty port field (after "&Limpar") takes the workstation's receipt port again.
    const QString porta =
        ed_imps->text().trimmed().isEmpty() ? caixa::portarecibo(QDir::currentPath()) : ed_imps->text().trimmed();
    // The port is opened with the chosen name, and close() ends the job after the last line.
    print::TextPort p(porta);
    for (const QString& l : linhas)
        p.writeLine(l);
    p.close();
}

void Tfrmemissaorecibocaixa::paginarecibo()
{
    if (!m_mov)
        return;
    const caixa::Emissao e = emissao();
    const QStringList corpo = caixa::recibopagina(*m_mov, e);
    sessao().orientacao = QStringLiteral("R");
    print::Report rel;
    // The lambda holds e and corpo by reference, so the report must be finished before this
    // function returns.
    rel.onPrint = [&](print::Canvas& c) {
        c.setFont(QStringLiteral("Courier New"), 11);
        c.setBold(true);
        c.newLine();
        c.print(e.emprazao);
        c.newLine();
        c.setFont(QStringLiteral("Courier New"), 8);
        for (const QString& l : corpo) {
            c.print(l);
            c.newLine();
        }
        c.newLines(2);
    };
    configurarelatorioa4(rel, this);
}

void Tfrmemissaorecibocaixa::BitBtn1Click()
{
    btsair->setFocus();
    if (!m_mov)
        return;
    // The "Matricial" check box chooses between the lines from caixa::comprovante sent to the port
    // and the page report.
    if (op_imp->isChecked())
        enviaporta(caixa::comprovante(*m_mov, emissao()));
    else
        paginarecibo();
}

void Tfrmemissaorecibocaixa::BitBtn2Click()
{
    btsair->setFocus();
    // With an empty fee value, nothing is printed.
    if (ed_vl->text().trimmed().isEmpty())
        return;
    // Without "Matricial", the page printed is the loaded movement's receipt from paginarecibo.
    // That page does not use the fee fields and prints nothing when no movement is loaded.
    if (!op_imp->isChecked()) {
        paginarecibo();
        return;
    }
    // The Honorario is built from the raw texts of the fee fields, in the order value,
    // professional, date, time, patient, history.
    const caixa::Honorario h{ed_vl->text(), ed_md->text(), ed_dt->text(), ed_hr->text(), ed_pc->text(), ed_ht->text()};
    enviaporta(caixa::comprovantehonorario(h, emissao()));
}
