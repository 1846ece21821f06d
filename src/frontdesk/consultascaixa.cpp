/*
 * Three cashier lookups built on TFrmconsulta, each set up by a ConfigConsulta from the anonymous
 * namespace. The movement-type list is searched by name prefix. The tills list and the movements
 * list turn the search field off and run their own query from a period row that periodocaixa adds.
 * That query is fired by btconsultarClick, which appends a where clause to selecao() and binds the
 * dates as named parameters. The session's administrator flag decides whether other users' rows
 * can be listed. A double click chains the windows: a till opens its movements, and a movement
 * opens its correction and then requeries.
 */
#include "frontdesk/consultascaixa.h"
#include "platform/ui/limite.h"

#include "attendance/camposconsulta.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/botao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Only the exact text "S" makes the user a cashier administrator; any other value restricts both
// lists to the session's own user.
bool administradorcaixa() { return sessao().usadm == QLatin1String("S"); }

ConfigConsulta tiposmovimento()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultatipomovtocaixa");
    c.titulo = QStringLiteral("Consultar Tipos de Movimento do Caixa");
    c.tabelas = QStringLiteral("cdtpmvcx");
    c.ordem = QStringLiteral("tpmvcx_nome");
    c.colunas = {{QStringLiteral("TPMVCX_CODIGO"), QStringLiteral("Código")},
                 {QStringLiteral("TPMVCX_NOME"), QStringLiteral("Descrição")},
                 {QStringLiteral("TPMVCX_DC"), QStringLiteral("D/C")},
                 {QStringLiteral("TPMVCX_CLASSE"), QStringLiteral("Classe Financeira")}};
    c.buscas = {{QString(), QString(), QStringLiteral("tpmvcx_nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("TPMVCX_CODIGO");
    c.camponome = QStringLiteral("TPMVCX_NOME");
    c.vazio = TextoVazio::Tudo;
    c.limpaaoativar = true;
    return c;
}

ConfigConsulta listacaixas()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultacaixas");
    c.titulo = QStringLiteral("Consultar Caixas por Usuário");
    // An inner join, so a till whose user code has no row in cadusu is not listed.
    c.tabelas = QStringLiteral("cdcaixa join cadusu on cdcx_usuario = us_codigo");
    c.colunas = {{QStringLiteral("CDCX_CODIGO"), QStringLiteral("Código")},
                 {QStringLiteral("CDCX_DATA"), QStringLiteral("Data")},
                 {QStringLiteral("CDCX_HORA"), QStringLiteral("Hora")},
                 {QStringLiteral("CDCX_VALOR"), QStringLiteral("Valor Fechamento")},
                 {QStringLiteral("CDCX_USUARIO"), QStringLiteral("Usuário")},
                 {QStringLiteral("US_NOME"), QStringLiteral("Usuário")},
                 {QStringLiteral("CDCX_DATAFECHA"), QStringLiteral("Dt.fechamento")},
                 {QStringLiteral("CDCX_HORAFECHA"), QStringLiteral("Hr.Fechamento")},
                 {QStringLiteral("CDCX_USUARIOFECHA"), QStringLiteral("Usu. Fechou")},
                 {QStringLiteral("CDCX_OBS"), QStringLiteral("Observações")}};
    // The search field is off, and the class empties textoalterado and ativa, so rows appear only
    // when btconsultarClick runs.
    c.campobusca = false;
    c.campocodigo = QStringLiteral("CDCX_CODIGO");
    c.novapesquisa = NovaPesquisa::Fecha;
    return c;
}

ConfigConsulta movimentoscaixa()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultamovtocaixa");
    c.titulo = QStringLiteral("Consultar Movimentação do Caixa");
    // A movement whose type is gone is not listed; one without patient or professional is.
    c.tabelas = QStringLiteral(
        "cdmvcaixa join cdtpmvcx on mvcx_tpmov = tpmvcx_codigo "
        "left join cdpac on mvcx_mat = pc_mat left join cdresp on mvcx_medico = rp_codigo");
    c.colunas = {{QStringLiteral("MVCX_CODIGO"), QStringLiteral("Registro")},
                 {QStringLiteral("MVCX_CAIXA"), QStringLiteral("Caixa")},
                 {QStringLiteral("MVCX_DATA"), QStringLiteral("Data")},
                 {QStringLiteral("MVCX_HORA"), QStringLiteral("Hora")},
                 {QStringLiteral("MVCX_DOCTO"), QStringLiteral("Docto.")},
                 {QStringLiteral("TPMVCX_NOME"), QStringLiteral("Tipo Movimento")},
                 {QStringLiteral("MVCX_HIST"), QStringLiteral("Histórico")},
                 {QStringLiteral("MVCX_VALOR"), QStringLiteral("Valor")},
                 {QStringLiteral("MVCX_DC"), QStringLiteral("D/C")},
                 {QStringLiteral("PC_NOME"), QStringLiteral("Paciente")},
                 {QStringLiteral("RP_NOME"), QStringLiteral("Médico")},
                 {QStringLiteral("MVCX_PARTEMEDICA"), QStringLiteral("Val.Parte médica")},
                 {QStringLiteral("MVCX_USUARIO"), QStringLiteral("Usuário")}};
    c.campobusca = false;
    c.campocodigo = QStringLiteral("MVCX_CODIGO");
    c.novapesquisa = NovaPesquisa::Fecha;
    return c;
}

