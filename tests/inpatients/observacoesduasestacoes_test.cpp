// The observations of a stay edited from the census while another workstation saves them: the copy
// shown before that save writes nothing and is told; an untouched text saves whatever its line
// endings; a long text cut and given back by an undo saves whole.
#include "comum.h"
#include "foundation/regras/alterada.h"
#include "inpatients/consitac.h"
#include "inpatients/regras/censo.h"

#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextCursor>

using namespace internacao_teste;

namespace {

struct ObservacoesDuasEstacoes : Internacoes {
    // The census with bed 005 (stay 0000004) chosen.
    static std::unique_ptr<Tfrmsituacaoacomodacao> censo()
    {
        auto j = std::make_unique<Tfrmsituacaoacomodacao>();
        j->show();
        QTableWidget* l = controle<QTableWidget>(*j, "lista");
        for (int i = 0; i < l->rowCount(); ++i)
            if (l->item(i, 1)->text() == QStringLiteral("005"))
                l->setCurrentCell(i, 0);
        return j;
    }
    // Opens the observations of bed 005 (stay 0000004); `antes` runs once the window shows them.
    void anota(const QString& acrescimo, const std::function<void()>& antes)
    {
        auto j = censo();
        user.onDialog[QStringLiteral("fmatualizaobservacoespront")] = [&](QDialog& d) {
            antes();
            auto* t = controle<QPlainTextEdit>(d, "tx");
            t->setFocus();
            t->moveCursor(QTextCursor::End);
            testing_support::typeText(t, acrescimo);
            clica(d, "btgravar");
            clica(d, "btsair");
            return int(QDialog::Accepted);
        };
        clica(*j, "BitBtn6");
    }
    static QString observacoes()
    {
        return linha(QStringLiteral("select pc_texto from cdprt where pc_pront = '0000004'"))
            .value(QStringLiteral("pc_texto"))
            .toString();
    }
};

}  // namespace

TEST_F(ObservacoesDuasEstacoes, AnOlderCopyDoesNotOverwriteAnotherSave)
{
    anota(QStringLiteral("\nDIETA LEVE"), [] {
        ProntuarioCenso p;
        ASSERT_TRUE(leprontuariocenso(QStringLiteral("0000004"), p));
        EXPECT_TRUE(gravaobservacoes(QStringLiteral("0000004"), p.pc_texto + QStringLiteral("\nALERGIA A DIPIRONA"),
                                     p.pc_texto));
    });
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(MSG_OBS_ALTERADA)});
    EXPECT_EQ(observacoes(), QStringLiteral("Fator RH: O+\nALERGIA A DIPIRONA"));
}

TEST_F(ObservacoesDuasEstacoes, AnUntouchedTextSavesWhateverItsLineEndings)
{
    // Line breaks go back in the form the text had; a typed one is CR LF where the text has them, LF
    // otherwise.
    for (const auto& [guardado, gravado] :
         {std::pair{QStringLiteral("Fator RH: O+\r\nJEJUM"), QStringLiteral("Fator RH: O+\r\nJEJUM\r\nDIETA LEVE")},
          std::pair{QStringLiteral("Fator RH: O+\rJEJUM"), QStringLiteral("Fator RH: O+\rJEJUM\nDIETA LEVE")},
          std::pair{QStringLiteral("Fator RH:\u00a0O+\nJEJUM"), QStringLiteral("Fator RH:\u00a0O+\nJEJUM\nDIETA LEVE")}}) {
        SCOPED_TRACE(guardado.toStdString());
        user.messages.clear();
        executa(QStringLiteral("update cdprt set pc_texto = :t where pc_pront = '0000004'"),
                {{QStringLiteral("t"), guardado}});
        anota(QStringLiteral("\nDIETA LEVE"), [] {});
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(observacoes(), gravado);
    }
}

// A text longer than the box takes from typing, written elsewhere: saved twice with nothing edited,
// and after the window was minimised and restored, it stays whole.
TEST_F(ObservacoesDuasEstacoes, ALongTextSavedUntouchedStaysWhole)
{
    const QString longo = QStringLiteral("OBSERVACAO ").repeated(150).trimmed();
    ASSERT_GT(longo.size(), 1000);
    executa(QStringLiteral("update cdprt set pc_texto = :t where pc_pront = '0000004'"), {{QStringLiteral("t"), longo}});
    auto j = censo();
    user.onDialog[QStringLiteral("fmatualizaobservacoespront")] = [&](QDialog& d) {
        d.show();
        EXPECT_EQ(controle<QPlainTextEdit>(d, "tx")->toPlainText(), longo);
        clica(d, "btgravar");
        d.setWindowState(Qt::WindowMinimized);
        d.setWindowState(Qt::WindowNoState);
        EXPECT_EQ(controle<QPlainTextEdit>(d, "tx")->toPlainText(), longo);
        clica(d, "btgravar");
        return int(QDialog::Accepted);
    };
    clica(*j, "BitBtn6");
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(observacoes(), longo);
}

// A text longer than the box takes from typing, cut or deleted in part or whole and given back by an
// undo (its keys or the box's own menu), after a redo too: saved whole.
TEST_F(ObservacoesDuasEstacoes, ALongTextCutAndUndoneIsSavedWhole)
{
    using testing_support::TakeOut;
    const QString longo = QStringLiteral("OBSERVACAO ").repeated(136) + QStringLiteral("FIM.");
    ASSERT_EQ(longo.size(), 1500);
    for (const auto& [edicao, pelomenu] : {std::pair{TakeOut::CutAll, true}, std::pair{TakeOut::CutLastTen, false},
                                           std::pair{TakeOut::DeleteFirstTen, true}}) {
        SCOPED_TRACE(int(edicao));
        executa(QStringLiteral("update cdprt set pc_texto = :t where pc_pront = '0000004'"),
                {{QStringLiteral("t"), longo}});
        auto j = censo();
        user.onDialog[QStringLiteral("fmatualizaobservacoespront")] = [&](QDialog& d) {
            d.show();
            QApplication::setActiveWindow(&d);
            auto* t = controle<QPlainTextEdit>(d, "tx");
            t->setFocus();
            testing_support::takeOut(t, edicao);
            EXPECT_TRUE(testing_support::undo(t, pelomenu));
            EXPECT_EQ(t->toPlainText(), longo);
            EXPECT_TRUE(testing_support::redo(t, pelomenu));
            EXPECT_TRUE(testing_support::undo(t, pelomenu));
            EXPECT_EQ(t->toPlainText(), longo);
            clica(d, "btgravar");
            return int(QDialog::Accepted);
        };
        clica(*j, "BitBtn6");
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(observacoes(), longo);
    }
}
