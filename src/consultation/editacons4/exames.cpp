/*
 * Builds the exam-request tab. It shows a grid of the requests already issued to the patient and a
 * box with the one that was clicked. Beside them are this visit's request box with its CID code
 * and clinical indication, and a column of action buttons. The requests come from textosemitidos
 * with kind "E" and are held in m_requisicoes, whose order matches the grid rows, so a row index
 * picks its map. Printing first copies ex2 into the hidden memo, because requisicao() builds the
 * printed request from memo. Several buttons pass values through the session's retcodigo, rettexto
 * and papel fields.
 */
#include "consultation/editacons4/exames.h"
#include "platform/ui/limite.h"

#include "consultation/editacons4/receitas.h"
#include "foundation/janelas.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "guides/formularios.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"
#include "platform/ui/texto.h"
#include "prescriptions/receituario.h"
#include "prescriptions/telemedicina.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace consulta4 {

Abaexames::Abaexames(const Entregues& entregues, const Abareceitas& receitas, QWidget* parent)
    : Aba(parent), m_ent(entregues), m_receitas(receitas)
{
    auto* l = new QGridLayout(this);
    DBGrid3 = ui::rowGrid(this, QStringLiteral("DBGrid3"),
                          {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Médico")},
                          QStringLiteral("Requisições emitidas"));
    ex1 = caixatexto(this, "ex1", QStringLiteral("Requisição selecionada"), true);
    ex2 = caixatexto(this, "ex2", QStringLiteral("Requisição atual"), false);
    auto* lbex2 = new QLabel(QStringLiteral("Requisição atual"), this);
    ui::rotula(lbex2, ex2);
    linha2 = barraguia(ex2, "linha2");
    // m_limite's maxcaracteres is reset by margem(), which also places the linha2 guide drawn over
    // ex2.
    m_limite = new Limitelinhas(ex2);
    // The printed request is composed here, out of sight.
    memo = caixatexto(this, "memo", QStringLiteral("memo"), false);
    memo->hide();
    auto* cid = new QHBoxLayout;
    ed_cd = new ui::Edit(this);
    ed_cd->setObjectName(QStringLiteral("ed_cd"));
    ed_cd->setUpperCase(true);
    // CID codes are typed in upper case and hold at most 7 characters; ed_cdExit checks them
    // against the register when the field is left.
    ui::limitLength(ed_cd, 7);
    ed_cd->setMaximumWidth(80);
    auto* lbcd = new QLabel(QStringLiteral("CID"), this);
    ui::rotula(lbcd, ed_cd);
    BitBtn4 = botao(this, "BitBtn4", QStringLiteral("..."));
    BitBtn4->setAccessibleName(QStringLiteral("Consultar CID"));
    ed_ind = new QLineEdit(this);
    ed_ind->setObjectName(QStringLiteral("ed_ind"));
    ui::limitLength(ed_ind, 90);
    auto* lbind = new QLabel(QStringLiteral("Indicação clínica"), this);
    ui::rotula(lbind, ed_ind);
    cid->addWidget(lbcd);
    cid->addWidget(ed_cd);
    cid->addWidget(BitBtn4);
    cid->addWidget(lbind);
    cid->addWidget(ed_ind, 1);

    // colunabotoes fills each given pointer with its new button, so every pointer below is set
    // before the connects use it.
    QGridLayout* botoes = colunabotoes(this, {{&BitBtn15, "BitBtn15", "Copia requisição para atual"},
                                              {&bte, "bte", "Nova Requisição"},
                                              {&BitBtn7, "BitBtn7", "Exames"},
                                              {&BitBtn48, "BitBtn48", "Exames Usuais"},
                                              {&BitBtn52, "BitBtn52", "Modelos"},
                                              {&BitBtn9, "BitBtn9", "Imp.Requisição"},
                                              {&BitBtn51, "BitBtn51", "Imp.Requisição A4"},
                                              {&BitBtn10, "BitBtn10", "Guia Solicitação"},
                                              {&BitBtn56, "BitBtn56", "Gerar requisição PDF"},
                                              {&BitBtn57, "BitBtn57", "Enviar por email"},
                                              {&BitBtn49, "BitBtn49", "Margem A5"},
                                              {&BitBtn60, "BitBtn60", "Margem A4"}});
    // The A4 request goes the way of "Imp.Receita A4"; the guide, lists and templates light up when
    // their windows are there.
    BitBtn51->setEnabled(janeladisponivel(QStringLiteral("Tfrmreceitaespecial1")));
    // The SP/SADT guide can only be printed when its layout window exists.
    BitBtn10->setEnabled(janeladisponivel(QStringLiteral("Tfrmguiasadtmedico")));
    // Each button is paired with the window class it opens, and is enabled only if that window is
    // available.
    const std::pair<QPushButton*, const char*> janelas[] = {{BitBtn7, "TFrmconsultaexamemedico"},
                                                            {BitBtn48, "Tfrmexamesusuais"},
                                                            {BitBtn52, "TFrmconsultareceita"},
                                                            {BitBtn4, "TFrmconsultadiagnostico"}};
    for (const auto& [b, classe] : janelas)
        b->setEnabled(janeladisponivel(QString::fromLatin1(classe)));

    // The issued-requests grid sits above the selected request in column 0. The current request
    // and the buttons each span all three rows. The 2:3 stretch gives the current request the
    // wider column, and row 2 takes the spare height.
    l->addWidget(DBGrid3, 0, 0);
    l->addWidget(ex1, 1, 0, 2, 1);
    auto* atual = new QVBoxLayout;
    atual->addWidget(lbex2);
    atual->addLayout(cid);
    atual->addWidget(ex2, 1);
    l->addLayout(atual, 0, 1, 3, 1);
    l->addLayout(botoes, 0, 2, 3, 1);
    l->setColumnStretch(0, 2);
    l->setColumnStretch(1, 3);
    l->setRowStretch(2, 1);

    connect(DBGrid3, &QTableWidget::cellClicked, this, [this](int r, int) {
        // The index is checked because m_requisicoes and the grid rows must stay in step; a row
        // outside the list shows nothing.
        if (r >= 0 && r < m_requisicoes.size())
            mostratexto(ex1, texto(m_requisicoes[r], "rc_texto"));
    });
    connect(DBGrid3, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        // The deleted row leaves the list; the others, and the text shown, stay as they are.
        if (excluitexto(m_requisicoes.value(r), window())) {
            // The map and the grid row are removed together, so that row r keeps pointing at
            // m_requisicoes[r].
            m_requisicoes.removeAt(r);
            DBGrid3->removeRow(r);
        }
    });
    connect(bte, &QPushButton::clicked, this, &Abaexames::bteClick);
    // Replaces the current request with the selected one rather than appending to it.
    connect(BitBtn15, &QPushButton::clicked, this, [this] { ui::setPlainText(ex2, ui::plainText(ex1)); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] {
        if (!janeladisponivel(QStringLiteral("TFrmconsultaexamemedico")))
            return;
        // Only an exam chosen now is added: a name left by an earlier window is no choice.
        sessao().retcodigo.clear();
        sessao().rettexto.clear();
        executajanela(QStringLiteral("TFrmconsultaexamemedico"));
        // An empty rettexto means nothing was chosen, and ex2 is left untouched.
        if (!sessao().rettexto.isEmpty())
            acrescentalinha(ex2, sessao().rettexto);
    });
    connect(BitBtn48, &QPushButton::clicked, this, [this] {
        if (!janeladisponivel(QStringLiteral("Tfrmexamesusuais")))
            return;
        // The text is cleared first so a closed window leaves nothing behind; the result is then
        // passed to acrescentalinha whether empty or not.
        sessao().rettexto.clear();
        executajanela(QStringLiteral("Tfrmexamesusuais"));
        acrescentalinha(ex2, sessao().rettexto);
    });
    connect(BitBtn52, &QPushButton::clicked, this, [this] {
        // Request templates keep their words and leave the title alone.
        try {
            lemodelo(QStringLiteral("E"), ex2);
        } catch (const db::DbError& e) {
            // A database error while reading the template is shown as a message, and ex2 keeps
            // what lemodelo had done.
            ui::mensagem(e.text(), ui::MessageKind::Error, window());
        }
    });
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        // When escolhecid returns false, both fields keep their values; otherwise the session's
        // retcodigo and rettexto become the CID and the indication.
        if (!escolhecid())
            return;
        ed_cd->setText(sessao().retcodigo);
        ed_ind->setText(sessao().rettexto);
    });
    // Leaving the CID field validates the typed code.
    connect(ed_cd, &ui::Edit::exited, this, &Abaexames::ed_cdExit);
    connect(BitBtn9, &QPushButton::clicked, this, &Abaexames::BitBtn9Click);
    connect(BitBtn51, &QPushButton::clicked, this, &Abaexames::BitBtn51Click);
    connect(BitBtn10, &QPushButton::clicked, this, [this] {
        // The SP/SADT guide of the requested exams, straight to the printer.
        imprimelayout(
            QStringLiteral("Tfrmguiasadtmedico"),
            [this](QDialog& j) {
                // Layout fields are filled by object name: the registration label, the current
                // request, the CID and the indication.
                definetexto(j, QStringLiteral("ed_registro"), m_ent.lb_reg->text());
                definetexto(j, QStringLiteral("exames"), ui::plainText(ex2));
                definetexto(j, QStringLiteral("qrlCIDPrincipal"), ed_cd->text());
                definetexto(j, QStringLiteral("motivo"), ed_ind->text());
            },
            false, this);
    });
    connect(BitBtn56, &QPushButton::clicked, this,
            [this] { gerapdftelemedicina(documentoatendimento(m_ent, ui::plainText(ex2), true), window()); });
    connect(BitBtn57, &QPushButton::clicked, this,
            [this] { enviapdftelemedicina(documentoatendimento(m_ent, ui::plainText(ex2), true), window()); });
    // These buttons only emit margemA5 and margemA4; nothing here changes until margem() is
    // called.
    connect(BitBtn49, &QPushButton::clicked, this, &Abaexames::margemA5);
    connect(BitBtn60, &QPushButton::clicked, this, &Abaexames::margemA4);
}

