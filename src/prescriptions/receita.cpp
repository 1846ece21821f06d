/*
 * A window for issuing a prescription for one patient. Leaving the patient code fills the name,
 * insurance, age and identity fields and lists that patient's earlier prescriptions. Medication
 * codes, templates, CID codes and usual exams add to or replace the text in memo, where the width
 * is held by Limitelinhas and marked by a vertical guide line at m_guia. The stored form of the
 * text passes through Formaarmazenada both on save (receita::Emissao) and on reload. Printing goes
 * either to the prescription paper or to a chosen layout, and PDF or e-mail go through the
 * telemedicine functions. Lookup windows return their choice through sessao().retcodigo and
 * rettexto, and rettexto also carries the omit-date word to the printers.
 */
#include "prescriptions/receita.h"

#include "foundation/janelas.h"
#include "foundation/pesquisacodigo.h"
#include "foundation/parametros.h"
#include "foundation/princip.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/extenso.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/richtext/richtext.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"
#include "platform/ui/texto.h"
#include "prescriptions/caixareceita.h"
#include "prescriptions/layoutsreceita.h"
#include "prescriptions/modelo.h"
#include "prescriptions/receituario.h"
#include "prescriptions/regras/receitas.h"
#include "prescriptions/telemedicina.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Legends are UTF-8 literals with accents, so they are decoded before the button is built.
QPushButton* botaoreceita(QWidget* pai, const char* nome, const char* legenda)
{
    return ui::botao(pai, nome, QString::fromUtf8(legenda));
}

QLabel* rotulo(QWidget* pai, const char* texto, QWidget* controle)
{
    return ui::legenda(pai, QString::fromUtf8(texto), controle);
}

// A column that comes back as raw bytes is decoded as UTF-8; any other type goes through
// QVariant::toString.
QString textocoluna(const QVariantMap& m, const char* coluna)
{
    const QVariant v = m.value(QString::fromLatin1(coluna));
    return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
}

}  // namespace

