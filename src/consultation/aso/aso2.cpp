/*
 * Builds the model-2 occupational certificate dialog and moves its data in three ways. Each risk
 * button and "Exames" stores a kind code in sessao().rettexto and calls abre, which fills the
 * overlay list from aso2::itens. "voltar" reads rettexto again to learn which field receives the
 * checked items, so rettexto is state shared between opening and closing the list. certificado
 * gathers every widget into an aso2::Certificado, and both saving (as a receita::Emissao) and
 * printing (through Tfrmimpressaoreceitatorunaaso2) build from it.
 */
#include "consultation/aso/aso2.h"

#include "consultation/aso/frmimpressaoaso2toruna.h"
#include "foundation/regras/sessao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/memo.h"
#include "platform/ui/texto.h"
#include "prescriptions/regras/receitas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The object name is what the opener looks fields up by, so the given spelling must be kept.
ui::Edit* a2campo(QWidget* pai, const char* nome)
{
    auto* e = new ui::Edit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

// A labelled field in a grid row.
ui::Edit* a2linha(QGridLayout* g, QWidget* pai, const char* nome, const QString& legenda, int linha, int coluna = 0)
{
    auto* l = new QLabel(legenda, pai);
    auto* e = a2campo(pai, nome);
    ui::rotula(l, e);
    g->addWidget(l, linha, coluna);
    g->addWidget(e, linha, coluna + 1);
    return e;
}

QPushButton* a2botao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    // Enter in a field never presses a button of this window.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

Tfrmaso2::Tfrmaso2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmaso2"));
    setWindowTitle(QStringLiteral("ASO Modelo 2"));
    auto* raiz = new QVBoxLayout(this);

    // ed_pac stays hidden and only the opener fills it; btgravarClick stores its text as the
    // patient of the emission.
    ed_pac = a2campo(this, "ed_pac");
    ed_pac->hide();
    ed_reg = a2campo(this, "ed_reg");
    ed_reg->hide();

    auto* cima = new QHBoxLayout;
    raiz->addLayout(cima);
    auto* empresa = new QGroupBox(QStringLiteral("Dados da Empresa"), this);
    auto* ge = new QGridLayout(empresa);
    ed_conv = a2linha(ge, empresa, "ed_conv", QStringLiteral("Razão"), 0);
    ed_cnpj = a2linha(ge, empresa, "ed_cnpj", QStringLiteral("CNPJ"), 1);
    cima->addWidget(empresa);
    auto* pessoais = new QGroupBox(QStringLiteral("Dados pessoais"), this);
    auto* gp = new QGridLayout(pessoais);
    ed_nome = a2linha(gp, pessoais, "ed_nome", QStringLiteral("Nome"), 0);
    ed_funcao = a2linha(gp, pessoais, "ed_funcao", QStringLiteral("Função"), 1);
    ed_cpf = a2linha(gp, pessoais, "ed_cpf", QStringLiteral("CPF/CNPJ"), 0, 2);
    ed_rg = a2linha(gp, pessoais, "ed_rg", QStringLiteral("RG"), 1, 2);
    cima->addWidget(pessoais, 1);

    // Risks: a field per kind, filled from its list through the button beside it.
    auto* riscos = new QGroupBox(QStringLiteral("Riscos Existentes na atividade do empregado"), this);
    auto* gr = new QGridLayout(riscos);
    // Each row ties a field member, its object name, caption, button name and slot. `campo` points
    // at the member itself, so the loop assigns the six risk fields. A row's position in the table
    // is its grid row.
    const struct {
        QLineEdit** campo;
        const char* nome;
        const char* legenda;
        const char* botao;
        void (Tfrmaso2::*acao)();
    } tipos[] = {{&ed_f, "ed_f", "FÍSICO", "pesqmedico", &Tfrmaso2::pesqmedicoClick},
                 {&ED_Q, "ED_Q", "QUÍMICO", "SpeedButton1", &Tfrmaso2::SpeedButton1Click},
                 {&ED_B, "ED_B", "BIOLÓGICO", "SpeedButton2", &Tfrmaso2::SpeedButton2Click},
                 {&ED_E, "ED_E", "ERGONÔMICO", "SpeedButton3", &Tfrmaso2::SpeedButton3Click},
                 {&ED_A, "ED_A", "ACID.", "SpeedButton4", &Tfrmaso2::SpeedButton4Click},
                 {&ED_O, "ED_O", "S.R.O.E", "SpeedButton5", &Tfrmaso2::SpeedButton5Click}};
    int n = 0;
    for (const auto& t : tipos) {
        const QString legenda = QString::fromUtf8(t.legenda);
        *t.campo = a2linha(gr, riscos, t.nome, legenda, n);
        auto* b = new QToolButton(riscos);
        b->setObjectName(QString::fromLatin1(t.botao));
        b->setText(QStringLiteral("..."));
        b->setAccessibleName(QStringLiteral("Lista ") + legenda);
        b->setToolTip(b->accessibleName());
        gr->addWidget(b, n, 2);
        connect(b, &QToolButton::clicked, this, t.acao);
        ++n;
    }
    raiz->addWidget(riscos);

    auto* meio = new QHBoxLayout;
    raiz->addLayout(meio);
    auto* motivo = new QGroupBox(QStringLiteral("Motivo da avaliação médica"), this);
    auto* lm = new QVBoxLayout(motivo);
    const char* const motivos[] = {"Admissional", "Periódico", "Retorno ao trabalho", "Mudança de Risco Ocupacional",
                                   "Demissional"};
    // These radio buttons share the motivo box as parent and are auto-exclusive, so at most one
    // motive is checked. Their order must match the Motivo table in certificado.
    for (int i = 0; i < 5; ++i) {
        aso7[i] = new QRadioButton(QString::fromUtf8(motivos[i]), motivo);
        aso7[i]->setObjectName(QStringLiteral("aso7%1").arg(i + 1));
        lm->addWidget(aso7[i]);
    }
    meio->addWidget(motivo);

    auto* direita = new QVBoxLayout;
    meio->addLayout(direita, 1);
    auto* proc = new QGroupBox(QStringLiteral("Procedimento médico a  que foi submetido"), this);
    auto* lp = new QHBoxLayout(proc);
    auto* lbdt = new QLabel(QStringLiteral("Avaliação clínica e anamnese ocupacional"), proc);
    ed_dt = new ui::DateField(proc);
    ed_dt->setObjectName(QStringLiteral("ed_dt"));
    ui::rotula(lbdt, ed_dt);
    lp->addWidget(lbdt);
    lp->addWidget(ed_dt);
    direita->addWidget(proc);

    auto* conclusao = new QGroupBox(QStringLiteral("Conclusão sobre a capacidade laborativa"), this);
    auto* lc = new QGridLayout(conclusao);
    ed_cc = a2campo(conclusao, "ed_cc");
    ed_cc->setText(QStringLiteral("Apto para a função que:"));
    ed_cc->setAccessibleName(conclusao->title());
    lc->addWidget(ed_cc, 0, 0, 1, 3);
    const char* const conclusoes[] = {"irá exercer", "Exerce",
                                      "Exerceu",     "Apto para trabalhar em altura",
                                      "Inapto",      "Apto para trabalho em espaço confinado"};
    for (int i = 0; i < 6; ++i) {
        op_c[i] = new QCheckBox(QString::fromUtf8(conclusoes[i]), conclusao);
        op_c[i]->setObjectName(QStringLiteral("op_c%1").arg(i + 1));
        // Three boxes per row below the text field. For example, i = 4 goes to row 1 + 4/3 = 2,
        // column 4 % 3 = 1.
        lc->addWidget(op_c[i], 1 + i / 3, i % 3);
    }
    direita->addWidget(conclusao);

    auto* validade = new QGroupBox(QStringLiteral("Validade do exame médico"), this);
    auto* lv = new QHBoxLayout(validade);
    // The group makes the three validities and "Desmarcar" mutually exclusive. Clicking a checked
    // radio button does not uncheck it, so a fourth button is the only way back to none.
    auto* grupo = new QButtonGroup(validade);
    const char* const validades[] = {"Um ano", "Dois anos", "Seis meses"};
    for (int i = 0; i < 3; ++i) {
        op_a[i] = new QRadioButton(QString::fromLatin1(validades[i]), validade);
        op_a[i]->setObjectName(QStringLiteral("op_a%1").arg(i + 1));
        grupo->addButton(op_a[i]);
        lv->addWidget(op_a[i]);
    }
    // Clears the validity: checking it leaves none of the three.
    auto* desmarcar = new QRadioButton(QStringLiteral("Desmarcar"), validade);
    desmarcar->setObjectName(QStringLiteral("op_a4"));
    grupo->addButton(desmarcar);
    lv->addWidget(desmarcar);
    ed_aa = a2campo(validade, "ed_aa");
    ed_aa->setAccessibleName(validade->title());
    lv->addWidget(ed_aa, 1);
    direita->addWidget(validade);

    auto* exames = new QGroupBox(QStringLiteral("Exames complementares"), this);
    auto* lx = new QGridLayout(exames);
    auto* memo = new ui::Memo(exames);
    ed_ex = memo;
    ed_ex->setObjectName(QStringLiteral("ed_ex"));
    ed_ex->setAccessibleName(exames->title());
    // Tab leaves the memo instead of typing a tab character, so keyboard navigation can get past
    // it.
    ed_ex->setTabChangesFocus(true);
    auto* BitBtn5 = a2botao(exames, "BitBtn5", QStringLiteral("Exames"));
    auto* BitBtn2 = a2botao(exames, "BitBtn2", QStringLiteral("R1"));
    lx->addWidget(ed_ex, 0, 0, 3, 1);
    lx->addWidget(BitBtn5, 0, 1);
    lx->addWidget(BitBtn2, 1, 1);
    raiz->addWidget(exames);

    auto* baixo = new QGridLayout;
    raiz->addLayout(baixo);
    ed_obs = a2linha(baixo, this, "ed_obs", QStringLiteral("Observações"), 0);
    T1 = a2linha(baixo, this, "T1", QStringLiteral("Assinatura - linha 1"), 1);
    T1->setText(QStringLiteral("Responsável pelo PCMSO-CRM"));
    T2 = a2linha(baixo, this, "T2", QStringLiteral("Assinatura - linha 2"), 2);

    // The list of one kind, shown over the window while it is edited.
    grp = new QGroupBox(this);
    grp->setObjectName(QStringLiteral("grp"));
    auto* lg = new QVBoxLayout(grp);
    itens = new QListWidget(grp);
    itens->setObjectName(QStringLiteral("itens"));
    itens->setAccessibleName(QStringLiteral("Itens"));
    auto* BitBtn1 = a2botao(grp, "BitBtn1", QStringLiteral("voltar"));
    lg->addWidget(itens);
    lg->addWidget(BitBtn1);
    grp->hide();
    raiz->addWidget(grp);

    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    auto* btgravar = a2botao(this, "btgravar", QStringLiteral("&Gravar"));
    auto* btimprimir = a2botao(this, "btimprimir", QStringLiteral("&Imprimir "));
    auto* btsair = a2botao(this, "btsair", QStringLiteral("&Sair"));
    botoes->addStretch();
    botoes->addWidget(btgravar);
    botoes->addWidget(btimprimir);
    botoes->addWidget(btsair);

    // Enter goes on to the next field, as everywhere in the program.
    (new ui::Navigator(this))
        ->add({ed_conv, ed_cnpj, ed_nome, ed_funcao, ed_cpf, ed_rg, ed_f, ED_Q, ED_B, ED_E, ED_A, ED_O, ed_dt, ed_cc,
               ed_aa, ed_obs, T1, T2},
              ui::Navigator::EnterOnly);

    connect(BitBtn5, &QPushButton::clicked, this, &Tfrmaso2::BitBtn5Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmaso2::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmaso2::BitBtn1Click);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmaso2::btgravarClick);
    connect(btimprimir, &QPushButton::clicked, this, &Tfrmaso2::btimprimirClick);
    // "Sair" only closes the dialog; nothing unsaved is checked.
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
}

