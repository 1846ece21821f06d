/*
 * Sets up four lookups on the generic TFrmconsulta and adds the few behaviours each needs beyond
 * its settings. Each function in the anonymous namespace fills a ConfigConsulta with the database,
 * tables, filter, visible columns, search modes, code and name fields, and what a new search does.
 * That value goes straight to the base constructor. The subclasses then override hooks:
 * complementa adds a balance filter, ordem picks the sort column from the chosen search,
 * cliquelinha copies the clicked name into the name field, and mostrou opens the full sorted
 * listing when the window is shown.
 */
#include "orders/consultasalmox.h"

#include "foundation/regras/sessao.h"
#include "platform/ui/edit.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {

ConfigConsulta itemalmox()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultaitemalmox");
    c.banco = BancoConsulta::Almoxarifado;
    c.titulo = QStringLiteral("Consultar itens");
    // Items without a laboratory or a class row are never listed; one line per balance row.
    c.tabelas = QStringLiteral(
        "cditem left join cdsaldo on sld_codigo = it_codigo "
        "join cdlaborat on lb_codigo = it_laborat join cdclasse on cl_codigo = it_classe");
    c.condicao = QStringLiteral("it_tabela = 'S'");
    c.colunas = {{"it_referencia", "Referencia"}, {"it_nome", "Descrição do Item"}, {"it_unid", "Unidade"},
                 {"sld_salatu", "Saldo"},         {"it_apres", "Apresentação"},     {"it_nome2", "Genérico"},
                 {"lb_nome", "Laboratório"},      {"it_brasindice", "TISS"},        {"cl_nome", "Nome da Classe"},
                 {"it_classe", "Classe"}};
    c.outros = {QStringLiteral("it_codigo"),  QStringLiteral("it_laborat"), QStringLiteral("sld_codigo"),
                QStringLiteral("sld_ccusto"), QStringLiteral("cl_codigo"),  QStringLiteral("cl_tipo")};
    // The position of these three entries matters: ordem() maps the chosen search index 0, 1 or 2
    // to it_nome, it_nome2 or lb_nome as the sort column.
    c.buscas = {{QStringLiteral("Nome"), QStringLiteral("rbnome"), QStringLiteral("it_nome")},
                {QStringLiteral("Genérico"), QStringLiteral("rbgenerico"), QStringLiteral("it_nome2")},
                {QStringLiteral("Laboratório"), QStringLiteral("rblaboratorio"), QStringLiteral("lb_nome")}};
    c.grupobuscas = QStringLiteral("Forma da pesquisa");
    c.nomegrupobuscas = QStringLiteral("rgpesquisa");
    c.campocodigo = QStringLiteral("it_referencia");
    c.camponome = QStringLiteral("it_nome");
    c.novapesquisa = NovaPesquisa::Ausente;
    return c;
}

ConfigConsulta itemestoque()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultaitem");
    c.banco = BancoConsulta::Estoque;
    c.titulo = QStringLiteral("Consultar itens");
    c.tabelas = QStringLiteral("cditem join cdclasse on cl_codigo = it_classe");
    c.condicao = QStringLiteral("it_tabela = 'S'");
    c.ordem = QStringLiteral("it_nome");
    c.colunas = {{"it_referencia", "Referencia"}, {"it_cdtuss", "TUSS"},        {"it_nome", "Descrição do Item"},
                 {"it_unid", "Unidade"},          {"it_apres", "Apresentação"}, {"it_classe", "Classe"},
                 {"cl_nome", "Nome da Classe"},   {"it_codigo", "Código"}};
    // A single search with no label or object name, matching any part of it_nome (Contem), while
    // the cost centre and sector lookups below match from the start (Inicio).
    c.buscas = {{QString(), QString(), QStringLiteral("it_nome"), Comparacao::Contem}};
    c.campocodigo = QStringLiteral("it_referencia");
    c.camponome = QStringLiteral("it_nome");
    c.novapesquisa = NovaPesquisa::Ausente;
    return c;
}

