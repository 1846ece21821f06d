/*
 * Builds the pieces that make a ui::CodeField work: readers that turn a typed code into a name,
 * and openers that run a lookup window and hand back the chosen code. The readers for sector, cost
 * centre, physician and insurer come straight from the cadastro lookups; the contact readers parse
 * or filter by kind first. Each campo function passes its width, reader, "not found" message,
 * lookup window class and button to monta, which applies them to the field in one chain. Openers
 * talk to the lookup window only through the session's retcodigo and rettexto, which abridor
 * clears before each run.
 */
#include "frontdesk/campocodigo.h"

#include "attendance/regras/consultaavulsa.h"
#include "foundation/janelas.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "frontdesk/regras/requisicao.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

namespace recepcao {

ui::CodeField::Reader leitorsetor() { return cadastro::nomesetor; }

ui::CodeField::Reader leitorccusto() { return cadastro::nomecentrocusto; }

ui::CodeField::Reader leitormedico() { return cadastro::nomemedico; }

ui::CodeField::Reader leitorconvenio() { return cadastro::nomeconvenio; }

ui::CodeField::Reader leitorcontato()
{
    // Surrounding spaces are trimmed, so " 12 " reads contact 12. An empty code, or one like
    // "12a", fails toInt and gives no name, which the field treats as missing.
    return [](const QString& codigo) -> std::optional<QString> {
        bool ok = false;
        const int n = codigo.trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        return nomecontato(n);
    };
}

ui::CodeField::Opener abridor(const QString& classe, QWidget* pai, const std::function<void(QDialog&)>& prepara)
{
    return [classe, pai, prepara]() -> std::optional<QString> {
        // Clearing both return slots first means an accepted window that sets no code returns an
        // empty string, never the code left by an earlier lookup.
        sessao().retcodigo.clear();
        sessao().rettexto.clear();
        // A rejected window gives std::nullopt, which is distinct from an accepted window that
        // returns an empty code.
        if (executajanela(classe, prepara, pai) != QDialog::Accepted)
            return std::nullopt;
        return sessao().retcodigo;
    };
}

namespace {
// The name target is set only when `nome` is a QLabel or a QLineEdit. Any other widget, or null,
// leaves the field with no name display. `prepara` defaults to empty, so the lookup window opens
// without any preset.
void monta(ui::CodeField* f, int largura, ui::CodeField::Reader leitor, const QString& mensagem, QWidget* nome,
           const QString& classe, QAbstractButton* botao, const std::function<void(QDialog&)>& prepara = {})
{
    f->setCodeWidth(largura).setReader(std::move(leitor)).setMissing(mensagem);
    if (auto* l = qobject_cast<QLabel*>(nome))
        f->setNameTarget(l);
    else if (auto* e = qobject_cast<QLineEdit*>(nome))
        f->setNameTarget(e);
    // The opener captures the field's top-level window as it is when monta runs. That window
    // becomes the parent of every later lookup from this field.
    f->setLookup(abridor(classe, f->window(), prepara), botao);
}
}  // namespace

void camposetor(ui::CodeField* f, QWidget* nome, QAbstractButton* botao)
{
    monta(f, 3, leitorsetor(), QStringLiteral("Setor/Localização não existe"), nome,
          QStringLiteral("TFrmconsultasetor"), botao);
}

void campoccusto(ui::CodeField* f, QWidget* nome, QAbstractButton* botao)
{
    monta(f, 2, leitorccusto(), QStringLiteral("Centro de Custo não existe"), nome, QStringLiteral("TFrmconsultacc"),
          botao);
}

void campomedico(ui::CodeField* f, QWidget* nome, QAbstractButton* botao)
{
    monta(f, 4, leitormedico(), QStringLiteral("Médico não existe"), nome, QStringLiteral("TFrmconsultaresp"), botao);
}

void campoconvenio(ui::CodeField* f, QWidget* nome, QAbstractButton* botao)
{
    monta(f, 2, leitorconvenio(), QStringLiteral("Convênio não existe"), nome, QStringLiteral("TFrmconsultaconv"),
          botao);
}

void campocontato(ui::CodeField* f, QWidget* nome, QAbstractButton* botao, const QString& tabela)
{
    // With an empty `tabela` the preparer stays empty, so the contacts lookup opens without
    // ed_tabela being set.
    std::function<void(QDialog&)> prepara;
    if (!tabela.isEmpty())
        prepara = [tabela](QDialog& j) { definetexto(j, QStringLiteral("ed_tabela"), tabela); };
    // Contacts pass width 0, unlike the fixed widths given to the other registers.
    monta(f, 0, leitorcontato(), QStringLiteral("Contato não existe"), nome, QStringLiteral("TFrmconsultacontatos"),
          botao, prepara);
}

}  // namespace recepcao

namespace recepcao {

void campocontatodotipo(ui::CodeField* f, QWidget* nome, QAbstractButton* botao, const QString& tipo)
{
    // The reader resolves the code through requisicao::nomecontato with `tipo`, so a number only
    // finds a name when the record is of that kind. Any `tipo` other than "P" gets the contact
    // message, and the lookup always receives `tipo` in ed_tabela.
    const auto leitor = [tipo](const QString& codigo) { return requisicao::nomecontato(DM().bdqhm(), codigo, tipo); };
    monta(f, 0, leitor,
          tipo == QLatin1String("P") ? QStringLiteral("Parceria não existe") : QStringLiteral("Contato não existe"),
          nome, QStringLiteral("TFrmconsultacontatos"), botao,
          [tipo](QDialog& j) { definetexto(j, QStringLiteral("ed_tabela"), tipo); });
}

}  // namespace recepcao
