// The external attendance report saves over the account as loaded and never refuses the user's own
// saves: saved, loaded again and saved from one window, and again from a window opened anew; whatever
// the account holds by right (a report of lines ended by CR LF or CR alone, trailing blanks, NULL or
// empty text and codes).
#include "accounts/atendexterno/atendclinicourgencia.h"
#include "comum.h"
#include "platform/db/query.h"
#include "platform/ui/edit.h"
#include "platform/ui/memo.h"
#include "support/script.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

using testing_support::child;

namespace {

class GuardasLaudo : public BaseContas {
protected:
    QString coluna(const char* c)
    {
        return db::scalar(DM().bdqhm(), QStringLiteral("select %1 from cdcontapc where ctpc_cdatend = '000801'")
                                            .arg(QLatin1String(c)))
            .toString();
    }
    // Loads account 000801, appends to the complaint and saves.
    void salva(Tfrmatendclinicourgencia& d, const QString& acrescimo)
    {
        child<ui::Edit>(d, QStringLiteral("ed_atend"))->setFocus();
        child<ui::Edit>(d, QStringLiteral("ed_atend"))->setText(QStringLiteral("801"));
        d.ed_atendExit();
        auto* qp = child<ui::Memo>(d, QStringLiteral("mm_qp"));
        qp->setFocus();
        qp->moveCursor(QTextCursor::End);
        testing_support::typeText(qp, acrescimo);
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btgravar")), Qt::LeftButton);
        EXPECT_TRUE(coluna("ctpc_cqp").endsWith(acrescimo));
    }
};

}  // namespace

TEST_F(GuardasLaudo, TheReportIsSavedAgainAndAgainOverWhatWasLoaded)
{
    const QVariant nulo(QMetaType(QMetaType::QString));
    const struct {
        const char* nome;
        QVariant texto;   // the report's two texts
        QVariant codigo;  // its diagnosis, procedure and mark
    } casos[] = {
        {"lines ended by CR LF, trailing blanks", QStringLiteral("DOR  \r\nFEBRE   \r\n"), QStringLiteral("")},
        {"lines ended by CR alone", QStringLiteral("DOR\rFEBRE"), QStringLiteral(" ")},
        {"null", nulo, nulo},
        {"empty", QStringLiteral(""), QStringLiteral("")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        user.messages.clear();
        db::execute(DM().bdqhm(),
                    QStringLiteral("update cdcontapc set ctpc_cqp = :t, ctpc_chd = :t, ctpc_diag = :c, "
                                   "ctpc_procedsus = :c, ctpc_temlaudo = :c where ctpc_cdatend = '000801'"),
                    {{QStringLiteral("t"), c.texto}, {QStringLiteral("c"), c.codigo}});
        {
            Tfrmatendclinicourgencia d;
            d.show();
            QApplication::setActiveWindow(&d);
            salva(d, QStringLiteral(" UM"));
            salva(d, QStringLiteral(" DOIS"));
        }
        Tfrmatendclinicourgencia d;
        d.show();
        QApplication::setActiveWindow(&d);
        salva(d, QStringLiteral(" TRES"));
        EXPECT_EQ(coluna("ctpc_temlaudo"), QStringLiteral("S"));
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    }
}