// rettexto is the handoff between opening and closing the list. Anything that changes it while the
// list is open sends the checked items to the wrong field, or to none.
void Tfrmaso2::lista(const char* tipo)
{
    sessao().rettexto = QString::fromLatin1(tipo);
    abre();
}

void Tfrmaso2::pesqmedicoClick() { lista("F"); }
void Tfrmaso2::SpeedButton1Click() { lista("Q"); }
void Tfrmaso2::SpeedButton2Click() { lista("B"); }
void Tfrmaso2::SpeedButton3Click() { lista("E"); }
void Tfrmaso2::SpeedButton4Click() { lista("A"); }
void Tfrmaso2::SpeedButton5Click() { lista("O"); }
void Tfrmaso2::BitBtn5Click() { lista("EX"); }

void Tfrmaso2::abre()
{
    itens->clear();
    for (const QString& i : aso2::itens(sessao().rettexto)) {
        auto* it = new QListWidgetItem(i, itens);
        // Items are checkable and start unchecked on every opening. Earlier picks are not read
        // back from the field, so reopening a kind starts over.
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        it->setCheckState(Qt::Unchecked);
    }
    grp->setTitle(sessao().rettexto);
    grp->show();
    itens->setFocus();
    // An empty list gets no current row.
    if (itens->count() > 0)
        itens->setCurrentRow(0);
}

