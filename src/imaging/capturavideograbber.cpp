/*
 * Runs the live capture window. It shows a video::Captura source through a TelaVideo, grabs still
 * frames into numbered slots that are also written as files, records AVI clips, and offers device,
 * input and size controls. abertura starts the device on the first show only, clears the slot
 * arrays and, when the session return code asks for it, reloads the stored images so new grabs go
 * after them. capturaimagem is reached from the button, a click on the picture, F5 or Enter
 * through the event filter, and a right press on the panel. The public arrays and counter are
 * shared with the captured images window that Button3Click opens.
 */
#include "imaging/capturavideograbber.h"

#include "foundation/janelas.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "imaging/arquivosimagem.h"
#include "imaging/bipe.h"
#include "platform/os/settings.h"
#include "platform/ui/botao.h"
#include "platform/ui/dialogs.h"
#include "platform/video/captura.h"
#include "platform/video/telavideo.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// One choice of the preferred size group; its index in kTamanhosVideo is also the radio button's
// id, which is how aplicatamanho finds the width and height.
struct TamanhoVideo {
    const char* titulo;
    int largura, altura;
};
// Entry 0 holds 0 by 0. The constructor checks id 6 (720x576), the same size abertura requests, so
// the checked button matches the first request.
constexpr TamanhoVideo kTamanhosVideo[] = {
    {"video size", 0, 0},  {"80x60", 80, 60},     {"160x120", 160, 120}, {"320x240", 320, 240},
    {"352x288", 352, 288}, {"640x480", 640, 480}, {"720x576", 720, 576},
};

// The capture preference lives beside the program's other working files.
QString arquivoINIT() { return QDir::current().absoluteFilePath(QStringLiteral("captura.INIT")); }
// Key in the INI file for the "keep all images marked" choice. The constructor reads it and
// op_ficaClick writes it.
const QString kChaveCaptura = QStringLiteral("quenor_video/CAPTURA");

// Encodes the frame into memory. An empty result means the encoder failed, and capturaimagem stops
// on it before any file or slot is touched.
QByteArray codificajpeg(const QImage& imagem)
{
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    if (!imagem.save(&buf, "JPEG"))
        return {};
    return jpeg;
}

// The object name is how fields are addressed from outside, as Button3Click does with definetexto
// on the captured images window.
QLineEdit* campo(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

}  // namespace

QString msgvideonaoconfigurado() { return QStringLiteral("Vídeo não configurado"); }
QString msglimiteimagens() { return QStringLiteral("Número de imagens excede a quantidade permitida por exame"); }

