#pragma once
// The readers and lookups that the reception's code-and-name fields use.
#include "platform/ui/codefield.h"

#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace recepcao {

// The name of a register's code, through the shared register reader.
ui::CodeField::Reader leitorsetor();
ui::CodeField::Reader leitorccusto();
ui::CodeField::Reader leitormedico();
ui::CodeField::Reader leitorconvenio();
// A contact by its number; a code that is not a number does not exist.
ui::CodeField::Reader leitorcontato();
// Opens the lookup window of `classe` over `pai`; the code the user chose (retcodigo).
ui::CodeField::Opener abridor(const QString& classe, QWidget* pai, const std::function<void(QDialog&)>& prepara = {});

// The usual fields: sector (3), cost centre (2), physician (4), insurer (2), contact, with their
// messages, their name beside them and their lookup button.
void camposetor(ui::CodeField* f, QWidget* nome, QAbstractButton* botao);
void campoccusto(ui::CodeField* f, QWidget* nome, QAbstractButton* botao);
void campomedico(ui::CodeField* f, QWidget* nome, QAbstractButton* botao);
void campoconvenio(ui::CodeField* f, QWidget* nome, QAbstractButton* botao);
// `tabela` "C" lists contacts only; empty lists every kind.
void campocontato(ui::CodeField* f, QWidget* nome, QAbstractButton* botao, const QString& tabela = QString());
// A contact of one kind only: `tipo` "C" a contact ("Contato não existe"), "P" a partner ("Parceria
// não existe"); a number of the other kind does not exist here, and the lookup lists that kind.
void campocontatodotipo(ui::CodeField* f, QWidget* nome, QAbstractButton* botao, const QString& tipo);

}  // namespace recepcao