// Maps the six risk codes to their fields. "EX" and any other code give nullptr, and the caller
// then writes nothing.
QLineEdit* Tfrmaso2::campodotipo(const QString& tipo) const
{
    const std::pair<const char*, QLineEdit*> campos[] = {{"F", ed_f}, {"Q", ED_Q}, {"B", ED_B},
                                                         {"E", ED_E}, {"A", ED_A}, {"O", ED_O}};
    for (const auto& [t, c] : campos)
        if (tipo == QLatin1String(t))
            return c;
    return nullptr;
}

// Collects the checked items in list order. "EX" fills the exams memo through aso2::exames, and a
// risk code fills its field through aso2::riscos. The field is replaced even when nothing is
// checked. The list hides in every case.
void Tfrmaso2::BitBtn1Click()
{
    QStringList marcados;
    for (int i = 0; i < itens->count(); ++i)
        if (itens->item(i)->checkState() == Qt::Checked)
            marcados << itens->item(i)->text();
    const QString tipo = sessao().rettexto;
    if (tipo == QLatin1String("EX"))
        ui::setPlainText(ed_ex, aso2::exames(marcados));
    else if (QLineEdit* c = campodotipo(tipo))
        c->setText(aso2::riscos(marcados));
    grp->hide();
}

// Overwrites only the physical and chemical risks and the exams; the other fields keep their text.
void Tfrmaso2::BitBtn2Click()
{
    ed_f->setText(QStringLiteral("| Ruído | Frio | Umidade"));
    ED_Q->setText(QStringLiteral("Tintas | Solventes"));
    ui::setPlainText(ed_ex, QStringLiteral("Hemograma\nSumário de Urina"));
}

