/*
 * Runs the visit editor in one of two modes, chosen at construction: the clinical evolution, or
 * the procedure editor with an A.S.O. visit tab and fewer documents. The opener fills hidden
 * controls by name. On first show, carrega loads the visit, the patient's notes and the account,
 * keeping the rows as read so the save can write only over them. If the visit cannot be loaded,
 * the window is rejected. Tabs and side panels each load and store their own part of an Evolucao3,
 * and grava collects them, checks the result and writes it. Function keys reach the shortcuts
 * panel through an event filter on every child widget, then go to tecla, which dispatches to
 * printouts, prescriptions, lookups and other windows.
 */
#include "consultation/editacons3.h"
#include "platform/ui/limite.h"

#include "consultation/editacons3/aso.h"
#include "consultation/editacons3/atalhos.h"
#include "consultation/editacons3/atendimento.h"
#include "consultation/editacons3/comum.h"
#include "consultation/editacons3/dados.h"
#include "consultation/editacons3/evolucoes.h"
#include "consultation/editacons3/exames.h"
#include "consultation/editacons3/formularios.h"
#include "consultation/editacons3/historia.h"
#include "consultation/editacons3/laboral.h"
#include "consultation/editacons3/modelo2.h"
#include "consultation/editacons3/secoes.h"
#include "consultation/editcons/asovisita.h"
#include "consultation/notas.h"
#include "consultation/receitaanterior.h"
#include "consultation/regras/evolucao3.h"
#include "consultation/regras/notaspaciente.h"
#include "consultation/requisicoes/evolucaoimpressa.h"
#include "consultation/requisicoes/folhasrequisicao.h"
#include "foundation/janelas.h"
#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "foundation/relatorio.h"
#include "platform/db/query.h"
#include "platform/print/report.h"
#include "platform/text/dates.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/texto.h"
#include "prescriptions/receituario.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

QString Tfrmeditaconsulta3::modelolaboral() { return Abalaboral::modelo(); }

// Without the flag, the window opens in evolution mode.
Tfrmeditaconsulta3::Tfrmeditaconsulta3(QWidget* parent) : Tfrmeditaconsulta3(false, parent) {}

// The procedimento flag is set once here and read by montatela, carrega, the event filter and the
// printouts, so the mode cannot change after construction.
Tfrmeditaconsulta3::Tfrmeditaconsulta3(bool procedimento, QWidget* parent)
    : ui::Janela(parent), m_procedimento(procedimento)
{
    setObjectName(procedimento ? QStringLiteral("frmeditaconsulta") : QStringLiteral("frmeditaconsulta3"));
    setWindowTitle(procedimento ? QStringLiteral("Atualização do Procedimento(consulta)") : QStringLiteral("Evolução"));
    // No close box: the window closes through its buttons only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    montatela();
}

