/*
 * Builds a pre-consultation dialog with twelve text fields, six risk-factor check boxes and the
 * hidden ed_mat, ed_data and ed_medico fields that abertura leaves untouched. On "Gravar", btClick
 * copies the fields into a Preconsulta and turns it into one text with textopreconsulta. That text
 * is copied into the hidden tx box and passed to gravapreconsulta with the session user's code.
 * The dialog is accepted only when that call reports Gravada; in every other case it stays open
 * and shows a warning.
 */
#include "frontdesk/preconsulta.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "frontdesk/formulario.h"
#include "frontdesk/regras/preconsulta.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/texto.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>
#include <stdexcept>

Tfrmpreconsulta::Tfrmpreconsulta(QWidget* parent) : ui::Janela(parent)
{
    QVBoxLayout* raiz = Formulario::prepara(this, "frmpreconsulta", QString::fromUtf8("Pré-Consulta"));
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    Formulario f(this, g);
    ed_pac = f.edit("ed_pac");
    ed_pac->setReadOnly(true);
    f.linha(QStringLiteral("Paciente"), {ed_pac});
    // Each index i gets the object name a(i+1), so a[0] is "a1". The index, not the row order
    // below, decides which slot of Preconsulta::campos the typed text fills in btClick.
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = f.edit(QStringLiteral("a%1").arg(i + 1).toLatin1().constData());
    f.linha(QStringLiteral("Peso"), {a[0]});
    f.linha(QStringLiteral("Altura"), {a[1]});
    f.linha(QStringLiteral("PA"),
            {a[2], new QLabel(QStringLiteral("X"), this), a[3], new QLabel(QStringLiteral("mmHg"), this)});
    f.linha(QStringLiteral("FC"), {a[4], new QLabel(QStringLiteral("bpm"), this)});
    f.linha(QStringLiteral("Temp."), {a[5]});
    f.linha(QString::fromUtf8("Pressão"), {a[6]});
    auto* grupo = new QGroupBox(QStringLiteral("Fatores de Risco"), this);
    auto* lg = new QHBoxLayout(grupo);
    // The loop below runs b.size() times, which is 6, and reads kFatores[i]. This list must
    // therefore keep at least six names, and the order of the names matches the slots of
    // Preconsulta::fatores.
    static const char* const kFatores[] = {"Diabetes",     "Tabagismo", "Obesidade",
                                           "Sedentarismo", "Stress",    "Hipertensão"};
    for (size_t i = 0; i < b.size(); ++i) {
        b[i] = new QCheckBox(QString::fromUtf8(kFatores[i]), grupo);
        b[i]->setObjectName(QStringLiteral("b%1").arg(i + 1));
        lg->addWidget(b[i]);
    }
    // A column span of -1 stretches the box across every column, on a new row below the rows
    // already added.
    g->addWidget(grupo, g->rowCount(), 0, 1, -1);
    f.linha(QStringLiteral("Exames Ant."), {a[7]});
    f.linha(QStringLiteral("Cirurgia"), {a[8]});
    f.linha(QStringLiteral("Alergias"), {a[9]});
    f.linha(QString::fromUtf8("Medicação"), {a[10]});
    f.linha(QString::fromUtf8("Observações"), {a[11]});
    ed_mat = f.oculto("ed_mat");
    ed_data = f.oculto("ed_data");
    ed_medico = f.oculto("ed_medico");
    tx = new QTextEdit(this);
    tx->setObjectName(QStringLiteral("tx"));
    tx->hide();
    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    bt = f.botao("bt", QStringLiteral("Gravar"));
    btnSai = f.botao("btnSai", QStringLiteral("&Sair"));
    botoes->addWidget(bt);
    botoes->addWidget(btnSai);
    connect(bt, &QPushButton::clicked, this, &Tfrmpreconsulta::btClick);
    // "&Sair" rejects the dialog, so only a successful save ends with accept().
    connect(btnSai, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmpreconsulta::abertura()
{
    // What the opener handed over stays; whatever was typed before is gone.
    for (ui::Edit* c : a)
        c->clear();
}

void Tfrmpreconsulta::btClick()
{
    Preconsulta p;
    for (size_t i = 0; i < a.size(); ++i)
        p.campos[i] = a[i]->text();
    for (size_t i = 0; i < b.size(); ++i)
        p.fatores[i] = b[i]->isChecked();
    const QString texto = textopreconsulta(p);
    ui::setPlainText(tx, texto);
    // An invalid date is thrown as a DbError before gravapreconsulta runs. It then ends in the
    // same "not saved" message as a database failure.
    const QDate data = text::readDate(ed_data->text());
    QString mensagem;
    bool gravou = false;
    try {
        if (!data.isValid())
            throw db::DbError(QStringLiteral("the day is not a date"));
        const ResultadoPreconsulta r =
            gravapreconsulta(DM().bdqhm(), ed_mat->text(), data, ed_medico->text(), sessao().uscodigo, texto);
        // Any result other than Gravada is reported with the "already done" message, and the
        // dialog stays open.
        gravou = r == ResultadoPreconsulta::Gravada;
        mensagem = QString::fromUtf8(gravou ? MSG_PRECONSULTA_GRAVADA : MSG_PRECONSULTA_JA_REALIZADA);
    } catch (const db::DbError&) {
        mensagem = QString::fromUtf8(MSG_PRECONSULTA_NAO_GRAVADA);
    } catch (const std::invalid_argument&) {
        mensagem = QString::fromUtf8(MSG_PRECONSULTA_NAO_GRAVADA);
    }
    ui::mensagem(mensagem, gravou ? ui::MessageKind::Information : ui::MessageKind::Warning, this);
    if (gravou)
        accept();
}
