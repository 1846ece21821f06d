/*
 * Edits one surgery booking. When the hidden ed_reg field is empty it makes a new one; otherwise
 * it loads the booking that ed_reg names, in the mode held by the hidden ed_fazer ("A" alter, "C"
 * confirm, "F" close), so a caller sets both before the window first opens. The constructor builds
 * every control and hides the times, room, character, anaesthesia, size, contamination and team
 * groups, which FormShow reveals only in confirm or close mode. Exit handlers pad typed codes,
 * look them up and fill the read-only labels beside them. Saving gathers every control into a
 * Cirurgia, checks it and hands it to gravacirurgia together with the record kept in m_lida.
 */
#include "inpatients/cirurgia/cadcirurgia.h"

#include "foundation/janelas.h"
#include "foundation/princip.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/regras/validadores.h"
#include "inpatients/regras/cirurgia.h"
#include "inpatients/regras/movimentos.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/texto.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>
#include <tuple>

namespace {

// The codes of a radio group, in the order of its buttons.
const char* const kCirAnestesias[6] = {"G", "L", "P", "R", "S", "B"};
// Index i matches op_p[i], so "Médio" (index 1) is stored as "M"; btgravarClick and FormShow both
// map through this table.
const char* const kCirPortes[3] = {"P", "M", "G"};
// Two-letter codes matched to op_pot[i], so "Infectada" (index 2) is stored as "IN".
const char* const kCirContaminacoes[3] = {"LP", "CT", "IN"};

}  // namespace

