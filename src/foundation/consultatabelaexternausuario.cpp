/*
 * Searches the rows of cdtabelaPC by name, limited to one external table whose code the user gives
 * first. The constructor adds a line above the base lookup with three parts: a three-character
 * code field, a button that opens the reference-table directory, and a read-only box where the
 * code field writes the table's name once it resolves. podepesquisar blocks a search that has text
 * while no table is set. complementa adds a tbpc_tabela = :tb filter, bound to the typed code, to
 * the conditions and parameters the base lookup passes in. ativa puts focus on the table code, so
 * the user picks the table before typing a name.
 */
#include "foundation/consultatabelaexternausuario.h"
#include "platform/ui/limite.h"

#include "foundation/consultas.h"
#include "foundation/funcoesestacao.h"
#include "foundation/janelas.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/sessao.h"
#include "platform/ui/codefield.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The lookup searches tbpc_name by prefix and orders by name. TBPC_CODIGO and TBPC_NOME are its
// code and name fields. Only the tbpc_ch column gets its own caption here.
ConfigConsulta tabelaexternausuario()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultatabelaexternausuario");
    c.titulo = QStringLiteral("Consultar Tabela Externa");
    c.tabelas = QStringLiteral("cdtabelaPC");
    c.ordem = QStringLiteral("tbpc_nome");
    c.colunas = {{"tbpc_CODIGO", ""},   {"tbpc_NOME", ""},    {"tbpc_ch", "Qtde. C.H."}, {"tbpc_valor", ""},
                 {"tbpc_apresent", ""}, {"TBPC_LABORAT", ""}, {"tbpc_tipo", ""},         {"TBPC_VERSAO", ""}};
    c.buscas = {{QString(), QString(), QStringLiteral("tbpc_nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("TBPC_CODIGO");
    c.camponome = QStringLiteral("TBPC_NOME");
    return c;
}

}  // namespace

TFrmconsultatabelaexternausuario::TFrmconsultatabelaexternausuario(QWidget* parent)
    : TFrmconsulta(tabelaexternausuario(), parent)
{
    ed_tabela = new ui::CodeField(this);
    ed_tabela->setObjectName(QStringLiteral("ed_tabela"));
    ui::limitLength(ed_tabela, 3);
    // The width fits five zeros plus 12 pixels of margin, although the field accepts only three
    // characters.
    ed_tabela->setMaximumWidth(ed_tabela->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    auto* l = new QLabel(QStringLiteral("Tabela:"), this);
    ui::rotula(l, ed_tabela);
    bttabela = new QToolButton(this);
    bttabela->setObjectName(QStringLiteral("bttabela"));
    bttabela->setText(QStringLiteral("&3"));
    bttabela->setAccessibleName(QStringLiteral("Consultar Tabelas Referenciais"));
    bttabela->setFocusPolicy(Qt::NoFocus);
    ed_externo = new QLineEdit(this);
    ed_externo->setObjectName(QStringLiteral("ed_externo"));
    ed_externo->setReadOnly(true);
    ed_externo->setFocusPolicy(Qt::NoFocus);
    ed_externo->setAccessibleName(QStringLiteral("Nome da tabela"));
    // The typed code is resolved through cadastro::nometabelareferencial, and the name goes to
    // ed_externo. An unknown code gets the "Item não existe" message.
    ed_tabela->setCodeWidth(3)
        .setReader(&cadastro::nometabelareferencial)
        .setMissing(QStringLiteral("Item não existe"))
        .setNameTarget(ed_externo);
    auto* linha = new QHBoxLayout;
    linha->addWidget(l);
    linha->addWidget(ed_tabela);
    linha->addWidget(bttabela);
    linha->addWidget(ed_externo, 1);
    areaextra()->addLayout(linha);
    // The table is chosen before the search text.
    setTabOrder(ed_tabela, EditNome);
    // Enter moves on to the next field here; it does not confirm the dialog.
    (new ui::Navigator(this))->add(ed_tabela);

    // Once the code resolves, focus jumps to the search text, so the user can go straight on to
    // typing the name.
    connect(ed_tabela, &ui::CodeField::found, this, [this] { EditNome->setFocus(); });
    // Clicking the table field calls fecha() and then empties the code, so another table can be
    // typed.
    connect(ed_tabela, &ui::Edit::clicked, this, [this] {
        fecha();
        ed_tabela->clear();
    });
    connect(bttabela, &QToolButton::clicked, this, &TFrmconsultatabelaexternausuario::bttabelaClick);
}

void TFrmconsultatabelaexternausuario::ativa() { ed_tabela->setFocus(); }

void TFrmconsultatabelaexternausuario::bttabelaClick()
{
    // When the directory window reports no choice, the current code and name stay as they were.
    if (!executajanela(QStringLiteral("TFrmconsultatabelaref"), {}, this))
        return;
    // The directory leaves its choice in the session's retcodigo and rettexto, which are read as
    // soon as the window returns.
    ed_tabela->setText(sessao().retcodigo);
    ed_externo->setText(sessao().rettexto);
    ed_tabela->setFocus();
}

bool TFrmconsultatabelaexternausuario::podepesquisar(const QString& texto)
{
    // For example, empty text passes with or without a table, while the text "ABC" with no table
    // shows the warning and stops the search.
    if (!texto.isEmpty() && ed_tabela->text().isEmpty()) {
        avisa(QStringLiteral("Informe qual a tabela a ser pesquisada"));
        return false;
    }
    return true;
}

void TFrmconsultatabelaexternausuario::complementa(QStringList& condicoes, QVariantMap& parametros) const
{
    // The name search only sees rows whose tbpc_tabela equals the code in ed_tabela, bound as :tb.
    condicoes << QStringLiteral("tbpc_tabela = :tb");
    parametros.insert(QStringLiteral("tb"), ed_tabela->text());
}
