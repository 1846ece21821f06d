/*
 * Defines the reference-table lookups. Each factory in the anonymous namespace fills a
 * ConfigConsulta that the TFrmconsulta base takes in its constructor: tables, fixed condition,
 * order, grid columns, search modes, filter choices and the code and name fields. Lookups whose
 * scope the caller sets in a hidden line edit from ui::oculto add a condition through complementa.
 * Others override ativa or mostrou to list rows at once, or cliquelinha to act on a clicked row.
 * The diagnosis lookup adds a read-only panel listing the chapters of the classification.
 */
#include "foundation/consultas.h"

#include "foundation/regras/sessao.h"
#include "platform/ui/builders.h"
#include "platform/ui/edit.h"
#include "platform/ui/texto.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Flags of these catalogues are often left null by the modules that fill them: null is "active".
ConfigConsulta resp()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultaresp");
    c.titulo = QStringLiteral("Consultar Responsáveis");
    // A professional whose specialty has no row is still found.
    c.tabelas = QStringLiteral("cdresp left join cdespec on esp_codigo = rp_espec");
    // coalesce turns a null flag into '', which passes <> 'I'. Without it, null <> 'I' is unknown
    // in SQL and the row would be dropped.
    c.condicao = QStringLiteral("coalesce(rp_inativo, '') <> 'I'");
    c.ordem = QStringLiteral("rp_nome");
    c.colunas = {{"RP_CODIGO", "Codigo"},
                 {"RP_NOME", "Nome do Responsavel"},
                 {"ESP_NOME", "Especialidade"},
                 {"RP_CRM", "C.R.M."},
                 {"rp_cpf", "CPF"},
                 {"RP_FONE", "Telefone"},
                 {"RP_END", "Endereco"}};
    // Name and CPF are searched with Comparacao::Inicio, CRM with Comparacao::Contem. Each mode
    // has its own column and option name inside the rgforma group.
    c.buscas = {{QStringLiteral("Nome"), QStringLiteral("op_nome"), QStringLiteral("rp_nome"), Comparacao::Inicio,
                 true},
                {QStringLiteral("CPF"), QStringLiteral("op_cpf"), QStringLiteral("rp_cpf"), Comparacao::Inicio},
                {QStringLiteral("CRM"), QStringLiteral("op_crm"), QStringLiteral("rp_crm"), Comparacao::Contem}};
    c.grupobuscas = QStringLiteral("Forma");
    c.nomegrupobuscas = QStringLiteral("rgforma");
    c.campocodigo = QStringLiteral("RP_CODIGO");
    c.camponome = QStringLiteral("RP_NOME");
    return c;
}

ConfigConsulta diagnostico()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultadiagnostico");
    c.titulo = QStringLiteral("Consultar Diagnósticos | CID10");
    c.tabelas = QStringLiteral("cddiag");
    c.ordem = QStringLiteral("cid_nome");
    c.colunas = {{"cid_codigo", ""}, {"cid_nome", ""}};
    // Both entries search cid_nome and differ only in their Comparacao. They have no labels, and
    // the ckpesquisa group title names the choice between them.
    c.buscas = {{QString(), QString(), QStringLiteral("cid_nome"), Comparacao::Contem},
                {QString(), QString(), QStringLiteral("cid_nome"), Comparacao::Inicio}};
    c.caixabusca = true;
    c.grupobuscas = QStringLiteral("pesquisar  no texto");
    c.nomegrupobuscas = QStringLiteral("ckpesquisa");
    c.buscafoca = true;
    c.campocodigo = QStringLiteral("cid_codigo");
    c.camponome = QStringLiteral("cid_nome");
    c.vazio = TextoVazio::Tudo;
    return c;
}

