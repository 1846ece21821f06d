/*
 * Two windows over per-physician, per-date booking limits. TFrmconsultaagendalimite looks up
 * cdagendamedicolimite joined to cdresp by physician name, and runs its search as soon as it is
 * activated. Tfrmcadagendalimite edits one limit from three fields: a physician code resolved to a
 * name, a date that loads any stored quantity when the user leaves it, and the quantity. limite()
 * packs the three fields for agendalimite::gravalimite, confereexclusao and excluilimite; each
 * returns a message to show, or an empty string when it succeeds. Consultar opens the lookup with
 * the physician's name that is currently shown.
 */
#include "foundation/escritorio/aglmmd.h"
#include "platform/ui/limite.h"
#include "foundation/escritorio/consaglm.h"

#include "foundation/janelas.h"
#include "foundation/pesquisacodigo.h"
#include "foundation/regras/agendalimite.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/codefield.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Digits only; Backspace and Delete still edit.
void aglmdigitos(QLineEdit* e)
{
    // The validator is parented to the field, so it is deleted with the field. "[0-9]*" also
    // accepts an empty text, so the field can still be emptied.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
}

ConfigConsulta aglmconsulta()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultaagendalimite");
    c.titulo = QStringLiteral("Consultar Limite de agendamento");
    c.tabelas = QStringLiteral("cdagendamedicolimite join cdresp on aglm_medico = rp_codigo");
    // Rows are ordered by physician code and then by date, and the search matches the start of
    // rp_nome.
    c.ordem = QStringLiteral("aglm_medico,aglm_data");
    c.colunas = {{"AGLM_DATA", "Data"},     {"AGLM_MEDICO", "Cod"}, {"RP_NOME", "Nome do Medico"},
                 {"RP_CELULAR", "Celular"}, {"AGLM_QTDE", "Qtde"},  {"AGLM_USUARIO", "USU"}};
    c.rotulobusca = QStringLiteral("Nome para Pesquisa");
    c.buscas = {{QString(), QString(), QStringLiteral("rp_nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("AGLM_MEDICO");
    c.camponome = QStringLiteral("AGLM_DATA");
    c.vazio = TextoVazio::Tudo;
    c.novapesquisa = NovaPesquisa::Ausente;
    return c;
}

}  // namespace

TFrmconsultaagendalimite::TFrmconsultaagendalimite(QWidget* parent) : TFrmconsulta(aglmconsulta(), parent) {}

void TFrmconsultaagendalimite::ativa()
{
    EditNome->setFocus();
    // Running the search on activation shows the list before anything is typed.
    pesquisa();
}

Tfrmcadagendalimite::Tfrmcadagendalimite(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmcadagendalimite"));
    setWindowTitle(QStringLiteral("Limites de Agendamento por médico"));

    btexcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    btexcluir->setObjectName(QStringLiteral("btexcluir"));
    btgravar = new QPushButton(QStringLiteral("&Gravar"), this);
    btgravar->setObjectName(QStringLiteral("btgravar"));
    btlimpar = new QPushButton(QStringLiteral("&Limpar"), this);
    btlimpar->setObjectName(QStringLiteral("btlimpar"));
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    btconsultar = new QPushButton(QStringLiteral("&Consultar"), this);
    btconsultar->setObjectName(QStringLiteral("btconsultar"));
    auto* barra = new QHBoxLayout;
    // Auto-default is off, so Enter in a field does not press any bar button.
    for (QPushButton* b : {btexcluir, btgravar, btlimpar, btsair, btconsultar}) {
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    barra->addStretch();

    ed_medico = new ui::CodeField(this);
    ed_medico->setObjectName(QStringLiteral("ed_medico"));
    ui::limitLength(ed_medico, 4);
    aglmdigitos(ed_medico);
    pesqmedico = new QPushButton(QStringLiteral("&1"), this);
    pesqmedico->setObjectName(QStringLiteral("pesqmedico"));
    pesqmedico->setAutoDefault(false);
    pesqmedico->setAccessibleName(QStringLiteral("Consultar médicos"));
    lb_medico = new QLineEdit(this);
    lb_medico->setObjectName(QStringLiteral("lb_medico"));
    lb_medico->setReadOnly(true);
    lb_medico->setFocusPolicy(Qt::NoFocus);
    lb_medico->setAccessibleName(QStringLiteral("Nome do médico"));
    ed_data = new ui::DateField(this);
    ed_data->setObjectName(QStringLiteral("ed_data"));
    ed_qtde = new ui::Edit(this);
    ed_qtde->setObjectName(QStringLiteral("ed_qtde"));
    aglmdigitos(ed_qtde);
    // The name comes from agendalimite::nomemedico and goes to lb_medico. pesqmedico opens the
    // TFrmconsultaresp lookup through pesquisacodigo to fill the code.
    ed_medico->setCodeWidth(4)
        .setReader([](const QString& codigo) -> std::optional<QString> {
            return agendalimite::nomemedico(DM().bdqhm(), codigo);
        })
        .setMissing(QStringLiteral("Médico não existe"))
        .setNameTarget(lb_medico)
        .setLookup(pesquisacodigo(QStringLiteral("TFrmconsultaresp"), this), pesqmedico);

    auto* form = new QFormLayout;
    auto* linhamedico = new QHBoxLayout;
    linhamedico->addWidget(ed_medico);
    linhamedico->addWidget(pesqmedico);
    linhamedico->addWidget(lb_medico, 1);
    auto* lm = new QLabel(QStringLiteral("Médico"), this);
    ui::rotula(lm, ed_medico);
    form->addRow(lm, linhamedico);
    auto* ld = new QLabel(QStringLiteral("Data"), this);
    ui::rotula(ld, ed_data);
    form->addRow(ld, ed_data);
    auto* lq = new QLabel(QStringLiteral("Qtde de consultas"), this);
    ui::rotula(lq, ed_qtde);
    form->addRow(lq, ed_qtde);
    form->addRow(new QLabel(QStringLiteral("abrange consultas, retornos, agendadas  "), this));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(barra);
    lay->addLayout(form);
    resize(560, 200);

    // Each field swallows Enter, and the connections below turn Enter into a move: physician, then
    // date, then quantity, then Gravar.
    for (ui::Edit* e : {static_cast<ui::Edit*>(ed_medico), static_cast<ui::Edit*>(ed_data), ed_qtde})
        e->setSwallowEnter(true);
    connect(ed_medico, &ui::Edit::enterPressed, this, [this] { ed_data->setFocus(Qt::TabFocusReason); });
    connect(ed_data, &ui::Edit::enterPressed, this, [this] { ed_qtde->setFocus(Qt::TabFocusReason); });
    connect(ed_qtde, &ui::Edit::enterPressed, this, [this] { btgravar->setFocus(Qt::TabFocusReason); });
    connect(ed_data, &ui::Edit::exited, this, &Tfrmcadagendalimite::ed_dataExit);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmcadagendalimite::btgravarClick);
    connect(btexcluir, &QPushButton::clicked, this, &Tfrmcadagendalimite::btexcluirClick);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmcadagendalimite::btlimparClick);
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmcadagendalimite::btconsultarClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    // These two buttons are enabled only when janeladisponivel reports their windows.
    pesqmedico->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultaresp")));
    btconsultar->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultaagendalimite")));
}

