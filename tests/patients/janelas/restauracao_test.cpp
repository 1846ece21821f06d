// Every window of the patient registry keeps what the user entered when it is minimised and restored
// from the task bar, and when the user leaves for another program and comes back: its opening runs
// when it opens, never again.
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "patients/documentos/registrodocumentos.h"
#include "patients/prontuario/registroprontuario.h"
#include "patients/registro.h"
#include "platform/text/dates.h"
#include "platform/ui/fields.h"
#include "support/databases.h"
#include "support/script.h"
#include "support/ciclo.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>

using testing_support::child;
using testing_support::restauraevolta;

namespace {

// What the user sees in every box, list and grid of a window.
QStringList retrato(QDialog& j)
{
    // The snapshot holds text boxes, labels, combo texts and checkable buttons as 1 or 0. Tables
    // and lists record only their row count after "#", so changed rows with the same count still
    // match.
    QStringList r;
    for (QLineEdit* e : j.findChildren<QLineEdit*>())
        r << e->objectName() + QStringLiteral("=") + e->text();
    for (QPlainTextEdit* e : j.findChildren<QPlainTextEdit*>())
        r << e->objectName() + QStringLiteral("=") + e->toPlainText();
    for (QTextEdit* e : j.findChildren<QTextEdit*>())
        r << e->objectName() + QStringLiteral("=") + e->toPlainText();
    for (QLabel* e : j.findChildren<QLabel*>())
        r << e->objectName() + QStringLiteral("=") + e->text();
    for (QComboBox* e : j.findChildren<QComboBox*>())
        r << e->objectName() + QStringLiteral("=") + e->currentText();
    for (QAbstractButton* e : j.findChildren<QAbstractButton*>())
        if (e->isCheckable())
            r << e->objectName() + QStringLiteral("=") + (e->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    for (QTableWidget* e : j.findChildren<QTableWidget*>())
        r << e->objectName() + QStringLiteral("#") + QString::number(e->rowCount());
    for (QListWidget* e : j.findChildren<QListWidget*>())
        r << e->objectName() + QStringLiteral("#") + QString::number(e->count());
    return r;
}

// The user's own entries: another date and hour, a character more in every free box, a line more in
// every text.
void edita(QDialog& j)
{
    // Read-only and disabled boxes are skipped, since a user cannot type there.
    for (QLineEdit* e : j.findChildren<QLineEdit*>()) {
        if (e->isReadOnly() || !e->isEnabled())
            continue;
        // Date and time fields take a fixed value through setValue. Other masked boxes are left
        // alone, and every free box gets "7" appended, so "ANA" becomes "ANA7".
        if (auto* d = qobject_cast<ui::DateField*>(e))
            d->setValue(QDate(2001, 2, 3));
        else if (auto* h = qobject_cast<ui::TimeField*>(e))
            h->setValue(QTime(7, 8));
        else if (e->inputMask().isEmpty())
            e->setText(e->text() + QStringLiteral("7"));
    }
    for (QPlainTextEdit* e : j.findChildren<QPlainTextEdit*>())
        if (!e->isReadOnly())
            e->setPlainText(e->toPlainText() + QStringLiteral("\nTEXTO DO USUARIO"));
    for (QTextEdit* e : j.findChildren<QTextEdit*>())
        if (!e->isReadOnly())
            e->setPlainText(e->toPlainText() + QStringLiteral("\nTEXTO DO USUARIO"));
}

// The session here also carries a company name and histrestrito "N", on top of the user,
// responsible and system date.
class Restauracao : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelaspacientes();
        registrajanelasdocumentos();
        registrajanelasprontuario();
        Sessao& s = sessao();
        s = Sessao();
        s.uscodigo = QStringLiteral("MED");
        s.usresp = QStringLiteral("0001");
        s.emprazao = QStringLiteral("CLINICA TESTE");
        s.histrestrito = QStringLiteral("N");
        s.datasis = text::dateText(QDate::currentDate());
    }
    void TearDown() override { TDM::destroi(); }

    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
};

}  // namespace

