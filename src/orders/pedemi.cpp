/*
 * A dialog that loads one stored order by its number and prints it on A4. Leaving a non-empty
 * number field, or picking an order through the order search, calls carrega. carrega clears the
 * display, parses the number, reads the order from the stock-room database into m_pedido and fills
 * the labels. btconfirmarClick reloads when the field and m_pedido disagree, reads the Estadia for
 * the order's pront from the bdqhm database when there is one, and hands the report with its
 * captured lines and subtitle to configurarelatorioa4.
 */
#include "orders/pedemi.h"
#include "platform/ui/limite.h"

#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/relatorio.h"
#include "orders/comum.h"
#include "platform/db/query.h"
#include "platform/print/report.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

Tfrmpedidoemissao::Tfrmpedidoemissao(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmpedidoemissao"));
    setWindowTitle(QStringLiteral("Emissão do Pedido"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lay->addLayout(form);
    ed_pedido = new ui::Edit(this);
    ed_pedido->setObjectName(QStringLiteral("ed_pedido"));
    // Order numbers are limited to seven characters in the field.
    ui::limitLength(ed_pedido, 7);
    auto* rp = new QLabel(QStringLiteral("Número do Pedido"), this);
    ui::rotula(rp, ed_pedido);
    form->addRow(rp, ed_pedido);
    ed_ccusto = ui::leitura(this, "ed_ccusto");
    ed_ccusto->setMaximumWidth(60);
    lb_cc = ui::rotulo(this, "lb_cc");
    ui::linha(form, QStringLiteral("Centro de Custo"), ed_ccusto, {{lb_cc, 1}});
    ed_setor = ui::leitura(this, "ed_setor");
    ed_setor->setMaximumWidth(60);
    lb_st = ui::rotulo(this, "lb_st");
    ui::linha(form, QStringLiteral("Setor"), ed_setor, {{lb_st, 1}});
    auto* hd = new QHBoxLayout;
    lb_dt = new QLabel(this);
    lb_dt->setObjectName(QStringLiteral("lb_dt"));
    lb_hora = new QLabel(this);
    lb_hora->setObjectName(QStringLiteral("lb_hora"));
    hd->addWidget(lb_dt);
    hd->addWidget(lb_hora);
    hd->addStretch(1);
    form->addRow(QStringLiteral("Data"), hd);
    lb_usu = new QLabel(this);
    lb_usu->setObjectName(QStringLiteral("lb_usu"));
    form->addRow(QStringLiteral("Usu."), lb_usu);
    auto* botoes = new QHBoxLayout;
    lay->addLayout(botoes);
    btconfirmar = ui::botao(this, "btconfirmar", QStringLiteral("&Confirmar"));
    btconsultar = ui::botao(this, "btconsultar", QStringLiteral("&Consultar Pedidos"));
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    botoes->addWidget(btconfirmar);
    botoes->addWidget(btconsultar);
    botoes->addStretch(1);
    botoes->addWidget(btsair);

    // Leaving an empty field loads nothing and keeps m_pedido and the labels as they were;
    // btconfirmarClick then refuses the empty field itself.
    connect(ed_pedido, &ui::Edit::exited, this, [this] {
        if (!ed_pedido->text().trimmed().isEmpty())
            carrega();
    });
    connect(btconfirmar, &QPushButton::clicked, this, &Tfrmpedidoemissao::btconfirmarClick);
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmpedidoemissao::btconsultarClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::close);
    resize(419, 320);
}

void Tfrmpedidoemissao::abertura()
{
    ed_pedido->setFocus();
}

void Tfrmpedidoemissao::limpa()
{
    // The order is dropped first, so a failed load cannot leave an earlier order behind for
    // btconfirmarClick to print.
    m_pedido.reset();
    for (QLabel* l : {lb_cc, lb_st, lb_dt, lb_hora, lb_usu})
        l->clear();
    ed_setor->clear();
    ed_ccusto->clear();
}

bool Tfrmpedidoemissao::carrega()
{
    // carrega clears everything before parsing, so each failure path below ends with empty labels
    // and no m_pedido.
    limpa();
    const QString texto = ed_pedido->text().trimmed();
    const std::optional<int> numero = leinteiro(texto);
    // The text is not an integer: the field is cleared so the next exit starts from nothing.
    if (!numero) {
        ui::mensagem(inteiroinvalido(texto), ui::MessageKind::Warning, this);
        ed_pedido->clear();
        return false;
    }
    try {
        m_pedido = pedidos::lepedido(DM().bdqrvalmx(), *numero);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return false;
    }
    // No order has that number.
    if (!m_pedido) {
        ui::mensagem(QStringLiteral("Pedido não cadastrado !"), ui::MessageKind::Warning, this);
        ed_pedido->clear();
        return false;
    }
    lb_cc->setText(m_pedido->nomeccusto);
    lb_st->setText(m_pedido->nomesetor);
    lb_dt->setText(text::dateText(m_pedido->data));
    lb_hora->setText(m_pedido->hora);
    lb_usu->setText(m_pedido->usuario);
    ed_setor->setText(m_pedido->setor);
    ed_ccusto->setText(m_pedido->ccusto);
    return true;
}

void Tfrmpedidoemissao::btconfirmarClick()
{
    if (ed_pedido->text().trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("Informe o Pedido "), ui::MessageKind::Warning, this);
        return;
    }
    // A number set by an opener, or typed without leaving the field, is loaded now.
    if (!m_pedido || leinteiro(ed_pedido->text().trimmed()) != std::optional<int>(int(m_pedido->numero))) {
        // A failed reload has already shown its message and cleared m_pedido, so nothing is
        // printed.
        if (!carrega())
            return;
    }
    std::optional<pedidos::Estadia> estadia;
    try {
        // The stay is read only for a non-empty pront. Otherwise estadia stays empty, and
        // linhasimpressao receives std::nullopt.
        if (!m_pedido->pront.isEmpty())
            estadia = pedidos::leestadia(DM().bdqhm(), m_pedido->pront);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    const QStringList linhas = pedidos::linhasimpressao(*m_pedido, estadia);
    const QString subtitulo = pedidos::subtituloimpressao(*m_pedido, ed_pedido->text().trimmed());
    // The session's orientation is set before configurarelatorioa4 receives the report.
    sessao().orientacao = QStringLiteral("R");
    print::Report rel;
    rel.setTitle(QStringLiteral("Emissão do Pedido"));
    // Both callbacks capture their text by value, so the report's content is fixed at this point
    // and does not follow later edits in the window.
    rel.onPageHeader = [subtitulo](print::Canvas& c) {
        cabecalhorelatorio(c, QStringLiteral("Emissão do Pedido"), QString(), subtitulo);
    };
    rel.onPrint = [linhas](print::Canvas& c) {
        // Each stored line is printed and followed by its own line break, one report line per
        // entry.
        for (const QString& l : linhas) {
            c.print(l);
            c.newLine();
        }
    };
    configurarelatorioa4(rel, this);
}

void Tfrmpedidoemissao::btconsultarClick()
{
    // Cleared first, so a code left by an earlier lookup is not mistaken for a choice made in this
    // search.
    sessao().retcodigo.clear();
    executajanela(QStringLiteral("TFrmconsultapedido"), {}, this);
    // The search hands back the order chosen there; nothing chosen leaves the field as it was.
    if (!sessao().retcodigo.isEmpty()) {
        ed_pedido->setText(sessao().retcodigo);
        carrega();
    }
    // Focus returns to the number field whether or not an order was chosen.
    ed_pedido->setFocus();
}
