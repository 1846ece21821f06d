/*
 * The "&Receitas" tab keeps three things in step: the prescriptions already issued (m_receitas and
 * the DBGrid2 rows, matched by index), a box showing the one clicked, and this visit's
 * prescription in rc2, from which every print, PDF, e-mail and "Nova Receita" takes its text.
 * abre, and relista after a change, read the list through lista. Many buttons open another window
 * through abrejanela and pass data both ways through the session's retcodigo and rettexto, which
 * are set or cleared just before the window opens and read after it closes. The print paths fill a
 * Receitaimpressa or Dadoslayout from rc2, the stamp and op_dt.
 */
#include "consultation/editacons4/receitas.h"

#include "consultation/editacons4/dados.h"
#include "foundation/janelas.h"
#include "foundation/princip.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"
#include "platform/ui/texto.h"
#include "prescriptions/layoutsreceita.h"
#include "prescriptions/modelo.h"
#include "prescriptions/receituario.h"
#include "prescriptions/regras/receitas.h"
#include "prescriptions/telemedicina.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace consulta4 {

Abareceitas::Abareceitas(const Entregues& entregues, const Abadados& dados, QWidget* parent)
    : Aba(parent), m_ent(entregues), m_dados(dados)
{
    auto* l = new QGridLayout(this);
    DBGrid2 = ui::rowGrid(this, QStringLiteral("DBGrid2"),
                          {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Médico")},
                          QStringLiteral("Receitas emitidas"));
    rc1 = caixatexto(this, "rc1", QStringLiteral("Receita selecionada"), true);
    rc2 = caixatexto(this, "rc2", QStringLiteral("Receita atual"), false);
    auto* lbrc2 = new QLabel(QStringLiteral("Receita atual"), this);
    ui::rotula(lbrc2, rc2);
    op_dt = new QCheckBox(QStringLiteral("Imprimir data da receita"), this);
    op_dt->setObjectName(QStringLiteral("op_dt"));
    op_dt->setChecked(true);
    // margem later gives this guide line its x position and shows it; m_limite holds the character
    // limit that margem also sets.
    linha = barraguia(rc2, "linha");
    m_limite = new Limitelinhas(rc2);
    QGridLayout* botoes = colunabotoes(this, {{&BitBtn16, "BitBtn16", "Copia receita para atual"},
                                              {&btr, "btr", "Nova Receita"},
                                              {&BitBtn5, "BitBtn5", "Modelos"},
                                              {&BitBtn11, "BitBtn11", "Medicamentos"},
                                              {&BitBtn43, "BitBtn43", "Doc. diversos"},
                                              {&BitBtn61, "BitBtn61", "LD OF"},
                                              {&BitBtn13, "BitBtn13", "Oftalmo"},
                                              {&BitBtn44, "BitBtn44", "Atestados"},
                                              {&BitBtn54, "BitBtn54", "Receita Cert.digital"},
                                              {&btrec, "btrec", "Imp.Receita"},
                                              {&btesp, "btesp", "Especial A5"},
                                              {&BitBtn58, "BitBtn58", "Especial A4"},
                                              {&btreca4, "btreca4", "Imp.Receita A4"},
                                              {&ba5, "ba5", "Margem receituário A5"},
                                              {&ba4, "ba4", "Margem receituário A4"},
                                              {&BitBtn53, "BitBtn53", "Gerar receita em PDF"},
                                              {&BitBtn55, "BitBtn55", "Enviar receita por email"}});
    botoes->addWidget(op_dt, 9, 0, 1, 2);
    // The special-control layouts light up when the program has them; "Imp.Receita A4" falls back on
    // the prescription paper, so it is there whenever they are.
    for (QPushButton* b : {btesp, BitBtn58, btreca4})
        b->setEnabled(janeladisponivel(QStringLiteral("Tfrmreceitaespecial1")));
    // Each button is enabled only when its window class is available. BitBtn43 and BitBtn61 open
    // the same Tfrmdocpront; they differ only in the retcodigo they set before opening it.
    const std::pair<QPushButton*, const char*> janelas[] = {
        {BitBtn5, "TFrmconsultareceita"},    {BitBtn11, "TFrmconsultamedreceituario"}, {BitBtn43, "Tfrmdocpront"},
        {BitBtn61, "Tfrmdocpront"},          {BitBtn13, "Tfrmreceitaoculos"},          {BitBtn44, "Tfrmatestados"},
        {BitBtn54, "Tfrmgerareceitadigital"}};
    for (const auto& [b, classe] : janelas)
        b->setEnabled(janeladisponivel(QString::fromLatin1(classe)));

    // Column 0 holds the list over the selected text, column 1 holds rc2 across both rows, and
    // column 2 holds the buttons; the 2:3 stretch gives the current prescription the widest
    // column.
    l->addWidget(DBGrid2, 0, 0);
    l->addWidget(rc1, 1, 0);
    auto* atual = new QVBoxLayout;
    atual->addWidget(lbrc2);
    atual->addWidget(rc2, 1);
    l->addLayout(atual, 0, 1, 2, 1);
    l->addLayout(botoes, 0, 2, 2, 1);
    l->setColumnStretch(0, 2);
    l->setColumnStretch(1, 3);

    // Rows and m_receitas share indexes, so a row outside the list shows nothing rather than
    // reading past it.
    connect(DBGrid2, &QTableWidget::cellClicked, this, [this](int r, int) {
        if (r >= 0 && r < m_receitas.size())
            mostratexto(rc1, texto(m_receitas[r], "rc_texto"));
    });
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        // The deleted row leaves the list; the others, and the text shown, stay as they are.
        if (excluitexto(m_receitas.value(r), window())) {
            // Removing the same index from the list and from the grid keeps later clicks pointing
            // at the right prescription.
            m_receitas.removeAt(r);
            DBGrid2->removeRow(r);
        }
    });
    connect(BitBtn16, &QPushButton::clicked, this, [this] { ui::setPlainText(rc2, ui::plainText(rc1)); });
    connect(btr, &QPushButton::clicked, this, &Abareceitas::btrClick);
    connect(BitBtn5, &QPushButton::clicked, this, &Abareceitas::BitBtn5Click);
    connect(BitBtn11, &QPushButton::clicked, this, &Abareceitas::BitBtn11Click);
    // The cleared code and the "6" below are the only difference between the two document buttons.
    // The patient's registration goes to ed_prt, and the list is not re-read afterwards.
    connect(BitBtn43, &QPushButton::clicked, this, [this] {
        sessao().retcodigo.clear();
        abrejanela(
            QStringLiteral("Tfrmdocpront"),
            [this](QDialog& j) { definetexto(j, QStringLiteral("ed_prt"), m_ent.mat()); }, false);
    });
    connect(BitBtn61, &QPushButton::clicked, this, [this] {
        sessao().retcodigo = QStringLiteral("6");
        abrejanela(
            QStringLiteral("Tfrmdocpront"),
            [this](QDialog& j) { definetexto(j, QStringLiteral("ed_prt"), m_ent.mat()); }, false);
    });
    connect(BitBtn13, &QPushButton::clicked, this, &Abareceitas::BitBtn13Click);
    connect(BitBtn44, &QPushButton::clicked, this, &Abareceitas::BitBtn44Click);
    connect(BitBtn54, &QPushButton::clicked, this, &Abareceitas::BitBtn54Click);
    connect(btrec, &QPushButton::clicked, this, &Abareceitas::btrecClick);
    connect(btesp, &QPushButton::clicked, this,
            [this] { imprimeespecial(layoutreceita::Botao::EspecialA5Atendimento); });
    connect(BitBtn58, &QPushButton::clicked, this,
            [this] { imprimeespecial(layoutreceita::Botao::EspecialA4Atendimento); });
    connect(btreca4, &QPushButton::clicked, this, &Abareceitas::btreca4Click);
    connect(ba5, &QPushButton::clicked, this, &Abareceitas::margemA5);
    connect(ba4, &QPushButton::clicked, this, &Abareceitas::margemA4);
    connect(BitBtn53, &QPushButton::clicked, this,
            [this] { gerapdftelemedicina(documentoatendimento(m_ent, ui::plainText(rc2), false), window()); });
    connect(BitBtn55, &QPushButton::clicked, this,
            [this] { enviapdftelemedicina(documentoatendimento(m_ent, ui::plainText(rc2), false), window()); });
}