TEST_F(Restauracao, EveryWindowKeepsWhatWasEnteredWhenRestoredOrReturnedTo)
{
    struct Caso {
        const char* classe;
        std::function<void(QDialog&)> prepara;
    };
    // This builds the preparation for one case. The pairs are copied into a QString list that the
    // returned lambda captures by value, because the initializer_list's storage ends when poe
    // returns. The lambda writes each pair with definetexto before the window is shown.
    auto poe = [](std::initializer_list<std::pair<const char*, const char*>> campos) {
        QList<std::pair<QString, QString>> l;
        for (const auto& [n, v] : campos)
            l << std::pair{QString::fromLatin1(n), QString::fromLatin1(v)};
        return [l](QDialog& d) {
            for (const auto& [n, v] : l)
                definetexto(d, n, v);
        };
    };
    // An empty preparation, {}, opens the window with nothing filled in.
    const Caso casos[] = {
        {"Tfrmcadpaciente", {}},
        {"Tfrmresponsavel", poe({{"ed_codigo", "0001"}})},
        {"Tfrminfadicinaisresponsavel", poe({{"ed_codigo", "0001"}, {"ed_nome", "ANA SOUZA"}})},
        {"Tfrmemissaohistorico", poe({{"ed_pac", "000003"}})},
        {"Tfrmhistoricoconsultas", poe({{"EditNome", "ANA"}})},
        {"Tfrmhistoricopaciente", {}},
        {"Tfrmprocedpaciente", poe({{"ed_mat", "000003"}})},
        {"Tfrmultimosproced", {}},
        {"Tfrmhistorico", poe({{"ed_mat", "000003"}, {"ed_nome", "ANA BEATRIZ OLIVEIRA LIMA"}})},
        {"Tfrmfotopaciente", poe({{"ed_mat", "000003"}, {"ed_nome", "ANA"}, {"ed_end", "RUA"}})},
        {"Tfrmimagens", poe({{"ed_mat", "000003"}})},
        {"Tfrmprontdigitalizado", {}},
        {"Tfrmanotacoes", poe({{"ed_medico", "0001"}, {"pesqmedico", "0001"}})},
        {"Tfrmdocpront", poe({{"ed_prt", "000003"}})},
        {"Tfrmcadmodeloprontdoc", {}},
        {"TFrmconsultamodeloprontdoc", {}},
        {"Tfrmemissaopront", {}},
        {"TFrmconsultapac", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.classe);
        const QString classe = QString::fromLatin1(c.classe);
        // The documents window opens on template 6, as "LD OF" opens it.
        sessao().retcodigo = classe == QLatin1String("Tfrmdocpront") ? QStringLiteral("6") : QString();
        // The messages are cleared per case, so the check at 411 sees only what this window said.
        user.messages.clear();
        QStringList antes, depois;
        // vista proves the handler ran; otherwise two empty snapshots would compare equal and
        // pass.
        bool vista = false;
        const auto aberta = executajanela(classe, [&](QDialog& d) {
            if (c.prepara)
                c.prepara(d);
            user.onDialog[d.objectName()] = [&](QDialog& j) {
                vista = true;
                QApplication::setActiveWindow(&j);
                // Pending events are delivered first, so work queued by the window's opening runs
                // before the edits. It is then not mistaken for a change made by restoring.
                QCoreApplication::processEvents();
                edita(j);
                antes = retrato(j);
                // The window is minimised and restored, then left for another program and returned
                // to. The snapshot taken right after must match the one taken before.
                restauraevolta(j);
                depois = retrato(j);
                return int(QDialog::Rejected);
            };
        });
        ASSERT_TRUE(aberta.has_value());
        ASSERT_TRUE(vista);
        EXPECT_EQ(depois, antes);
        // A message box raised while restoring or returning fails the case as well, even if every
        // field matches.
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    }
}
