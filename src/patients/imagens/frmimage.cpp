/*
 * Lets the operator attach pictures to a patient: a file picked in the folder selector is shown in
 * the picture frame, and Gravar stores it with date, hour, title and notes as a new cdimagem row
 * through imagens::grava. The patient comes from the patient search window and is held in the
 * hidden ed_mat, and the history grid lists that patient's rows from imagens::lista. m_linhas
 * keeps those rows in grid order, so a double-click loads row r's picture by its code and fills
 * the fields. That row is remembered in m_mostrada and ed_reg, and Excluir deletes it only while
 * the two agree.
 */
#include "patients/imagens/frmimage.h"
#include "platform/ui/limite.h"

#include "foundation/janelas.h"
#include "foundation/pesquisacodigo.h"
#include "foundation/princip.h"
#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/regras/validadores.h"
#include "patients/imagens/seletorimagem.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"
#include "platform/ui/texto.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Builds a line edit that is never shown and only carries a value between steps, named like the
// visible fields.
QLineEdit* imgescondido(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->hide();
    return e;
}

}  // namespace

Tfrmimagens::Tfrmimagens(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("Tfrmimagens"));
    setWindowTitle(QStringLiteral("Edição de Imagens"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* l = new QGridLayout(this);
    // The selector offers only files matching the padroesimagem() patterns, and a chosen file
    // reaches carregaarquivo through arquivoescolhido.
    seletor = new SeletorArquivo(this, padroesimagem());
    Image1 = new QuadroImagem(this);
    auto* dados = new QGroupBox(QStringLiteral("Dados do Paciente"), this);
    ed_dadospac = new QPlainTextEdit(dados);
    ed_dadospac->setObjectName(QStringLiteral("ed_dadospac"));
    ed_dadospac->setReadOnly(true);
    ed_dadospac->setAccessibleName(QStringLiteral("Dados do Paciente"));
    ed_dadospac->setMaximumHeight(140);
    (new QVBoxLayout(dados))->addWidget(ed_dadospac);

    auto* campos = new QFormLayout;
    ed_data = new ui::DateField(this);
    ed_data->setObjectName(QStringLiteral("ed_data"));
    ed_hora = new ui::TimeField(this);
    ed_hora->setObjectName(QStringLiteral("ed_hora"));
    ed_titulo = new ui::Edit(this);
    ed_titulo->setObjectName(QStringLiteral("ed_titulo"));
    // The title takes at most 40 characters and the notes at most 400.
    ui::limitLength(ed_titulo, 40);
    ed_obs = new ui::Edit(this);
    ed_obs->setObjectName(QStringLiteral("ed_obs"));
    ui::limitLength(ed_obs, 400);
    const std::pair<const char*, QWidget*> rotulos[] = {{"Data", ed_data},
                                                        {"Hora", ed_hora},
                                                        {"Título", ed_titulo},
                                                        {"Observações", ed_obs}};
    for (const auto& [texto, campo] : rotulos) {
        auto* r = new QLabel(QString::fromUtf8(texto), this);
        ui::rotula(r, campo);
        campos->addRow(r, campo);
    }
    auto* historico = new QGroupBox(QStringLiteral("Histórico (para visualizar a imagem, clique duplo)"), this);
    // The four columns follow the key order that lista passes to fillGrid.
    DBGrid1 = ui::rowGrid(historico, QStringLiteral("DBGrid1"),
                          {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Título"),
                           QStringLiteral("Observações")},
                          QStringLiteral("Histórico"));
    (new QVBoxLayout(historico))->addWidget(DBGrid1);

    // ed_mat holds the patient code and ed_reg the code of the row on screen; in this file
    // ed_pront, ed_exame and ed_consulta are only cleared, and their text is passed to grava.
    ed_mat = imgescondido(this, "ed_mat");
    ed_reg = imgescondido(this, "ed_reg");
    ed_pront = imgescondido(this, "ed_pront");
    ed_exame = imgescondido(this, "ed_exame");
    ed_consulta = imgescondido(this, "ed_consulta");
    btgravar = ui::botao(this, "btgravar", QStringLiteral("&Gravar"));
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    btconsultar = ui::botao(this, "btconsultar", QStringLiteral("&Consultar Paciente"));
    btexcluir = ui::botao(this, "btexcluir", QStringLiteral("&Excluir"));
    btlimpar = ui::botao(this, "btlimpar", QStringLiteral("&Limpar"));

    // The selector spans rows 0 to 2 of column 0, the picture and history share column 1, and
    // column 1 and row 0 take the spare space.
    l->addWidget(seletor, 0, 0, 3, 1);
    l->addWidget(Image1, 0, 1);
    l->addWidget(dados, 0, 2);
    l->addLayout(campos, 1, 2);
    l->addWidget(historico, 1, 1, 2, 1);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btconsultar, btgravar, btexcluir, btlimpar, btsair})
        botoes->addWidget(b);
    l->addLayout(botoes, 3, 0, 1, 3);
    l->setColumnStretch(1, 1);
    l->setRowStretch(0, 1);

    // Patient search is offered only when its window is available.
    btconsultar->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultapac")));
    auto* navegador = new ui::Navigator(this);
    navegador->add({ed_data, ed_hora, ed_titulo, ed_obs}, ui::Navigator::EnterOnly);
    // An empty date passes here because checagravar reports it on save; a filled but invalid date
    // warns and keeps the focus on the field.
    connect(ed_data, &ui::Edit::exited, this, [this] {
        if (!ed_data->isEmpty() && !ed_data->isValid()) {
            ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
            ed_data->setFocus();
        }
    });
    // A bad hour is cleared, so a save that follows stops at "Informe a Hora !" instead of storing
    // it.
    connect(ed_hora, &ui::Edit::exited, this, [this] {
        // An hour left empty is wrong too.
        if (!validahora(ed_hora->text())) {
            ui::mensagem(QStringLiteral("Hora Inválida !"), ui::MessageKind::Warning, this);
            ed_hora->clear();
        }
    });
    connect(seletor, &SeletorArquivo::arquivoescolhido, this, &Tfrmimagens::carregaarquivo);
    // A double-click on the picture switches between fitted and actual size.
    connect(Image1, &QuadroImagem::duploclique, this, [this] { Image1->setAjustado(!Image1->ajustado()); });
    // The grid row index is used directly as an index into m_linhas, which holds because both are
    // filled from the same list in the same order.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { abrelinha(r); });
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmimagens::btconsultarClick);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmimagens::btgravarClick);
    connect(btexcluir, &QPushButton::clicked, this, &Tfrmimagens::btexcluirClick);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmimagens::btlimparClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::close);
    seletor->mostrapasta(QDir::currentPath());
    resize(1000, 640);
}