// The period row of the two lists: "Informe o Período" from "a" to, and their button.
void periodocaixa(QWidget* janela, QVBoxLayout* area, ui::DateField*& inicio, ui::DateField*& fim,
                  QPushButton*& consultar)
{
    inicio = criacampodata(janela, QStringLiteral("ed_dtinicio"));
    fim = criacampodata(janela, QStringLiteral("ed_dtfinal"));
    auto* lp = new QLabel(QStringLiteral("Informe o Período"), janela);
    ui::rotula(lp, inicio);
    auto* la = new QLabel(QStringLiteral("a"), janela);
    ui::rotula(la, fim);
    auto* linha = new QHBoxLayout;
    linha->addWidget(lp);
    linha->addWidget(inicio);
    linha->addWidget(la);
    linha->addWidget(fim);
    consultar = ui::botao(janela, "btconsultar", QStringLiteral("&Consultar"), linha);
    linha->addStretch();
    area->addLayout(linha);
    // Enter in the end date is swallowed and only moves focus to the Consultar button; it does not
    // run the query by itself.
    fim->setSwallowEnter(true);
    QObject::connect(fim, &ui::Edit::enterPressed, consultar, [consultar] { consultar->setFocus(); });
}

}  // namespace

TFrmconsultatipomovtocaixa::TFrmconsultatipomovtocaixa(QWidget* parent) : TFrmconsulta(tiposmovimento(), parent)
{
    // Name prefixes are typed in upper case.
    EditNome->setUpperCase(true);
}

TFrmconsultacaixas::TFrmconsultacaixas(QWidget* parent) : TFrmconsulta(listacaixas(), parent)
{
    periodocaixa(this, areaextra(), ed_dtinicio, ed_dtfinal, btconsultar);
    connect(btconsultar, &QPushButton::clicked, this, &TFrmconsultacaixas::btconsultarClick);
}

void TFrmconsultacaixas::mostrou()
{
    // Both dates start at today, so a first query covers only today's tills.
    ed_dtinicio->setValue(QDate::currentDate());
    ed_dtfinal->setValue(QDate::currentDate());
    ed_dtinicio->setFocus();
}

void TFrmconsultacaixas::btconsultarClick()
{
    // BETWEEN includes both ends: with start and end both today, only today's tills match, and a
    // start after the end matches none.
    QString sql = selecao() + QStringLiteral(" where cdcx_data between :dti and :dtf");
    QVariantMap p{{QStringLiteral("dti"), ed_dtinicio->value()}, {QStringLiteral("dtf"), ed_dtfinal->value()}};
    // Administrators see every user's tills, ordered by code then date. Anybody else gets an extra
    // filter on their own session user code, bound as :us.
    if (administradorcaixa()) {
        sql += QStringLiteral(" order by cdcx_codigo, cdcx_data");
    } else {
        sql += QStringLiteral(" and cdcx_usuario = :us order by cdcx_data");
        p.insert(QStringLiteral("us"), sessao().uscodigo);
    }
    abre(sql, p);
}

void TFrmconsultacaixas::duploclique()
{
    const QString caixa = atual(QStringLiteral("CDCX_CODIGO"));
    // An empty code opens nothing.
    if (caixa.isEmpty())
        return;
    // The till code is written into the opened window's field named "ed_caixa", the hidden field
    // created in TFrmconsultamovtocaixa's constructor.
    abrejanela(QStringLiteral("TFrmconsultamovtocaixa"),
               [&caixa](QDialog& j) { definetexto(j, QStringLiteral("ed_caixa"), caixa); });
}

