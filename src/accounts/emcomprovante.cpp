/*
 * Prints a patient's consultation and/or exam receipt for one date, or a label, driven by the
 * ComprovanteConsulta kept in m_comprovante. Code fields for patient, physician and insurer
 * resolve names through the cadastro readers and their lookup windows. Leaving the date field, or
 * clicking any print-mode radio, calls preenchelista, which sets m_comprovante's key fields, loads
 * it and lists its entries. Selected list items are the ones left out of the print.
 * btimprimirClick reloads the list from the current fields, restores the selection, completes
 * m_comprovante and sends the text to port LPT1 or to a paged output.
 */
#include "accounts/emcomprovante.h"
#include "platform/ui/limite.h"

#include "accounts/saidaconta.h"
#include "foundation/janelas.h"
#include "foundation/pesquisacodigo.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/print/textoutput.h"
#include "platform/ui/botao.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Digits only; editing keys (Backspace, Delete) pass.
bool digitosrecibo(QEvent* e)
{
    // Only key presses are judged; any other event goes on to default handling.
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const QString t = k->text();
    // Keys without text (arrows, function keys), Backspace, Delete and control characters such as
    // Tab or Enter pass; only printable non-digits are swallowed, so "7" is typed and "a" is
    // dropped.
    if (t.isEmpty() || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete || t.at(0) < QChar(32))
        return false;
    return !t.at(0).isDigit();
}

// The name `ler` gives, trimmed; a blank name is read as a code that does not exist.
ui::CodeField::Reader nomepreenchido(std::optional<QString> (*ler)(const QString&))
{
    // The lambda holds only the function pointer; a reader returning nullopt and one returning
    // blank text are both treated as a missing code.
    return [ler](const QString& codigo) -> std::optional<QString> {
        const QString nome = ler(codigo).value_or(QString()).trimmed();
        return nome.isEmpty() ? std::nullopt : std::optional<QString>(nome);
    };
}

}  // namespace