void Tfrmeditaconsulta3::montatela()
{
    auto* raiz = new QVBoxLayout(this);

    // What the opener fills and the window keeps out of sight.
    lb_reg = ui::rotulo(this, "lb_reg");
    lb_mat = ui::rotulo(this, "lb_mat");
    lb_nomepac = ui::rotulo(this, "lb_nomepac");
    QLabel* conv = ui::rotulo(this, "lb_conv");
    // In procedure mode, neither LB_CNPJCONV nor lb_codmedico is created, and lb_codmedico is not
    // assigned here.
    QLabel* cnpj = m_procedimento ? nullptr : ui::rotulo(this, "LB_CNPJCONV");
    lb_email = ui::rotulo(this, "lb_email");
    QLabel* codmedico = m_procedimento ? nullptr : ui::rotulo(this, "lb_codmedico");
    if (codmedico)
        lb_codmedico = codmedico;
    QLabel* img = ui::rotulo(this, "img1");
    // The null check skips the two labels that are not created in procedure mode.
    for (QLabel* l : {lb_reg, lb_mat, lb_nomepac, conv, cnpj, lb_email, codmedico, img})
        if (l)
            l->setVisible(false);
    // Limited to six characters, this field is read by carrega to load the account and copied by
    // grava into ctpc_cdatend.
    ed_cdatend = ui::edit(this, "ed_cdatend", {.maximo = 6});
    ed_cdatend->setVisible(false);
    ed_nomemedico = ui::edit(this, "ed_nomemedico");
    ed_nomemedico->setVisible(false);
    // The stamp is sent to the prescription window and the exam request; ed_receita holds a past
    // prescription fetched with F8 until F2 passes it on.
    ed_carimbo = new QPlainTextEdit(this);
    ed_carimbo->setObjectName(QStringLiteral("ed_carimbo"));
    ed_carimbo->setVisible(false);
    ed_receita = new QPlainTextEdit(this);
    ed_receita->setObjectName(QStringLiteral("ed_receita"));
    ed_receita->setVisible(false);

    auto* cabecalho = new QGridLayout;
    raiz->addLayout(cabecalho);
    auto* lpac = new QLabel(QStringLiteral("Paciente"), this);
    lb_nome = ui::edit(this, "lb_nome");
    lb_nome->setReadOnly(true);
    ui::rotula(lpac, lb_nome);
    auto* ldata = new QLabel(QStringLiteral("Data"), this);
    lb_data = ui::rotulo(this, "lb_data");
    lb_data->setVisible(true);
    auto* lhora = new QLabel(QStringLiteral("Hora"), this);
    lb_hora = ui::rotulo(this, "lb_hora");
    lb_hora->setVisible(true);
    cabecalho->addWidget(lpac, 0, 0);
    cabecalho->addWidget(lb_nome, 0, 1);
    cabecalho->addWidget(ldata, 0, 2);
    cabecalho->addWidget(lb_data, 0, 3);
    cabecalho->addWidget(lhora, 0, 4);
    cabecalho->addWidget(lb_hora, 0, 5);
    cabecalho->setColumnStretch(1, 1);
    Label41 = ui::rotulo(this, "Label41");
    Label41->setVisible(true);
    // When the visit is locked, bloqueia replaces this hint with the lock notice.
    Label41->setText(QStringLiteral("Use a aba evolução modelo I ou evolução modelo II "));
    raiz->addWidget(Label41);

    auto* meio = new QHBoxLayout;
    raiz->addLayout(meio, 1);
    tb_tab = new QTabWidget(this);
    tb_tab->setObjectName(QStringLiteral("tb_tab"));
    meio->addWidget(tb_tab, 1);
    // carrega selects tabs by index, so the order must stay as it is: 0 model I, 1 history, 2
    // personal data, 3 model II.
    secoes = new Abasecoes;
    tb_tab->addTab(secoes, QStringLiteral("Evolução modelo I     "));
    historia = new Abahistoria;
    tb_tab->addTab(historia, QStringLiteral("História Clínica          "));
    dados = new Abadados;
    tb_tab->addTab(dados, QStringLiteral("Dados Pessoais       "));
    modelo2 = new Abamodelo2;
    tb_tab->addTab(modelo2, QStringLiteral("Evolução Modelo II"));
    // Only the procedure editor keeps its A.S.O. tab in asovisita, which carrega, grava and
    // bloqueia then use; the evolution's Abaaso tab is not referenced after this.
    if (m_procedimento) {
        asovisita = new Abaasovisita;
        tb_tab->addTab(asovisita, QStringLiteral("A.S.O."));
    } else {
        tb_tab->addTab(new Abaaso, QStringLiteral("A.S.O."));
    }
    laboral = new Abalaboral;
    tb_tab->addTab(laboral, QStringLiteral("Hist. Laboral"));
    // carrega finds this tab with findChild, so in procedure mode it is simply not there.
    if (!m_procedimento)
        tb_tab->addTab(new Abaexamesrealizados, QStringLiteral("Exames realizados"));

    // Right column: the patient's visits and the shortcuts.
    auto* direita = new QVBoxLayout;
    meio->addLayout(direita);
    // evolucoes stays null in procedure mode, and carrega checks for that.
    if (!m_procedimento) {
        evolucoes = new Painelevolucoes(this);
        direita->addWidget(evolucoes, 1);
    }
    atalhos = new Painelatalhos(this);
    direita->addWidget(atalhos);
    auto* botoesatalho = new Botoesatalho(this);
    direita->addWidget(botoesatalho);
    // The insurer guides: the SP/SADT guide of the visit, previewed, and the guide printing desk.
    auto* BitBtn6 = botoesatalho->findChild<QPushButton*>(QStringLiteral("BitBtn6"));
    // The button is enabled only if that window is available in this installation.
    BitBtn6->setEnabled(janeladisponivel(QStringLiteral("Tfrmguiasadtmedico")));
    connect(BitBtn6, &QPushButton::clicked, this, [this] {
        executajanela(
            QStringLiteral("Tfrmguiasadtmedico"),
            [this](QDialog& j) {
                definetexto(j, QStringLiteral("ed_registro"), lb_reg->text());
                // The procedure editor leaves the guide's own diagnosis and indication.
                if (!m_procedimento) {
                    definetexto(j, QStringLiteral("qrlCIDPrincipal"), atendimento->diagnostico());
                    definetexto(j, QStringLiteral("motivo"), atendimento->nomeprocedimento());
                }
                definetexto(j, QStringLiteral("exames"), secoes->exames());
            },
            this);
    });
    // The F.M.S. sheet of the visit.
    auto* BitBtn5 = botoesatalho->findChild<QPushButton*>(QStringLiteral("BitBtn5"));
    BitBtn5->setEnabled(true);
    connect(BitBtn5, &QPushButton::clicked, this, &Tfrmeditaconsulta3::BitBtn5Click);
    auto* BitBtn9 = botoesatalho->findChild<QPushButton*>(QStringLiteral("BitBtn9"));
    // ajustaprocedimento deletes this button in procedure mode, so its handler runs only in
    // evolution mode, where lb_codmedico exists.
    BitBtn9->setEnabled(janeladisponivel(QStringLiteral("Tfrmguiasclinico")));
    connect(BitBtn9, &QPushButton::clicked, this, [this] {
        executajanela(
            QStringLiteral("Tfrmguiasclinico"),
            [this](QDialog& j) {
                // The convenio, indication and notes fields are deliberately sent empty, so the
                // guide does not keep earlier values.
                const std::pair<const char*, QString> valores[] = {
                    {"ed_medico", lb_codmedico->text()},
                    {"lb_mat", lb_mat->text()},
                    {"ed_nm", lb_nome->text()},
                    {"ed_conv", QString()},
                    {"lb_conv", findChild<QLabel*>(QStringLiteral("lb_conv"))->text()},
                    {"ed_matconv", dados->valor(QStringLiteral("ed_matconv"))},
                    {"ed_dtnas", dados->valor(QStringLiteral("ed_dtnas"))},
                    {"lb_nomepac", lb_nomepac->text()},
                    {"ed_sexo", dados->valor(QStringLiteral("ed_sexo"))},
                    {"ed_ind", QString()},
                    {"ed_obs", QString()}};
                for (const auto& [campo, valor] : valores)
                    definetexto(j, QString::fromLatin1(campo), valor);
            },
            this);
    });

    // Bottom: the visit's particulars and the two ways out.
    auto* baixo = new QHBoxLayout;
    raiz->addLayout(baixo);
    atendimento = new Painelatendimento(this);
    baixo->addWidget(atendimento, 1);
    auto* botoes = new QVBoxLayout;
    btgravar = evolucao3::botao(this, "btgravar", QStringLiteral("&Gravar Alterações"));
    btsair = evolucao3::botao(this, "btsair", QStringLiteral("&Sair"));
    botoes->addWidget(btgravar);
    botoes->addWidget(btsair);
    baixo->addLayout(botoes);

    connect(btgravar, &QPushButton::clicked, this, &Tfrmeditaconsulta3::btgravarClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    // Once the procedure is confirmed, focus moves to the save button, so Enter can save next.
    connect(atendimento, &Painelatendimento::procedimentoconfirmado, this, [this] { btgravar->setFocus(); });
    connect(atalhos, &Painelatalhos::tecla, this, &Tfrmeditaconsulta3::tecla);
    // This must run after every panel exists, because it finds their controls by name.
    if (m_procedimento)
        ajustaprocedimento(botoesatalho);

    // The window sees the function keys first, whichever control has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    evolucao3::ligaformularios(*this);
}

void Tfrmeditaconsulta3::ajustaprocedimento(QWidget* botoesatalho)
{
    // Neither documents, guides, the second certificate nor the A4 request here.
    for (const char* nome : {"BitBtn7", "BitBtn9", "BitBtn18", "BitBtn8"})
        delete botoesatalho->findChild<QPushButton*>(QString::fromLatin1(nome));
    auto* gbdescricao = findChild<QGroupBox*>(QStringLiteral("gbdescricao"));
    gbdescricao->setTitle(QStringLiteral("Detalhe da Consulta"));
    // The accessible name follows the new group title, so screen readers announce "Detalhe da
    // Consulta".
    findChild<QLineEdit*>(QStringLiteral("ed_descricao"))->setAccessibleName(gbdescricao->title());
    findChild<QLineEdit*>(QStringLiteral("lb_procedsus"))->setReadOnly(true);
    ui::limitLength(findChild<QLineEdit*>(QStringLiteral("ed_celular")), 30);
    auto* loctrab = findChild<QWidget*>(QStringLiteral("ed_loctrab"));
    loctrab->setVisible(false);
    // Any label whose buddy is the hidden field is hidden along with it.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy() == loctrab)
            l->setVisible(false);
    auto* btf9 = atalhos->findChild<QPushButton*>(QStringLiteral("btf9"));
    btf9->setVisible(true);
    btf9->setAccessibleName(QStringLiteral("F9 Imagens"));
    auto* grade = qobject_cast<QGridLayout*>(atalhos->layout());
    // The F9 caption goes in row 7 of the shortcuts grid, and the dot-matrix box below it spans
    // both columns.
    grade->addWidget(new QLabel(QStringLiteral("F9 Imagens"), atalhos), 7, 1);
    op_imp = new QCheckBox(QStringLiteral("Matricial "), atalhos);
    op_imp->setObjectName(QStringLiteral("op_imp"));
    // The box starts checked; carrega then applies the session's S or N preset.
    op_imp->setChecked(true);
    grade->addWidget(op_imp, 8, 0, 1, 2);
}

// ---------------------------------------------------------------------------------------------
// Keys

void Tfrmeditaconsulta3::tecla(int tecla)
{
    // Receives the keys the shortcuts panel emits; only F2 to F9 do anything, and other keys are
    // ignored.
    switch (tecla) {
    case Qt::Key_F2:
        btf2Click();
        break;
    case Qt::Key_F3:
        btf3Click();
        break;
    case Qt::Key_F4:
        btf4Click();
        break;
    case Qt::Key_F5:
        btf5Click();
        break;
    case Qt::Key_F6:
        btf6Click();
        break;
    case Qt::Key_F7:
        btf7Click();
        break;
    case Qt::Key_F8:
        btf8Click();
        break;
    case Qt::Key_F9:
        btf9Click();
        break;
    default:
        break;
    }
}

void Tfrmeditaconsulta3::keyPressEvent(QKeyEvent* e)
{
    // Keys the shortcuts panel handles are consumed before the dialog's own processing.
    if (atalhos->pressiona(e->key()))
        return;
    // Only its buttons close the window.
    if (e->key() == Qt::Key_Escape) {
        // Accepting Escape here keeps QDialog from rejecting the window.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Tfrmeditaconsulta3::closeEvent(QCloseEvent* e)
{
    // Not from the title bar either: "&Sair" and the save close it.
    e->ignore();
}

bool Tfrmeditaconsulta3::eventFilter(QObject* o, QEvent* e)
{
    // In the procedure editor a click into a code box empties it, as the users know it.
    if (m_procedimento && e->type() == QEvent::MouseButtonPress &&
        (o->objectName() == QLatin1String("ed_diag1") || o->objectName() == QLatin1String("ed_procedsus"))) {
        // The click is not consumed, so after the box is cleared the press still places the
        // cursor.
        auto* campo = qobject_cast<QLineEdit*>(o);
        if (campo && campo->isEnabled() && !campo->isReadOnly())
            campo->clear();
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Only keys pressed without modifiers are offered to the shortcuts panel, ahead of the
        // focused control; combinations such as Ctrl+C pass through unchanged.
        if (k->modifiers() == Qt::NoModifier && atalhos->pressiona(k->key()))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------------------------------------
// Loading

void Tfrmeditaconsulta3::abertura()
{
    // This guard makes loading run once per window, even if abertura is called again.
    if (m_mostrada)
        return;
    m_mostrada = true;
    FormShow();
}

void Tfrmeditaconsulta3::FormShow()
{
    if (!carrega())
        QTimer::singleShot(0, this, &QDialog::reject);
}

bool Tfrmeditaconsulta3::carrega()
{
    // The leading :: reaches the free function, which the member named modelo2 would otherwise
    // hide.
    const bool m2 = ::modelo2(sessao().emprazao);
    try {
        if (evolucoes)
            evolucoes->abre(lb_mat->text());
        if (auto* feitos = findChild<Abaexamesrealizados*>())
            feitos->abre(lb_mat->text());
        // The dot-matrix box follows the session's preset; any other value leaves it checked.
        if (op_imp && sessao().matricial == QLatin1String("S"))
            op_imp->setChecked(true);
        else if (op_imp && sessao().matricial == QLatin1String("N"))
            op_imp->setChecked(false);

        modelo2->somenteleitura(true);
        tb_tab->setCurrentIndex(0);
        if (m2) {
            tb_tab->setCurrentIndex(3);
            secoes->somenteleitura(true);
            // A view opened without saving stays a view.
            modelo2->somenteleitura(!btgravar->isEnabled());
        }

        // A registry text that is not a number converts to 0.
        const std::optional<Visitaevolucao3> v = levisitaevolucao3(lb_reg->text().trimmed().toInt());
        if (!v) {
            ui::mensagem(QStringLiteral("Consulta não cadastrada !"), ui::MessageKind::Warning, this);
            // Returning false makes FormShow close the window.
            return false;
        }
        // The save compares against and writes over these rows as read; a change made elsewhere in
        // the meantime makes the save raise LinhaAlterada.
        m_lidavisita = v->lida;
        m_lidapaciente = notas::lenotas(lb_mat->text());
        m_lidaconta = lecontaevolucao3(ed_cdatend->text());
        notas::mostranotas(*this, m_lidapaciente);
        // Only evolution mode has this label; it receives the visit's physician for the clinic
        // guide.
        if (lb_codmedico)
            lb_codmedico->setText(v->hp_medico);
        if (m2)
            modelo2->load(*v);
        else
            secoes->load(*v);
        laboral->load(*v);
        atendimento->mostra(v->hp_descricao, v->hp_diag1, v->hp_procedsus, v->hp_tipodoenca == QLatin1String("C"));

        // The visit's date and time are figures: a screen reader says their caption with them.
        lb_data->setAccessibleName(QStringLiteral("Data ") + lb_data->text());
        lb_hora->setAccessibleName(QStringLiteral("Hora ") + lb_hora->text());

        if (asovisita)
            asovisita->load(*v);

        const QDate hoje = text::readDate(sessao().datasis);
        // The procedure editor locks only visits older than 20,000 days: in practice never.
        const bool bloqueio = m_procedimento ? v->hp_status_atend == QLatin1String("4") && hoje.isValid() &&
                                                   v->hp_data.isValid() && hoje > v->hp_data.addDays(20000) &&
                                                   sessao().usadm == QLatin1String("N")
                                             : evolucaobloqueada(v->hp_status_atend, v->hp_data, hoje, sessao().usadm);
        if (bloqueio)
            bloqueia(v->hp_data);
    } catch (const db::DbError& e) {
        // A database error during loading closes the window, just like a missing visit.
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return false;
    }
    return true;
}

void Tfrmeditaconsulta3::bloqueia(const QDate& data)
{
    // Everything becomes read-only and the save is disabled; btgravarClick relies on that disabled
    // button.
    m_bloqueada = true;
    Label41->setText(avisobloqueio(data));
    secoes->somenteleitura(true);
    historia->somenteleitura(true);
    dados->somenteleitura(true);
    modelo2->somenteleitura(true);
    laboral->somenteleitura(true);
    btgravar->setEnabled(false);
    atendimento->bloqueia();
    if (asovisita)
        asovisita->bloqueia();
}

// ---------------------------------------------------------------------------------------------
// Saving

void Tfrmeditaconsulta3::btgravarClick()
{
    // A view opened without saving, or a locked visit, never writes.
    if (!btgravar->isEnabled())
        return;
    // A failed save keeps the window, and what was typed, open.
    if (grava())
        accept();
}

bool Tfrmeditaconsulta3::grava()
{
    // Fields that no tab sets keep the defaults of Evolucao3.
    Evolucao3 e;
    e.hp_registro = lb_reg->text().trimmed().toInt();
    e.hp_mat = lb_mat->text();
    e.hp_descricao = atendimento->descricao();
    e.hp_diag1 = atendimento->diagnostico();
    e.hp_procedsus = atendimento->procedimento();
    e.cronica = atendimento->cronica();
    // All five tabs store their part, both evolution models included, whichever of them is on
    // screen.
    const evolucao3::Aba* abas[] = {secoes, modelo2, laboral, historia, dados};
    for (const evolucao3::Aba* aba : abas)
        aba->store(e);
    e.ctpc_cdatend = ed_cdatend->text();
    if (asovisita)
        asovisita->store(e);
    try {
        // If the check returns a message, the problem is shown and nothing is written.
        if (const std::optional<QString> m = verificaevolucao3(e)) {
            ui::mensagem(*m, ui::MessageKind::Warning, this);
            return false;
        }
        // The rows as loaded are attached only now, after the check, just before writing.
        e.visita = m_lidavisita;
        e.paciente = m_lidapaciente;
        e.conta = m_lidaconta;
        gravaevolucao3(e);
    } catch (const Evolucao3recusada& ex) {
        ui::mensagem(ex.text(), ui::MessageKind::Warning, this);
        return false;
    } catch (const LinhaAlterada& ex) {
        // Saved elsewhere meanwhile: nothing was written and what was typed stays on screen.
        ui::mensagem(ex.text(), ui::MessageKind::Error, this);
        return false;
    } catch (const std::exception&) {
        ui::mensagem(QString::fromUtf8(MSG_EVOLUCAO3_NAO_GRAVADA), ui::MessageKind::Error, this);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Function keys

void Tfrmeditaconsulta3::btf2Click()
{
    // The address parts are joined with spaces in street, district, city, state, postcode order.
    const QString endereco =
        QStringList{dados->valor(QStringLiteral("ed_end")), dados->valor(QStringLiteral("ed_bairro")),
                    dados->valor(QStringLiteral("ed_cidade")), dados->valor(QStringLiteral("ed_uf")),
                    dados->valor(QStringLiteral("ed_cep"))}
            .join(QLatin1Char(' '));
    executajanela(QStringLiteral("Tfrmreceita"), [&](QDialog& j) {
        definetexto(j, QStringLiteral("memo"), ui::plainText(ed_receita));
        definetexto(j, QStringLiteral("lb_email"), dados->valor(QStringLiteral("ed_email")));
        definetexto(j, QStringLiteral("lb_reg"), lb_reg->text());
        definetexto(j, QStringLiteral("ed_pac"), lb_mat->text());
        definetexto(j, QStringLiteral("ed_cpf"), dados->valor(QStringLiteral("ed_cpf")));
        definetexto(j, QStringLiteral("ed_rg"), dados->valor(QStringLiteral("ed_ident")));
        definetexto(j, QStringLiteral("ed_celular"), dados->valor(QStringLiteral("ed_celular")));
        definetexto(j, QStringLiteral("ed_data"), lb_data->text());
        definetexto(j, QStringLiteral("ed_hora"), lb_hora->text());
        definetexto(j, QStringLiteral("ed_nome"), lb_nome->text());
        // The physician's name gets the "Dr(a). " prefix.
        definetexto(j, QStringLiteral("ed_medico"), QStringLiteral("Dr(a). ") + ed_nomemedico->text());
        definetexto(j, QStringLiteral("ed_carimbo"), ui::plainText(ed_carimbo));
        definetexto(j, QStringLiteral("ed_endereco"), endereco);
    });
    // A past prescription is offered once.
    ed_receita->clear();
}

void Tfrmeditaconsulta3::btf3Click()
{
    // Nothing is added when the lookup closes without a choice.
    if (executajanela(QStringLiteral("TFrmconsultaexame")) != QDialog::Accepted || sessao().rettexto.isEmpty())
        return;
    secoes->acrescentaexame(sessao().rettexto);
}

void Tfrmeditaconsulta3::btf4Click()
{
    // The procedure editor prints the requisition of the installation's layout, or nothing.
    if (m_procedimento) {
        const QString layout = requisicoes::requisicaodocodigo(sessao().prm15);
        if (!layout.isEmpty())
            imprimefolha(layout);
        return;
    }
    // One hospital prints the request on a letterhead of its own.
    if (requisicoes::usarequisicaohospital(sessao().emprazao)) {
        imprimefolha(QString::fromLatin1(requisicoes::kRequisicaoHospital));
        return;
    }
    // The exam request on prescription paper.
    sessao().orientacao = QStringLiteral("R");
    Receitaimpressa r;
    r.copia = Copiareceita::Evolucao;
    r.paciente = lb_nomepac->text();
    r.texto = secoes->exames();
    r.carimbo = ui::plainText(ed_carimbo);
    imprimereceita(r, this);
}

void Tfrmeditaconsulta3::btf5Click()
{
    // The SUS guide of the installation's layout; a code without one prints nothing.
    const QString layout = requisicoes::guiasusdocodigo(sessao().prm15);
    if (!layout.isEmpty())
        imprimefolha(layout);
}

void Tfrmeditaconsulta3::imprimefolha(const QString& layout)
{
    try {
        // The page is built from this window's controls, using the section width of the current
        // mode's style.
        requisicoes::Folha f = requisicoes::folhadajanela(*this, estilo().largurasecao);
        // The patient is read afresh: no other patient's row can stand in.
        requisicoes::lepaciente(f, lb_mat->text());
        requisicoes::imprime(layout, f, this);
    } catch (const std::exception& e) {
        ui::mensagem(QString::fromUtf8(e.what()), ui::MessageKind::Error, this);
    }
}

evolucaoimpressa::Estilo Tfrmeditaconsulta3::estilo() const
{
    // The procedure editor and the evolution editor each print in their own style.
    return m_procedimento ? evolucaoimpressa::estiloprocedimento() : evolucaoimpressa::estiloevolucao();
}

// F6, F7 and the F.M.S. button share one printer, differing only in the kind of sheet.
void Tfrmeditaconsulta3::btf6Click() { evolucaoimpressa::imprime(*this, evolucaoimpressa::Historico, estilo()); }

void Tfrmeditaconsulta3::btf7Click() { evolucaoimpressa::imprime(*this, evolucaoimpressa::Atendimento, estilo()); }

void Tfrmeditaconsulta3::BitBtn5Click() { evolucaoimpressa::imprime(*this, evolucaoimpressa::Fms, estilo()); }

// The past prescription goes into the hidden ed_receita, where F2 picks it up.
void Tfrmeditaconsulta3::btf8Click() { trazreceitaanterior(this, lb_mat->text(), ed_receita); }

void Tfrmeditaconsulta3::btf9Click()
{
    // The images window receives the patient's number, name, street, district and phone from the
    // personal-data tab.
    abreimagenspaciente(this, lb_mat->text(), lb_nome->text(), dados->valor(QStringLiteral("ed_end")),
                        dados->valor(QStringLiteral("ed_bairro")), dados->valor(QStringLiteral("ed_fone")));
}