void Tfrmimagens::abertura()
{
    // The history is listed only when ed_mat already holds a patient on opening; date and hour
    // then default to today and the server's time.
    if (!ed_mat->text().trimmed().isEmpty())
        lista();
    ed_data->setValue(QDate::currentDate());
    ed_hora->setText(horaservidor());
    ed_data->setFocus();
}

void Tfrmimagens::lista()
{
    // Rows come ordered by date and hour, and the grid receives them in that order, which
    // abrelinha relies on to map a row back to its record.
    m_linhas = imagens::lista(DM().bdqhm(), ed_mat->text());
    QList<QVariantMap> linhas;
    for (const imagens::Imagem& i : m_linhas)
        linhas << QVariantMap{{QStringLiteral("img_data"), i.data},
                              {QStringLiteral("img_hora"), i.hora},
                              {QStringLiteral("img_titulo"), i.titulo},
                              {QStringLiteral("img_obs"), i.obs}};
    ui::fillGrid(DBGrid1, linhas,
                 {QStringLiteral("img_data"), QStringLiteral("img_hora"), QStringLiteral("img_titulo"),
                  QStringLiteral("img_obs")});
}

void Tfrmimagens::fechalista()
{
    // The list and the grid are emptied together so that a grid row never points past m_linhas.
    m_linhas.clear();
    DBGrid1->setRowCount(0);
}

void Tfrmimagens::carregaarquivo(const QString& arquivo)
{
    // A missing file warns and leaves the picture shown before in place.
    if (!QFileInfo::exists(arquivo)) {
        ui::mensagem(QStringLiteral("Arquivo Não existe !"), ui::MessageKind::Warning, this);
        return;
    }
    Image1->mostraarquivo(arquivo);
}

void Tfrmimagens::abrelinha(int linha)
{
    // A row outside m_linhas, such as one in a grid left over from another patient, is ignored.
    if (linha < 0 || linha >= m_linhas.size())
        return;
    const imagens::Imagem& i = m_linhas.at(linha);
    // The list holds no picture data; the bytes are read from the database by the row's code only
    // when the row is opened.
    const QByteArray bytes = imagens::bytes(DM().bdqhm(), i.codigo);
    // No stored bytes clears the frame and returns without touching the fields or the remembered
    // row.
    if (bytes.isEmpty()) {
        Image1->limpa();
        return;
    }
    // A picture that cannot be decoded is skipped quietly.
    if (!Image1->mostra(bytes))
        return;
    // ed_reg and m_mostrada are set only after the picture decoded, so Excluir can target only a
    // picture that is actually on screen.
    ed_reg->setText(QString::number(i.codigo));
    m_mostrada = i;
    ed_data->setValue(i.data);
    ed_hora->setText(i.hora);
    ed_titulo->setText(i.titulo);
    ed_obs->setText(i.obs);
}