// A motive or validity with no button checked keeps the default of aso2::Certificado, and
// "Desmarcar" counts as none. The order of the arrays must follow the construction order of aso7
// and op_a.
aso2::Certificado Tfrmaso2::certificado() const
{
    aso2::Certificado c;
    c.ed_conv = ed_conv->text();
    c.ed_cnpj = ed_cnpj->text();
    c.ed_nome = ed_nome->text();
    c.ed_funcao = ed_funcao->text();
    c.ed_cpf = ed_cpf->text();
    c.ed_rg = ed_rg->text();
    c.ed_f = ed_f->text();
    c.ED_Q = ED_Q->text();
    c.ED_B = ED_B->text();
    c.ED_E = ED_E->text();
    c.ED_A = ED_A->text();
    c.ED_O = ED_O->text();
    const aso2::Motivo motivos[] = {aso2::Motivo::Admissional, aso2::Motivo::Periodico, aso2::Motivo::Retorno,
                                    aso2::Motivo::Mudanca, aso2::Motivo::Demissional};
    for (int i = 0; i < 5; ++i)
        if (aso7[i]->isChecked())
            c.motivo = motivos[i];
    c.ed_dt = ed_dt->displayText();
    for (int i = 0; i < 6; ++i)
        c.op_c[i] = op_c[i]->isChecked();
    c.ed_cc = ed_cc->text();
    const aso2::Validade validades[] = {aso2::Validade::UmAno, aso2::Validade::DoisAnos, aso2::Validade::SeisMeses};
    for (int i = 0; i < 3; ++i)
        if (op_a[i]->isChecked())
            c.validade = validades[i];
    c.ed_aa = ed_aa->text();
    c.ed_ex = ui::plainText(ed_ex);
    c.ed_obs = ed_obs->text();
    c.T1 = T1->text();
    c.T2 = T2->text();
    return c;
}

