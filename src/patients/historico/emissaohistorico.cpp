/*
 * A dialog that prints one patient's visit history for a chosen period. The constructor builds a
 * patient code field with a search, two date fields, a choice of destination (screen or printer,
 * with a checkbox for the dot-matrix port) and a choice of content (history only or the whole
 * anamnesis). abertura sets the period to the last thirty days. btimprimirClick checks the dates,
 * the patient and the printer in that order, reads the patient and the visits, builds the text
 * once with historico::historicoimpresso, and sends that text to a preview file, to the LPT1 port
 * or to the system printer.
 */
#include "patients/historico/emissaohistorico.h"
#include "platform/ui/limite.h"

#include "foundation/janelas.h"
#include "foundation/pesquisacodigo.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/visualiz.h"
#include "patients/historico/seletor.h"
#include "patients/regras/historico.h"
#include "platform/db/query.h"
#include "platform/os/privatefile.h"
#include "platform/print/document.h"
#include "platform/print/textdevice.h"
#include "platform/print/textport.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/codefield.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Name passed to os::PrivateFile for the on-screen preview.
const QString kArquivoHistorico = QStringLiteral("hist.txt");
// Port used twice: for the readiness check before reading anything, and for the dot-matrix output.
const QString kPortaHistorico = QStringLiteral("LPT1");

// Creates a radio button that `pai` owns, gives it an object name and adds it to `lay`, which may
// belong to a group box rather than to the window.
QRadioButton* opcaoemissao(QWidget* pai, QLayout* lay, const char* nome, const QString& legenda)
{
    auto* r = new QRadioButton(legenda, pai);
    r->setObjectName(QString::fromLatin1(nome));
    lay->addWidget(r);
    return r;
}

}  // namespace

