// The requisition side's lookups: collection posts by name, exam groups by name prefix, services by kind.
#include "balcao.h"
#include "foundation/consulta.h"
#include "frontdesk/consgrex.h"
#include "frontdesk/consptco.h"
#include "frontdesk/conssv.h"
#include "platform/text/dates.h"
#include "support/script.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace recepcao_teste;

namespace {

// Opens the lookup of `classe`, lets `age` drive it, confirms with "&Sair"; the code handed back.
QString escolhelookup(testing_support::ScriptedUser& user, const char* classe, const char* nome,
                      const std::function<void(TFrmconsulta&)>& age)
{
    // Parks a code no lookup uses, so the code returned below shows what the lookup itself wrote;
    // an empty search must overwrite it with an empty code rather than leave "PARK".
    sessao().retcodigo = QStringLiteral("PARK");
    // The handler runs inside executajanela below, while `age` and the caller's user still live.
    // It drives the window, then presses "&Sair", which hands back the code of the current row
    // through sessao().retcodigo.
    user.onDialog[QString::fromLatin1(nome)] = [&](QDialog& d) {
        auto& j = dynamic_cast<TFrmconsulta&>(d);
        QApplication::setActiveWindow(&j);
        age(j);
        testing_support::child<QPushButton>(j, QStringLiteral("btsair"))->click();
        return int(QDialog::Accepted);
    };
    executajanela(QString::fromLatin1(classe));
    return sessao().retcodigo;
}

}  // namespace

TEST_F(Balcao, RequisitionLookupsListAndReturnTheirCodes)
{
    // Only the test's two posts are left, so the order checked below is exact: CENTRO (002) sorts
    // before ZONA NORTE (001) even though its code is higher.
    executa(QStringLiteral("delete from cdpostocoleta"));
    executa(QStringLiteral("insert into cdpostocoleta values ('001', 'ZONA NORTE')"));
    executa(QStringLiteral("insert into cdpostocoleta values ('002', 'CENTRO')"));
    // Two groups: 801 with one exam, 802 with none. Only 802's name starts with "PERF".
    executa(QStringLiteral(
        "insert into cdgrupoexames (gex_codigo, gex_nome, gex_exame1) values ('801', 'ROTINA PRE', '003')"));
    executa(QStringLiteral("insert into cdgrupoexames (gex_codigo, gex_nome) values ('802', 'PERFIL LIPIDICO')"));
    // Only these three services remain: 0001 of kind 'E', 0002 of kind 'P', and 0003 marked 'I' as
    // inactive, which no search below may list.
    executa(QStringLiteral("delete from cdserv"));
    executa(QStringLiteral(
        "insert into cdserv (sv_codigo, sv_nome, sv_tpe, sv_inativo) values ('0001', 'RAIO X', 'E', '')"));
    executa(QStringLiteral(
        "insert into cdserv (sv_codigo, sv_nome, sv_tpe, sv_inativo) values ('0002', 'RAIO P', 'P', '')"));
    executa(QStringLiteral(
        "insert into cdserv (sv_codigo, sv_nome, sv_tpe, sv_inativo) values ('0003', 'RAIO I', 'E', 'I')"));

    // Posts: ordered by name, not by code; the current row's code comes back.
    QStringList postos;
    // Nothing moves the cursor, so the first row by name is current. That row is CENTRO, and 002
    // is the code handed back.
    EXPECT_EQ(escolhelookup(user, "TFrmconsultapostocoleta", "Frmconsultapostocoleta",
                            [&](TFrmconsulta& j) {
                                for (int i = 0; i < j.linhas(); ++i)
                                    postos << j.valor(i, QStringLiteral("PTCOL_CODIGO"));
                            }),
              QStringLiteral("002"));
    EXPECT_EQ(postos, (QStringList{"002", "001"}));

    // Groups: by name prefix; an empty search returns no code.
    EXPECT_EQ(escolhelookup(user, "TFrmconsultagrupoexames", "Frmconsultagrupoexames",
                            [](TFrmconsulta& j) {
                                testing_support::typeText(testing_support::child<ui::Edit>(j,
                                                                                           QStringLiteral("EditNome")),
                                                          QStringLiteral("PERF"));
                                // "PERF" leaves one row, 'PERFIL LIPIDICO', and its code 802 is
                                // handed back.
                                EXPECT_EQ(j.linhas(), 1);
                            }),
              QStringLiteral("802"));
    // Nothing is typed, so no row is current and the parked code is replaced by an empty one.
    EXPECT_EQ(escolhelookup(user, "TFrmconsultagrupoexames", "Frmconsultagrupoexames", [](TFrmconsulta&) {}),
              QString());

    // Services: the kind narrows the active ones.
    const struct {
        const char* tp;
        QStringList codigos;
    } casos[] = {{"T", {"0001"}}, {"P", {"0002"}}, {"", {"0002", "0001"}}, {"X", {"0002", "0001"}}};
    for (const auto& c : casos) {
        QStringList achados;
        escolhelookup(user, "TFrmconsultaserv", "Frmconsultaserv", [&](TFrmconsulta& j) {
            // The kind is set before the name is typed, so it is already in place when the typed
            // name runs the search.
            j.findChild<QLineEdit*>(QStringLiteral("ed_tp"))->setText(QString::fromLatin1(c.tp));
            testing_support::typeText(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")),
                                      QStringLiteral("RAIO"));
            for (int i = 0; i < j.linhas(); ++i)
                achados << j.valor(i, QStringLiteral("SV_CODIGO"));
        });
        EXPECT_EQ(achados, c.codigos) << c.tp;
    }
}

