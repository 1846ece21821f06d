/*
 * Builds the medication lookup on the shared TFrmconsulta by handing it a ConfigConsulta: table
 * cdmedrec, four listed columns, a name-prefix search, and mdrc_codigo and mdrc_nome as the code
 * and name fields. The constructor adds an Incluir button that opens the Tfrmmedreceituario window
 * through abrejanela. A double click opens the read-only detail dialog for the current row.
 */
#include "prescriptions/consmdrc.h"

#include "foundation/janelas.h"
#include "prescriptions/consmrec.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

ConfigConsulta configmedicamentos()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultamedreceituario");
    c.titulo = QString::fromUtf8("Consultar Medicamentos para Receituário");
    c.tabelas = QStringLiteral("cdmedrec");
    c.ordem = QStringLiteral("mdrc_nome");
    c.colunas = {{QStringLiteral("mdrc_codigo"), QString::fromUtf8("Código")},
                 {QStringLiteral("mdrc_nome"), QString::fromUtf8("Nome da Medicação")},
                 {QStringLiteral("mdrc_efeitos"), QString::fromUtf8("Efeitos Colaterais")},
                 {QStringLiteral("mdrc_posologia"), QString::fromUtf8("Posologia")}};
    c.rotulobusca = QStringLiteral("Nome para Pesquisa:");
    // The typed text is the beginning of the name, taken literally ("%" and "_" are plain).
    c.buscas = {{QString(), QString(), QStringLiteral("mdrc_nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("mdrc_codigo");
    c.camponome = QStringLiteral("mdrc_nome");
    c.vazio = TextoVazio::Tudo;
    c.limpaaoativar = true;
    c.novapesquisa = NovaPesquisa::Ausente;
    c.aviso = QStringLiteral("Para detalhes clique Duplo");
    return c;
}

}  // namespace

TFrmconsultamedreceituario::TFrmconsultamedreceituario(QWidget* parent) : TFrmconsulta(configmedicamentos(), parent)
{
    btincluir = new QPushButton(QStringLiteral("&Incluir"), this);
    btincluir->setObjectName(QStringLiteral("btincluir"));
    btincluir->setAutoDefault(false);
    // Index 0 puts Incluir ahead of every button already in the base form's bar.
    barrabotoes()->insertWidget(0, btincluir);
    connect(btincluir, &QPushButton::clicked, this, [this] { abrejanela(QStringLiteral("Tfrmmedreceituario")); });
}

void TFrmconsultamedreceituario::duploclique()
{
    // The detail dialog is keyed on the mdrc_codigo column of the row under the cursor.
    mostradetalhe<Tfrmconsultamedreceituariomed>(QStringLiteral("mdrc_codigo"), QString());
}
