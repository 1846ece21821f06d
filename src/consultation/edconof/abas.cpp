/*
 * Builds the tabs of the ophthalmology consultation editor and moves values between their controls
 * and the save. The examination tabs create one control for each column they list from
 * consultaof::colunas(), of the kind the column's type gives, and keep these controls in a hash
 * keyed by control name. load fills them from the visit map by the column's name, and store writes
 * valor() of each into Gravacao::valores. The notes tabs find their memos by object name when they
 * store. The exams tab queries a period through Examesfeitos and fills a read-only table. valor()
 * is the single conversion from a control to the text that is saved and printed.
 */
#include "consultation/edconof/abas.h"
#include "platform/ui/limite.h"

#include "consultation/regras/consultaof.h"
#include "foundation/princip.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/memo.h"
#include "platform/ui/texto.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace editaof {

namespace {

// Labels hold accented letters, so literals are read as UTF-8.
QString u(const char* t) { return QString::fromUtf8(t); }

// A linear search of the column list by control name; a name that is not listed gives nullptr.
const consultaof::Coluna* coluna(const char* controle)
{
    for (const consultaof::Coluna& c : consultaof::colunas())
        if (qstrcmp(c.controle, controle) == 0)
            return &c;
    return nullptr;
}

// A labelled control placed in a grid at (linha, coluna); the label names it for screen readers.
void poe(QGridLayout* g, int linha, int coluna, const QString& legenda, QWidget* controle)
{
    // The label gets the control's own parent, so both belong to the same widget.
    auto* l = new QLabel(legenda, controle->parentWidget());
    ui::rotula(l, controle);
    g->addWidget(l, linha, coluna);
    g->addWidget(controle, linha, coluna + 1);
}

// A note of the patient: its label on one row, the box under it.
void nota(QWidget* pai, QGridLayout* g, int linha, const char* nome, const char* legenda)
{
    // The box is limited to 3999 characters, and Tab moves focus instead of inserting a tab. The
    // label takes row linha and the box row linha + 1 across every column, so each note uses two
    // grid rows.
    auto* m = new ui::Memo(pai);
    m->setObjectName(QString::fromLatin1(nome));
    ui::limitLength(m, 3999);
    m->setTabChangesFocus(true);
    auto* l = new QLabel(u(legenda), pai);
    ui::rotula(l, m);
    g->addWidget(l, linha, 0);
    g->addWidget(m, linha + 1, 0, 1, -1);
}

QString nota(const QWidget& aba, const char* nome)
{
    // Searches every descendant by object name; when none is found, valor receives nullptr and
    // gives an empty string.
    return valor(aba.findChild<QWidget*>(QString::fromLatin1(nome)));
}

}  // namespace

QString valor(const QWidget* w)
{
    // The kinds are tested in this order and the first match decides, so a check box gives "X" or
    // an empty string. A null control, or a control of any other kind, gives an empty string.
    if (auto* b = qobject_cast<const QCheckBox*>(w))
        return b->isChecked() ? QStringLiteral("X") : QString();
    if (auto* t = qobject_cast<const ui::TimeField*>(w))
        return t->valueText();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(w))
        return ui::plainText(m);
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    return QString();
}

// ---------------------------------------------------------------------------------------------
// Examination columns

Abacolunas::Abacolunas(ui::Navigator* nav, QWidget* parent) : Aba(parent), m_nav(nav) {}

QWidget* Abacolunas::controle(QWidget* pai, const char* nome)
{
    // nome must be the control name of a listed column, because its type and length are read from
    // that column.
    const consultaof::Coluna* c = coluna(nome);
    QWidget* w = nullptr;
    switch (c->tipo) {
    // Line and time fields join the Enter navigation; memos and check boxes are not added to it.
    case consultaof::Tipo::Linha: {
        auto* e = new ui::Edit(pai);
        ui::limitLength(e, c->tamanho);
        m_nav->add(e);
        w = e;
        break;
    }
    case consultaof::Tipo::Hora: {
        auto* t = new ui::TimeField(pai);
        m_nav->add(t);
        w = t;
        break;
    }
    case consultaof::Tipo::Texto: {
        auto* m = new ui::Memo(pai);
        ui::limitLength(m, c->tamanho);
        m->setTabChangesFocus(true);
        w = m;
        break;
    }
    case consultaof::Tipo::Marca:
        w = new QCheckBox(pai);
        break;
    }
    // The control is registered under its object name; a repeated name replaces the earlier entry
    // in the hash.
    w->setObjectName(QString::fromLatin1(nome));
    m_colunas.insert(w->objectName(), w);
    return w;
}