ConfigConsulta procedsus()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultaprocedsus");
    c.titulo = QStringLiteral("Consultar Procedimentos do SUS");
    c.tabelas = QStringLiteral("cdprocedsus");
    // Only an explicit 'N' hides a procedure; a null pdsus_visualiza becomes '' and is shown.
    c.condicao = QStringLiteral("coalesce(pdsus_visualiza, '') <> 'N'");
    c.ordem = QStringLiteral("pdsus_nome");
    c.colunas = {{"pdsus_codigo", ""}, {"pdsus_nome", ""}};
    c.buscas = {{QString(), QString(), QStringLiteral("pdsus_nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("pdsus_codigo");
    c.camponome = QStringLiteral("pdsus_nome");
    return c;
}

ConfigConsulta proced()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultaproced");
    c.titulo = QStringLiteral("Consultar Procedimentos");
    c.tabelas = QStringLiteral("cdproced");
    c.condicao = QStringLiteral("coalesce(pd_inativo, '') <> 'I'");
    c.ordem = QStringLiteral("pd_nome");
    c.colunas = {{"PD_CODIGO", ""},     {"PD_NOME", ""},    {"PD_CLASSIF", ""}, {"PD_DIAS", "Perm."},
                 {"PD_TUSS", ""},       {"PD_CBHPM", ""},   {"PD_AMB", ""},     {"PD_PORTE", ""},
                 {"PD_VPORTE", ""},     {"PD_VPANEST", ""}, {"PD_AUX", ""},     {"PD_PORTEANEST", ""},
                 {"PD_INCIDENCIA", ""}, {"PD_FILME", ""},   {"PD_UCO", ""},     {"PD_TIPO", ""}};
    c.maximo = 30;
    c.buscas = {{QStringLiteral("Nome"), QStringLiteral("op_nome"), QStringLiteral("pd_nome"), Comparacao::Contem},
                {QStringLiteral("Classificação"), QStringLiteral("op_classif"), QStringLiteral("pd_classif"),
                 Comparacao::Inicio}};
    c.grupobuscas = QStringLiteral("Forma da consulta");
    c.nomegrupobuscas = QStringLiteral("rgforma");
    // Tudo has no condition. coalesce in Outros sends a null pd_tipo there, so every procedure
    // falls in exactly one of SUS or Outros.
    c.filtros = {{QStringLiteral("Tudo"), QStringLiteral("op_tudo"), QString()},
                 {QStringLiteral("SUS"), QStringLiteral("op_sus"), QStringLiteral("pd_tipo = 'S'")},
                 {QStringLiteral("Outros"), QStringLiteral("op_outros"),
                  QStringLiteral("coalesce(pd_tipo, '') <> 'S'")}};
    c.grupofiltros = QStringLiteral("Dados");
    c.nomegrupofiltros = QStringLiteral("rgdados");
    // Among the configurations in this file, only this one sets no camponome.
    c.campocodigo = QStringLiteral("PD_CODIGO");
    return c;
}

ConfigConsulta cc()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultacc");
    c.titulo = QStringLiteral("Consultar Centros de Custos");
    c.tabelas = QStringLiteral("cdccusto");
    c.ordem = QStringLiteral("cc_nome");
    c.colunas = {{"CC_CODIGO", ""}, {"CC_NOME", ""}, {"CC_RESP", ""}};
    c.buscas = {{QString(), QString(), QStringLiteral("cc_nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("CC_CODIGO");
    c.camponome = QStringLiteral("CC_NOME");
    c.vazio = TextoVazio::Tudo;
    c.limpaaoativar = true;
    return c;
}

ConfigConsulta tabelaexterna()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultatabelaexterna");
    c.titulo = QStringLiteral("Consultar Tabela Externa");
    c.tabelas = QStringLiteral("cdtabelaPC");
    c.ordem = QStringLiteral("tbpc_nome");
    c.colunas = {{"tbpc_CODIGO", ""}, {"tbpc_NOME", ""},     {"tbpc_ch", "Qtde. C.H."},
                 {"tbpc_valor", ""},  {"tbpc_apresent", ""}, {"TBPC_LABORAT", ""}};
    c.buscas = {{QString(), QString(), QStringLiteral("tbpc_nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("TBPC_CODIGO");
    c.camponome = QStringLiteral("TBPC_NOME");
    return c;
}

ConfigConsulta tabelaref()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultatabelaref");
    c.titulo = QStringLiteral("Consultar Tabelas Referenciais");
    c.tabelas = QStringLiteral("cdtabref");
    c.ordem = QStringLiteral("tbrf_nome");
    c.colunas = {{"tbrf_codigo", ""}, {"tbrf_tipo", ""},   {"tbrf_nome", ""},
                 {"TBRF_ULTATU", ""}, {"TBRF_ULTIND", ""}, {"TBRF_VERSAO", ""}};
    // With no search field, the rows come only from the query in TFrmconsultatabelaref::mostrou.
    c.campobusca = false;
    c.campocodigo = QStringLiteral("TBRF_CODIGO");
    c.camponome = QStringLiteral("TBRF_NOME");
    c.novapesquisa = NovaPesquisa::Esvazia;
    return c;
}

ConfigConsulta cbhpm()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultacbhpm");
    c.titulo = QStringLiteral("Consultar Tabela CBHPM ");
    c.tabelas = QStringLiteral("cdcbhpm");
    c.ordem = QStringLiteral("nome");
    c.colunas = {{"COD", ""},          {"EDICAO", ""},        {"NOME", ""}, {"P1", "de"},           {"P2", "a"},
                 {"P3", "Porte"},      {"CO", "Custo oper."}, {"AUX", ""},  {"PA", "Porte.anest."}, {"FILME", ""},
                 {"INC", "Incidência"}};
    c.buscas = {{QString(), QString(), QStringLiteral("nome"), Comparacao::Contem}};
    // Each edition filter compares edicao with a fixed literal. "ver em Todas" has an empty
    // condition and leaves the edition open.
    c.filtros = {{QStringLiteral("3a. Edição"), QStringLiteral("op_3ed"), QStringLiteral("edicao = '3ed'")},
                 {QStringLiteral("4a. Edição"), QStringLiteral("op_4ed"), QStringLiteral("edicao = '4ed'")},
                 {QStringLiteral("5a. Edição"), QStringLiteral("op_5ed"), QStringLiteral("edicao = '5ed'")},
                 {QStringLiteral("ver em Todas"), QStringLiteral("op_todas"), QString()}};
    c.grupofiltros = QStringLiteral("filtro");
    c.nomegrupofiltros = QStringLiteral("rgfiltro");
    c.filtroinicial = 2;
    c.filtrorepesquisa = true;
    c.campocodigo = QStringLiteral("COD");
    c.camponome = QStringLiteral("NOME");
    c.vazio = TextoVazio::Tudo;
    c.limpaaoativar = true;
    c.novapesquisa = NovaPesquisa::Ausente;
    return c;
}

ConfigConsulta tuss()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultatuss");
    c.titulo = QStringLiteral("Consultar Tabela TUSS");
    c.tabelas = QStringLiteral("cdassociacaotabela");
    c.ordem = QStringLiteral("cd_nome");
    c.colunas = {{"CD_AMB92", ""}, {"CD_AMB96", ""}, {"CD_AMB99", ""}, {"CD_CB3", "CBHPM 3a"},
                 {"CD_CB4", ""},   {"CD_CB5", ""},   {"CD_TUSS", ""},  {"CD_NOME", ""}};
    c.buscas = {{QString(), QString(), QStringLiteral("cd_nome"), Comparacao::Inicio}};
    // The grid shows several code sets, but the code field is the TUSS column.
    c.campocodigo = QStringLiteral("CD_TUSS");
    c.camponome = QStringLiteral("CD_NOME");
    c.vazio = TextoVazio::Tudo;
    c.limpaaoativar = true;
    c.novapesquisa = NovaPesquisa::Ausente;
    return c;
}

ConfigConsulta tabelatiss()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultatabelatiss");
    c.titulo = QStringLiteral("Consultar Tabela TISS");
    c.tabelas = QStringLiteral("cdtabelatiss");
    // No ordem is set; TFrmconsultatabelatiss::ordem() supplies the order from whether a table is
    // named.
    c.colunas = {{"TB_CODIGO", ""}, {"TB_NOME", ""}, {"TB_TABELA", ""}, {"TB_REGISTRO", ""}};
    c.buscas = {{QString(), QString(), QStringLiteral("tb_nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("TB_CODIGO");
    c.camponome = QStringLiteral("TB_NOME");
    c.vazio = TextoVazio::Tudo;
    c.novapesquisa = NovaPesquisa::Ausente;
    return c;
}

ConfigConsulta contatos()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultacontatos");
    c.titulo = QStringLiteral("Consultar Contatos");
    c.tabelas = QStringLiteral("cdcontatos");
    c.ordem = QStringLiteral("ct_nome");
    c.colunas = {{"CT_REGISTRO", ""}, {"CT_NOME", ""}, {"ct_contato", ""}, {"CT_END", ""}, {"CT_BAIRRO", ""},
                 {"CT_CIDADE", ""},   {"CT_CEP", ""},  {"CT_UF", ""},      {"CT_FONE", ""}};
    c.maximo = 30;
    c.buscas = {{QString(), QString(), QStringLiteral("ct_nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("CT_REGISTRO");
    c.camponome = QStringLiteral("CT_NOME");
    c.codigovazio = QStringLiteral("0");
    return c;
}

ConfigConsulta setor()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultasetor");
    c.titulo = QStringLiteral("Consultar Setores/Localizações");
    c.tabelas = QStringLiteral("cdsetor");
    c.ordem = QStringLiteral("st_nome");
    c.colunas = {{"ST_CODIGO", ""}, {"ST_NOME", ""}};
    c.buscas = {{QString(), QString(), QStringLiteral("st_nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("ST_CODIGO");
    c.camponome = QStringLiteral("ST_NOME");
    c.novapesquisa = NovaPesquisa::SoLimpa;
    return c;
}

ConfigConsulta usuario()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultausuario");
    c.titulo = QStringLiteral("Consultar Usuário");
    c.tabelas = QStringLiteral("cadusu");
    c.ordem = QStringLiteral("us_nome");
    c.colunas = {{"US_CODIGO", ""}, {"US_NOME", ""}};
    c.buscas = {{QString(), QString(), QStringLiteral("us_nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("US_CODIGO");
    c.camponome = QStringLiteral("US_NOME");
    c.vazio = TextoVazio::Tudo;
    c.limpaaoativar = true;
    return c;
}

}  // namespace

TFrmconsultaresp::TFrmconsultaresp(QWidget* parent) : TFrmconsulta(resp(), parent) {}

TFrmconsultadiagnostico::TFrmconsultadiagnostico(QWidget* parent) : TFrmconsulta(diagnostico(), parent)
{
    mmcapitulos = new QPlainTextEdit(this);
    mmcapitulos->setObjectName(QStringLiteral("mmcapitulos"));
    mmcapitulos->setAccessibleName(QStringLiteral("Capítulos da CID-10"));
    mmcapitulos->setReadOnly(true);
    // Each chapter is put on its own line of the panel.
    ui::setPlainText(mmcapitulos, capitulos().join(QLatin1Char('\n')));
    // The panel is capped at eight text lines; the other chapters of the 22 scroll.
    mmcapitulos->setMaximumHeight(mmcapitulos->fontMetrics().height() * 8);
    areaextra()->addWidget(mmcapitulos);
}

QStringList TFrmconsultadiagnostico::capitulos()
{
    // Ordered by code range, except U04-U99, which comes last after Z00-Z99.
    return {
        QStringLiteral("A00-B99 Algumas doenças infecciosas e parasitárias"),
        QStringLiteral("C00-D48 Neoplasias (tumores)"),
        QStringLiteral("D50-D89 Doenças do sangue e dos órgãos hematopoéticos e alguns transtornos imunitários"),
        QStringLiteral("E00-E90 Doenças endócrinas, nutricionais e metabólicas"),
        QStringLiteral("F00-F99 Transtornos mentais e comportamentais"),
        QStringLiteral("G00-G99 Doenças do sistema nervoso"),
        QStringLiteral("H00-H59 Doenças do olho e anexos"),
        QStringLiteral("H60-H95 Doenças do ouvido e da apófise mastóide"),
        QStringLiteral("I00-I99 Doenças do aparelho circulatório"),
        QStringLiteral("J00-J99 Doenças do aparelho respiratório"),
        QStringLiteral("K00-K93 Doenças do aparelho digestivo"),
        QStringLiteral("L00-L99 Doenças da pele e do tecido subcutâneo"),
        QStringLiteral("M00-M99 Doenças do sistema osteomuscular e do tecido conjuntivo"),
        QStringLiteral("N00-N99 Doenças do aparelho geniturinário"),
        QStringLiteral("O00-O99 Gravidez, parto e puerpério"),
        QStringLiteral("P00-P96 Algumas afecções originadas no período perinatal"),
        QStringLiteral("Q00-Q99 Malformações congênitas, deformidades e anomalias cromossômicas"),
        QStringLiteral("R00-R99 Sintomas, sinais e achados anormais de exames clínicos e de laboratório, não "
                       "classificados em outra parte"),
        QStringLiteral("S00-T98 Lesões, envenenamento e algumas outras conseqüências de causas externas"),
        QStringLiteral("V01-Y98 Causas externas de morbidade e de mortalidade"),
        QStringLiteral("Z00-Z99 Fatores que influenciam o estado de saúde e o contato com os serviços de saúde"),
        QStringLiteral("U04-U99 Códigos para propósitos especiais"),
    };
}

TFrmconsultaprocedsus::TFrmconsultaprocedsus(QWidget* parent) : TFrmconsulta(procedsus(), parent) {}

TFrmconsultaproced::TFrmconsultaproced(QWidget* parent) : TFrmconsulta(proced(), parent) {}

TFrmconsultacc::TFrmconsultacc(QWidget* parent) : TFrmconsulta(cc(), parent) {}

void TFrmconsultacc::cliquelinha()
{
    // Copies the clicked row's name into the search field. With no current row the field keeps its
    // text.
    const QString nome = atual(QStringLiteral("CC_NOME"));
    if (linhaatual() >= 0)
        EditNome->setText(nome);
}

TFrmconsultatabelaexterna::TFrmconsultatabelaexterna(QWidget* parent) : TFrmconsulta(tabelaexterna(), parent)
{
    // Hidden field holding the table code the caller sets; complementa binds it to every search.
    tabela = ui::oculto(this, "tabela");
    ed_tabela = new QLineEdit(this);
    ed_tabela->setObjectName(QStringLiteral("ed_tabela"));
    ed_tabela->setReadOnly(true);
    // Wide enough for five zero digits, plus 12 pixels of margin.
    ed_tabela->setMaximumWidth(ed_tabela->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    auto* l = new QLabel(QStringLiteral("Tabela:"), this);
    ui::rotula(l, ed_tabela);
    auto* linha = new QHBoxLayout;
    linha->addWidget(l);
    linha->addWidget(ed_tabela);
    linha->addStretch();
    areaextra()->addLayout(linha);
}

void TFrmconsultatabelaexterna::complementa(QStringList& condicoes, QVariantMap& parametros) const
{
    // Unlike the TISS and contacts lookups, this condition is always added. An empty tabela binds
    // '', so only rows whose tbpc_tabela is '' can match.
    condicoes << QStringLiteral("tbpc_tabela = :tb");
    parametros.insert(QStringLiteral("tb"), tabela->text());
}

TFrmconsultatabelaref::TFrmconsultatabelaref(QWidget* parent) : TFrmconsulta(tabelaref(), parent) {}

// Lists every reference table by name on show, with no where clause, since there is no search text
// to apply.
void TFrmconsultatabelaref::mostrou() { abre(selecao() + QStringLiteral(" order by tbrf_nome")); }

TFrmconsultacbhpm::TFrmconsultacbhpm(QWidget* parent) : TFrmconsulta(cbhpm(), parent) {}

TFrmconsultatuss::TFrmconsultatuss(QWidget* parent) : TFrmconsulta(tuss(), parent) {}

// A click returns the row at once through escreveretorno, with no confirm step.
void TFrmconsultatuss::cliquelinha() { escreveretorno(); }

TFrmconsultatabelatiss::TFrmconsultatabelatiss(QWidget* parent) : TFrmconsulta(tabelatiss(), parent)
{
    ed_tabela = ui::oculto(this, "ed_tabela");
    // Naming the table searches again, as a change of the search text does.
    connect(ed_tabela, &QLineEdit::textChanged, this, [this] { pesquisa(); });
}

void TFrmconsultatabelatiss::complementa(QStringList& condicoes, QVariantMap& parametros) const
{
    // With no table named, no condition is added and the search spans every TISS table.
    if (ed_tabela->text().isEmpty())
        return;
    condicoes << QStringLiteral("tb_tabela = :tb");
    parametros.insert(QStringLiteral("tb"), ed_tabela->text());
}

QString TFrmconsultatabelatiss::ordem() const
{
    // With no table named, rows group by table and then name. With one table they differ only in
    // name, so the name alone orders them.
    return ed_tabela->text().isEmpty() ? QStringLiteral("tb_tabela, tb_nome") : QStringLiteral("tb_nome");
}

void TFrmconsultatabelatiss::ativa()
{
    EditNome->setFocus();
    {
        // The list by code below replaces what emptying the field would search.
        QSignalBlocker b(EditNome);
        EditNome->clear();
    }
    // The blocker has ended at the closing brace above, so later typing searches again. With a
    // table named, only its rows are listed, ordered by code; otherwise every row, grouped by
    // table.
    if (ed_tabela->text().isEmpty())
        abre(selecao() + QStringLiteral(" order by tb_tabela, tb_codigo"));
    else
        abre(selecao() + QStringLiteral(" where tb_tabela = :tb order by tb_codigo"),
             {{QStringLiteral("tb"), ed_tabela->text()}});
}

TFrmconsultacontatos::TFrmconsultacontatos(QWidget* parent) : TFrmconsulta(contatos(), parent)
{
    ed_tabela = ui::oculto(this, "ed_tabela");
}

void TFrmconsultacontatos::complementa(QStringList& condicoes, QVariantMap& parametros) const
{
    // An empty ed_tabela leaves contacts of every kind; otherwise ct_tipo must equal its text.
    if (ed_tabela->text().isEmpty())
        return;
    condicoes << QStringLiteral("ct_tipo = :tipo");
    parametros.insert(QStringLiteral("tipo"), ed_tabela->text());
}

TFrmconsultasetor::TFrmconsultasetor(QWidget* parent) : TFrmconsulta(setor(), parent) {}

void TFrmconsultasetor::ativa()
{
    EditNome->setFocus();
    // Each activation lists every sector by name and leaves the search text as it was.
    abre(selecao() + QStringLiteral(" order by st_nome"));
}

TFrmconsultausuario::TFrmconsultausuario(QWidget* parent) : TFrmconsulta(usuario(), parent) {}