Tfrmemissaohistorico::Tfrmemissaohistorico(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmemissaohistorico"));
    setWindowTitle(QStringLiteral("Emissão do histórico do paciente"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);

    auto* linhapac = new QHBoxLayout;
    lay->addLayout(linhapac);
    ed_pac = new ui::CodeField(this);
    ed_pac->setObjectName(QStringLiteral("ed_pac"));
    // Digits only, at most seven; the typed code goes through zerosesquerda(mat, 6) before it is
    // used in a query.
    ui::limitLength(ed_pac, 7);
    ed_pac->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ed_pac));
    auto* lbpac = new QLabel(QStringLiteral("Paciente"), this);
    ui::rotula(lbpac, ed_pac);
    btconsultar = ui::botao(this, "btconsultar", QStringLiteral("..."));
    btconsultar->setAccessibleName(QStringLiteral("Consultar pacientes"));
    // The label starts with its own object name as text, and abertura clears it only while it
    // still reads so.
    lb_nome = new QLabel(QStringLiteral("lb_nome"), this);
    lb_nome->setObjectName(QStringLiteral("lb_nome"));
    // Names come from cadastro::nomepaciente into lb_nome; on an unknown code the missing-patient
    // message is set and focus goes to the search button.
    ed_pac->setCodeWidth(6)
        .setReader(cadastro::nomepaciente)
        .setMissing(QStringLiteral("Paciente não existe"))
        .setMissingFocus(btconsultar)
        .setNameTarget(lb_nome)
        // A search closed without a choice leaves the patient shown, code and name.
        .setLookup(pesquisacodigo(QStringLiteral("TFrmconsultapac"), this), btconsultar);
    linhapac->addWidget(lbpac);
    linhapac->addWidget(ed_pac);
    linhapac->addWidget(btconsultar);
    linhapac->addWidget(lb_nome, 1);

    auto* linhaper = new QHBoxLayout;
    lay->addLayout(linhaper);
    auto* lbper = new QLabel(QStringLiteral("Período"), this);
    ed_dtinicio = new ui::DateField(this);
    ed_dtinicio->setObjectName(QStringLiteral("ed_dtinicio"));
    ui::rotula(lbper, ed_dtinicio);
    ed_dtfinal = new ui::DateField(this);
    ed_dtfinal->setObjectName(QStringLiteral("ed_dtfinal"));
    auto* lba = new QLabel(QStringLiteral("A"), this);
    ui::rotula(lba, ed_dtfinal);
    linhaper->addWidget(lbper);
    linhaper->addWidget(ed_dtinicio);
    linhaper->addWidget(lba);
    linhaper->addWidget(ed_dtfinal);
    linhaper->addStretch(1);

    auto* grupos = new QHBoxLayout;
    lay->addLayout(grupos);
    auto* enviar = new QGroupBox(QStringLiteral("Enviar para"), this);
    auto* le = new QVBoxLayout(enviar);
    op_video = opcaoemissao(enviar, le, "op_video", QStringLiteral("Vídeo"));
    op_impr = opcaoemissao(enviar, le, "op_impr", QStringLiteral("Impressora"));
    // Screen is the default; when it is chosen, op_imp is ignored.
    op_video->setChecked(true);
    op_imp = new QCheckBox(QStringLiteral("Impressora Matricial ?"), enviar);
    op_imp->setObjectName(QStringLiteral("op_imp"));
    // Checked by default, so "Impressora" goes to the LPT1 port unless this box is cleared; with
    // it cleared, the system printer is used.
    op_imp->setChecked(true);
    le->addWidget(op_imp);
    grupos->addWidget(enviar);
    auto* sobre = new QGroupBox(QStringLiteral("Sobre a Impressão"), this);
    auto* ls = new QVBoxLayout(sobre);
    op_cons = opcaoemissao(sobre, ls, "op_cons", QStringLiteral("Somente o Histórico"));
    op_exame = opcaoemissao(sobre, ls, "op_exame", QStringLiteral("Toda a Anamnese"));
    // Only op_exame is read, as OpcoesImpressao::anamnese, so "Somente o Histórico" just means
    // anamnese is false.
    op_cons->setChecked(true);
    grupos->addWidget(sobre);

    auto* botoes = new QHBoxLayout;
    lay->addLayout(botoes);
    botoes->addStretch(1);
    btimprimir = ui::botao(this, "btimprimir", QStringLiteral("&Imprimir"));
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    botoes->addWidget(btimprimir);
    botoes->addWidget(btsair);

    auto* navegador = new ui::Navigator(this);
    // Enter moves through these three fields only; the buttons are left out.
    navegador->add({ed_pac, ed_dtinicio, ed_dtfinal}, ui::Navigator::EnterOnly);
    // A click on the patient field empties it, so a new code can be typed.
    connect(ed_pac, &ui::Edit::clicked, ed_pac, &QLineEdit::clear);
    connect(ed_dtinicio, &ui::Edit::exited, this, &Tfrmemissaohistorico::dataExit);
    connect(ed_dtfinal, &ui::Edit::exited, this, &Tfrmemissaohistorico::dataExit);
    connect(btimprimir, &QPushButton::clicked, this, &Tfrmemissaohistorico::btimprimirClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::close);
}

void Tfrmemissaohistorico::abertura()
{
    // A name already put there, for example by a code lookup, is kept.
    if (lb_nome->text() == QLatin1String("lb_nome"))
        lb_nome->clear();
    const QDate hoje = QDate::currentDate();
    // Default period: thirty days back to today, both ends included.
    ed_dtinicio->setValue(hoje.addDays(-30));
    ed_dtfinal->setValue(hoje);
}

// This runs on leaving either date field, but it checks only the start date; btimprimirClick
// checks both dates and their order again.
void Tfrmemissaohistorico::dataExit()
{
    if (!ed_dtinicio->isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
        ed_dtinicio->setFocus();
        return;
    }
    // With a patient filled in, focus goes straight to the print button; otherwise the user is
    // sent to the search.
    if (!ed_pac->text().isEmpty()) {
        btimprimir->setFocus();
        return;
    }
    ui::mensagem(QStringLiteral("Informe o paciente !"), ui::MessageKind::Warning, this);
    btconsultar->setFocus();
}

