/*
 * Shows the scanned record pages kept as files in a folder given by the workstation settings. A
 * patient chosen in the search window fills the patient block and the grid of stays, kept in
 * m_internacoes in grid order. A double-click on a stay lists the files named after its number,
 * while BitBtn1 lists those named after the patient code instead. A chosen file is shown in the
 * picture frame, and a double-click on it hides this dialog, opens the enlarged viewer and closes
 * this dialog once the viewer returns. BitBtn2 opens the account window for the chosen stay with
 * only its preview left visible.
 */
#include "patients/imagens/prtdigital.h"

#include "foundation/janelas.h"
#include "foundation/pesquisacodigo.h"
#include "foundation/princip.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "patients/imagens/imagemampliada.h"
#include "patients/imagens/regras/imagens.h"
#include "patients/imagens/seletorimagem.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/ui/texto.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The pattern the file list starts with: it lists no record file.
const QString kPrtNenhum = QStringLiteral("aaaa");

}  // namespace

Tfrmprontdigitalizado::Tfrmprontdigitalizado(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tfrmprontdigitalizado"));
    setWindowTitle(QStringLiteral("Visualização de Prontuário Digitalizados"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The folder is read once here; the label and every later listing use this value.
    m_pasta = imagens::pastadigitalizados();
    auto* l = new QGridLayout(this);
    auto* dados = new QGroupBox(QStringLiteral("Dados do Paciente"), this);
    ed_dadospac = new QPlainTextEdit(dados);
    ed_dadospac->setObjectName(QStringLiteral("ed_dadospac"));
    ed_dadospac->setReadOnly(true);
    ed_dadospac->setAccessibleName(QStringLiteral("Dados do Paciente"));
    (new QVBoxLayout(dados))->addWidget(ed_dadospac);
    auto* prts = new QGroupBox(QStringLiteral("Selecione o pront e clique duplo"), this);
    DBGrid1 = ui::rowGrid(prts, QStringLiteral("DBGrid1"),
                          {QStringLiteral("Pront"), QStringLiteral("Adm"), QStringLiteral("Hora"),
                           QStringLiteral("Alta"), QStringLiteral("Hora"), QStringLiteral("Convênio"),
                           QStringLiteral("Procedimento"), QStringLiteral("Médico"), QStringLiteral("Usu Cad")},
                          QStringLiteral("Selecione o pront e clique duplo"));
    (new QVBoxLayout(prts))->addWidget(DBGrid1);
    auto* arquivos = new QGroupBox(QStringLiteral("Imagens associadas ao prontuário"), this);
    auto* la = new QVBoxLayout(arquivos);
    lblocal = new QLabel(QStringLiteral("local imagens ") + QDir::toNativeSeparators(m_pasta), arquivos);
    lblocal->setObjectName(QStringLiteral("lblocal"));
    // The selector starts with a pattern that matches no record file, so the list stays empty
    // until a stay or patient is chosen.
    seletor = new SeletorArquivo(arquivos, {kPrtNenhum});
    seletor->somentearquivos();
    la->addWidget(lblocal);
    la->addWidget(seletor, 1);
    la->addWidget(new QLabel(QStringLiteral("Clique duplo no nome do arq para vizualizar"), arquivos));
    Image1 = new QuadroImagem(this);
    ed_mat = new QLineEdit(this);
    ed_mat->setObjectName(QStringLiteral("ed_mat"));
    ed_mat->hide();
    ed_pront = new QLineEdit(this);
    ed_pront->setObjectName(QStringLiteral("ed_pront"));
    ed_pront->hide();
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    btconsultar = ui::botao(this, "btconsultar", QStringLiteral("&Consultar Paciente"));
    btlimpar = ui::botao(this, "btlimpar", QStringLiteral("&Limpar"));
    BitBtn1 = ui::botao(this, "BitBtn1", QStringLiteral("Associar Mat a mesma do pront."));
    BitBtn2 = ui::botao(this, "BitBtn2", QStringLiteral("Visualizar a conta"));

    l->addWidget(dados, 0, 0);
    l->addWidget(prts, 1, 0);
    l->addWidget(arquivos, 0, 1, 2, 1);
    l->addWidget(Image1, 0, 2, 2, 1);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btconsultar, BitBtn1, BitBtn2, btlimpar, btsair})
        botoes->addWidget(b);
    l->addLayout(botoes, 2, 0, 1, 3);
    // Patient data and the picture share the spare width equally; the file list in column 1 keeps
    // its own size.
    l->setColumnStretch(0, 2);
    l->setColumnStretch(2, 2);

    seletor->mostraarquivos(m_pasta, {kPrtNenhum});
    btconsultar->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultapac")));
    // The account statement opens once its window is part of the program.
    BitBtn2->setEnabled(janeladisponivel(QStringLiteral("Tfrmemissaoconta")));
    // The row maps straight into m_internacoes, and the stay number kept in ed_pront is what
    // BitBtn2 later needs.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        if (r < 0 || r >= m_internacoes.size())
            return;
        ed_pront->setText(m_internacoes.at(r).value(QStringLiteral("pc_pront")).toString());
        mostradigitalizados(ed_pront->text());
    });
    connect(seletor, &SeletorArquivo::arquivoescolhido, this, &Tfrmprontdigitalizado::carregaarquivo);
    connect(Image1, &QuadroImagem::duploclique, this, &Tfrmprontdigitalizado::ampliar);
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmprontdigitalizado::btconsultarClick);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmprontdigitalizado::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmprontdigitalizado::BitBtn2Click);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmprontdigitalizado::btlimparClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::close);
    resize(1100, 640);
}

