/*
 * Edits report text named by the session's document key, in a window whose shortcuts, toolbar
 * Save/Print and file drops all lead to the same few commands. The stored text is read when the
 * window opens, or given beforehand through lido(). Saving depends on the document name: a file is
 * written to disk, "Untitled" first asks for a file, and "temp.rtf" takes the editor's text as the
 * hand-off. In each case the hand-off is then stored with gravadocumento against the text read.
 * Closing and Escape ask about unsaved changes; the twin built with receita never saves.
 */
#include "imaging/editor.h"
#include "imaging/editor_receita.h"

#include "foundation/janelas.h"
#include "foundation/regras/sessao.h"
#include "imaging/regras/editorlaudo.h"
#include "platform/editor/editorwidget.h"
#include "platform/richtext/richtext.h"
#include "platform/ui/dialogs.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
const QString kSemTitulo = QStringLiteral("Untitled");
const QString kEntregue = QStringLiteral("temp.rtf");
const QString kFiltro = QStringLiteral("Rich Text Files (*.RTF);;Text Files (*.TXT)");
}  // namespace

Tfrmeditor::Tfrmeditor(QWidget* parent) : Tfrmeditor(false, parent) {}

Tfrmeditor::Tfrmeditor(bool receita, QWidget* parent) : ui::Janela(parent), m_receita(receita)
{
    setObjectName(receita ? QStringLiteral("Tfrmeditorreceita") : QStringLiteral("Tfrmeditor"));
    monta();
    m_documento = kSemTitulo;
    atualizatitulo();
    // The handed-over text is named "temp.rtf", though the caption keeps "Untitled".
    if (!receita)
        m_documento = kEntregue;
}

void Tfrmeditor::monta()
{
    setWindowTitle(QStringLiteral("Editor de Texto"));
    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu"));
    QAction* sair = menu->addAction(QStringLiteral("&Sair"));
    sair->setObjectName(QStringLiteral("Sair1"));
    connect(sair, &QAction::triggered, this, &QDialog::close);
    m_editor = new richtext::EditorWidget(richtext::EditorWidget::Tools::Basic, this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setMenuBar(menu);
    l->addWidget(m_editor);
    // Each shortcut is a window action with no menu item, so it works wherever focus is in the
    // window.
    auto tecla = [this](const char* nome, QKeySequence k, auto fn) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(k);
        addAction(a);
        connect(a, &QAction::triggered, this, fn);
    };
    tecla("FileNewCmd", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { FileNewCmd(); });
    tecla("FileOpenCmd", QKeySequence(Qt::CTRL | Qt::Key_O), [this] { FileOpenCmd(); });
    tecla("FileExitCmd", QKeySequence(Qt::ALT | Qt::Key_X), [this] { close(); });
    connect(m_editor, &richtext::EditorWidget::saveRequested, this, &Tfrmeditor::FileSaveCmd);
    connect(m_editor, &richtext::EditorWidget::printRequested, this, &Tfrmeditor::FilePrintCmd);
    // Files dropped on the text open as documents rather than being pasted as their names.
    m_editor->textEdit()->setAcceptDrops(false);
    // A scroll area receives drops on its viewport, so both must refuse them before the window's
    // own drag handlers get the drop.
    m_editor->textEdit()->viewport()->setAcceptDrops(false);
    setAcceptDrops(true);
    resize(800, 600);
}

void Tfrmeditor::atualizatitulo()
{
    setWindowTitle(
        QStringLiteral("%1 - %2").arg(QFileInfo(m_documento).fileName(), QGuiApplication::applicationDisplayName()));
}

void Tfrmeditor::carrega(const QByteArray& texto)
{
    m_editor->setRtf(texto);
    // The bytes are kept as the hand-off, so a later save has text for the database even when the
    // document is a file.
    m_entregue = texto;
}

void Tfrmeditor::abertura()
{
    // The read happens only once, and not at all when lido() was called. After a failure the flag
    // stays false, so a later opening tries again.
    if (!m_receita && !m_lidoaberto) {
        m_lidoaberto = true;
        try {
            m_lido = ledocumento(sessao().chaveeditor);
        } catch (const db::DbError&) {
            // Unread, so nothing known to write over: the save is refused.
            m_lidoaberto = false;
        }
    }
    m_editor->refresh();
    m_editor->textEdit()->setFocus();
}

bool Tfrmeditor::gravaarquivo(const QString& arquivo)
{
    if (!richtext::writeFile(arquivo, *m_editor->textEdit()->document())) {
        ui::mensagem(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo), ui::MessageKind::Error, this);
        return false;
    }
    return true;
}

bool Tfrmeditor::FileSaveAsCmd()
{
    const auto arquivo = ui::arquivogravar(QStringLiteral("Salvar como"), kFiltro, this);
    if (!arquivo)
        return false;
    // Cancelling the dialog or refusing to overwrite returns false, and the caller's save stops.
    if (QFile::exists(*arquivo) && !ui::confirma(QStringLiteral("OK to overwrite %1").arg(*arquivo), this))
        return false;
    if (!gravaarquivo(*arquivo))
        return false;
    m_documento = *arquivo;
    atualizatitulo();
    m_editor->setModified(false);
    return true;
}

