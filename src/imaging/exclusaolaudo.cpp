/*
 * A dialog for removing the report of one exam of a requisition. The user types or picks a
 * requisition number, and leaving the field loads that requisition's exams into the grid. A double
 * click copies one exam code into the hidden ex field, and the delete button checks the choice
 * before calling excluilaudo. The handlers share m_exames, whose rows match the grid rows one for
 * one, and the ex field, which is emptied whenever the requisition changes so a code from an
 * earlier requisition is never deleted under a new one. Database errors arrive as db::DbError, are
 * shown in a message box and end the step.
 */
#include "imaging/exclusaolaudo.h"
#include "platform/ui/limite.h"

#include "foundation/janelas.h"
#include "foundation/pesquisacodigo.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/botao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

}  // namespace

Tfrmexclaudovideo::Tfrmexclaudovideo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tfrmexclaudovideo"));
    setWindowTitle(QStringLiteral("Exclusão de Pedidos"));
    ed_docto = new ui::Edit(this);
    ed_docto->setObjectName(QStringLiteral("ed_docto"));
    // ui::limitLength holds the requisition field to 7. Leaving the field runs ed_doctoExit, which
    // rewrites the text through zerosesquerda with 6.
    ui::limitLength(ed_docto, 7);
    ed_docto->setSwallowEnter(true);
    ed_nome = new QLineEdit(this);
    ed_nome->setObjectName(QStringLiteral("ed_nome"));
    ed_nome->setReadOnly(true);
    ed_nome->setAccessibleName(QStringLiteral("Paciente"));
    // Hidden holder of the exam code chosen in the grid. btgravarClick reads it, and an empty
    // value stops the deletion with a warning.
    ex = new QLineEdit(this);
    ex->setObjectName(QStringLiteral("ex"));
    ex->hide();
    const QString dica = QStringLiteral("clique duplo para Selecionar o exame para excluir o laudo");
    grade = ui::rowGrid(this, QStringLiteral("grade"), {QStringLiteral("Cod"), QStringLiteral("nome")}, dica);
    grade->setToolTip(dica);

    auto* btconsultar = ui::botao(this, "btconsultar", QStringLiteral("&Consultar"));
    auto* btgravar = ui::botao(this, "btgravar", QStringLiteral("&Apagar laudo"));
    auto* btlimpar = ui::botao(this, "btlimpar", QStringLiteral("&Limpar"));
    auto* btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));

    auto* form = new QFormLayout;
    auto* linha = new QHBoxLayout;
    linha->addWidget(ed_docto);
    linha->addWidget(btconsultar);
    linha->addWidget(ed_nome, 1);
    auto* rotulo = new QLabel(QStringLiteral("Número da Requisição"), this);
    ui::rotula(rotulo, ed_docto);
    form->addRow(rotulo, linha);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btgravar, btlimpar, btsair})
        botoes->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(grade, 1);
    lay->addLayout(botoes);
    resize(520, 380);

    // Enter only moves focus on to the delete button. The lookup itself runs from the exited
    // connection.
    connect(ed_docto, &ui::Edit::enterPressed, this, [btgravar] { btgravar->setFocus(); });
    // Clicking the field starts a new entry and drops both the number and any chosen exam, so an
    // old exam code cannot pair with the next requisition.
    connect(ed_docto, &ui::Edit::clicked, this, [this] {
        ed_docto->clear();
        ex->clear();
    });
    connect(ed_docto, &ui::Edit::exited, this, &Tfrmexclaudovideo::ed_doctoExit);
    // The row index maps straight into m_exames because ed_doctoExit fills the grid in m_exames
    // order. The bounds test covers a click that does not match a loaded row.
    connect(grade, &QTableWidget::cellDoubleClicked, this, [this](int l, int) {
        if (l >= 0 && l < m_exames.size())
            ex->setText(m_exames[l].exame);
    });
    connect(btconsultar, &QPushButton::clicked, this, [this] {
        // Only a code returned by the lookup window clears the form and fills the field. A
        // cancelled lookup leaves the current entry as it is, and focus goes back to the field in
        // both cases.
        if (const std::optional<QString> c = escolhenajanela(QStringLiteral("TFrmconsultarequisicao"), {}, this)) {
            btlimparClick();
            ed_docto->setText(*c);
        }
        ed_docto->setFocus();
    });
    connect(btgravar, &QPushButton::clicked, this, &Tfrmexclaudovideo::btgravarClick);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmexclaudovideo::btlimparClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
}

