/*
 * Builds the insurer lookup as one configuration of the shared lookup dialog, plus the detail view
 * that a double click opens. conv() describes the rows (insurers of cdconv not marked inactive,
 * ordered and searched by the start of the name), and the constructor hands that description to
 * TFrmconsulta. On a double click, mostradetalhe reads the current row's CV_CODIGO, builds
 * Tfrmconsultaconvdetalhe, calls carrega with that code and then opens the view. A db::DbError
 * thrown by carrega is shown instead, and the view does not open.
 */
#include "foundation/consultaconv.h"

#include "foundation/detalhe.h"
#include "foundation/funcoesestacao.h"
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

ConfigConsulta conv()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultaconv");
    c.titulo = QStringLiteral("Consultar Convênios");
    c.tabelas = QStringLiteral("cdconv");
    // The coalesce keeps insurers whose cv_inativo is null: a plain null <> 'I' is unknown in SQL
    // and would drop them.
    c.condicao = QStringLiteral("coalesce(cv_inativo, '') <> 'I'");
    c.ordem = QStringLiteral("cv_nome");
    // An empty title makes the header the field name.
    c.colunas = {{"CV_CODIGO", ""},
                 {"CV_NOME", ""},
                 {"CV_ANS", ""},
                 {"CV_CONTATO", ""},
                 {"CV_FONE", ""},
                 {"CV_VALOR", "Valor Normal"},
                 {"CV_VALOREXTRA", "Val.Especial"},
                 {"CV_TABMED", ""},
                 {"CV_TABMEDIND", ""},
                 {"CV_TABMAT", ""},
                 {"CV_TABMATIND", ""},
                 {"CV_TABEXM", ""},
                 {"CV_TABEXMIND", ""},
                 {"CV_TABTAX", ""},
                 {"CV_TABTAXIND", ""},
                 {"CV_TABPRF", ""},
                 {"CV_TABPRFIND", ""},
                 {"CV_TABNUT", ""}};
    // The one search column. Inicio compares with STARTING WITH, which can use the index on
    // cv_nome.
    c.buscas = {{QString(), QString(), QStringLiteral("cv_nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("CV_CODIGO");
    c.camponome = QStringLiteral("CV_NOME");
    // With an empty field every active insurer is listed. Each activation, including the return
    // from the detail view, empties the field and so lists them all again.
    c.vazio = TextoVazio::Tudo;
    c.limpaaoativar = true;
    c.aviso = QStringLiteral("Clique duplo para visualizar mais informações");
    return c;
}

}  // namespace

TFrmconsultaconv::TFrmconsultaconv(QWidget* parent) : TFrmconsulta(conv(), parent) {}

void TFrmconsultaconv::duploclique()
{
    // With no current row the code reads empty, so the warning is shown and no view is built.
    mostradetalhe<Tfrmconsultaconvdetalhe>(QStringLiteral("CV_CODIGO"), QStringLiteral("Selecione o Convênio !"));
}

Tfrmconsultaconvdetalhe::Tfrmconsultaconvdetalhe(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmconsultaconvdetalhe"));
    setWindowTitle(QStringLiteral("Detalhes do Convênio"));
    // Only a title bar, with no close button, so the view is left through btsair.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* form = new QFormLayout;
    ed_codigo = ui::linha(form, QStringLiteral("Código"), ui::leitura(this, "ed_codigo"));
    ed_descricao = ui::linha(form, QStringLiteral("Descrição"), ui::leitura(this, "ed_descricao"));
    ed_validade = ui::linha(form, QStringLiteral("Validade da Consulta(dias)"), ui::leitura(this, "ed_validade"));
    ed_valor = ui::linha(form, QStringLiteral("Valor da Consulta"), ui::leitura(this, "ed_valor"));
    ed_urgencia = ui::linha(form, QStringLiteral("Valor de Urgencia"), ui::leitura(this, "ed_urgencia"));
    // mm_obs and btsair go to detalhe::monta with the form; carrega and abertura use them once the
    // constructor is done.
    detalhe::monta(this, form, QStringLiteral("OBSERVAÇÕES SOBRE O CONVÊNIO"), mm_obs, btsair);
    resize(520, 420);
}

void Tfrmconsultaconvdetalhe::carrega(const QString& codigo)
{
    // With no row for the code the fields stay empty and no error is raised; mostradetalhe still
    // opens the view.
    const std::optional<cadastro::Registro> cv = cadastro::convenio(codigo);
    if (!cv)
        return;
    ed_codigo->setText(cv->texto(QStringLiteral("CV_CODIGO")));
    ed_descricao->setText(cv->texto(QStringLiteral("CV_NOME")));
    ed_validade->setText(cv->texto(QStringLiteral("CV_VALIDCONS")));
    ed_valor->setText(escrevenumero(cv->numero(QStringLiteral("CV_VALOR")), 2, true));
    // The value is padded on the left to 11 characters, so a 6-character number gets 5 leading
    // blanks, and the hour range follows it.
    ed_urgencia->setText(escrevenumero(cv->numero(QStringLiteral("CV_VALOREXTRA")), 2, true).rightJustified(11) +
                         QStringLiteral(" das: ") + cv->texto(QStringLiteral("CV_HORAINICIAL")) +
                         QStringLiteral(" a ") + cv->texto(QStringLiteral("CV_HORAFINAL")));
    ui::setPlainText(mm_obs, cv->texto(QStringLiteral("CV_OBS")));
}

void Tfrmconsultaconvdetalhe::abertura()
{
    // The view opens with the focus on its exit button rather than on the first read-only field.
    btsair->setFocus();
}
