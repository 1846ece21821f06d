/*
 * A window that prints a requisition's written results. Leaving the requisition field loads its
 * exams into the visible grid and its results into a hidden grid, and fills the member
 * `requisicao`, which is rebuilt on every load. Double-clicking an exam stores the pick in hidden
 * fields that the print reads. Imprimir reloads if the field has changed, checks results, layout
 * and printer, then hands everything to LaudoEscrito. Output goes either to a printer or PDF
 * device, or to a text file opened in Tfrmvisualiza.
 */
#include "imaging/resultados/emissaolaudo1.h"
#include "platform/ui/limite.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/visualiz.h"
#include "imaging/regras/resultados.h"
#include "platform/db/query.h"
#include "platform/print/document.h"
#include "platform/print/textdevice.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Only digits stay in the field, whatever road the text came by; at most `maximo` of them.
void resSomenteDigitos(ui::Edit* campo, int maximo)
{
    // The length limit alone does not stop non-digits, so edits are also filtered below.
    ui::limitLength(campo, maximo);
    // textEdited fires on user edits and not on setText, so the rewrite below does not loop.
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo, maximo](const QString& texto) {
        QString limpo;
        for (const QChar c : texto)
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                limpo += c;
        limpo.truncate(maximo);
        if (limpo != texto) {
            // The cursor moves back by the number of characters dropped. For example, typing
            // "12a3" with the cursor at 3 gives "123" and cursor 2, clamped into the new text.
            const int pos = campo->cursorPosition() - int(texto.size() - limpo.size());
            campo->setText(limpo);
            campo->setCursorPosition(qBound(0, pos, int(limpo.size())));
        }
    });
}

QTableWidget* resGrade(QWidget* pai, const QString& nome, const QStringList& titulos, int linhas)
{
    // The row count is fixed at creation; resPoe silently skips anything past it.
    auto* g = new QTableWidget(linhas, int(titulos.size()), pai);
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

QString resCelula(const QTableWidget* g, int linha, int coluna)
{
    const QTableWidgetItem* it = g->item(linha, coluna);
    // A missing cell reads as empty, which the double-click handlers treat as "no exam here".
    return it ? it->text() : QString();
}

void resPoe(QTableWidget* g, int linha, const QStringList& valores)
{
    if (linha >= g->rowCount())
        return;  // rows beyond the grid are not shown
    for (int c = 0; c < valores.size(); ++c)
        g->setItem(linha, c, new QTableWidgetItem(valores.at(c)));
}

}  // namespace