void Abaexames::abre()
{
    // ex1 is cleared before listing, so if lista throws no earlier text remains shown.
    ex1->clear();
    lista();
    // The first entry of the list is shown; with no requests, ex1 stays empty.
    if (!m_requisicoes.isEmpty())
        mostratexto(ex1, texto(m_requisicoes.first(), "rc_texto"));
}

void Abaexames::lista()
{
    // The list and the grid are both emptied before the read, so a throwing textosemitidos leaves
    // them empty rather than stale.
    m_requisicoes.clear();
    DBGrid3->setRowCount(0);
    m_requisicoes = textosemitidos(m_ent.mat(), QStringLiteral("E"));
    // The grid rows follow m_requisicoes' order, which both click handlers rely on.
    ui::fillGrid(DBGrid3, m_requisicoes,
                 {QStringLiteral("rc_data"), QStringLiteral("rc_hora"), QStringLiteral("rp_nome")});
}

void Abaexames::relista()
{
    // Only the list is read again: the earlier text shown stays until another row is clicked.
    try {
        lista();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, window());
    }
}

// Only issuing a new request is disabled; printing and the other buttons stay available.
void Abaexames::bloqueia() { bte->setEnabled(false); }

void Abaexames::margem(int guia, int maxcaracteres)
{
    // For example, margem(300, 60) sets the limit to 60 characters and draws the guide at x 300.
    m_limite->maxcaracteres = maxcaracteres;
    // The guide is 2 pixels wide and 20000 high, so it spans any box height; raise() keeps it
    // above the text.
    linha2->setGeometry(guia, 0, 2, 20000);
    linha2->show();
    linha2->raise();
}

