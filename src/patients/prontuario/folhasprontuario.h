#pragma once
// The sheets of a stay's printed record (A to H and J), the pre-printed bodies that staff fill in by
// hand with the loaded record's header, and the labels (I). Each sheet writes itself line by line to
// a text output: the system printer used as a text device (sizes applied, character 12 a new page) or,
// for the labels and the tests' files, a port that keeps every byte and control code.
#include "patients/prontuario/regras/fichaprontuario.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace print {
class TextOutput;
}

struct FolhaProntuario {
    FolhaProntuario(const FichaProntuario& f, print::TextOutput& s) : ficha(f), saida(s) {}
    const FichaProntuario& ficha;
    print::TextOutput& saida;
    // From the session: the company and the user.
    QString empresa, usuario, nomeusuario;
    // The place line of the terms of responsibility.
    QString cidade, uf;
    // Today on the workstation (the age on the internment sheet).
    QDate hoje = QDate::currentDate();
    // Inside a bundle with page breaks (sheets A to F end with character 12).
    bool quebra = false;
};

// The sheets of the record, each named by its letter.
namespace folhapront {

void a(FolhaProntuario& f);
void b(FolhaProntuario& f);
void c(FolhaProntuario& f);
void d(FolhaProntuario& f);
void e(FolhaProntuario& f);
void f(FolhaProntuario& f);
void g(FolhaProntuario& f);
void h(FolhaProntuario& f);
void j(FolhaProntuario& f);

}  // namespace folhapront

// The lines of the labels: `layout` "01" rows of two labels, "02" single labels, any other nothing.
QStringList linhasetiquetas(const FichaProntuario& ficha, const QString& layout, int quantidade,
                            const QString& usuario);