Tfrmemissaolaudo1::Tfrmemissaolaudo1(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("Tfrmemissaolaudo1"));
    setWindowTitle(QStringLiteral("Emissão do Laudo"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The window cannot be resized.
    setFixedSize(761, 442);

    ED_PAC = new ui::Edit(this);
    ED_PAC->setObjectName(QStringLiteral("ED_PAC"));
    resSomenteDigitos(ED_PAC, 6);
    ED_PAC->setSwallowEnter(true);
    ed_qtde = new ui::Edit(this);
    ed_qtde->setObjectName(QStringLiteral("ed_qtde"));
    resSomenteDigitos(ed_qtde, 1);
    ed_qtde->setSwallowEnter(true);
    ed_qtde->setText(QStringLiteral("1"));
    op_cabec = new QCheckBox(QStringLiteral("Cabec. ?"), this);
    op_cabec->setObjectName(QStringLiteral("op_cabec"));
    op_cabec->setChecked(true);
    op_usb = new QCheckBox(QStringLiteral("Impressora USB?"), this);
    op_usb->setObjectName(QStringLiteral("op_usb"));
    op_usb->setChecked(true);
    op_usb->setVisible(false);
    auto* grupo = new QGroupBox(QStringLiteral("Enviar para"), this);
    op_video = new QRadioButton(QStringLiteral("Vídeo"), grupo);
    op_video->setObjectName(QStringLiteral("op_video"));
    op_video->setChecked(true);
    op_impr = new QRadioButton(QStringLiteral("Impressora"), grupo);
    op_impr->setObjectName(QStringLiteral("op_impr"));
    auto* lg = new QHBoxLayout(grupo);
    lg->addWidget(op_video);
    lg->addWidget(op_impr);

    lista = resGrade(this, QStringLiteral("lista"),
                     {QStringLiteral("Cód."), QStringLiteral("Nome do Exame"), QStringLiteral("Cv"),
                      QStringLiteral("Nome do Convênio")},
                     49);
    lista->setAccessibleName(QStringLiteral("Exames da Requisição"));
    lista->setColumnWidth(0, 36);
    lista->setColumnWidth(1, 177);
    lista->setColumnWidth(2, 37);
    lista->setColumnWidth(3, 134);
    lista_laudos =
        resGrade(this, QStringLiteral("lista_laudos"),
                 {QStringLiteral("Cód."), QStringLiteral("Nome do Exame"), QStringLiteral("Item"),
                  QStringLiteral("Médico que realizou"), QStringLiteral("realiz."), QStringLiteral("falta mat."),
                  QStringLiteral("Impresso"), QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Usu")},
                 399);
    lista_laudos->setAccessibleName(QStringLiteral("Exames com laudos "));
    // The results grid is never added to the layout. It serves as a store: its first cell decides
    // temresultados.
    lista_laudos->setVisible(false);
    // These four fields are not placed in the layout. They carry the patient's name, the date and
    // the picked exam between handlers.
    ed_nome = ui::oculto(this, "ed_nome");
    ed_data = ui::oculto(this, "ed_data");
    ed_exmselecionado = ui::oculto(this, "ed_exmselecionado");
    ed_exame = ui::oculto(this, "ed_exame");

    btimprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btimprimir->setObjectName(QStringLiteral("btimprimir"));
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));

    auto* campos = new QGridLayout;
    auto* lreq = new QLabel(QStringLiteral("Requisição"), this);
    auto* lqt = new QLabel(QStringLiteral("Qtde Vias"), this);
    ui::rotula(lreq, ED_PAC);
    ui::rotula(lqt, ed_qtde);
    campos->addWidget(lreq, 0, 0);
    campos->addWidget(ED_PAC, 1, 0);
    campos->addWidget(lqt, 0, 1);
    campos->addWidget(ed_qtde, 1, 1);
    campos->addWidget(op_cabec, 1, 2);
    campos->addWidget(grupo, 0, 3, 2, 1);
    auto* titulo = new QLabel(QStringLiteral("Exames da Requisição"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btimprimir);
    botoes->addWidget(btsair);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(campos);
    lay->addWidget(titulo);
    lay->addWidget(lista);
    lay->addLayout(botoes);

    connect(ED_PAC, &ui::Edit::exited, this, &Tfrmemissaolaudo1::ed_pacExit);
    connect(ED_PAC, &ui::Edit::clicked, this, &Tfrmemissaolaudo1::ED_PACClick);
    connect(ED_PAC, &ui::Edit::enterPressed, btimprimir, qOverload<>(&QWidget::setFocus));
    connect(ed_qtde, &ui::Edit::enterPressed, btimprimir, qOverload<>(&QWidget::setFocus));
    connect(ed_qtde, &ui::Edit::exited, this, [this] {
        // Not when the focus goes back to the requisition (the refusal puts it there).
        if (focusWidget() != ED_PAC)
            btimprimir->setFocus();
    });
    // Double-clicking a row toggles the pick: with an exam already picked, any second double-click
    // clears it rather than switching to the new one.
    connect(lista, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { listaDblClick(r); });
    connect(lista_laudos, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        // The hidden results grid picks by its own rows' codes.
        if (resCelula(lista_laudos, r, 0).isEmpty()) {
            ui::mensagem(QStringLiteral("Selecione o Exame !"), ui::MessageKind::Warning, this);
            return;
        }
        if (!ed_exame->text().isEmpty()) {
            ed_exame->clear();
            ed_exmselecionado->clear();
            return;
        }
        ed_exame->setText(resCelula(lista_laudos, r, 1));
        ed_exmselecionado->setText(resCelula(lista_laudos, r, 0));
    });
    connect(btimprimir, &QPushButton::clicked, this, &Tfrmemissaolaudo1::btimprimirClick);
    connect(btsair, &QPushButton::clicked, this, &Tfrmemissaolaudo1::btsairClick);
}

void Tfrmemissaolaudo1::abertura()
{
    // Runs only on the window's first showing.
    if (m_mostrada)
        return;
    m_mostrada = true;
    ED_PAC->setFocus();
    ed_exmselecionado->clear();
    ed_exame->clear();
    if (ED_PAC->text().trimmed().isEmpty())
        return;
    // Opened with a requisition: print it to the screen once the window is up, then close.
    QTimer::singleShot(0, this, [this] {
        ed_pacExit();
        if (!requisicao.requisicao.isEmpty())
            btimprimirClick();
    });
}

void Tfrmemissaolaudo1::limpalistas()
{
    // Only the items go; the row counts stay fixed.
    lista->clearContents();
    lista_laudos->clearContents();
}