Tcapturavideograbber::Tcapturavideograbber(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("capturavideograbber"));
    setWindowTitle(QStringLiteral("Captura de vídeo"));
    setWindowFlag(Qt::Tool);
    setWindowState(Qt::WindowMaximized);

    ed_mat = campo(this, "ed_mat");
    ed_req = campo(this, "ed_req");
    ed_ex = campo(this, "ed_ex");
    ed_medico = campo(this, "ed_medico");
    ed_data = campo(this, "ed_data");
    ed_hora = campo(this, "ed_hora");
    for (QLineEdit* e : {ed_mat, ed_req, ed_ex, ed_medico, ed_data, ed_hora})
        e->hide();
    ed_exame = campo(this, "ed_exame");
    ed_pac = campo(this, "ed_pac");
    ed_exame->setReadOnly(true);
    ed_pac->setReadOnly(true);

    // The device source comes from the workstation setting; the TelaVideo follows this capture, so
    // it paints whatever frames vd delivers.
    vd =
        new video::Captura(video::fonteDeTexto(os::workstationSetting(QStringLiteral("video/fonte")).toString()), this);
    vd->setObjectName(QStringLiteral("vd"));
    tela = new video::TelaVideo(this);
    tela->setObjectName(QStringLiteral("tela"));
    tela->setMinimumSize(360, 288);
    tela->setFocusPolicy(Qt::StrongFocus);
    tela->acompanha(vd);

    painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("painel"));
    ultimaimagem = new QLabel(painel);
    ultimaimagem->setObjectName(QStringLiteral("ultimaimagem"));
    ultimaimagem->setFixedSize(240, 180);
    ultimaimagem->setAlignment(Qt::AlignCenter);
    ultimaimagem->setFrameShape(QFrame::Box);
    lb_qtd = new QLabel(QStringLiteral("00"), painel);
    lb_qtd->setObjectName(QStringLiteral("lb_qtd"));
    QFont grande = lb_qtd->font();
    grande.setPointSize(36);
    grande.setBold(true);
    lb_qtd->setFont(grande);
    lb_f5 = new QLabel(QStringLiteral("F5 captura"), painel);
    lb_f5->setObjectName(QStringLiteral("lb_f5"));

    Button1 = ui::botao(painel, "Button1", QStringLiteral("&Captura Imagem"));
    cp = ui::botao(painel, "cp", QStringLiteral("iniciar vídeo"));
    Button3 = ui::botao(painel, "Button3", QStringLiteral("&Imagens Capturadas"));
    CancelBtn = ui::botao(painel, "CancelBtn", QStringLiteral("F&echar"));
    BitBtn1 = ui::botao(painel, "BitBtn1", QStringLiteral("Device"));
    BitBtn2 = ui::botao(painel, "BitBtn2", QStringLiteral("reseta"));
    input = campo(painel, "input");
    // Starts at -1, the same index abertura passes to defineEntrada; BitBtn2Click parses this text
    // when the device is reset.
    input->setText(QStringLiteral("-1"));
    input->setAccessibleName(QStringLiteral("Entrada de vídeo"));

    RadioGroup2 = new QGroupBox(QStringLiteral("preferred video size"), painel);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    tamanhos = new QButtonGroup(this);
    auto* gradetam = new QGridLayout(RadioGroup2);
    // One radio button per size, laid out in two columns: id 3 lands in row 1, column 1.
    for (int i = 0; i < int(std::size(kTamanhosVideo)); ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(kTamanhosVideo[i].titulo), RadioGroup2);
        r->setObjectName(QStringLiteral("tamanho%1").arg(i));
        tamanhos->addButton(r, i);
        gradetam->addWidget(r, i / 2, i % 2);  // two columns
    }
    tamanhos->button(6)->setChecked(true);
    CheckBox6 = new QCheckBox(QStringLiteral("stretch"), painel);
    CheckBox6->setObjectName(QStringLiteral("CheckBox6"));
    op_fica = new QCheckBox(QStringLiteral("Ficar marcado todas as imagens ?"), painel);
    op_fica->setObjectName(QStringLiteral("op_fica"));

    auto* lp = new QVBoxLayout(painel);
    auto* contador = new QHBoxLayout;
    contador->addWidget(lb_qtd);
    contador->addWidget(lb_f5);
    contador->addStretch();
    lp->addWidget(ultimaimagem);
    lp->addLayout(contador);
    lp->addWidget(Button1);
    lp->addWidget(cp);
    lp->addWidget(Button3);
    lp->addWidget(op_fica);
    auto* entrada = new QHBoxLayout;
    entrada->addWidget(BitBtn1);
    entrada->addWidget(BitBtn2);
    entrada->addWidget(input);
    lp->addLayout(entrada);
    lp->addWidget(RadioGroup2);
    lp->addWidget(CheckBox6);
    lp->addStretch();
    lp->addWidget(CancelBtn);

    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(ed_pac);
    esquerda->addWidget(ed_exame);
    esquerda->addWidget(tela, 1);
    auto* principal = new QHBoxLayout(this);
    principal->addLayout(esquerda, 1);
    principal->addWidget(painel);

    // Captured images window not built yet: the button waits for it.
    Button3->setEnabled(janeladisponivel(QStringLiteral("Tfrmimagenscapturadas")));

    connect(Button1, &QPushButton::clicked, this, &Tcapturavideograbber::capturaimagem);
    connect(tela, &video::TelaVideo::clicado, this, &Tcapturavideograbber::capturaimagem);
    connect(cp, &QPushButton::clicked, this, &Tcapturavideograbber::cpClick);
    connect(Button3, &QPushButton::clicked, this, &Tcapturavideograbber::Button3Click);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn1, &QPushButton::clicked, this, &Tcapturavideograbber::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tcapturavideograbber::BitBtn2Click);
    connect(tamanhos, &QButtonGroup::idClicked, this, &Tcapturavideograbber::aplicatamanho);
    connect(CheckBox6, &QCheckBox::clicked, this, &Tcapturavideograbber::aplicatamanho);
    connect(op_fica, &QCheckBox::clicked, this, &Tcapturavideograbber::op_ficaClick);

    // Key preview: F5 and Enter grab wherever the focus is; a right press on the panel grabs.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // The dialog itself is filtered too, so a key that reaches it with no child focused still
    // grabs. Only children that exist at this point get the filter.
    installEventFilter(this);

    QSettings ini(arquivoINIT(), QSettings::IniFormat);
    // Only the stored yes value checks the box; a missing key or any other text leaves it
    // unchecked.
    op_fica->setChecked(ini.value(kChaveCaptura).toString() == QLatin1String("SIM"));
}

