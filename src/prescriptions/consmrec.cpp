#include "prescriptions/consmrec.h"

#include "foundation/consulta.h"
#include "platform/ui/edit.h"
#include "prescriptions/regras/receitas.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmconsultamedreceituariomed::Tfrmconsultamedreceituariomed(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmconsultamedreceituariomed"));
    setWindowTitle(QString::fromUtf8("Consulta da Medicação para uso no Receituário"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    auto campo = [&](const char* nome, const char* legenda) {
        return campoleitura(this, f, QString::fromLatin1(nome), QString::fromUtf8(legenda));
    };
    ed_codigo = campo("ed_codigo", "Código");
    ed_nome = campo("ed_nome", "Nome da Medicação");
    ed_grupo = campo("ed_grupo", "Grupo");
    ed_quimico = campo("ed_quimico", "Nome Químico");
    ed_contra = campo("ed_contra", "Contra Indicação");
    ed_efeitos = campo("ed_efeitos", "Efeitos Colaterais");
    ed_viauso = campo("ed_viauso", "Via de Uso");
    ed_laborat = campo("ed_laborat", "Laboratório");
    auto memo = [&](const char* nome, const char* legenda) {
        auto* e = new QPlainTextEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setMaximumHeight(80);
        auto* l = new QLabel(QString::fromUtf8(legenda), this);
        ui::rotula(l, e);
        f->addRow(l, e);
        return e;
    };
    ed_bulario = memo("ed_bulario", "Bulário");
    ed_posologia = memo("ed_posologia", "Posologia");
    lay->addLayout(f);
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    auto* bl = new QHBoxLayout;
    bl->addStretch();
    bl->addWidget(btsair);
    lay->addLayout(bl);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
}

void Tfrmconsultamedreceituariomed::carrega(const QString& codigo)
{
    const auto m = receita::lemedicamento(codigo);
    if (!m)
        return;
    ed_codigo->setText(m->codigo);
    ed_nome->setText(m->nome);
    ed_grupo->setText(m->grupo);
    ed_quimico->setText(m->quimico);
    ed_contra->setText(m->contra);
    ed_efeitos->setText(m->efeitos);
    ed_viauso->setText(m->viauso);
    ed_laborat->setText(m->laborat);
    ed_bulario->setPlainText(m->bulario);
    ed_posologia->setPlainText(m->posologia);
}