// The steps run in order: build the emission from the session and the form, refuse without a
// patient, then refuse whatever aso2::recusa returns. On a refusal, focus moves to the date field.
void Tfrmaso2::btgravarClick()
{
    Sessao& s = sessao();
    receita::Emissao e;
    e.mat = ed_pac->text();
    // The certificate is signed by the logged physician, whoever the visit's was.
    e.medico = s.usresp;
    e.usuario = s.uscodigo;
    const aso2::Certificado c = certificado();
    e.texto = aso2::textoarmazenado(c);
    // The certificate is stored whoever writes it (a user who is no professional leaves rc_medico
    // empty); only a certificate of no patient is refused, as it would belong to no one.
    if (e.mat.trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("Para gravar a receita é necessário selecionar o paciente"),
                     ui::MessageKind::Warning, this);
        return;
    }
    if (const QString recusa = aso2::recusa(c); !recusa.isEmpty()) {
        ui::mensagem(recusa, ui::MessageKind::Warning, this);
        ed_dt->setFocus();
        return;
    }
    // rettexto is cleared only once both checks have passed, so a refused save leaves the last
    // list kind in place.
    s.rettexto.clear();
    // Any std::exception from grava shows the error and stops. The success message appears only
    // when grava returns.
    try {
        e.grava();
    } catch (const std::exception&) {
        ui::mensagem(QStringLiteral("ASO não gravado !"), ui::MessageKind::Error, this);
        return;
    }
    ui::mensagem(QStringLiteral("Gravado com sucesso "), ui::MessageKind::Information, this);
}

// Prints from the same certificado as the save, so the printout matches what Gravar would store.
void Tfrmaso2::btimprimirClick()
{
    const aso2::Certificado c = certificado();
    Tfrmimpressaoreceitatorunaaso2 l;
    l.x1 = c.ed_conv;
    l.x2 = c.ed_cnpj;
    l.x3 = c.ed_nome;
    l.x4 = c.ed_funcao;
    l.x5 = c.ed_cpf;
    l.x20 = c.ed_rg;
    l.x6 = aso2::motivoimpresso(c.motivo);
    l.x7 = c.ed_f;
    l.x8 = c.ED_Q;
    l.x9 = c.ED_B;
    l.x10 = c.ED_E;
    l.x11 = c.ED_A;
    l.x12 = c.ED_O;
    l.x14 = c.ed_dt;
    l.x15 = c.ed_ex;
    // The observations print as two lines of at most 80 characters. A 100-character text gives
    // characters 0–79 and 80–99, and anything past 160 is not printed.
    l.x16 = c.ed_obs.mid(0, 80);
    l.x16a = c.ed_obs.mid(80, 80);
    l.x17 = aso2::conclusaoimpressa(c);
    l.x18 = aso2::validadeimpressa(c);
    l.T1 = c.T1;
    l.T2 = c.T2;
    l.visualiza(this);
}