Tfrmreceita::Tfrmreceita(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmreceita"));
    setWindowTitle(QStringLiteral("Emissão da Receita"));
    // Left only through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* lay = new QVBoxLayout(this);

    // Patient
    auto* gpac = new QGroupBox(QStringLiteral("Dados do Paciente  (configreceita.txt)"), this);
    gpac->setObjectName(QStringLiteral("GroupBox1"));
    auto* lp = new QGridLayout(gpac);
    // The patient code takes at most 6 digits and is written back in its width-6 form on exit.
    ed_pac = ui::edit(gpac, "ed_pac", {.maximo = 6});
    sodigitos(ed_pac);
    ed_nome = ui::edit(gpac, "ed_nome", {.maximo = 35});
    btconspac = botaoreceita(gpac, "btconspac", "&1");
    btconspac->setAccessibleName(QStringLiteral("Consultar paciente"));
    ed_conv = ui::edit(gpac, "ed_conv", {.leitura = true});
    lb_idade = new QLabel(gpac);
    lb_idade->setObjectName(QStringLiteral("lb_idade"));
    lp->addWidget(rotulo(gpac, "Paciente", ed_pac), 0, 0);
    lp->addWidget(ed_pac, 0, 1);
    lp->addWidget(btconspac, 0, 2);
    lp->addWidget(rotulo(gpac, "Nome", ed_nome), 0, 3);
    lp->addWidget(ed_nome, 0, 4);
    lp->addWidget(rotulo(gpac, "Convênio", ed_conv), 1, 0);
    lp->addWidget(ed_conv, 1, 1, 1, 2);
    lp->addWidget(lb_idade, 1, 3, 1, 2);
    lp->setColumnStretch(4, 1);
    lay->addWidget(gpac);

    // Medication and template
    auto* gmed = new QGroupBox(QStringLiteral("Dados da Medicação"), this);
    gmed->setObjectName(QStringLiteral("GroupBox2"));
    auto* lm = new QGridLayout(gmed);
    ed_item = ui::edit(gmed, "ed_item", {.maximo = 4});
    sodigitos(ed_item);
    btconsmed = botaoreceita(gmed, "btconsmed", "&2");
    btconsmed->setAccessibleName(QStringLiteral("Consultar medicamento"));
    ed_desc = ui::edit(gmed, "ed_desc", {.maximo = 35, .leitura = true});
    ed_cdreceita = ui::edit(gmed, "ed_cdreceita", {.maximo = 4});
    sodigitos(ed_cdreceita);
    BitBtn1 = botaoreceita(gmed, "BitBtn1", "&3");
    BitBtn1->setAccessibleName(QStringLiteral("Consultar receita pré-definida"));
    ed_nomereceita = ui::edit(gmed, "ed_nomereceita", {.leitura = true});
    BitBtn2 = botaoreceita(gmed, "BitBtn2", "&CID 10");
    BitBtn13 = botaoreceita(gmed, "BitBtn13", "CBHPM");
    lm->addWidget(rotulo(gmed, "Código", ed_item), 0, 0);
    lm->addWidget(ed_item, 0, 1);
    lm->addWidget(btconsmed, 0, 2);
    lm->addWidget(rotulo(gmed, "Nome da Medicação", ed_desc), 0, 3);
    lm->addWidget(ed_desc, 0, 4);
    lm->addWidget(rotulo(gmed, "Receita Pré-Definida", ed_cdreceita), 1, 0);
    lm->addWidget(ed_cdreceita, 1, 1);
    lm->addWidget(BitBtn1, 1, 2);
    auto* lnr = new QLabel(QStringLiteral("Nome da Receita"), gmed);
    ui::rotula(lnr, ed_nomereceita);
    lm->addWidget(lnr, 1, 3);
    lm->addWidget(ed_nomereceita, 1, 4);
    lm->addWidget(BitBtn2, 0, 5);
    lm->addWidget(BitBtn13, 1, 5);
    lm->setColumnStretch(4, 1);
    // Hidden fields: ed_titulo holds the last template's title for the A4 layout, and ed_rg,
    // ed_cpf and ed_celular feed the template placeholders.
    ed_titulo = ui::oculto(gmed, "ed_titulo");
    ed_rg = ui::oculto(gmed, "ed_rg");
    ed_cpf = ui::oculto(gmed, "ed_cpf");
    ed_celular = ui::oculto(gmed, "ed_celular");
    lay->addWidget(gmed);

    // Prescription and earlier prescriptions
    auto* meio = new QHBoxLayout;
    auto* grec = new QGroupBox(QStringLiteral("Dados da Receita"), this);
    grec->setObjectName(QStringLiteral("GroupBox3"));
    auto* lr = new QVBoxLayout(grec);
    memo = new QTextEdit(grec);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setAccessibleName(QStringLiteral("Dados da Receita"));
    // The memo takes plain text only and does not wrap, so lines break only where they are typed
    // or added; the guide line shows the margin.
    memo->setAcceptRichText(false);
    memo->setTabChangesFocus(true);
    memo->setLineWrapMode(QTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setMinimumSize(560, 300);
    // m_limite holds maxcaracteres for the memo, and m_forma turns the text into its stored form
    // and back (texto, mostra).
    m_limite = new Limitelinhas(memo);
    m_forma = new Formaarmazenada(memo);
    // The guide is a vertical frame inside the memo's viewport; FormShow and margem move it to x =
    // m_guia.
    linha = new QFrame(memo->viewport());
    linha->setObjectName(QStringLiteral("linha"));
    linha->setFrameShape(QFrame::VLine);
    linha->setStyleSheet(QStringLiteral("color: #c0c0c0"));
    lr->addWidget(memo, 1);
    // Hidden values handed on by the opener; ed_medico and ed_endereco go to the layouts and the
    // digital prescription, and ed_carimbo is the stamp text.
    ed_medico = ui::oculto(grec, "ed_medico");
    ed_endereco = ui::oculto(grec, "ed_endereco");
    ed_data = ui::oculto(grec, "ed_data");
    ed_hora = ui::oculto(grec, "ed_hora");
    ed_crm = ui::oculto(grec, "ed_crm");
    ed_carimbo = new QPlainTextEdit(grec);
    ed_carimbo->setObjectName(QStringLiteral("ed_carimbo"));
    ed_carimbo->hide();
    meio->addWidget(grec, 3);

    auto* direita = new QVBoxLayout;
    // The grid shows rc_data, rc_hora and rp_nome for each row in m_receitas, filled by relista.
    DBGrid2 = ui::rowGrid(this, QStringLiteral("DBGrid2"),
                          {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Médico")},
                          QStringLiteral("Receitas emitidas"));
    direita->addWidget(DBGrid2, 1);
    auto* nota = new QLabel(QStringLiteral("Clique duplo na receita p/visualizar e duplo para usar como atual"), this);
    nota->setObjectName(QStringLiteral("Label5"));
    nota->setWordWrap(true);
    direita->addWidget(nota);
    rc = new QTextEdit(this);
    rc->setObjectName(QStringLiteral("rc"));
    rc->setAccessibleName(QStringLiteral("Receita selecionada"));
    rc->setReadOnly(true);
    direita->addWidget(rc, 1);
    lb_email = ui::edit(this, "lb_email");
    auto* le = new QHBoxLayout;
    le->addWidget(rotulo(this, "Email", lb_email));
    le->addWidget(lb_email, 1);
    direita->addLayout(le);
    // lb_reg is fixed at "Receita" and becomes the registro of the telemedicine document.
    lb_reg = ui::oculto(this, "lb_reg");
    lb_reg->setText(QStringLiteral("Receita"));
    // Checked by default; unchecking it makes palavradata put "NAO" in the session so the printed
    // page leaves out the date.
    op_dt = new QCheckBox(QStringLiteral("Imprimir Data da receita"), this);
    op_dt->setObjectName(QStringLiteral("op_dt"));
    op_dt->setChecked(true);
    direita->addWidget(op_dt);
    meio->addLayout(direita, 2);
    lay->addLayout(meio, 1);

    // Buttons
    auto* bl = new QGridLayout;
    // One entry per button: the member that receives the button, its object name and its legend,
    // in grid order.
    const struct {
        QPushButton** alvo;
        const char* nome;
        const char* legenda;
    } botoes[] = {{&BitBtn8, "BitBtn8", "Nova Receita"},
                  {&btgravar, "btgravar", "&Gravar e sair"},
                  {&btapagar, "btapagar", "&Limpar"},
                  {&BitBtn4, "BitBtn4", "&Sair sem gravar"},
                  {&BitBtn15, "BitBtn15", "..."},
                  {&btimprimir, "btimprimir", "&Imprimir "},
                  {&ba5, "ba5", "Margem rec. A5"},
                  {&ba4, "ba4", "Margem rec. A4"},
                  {&BitBtn9, "BitBtn9", "Gerar receita PDF"},
                  {&BitBtn10, "BitBtn10", "Enviar receita p/email"},
                  {&BitBtn3, "BitBtn3", "Exames usuais"},
                  {&BitBtn5, "BitBtn5", "Atestados"},
                  {&BitBtn12, "BitBtn12", "Cert. Digital"},
                  {&BitBtn6, "BitBtn6", "Esp  A5"},
                  {&BitBtn7, "BitBtn7", "A4"},
                  {&BitBtn14, "BitBtn14", "Esp  A4"},
                  {&BitBtn11, "BitBtn11", "C.especial"}};
    int n = 0;
    for (const auto& b : botoes) {
        *b.alvo = botaoreceita(this, b.nome, b.legenda);
        // Eight buttons per row: entry n goes to row n/8, column n%8. For example BitBtn9, entry
        // 8, lands at row 1, column 0, and BitBtn11, entry 16, at row 2, column 0.
        bl->addWidget(*b.alvo, n / 8, n % 8);
        ++n;
    }
    BitBtn15->setAccessibleName(QStringLiteral("Excluir receita"));
    BitBtn11->hide();
    // The special and A4 layouts are windows of their own.
    BitBtn6->setEnabled(janeladisponivel(QStringLiteral("Tfrmreceitaespecial2")));
    BitBtn14->setEnabled(janeladisponivel(QStringLiteral("Tfrmreceitaespecialmqrt")));
    BitBtn7->setEnabled(janeladisponivel(QStringLiteral("Tfrmreceitaa4")));
    BitBtn3->setEnabled(janeladisponivel(QStringLiteral("Tfrmexamesusuais")));
    BitBtn5->setEnabled(janeladisponivel(QStringLiteral("Tfrmatestados")));
    BitBtn12->setEnabled(janeladisponivel(QStringLiteral("Tfrmgerareceitadigital")));
    lay->addLayout(bl);

    // Enter moves on as the system does.
    auto* nav = new ui::Navigator(this);
    nav->add({ed_pac, ed_nome, ed_conv, ed_item, ed_desc, ed_cdreceita, ed_nomereceita}, ui::Navigator::EnterOnly);
    // Enter in any of these boxes jumps straight to the medication code.
    for (QWidget* w : {static_cast<QWidget*>(ed_pac), static_cast<QWidget*>(ed_nome), static_cast<QWidget*>(ed_conv),
                       static_cast<QWidget*>(ed_desc), static_cast<QWidget*>(ed_nomereceita)})
        nav->jump(w, ed_item);
    // Enter in the medication or template code goes on into the text.
    nav->jump(ed_item, memo);
    nav->jump(ed_cdreceita, memo);

    connect(ed_pac, &ui::Edit::clicked, ed_pac, &QLineEdit::clear);
    connect(ed_item, &ui::Edit::clicked, ed_item, &QLineEdit::clear);
    connect(ed_pac, &ui::Edit::exited, this, &Tfrmreceita::ed_pacExit);
    connect(ed_item, &ui::Edit::exited, this, &Tfrmreceita::ed_itemExit);
    connect(ed_cdreceita, &ui::Edit::exited, this, &Tfrmreceita::ed_cdreceitaExit);
    connect(btconspac, &QPushButton::clicked, this, &Tfrmreceita::btconspacClick);
    connect(btconsmed, &QPushButton::clicked, this, &Tfrmreceita::btconsmedClick);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmreceita::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmreceita::BitBtn2Click);
    connect(BitBtn13, &QPushButton::clicked, this,
            [this] { executajanela(QStringLiteral("TFrmconsultacbhpm"), {}, this); });
    connect(BitBtn3, &QPushButton::clicked, this, &Tfrmreceita::BitBtn3Click);
    connect(BitBtn5, &QPushButton::clicked, this, &Tfrmreceita::BitBtn5Click);
    connect(BitBtn12, &QPushButton::clicked, this, &Tfrmreceita::BitBtn12Click);
    connect(btapagar, &QPushButton::clicked, this, &Tfrmreceita::btapagarClick);
    connect(BitBtn8, &QPushButton::clicked, this, &Tfrmreceita::BitBtn8Click);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmreceita::btgravarClick);
    connect(BitBtn4, &QPushButton::clicked, this, &Tfrmreceita::btsairClick);
    connect(BitBtn15, &QPushButton::clicked, this, &Tfrmreceita::BitBtn15Click);
    connect(btimprimir, &QPushButton::clicked, this, &Tfrmreceita::btimprimirClick);
    connect(BitBtn6, &QPushButton::clicked, this, [this] { imprimelayout(layoutreceita::Botao::EspA5Receita); });
    connect(BitBtn14, &QPushButton::clicked, this, [this] { imprimelayout(layoutreceita::Botao::EspA4Receita); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { imprimelayout(layoutreceita::Botao::A4Receita); });
    connect(ba5, &QPushButton::clicked, this, [this] { margem(false); });
    connect(ba4, &QPushButton::clicked, this, [this] { margem(true); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { gerapdftelemedicina(documento(), this); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { enviapdftelemedicina(documento(), this); });
    // A single click previews an earlier prescription as plain text in rc; the row is checked
    // against m_receitas first.
    connect(DBGrid2, &QTableWidget::cellClicked, this, [this](int r, int) {
        if (r >= 0 && r < m_receitas.size())
            ui::setPlainText(rc, richtext::storedPlainText(textocoluna(m_receitas[r], "rc_texto")));
    });
    // A double click loads that earlier text into the memo through m_forma, the same way a
    // template is loaded.
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        if (r >= 0 && r < m_receitas.size())
            m_forma->mostra(textocoluna(m_receitas[r], "rc_texto"));
    });

    // Focus starts on the patient code.
    setTabOrder(ed_pac, ed_nome);
    ed_pac->setFocus();
}

int Tfrmreceita::maxcaracteres() const { return m_limite->maxcaracteres; }

int Tfrmreceita::guia() const { return m_guia; }

void Tfrmreceita::abertura()
{
    FormShow();
}

void Tfrmreceita::keyPressEvent(QKeyEvent* e)
{
    // No way out but the window's own buttons.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Tfrmreceita::FormShow()
{
    // Cleared on show so that no omit-date word or lookup text is left over from another window.
    sessao().rettexto.clear();
    if (sessao().emprazao == QLatin1String("DUNAR")) {
        // DUNAR uses a fixed 85 characters and a guide at 490, and its print button works only
        // when its own A5 layout window is available.
        m_limite->maxcaracteres = 85;
        m_guia = 490;
        // Its own A5 layout prints there.
        btimprimir->setEnabled(janeladisponivel(QStringLiteral("Tfrmreceitaa5dunar")));
    } else {
        // Elsewhere the A4 margin is the default (a4 = true).
        const Margemtexto m = margemreceita(Janelareceita::Receita, true);
        m_limite->maxcaracteres = m.maxcaracteres;
        m_guia = m.guia;
        lb_idade->clear();
        // A nonzero recreglinhav moves the guide. This override applies only here; margem does not
        // apply it.
        if (impressao().recreglinhav != 0)
            m_guia = impressao().recreglinhav;
    }
    // The guide is 2 pixels wide and 20000 tall, so it runs the full height of the visible text.
    linha->setGeometry(m_guia, 0, 2, 20000);
    linha->show();
    // A patient handed over by the opener is looked up at once, with the earlier prescriptions.
    if (!ed_pac->text().trimmed().isEmpty())
        ed_pacExit();
}

void Tfrmreceita::margem(bool a4)
{
    // ba5 passes false and ba4 passes true; the guide moves at once, and only later typing is held
    // to the new limit.
    const Margemtexto m = margemreceita(Janelareceita::Receita, a4);
    m_limite->maxcaracteres = m.maxcaracteres;
    m_guia = m.guia;
    linha->setGeometry(m_guia, 0, 2, 20000);
    linha->show();
}

void Tfrmreceita::ed_pacExit()
{
    if (ed_pac->text().trimmed().isEmpty())
        return;
    // The normalised code is written back so that relista and the other windows get the same code.
    const QString mat = zerosesquerda(ed_pac->text().trimmed(), 6);
    ed_pac->setText(mat);
    std::optional<receita::PacienteReceita> p;
    try {
        p = receita::lepaciente(mat);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    // An unknown patient leaves name, insurance and the list as they were.
    if (!p) {
        ui::mensagem(QStringLiteral("Paciente não existe !"), ui::MessageKind::Information, this);
        return;
    }
    ed_conv->setText(p->convenio);
    ed_nome->setText(p->nome);
    const QDate nasc = p->nascimento;
    // With no valid birth date, or with text::kNoDate, the age shows "00".
    lb_idade->setText(!nasc.isValid() || nasc == text::kNoDate ? QStringLiteral("00")
                                                               : idadecompleta(text::dateText(hojesistema()), nasc));
    // The placeholders of a template take the patient's own identity where the opener gave none.
    const std::pair<QLineEdit*, QString> dados[] = {{ed_cpf, p->cpf},
                                                    {ed_rg, p->ident},
                                                    {ed_celular, p->celular},
                                                    {lb_email, p->email}};
    // Only empty boxes are filled, so values already set by the opener are kept; the patient's
    // values are trimmed.
    for (const auto& [campo, valor] : dados)
        if (campo->text().isEmpty())
            campo->setText(valor.trimmed());
    ed_item->setFocus();
    relista();
}

void Tfrmreceita::relista()
{
    // The list is emptied first, so a failed query leaves an empty grid and an empty preview
    // rather than the previous patient's rows.
    m_receitas.clear();
    DBGrid2->setRowCount(0);
    rc->clear();
    try {
        // Only rows of kind "R" are listed.
        m_receitas = receita::emitidos(ed_pac->text(), QStringLiteral("R"));
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    ui::fillGrid(DBGrid2, m_receitas,
                 {QStringLiteral("rc_data"), QStringLiteral("rc_hora"), QStringLiteral("rp_nome")});
}

void Tfrmreceita::btconspacClick()
{
    const std::optional<QString> codigo = escolhenajanela(QStringLiteral("TFrmconsultapac"), {}, this);
    ed_pac->setFocus();
    // Closed without a choice, the patient on screen stays.
    if (!codigo)
        return;
    ed_pac->setText(*codigo);
    ed_pacExit();
}

// Adds each line as its own paragraph at the end. An empty memo takes the first line in its only
// block. Example: {"A","B"} gives "A\nB" on an empty memo, and "X\nA\nB" after existing "X".
void Tfrmreceita::acrescenta(const QStringList& linhas)
{
    QTextCursor c(memo->document());
    c.movePosition(QTextCursor::End);
    bool primeira = memo->document()->isEmpty();
    for (const QString& l : linhas) {
        if (!primeira)
            c.insertBlock();
        primeira = false;
        c.insertText(l);
    }
    memo->setTextCursor(c);
}

void Tfrmreceita::ed_itemExit()
{
    if (ed_item->text().trimmed().isEmpty())
        return;
    const QString codigo = zerosesquerda(ed_item->text().trimmed(), 4);
    std::optional<receita::Medicamento> m;
    try {
        m = receita::lemedicamento(codigo);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    // The code box is emptied whether or not the medication exists, ready for the next code.
    ed_item->clear();
    if (!m) {
        ed_desc->setText(QStringLiteral("Medicamento não existe"));
        return;
    }
    ed_desc->setText(m->nome);
    // The name and posologia are turned into lines by linhasmedicamento and added at the end of
    // the text.
    acrescenta(receita::linhasmedicamento(m->nome, m->posologia, 80, 240));
    ed_item->setFocus();
}

void Tfrmreceita::btconsmedClick()
{
    const std::optional<QString> codigo = escolhenajanela(QStringLiteral("TFrmconsultamedreceituario"), {}, this);
    ed_item->setFocus();
    if (!codigo)
        return;
    ed_item->setText(*codigo);
    // The name from the lookup shows at once; ed_itemExit then shows the stored name, or a
    // not-found message.
    ed_desc->setText(sessao().rettexto);
    // The medication chosen goes into the text at once.
    ed_itemExit();
}

void Tfrmreceita::aplicamodelo(const QString& codigo)
{
    std::optional<receita::Modelo> m;
    try {
        m = receita::lemodelo(codigo);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    // The template code box is emptied even when the template is missing.
    ed_cdreceita->clear();
    if (!m) {
        // Text and title stay as they were.
        ed_nomereceita->setText(QStringLiteral("Receita não existe"));
        return;
    }
    ed_nomereceita->setText(m->nome);
    // The template text replaces the memo text first, so the placeholders are filled in the new
    // text rather than the old.
    m_forma->mostra(m->texto);
    ed_titulo->setText(m->titulo);
    // Placeholders take the name, identity fields and today's date as they stand at this moment.
    receita::preenchemodelo(*memo->document(),
                            {ed_nome->text(), ed_cpf->text(), ed_rg->text(), ed_celular->text(), hojesistema()});
    memo->moveCursor(QTextCursor::End);
    ed_cdreceita->setFocus();
}

void Tfrmreceita::ed_cdreceitaExit()
{
    if (ed_cdreceita->text().trimmed().isEmpty())
        return;
    aplicamodelo(zerosesquerda(ed_cdreceita->text().trimmed(), 4));
}

void Tfrmreceita::BitBtn1Click()
{
    // Cleared before the lookup, so an empty code afterwards means nothing was chosen.
    sessao().retcodigo.clear();
    executajanela(
        QStringLiteral("TFrmconsultareceita"), [](QDialog& j) { definetexto(j, QStringLiteral("tipo"), QString()); },
        this);
    const QString codigo = sessao().retcodigo.trimmed();
    // The lookup's name is read before aplicamodelo and then written over the template's own name.
    const QString nome = sessao().rettexto;
    ed_cdreceita->setFocus();
    // A lookup that chose nothing leaves text and title alone.
    if (codigo.isEmpty())
        return;
    aplicamodelo(codigo);
    ed_nomereceita->setText(nome);
}

void Tfrmreceita::BitBtn2Click()
{
    sessao().retcodigo.clear();
    // The CID code is added only when the lookup was accepted with a non-empty code.
    const std::optional<int> r = executajanela(QStringLiteral("TFrmconsultadiagnostico"), {}, this);
    if (!r || *r != QDialog::Accepted || sessao().retcodigo.trimmed().isEmpty())
        return;
    acrescenta({sessao().retcodigo});
}

void Tfrmreceita::BitBtn3Click()
{
    sessao().rettexto.clear();
    // rettexto was cleared first, and is added as a line whenever the exams window ran.
    if (executajanela(QStringLiteral("Tfrmexamesusuais"), {}, this))
        acrescenta({sessao().rettexto});
}

void Tfrmreceita::BitBtn5Click()
{
    // The certificate window gets the patient, stamp, responsible user and name, with its two
    // document boxes empty.
    executajanela(
        QStringLiteral("Tfrmatestados"),
        [this](QDialog& j) {
            definetexto(j, QStringLiteral("ed_mat"), ed_pac->text());
            definetexto(j, QStringLiteral("ed_carimbo"), ui::plainText(ed_carimbo));
            definetexto(j, QStringLiteral("ed_med"), sessao().usresp);
            definetexto(j, QStringLiteral("ed_pc"), ed_nome->text());
            definetexto(j, QStringLiteral("ed_pc1"), ed_nome->text());
            definetexto(j, QStringLiteral("ed_doc"), QString());
            definetexto(j, QStringLiteral("ed_dc1"), QString());
        },
        this);
    // Certificates are stored as prescription rows.
    relista();
}

void Tfrmreceita::BitBtn12Click()
{
    // The digital prescription window gets the current text, e-mail, patient, responsible user,
    // physician and address.
    executajanela(
        QStringLiteral("Tfrmgerareceitadigital"),
        [this](QDialog& j) {
            definetexto(j, QStringLiteral("lb_mat"), ed_pac->text());
            definetexto(j, QStringLiteral("lb_email"), lb_email->text());
            definetexto(j, QStringLiteral("rc2"), ui::plainText(memo));
            definetexto(j, QStringLiteral("ed_medico"), sessao().usresp);
            definetexto(j, QStringLiteral("nm"), ed_nome->text());
            definetexto(j, QStringLiteral("md"), ed_medico->text());
            definetexto(j, QStringLiteral("endere"), ed_endereco->text());
        },
        this);
}

void Tfrmreceita::btapagarClick()
{
    // Clearing the text does not touch the earlier prescriptions or the patient.
    memo->clear();
    // A stale title must not take the patient's place on the A4 layouts.
    ed_titulo->clear();
    ed_item->setFocus();
}

bool Tfrmreceita::grava(bool novareceita)
{
    sessao().rettexto.clear();
    // The issue is built from patient, responsible user, user code and the memo in its stored
    // form.
    receita::Emissao e{ed_pac->text().trimmed(), sessao().usresp.trimmed(), sessao().uscodigo, m_forma->texto()};
    // A non-empty result from verifica is the reason the prescription cannot be saved, and it is
    // shown as is.
    const QString problema = e.verifica(novareceita);
    if (!problema.isEmpty()) {
        ui::mensagem(problema, ui::MessageKind::Information, this);
        return false;
    }
    try {
        e.grava();
        return true;
    } catch (const db::DbError&) {
        // Any database error gives the same message and leaves the text in place.
        ui::mensagem(QStringLiteral("Receita não gravada !"), ui::MessageKind::Error, this);
        return false;
    }
}

void Tfrmreceita::BitBtn8Click()
{
    // The same check with no user code and no text; if it fails, nothing else happens after
    // grava's own message.
    const bool conferido = receita::Emissao{ed_pac->text().trimmed(), sessao().usresp.trimmed(), QString(), QString()}
                               .verifica(true)
                               .isEmpty();
    // grava always runs and shows its own message when it fails.
    const bool gravou = grava(true);
    if (!conferido)
        return;
    // A text that could not be stored stays for another try.
    if (gravou) {
        memo->clear();
        ed_titulo->clear();
    }
    // The list is refreshed whenever the reduced check passed, even if the save failed.
    relista();
    if (gravou)
        ui::mensagem(QStringLiteral("Receita salva com sucesso, já pode fazer uma nova receita "),
                     ui::MessageKind::Information, this);
}

void Tfrmreceita::btgravarClick()
{
    // The window closes only after a successful save.
    if (grava(false))
        accept();
}

void Tfrmreceita::btsairClick()
{
    // Leaving without saving also clears rettexto, so the opener finds no text from this window.
    sessao().rettexto.clear();
    reject();
}

void Tfrmreceita::BitBtn15Click()
{
    // Deleting requires the user to pass usuarioexclusao for the key "receita/usuarioexclusao2".
    if (!usuarioexclusao(QStringLiteral("receita/usuarioexclusao2")))
        return;
    const int r = DBGrid2->currentRow();
    // A row with an empty rc_medico counts as no selection.
    if (r < 0 || r >= m_receitas.size() || m_receitas[r].value(QStringLiteral("rc_medico")).toString().isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione a receita"), ui::MessageKind::Information, this);
        return;
    }
    const Exclusao e = excluireceitaemitida(m_receitas[r], QStringLiteral("receita/usuarioexclusao2"),
                                            QStringLiteral("Receita não excluida !"), this);
    // Any result other than Nenhuma refreshes the list; the success message is shown only for
    // Excluida.
    if (e == Exclusao::Nenhuma)
        return;
    relista();
    if (e == Exclusao::Excluida)
        ui::mensagem(QStringLiteral("Receita excluída  com sucesso "), ui::MessageKind::Information, this);
}

// Sets the session's omit-date word from the date checkbox: empty to print the date, "NAO" to
// leave it out.
void Tfrmreceita::palavradata() { sessao().rettexto = op_dt->isChecked() ? QString() : QStringLiteral("NAO"); }

Receitaimpressa Tfrmreceita::impressa() const
{
    Receitaimpressa r;
    // The paper copy is marked Receita and carries the same date choice as op_dt.
    r.copia = Copiareceita::Receita;
    r.paciente = ed_nome->text();
    r.texto = ui::plainText(memo);
    r.carimbo = ui::plainText(ed_carimbo);
    r.imprimedata = op_dt->isChecked();
    return r;
}

void Tfrmreceita::btimprimirClick()
{
    // DUNAR prints through its own layout instead of the prescription paper.
    if (sessao().emprazao == QLatin1String("DUNAR")) {
        imprimelayout(layoutreceita::Botao::ImprimirReceitaDunar);
        return;
    }
    // The omit-date word is set just before printing, so it follows the checkbox as it is now.
    palavradata();
    imprimereceitajanela(impressa(), this);
}

void Tfrmreceita::imprimelayout(layoutreceita::Botao botao)
{
    palavradata();
    Dadoslayout d;
    d.medico = ed_medico->text();
    d.paciente = ed_nome->text();
    d.enderecopac = ed_endereco->text();
    d.texto = ui::plainText(memo);
    d.carimbo = ui::plainText(ed_carimbo);
    // The date line is the clinic's city followed by today's date in words.
    d.data = linhadatareceita();
    // Only the "A4" layouts put the last template's title in the patient's place.
    if (botao == layoutreceita::Botao::A4Receita)
        d.titulo = ed_titulo->text();
    // The result is ignored; a layout that is not available prints nothing.
    imprimelayoutreceita(botao, d, this);
}

Documentotelemedicina Tfrmreceita::documento() const
{
    // The PDF and the e-mail both use this document; the patient code and the names are taken from
    // the form as it is at that moment.
    Documentotelemedicina d;
    d.origem = Origemtelemedicina::Receita;
    d.registro = lb_reg->text();
    d.texto = ui::plainText(memo);
    d.email = lb_email->text();
    d.paciente = ed_nome->text();
    d.pacientecodigo = ed_pac->text();
    d.medico = sessao().usresp;
    d.medicnome = ed_medico->text();
    return d;
}
