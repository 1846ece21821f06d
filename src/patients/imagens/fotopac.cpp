/*
 * Edits the stored photo of one patient. The patient comes either from an opener that fills the
 * hidden line edits before abertura, or from the search window behind Consultar; mostrafoto then
 * shows the first stored photo and records it in ed_reg and m_mostrada. A file picked in the
 * selector only replaces what the frame shows; Gravar stores the frame under ed_mat and clears the
 * window. Excluir deletes only when ed_reg still names the photo in m_mostrada.
 */
#include "patients/imagens/fotopac.h"

#include "foundation/janelas.h"
#include "foundation/pesquisacodigo.h"
#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "patients/imagens/regras/imagens.h"
#include "patients/imagens/seletorimagem.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/texto.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Hidden line edits hold the window's state as text: code, photo record, date, hour, name and
// address of the patient.
QLineEdit* fotoescondido(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->hide();
    return e;
}

}  // namespace

Tfrmfotopaciente::Tfrmfotopaciente(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("Tfrmfotopaciente"));
    setWindowTitle(QStringLiteral("Edição da Foto do Paciente"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* l = new QGridLayout(this);
    seletor = new SeletorArquivo(this, padroesimagem());
    Image1 = new QuadroImagem(this);
    auto* dados = new QGroupBox(QStringLiteral("Dados do Paciente"), this);
    ed_dadospac = new QPlainTextEdit(dados);
    ed_dadospac->setObjectName(QStringLiteral("ed_dadospac"));
    ed_dadospac->setReadOnly(true);
    ed_dadospac->setAccessibleName(QStringLiteral("Dados do Paciente"));
    ed_dadospac->setMaximumHeight(70);
    (new QVBoxLayout(dados))->addWidget(ed_dadospac);
    ed_mat = fotoescondido(this, "ed_mat");
    ed_reg = fotoescondido(this, "ed_reg");
    ed_data = fotoescondido(this, "ed_data");
    ed_hora = fotoescondido(this, "ed_hora");
    ed_nome = fotoescondido(this, "ed_nome");
    ed_end = fotoescondido(this, "ed_end");
    btgravar = ui::botao(this, "btgravar", QStringLiteral("&Gravar"));
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    btconsultar = ui::botao(this, "btconsultar", QStringLiteral("&Consultar Paciente"));
    btexcluir = ui::botao(this, "btexcluir", QStringLiteral("&Excluir"));
    btlimpar = ui::botao(this, "btlimpar", QStringLiteral("&Limpar"));
    l->addWidget(seletor, 0, 0, 2, 1);
    l->addWidget(Image1, 0, 1);
    l->addWidget(dados, 1, 1);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btconsultar, btgravar, btexcluir, btlimpar, btsair})
        botoes->addWidget(b);
    l->addLayout(botoes, 2, 0, 1, 2);
    l->setColumnStretch(1, 1);
    l->setRowStretch(0, 1);

    // Consultar is enabled only when the search window TFrmconsultapac is available.
    btconsultar->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultapac")));
    connect(seletor, &SeletorArquivo::arquivoescolhido, this, &Tfrmfotopaciente::carregaarquivo);
    connect(Image1, &QuadroImagem::duploclique, this, [this] { Image1->setAjustado(!Image1->ajustado()); });
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmfotopaciente::btconsultarClick);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmfotopaciente::btgravarClick);
    connect(btexcluir, &QPushButton::clicked, this, &Tfrmfotopaciente::btexcluirClick);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmfotopaciente::btlimparClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::close);
    // The file list starts at the root folder.
    seletor->mostrapasta(QDir::rootPath());
    resize(820, 560);
}

void Tfrmfotopaciente::abertura()
{
    // ed_reg is cleared first, so a window opened without a code holds no photo that Excluir would
    // accept.
    ed_reg->clear();
    if (ed_mat->text().trimmed().isEmpty())
        return;
    ui::setPlainText(ed_dadospac, QStringLiteral("Nome....: ") + ed_nome->text() + QLatin1Char('\n') +
                              QStringLiteral("Endereço: ") + ed_end->text());
    // With false the photo's own date and hour are not copied; the two lines below set today's
    // date and the server's hour instead.
    mostrafoto(false);
    ed_data->setText(text::dateText(QDate::currentDate()));
    ed_hora->setText(horaservidor());
}

void Tfrmfotopaciente::mostrafoto(bool tomadatahora)
{
    const QList<imagens::Imagem> fotos = imagens::fotos(DM().bdqhm(), ed_mat->text());
    if (fotos.isEmpty())
        return;
    // The first photo the database returns; a picture that cannot be decoded is skipped quietly.
    const imagens::Imagem& f = fotos.first();
    const QByteArray bytes = imagens::bytes(DM().bdqhm(), f.codigo);
    // When nothing is shown, ed_reg and m_mostrada keep whatever the caller left in them.
    if (bytes.isEmpty() || !Image1->mostra(bytes))
        return;
    // ed_reg and m_mostrada are set together; Excluir checks that they still agree.
    ed_reg->setText(QString::number(f.codigo));
    m_mostrada = f;
    if (tomadatahora) {
        ed_data->setText(text::dateText(f.data));
        ed_hora->setText(f.hora);
    }
}

