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

// "%" and "_" typed are searched as themselves.
QString padraoliteral(const QString& texto)
{
    QString t;
    for (const QChar c : texto) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            t += QLatin1Char('\\');
        t += c;
    }
    return QLatin1Char('%') + t + QLatin1Char('%');
}

}  // namespace

TFrmconsultaexamemedico::TFrmconsultaexamemedico(QWidget* parent) : TFrmconsulta(configexamemedico(), parent)
{
    // This lookup names its "&Sair" button BitBtn1.
    btsair->setObjectName(QStringLiteral("BitBtn1"));
}

void TFrmconsultaexamemedico::textoalterado()
{
    QString sql = selecao();
    QVariantMap parametros;
    const QString texto = EditNome->text();
    if (!texto.isEmpty()) {
        sql += QStringLiteral(" where ex_nome like :pesquisa escape '\\'");
        parametros.insert(QStringLiteral("pesquisa"), padraoliteral(texto));
    }
    abre(sql + QStringLiteral(" order by ex_nome"), parametros);
}

// Every exam is listed when the window opens, whoever registered it.
void TFrmconsultaexamemedico::mostrou() { textoalterado(); }
