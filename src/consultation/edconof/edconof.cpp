/*
 * Builds the ophthalmology consultation editor window and runs its reading, saving and hand-offs
 * to other windows. monta builds the button bar, the hidden fields the caller fills, and the five
 * tabs. It also merges the two examination tabs' control maps into m_colunas, so valor() finds any
 * column by its control name. The first call of abertura runs FormShow, which reads the visit
 * named by lb_reg, the physician's stamp and CRM, and the patient's notes, then loads every tab.
 * grava collects every tab's store into one Gravacao, together with what was read, so a change
 * saved elsewhere in the meantime is refused. The other buttons pass current values by control
 * name to registered windows or to the printouts.
 */
#include "consultation/edconof/edconof.h"

#include "consultation/edconof/abas.h"
#include "consultation/edconof/impressaoof.h"
#include "consultation/examesfeitos.h"
#include "consultation/notas.h"
#include "consultation/receitaanterior.h"
#include "consultation/regras/consultaof.h"
#include "consultation/regras/notaspaciente.h"
#include "consultation/requisicoes/evolucaoimpressa.h"
#include "foundation/janelas.h"
#include "foundation/princip.h"
#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/memo.h"
#include "platform/ui/texto.h"
#include "prescriptions/layoutsreceita.h"
#include "prescriptions/regras/layoutsreceita.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QPushButton* of_botao(QWidget* pai, const char* nome, const QString& legenda)
{
    auto* b = ui::botao(pai, nome, legenda);
    // The accessible name is the caption without its mnemonic "&" and outer spaces, so "&Gravar"
    // becomes "Gravar" and "F2 " becomes "F2". The F-key buttons get fuller names later in monta.
    b->setAccessibleName(QString(legenda).remove(QLatin1Char('&')).trimmed());
    return b;
}

QLineEdit* of_oculto(QWidget* pai, const char* nome)
{
    // A hidden hand-over field, named for accessibility by its own object name.
    QLineEdit* e = ui::oculto(pai, nome);
    e->setAccessibleName(QString::fromLatin1(nome));
    return e;
}

}  // namespace