void Tfrmimagens::btconsultarClick()
{
    // The code takes what the search chose; nothing chosen leaves no patient, so that a later save
    // asks for one instead of storing the picture under the patient shown before.
    const QString mat = escolhenajanela(QStringLiteral("TFrmconsultapac"), {}, this).value_or(QString());
    ed_mat->setText(mat);
    const QVariantMap p = imagens::paciente(DM().bdqhm(), mat);
    ed_data->setFocus();
    // The age in the patient block is reckoned against the system's current date.
    ui::setPlainText(ed_dadospac, imagens::linhasimagens(p, text::dateText(hojesistema())).join(QLatin1Char('\n')));
    // The history is relisted for the new code, which for an empty code queries rows with an empty
    // img_mat.
    lista();
}

void Tfrmimagens::btgravarClick()
{
    // The checks run in a fixed order and only the first failing one is shown, e.g. no patient and
    // no title reports the patient.
    const QString aviso =
        imagens::checagravar(ed_mat->text(), ed_data->isEmpty(), ed_hora->isEmpty(), ed_titulo->text());
    if (!aviso.isEmpty()) {
        ui::mensagem(aviso, ui::MessageKind::Warning, this);
        return;
    }
    imagens::Nova n;
    n.mat = ed_mat->text();
    n.data = ed_data->value();
    n.hora = ed_hora->text();
    n.titulo = ed_titulo->text();
    n.obs = ed_obs->text();
    // The saved picture is whatever the frame shows, not the file chosen; grava throws on an empty
    // picture, and that lands in the catch below.
    n.imagem = Image1->jpeg();
    n.pront = ed_pront->text();
    n.exame = ed_exame->text();
    n.consulta = ed_consulta->text();
    try {
        // An invalid date is turned into an exception so that it ends in the same error message as
        // a failed insert.
        if (!n.data.isValid())
            throw std::invalid_argument("date");
        imagens::grava(DM().bdqhm(), n);
    } catch (const std::exception&) {
        ui::mensagem(QStringLiteral("Imagem não registrada, tente novamente ou  contate suporte !"),
                     ui::MessageKind::Error, this);
        return;
    }
    // After relisting, btlimparClick also empties the grid and ed_mat, so the next save needs a
    // new patient search.
    lista();
    btlimparClick();
}

void Tfrmimagens::btexcluirClick()
{
    // Deletion needs a row opened by double-click: after Limpar ed_reg is empty, and a code typed
    // elsewhere would not match m_mostrada.
    if (ed_reg->text().isEmpty() || m_mostrada.codigo != ed_reg->text().toInt()) {
        ui::mensagem(QStringLiteral("selecione o registro"), ui::MessageKind::Warning, this);
        return;
    }
    try {
        // Only the picture as it is on screen.
        imagens::exclui(DM().bdqhm(), m_mostrada);
    } catch (const LinhaAlterada& e) {
        // The row changed since it was listed; relisting brings m_linhas up to date so the row can
        // be opened and deleted again.
        ui::mensagem(e.text(), ui::MessageKind::Warning, this);
        lista();
        return;
    } catch (const std::exception&) {
        ui::mensagem(QStringLiteral("Registro não excluido, tente novamente ou  contate suporte !"),
                     ui::MessageKind::Error, this);
        return;
    }
    // The patient in ed_mat is kept, so the refreshed history still shows the remaining pictures.
    lista();
    Image1->limpa();
    ed_titulo->clear();
    ed_obs->clear();
    for (QLineEdit* e : {ed_reg, ed_pront, ed_exame, ed_consulta})
        e->clear();
    ed_data->setFocus();
}

void Tfrmimagens::btlimparClick()
{
    // Date, hour and the patient text block keep their values; everything that ties the screen to
    // a patient or a row is cleared.
    Image1->limpa();
    ed_titulo->clear();
    ed_obs->clear();
    fechalista();
    for (QLineEdit* e : {ed_mat, ed_reg, ed_pront, ed_exame, ed_consulta})
        e->clear();
    ed_data->setFocus();
}
