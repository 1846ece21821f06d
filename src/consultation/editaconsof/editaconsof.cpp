/*
 * Builds and runs the maximized editor of one ophthalmology visit. monta lays out five tabs. The
 * controle lambda makes the control of each examination column from consultaof::colunas() and
 * registers it in m_colunas under its control name. mostravisita, valor, grava and BitBtn1Click
 * all use that name to move values between the visit map and the widgets. On the first show,
 * FormShow loads the visit whose code the caller put in the hidden lb_reg and fills the window; if
 * there is none, it warns and closes. The hidden fields must therefore be filled before showing.
 * The function buttons and keys open other windows and pass them values by control name.
 */
#include "consultation/editaconsof/editaconsof.h"

#include "consultation/editaconsof/impressaoof.h"
#include "consultation/examesfeitos.h"
#include "consultation/receitaanterior.h"
#include "consultation/regras/consultaof.h"
#include "consultation/requisicoes/evolucaoimpressa.h"
#include "foundation/janelas.h"
#include "foundation/princip.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/memo.h"
#include "prescriptions/layoutsreceita.h"
#include "prescriptions/regras/layoutsreceita.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Linear search of consultaof::colunas() by control name; returns the matching entry, or nullptr
// when no column carries that name.
const consultaof::Coluna* of_coluna(const char* controle)
{
    for (const consultaof::Coluna& c : consultaof::colunas())
        if (qstrcmp(c.controle, controle) == 0)
            return &c;
    return nullptr;
}

// The accessible name is the caption without its '&' mnemonic marker and outer spaces. For
// example, "&Gravar" becomes "Gravar" and "F2 " becomes "F2"; monta later overrides it for the
// function keys.
QPushButton* of_botao(QWidget* pai, const char* nome, const QString& legenda)
{
    auto* b = ui::botao(pai, nome, legenda);
    b->setAccessibleName(QString(legenda).remove(QLatin1Char('&')).trimmed());
    return b;
}

// A hidden line edit whose object and accessible names are the given name; valor finds it by that
// name through findChild.
QLineEdit* of_oculto(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setAccessibleName(QString::fromLatin1(nome));
    e->hide();
    return e;
}

// A labelled control placed in a grid at (linha, coluna); the label names it for screen readers.
void of_poe(QGridLayout* g, int linha, int coluna, const QString& legenda, QWidget* controle)
{
    auto* l = new QLabel(legenda, controle->parentWidget());
    ui::rotula(l, controle);
    g->addWidget(l, linha, coluna);
    g->addWidget(controle, linha, coluna + 1);
}

}  // namespace

Tfrmeditaconsultaof::Tfrmeditaconsultaof(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmeditaconsultaof"));
    setWindowTitle(QStringLiteral("Edição da Consulta Oftalmológica"));
    // Only the title bar, close and maximize buttons are requested; the window then opens
    // maximized.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setWindowState(Qt::WindowMaximized);
    // monta only builds the widgets; no data is read until the first show reaches FormShow.
    monta();
}

Tfrmeditaconsultaof::~Tfrmeditaconsultaof() = default;