void Tfrmemissaolaudo1::ED_PACClick()
{
    ED_PAC->clear();
    ed_nome->clear();
    ed_data->clear();
    ed_exame->clear();
    ed_exmselecionado->clear();
    // Clicking the field starts over: the typed number, the pick and the loaded requisition are
    // all dropped.
    requisicao = RequisicaoResultado();
    limpalistas();
}

void Tfrmemissaolaudo1::ed_pacExit()
{
    ed_exmselecionado->clear();
    ed_exame->clear();
    if (ED_PAC->text().trimmed().isEmpty())
        return;
    // For example, "42" becomes "000042", and the field is rewritten to show it.
    const QString numero = zerosesquerda(ED_PAC->text().trimmed(), 6);
    ED_PAC->setText(numero);
    QList<QVariantMap> linhas;
    QList<QVariantMap> laudos;
    try {
        linhas = resultados::examesrequisicao(numero);
        // Results are read only when the requisition has exams with a written-result text.
        if (!linhas.isEmpty())
            laudos = resultados::laudosrequisicao(numero);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    // Loading again shows this requisition alone.
    limpalistas();
    requisicao = RequisicaoResultado();
    // With no rows, the name field shows the refusal and the requisition field is emptied, leaving
    // `requisicao` empty so printing stops.
    if (linhas.isEmpty()) {
        ed_nome->setText(QStringLiteral("Requisição não existe"));
        ED_PAC->clear();
        ed_data->clear();
        return;
    }
    const QVariantMap& p = linhas.first();
    auto campo = [](const QVariantMap& m, const char* c) { return m.value(QString::fromLatin1(c)).toString(); };
    auto data = [](const QVariant& v) {
        const QDate d = v.toDate();
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    RequisicaoResultado& r = requisicao;
    r.requisicao = numero;
    r.matpac = campo(p, "rq_mat");
    r.nome = campo(p, "pc_nome");
    r.nomeconv = campo(p, "cv_nome");
    r.datareq = data(p.value(QStringLiteral("rq_data")));
    r.horareq = campo(p, "rq_hora");
    r.medreq = campo(p, "rp_nome");
    r.medpac = campo(p, "rq_medpac");
    r.sexopac = campo(p, "pc_sexo");
    const QDate nasc = p.value(QStringLiteral("pc_dtnas")).toDate();
    // 30/12/1899 is the system's empty date.
    r.nascimento = nasc.isValid() && nasc != QDate(1899, 12, 30) ? nasc : QDate();
    ed_nome->setText(r.nome);
    ed_data->setText(r.datareq);
    int n = 0;
    // Every exam goes into r.exames, but the grid shows only the first 49 rows.
    for (const QVariantMap& l : linhas) {
        r.exames << ExameRequisicao{campo(l, "mex_exame"), campo(l, "ex_nome"),     campo(l, "ex_matcoleta"),
                                    campo(l, "ex_metodo"), campo(l, "ex_labtexto"), campo(l, "ex_saltapagina")};
        resPoe(lista, n++, {campo(l, "ex_codigo"), campo(l, "ex_nome"), campo(l, "cv_codigo"), campo(l, "cv_nome")});
    }
    n = 0;
    // The columns realiz., falta mat. and Impresso are left blank.
    for (const QVariantMap& l : laudos)
        resPoe(lista_laudos, n++,
               {campo(l, "ld_exame"), campo(l, "ex_nome"), campo(l, "ld_itemexame"), campo(l, "rp_nome"), QString(),
                QString(), QString(), data(l.value(QStringLiteral("ld_data"))), campo(l, "ld_hora"),
                campo(l, "ld_usuario")});
}

void Tfrmemissaolaudo1::listaDblClick(int linha)
{
    if (resCelula(lista, linha, 0).isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione o Exame !"), ui::MessageKind::Warning, this);
        return;
    }
    if (!ed_exame->text().isEmpty()) {
        ed_exame->clear();
        ed_exmselecionado->clear();
        return;
    }
    ed_exame->setText(resCelula(lista, linha, 1));
    ed_exmselecionado->setText(resCelula(lista, linha, 0));
}

bool Tfrmemissaolaudo1::temresultados() const
{
    // Any row in the hidden grid is enough. A failed count is taken as having results, so printing
    // is still tried.
    if (!resCelula(lista_laudos, 0, 0).isEmpty())
        return true;
    // Ultrasound results have no row in the results grid.
    try {
        return resultados::temultrassom(requisicao.requisicao);
    } catch (const db::DbError&) {
        return true;
    }
}

void Tfrmemissaolaudo1::marcaimpresso(const QString& exame)
{
    // The mark never stops printing: a failure is rolled back and forgotten.
    try {
        // The requisition comes from the field, which ed_pacExit left zero-filled.
        resultados::marcaimpresso(ED_PAC->text(), exame);
    } catch (const db::DbError&) {
    }
}

void Tfrmemissaolaudo1::btimprimirClick()
{
    // The requisition is reloaded when nothing is loaded or the field no longer matches. For
    // example, a field of "42" after loading "000042" matches and is not reloaded.
    if (requisicao.requisicao.isEmpty() || requisicao.requisicao != zerosesquerda(ED_PAC->text().trimmed(), 6)) {
        ed_pacExit();
        if (requisicao.requisicao.isEmpty())
            return;
    }
    if (!temresultados()) {
        ui::mensagem(QStringLiteral("Este Paciente não tem exames com laudo !"), ui::MessageKind::Warning, this);
        limpalistas();
        ED_PAC->setFocus();
        return;
    }
    const QString modelo = sessao().prm15.trimmed();
    if (!modeloresultadovalido(modelo)) {
        ui::mensagem(QStringLiteral("O Código do Modelo para Laudos \"%1\" não tem página de laudo: use 01, 05, 06, "
                                    "12 ou 15 nos parâmetros do sistema. Nada foi impresso.")
                         .arg(modelo),
                     ui::MessageKind::Warning, this);
        return;
    }
    const bool impressora = op_impr->isChecked();
    // Layouts 01, 06 and 12 ask for the printer before writing anything.
    if (impressora &&
        (modelo == QLatin1String("01") || modelo == QLatin1String("06") || modelo == QLatin1String("12")) &&
        arquivopdf.isEmpty() && !print::hasPrinter()) {
        ui::mensagem(QStringLiteral("Não foi possível a Impressão,\nverifique a impressora e tente novamente !"),
                     ui::MessageKind::Warning, this);
        return;
    }
    requisicao.impressora = impressora;
    requisicao.cabecalho = op_cabec->isChecked();
    // A field that does not parse gives 1 copy, and a blank field is forced to 1 as well.
    requisicao.copias = LaudoEscrito::numerocampo(ed_qtde->text()).value_or(1);
    if (ed_qtde->text().trimmed().isEmpty())
        requisicao.copias = 1;
    // This is empty when no exam was double-clicked.
    requisicao.exameescolhido = ed_exmselecionado->text();

    LaudoEscrito laudo(requisicao, modelo, sessao().prm38);
    // Marks written during the print go through the window's marcaimpresso, which drops database
    // errors.
    laudo.marca = [this](const QString& exame) { marcaimpresso(exame); };
    try {
        if (impressora) {
            // With `arquivopdf` set, output goes to that PDF file; otherwise it goes to the
            // default text device.
            print::TextDevice dispositivo =
                arquivopdf.isEmpty() ? print::TextDevice() : print::TextDevice::pdf(arquivopdf);
            dispositivo.setTitle(QStringLiteral("Laudo ") + requisicao.requisicao);
            dispositivo.begin();
            CanalResultado saida(&dispositivo);
            laudo.emite(saida);
            dispositivo.end();
        } else {
            // The desk keeps a period label in `periodo`; only an existing folder takes the file.
            const QString periodo = sessao().periodo.trimmed();
            const QDir pasta = !periodo.isEmpty() && QFileInfo(periodo).isDir() ? QDir(periodo) : QDir::current();
            QString nome = pasta.absoluteFilePath(nometemporario());
            // Each retry calls nometemporario again with "_1", "_2" and so on appended, until a
            // name is free.
            for (int n = 1; QFile::exists(nome); ++n)
                nome = pasta.absoluteFilePath(nometemporario() + QLatin1Char('_') + QString::number(n));
            QByteArray bytes;
            CanalResultado saida(&bytes);
            laudo.emite(saida);
            QFile arquivo(nome);
            // A failed open or a short write stops before the preview and leaves the window open.
            // emite has already run by then, so any marks it wrote remain.
            if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size()) {
                ui::mensagem(QStringLiteral("Não foi possível gravar o arquivo ") + nome, ui::MessageKind::Warning,
                             this);
                return;
            }
            arquivo.close();
            arqtexto = nome;
            // The file name is kept both in the window and in the session.
            sessao().arqrelatorio = arqtexto;
            // The stamp lines stand after up to 178 blanks: shown whole.
            Tfrmvisualiza visualiza(this, 260);
        }
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    // Only a print that completed closes the window as accepted. Every error path above returns
    // with the window still open.
    accept();
}

// Leaving closes the window as rejected, without printing.
void Tfrmemissaolaudo1::btsairClick() { reject(); }