// Freeing the window without done still closes an open clip before the picture stops, in the same
// order as done.
Tcapturavideograbber::~Tcapturavideograbber()
{
    if (vd->gravando())
        vd->paraGravacao();
    vd->para();
}

// Every way out passes here: CancelBtn's reject, the accept after the captured images window, and
// the queued reject from falhavideo.
void Tcapturavideograbber::done(int r)
{
    if (vd->gravando())
        vd->paraGravacao();
    vd->para();
    QDialog::done(r);
}

void Tcapturavideograbber::abertura()
{
    // Showing the window again must not restart the device or clear slots already grabbed.
    if (m_iniciada)
        return;
    m_iniciada = true;
    vd->defineEntrada(-1);
    ed_hora->setText(horaservidor().left(5));
    ed_data->setText(sessao().datasis);
    // On failure the slots are left untouched and falhavideo closes the window.
    if (!vd->inicia()) {
        falhavideo();
        return;
    }
    // All slots are emptied before any reload, so nothing from an earlier opening survives unless
    // recarrega puts it back.
    laudoimagem.fill(QString());
    exameimagem.fill(QString());
    imagens.fill(QByteArray());
    nrvideo = 1;
    qtdimagens = 0;
    mostracontador();
    // Stored images are reloaded only for this return code; otherwise the window starts with every
    // slot empty and the counter at 00.
    if (sessao().retcodigo == QLatin1String("temlaudo"))
        recarrega();
    vd->usaTamanhoMaisProximo(720, 576, CheckBox6->isChecked());
    tela->defineEstica(CheckBox6->isChecked());
    tela->setFocus();
}

