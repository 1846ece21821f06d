/*
 * Lets a user change their own password in a window of five fields. Leaving the code field reads
 * the user through senhausuario::le into usuario and shows the name. Leaving the current-password
 * and retype fields checks them at once. Gravar repeats every check before writing through
 * senhausuario::grava. The ocupado flag, handled through EscGuarda, keeps a check from starting
 * another one while its messages and focus moves run. The avisou flag makes the Gravar press that
 * caused a refusal stop at that refusal.
 */
#include "foundation/escritorio/alterasenha.h"
#include "platform/ui/limite.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/senhausuario.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/storedtext.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <utility>

namespace {

const QString kEscSenhaInvalida = QStringLiteral("Senha Inválida, tente Novamente !");
const QString kEscNaoExiste = QStringLiteral("usuário não existe !");
const QString kEscReconfirme = QStringLiteral("Reconfirme a senha !");

// Runs a field's leave check once, so messages and focus moves inside it do not start it again.
class EscGuarda {
public:
    // The object is free only if the flag was clear when it was made. Example: edredigitaExit
    // takes the flag and shows a message; the focus loss that the message causes runs another exit
    // slot, whose guard sees the flag set, returns at once, and leaves the flag as it was.
    explicit EscGuarda(bool& f) : m_f(f), m_livre(!f) { m_f = true; }
    // Only the guard that set the flag clears it, so a nested refusal cannot release the outer
    // check early.
    ~EscGuarda()
    {
        if (m_livre)
            m_f = false;
    }
    bool livre() const { return m_livre; }

private:
    bool& m_f;
    bool m_livre;
};

}  // namespace

Tfrmalterasenhausuario::Tfrmalterasenhausuario(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmalterasenhausuario"));
    setWindowTitle(QStringLiteral("Alterar Senha do Usuário"));

    btgravar = new QPushButton(QStringLiteral("&Gravar"), this);
    btgravar->setObjectName(QStringLiteral("btgravar"));
    btlimpar = new QPushButton(QStringLiteral("&Limpar"), this);
    btlimpar->setObjectName(QStringLiteral("btlimpar"));
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    auto* barra = new QHBoxLayout;
    for (QPushButton* b : {btgravar, btlimpar, btsair}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        barra->addWidget(b);
    }
    barra->addStretch();

    edcodigo = new ui::Edit(this);
    edcodigo->setObjectName(QStringLiteral("edcodigo"));
    edcodigo->setUpperCase(true);
    // Codes hold at most three characters, upper-cased as typed.
    ui::limitLength(edcodigo, 3);
    ednome = new QLineEdit(this);
    ednome->setObjectName(QStringLiteral("ednome"));
    ednome->setReadOnly(true);
    ednome->setFocusPolicy(Qt::NoFocus);
    // All three password fields share a limit of five characters, upper case and masked echo.
    for (auto [e, nome] : {std::pair{&edsenhaatual, "edsenhaatual"}, std::pair{&ednovasenha, "ednovasenha"},
                           std::pair{&edredigita, "edredigita"}}) {
        *e = ui::edit(this, nome, {.maximo = 5, .maiusculas = true});
        (*e)->setEchoMode(QLineEdit::Password);
        (*e)->setStyleSheet(QStringLiteral("lineedit-password-character: 35"));
        // Typed characters are kept as typed: the rule refuses what the column cannot hold, unseen behind "#".
        ui::allowAnyText(*e);
    }

    auto* form = new QFormLayout;
    ui::linha(form, QStringLiteral("Código"), edcodigo);
    ui::linha(form, QStringLiteral("Nome do Usuário"), ednome);
    ui::linha(form, QStringLiteral("Senha Atual"), edsenhaatual);
    ui::linha(form, QStringLiteral("Nova Senha"), ednovasenha);
    ui::linha(form, QStringLiteral("Redigite a Senha Nova"), edredigita);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(barra);
    lay->addLayout(form);
    setTabOrder(edcodigo, edsenhaatual);
    setTabOrder(edsenhaatual, ednovasenha);
    setTabOrder(ednovasenha, edredigita);
    setTabOrder(edredigita, btgravar);
    resize(420, 220);

    // Enter is swallowed and handled by the connections below; the event filter watches FocusIn to
    // clear avisou.
    for (ui::Edit* e : {edcodigo, edsenhaatual, ednovasenha, edredigita}) {
        e->setSwallowEnter(true);
        e->installEventFilter(this);
    }
    connect(edcodigo, &ui::Edit::enterPressed, edsenhaatual, [this] { edsenhaatual->setFocus(Qt::TabFocusReason); });
    connect(edsenhaatual, &ui::Edit::enterPressed, ednovasenha, [this] { ednovasenha->setFocus(Qt::TabFocusReason); });
    connect(ednovasenha, &ui::Edit::enterPressed, edredigita, [this] { edredigita->setFocus(Qt::TabFocusReason); });
    connect(edredigita, &ui::Edit::enterPressed, btgravar, [this] { btgravar->setFocus(Qt::TabFocusReason); });
    connect(edcodigo, &ui::Edit::exited, this, &Tfrmalterasenhausuario::edcodigoExit);
    connect(edsenhaatual, &ui::Edit::exited, this, &Tfrmalterasenhausuario::edsenhaatualExit);
    // The new-password field has no leave check: it is compared only when the retype field is left
    // and at save time.
    connect(edredigita, &ui::Edit::exited, this, &Tfrmalterasenhausuario::edredigitaExit);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmalterasenhausuario::btgravarClick);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmalterasenhausuario::btlimparClick);
    // The user read is dropped before closing, so a later opening starts without one.
    connect(btsair, &QPushButton::clicked, this, [this] {
        usuario.reset();
        accept();
    });
}

