/*
 * Helpers that open other windows by class name through executajanela, after filling in their
 * fields. trazreceitaanterior runs the prescription viewer and reads its answer from the session's
 * return slots. A nonzero retcodigo names a visit, whose prescription is fetched with
 * notas::receitadavisita; otherwise rettexto is taken as the text. abreimagenspaciente only fills
 * in the pictures window.
 */
#include "consultation/receitaanterior.h"

#include "consultation/regras/notaspaciente.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/richtext/richtext.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/texto.h"

#include <QDialog>
#include <QPlainTextEdit>

void trazreceitaanterior(QWidget* janela, const QString& mat, QPlainTextEdit* destino)
{
    destino->clear();
    // Reset before the viewer runs, so that answers left by an earlier window are not read back as
    // this one's.
    sessao().retcodigo = QStringLiteral("0");
    sessao().rettexto.clear();
    if (!executajanela(
            QStringLiteral("Tfrmreceitavisualizar"),
            [&mat](QDialog& j) { definetexto(j, QStringLiteral("ed_mat"), mat); }, janela))
        return;
    // A visit chosen is read again from the visit; an issued prescription, which belongs to no visit,
    // comes back as its text.
    QString texto = sessao().rettexto;
    // A code that is not a number reads as 0, the same as no visit.
    const int registro = sessao().retcodigo.trimmed().toInt();
    try {
        if (registro != 0)
            texto = notas::receitadavisita(registro);
    } catch (const db::DbError& e) {
        // The destination stays cleared when the visit cannot be read.
        ui::mensagem(e.text(), ui::MessageKind::Error, janela);
        return;
    }
    ui::setPlainText(destino, richtext::storedPlainText(texto));
    ui::mensagem(QStringLiteral("Clique em F2 para visualizar a receita"), ui::MessageKind::Information, janela);
}

void abreimagenspaciente(QWidget* janela, const QString& mat, const QString& nome, const QString& endereco,
                         const QString& bairro, const QString& fone)
{
    executajanela(
        QStringLiteral("Tfrmimagens"),
        [&](QDialog& j) {
            definetexto(j, QStringLiteral("ed_dadospac"),
                        nome + QStringLiteral(" End: ") + endereco + QStringLiteral(" bairro: ") + bairro +
                            QStringLiteral(" Fone: ") + fone);
            definetexto(j, QStringLiteral("ed_mat"), mat);
        },
        janela);
}
