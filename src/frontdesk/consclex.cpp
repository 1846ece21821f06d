/*
 * Builds the lookup settings for the exam classifications table, searched by the start of the name
 * and ordered by name, and hands them to the shared TFrmconsulta base. The subclass adds no code
 * of its own, so all behaviour comes from the base and these settings.
 */
#include "frontdesk/consclex.h"

namespace {

ConfigConsulta classificacoes()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultaclassifexames");
    c.titulo = QString::fromUtf8("Consultar Classificações de Exames");
    c.tabelas = QStringLiteral("cdclassifexame");
    c.ordem = QStringLiteral("cex_nome");
    c.colunas = {{QStringLiteral("CEX_CODIGO"), QString::fromUtf8("Código")},
                 {QStringLiteral("CEX_NOME"), QString::fromUtf8("Descrição")}};
    c.buscas = {{QString(), QString(), QStringLiteral("cex_nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("CEX_CODIGO");
    c.camponome = QStringLiteral("CEX_NOME");
    // A short table: the list shows whole until a name is typed.
    c.vazio = TextoVazio::Tudo;
    c.limpaaoativar = true;
    return c;
}

}  // namespace

TFrmconsultaclassifexames::TFrmconsultaclassifexames(QWidget* parent) : TFrmconsulta(classificacoes(), parent) {}
