#pragma once
// What the prescription boxes of every window share: the typing rule of a prescription or request
// box, the code fields that take only digits, and the deletion of an issued text from a grid.
#include <QObject>
#include <QString>
#include <QVariantMap>

class QLineEdit;
class QTextEdit;
class QWidget;

// Typed keys in a prescription or request box: at most 1,000 lines, and a line already longer than
// the paper allows breaks instead of taking the character. Text put in by the program is not broken.
class Limitelinhas : public QObject {
    Q_OBJECT
public:
    explicit Limitelinhas(QTextEdit* caixa);
    int maxcaracteres = 200;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// A stored text shown in a box and written back in the form it was stored in: RTF (as the suite's
// other programs write templates and prescriptions) stays RTF with its formatting, plain text stays
// plain. What is typed into an empty box is plain.
class Formaarmazenada : public QObject {
    Q_OBJECT
public:
    explicit Formaarmazenada(QTextEdit* caixa);
    // Replaces the text of the box with a stored text, and takes its form; an empty one empties the box
    // and the breaks typed into it then take the box's own form.
    void mostra(const QString& armazenado);
    // The text of the box in the form to store.
    QString texto() const;

private:
    QTextEdit* m_caixa;
    bool m_rtf = false;
};

// A code field that takes only the characters "1234567890" by any road; the editing keys pass.
void sodigitos(QLineEdit* campo);

enum class Exclusao {
    Nenhuma,   // not this user's to delete, or the question was answered No
    Excluida,  // the row went
    Falhou,    // the database refused, or the row was already gone (already told)
};

// True when the logged user is the one the workstation setting `configuracao` names (nobody when
// the setting is absent) to delete issued texts.
bool usuarioexclusao(const QString& configuracao);

// Deletes the issued text of a grid row (as receita::emitidos reads it) when the logged user is the
// one the workstation setting `configuracao` names ("receita/usuarioexclusao" for the attendance
// editor, "receita/usuarioexclusao2" for the prescription window; nobody when absent) and confirms.
// A failure shows `falha`, or the driver's text when `falha` is empty.
Exclusao excluireceitaemitida(const QVariantMap& linha, const QString& configuracao, const QString& falha,
                              QWidget* janela);
