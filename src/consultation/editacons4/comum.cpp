#include "consultation/editacons4/comum.h"

#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"
#include "platform/richtext/richtext.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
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
QStringList Entregues::carimbo() const { return ed_carimbo->toPlainText().split(QLatin1Char('\n')); }

QString s(const char* t) { return QString::fromUtf8(t); }

QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda, const QString& dica)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    return b;
}

QTextEdit* caixatexto(QWidget* pai, const char* nome, const QString& legenda, bool somenteleitura)
{
    auto* t = new QTextEdit(pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->setAccessibleName(legenda);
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
    for (const Botao& b : botoes) {
        *b.alvo = botao(aba, b.nome, s(b.legenda));
        g->addWidget(*b.alvo, n / 2, n % 2);
        ++n;
    }
    g->setRowStretch((n + 1) / 2 + 1, 1);
    return g;
}

void mostratexto(QTextEdit* caixa, const QString& texto) { caixa->setPlainText(richtext::storedPlainText(texto)); }

QString texto(const QVariantMap& m, const char* coluna)
{
    const QVariant v = m.value(QString::fromLatin1(coluna));
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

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
    const int linhas = caixa->document()->blockCount();
    if (linhas >= 1001 && !apaga)
        return true;
    if (linhas == 1000 && enter)
        return true;
    if (!apaga && !enter && t.at(0).isPrint() && caixa->textCursor().block().length() - 1 > maxcaracteres) {
        caixa->textCursor().insertBlock();
        return true;
    }
    return false;
}

bool emitetexto(const Entregues& ent, const QString& tipo, QTextEdit* caixa, QWidget* janela, QDate* data,
                QString* hora)
{
    try {
        const QDateTime agora = DM().dataservidor();
        *data = agora.date();
        *hora = agora.time().toString(QStringLiteral("hh:mm"));
        db::Transaction t(DM().bdqhm());
        db::execute(DM().bdqhm(),
                    QStringLiteral(
                        "insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, "
                        "rc_usuario) values (:mat, :medico, :data, :hora, :texto, :tipo, :usuario)"),
                    {{QStringLiteral("mat"), ent.mat()},
                     {QStringLiteral("medico"), ent.medico()},
                     {QStringLiteral("data"), *data},
                     {QStringLiteral("hora"), *hora},
                     {QStringLiteral("texto"), caixa->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"))},
                     {QStringLiteral("tipo"), tipo},
                     {QStringLiteral("usuario"), sessao().uscodigo}});
        t.commit();
        return true;
    } catch (const db::DbError&) {
        // Only a stored text leaves its box: a failed one stays for the physician.
        ui::mensagem(s("Receita não cadastrado !"), ui::MessageKind::Error, janela);
        return false;
    }
}

bool excluitexto(const QVariantMap& m, const QString& tipo, QWidget* janela)
{
    // Issued texts may be deleted by one user only, named in the installation's settings.
    const QString usuario = os::workstationSetting(QStringLiteral("receita/usuarioexclusao")).toString().trimmed();
    if (usuario.isEmpty() || sessao().uscodigo != usuario || m.isEmpty())
        return false;
    if (!ui::confirma(s("Confirma a Exclusão da receita ?"), janela))
        return false;
    try {
        db::execute(DM().bdqhm(),
                    QStringLiteral("delete from cdreceitaexame where rc_mat = :mat and cast(rc_data as date) = :data "
                                   "and rc_hora = :hora and rc_medico = :medico and rc_tipo = :tipo"),
                    {{QStringLiteral("mat"), m.value(QStringLiteral("rc_mat"))},
                     {QStringLiteral("data"), m.value(QStringLiteral("rc_data")).toDate()},
                     {QStringLiteral("hora"), m.value(QStringLiteral("rc_hora"))},
                     {QStringLiteral("medico"), m.value(QStringLiteral("rc_medico"))},
                     {QStringLiteral("tipo"), tipo}});
        return true;
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, janela);
        return false;
    }
}

QString lemodelo(const QString& tipo, QTextEdit* caixa)
{
    executajanela(QStringLiteral("TFrmconsultareceita"),
                  [tipo](QDialog& j) { definetexto(j, QStringLiteral("tipo"), tipo); });
    db::Query q(DM().bdqhm(), QStringLiteral("select rc_texto, rc_titulo from cdreceita where rc_codigo = :cd"));
    q.bind(QStringLiteral("cd"), sessao().retcodigo);
    // No template chosen: the box is emptied, as the template query finds nothing.
    const bool achou = q.first();
    richtext::read((achou ? q.str(QStringLiteral("rc_texto")) : QString()).toUtf8(), *caixa->document());
    return achou ? q.str(QStringLiteral("rc_titulo")) : QString();
}

bool escolhecid()
{
    const std::optional<int> r = executajanela(QStringLiteral("TFrmconsultadiagnostico"));
    if (!r || *r != QDialog::Accepted)
        return false;
    return !sessao().retcodigo.trimmed().isEmpty();
}

void acrescentalinha(QTextEdit* caixa, const QString& linha)
{
    if (caixa->document()->isEmpty())
        caixa->setPlainText(linha);
    else
        caixa->append(linha);
}

QList<QVariantMap> textosemitidos(const QString& mat, const QString& tipo)
{
    db::Query q(DM().bdqhm(),
                QStringLiteral("select rc_tipo, rc_mat, rc_medico, rc_data, rc_hora, rc_usuario, rc_texto, rp_nome "
                               "from cdreceitaexame left join cdresp on rc_medico = rp_codigo "
                               "where rc_mat = :mat and rc_tipo = :tipo order by rc_data desc, rc_hora desc"));
    q.bind(QStringLiteral("mat"), mat);
    q.bind(QStringLiteral("tipo"), tipo);
    q.exec();
    QList<QVariantMap> linhas;
    while (q.next())
        linhas << q.row();
    return linhas;
}

Documentotelemedicina documentoatendimento(const Entregues& ent, const QString& texto, bool exames)
{
    Documentotelemedicina d;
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
