/*
 * Helpers for prescription text boxes and emitted prescriptions. Limitelinhas caps a QTextEdit's
 * line count and breaks long lines through a key filter. Formaarmazenada shows stored text as RTF
 * or plain and gives it back in the same form while the RTF is unedited. sodigitos limits a line
 * edit to digits, and excluireceitaemitida deletes an emitted prescription only for the
 * workstation's configured user and after confirmation.
 */
#include "prescriptions/caixareceita.h"

#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"
#include "platform/richtext/richtext.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/texto.h"
#include "prescriptions/regras/receitas.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

// The filter is a child of the box, so it is destroyed with it.
Limitelinhas::Limitelinhas(QTextEdit* caixa) : QObject(caixa) { caixa->installEventFilter(this); }

bool Limitelinhas::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    auto* caixa = static_cast<QTextEdit*>(o);
    const QString t = k->text();
    if (t.isEmpty() || caixa->isReadOnly())
        return false;
    const bool apaga = k->key() == Qt::Key_Backspace;
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // At 1001 blocks or more only Backspace passes; at exactly 1000 blocks, Enter is refused.
    const int linhas = caixa->document()->blockCount();
    if (linhas >= 1001 && !apaga)
        return true;
    if (linhas == 1000 && enter)
        return true;
    // length() counts the block separator, hence the -1. A printable key on a block longer than
    // maxcaracteres opens a new block and is itself consumed: with maxcaracteres 60, typing on a
    // 61-character line only breaks the line.
    if (!apaga && !enter && t.at(0).isPrint() && caixa->textCursor().block().length() - 1 > maxcaracteres) {
        caixa->textCursor().insertBlock();
        return true;
    }
    return false;
}

namespace {

class Filtrodigitos : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // Non-printing keys and Ctrl or Alt shortcuts pass; sodigitos's validator judges the text
        // they paste.
        if (t.isEmpty() || !t.at(0).isPrint() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        // One non-digit anywhere in the key's text swallows the whole key.
        for (const QChar c : t)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return true;
        return false;
    }
};

}  // namespace

Formaarmazenada::Formaarmazenada(QTextEdit* caixa) : QObject(caixa), m_caixa(caixa)
{
    // An emptied box starts again as plain text.
    connect(caixa, &QTextEdit::textChanged, this, [this] {
        if (m_caixa->document()->isEmpty())
            m_rtf = false;
    });
}

void Formaarmazenada::mostra(const QString& armazenado)
{
    const QByteArray dados = armazenado.toUtf8();
    // RTF is detected from the content, not from any stored flag.
    const bool rtf = richtext::looksLikeRtf(dados);
    // A plain text goes through the box's own text, which gives its line breaks back as they were.
    ui::setPlainText(m_caixa, rtf ? QString() : armazenado);
    if (rtf)
        richtext::read(dados, *m_caixa->document());
    // An RTF that reads as empty is treated as plain, so texto then returns the box's plain text.
    m_rtf = rtf && !m_caixa->document()->isEmpty();
}

QString Formaarmazenada::texto() const
{
    // Unedited, the RTF is the one read, as it was stored; one written anew is ASCII.
    return m_rtf ? QString::fromUtf8(richtext::writeStored(*m_caixa->document())) : ui::plainText(m_caixa);
}

void sodigitos(QLineEdit* campo)
{
    campo->installEventFilter(new Filtrodigitos(campo));
    // Pasted text obeys the same rule.
    campo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), campo));
}

bool usuarioexclusao(const QString& configuracao)
{
    // The user is read from this workstation's setting; an empty or missing setting lets nobody
    // delete.
    const QString usuario = os::workstationSetting(configuracao).toString().trimmed();
    return !usuario.isEmpty() && sessao().uscodigo == usuario;
}

Exclusao excluireceitaemitida(const QVariantMap& linha, const QString& configuracao, const QString& falha,
                              QWidget* janela)
{
    // Nenhuma means nothing was attempted: no configured user, no row, or the user declined.
    if (!usuarioexclusao(configuracao) || linha.isEmpty())
        return Exclusao::Nenhuma;
    if (!ui::confirma(QString::fromUtf8("Confirma a Exclusão da receita ?"), janela))
        return Exclusao::Nenhuma;
    try {
        // excluiemitido returning false means no row was removed.
        if (receita::excluiemitido(linha))
            return Exclusao::Excluida;
        // Another workstation deleted it meanwhile: nothing went here.
        ui::mensagem(QString::fromUtf8(receita::MSG_RECEITA_JA_EXCLUIDA), ui::MessageKind::Warning, janela);
        return Exclusao::Falhou;
    } catch (const db::DbError& e) {
        // The caller's message replaces the database text only when it is non-empty.
        ui::mensagem(falha.isEmpty() ? e.text() : falha, ui::MessageKind::Error, janela);
        return Exclusao::Falhou;
    }
}
