/*
 * Builds the city lookup's settings over cdcidade, listed by name with code and UF columns, and
 * hands them to TFrmconsulta, which runs the search.
 */
#include "patients/conscd.h"

namespace {
ConfigConsulta cidade()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultacidade");
    c.titulo = QStringLiteral("Consultar Tabela de Cidades");
    c.tabelas = QStringLiteral("cdcidade");
    c.ordem = QStringLiteral("cd_nome");
    c.colunas = {{QStringLiteral("cd_codigo"), QStringLiteral("Codigo")},
                 {QStringLiteral("cd_nome"), QStringLiteral("Descrição")},
                 {QStringLiteral("CD_UF"), QStringLiteral("UF")}};
    // One unlabelled search, which compares the start of cd_nome with the typed text.
    c.buscas = {{QString(), QString(), QStringLiteral("cd_nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("cd_codigo");
    c.camponome = QStringLiteral("cd_nome");
    c.vazio = TextoVazio::Tudo;
    // The specialty lookup uses SoLimpa here instead.
    c.novapesquisa = NovaPesquisa::Repete;
    return c;
}
}  // namespace

TFrmconsultacidade::TFrmconsultacidade(QWidget* parent) : TFrmconsulta(cidade(), parent) {}