// Stops the device, warns, and then rejects. The reject is queued so it runs after the caller
// (abertura or BitBtn2Click) has returned.
void Tcapturavideograbber::falhavideo()
{
    vd->para();
    ui::mensagem(msgvideonaoconfigurado(), ui::MessageKind::Warning, this);
    // Closed once the show (or the click) that failed has returned.
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void Tcapturavideograbber::recarrega()
{
    const ImagensGravadas g = leimagens(ChaveImagem{ed_req->text(), ed_ex->text()});
    // When nothing is stored, lidoimagens still gets a default ComoLida and every slot stays
    // empty.
    lidoimagens = g.existe ? g.lido : db::ComoLida();
    if (!g.existe)
        return;
    // A slot counts only if its bytes decode as JPEG, so qtdimagens counts valid frames, not the
    // highest slot. Frames in slots 1, 2 and 5 give a count of 3 with slot 5 marked. laudoimagem
    // is marked from the stored report, independently of whether the frame decoded.
    for (int n = 1; n <= QTD_IMAGENS; ++n) {
        const QByteArray& img = g.imagens[n - 1];
        if (!img.isEmpty() && !QImage::fromData(img, "JPEG").isNull()) {
            imagens[n - 1] = img;
            exameimagem[n - 1] = QStringLiteral("S");
            ++qtdimagens;
        }
        if (listada(g.laudo, n))
            laudoimagem[n - 1] = QStringLiteral("S");
    }
    mostracontador();
}

// Pads to two digits: a count of 7 shows as 07.
void Tcapturavideograbber::mostracontador() { lb_qtd->setText(zerosesquerda(QString::number(qtdimagens), 2)); }

// Picks the slot after the highest stored one. After the reload above, the count is 3; scanning
// down from QTD_IMAGENS finds slot 5 marked, so n becomes 6. Without gaps, the scan finds nothing
// and n is the count plus one.
void Tcapturavideograbber::capturaimagem()
{
    // After a reload with gaps the count is below the highest stored slot: never grab over a stored image.
    int n = qtdimagens;
    for (int i = QTD_IMAGENS; i > n; --i)
        if (exameimagem[i - 1] == QLatin1String("S")) {
            n = i;
            break;
        }
    ++n;
    if (n > QTD_IMAGENS) {
        ui::mensagem(msglimiteimagens(), ui::MessageKind::Warning, this);
        return;
    }
    // The beep sounds before the frame is read, so it plays even when the grab then stops
    // silently.
    bipe::toca(800, 300);
    const QImage quadro = vd->quadro();
    if (quadro.isNull())
        return;
    const QByteArray jpeg = codificajpeg(quadro);
    if (jpeg.isEmpty())
        return;
    // The frame counts only once its file is written: the recovery reads the frames back from there.
    if (!gravaquadro(ed_req->text(), ed_ex->text(), n, jpeg)) {
        ui::mensagem(QStringLiteral("Imagem não gravada: ") + arquivoquadro(ed_req->text(), ed_ex->text(), n),
                     ui::MessageKind::Error, this);
        return;
    }
    const QImage imagem = QImage::fromData(jpeg, "JPEG");
    // The clipboard gets both a decoded image and the raw JPEG bytes; QClipboard takes ownership
    // of the mime data.
    auto* mime = new QMimeData;
    mime->setImageData(imagem);
    mime->setData(QStringLiteral("image/jpeg"), jpeg);
    QGuiApplication::clipboard()->setMimeData(mime);
    ultimaimagem->setPixmap(QPixmap::fromImage(imagem).scaled(ultimaimagem->size(), Qt::KeepAspectRatio));

    // Counter and slot change last, so a failed encode or file write leaves the count and arrays
    // as they were.
    qtdimagens = n;
    mostracontador();
    imagens[n - 1] = jpeg;
}

// Example: requisition 12, caption "Rq: 12 X", exam 7 and numero 2 give videos/12_Rq12X_7_2.avi,
// because the colon and spaces are dropped.
QString Tcapturavideograbber::arquivovideo(int numero) const
{
    QString paciente;
    for (const QChar c : ed_pac->text())
        if (c.isLetterOrNumber() || c == QLatin1Char('_'))
            paciente += c;
    return QStringLiteral("videos/%1_%2_%3_%4.avi").arg(ed_req->text(), paciente, ed_ex->text()).arg(numero);
}

// Toggles recording. Example: if clips _1 and _2 already exist and nrvideo is 1, the loop moves to
// 3, records to _3 and leaves nrvideo at 4 for the next clip.
void Tcapturavideograbber::cpClick()
{
    if (!vd->gravando()) {
        QDir().mkpath(QStringLiteral("videos"));
        // A clip of an earlier opening keeps its file: the numbering goes past it.
        while (QFile::exists(arquivovideo(nrvideo)))
            ++nrvideo;
        const QString arquivo = arquivovideo(nrvideo);
        ++nrvideo;
        QString erro;
        if (!vd->iniciaGravacao(QDir::current().absoluteFilePath(arquivo), &erro)) {
            ui::mensagem(QStringLiteral("Gravação não iniciada: %1").arg(erro), ui::MessageKind::Warning, this);
            return;
        }
        cp->setText(QStringLiteral("Gravando..."));
    } else {
        // The caption goes back before stopping, so it reads "iniciar vídeo" even when stopping
        // reports an error.
        cp->setText(QStringLiteral("iniciar vídeo"));
        QString erro;
        if (!vd->paraGravacao(&erro))
            ui::mensagem(QStringLiteral("Gravação não finalizada: %1").arg(erro), ui::MessageKind::Warning, this);
    }
    tela->setFocus();
}

// Passes the requisition and exam both through the session and through named fields of the
// captured images window. That window works on this window's public arrays, and a true result
// closes this one with accept.
void Tcapturavideograbber::Button3Click()
{
    sessao().reqlaudo = ed_req->text();
    sessao().exlaudo = ed_ex->text();
    const QString paciente = ed_pac->text() + QLatin1Char(' ') + ed_exame->text();
    const QString req = ed_req->text();
    const QString ex = ed_ex->text();
    const QString fica = op_fica->isChecked() ? QStringLiteral("SIM") : QStringLiteral("NAO");
    const auto r = executajanela(
        QStringLiteral("Tfrmimagenscapturadas"),
        [&](QDialog& j) {
            definetexto(j, QStringLiteral("ed_pac"), paciente);
            definetexto(j, QStringLiteral("ed_req"), req);
            definetexto(j, QStringLiteral("ed_ex"), ex);
            definetexto(j, QStringLiteral("ed_fica"), fica);
        },
        this);
    if (r)
        accept();
}

// Builds one slider per colour channel the device reports. Each move is sent to the device at once
// through ajustaCor, so closing the dialog does not undo a change.
void Tcapturavideograbber::BitBtn1Click()
{
    const QList<video::CanalCor> canais = vd->canaisCor();
    if (canais.isEmpty()) {
        ui::mensagem(QStringLiteral("O dispositivo não oferece ajustes de imagem."), ui::MessageKind::Information,
                     this);
        return;
    }
    QDialog d(this);
    d.setObjectName(QStringLiteral("ajustesdispositivo"));
    d.setWindowTitle(QStringLiteral("Device"));
    auto* f = new QFormLayout(&d);
    for (const video::CanalCor& c : canais) {
        auto* s = new QSlider(Qt::Horizontal, &d);
        s->setObjectName(c.nome);
        s->setRange(c.minimo, c.maximo);
        s->setValue(c.valor);
        s->setAccessibleName(c.nome);
        const QString nome = c.nome;
        connect(s, &QSlider::valueChanged, this, [this, nome](int v) { vd->ajustaCor(nome, v); });
        f->addRow(c.nome, s);
    }
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Close, &d);
    connect(bb, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    f->addRow(bb);
    ui::executa(d);
}

// Stops the device and restarts it on the input typed in the field. Text that is not an integer,
// or a device that will not start, ends in falhavideo, which closes the whole window.
void Tcapturavideograbber::BitBtn2Click()
{
    vd->para();
    const std::optional<int> indice = leinteiro(input->text().trimmed());
    if (!indice) {
        falhavideo();
        return;
    }
    vd->defineEntrada(*indice);
    if (!vd->inicia()) {
        falhavideo();
        return;
    }
    tela->setFocus();
}

void Tcapturavideograbber::aplicatamanho()
{
    // checkedId is -1 when no button is checked; qBound turns that into entry 0 instead of
    // indexing before the array.
    const int i = qBound(0, tamanhos->checkedId(), int(std::size(kTamanhosVideo)) - 1);
    const bool estica = CheckBox6->isChecked();
    vd->usaTamanhoMaisProximo(kTamanhosVideo[i].largura, kTamanhosVideo[i].altura, estica);
    tela->defineEstica(estica);
}

// Writes the choice and syncs at once, so the next opening of this window reads it back in the
// constructor.
void Tcapturavideograbber::op_ficaClick()
{
    QSettings ini(arquivoINIT(), QSettings::IniFormat);
    ini.setValue(kChaveCaptura, op_fica->isChecked() ? QStringLiteral("SIM") : QStringLiteral("NAO"));
    ini.sync();
}

// F5, Return and Enter are consumed on every filtered widget, so Enter never reaches a button or
// the input field.
bool Tcapturavideograbber::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_F5 || tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            capturaimagem();
            tela->setFocus();
            return true;
        }
    } else if (e->type() == QEvent::KeyRelease && o != tela && o != input && isVisible()) {
        // The input number is typed whole; every other key returns the focus to the picture.
        tela->setFocus();
    } else if (e->type() == QEvent::MouseButtonPress && o == painel &&
               static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        // Only presses on the panel itself grab. A right press on one of its buttons arrives with
        // that button as o and does not grab.
        capturaimagem();
        return true;
    }
    // Everything else keeps its normal handling through the base filter.
    return QDialog::eventFilter(o, e);
}
