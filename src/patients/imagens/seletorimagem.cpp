/*
 * Implements the picture frame and the file chooser that the picture windows share. QuadroImagem
 * keeps the decoded QImage and, when decoding worked, the bytes it came from. Every change goes
 * through desenha, which draws the picture either at its own size or scaled to the frame, and jpeg
 * gives back the form in which it is stored. SeletorArquivo keeps the shown folder in m_pasta.
 * mostrapasta fills the folder list with the folder's parents and subfolders, then fills the file
 * list. Every path the chooser returns or emits is a file name joined to m_pasta.
 */
#include "patients/imagens/seletorimagem.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QListWidget>
#include <QMouseEvent>

QuadroImagem::QuadroImagem(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setAlignment(Qt::AlignCenter);
    setMinimumSize(200, 160);
    setFrameShape(QFrame::StyledPanel);
    setAccessibleName(QStringLiteral("Imagem"));
}

bool QuadroImagem::mostra(const QByteArray& bytes)
{
    // Bytes that fail to decode leave a null image, so m_bytes is emptied too. The frame then
    // shows nothing, and jpeg returns nothing.
    m_imagem = QImage::fromData(bytes);
    m_bytes = m_imagem.isNull() ? QByteArray() : bytes;
    desenha();
    return !m_imagem.isNull();
}

bool QuadroImagem::mostraarquivo(const QString& arquivo)
{
    // A file that cannot be opened returns false and keeps the current picture. A file that opens
    // but holds no picture clears the frame through mostra.
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return mostra(f.readAll());
}

void QuadroImagem::limpa()
{
    m_imagem = QImage();
    m_bytes.clear();
    desenha();
}

QByteArray QuadroImagem::jpeg() const
{
    if (m_imagem.isNull())
        return {};
    // Every module of the suite reads the pictures as JPEG: a JPEG keeps its own bytes.
    if (m_bytes.startsWith("\xFF\xD8\xFF"))
        return m_bytes;
    QByteArray r;
    QBuffer b(&r);
    b.open(QIODevice::WriteOnly);
    // Any other format is converted to RGB32, which ignores an alpha channel. It is then saved as
    // JPEG at quality 90 into the in-memory buffer behind r.
    m_imagem.convertToFormat(QImage::Format_RGB32).save(&b, "JPG", 90);
    return r;
}

void QuadroImagem::setAjustado(bool on)
{
    // Redraws at once, so switching between fitted and own size shows without waiting for a
    // resize.
    m_ajusta = on;
    desenha();
}

void QuadroImagem::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The base handler runs first, then the signal. What the double click does is decided by the
    // window connected to it.
    QLabel::mouseDoubleClickEvent(e);
    emit duploclique();
}

void QuadroImagem::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    // Only a fitted picture depends on the frame's size, so a picture at its own size is not
    // redrawn on resize.
    if (m_ajusta)
        desenha();
}

void QuadroImagem::desenha()
{
    if (m_imagem.isNull()) {
        setPixmap(QPixmap());
        return;
    }
    const QPixmap p = QPixmap::fromImage(m_imagem);
    // expandedTo keeps the target at least 1×1 when the frame has no content area yet.
    // KeepAspectRatio fits either way. An 800×600 picture in a 400×400 area becomes 400×300, and a
    // 100×50 picture is enlarged to 400×200.
    setPixmap(m_ajusta ? p.scaled(contentsRect().size().expandedTo(QSize(1, 1)), Qt::KeepAspectRatio,
                                  Qt::SmoothTransformation)
                       : p);
}

QStringList padroesimagem()
{
    return {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"),
            QStringLiteral("*.bmp"), QStringLiteral("*.tif"),  QStringLiteral("*.tiff")};
}

