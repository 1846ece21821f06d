// Every window of the ward opened, typed into, minimised and restored, left for another program and
// come back to: what it shows stays as the user left it.
#include "comum.h"
#include "inpatients/cdinter.h"
#include "inpatients/cirurgia/agendacirurgia.h"
#include "inpatients/cirurgia/cadcirurgia.h"
#include "inpatients/cirurgia/cirurgiainternacao.h"
#include "inpatients/cirurgia/relmapacirurgico.h"
#include "inpatients/consitac.h"
#include "inpatients/trfacmd.h"
#include "inpatients/visitantes/cdvisit.h"
#include "support/ciclo.h"

#include <QPlainTextEdit>
#include <functional>
#include <memory>

using namespace internacao_teste;

// Each window is built fresh, given text in one line edit, snapshotted by retrato, put through
// restauraevolta and compared with that snapshot.
TEST_F(Internacoes, EveryWindowKeepsItsFieldsWhenRestoredOrComeBackTo)
{
    // One line edit per window, each with a value that field takes: a name, a time, a stay number
    // or a date.
    const struct {
        const char* nome;
        std::function<std::unique_ptr<QDialog>()> cria;
        const char* campo;
        const char* texto;
    } janelas[] = {
        {"admission", [] { return std::make_unique<Tfrmcadinternacao>(); }, "ed_nome", "JOSE"},
        {"transfer", [] { return std::make_unique<Tfrmtransfacomodacaopront>(); }, "ed_hora", "09:15"},
        {"census", [] { return std::make_unique<Tfrmsituacaoacomodacao>(); }, "ed_nome", "JOSE"},
        {"visitors", [] { return std::make_unique<Tfrmvisitante>(); }, "ed_nome", "JOSE"},
        {"surgery agenda", [] { return std::make_unique<Tfrmagendacirurgia>(); }, "ed_nome", "JOSE"},
        {"surgery booking", [] { return std::make_unique<Tfrmcadcirurgia>(); }, "ed_hora", "09:15"},
        {"stay link", [] { return std::make_unique<Tfrmagendacirurgiainformainternacao>(); }, "ed_pront", "0000004"},
        {"surgical map", [] { return std::make_unique<Tfrmrelmapacirurgico>(); }, "ed_dtinicio", "01/01/2020"},
    };
    for (const auto& j : janelas) {
        SCOPED_TRACE(j.nome);
        std::unique_ptr<QDialog> w = j.cria();
        w->show();
        QApplication::setActiveWindow(w.get());
        auto* campo = w->findChild<QLineEdit*>(QString::fromLatin1(j.campo));
        // A missing field stops this case before setText is called on a null pointer.
        ASSERT_NE(campo, nullptr);
        // setText fills the field without key events, so only the restore and the return are under
        // test.
        campo->setText(QString::fromLatin1(j.texto));
        // The snapshot is taken after the text is set, so a lost or reset field shows up as a
        // difference.
        const QStringList antes = testing_support::retrato(*w);
        testing_support::restauraevolta(*w);
        EXPECT_EQ(testing_support::retrato(*w), antes);
    }
}
