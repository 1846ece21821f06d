/*
 * Field-exit and key-filter helpers shared by the visit forms. Each exit helper gets the widget
 * and a parent for its messages. It normalises the value, validates it, and clears the field or
 * fills a name field when the value is rejected.
 */
#include "attendance/camposconsulta.h"

#include "attendance/regras/consultaavulsa.h"
#include "foundation/funcoesestacao.h"
#include "foundation/regras/validadores.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/keyfilter.h"

#include <QLabel>
#include <QWidget>

namespace campos {

// Attaches a ui::KeyFilter built from the predicate to the field; the pointer is not kept here.
void aceitasomente(QLineEdit* campo, std::function<bool(QChar)> aceita)
{
    new ui::KeyFilter(campo, std::move(aceita));
}

void saihora(ui::TimeField* hora, QWidget* pai)
{
    // The typed time is completed first, so validation sees the full form.
    const QString h = horacompleta(hora->displayText());
    hora->setText(h);
    if (!validahora(h)) {
        ui::mensagem(QStringLiteral("Hora Inválida !"), ui::MessageKind::Warning, pai);
        hora->clear();
    }
}

void saivalidade(ui::DateField* data, QWidget* pai)
{
    // An empty date is cleared to its blank state; an unreadable one is warned about and cleared.
    if (data->isEmpty())
        data->clear();
    else if (!data->isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, pai);
        data->clear();
    }
}

void saicontato(ui::Edit* contato, ui::Edit* nome, QWidget* pai)
{
    const QString t = contato->text().trimmed();
    if (t.isEmpty())
        return;
    bool ok = false;
    // A non-numeric code raises an error and is cleared. A number with no contact shows "Contato
    // não existe" and clears the code.
    const int cd = t.toInt(&ok);
    if (!ok) {
        ui::mensagem(inteiroinvalido(t), ui::MessageKind::Error, pai);
        contato->clear();
        return;
    }
    const std::optional<QString> achado = nomecontato(cd);
    if (!achado) {
        nome->setText(QStringLiteral("Contato não existe"));
        contato->clear();
    } else
        nome->setText(*achado);
}

void saicartao(ui::Edit* cartao, const QString& esquema, QWidget* pai)
{
    if (!esquema.trimmed().isEmpty()) {
        // Scheme "04" pads the card to 17 digits, for example "123" gets fourteen leading zeros.
        // An empty scheme skips all checks, and accents are always removed.
        if (esquema.trimmed() == QLatin1String("04"))
            cartao->setText(zerosesquerda(cartao->text().trimmed(), 17));
        if (cartaoconvenioinvalido(cartao->text(), esquema.trimmed())) {
            ui::mensagem(QStringLiteral("Número do Cartão/Matrícula errado"), ui::MessageKind::Warning, pai);
            cartao->clear();
        }
    }
    cartao->setText(tiraacentos(cartao->text()).trimmed());
}

void saicns(ui::Edit* cns, QWidget* pai, const QString& complemento)
{
    const QString t = cns->text().trimmed();
    if (t.isEmpty())
        return;
    // Numbers starting with 8 are checked as provisional CNS and the rest as definitive; either
    // way the value stays and only a warning with the complement is shown.
    if (t.startsWith(QLatin1Char('8'))) {
        if (!validacnsprovisorio(t))
            ui::mensagem(QStringLiteral("CNS provisório inválido") + complemento, ui::MessageKind::Warning, pai);
    } else if (!validacnsdefinitivo(t))
        ui::mensagem(QStringLiteral("CNS definitivo inválido") + complemento, ui::MessageKind::Warning, pai);
}

}  // namespace campos