void Tfrmeditaconsultaof::monta()
{
    auto* lay = new QVBoxLayout(this);
    // Controls added to nav take part in the Enter navigation that is set up at the end of monta.
    auto* nav = new ui::Navigator(this);

    // The control of an examination column, of the kind its column is typed in.
    const auto controle = [this, nav](QWidget* pai, const char* nome) -> QWidget* {
        // Each name passed here must be a column of consultaof::colunas(), because c is
        // dereferenced without a check.
        const consultaof::Coluna* c = of_coluna(nome);
        QWidget* w = nullptr;
        switch (c->tipo) {
        case consultaof::Tipo::Linha: {
            auto* e = new ui::Edit(pai);
            // A single-line column is capped at the column's tamanho and joins nav.
            e->setMaxLength(c->tamanho);
            nav->add(e);
            w = e;
            break;
        }
        case consultaof::Tipo::Hora: {
            auto* t = new ui::TimeField(pai);
            nav->add(t);
            w = t;
            break;
        }
        case consultaof::Tipo::Texto: {
            auto* m = new ui::Memo(pai);
            // A text column is capped the same way. Tab moves focus instead of typing a tab
            // character, and the memo is not added to nav here.
            m->setMaxLength(c->tamanho);
            m->setTabChangesFocus(true);
            w = m;
            break;
        }
        // A mark column becomes a plain check box, stored as "X" or empty by mostravisita and
        // valor.
        case consultaof::Tipo::Marca:
            w = new QCheckBox(pai);
            break;
        }
        w->setObjectName(QString::fromLatin1(nome));
        // The control is registered under its object name, which is the control name of its
        // column. Every later lookup of a column's widget goes through this map.
        m_colunas.insert(w->objectName(), w);
        return w;
    };
    // A group of labelled fields, `porlinha` to a row.
    const auto grupo = [&controle](QWidget* pai, const QString& titulo,
                                   std::initializer_list<std::pair<const char*, const char*>> campos,
                                   int porlinha) -> QGroupBox* {
        auto* g = new QGroupBox(titulo, pai);
        auto* gl = new QGridLayout(g);
        // i counts the fields. Field i sits at row i / porlinha, with its label and control in
        // columns 2*(i % porlinha) and the next one. With porlinha 3, the seventh field (i = 6)
        // lands at row 2, columns 0 and 1.
        int i = 0;
        for (const auto& [legenda, nome] : campos) {
            QWidget* w = controle(g, nome);
            // An empty label means the control spans both cells of its pair and takes the group
            // title as its accessible name, as "História Relatada" does.
            if (legenda && *legenda)
                of_poe(gl, i / porlinha, 2 * (i % porlinha), QString::fromUtf8(legenda), w);
            else {
                w->setAccessibleName(titulo);
                gl->addWidget(w, i / porlinha, 2 * (i % porlinha), 1, 2);
            }
            ++i;
        }
        return g;
    };

    // Buttons and the legend of the keys.
    auto* barra = new QHBoxLayout;
    btgravar = of_botao(this, "btgravar", QStringLiteral("&Gravar"));
    btsair = of_botao(this, "btsair", QStringLiteral("&Sair"));
    btf2 = of_botao(this, "btf2", QStringLiteral("F2 "));
    btf3 = of_botao(this, "btf3", QStringLiteral("F3"));
    BitBtn4 = of_botao(this, "BitBtn4", QStringLiteral("F4"));
    BitBtn5 = of_botao(this, "BitBtn5", QStringLiteral("F5"));
    btf8 = of_botao(this, "btf8", QStringLiteral("F8"));
    btf9 = of_botao(this, "btf9", QStringLiteral("F9"));
    BitBtn2 = of_botao(this, "BitBtn2", QStringLiteral("&Tabelas"));
    BitBtn1 = of_botao(this, "BitBtn1", QStringLiteral("&Imprimir"));
    // The function buttons show only the key as their caption. The full meaning, such as "F2
    // Receita", replaces the accessible name that of_botao took from the caption and also becomes
    // the tooltip.
    const std::pair<QPushButton*, const char*> teclas[] = {{btf2, "F2 Receita"},           {btf3, "F3 Exames"},
                                                           {BitBtn4, "F4 Receita Óculos"}, {BitBtn5, "F5 Evolução"},
                                                           {btf8, "F8 Prescrição"},        {btf9, "F9 Imagens"}};
    for (const auto& [b, legenda] : teclas) {
        b->setAccessibleName(QString::fromUtf8(legenda));
        b->setToolTip(QString::fromUtf8(legenda));
    }
    // The bar follows this order, not the order the buttons were created in; the stretch pushes
    // the buttons to the left.
    for (QPushButton* b : {btgravar, btf2, btf3, BitBtn4, BitBtn5, btf8, btf9, BitBtn2, BitBtn1, btsair})
        barra->addWidget(b);
    barra->addStretch(1);
    lay->addLayout(barra);
    auto* legenda =
        new QLabel(QStringLiteral("F2 Receita   F3 Exames   F4 Receita / Óculos   F5 Evolução   F8 Prescrição   "
                                  "F9 Imagens"),
                   this);
    legenda->setObjectName(QStringLiteral("lb_legenda"));
    lay->addWidget(legenda);

    // The patient line and the hidden fields the desk fills.
    lb_nome = new QLineEdit(this);
    lb_nome->setObjectName(QStringLiteral("lb_nome"));
    lb_nome->setReadOnly(true);
    lb_nome->setAccessibleName(QStringLiteral("Paciente"));
    // The TypeWriter hint lets Qt fall back to another fixed-pitch font when Courier New is not
    // installed.
    QFont fixa(QStringLiteral("Courier New"));
    fixa.setStyleHint(QFont::TypeWriter);
    lb_nome->setFont(fixa);
    lay->addWidget(lb_nome);
    // These hidden fields carry values in from the caller. lb_reg holds the visit code read by
    // FormShow and grava. lb_mat holds the patient code used for exams, prescriptions, images and
    // printing. The others feed the windows and printout opened from here.
    lb_reg = of_oculto(this, "lb_reg");
    lb_mat = of_oculto(this, "lb_mat");
    lb_data = of_oculto(this, "lb_data");
    lb_hora = of_oculto(this, "lb_hora");
    lb_conv = of_oculto(this, "lb_conv");
    ed_nome = of_oculto(this, "ed_nome");
    ed_nomemedico = of_oculto(this, "ed_nomemedico");
    ed_medico = of_oculto(this, "ed_medico");
    // mm receives the physician stamp loaded by FormShow; ed_receita is the prescription text
    // handed to trazreceitaanterior by F8 and read by F2.
    mm = new QPlainTextEdit(this);
    mm->setObjectName(QStringLiteral("mm"));
    mm->hide();
    ed_receita = new QPlainTextEdit(this);
    ed_receita->setObjectName(QStringLiteral("ed_receita"));
    ed_receita->hide();

    pg = new QTabWidget(this);
    pg->setObjectName(QStringLiteral("pg"));
    lay->addWidget(pg, 1);

    // "Atendimento Clínico".
    auto* rolagem = new QScrollArea(pg);
    rolagem->setWidgetResizable(true);
    auto* clinico = new QWidget(rolagem);
    clinico->setObjectName(QStringLiteral("tbclinico"));
    rolagem->setWidget(clinico);
    auto* cl = new QGridLayout(clinico);
    cl->addWidget(grupo(clinico, QStringLiteral("História Relatada"), {{"", "ed_historia"}}, 1), 0, 0);
    // Acuity takes columns 1 and 2 of row 0, beside the history. Most later groups span all three
    // columns.
    cl->addWidget(grupo(clinico, QStringLiteral("Acuidade Visual(AV)"),
                        {{"S/O-OD", "ed_ac_so_od"},
                         {"S/O-OE", "ed_ac_so_oe"},
                         {"C/O-OD", "ed_ac_co_od"},
                         {"C/O-OE", "ed_ac_co_oe"}},
                        2),
                  0, 1, 1, 2);
    cl->addWidget(grupo(clinico, QStringLiteral("Óculos"), {{"OD", "ed_oculos_od"}, {"OE", "ed_oculos_oe"}}, 2), 1, 0,
                  1, 2);
    cl->addWidget(grupo(clinico, QStringLiteral("Diâmetro Pupilar"), {{"DP", "ed_dp"}}, 1), 1, 2);
    cl->addWidget(grupo(clinico, QStringLiteral("Autorefração"), {{"O.D.", "ed_auto_od"}, {"O.E.", "ed_auto_oe"}}, 2),
                  2, 0, 1, 3);
    cl->addWidget(grupo(clinico, QStringLiteral("Retinoscopia"),
                        {{"OD 1", "ed_reti_od_1"},
                         {"OD 2", "ed_reti_od_2"},
                         {"OD 3", "ed_reti_od_3"},
                         {"OD 4", "ed_reti_od_4"},
                         {"OE 1", "ed_reti_oe_1"},
                         {"OE 2", "ed_reti_oe_2"},
                         {"OE 3", "ed_reti_oe_3"},
                         {"OE 4", "ed_reti_oe_4"}},
                        4),
                  3, 0, 1, 3);
    cl->addWidget(grupo(clinico, QStringLiteral("Refração"),
                        {{"Longe OD", "ed_ref_longe_od"},
                         {"Longe OE", "ed_ref_longe_oe"},
                         {"Perto OD", "ed_ref_perto_od"},
                         {"Perto OE", "ed_ref_perto_oe"}},
                        2),
                  4, 0, 1, 3);
    cl->addWidget(grupo(clinico, QStringLiteral("Tonometria(mmHg)"),
                        {{"AR-OD", "ed_tono_ar_od"},
                         {"AR-OE", "ed_tono_ar_oe"},
                         {"Hora T/AR", "ed_tono_hora_ar"},
                         {"APL-OD", "ed_tono_apl_od"},
                         {"APL-OE", "ed_tono_apl_oe"},
                         {"Hora T/APL", "ed_tono_hora_apl"},
                         {"Observações", "ed_tono_obs"}},
                        3),
                  5, 0, 1, 3);
    cl->addWidget(grupo(clinico, QStringLiteral("I.O. x Bio"), {{"", "ed_ioxbio"}}, 1), 6, 0, 1, 3);
    cl->addWidget(
        grupo(clinico, QStringLiteral("Oftalmoscopia"),
              {{"D-OD", "ed_oft_d_od"}, {"D-OE", "ed_oft_d_oe"}, {"I-OD", "ed_oft_i_od"}, {"I-OE", "ed_oft_i_oe"}}, 2),
        7, 0, 1, 3);
    cl->addWidget(grupo(clinico, QStringLiteral("Anamnese"), {{"", "ed_anamnese"}}, 1), 8, 0, 1, 3);
    cl->addWidget(grupo(clinico, QStringLiteral("Diagnóstico"), {{"", "ed_diag"}}, 1), 9, 0, 1, 3);
    cl->addWidget(grupo(clinico, QStringLiteral("Receita"),
                        {{"Esf. OD", "ed_rec_oculos_od"},
                         {"Cil. OD", "ed_rec_oculos_odcil"},
                         {"Eixo OD", "ed_rec_oculos_odeixo"},
                         {"Esf. OE", "ed_rec_oculos_oe"},
                         {"Cil. OE", "ed_rec_oculos_oecil"},
                         {"Eixo OE", "ed_rec_oculos_oeeixo"},
                         {"Adição", "ed_rec_oculos_adicao"}},
                        3),
                  10, 0, 1, 3);
    cl->addWidget(grupo(clinico, QStringLiteral("Medicação/Observações"), {{"", "ed_medicacao"}}, 1), 11, 0, 1, 3);
    auto* enc = new QGroupBox(QStringLiteral("Encaminhamento"), clinico);
    auto* el = new QHBoxLayout(enc);
    // There are twelve referral marks; each caption is the short code, and each control name must
    // be a column of consultaof::colunas().
    const std::pair<const char*, const char*> marcas[] = {{"ed_enc_bv", "BV"}, {"ed_enc_ca", "CA"},
                                                          {"ed_enc_co", "CO"}, {"ed_enc_es", "ES"},
                                                          {"ed_enc_gl", "GL"}, {"ed_enc_lc", "LC"},
                                                          {"ed_enc_ne", "NE"}, {"ed_enc_po", "PO"},
                                                          {"ed_enc_rv", "RV"}, {"ed_enc_uv", "UV"},
                                                          {"ed_enc_ur", "UR"}, {"ed_enc_mod", "MOD"}};
    for (const auto& [nome, texto] : marcas) {
        // The cast relies on every ed_enc_* column being typed Marca, since controle makes a
        // QCheckBox only for that type.
        auto* c = static_cast<QCheckBox*>(controle(enc, nome));
        c->setText(QString::fromLatin1(texto));
        el->addWidget(c);
    }
    cl->addWidget(enc, 12, 0, 1, 3);
    pg->addTab(rolagem, QStringLiteral("Atendimento Clínico"));

    // "Atendimento Ortóptico".
    auto* ortoptico = new QWidget(pg);
    ortoptico->setObjectName(QStringLiteral("tbortoptico"));
    auto* ol = new QGridLayout(ortoptico);
    ol->addWidget(grupo(ortoptico, QStringLiteral("H.M.A."), {{"", "ed_hma"}}, 1), 0, 0, 1, 2);
    ol->addWidget(grupo(ortoptico, QStringLiteral("Dados"),
                        {{"H.P.", "ed_hp"}, {"Desenv. Sômato-mental", "ed_somato"}, {"Preferência", "ed_pref"}}, 1),
                  1, 0, 1, 2);
    ol->addWidget(
        grupo(ortoptico, QStringLiteral("Tratamento Prévio"),
              {{"Óculos", "ed_oculos"}, {"Oclusão", "ed_oclusao"}, {"Exerc.", "ed_exerc"}, {"Operações", "ed_oper"}},
              1),
        2, 0);
    ol->addWidget(grupo(ortoptico, QStringLiteral("Antecedentes"),
                        {{"Gravidez", "ed_gravidez"}, {"Parto", "ed_parto"}, {"Hereditários", "ed_here"}}, 1),
                  2, 1);
    ol->addWidget(grupo(ortoptico, QStringLiteral("Visão"),
                        {{"C.C. O.D.", "ed_cc_od"},
                         {"C.C. O.E.", "ed_cc_oe"},
                         {"S.C. O.D.", "ed_sc_od"},
                         {"S.C. O.E.", "ed_sc_oe"}},
                        2),
                  3, 0, 1, 2);
    ol->addWidget(grupo(ortoptico, QStringLiteral("Exames Complementares"), {{"", "ed_exm"}}, 1), 4, 0, 1, 2);
    pg->addTab(ortoptico, QStringLiteral("Atendimento Ortóptico"));

    // "História Clínica": four notes of the patient.
    const auto nota = [](QWidget* pai, QGridLayout* g, int linha, const char* nome, const char* legenda) {
        auto* m = new ui::Memo(pai);
        m->setObjectName(QString::fromLatin1(nome));
        // Each note is capped at 3999 characters.
        m->setMaxLength(3999);
        m->setTabChangesFocus(true);
        auto* l = new QLabel(QString::fromUtf8(legenda), pai);
        ui::rotula(l, m);
        g->addWidget(l, linha, 0);
        g->addWidget(m, linha + 1, 0, 1, -1);
    };
    auto* historia = new QWidget(pg);
    historia->setObjectName(QStringLiteral("tbhistoria"));
    auto* hl = new QGridLayout(historia);
    nota(historia, hl, 0, "ed_hfam", "História Familiar");
    nota(historia, hl, 2, "ed_cirurgias", "Cirurgias Realizadas");
    nota(historia, hl, 4, "ed_antecedente", "Antecedente");
    nota(historia, hl, 6, "ed_aparelho", "Aparelhos");
    pg->addTab(historia, QStringLiteral("História Clínica"));

    // "Dados Pessoais": the registry data, read-only, the photo and the fifth note.
    auto* dados = new QWidget(pg);
    dados->setObjectName(QStringLiteral("tbdados"));
    auto* dl = new QGridLayout(dados);
    // There are 22 read-only registry fields, not columns; valor, btf2, btf9 and BitBtn1Click read
    // them by name through findChild.
    const std::pair<const char*, const char*> pessoais[] = {{"ed_end", "Endereço"},
                                                            {"ed_bairro", "Bairro"},
                                                            {"ed_cidade", "Cidade"},
                                                            {"ed_uf", "UF"},
                                                            {"ed_cep", "CEP"},
                                                            {"ed_sexo", "Sexo"},
                                                            {"ed_ecivil", "Estado Civil"},
                                                            {"ed_nat", "Naturalidade"},
                                                            {"ed_cor", "Cor"},
                                                            {"ed_prof", "Profissão"},
                                                            {"ed_fone", "Fone"},
                                                            {"ed_loctrab", "Local de Trabalho"},
                                                            {"ed_ident", "Identidade"},
                                                            {"ed_cpf", "CPF"},
                                                            {"ed_email", "E-mail"},
                                                            {"ed_resp", "Responsável"},
                                                            {"ed_pai", "Pai"},
                                                            {"ed_mae", "Mãe"},
                                                            {"ed_dtnas", "Dt.Nasc."},
                                                            {"ed_ultcon", "Última Consulta"},
                                                            {"ed_ultint", "Última Internação"},
                                                            {"ed_matconv", "Carteira do Convênio"}};
    int i = 0;
    for (const auto& [nome, texto] : pessoais) {
        auto* e = new QLineEdit(dados);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        // Two fields per row: field i goes to row i / 2, at columns 0 and 1 for even i or 2 and 3
        // for odd i. The 22 fields fill rows 0 to 10.
        of_poe(dl, i / 2, 2 * (i % 2), QString::fromUtf8(texto), e);
        ++i;
    }
    imgFoto = new QLabel(dados);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setAccessibleName(QStringLiteral("Foto"));
    imgFoto->setFixedSize(160, 200);
    imgFoto->setScaledContents(true);
    imgFoto->setFrameShape(QFrame::Box);
    // The photo sits right of the field pairs, in column 4 across rows 0 to 5.
    dl->addWidget(imgFoto, 0, 4, 6, 1);
    // (i + 1) / 2 is the first row after the fields, rounded up so an odd count skips its
    // half-filled row. With i = 22 the label goes on row 11 and the memo on row 12.
    nota(dados, dl, (i + 1) / 2, "ed_obspac", "Informações adicionais sobre o paciente");
    pg->addTab(dados, QStringLiteral("Dados Pessoais"));

    // "Exames": the patient's exams of a period.
    auto* exames = new QWidget(pg);
    exames->setObjectName(QStringLiteral("tbexames"));
    auto* xl = new QGridLayout(exames);
    ed_dtinicio = new ui::DateField(exames);
    ed_dtinicio->setObjectName(QStringLiteral("ed_dtinicio"));
    ed_dtfinal = new ui::DateField(exames);
    ed_dtfinal->setObjectName(QStringLiteral("ed_dtfinal"));
    of_poe(xl, 0, 0, QStringLiteral("Data Inicial"), ed_dtinicio);
    of_poe(xl, 0, 2, QStringLiteral("Data Final"), ed_dtfinal);
    auto* btconsultar = of_botao(exames, "btconsultar", QStringLiteral("Consultar Exames"));
    xl->addWidget(btconsultar, 0, 4);
    xl->addWidget(new QLabel(QStringLiteral(
                                 "Exames Realizados pelo paciente (para visualizar o laudo clique duplo no exame "
                                 "selecionado)"),
                             exames),
                  1, 0, 1, 6);
    // The five columns match, in order, the five texts that consultaexames puts in each row.
    grdexames = new QTableWidget(0, 5, exames);
    grdexames->setObjectName(QStringLiteral("grdexames"));
    grdexames->setAccessibleName(QStringLiteral("Exames Realizados pelo paciente"));
    grdexames->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Exame"), QStringLiteral("Médico"),
                                          QStringLiteral("Convênio"), QStringLiteral("Requisição")});
    grdexames->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdexames->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdexames->horizontalHeader()->setStretchLastSection(true);
    // The list is read, never selected whole: the corner button would be a control without a name.
    grdexames->setCornerButtonEnabled(false);
    grdexames->verticalHeader()->hide();
    xl->addWidget(grdexames, 2, 0, 1, 6);
    xl->setColumnStretch(5, 1);
    pg->addTab(exames, QStringLiteral("Exames"));
    // Only the two date fields of the exams tab join nav; the search button does not.
    nav->add({ed_dtinicio, ed_dtfinal});

    // Enter in four fields jumps past the ones beside them; "Medicação/Observações" takes no line
    // breaks, Enter leaves it for "Anamnese".
    const auto col = [this](const char* n) { return m_colunas.value(QString::fromLatin1(n)); };
    nav->jump(col("ed_historia"), col("ed_ac_so_od"));
    nav->jump(col("ed_ac_co_oe"), col("ed_oculos_od"));
    nav->jump(col("ed_oculos_oe"), col("ed_dp"));
    nav->add(col("ed_medicacao"), ui::Navigator::EnterOnly);
    // ed_medicacao is registered with EnterOnly just before its jump target is set.
    nav->jump(col("ed_medicacao"), col("ed_anamnese"));

    connect(btgravar, &QPushButton::clicked, this, &Tfrmeditaconsultaof::btgravarClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btf2, &QPushButton::clicked, this, &Tfrmeditaconsultaof::btf2Click);
    connect(btf3, &QPushButton::clicked, this, &Tfrmeditaconsultaof::btf3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tfrmeditaconsultaof::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &Tfrmeditaconsultaof::BitBtn5Click);
    connect(btf8, &QPushButton::clicked, this, &Tfrmeditaconsultaof::btf8Click);
    connect(btf9, &QPushButton::clicked, this, &Tfrmeditaconsultaof::btf9Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmeditaconsultaof::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmeditaconsultaof::BitBtn1Click);
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmeditaconsultaof::consultaexames);
    // Leaving a date field checks it at once; consultaexames checks both fields again before
    // querying.
    connect(ed_dtinicio, &ui::Edit::exited, this, [this] { dataExit(ed_dtinicio); });
    connect(ed_dtfinal, &ui::Edit::exited, this, [this] { dataExit(ed_dtfinal); });
    // Only the row index is passed on; it indexes the rows m_exfeitos read in the last query.
    connect(grdexames, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { grdexamesDblClick(linha); });

    // Windows built elsewhere light their buttons once they are registered.
    const std::pair<QPushButton*, const char*> janelas[] = {
        {btf2, "Tfrmreceita"},           {btf3, "TFrmconsultaexame"}, {BitBtn4, "Tfrmreceitaoftalmo1"},
        {btf8, "Tfrmreceitavisualizar"}, {btf9, "Tfrmimagens"},       {BitBtn2, "TFrmconsultatabelaexternausuario"}};
    // A button stays enabled only when janeladisponivel answers true for the class of the window
    // it opens. btgravar, btsair, BitBtn5, BitBtn1 and btconsultar are not checked here.
    for (const auto& [b, classe] : janelas)
        b->setEnabled(janeladisponivel(QString::fromLatin1(classe)));
}