void Tfrmemissaohistorico::btimprimirClick()
{
    const QDate inicio = ed_dtinicio->value();
    const QDate fim = ed_dtfinal->value();
    if (!inicio.isValid() || !fim.isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
        (inicio.isValid() ? ed_dtfinal : ed_dtinicio)->setFocus();
        return;
    }
    // Equal dates pass, which gives a one-day period.
    if (fim < inicio) {
        ui::mensagem(QStringLiteral("Data Inicial Superior a data final !"), ui::MessageKind::Warning, this);
        ed_dtinicio->setFocus();
        return;
    }
    const QString mat = ed_pac->text().trimmed();
    if (mat.isEmpty()) {
        ui::mensagem(QStringLiteral("Informe o paciente !"), ui::MessageKind::Warning, this);
        btconsultar->setFocus();
        return;
    }
    const bool video = op_video->isChecked();
    const bool matricial = op_imp->isChecked();
    // The printer is checked only for paper output: the LPT1 port when op_imp is checked,
    // otherwise any system printer. Nothing is read from the database when this check fails.
    if (!video && !(matricial ? print::portReady(kPortaHistorico) : print::hasPrinter())) {
        ui::mensagem(QStringLiteral("Não foi possível a Impressão,\rverifique a impressora e tente novamente !"),
                     ui::MessageKind::Warning, this);
        return;
    }
    const Sessao& s = sessao();
    historico::PacienteImpresso p;
    QList<historico::Visita> visitas;
    try {
        const QSqlDatabase db = DM().bdqhm();
        // The same code, padded with zerosesquerda, is used for both reads.
        p = historico::pacienteimpresso(zerosesquerda(mat, 6));
        // When the session's histrestrito is "S", only the visits of the user's own physician
        // (usresp) are read.
        const QString medico = s.histrestrito == QLatin1String("S") ? s.usresp : QString();
        visitas = historico::visitascomnotas(db, zerosesquerda(mat, 6), inicio, fim, medico);
    } catch (const db::DbError& e) {
        // A database error stops the method before any text is built or sent.
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    historico::OpcoesImpressao o;
    o.matricial = matricial;
    o.anamnese = op_exame->isChecked();
    o.empresa = s.emprazao;
    o.sistema = s.nmsistema;
    o.hoje = QDate::currentDate();
    // One text serves all three destinations; only the way it is sent differs.
    const QString texto = historico::historicoimpresso(p, visitas, o);

    if (video) {
        // The preview reads the history from a file of this user's own, gone when the preview closes.
        os::PrivateFile arquivo(kArquivoHistorico);
        // The text is converted with print::toWindows1252 before it is written to the file.
        if (!arquivo.write(print::toWindows1252(texto))) {
            ui::mensagem(QStringLiteral("Não foi possível gravar o relatório em ") + arquivo.path(),
                         ui::MessageKind::Error, this);
            return;
        }
        // The preview takes its file from sessao().arqrelatorio, so this must be set before the
        // preview window is constructed.
        sessao().arqrelatorio = arquivo.path();
        // arquivo is declared in the same block as the preview and is destroyed only when this
        // block ends, after the preview object.
        Tfrmvisualiza visualiza(this);
    } else if (matricial) {
        // The port receives the text as it is, with no font settings, and is closed at once.
        print::TextPort porta(kPortaHistorico);
        porta.write(texto);
        porta.close();
    } else {
        // The system printer gets the same text in Courier New at 8 points, titled with this
        // window's title.
        print::TextDevice impressora;
        impressora.setTitle(windowTitle());
        impressora.setFamily(QStringLiteral("courier new"));
        impressora.setSize(8);
        impressora.begin();
        impressora.write(texto);
        impressora.end();
    }
    // Focus goes to Sair only after one of the three outputs has been tried.
    btsair->setFocus();
}
