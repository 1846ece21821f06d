/*
 * Edits one free-text annotation per date and physician. The physician drop-down is filled from
 * profissionaispornome, and its selected code is copied into the hidden ed_medico, which every
 * read and write uses as the physician. Consultar reads the annotation and keeps what it read in
 * m_lida. Gravar and Excluir pass m_lida to the documentos rules; a LinhaAlterada from them shows
 * its text and reads the row again. Limpar, also run after each successful write, forgets m_lida,
 * reloads the physicians and puts the template lines back.
 */
#include "patients/documentos/anota.h"

#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "patients/documentos/regras/documentos.h"
#include "patients/regras/profissional.h"
#include "platform/ui/botao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/texto.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

}  // namespace

Tfrmanotacoes::Tfrmanotacoes(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("Tfrmanotacoes"));
    setWindowTitle(QStringLiteral("Anotações por Médico"));
    // With only the title hint, the title bar has no close button, so the window closes through
    // Sair.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    ed_data = new ui::DateField(this);
    ed_data->setObjectName(QStringLiteral("ed_data"));
    pesqmedico = new QComboBox(this);
    pesqmedico->setObjectName(QStringLiteral("pesqmedico"));
    // The drop-down shows the physicians as a table; its value is the code in the first column's data.
    auto* vista = new QTableView(pesqmedico);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->verticalHeader()->hide();
    vista->setMinimumWidth(560);
    pesqmedico->setView(vista);
    // The five-column model starts empty; lemedicos replaces its rows and headers.
    pesqmedico->setModel(new QStandardItemModel(0, 5, pesqmedico));
    ed_medico = new QLineEdit(this);
    ed_medico->setObjectName(QStringLiteral("ed_medico"));
    // Hidden: it holds only the chosen physician's code, and the save, delete and read calls take
    // it from here.
    ed_medico->hide();
    auto* rdata = new QLabel(QStringLiteral("Data"), this);
    ui::rotula(rdata, ed_data);
    auto* rmedico = new QLabel(QStringLiteral("Médico"), this);
    ui::rotula(rmedico, pesqmedico);
    f->addRow(rdata, ed_data);
    f->addRow(rmedico, pesqmedico);
    l->addLayout(f);
    lista = new QPlainTextEdit(this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->setAccessibleName(QStringLiteral("Anotação"));
    // The text area takes the tooltip colours so that the annotation stands out from the form.
    QPalette p = lista->palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
    lista->setPalette(p);
    l->addWidget(lista, 1);
    btconsultar = ui::botao(this, "btconsultar", QStringLiteral("&Consultar"));
    btgravar = ui::botao(this, "btgravar", QStringLiteral("&Gravar"));
    btexcluir = ui::botao(this, "btexcluir", QStringLiteral("&Excluir"));
    btlimpar = ui::botao(this, "btlimpar", QStringLiteral("&Limpar"));
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btconsultar, btgravar, btexcluir, btlimpar, btsair})
        botoes->addWidget(b);
    l->addLayout(botoes);

    // Read now, so an opener can choose the physician before the window shows.
    lemedicos();
    // Leaving the date with an invalid value warns and empties the field. Gravar and Excluir still
    // check validity themselves.
    connect(ed_data, &ui::Edit::exited, this, [this] {
        if (!ed_data->isValid()) {
            ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
            ed_data->clear();
        }
    });
    // The code comes from the first column's UserRole data, which lemedicos sets to rp_codigo.
    connect(pesqmedico, &QComboBox::currentIndexChanged, this,
            [this](int) { ed_medico->setText(pesqmedico->currentData().toString()); });
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmanotacoes::btconsultarClick);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmanotacoes::btgravarClick);
    connect(btexcluir, &QPushButton::clicked, this, &Tfrmanotacoes::btexcluirClick);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmanotacoes::btlimparClick);
    // Sair only closes; unsaved text is not written.
    connect(btsair, &QPushButton::clicked, this, &QDialog::close);
    resize(640, 480);
}

void Tfrmanotacoes::abertura()
{
    // The template lines go in when the window opens, after any text an opener has set.
    iniciais();
}

