/*
 * Holds what the attendance tabs share. The Entregues accessors read the desk's fields when
 * called, so they always give current text. The builder helpers create named controls with
 * accessible names. The text helpers convert stored columns and texts for display. The rest wraps
 * the prescription and notes rules: issuing and deleting texts, looking up templates and CIDs, and
 * packing a telemedicine document. lemodelo and escolhecid take the lookup window's choice from
 * sessao().retcodigo.
 */
#include "consultation/editacons4/comum.h"

#include "consultation/regras/notaspaciente.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"
#include "platform/richtext/richtext.h"
#include "platform/text/quebras.h"
#include "platform/ui/botao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/texto.h"
#include "prescriptions/regras/receitas.h"
#include "prescriptions/telemedicina.h"

#include <QDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <optional>

namespace consulta4 {

QString Entregues::mat() const { return lb_mat->text(); }
QString Entregues::nomepac() const { return lb_nomepac->text(); }
QString Entregues::medico() const { return ed_medico->text(); }
// The stamp box's plain text is split into lines, so a three-line stamp gives three strings.
QStringList Entregues::carimbo() const { return text::splitLines(ui::plainText(ed_carimbo)); }

QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda, const QString& dica)
{
    auto* b = ui::botao(pai, nome, legenda);
    // An empty hint leaves the button without a tooltip.
    if (!dica.isEmpty())
        b->setToolTip(dica);
    return b;
}

QTextEdit* caixatexto(QWidget* pai, const char* nome, const QString& legenda, bool somenteleitura)
{
    auto* t = new QTextEdit(pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->setAccessibleName(legenda);
    // The box takes no rich paste, Tab moves focus instead of typing, and lines are never wrapped,
    // so they break only where typed.
    t->setAcceptRichText(false);
    t->setReadOnly(somenteleitura);
    t->setTabChangesFocus(true);
    t->setLineWrapMode(QTextEdit::NoWrap);
    return t;
}

QPlainTextEdit* nota(QWidget* pai, const char* nome, const QString& legenda, int maximo)
{
    auto* t = new QPlainTextEdit(pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->setAccessibleName(legenda);
    t->setTabChangesFocus(true);
    ui::limitLength(t, maximo);
    return t;
}

QLineEdit* campo(QFormLayout* f, QWidget* pai, const char* nome, const QString& legenda)
{
    auto* w = new QLineEdit(pai);
    w->setObjectName(QString::fromLatin1(nome));
    auto* l = new QLabel(legenda, pai);
    ui::rotula(l, w);
    f->addRow(l, w);
    return w;
}

QFrame* barraguia(QTextEdit* caixa, const char* nome)
{
    // The bar is a child of the viewport, so it is placed in the viewport's coordinates; only its
    // shape and grey colour are set here, and callers position it.
    auto* f = new QFrame(caixa->viewport());
    f->setObjectName(QString::fromLatin1(nome));
    f->setFrameShape(QFrame::VLine);
    f->setStyleSheet(QStringLiteral("color: #c0c0c0"));
    return f;
}

QGridLayout* colunabotoes(QWidget* aba, std::initializer_list<Botao> botoes)
{
    auto* g = new QGridLayout;
    int n = 0;
    // The new button is written through alvo into the caller's member. Row n/2 and column n%2 then
    // fill two columns. With five buttons, rows 0 to 2 hold them and row (5+1)/2+1 = 4 takes the
    // spare height.
    for (const Botao& b : botoes) {
        *b.alvo = botao(aba, b.nome, QString::fromUtf8(b.legenda));
        g->addWidget(*b.alvo, n / 2, n % 2);
        ++n;
    }
    g->setRowStretch((n + 1) / 2 + 1, 1);
    return g;
}

void mostratexto(QTextEdit* caixa, const QString& texto) { ui::setPlainText(caixa, richtext::storedPlainText(texto)); }

QString texto(const QVariantMap& m, const char* coluna)
{
    const QVariant v = m.value(QString::fromLatin1(coluna));
    // Blob columns arrive as QByteArray and are decoded as UTF-8; any other value, including a
    // missing column, goes through toString.
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

bool emitetexto(const Entregues& ent, const QString& tipo, QTextEdit* caixa, QWidget* janela, QDate* data,
                QString* hora)
{
    try {
        // data and hora are written only after the text was stored; hora keeps hours and minutes,
        // such as "09:05".
        const QDateTime agora =
            notas::gravatextoemitido(ent.mat(), ent.medico(), tipo, ui::plainText(caixa), sessao().uscodigo);
        *data = agora.date();
        *hora = agora.time().toString(QStringLiteral("hh:mm"));
        return true;
    } catch (const db::DbError&) {
        // Only a stored text leaves its box: a failed one stays for the physician.
        ui::mensagem(QStringLiteral("Receita não cadastrado !"), ui::MessageKind::Error, janela);
        return false;
    }
}

bool excluitexto(const QVariantMap& m, QWidget* janela)
{
    // The setting key names the user allowed to delete; only the Excluida outcome counts as
    // deleted.
    return excluireceitaemitida(m, QStringLiteral("receita/usuarioexclusao"), QString(), janela) == Exclusao::Excluida;
}

std::optional<QString> lemodelo(const QString& tipo, QTextEdit* caixa)
{
    // Clearing first keeps a code left by an earlier window from being taken as this lookup's
    // choice.
    sessao().retcodigo.clear();
    executajanela(QStringLiteral("TFrmconsultareceita"),
                  [tipo](QDialog& j) { definetexto(j, QStringLiteral("tipo"), tipo); });
    const std::optional<notas::ModeloTexto> m = notas::modelotexto(sessao().retcodigo);
    // No template chosen: what the physician wrote stays.
    if (!m)
        return std::nullopt;
    richtext::read(m->texto.toUtf8(), *caixa->document());
    return m->titulo;
}

bool escolhecid()
{
    // A window that gives no result, or any result other than Accepted, counts as no choice; an
    // accepted one also needs a non-blank code.
    const std::optional<int> r = executajanela(QStringLiteral("TFrmconsultadiagnostico"));
    if (!r || *r != QDialog::Accepted)
        return false;
    return !sessao().retcodigo.trimmed().isEmpty();
}

void acrescentalinha(QTextEdit* caixa, const QString& linha)
{
    // An empty box gets the line as its whole text; otherwise append adds it as a new paragraph
    // after the last one.
    if (caixa->document()->isEmpty())
        ui::setPlainText(caixa, linha);
    else
        caixa->append(linha);
}

QList<QVariantMap> textosemitidos(const QString& mat, const QString& tipo) { return receita::emitidos(mat, tipo); }

Documentotelemedicina documentoatendimento(const Entregues& ent, const QString& texto, bool exames)
{
    Documentotelemedicina d;
    // Origin is fixed to the attendance; exames tells a request from a prescription.
    d.origem = Origemtelemedicina::Atendimento;
    d.exames = exames;
    d.registro = ent.lb_reg->text();
    d.texto = texto;
    d.email = ent.lb_email->text();
    d.paciente = ent.nomepac();
    d.pacientecodigo = ent.mat();
    d.medico = ent.medico();
    d.medicnome = ent.ed_nomemedico->text();
    return d;
}

}  // namespace consulta4