// rc1 is cleared first so a patient with no prescriptions shows an empty box. A database error
// from lista is not caught here and reaches the caller.
void Abareceitas::abre()
{
    rc1->clear();
    lista();
    if (!m_receitas.isEmpty())
        mostratexto(rc1, texto(m_receitas.first(), "rc_texto"));
}

// Both the list and the grid are emptied before the read, so if textosemitidos throws they stay
// empty together instead of out of step. The three columns fill the "Data", "Hora" and "Médico"
// headers.
void Abareceitas::lista()
{
    m_receitas.clear();
    DBGrid2->setRowCount(0);
    m_receitas = textosemitidos(m_ent.mat(), QStringLiteral("R"));
    ui::fillGrid(DBGrid2, m_receitas,
                 {QStringLiteral("rc_data"), QStringLiteral("rc_hora"), QStringLiteral("rp_nome")});
}

void Abareceitas::relista()
{
    // Only the list is read again: the earlier text shown stays until another row is clicked.
    try {
        lista();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, window());
    }
}

// Only "Nova Receita" is disabled; printing and the other buttons still work on rc2.
void Abareceitas::bloqueia() { btr->setEnabled(false); }

// The line is 2 pixels wide and 20000 tall, placed at x = guia, so it spans any height of rc2;
// raise keeps it above sibling widgets.
void Abareceitas::margem(int guia, int maxcaracteres)
{
    m_limite->maxcaracteres = maxcaracteres;
    linha->setGeometry(guia, 0, 2, 20000);
    linha->show();
    linha->raise();
}