QGroupBox* Abacolunas::grupo(const QString& titulo, std::initializer_list<std::pair<const char*, const char*>> campos,
                             int porlinha)
{
    // Field i goes to row i / porlinha and column 2·(i % porlinha), and each field takes two grid
    // columns, one for the label and one for the control. For example, with porlinha 3, field 4
    // lands on row 1, column 2.
    auto* g = new QGroupBox(titulo, this);
    auto* gl = new QGridLayout(g);
    int i = 0;
    for (const auto& [legenda, nome] : campos) {
        QWidget* w = controle(g, nome);
        if (legenda && *legenda)
            poe(gl, i / porlinha, 2 * (i % porlinha), u(legenda), w);
        else {
            // A field without a label spans both of its columns and takes the group's title as its
            // accessible name.
            w->setAccessibleName(titulo);
            gl->addWidget(w, i / porlinha, 2 * (i % porlinha), 1, 2);
        }
        ++i;
    }
    return g;
}

void Abacolunas::load(const QVariantMap& visita)
{
    for (const consultaof::Coluna& c : consultaof::colunas()) {
        // Only columns whose control is in this tab are loaded; the other tab's columns are
        // skipped.
        QWidget* w = m_colunas.value(QString::fromLatin1(c.controle));
        if (!w)
            continue;
        // A key missing from the visit gives an empty string, which unchecks a box and clears a
        // text field.
        const QString t = visita.value(QString::fromLatin1(c.coluna)).toString();
        if (auto* b = qobject_cast<QCheckBox*>(w))
            b->setChecked(t == QLatin1String("X"));
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(t);
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            ui::setPlainText(m, t);
    }
}

// Loading an empty map empties every control of the tab.
void Abacolunas::clear() { load({}); }

void Abacolunas::store(consultaof::Gravacao& g) const
{
    // Each tab writes only its own columns, so the clinical and orthoptic tabs together fill
    // valores.
    for (const consultaof::Coluna& c : consultaof::colunas())
        if (const QWidget* w = m_colunas.value(QString::fromLatin1(c.controle)))
            g.valores.insert(QString::fromLatin1(c.coluna), valor(w));
}