// Builds the whole form but reads no booking; the only outside checks here are janeladisponivel
// calls that enable or disable the search buttons.
Tfrmcadcirurgia::Tfrmcadcirurgia(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmcadcirurgia"));
    setWindowTitle(QStringLiteral("Agendamento de Cirurgias"));
    // CustomizeWindowHint with only WindowTitleHint leaves the frame without a close button, so
    // the window ends only through Sair, which rejects, or through a successful save, which
    // accepts.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* raiz = new QVBoxLayout(this);
    // One validator is shared by every numeric field; parented to the window, it lives as long as
    // the edits that use it.
    auto* digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);

    auto* barra = new QHBoxLayout;
    btgravar = ui::botao(this, "btgravar", QStringLiteral("&Gravar"));
    btinc = ui::botao(this, "btinc", QStringLiteral("&Incluir Paciente"));
    btlimpar = ui::botao(this, "btlimpar", QStringLiteral("&Limpar"));
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    // Starts with no caption; contahoras writes into it the text returned by contahora for the
    // booked date and hour.
    bt = ui::botao(this, "bt", QString());
    bt->setAccessibleName(QStringLiteral("Cirurgias na mesma hora"));
    bt->setMinimumWidth(140);
    for (QPushButton* b : {btgravar, btinc, btlimpar, btsair, bt})
        barra->addWidget(b);
    barra->addStretch();
    raiz->addLayout(barra);

    prt = new QGroupBox(QStringLiteral("Identificação do Paciente"), this);
    prt->setObjectName(QStringLiteral("prt"));
    auto* pg = new QGridLayout(prt);
    // Grey background marks the code field, which is cleared on click (see the clicked connection
    // below) so a new code can be typed.
    ed_codigo = ui::edit(this, "ed_codigo", {.maximo = 6, .validador = digitos});
    QPalette cinza = ed_codigo->palette();
    cinza.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    ed_codigo->setPalette(cinza);
    SpeedButton3 = ui::botao(this, "SpeedButton3", QStringLiteral("&1"));
    SpeedButton3->setAccessibleName(QStringLiteral("Pesquisar paciente"));
    ed_nome = ui::edit(this, "ed_nome", {.maximo = 35});
    ed_nome->setUpperCase(true);
    ed_nome->setMinimumWidth(280);
    ed_data = new ui::DateField(this);
    ed_data->setObjectName(QStringLiteral("ed_data"));
    ed_hora = new ui::TimeField(this);
    ed_hora->setObjectName(QStringLiteral("ed_hora"));
    ed_dtnasc = new ui::DateField(this);
    ed_dtnasc->setObjectName(QStringLiteral("ed_dtnasc"));
    ed_fone = ui::edit(this, "ed_fone", {.maximo = 20});
    pg->addWidget(ui::legenda(this, QStringLiteral("Paciente"), ed_codigo), 0, 0);
    pg->addWidget(ed_codigo, 0, 1);
    pg->addWidget(SpeedButton3, 0, 2);
    pg->addWidget(ui::legenda(this, QStringLiteral("Nome"), ed_nome), 0, 3);
    pg->addWidget(ed_nome, 0, 4, 1, 3);
    pg->addWidget(ui::legenda(this, QStringLiteral("Dt.Cirurgia"), ed_data), 1, 0);
    pg->addWidget(ed_data, 1, 1);
    pg->addWidget(ui::legenda(this, QStringLiteral("Hora"), ed_hora), 1, 3);
    pg->addWidget(ed_hora, 1, 4);
    pg->addWidget(ui::legenda(this, QStringLiteral("Dt. Nascto"), ed_dtnasc), 2, 0);
    pg->addWidget(ed_dtnasc, 2, 1);
    pg->addWidget(ui::legenda(this, QStringLiteral("Telefone"), ed_fone), 2, 3);
    pg->addWidget(ed_fone, 2, 4, 1, 3);
    raiz->addWidget(prt);

    auto* dados = new QGroupBox(QStringLiteral("Dados da Cirurgia"), this);
    auto* dg = new QGridLayout(dados);
    // Holds references to the member pointers, so assigning c.campo, c.botao and c.rotulo in the
    // loop sets the window's own members; each row is a code field, its search button and its
    // read-only name label.
    struct Codigo {
        ui::Edit*& campo;
        const char* nome;
        int largura;
        bool digitos;
        QPushButton*& botao;
        const char* nomebotao;
        const char* legenda;
        ui::Edit*& rotulo;
        const char* nomerotulo;
        const char* texto;
    };
    // The order of this table is the order of the grid rows.
    const Codigo codigos[] = {
        {ed_conv, "ed_conv", 2, true, pesqconv, "pesqconv", "&2", lb_conv, "lb_conv", "Convênio"},
        {ed_proced, "ed_proced", 4, true, pesqproced, "pesqproced", "&4", lb_proced, "lb_proced",
         "Procedimento principal"},
        {ed_medico, "ed_medico", 4, true, pesqmedico, "pesqmedico", "&3", lb_medico, "lb_medico", "Cirurgião "},
        {ed_proced2, "ed_proced2", 4, true, sp, "sp", "&5", lb_proced2, "lb_proced2", "Procedimento secundário"},
        // As wide as the stored CID-10 code.
        {ed_diag1, "ed_diag1", 6, false, SpeedButton2, "SpeedButton2", "&7", lb_diag, "lb_diag", "CID-10"},
        {ed_anest, "ed_anest", 4, true, SpeedButton4, "SpeedButton4", "&6", lb_anest, "lb_anest", "Anestesista"},
        {ed_acomod, "ed_acomod", 3, true, SpeedButton5, "SpeedButton5", "&8", lb_acomod, "lb_acomod",
         "Acomodação do Paciente"},
    };
    int linha = 0;
    for (const Codigo& c : codigos) {
        // largura becomes the maximum length. The CID-10 row alone takes no digit validator, since
        // its codes hold letters.
        c.campo = ui::edit(this, c.nome, {.maximo = c.largura, .validador = c.digitos ? digitos : nullptr});
        c.botao = ui::botao(this, c.nomebotao, QString::fromLatin1(c.legenda));
        c.botao->setAccessibleName(QStringLiteral("Pesquisar ") + QString::fromUtf8(c.texto).trimmed());
        // The label edits only show what a lookup found; they are read-only and disabled so the
        // user never types into them.
        c.rotulo = ui::edit(this, c.nomerotulo,
                            {.leitura = true, .larguraMinima = 260, .acessivel = QString::fromUtf8(c.texto).trimmed()});
        c.rotulo->setEnabled(false);
        dg->addWidget(ui::legenda(this, QString::fromUtf8(c.texto), c.campo), linha, 0);
        dg->addWidget(c.campo, linha, 1);
        dg->addWidget(c.botao, linha, 2);
        dg->addWidget(c.rotulo, linha, 3);
        ++linha;
    }
    ed_diag1->setUpperCase(true);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(70);
    ui::limitLength(Memo1, 130);
    dg->addWidget(ui::legenda(this, QStringLiteral("Observações"), Memo1), linha, 0);
    dg->addWidget(Memo1, linha, 1, 1, 3);
    ++linha;
    auto* pares = new QHBoxLayout;
    // Same reference trick as Codigo: the loop assigns the yes/no radio members through these
    // references.
    struct Par {
        const char* titulo;
        QRadioButton*& sim;
        const char* nomesim;
        QRadioButton*& nao;
        const char* nomenao;
    };
    const Par ps[] = {
        {"Sangue", op_sanguesim, "op_sanguesim", op_sanguenao, "op_sanguenao"},
        {"OPME", op_opmesim, "op_opmesim", op_opmenao, "op_opmenao"},
        {"Vídeo", op_videosim, "op_videosim", op_videonao, "op_videonao"},
        {"UTI", op_utisim, "op_utisim", op_utinao, "op_utinao"},
        {"Reoperação", op_resim, "op_resim", op_renao, "op_renao"},
        {"Mudança de proced.", op_musim, "op_musim", op_munao, "op_munao"},
    };
    // Each pair is built inside its own group box, the parent given to ui::radio, so its two
    // buttons exclude each other and not the other pairs.
    for (const Par& p : ps) {
        auto* g = new QGroupBox(QString::fromUtf8(p.titulo), this);
        auto* h = new QHBoxLayout(g);
        p.sim = ui::radio(g, p.nomesim, QStringLiteral("Sim"));
        p.nao = ui::radio(g, p.nomenao, QStringLiteral("Não"));
        p.sim->setAccessibleName(QString::fromUtf8(p.titulo) + QStringLiteral(" Sim"));
        p.nao->setAccessibleName(QString::fromUtf8(p.titulo) + QStringLiteral(" Não"));
        // "Não" starts checked, so a new booking that is never touched saves "N" for every flag.
        p.nao->setChecked(true);
        h->addWidget(p.sim);
        h->addWidget(p.nao);
        pares->addWidget(g);
    }
    dg->addLayout(pares, linha, 0, 1, 4);
    raiz->addWidget(dados);

    // Shown only when confirming or closing.
    auto* tempos = new QHBoxLayout;
    ed_hi = new ui::TimeField(this);
    ed_hi->setObjectName(QStringLiteral("ed_hi"));
    ed_hf = new ui::TimeField(this);
    ed_hf->setObjectName(QStringLiteral("ed_hf"));
    ed_duracao = new ui::TimeField(this);
    ed_duracao->setObjectName(QStringLiteral("ed_duracao"));
    // Collects the labels and fields of the three times so they can be hidden here and shown again
    // together in FormShow.
    QList<QWidget*> extras;
    for (auto [t, w] :
         {std::pair{"Hora Inicial", ed_hi}, std::pair{"Hora Final", ed_hf}, std::pair{"Duração", ed_duracao}}) {
        auto* l = ui::legenda(this, QString::fromUtf8(t), w);
        tempos->addWidget(l);
        tempos->addWidget(w);
        extras << l << w;
    }
    tempos->addStretch();
    raiz->addLayout(tempos);

    local = new QGroupBox(QStringLiteral("Local da cirurgia (Sala)"), this);
    local->setObjectName(QStringLiteral("local"));
    auto* lh = new QHBoxLayout(local);
    // Ten rooms whose stored code is the text of i+1. None starts checked, so a booking left
    // without a room saves an empty sala.
    for (int i = 0; i < 10; ++i) {
        op_sala[i] =
            ui::radio(local, QStringLiteral("op_%1").arg(i + 1).toLatin1().constData(), QString::number(i + 1));
        op_sala[i]->setAccessibleName(QStringLiteral("Sala ") + QString::number(i + 1));
        lh->addWidget(op_sala[i]);
    }
    raiz->addWidget(local);

    auto* grupos = new QHBoxLayout;
    carater = new QGroupBox(QStringLiteral("Caráter"), this);
    carater->setObjectName(QStringLiteral("carater"));
    auto* ch = new QVBoxLayout(carater);
    op_ele = ui::radio(carater, "op_ele", QStringLiteral("Eletiva"));
    op_urg = ui::radio(carater, "op_urg", QStringLiteral("Urgência"));
    op_ele->setChecked(true);
    ch->addWidget(op_ele);
    ch->addWidget(op_urg);
    grupos->addWidget(carater);
    anestesia = new QGroupBox(QStringLiteral("Anestesia"), this);
    anestesia->setObjectName(QStringLiteral("anestesia"));
    auto* ah = new QGridLayout(anestesia);
    const char* const nomesanest[6] = {"Geral", "Local", "Perdural", "Raquiana", "Sedação", "Bloqueio"};
    // Laid out in three rows of two, row i/2 and column i%2; "Sedação" (i = 4) lands in row 2,
    // column 0.
    for (int i = 0; i < 6; ++i) {
        op_a[i] = ui::radio(anestesia, QStringLiteral("op_a%1").arg(i + 1).toLatin1().constData(),
                            QString::fromUtf8(nomesanest[i]));
        ah->addWidget(op_a[i], i / 2, i % 2);
    }
    // Starting defaults: general anaesthesia here, then small size and clean contamination below,
    // so each of these groups always has one button checked.
    op_a[0]->setChecked(true);
    grupos->addWidget(anestesia);
    porte = new QGroupBox(QStringLiteral("Porte"), this);
    porte->setObjectName(QStringLiteral("porte"));
    auto* poh = new QVBoxLayout(porte);
    const char* const nomesporte[3] = {"Pequeno", "Médio", "Grande"};
    for (int i = 0; i < 3; ++i) {
        op_p[i] = ui::radio(porte, QStringLiteral("op_p%1").arg(i + 1).toLatin1().constData(),
                            QString::fromUtf8(nomesporte[i]));
        poh->addWidget(op_p[i]);
    }
    op_p[0]->setChecked(true);
    grupos->addWidget(porte);
    conta = new QGroupBox(QStringLiteral("Pot. Contaminação"), this);
    conta->setObjectName(QStringLiteral("conta"));
    auto* coh = new QVBoxLayout(conta);
    const char* const nomespot[3] = {"Limpa", "Contaminada", "Infectada"};
    for (int i = 0; i < 3; ++i) {
        op_pot[i] = ui::radio(conta, QStringLiteral("op_pot%1").arg(i + 1).toLatin1().constData(),
                              QString::fromUtf8(nomespot[i]));
        coh->addWidget(op_pot[i]);
    }
    op_pot[0]->setChecked(true);
    grupos->addWidget(conta);
    raiz->addLayout(grupos);

    equipe = new QGroupBox(QStringLiteral("Equipe"), this);
    auto* eg = new QGridLayout(equipe);
    // Free-text team names, upper-cased and stripped of accents when the user leaves them.
    ed_aux = ui::edit(this, "ed_aux", {.maximo = 20});
    ed_ins = ui::edit(this, "ed_ins", {.maximo = 20});
    ed_circulante = ui::edit(this, "ed_circulante", {.maximo = 20});
    int col = 0;
    for (auto [t, w] : {std::pair{"Auxiliar", ed_aux}, std::pair{"Instrumentador(a)", ed_ins},
                        std::pair{"Circulante", ed_circulante}}) {
        w->setUpperCase(true);
        eg->addWidget(ui::legenda(this, QString::fromUtf8(t), w), 0, col++);
        eg->addWidget(w, 0, col++);
    }
    // Record number is padded to seven digits on exit.
    ed_pront = ui::edit(this, "ed_pront", {.maximo = 7, .validador = digitos});
    sp1 = ui::botao(this, "sp1", QStringLiteral("&P"));
    sp1->setAccessibleName(QStringLiteral("Pesquisar prontuário"));
    lb_pront =
        ui::edit(this, "lb_pront", {.leitura = true, .larguraMinima = 260, .acessivel = QStringLiteral("Prontuário")});
    lb_pront->setEnabled(false);
    eg->addWidget(ui::legenda(this, QStringLiteral("Prontuário"), ed_pront), 1, 0);
    eg->addWidget(ed_pront, 1, 1);
    eg->addWidget(sp1, 1, 2);
    eg->addWidget(lb_pront, 1, 3, 1, 3);
    raiz->addWidget(equipe);

    // Hidden carriers of the booking number and the mode; FormShow, modoequipe, btlimparClick and
    // btgravarClick all read them.
    ed_reg = ui::edit(this, "ed_reg");
    ed_reg->setVisible(false);
    ed_fazer = ui::edit(this, "ed_fazer");
    ed_fazer->setVisible(false);

    // Hidden until FormShow finds the confirm or close mode; m_extras keeps the time widgets for
    // that.
    for (QWidget* w : extras)
        w->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{local, carater, anestesia, porte, conta, equipe})
        w->setVisible(false);
    m_extras = extras;

    // The patient search and the patient registration buttons work only when their window class is
    // available.
    SpeedButton3->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultapac")));
    btinc->setEnabled(janeladisponivel(QStringLiteral("Tfrmcadpaciente")));

    connect(btgravar, &QPushButton::clicked, this, &Tfrmcadcirurgia::btgravarClick);
    connect(btinc, &QPushButton::clicked, this, &Tfrmcadcirurgia::btincClick);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmcadcirurgia::btlimparClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    // Clicking the code clears it, so picking another patient starts from an empty field.
    connect(ed_codigo, &ui::Edit::clicked, ed_codigo, &QLineEdit::clear);
    connect(ed_codigo, &ui::Edit::exited, this, &Tfrmcadcirurgia::ed_codigoExit);
    connect(ed_nome, &ui::Edit::exited, this, &Tfrmcadcirurgia::ed_nomeExit);
    connect(ed_data, &ui::Edit::exited, this, &Tfrmcadcirurgia::ed_dataExit);
    connect(ed_dtnasc, &ui::Edit::exited, this, &Tfrmcadcirurgia::ed_dtnascExit);
    connect(ed_hora, &ui::Edit::exited, this, &Tfrmcadcirurgia::ed_horaExit);
    connect(ed_hi, &ui::Edit::exited, this, &Tfrmcadcirurgia::ed_hiExit);
    connect(ed_hf, &ui::Edit::exited, this, &Tfrmcadcirurgia::ed_hfExit);
    connect(ed_duracao, &ui::Edit::exited, this, &Tfrmcadcirurgia::ed_duracaoExit);
    connect(ed_diag1, &ui::Edit::exited, this, &Tfrmcadcirurgia::ed_diag1Exit);
    connect(ed_pront, &ui::Edit::exited, this, &Tfrmcadcirurgia::ed_prontExit);
    for (ui::Edit* e : {ed_aux, ed_ins, ed_circulante})
        connect(e, &ui::Edit::exited, this, [e] { e->setText(tiraacentos(e->text())); });
    // Each code field resolves to its catalogue entry on exit; both procedure fields share the
    // procedure catalogue but fill different labels.
    connect(ed_conv, &ui::Edit::exited, this, [this] { buscacodigo(ed_conv, kCodigoConvenio, lb_conv); });
    for (auto [campo, rot] : {std::pair{ed_proced, lb_proced}, std::pair{ed_proced2, lb_proced2}})
        connect(campo, &ui::Edit::exited, this, [this, campo, rot] { buscacodigo(campo, kCodigoProcedimento, rot); });
    connect(ed_medico, &ui::Edit::exited, this, [this] { buscacodigo(ed_medico, kCodigoMedico, lb_medico); });
    connect(ed_anest, &ui::Edit::exited, this, [this] { buscacodigo(ed_anest, kCodigoAnestesista, lb_anest); });
    connect(ed_acomod, &ui::Edit::exited, this, [this] { buscacodigo(ed_acomod, kCodigoAcomodacao, lb_acomod); });
    // Every search button is enabled only if its window class is available, and on click runs
    // pesquisa, which writes the chosen code into the paired field.
    for (auto [b, classe, campo] :
         {std::tuple{SpeedButton3, "TFrmconsultapac", ed_codigo}, std::tuple{pesqconv, "TFrmconsultaconv", ed_conv},
          std::tuple{pesqproced, "TFrmconsultaproced", ed_proced}, std::tuple{sp, "TFrmconsultaproced", ed_proced2},
          std::tuple{pesqmedico, "TFrmconsultaresp", ed_medico}, std::tuple{SpeedButton4, "TFrmconsultaresp", ed_anest},
          std::tuple{SpeedButton2, "TFrmconsultadiagnostico", ed_diag1},
          std::tuple{SpeedButton5, "TFrmconsultaacomod", ed_acomod}, std::tuple{sp1, "TFrmconsultapront", ed_pront}}) {
        const QString c = QString::fromLatin1(classe);
        b->setEnabled(janeladisponivel(c));
        connect(b, &QPushButton::clicked, this, [this, c, campo] { pesquisa(c, campo); });
    }

    // Keyboard movement between fields; ed_codigo and ed_hora are added separately with their own
    // option and a jump.
    auto* nav = new ui::Navigator(this);
    nav->add({ed_nome, ed_data, ed_dtnasc, ed_fone, ed_conv, ed_proced, ed_medico, ed_proced2, ed_diag1, ed_anest,
              ed_acomod, ed_pront});
    nav->add(ed_codigo, ui::Navigator::EnterOnly);
    nav->add(ed_hora, ui::Navigator::EnterOnly).jump(ed_hora, ed_conv);
    // Tab order is chained pair by pair from ed_codigo; a control added to the form but left out
    // of this list keeps its default place in the order.
    QWidget* anterior = ed_codigo;
    for (QWidget* w : std::initializer_list<QWidget*>{
             SpeedButton3, ed_nome,      ed_data,    ed_hora,      ed_dtnasc,  ed_fone,       ed_conv,
             pesqconv,     ed_proced,    pesqproced, ed_medico,    pesqmedico, ed_proced2,    sp,
             ed_diag1,     SpeedButton2, ed_anest,   SpeedButton4, ed_acomod,  SpeedButton5,  Memo1,
             ed_hi,        ed_hf,        ed_duracao, ed_aux,       ed_ins,     ed_circulante, ed_pront,
             sp1,          btgravar,     btinc,      btlimpar,     btsair}) {
        setTabOrder(anterior, w);
        anterior = w;
    }
}

