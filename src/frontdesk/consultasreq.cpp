// The requisition side's lookups: exam groups, collection posts and services.
#include "frontdesk/consgrex.h"
#include "frontdesk/consptco.h"
#include "frontdesk/conssv.h"

#include <QLineEdit>

namespace {

ConfigConsulta grupoexames()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultagrupoexames");
    c.titulo = QStringLiteral("Consultar Grupos de Exames");
    c.tabelas = QStringLiteral("cdgrupoexames");
    c.ordem = QStringLiteral("gex_nome");
    c.colunas = {{QStringLiteral("GEX_CODIGO"), QString::fromUtf8("Código")},
                 {QStringLiteral("GEX_NOME"), QString::fromUtf8("Descrição")}};
    // Adds twenty exam columns: the field names are unpadded and the titles are zero-padded to two
    // digits, e.g. i = 3 gives GEX_EXAME3 titled "Exm.03".
    for (int i = 1; i <= 20; ++i)
        c.colunas.append({QStringLiteral("GEX_EXAME%1").arg(i), QStringLiteral("Exm.%1").arg(i, 2, 10, QLatin1Char('0'))});
    c.buscas = {{QString(), QString(), QStringLiteral("gex_nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("GEX_CODIGO");
    c.camponome = QStringLiteral("GEX_NOME");
    c.limpaaoativar = true;
    return c;
}

ConfigConsulta postocoleta()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultapostocoleta");
    c.titulo = QStringLiteral("Consultar Postos de Coleta");
    c.tabelas = QStringLiteral("cdpostocoleta");
    c.ordem = QStringLiteral("ptcol_nome");
    c.colunas = {{QStringLiteral("PTCOL_CODIGO"), QString::fromUtf8("Código")},
                 {QStringLiteral("PTCOL_NOME"), QString::fromUtf8("Descrição")}};
    // No search field; the rows come from ativa below.
    c.campobusca = false;
    c.campocodigo = QStringLiteral("PTCOL_CODIGO");
    c.camponome = QStringLiteral("PTCOL_NOME");
    c.novapesquisa = NovaPesquisa::Esvazia;
    return c;
}

ConfigConsulta servicos()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultaserv");
    c.titulo = QString::fromUtf8("Consultar Serviços");
    c.tabelas = QStringLiteral("cdserv");
    // A service counts as active when sv_inativo is null or anything but 'I'.
    c.condicao = QStringLiteral("(sv_inativo is null or sv_inativo <> 'I')");
    c.ordem = QStringLiteral("sv_nome");
    c.colunas = {{QStringLiteral("SV_CODIGO"), QStringLiteral("Codigo")},
                 {QStringLiteral("SV_TPE"), QStringLiteral("Tipo")},
                 {QStringLiteral("SV_NOME"), QString::fromUtf8("Descrição do Serviço")},
                 {QStringLiteral("SV_CLASSIF"), QString::fromUtf8("Classificação")},
                 {QStringLiteral("SV_TIPO"), QStringLiteral("St")}};
    c.buscas = {{QString(), QString(), QStringLiteral("sv_nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("SV_CODIGO");
    c.novapesquisa = NovaPesquisa::Ausente;
    return c;
}

}  // namespace

TFrmconsultagrupoexames::TFrmconsultagrupoexames(QWidget* parent) : TFrmconsulta(grupoexames(), parent) {}

TFrmconsultapostocoleta::TFrmconsultapostocoleta(QWidget* parent) : TFrmconsulta(postocoleta(), parent) {}

void TFrmconsultapostocoleta::ativa()
{
    // The full list, ordered by name, is loaded only when nothing is open yet, so activating the
    // window again keeps the rows already loaded.
    if (!aberta())
        abre(selecao() + QStringLiteral(" order by ptcol_nome"));
}

TFrmconsultaserv::TFrmconsultaserv(QWidget* parent) : TFrmconsulta(servicos(), parent)
{
    // Hidden and found by its object name "ed_tp", through which the opener passes the kind.
    ed_tp = new QLineEdit(this);
    ed_tp->setObjectName(QStringLiteral("ed_tp"));
    ed_tp->hide();
}

void TFrmconsultaserv::complementa(QStringList& condicoes, QVariantMap&) const
{
    // Fixed texts chosen by the kind; any other kind lists every active service.
    const QString tp = ed_tp->text().trimmed();
    if (tp == QLatin1String("T"))
        condicoes << QStringLiteral("(sv_tpe is null or sv_tpe <> 'P')");
    else if (tp == QLatin1String("P"))
        condicoes << QStringLiteral("sv_tpe = 'P'");
}