Tfrmemissaocomprovante::Tfrmemissaocomprovante(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmemissaocomprovante"));
    setWindowTitle(QStringLiteral("Emissão do Comprovante da Consulta/Exame"));
    auto* raiz = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    ED_PAC = new ui::CodeField(this);
    // The patient code holds at most six characters, the same width preenchelista passes to
    // zerosesquerda.
    ui::limitLength(ED_PAC, 6);
    btpac = ui::botao(this, "btpac", QStringLiteral("&1"));
    lb_nome = ui::rotulo(this, "lb_nome");
    ED_PAC->setCodeWidth(6)
        .setReader(nomepreenchido(cadastro::nomepaciente))
        .setMissing(QStringLiteral("Paciente não existe"))
        .setMissingFocus(btpac)
        .setNameTarget(lb_nome)
        .setLookup(pesquisacodigo(QStringLiteral("TFrmconsultapac"), this));
    ui::linha(form, QStringLiteral("Paciente"), ui::edit(ED_PAC, "ED_PAC"), {btpac, {lb_nome, 1}});
    ed_medico = new ui::CodeField(this);
    ui::limitLength(ed_medico, 4);
    btmedico = ui::botao(this, "btmedico", QStringLiteral("&2"));
    lb_medico = ui::rotulo(this, "lb_medico");
    ed_medico->setCodeWidth(4)
        .setReader(nomepreenchido(cadastro::nomemedico))
        .setMissing(QStringLiteral("Médico não existe"), ui::CodeField::Missing::InName, false)
        .setNameTarget(lb_medico)
        .setLookup(pesquisacodigo(QStringLiteral("TFrmconsultaresp"), this));
    ui::linha(form, QStringLiteral("Médico"), ui::edit(ed_medico, "ed_medico"), {btmedico, {lb_medico, 1}});
    ed_data = new ui::DateField(this);
    ui::linha(form, QStringLiteral("Data"), ui::edit(ed_data, "ed_data"), {}, ui::FimDaLinha::Encosta);
    ed_qtde = new ui::Edit(this);
    // One character plus the digit filter limits copies to 0 through 9; zero is caught in
    // btimprimirClick, except for labels.
    ui::limitLength(ed_qtde, 1);
    ed_qtde->setText(QStringLiteral("1"));
    ui::linha(form, QStringLiteral("Cópias"), ui::edit(ed_qtde, "ed_qtde"), {}, ui::FimDaLinha::Encosta);
    ed_conv = new ui::CodeField(this);
    ui::limitLength(ed_conv, 2);
    btconv = ui::botao(this, "btconv", QStringLiteral("&3"));
    lb_conv = ui::rotulo(this, "lb_conv");
    // The insurer is optional; at print time its trimmed text goes into convenio as is.
    ed_conv->setCodeWidth(2)
        .setReader(nomepreenchido(cadastro::nomeconvenio))
        .setMissing(QStringLiteral("Convênio não existe"))
        .setNameTarget(lb_conv)
        .setClearsNameWhenEmpty(true)
        .setLookup(pesquisacodigo(QStringLiteral("TFrmconsultaconv"), this));
    ui::linha(form, QStringLiteral("Se desejar imprimir somente exames de um convênio específico"),
              ui::edit(ed_conv, "ed_conv"), {btconv, {lb_conv, 1}});
    raiz->addLayout(form);

    auto* grupo = new QGroupBox(QStringLiteral("Sobre a Impressão"), this);
    auto* gl = new QHBoxLayout(grupo);
    op_cons = ui::radio(grupo, "op_cons", QStringLiteral("Somente a consulta"), gl);
    op_exame = ui::radio(grupo, "op_exame", QStringLiteral("Somente os Exames"), gl);
    op_tudo = ui::radio(grupo, "op_tudo", QStringLiteral("Exames/Consultas"), gl);
    op_etiq = ui::radio(grupo, "op_etiq", QStringLiteral("Etiqueta"), gl);
    // Changing the mode reloads the list, because the loaded entries depend on modo(); focus then
    // returns to the patient code.
    for (QRadioButton* r : {op_cons, op_exame, op_tudo, op_etiq})
        connect(r, &QRadioButton::clicked, this, [this] {
            preenchelista();
            ED_PAC->setFocus();
        });
    // Consultation only is the default mode.
    op_cons->setChecked(true);
    raiz->addWidget(grupo);
    op_imp = new QCheckBox(QStringLiteral("Impressora Matricial ?"), this);
    op_imp->setObjectName(QStringLiteral("op_imp"));
    // The matrix printer is the default output.
    op_imp->setChecked(true);
    raiz->addWidget(op_imp);
    lbetiqueta = new QLabel(QStringLiteral("Selecione os que não serão impressos"), this);
    lista = new QListWidget(this);
    lista->setObjectName(QStringLiteral("lista"));
    // Sorting puts the items in alphabetical order rather than the order entradas() gives, so
    // btimprimirClick matches selections by text, not by position.
    lista->setSortingEnabled(true);
    // In multi-selection each click toggles an item, so several entries can be marked to be
    // skipped.
    lista->setSelectionMode(QAbstractItemView::MultiSelection);
    ui::rotula(lbetiqueta, lista);
    raiz->addWidget(lbetiqueta);
    raiz->addWidget(lista);
    auto* botoes = new QHBoxLayout;
    btimprimir = ui::botao(this, "btimprimir", QStringLiteral("&Imprimir"));
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    botoes->addWidget(btimprimir);
    botoes->addWidget(btsair);
    raiz->addLayout(botoes);
    // Tab runs patient, physician, date, copies, Imprimir, the same path the Enter chain below
    // follows.
    setTabOrder(ED_PAC, ed_medico);
    setTabOrder(ed_medico, ed_data);
    setTabOrder(ed_data, ed_qtde);
    setTabOrder(ed_qtde, btimprimir);

    // Each lookup button is enabled only when janeladisponivel reports its lookup window.
    btpac->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultapac")));
    btmedico->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultaresp")));
    btconv->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultaconv")));
    // The casts take each field to the common ui::Edit base so one loop covers all five.
    for (ui::Edit* e : {static_cast<ui::Edit*>(ED_PAC), static_cast<ui::Edit*>(ed_medico), static_cast<ui::Edit*>(ed_data),
                        ed_qtde, static_cast<ui::Edit*>(ed_conv)})
        e->setSwallowEnter(true);
    // Only the patient and copies fields get the digit filter; the physician and insurer codes
    // accept any character.
    ED_PAC->installEventFilter(this);
    ed_qtde->installEventFilter(this);
    connect(ed_data, &ui::Edit::exited, this, &Tfrmemissaocomprovante::ed_dataExit);
    connect(ed_qtde, &ui::Edit::exited, this, [this] { btimprimir->setFocus(); });
    // Enter walks patient, physician, date, copies, then Imprimir; Enter in the insurer field
    // jumps straight to Imprimir.
    connect(ED_PAC, &ui::Edit::enterPressed, this, [this] { ed_medico->setFocus(); });
    connect(ed_medico, &ui::Edit::enterPressed, this, [this] { ed_data->setFocus(); });
    connect(ed_data, &ui::Edit::enterPressed, this, [this] { ed_qtde->setFocus(); });
    connect(ed_qtde, &ui::Edit::enterPressed, this, [this] { btimprimir->setFocus(); });
    connect(ed_conv, &ui::Edit::enterPressed, this, [this] { btimprimir->setFocus(); });
    connect(btpac, &QPushButton::clicked, this, &Tfrmemissaocomprovante::btpacClick);
    connect(btmedico, &QPushButton::clicked, this, &Tfrmemissaocomprovante::btmedicoClick);
    connect(btconv, &QPushButton::clicked, this, &Tfrmemissaocomprovante::btconvClick);
    connect(btimprimir, &QPushButton::clicked, this, &Tfrmemissaocomprovante::btimprimirClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmemissaocomprovante::abertura()
{
    FormShow();
}

void Tfrmemissaocomprovante::FormShow()
{
    // Only the physician and insurer names are cleared here; the patient name label keeps its
    // text.
    lb_conv->clear();
    lb_medico->clear();
    ED_PAC->setFocus();
}

bool Tfrmemissaocomprovante::eventFilter(QObject* o, QEvent* e)
{
    // Returning true drops the key; digitosrecibo decides which keys reach the field.
    if ((o == ED_PAC || o == ed_qtde) && digitosrecibo(e))
        return true;
    return QDialog::eventFilter(o, e);
}

// Checks the radios in a fixed order and falls back to Consulta, so Consulta is also the result
// when none is checked.
ComprovanteConsulta::Modo Tfrmemissaocomprovante::modo() const
{
    if (op_exame->isChecked())
        return ComprovanteConsulta::Modo::Exames;
    if (op_tudo->isChecked())
        return ComprovanteConsulta::Modo::Tudo;
    if (op_etiq->isChecked())
        return ComprovanteConsulta::Modo::Etiqueta;
    return ComprovanteConsulta::Modo::Consulta;
}

// An invalid date keeps focus on the date; a blank patient sends focus to the patient lookup
// button; only when both pass is the list loaded.
void Tfrmemissaocomprovante::ed_dataExit()
{
    if (!ed_data->isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
        ed_data->setFocus();
        return;
    }
    if (ED_PAC->text().trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("Informe o paciente !"), ui::MessageKind::Warning, this);
        btpac->setFocus();
        return;
    }
    preenchelista();
}

void Tfrmemissaocomprovante::preenchelista()
{
    // Clearing first means an incomplete patient or date leaves the list empty, which
    // btimprimirClick reports as nothing to print.
    lista->clear();
    if (ED_PAC->text().trimmed().isEmpty() || !ed_data->isValid())
        return;
    m_comprovante.paciente = zerosesquerda(ED_PAC->text(), 6);
    // A blank physician stays empty instead of going through zerosesquerda at width four.
    m_comprovante.medico = ed_medico->text().trimmed().isEmpty() ? QString() : zerosesquerda(ed_medico->text(), 4);
    m_comprovante.data = ed_data->value();
    m_comprovante.modo = modo();
    try {
        // carrega works from the paciente, medico, data and modo just set; on a database error the
        // list stays empty.
        m_comprovante.carrega();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    // The entry texts shown here are also what later goes into excluidos.
    lista->addItems(m_comprovante.entradas());
}

void Tfrmemissaocomprovante::btpacClick() { ED_PAC->lookup(); }

void Tfrmemissaocomprovante::btmedicoClick() { ed_medico->lookup(); }

void Tfrmemissaocomprovante::btconvClick() { ed_conv->lookup(); }

void Tfrmemissaocomprovante::btimprimirClick()
{
    // The list as the fields stand now.
    const QStringList escolhidos = [this] {
        QStringList l;
        for (auto* i : lista->selectedItems())
            l << i->text();
        return l;
    }();
    // Reloading picks up any change to the fields since the last load, so what prints matches the
    // fields now shown.
    preenchelista();
    // Entries whose text is still present are re-selected; escolhidos itself is kept whole and
    // later becomes excluidos.
    for (int i = 0; i < lista->count(); ++i)
        if (escolhidos.contains(lista->item(i)->text()))
            lista->item(i)->setSelected(true);
    if (lista->count() == 0) {
        ui::mensagem(QStringLiteral("Este Paciente não tem exame/Consulta !"), ui::MessageKind::Warning, this);
        ED_PAC->setFocus();
        return;
    }
    // A receipt in no copy would send an empty job.
    const int copias = leinteiro(ed_qtde->text().trimmed()).value_or(0);
    // Labels skip the copies check, so a label prints even with the field empty or at zero.
    if (modo() != ComprovanteConsulta::Modo::Etiqueta && copias < 1) {
        ui::mensagem(QStringLiteral("Informe a quantidade de cópias !"), ui::MessageKind::Warning, this);
        ed_qtde->setFocus();
        return;
    }
    ComprovanteConsulta& c = m_comprovante;
    c.convenio = ed_conv->text().trimmed();
    c.matricial = op_imp->isChecked();
    c.nome = lb_nome->text();
    c.excluidos = escolhidos;
    c.copias = copias;
    c.hoje = QDate::currentDate();
    TextoConta texto;
    try {
        // The server time is read inside the try, so a database error there is reported like the
        // others and nothing is printed.
        c.hora = horaservidor();
        if (modo() == ComprovanteConsulta::Modo::Etiqueta)
            c.etiqueta(texto);
        else
            c.recibo(texto);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    // Labels always go to port LPT1 whatever op_imp says; for receipts, op_imp chooses between the
    // port and a paged output.
    if (modo() == ComprovanteConsulta::Modo::Etiqueta || op_imp->isChecked()) {
        // A refusing port tells the user; the text stays in its spool file.
        print::TextOutput saida = saidaportaconta(QStringLiteral("LPT1"));
        enviaconta(texto, saida);
        saida.close();
    } else {
        print::TextOutput saida = saidapaginaconta(arquivopdf, 8, 8);
        // The pitch is set before any text is sent, so it applies to the whole job.
        saida.normalPitch();
        enviaconta(texto, saida);
        saida.close();
    }
    // The fields keep their values, so the same receipt can be printed again.
    btsair->setFocus();
}
