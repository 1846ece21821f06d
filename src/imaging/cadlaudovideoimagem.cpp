/*
 * A dialog for picking a requisition and one of its exams, then opening the video capture window
 * for that exam or printing its report in one of four layouts. Requisitions are found by name and
 * period (Enter in EditNome) or by number (Enter in, or leaving, ed_req). They fill DBGrid1 and
 * m_requisicoes, and listaexames loads the chosen requisition's exams into StringGrid1, m_exames
 * and m_reqlista. The capture and print actions use m_reqlista and StringGrid1's current row, and
 * they hand data to other windows through named fields and the session's retcodigo. Printing can
 * also write a PDF to the result folder and upload it over FTP.
 */
#include "imaging/cadlaudovideoimagem.h"
#include "platform/ui/limite.h"

#include "foundation/janelas.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "imaging/impressaolaudo.h"
#include "imaging/laudosweb.h"
#include "imaging/regras/imagemvideo.h"
#include "imaging/regras/realizados.h"
#include "platform/db/query.h"
#include "platform/net/ftp.h"
#include "platform/os/settings.h"
#include "platform/print/document.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

namespace {

// Creates a child of pai, which Qt then owns and deletes, and gives it an object name. The raw
// pointer is stored in a member.
template <typename T>
T* cadlaudocampo(QWidget* pai, const char* nome)
{
    auto* e = new T(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

// padrao is passed to os::workstationSetting as its fallback. The result is always trimmed text,
// so a setting made only of spaces reads as empty.
QString cadlaudoconfig(const QString& chave, const QVariant& padrao = QVariant())
{
    return os::workstationSetting(chave, padrao).toString().trimmed();
}

// The web host's folder of the installation: a client's own folder when the company name is that
// client's, else the account's start folder.
QString cadlaudopastaweb()
{
    // Each listed client has a company-name setting and a "_pasta" folder setting. The first
    // client whose non-empty name equals emprazao exactly, case included, supplies the folder.
    // Otherwise the result is an empty string.
    const QString razao = sessao().emprazao;
    for (const char* cliente : {"grenovix", "dorvena"}) {
        const QString nome = cadlaudoconfig(QStringLiteral("clientes/") + QLatin1String(cliente));
        if (!nome.isEmpty() && razao == nome)
            return cadlaudoconfig(QStringLiteral("clientes/") + QLatin1String(cliente) + QStringLiteral("_pasta"));
    }
    return QString();
}

// The folder the report PDFs are written to, created when missing.
QString cadlaudopastaresultado()
{
    // A relative setting is resolved against the current directory and an absolute one is used as
    // it is. A failed mkpath is not reported here; it shows up later as the PDF write's error.
    const QString pasta = QDir::current().absoluteFilePath(
        cadlaudoconfig(QStringLiteral("pastas/resultado"), QStringLiteral("resultado")));
    QDir().mkpath(pasta);
    return pasta;
}

QTableWidgetItem* cadlaudoitem(const QString& texto)
{
    // Cells are read-only so that the grids stay display-only and each row keeps matching
    // m_requisicoes or m_exames.
    auto* it = new QTableWidgetItem(texto);
    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    return it;
}

}  // namespace

Tfrmcadlaudovideoimagem::Tfrmcadlaudovideoimagem(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("Tfrmcadlaudovideoimagem"));
    setWindowTitle(QStringLiteral("Laudo via Captura de Vídeo"));
    // With CustomizeWindowHint and only WindowTitleHint, the title bar has no close button, so
    // Sair, which accepts the dialog, is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lb_medico = new QLabel(QStringLiteral("Selecione o Médico do Laudo"), this);
    lb_medico->setObjectName(QStringLiteral("lb_medico"));
    lb_medico->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));

    EditNome = cadlaudocampo<ui::Edit>(this, "EditNome");
    EditNome->setUpperCase(true);
    EditNome->setSwallowEnter(true);
    ed_dtinicio = cadlaudocampo<ui::DateField>(this, "ed_dtinicio");
    ed_dtfinal = cadlaudocampo<ui::DateField>(this, "ed_dtfinal");
    ed_req = cadlaudocampo<ui::Edit>(this, "ed_req");
    ed_req->setUpperCase(true);
    // Numbers are capped at six characters, the width that zerosesquerda is given in every lookup
    // below.
    ui::limitLength(ed_req, 6);
    ed_req->setSwallowEnter(true);
    ed_data = cadlaudocampo<ui::DateField>(this, "ed_data");
    ed_hora = cadlaudocampo<ui::TimeField>(this, "ed_hora");
    ed_medico = cadlaudocampo<ui::Edit>(this, "ed_medico");
    // Hidden because it holds a code taken from the session rather than typed. btgravarClick
    // refills it when empty and clears it after each capture.
    ed_medico->hide();
    op_pdf = new QCheckBox(QStringLiteral("Enviar p/ WEB"), this);
    op_pdf->setObjectName(QStringLiteral("op_pdf"));
    op_sopdf = new QCheckBox(QStringLiteral("Gera PDF"), this);
    op_sopdf->setObjectName(QStringLiteral("op_sopdf"));

    auto* lnome = new QLabel(QStringLiteral("Nome para Pesquisa:"), this);
    ui::rotula(lnome, EditNome);
    auto* lperiodo = new QLabel(QStringLiteral("Período"), this);
    ui::rotula(lperiodo, ed_dtinicio);
    auto* la = new QLabel(QStringLiteral("a"), this);
    ui::rotula(la, ed_dtfinal);
    auto* lreq = new QLabel(QStringLiteral("No. Requisição"), this);
    ui::rotula(lreq, ed_req);
    auto* llaudo = new QLabel(QStringLiteral("Data e Hora do Laudo"), this);
    ui::rotula(llaudo, ed_data);
    ed_hora->setAccessibleName(QStringLiteral("Hora do Laudo"));

    const QString tgrade = QStringLiteral("Clique Duplo para visualizar os exames da requisição selecionada");
    auto* lgrade = new QLabel(tgrade, this);
    DBGrid1 = ui::rowGrid(this, QStringLiteral("DBGrid1"),
                          {QStringLiteral("Requisição"), QStringLiteral("Data"), QStringLiteral("Nome do Requisitante"),
                           QStringLiteral("Convênio"), QStringLiteral("Médico Solicitante"),
                           QStringLiteral("Dt.entrega"), QStringLiteral("Hr.Entrega"), QStringLiteral("Usuário")},
                          tgrade);
    lgrade->setBuddy(DBGrid1);
    // The filter sits on the viewport, where the mouse events arrive, so eventFilter sees the
    // double click before the table handles it.
    DBGrid1->viewport()->installEventFilter(this);
    const QString texames = QStringLiteral("Selecione o exame para a captura das imagens");
    auto* lexames = new QLabel(texames, this);
    StringGrid1 = ui::rowGrid(this, QStringLiteral("StringGrid1"),
                              {QStringLiteral("Cód."), QStringLiteral("Nome do Exame"), QStringLiteral("Data"),
                               QStringLiteral("Hora"), QStringLiteral("Convênio"), QStringLiteral("Médico Solicitante"),
                               QStringLiteral("Mat.Convênio"), QStringLiteral("No. Guia"),
                               QStringLiteral("Prev.Entrega"), QStringLiteral("Hora"), QStringLiteral("Usuário")},
                              texames);
    lexames->setBuddy(StringGrid1);

    btgravar = ui::botao(this, "btgravar", QStringLiteral("&Capturar Imagens"));
    auto* btimprimir = ui::botao(this, "btimprimir", QStringLiteral("&Imp. laudo com imagens na horizontal"));
    auto* BitBtn1 = ui::botao(this, "BitBtn1", QStringLiteral("Imp. laudo com imagens no lado direito"));
    auto* BitBtn3 = ui::botao(this, "BitBtn3", QStringLiteral("Imp. laudo somente o texto"));
    auto* BitBtn4 = ui::botao(this, "BitBtn4", QStringLiteral("Imp. laudo somente as imagens"));
    auto* btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));

    auto* topo = new QHBoxLayout;
    topo->addWidget(lb_medico, 1);
    topo->addWidget(llaudo);
    topo->addWidget(ed_data);
    topo->addWidget(ed_hora);
    auto* busca = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{lnome, EditNome, lperiodo, ed_dtinicio, la, ed_dtfinal, lreq, ed_req})
        busca->addWidget(w);
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(op_pdf);
    opcoes->addWidget(op_sopdf);
    opcoes->addStretch();
    auto* botoes = new QGridLayout;
    botoes->addWidget(btgravar, 0, 0);
    botoes->addWidget(btimprimir, 0, 1);
    botoes->addWidget(BitBtn1, 0, 2);
    botoes->addWidget(BitBtn3, 1, 1);
    botoes->addWidget(BitBtn4, 1, 2);
    botoes->addWidget(btsair, 1, 3);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addLayout(busca);
    lay->addWidget(lgrade);
    lay->addWidget(DBGrid1, 1);
    lay->addWidget(lexames);
    lay->addWidget(StringGrid1, 1);
    lay->addLayout(opcoes);
    lay->addLayout(botoes);
    lay->addWidget(ed_medico);
    resize(1000, 640);

    connect(EditNome, &ui::Edit::enterPressed, this, &Tfrmcadlaudovideoimagem::EditNomeEnter);
    // Enter looks up at once with saindo false. Leaving the field looks up with saindo true, so
    // leaving with the number already loaded does not reload it.
    connect(ed_req, &ui::Edit::enterPressed, this, [this] { buscanumero(false); });
    connect(ed_req, &ui::Edit::exited, this, [this] { buscanumero(true); });
    // Clicking the number field clears it together with both grids, so the next lookup starts from
    // nothing.
    connect(ed_req, &ui::Edit::clicked, this, [this] {
        // A click starts a new lookup: nothing of the former one stays on screen.
        limpaexames();
        mostrarequisicoes({});
        ed_req->clear();
    });
    connect(ed_dtinicio, &ui::Edit::exited, this, [this] { periodosaida(ed_dtinicio); });
    connect(ed_dtfinal, &ui::Edit::exited, this, [this] { periodosaida(ed_dtfinal); });
    connect(btgravar, &QPushButton::clicked, this, &Tfrmcadlaudovideoimagem::btgravarClick);
    connect(btimprimir, &QPushButton::clicked, this, &Tfrmcadlaudovideoimagem::btimprimirClick);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmcadlaudovideoimagem::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tfrmcadlaudovideoimagem::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tfrmcadlaudovideoimagem::BitBtn4Click);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
}

