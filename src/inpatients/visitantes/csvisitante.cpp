/*
 * Sets up the generic lookup for the visitor table. It lists name, date, document, phone and
 * prontuário, sorted by name then date, and searches by the start of the name, showing every entry
 * while the search is empty. Clicking a row searches again by that row's full name. On return,
 * retcodigo carries the current row's name and rettexto carries its document and phone, each
 * padded to 15.
 */
#include "inpatients/visitantes/csvisitante.h"

#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/ui/edit.h"

namespace {

ConfigConsulta vstconfigconsulta()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultavisitante");
    c.titulo = QStringLiteral("Consultar Visitante");
    c.tabelas = QStringLiteral("cdvisitante");
    c.ordem = QStringLiteral("vs_nome,vs_data");
    c.colunas = {{QStringLiteral("VS_NOME"), QStringLiteral("Nome")},
                 {QStringLiteral("VS_DATA"), QStringLiteral("Data")},
                 {QStringLiteral("VS_DOCTO"), QStringLiteral("Docto")},
                 {QStringLiteral("VS_FONE"), QStringLiteral("Fone")},
                 {QStringLiteral("VS_PRONT"), QStringLiteral("Pront")}};
    // The name's beginning; every entry while the field is empty.
    c.buscas = {{QString(), QString(), QStringLiteral("vs_nome"), Comparacao::Inicio}};
    c.maximo = 29;
    c.vazio = TextoVazio::Tudo;
    c.limpaaoativar = true;
    c.novapesquisa = NovaPesquisa::Ausente;
    c.campocodigo = QStringLiteral("VS_NOME");
    return c;
}

}  // namespace

TFrmconsultavisitante::TFrmconsultavisitante(QWidget* parent) : TFrmconsulta(vstconfigconsulta(), parent) {}

void TFrmconsultavisitante::cliquelinha()
{
    // The row's whole name searches again, narrowing the list to that visitor's entries.
    const QString nome = atual(QStringLiteral("VS_NOME"));
    if (!nome.isEmpty())
        EditNome->setText(nome);
}

void TFrmconsultavisitante::escreveretorno()
{
    Sessao& s = sessao();
    // When the lookup is not open, both session fields are emptied, so the caller sees that no
    // choice was made.
    if (!aberta()) {
        s.retcodigo.clear();
        s.rettexto.clear();
        return;
    }
    s.retcodigo = atual(QStringLiteral("VS_NOME"));
    // The fixed 15-character padding is what lets the visitor window split rettexto with mid(0,
    // 15) and mid(15, 15).
    s.rettexto =
        espacosdireita(atual(QStringLiteral("VS_DOCTO")), 15) + espacosdireita(atual(QStringLiteral("VS_FONE")), 15);
}
