/*
 * A name-to-factory registry for windows, plus helpers that set a window's controls by object
 * name. The map is a function-local static built on first use, so every caller shares it. Openers
 * look a class up with criajanela or executajanela; the helpers find a control with findChild,
 * which searches all descendants, and do nothing when none matches.
 */
#include "foundation/janelas.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/texto.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {
QMap<QString, FabricaJanela>& registro()
{
    static QMap<QString, FabricaJanela> r;
    return r;
}
}  // namespace

// QMap::insert replaces an earlier factory under the same name: the last registration wins.
void registrajanela(const QString& classe, FabricaJanela fabrica) { registro().insert(classe, std::move(fabrica)); }

void desregistrajanela(const QString& classe) { registro().remove(classe); }

bool janeladisponivel(const QString& classe) { return registro().contains(classe); }

std::unique_ptr<QDialog> criajanela(const QString& classe)
{
    auto it = registro().constFind(classe);
    if (it == registro().constEnd())
        return nullptr;
    return (*it)();
}

std::optional<int> executajanela(const QString& classe, const std::function<void(QDialog&)>& prepara, QWidget* pai)
{
    std::unique_ptr<QDialog> j = criajanela(classe);
    if (!j)
        return std::nullopt;
    // Reparented with its own window flags, so it stays a separate top-level window over pai
    // instead of becoming an embedded child; a window that already has a parent keeps it.
    if (pai && !j->parent())
        j->setParent(pai, j->windowFlags());
    if (prepara)
        prepara(*j);
    return ui::executa(*j);
}

void definetexto(QObject& janela, const QString& controle, const QString& texto)
{
    QObject* o = janela.findChild<QObject*>(controle);
    // Only the first descendant with that name is set, according to its type; a control of another
    // type, or no control, is left unchanged.
    if (auto* e = qobject_cast<QLineEdit*>(o))
        e->setText(texto);
    else if (auto* l = qobject_cast<QLabel*>(o))
        l->setText(texto);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(o))
        ui::setPlainText(p, texto);
    else if (auto* t = qobject_cast<QTextEdit*>(o))
        ui::setPlainText(t, texto);
    else if (auto* b = qobject_cast<QAbstractButton*>(o))
        b->setText(texto);
    else if (auto* c = qobject_cast<QComboBox*>(o))
        // A drop-down chooses the item whose value is the text, or its shown text when none has it.
        c->setCurrentIndex(c->findData(texto) >= 0 ? c->findData(texto) : c->findText(texto));
}

void habilita(QObject& janela, const QString& controle, bool habilitado)
{
    if (auto* w = janela.findChild<QWidget*>(controle))
        w->setEnabled(habilitado);
}

void mostra(QObject& janela, const QString& controle, bool visivel)
{
    if (auto* w = janela.findChild<QWidget*>(controle))
        w->setVisible(visivel);
}

void somenteleitura(QObject& janela, const QString& controle)
{
    QObject* o = janela.findChild<QObject*>(controle);
    // Other control types are ignored.
    if (auto* e = qobject_cast<QLineEdit*>(o))
        e->setReadOnly(true);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(o))
        p->setReadOnly(true);
    else if (auto* t = qobject_cast<QTextEdit*>(o))
        t->setReadOnly(true);
}

void definefonte(QObject& janela, const QString& controle, int pontos)
{
    if (auto* w = janela.findChild<QWidget*>(controle)) {
        QFont f = w->font();
        f.setPointSize(pontos);
        w->setFont(f);
    }
}
