/*
 * A dialog that takes a new visit description and a day. It saves them together with a patient
 * code and an insurer code that the opener puts into two hidden labels. Gravar writes through
 * gravadescricaoconsulta and closes the dialog only on success.
 */
#include "frontdesk/altdesc.h"

#include "foundation/regras/dmbase.h"
#include "frontdesk/formulario.h"
#include "frontdesk/regras/descricaoconsulta.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

// The patient name is shown disabled; the patient and insurer codes live in hidden labels that the
// opener fills.
Tfrmalterardescricaoconsulta::Tfrmalterardescricaoconsulta(QWidget* parent) : ui::Janela(parent)
{
    QVBoxLayout* raiz = Formulario::prepara(this, "frmalterardescricaoconsulta",
                                            QString::fromUtf8("Atualização da Descrição da Consulta"));
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    Formulario f(this, g);
    ed_descricao = f.edit("ed_descricao", 100, true);
    f.linha(QString::fromUtf8("Descrição da Consulta"), {ed_descricao});
    ed_data = f.edit("ed_data", 10);
    f.linha(QStringLiteral("Data da Consulta"), {ed_data});
    ed_nome = f.edit("ed_nome");
    ed_nome->setEnabled(false);
    f.linha(QStringLiteral("Nome do Paciente"), {ed_nome});
    lb_mat = f.rotulo("lb_mat");
    lb_conv = f.rotulo("lb_conv");
    lb_mat->hide();
    lb_conv->hide();
    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btgravar = f.botao("btgravar", QStringLiteral("&Gravar"));
    btsair = f.botao("btsair", QStringLiteral("&Sair"));
    botoes->addWidget(btgravar);
    botoes->addWidget(btsair);
    // Enter in the description moves focus to Gravar instead of acting on its own; a second Enter
    // then presses the button.
    ed_descricao->setSwallowEnter(true);
    connect(ed_descricao, &ui::Edit::enterPressed, btgravar, qOverload<>(&QWidget::setFocus));
    connect(btgravar, &QPushButton::clicked, this, &Tfrmalterardescricaoconsulta::btgravarClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmalterardescricaoconsulta::abertura()
{
    ed_descricao->setFocus();
}

// A database error or rejected input shows the same warning and keeps the dialog open with what
// was typed; only a successful write accepts.
void Tfrmalterardescricaoconsulta::btgravarClick()
{
    try {
        gravadescricaoconsulta(DM().bdqhm(), lb_mat->text(), lb_conv->text(), ed_data->text(), ed_descricao->text());
    } catch (const db::DbError&) {
        return ui::mensagem(QString::fromUtf8(MSG_DESCRICAO_NAO_GRAVADA), ui::MessageKind::Warning, this);
    } catch (const std::invalid_argument&) {
        return ui::mensagem(QString::fromUtf8(MSG_DESCRICAO_NAO_GRAVADA), ui::MessageKind::Warning, this);
    }
    accept();
}
