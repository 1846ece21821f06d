/*
 * Sets up two lookup dialogs on the shared TFrmconsulta base. One looks up accommodations by the
 * start of their name. The other lists stays that have no discharge date. Each builder function in
 * the anonymous namespace fills a ConfigConsulta that the constructor hands to the base. Each
 * subclass then overrides mostrou to fill its list when shown. The accommodation lookup also
 * overrides ativa to write a free count into a read-only box at the front of the button bar.
 */
#include "inpatients/consacmd.h"
#include "inpatients/pacinter.h"

#include "foundation/regras/dmbase.h"
#include "inpatients/regras/movimentos.h"
#include "platform/db/query.h"
#include "platform/ui/edit.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// Name searches use Comparacao::Inicio on lt_nome, so typed text matches names that begin with it.
// lt_codigo and lt_nome are the code and name fields of the lookup.
ConfigConsulta acomod()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultaacomod");
    c.titulo = QStringLiteral("Consultar Acomodações");
    c.tabelas = QStringLiteral("cdacomd");
    c.ordem = QStringLiteral("lt_ordem");
    c.colunas = {
        {"lt_codigo", "Codigo"}, {"lt_nome", "Descrição"}, {"LT_STATUS", "S-suite/A-Apto/E-Enferm./B-Berçário"},
        {"lt_numero", "Numero"}, {"lt_leito", "Leito"},    {"lt_estado", "Sit."}};
    c.buscas = {{QString(), QString(), QStringLiteral("lt_nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("lt_codigo");
    c.camponome = QStringLiteral("lt_nome");
    c.vazio = TextoVazio::Tudo;
    c.novapesquisa = NovaPesquisa::Esvazia;
    return c;
}

// The condition and order here are the same ones Tfrmpacinternado::mostrou writes into its own
// select.
ConfigConsulta internados()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("Tfrmpacinternado");
    c.titulo = QStringLiteral("Pacientes Internados");
    c.tabelas = QStringLiteral("cdprt");
    c.condicao = QStringLiteral("pc_dtalta is null");
    c.ordem = QStringLiteral("pc_dtadm,pc_hradm");
    c.colunas = {{"pc_pront", "Prontuário"},      {"pc_dtadm", "Admissão"}, {"pc_hradm", "Hora"},
                 {"pc_nome", "Nome do Paciente"}, {"pc_conv", "Conv"},      {"pc_end", "Endereço"},
                 {"pc_bairro", "Bairro"},         {"pc_medico", "Médico"}};
    c.campobusca = false;
    c.novapesquisa = NovaPesquisa::Ausente;
    return c;
}

}  // namespace

TFrmconsultaacomod::TFrmconsultaacomod(QWidget* parent) : TFrmconsulta(acomod(), parent)
{
    EditNome->setUpperCase(true);
    // ed_ac is read-only and holds only the "Livres:" text that ativa writes.
    ed_ac = new QLineEdit(this);
    ed_ac->setObjectName(QStringLiteral("ed_ac"));
    ed_ac->setReadOnly(true);
    ed_ac->setAccessibleName(QStringLiteral("Livres"));
    barrabotoes()->insertWidget(0, ed_ac);
    // "&Nova Pesquisa" also empties the search text, without listing again: the list stays closed.
    connect(btnovapesquisa, &QToolButton::clicked, this, [this] {
        // The blocker stops clear() from emitting EditNome's change signals and is released when
        // the lambda returns.
        const QSignalBlocker bloqueio(EditNome);
        EditNome->clear();
    });
}

void TFrmconsultaacomod::mostrou()
{
    // Every accommodation, inactive ones included.
    EditNome->clear();
    // pesquisa runs with the name just emptied; for an empty text, acomod() sets c.vazio to
    // TextoVazio::Tudo.
    pesquisa();
}

void TFrmconsultaacomod::ativa()
{
    TFrmconsulta::ativa();
    // leitoslivres is called on every activation, so the count in ed_ac is refreshed each time the
    // window is reactivated.
    const int livres = leitoslivres();
    ed_ac->setText(QStringLiteral("Livres: ") + QString::number(livres));
}

Tfrmpacinternado::Tfrmpacinternado(QWidget* parent) : TFrmconsulta(internados(), parent) {}

void Tfrmpacinternado::mostrou()
{
    // The list is opened with an explicit select, not through a search, so no text is involved.
    abre(selecao() + QStringLiteral(" where pc_dtalta is null order by pc_dtadm,pc_hradm"));
    // The first row becomes current when there is any row; with none, -1 leaves nothing current.
    defineatual(linhas() > 0 ? 0 : -1);
}
