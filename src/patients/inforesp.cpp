#include "patients/inforesp.h"

#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

Tfrminfadicinaisresponsavel::Tfrminfadicinaisresponsavel(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frminfadicinaisresponsavel"));
    setWindowTitle(QStringLiteral("Informações Adicionais do Profissional"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lay->addLayout(form);
    ed_codigo = new QLineEdit(this);
    ed_codigo->setObjectName(QStringLiteral("ed_codigo"));
    ed_codigo->setReadOnly(true);
    ed_nome = new QLineEdit(this);
    ed_nome->setObjectName(QStringLiteral("ed_nome"));
    ed_nome->setReadOnly(true);
    auto rotulado = [&](QWidget* w, const QString& legenda) {
        auto* l = new QLabel(legenda, this);
        ui::rotula(l, w);
        form->addRow(l, w);
    };
    rotulado(ed_codigo, QStringLiteral("Código"));
    rotulado(ed_nome, QStringLiteral("Nome"));
    auto* navegador = new ui::Navigator(this);
    auto poe = [&](ui::Edit* e, const char* nome, const QString& legenda, int largura) {
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(largura);
        navegador->add(e);
        rotulado(e, legenda);
        return e;
    };
    auto edit = [&](const char* nome, const QString& legenda, int largura) {
        return poe(new ui::Edit(this), nome, legenda, largura);
    };
    ed_pai = edit("ed_pai", QStringLiteral("Pai:"), 30);
    ed_mae = edit("ed_mae", QStringLiteral("Mãe:"), 30);
    ed_ident = edit("ed_ident", QStringLiteral("C.I.:"), 20);
    ed_conjuge = edit("ed_conjuge", QStringLiteral("Cônjuge:"), 30);
    ed_outespec = edit("ed_outespec", QStringLiteral("Outras Especialidades:"), 60);
    ed_dtnascto = new ui::DateField(this);
    poe(ed_dtnascto, "ed_dtnascto", QStringLiteral("Dt.Nascimento:"), 10);
    ed_ecivil = edit("ed_ecivil", QStringLiteral("Est.Civil:"), 1);
    ed_celular = edit("ed_celular", QStringLiteral("Celular:"), 20);
    ed_natural = edit("ed_natural", QStringLiteral("Natural.:"), 20);
    auto memo = [&](const char* nome, const QString& legenda) {
        auto* m = new QPlainTextEdit(this);
        m->setObjectName(QString::fromLatin1(nome));
        auto* l = new QLabel(legenda, this);
        l->setBuddy(m);
        m->setAccessibleName(legenda);
        form->addRow(l, m);
        return m;
    };
    ed_texto1 = memo("ed_texto1", QStringLiteral("Outros Locais de Trabalho/Credenciamentos:"));
    ed_texto2 = memo("ed_texto2", QStringLiteral("Outros Cursos/Pós-Graduações etc.."));
    ed_texto3 = memo("ed_texto3", QStringLiteral("Outros Cursos/Pós-Graduações etc.."));
    ed_texto4 = memo("ed_texto4", QStringLiteral("Outras Informações Adicionais:"));
    ed_carimbo = memo("ed_carimbo", QStringLiteral("Carimbo:"));

    auto* botoes = new QHBoxLayout;
    btgravar = new QPushButton(QStringLiteral("&Gravar"), this);
    btgravar->setObjectName(QStringLiteral("btgravar"));
    btvoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    btvoltar->setObjectName(QStringLiteral("btvoltar"));
    botoes->addWidget(btgravar);
    botoes->addWidget(btvoltar);
    lay->addLayout(botoes);
    // Enter after the place of birth goes to the first memo; in the memos it writes a line break,
    // but in the last one it goes to "Gravar".
    navegador->jump(ed_natural, ed_texto1);
    navegador->add(ed_carimbo, ui::Navigator::EnterOnly).jump(ed_carimbo, btgravar);
    connect(btgravar, &QPushButton::clicked, this, &Tfrminfadicinaisresponsavel::btgravarClick);
    connect(btvoltar, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrminfadicinaisresponsavel::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!carrega())
        QTimer::singleShot(0, this, &QDialog::reject);
}

bool Tfrminfadicinaisresponsavel::carrega()
{
    try {
        db::Query q(DM().bdqhm(), QStringLiteral("select * from cdresp where rp_codigo = :codigo"));
        q.bind(QStringLiteral("codigo"), ed_codigo->text().trimmed());
        if (ed_codigo->text().trimmed().isEmpty() || !q.first()) {
            ui::mensagem(QStringLiteral("Responável não existe !"), ui::MessageKind::Warning, this);
            return false;
        }
        ed_pai->setText(q.str(QStringLiteral("rp_pai")));
        ed_mae->setText(q.str(QStringLiteral("rp_mae")));
        ed_ident->setText(q.str(QStringLiteral("rp_ident")));
        ed_conjuge->setText(q.str(QStringLiteral("rp_conjuge")));
        ed_outespec->setText(q.str(QStringLiteral("rp_outespec")));
        const QDate d = q.date(QStringLiteral("rp_dtnascto"));
        ed_dtnascto->setValue(d != text::kNoDate ? d : QDate());
        ed_ecivil->setText(q.str(QStringLiteral("rp_ecivil")));
        ed_natural->setText(q.str(QStringLiteral("rp_natural")));
        ed_celular->setText(q.str(QStringLiteral("rp_celular")));
        ed_texto1->setPlainText(q.str(QStringLiteral("rp_texto1")));
        ed_texto2->setPlainText(q.str(QStringLiteral("rp_texto2")));
        ed_texto3->setPlainText(q.str(QStringLiteral("rp_texto3")));
        ed_texto4->setPlainText(q.str(QStringLiteral("rp_texto4")));
        ed_carimbo->setPlainText(q.str(QStringLiteral("rp_carimbo")));
        return true;
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return false;
    }
}

void Tfrminfadicinaisresponsavel::btgravarClick()
{
    // Only the untouched mask stores no date; whatever was typed must be a date.
    QVariant nascimento(QMetaType::fromType<QDate>());
    if (ed_dtnascto->displayText() != text::kEmptyDate) {
        if (!ed_dtnascto->isValid()) {
            ui::mensagem(QStringLiteral("Atualização não Realizada !"), ui::MessageKind::Error, this);
            return;
        }
        nascimento = ed_dtnascto->value();
    }
    try {
        db::Transaction tr(DM().bdqhm());
        db::execute(DM().bdqhm(),
                    QStringLiteral("update cdresp set rp_mae = :mae,rp_pai = :pai,rp_ident = :ident,"
                                   "rp_conjuge = :conjuge,rp_outespec = :outespec,rp_dtnascto = :dtnascto,"
                                   "rp_ecivil = :ecivil,rp_natural = :natural,rp_celular = :celular,"
                                   "rp_texto1 = :texto1,rp_texto2 = :texto2,rp_texto3 = :texto3,rp_texto4 = :texto4,"
                                   "rp_carimbo = :carimbo where rp_codigo = :codigo"),
                    {{QStringLiteral("mae"), ed_mae->text()},
                     {QStringLiteral("pai"), ed_pai->text()},
                     {QStringLiteral("ident"), ed_ident->text()},
                     {QStringLiteral("conjuge"), ed_conjuge->text()},
                     {QStringLiteral("outespec"), ed_outespec->text()},
                     {QStringLiteral("dtnascto"), nascimento},
                     {QStringLiteral("ecivil"), ed_ecivil->text()},
                     {QStringLiteral("natural"), ed_natural->text()},
                     {QStringLiteral("celular"), ed_celular->text()},
                     {QStringLiteral("texto1"), ed_texto1->toPlainText()},
                     {QStringLiteral("texto2"), ed_texto2->toPlainText()},
                     {QStringLiteral("texto3"), ed_texto3->toPlainText()},
                     {QStringLiteral("texto4"), ed_texto4->toPlainText()},
                     {QStringLiteral("carimbo"), ed_carimbo->toPlainText().left(250)},
                     {QStringLiteral("codigo"), ed_codigo->text().trimmed()}});
        tr.commit();
    } catch (const db::DbError&) {
        ui::mensagem(QStringLiteral("Atualização não Realizada !"), ui::MessageKind::Error, this);
        return;
    }
    accept();
}
