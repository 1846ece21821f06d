/*
 * Attaches a PDF file to one exam of a requisition. Leaving the requisition field pads the number
 * to six digits and loads two grids: the requisition's exams and the documents already attached.
 * Double-clicking an exam picks it, and double-clicking a document deletes it unless it was
 * already sent. Both attach buttons store a mode in the session return code and call anexa, which
 * checks the inputs and then either records the document locally or uploads the file by FTP and
 * registers it on the web; afterwards the grids are reloaded. m_tipo, taken from the return code
 * when the window opens, filters the listed documents and is stored with each new one.
 */
#include "imaging/cdanexardocreq.h"
#include "platform/ui/limite.h"

#include "foundation/janelas.h"
#include "foundation/pesquisacodigo.h"
#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "imaging/laudosweb.h"
#include "imaging/regras/publicacao.h"
#include "platform/db/query.h"
#include "platform/net/ftp.h"
#include "platform/os/settings.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Read-only by default: these fields are filled from the grids or from the file chooser, never
// typed.
QLineEdit* anxcampo(QWidget* pai, const char* nome, bool leitura = true)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    return e;
}

// Rebuilds the grid with one row per map, column c taken from key colunas[c]. Row indices
// therefore match m_exames and m_documentos, which both double-click handlers rely on.
void anxpreenche(QTableWidget* g, const QList<QVariantMap>& linhas, const QStringList& colunas)
{
    g->setRowCount(int(linhas.size()));
    for (int l = 0; l < linhas.size(); ++l)
        for (int c = 0; c < colunas.size(); ++c) {
            auto* it = new QTableWidgetItem(ui::cellText(linhas[l].value(colunas[c])));
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            g->setItem(l, c, it);
        }
}

// The web host's folder of the installation, by the company name compared whole.
QString anxpastaweb()
{
    const QString razao = sessao().emprazao;
    // A blank setting is skipped, so an empty company name can never match it.
    const QString kelta = os::workstationSetting(QStringLiteral("clientes/kelta_curto")).toString().trimmed();
    if (!kelta.isEmpty() && razao == kelta)
        return QStringLiteral("/public_html/kelta/grid_cdlaudo/files");
    if (razao == QLatin1String("DUNAR"))
        return QStringLiteral("/public_html/dunar/grid_cdlaudo/files");
    // When neither name matches, the folder is empty.
    return QString();
}

}  // namespace

