// Every lookup the imaging windows open: closed without a choice, it changes nothing, whatever an
// earlier lookup or a mode word left in the session's return pair.
#include "foundation/janelas.h"
#include "imaging/registro.h"
#include "laudofixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using testing_support::child;

// Fixture: the base set-up runs, then the imaging windows are registered, so criajanela can build
// each window named in the cases.
class PesquisasImagem : public laudoteste::Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        registrajanelasimagem();
    }
};

TEST_F(PesquisasImagem, ALookupClosedWithoutAChoiceChangesNothing)
{
    // Each case names a window, the button that opens its lookup, the lookup's class, and the
    // field that lookup would fill.
    const struct {
        const char *janela, *botao, *pesquisa, *campo;
    } casos[] = {
        {"Tfrmcadlaudovideo", "pesqmedico", "TFrmconsultarequisicao", "ed_req"},
        {"Tfrmcadlaudovideo", "SpeedButton1", "TFrmconsultaexame", "ed_exame"},
        {"Tfrmcadlaudovideo", "SpeedButton2", "TFrmconsultamodelovideo", "ed_modelo"},
        {"Tfrmcadlaudovideo", "SpeedButton4", "TFrmconsultamodelovideo", "ed_modelo1"},
        {"Tfrmcadlaudovideo", "SpeedButton3", "TFrmconsultaresp", "ed_medico"},
        {"Tfrmanexardoctorequisicao", "btconsultar", "TFrmconsultarequisicao", "ed_req"},
        {"Tfrmexclaudovideo", "btconsultar", "TFrmconsultarequisicao", "ed_docto"},
        {"Tfrmcadmodelolaudovideo", "SpeedButton1", "TFrmconsultaexame", "ed_exame"},
        {"Tfrmcadmodelolaudovideo", "btconsultar", "TFrmconsultamodelovideo", "ed_codigo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.janela) + " " + c.botao);
        // Messages and shown dialogs are cleared, so each case is judged on its own.
        user.messages.clear();
        user.dialogsShown.clear();
        // Escape out of the lookup.
        user.onDialog[QString::fromLatin1(c.pesquisa)] = [](QDialog&) { return int(QDialog::Rejected); };
        std::unique_ptr<QDialog> w = criajanela(QString::fromLatin1(c.janela));
        ASSERT_NE(w, nullptr);
        // The window is shown before its button is clicked.
        w->show();
        auto* campo = child<QLineEdit>(*w, QString::fromLatin1(c.campo));
        campo->setText(QStringLiteral("12"));
        // A stale return pair is set after the field. A window that copied retcodigo or rettexto
        // without a choice would put "999" or "OUTRO" into the field and fail the check below.
        sessao().retcodigo = QStringLiteral("999");
        sessao().rettexto = QStringLiteral("OUTRO");
        child<QPushButton>(*w, QString::fromLatin1(c.botao))->click();
        EXPECT_EQ(campo->text(), QStringLiteral("12"));
        // A closed lookup must also raise no message box.
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(u'|').toStdString();
    }
}

}  // namespace