// Resets everything tied to a requisition, including m_exames, so the list and the grid both end
// with zero rows and stay the same length.
void Tfrmexclaudovideo::btlimparClick()
{
    ed_docto->clear();
    ed_nome->clear();
    ex->clear();
    m_exames.clear();
    grade->setRowCount(0);
    ed_docto->setFocus();
}

// The chosen exam is cleared first, even when the field is empty, so a later delete needs a fresh
// pick. Input ' 123 ' is trimmed to '123', passed through zerosesquerda with 6, and the result
// both replaces the text and is the key looked up.
void Tfrmexclaudovideo::ed_doctoExit()
{
    ex->clear();
    if (ed_docto->text().trimmed().isEmpty())
        return;
    const QString numero = zerosesquerda(ed_docto->text().trimmed(), 6);
    ed_docto->setText(numero);
    // On a database error m_exames keeps its earlier rows and the grid is not rebuilt.
    try {
        m_exames = examesexclusao(numero);
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    // No rows means the requisition is not registered, so the whole form is reset, including the
    // typed number.
    if (m_exames.isEmpty()) {
        ui::mensagem(QStringLiteral("Requisição não Cadastrada !"), ui::MessageKind::Warning, this);
        btlimparClick();
        return;
    }
    // The patient name shown comes from the first row.
    ed_nome->setText(m_exames.first().pc_nome);
    grade->setRowCount(int(m_exames.size()));
    for (int l = 0; l < m_exames.size(); ++l) {
        const QStringList c{m_exames[l].exame, m_exames[l].ex_nome};
        for (int k = 0; k < c.size(); ++k) {
            // Cells are made read-only, so the grid only serves for choosing an exam.
            auto* it = new QTableWidgetItem(c[k]);
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            grade->setItem(l, k, it);
        }
    }
}

// The steps run in a fixed order. First, requisition and exam must both be filled. Next, the marks
// are read and the exam must have a report. A published report stops here unless the session's
// usresp is filled and usadm is 'S'. Only after that is the user asked, and excluilaudo receives
// the marks read earlier together with the patient name.
void Tfrmexclaudovideo::btgravarClick()
{
    if (ed_docto->text().trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("Informe a requisição !"), ui::MessageKind::Warning, this);
        ed_docto->setFocus();
        return;
    }
    if (ex->text().trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("selecione o exame !"), ui::MessageKind::Warning, this);
        ed_docto->setFocus();
        return;
    }
    const QString req = ed_docto->text().trimmed(), exame = ex->text().trimmed();
    MarcasExame lido;  // the exam's lines' marks as read before the question
    try {
        lido = marcasexame(linhaslaudo(req), exame);
        // Nothing is reset for an exam reported some other way.
        if (!temlaudoexclusao(req, exame)) {
            ui::mensagem(QStringLiteral("Exame sem laudo"), ui::MessageKind::Warning, this);
            return;
        }
        // A published report shows its warning. A user with usresp filled and usadm 'S' then sees
        // an information message and goes on to the question; any other user stops after the
        // warning.
        if (laudopublicado(req, exame)) {
            ui::mensagem(QStringLiteral("Exame já enviado para WEB, impossível excluir laudo !"),
                         ui::MessageKind::Warning, this);
            if (sessao().usresp.trimmed().isEmpty() || sessao().usadm != QLatin1String("S"))
                return;
            ui::mensagem(QStringLiteral("Usuário como médico e sendo administrador tem acesso"),
                         ui::MessageKind::Information, this);
        }
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    if (!ui::confirma(QStringLiteral("Confirma a Exclusão do laudo ?"), this))
        return;
    // excluilaudo reports failure as a non-empty message. An empty string means success, after
    // which the form is reset for the next requisition.
    const QString falha = excluilaudo(req, exame, ed_nome->text(), lido);
    if (!falha.isEmpty()) {
        ui::mensagem(falha, ui::MessageKind::Error, this);
        return;
    }
    ui::mensagem(QStringLiteral("Exclusão do laudo Concluido com sucesso "), ui::MessageKind::Information, this);
    btlimparClick();
}