Tfrmanexardoctorequisicao::Tfrmanexardoctorequisicao(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("Tfrmanexardoctorequisicao"));
    setWindowTitle(QStringLiteral("Anexar Documentos a requisição"));
    ed_req = new ui::Edit(this);
    ed_req->setObjectName(QStringLiteral("ed_req"));
    // Six characters, the same width ed_reqExit pads to.
    ui::limitLength(ed_req, 6);
    ed_nome = anxcampo(this, "ed_nome");
    ed_data = anxcampo(this, "ed_data");
    ed_hora = anxcampo(this, "ed_hora");
    ed_exame = anxcampo(this, "ed_exame");
    ed_nmexm = anxcampo(this, "ed_nmexm");
    ed_arq = anxcampo(this, "ed_arq");
    const QString texames = QStringLiteral("Exames(selecione o exame com duplo click)");
    DBGrid2 = ui::rowGrid(this, QStringLiteral("DBGrid2"),
                          {QStringLiteral("Cod."), QStringLiteral("WEB"), QStringLiteral("Exame")}, texames);
    const QString tdocs = QStringLiteral("Documentos anexados (clique duplo para excluir)");
    DBGrid1 = ui::rowGrid(this, QStringLiteral("DBGrid1"),
                          {QStringLiteral("Cod"), QStringLiteral("Nome do Exame"), QStringLiteral("Usu"),
                           QStringLiteral("Enviado"), QStringLiteral("arquivo"), QStringLiteral("quem enviou"),
                           QStringLiteral("dt envio")},
                          tdocs);
    auto* btconsultar = ui::botao(this, "btconsultar", QStringLiteral("&Consultar Requsição"));
    auto* BitBtn5 = ui::botao(this, "BitBtn5", QStringLiteral("Selecione..."));
    auto* btgravar = ui::botao(this, "btgravar", QStringLiteral("somente anexar"));
    auto* BitBtn1 = ui::botao(this, "BitBtn1", QStringLiteral("Anexar e enviar"));
    auto* btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));

    auto* g = new QGridLayout;
    ui::linha(g, 0, 0, QStringLiteral("Requisição"), ed_req, {}, ui::FimDaLinha::SoCampo);
    g->addWidget(btconsultar, 0, 2);
    ui::linha(g, 0, 3, QStringLiteral("Paciente"), ed_nome, {}, ui::FimDaLinha::SoCampo);
    ui::linha(g, 1, 0, QStringLiteral("Data"), ed_data, {}, ui::FimDaLinha::SoCampo);
    ui::linha(g, 1, 3, QStringLiteral("Hora"), ed_hora, {}, ui::FimDaLinha::SoCampo);
    ui::linha(g, 2, 0, QStringLiteral("Exame"), ed_exame, {}, ui::FimDaLinha::SoCampo);
    ui::linha(g, 2, 3, QStringLiteral("Nome do Exame"), ed_nmexm, {}, ui::FimDaLinha::SoCampo);
    ui::linha(g, 3, 0, QStringLiteral("Arquivo"), ed_arq, {}, ui::FimDaLinha::SoCampo);
    g->addWidget(BitBtn5, 3, 2);
    auto* lexames = new QLabel(texames, this);
    lexames->setBuddy(DBGrid2);
    auto* ldocs = new QLabel(tdocs, this);
    ldocs->setBuddy(DBGrid1);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btgravar, BitBtn1, btsair})
        botoes->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(g);
    lay->addWidget(lexames);
    lay->addWidget(DBGrid2, 1);
    lay->addWidget(ldocs);
    lay->addWidget(DBGrid1, 1);
    lay->addLayout(botoes);
    resize(820, 560);

    connect(ed_req, &ui::Edit::exited, this, &Tfrmanexardoctorequisicao::ed_reqExit);
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { DBGrid2DblClick(l); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { DBGrid1DblClick(l); });
    connect(btconsultar, &QPushButton::clicked, this, [this] {
        // The chosen code replaces the text, and focus goes back to ed_req, so leaving the field
        // runs the lookup in ed_reqExit.
        if (const std::optional<QString> c = escolhenajanela(QStringLiteral("TFrmconsultarequisicao"), {}, this))
            ed_req->setText(*c);
        ed_req->setFocus();
    });
    connect(BitBtn5, &QPushButton::clicked, this, &Tfrmanexardoctorequisicao::BitBtn5Click);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmanexardoctorequisicao::btgravarClick);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmanexardoctorequisicao::BitBtn1Click);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
}

Tfrmanexardoctorequisicao::~Tfrmanexardoctorequisicao() = default;

void Tfrmanexardoctorequisicao::abertura()
{
    // Captured once at opening, because both attach buttons later overwrite the session return
    // code with their mode.
    m_tipo = sessao().retcodigo;
    ed_req->setFocus();
}

// Both queries can throw db::DbError; every caller catches it, shows it, and in that case keeps
// whatever the grids showed before.
void Tfrmanexardoctorequisicao::leitura()
{
    const QString req = ed_req->text().trimmed();
    m_exames = examesanexo(req);
    m_documentos = documentosanexos(req, m_tipo);
    anxpreenche(DBGrid2, m_exames,
                {QStringLiteral("mex_exame"), QStringLiteral("mex_faltamaterial"), QStringLiteral("ex_nome")});
    anxpreenche(DBGrid1, m_documentos,
                {QStringLiteral("dc_exame"), QStringLiteral("ex_nome"), QStringLiteral("dc_usuario"),
                 QStringLiteral("dc_enviado"), QStringLiteral("dc_arquivo"), QStringLiteral("dc_webusuario"),
                 QStringLiteral("dc_webdtenvio")});
}