Abaclinico::Abaclinico(ui::Navigator* nav, QWidget* parent) : Abacolunas(nav, parent)
{
    setObjectName(QStringLiteral("tbclinico"));
    auto* cl = new QGridLayout(this);
    // An unlabelled group shows a single memo across the group.
    cl->addWidget(grupo(u("História Relatada"), {{"", "ed_historia"}}, 1), 0, 0);
    cl->addWidget(grupo(u("Acuidade Visual(AV)"),
                        {{"S/O-OD", "ed_ac_so_od"},
                         {"S/O-OE", "ed_ac_so_oe"},
                         {"C/O-OD", "ed_ac_co_od"},
                         {"C/O-OE", "ed_ac_co_oe"}},
                        2),
                  0, 1, 1, 2);
    cl->addWidget(grupo(u("Óculos"), {{"OD", "ed_oculos_od"}, {"OE", "ed_oculos_oe"}}, 2), 1, 0, 1, 2);
    cl->addWidget(grupo(u("Diâmetro Pupilar"), {{"DP", "ed_dp"}}, 1), 1, 2);
    cl->addWidget(grupo(u("Autorefração"), {{"O.D.", "ed_auto_od"}, {"O.E.", "ed_auto_oe"}}, 2), 2, 0, 1, 3);
    cl->addWidget(grupo(u("Retinoscopia"),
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
    cl->addWidget(grupo(u("Refração"),
                        {{"Longe OD", "ed_ref_longe_od"},
                         {"Longe OE", "ed_ref_longe_oe"},
                         {"Perto OD", "ed_ref_perto_od"},
                         {"Perto OE", "ed_ref_perto_oe"}},
                        2),
                  4, 0, 1, 3);
    // With three to a row, the seven fields take rows 0 to 2, and "Observações" stands alone on
    // row 2.
    cl->addWidget(grupo(u("Tonometria(mmHg)"),
                        {{"AR-OD", "ed_tono_ar_od"},
                         {"AR-OE", "ed_tono_ar_oe"},
                         {"Hora T/AR", "ed_tono_hora_ar"},
                         {"APL-OD", "ed_tono_apl_od"},
                         {"APL-OE", "ed_tono_apl_oe"},
                         {"Hora T/APL", "ed_tono_hora_apl"},
                         {"Observações", "ed_tono_obs"}},
                        3),
                  5, 0, 1, 3);
    cl->addWidget(grupo(u("I.O. x Bio"), {{"", "ed_ioxbio"}}, 1), 6, 0, 1, 3);
    cl->addWidget(grupo(u("Oftalmoscopia"),
                        {{"D-OD", "ed_oft_d_od"}, {"D-OE", "ed_oft_d_oe"}, {"I-OD", "ed_oft_i_od"}, {"I-OE", "ed_oft_i_oe"}},
                        2),
                  7, 0, 1, 3);
    cl->addWidget(grupo(u("Anamnese"), {{"", "ed_anamnese"}}, 1), 8, 0, 1, 3);
    cl->addWidget(grupo(u("Diagnóstico"), {{"", "ed_diag"}}, 1), 9, 0, 1, 3);
    cl->addWidget(grupo(u("Receita"),
                        {{"Esf. OD", "ed_rec_oculos_od"},
                         {"Cil. OD", "ed_rec_oculos_odcil"},
                         {"Eixo OD", "ed_rec_oculos_odeixo"},
                         {"Esf. OE", "ed_rec_oculos_oe"},
                         {"Cil. OE", "ed_rec_oculos_oecil"},
                         {"Eixo OE", "ed_rec_oculos_oeeixo"},
                         {"Adição", "ed_rec_oculos_adicao"}},
                        3),
                  10, 0, 1, 3);
    cl->addWidget(grupo(u("Medicação/Observações"), {{"", "ed_medicacao"}}, 1), 11, 0, 1, 3);
    // The referral boxes sit in one row, each captioned with its abbreviation.
    auto* enc = new QGroupBox(u("Encaminhamento"), this);
    auto* el = new QHBoxLayout(enc);
    const std::pair<const char*, const char*> marcas[] = {{"ed_enc_bv", "BV"}, {"ed_enc_ca", "CA"},
                                                          {"ed_enc_co", "CO"}, {"ed_enc_es", "ES"},
                                                          {"ed_enc_gl", "GL"}, {"ed_enc_lc", "LC"},
                                                          {"ed_enc_ne", "NE"}, {"ed_enc_po", "PO"},
                                                          {"ed_enc_rv", "RV"}, {"ed_enc_uv", "UV"},
                                                          {"ed_enc_ur", "UR"}, {"ed_enc_mod", "MOD"}};
    for (const auto& [nome, texto] : marcas) {
        // The cast holds only while these columns are typed Marca, since controle then creates a
        // QCheckBox for them.
        auto* c = static_cast<QCheckBox*>(controle(enc, nome));
        c->setText(QString::fromLatin1(texto));
        el->addWidget(c);
    }
    cl->addWidget(enc, 12, 0, 1, 3);
}

Abaortoptico::Abaortoptico(ui::Navigator* nav, QWidget* parent) : Abacolunas(nav, parent)
{
    setObjectName(QStringLiteral("tbortoptico"));
    auto* ol = new QGridLayout(this);
    // Groups placed across both columns take the full width; "Tratamento Prévio" and
    // "Antecedentes" share row 2.
    ol->addWidget(grupo(u("H.M.A."), {{"", "ed_hma"}}, 1), 0, 0, 1, 2);
    ol->addWidget(
        grupo(u("Dados"), {{"H.P.", "ed_hp"}, {"Desenv. Sômato-mental", "ed_somato"}, {"Preferência", "ed_pref"}}, 1),
        1, 0, 1, 2);
    ol->addWidget(
        grupo(u("Tratamento Prévio"),
              {{"Óculos", "ed_oculos"}, {"Oclusão", "ed_oclusao"}, {"Exerc.", "ed_exerc"}, {"Operações", "ed_oper"}},
              1),
        2, 0);
    ol->addWidget(
        grupo(u("Antecedentes"), {{"Gravidez", "ed_gravidez"}, {"Parto", "ed_parto"}, {"Hereditários", "ed_here"}}, 1),
        2, 1);
    ol->addWidget(grupo(u("Visão"),
                        {{"C.C. O.D.", "ed_cc_od"},
                         {"C.C. O.E.", "ed_cc_oe"},
                         {"S.C. O.D.", "ed_sc_od"},
                         {"S.C. O.E.", "ed_sc_oe"}},
                        2),
                  3, 0, 1, 2);
    ol->addWidget(grupo(u("Exames Complementares"), {{"", "ed_exm"}}, 1), 4, 0, 1, 2);
}

// ---------------------------------------------------------------------------------------------
// Notes and personal data

Abahistoria::Abahistoria(QWidget* parent) : Aba(parent)
{
    setObjectName(QStringLiteral("tbhistoria"));
    auto* hl = new QGridLayout(this);
    // The rows step by two because each note uses a label row and a box row.
    nota(this, hl, 0, "ed_hfam", "História Familiar");
    nota(this, hl, 2, "ed_cirurgias", "Cirurgias Realizadas");
    nota(this, hl, 4, "ed_antecedente", "Antecedente");
    nota(this, hl, 6, "ed_aparelho", "Aparelhos");
}

void Abahistoria::store(consultaof::Gravacao& g) const
{
    // Each note is read by object name, and a missing note is stored as an empty string.
    g.aparelho = nota(*this, "ed_aparelho");
    g.hfam = nota(*this, "ed_hfam");
    g.antecedente = nota(*this, "ed_antecedente");
    g.cirurgias = nota(*this, "ed_cirurgias");
}

Abadados::Abadados(QWidget* parent) : Aba(parent)
{
    setObjectName(QStringLiteral("tbdados"));
    auto* dl = new QGridLayout(this);
    // 22 read-only fields, two to a row; field 5 ("Sexo") lands on row 2, column 2.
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
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        poe(dl, i / 2, 2 * (i % 2), u(texto), e);
        ++i;
    }
    imgFoto = new QLabel(this);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setAccessibleName(QStringLiteral("Foto"));
    imgFoto->setFixedSize(160, 200);
    imgFoto->setScaledContents(true);
    imgFoto->setFrameShape(QFrame::Box);
    // The photo is fixed at 160×200, scales its picture to fit, and spans six rows in column 4, to
    // the right of the field pairs.
    dl->addWidget(imgFoto, 0, 4, 6, 1);
    // With 22 fields, (22 + 1) / 2 = 11, so the note's label goes on row 11, just below the last
    // pair, and its box on row 12.
    nota(this, dl, (i + 1) / 2, "ed_obspac", "Informações adicionais sobre o paciente");
}

void Abadados::load(const QVariantMap& visita)
{
    std::optional<QByteArray> foto;
    try {
        // An error while reading the photo leaves whatever photo is already shown.
        foto = consultaof::fotopaciente(visita.value(QStringLiteral("hp_mat")).toString());
    } catch (const std::exception&) {
        return;
    }
    // A patient with no photo, or with an empty one, clears the picture.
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

void Abadados::store(consultaof::Gravacao& g) const { g.obspac = nota(*this, "ed_obspac"); }

// ---------------------------------------------------------------------------------------------
// Exams

Abaexames::Abaexames(const QLineEdit* mat, ui::Navigator* nav, QWidget* parent) : Aba(parent), m_mat(mat)
{
    setObjectName(QStringLiteral("tbexames"));
    auto* xl = new QGridLayout(this);
    ed_dtinicio = new ui::DateField(this);
    ed_dtinicio->setObjectName(QStringLiteral("ed_dtinicio"));
    ed_dtfinal = new ui::DateField(this);
    ed_dtfinal->setObjectName(QStringLiteral("ed_dtfinal"));
    poe(xl, 0, 0, u("Data Inicial"), ed_dtinicio);
    poe(xl, 0, 2, u("Data Final"), ed_dtfinal);
    auto* btconsultar = ui::botao(this, "btconsultar", u("Consultar Exames"));
    btconsultar->setAccessibleName(u("Consultar Exames"));
    xl->addWidget(btconsultar, 0, 4);
    xl->addWidget(new QLabel(u("Exames Realizados pelo paciente (para visualizar o laudo clique duplo no exame "
                               "selecionado)"),
                             this),
                  1, 0, 1, 6);
    // The table starts with no rows and five columns; consultaexames sets the row count.
    grdexames = new QTableWidget(0, 5, this);
    grdexames->setObjectName(QStringLiteral("grdexames"));
    grdexames->setAccessibleName(u("Exames Realizados pelo paciente"));
    grdexames->setHorizontalHeaderLabels({u("Data"), u("Exame"), u("Médico"), u("Convênio"), u("Requisição")});
    grdexames->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdexames->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdexames->horizontalHeader()->setStretchLastSection(true);
    // The list is read, never selected whole: the corner button would be a control without a name.
    grdexames->setCornerButtonEnabled(false);
    grdexames->verticalHeader()->hide();
    xl->addWidget(grdexames, 2, 0, 1, 6);
    xl->setColumnStretch(5, 1);
    nav->add({ed_dtinicio, ed_dtfinal});

    connect(btconsultar, &QPushButton::clicked, this, &Abaexames::consultaexames);
    // Leaving a date field checks it, through dataExit.
    connect(ed_dtinicio, &ui::Edit::exited, this, [this] { dataExit(ed_dtinicio); });
    connect(ed_dtfinal, &ui::Edit::exited, this, [this] { dataExit(ed_dtfinal); });
    // Rows are filled in the order of the query's result, so a row's index is also the exam's
    // index in m_exfeitos.
    connect(grdexames, &QTableWidget::cellDoubleClicked, this,
            [this](int linha, int) { m_exfeitos.visualiza(linha, window()); });
}

void Abaexames::load(const QVariantMap&)
{
    // Falls back to the machine's date when hojesistema() is not valid. For example, today
    // 2024-07-20 gives a start of 2024-01-02.
    const QDate hoje = hojesistema().isValid() ? hojesistema() : QDate::currentDate();
    ed_dtinicio->setValue(hoje.addDays(-200));
    ed_dtfinal->setValue(hoje);
}

void Abaexames::dataExit(ui::DateField* campo)
{
    // An empty date is accepted on leaving the field; only a non-empty invalid date warns and
    // takes the focus back.
    if (campo->isEmpty() || campo->isValid())
        return;
    ui::mensagem(u("Data Inválida !"), ui::MessageKind::Warning, window());
    campo->setFocus();
}

void Abaexames::consultaexames()
{
    // Unlike dataExit, the query requires both dates to pass isValid.
    for (ui::DateField* d : {ed_dtinicio, ed_dtfinal})
        if (!d->isValid()) {
            ui::mensagem(u("Data Inválida !"), ui::MessageKind::Warning, window());
            d->setFocus();
            return;
        }
    // A start date after the end date is refused, and the focus goes back to the start date.
    if (ed_dtfinal->value() < ed_dtinicio->value()) {
        ui::mensagem(u("Data Inicial Superior a data final !"), ui::MessageKind::Warning, window());
        ed_dtinicio->setFocus();
        return;
    }
    try {
        m_exfeitos.abreperiodo(m_mat->text(), ed_dtinicio->value(), ed_dtfinal->value());
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, window());
        return;
    }
    const QList<QVariantMap>& linhas = m_exfeitos.linhas();
    // Setting the row count to the result's size drops any extra rows from an earlier query before
    // the rows are rewritten.
    grdexames->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        // The date is formatted from the row; the other four texts come from m_exfeitos.valor by
        // column name.
        const QString textos[] = {text::dateText(linhas[i].value(QStringLiteral("mex_data")).toDate()),
                                  m_exfeitos.valor(i, "ex_nome"), m_exfeitos.valor(i, "rp_nome"),
                                  m_exfeitos.valor(i, "cv_nome"), m_exfeitos.valor(i, "mex_requisicao")};
        for (int c = 0; c < 5; ++c)
            grdexames->setItem(i, c, new QTableWidgetItem(textos[c]));
    }
}

}  // namespace editaof
