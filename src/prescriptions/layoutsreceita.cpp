/*
 * Provides one generic print layout window, Tfrmlayoutreceita, registered under every class name
 * from layoutreceita::classes(). It keeps its data in hidden named fields and draws them through
 * desenhalayoutreceita for preview, printing or PDF export. emitelayout fills a layout's fields
 * from Dadoslayout according to a layoutreceita::Escolha, then either previews the layout or
 * prints it directly. imprimelayoutreceita picks the layout for a button from session parameters,
 * and imprimereceitaa4atendimento falls back to the standard A4 prescription when no layout
 * applies. Callers address every field by its object name.
 */
#include "prescriptions/layoutsreceita.h"

#include "foundation/janelas.h"
#include "foundation/regras/extenso.h"
#include "foundation/regras/sessao.h"
#include "platform/os/settings.h"
#include "platform/print/preview.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/texto.h"
#include "prescriptions/atestados.h"
#include "prescriptions/receituario.h"
#include "prescriptions/registro.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <stdexcept>

namespace {

// The fields a layout's opener may fill.
const char* const kLrCampos[] = {"rc_medico",
                                 "rc_paciente",
                                 "rc_enderecopac",
                                 "rc_data",
                                 "ed_cr_1",
                                 "ed_cr_2",
                                 "ed_cr_3",
                                 "ed_cr_4",
                                 "ed_cr_5",
                                 "ED_CR_4",
                                 "rc_pac",
                                 "lb_pac",
                                 "lb_rotulopac",
                                 "lb_linha1",
                                 "lb_linha2",
                                 "lb_linha3",
                                 "lb_linha4",
                                 "lb_logo",
                                 "lb_nome",
                                 "lb_especialidades",
                                 "e1",
                                 "e2",
                                 "e3",
                                 "odesf",
                                 "odcil",
                                 "odeixo",
                                 "oeesf",
                                 "oecil",
                                 "oeeixo",
                                 "adicao",
                                 "rc1",
                                 "rc2",
                                 "rc3",
                                 "rc4"};
// The multi-line fields; the names listed above are read and written as QLineEdit children.
const char* const kLrTextos[] = {"rc_texto", "tx", "obs"};

// These three client layouts take their logo, name, specialities and footer texts from workstation
// settings.
bool lrcliente(const QString& classe)
{
    return classe == QLatin1String("Tfrmimpressaoreceitaa4") || classe == QLatin1String("Tfrmimpreceitapadraoa4") ||
           classe == QLatin1String("Tfrmimpressaoreceitatoruna");
}

QString lrconfig(const QString& classe, const char* item)
{
    // Keys have the form layoutsreceita/<class>/<item>, for example
    // layoutsreceita/Tfrmimpressaoreceitaa4/rodape1.
    return os::workstationSetting(QStringLiteral("layoutsreceita/") + classe + QLatin1Char('/') +
                                  QString::fromLatin1(item))
        .toString();
}

}  // namespace

Tfrmlayoutreceita::Tfrmlayoutreceita(const QString& classe, QWidget* parent) : QDialog(parent)
{
    setObjectName(classe);
    setWindowTitle(classe == QLatin1String("Tfrmimpreceitapadraoa4") ? QStringLiteral("Impressão da receita a4")
                                                                     : QStringLiteral("Impressão da Receita"));
    // Every field exists, hidden, before any opener runs, so a lookup by name finds it whatever
    // the layout.
    for (const char* n : kLrCampos)
        ui::oculto(this, n);
    for (const char* n : kLrTextos) {
        auto* e = new QPlainTextEdit(this);
        e->setObjectName(QString::fromLatin1(n));
        e->hide();
    }
    auto poe = [this](const char* nome, const QString& texto) {
        // findChild would return null for a name not created above; each name passed here is in
        // kLrCampos.
        findChild<QLineEdit*>(QString::fromLatin1(nome))->setText(texto);
    };
    // The two DUNAR layouts label the patient line "Nome", while the client layouts use "Sr(a).".
    if (classe == QLatin1String("Tfrmreceitaa4dunar") || classe == QLatin1String("Tfrmreceitaa5dunar"))
        poe("lb_rotulopac", QStringLiteral("Nome"));
    if (lrcliente(classe)) {
        poe("lb_rotulopac", QStringLiteral("Sr(a)."));
        // The client's header and footer texts, which an opener may empty.
        poe("lb_logo", lrconfig(classe, "logo"));
        poe("lb_nome", lrconfig(classe, "nome"));
        poe("lb_especialidades", lrconfig(classe, "especialidades"));
        poe("e1", lrconfig(classe, "rodape1"));
        poe("e2", lrconfig(classe, "rodape2"));
        poe("e3", lrconfig(classe, "rodape3"));
    }
}