void Tfrmanexardoctorequisicao::ed_reqExit()
{
    // A blank field leaves the grids and header fields as they were.
    if (ed_req->text().trimmed().isEmpty())
        return;
    // Example: "123" becomes "000123" before the queries run.
    ed_req->setText(zerosesquerda(ed_req->text().trimmed(), 6));
    try {
        leitura();
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    // The grids were still refilled with the empty results, so an unknown requisition shows both
    // grids empty.
    if (m_exames.isEmpty()) {
        ui::mensagem(QStringLiteral("Requisição não Cadastrada !"), ui::MessageKind::Warning, this);
        ed_req->setFocus();
        ed_nome->clear();
        ed_data->clear();
        ed_hora->clear();
        return;
    }
    const QVariantMap& p = m_exames.first();
    ed_nome->setText(p.value(QStringLiteral("pc_nome")).toString());
    ed_data->setText(text::dateText(p.value(QStringLiteral("dt")).toDate()));
    ed_hora->setText(p.value(QStringLiteral("hr")).toString());
}

void Tfrmanexardoctorequisicao::DBGrid2DblClick(int linha)
{
    // Guards against an index outside the list loaded by the last leitura.
    if (linha < 0 || linha >= m_exames.size())
        return;
    ed_exame->setText(m_exames[linha].value(QStringLiteral("mex_exame")).toString());
    ed_nmexm->setText(m_exames[linha].value(QStringLiteral("ex_nome")).toString());
}

void Tfrmanexardoctorequisicao::BitBtn5Click()
{
    // Cleared first, so cancelling the chooser leaves no file selected.
    ed_arq->clear();
    if (const std::optional<QString> a =
            ui::escolhearquivo(QStringLiteral("Selecione..."), QStringLiteral("Any File (*.pdf)"), this))
        ed_arq->setText(*a);
}

void Tfrmanexardoctorequisicao::btgravarClick()
{
    // The return code is the mode flag anexa reads; "WEB" means send.
    sessao().retcodigo = QStringLiteral("GR");
    anexa();
}

void Tfrmanexardoctorequisicao::BitBtn1Click()
{
    sessao().retcodigo = QStringLiteral("WEB");
    anexa();
}

bool Tfrmanexardoctorequisicao::conectaweb()
{
    // Reuses m_ftp across calls and reports a failure before returning false.
    return conectalaudosweb(m_ftp, servidorlaudosweb(), anxpastaweb(), QStringLiteral("no web host"), this);
}

void Tfrmanexardoctorequisicao::anexa()
{
    const bool envia = sessao().retcodigo == QLatin1String("WEB");
    // Checks run in a fixed order and the first failure stops with its own message: requisition,
    // file name, file on disk, exam, path length.
    if (ed_req->text().trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione a conta"), ui::MessageKind::Warning, this);
        return;
    }
    const QString arquivo = ed_arq->text();
    if (arquivo.trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione o arquivo"), ui::MessageKind::Warning, this);
        return;
    }
    if (!QFileInfo::exists(arquivo)) {
        ui::mensagem(QStringLiteral("Arquivo não existe"), ui::MessageKind::Warning, this);
        return;
    }
    if (ed_exame->text().trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione o exame"), ui::MessageKind::Warning, this);
        return;
    }
    // The table keeps 90 characters of the path: a longer one is refused before anything is sent.
    if (arquivo.size() > TAM_DC_ARQUIVO) {
        ui::mensagem(QStringLiteral("Caminho do arquivo com mais de %1 caracteres, mova o arquivo para uma pasta "
                                    "de nome mais curto")
                         .arg(TAM_DC_ARQUIVO),
                     ui::MessageKind::Warning, this);
        return;
    }
    const QString req = ed_req->text().trimmed(), exame = ed_exame->text().trimmed();
    const QString usuario = sessao().uscodigo;
    const QString tipo = m_tipo;
    // The local record is built once. The local-only path runs it inside a transaction here, while
    // the web path hands it to registraweb.
    const auto local = [&] { gravadocumentoweb(req, tipo, arquivo, exame, usuario); };
    if (!envia) {
        try {
            // A database error rolls the insert back silently and the code still goes on to
            // reload, so the grids show what was really stored.
            db::Transaction t(DM().bdqhm());
            local();
            t.commit();
        } catch (const db::DbError&) {
            // Rolled back; the grids show what is stored.
        }
    } else {
        if (!ui::confirma(QStringLiteral("Confirma o envio do arquivo para WEB ?"), this))
            return;
        if (!conectaweb())
            return;
        const QDate data = text::readDate(ed_data->text());
        LaudoWeb w;
        // The remote name is built from requisition, exam and the requisition date; the file is
        // uploaded before anything is registered.
        w.arquivo = arquivoanexoweb(req, exame, data);
        try {
            m_ftp->upload(arquivo, w.arquivo);
        } catch (const net::NetError&) {
            ui::mensagem(QStringLiteral("erro ao enviar exame"), ui::MessageKind::Warning, this);
            return;
        }
        // value(0) gives an empty map when no exams are loaded, so mat becomes empty instead of
        // reading past the list.
        const QVariantMap p = m_exames.value(0);
        w.mat = p.value(QStringLiteral("mex_mat")).toString();
        w.nome = ed_nome->text();
        w.usuario = usuario;
        w.exame = QStringLiteral("DOC ANEXO ") + ed_nmexm->text();
        w.conta = req;
        w.data = data;
        try {
            const QString hora = horaservidor();
            // Registration time is the session date as yyyy-MM-dd, then the first five characters
            // of the server time, then ":00", so seconds are always zero.
            w.dtcad = text::readDate(sessao().datasis).toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
                      hora.left(5) + QStringLiteral(":00");
        } catch (const db::DbError& erro) {
            ui::mensagem(erro.text(), ui::MessageKind::Error, this);
            return;
        }
        const ResultadoWeb r = registraweb(contawebanexos(), w, false, local);
        if (r != ResultadoWeb::Publicado) {
            // The remote database out of reach is the one failure of sending: the exam and file stay
            // chosen for another try.
            ui::mensagem(r == ResultadoWeb::SemAcesso ? mensagemweb(ResultadoWeb::NaoEnviado) : mensagemweb(r),
                         ui::MessageKind::Warning, this);
            return;
        }
    }
    // Reached after a local record or a successful web registration. Requisition and file stay
    // filled, but the exam must be picked again.
    try {
        leitura();
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
    }
    ed_exame->clear();
    ed_nmexm->clear();
}

void Tfrmanexardoctorequisicao::DBGrid1DblClick(int linha)
{
    // A blank requisition blocks deletion even when rows are still listed.
    if (ed_req->text().trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione a conta"), ui::MessageKind::Warning, this);
        return;
    }
    if (linha < 0 || linha >= m_documentos.size())
        return;
    const QVariantMap d = m_documentos[linha];
    // Documents already marked as sent cannot be deleted.
    if (d.value(QStringLiteral("dc_enviado")).toString().trimmed() == QLatin1String("S")) {
        ui::mensagem(QStringLiteral("Exame já enviado para web, impossível excluir"), ui::MessageKind::Warning, this);
        return;
    }
    if (!ui::confirma(QStringLiteral("Confirma e exclusão do arquivo  ?"), this))
        return;
    try {
        // Only the document as listed when the user confirmed.
        excluidocumentoweb(d);
    } catch (const LinhaAlterada& e) {
        // LinhaAlterada is shown to the user; a plain database error is only rolled back. Either
        // way the reload below shows the stored state.
        ui::mensagem(e.text(), ui::MessageKind::Warning, this);
    } catch (const db::DbError&) {
        // Rolled back; the grids show what is stored.
    }
    try {
        leitura();
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
    }
    ed_req->setFocus();
}