ConfigConsulta ccalmox()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultaccalmox");
    c.banco = BancoConsulta::Almoxarifado;
    c.titulo = QStringLiteral("Consultar Centros de Custos Almoxarifado");
    c.tabelas = QStringLiteral("cdccusto");
    c.ordem = QStringLiteral("cc_nome");
    c.colunas = {{"cc_codigo", "Codigo"}, {"cc_nome", "Nome do Centro de Custo"}, {"cc_resp", "Responsável"}};
    c.buscas = {{QString(), QString(), QStringLiteral("cc_nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("cc_codigo");
    c.camponome = QStringLiteral("cc_nome");
    c.vazio = TextoVazio::Tudo;
    c.limpaaoativar = true;
    c.novapesquisa = NovaPesquisa::Repete;
    return c;
}

ConfigConsulta setoralmox()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultasetoralmox");
    c.banco = BancoConsulta::Almoxarifado;
    c.titulo = QStringLiteral("Consultar Setores/Localizações Almoxarifado");
    c.tabelas = QStringLiteral("cdsetor");
    c.ordem = QStringLiteral("st_nome");
    c.colunas = {{"st_codigo", "Codigo"}, {"st_nome", "Descrição"}};
    c.buscas = {{QString(), QString(), QStringLiteral("st_nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("st_codigo");
    c.camponome = QStringLiteral("st_nome");
    c.novapesquisa = NovaPesquisa::SoLimpa;
    return c;
}

}  // namespace

TFrmconsultaitemalmox::TFrmconsultaitemalmox(QWidget* parent) : TFrmconsulta(itemalmox(), parent)
{
    // The box sits in the base's extra area, and complementa reads its state on every search, so
    // ticking it takes effect on the next query.
    cbsaldo = new QCheckBox(QStringLiteral("Somente com saldo ?"), this);
    cbsaldo->setObjectName(QStringLiteral("cbsaldo"));
    areaextra()->addWidget(cbsaldo);
}

void TFrmconsultaitemalmox::complementa(QStringList& condicoes, QVariantMap& parametros) const
{
    // Only when ticked, this keeps only balance rows of the session's stock-room cost centre.
    // Because cdsaldo is left-joined, items with no balance row there drop out too. Unticked, an
    // item with balance rows in two cost centres still shows twice.
    if (cbsaldo->isChecked()) {
        condicoes << QStringLiteral("sld_ccusto = :ccalmox");
        parametros.insert(QStringLiteral("ccalmox"), sessao().prmccalmox);
    }
}

QString TFrmconsultaitemalmox::ordem() const
{
    static const QString colunas[] = {QStringLiteral("it_nome"), QStringLiteral("it_nome2"), QStringLiteral("lb_nome")};
    // qBound clamps the search index to 0..2, so an index outside that range cannot read past the
    // array: -1 sorts by it_nome and 5 sorts by lb_nome.
    return colunas[qBound(0, busca(), 2)];
}

TFrmconsultaitem::TFrmconsultaitem(QWidget* parent) : TFrmconsulta(itemestoque(), parent) {}

TFrmconsultaccalmox::TFrmconsultaccalmox(QWidget* parent) : TFrmconsulta(ccalmox(), parent)
{
    // Typed names are not forced to upper case here, unlike the base field's setting in other
    // lookups.
    EditNome->setUpperCase(false);
}

void TFrmconsultaccalmox::cliquelinha()
{
    // The name is read before the row check. When linhaatual() is negative there is no current
    // row, and the name field keeps its text.
    const QString nome = atual(QStringLiteral("cc_nome"));
    if (linhaatual() >= 0)
        EditNome->setText(nome);
}

TFrmconsultasetoralmox::TFrmconsultasetoralmox(QWidget* parent) : TFrmconsulta(setoralmox(), parent) {}

// As soon as the window is shown, this appends the configured order (st_nome) to selecao() and
// opens it, so every sector is listed by name before anything is typed.
void TFrmconsultasetoralmox::mostrou() { abre(selecao() + QStringLiteral(" order by ") + m_config.ordem); }
