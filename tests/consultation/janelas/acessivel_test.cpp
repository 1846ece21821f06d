// Screen readers in the small consultation windows: every shown value is read with its name.
#include "acessivel.h"
#include "consultation/editaconsobs.h"
#include "consultation/editaconsultaexibir.h"
#include "consultation/histclinica.h"
#include "consultation/registro.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>

// Each window on the list is opened through its registered class name, filled the way a caller
// hands it over, and checked by acessivel::conferejanela while the dialog is up.
TEST(AcessibilidadeJanelas, ValuesAreReadWithTheirNames)
{
    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
    TDM::cria(ws.dir());
    // The session is reset to a default Sessao so that values set by other tests do not reach
    // these windows.
    sessao() = Sessao();
    registrajanelasconsulta();
    // The evolution display reads the visit number from retcodigo, so "1" makes it show visit 1 of
    // the demo data.
    sessao().retcodigo = QStringLiteral("1");
    // The first name goes to criajanela; the second is the dialog's object name, under which the
    // scripted user catches it.
    const std::pair<const char*, const char*> janelas[] = {
        {"Tfrmeditaconsultaobs", "frmeditaconsultaobs"},
        {"Tfrmhistoriaclinica", "frmhistoriaclinica"},
        {"Tfrmeditacontasultaexibir", "frmeditacontasultaexibir"},
    };
    for (const auto& [classe, nome] : janelas) {
        auto j = criajanela(QString::fromLatin1(classe));
        ASSERT_TRUE(j) << classe;
        const std::pair<const char*, const char*> entregues[] = {{"lb_nome", "MARIA APARECIDA DOS SANTOS"},
                                                                 {"ed_reg", "000001"},
                                                                 {"ed_pac", "000001"}};
        // Not every window has all three controls, so a name is passed to definetexto only when
        // the window has a child with that name.
        for (const auto& [controle, valor] : entregues)
            if (j->findChild<QWidget*>(QString::fromLatin1(controle)))
                definetexto(*j, QString::fromLatin1(controle), QString::fromLatin1(valor));
        bool visto = false;
        // The handler runs while ui::executa shows the dialog, and returning Rejected closes it
        // without saving. visto proves that a dialog with that object name was actually shown.
        user.onDialog[QString::fromLatin1(nome)] = [&](QDialog& d) {
            visto = true;
            acessivel::conferejanela(d);
            return int(QDialog::Rejected);
        };
        ui::executa(*j);
        EXPECT_TRUE(visto) << classe;
    }
    TDM::destroi();
}