int Abareceitas::maxcaracteres() const { return m_limite->maxcaracteres; }

bool Abareceitas::imprimedata() const { return op_dt->isChecked(); }

// A box holding only spaces or line breaks counts as empty and issues nothing.
void Abareceitas::btrClick()
{
    if (ui::plainText(rc2).trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("prescreva primeiro a receita antes de criar outra "), ui::MessageKind::Information,
                     window());
        return;
    }
    sessao().rettexto.clear();
    // emitetexto writes the issue date and time into the two members. rc2 is cleared only when the
    // issue succeeds, so a failed issue keeps the typed text, and the list is re-read either way.
    if (emitetexto(m_ent, QStringLiteral("R"), rc2, window(), &m_dataemissao, &m_horaemissao))
        rc2->clear();
    relista();
}

// The list is re-read only when relistar is set and executajanela returns true.
void Abareceitas::abrejanela(const QString& classe, const std::function<void(QDialog&)>& prepara, bool relistar)
{
    if (executajanela(classe, prepara) && relistar)
        relista();
}

// lemodelo loads a template of kind "R" into rc2 and returns its title. The title goes into the
// shared ed_titulo, and then the template's fields are filled with the name, CPF, RG, mobile
// number and the system date.
void Abareceitas::BitBtn5Click()
{
    try {
        const std::optional<QString> titulo = lemodelo(QStringLiteral("R"), rc2);
        // No template found: text and title stay as they were.
        if (!titulo)
            return;
        m_ent.ed_titulo->setText(*titulo);
        const Dadospessoais d = m_dados.dados();
        receita::preenchemodelo(*rc2->document(),
                                {m_ent.nomepac(), d.cpf, m_ent.lb_rg->text(), d.celular, hojesistema()});
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, window());
    }
}