bool Tfrmeditor::salva()
{
    // The twin stores nothing: no value was ever given to the signature it would overwrite.
    if (m_receita)
        return true;
    // The name is tested before Save As can change it. A document saved as a file on this call is
    // then not treated as the hand-off.
    const bool entregue = m_documento == kEntregue;
    if (m_documento == kSemTitulo) {
        if (!FileSaveAsCmd())
            return false;
    } else if (entregue) {
        // The handed-over text is written back as the hand-off, which alone reaches the database.
        m_entregue = m_editor->rtf();
    } else {
        if (!gravaarquivo(m_documento))
            return false;
        m_editor->setModified(false);
    }
    const Chavedocumento chave = lechave(sessao().chaveeditor);
    // With no document key, only the file step happens and the save succeeds.
    if (chave.tipo != Chavedocumento::Tipo::Nenhum) {
        const QString naoatualizado = QString::fromUtf8(
            chave.tipo == Chavedocumento::Tipo::Modelo ? MSG_MODELO_NAO_ATUALIZADO : MSG_LAUDO_NAO_ATUALIZADO);
        // A document opened from a file or saved as one goes to that file: the database receives the
        // hand-off, still the text handed over, or nothing once a save has used it up.
        const QString falha =
            m_lidoaberto && m_entregue ? gravadocumento(sessao().chaveeditor, *m_entregue, &m_lido) : naoatualizado;
        // An empty result means the database accepted the text. Any text is the message to show,
        // and the hand-off is kept for another try.
        if (!falha.isEmpty()) {
            ui::mensagem(falha, ui::MessageKind::Error, this);
            return false;
        }
    }
    m_entregue.reset();
    // A file document was already marked unmodified after its file was written. "temp.rtf" is only
    // marked unmodified once the database has taken it.
    if (entregue)
        m_editor->setModified(false);
    return true;
}

void Tfrmeditor::FileSaveCmd() { salva(); }

void Tfrmeditor::FilePrintCmd()
{
    const Chavedocumento c = lechave(sessao().chaveeditor);
    // Only report keys print; template keys do nothing.
    if (c.tipo != Chavedocumento::Tipo::Laudo)
        return;
    // A word left by a consultation editor must not switch the layout to the account form.
    sessao().retcodigo.clear();
    // The print window class depends on the session's report layout. Its fields are filled by
    // object name.
    executajanela(
        classeimpressaolaudo(sessao().reqlaudo),
        [&](QDialog& j) {
            definetexto(j, QStringLiteral("ed_req"), c.requisicao);
            definetexto(j, QStringLiteral("ed_exm"), c.exame);
        },
        this);
}

void Tfrmeditor::FileNewCmd()
{
    // Nothing asks about unsaved changes here, and the hand-off is left as it was.
    m_editor->setRtf(QByteArray());
    m_editor->setReadOnly(false);
    m_documento = kSemTitulo;
    atualizatitulo();
    m_editor->setModified(false);
}

bool Tfrmeditor::perguntagravar()
{
    if (!m_editor->isModified())
        return true;
    // Cancel gives no value and keeps the window as it is. No returns true, dropping the changes.
    const std::optional<bool> r = ui::confirmaoucancela(QStringLiteral("Save changes to %1?").arg(m_documento), this);
    if (!r)
        return false;
    // A save that fails keeps the text on screen rather than opening over it.
    return *r ? salva() : true;
}

void Tfrmeditor::carregaarquivo(const QString& arquivo)
{
    QFile f(arquivo);
    // If the file cannot be read, the text and document name stay as they were.
    if (!f.open(QIODevice::ReadOnly)) {
        ui::mensagem(QStringLiteral("Não foi possível abrir o arquivo %1").arg(arquivo), ui::MessageKind::Error, this);
        return;
    }
    m_editor->setRtf(f.readAll());
    m_documento = arquivo;
    atualizatitulo();
    m_editor->textEdit()->setFocus();
    m_editor->setModified(false);
}

void Tfrmeditor::FileOpenCmd()
{
    if (!perguntagravar())
        return;
    const auto arquivo = ui::escolhearquivo(QStringLiteral("Abrir"), kFiltro, this);
    if (arquivo)
        carregaarquivo(*arquivo);
}

void Tfrmeditor::abrearquivo(const QString& arquivo)
{
    if (perguntagravar())
        carregaarquivo(arquivo);
}

void Tfrmeditor::dragEnterEvent(QDragEnterEvent* e)
{
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void Tfrmeditor::dropEvent(QDropEvent* e)
{
    const QList<QUrl> urls = e->mimeData()->urls();
    // Only the first dropped item is used, and only if it is a local file.
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    e->acceptProposedAction();
    abrearquivo(urls.first().toLocalFile());
}

void Tfrmeditor::closeEvent(QCloseEvent* e)
{
    // Yes followed by a failed save keeps the window open, while No closes without saving.
    // m_fechando stops the question from being asked twice when closing passes through both this
    // and reject.
    if (!m_fechando && m_editor->isModified() && !m_receita) {
        // A report is not lost by closing: the user may store it first.
        if (ui::confirma(QStringLiteral("Save changes to %1?").arg(m_documento), this) && !salva()) {
            e->ignore();
            return;
        }
    }
    m_fechando = true;
    QDialog::closeEvent(e);
}

void Tfrmeditor::reject()
{
    // Escape comes here. A failed save returns without closing.
    if (!m_fechando && m_editor->isModified() && !m_receita) {
        if (ui::confirma(QStringLiteral("Save changes to %1?").arg(m_documento), this) && !salva())
            return;
    }
    m_fechando = true;
    QDialog::reject();
}

Tfrmeditorreceita::Tfrmeditorreceita(QWidget* parent) : Tfrmeditor(true, parent) {}
