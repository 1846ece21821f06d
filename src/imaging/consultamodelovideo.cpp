/*
 * Sets up the shared lookup window for video report templates. The configuration names the table,
 * its columns and order, and a single search matching the start of md_nome. A hidden exam field
 * narrows the rows to one exam's templates when it holds a code. A delegate paints alternate rows
 * in colour.
 */
#include "imaging/consultamodelovideo.h"

#include "platform/ui/edit.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

ConfigConsulta modelovideo()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultamodelovideo");
    c.titulo = QStringLiteral("Consultar Modelos de Vídeo");
    c.tabelas = QStringLiteral("cdmodelovideo");
    c.ordem = QStringLiteral("md_nome");
    // The third column shows md_tem under the heading "Tem laudo".
    c.colunas = {{QStringLiteral("md_codigo"), QStringLiteral("Codigo")},
                 {QStringLiteral("md_nome"), QStringLiteral("Descrição")},
                 {QStringLiteral("md_tem"), QStringLiteral("Tem laudo")}};
    c.rotulobusca = QStringLiteral("Nome para Pesquisa");
    // This is the only search: the typed name is compared with the start of md_nome, so "AB" finds
    // "ABDOME" but not "LABIO".
    c.buscas = {{QString(), QString(), QStringLiteral("md_nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("md_codigo");
    c.camponome = QStringLiteral("md_nome");
    c.vazio = TextoVazio::Tudo;
    c.limpaaoativar = true;
    c.novapesquisa = NovaPesquisa::Ausente;
    return c;
}

// Odd rows (first, third, ...) sky blue, their focused cell navy with white text.
class ListraModelo : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        // Rows with index 1, 3, 5 (second, fourth, ...) keep the default painting.
        if (indice.row() % 2 != 0) {
            QStyledItemDelegate::paint(p, opcao, indice);
            return;
        }
        QStyleOptionViewItem o = opcao;
        initStyleOption(&o, indice);
        // A selected cell counts the same as a focused one.
        const bool focada = (opcao.state & QStyle::State_HasFocus) || (opcao.state & QStyle::State_Selected);
        p->fillRect(o.rect, focada ? QColor(0, 0, 128) : QColor(166, 202, 240));
        p->setPen(focada ? Qt::white : Qt::black);
        p->drawText(o.rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, o.text);
    }
};

}  // namespace

TFrmconsultamodelovideo::TFrmconsultamodelovideo(QWidget* parent) : TFrmconsulta(modelovideo(), parent)
{
    // Names are typed in upper case.
    EditNome->setUpperCase(true);
    // The field is never shown, so only code can fill it. Its object name lets it be reached by
    // name.
    exame = new QLineEdit(this);
    exame->setObjectName(QStringLiteral("exame"));
    exame->hide();
    DBGrid1->setItemDelegate(new ListraModelo(DBGrid1));
}

void TFrmconsultamodelovideo::complementa(QStringList& condicoes, QVariantMap& parametros) const
{
    // With no exam code, no condition is added, and templates of every exam are listed.
    if (exame->text().isEmpty())
        return;
    condicoes << QStringLiteral("md_exame = :exame");
    parametros.insert(QStringLiteral("exame"), exame->text());
}
