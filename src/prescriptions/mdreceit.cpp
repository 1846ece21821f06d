#include "prescriptions/mdreceit.h"

#include "foundation/janelas.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "prescriptions/caixareceita.h"
#include "prescriptions/regras/receitas.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

Tfrmmedreceituario::Tfrmmedreceituario(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmmedreceituario"));
    setWindowTitle(QStringLiteral("Cadastro dos Medicamentos do Receituário"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    auto campo = [&](const char* nome, const char* legenda, int maximo) {
        auto* e = new ui::Edit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(maximo);
        e->setUpperCase(maximo > 4);
        auto* l = new QLabel(QString::fromUtf8(legenda), this);
        ui::rotula(l, e);
        f->addRow(l, e);
        return e;
    };
    auto memo = [&](const char* nome, const char* legenda, int maximo) {
        auto* e = new QPlainTextEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setTabChangesFocus(true);
        e->setMaximumHeight(80);
        ui::limitLength(e, maximo);
        auto* l = new QLabel(QString::fromUtf8(legenda), this);
        ui::rotula(l, e);
        f->addRow(l, e);
        return e;
    };
    ed_codigo = campo("ed_codigo", "Código", 4);
    sodigitos(ed_codigo);
    ed_nome = campo("ed_nome", "Nome da Medicação", 50);
    ed_grupo = campo("ed_grupo", "Grupo", 50);
    ed_quimico = campo("ed_quimico", "Nome Químico", 50);
    ed_contra = campo("ed_contra", "Contra Indicação", 50);
    ed_efeitos = campo("ed_efeitos", "Efeitos Colaterais", 50);
    ed_viauso = campo("ed_viauso", "Via de Uso", 50);
    ed_laborat = campo("ed_laborat", "Laboratório", 50);
    ed_bulario = memo("ed_bulario", "Bulário", 200);
    ed_posologia = memo("ed_posologia", "Posologia", 150);
    lay->addLayout(f);

    auto* bl = new QHBoxLayout;
    auto botao = [&](QPushButton*& b, const char* nome, const char* legenda) {
        b = new QPushButton(QString::fromUtf8(legenda), this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        bl->addWidget(b);
    };
    botao(btgravar, "btgravar", "&Gravar");
    botao(btexcluir, "btexcluir", "&Excluir");
    botao(btlimpar, "btlimpar", "&Limpar");
    botao(btconsultar, "btconsultar", "&Consultar");
    bl->addStretch();
    botao(btsair, "btsair", "&Sair");
    lay->addLayout(bl);

    auto* nav = new ui::Navigator(this);
    nav->add({ed_codigo, ed_nome, ed_grupo, ed_quimico, ed_contra, ed_efeitos, ed_viauso, ed_laborat});
    connect(ed_codigo, &ui::Edit::clicked, ed_codigo, &QLineEdit::clear);
    connect(ed_codigo, &ui::Edit::exited, this, &Tfrmmedreceituario::ed_codigoExit);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmmedreceituario::btgravarClick);
    connect(btexcluir, &QPushButton::clicked, this, &Tfrmmedreceituario::btexcluirClick);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmmedreceituario::btlimparClick);
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmmedreceituario::btconsultarClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
}

void Tfrmmedreceituario::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        btlimparClick();
}

void Tfrmmedreceituario::keyPressEvent(QKeyEvent* e)
{
    // Left only through "&Sair".
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Tfrmmedreceituario::preenche(const receita::Medicamento& m)
{
    ed_codigo->setText(m.codigo);
    ed_nome->setText(m.nome);
    ed_grupo->setText(m.grupo);
    ed_quimico->setText(m.quimico);
    ed_contra->setText(m.contra);
    ed_efeitos->setText(m.efeitos);
    ed_viauso->setText(m.viauso);
    ed_laborat->setText(m.laborat);
    ed_bulario->setPlainText(m.bulario);
    ed_posologia->setPlainText(m.posologia);
}

void Tfrmmedreceituario::ed_codigoExit()
{
    if (ed_codigo->text().trimmed().isEmpty())
        return;
    const QString codigo = zerosesquerda(ed_codigo->text().trimmed(), 4);
    try {
        if (const auto m = receita::lemedicamento(codigo)) {
            preenche(*m);
            return;
        }
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    // A new medication always takes the next code at the top.
    btlimparClick();
}

void Tfrmmedreceituario::btgravarClick()
{
    if (ed_nome->text().trimmed().isEmpty())
        return;
    receita::Medicamento m{ed_codigo->text().trimmed().isEmpty() ? QString()
                                                                 : zerosesquerda(ed_codigo->text().trimmed(), 4),
                           ed_nome->text(),
                           ed_grupo->text(),
                           ed_quimico->text(),
                           ed_contra->text(),
                           ed_efeitos->text(),
                           ed_viauso->text(),
                           ed_laborat->text(),
                           ed_bulario->toPlainText(),
                           ed_posologia->toPlainText()};
    try {
        if (!m.codigo.isEmpty() && receita::lemedicamento(m.codigo)) {
            receita::alteramedicamento(m);
            ed_codigo->setFocus();
            return;
        }
        ed_codigo->setText(receita::incluimedicamento(m));
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    btlimparClick();
}

void Tfrmmedreceituario::btlimparClick()
{
    for (ui::Edit* e : {ed_codigo, ed_nome, ed_grupo, ed_quimico, ed_contra, ed_efeitos, ed_viauso, ed_laborat})
        e->clear();
    // A posology never passes on to the next medication.
    ed_bulario->clear();
    ed_posologia->clear();
    ed_codigo->setFocus();
}

void Tfrmmedreceituario::btexcluirClick()
{
    std::optional<receita::Medicamento> m;
    try {
        if (!ed_codigo->text().trimmed().isEmpty())
            m = receita::lemedicamento(zerosesquerda(ed_codigo->text().trimmed(), 4));
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    if (!m) {
        ui::mensagem(QStringLiteral("Registro não cadastrado !"), ui::MessageKind::Information, this);
    } else if (ui::confirma(QStringLiteral("Confirma a Exclusão do Registro ?"), this)) {
        try {
            receita::excluimedicamento(m->codigo);
            btlimparClick();
        } catch (const db::DbError& e) {
            ui::mensagem(e.text(), ui::MessageKind::Error, this);
        }
    }
    ed_nome->setFocus();
}

void Tfrmmedreceituario::btconsultarClick()
{
    sessao().retcodigo.clear();
    executajanela(
        QStringLiteral("TFrmconsultamedreceituario"), [](QDialog& j) { mostra(j, QStringLiteral("btincluir"), false); },
        this);
    const QString codigo = sessao().retcodigo.trimmed();
    if (codigo.isEmpty())
        return;
    try {
        if (const auto m = receita::lemedicamento(codigo))
            preenche(*m);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}