void Tfrmeditaconsultaof::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // m_mostrada makes FormShow run only on the first show, so a later show does not reload the
    // visit over what was typed.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void Tfrmeditaconsultaof::keyPressEvent(QKeyEvent* e)
{
    // Only these four keys are mapped; F4 and F5 act by their buttons alone.
    const std::pair<int, QPushButton*> teclas[] = {{Qt::Key_F2, btf2},
                                                   {Qt::Key_F3, btf3},
                                                   {Qt::Key_F8, btf8},
                                                   {Qt::Key_F9, btf9}};
    // A mapped key is always consumed, even when its button is disabled and nothing happens.
    for (const auto& [tecla, botao] : teclas)
        if (e->key() == tecla) {
            if (botao->isEnabled())
                botao->click();
            return;
        }
    // Escape would close the window and lose what was typed; "&Sair" says how to leave.
    if (e->key() == Qt::Key_Escape)
        return;
    // Every other key, Enter included, gets QDialog's normal handling.
    QDialog::keyPressEvent(e);
}

void Tfrmeditaconsultaof::FormShow()
{
    std::optional<QVariantMap> v;
    QString carimbo;
    try {
        bool ok = false;
        // An empty or non-numeric code leaves ok false and v empty, which leads to the warning
        // below; " 12 " trims to 12.
        const int reg = lb_reg->text().trimmed().toInt(&ok);
        if (ok)
            v = consultaof::levisita(reg);
        if (v)
            carimbo = consultaof::carimbomedico(ed_medico->text());
    } catch (const std::exception&) {
        // Any std::exception from either read is treated as a missing visit.
        v.reset();
    }
    if (!v) {
        ui::mensagem(QStringLiteral("Consulta não cadastrada !"), ui::MessageKind::Warning, this);
        // btgravar is disabled so grava refuses to write. The close is deferred with a zero timer
        // until control is back in the event loop, after showEvent has returned.
        btgravar->setEnabled(false);
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    m_visita = *v;
    // hojesistema is used when it is valid, otherwise the local clock. The exam period then runs
    // from 200 days before that day to the day itself.
    const QDate hoje = hojesistema().isValid() ? hojesistema() : QDate::currentDate();
    ed_dtinicio->setValue(hoje.addDays(-200));
    ed_dtfinal->setValue(hoje);
    // The stamp stays in the hidden mm; F2 and F4 read it from there.
    mm->setPlainText(carimbo);
    mostravisita(m_visita);
    mostrafoto();
}

void Tfrmeditaconsultaof::mostravisita(const QVariantMap& v)
{
    // Each control gets the visit value stored under its column's database name. A check box is
    // checked only for exactly "X", so "x" or " X" leaves it clear. A column absent from the map
    // yields an empty string and clears its control.
    for (const consultaof::Coluna& c : consultaof::colunas()) {
        QWidget* w = m_colunas.value(QString::fromLatin1(c.controle));
        const QString t = v.value(QString::fromLatin1(c.coluna)).toString();
        if (auto* b = qobject_cast<QCheckBox*>(w))
            b->setChecked(t == QLatin1String("X"));
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(t);
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            m->setPlainText(t);
    }
}

void Tfrmeditaconsultaof::mostrafoto()
{
    std::optional<QByteArray> foto;
    try {
        // A failed read leaves the current photo as it is.
        foto = consultaof::fotopaciente(m_visita.value(QStringLiteral("hp_mat")).toString());
    } catch (const std::exception&) {
        return;
    }
    // A missing or empty photo clears the picture.
    if (!foto || foto->isEmpty()) {
        imgFoto->clear();
        return;
    }
    // A picture that cannot be read leaves the photo as it was.
    QImage img;
    // JPEG is tried first; if that fails, Qt guesses the format from the data.
    if (img.loadFromData(*foto, "JPEG") || img.loadFromData(*foto))
        imgFoto->setPixmap(QPixmap::fromImage(img));
}

// Looks up m_colunas first, then any child with that object name, so registry fields, notes and
// hidden fields are reachable too. A check box reads as "X" or empty, mirroring mostravisita, and
// an unknown name gives an empty string.
QString Tfrmeditaconsultaof::valor(const QString& controle) const
{
    QWidget* w = m_colunas.value(controle);
    if (!w)
        w = findChild<QWidget*>(controle);
    if (auto* b = qobject_cast<QCheckBox*>(w))
        return b->isChecked() ? QStringLiteral("X") : QString();
    // A TimeField is tested before the QLineEdit case, so a time column is read through valueText.
    if (auto* t = qobject_cast<ui::TimeField*>(w))
        return t->valueText();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return m->toPlainText();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    return QString();
}

bool Tfrmeditaconsultaof::grava()
{
    // The history view shows a past visit; it never writes.
    if (!btgravar->isEnabled() || m_visita.isEmpty())
        return false;
    consultaof::Gravacao g;
    // toInt is called without a check; a non-numeric code becomes 0.
    g.registro = lb_reg->text().trimmed().toInt();
    g.mat = lb_mat->text();
    g.usuario = sessao().uscodigo;
    // Values are keyed by database column name here. BitBtn1Click keys the same values by control
    // name.
    for (const consultaof::Coluna& c : consultaof::colunas())
        g.valores.insert(QString::fromLatin1(c.coluna), valor(QString::fromLatin1(c.controle)));
    // The five patient notes are not columns, so they travel in their own fields.
    g.aparelho = valor(QStringLiteral("ed_aparelho"));
    g.hfam = valor(QStringLiteral("ed_hfam"));
    g.antecedente = valor(QStringLiteral("ed_antecedente"));
    g.cirurgias = valor(QStringLiteral("ed_cirurgias"));
    g.obspac = valor(QStringLiteral("ed_obspac"));
    try {
        // The server time is read inside the try block, so a failure to get it is reported like a
        // failed save.
        g.hora = horaservidor();
        consultaof::grava(g);
    } catch (const std::exception&) {
        ui::mensagem(QString::fromUtf8(consultaof::MSG_CONSULTAOF_NAO_GRAVADA), ui::MessageKind::Error, this);
        return false;
    }
    return true;
}

void Tfrmeditaconsultaof::btgravarClick()
{
    // A failed save keeps the window and what was typed, so the physician can try again.
    if (grava())
        accept();
}

// ---------------------------------------------------------------------------------------------
// Buttons and keys

void Tfrmeditaconsultaof::btf2Click()
{
    // The five address parts are joined with single spaces, and an empty part leaves a double
    // space: "A", "", "C", "D", "E" gives "A  C D E".
    const QString endereco =
        QStringList{valor(QStringLiteral("ed_end")), valor(QStringLiteral("ed_bairro")),
                    valor(QStringLiteral("ed_cidade")), valor(QStringLiteral("ed_uf")), valor(QStringLiteral("ed_cep"))}
            .join(QLatin1Char(' '));
    // The lambda receives the opened window and fills its fields by object name through
    // definetexto.
    executajanela(QStringLiteral("Tfrmreceita"), [&](QDialog& j) {
        definetexto(j, QStringLiteral("memo"), ed_receita->toPlainText());
        definetexto(j, QStringLiteral("lb_email"), valor(QStringLiteral("ed_email")));
        definetexto(j, QStringLiteral("lb_reg"), lb_reg->text());
        definetexto(j, QStringLiteral("ed_pac"), lb_mat->text());
        definetexto(j, QStringLiteral("ed_cpf"), valor(QStringLiteral("ed_cpf")));
        definetexto(j, QStringLiteral("ed_rg"), valor(QStringLiteral("ed_ident")));
        definetexto(j, QStringLiteral("ed_data"), lb_data->text());
        definetexto(j, QStringLiteral("ed_hora"), lb_hora->text());
        definetexto(j, QStringLiteral("ed_nome"), lb_nome->text());
        // The physician's name gets the "Dr(a). " prefix.
        definetexto(j, QStringLiteral("ed_medico"), QStringLiteral("Dr(a). ") + ed_nomemedico->text());
        definetexto(j, QStringLiteral("ed_carimbo"), mm->toPlainText());
        definetexto(j, QStringLiteral("ed_endereco"), endereco);
    });
}

void Tfrmeditaconsultaof::btf3Click() { executajanela(QStringLiteral("TFrmconsultaexame"), {}, this); }

void Tfrmeditaconsultaof::BitBtn4Click()
{
    // QStringList::value gives an empty string past the end. A stamp of two lines therefore fills
    // rc1 and rc2 and blanks rc3 and rc4, and lines after the fourth are dropped.
    const QStringList carimbo = layoutreceita::linhascarimbo(mm->toPlainText());
    executajanela(
        QStringLiteral("Tfrmreceitaoftalmo1"),
        [&](QDialog& j) {
            definetexto(j, QStringLiteral("rc_paciente"), ed_nome->text());
            definetexto(j, QStringLiteral("obs"), valor(QStringLiteral("ed_medicacao")));
            for (int i = 0; i < 4; ++i)
                definetexto(j, QStringLiteral("rc%1").arg(i + 1), carimbo.value(i));
            definetexto(j, QStringLiteral("adicao"), valor(QStringLiteral("ed_rec_oculos_adicao")));
            definetexto(j, QStringLiteral("odesf"), valor(QStringLiteral("ed_rec_oculos_od")));
            definetexto(j, QStringLiteral("oeesf"), valor(QStringLiteral("ed_rec_oculos_oe")));
            definetexto(j, QStringLiteral("odcil"), valor(QStringLiteral("ed_rec_oculos_odcil")));
            definetexto(j, QStringLiteral("oecil"), valor(QStringLiteral("ed_rec_oculos_oecil")));
            definetexto(j, QStringLiteral("odeixo"), valor(QStringLiteral("ed_rec_oculos_odeixo")));
            definetexto(j, QStringLiteral("oeeixo"), valor(QStringLiteral("ed_rec_oculos_oeeixo")));
            definetexto(j, QStringLiteral("rc_data"), linhadatareceita());
        },
        this);
}

void Tfrmeditaconsultaof::BitBtn5Click()
{
    // The patient's visit history for the period the desk shows.
    evolucaoimpressa::imprime(*this, evolucaoimpressa::Historico, evolucaoimpressa::estiloevolucao());
}

// The patient code and ed_receita are passed to trazreceitaanterior, which is also what ed_receita
// is given to.
void Tfrmeditaconsultaof::btf8Click() { trazreceitaanterior(this, lb_mat->text(), ed_receita); }

void Tfrmeditaconsultaof::btf9Click()
{
    abreimagenspaciente(this, lb_mat->text(), lb_nome->text(), valor(QStringLiteral("ed_end")),
                        valor(QStringLiteral("ed_bairro")), valor(QStringLiteral("ed_fone")));
}

void Tfrmeditaconsultaof::BitBtn2Click()
{
    executajanela(QStringLiteral("TFrmconsultatabelaexternausuario"), {}, this);
}

void Tfrmeditaconsultaof::BitBtn1Click()
{
    // The printout is keyed by control name, with each column read from its widget, so it shows
    // what is on screen, unsaved edits included.
    Fichaconsultaof f;
    for (const consultaof::Coluna& c : consultaof::colunas())
        f.valores.insert(QString::fromLatin1(c.controle), valor(QString::fromLatin1(c.controle)));
    // Twelve further values that are not columns, among them the hidden lb_conv and ed_nomemedico,
    // are found through findChild.
    for (const char* n : {"ed_end", "ed_cidade", "ed_mae", "ed_dtnas", "ed_bairro", "ed_fone", "ed_ecivil", "ed_cep",
                          "ed_uf", "ed_cor", "lb_conv", "ed_nomemedico"})
        f.valores.insert(QString::fromLatin1(n), valor(QString::fromLatin1(n)));
    QStringList marcados;
    // Checked referral marks are gathered in the order of consultaof::encaminhamentos() and turned
    // into one line.
    for (const consultaof::Encaminhamento& e : consultaof::encaminhamentos())
        if (valor(QString::fromLatin1(e.controle)) == QLatin1String("X"))
            marcados << QString::fromLatin1(e.controle);
    f.encaminhamento = consultaof::linhaencaminhamento(marcados);
    // Patient code, date, time, request and user come from the visit as loaded, not from the
    // widgets.
    f.mat = m_visita.value(QStringLiteral("hp_mat")).toString();
    f.data = text::dateText(m_visita.value(QStringLiteral("hp_data")).toDate());
    f.hora = m_visita.value(QStringLiteral("hp_hora")).toString();
    f.requisicao = m_visita.value(QStringLiteral("hp_requisicao")).toString();
    f.usuario = m_visita.value(QStringLiteral("hp_usuario")).toString();
    try {
        // The name is the registry's, of the visit's own patient.
        f.nome = consultaof::lepaciente(lb_mat->text()).value(QStringLiteral("pc_nome")).toString();
        imprimeconsultaof(f, this);
    } catch (const std::exception& e) {
        ui::mensagem(QString::fromUtf8(e.what()), ui::MessageKind::Error, this);
    }
}

// ---------------------------------------------------------------------------------------------
// Exams

void Tfrmeditaconsultaof::dataExit(ui::DateField* campo)
{
    // An empty field passes on leaving; only a non-empty invalid date warns and takes focus back.
    if (campo->isEmpty() || campo->isValid())
        return;
    ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
    campo->setFocus();
}

void Tfrmeditaconsultaof::consultaexames()
{
    // Both dates must be valid before the query runs; the first bad one gets the focus.
    for (ui::DateField* d : {ed_dtinicio, ed_dtfinal})
        if (!d->isValid()) {
            ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
            d->setFocus();
            return;
        }
    // A final date before the initial one is refused; the same day for both is allowed.
    if (ed_dtfinal->value() < ed_dtinicio->value()) {
        ui::mensagem(QStringLiteral("Data Inicial Superior a data final !"), ui::MessageKind::Warning, this);
        ed_dtinicio->setFocus();
        return;
    }
    try {
        // m_exfeitos keeps the rows it reads; the grid below and the double click both index into
        // them by row.
        m_exfeitos.abreperiodo(lb_mat->text(), ed_dtinicio->value(), ed_dtfinal->value());
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    const QList<QVariantMap>& linhas = m_exfeitos.linhas();
    // Setting the row count drops rows from an earlier search before the new ones are written.
    grdexames->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const QString textos[] = {text::dateText(linhas[i].value(QStringLiteral("mex_data")).toDate()),
                                  m_exfeitos.valor(i, "ex_nome"), m_exfeitos.valor(i, "rp_nome"),
                                  m_exfeitos.valor(i, "cv_nome"), m_exfeitos.valor(i, "mex_requisicao")};
        for (int c = 0; c < 5; ++c)
            grdexames->setItem(i, c, new QTableWidgetItem(textos[c]));
    }
}

// The row index goes straight to m_exfeitos, which matches the grid as long as the grid was filled
// from the last query.
void Tfrmeditaconsultaof::grdexamesDblClick(int linha) { m_exfeitos.visualiza(linha, this); }