TEST_F(Balcao, APatientsRequisitionsListNewestDayFirstAndByTimeWithinADay)
{
    // The rows are dated from the server's day. The period fields are checked against the local
    // date below.
    const QDate d = DM().dataservidor().date();
    const struct {
        const char* codigo;
        QDate data;
        const char* hora;
    } reqs[] = {{"990001", d.addDays(-10), "08:00"},
                {"990002", d, "15:00"},
                {"990003", d, "09:00"},
                {"990004", d.addDays(-400), "10:00"}};
    // Four requisitions of patient 000003: two today at 15:00 and 09:00, one 10 days back and one
    // 400 days back.
    for (const auto& r : reqs)
        executa(QStringLiteral("insert into cdrequisicao (rq_codigo, rq_mat, rq_data, rq_hora, rq_conv, rq_medico, "
                               "rq_usuario) values (:c, '000003', :d, :h, '03', '0001', 'REC')"),
                {{"c", QString::fromLatin1(r.codigo)}, {"d", r.data}, {"h", QString::fromLatin1(r.hora)}});
    // The patient is found by name in the window, as a receptionist types it.
    const QString nome = valor(QStringLiteral("select pc_nome from cdpac where pc_mat = '000003'")).toString();
    QStringList achados;
    QString inicio, fim;
    user.onDialog[QStringLiteral("frmultrequisicoes")] = [&](QDialog& j) {
        QApplication::setActiveWindow(&j);
        inicio = j.findChild<QLineEdit*>(QStringLiteral("ed_dtinicio"))->text();
        fim = j.findChild<QLineEdit*>(QStringLiteral("ed_dtfinal"))->text();
        auto* ed = j.findChild<QLineEdit*>(QStringLiteral("EditNome"));
        ed->setFocus();
        testing_support::typeText(ed, nome);
        QTest::keyClick(ed, Qt::Key_Return);
        // "&Consultar" lists the requisitions of the patient found by the name.
        j.findChild<QPushButton*>(QStringLiteral("btconsultar"))->click();
        auto* g = j.findChild<QTableWidget*>(QStringLiteral("DBGrid1"));
        // The demo requisitions of the patient may be listed too; the test's own are in their order.
        for (int i = 0; i < g->rowCount(); ++i)
            if (g->item(i, 0)->text().startsWith(QLatin1String("99")))
                achados << g->item(i, 0)->text();
        return int(QDialog::Rejected);
    };
    executajanela(QStringLiteral("Tfrmultrequisicoes"));
    // The default period starts 366 days before today and ends today.
    EXPECT_EQ(inicio, text::dateText(QDate::currentDate().addDays(-366)));
    EXPECT_EQ(fim, text::dateText(QDate::currentDate()));
    // 990004, 400 days back, falls before the period. Today's two come first in time order, 09:00
    // (990003) then 15:00 (990002), and the one 10 days back comes last.
    EXPECT_EQ(achados, (QStringList{"990003", "990002", "990001"}));
}

