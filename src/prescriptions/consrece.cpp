/*
 * Builds the lookup of prescription and exam templates over table cdreceita on the shared
 * TFrmconsulta. The selected template's text is shown read-only in a box beside the grid.
 * complementa adds the tipo and per-user filters to the base condition, and mostrou runs the first
 * query with those same filters once the window is shown. cliquelinha refreshes the side text from
 * rc_texto on each row click. Incluir/alterar opens Tfrmcadreceitas and passes the hidden tipo to
 * it.
 */
#include "prescriptions/consrece.h"
#include "platform/ui/texto.h"

#include "foundation/janelas.h"
#include "foundation/regras/sessao.h"
#include "platform/richtext/richtext.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>

namespace {

ConfigConsulta configreceitas()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultareceita");
    c.titulo = QString::fromUtf8("Consultar Receitas Pré-Definidas/exames solicitados");
    c.tabelas = QStringLiteral("cdreceita");
    // Rows whose rc_codigo is null or empty are never listed; coalesce makes a null compare as an
    // empty string.
    c.condicao = QStringLiteral("coalesce(rc_codigo, '') <> ''");
    c.ordem = QStringLiteral("rc_nome");
    c.colunas = {{QStringLiteral("rc_codigo"), QString::fromUtf8("Código")},
                 {QStringLiteral("rc_nome"), QString::fromUtf8("Descrição")}};
    // These columns are loaded with each row but not shown as grid columns; cliquelinha reads
    // rc_texto from them.
    c.outros = {QStringLiteral("rc_dtcad"), QStringLiteral("rc_usuario"), QStringLiteral("rc_texto")};
    // The typed text is the beginning of the name.
    c.buscas = {{QString(), QString(), QStringLiteral("rc_nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("rc_codigo");
    c.camponome = QStringLiteral("rc_nome");
    c.vazio = TextoVazio::Nada;
    c.limpaaoativar = true;
    c.novapesquisa = NovaPesquisa::Ausente;
    return c;
}

}  // namespace

TFrmconsultareceita::TFrmconsultareceita(QWidget* parent) : TFrmconsulta(configreceitas(), parent)
{
    // Never shown. complementa and btincluirClick both read it, so it has to be filled before the
    // window is shown.
    tipo = new QLineEdit(this);
    tipo->setObjectName(QStringLiteral("tipo"));
    tipo->hide();
    // The whole text of the template beside the list.
    auto* lado = new QWidget(this);
    auto* l = new QHBoxLayout(lado);
    l->setContentsMargins(0, 0, 0, 0);
    // The grid is taken out of the base form's stack and re-parented into a row widget. The text
    // box joins it in that row, both with stretch 1 so they share the extra width equally. The row
    // is then added back to the stack.
    pilha()->removeWidget(DBGrid1);
    DBGrid1->setParent(lado);
    l->addWidget(DBGrid1, 1);
    DBMemo1 = new QTextEdit(lado);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setAccessibleName(QStringLiteral("Texto da receita"));
    DBMemo1->setReadOnly(true);
    l->addWidget(DBMemo1, 1);
    pilha()->addWidget(lado);
    btincluir = new QPushButton(QStringLiteral("&Incluir/alterar"), this);
    btincluir->setObjectName(QStringLiteral("btincluir"));
    btincluir->setAutoDefault(false);
    barrabotoes()->insertWidget(0, btincluir);
    connect(btincluir, &QPushButton::clicked, this, &TFrmconsultareceita::btincluirClick);
}

void TFrmconsultareceita::complementa(QStringList& condicoes, QVariantMap& parametros) const
{
    // Comparison is exact and case-sensitive. For example, " e " trims to "e", matches neither "R"
    // nor "E", and adds no type filter, so both kinds are listed, the same as an empty tipo.
    const QString t = tipo->text().trimmed();
    if (t == QLatin1String("R") || t == QLatin1String("E")) {
        condicoes << QStringLiteral("rc_tipo = :tipo");
        parametros.insert(QStringLiteral("tipo"), t);
    }
    if (sessao().rpinss == QLatin1String("S")) {
        // The user's code is bound as the :usuario parameter rather than written into the SQL
        // text.
        condicoes << QStringLiteral("rc_usuario = :usuario");
        parametros.insert(QStringLiteral("usuario"), sessao().uscodigo);
    }
}

void TFrmconsultareceita::mostrou()
{
    // Starting from config().condicao keeps the non-empty-code rule. With tipo "R" the join gives:
    // coalesce(rc_codigo, '') <> '' and rc_tipo = :tipo.
    QStringList condicoes{config().condicao};
    QVariantMap parametros;
    complementa(condicoes, parametros);
    // The order by is written here by hand and matches config().ordem (rc_nome).
    abre(selecao() + QStringLiteral(" where ") + condicoes.join(QStringLiteral(" and ")) +
             QStringLiteral(" order by rc_nome"),
         parametros);
}

void TFrmconsultareceita::cliquelinha()
{
    // The current row's stored rc_texto goes through richtext::storedPlainText before it fills the
    // read-only box.
    ui::setPlainText(DBMemo1, richtext::storedPlainText(atual(QStringLiteral("rc_texto"))));
}

void TFrmconsultareceita::btincluirClick()
{
    // The callback receives the opened window, and definetexto sets its field named tipo to this
    // lookup's tipo. That value may be empty.
    abrejanela(QStringLiteral("Tfrmcadreceitas"),
               [this](QDialog& j) { definetexto(j, QStringLiteral("tipo"), tipo->text()); });
}
