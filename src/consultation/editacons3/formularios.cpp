/*
 * Connects four of the evolution editor's buttons, found by object name, to the forms they open.
 * Each handler reads the data it passes on from the editor's controls, also by name. Each button
 * is enabled only when the program has its window class, and a button the editor lacks is skipped.
 * The connections have the editor as their context object, so Qt drops them when the editor is
 * destroyed and the captured editor reference never outlives it.
 */
#include "consultation/editacons3/formularios.h"
#include "platform/ui/texto.h"

#include "consultation/aso/formaso.h"
#include "consultation/editacons3/aso.h"
#include "foundation/janelas.h"
#include "foundation/regras/sessao.h"
#include "prescriptions/layoutsreceita.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace evolucao3 {

namespace {

// The text of one of the editor's controls, by its name.
QString frmtexto(const QDialog& editor, const char* nome)
{
    // The search is recursive over the editor's children. A line edit, a label and a plain text
    // box each give their text; a missing name or any other control gives an empty string.
    const QObject* o = editor.findChild<QObject*>(QString::fromLatin1(nome));
    if (auto* e = qobject_cast<const QLineEdit*>(o))
        return e->text();
    if (auto* l = qobject_cast<const QLabel*>(o))
        return l->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(o))
        return ui::plainText(p);
    return QString();
}

void frmliga(QDialog& editor, const char* nome, const char* classe, void (*acao)(QDialog&))
{
    auto* b = editor.findChild<QPushButton*>(QString::fromLatin1(nome));
    if (!b)
        return;
    b->setEnabled(janeladisponivel(QString::fromLatin1(classe)));
    QObject::connect(b, &QPushButton::clicked, &editor, [&editor, acao] { acao(editor); });
}

void frmBitBtn14Click(QDialog& editor)
{
    // If the editor has no A.S.O. tab, nothing is printed.
    const Abaaso* aba = editor.findChild<Abaaso*>();
    if (!aba)
        return;
    imprimeaso(*aba, frmtexto(editor, "lb_nomepac"), frmtexto(editor, "ed_nomemedico"), &editor);
}

void frmBitBtn18Click(QDialog& editor)
{
    executajanela(
        QStringLiteral("Tfrmaso2"),
        [&](QDialog& j) {
            // Each pair maps a field of the certificate window to the editor control it is filled
            // from. The CPF has the same name on both sides.
            const std::pair<const char*, const char*> campos[] = {{"ed_pac", "lb_mat"},      {"ed_reg", "lb_reg"},
                                                                  {"ed_conv", "lb_conv"},    {"ed_cnpj", "LB_CNPJCONV"},
                                                                  {"ed_nome", "lb_nomepac"}, {"ed_funcao", "ed_prof"},
                                                                  {"ed_cpf", "ed_cpf"},      {"ed_rg", "ed_ident"}};
            for (const auto& [destino, origem] : campos)
                definetexto(j, QString::fromLatin1(destino), frmtexto(editor, origem));
        },
        &editor);
}

void frmBitBtn7Click(QDialog& editor)
{
    // The documents window reads a code left here as the template to open.
    sessao().retcodigo.clear();
    executajanela(
        QStringLiteral("Tfrmdocpront"),
        [&](QDialog& j) { definetexto(j, QStringLiteral("ed_prt"), frmtexto(editor, "lb_mat")); }, &editor);
}

// "F4 (A4)": the complementary-exam section on the installation's A4 prescription layout. The
// omit-date word is left as the session holds it.
void frmBitBtn8Click(QDialog& editor)
{
    Dadoslayout d;
    d.medico = QStringLiteral("Dr(a). ") + frmtexto(editor, "ed_nomemedico");
    d.paciente = frmtexto(editor, "lb_nomepac");
    QStringList endereco;
    // The address parts are joined by single spaces, so an empty part leaves a double space: "Rua
    // A", "" and "Centro" give "Rua A  Centro".
    for (const char* c : {"ed_end", "ed_bairro", "ed_cidade", "ed_uf", "ed_cep"})
        endereco << frmtexto(editor, c);
    d.enderecopac = endereco.join(QLatin1Char(' '));
    d.texto = frmtexto(editor, "mm_exc");
    d.carimbo = frmtexto(editor, "ed_carimbo");
    // The date line is built by linhadatareceita, not by this handler.
    d.data = linhadatareceita();
    imprimelayoutreceita(layoutreceita::Botao::F4Evolucao, d, &editor);
}

}  // namespace

void ligaformularios(QDialog& editor)
{
    frmliga(editor, "BitBtn14", "Tfrmaso", &frmBitBtn14Click);
    frmliga(editor, "BitBtn18", "Tfrmaso2", &frmBitBtn18Click);
    frmliga(editor, "BitBtn7", "Tfrmdocpront", &frmBitBtn7Click);
    // BitBtn8 is enabled by the availability of Tfrmreceitaa4, although its handler prints the
    // layout itself rather than opening that window.
    frmliga(editor, "BitBtn8", "Tfrmreceitaa4", &frmBitBtn8Click);
}

}  // namespace evolucao3