QHash<QString, QString> Tfrmlayoutreceita::campos() const
{
    QHash<QString, QString> v;
    // Only direct children are read, keyed by object name; a later child with the same name would
    // overwrite the earlier value.
    for (const QLineEdit* e : findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        v.insert(e->objectName(), e->text());
    for (const QPlainTextEdit* e : findChildren<QPlainTextEdit*>(Qt::FindDirectChildrenOnly))
        v.insert(e->objectName(), ui::plainText(e));
    return v;
}

std::unique_ptr<print::BandReport> Tfrmlayoutreceita::gera()
{
    QString excesso;
    auto r = desenhalayoutreceita(classe(), campos(), &excesso);
    if (!excesso.isEmpty()) {
        // A cut prescription of a controlled medicine is worse than none.
        ui::mensagem(QString::fromUtf8("O texto da receita não cabe no formulário. Reduza o texto: nada foi impresso."),
                     ui::MessageKind::Warning, parentWidget());
        // The null report is passed on by exec, imprime and exportapdf to the print helpers.
        return nullptr;
    }
    return r;
}

// Each of the three output calls runs gera again, so the report reflects the fields at call time.
// The temporary unique_ptr lives until the end of the full expression, which covers the print
// call.
int Tfrmlayoutreceita::exec() { return print::showReport(gera().get(), windowTitle(), parentWidget()); }

bool Tfrmlayoutreceita::imprime() { return print::printReport(gera().get()); }

bool Tfrmlayoutreceita::exportapdf(const QString& arquivo)
{
    return print::reportToPdf(gera().get(), arquivo, parentWidget());
}

bool emitelayout(const layoutreceita::Escolha& escolha, const Dadoslayout& dados, QWidget* pai)
{
    using layoutreceita::Preenchimento;
    // Returns false when no class was chosen or no window is available under that class.
    if (escolha.classe.isEmpty() || !janeladisponivel(escolha.classe))
        return false;
    auto prepara = [&](QDialog& j) {
        const QStringList linhas = layoutreceita::linhascarimbo(dados.carimbo);
        const QStringList rotulos = layoutreceita::rotuloscarimbo(escolha.classe);
        // Stamp lines go to the layout's labels in order: label i receives line escolha.carimbo[i]
        // of the stamp. Pairs beyond the shorter of the two lists are skipped, and a line index
        // out of range gives an empty text through value().
        for (int i = 0; i < escolha.carimbo.size() && i < rotulos.size(); ++i)
            definetexto(j, rotulos[i], linhas.value(escolha.carimbo[i]));
        const bool titulo = !dados.titulo.isEmpty();
        switch (escolha.preenchimento) {
        case Preenchimento::Especial:
            definetexto(j, QStringLiteral("rc_medico"), dados.medico);
            definetexto(j, QStringLiteral("rc_paciente"), dados.paciente);
            definetexto(j, QStringLiteral("rc_enderecopac"), dados.enderecopac);
            definetexto(j, QStringLiteral("rc_texto"), dados.texto);
            definetexto(j, QStringLiteral("rc_data"), dados.data);
            break;
        case Preenchimento::Dunar:
            // A template title takes the patient's place, without its label.
            definetexto(j, QStringLiteral("rc_pac"), titulo ? dados.titulo : dados.paciente);
            if (titulo)
                definetexto(j, QStringLiteral("lb_rotulopac"), QString());
            definetexto(j, QStringLiteral("rc_texto"), dados.texto);
            definetexto(j, QStringLiteral("rc_data"), dados.data);
            break;
        case Preenchimento::Cliente:
            definetexto(j, QStringLiteral("lb_pac"), titulo ? dados.titulo : dados.paciente);
            if (titulo)
                definetexto(j, QStringLiteral("lb_rotulopac"), QString());
            definetexto(j, QStringLiteral("tx"), dados.texto);
            break;
        }
        // When there is no header, the client texts loaded from settings in the constructor are
        // emptied after the filling above.
        if (escolha.semcabecalho)
            for (const char* n : {"lb_logo", "lb_nome", "lb_especialidades", "e1", "e2", "e3"})
                definetexto(j, QString::fromLatin1(n), QString());
    };
    // Preview hands prepara to executajanela as the filler and reports success without knowing the
    // outcome.
    if (escolha.saida == layoutreceita::Saida::Visualizar) {
        executajanela(escolha.classe, prepara, pai);
        return true;
    }
    std::unique_ptr<QDialog> j = criajanela(escolha.classe);
    if (!j)
        return false;
    // Reparenting keeps the window's own flags, so it remains a separate dialog owned by pai.
    if (pai)
        j->setParent(pai, j->windowFlags());
    prepara(*j);
    bool impresso = false;
    // imprime is called by name through the meta-object system; DirectConnection runs it
    // immediately, before j is destroyed at the end of this function.
    QMetaObject::invokeMethod(j.get(), "imprime", Qt::DirectConnection, Q_RETURN_ARG(bool, impresso));
    return true;
}

QString linhadatareceita()
{
    const Sessao& s = sessao();
    try {
        // If dataextenso throws invalid_argument for the session date, only the city is returned.
        return s.empcidade + QLatin1Char(' ') + dataextenso(s.datasis);
    } catch (const std::invalid_argument&) {
        return s.empcidade;
    }
}

bool imprimelayoutreceita(layoutreceita::Botao botao, const Dadoslayout& dados, QWidget* pai)
{
    const Sessao& s = sessao();
    // When no choice exists for the button, the result is false and nothing is shown.
    const std::optional<layoutreceita::Escolha> e = layoutreceita::escolhe(botao, s.prm49, s.emprazao);
    return e && emitelayout(*e, dados, pai);
}

void imprimereceitaa4atendimento(const Dadoslayout& dados, const Receitaimpressa& receita, QWidget* pai)
{
    // When a layout handled the button, the standard print is skipped.
    if (imprimelayoutreceita(layoutreceita::Botao::ReceitaA4Atendimento, dados, pai))
        return;
    Sessao& s = sessao();
    // Paper "A4" and orientation "R" are set only around imprimereceita; papel is cleared
    // afterwards, but orientacao stays "R".
    s.papel = QStringLiteral("A4");
    s.orientacao = QStringLiteral("R");
    imprimereceita(receita, pai);
    s.papel.clear();
}

// Registers every layout by its class name and hands the certificate window its DUNAR A4 preview.
void registralayoutsreceita()
{
    // Each factory captures its own class name, so this one class serves every registered layout.
    for (const QString& c : layoutreceita::classes())
        registrajanela(c, [c] { return std::make_unique<Tfrmlayoutreceita>(c); });
    // visualizaatestadoa4dunar returns an assignable reference. The handler stored here previews
    // the DUNAR A4 layout with the certificate's patient, its lines joined by '\n', the stamp
    // lines and the date.
    visualizaatestadoa4dunar() = [](const Atestadoa4dunar& d, QWidget* pai) {
        executajanela(
            QStringLiteral("Tfrmreceitaa4dunar"),
            [&d](QDialog& j) {
                definetexto(j, QStringLiteral("rc_pac"), d.rc_pac);
                definetexto(j, QStringLiteral("rc_texto"), d.rc_texto.join(QLatin1Char('\n')));
                definetexto(j, QStringLiteral("ed_cr_1"), d.ed_cr_1);
                definetexto(j, QStringLiteral("ed_cr_2"), d.ed_cr_2);
                definetexto(j, QStringLiteral("ed_cr_3"), d.ed_cr_3);
                // ED_CR_4 in capitals is a separate field from ed_cr_4; both are listed in
                // kLrCampos.
                definetexto(j, QStringLiteral("ED_CR_4"), d.ED_CR_4);
                definetexto(j, QStringLiteral("rc_data"), d.rc_data);
            },
            pai);
    };
}
