/*
 * Runs the login window at startup. When shown, it copies the company row into the session. When
 * the user field is left, it looks up the user and stores that user's columns, including the
 * stored password. Entering checks the typed password against that stored value, applies the
 * user's theme, runs the main window and ends the program. The password check therefore relies on
 * a user lookup having filled the session first; otherwise it compares against whatever the
 * session already holds. A file-level pointer gives access to the current window through
 * frmabertura().
 */
#include "foundation/abertura.h"
#include "platform/ui/limite.h"

#include "foundation/funcoesestacao.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/senhausuario.h"
#include "foundation/regras/sessao.h"
#include "foundation/temas.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/acessivel.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/storedtext.h"

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The pointer is set by each constructor and cleared only by the destructor of the window it
// points to.
Tfrmabertura* g_frmabertura = nullptr;
}

Tfrmabertura* frmabertura() { return g_frmabertura; }

Tfrmabertura::Tfrmabertura(QWidget* parent) : ui::Janela(parent)
{
    g_frmabertura = this;
    setObjectName(QStringLiteral("frmabertura"));
    setWindowTitle(QStringLiteral(".."));
    // A frameless dialog, so it shows no title bar or close button.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    auto* produto = new QLabel(QStringLiteral("Quenor"), this);
    QFont f = produto->font();
    f.setPointSize(36);
    f.setBold(true);
    produto->setFont(f);
    produto->setAlignment(Qt::AlignCenter);
    auto* sub = new QLabel(QStringLiteral("(ATENDIMENTO CLÍNICO)"), this);
    sub->setAlignment(Qt::AlignCenter);
    auto* versao = new QLabel(QStringLiteral("Versão 10.0"), this);
    versao->setAlignment(Qt::AlignRight);

    lb_empresa = new QLineEdit(this);
    lb_empresa->setObjectName(QStringLiteral("lb_empresa"));
    lb_empresa->setReadOnly(true);
    lb_empresa->setAlignment(Qt::AlignCenter);
    lb_empresa->setFocusPolicy(Qt::NoFocus);
    ui::announceValue(lb_empresa, QStringLiteral("Empresa"));

    edusuario = new ui::Edit(this);
    edusuario->setObjectName(QStringLiteral("edusuario"));
    edusuario->setUpperCase(true);
    // The user code holds at most 3 characters and the password at most 5, both upper-cased as
    // typed.
    ui::limitLength(edusuario, 3);
    edusuario->setSwallowEnter(true);
    edsenha = new ui::Edit(this);
    edsenha->setObjectName(QStringLiteral("edsenha"));
    edsenha->setUpperCase(true);
    ui::limitLength(edsenha, 5);
    edsenha->setEchoMode(QLineEdit::Password);
    // Kept as typed: a character the column cannot hold must not turn into a "?" that matches a stored one.
    ui::allowAnyText(edsenha);
    edsenha->setSwallowEnter(true);

    lb_usuario = new QLineEdit(this);
    lb_usuario->setObjectName(QStringLiteral("lb_usuario"));
    lb_usuario->setReadOnly(true);
    lb_usuario->setFocusPolicy(Qt::NoFocus);
    ui::announceValue(lb_usuario, QStringLiteral("Nome do usuário"));

    btentrar = new QPushButton(QStringLiteral("&Acessar"), this);
    btentrar->setObjectName(QStringLiteral("btentrar"));
    btcancelar = new QPushButton(QStringLiteral("&Sair"), this);
    btcancelar->setObjectName(QStringLiteral("btcancelar"));
    // Enter on a focused button presses it; the edits swallow their own Enter.
    btentrar->setAutoDefault(true);
    btcancelar->setAutoDefault(true);

    auto* lu = new QLabel(QStringLiteral("Usuário"), this);
    auto* ls = new QLabel(QStringLiteral("Senha"), this);
    ui::rotula(lu, edusuario);
    ui::rotula(ls, edsenha);

    auto* grade = new QGridLayout;
    grade->addWidget(lu, 0, 0);
    grade->addWidget(edusuario, 0, 1);
    grade->addWidget(lb_usuario, 0, 2);
    grade->addWidget(ls, 1, 0);
    grade->addWidget(edsenha, 1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btentrar);
    botoes->addWidget(btcancelar);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(produto);
    lay->addWidget(sub);
    lay->addWidget(lb_empresa);
    lay->addLayout(grade);
    lay->addLayout(botoes);
    lay->addWidget(versao);
    lay->setSizeConstraint(QLayout::SetFixedSize);

    // Enter goes from the user to the password, and from there to "&Acessar".
    (new ui::Navigator(this))
        ->add({edusuario, edsenha}, ui::Navigator::EnterOnly)
        .jump(edusuario, edsenha)
        .jump(edsenha, btentrar);
    // A click empties the field, so each click starts a fresh entry.
    connect(edusuario, &ui::Edit::clicked, this, [this] { edusuario->clear(); });
    connect(edusuario, &ui::Edit::exited, this, &Tfrmabertura::edusuarioExit);
    connect(edsenha, &ui::Edit::clicked, this, [this] { edsenha->clear(); });
    connect(edsenha, &ui::Edit::exited, this, &Tfrmabertura::edsenhaExit);
    connect(btentrar, &QPushButton::clicked, this, &Tfrmabertura::btentrarClick);
    connect(btcancelar, &QPushButton::clicked, this, &Tfrmabertura::btcancelarClick);

    // The locale is set here and again on every activation.
    formatos();
    lb_usuario->clear();
    edsenha->clear();
}