SeletorArquivo::SeletorArquivo(QWidget* parent, const QStringList& padroes) : QWidget(parent), m_padroes(padroes)
{
    auto* l = new QGridLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DriveComboBox1->setAccessibleName(QStringLiteral("Unidade"));
    // One entry per root that QDir::drives reports. Each entry shows the root's full path.
    for (const QFileInfo& d : QDir::drives())
        DriveComboBox1->addItem(d.absoluteFilePath());
    lbpasta = new QLabel(this);
    lbpasta->setObjectName(QStringLiteral("lbpasta"));
    DirectoryListBox1 = new QListWidget(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setAccessibleName(QStringLiteral("Pastas"));
    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setAccessibleName(QStringLiteral("Arquivos"));
    l->addWidget(DriveComboBox1, 0, 0);
    l->addWidget(lbpasta, 1, 0);
    l->addWidget(DirectoryListBox1, 2, 0);
    l->addWidget(FileListBox1, 3, 0);
    // Choosing a drive shows its root folder through mostrapasta.
    connect(DriveComboBox1, &QComboBox::activated, this, [this](int i) { mostrapasta(DriveComboBox1->itemText(i)); });
    connect(DirectoryListBox1, &QListWidget::itemClicked, this, &SeletorArquivo::pastaClick);
    // The path joins the item's text to m_pasta. This holds for any folder shown last, including
    // one set by mostraarquivos or mostranomes.
    connect(FileListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        if (it)
            emit arquivoescolhido(QDir(m_pasta).filePath(it->text()));
    });
}

void SeletorArquivo::somentearquivos()
{
    // Only the file list stays visible. The window must fill it itself with mostraarquivos or
    // mostranomes.
    DriveComboBox1->hide();
    DirectoryListBox1->hide();
    lbpasta->hide();
}

void SeletorArquivo::mostrapasta(const QString& pasta)
{
    const QDir d(pasta);
    // A relative folder is resolved against the working folder, so m_pasta and the label always
    // hold a full path.
    m_pasta = d.absolutePath();
    lbpasta->setText(QDir::toNativeSeparators(m_pasta));
    DirectoryListBox1->clear();
    // The folder's parents from the root, then its subfolders, each item carrying its path.
    QStringList acima;
    // Walks up until the root, putting each folder in front. For /dados/imagens/exames this gives
    // /dados/imagens/exames, /dados/imagens, /dados. The root is then put first, and
    // removeDuplicates keeps each path once.
    for (QDir p = d; !p.isRoot(); p.cdUp())
        acima.prepend(p.absolutePath());
    acima.prepend(QDir::rootPath());
    acima.removeDuplicates();
    for (const QString& a : acima) {
        // The root shows its full path and every other folder only its last name. The full path is
        // kept in UserRole for pastaClick.
        auto* it = new QListWidgetItem(a == QDir::rootPath() ? a : QFileInfo(a).fileName(), DirectoryListBox1);
        it->setData(Qt::UserRole, a);
    }
    for (const QString& s : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        // Subfolders are indented by two spaces to tell them from the parents above them. They are
        // sorted by name, ignoring case.
        auto* it = new QListWidgetItem(QStringLiteral("  ") + s, DirectoryListBox1);
        it->setData(Qt::UserRole, d.absoluteFilePath(s));
    }
    // Showing a folder always ends by listing its files with the patterns the chooser was built
    // with.
    mostraarquivos(m_pasta, m_padroes);
}

void SeletorArquivo::mostraarquivos(const QString& pasta, const QStringList& padroes)
{
    // Only m_pasta changes here. The folder list and label stay as they were, but later file paths
    // are joined to this folder.
    m_pasta = pasta;
    FileListBox1->clear();
    // Lists only files, not folders, that match a pattern, by name ignoring case.
    FileListBox1->addItems(QDir(pasta).entryList(padroes, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void SeletorArquivo::mostranomes(const QString& pasta, const QStringList& nomes)
{
    m_pasta = pasta;
    FileListBox1->clear();
    // The names are listed as given and in that order. They are not checked against the folder.
    FileListBox1->addItems(nomes);
}

QString SeletorArquivo::selecionado() const
{
    const QListWidgetItem* it = FileListBox1->currentItem();
    // Uses the current item, which a single click or the keys can set, not only a double click.
    return it ? QDir(m_pasta).filePath(it->text()) : QString();
}

void SeletorArquivo::pastaClick(QListWidgetItem* item)
{
    // Reads the full path from UserRole, because the shown text is shortened or indented.
    if (item)
        mostrapasta(item->data(Qt::UserRole).toString());
}
