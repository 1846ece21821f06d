#include "prescriptions/consexmedico.h"

namespace {

ConfigConsulta configexamemedico()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultaexamemedico");
    c.titulo = QStringLiteral("Consultar Exames");
    c.tabelas = QStringLiteral("cdexamemedico");
    c.ordem = QStringLiteral("ex_nome");
    c.colunas = {{QStringLiteral("ex_nome"), QStringLiteral("Nome do Exame")},
                 {QStringLiteral("ex_classif"), QStringLiteral("Classif.")}};
    c.outros = {QStringLiteral("ex_registro"), QStringLiteral("ex_medico")};
    c.buscas = {{QString(), QString(), QStringLiteral("ex_nome"), Comparacao::Contem}};
    c.campocodigo = QStringLiteral("ex_classif");
    c.camponome = QStringLiteral("ex_nome");
    c.vazio = TextoVazio::Tudo;
    c.novapesquisa = NovaPesquisa::Ausente;
    return c;
}

}  // namespace

TFrmconsultaexamemedico::TFrmconsultaexamemedico(QWidget* parent) : TFrmconsulta(configexamemedico(), parent)
{
    // This lookup names its "&Sair" button BitBtn1.
    btsair->setObjectName(QStringLiteral("BitBtn1"));
}

// Every exam is listed when the window opens, whoever registered it.
void TFrmconsultaexamemedico::mostrou() { abre(selecao() + QStringLiteral(" order by ex_nome")); }

// Every change searches by the name, an emptied text too: an exam without a name is then not listed.
void TFrmconsultaexamemedico::textoalterado()
{
    abre(selecao() + QStringLiteral(" where ex_nome like :pesquisa order by ex_nome"),
         {{QStringLiteral("pesquisa"), QLatin1Char('%') + EditNome->text() + QLatin1Char('%')}});
}
