#include "attendance/alteraordematend.h"

#include "attendance/regras/painel.h"
#include "attendance/regras/visitas.h"
#include "foundation/funcoesestacao.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

int Tfrmalteraordematend::pausachamada = 4000;

namespace {

const QString kFalha = QStringLiteral("Atualização NÃO realizada !");

int registro(const QString& texto)
{
    bool ok = false;
    const int r = texto.trimmed().toInt(&ok);
    if (!ok)
        throw db::DbError(inteiroinvalido(texto));
    return r;
}

}  // namespace

bool gravapainel(const QString& reg, const QString& codigo, const QString& status)
{
    return gravapainel(reg, codigo, status, sessao().regpainel);
}

bool gravapainel(const QString& reg, const QString& codigo, const QString& status, const QString& anteriorpainel)
{
    Sessao& s = sessao();
    const QString anterior = anteriorpainel.trimmed();
    bool repetido = false;
    try {
        const int r = registro(reg);
        repetido = anterior == QString::number(r) && s.statuspainel == status;
        const bool outro = !anterior.isEmpty() && anterior != QString::number(r);
        painel::mostra(r, codigo, outro ? std::optional<int>(registro(anterior)) : std::nullopt);
        s.regpainel = QString::number(r);
        s.statuspainel = status;
    } catch (const db::DbError&) {
        ui::mensagem(kFalha, ui::MessageKind::Error);
        return false;
    }
    // Said only after the commit: a box shown with the row locked would hold every workstation that
    // saves this visit until it is answered.
    if (repetido)
        ui::mensagem(QStringLiteral("Status já está ativo no painel"));
    return true;
}

namespace {

// The second call of "Chamar novamente" waiting for its pause. One per workstation: any new call
// from this workstation cancels it.
QPointer<QTimer>& chamadapendente()
{
    static QPointer<QTimer> t;
    return t;
}

void cancelachamadapendente()
{
    if (QTimer* t = chamadapendente()) {
        t->stop();
        t->deleteLater();
    }
    chamadapendente() = nullptr;
}

}  // namespace

bool chamadapendenteativa() { return chamadapendente() && chamadapendente()->isActive(); }

Tfrmalteraordematend::Tfrmalteraordematend(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmalteraordematend"));
    setWindowTitle(QStringLiteral("Alterar Order de Atendimento"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* lay = new QVBoxLayout(this);
    ed_reg = new QLineEdit(this);
    ed_reg->setObjectName(QStringLiteral("ed_reg"));
    ed_reg->hide();
    ed_hora = new ui::TimeField(this);
    ed_hora->setObjectName(QStringLiteral("ed_hora"));
    ed_hora->hide();
    ed_desc = new QLineEdit(this);
    ed_desc->setObjectName(QStringLiteral("ed_desc"));
    ed_desc->hide();
    lb_nome = new QLabel(this);
    lb_nome->setObjectName(QStringLiteral("lb_nome"));
    lay->addWidget(lb_nome);

    rgstatus = new QGroupBox(QStringLiteral("Status do Atendimento"), this);
    rgstatus->setObjectName(QStringLiteral("rgstatus"));
    auto* gl = new QVBoxLayout(rgstatus);
    rbchamar = ui::radio(rgstatus, "rbchamar", QStringLiteral("Chamar paciente"), gl);
    rbematendimento = ui::radio(rgstatus, "rbematendimento", QStringLiteral("Em atendimento"), gl);
    rbaguardar = ui::radio(rgstatus, "rbaguardar", QStringLiteral("Aguardar ser chamado"), gl);
    rbtirar = ui::radio(rgstatus, "rbtirar", QStringLiteral("Tirar do Painel"), gl);
    rbchamarnovamente = ui::radio(rgstatus, "rbchamarnovamente", QStringLiteral("Chamar novamente"), gl);
    for (auto [r, visivel] :
         {std::pair{rbchamar, true}, std::pair{rbematendimento, false}, std::pair{rbaguardar, false},
          std::pair{rbtirar, true}, std::pair{rbchamarnovamente, true}})
        r->setVisible(visivel);
    rbchamar->setChecked(true);
    lay->addWidget(rgstatus);

    auto* botoes = new QHBoxLayout;
    btconfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    btconfirmar->setObjectName(QStringLiteral("btconfirmar"));
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    botoes->addWidget(btconfirmar);
    botoes->addWidget(btsair);
    lay->addLayout(botoes);
    connect(btconfirmar, &QPushButton::clicked, this, &Tfrmalteraordematend::btconfirmarClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmalteraordematend::abertura()
{
    if (ed_hora->isEmpty())
        ed_hora->setText(horaservidor());
}

void Tfrmalteraordematend::btconfirmarClick()
{
    if (ed_hora->isEmpty()) {
        ui::mensagem(QStringLiteral("Informe a hora"));
        return;
    }
    const QString reg = ed_reg->text();
    // A new call from this workstation replaces a second call still waiting.
    cancelachamadapendente();
    if (rbchamarnovamente->isChecked()) {
        // The panel sees the visit leave and come back; the visit goes back to waiting, so an
        // attended one returns to the desk's waiting list.
        try {
            painel::retira(registro(reg), visita::eAguardando);
        } catch (const db::DbError&) {
            ui::mensagem(kFalha, ui::MessageKind::Error);
            return;
        }
        rbchamar->setChecked(true);
        // The second call runs after the pause without holding the program; it outlives this dialog.
        // It writes only its own visit and clears only the visit this workstation had on the panel
        // when it was asked for; when that was this visit, already called, it says so.
        const QString anterior = sessao().regpainel;
        auto* timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, [reg, anterior, timer] {
            timer->deleteLater();
            chamadapendente() = nullptr;
            if (TDM::existe())
                gravapainel(reg, visita::pChamar, QStringLiteral("1"), anterior);
        });
        chamadapendente() = timer;
        timer->start(pausachamada);
        accept();
        return;
    }
    QString codigo;
    QString status;
    if (rbchamar->isChecked()) {
        codigo = visita::pChamar;
        status = QStringLiteral("1");
    } else if (rbematendimento->isChecked()) {
        codigo = visita::pEmAtendimento;
        status = QStringLiteral("2");
    } else if (rbaguardar->isChecked()) {
        codigo = visita::pAguardar;
        status = QStringLiteral("3");
    } else {
        codigo = visita::pFora;
        status = QStringLiteral("4");
    }
    gravapainel(reg, codigo, status);
    accept();
}
