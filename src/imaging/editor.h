#pragma once
// The report text editor: the text of a report template or of an image report, named by the session's
// document key. The opener hands the text over as bytes (carrega); Save stores what the editor shows;
// Print previews the stored report in the installation's text layout. Its twin opened from the main
// window is in editor_receita.h.
#include "platform/ui/janela.h"
#include "platform/db/comolida.h"

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <optional>

class QAction;

namespace richtext {
class EditorWidget;
}

class Tfrmeditor : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmeditor(QWidget* parent = nullptr);

    // The text to edit (RTF, or plain text); neither the document name nor the caption change.
    void carrega(const QByteArray& texto);
    // The stored text the opener read with the text handed over: Save writes only over it. Without
    // it the editor reads the stored text when it opens.
    void lido(const db::ComoLida& l)
    {
        m_lido = l;
        m_lidoaberto = true;
    }
    // The file that Save writes: "temp.rtf" stands for the handed-over text, which is stored only in
    // the database; "Untitled" after New; else the file opened or saved as, which Save writes while
    // the database keeps its text.
    QString documento() const { return m_documento; }

    void FileSaveCmd();
    bool FileSaveAsCmd();
    void FilePrintCmd();
    void FileNewCmd();
    void FileOpenCmd();
    // Opens a file as Open does, after the question about unsaved changes (a dropped file).
    void abrearquivo(const QString& arquivo);

protected:
    // The twin's behaviour.
    explicit Tfrmeditor(bool receita, QWidget* parent);
    void abertura() override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void monta();
    void atualizatitulo();
    bool gravaarquivo(const QString& arquivo);
    // Asks about unsaved changes (Yes, No, Cancel); false when the user keeps the window as it is.
    bool perguntagravar();
    bool salva();
    void carregaarquivo(const QString& arquivo);

    richtext::EditorWidget* m_editor;
    QString m_documento;
    bool m_receita;
    bool m_fechando = false;
    // The stored text under the document key when the editor opened, then as last saved: Save writes
    // only over that.
    db::ComoLida m_lido;
    bool m_lidoaberto = false;
    // The hand-off: the text handed over, then as each save under "temp.rtf" writes it; what the
    // database receives. Used up by a successful save.
    std::optional<QByteArray> m_entregue;
};