Tfrmeditaconsultaof::Tfrmeditaconsultaof(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmeditaconsultaof"));
    setWindowTitle(QStringLiteral("Edição da Consulta Oftalmológica"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setWindowState(Qt::WindowMaximized);
    monta();
}

Tfrmeditaconsultaof::~Tfrmeditaconsultaof() = default;

void Tfrmeditaconsultaof::monta()
{
    auto* lay = new QVBoxLayout(this);
    // One navigator is shared by the tabs, so Enter moves through the fields of both examination
    // tabs.
    auto* nav = new ui::Navigator(this);

    // Buttons and the legend of the keys.
    auto* barra = new QHBoxLayout;
    btgravar = of_botao(this, "btgravar", QStringLiteral("&Gravar"));
    btsair = of_botao(this, "btsair", QStringLiteral("&Sair"));
    btf2 = of_botao(this, "btf2", QStringLiteral("F2 "));
    btf3 = of_botao(this, "btf3", QStringLiteral("F3"));
    BitBtn4 = of_botao(this, "BitBtn4", QStringLiteral("F4"));
    BitBtn5 = of_botao(this, "BitBtn5", QStringLiteral("F5"));
    btf8 = of_botao(this, "btf8", QStringLiteral("F8"));
    btf9 = of_botao(this, "btf9", QStringLiteral("F9"));
    BitBtn2 = of_botao(this, "BitBtn2", QStringLiteral("&Tabelas"));
    BitBtn1 = of_botao(this, "BitBtn1", QStringLiteral("&Imprimir"));
    const std::pair<QPushButton*, const char*> teclas[] = {{btf2, "F2 Receita"},           {btf3, "F3 Exames"},
                                                           {BitBtn4, "F4 Receita Óculos"}, {BitBtn5, "F5 Evolução"},
                                                           {btf8, "F8 Prescrição"},        {btf9, "F9 Imagens"}};
    for (const auto& [b, legenda] : teclas) {
        b->setAccessibleName(QString::fromUtf8(legenda));
        b->setToolTip(QString::fromUtf8(legenda));
    }
    // The order of the bar: save first, then the F-key buttons, Tabelas, Imprimir, and Sair last.
    for (QPushButton* b : {btgravar, btf2, btf3, BitBtn4, BitBtn5, btf8, btf9, BitBtn2, BitBtn1, btsair})
        barra->addWidget(b);
    barra->addStretch(1);
    lay->addLayout(barra);
    auto* legenda =
        new QLabel(QStringLiteral("F2 Receita   F3 Exames   F4 Receita / Óculos   F5 Evolução   F8 Prescrição   "
                                  "F9 Imagens"),
                   this);
    legenda->setObjectName(QStringLiteral("lb_legenda"));
    lay->addWidget(legenda);

    // The patient line and the hidden fields the desk fills.
    lb_nome = new QLineEdit(this);
    lb_nome->setObjectName(QStringLiteral("lb_nome"));
    lb_nome->setReadOnly(true);
    lb_nome->setAccessibleName(QStringLiteral("Paciente"));
    // The patient line uses a fixed-pitch font.
    QFont fixa(QStringLiteral("Courier New"));
    fixa.setStyleHint(QFont::TypeWriter);
    lb_nome->setFont(fixa);
    lay->addWidget(lb_nome);
    lb_reg = of_oculto(this, "lb_reg");
    lb_mat = of_oculto(this, "lb_mat");
    lb_data = of_oculto(this, "lb_data");
    lb_hora = of_oculto(this, "lb_hora");
    lb_conv = of_oculto(this, "lb_conv");
    ed_nome = of_oculto(this, "ed_nome");
    ed_nomemedico = of_oculto(this, "ed_nomemedico");
    ed_medico = of_oculto(this, "ed_medico");
    // Two hidden boxes: mm holds the physician's stamp read in FormShow, and ed_receita the
    // receipt text that F2 sends on.
    mm = new QPlainTextEdit(this);
    mm->setObjectName(QStringLiteral("mm"));
    mm->hide();
    ed_receita = new QPlainTextEdit(this);
    ed_receita->setObjectName(QStringLiteral("ed_receita"));
    ed_receita->hide();

    pg = new QTabWidget(this);
    pg->setObjectName(QStringLiteral("pg"));
    lay->addWidget(pg, 1);

    // The tabs; the window finds every examination column by its control's name.
    auto* rolagem = new QScrollArea(pg);
    // Only the long clinical tab scrolls; widgetResizable lets it take the scroll area's width.
    rolagem->setWidgetResizable(true);
    m_clinico = new editaof::Abaclinico(nav, rolagem);
    rolagem->setWidget(m_clinico);
    pg->addTab(rolagem, QStringLiteral("Atendimento Clínico"));
    m_ortoptico = new editaof::Abaortoptico(nav, pg);
    pg->addTab(m_ortoptico, QStringLiteral("Atendimento Ortóptico"));
    m_historia = new editaof::Abahistoria(pg);
    pg->addTab(m_historia, QStringLiteral("História Clínica"));
    m_dados = new editaof::Abadados(pg);
    pg->addTab(m_dados, QStringLiteral("Dados Pessoais"));
    m_exames = new editaof::Abaexames(lb_mat, nav, pg);
    pg->addTab(m_exames, QStringLiteral("Exames"));
    // load and store visit the tabs in this order.
    m_abas = {m_clinico, m_ortoptico, m_historia, m_dados, m_exames};
    // On a control name shared by both tabs, the orthoptic tab's entry is the one kept.
    for (const editaof::Abacolunas* aba :
         {static_cast<editaof::Abacolunas*>(m_clinico), static_cast<editaof::Abacolunas*>(m_ortoptico)})
        m_colunas.insert(aba->colunas());

    // Enter in four fields jumps past the ones beside them; "Medicação/Observações" takes no line
    // breaks, Enter leaves it for "Anamnese".
    const auto col = [this](const char* n) { return m_colunas.value(QString::fromLatin1(n)); };
    // col gives nullptr for a name neither examination tab has.
    nav->jump(col("ed_historia"), col("ed_ac_so_od"));
    nav->jump(col("ed_ac_co_oe"), col("ed_oculos_od"));
    nav->jump(col("ed_oculos_oe"), col("ed_dp"));
    nav->add(col("ed_medicacao"), ui::Navigator::EnterOnly);
    nav->jump(col("ed_medicacao"), col("ed_anamnese"));

    connect(btgravar, &QPushButton::clicked, this, &Tfrmeditaconsultaof::btgravarClick);
    // "Sair" discards the window without saving.
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btf2, &QPushButton::clicked, this, &Tfrmeditaconsultaof::btf2Click);
    connect(btf3, &QPushButton::clicked, this, &Tfrmeditaconsultaof::btf3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tfrmeditaconsultaof::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &Tfrmeditaconsultaof::BitBtn5Click);
    connect(btf8, &QPushButton::clicked, this, &Tfrmeditaconsultaof::btf8Click);
    connect(btf9, &QPushButton::clicked, this, &Tfrmeditaconsultaof::btf9Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmeditaconsultaof::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmeditaconsultaof::BitBtn1Click);

    // Windows built elsewhere light their buttons once they are registered.
    const std::pair<QPushButton*, const char*> janelas[] = {
        {btf2, "Tfrmreceita"},           {btf3, "TFrmconsultaexame"}, {BitBtn4, "Tfrmreceitaoftalmo1"},
        {btf8, "Tfrmreceitavisualizar"}, {btf9, "Tfrmimagens"},       {BitBtn2, "TFrmconsultatabelaexternausuario"}};
    // A button stays disabled until its window's class is registered. Gravar, Sair, F5 and
    // Imprimir are not affected by this step.
    for (const auto& [b, classe] : janelas)
        b->setEnabled(janeladisponivel(QString::fromLatin1(classe)));
}

void Tfrmeditaconsultaof::abertura()
{
    // FormShow runs only on the first call, so later calls do not reload the visit over what was
    // typed.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void Tfrmeditaconsultaof::keyPressEvent(QKeyEvent* e)
{
    // Only these four keys are mapped; F4 and F5 act by their buttons alone.
    const std::pair<int, QPushButton*> teclas[] = {{Qt::Key_F2, btf2},
                                                   {Qt::Key_F3, btf3},
                                                   {Qt::Key_F8, btf8},
                                                   {Qt::Key_F9, btf9}};
    for (const auto& [tecla, botao] : teclas)
        if (e->key() == tecla) {
            // A key whose button is disabled is swallowed without acting.
            if (botao->isEnabled())
                botao->click();
            return;
        }
    // Escape would close the window and lose what was typed; "&Sair" says how to leave.
    if (e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}

void Tfrmeditaconsultaof::FormShow()
{
    std::optional<QVariantMap> v;
    QString carimbo;
    try {
        bool ok = false;
        // lb_reg must hold a whole number; any other text skips the read and is treated as a visit
        // that does not exist.
        const int reg = lb_reg->text().trimmed().toInt(&ok);
        if (ok)
            v = consultaof::levisita(reg);
        if (v) {
            carimbo = consultaof::carimbomedico(ed_medico->text());
            m_crm = consultaof::linhacrm(ed_medico->text());
        }
    } catch (const std::exception&) {
        // Any error while reading counts as "not found", and the stamp and CRM are read only for a
        // visit that was found.
        v.reset();
    }
    if (!v) {
        ui::mensagem(QStringLiteral("Consulta não cadastrada !"), ui::MessageKind::Warning, this);
        btgravar->setEnabled(false);
        // The close is queued for after the current event, not done while the window is still
        // being shown. Disabling Gravar first keeps grava from saving in the meantime.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    m_visita = *v;
    // What was read is kept, so grava can send it with the save and a change made elsewhere in the
    // meantime can be detected.
    m_lidavisita = consultaof::lidavisita(m_visita);
    try {
        m_lidapaciente = notas::lenotas(lb_mat->text());
        notas::mostranotas(*this, m_lidapaciente);
    } catch (const db::DbError&) {
        // Unread notes are never written over: the save is refused.
        btgravar->setEnabled(false);
    }
    ui::setPlainText(mm, carimbo);
    // Every tab loads from the same visit map.
    for (editaof::Aba* aba : m_abas)
        aba->load(m_visita);
}

QString Tfrmeditaconsultaof::valor(const QString& controle) const
{
    // Examination columns are looked up first, then any descendant by object name, which covers
    // the personal-data fields and the hidden fields. An unknown name gives an empty string.
    QWidget* w = m_colunas.value(controle);
    if (!w)
        w = findChild<QWidget*>(controle);
    return editaof::valor(w);
}

bool Tfrmeditaconsultaof::grava()
{
    // The history view shows a past visit; it never writes.
    if (!btgravar->isEnabled() || m_visita.isEmpty())
        return false;
    consultaof::Gravacao g;
    // FormShow already required lb_reg to be a number, so this conversion does not hit the failure
    // case, where toInt gives 0.
    g.registro = lb_reg->text().trimmed().toInt();
    g.mat = lb_mat->text();
    g.usuario = sessao().uscodigo;
    // The tabs store before the server time is read, so all the typed values are collected first.
    for (const editaof::Aba* aba : m_abas)
        aba->store(g);
    try {
        // The server time is read inside the try, so failing to get it is reported as a save that
        // did not happen.
        g.hora = horaservidor();
        g.visita = m_lidavisita;
        g.paciente = m_lidapaciente;
        consultaof::grava(g);
    } catch (const LinhaAlterada& e) {
        // Saved elsewhere meanwhile: nothing was written and what was typed stays on screen.
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return false;
    } catch (const std::exception&) {
        ui::mensagem(QString::fromUtf8(consultaof::MSG_CONSULTAOF_NAO_GRAVADA), ui::MessageKind::Error, this);
        return false;
    }
    return true;
}

void Tfrmeditaconsultaof::btgravarClick()
{
    // A failed save keeps the window and what was typed, so the physician can try again.
    if (grava())
        accept();
}

// ---------------------------------------------------------------------------------------------
// Buttons and keys

void Tfrmeditaconsultaof::btf2Click()
{
    // The five parts are joined with single spaces, and an empty part leaves a double space. For
    // example, "Rua A", "", "Recife", "PE", "" gives "Rua A  Recife PE " with a trailing space.
    const QString endereco =
        QStringList{valor(QStringLiteral("ed_end")), valor(QStringLiteral("ed_bairro")),
                    valor(QStringLiteral("ed_cidade")), valor(QStringLiteral("ed_uf")), valor(QStringLiteral("ed_cep"))}
            .join(QLatin1Char(' '));
    executajanela(QStringLiteral("Tfrmreceita"), [&](QDialog& j) {
        definetexto(j, QStringLiteral("memo"), ui::plainText(ed_receita));
        definetexto(j, QStringLiteral("lb_email"), valor(QStringLiteral("ed_email")));
        definetexto(j, QStringLiteral("lb_reg"), lb_reg->text());
        definetexto(j, QStringLiteral("ed_pac"), lb_mat->text());
        definetexto(j, QStringLiteral("ed_cpf"), valor(QStringLiteral("ed_cpf")));
        definetexto(j, QStringLiteral("ed_rg"), valor(QStringLiteral("ed_ident")));
        definetexto(j, QStringLiteral("ed_data"), lb_data->text());
        definetexto(j, QStringLiteral("ed_hora"), lb_hora->text());
        definetexto(j, QStringLiteral("ed_nome"), lb_nome->text());
        // The doctor's name is sent with the "Dr(a). " prefix.
        definetexto(j, QStringLiteral("ed_medico"), QStringLiteral("Dr(a). ") + ed_nomemedico->text());
        definetexto(j, QStringLiteral("ed_crm"), m_crm);
        definetexto(j, QStringLiteral("ed_carimbo"), ui::plainText(mm));
        definetexto(j, QStringLiteral("ed_endereco"), endereco);
    });
}

void Tfrmeditaconsultaof::btf3Click() { executajanela(QStringLiteral("TFrmconsultaexame"), {}, this); }

void Tfrmeditaconsultaof::BitBtn4Click()
{
    // The stamp is split into lines; rc1 to rc4 get the first four, and value(i) gives an empty
    // string when there are fewer lines.
    const QStringList carimbo = layoutreceita::linhascarimbo(ui::plainText(mm));
    executajanela(
        QStringLiteral("Tfrmreceitaoftalmo1"),
        [&](QDialog& j) {
            definetexto(j, QStringLiteral("rc_paciente"), ed_nome->text());
            definetexto(j, QStringLiteral("obs"), valor(QStringLiteral("ed_medicacao")));
            for (int i = 0; i < 4; ++i)
                definetexto(j, QStringLiteral("rc%1").arg(i + 1), carimbo.value(i));
            definetexto(j, QStringLiteral("adicao"), valor(QStringLiteral("ed_rec_oculos_adicao")));
            definetexto(j, QStringLiteral("odesf"), valor(QStringLiteral("ed_rec_oculos_od")));
            definetexto(j, QStringLiteral("oeesf"), valor(QStringLiteral("ed_rec_oculos_oe")));
            definetexto(j, QStringLiteral("odcil"), valor(QStringLiteral("ed_rec_oculos_odcil")));
            definetexto(j, QStringLiteral("oecil"), valor(QStringLiteral("ed_rec_oculos_oecil")));
            definetexto(j, QStringLiteral("odeixo"), valor(QStringLiteral("ed_rec_oculos_odeixo")));
            definetexto(j, QStringLiteral("oeeixo"), valor(QStringLiteral("ed_rec_oculos_oeeixo")));
            definetexto(j, QStringLiteral("rc_data"), linhadatareceita());
        },
        this);
}

void Tfrmeditaconsultaof::BitBtn5Click()
{
    // The patient's visit history for the period the desk shows, under a header in regular letters.
    evolucaoimpressa::Estilo estilo = evolucaoimpressa::estiloevolucao();
    // The style is a copy, so turning off the bold header affects only this printout.
    estilo.cabecalhonegrito = false;
    evolucaoimpressa::imprime(*this, evolucaoimpressa::Historico, estilo);
}

// Hands the patient's number and the hidden receipt box to trazreceitaanterior.
void Tfrmeditaconsultaof::btf8Click() { trazreceitaanterior(this, lb_mat->text(), ed_receita); }

void Tfrmeditaconsultaof::btf9Click()
{
    abreimagenspaciente(this, lb_mat->text(), lb_nome->text(), valor(QStringLiteral("ed_end")),
                        valor(QStringLiteral("ed_bairro")), valor(QStringLiteral("ed_fone")));
}

void Tfrmeditaconsultaof::BitBtn2Click()
{
    executajanela(QStringLiteral("TFrmconsultatabelaexternausuario"), {}, this);
}

void Tfrmeditaconsultaof::BitBtn1Click()
{
    Fichaconsultaof f;
    // The sheet gets every listed column under its control name, whether or not the control was
    // found; a missing control gives an empty string.
    for (const consultaof::Coluna& c : consultaof::colunas())
        f.valores.insert(QString::fromLatin1(c.controle), valor(QString::fromLatin1(c.controle)));
    for (const char* n : {"ed_end", "ed_cidade", "ed_mae", "ed_dtnas", "ed_bairro", "ed_fone", "ed_ecivil", "ed_cep",
                          "ed_uf", "ed_cor", "lb_conv", "ed_nomemedico"})
        f.valores.insert(QString::fromLatin1(n), valor(QString::fromLatin1(n)));
    QStringList marcados;
    // The referrals marked "X" are collected in the order encaminhamentos() lists them, then
    // turned into a single line.
    for (const consultaof::Encaminhamento& e : consultaof::encaminhamentos())
        if (valor(QString::fromLatin1(e.controle)) == QLatin1String("X"))
            marcados << QString::fromLatin1(e.controle);
    f.encaminhamento = consultaof::linhaencaminhamento(marcados);
    // The visit's own fields come from the map read in FormShow, not from the screen.
    f.mat = m_visita.value(QStringLiteral("hp_mat")).toString();
    f.data = text::dateText(m_visita.value(QStringLiteral("hp_data")).toDate());
    f.hora = m_visita.value(QStringLiteral("hp_hora")).toString();
    f.requisicao = m_visita.value(QStringLiteral("hp_requisicao")).toString();
    f.usuario = m_visita.value(QStringLiteral("hp_usuario")).toString();
    try {
        // The name is the registry's, of the visit's own patient.
        f.nome = consultaof::lepaciente(lb_mat->text()).value(QStringLiteral("pc_nome")).toString();
        imprimeconsultaof(f, this);
    } catch (const std::exception& e) {
        ui::mensagem(QString::fromUtf8(e.what()), ui::MessageKind::Error, this);
    }
}

// The rows of the exams tab's last query; the list is empty until a query succeeds.
const QList<QVariantMap>& Tfrmeditaconsultaof::exames() const { return m_exames->exames(); }
