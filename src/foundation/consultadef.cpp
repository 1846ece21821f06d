/*
 * Builds the drug dictionary lookup over cddef and swaps the grid for a read-only memo that holds
 * one drug's information. The constructor adds mminfo to the stack that holds the grid, with the
 * grid in front. A double click on a row fills the memo, from cadastro::bula, with a heading and a
 * field for each section, then brings the memo to the front. A double click on the memo's
 * viewport, caught by eventFilter, brings the grid back; painelvisivel tells which of the two is
 * showing.
 */
#include "foundation/consultadef.h"

#include "foundation/regras/cadastros.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableView>

namespace {

ConfigConsulta def()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultadef");
    c.titulo = QStringLiteral("Consultar DEF");
    c.tabelas = QStringLiteral("cddef");
    c.ordem = QStringLiteral("nome");
    c.colunas = {{"NOME", ""},      {"APRESENT", ""}, {"DOSAGEM", ""},  {"EFEITOS", ""}, {"FORMA_APR", ""},
                 {"FORMA_USO", ""}, {"LABORAT", ""},  {"RECOMEND", ""}, {"UNIDADE", ""}, {"VOLUME", ""}};
    c.buscas = {{QString(), QString(), QStringLiteral("nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("REGISTRO");
    c.camponome = QStringLiteral("NOME");
    // With no current row retcodigo becomes "0", the same value duploclique treats as no row.
    c.codigovazio = QStringLiteral("0");
    c.vazio = TextoVazio::Tudo;
    c.limpaaoativar = true;
    // No "&Nova Pesquisa" button.
    c.novapesquisa = NovaPesquisa::Ausente;
    c.aviso = QStringLiteral("Clique duplo para visualizar mais informações, para voltar clique duplo");
    return c;
}

}  // namespace

TFrmconsultadef::TFrmconsultadef(QWidget* parent) : TFrmconsulta(def(), parent)
{
    mminfo = new QPlainTextEdit(pilha());
    mminfo->setObjectName(QStringLiteral("mminfo"));
    mminfo->setAccessibleName(QStringLiteral("Informações do medicamento"));
    mminfo->setReadOnly(true);
    // The filter goes on the viewport because the mouse events of a QPlainTextEdit arrive there.
    mminfo->viewport()->installEventFilter(this);
    pilha()->addWidget(mminfo);
    // Keeps the grid in front until a row is double-clicked.
    pilha()->setCurrentWidget(DBGrid1);
}

bool TFrmconsultadef::painelvisivel() const
{
    // The cast relies on mminfo having been created inside pilha() and added to it.
    return static_cast<QStackedWidget*>(mminfo->parentWidget())->currentWidget() == mminfo;
}

void TFrmconsultadef::duploclique()
{
    const QString registro = atual(QStringLiteral("REGISTRO"));
    // An empty value means no current row, and "0" is this lookup's codigovazio.
    if (registro.isEmpty() || registro == QLatin1String("0")) {
        avisa(QStringLiteral("Selecione o registro !"));
        return;
    }
    // Each pair is a heading and the bula field that follows it. The array's order is the memo's
    // order.
    static const std::pair<const char*, const char*> secoes[] = {
        {"** Posologia", "POSOLOGIA"},           {"** Bulário", "BULARIO"},
        {"** Grupo farmcêutico 01", "GP_FARM1"}, {"** Grupo farmcêutico 02", "GP_FARM2"},
        {"** Grupo farmcêutico 03", "GP_FARM3"}, {"** Químico 01", "QUIMICO1"},
        {"** Químico 02", "QUIMICO2"},           {"** Contra Indicação", "CONTRA_IND"},
    };
    mminfo->clear();
    try {
        // toInt turns a code that isn't a number into 0.
        const std::optional<cadastro::Registro> bula = cadastro::bula(registro.toInt());
        for (const auto& [titulo, campo] : secoes) {
            mminfo->appendPlainText(QString::fromUtf8(titulo));
            // With no bula row each heading still shows, followed by an empty line: 8 sections
            // give 16 lines.
            mminfo->appendPlainText(bula ? bula->texto(QString::fromLatin1(campo)) : QString());
        }
    } catch (const db::DbError& e) {
        // The memo may keep the lines appended before the error, but it is not brought to the
        // front.
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    pilha()->setCurrentWidget(mminfo);
}

bool TFrmconsultadef::eventFilter(QObject* o, QEvent* e)
{
    if (o == mminfo->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        pilha()->setCurrentWidget(DBGrid1);
        // Returning true consumes the double click, so the memo does not also select a word.
        return true;
    }
    return TFrmconsulta::eventFilter(o, e);
}
