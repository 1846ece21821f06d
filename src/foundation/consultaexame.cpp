/*
 * Builds the exam lookup as one configuration of the shared lookup dialog, plus the detail view
 * that a double click opens. exame() lists the exams of cdexame not marked inactive, ordered and
 * searched by the start of the name. The constructor passes that configuration to TFrmconsulta. On
 * a double click, mostradetalhe takes the current row's EX_CODIGO, builds
 * Tfrmconsultaexamedetalhe, calls carrega with that code and opens the view, or shows a
 * db::DbError that carrega throws. The view copies each field of the cadastro::exame row into a
 * read-only line and the notes into a memo.
 */
#include "foundation/consultaexame.h"

#include "foundation/detalhe.h"
#include "foundation/regras/cadastros.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/texto.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

ConfigConsulta exame()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultaexame");
    c.titulo = QStringLiteral("Consultar Exames");
    c.tabelas = QStringLiteral("cdexame");
    // The coalesce keeps exams whose ex_inativo is null, which a plain <> 'I' would drop.
    c.condicao = QStringLiteral("coalesce(ex_inativo, '') <> 'I'");
    c.ordem = QStringLiteral("ex_nome");
    c.colunas = {{"EX_CODIGO", ""}, {"EX_NOME", ""}, {"EX_CLASSIF", ""}};
    c.buscas = {{QString(), QString(), QStringLiteral("ex_nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("EX_CODIGO");
    c.camponome = QStringLiteral("EX_NOME");
    // An empty field lists every active exam. Because limpaaoativar stays false, returning from
    // the detail view keeps the typed text and the rows. The default Repete button empties the
    // field, which lists everything again.
    c.vazio = TextoVazio::Tudo;
    c.aviso = QStringLiteral("Clique duplo para visualizar mais informações");
    return c;
}

}  // namespace

TFrmconsultaexame::TFrmconsultaexame(QWidget* parent) : TFrmconsulta(exame(), parent) {}

void TFrmconsultaexame::duploclique()
{
    // With no current row the code is empty, so only the warning shows.
    mostradetalhe<Tfrmconsultaexamedetalhe>(QStringLiteral("EX_CODIGO"), QStringLiteral("Selecione o Exame !"));
}

Tfrmconsultaexamedetalhe::Tfrmconsultaexamedetalhe(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmconsultaexamedetalhe"));
    setWindowTitle(QStringLiteral("Detalhes do Exame"));
    // Only a title bar, with no close button, so the view is left through btsair.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* form = new QFormLayout;
    ed_codigo = ui::linha(form, QStringLiteral("Código"), ui::leitura(this, "ed_codigo"));
    ed_descricao = ui::linha(form, QStringLiteral("Descrição"), ui::leitura(this, "ed_descricao"));
    ed_classif = ui::linha(form, QStringLiteral("Classificação AMB"), ui::leitura(this, "ed_classif"));
    ed_classifexame = ui::linha(form, QStringLiteral("Classificação do Exame"), ui::leitura(this, "ed_classifexame"));
    ed_matcoleta = ui::linha(form, QStringLiteral("Material de Coleta"), ui::leitura(this, "ed_matcoleta"));
    ed_tsa = ui::linha(form, QStringLiteral("T.S.A."), ui::leitura(this, "ed_tsa"));
    // "Prev.Entrega" is followed by its unit.
    ed_previsao = ui::linha(form, QStringLiteral("Prev.Entrega"), ui::leitura(this, "ed_previsao"),
                            {new QLabel(QStringLiteral("Dias"), this)}, ui::FimDaLinha::Mola);
    ed_tipo = ui::linha(form, QStringLiteral("Tipo Exame"), ui::leitura(this, "ed_tipo"));
    ed_metodo = ui::linha(form, QStringLiteral("Título do Método"), ui::leitura(this, "ed_metodo"));
    ed_planilha = ui::linha(form, QStringLiteral("Planilha"), ui::leitura(this, "ed_planilha"));
    // mm_obs and btsair go to detalhe::monta with the form; carrega and abertura use them
    // afterwards.
    detalhe::monta(this, form, QStringLiteral("OBSERVAÇÕES SOBRE O EXAME"), mm_obs, btsair);
    resize(560, 480);
}

void Tfrmconsultaexamedetalhe::carrega(const QString& codigo)
{
    // An unknown code leaves every field empty with no error, and the view still opens.
    const std::optional<cadastro::Registro> ex = cadastro::exame(codigo);
    if (!ex)
        return;
    ed_codigo->setText(ex->texto(QStringLiteral("EX_CODIGO")));
    ed_descricao->setText(ex->texto(QStringLiteral("EX_NOME")));
    ed_classif->setText(ex->texto(QStringLiteral("EX_CLASSIF")));
    ed_classifexame->setText(ex->texto(QStringLiteral("EX_CLASSIFEXAME")));
    ed_matcoleta->setText(ex->texto(QStringLiteral("EX_MATCOLETA")));
    ed_tsa->setText(ex->texto(QStringLiteral("EX_TSA")));
    ed_previsao->setText(ex->texto(QStringLiteral("EX_PREVISAO")));
    // The "Tipo Exame" line shows EX_LABTEXTO.
    ed_tipo->setText(ex->texto(QStringLiteral("EX_LABTEXTO")));
    ed_metodo->setText(ex->texto(QStringLiteral("EX_METODO")));
    ed_planilha->setText(ex->texto(QStringLiteral("EX_PLANILHA")));
    ui::setPlainText(mm_obs, ex->texto(QStringLiteral("EX_OBS")));
}

void Tfrmconsultaexamedetalhe::abertura()
{
    // The view opens with the focus on its exit button, not on a read-only field.
    btsair->setFocus();
}
