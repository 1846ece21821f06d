/*
 * Lists the stored forms (description, form, code, module) in a read-only grid, and rebuilds that
 * table from the main window's menu entries. Showing the window runs abertura, then FormShow, then
 * lecadastro: formularios::lista fills the grid and the first row is selected. The navigator
 * buttons all go through vaipara, which clamps the target row. btrefazerClick numbers the main
 * window's menu components, hands them to formularios::refaz with the "clear first" box, and
 * always reloads the grid afterwards.
 */
#include "foundation/escritorio/cadformulario.h"

#include "foundation/princip.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/formularios.h"
#include "platform/db/query.h"
#include "platform/ui/botao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

Tfrmcadformulario::Tfrmcadformulario(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmcadformulario"));
    setWindowTitle(QStringLiteral("Cadastro de Formulários"));

    grade = ui::rowGrid(this, QStringLiteral("grade"),
                        {QStringLiteral("Descrição"), QStringLiteral("Formulário"), QStringLiteral("Código"),
                         QStringLiteral("Módulo")},
                        QStringLiteral("Formulários cadastrados"));

    // The rows are read-only: the navigator only moves between them.
    DBNavigator1 = new QWidget(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    auto* nav = new QHBoxLayout(DBNavigator1);
    nav->setContentsMargins(0, 0, 0, 0);
    btprimeiro = ui::botao(DBNavigator1, "btprimeiro", QStringLiteral("|<"), nav);
    btanterior = ui::botao(DBNavigator1, "btanterior", QStringLiteral("<"), nav);
    btproximo = ui::botao(DBNavigator1, "btproximo", QStringLiteral(">"), nav);
    btultimo = ui::botao(DBNavigator1, "btultimo", QStringLiteral(">|"), nav);
    // The buttons show only symbols, so each gets a spoken and hovered name.
    for (auto [b, dica] :
         {std::pair{btprimeiro, QStringLiteral("Primeiro")}, std::pair{btanterior, QStringLiteral("Anterior")},
          std::pair{btproximo, QStringLiteral("Próximo")}, std::pair{btultimo, QStringLiteral("Último")}}) {
        b->setToolTip(dica);
        b->setAccessibleName(dica);
    }
    nav->addStretch();

    cblimpar = new QCheckBox(QStringLiteral("Limpar cadastro antes de refazer"), this);
    cblimpar->setObjectName(QStringLiteral("cblimpar"));
    btrefazer = new QPushButton(QStringLiteral("Refazer"), this);
    btrefazer->setObjectName(QStringLiteral("btrefazer"));
    btsair = new QPushButton(QStringLiteral("Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    auto* barra = new QHBoxLayout;
    barra->addWidget(cblimpar);
    barra->addStretch();
    for (QPushButton* b : {btrefazer, btsair}) {
        b->setAutoDefault(false);
        barra->addWidget(b);
    }

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBNavigator1);
    lay->addWidget(grade, 1);
    lay->addLayout(barra);
    resize(640, 480);

    connect(btprimeiro, &QPushButton::clicked, this, [this] { vaipara(0); });
    // No bounds check is needed here: vaipara clamps the row, so "previous" on row 0 asks for -1
    // and stays on row 0.
    connect(btanterior, &QPushButton::clicked, this, [this] { vaipara(grade->currentRow() - 1); });
    connect(btproximo, &QPushButton::clicked, this, [this] { vaipara(grade->currentRow() + 1); });
    // On an empty grid this asks for row -1, and vaipara returns before using it.
    connect(btultimo, &QPushButton::clicked, this, [this] { vaipara(grade->rowCount() - 1); });
    connect(btrefazer, &QPushButton::clicked, this, &Tfrmcadformulario::btrefazerClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
}

void Tfrmcadformulario::abertura()
{
    FormShow();
}

void Tfrmcadformulario::FormShow() { lecadastro(); }

void Tfrmcadformulario::lecadastro()
{
    QList<QVariantMap> linhas;
    // A read error is reported and linhas stays empty, so the grid below is filled with no rows.
    try {
        linhas = formularios::lista(DM().bdqhm());
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    ui::fillGrid(grade, linhas,
                 {QStringLiteral("frm_descricao"), QStringLiteral("frm_form"), QStringLiteral("frm_codigo"),
                  QStringLiteral("frm_modulo")});
    // Each reload lands on the first row, whatever was selected before.
    vaipara(0);
}

void Tfrmcadformulario::vaipara(int linha)
{
    // Without this guard an empty grid would give qBound(0, linha, -1), whose upper bound is below
    // its lower bound.
    if (grade->rowCount() == 0)
        return;
    // With 5 rows, 7 becomes 4 and -1 becomes 0.
    grade->setCurrentCell(qBound(0, linha, grade->rowCount() - 1), 0);
}

void Tfrmcadformulario::btrefazerClick()
{
    // The numbering is the main window's own; without one open (never from the menu) a fresh one
    // gives the same walk.
    std::unique_ptr<Tfrmprincipal> proprio;
    Tfrmprincipal* principal = frmprincipal();
    if (!principal) {
        // This temporary main window lives only until the components are read at proprio.reset().
        proprio = std::make_unique<Tfrmprincipal>();
        principal = proprio.get();
    }
    QList<formularios::Formulario> itens;
    const QList<ComponentePrincipal> componentes = principal->componentes();
    // The code given to each entry is its index among all components, not among menu items. So for
    // [menu A, other B, menu C], A gets 0 and C gets 2.
    for (int i = 0; i < componentes.size(); ++i)
        if (componentes[i].itemmenu)
            itens.append({componentes[i].legenda, componentes[i].nome, i});
    // Frees the temporary window before the database write; when the open main window was used,
    // proprio is empty and this does nothing.
    proprio.reset();

    bool feito = false;
    try {
        formularios::refaz(DM().bdqhm(), itens, cblimpar->isChecked());
        feito = true;
    } catch (const db::DbError&) {
        // Rolled back already: the table is as it was.
    }
    // The reload runs whether or not refaz succeeded, so the grid shows the table as it now
    // stands. The error message then appears over the refreshed grid.
    lecadastro();
    if (!feito)
        ui::mensagem(QString::fromUtf8(formularios::MSG_NAO_REFEITO), ui::MessageKind::Error, this);
}
