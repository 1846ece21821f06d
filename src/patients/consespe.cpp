/*
 * Builds the specialty lookup's settings over cdespec and hands them to TFrmconsulta, which runs
 * the search.
 */
#include "patients/consespe.h"

namespace {
ConfigConsulta especialidade()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultaespec");
    c.titulo = QStringLiteral("Consultar Especialidades");
    c.tabelas = QStringLiteral("cdespec");
    c.ordem = QStringLiteral("esp_nome");
    c.colunas = {{QStringLiteral("esp_codigo"), QStringLiteral("Código")},
                 {QStringLiteral("esp_nome"), QStringLiteral("Especialidade")}};
    // One unlabelled search, which compares the start of esp_nome with the typed text.
    c.buscas = {{QString(), QString(), QStringLiteral("esp_nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("esp_codigo");
    c.camponome = QStringLiteral("esp_nome");
    c.vazio = TextoVazio::Tudo;
    // The city lookup uses NovaPesquisa::Repete here instead.
    c.novapesquisa = NovaPesquisa::SoLimpa;
    return c;
}
}  // namespace

TFrmconsultaespec::TFrmconsultaespec(QWidget* parent) : TFrmconsulta(especialidade(), parent) {}