// The requisitions listed are one patient's: moving the cursor in the patient list afterwards does not
// put another patient's name on the requisition opened by a double click.
TEST_F(Balcao, ARequisitionOpensUnderItsOwnPatientWhereverThePatientCursorMoved)
{
    // Two patients share the prefix, so the search lists both. Only ANA has a requisition.
    executa(QStringLiteral("insert into cdpac (pc_mat, pc_nome) values ('990101', 'ZZTESTE ANA')"));
    executa(QStringLiteral("insert into cdpac (pc_mat, pc_nome) values ('990102', 'ZZTESTE BIA')"));
    executa(QStringLiteral("insert into cdrequisicao (rq_codigo, rq_mat, rq_data, rq_hora, rq_conv, rq_medico, "
                           "rq_usuario) values ('990201', '990101', :d, '08:00', '03', '0001', 'REC')"),
            {{"d", DM().dataservidor().date()}});
    QString requisicao, paciente;
    user.onDialog[QStringLiteral("frmconsultarequisicaoexame")] = [&](QDialog& j) {
        requisicao = j.findChild<QLineEdit*>(QStringLiteral("ed_requisicao"))->text();
        paciente = j.findChild<QLineEdit*>(QStringLiteral("ed_pac"))->text();
        return int(QDialog::Rejected);
    };
    user.onDialog[QStringLiteral("frmultrequisicoes")] = [&](QDialog& j) {
        QApplication::setActiveWindow(&j);
        auto* ed = j.findChild<QLineEdit*>(QStringLiteral("EditNome"));
        ed->setFocus();
        testing_support::typeText(ed, QStringLiteral("ZZTESTE"));
        QTest::keyClick(ed, Qt::Key_Return);
        j.findChild<QPushButton*>(QStringLiteral("btconsultar"))->click();
        auto* pacientes = j.findChild<QTableWidget*>(QStringLiteral("DBGrid2"));
        auto* reqs = j.findChild<QTableWidget*>(QStringLiteral("DBGrid1"));
        EXPECT_EQ(reqs->rowCount(), 1);
        // The receptionist moves down the patient list with the keyboard, then opens the requisition.
        pacientes->setFocus();
        // One Down moves the patient cursor from ANA (row 0) to BIA (row 1) while ANA's
        // requisition stays listed.
        QTest::keyClick(pacientes, Qt::Key_Down);
        EXPECT_EQ(pacientes->currentRow(), 1);
        const QPoint celula = reqs->visualItemRect(reqs->item(0, 0)).center();
        // The click makes the requisition row current, and the double click then opens it.
        QTest::mouseClick(reqs->viewport(), Qt::LeftButton, {}, celula);
        QTest::mouseDClick(reqs->viewport(), Qt::LeftButton, {}, celula);
        return int(QDialog::Rejected);
    };
    executajanela(QStringLiteral("Tfrmultrequisicoes"));
    EXPECT_EQ(requisicao, QStringLiteral("990201"));
    // The opened requisition keeps its own patient, ANA, not BIA, who is under the patient cursor.
    EXPECT_EQ(paciente.trimmed(), QStringLiteral("ZZTESTE ANA"));
}

// "&Consultar" pressed while a period date typed and never left is no date: refused as leaving it is.
TEST_F(Balcao, APatientsRequisitionsRefuseAnImpossiblePeriodDate)
{
    QStringList mensagens;
    int linhas = -1;
    user.onDialog[QStringLiteral("frmultrequisicoes")] = [&](QDialog& j) {
        QApplication::setActiveWindow(&j);
        auto* ed = j.findChild<QLineEdit*>(QStringLiteral("EditNome"));
        ed->setFocus();
        testing_support::typeText(ed, QStringLiteral("A"));
        QTest::keyClick(ed, Qt::Key_Return);
        // 31/02/2026 is typed in place and never left, so no check run on leaving the field has
        // seen it before the click.
        testing_support::typeInPlace(j.findChild<QLineEdit*>(QStringLiteral("ed_dtinicio")),
                                     QStringLiteral("31022026"));
        user.messages.clear();
        j.findChild<QPushButton*>(QStringLiteral("btconsultar"))->click();
        mensagens = user.messages;
        linhas = j.findChild<QTableWidget*>(QStringLiteral("DBGrid1"))->rowCount();
        return int(QDialog::Rejected);
    };
    executajanela(QStringLiteral("Tfrmultrequisicoes"));
    // The click refuses the impossible date with the same message, and nothing is listed.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Data Inválida !")});
    EXPECT_EQ(linhas, 0);
}