TFrmconsultamovtocaixa::TFrmconsultamovtocaixa(QWidget* parent) : TFrmconsulta(movimentoscaixa(), parent)
{
    ed_usuario = new ui::Edit(this);
    ed_usuario->setObjectName(QStringLiteral("ed_usuario"));
    // At most three characters, digits only (see aceitasomente below), which matches the
    // three-digit zero padding in ed_usuarioExit.
    ui::limitLength(ed_usuario, 3);
    btcons = ui::botao(this, "btcons", QStringLiteral("&1"));
    lb_usuario = new QLabel(this);
    lb_usuario->setObjectName(QStringLiteral("lb_usuario"));
    auto* lu = new QLabel(QStringLiteral("Usuário"), this);
    ui::rotula(lu, ed_usuario);
    auto* linha = new QHBoxLayout;
    linha->addWidget(lu);
    linha->addWidget(ed_usuario);
    linha->addWidget(btcons);
    linha->addWidget(lb_usuario);
    linha->addStretch();
    areaextra()->addLayout(linha);
    periodocaixa(this, areaextra(), ed_dtinicio, ed_dtfinal, btconsultar);
    ed_caixa = new QLineEdit(this);
    ed_caixa->setObjectName(QStringLiteral("ed_caixa"));
    ed_caixa->hide();
    campos::aceitasomente(ed_usuario, campos::digito);
    connect(btconsultar, &QPushButton::clicked, this, &TFrmconsultamovtocaixa::btconsultarClick);
    connect(ed_usuario, &ui::Edit::exited, this, &TFrmconsultamovtocaixa::ed_usuarioExit);
    connect(btcons, &QPushButton::clicked, this, [this] {
        // Cleared before the user lookup opens, so if it hands nothing back the field is emptied
        // rather than filled with a stale code.
        sessao().retcodigo.clear();
        abrejanela(QStringLiteral("TFrmconsultausuario"));
        ed_usuario->setText(sessao().retcodigo);
        ed_usuario->setFocus();
    });
}

void TFrmconsultamovtocaixa::mostrou()
{
    const Sessao& s = sessao();
    ed_dtinicio->setValue(QDate::currentDate());
    ed_dtfinal->setValue(QDate::currentDate());
    ed_usuario->setText(s.uscodigo);
    lb_usuario->setText(s.usnome);
    // Anybody but an administrator lists his own movements only.
    ed_usuario->setEnabled(administradorcaixa());
    // The user field and its lookup button are enabled only for administrators.
    btcons->setEnabled(administradorcaixa());
    ed_dtinicio->setFocus();
}

void TFrmconsultamovtocaixa::ed_usuarioExit()
{
    // A blank field is left as it is, with no lookup.
    if (ed_usuario->text().trimmed().isEmpty())
        return;
    // The code is padded to three digits, e.g. "7" becomes "007", before it is looked up.
    ed_usuario->setText(zerosesquerda(ed_usuario->text().trimmed(), 3));
    const QVariant nome = db::scalar(DM().bdqhm(), QStringLiteral("select us_nome from cadusu where us_codigo = :cd"),
                                     {{QStringLiteral("cd"), ed_usuario->text()}});
    // When the lookup yields no valid value, the label shows the error and the field is emptied.
    if (!nome.isValid()) {
        lb_usuario->setText(QStringLiteral("Usuário não existe"));
        ed_usuario->clear();
        return;
    }
    lb_usuario->setText(nome.toString().trimmed());
}

void TFrmconsultamovtocaixa::btconsultarClick()
{
    // A non-administrator always queries their own session code, whatever the disabled field
    // shows. An administrator with an empty field binds an empty code.
    const QString usuario = administradorcaixa() ? ed_usuario->text().trimmed() : sessao().uscodigo;
    abre(selecao() + QStringLiteral(" where mvcx_usuario = :us and mvcx_data between :dti and :dtf "
                                    "order by mvcx_caixa, mvcx_data"),
         {{QStringLiteral("us"), usuario},
          {QStringLiteral("dti"), ed_dtinicio->value()},
          {QStringLiteral("dtf"), ed_dtfinal->value()}});
}

void TFrmconsultamovtocaixa::duploclique()
{
    const QString codigo = atual(QStringLiteral("MVCX_CODIGO"));
    if (codigo.isEmpty())
        return;
    // The correction window opens on this register with the register field read-only and its own
    // query button disabled, so it stays on this movement.
    abrejanela(QStringLiteral("Tfrmacertomovtocaixa"), [&codigo](QDialog& j) {
        definetexto(j, QStringLiteral("ed_reg"), codigo);
        somenteleitura(j, QStringLiteral("ed_reg"));
        habilita(j, QStringLiteral("btconsultar"), false);
    });
    // The row index is kept, and the list is requeried to show any correction. The selection is
    // restored only if that index still exists, e.g. row 5 is dropped when only 4 rows come back.
    const int linha = linhaatual();
    btconsultarClick();
    if (linha >= 0 && linha < linhas())
        defineatual(linha);
}