void Tfrmprontdigitalizado::mostradigitalizados(const QString& numero)
{
    // Lists only names that begin with the number and are not followed by another digit, e.g. stay
    // 12 lists "12.jpg" and "12_a.jpg" but not "120.jpg".
    seletor->mostranomes(m_pasta, imagens::digitalizados(m_pasta, numero));
}

void Tfrmprontdigitalizado::carregaarquivo(const QString& arquivo)
{
    if (!QFileInfo::exists(arquivo)) {
        ui::mensagem(QStringLiteral("Arquivo Não existe !"), ui::MessageKind::Warning, this);
        return;
    }
    Image1->mostraarquivo(arquivo);
}

void Tfrmprontdigitalizado::ampliar()
{
    // The file name is taken before the dialog is hidden.
    const QString arquivo = seletor->selecionado();
    // The viewer closes with the enlarged view.
    hide();
    // The viewer is given this dialog's parent because this dialog is hidden now and closed right
    // after.
    executajanela(
        QStringLiteral("Tfrmimagemampliada"),
        [&](QDialog& j) {
            if (auto* a = qobject_cast<Tfrmimagemampliada*>(&j))
                a->carrega(arquivo);
        },
        parentWidget());
    // Reached once executajanela returns, this closes the hidden dialog as accepted.
    done(QDialog::Accepted);
}

void Tfrmprontdigitalizado::btconsultarClick()
{
    // Nothing chosen leaves the patient shown as it was.
    const std::optional<QString> escolha = escolhenajanela(QStringLiteral("TFrmconsultapac"), {}, this);
    // A closed search returns here before any field or list is changed.
    if (!escolha)
        return;
    const QString mat = *escolha;
    ed_mat->setText(mat);
    const QVariantMap p = imagens::paciente(DM().bdqhm(), mat);
    ui::setPlainText(ed_dadospac, imagens::linhasprontuario(p, text::dateText(hojesistema())).join(QLatin1Char('\n')));
    // Stays come newest admission first, and the grid shows them in the same order so a row index
    // maps back to this list.
    m_internacoes = imagens::internacoes(DM().bdqhm(), mat);
    ui::fillGrid(DBGrid1, m_internacoes,
                 {QStringLiteral("pc_pront"), QStringLiteral("pc_dtadm"), QStringLiteral("pc_hradm"),
                  QStringLiteral("pc_dtalta"), QStringLiteral("pc_hralta"), QStringLiteral("cv_nome"),
                  QStringLiteral("pd_nome"), QStringLiteral("rp_nome"), QStringLiteral("pc_usuario")});
}

void Tfrmprontdigitalizado::BitBtn1Click()
{
    // Uses the same prefix rule as a stay, applied to the patient code; with no patient chosen
    // nothing is listed.
    if (!ed_mat->text().trimmed().isEmpty())
        mostradigitalizados(ed_mat->text());
}

void Tfrmprontdigitalizado::BitBtn2Click()
{
    // A stay must have been double-clicked first, since that is the only place ed_pront is filled
    // in this file.
    if (ed_pront->text().trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("selecione o prontuário"), ui::MessageKind::Warning, this);
        return;
    }
    const QString pront = ed_pront->text();
    executajanela(
        QStringLiteral("Tfrmemissaoconta"),
        [&](QDialog& j) {
            // op_visualizar is checked before the loop below hides it, so the preview mode is set
            // but cannot be changed.
            definetexto(j, QStringLiteral("ed_prontpac"), pront);
            if (auto* v = j.findChild<QAbstractButton*>(QStringLiteral("op_visualizar")))
                v->setChecked(true);
            // A records user previews the default form of the stay: every other choice is hidden.
            for (const char* controle :
                 {"gbformulario", "gbtesouraria", "gbimpressora", "ed_ccusto", "lbccusto", "lb_cc", "pesqccusto",
                  "BitBtn1", "op_vias", "op_plante", "op_visualizar", "op_imp", "op_vias3", "op_simula", "op_gaso"})
                mostra(j, QString::fromLatin1(controle), false);
        },
        this);
}

void Tfrmprontdigitalizado::btlimparClick()
{
    // ed_mat and ed_pront keep their values, so BitBtn1 and BitBtn2 still act on the patient and
    // stay chosen before.
    m_internacoes.clear();
    DBGrid1->setRowCount(0);
    ed_dadospac->clear();
    Image1->limpa();
    // A pattern no record file matches empties the file list.
    seletor->mostraarquivos(m_pasta, {QStringLiteral("aaaaa")});
}