void Tfrmanotacoes::lemedicos()
{
    // The chosen code is taken before the model is cleared, so the same physician can be chosen
    // again after the reload.
    const QString atual = pesqmedico->currentData().toString();
    auto* m = static_cast<QStandardItemModel*>(pesqmedico->model());
    const bool bloqueado = pesqmedico->signalsBlocked();
    // The earlier blocked state is put back afterwards, rather than simply unblocking. While the
    // model is rebuilt and the selection restored, currentIndexChanged does not fire, so ed_medico
    // is not rewritten.
    pesqmedico->blockSignals(true);
    m->clear();
    m->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("CRM"), QStringLiteral("CPF"),
                                  QStringLiteral("Telefone"), QStringLiteral("Codigo")});
    for (const Profissional& p : profissionaispornome()) {
        QList<QStandardItem*> linha;
        for (const QString* c : {&p.rp_nome, &p.rp_crm, &p.rp_cpf, &p.rp_fone, &p.rp_codigo})
            linha << new QStandardItem(*c);
        linha.first()->setData(p.rp_codigo, Qt::UserRole);
        m->appendRow(linha);
    }
    // findData searches Qt::UserRole in the first column, where each row's code sits. A code no
    // longer listed, or none at all, leaves no selection.
    pesqmedico->setCurrentIndex(atual.isEmpty() ? -1 : pesqmedico->findData(atual));
    pesqmedico->blockSignals(bloqueado);
    if (auto* v = qobject_cast<QTableView*>(pesqmedico->view())) {
        // Widths are in characters at 8 pixels each; for example, the name column gets 35 × 8 =
        // 280 pixels.
        const int larguras[] = {35, 9, 11, 12, 4};
        for (int i = 0; i < 5; ++i)
            v->setColumnWidth(i, larguras[i] * 8);
    }
}

void Tfrmanotacoes::iniciais()
{
    // Appended after any text already present. Limpar clears the text first, so there the template
    // stands alone.
    lista->appendPlainText(QStringLiteral("Paciente: "));
    lista->appendPlainText(QStringLiteral("Exame: "));
    lista->appendPlainText(QStringLiteral("Solicitante: "));
}

void Tfrmanotacoes::btconsultarClick()
{
    // Only an empty date is refused here. An empty physician code is passed on as it stands.
    if (ed_data->isEmpty()) {
        ui::mensagem(QStringLiteral("Informe a data !"), ui::MessageKind::Warning, this);
        return;
    }
    // No annotation found gives an empty text through value_or.
    const auto nota = documentos::anotacao(DM().bdqhm(), ed_data->value(), ed_medico->text());
    // Records the date, code and note as read, including no note, so that a later save or delete
    // can be checked against them.
    m_lida = documentos::AnotacaoLida{ed_data->value(), ed_medico->text(), nota};
    ui::setPlainText(lista, nota.value_or(QString()));
}

void Tfrmanotacoes::btgravarClick()
{
    // Both checks are made here because the field may never have lost focus after an invalid date
    // was typed.
    if (ed_data->isEmpty() || !ed_data->isValid()) {
        ui::mensagem(QStringLiteral("Informe a data !"), ui::MessageKind::Warning, this);
        return;
    }
    if (ed_medico->text().trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione o médico)"), ui::MessageKind::Warning, this);
        return;
    }
    try {
        documentos::gravaanotacao(DM().bdqhm(), ed_data->value(), ed_medico->text(), ui::plainText(lista), m_lida);
    } catch (const LinhaAlterada& e) {
        ui::mensagem(e.text(), ui::MessageKind::Warning, this);
        // Reading again shows the row as it now stands and renews m_lida, so a second Gravar is
        // checked against the fresh read.
        btconsultarClick();
        return;
    } catch (const std::exception&) {
        ui::mensagem(QStringLiteral("anotação não gravada !"), ui::MessageKind::Error, this);
        return;
    }
    ui::mensagem(QStringLiteral("Gravação da anotação realizada com sucesso !"), ui::MessageKind::Information, this);
    // After success the form is cleared, which also forgets m_lida.
    btlimparClick();
}

void Tfrmanotacoes::btexcluirClick()
{
    if (ed_data->isEmpty() || !ed_data->isValid()) {
        ui::mensagem(QStringLiteral("Informe a data !"), ui::MessageKind::Warning, this);
        return;
    }
    if (ed_medico->text().trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione o médico)"), ui::MessageKind::Warning, this);
        return;
    }
    try {
        documentos::excluianotacao(DM().bdqhm(), ed_data->value(), ed_medico->text(), m_lida);
    } catch (const LinhaAlterada& e) {
        ui::mensagem(e.text(), ui::MessageKind::Warning, this);
        // As in Gravar, the reread renews m_lida before another attempt.
        btconsultarClick();
        return;
    } catch (const std::exception&) {
        ui::mensagem(QStringLiteral("exclusão não realizada !"), ui::MessageKind::Error, this);
        return;
    }
    ui::mensagem(QStringLiteral("Exclusão da anotação realizada com sucesso !"), ui::MessageKind::Information, this);
    btlimparClick();
}

void Tfrmanotacoes::btlimparClick()
{
    // Forgetting the read means the next save is not compared with an annotation no longer on
    // screen.
    m_lida.reset();
    lista->clear();
    ed_data->clear();
    // The list is read again so that physicians registered meanwhile appear, and the chosen one
    // stays selected if still listed.
    lemedicos();
    iniciais();
}