void Tfrmfotopaciente::carregaarquivo(const QString& arquivo)
{
    // A missing file only warns; the frame keeps its picture.
    if (!QFileInfo::exists(arquivo)) {
        ui::mensagem(QStringLiteral("Arquivo Não existe !"), ui::MessageKind::Warning, this);
        return;
    }
    Image1->mostraarquivo(arquivo);
}

void Tfrmfotopaciente::btconsultarClick()
{
    // The code takes what the search chose; nothing chosen leaves no patient, so that a later save
    // asks for one instead of storing the picture under the patient shown before.
    const QString mat = escolhenajanela(QStringLiteral("TFrmconsultapac"), {}, this).value_or(QString());
    ed_mat->setText(mat);
    const QVariantMap p = imagens::paciente(DM().bdqhm(), mat);
    // A key missing from the row gives an invalid QVariant, so c yields an empty string rather
    // than failing.
    auto c = [&p](const char* n) { return p.value(QString::fromLatin1(n)).toString(); };
    ui::setPlainText(ed_dadospac, QStringLiteral("Nome....: ") + c("pc_nome") + QLatin1Char('\n') +
                              QStringLiteral("Endereço: ") + c("pc_end") + QLatin1Char(' ') + c("pc_bairro") +
                              QLatin1Char(' ') + c("pc_uf"));
    // The previous photo is cleared before the lookup, so a patient with no photo leaves an empty
    // frame and no record to delete.
    ed_reg->clear();
    Image1->limpa();
    mostrafoto(true);
}

void Tfrmfotopaciente::btgravarClick()
{
    if (ed_mat->text().trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione o Paciente !"), ui::MessageKind::Warning, this);
        return;
    }
    imagens::Nova n;
    n.mat = ed_mat->text();
    // The stored date is always today's.
    n.data = QDate::currentDate();
    try {
        // The hidden hour: the server's at opening, or the shown photo's own once a patient was chosen.
        // Never set (opened with no patient, one chosen with no photo): the server's now.
        n.hora = ed_hora->text().trimmed().isEmpty() ? horaservidor() : ed_hora->text();
        n.titulo = QStringLiteral("Foto do Paciente");
        // The frame's picture goes in as JPEG, whether it was loaded from a file or is the photo
        // already shown.
        n.imagem = Image1->jpeg();
        n.tipo = QStringLiteral("F");
        imagens::grava(DM().bdqhm(), n);
    } catch (const std::exception&) {
        ui::mensagem(QStringLiteral("Imagem não registrada, tente novamente ou  contate suporte !"),
                     ui::MessageKind::Error, this);
        return;
    }
    // Clearing after a save also empties ed_mat, so the next save asks for a patient again.
    btlimparClick();
}

void Tfrmfotopaciente::btexcluirClick()
{
    // For example, ed_reg "17" with m_mostrada.codigo 17 passes; an ed_reg emptied by Limpar or by
    // a patient change is refused.
    if (ed_reg->text().isEmpty() || m_mostrada.codigo != ed_reg->text().toInt()) {
        ui::mensagem(QStringLiteral("selecione o registro"), ui::MessageKind::Warning, this);
        return;
    }
    if (!ui::confirma(QStringLiteral("Confirma a Exclusão da foto ?"), this))
        return;
    try {
        // Only the photo as it is on screen.
        imagens::exclui(DM().bdqhm(), m_mostrada);
    } catch (const LinhaAlterada& e) {
        // After LinhaAlterada's text is shown, the frame and record are reset before reloading, so
        // a failed reload leaves nothing to delete.
        ui::mensagem(e.text(), ui::MessageKind::Warning, this);
        // What is stored now is shown.
        Image1->limpa();
        ed_reg->clear();
        m_mostrada = imagens::Imagem();
        // A database error while reloading is swallowed, leaving the frame empty.
        try {
            mostrafoto(false);
        } catch (const db::DbError&) {
        }
        return;
    } catch (const std::exception&) {
        ui::mensagem(QStringLiteral("Registro não excluido, tente novamente ou  contate suporte !"),
                     ui::MessageKind::Error, this);
        return;
    }
    Image1->limpa();
    ed_reg->clear();
    m_mostrada = imagens::Imagem();
    // The patient's text goes but ed_mat stays, so Gravar still stores under the same patient.
    ed_dadospac->clear();
}

// Resets the shown data, the code and the record but not m_mostrada, ed_data or ed_hora; with
// ed_reg empty, Excluir refuses anyway.
void Tfrmfotopaciente::btlimparClick()
{
    ed_dadospac->clear();
    Image1->limpa();
    ed_mat->clear();
    ed_reg->clear();
}
