#pragma once
// What the picture windows share: the drive, folder and file lists to choose a picture file, and the
// picture itself (a double click switches it between its own size and the frame).
#include <QByteArray>
#include <QImage>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QListWidget;
class QListWidgetItem;

// The picture of a window: shows a QImage at its own size or fitted to the frame.
class QuadroImagem : public QLabel {
    Q_OBJECT
public:
    explicit QuadroImagem(QWidget* parent = nullptr);
    // Decodes the bytes; false (and an empty picture) when they are no picture.
    bool mostra(const QByteArray& bytes);
    bool mostraarquivo(const QString& arquivo);
    void limpa();
    bool vazio() const { return m_imagem.isNull(); }
    const QImage& imagem() const { return m_imagem; }
    // The picture as it is stored: a JPEG file's own bytes, any other picture converted to JPEG.
    QByteArray jpeg() const;
    bool ajustado() const { return m_ajusta; }
    void setAjustado(bool on);

signals:
    void duploclique();

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void desenha();
    QImage m_imagem;
    QByteArray m_bytes;
    bool m_ajusta = true;
};

// Drive list, folder list and file list of one folder; a double click on a file emits its path.
class SeletorArquivo : public QWidget {
    Q_OBJECT
public:
    SeletorArquivo(QWidget* parent, const QStringList& padroes);

private:
    QComboBox* DriveComboBox1;
    QListWidget* DirectoryListBox1;
    QListWidget* FileListBox1;
    QLabel* lbpasta;

public:
    QString pasta() const { return m_pasta; }
    // Shows only the file list, for a window whose folder is fixed.
    void somentearquivos();
    // Shows a folder: its parents and subfolders in the folder list, its files in the file list.
    void mostrapasta(const QString& pasta);
    // Lists the files of `pasta` that match the patterns, or exactly the names given.
    void mostraarquivos(const QString& pasta, const QStringList& padroes);
    void mostranomes(const QString& pasta, const QStringList& nomes);
    // Full path of the selected file, empty when none.
    QString selecionado() const;

signals:
    void arquivoescolhido(const QString& caminho);

private:
    void pastaClick(QListWidgetItem* item);
    QString m_pasta;
    QStringList m_padroes;
};

// The picture file patterns the windows offer.
QStringList padroesimagem();