Tfrmabertura::~Tfrmabertura()
{
    if (g_frmabertura == this)
        g_frmabertura = nullptr;
}

void Tfrmabertura::formatos()
{
    // Decimal comma, "." thousands and dd/MM/yyyy for the whole run.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

// Public entry point for the show step; activation below works the same way.
void Tfrmabertura::abertura()
{
    FormShow();
}

void Tfrmabertura::ativacao()
{
    FormActivate();
}

void Tfrmabertura::reject()
{
    // Escape does not close the login window; only "&Sair" ends the program.
}

// When no company row exists, every company field in the session becomes empty. A database error
// shows a message, and the date, system name and margin are still set after it.
void Tfrmabertura::FormShow()
{
    Sessao& s = sessao();
    try {
        const std::optional<cadastro::Registro> q = cadastro::empresa();
        const bool tem = q.has_value();
        auto col = [&](const char* c) { return tem ? q->texto(QLatin1String(c)) : QString(); };
        // The company name is passed through centraliza with a width of 60 before it is shown.
        lb_empresa->setText(centraliza(col("emp_razao"), 60));
        s.emprazao = col("emp_razao");
        s.empbairro = col("emp_bairro");
        s.empnumero = col("emp_numero");
        s.empcnes = col("emp_cnes");
        s.empsigla = col("emp_sigla");
        s.empcidade = col("emp_cidade");
        s.empinscm = col("emp_inscm");
        s.empendereco = col("emp_endereco");
        s.empcodcid = col("emp_codcid");
        s.empcep = col("emp_cep");
        s.empuf = col("emp_uf");
        s.empcgc = col("emp_cgc");
        s.empinsce = col("emp_insce");
        s.empfone = col("emp_fone");
        s.aliasbd = col("emp_basedados");
        s.pastasistema = col("emp_basesistema");
        s.periodo = col("emp_baserel");
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    s.datasis = text::dateText(QDate::currentDate());
    s.nmsistema = QStringLiteral("Tarvelo");
    s.margemesq = 0;
}

// Each activation clears the user name and the password, so the user must type the password again.
void Tfrmabertura::FormActivate()
{
    formatos();
    lb_usuario->clear();
    jaexecutando(true);
    edsenha->clear();
}

// An empty code returns at once, so the session keeps the previous user's values. An unknown code
// shows a notice in the name box and clears the field, also leaving the session unchanged.
void Tfrmabertura::edusuarioExit()
{
    const QString codigo = edusuario->text();
    if (codigo.isEmpty())
        return;
    Sessao& s = sessao();
    try {
        const std::optional<cadastro::Registro> q = cadastro::usuario(codigo);
        if (!q) {
            lb_usuario->setText(QStringLiteral("Usuário não existe"));
            edusuario->clear();
            return;
        }
        lb_usuario->setText(q->texto(QStringLiteral("US_NOME")));
        s.ussenha = q->texto(QStringLiteral("US_SENHA"));
        s.uscodigo = q->texto(QStringLiteral("US_CODIGO"));
        s.usresp = q->texto(QStringLiteral("US_RESP"));
        s.usnome = q->texto(QStringLiteral("US_NOME"));
        s.usdaltonico = q->texto(QStringLiteral("us_daltonico"));
        s.usccusto = q->texto(QStringLiteral("US_CCUSTO"));
        s.usadm = q->texto(QStringLiteral("US_ADM"));
        s.usmonitor = q->texto(QStringLiteral("US_MONITOR"));
        s.ussetor = q->texto(QStringLiteral("us_setor"));
        s.retcodigo = q->texto(QStringLiteral("us_tema"));
        // rpinss is refreshed only when the user has a responsible physician; otherwise it keeps
        // its earlier value.
        if (!s.usresp.isEmpty()) {
            const std::optional<cadastro::Registro> rp = cadastro::medico(s.usresp);
            s.rpinss = rp ? rp->texto(QStringLiteral("rp_inss")) : QString();
        }
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}

// On a mismatch, focus goes back to the user field so the user can be entered again.
void Tfrmabertura::edsenhaExit()
{
    if (!senhausuario::confere(edsenha->text(), sessao().ussenha)) {
        ui::mensagem(QStringLiteral("Senha Inválida !"), ui::MessageKind::Warning, this);
        edusuario->setFocus(Qt::OtherFocusReason);
    }
}

void Tfrmabertura::btentrarClick()
{
    Sessao& s = sessao();
    // Set before any check, so it changes even when the login fails.
    s.matricial = QStringLiteral("S");
    // An empty password does nothing and shows no message.
    if (edsenha->text().isEmpty())
        return;
    if (!senhausuario::confere(edsenha->text(), s.ussenha)) {
        ui::mensagem(QStringLiteral("Senha Inválida !"), ui::MessageKind::Warning, this);
        btcancelar->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The theme comes from the user's us_tema column. When frmprincipal is null, applying it is
    // the only effect.
    temas::aplica(s.retcodigo);
    if (frmprincipal) {
        ui::executa(*frmprincipal);
        // Every way out of the main window ends the program.
        QCoreApplication::exit(0);
    }
}

void Tfrmabertura::btcancelarClick() { QCoreApplication::exit(0); }