// Closing drops the requisition list and the web host's connection with the window.
Tfrmcadlaudovideoimagem::~Tfrmcadlaudovideoimagem() = default;

void Tfrmcadlaudovideoimagem::abertura()
{
    // Only the first show fills the fields: a window restored from the task bar keeps them.
    if (std::exchange(m_mostrada, true))
        return;
    // The period follows the workstation's clock; the report's date and time the server's.
    const QDate hoje = QDate::currentDate();
    ed_dtinicio->setValue(hoje.addDays(-10));
    ed_dtfinal->setValue(hoje);
    // nomemedico and horaservidor can throw. After an error the label, date and time keep their
    // earlier text, but ed_medico and the focus below are still set.
    try {
        lb_medico->setText(nomemedico(sessao().usresp));
        const QString hora = horaservidor();
        // datasis is read after horaservidor, which refreshes it, so the date matches the clock
        // just read.
        ed_data->setText(sessao().datasis);
        // Keeps the first five characters, which is hours and minutes for a text like "14:37:09".
        ed_hora->setText(hora.left(5));
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
    }
    ed_medico->setText(sessao().usresp);
    ed_req->setFocus();
}

void Tfrmcadlaudovideoimagem::periodosaida(ui::DateField* campo)
{
    // Only a non-empty invalid date complains. An empty field passes, so the user can leave it
    // blank while moving through the form.
    if (campo->isEmpty() || campo->isValid())
        return;
    ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
    campo->setFocus();
}