// True in confirm ("C") and close ("F") modes, the modes that show the times and team groups and
// lock the patient group.
bool Tfrmcadcirurgia::modoequipe() const
{
    return ed_fazer->text() == QLatin1String("C") || ed_fazer->text() == QLatin1String("F");
}

// Falls back in turn from the main window's system date to the session date to the server date,
// each chosen only when the previous text is an empty date. The last step queries the server, so
// this can throw; btgravarClick catches that and saves with an empty date.
QString Tfrmcadcirurgia::hojetexto() const
{
    QString t;
    if (Tfrmprincipal* pr = frmprincipal())
        t = pr->datasistema();
    if (text::dateIsEmpty(t))
        t = sessao().datasis;
    if (text::dateIsEmpty(t))
        t = text::dateText(DM().dataservidor().date());
    return t;
}

// m_aberta makes FormShow run only on the first opening, so showing the window again does not
// reload the booking over the user's edits.
void Tfrmcadcirurgia::abertura()
{
    if (m_aberta)
        return;
    m_aberta = true;
    FormShow();
}

void Tfrmcadcirurgia::FormShow()
{
    // A new booking only pre-fills the hour from the server; a failed query shows its message and
    // leaves the form usable.
    if (ed_reg->text().trimmed().isEmpty()) {
        try {
            ed_hora->setText(horaservidor());
        } catch (const db::DbError& erro) {
            ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        }
        ed_codigo->setFocus();
        return;
    }
    const QString fazer = ed_fazer->text();
    // Locking the identification group keeps the patient of a booking being confirmed or closed,
    // and disabling btinc stops registering another patient from here.
    if (modoequipe()) {
        prt->setEnabled(false);
        btinc->setEnabled(false);
        for (QWidget* w : m_extras)
            w->setVisible(true);
        for (QWidget* w : std::initializer_list<QWidget*>{local, carater, anestesia, porte, conta, equipe})
            w->setVisible(true);
    }
    if (fazer == QLatin1String("A"))
        setWindowTitle(QStringLiteral("Alterar Agendamento"));
    else if (fazer == QLatin1String("C"))
        setWindowTitle(QStringLiteral("Confirmar Cirurgia"));
    else if (fazer == QLatin1String("F"))
        setWindowTitle(QStringLiteral("Fechamento da Cirurgia"));
    // A read error or a missing booking shows a message and returns with the fields still empty.
    std::optional<CirurgiaLida> l;
    try {
        l = lecirurgia(ed_reg->text().trimmed().toInt());
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    if (!l) {
        ui::mensagem(QString::fromUtf8(MSG_NAO_ENCONTRADA), ui::MessageKind::Warning, this);
        return;
    }
    // The booking as stored is kept and handed back to gravacirurgia on save; btlimparClick drops
    // it when the form books anew.
    m_lida = l->gravada;
    const Cirurgia& c = l->c;
    ed_proced->setText(c.ed_proced);
    ed_conv->setText(c.ed_conv);
    ed_medico->setText(c.ed_medico);
    ui::setPlainText(Memo1, c.Memo1);
    ed_acomod->setText(c.ed_acomod);
    ed_data->setText(c.ed_data);
    ed_hora->setText(c.ed_hora);
    ed_duracao->setText(c.ed_duracao);
    lb_conv->setText(l->lb_conv);
    lb_medico->setText(l->lb_medico);
    ed_nome->setText(c.ed_nome);
    ed_hi->setText(c.ed_hi);
    ed_hf->setText(c.ed_hf);
    ed_codigo->setText(c.ed_codigo);
    ed_diag1->setText(c.ed_diag1);
    ed_dtnasc->setText(c.ed_dtnasc);
    lb_proced->setText(l->lb_proced);
    ed_anest->setText(c.ed_anest);
    lb_anest->setText(l->lb_anest);
    ed_fone->setText(c.ed_fone);
    ed_pront->setText(c.ed_pront);
    ed_aux->setText(c.ed_aux);
    ed_ins->setText(c.ed_ins);
    ed_circulante->setText(c.ed_circulante);
    // A stored code that matches no button leaves the button checked at start.
    for (auto [sim, nao, v] :
         {std::tuple{op_sanguesim, op_sanguenao, c.sangue}, std::tuple{op_opmesim, op_opmenao, c.opme},
          std::tuple{op_videosim, op_videonao, c.video}, std::tuple{op_utisim, op_utinao, c.uti},
          std::tuple{op_resim, op_renao, c.reoperacao}, std::tuple{op_musim, op_munao, c.mudanca}}) {
        // Only "S" or "N" changes a pair; any other stored value keeps "Não", the button checked
        // in the constructor.
        if (v == QLatin1String("S"))
            sim->setChecked(true);
        else if (v == QLatin1String("N"))
            nao->setChecked(true);
    }
    // The stored room "3" checks op_sala[2]; a room outside 1 to 10 checks none.
    for (int i = 0; i < 10; ++i)
        if (c.sala == QString::number(i + 1))
            op_sala[i]->setChecked(true);
    if (c.carater == QLatin1String("E"))
        op_ele->setChecked(true);
    else if (c.carater == QLatin1String("U"))
        op_urg->setChecked(true);
    // A stored "R" matches index 3 and checks "Raquiana"; an unknown code keeps "Geral" from the
    // constructor.
    for (int i = 0; i < 6; ++i)
        if (c.anestesia == QLatin1String(kCirAnestesias[i]))
            op_a[i]->setChecked(true);
    // Size and contamination share one loop because both tables have three entries.
    for (int i = 0; i < 3; ++i) {
        if (c.porte == QLatin1String(kCirPortes[i]))
            op_p[i]->setChecked(true);
        if (c.contaminacao == QLatin1String(kCirContaminacoes[i]))
            op_pot[i]->setChecked(true);
    }
}

// Pads the typed code to six digits ("42" becomes "000042") before the lookup. An unknown patient
// clears the code, name and birth date. A found one overwrites the convênio and the code with the
// stored values. Focus moves to the name only on success.
void Tfrmcadcirurgia::ed_codigoExit()
{
    if (ed_codigo->text().trimmed().isEmpty())
        return;
    ed_codigo->setText(zerosesquerda(ed_codigo->text().trimmed(), 6));
    try {
        const std::optional<cadastro::Registro> q = cadastro::paciente(ed_codigo->text());
        if (!q) {
            ui::mensagem(QStringLiteral("Paciente não cadastrado !"), ui::MessageKind::Warning, this);
            ed_nome->clear();
            ed_dtnasc->clear();
            ed_codigo->clear();
            return;
        }
        ed_conv->setText(q->texto(QStringLiteral("pc_conv")));
        ed_codigo->setText(q->texto(QStringLiteral("pc_mat")));
        ed_nome->setText(q->texto(QStringLiteral("pc_nome")));
        const QDate nasc = q->data(QStringLiteral("pc_dtnas"));
        // A missing or invalid birth date, or the library's kNoDate, shows as an empty field
        // instead of a date.
        ed_dtnasc->setText(nasc.isValid() && nasc != text::kNoDate ? text::dateText(nasc) : QString());
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    ed_nome->setFocus();
}

// The name is kept without accents and trimmed.
void Tfrmcadcirurgia::ed_nomeExit() { ed_nome->setText(tiraacentos(ed_nome->text()).trimmed()); }

void Tfrmcadcirurgia::ed_dataExit()
{
    // A date with nothing typed is cleared, so it reads as empty when saved.
    if (ed_data->isEmpty()) {
        ed_data->clear();
        return;
    }
    // Unlike the birth date, an invalid surgery date is kept and refocused so the user can correct
    // it.
    if (!ed_data->isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
        ed_data->setFocus();
    }
}

void Tfrmcadcirurgia::ed_dtnascExit()
{
    if (ed_dtnasc->isEmpty()) {
        ed_dtnasc->clear();
        return;
    }
    // An invalid birth date is simply cleared; the field is optional.
    if (!ed_dtnasc->isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
        ed_dtnasc->clear();
    }
}

// The booked hour must be a valid time, so an empty one is rejected too. Once valid, the count of
// surgeries at that hour is refreshed.
void Tfrmcadcirurgia::ed_horaExit()
{
    if (!validahora(ed_hora->displayText())) {
        ui::mensagem(QStringLiteral("Hora Inválida !"), ui::MessageKind::Warning, this);
        ed_hora->clear();
        return;
    }
    contahoras();
}

// An empty time is accepted here; only a filled-in, invalid one is cleared.
void Tfrmcadcirurgia::validatempo(ui::TimeField* campo)
{
    if (text::timeIsEmpty(campo->displayText()))
        return;
    if (!validahora(campo->displayText())) {
        ui::mensagem(QStringLiteral("Hora Inválida !"), ui::MessageKind::Warning, this);
        campo->clear();
    }
}

void Tfrmcadcirurgia::ed_hiExit()
{
    // The start time is checked as the booked time is: left empty, it is not a time.
    if (!validahora(ed_hi->displayText())) {
        ui::mensagem(QStringLiteral("Hora Inválida !"), ui::MessageKind::Warning, this);
        ed_hi->clear();
    }
}
void Tfrmcadcirurgia::ed_hfExit()
{
    validatempo(ed_hf);
    // The booked hour is counted again, as others may have been booked into it meanwhile; it cannot be
    // edited in the modes that show this field, so an invalid one is left alone.
    if (validahora(ed_hora->displayText()))
        contahoras();
}
// Duration is optional, like the final time.
void Tfrmcadcirurgia::ed_duracaoExit() { validatempo(ed_duracao); }

// Without a valid date no count is asked for, and the button keeps its last caption.
void Tfrmcadcirurgia::contahoras()
{
    const QDate data = ed_data->value();
    if (!data.isValid())
        return;
    try {
        bt->setText(contahora(data, ed_hora->displayText()));
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
    }
}

// Pads the code to the catalogue width and looks up its name. For example, the two-digit convênio
// "5" is searched as "05". A miss writes the catalogue's not-found text into the label and clears
// the field. A database error leaves both the padded field and the label as they were.
void Tfrmcadcirurgia::buscacodigo(ui::Edit* campo, const CodigoCatalogo& codigo, ui::Edit* rotulo)
{
    if (campo->text().trimmed().isEmpty())
        return;
    campo->setText(zerosesquerda(campo->text().trimmed(), codigo.largura));
    try {
        QString c = campo->text();
        if (const std::optional<QString> nome = lecodigo(codigo, c)) {
            rotulo->setText(*nome);
            return;
        }
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    rotulo->setText(QString::fromUtf8(codigo.naoexiste));
    campo->clear();
}

// CID codes are not padded. An unknown code clears the field and shows the not-found text. A code
// flagged as a group shows its name but is cleared with a warning, so only a non-group code can be
// saved.
void Tfrmcadcirurgia::ed_diag1Exit()
{
    if (ed_diag1->text().trimmed().isEmpty())
        return;
    try {
        const std::optional<Cid> cid = lecid(ed_diag1->text().trimmed());
        if (!cid) {
            lb_diag->setText(QString::fromUtf8(MSG_CID_NAO_EXISTE));
            ed_diag1->clear();
            return;
        }
        lb_diag->setText(cid->nome);
        if (cid->grupo) {
            ui::mensagem(QString::fromUtf8(MSG_CID_GRUPO), ui::MessageKind::Warning, this);
            ed_diag1->clear();
        }
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
    }
}

// Record numbers are padded to seven digits. An unknown number clears both the field and its
// label, while a database error leaves them as they are.
void Tfrmcadcirurgia::ed_prontExit()
{
    if (ed_pront->text().trimmed().isEmpty())
        return;
    ed_pront->setText(zerosesquerda(ed_pront->text().trimmed(), 7));
    try {
        if (const std::optional<QString> nome = nomeprontuario(ed_pront->text())) {
            lb_pront->setText(*nome);
            return;
        }
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    ed_pront->clear();
    lb_pront->clear();
}

// retcodigo is emptied first, so a search closed without a choice writes empty text into the field
// instead of an earlier result. The field's label is filled only when its exit handler runs after
// it gets focus.
void Tfrmcadcirurgia::pesquisa(const QString& classe, ui::Edit* campo)
{
    sessao().retcodigo.clear();
    executajanela(classe, {}, this);
    campo->setText(sessao().retcodigo);
    campo->setFocus();
}

void Tfrmcadcirurgia::btincClick() { executajanela(QStringLiteral("Tfrmcadpaciente"), {}, this); }

void Tfrmcadcirurgia::btlimparClick()
{
    // Cleared while altering, the window books anew and the booking being altered stays as stored.
    // Confirming or closing keeps the mode, the booking and its patient (the group is disabled).
    const QString data = ed_data->text(), hora = ed_hora->text();
    const bool mantemreserva = modoequipe();
    const bool mantempaciente = !prt->isEnabled();
    // Clears every ui::Edit child, which includes the hidden carriers, the name labels and the
    // date and time fields; that is why the date and hour are saved above and restored below.
    // Memo1 and the radio buttons are left as they are.
    for (ui::Edit* e : findChildren<ui::Edit*>()) {
        if (mantemreserva && (e == ed_reg || e == ed_fazer))
            continue;
        if (mantempaciente && prt->isAncestorOf(e))
            continue;
        e->clear();
    }
    // Dropping the stored record together with ed_reg makes the next save a new booking.
    if (!mantemreserva)
        m_lida.clear();
    ed_data->setText(data);
    ed_hora->setText(hora);
}

// Builds the record from every control, including the groups hidden in a new booking, which then
// carry their constructor defaults. Dates and times are taken as displayed text.
void Tfrmcadcirurgia::btgravarClick()
{
    Cirurgia c;
    c.ed_reg = ed_reg->text().trimmed();
    c.ed_fazer = ed_fazer->text().trimmed();
    c.ed_codigo = ed_codigo->text().trimmed();
    c.ed_nome = ed_nome->text();
    c.ed_data = ed_data->displayText();
    c.ed_hora = ed_hora->displayText();
    c.ed_dtnasc = ed_dtnasc->displayText();
    c.ed_fone = ed_fone->text();
    c.ed_conv = ed_conv->text();
    c.ed_proced = ed_proced->text();
    c.ed_medico = ed_medico->text();
    c.ed_diag1 = ed_diag1->text();
    c.ed_anest = ed_anest->text();
    c.ed_acomod = ed_acomod->text();
    c.Memo1 = ui::plainText(Memo1);
    const QString s = QStringLiteral("S"), n = QStringLiteral("N");
    c.sangue = op_sanguesim->isChecked() ? s : n;
    c.opme = op_opmesim->isChecked() ? s : n;
    c.video = op_videosim->isChecked() ? s : n;
    c.uti = op_utisim->isChecked() ? s : n;
    c.reoperacao = op_resim->isChecked() ? s : n;
    c.mudanca = op_musim->isChecked() ? s : n;
    c.ed_hi = ed_hi->displayText();
    c.ed_hf = ed_hf->displayText();
    c.ed_duracao = ed_duracao->displayText();
    // Stays empty when no room button is checked.
    c.sala.clear();
    for (int i = 0; i < 10; ++i)
        if (op_sala[i]->isChecked())
            c.sala = QString::number(i + 1);
    // Only "U" or "E" is saved; any state other than Urgência counts as elective.
    c.carater = op_urg->isChecked() ? QStringLiteral("U") : QStringLiteral("E");
    for (int i = 0; i < 6; ++i)
        if (op_a[i]->isChecked())
            c.anestesia = QString::fromLatin1(kCirAnestesias[i]);
    for (int i = 0; i < 3; ++i) {
        if (op_p[i]->isChecked())
            c.porte = QString::fromLatin1(kCirPortes[i]);
        if (op_pot[i]->isChecked())
            c.contaminacao = QString::fromLatin1(kCirContaminacoes[i]);
    }
    c.ed_aux = ed_aux->text();
    c.ed_ins = ed_ins->text();
    c.ed_circulante = ed_circulante->text();
    c.ed_pront = ed_pront->text();
    // Any non-empty message from the checks stops the save, and the window stays open for
    // correction.
    if (const QString m = verificacirurgia(c); !m.isEmpty()) {
        ui::mensagem(m, ui::MessageKind::Warning, this);
        return;
    }
    QString hoje;
    try {
        // If the server date cannot be read, the save goes ahead with an empty date instead of
        // failing.
        hoje = hojetexto();
    } catch (const db::DbError&) {
    }
    // On success the dialog is accepted. Otherwise the message is shown, and the window stays open
    // unless the save was refused.
    const GravacaoCirurgia g = gravacirurgia(c, hoje, m_lida);
    if (g.gravada) {
        accept();
        return;
    }
    ui::mensagem(g.mensagem, ui::MessageKind::Error, this);
    // Changed meanwhile at another workstation: nothing to save here any more; the agenda re-reads.
    if (g.recusada)
        reject();
}
