/*
 * A window over the capture window that lays the captured frames out in QTD_IMAGENS places, each
 * with a picture label and three ticks for include, report and delete. The places' state lives in
 * LugaresImagem m_l. Each tick or click changes m_l and then calls mostra, which redraws all
 * places from m_l and writes the marks back into the capture window's exameimagem and laudoimagem.
 * abertura seeds m_l from the capture window's frames and marks before the first mostra. The
 * buttons store the record with gravaimagens, open the report editor, recover frames from disk,
 * export JPEG files and preview print layouts, and the theme is cleared while the window is open
 * and put back once.
 */
#include "imaging/imagens.h"
#include "imaging/imgampla.h"

#include "foundation/janelas.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/temas.h"
#include "imaging/arquivosimagem.h"
#include "imaging/capturavideograbber.h"
#include "imaging/regras/imagemvideo.h"
#include "imaging/regras/realizados.h"
#include "platform/db/query.h"
#include "platform/ui/botao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace {

QCheckBox* marcaimagens(QWidget* pai, const QString& nome, const QString& legenda)
{
    auto* c = new QCheckBox(legenda, pai);
    c->setObjectName(nome);
    return c;
}

// Decodes a stored blob and stretches it to the given size, ignoring the aspect ratio. An empty
// blob, or one that does not decode, gives a null pixmap, which clears the label.
QPixmap figura(const QByteArray& jpeg, QSize tamanho)
{
    if (jpeg.isEmpty())
        return QPixmap();
    return QPixmap::fromImage(QImage::fromData(jpeg).scaled(tamanho, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// Size of every thumbnail place. The labels are fixed to it and the frames are scaled to it
// exactly.
const QSize kFigura(151, 121);

}  // namespace

Tfrmimagenscapturadas::Tfrmimagenscapturadas(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("Tfrmimagenscapturadas"));
    setWindowTitle(QStringLiteral("Imagens Capturadas"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The pictures show without a theme while the window is open.
    m_tema = temas::atual();
    temas::aplica(QString());

    auto* btgravar = ui::botao(this, "btgravar", QStringLiteral("&Gravar"));
    auto* BitBtn1 = ui::botao(this, "BitBtn1", QStringLiteral("&Editar Laudo"));
    auto* BitBtn2 = ui::botao(this, "BitBtn2", QStringLiteral("Imp 1"));
    auto* BitBtn5 = ui::botao(this, "BitBtn5", QStringLiteral("Imp 2"));
    auto* BitBtn6 = ui::botao(this, "BitBtn6", QStringLiteral("Imp 3 US"));
    auto* BitBtn7 = ui::botao(this, "BitBtn7", QStringLiteral("Imp 4 IMG"));
    auto* SpeedButton1 = ui::botao(this, "SpeedButton1", QStringLiteral("Recuperar Img"));
    SpeedButton1->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-size: 12pt;"));
    auto* BitBtn4 = ui::botao(this, "BitBtn4", QStringLiteral("JPG"));
    auto* btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    auto* limg = new QLabel(QStringLiteral("img"), this);
    lb_qtde = new QLabel(QStringLiteral("00"), this);
    lb_qtde->setObjectName(QStringLiteral("lb_qtde"));
    lb_qtde->setStyleSheet(QStringLiteral("color: maroon;"));
    lb_qtde->setAccessibleName(QStringLiteral("img"));
    auto* lld = new QLabel(QStringLiteral("ld"), this);
    lb_qtdelaudo = new QLabel(QStringLiteral("00"), this);
    lb_qtdelaudo->setObjectName(QStringLiteral("lb_qtdelaudo"));
    lb_qtdelaudo->setStyleSheet(QStringLiteral("color: navy;"));
    lb_qtdelaudo->setAccessibleName(QStringLiteral("ld"));
    ed_pac = new QLineEdit(this);
    ed_pac->setObjectName(QStringLiteral("ed_pac"));
    ed_pac->setReadOnly(true);
    ed_pac->setAccessibleName(QStringLiteral("Paciente"));
    op_1 = marcaimagens(this, QStringLiteral("op_1"), QStringLiteral("marca/desc. laudo"));
    op_2 = marcaimagens(this, QStringLiteral("op_2"), QStringLiteral("Marca/desc. incluir"));
    auto* dica = new QLabel(QStringLiteral("Para ampliar imagem clique duplo"), this);
    dica->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
    ed_req = new QLineEdit(this);
    ed_req->setObjectName(QStringLiteral("ed_req"));
    ed_req->hide();
    ed_ex = new QLineEdit(this);
    ed_ex->setObjectName(QStringLiteral("ed_ex"));
    ed_ex->hide();
    // ed_fica defaults to 'NAO'. abertura tells m_l.abre whether it reads exactly 'SIM', which is
    // false with the default.
    ed_fica = new QLineEdit(QStringLiteral("NAO"), this);
    ed_fica->setObjectName(QStringLiteral("ed_fica"));
    ed_fica->hide();

    auto* barra = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{btgravar, BitBtn1, BitBtn2, BitBtn5, BitBtn6, BitBtn7,
                                                      SpeedButton1, BitBtn4, btsair, limg, lb_qtde, lld, lb_qtdelaudo})
        barra->addWidget(w);
    auto* linha2 = new QHBoxLayout;
    linha2->addWidget(ed_pac, 1);
    linha2->addWidget(op_1);
    linha2->addWidget(op_2);
    linha2->addWidget(dica);

    auto* grade = new QGridLayout;
    // Places fill a grid five wide, with place i at row i / 5 and column i % 5. For example, place
    // 12 (i = 11) lands at row 2, column 1.
    for (int i = 0; i < QTD_IMAGENS; ++i) {
        const QString n = QString::number(i + 1);
        auto* lugar = new QWidget(this);
        Image[i] = new QLabel(lugar);
        Image[i]->setObjectName(QStringLiteral("Image") + n);
        Image[i]->setFixedSize(kFigura);
        Image[i]->setFrameShape(QFrame::Box);
        Image[i]->setAccessibleName(QStringLiteral("Imagem ") + n);
        // The filter routes clicks and double clicks on the picture to eventFilter.
        Image[i]->installEventFilter(this);
        op_in[i] = marcaimagens(lugar, QStringLiteral("op_in") + n, QStringLiteral("Incluir"));
        op_ld[i] = marcaimagens(lugar, QStringLiteral("op_ld") + n, QStringLiteral("laudo"));
        op_ap[i] = marcaimagens(lugar, QStringLiteral("op_ap") + n, QStringLiteral("apagar"));
        auto* ticks = new QHBoxLayout;
        for (QCheckBox* c : {op_in[i], op_ld[i], op_ap[i]})
            ticks->addWidget(c);
        auto* v = new QVBoxLayout(lugar);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(Image[i]);
        v->addLayout(ticks);
        grade->addWidget(lugar, i / 5, i % 5);
        // Handlers pass m_l the 1-based place number, while i stays 0-based for the arrays.
        const int lugarn = i + 1;
        // m_mostrando is set while mostra itself sets the ticks, so the toggled signals this
        // causes do not feed back into m_l.
        connect(op_in[i], &QCheckBox::toggled, this, [this, lugarn](bool v) {
            if (m_mostrando)
                return;
            m_l.defineexame(lugarn, v);
            mostra();
        });
        connect(op_ld[i], &QCheckBox::toggled, this, [this, lugarn](bool v) {
            if (m_mostrando)
                return;
            m_l.definelaudo(lugarn, v);
            mostra();
        });
        // Only checking the delete tick removes the picture. mostra then unchecks every delete
        // tick, and that unchecking is ignored both by m_mostrando and by !v.
        connect(op_ap[i], &QCheckBox::toggled, this, [this, lugarn](bool v) {
            if (m_mostrando || !v)
                return;
            m_l.remove(lugarn);
            mostra();
        });
    }

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(barra);
    lay->addLayout(linha2);
    lay->addLayout(grade);
    lay->addWidget(ed_req);
    lay->addWidget(ed_ex);
    lay->addWidget(ed_fica);
    resize(846, 701);

    connect(btgravar, &QPushButton::clicked, this, &Tfrmimagenscapturadas::btgravarClick);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmimagenscapturadas::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmimagenscapturadas::BitBtn2Click);
    connect(BitBtn5, &QPushButton::clicked, this, &Tfrmimagenscapturadas::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &Tfrmimagenscapturadas::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &Tfrmimagenscapturadas::BitBtn7Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tfrmimagenscapturadas::SpeedButton1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tfrmimagenscapturadas::BitBtn4Click);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    // clicked fires only on a user click, not on setChecked. Each click calls m_l.invertelaudo
    // (inverteexame for op_2) and redraws.
    connect(op_1, &QCheckBox::clicked, this, [this] {
        m_l.invertelaudo();
        mostra();
    });
    connect(op_2, &QCheckBox::clicked, this, [this] {
        m_l.inverteexame();
        mostra();
    });
}

// Destruction also restores the theme, covering a window that goes away without done being called.
Tfrmimagenscapturadas::~Tfrmimagenscapturadas() { restauratema(); }

// m_temarestaurado makes done and the destructor together apply m_tema only once.
void Tfrmimagenscapturadas::restauratema()
{
    // The theme of the opening, whatever word the session's return slot holds by now.
    if (std::exchange(m_temarestaurado, true))
        return;
    temas::aplica(m_tema);
}

void Tfrmimagenscapturadas::done(int r)
{
    restauratema();
    QDialog::done(r);
}

// Returns null when the parent is not a capture window. Every caller checks for that before using
// the result.
Tcapturavideograbber* Tfrmimagenscapturadas::captura() const
{
    return qobject_cast<Tcapturavideograbber*>(parentWidget());
}

// Without a capture parent, m_l keeps what it held and only abre and mostra run. A mark counts
// only when the capture window's string is exactly 'S'.
void Tfrmimagenscapturadas::abertura()
{
    if (Tcapturavideograbber* c = captura()) {
        m_l.imagens = c->imagens;
        for (int i = 0; i < QTD_IMAGENS; ++i) {
            m_l.marcaexame[i] = c->exameimagem[i] == QLatin1String("S");
            m_l.marcalaudo[i] = c->laudoimagem[i] == QLatin1String("S");
        }
    }
    m_l.abre(ed_fica->text() == QLatin1String("SIM"));
    mostra();
}

void Tfrmimagenscapturadas::mostra()
{
    m_mostrando = true;
    for (int i = 0; i < QTD_IMAGENS; ++i) {
        Image[i]->setPixmap(figura(m_l.imagens[i], kFigura));
        op_in[i]->setChecked(m_l.tickexame[i]);
        op_ld[i]->setChecked(m_l.ticklaudo[i]);
        op_ap[i]->setChecked(false);
        // A report tick that is on stands out: bold on yellow.
        op_ld[i]->setStyleSheet(m_l.ticklaudo[i] ? QStringLiteral("font-weight: bold; background: yellow;")
                                                 : QString());
    }
    // Counters show m_l's counts through zerosesquerda with 2. qtdlaudonatela reads lb_qtdelaudo
    // back as a number, so which print layouts open depends on this text.
    lb_qtde->setText(zerosesquerda(QString::number(m_l.qtdexame()), 2));
    lb_qtdelaudo->setText(zerosesquerda(QString::number(m_l.qtdlaudo()), 2));
    m_mostrando = false;
    // The write-back turns marks into 'S' or an empty string, the same form abertura reads, so the
    // two windows stay in step.
    if (Tcapturavideograbber* c = captura())
        for (int i = 0; i < QTD_IMAGENS; ++i) {
            c->exameimagem[i] = m_l.marcaexame[i] ? QStringLiteral("S") : QString();
            c->laudoimagem[i] = m_l.marcalaudo[i] ? QStringLiteral("S") : QString();
        }
}

// Only events on the picture labels are handled; other objects fall through to the base filter.
bool Tfrmimagenscapturadas::eventFilter(QObject* o, QEvent* e)
{
    for (int i = 0; i < QTD_IMAGENS; ++i) {
        if (o != Image[i])
            continue;
        if (e->type() == QEvent::MouseButtonRelease) {
            // A double click counts as one click before the enlargement, not two.
            if (std::exchange(m_depoisduplo, false))
                return true;
            m_l.clique(i + 1);
            mostra();
        } else if (e->type() == QEvent::MouseButtonDblClick) {
            // The flag makes the release that follows this double click return true without
            // calling clique.
            m_depoisduplo = true;
            ampliar(i + 1);
            return true;
        }
        // Once the matching label is found the loop ends. Events other than release and double
        // click go on to the base filter.
        break;
    }
    return QDialog::eventFilter(o, e);
}

// n is 1-based. With no picture at n a warning shows instead of the enlargement, and the setup
// callback hands the blob over only if the built dialog is a Tfrmimagenscapturadasmaior.
void Tfrmimagenscapturadas::ampliar(int n)
{
    if (!m_l.temimagem(n)) {
        ui::mensagem(QStringLiteral("Selecione a imagem"), ui::MessageKind::Warning, this);
        return;
    }
    const QByteArray jpeg = m_l.imagens[n - 1];
    executajanela(
        QStringLiteral("Tfrmimagenscapturadasmaior"),
        [&](QDialog& j) {
            if (auto* m = qobject_cast<Tfrmimagenscapturadasmaior*>(&j))
                m->defineimagem(jpeg);
        },
        this);
}

// Saving needs a capture parent with requisition, time and patient filled, checked in that order.
// m_l.descartanaoincluidas runs before the record is built and mostra shows its result, so the
// record takes m_l.imagens as it stands after that, with the report marks as g.laudo.
void Tfrmimagenscapturadas::btgravarClick()
{
    Tcapturavideograbber* c = captura();
    const QString req = c ? ui::controlText(*c, "ed_req") : QString();
    if (req.isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione a requisição"), ui::MessageKind::Warning, this);
        return;
    }
    if (ui::controlText(*c, "ed_hora").isEmpty()) {
        ui::mensagem(QStringLiteral("Informe a hora"), ui::MessageKind::Warning, this);
        return;
    }
    if (ui::controlText(*c, "ed_mat").isEmpty()) {
        ui::mensagem(QStringLiteral("Informe o paciente"), ui::MessageKind::Warning, this);
        return;
    }
    m_l.descartanaoincluidas();
    mostra();
    GravacaoImagens g;
    g.chave = {req, ui::controlText(*c, "ed_ex")};
    g.mat = ui::controlText(*c, "ed_mat");
    g.data = ui::controlText(*c, "ed_data");
    g.hora = ui::controlText(*c, "ed_hora");
    g.medico = ui::controlText(*c, "ed_medico");
    g.imagens = m_l.imagens;
    g.laudo = m_l.marcalaudo;
    g.lido = c->lidoimagens;
    const QString msg = gravaimagens(g, sessao().uscodigo);
    // The capture goes on from what it stored.
    if (msg == QString::fromUtf8(MSG_IMAGENS_GRAVADAS) && c->lidoimagens) {
        // After a successful save, and only when the capture already held a read state, that state
        // is read again from the database. If the read fails it is reset to empty rather than
        // kept.
        try {
            c->lidoimagens = leimagens(g.chave).lido;
        } catch (const db::DbError&) {
            c->lidoimagens.reset();
        }
    }
    ui::mensagem(msg, ui::MessageKind::Information, this);
}

// Opens the report editor for the requisition and exam held in the session (reqlaudo, exlaudo),
// not the ones on this screen. It opens only once temcabecalho finds a stored header; otherwise
// the message asks the user to save first.
void Tfrmimagenscapturadas::BitBtn1Click()
{
    const QString req = sessao().reqlaudo, ex = sessao().exlaudo;
    if (req.isEmpty()) {
        ui::mensagem(QStringLiteral("Informe a requisição"), ui::MessageKind::Warning, this);
        return;
    }
    if (ex.isEmpty()) {
        ui::mensagem(QStringLiteral("Informe o exame "), ui::MessageKind::Warning, this);
        return;
    }
    bool tem = false;
    try {
        tem = temcabecalho({req, ex});
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    if (!tem) {
        ui::mensagem(QStringLiteral("Antes de Fazer o laudo, deverá clicar em gravar  "), ui::MessageKind::Warning,
                     this);
        return;
    }
    executajanela(QStringLiteral("Tfrmlaudoexamevideo"), {}, this);
}

void Tfrmimagenscapturadas::SpeedButton1Click()
{
    if (!ui::confirma(QStringLiteral("Confirma a recuperação das imagens que estão na pasta deste micro ?"), this))
        return;
    const QString req = ed_req->text(), ex = ed_ex->text();
    // Recovery uses this window's hidden ed_req and ed_ex and hands m_l.recupera a loader that
    // calls lequadro with them for a place number n.
    m_l.recupera([&](int n) { return lequadro(req, ex, n); });
    mostra();
}

// Exports each place from 1 to QTD_IMAGENS that holds a picture. A failed write adds that file's
// name to the list, and the loop goes on with the rest.
void Tfrmimagenscapturadas::BitBtn4Click()
{
    QStringList falhas;
    for (int n = 1; n <= QTD_IMAGENS; ++n)
        if (m_l.temimagem(n) && !exportaimagem(n, ed_ex->text(), m_l.imagens[n - 1]))
            falhas << arquivoexportado(n, ed_ex->text());
    // A file that could not be written is named, never counted among the written.
    if (!falhas.isEmpty()) {
        ui::mensagem(QStringLiteral("Imagens NÃO gravadas na pasta: ") + falhas.join(QStringLiteral(", ")),
                     ui::MessageKind::Error, this);
        return;
    }
    ui::mensagem(QStringLiteral("Imagens foram gravadas na pasta "), ui::MessageKind::Information, this);
}

// Reads the report counter back from its label; text that is not a number gives 0.
int Tfrmimagenscapturadas::qtdlaudonatela() const { return lb_qtdelaudo->text().toInt(); }

// Requisition and exam come from the capture window when there is one, otherwise from this
// window's hidden fields. They are placed into the preview dialog's ed_req and ed_exm before it
// runs.
void Tfrmimagenscapturadas::visualiza(const QString& classe)
{
    Tcapturavideograbber* c = captura();
    const QString req = c ? ui::controlText(*c, "ed_req") : ed_req->text();
    const QString ex = c ? ui::controlText(*c, "ed_ex") : ed_ex->text();
    executajanela(
        classe,
        [&](QDialog& j) {
            definetexto(j, QStringLiteral("ed_req"), req);
            definetexto(j, QStringLiteral("ed_exm"), ex);
        },
        this);
}

// When the read fails nothing is previewed. Otherwise the default single page '01' is replaced by
// the pages paginasimagens returns, and each page gets its own preview in turn.
void Tfrmimagenscapturadas::visualizapaginas()
{
    Tcapturavideograbber* c = captura();
    const QString req = c ? ui::controlText(*c, "ed_req") : ed_req->text();
    const QString ex = c ? ui::controlText(*c, "ed_ex") : ed_ex->text();
    QStringList paginas{QStringLiteral("01")};
    try {
        const ImagensGravadas g = leimagens({req, ex});
        paginas = paginasimagens(g.imagens, g.laudo);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    // The layout reads its page from the session's return code, which here may hold a mode word.
    for (const QString& p : paginas) {
        // Written just before each preview, because the layout reads it while the report is built.
        sessao().retcodigo = p;
        visualiza(QStringLiteral("Tfrmimpressaolaudovideous"));
    }
}

// Previews layout 01, and layout 02 after it when more than four report pictures are counted. For
// example, a counter of '06' gives 6 > 4, so both previews open one after the other.
void Tfrmimagenscapturadas::BitBtn2Click()
{
    visualiza(QStringLiteral("Tfrmimpressaolaudovideo01"));
    if (qtdlaudonatela() > 4)
        visualiza(QStringLiteral("Tfrmimpressaolaudovideo02"));
}

void Tfrmimagenscapturadas::BitBtn5Click()
{
    visualiza(QStringLiteral("Tfrmimpressaolaudovideolado"));
    if (qtdlaudonatela() > 4)
        visualiza(QStringLiteral("Tfrmimpressaolaudovideo02"));
}

// With more than four report pictures, the side layout is followed by the per-page image previews
// instead of layout 02.
void Tfrmimagenscapturadas::BitBtn6Click()
{
    visualiza(QStringLiteral("Tfrmimpressaolaudovideoladous"));
    if (qtdlaudonatela() > 4)
        visualizapaginas();
}

void Tfrmimagenscapturadas::BitBtn7Click() { visualizapaginas(); }

// The enlarged picture closes on the exit button or on a double click on the picture.
Tfrmimagenscapturadasmaior::Tfrmimagenscapturadasmaior(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tfrmimagenscapturadasmaior"));
    setWindowTitle(QStringLiteral("Imagem Ampliada"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(623, 512);
    Image1->setAccessibleName(QStringLiteral("Imagem Ampliada"));
    Image1->installEventFilter(this);
    auto* btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Image1, 0, Qt::AlignHCenter);
    lay->addWidget(btsair, 0, Qt::AlignRight);
    resize(701, 541);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
}

void Tfrmimagenscapturadasmaior::defineimagem(const QByteArray& jpeg)
{
    // The picture is stretched to the label's fixed 623 by 512, whatever its own proportions.
    Image1->setPixmap(figura(jpeg, Image1->size()));
}

bool Tfrmimagenscapturadasmaior::eventFilter(QObject* o, QEvent* e)
{
    if (o == Image1 && e->type() == QEvent::MouseButtonDblClick) {
        accept();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