bool Tfrmcadlaudovideoimagem::eventFilter(QObject* o, QEvent* e)
{
    // position() is in viewport coordinates, which is what indexAt expects. A double click on
    // empty space is swallowed too (true is returned) and does nothing.
    if (o == DBGrid1->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        const QModelIndex i = DBGrid1->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        if (i.isValid())
            DBGrid1DblClick(i.row());
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void Tfrmcadlaudovideoimagem::mostrarequisicoes(const QList<RequisicaoCaptura>& lista)
{
    // m_requisicoes matches the grid row for row, so DBGrid1DblClick can index it with the clicked
    // row.
    m_requisicoes = lista;
    DBGrid1->setRowCount(int(lista.size()));
    for (int r = 0; r < lista.size(); ++r) {
        const RequisicaoCaptura& q = lista[r];
        const QStringList celulas{q.codigo,  text::dateText(q.data),    q.pc_nome, q.cv_nome,
                                  q.rp_nome, text::dateText(q.dtenvio), q.hrenvio, q.usuarioenvio};
        for (int c = 0; c < celulas.size(); ++c)
            DBGrid1->setItem(r, c, cadlaudoitem(celulas[c]));
    }
    // The first row becomes current only when there is one; an empty list leaves no current cell.
    if (!lista.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

void Tfrmcadlaudovideoimagem::limpaexames()
{
    m_exames.clear();
    // Resetting m_reqlista empties its codigo. btgravarClick and the print actions check codigo
    // before they act.
    m_reqlista = RequisicaoCaptura();
    StringGrid1->setRowCount(0);
}

void Tfrmcadlaudovideoimagem::listaexames(const QString& codigo)
{
    limpaexames();
    // Both queries below use the same six-wide form of the number.
    const QString req = zerosesquerda(codigo, 6);
    try {
        // The requisition comes with its lines: without it there is no patient to capture for.
        const QList<RequisicaoCaptura> r = requisicaopornumero(req);
        // A number that matches nothing leaves the exam grid empty (limpaexames already ran) and
        // m_reqlista.codigo empty.
        if (r.isEmpty())
            return;
        m_exames = examesrequisicao(req);
        m_reqlista = r.first();
    } catch (const db::DbError& erro) {
        // The grid was emptied by limpaexames above, so a failed read shows no exams and no
        // requisition is loaded.
        m_exames.clear();
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    // Reached only when the requisition was found and its exams were read, so m_reqlista is set
    // whenever rows appear.
    StringGrid1->setRowCount(int(m_exames.size()));
    for (int l = 0; l < m_exames.size(); ++l) {
        const ExameCaptura& x = m_exames[l];
        const QStringList celulas{x.exame,   x.ex_nome, text::dateText(x.data),      x.hora,      x.cv_nome, x.rp_nome,
                                  x.matconv, x.guia,    text::dateText(x.dtentrega), x.hrentrega, x.usuario};
        for (int c = 0; c < celulas.size(); ++c)
            StringGrid1->setItem(l, c, cadlaudoitem(celulas[c]));
    }
    if (!m_exames.isEmpty())
        StringGrid1->setCurrentCell(0, 0);
}

void Tfrmcadlaudovideoimagem::EditNomeEnter()
{
    // An empty start date makes Enter do nothing; the search always needs a period.
    if (ed_dtinicio->isEmpty())
        return;
    if (!ed_dtinicio->isValid() || !ed_dtfinal->isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
        (ed_dtinicio->isValid() ? ed_dtfinal : ed_dtinicio)->setFocus();
        return;
    }
    // A new lookup: the exam list and the number of the former one go, so that a double click takes
    // the row clicked.
    limpaexames();
    // ed_req is cleared because DBGrid1DblClick prefers a typed number over the clicked row.
    ed_req->clear();
    try {
        mostrarequisicoes(requisicoespornome(EditNome->text().trimmed(), ed_dtinicio->value(), ed_dtfinal->value()));
    } catch (const db::DbError& erro) {
        mostrarequisicoes({});
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
    }
}

void Tfrmcadlaudovideoimagem::buscanumero(bool saindo)
{
    const QString numero = ed_req->text().trimmed();
    // Clearing the number empties the exam list but leaves the requisition grid as it is.
    if (numero.isEmpty()) {
        limpaexames();
        return;
    }
    const QString req = zerosesquerda(numero, 6);
    // Leaving after Enter looks up nothing new: the line chosen stays chosen.
    if (saindo && req == m_reqlista.codigo)
        return;
    try {
        mostrarequisicoes(requisicaopornumero(req));
    } catch (const db::DbError& erro) {
        mostrarequisicoes({});
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
    }
    // Leaving with a number that matches nothing clears the field, so the step below empties the
    // exam list. With Enter, the typed number stays for the user to correct.
    if (saindo && m_requisicoes.isEmpty())
        ed_req->clear();
    // The field may have just been cleared above, so the exam list follows what it holds now.
    if (ed_req->text().trimmed().isEmpty())
        limpaexames();
    else
        listaexames(req);
}

void Tfrmcadlaudovideoimagem::DBGrid1DblClick(int linha)
{
    // A row index outside m_requisicoes is ignored.
    if (linha < 0 || linha >= m_requisicoes.size())
        return;
    DBGrid1->setCurrentCell(linha, 0);
    // A number already in ed_req wins over the clicked row, so the exams listed are those of the
    // typed number. This is why both a name search and a click on the field clear ed_req first.
    if (ed_req->text().trimmed().isEmpty())
        ed_req->setText(m_requisicoes[linha].codigo);
    listaexames(ed_req->text().trimmed());
}

const ExameCaptura* Tfrmcadlaudovideoimagem::exameatual() const
{
    const int l = StringGrid1->currentRow();
    if (l < 0 || l >= m_exames.size())
        return nullptr;
    return &m_exames[l];
}

void Tfrmcadlaudovideoimagem::btgravarClick()
{
    // The checks run in order and stop at the first failure: requisition number, physician, date,
    // time, then a selected exam.
    if (ed_req->text().trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("Informe a requisição"), ui::MessageKind::Warning, this);
        return;
    }
    // The hidden physician field is refilled from the session because it is cleared after every
    // capture. A user whose usresp is blank is stopped by the next check.
    if (ed_medico->text().trimmed().isEmpty())
        ed_medico->setText(sessao().usresp);
    if (ed_medico->text().trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione o médico"), ui::MessageKind::Warning, this);
        return;
    }
    if (ed_data->isEmpty()) {
        ui::mensagem(QStringLiteral("Informe a data"), ui::MessageKind::Warning, this);
        return;
    }
    if (ed_hora->isEmpty()) {
        ui::mensagem(QStringLiteral("Informe a hora"), ui::MessageKind::Warning, this);
        return;
    }
    const ExameCaptura* x = exameatual();
    // Needs a current exam row with a code and also a loaded requisition; either one missing gives
    // the same message.
    if (!x || x->exame.trimmed().isEmpty() || m_reqlista.codigo.isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione o exame"), ui::MessageKind::Warning, this);
        return;
    }
    // Copies are taken so that the values handed to the capture window do not depend on m_exames
    // or m_reqlista staying unchanged.
    const RequisicaoCaptura req = m_reqlista;
    const ExameCaptura exame = *x;
    bool tem = false;
    try {
        // On a database error the capture does not start and retcodigo is left untouched.
        tem = temcabecalho({req.codigo, exame.exame});
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    // The capture window reloads the stored images when told so; no earlier word may tell it.
    sessao().retcodigo = tem ? QStringLiteral("temlaudo") : QString();
    if (tem)
        ui::mensagem(QStringLiteral("Este exame já possui laudo"), ui::MessageKind::Information, this);
    // The "videos" folder under the current directory, where the captured frames go, exists before
    // the capture window opens.
    QDir().mkpath(QDir::current().absoluteFilePath(QStringLiteral("videos")));
    const QString medico = ed_medico->text().trimmed();
    const QString data = ed_data->text(), hora = ed_hora->valueText();
    // The lambda fills the capture window's named fields before it runs. ed_pac reads "Rq: "
    // followed by the requisition code, a space and the patient name.
    executajanela(
        QStringLiteral("Tcapturavideograbber"),
        [&](QDialog& j) {
            definetexto(j, QStringLiteral("ed_mat"), req.mat);
            definetexto(j, QStringLiteral("ed_ex"), exame.exame);
            definetexto(j, QStringLiteral("ed_exame"), exame.ex_nome);
            definetexto(j, QStringLiteral("ed_pac"),
                        QStringLiteral("Rq: ") + req.codigo + QLatin1Char(' ') + req.pc_nome);
            definetexto(j, QStringLiteral("ed_medico"), medico);
            definetexto(j, QStringLiteral("ed_data"), data);
            definetexto(j, QStringLiteral("ed_hora"), hora);
            definetexto(j, QStringLiteral("ed_req"), req.codigo);
        },
        this);
    // Taken again from the session at the next capture.
    ed_medico->clear();
}

bool Tfrmcadlaudovideoimagem::conectaweb()
{
    // This window's report server is the one of the report settings.
    net::FtpServer s = servidorlaudosweb();
    // Host and user from this workstation's ftplaudo settings replace those from
    // servidorlaudosweb, even when blank. The other fields of s stay as returned.
    s.host = cadlaudoconfig(QStringLiteral("ftplaudo/servidor"));
    s.user = cadlaudoconfig(QStringLiteral("ftplaudo/usuario"));
    // The connection is made into m_ftp, which the upload in imprimelaudo uses. The text given is
    // the message shown when no server is configured.
    return conectalaudosweb(m_ftp, s, cadlaudopastaweb(), QStringLiteral("Servidor de laudos não configurado"), this);
}

void Tfrmcadlaudovideoimagem::imprimelaudo(const QString& classe)
{
    const ExameCaptura* x = exameatual();
    if (!x || m_reqlista.codigo.isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione o exame"), ui::MessageKind::Warning, this);
        return;
    }
    const QString req = m_reqlista.codigo;
    const QString exame = x->exame;
    const QDate data = x->data;
    // The layout is built from its class name. If the result is not a Tfrmimpressaolaudovideo, the
    // method returns without any message.
    std::unique_ptr<QDialog> janela = criajanela(classe);
    auto* layout = dynamic_cast<Tfrmimpressaolaudovideo*>(janela.get());
    if (!layout)
        return;
    definetexto(*layout, QStringLiteral("ed_req"), req);
    definetexto(*layout, QStringLiteral("ed_exm"), exame);
    // With neither option checked, the layout is only shown.
    if (!op_pdf->isChecked() && !op_sopdf->isChecked()) {
        ui::executa(*layout);
        return;
    }
    // The base name comes from nomeresultado with the requisition, exam date and exam code. The
    // local file ends in ".PDF", and the uploaded copy uses the same name with ".pdf".
    const QString nome = nomeresultado(req, data, exame);
    const QString base = cadlaudopastaresultado() + QLatin1Char('/') + nome;
    const QString pdf = base + QStringLiteral(".PDF");
    // A report that does not exist ends here, after the layout's own message: no file, no upload.
    std::unique_ptr<print::BandReport> paginas = layout->gera();
    if (!paginas)
        return;
    QString erro;
    const bool gravado = print::toPdf(*paginas, pdf, &erro);
    // The page set is freed right after writing, before the connection and the upload.
    paginas.reset();
    if (!gravado)
        ui::mensagem(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(pdf, erro), ui::MessageKind::Error,
                     this);
    // "Gera PDF" stops after the local file, even when "Enviar p/ WEB" is also checked, and the
    // layout is then not shown.
    if (op_sopdf->isChecked())
        return;
    if (!conectaweb())
        return;
    try {
        // A failed PDF write still leads to a connection attempt. It is then reported as the same
        // upload warning, after the write error shown above.
        if (!gravado)
            throw net::NetError(erro);
        m_ftp->upload(pdf, nome + QStringLiteral(".pdf"));
        ui::mensagem(QStringLiteral("resultado ") + base + QStringLiteral(".pdf gerado e enviado para WEB com sucesso"),
                     ui::MessageKind::Information, this);
    } catch (const net::NetError&) {
        ui::mensagem(QStringLiteral("erro ao enviar exame"), ui::MessageKind::Warning, this);
    }
    // Shown whether or not the upload succeeded; a failed connection returns before this point
    // without showing the layout.
    ui::executa(*layout);
}

// The three print buttons differ only in the layout class name they pass to imprimelaudo.
void Tfrmcadlaudovideoimagem::btimprimirClick() { imprimelaudo(QStringLiteral("Tfrmimpressaolaudovideo01")); }

void Tfrmcadlaudovideoimagem::BitBtn1Click() { imprimelaudo(QStringLiteral("Tfrmimpressaolaudovideolado")); }

void Tfrmcadlaudovideoimagem::BitBtn3Click() { imprimelaudo(QStringLiteral("Tfrmimpressaolaudovideoladous")); }

// Prints only the stored images, one layout run per page. It never writes a PDF or uploads,
// whatever the options say.
void Tfrmcadlaudovideoimagem::BitBtn4Click()
{
    const ExameCaptura* x = exameatual();
    if (!x || m_reqlista.codigo.isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione o exame"), ui::MessageKind::Warning, this);
        return;
    }
    const QString req = m_reqlista.codigo;
    const QString exame = x->exame;
    QStringList paginas;
    try {
        const ImagensGravadas g = leimagens({req, exame});
        // paginasimagens turns the stored images and report into a list of page values; an empty
        // list runs no layout at all.
        paginas = paginasimagens(g.imagens, g.laudo);
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    for (const QString& p : paginas) {
        // The layout reads its page from the session's return code.
        sessao().retcodigo = p;
        // The layout runs once per page, in order. retcodigo carries one page at a time and keeps
        // the last page afterwards.
        executajanela(
            QStringLiteral("Tfrmimpressaolaudovideous"),
            [&](QDialog& j) {
                definetexto(j, QStringLiteral("ed_req"), req);
                definetexto(j, QStringLiteral("ed_exm"), exame);
            },
            this);
    }
}