void Abaexames::bteClick()
{
    // Blanks and line breaks make a request here; only a box with nothing at all is refused.
    if (ex2->document()->isEmpty()) {
        ui::mensagem(QStringLiteral("prescreva primeiro a solicitação de examex antes de criar outra "),
                     ui::MessageKind::Information, window());
        return;
    }
    QDate data;
    QString hora;
    // The fields are cleared only when emitetexto succeeds, so a failed issue keeps the text for
    // another try. The data and hora it fills are not used here, and the list is reread either
    // way.
    if (emitetexto(m_ent, QStringLiteral("E"), ex2, window(), &data, &hora)) {
        ex2->clear();
        ed_cd->clear();
        ed_ind->clear();
    }
    relista();
}

void Abaexames::ed_cdExit()
{
    // A blank code is not checked, which leaves the indication as it is.
    const QString codigo = ed_cd->text().trimmed();
    if (codigo.isEmpty())
        return;
    try {
        const std::optional<cadastro::Diagnostico> cid = cadastro::diagnostico(codigo);
        if (!cid) {
            // An unknown code writes the message into the indication field itself and clears the
            // code.
            ed_ind->setText(QStringLiteral("Diagnóstico não existe"));
            ed_cd->clear();
            return;
        }
        ed_ind->setText(cid->nome);
        // A group code is refused after its name is shown; both fields are cleared once the
        // message is closed.
        if (cid->grupo) {
            ui::mensagem(QStringLiteral("Código de Grupo, selecione novamente !"), ui::MessageKind::Information,
                         window());
            ed_cd->clear();
            ed_ind->clear();
        }
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, window());
    }
}

Receitaimpressa Abaexames::requisicao() const
{
    Receitaimpressa r;
    // copia Atendimento and exames mark this as an exam request. imprimedata follows the
    // prescriptions tab's choice.
    r.copia = Copiareceita::Atendimento;
    r.paciente = m_ent.nomepac();
    // The text comes from memo, so callers must copy ex2 into memo first, as both print handlers
    // do.
    r.texto = ui::plainText(memo);
    r.carimbo = ui::plainText(m_ent.ed_carimbo);
    r.imprimedata = m_receitas.imprimedata();
    r.exames = true;
    r.cid = ed_cd->text();
    r.indicacao = ed_ind->text();
    return r;
}

void Abaexames::BitBtn9Click()
{
    Sessao& ses = sessao();
    // retcodigo holds "exames" only for the duration of the print call and is cleared afterwards,
    // so it does not carry over to later uses of the session.
    ses.retcodigo = QStringLiteral("exames");
    ui::setPlainText(memo, ui::plainText(ex2));
    imprimereceitaatendimento(requisicao(), window());
    ses.retcodigo.clear();
}

void Abaexames::BitBtn51Click()
{
    Sessao& ses = sessao();
    ses.retcodigo = QStringLiteral("exames");
    // papel is set to A4 alongside retcodigo for this print and cleared with it.
    ses.papel = QStringLiteral("A4");
    ui::setPlainText(memo, ui::plainText(ex2));
    m_receitas.imprimea4(requisicao());
    ses.retcodigo.clear();
    ses.papel.clear();
}

}  // namespace consulta4