void Abareceitas::BitBtn11Click()
{
    // The chosen code comes back in retcodigo, so it is cleared first and a code left by an
    // earlier window cannot be read as this choice.
    sessao().retcodigo.clear();
    abrejanela(QStringLiteral("TFrmconsultamedreceituario"), {}, false);
    try {
        // No medication chosen: nothing is added.
        const std::optional<receita::Medicamento> m = receita::lemedicamento(sessao().retcodigo);
        if (!m)
            return;
        // Each line returned is appended to rc2 as its own paragraph, after whatever is already
        // typed.
        for (const QString& l : receita::linhasmedicamento(m->nome, m->posologia, 50, 250))
            rc2->append(l);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, window());
    }
}

void Abareceitas::BitBtn13Click()
{
    // The stamp lines fill ed_medico through ed_medico3; with fewer than four lines, value() gives
    // an empty string for the missing ones.
    const QStringList carimbo = m_ent.carimbo();
    abrejanela(
        QStringLiteral("Tfrmreceitaoculos"),
        [&](QDialog& j) {
            definetexto(j, QStringLiteral("ed_pac"), m_ent.mat());
            definetexto(j, QStringLiteral("ed_nome"), m_ent.nomepac());
            definetexto(j, QStringLiteral("ed_medicocod"), m_ent.medico());
            definetexto(j, QStringLiteral("ed_medico"), carimbo.value(0));
            definetexto(j, QStringLiteral("ed_medico1"), carimbo.value(1));
            definetexto(j, QStringLiteral("ed_medico2"), carimbo.value(2));
            definetexto(j, QStringLiteral("ed_medico3"), carimbo.value(3));
            definetexto(j, QStringLiteral("ed_reg"), m_ent.lb_nome->text());
        },
        true);
}

void Abareceitas::BitBtn44Click()
{
    // CPF takes precedence and RG is used only when CPF is blank. For example, cpf "  " and ident
    // "123" give "RG 123"; with both blank the document is empty.
    const Dadospessoais d = m_dados.dados();
    QString documento;
    if (!d.cpf.trimmed().isEmpty())
        documento = QStringLiteral("CPF ") + d.cpf;
    else if (!d.ident.trimmed().isEmpty())
        documento = QStringLiteral("RG ") + d.ident;
    abrejanela(
        QStringLiteral("Tfrmatestados"),
        [&](QDialog& j) {
            definetexto(j, QStringLiteral("ed_mat"), m_ent.mat());
            definetexto(j, QStringLiteral("ed_carimbo"), ui::plainText(m_ent.ed_carimbo));
            definetexto(j, QStringLiteral("ed_med"), m_ent.medico());
            definetexto(j, QStringLiteral("ed_pc"), m_ent.nomepac());
            definetexto(j, QStringLiteral("ed_pc1"), m_ent.nomepac());
            definetexto(j, QStringLiteral("ed_doc"), documento);
            definetexto(j, QStringLiteral("ed_dc1"), documento);
        },
        true);
}

void Abareceitas::BitBtn54Click()
{
    // The patient's name goes both to the system clipboard and to rettexto before the window
    // opens.
    QApplication::clipboard()->setText(m_ent.nomepac());
    sessao().rettexto = m_ent.nomepac();
    const Dadospessoais d = m_dados.dados();
    // Empty parts still add their separator. For example, end1 "Rua A", an empty bairro and cdd
    // "X" start the address as "Rua A  X".
    const QString endereco = QStringList{d.end1, d.bairro, d.cdd, d.uf, d.cep}.join(QLatin1Char(' '));
    abrejanela(
        QStringLiteral("Tfrmgerareceitadigital"),
        [&](QDialog& j) {
            definetexto(j, QStringLiteral("lb_mat"), m_ent.mat());
            definetexto(j, QStringLiteral("lb_email"), m_ent.lb_email->text());
            definetexto(j, QStringLiteral("rc2"), ui::plainText(rc2));
            definetexto(j, QStringLiteral("ed_medico"), m_ent.medico());
            definetexto(j, QStringLiteral("nm"), m_ent.nomepac());
            definetexto(j, QStringLiteral("md"), m_ent.ed_nomemedico->text());
            definetexto(j, QStringLiteral("endere"), endereco);
        },
        false);
}

