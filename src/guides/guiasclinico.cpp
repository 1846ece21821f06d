/*
 * Builds the guide printing desk, which has a button bar that opens lookup windows by class name,
 * a read-only patient line, four guide forms on tabs with a shared history pane beside them, and a
 * panel that shows a stored guide's text over the forms. The hidden line edits hold the patient,
 * physician and insurer data, and the accessors at the end read them back. Each form gets this
 * window as its data source and the history as a reference, so a form's fill reads whatever the
 * opener put in those fields. The history is queried only on the first abertura call, and its
 * mostraguia signal fills, sizes and raises the panel.
 */
#include "guides/guiasclinico.h"

#include "foundation/janelas.h"
#include "platform/db/query.h"
#include "platform/ui/botao.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/texto.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

Tfrmguiasclinico::Tfrmguiasclinico(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmguiasclinico"));
    setWindowTitle(QStringLiteral("Impressão das Guias"));
    setWindowState(Qt::WindowMaximized);
    // ui::oculto creates each of these under the object name given, which is how the opener
    // reaches them; they are never laid out, and the accessors read only their text.
    ed_medico = ui::oculto(this, "ed_medico");
    lb_mat = ui::oculto(this, "lb_mat");
    lb_nomepac = ui::oculto(this, "lb_nomepac");
    lb_conv = ui::oculto(this, "lb_conv");
    ed_conv = ui::oculto(this, "ed_conv");
    ed_matconv = ui::oculto(this, "ed_matconv");
    ed_dtnas = ui::oculto(this, "ed_dtnas");
    ed_sexo = ui::oculto(this, "ed_sexo");
    ed_ind = ui::oculto(this, "ed_ind");
    ed_obs = ui::oculto(this, "ed_obs");

    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    // Each button is appended to the bar in the order created, and pressing Enter while a button
    // has focus presses it.
    QPushButton* btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"), barra, ui::EnterNoBotao::Pressiona);
    QPushButton* btcid = ui::botao(this, "btcid", QStringLiteral("&CID 10"), barra, ui::EnterNoBotao::Pressiona);
    QPushButton* btcbhpm = ui::botao(this, "btcbhpm", QStringLiteral("CBHPM"), barra, ui::EnterNoBotao::Pressiona);
    QPushButton* btbrasindice =
        ui::botao(this, "btbrasindice", QStringLiteral("Brasíndice"), barra, ui::EnterNoBotao::Pressiona);
    barra->addStretch();
    raiz->addLayout(barra);
    // ed_nm is made directly rather than with ui::oculto because it is visible, though still set
    // by the opener through its object name.
    ed_nm = new QLineEdit(this);
    ed_nm->setObjectName(QStringLiteral("ed_nm"));
    ed_nm->setReadOnly(true);
    ed_nm->setAccessibleName(QStringLiteral("Paciente"));
    raiz->addWidget(ed_nm);

    auto* meio = new QHBoxLayout;
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The history must exist before the tabs, since each form's constructor takes a reference to
    // it; it sits to the right of the tabs at stretch 1 against their 3.
    historico = new Historicoguias(*this, this);
    PageControl1->addTab(new Guiaplamta(*this, *historico, PageControl1), QStringLiteral("Guia do PLAMTA"));
    PageControl1->addTab(new Guiainternacao(*this, *historico, PageControl1),
                         QStringLiteral("Solicitação de Internação"));
    PageControl1->addTab(new Guiasadt(*this, *historico, PageControl1), QStringLiteral("Guia SADT/SP"));
    PageControl1->addTab(new Guiaplante(*this, *historico, PageControl1), QStringLiteral("Guia PLANTE"));
    meio->addWidget(PageControl1, 3);
    meio->addWidget(historico, 1);
    raiz->addLayout(meio, 1);

    // A stored copy shows over the forms.
    grp_pre = new QGroupBox(this);
    grp_pre->setObjectName(QStringLiteral("grp_pre"));
    grp_pre->setAutoFillBackground(true);
    auto* pl = new QVBoxLayout(grp_pre);
    pre = new QTextEdit(grp_pre);
    pre->setObjectName(QStringLiteral("pre"));
    pre->setReadOnly(true);
    pre->setAccessibleName(QStringLiteral("Dados da guia"));
    QFont f(QStringLiteral("Arial Narrow"));
    f.setBold(true);
    pre->setFont(f);
    auto* btt = new QPushButton(QStringLiteral("Sair"), grp_pre);
    btt->setObjectName(QStringLiteral("btt"));
    pl->addWidget(pre, 1);
    pl->addWidget(btt, 0, Qt::AlignRight);
    // The panel stays hidden until a history entry asks to show a guide; its own Sair button only
    // hides it again.
    grp_pre->hide();

    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    connect(btcid, &QPushButton::clicked, this,
            [this] { executajanela(QStringLiteral("TFrmconsultadiagnostico"), {}, this); });
    connect(btcbhpm, &QPushButton::clicked, this,
            [this] { executajanela(QStringLiteral("TFrmconsultacbhpm"), {}, this); });
    // The Brasíndice lookup gets a setup callback that writes "050" into both its ed_tabela and
    // tabela fields before it shows, so it opens on that table.
    connect(btbrasindice, &QPushButton::clicked, this, [this] {
        executajanela(
            QStringLiteral("TFrmconsultatabelaexterna"),
            [](QDialog& j) {
                definetexto(j, QStringLiteral("ed_tabela"), QStringLiteral("050"));
                definetexto(j, QStringLiteral("tabela"), QStringLiteral("050"));
            },
            this);
    });
    // A button is enabled only when janeladisponivel reports its window, so clicking an enabled
    // button always names an available class.
    btcid->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultadiagnostico")));
    btcbhpm->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultacbhpm")));
    btbrasindice->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultatabelaexterna")));
    connect(btt, &QPushButton::clicked, grp_pre, &QWidget::hide);
    connect(historico, &Historicoguias::mostraguia, this, [this, btt](const QString& texto) {
        grp_pre->setTitle(QStringLiteral("Dados da guia"));
        // The panel is clamped to the window: width is width()-60 kept within 200..910, height is
        // height()-170 kept within 150..417, so a 1000x600 window gives 910x417 and a 700x400 one
        // gives 640x230.
        grp_pre->setGeometry(50, 162, qMax(200, qMin(910, width() - 60)), qMax(150, qMin(417, height() - 170)));
        ui::setPlainText(pre, texto);
        btt->setText(QStringLiteral("Sair"));
        grp_pre->show();
        grp_pre->raise();
    });
}

void Tfrmguiasclinico::abertura()
{
    // m_mostrada keeps the history query to the first opening only; it is set before the query, so
    // a database error is reported once and not retried on a later opening.
    if (m_mostrada)
        return;
    m_mostrada = true;
    try {
        historico->abre();
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
    }
}

QString Tfrmguiasclinico::mat() const { return lb_mat->text(); }
QString Tfrmguiasclinico::medico() const { return ed_medico->text(); }
QString Tfrmguiasclinico::nomepac() const { return lb_nomepac->text(); }
QString Tfrmguiasclinico::dtnas() const { return ed_dtnas->text(); }
QString Tfrmguiasclinico::sexo() const { return ed_sexo->text(); }
QString Tfrmguiasclinico::matconv() const { return ed_matconv->text(); }
QString Tfrmguiasclinico::convcodigo() const { return ed_conv->text(); }
// The sadt flag is ignored, so every form gets the same insurer name.
QString Tfrmguiasclinico::convnome(bool) const { return lb_conv->text(); }