bool Tfrmalterasenhausuario::eventFilter(QObject* o, QEvent* e)
{
    // Back in a field, the user has taken note of the last refusal.
    if (e->type() == QEvent::FocusIn)
        avisou = false;
    return QDialog::eventFilter(o, e);
}

void Tfrmalterasenhausuario::abertura()
{
    FormShow();
}

void Tfrmalterasenhausuario::FormShow()
{
    btlimparClick();
    // Focus starts on the code field, since every later check needs the user read from it.
    edcodigo->setFocus(Qt::OtherFocusReason);
}

void Tfrmalterasenhausuario::btlimparClick()
{
    for (QLineEdit* e : {static_cast<QLineEdit*>(edcodigo), ednome, static_cast<QLineEdit*>(edsenhaatual),
                         static_cast<QLineEdit*>(ednovasenha), static_cast<QLineEdit*>(edredigita)})
        e->clear();
}

void Tfrmalterasenhausuario::lecodigo(const QString& codigo)
{
    // Reset first, so a failed or empty read leaves no user from an earlier code.
    usuario.reset();
    try {
        usuario = senhausuario::le(DM().bdqhm(), codigo);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        btlimparClick();
        return;
    }
    if (!usuario) {
        ui::mensagem(kEscNaoExiste, ui::MessageKind::Warning, this);
        btlimparClick();
        return;
    }
    ednome->setText(usuario->value(QStringLiteral("us_nome")).toString());
}

void Tfrmalterasenhausuario::edcodigoExit()
{
    EscGuarda g(ocupado);
    // An empty code returns without reading and keeps any user already read; Gravar then catches
    // the difference between that user and the empty code.
    if (!g.livre() || edcodigo->text().isEmpty())
        return;
    lecodigo(edcodigo->text());
    if (usuario)
        edsenhaatual->setFocus(Qt::OtherFocusReason);
    else
        avisou = true;
}

void Tfrmalterasenhausuario::edsenhaatualExit()
{
    EscGuarda g(ocupado);
    // An empty text is compared as any other: it matches only an empty password.
    if (!g.livre() || !usuario)
        return;
    if (!senhausuario::confere(edsenhaatual->text(), usuario->value(QStringLiteral("us_senha")).toString())) {
        ui::mensagem(kEscSenhaInvalida, ui::MessageKind::Warning, this);
        btlimparClick();
        avisou = true;
    }
}

// The new password is kept while the current and retype fields are cleared; focus returns to the
// current password, so its leave check runs again.
void Tfrmalterasenhausuario::reconfirma()
{
    ui::mensagem(kEscReconfirme, ui::MessageKind::Warning, this);
    edsenhaatual->clear();
    edredigita->clear();
    edsenhaatual->setFocus(Qt::OtherFocusReason);
}

void Tfrmalterasenhausuario::edredigitaExit()
{
    EscGuarda g(ocupado);
    if (!g.livre())
        return;
    if (edredigita->text() != ednovasenha->text()) {
        reconfirma();
        // Set after reconfirma: the FocusIn its focus move sends goes through eventFilter and
        // would clear a flag set earlier.
        avisou = true;
    }
}

void Tfrmalterasenhausuario::btgravarClick()
{
    EscGuarda g(ocupado);
    if (!g.livre())
        return;
    // The press that left a field whose check refused it only shows that refusal.
    if (std::exchange(avisou, false))
        return;
    const QString codigo = edcodigo->text();
    // Guards against a code edited after it was read, e.g. "ABC" read, then the field emptied: ""
    // differs from "ABC", so the save stops.
    if (!usuario || usuario->value(QStringLiteral("us_codigo")).toString() != codigo) {
        ui::mensagem(kEscNaoExiste, ui::MessageKind::Warning, this);
        usuario.reset();
        btlimparClick();
        return;
    }
    if (!senhausuario::confere(edsenhaatual->text(), usuario->value(QStringLiteral("us_senha")).toString())) {
        ui::mensagem(kEscSenhaInvalida, ui::MessageKind::Warning, this);
        btlimparClick();
        return;
    }
    if (ednovasenha->text() != edredigita->text()) {
        reconfirma();
        return;
    }
    // Two empty fields pass the match test above and stop here.
    if (ednovasenha->text().isEmpty()) {
        ui::mensagem(QStringLiteral("Informe a nova senha !"), ui::MessageKind::Warning, this);
        ednovasenha->setFocus(Qt::OtherFocusReason);
        return;
    }
    // An empty text from recusa means the new password is accepted.
    if (const QString recusa = senhausuario::recusa(ednovasenha->text()); !recusa.isEmpty()) {
        ui::mensagem(recusa, ui::MessageKind::Warning, this);
        ednovasenha->clear();
        edredigita->clear();
        ednovasenha->setFocus(Qt::OtherFocusReason);
        return;
    }
    bool gravou = false;
    try {
        gravou = senhausuario::grava(DM().bdqhm(), codigo, edsenhaatual->text(), ednovasenha->text());
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    // After a write, whether it took effect or not, a new save needs the code read again by
    // leaving the code field.
    usuario.reset();
    if (!gravou) {
        // The stored password changed since it was read (another workstation).
        ui::mensagem(kEscSenhaInvalida, ui::MessageKind::Warning, this);
        btlimparClick();
        return;
    }
    ui::mensagem(QStringLiteral("Senha Alterada com Sucesso !"), ui::MessageKind::Information, this);
    btlimparClick();
    // Focus moves to Sair, the likely next step after a change that succeeded.
    btsair->setFocus(Qt::OtherFocusReason);
}