// This is a plain prescription print of rc2, marked as the consultation copy, with the stamp and
// the date checkbox.
void Abareceitas::btrecClick()
{
    Receitaimpressa r;
    r.copia = Copiareceita::Atendimento;
    r.paciente = m_ent.nomepac();
    r.texto = ui::plainText(rc2);
    r.carimbo = ui::plainText(m_ent.ed_carimbo);
    r.imprimedata = op_dt->isChecked();
    imprimereceitaatendimento(r, window());
}

namespace {

// The omit-date word the layouts read: "NAO" when the prescription's date is not to be printed.
void rcpalavradata(bool imprimedata) { sessao().rettexto = imprimedata ? QString() : QStringLiteral("NAO"); }

}  // namespace

void Abareceitas::imprimeespecial(layoutreceita::Botao botao)
{
    // The date word has to be in rettexto before imprimelayoutreceita runs, because the layouts
    // read it there.
    rcpalavradata(op_dt->isChecked());
    const Sessao& ses = sessao();
    const Dadospessoais d = m_dados.dados();
    Dadoslayout dl;
    dl.medico = m_ent.ed_nomemedico->text();
    dl.paciente = m_ent.nomepac();
    dl.enderecopac = QStringList{d.end1, d.bairro, d.cdd, d.uf, d.cep}.join(QLatin1Char(' '));
    // With prm39 "OF" the A4 form and the A5 form of model "66" take the one-line address label.
    const std::optional<layoutreceita::Escolha> e = layoutreceita::escolhe(botao, ses.prm49, ses.emprazao);
    const bool enderecolinha =
        e &&
        ((botao == layoutreceita::Botao::EspecialA5Atendimento && ses.prm49 == QLatin1String("66")) ||
         (botao == layoutreceita::Botao::EspecialA4Atendimento && e->classe == QLatin1String("TfrmreceitaespecialA4")));
    // For example, A5 with prm49 "66" and prm39 "OF" prints ed_end's text. With prm49 "66" and any
    // other prm39, the joined personal-data address stays.
    if (ses.prm39 == QLatin1String("OF") && enderecolinha)
        dl.enderecopac = m_ent.ed_end->text();
    dl.texto = ui::plainText(rc2);
    dl.carimbo = ui::plainText(m_ent.ed_carimbo);
    dl.data = linhadatareceita();
    imprimelayoutreceita(botao, dl, window());
}

// This path also serves callers that build `r` themselves. It takes the title from ed_titulo and
// sets neither the doctor nor the address, unlike imprimeespecial.
void Abareceitas::imprimea4(const Receitaimpressa& r) const
{
    rcpalavradata(r.imprimedata);
    Dadoslayout dl;
    dl.paciente = r.paciente;
    dl.titulo = m_ent.ed_titulo->text();
    dl.texto = r.texto;
    dl.carimbo = r.carimbo;
    dl.data = linhadatareceita();
    imprimereceitaa4atendimento(dl, r, window());
}

// It gathers the same fields as btrecClick and sends them through the A4 path instead.
void Abareceitas::btreca4Click()
{
    Receitaimpressa r;
    r.copia = Copiareceita::Atendimento;
    r.paciente = m_ent.nomepac();
    r.texto = ui::plainText(rc2);
    r.carimbo = ui::plainText(m_ent.ed_carimbo);
    r.imprimedata = op_dt->isChecked();
    imprimea4(r);
}

}  // namespace consulta4