void Tfrmcadagendalimite::abertura()
{
    // Whoever opened it, the physician's code may be typed: a save empties it for the next date.
    ed_medico->setReadOnly(false);
    FormShow();
}

void Tfrmcadagendalimite::FormShow() { ed_medico->setFocus(Qt::OtherFocusReason); }

void Tfrmcadagendalimite::ed_dataExit()
{
    // A date left empty is reset with clear() and loads nothing.
    if (ed_data->isEmpty()) {
        ed_data->clear();
        return;
    }
    if (!ed_data->isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
        return;
    }
    // Without a physician code there is nothing to look up; the date alone is kept.
    if (ed_medico->text().isEmpty())
        return;
    try {
        // When no limit is stored, the quantity keeps whatever was typed. For example, physician
        // 12 on a date with a stored limit of 20 fills the quantity with "20".
        if (const auto q = agendalimite::le(DM().bdqhm(), ed_medico->text(), ed_data->value()))
            ed_qtde->setText(QString::number(*q));
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}

agendalimite::Limite Tfrmcadagendalimite::limite() const
{
    // The date is passed as its displayed text, and the physician and quantity as typed;
    // agendalimite checks all three.
    return {ed_medico->text(), ed_data->displayText(), ed_qtde->text()};
}

void Tfrmcadagendalimite::btgravarClick()
{
    // The current user's uscodigo is passed along with the limit. On success the form is emptied
    // for the next entry; on a message, the typed values stay so they can be corrected.
    if (const QString m = agendalimite::gravalimite(DM().bdqhm(), limite(), sessao().uscodigo); !m.isEmpty()) {
        ui::mensagem(m, ui::MessageKind::Warning, this);
        return;
    }
    btlimparClick();
}

void Tfrmcadagendalimite::btexcluirClick()
{
    agendalimite::Limite l = limite();
    QString m = agendalimite::confereexclusao(DM().bdqhm(), l);
    // The confirmation is asked only when confereexclusao found nothing to object to. Answering no
    // leaves m empty, so no message is shown.
    if (m.isEmpty() && ui::confirma(QStringLiteral("Confirma a Exclusão do Registro ?"), this)) {
        m = agendalimite::excluilimite(DM().bdqhm(), l);
        if (m.isEmpty())
            ed_medico->setText(l.medico);
    }
    // A message from either the check or the delete is shown as a warning.
    if (!m.isEmpty())
        ui::mensagem(m, ui::MessageKind::Warning, this);
    ed_medico->setFocus(Qt::OtherFocusReason);
}

void Tfrmcadagendalimite::btlimparClick()
{
    ed_medico->clear();
    lb_medico->clear();
    ed_data->clear();
    ed_qtde->clear();
    FormShow();
}

void Tfrmcadagendalimite::btconsultarClick()
{
    // The name is read before the lookup opens. definetexto writes it into the lookup's EditNome,
    // so the search starts from this physician's name.
    const QString nome = lb_medico->text();
    executajanela(
        QStringLiteral("TFrmconsultaagendalimite"),
        [&](QDialog& j) { definetexto(j, QStringLiteral("EditNome"), nome); }, this);
    // Focus returns to the physician code whatever happened in the lookup.
    FormShow();
}
