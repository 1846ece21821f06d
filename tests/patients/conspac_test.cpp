// The patient search in each of its modes, its DUNAR edition and the possible-duplicates dialog,
// on the demo databases.
#include "patients/conspac.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "patients/conspacdunar.h"
#include "patients/pesqpac.h"
#include "patients/registro.h"
#include "patients/regras/pesquisapaciente.h"
#include "platform/db/query.h"
#include "platform/ui/edit.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlResult>
#include <QTableView>
#include <QTest>

#include <ibase.h>

using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

namespace {

// Types the text one character at a time so the field's key handlers run as they do for a user.
// ASCII characters go through keyClick with their Latin-1 code. Any other character, such as the
// "ç" and "ã" of "conceição", goes as a press and release pair with Qt::Key_unknown and the
// character as the event's text, because the char overload of keyClick takes a single byte.
void digita(QLineEdit* campo, const QString& texto)
{
    for (const QChar ch : texto) {
        if (ch.unicode() < 128) {
            QTest::keyClick(campo, ch.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, campo, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, campo, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
}

// Empties the field through a key event, selecting everything and sending one Backspace, so the
// change reaches the same handlers as typing instead of bypassing them as setText would.
void apaga(QLineEdit* campo)
{
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
}

// Collects PC_MAT of every listed row in the window's own row order, so comparisons check both
// which patients were found and the order they are shown in; a window with no rows gives an empty
// list.
QStringList codigos(TFrmconsulta& j)
{
    QStringList r;
    for (int i = 0; i < j.linhas(); ++i)
        r << j.valor(i, QStringLiteral("PC_MAT"));
    return r;
}

// The plan Firebird chose for the statement a list runs.
QString plano(const QSqlQuery& q)
{
    // The driver's handle is reachable only through the query's result; when there is no result,
    // no valid handle, or the variant's size differs from isc_stmt_handle, an empty string comes
    // back, and the callers' contains() checks on it are then simply false.
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (!h.isValid() || h.metaType().sizeOf() != int(sizeof(isc_stmt_handle)))
        return QString();
    isc_stmt_handle stmt = *static_cast<const isc_stmt_handle*>(h.constData());
    // Asks isc_dsql_sql_info for one item, the plan. The reply starts with the item byte, then a
    // two-byte little-endian length read by isc_vax_integer, then the plan text, so the text
    // begins at offset 3. A failing call or a reply for another item yields an empty string.
    const char item = isc_info_sql_get_plan;
    char buffer[8192];
    ISC_STATUS_ARRAY status;
    if (isc_dsql_sql_info(status, &stmt, 1, &item, sizeof buffer, buffer) || buffer[0] != isc_info_sql_get_plan)
        return QString();
    return QString::fromLatin1(buffer + 3, isc_vax_integer(buffer + 1, 2)).trimmed();
}

// Patients early in the name order with a C.N.S. starting with 40, and as many last in that order
// starting with 41.
void cnsdensos()
{
    // All inserts share one transaction that is committed once at the end, so the rows become
    // visible together.
    db::Transaction t(DM().bdqhm());
    db::Query q(DM().bdqhm(), QStringLiteral("insert into cdpac (pc_mat, pc_nome, pc_cns) values (:mat, :nome, :cns)"));
    // Each pass inserts two patients: code 800000+i named "BENTO" with a C.N.S. of "40" and i
    // padded to 13 digits, and code 900000+i named "ZULMIRA" with "41". For i = 5 the C.N.S. is
    // "40" followed by "0000000000005". The name number 9999-i makes higher i sort earlier, so i =
    // 0 gives "BENTO 9999" and i = 2099 gives "BENTO 7900".
    for (int i = 0; i < 2100; ++i) {
        q.bind(QStringLiteral("mat"), QString::number(800000 + i))
            .bind(QStringLiteral("nome"), QStringLiteral("BENTO %1").arg(9999 - i))
            .bind(QStringLiteral("cns"), QStringLiteral("40%1").arg(i, 13, 10, QLatin1Char('0')))
            .exec();
        q.bind(QStringLiteral("mat"), QString::number(900000 + i))
            .bind(QStringLiteral("nome"), QStringLiteral("ZULMIRA %1").arg(9999 - i))
            .bind(QStringLiteral("cns"), QStringLiteral("41%1").arg(i, 13, 10, QLatin1Char('0')))
            .exec();
    }
    // Committing is what lets the window's own statements see the 4200 new rows.
    t.commit();
}

// The plan of the statement the window's list ran.
QString plano(TFrmconsulta& j)
{
    // Prepares the list's command text again on a separate query and reads the plan the engine
    // chooses for it. When preparing fails, the error text is returned instead; it holds neither
    // index name, so the plan assertions fail and print the error.
    QSqlQuery q(DM().bdqhm());
    if (!q.prepare(j.modelo().comando()))
        return q.lastError().text();
    return plano(q);
}

}  // namespace

// Each test starts from a fresh workspace with the databases created in SetUp, the patient windows
// registered and the session reset; TearDown destroys the data module, so rows inserted by one
// test never reach another.
class Pacientes : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelaspacientes();
        // Clears the session, so return values such as retcodigo left by an earlier test cannot
        // satisfy this test's expectations.
        sessao() = Sessao();
    }
    void TearDown() override { TDM::destroi(); }

    // Opens a search by class name as its callers do and drives it while it is shown.
    void abre(const QString& classe, const std::function<void(TFrmconsultapac&)>& usa)
    {
        // Creates the window through the class-name registry, as production callers do, and
        // registers a handler under its object name before ui::executa shows it, so the scripted
        // user drives it while it is modal. The handler returns j.result() after usa has run,
        // which normally clicks "&Sair".
        std::unique_ptr<QDialog> d = criajanela(classe);
        ASSERT_TRUE(d);
        user.onDialog[d->objectName()] = [&](QDialog& j) {
            QApplication::setActiveWindow(&j);
            // A reference dynamic_cast throws std::bad_cast when the window is not a
            // TFrmconsultapac; the DUNAR class is driven through this same function, so the cast
            // requires it to derive from that class.
            usa(dynamic_cast<TFrmconsultapac&>(j));
            return j.result();
        };
        ui::executa(*d);
    }

    TestWorkspace ws;
    ScriptedUser user;
};

TEST_F(Pacientes, EachModeFindsItsPatients)
{
    // One row per search: the mode's radio button, what is typed in the name field and the date
    // field, whether "&Consultar" is pressed, and the expected codes in listed order.
    const struct {
        const char* modo;
        const char* texto;  // typed in the search field
        const char* data;   // typed in the date field
        bool consultar;     // press "&Consultar" (the other modes search as the user types)
        QStringList achados;
    } casos[] = {
        {"op_nome", "MARIA", "", true, {"000001"}},
        // Accents and the apostrophe are searched as the registry stores the names.
        {"op_nome", "conceição", "", true, {"000012"}},
        {"op_nome", "JOANA D'", "", true, {"000011"}},
        {"op_nome", "", "", true, {}},
        {"op_sobrenome", "APARECIDA", "", true, {"000012", "000001"}},
        {"op_sobrenome", "D'ARC", "", true, {"000011"}},
        {"op_dtnsc", "", "14/03/1958", true, {"000012", "000001"}},
        {"op_reg", "12", "", false, {"000012"}},
        {"op_reg", "1", "", false, {"000001"}},
        {"op_cns", "7081", "", false, {"000011"}},
        {"op_usuario", "ADM", "", true, {"000012", "000011"}},
        {"op_usuario", "", "", true, {}},
    };
    // Every case opens a new window, so no text, mode or list carries over from one case to the
    // next.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.modo) + " " + c.texto);
        abre(QStringLiteral("TFrmconsultapac"), [&](TFrmconsultapac& j) {
            // Clicking the radio button selects the mode; j.modo() is then expected to return that
            // button's object name.
            auto* r = testing_support::child<QRadioButton>(j, QString::fromLatin1(c.modo));
            r->click();
            EXPECT_EQ(j.modo(), QString::fromLatin1(c.modo));
            digita(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), QString::fromUtf8(c.texto));
            // An empty date string leaves the date field untouched.
            if (*c.data)
                testing_support::child<ui::DateField>(j, QStringLiteral("ed_dt"))->setText(QString::fromLatin1(c.data));
            if (c.consultar)
                testing_support::child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
            EXPECT_EQ(codigos(j), c.achados);
            EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
            testing_support::child<QPushButton>(j, QStringLiteral("btsair"))->click();
        });
        // After the window closes, the session returns the first listed code; when nothing was
        // found, QStringList::value(0) on the empty list gives an empty string, which must match
        // an empty retcodigo.
        EXPECT_EQ(sessao().retcodigo, c.achados.value(0));
    }
}

// In the code mode each key searches at once: "1" shows 000001 and "12" shows 000012, so the typed
// digits are taken as the whole code, padded to six digits, not as a prefix.
TEST_F(Pacientes, RegShowsThePatientAsTheDigitsAreTyped)
{
    abre(QStringLiteral("TFrmconsultapac"), [&](TFrmconsultapac& j) {
        j.findChild<QRadioButton*>(QStringLiteral("op_reg"))->click();
        QTest::keyClick(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), '1');
        EXPECT_EQ(codigos(j), QStringList{"000001"});
        QTest::keyClick(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), '2');
        EXPECT_EQ(codigos(j), QStringList{"000012"});
        testing_support::child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
        EXPECT_EQ(codigos(j), QStringList{"000012"}) << "\"&Consultar\" does nothing in this mode";
        testing_support::child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
    // The code and name of the row current when "&Sair" is pressed are what the session returns.
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("000012"));
    EXPECT_EQ(sessao().rettexto, QStringLiteral("CONCEICAO APARECIDA NUNES"));
}

// Each key of a code runs the statement the first key prepared: the engine lists one statement of
// the window's attachment for the code search, the same one after every key.
TEST_F(Pacientes, RegRunsOneStatementForEveryKey)
{
    // Lists the monitoring ids of this attachment's statements whose text is the code search,
    // excluding the monitoring query itself. list() joins several ids with commas, so a comma
    // means more than one such statement is held; with no such statement list() gives null, read
    // as an empty string.
    const auto comando = [] {
        return db::scalar(DM().bdqhm(),
                          QStringLiteral("select list(mon$statement_id) from mon$statements "
                                         "where mon$attachment_id = current_connection and "
                                         "mon$sql_text containing 'left join cdresp' and "
                                         "mon$sql_text containing 'where pc_mat =' and "
                                         "mon$sql_text not containing 'mon$statements'"))
            .toString();
    };
    abre(QStringLiteral("TFrmconsultapac"), [&](TFrmconsultapac& j) {
        j.findChild<QRadioButton*>(QStringLiteral("op_reg"))->click();
        // Prepared when the search is chosen: the first key only runs it.
        const QString preparado = comando();
        // The statement must already exist after choosing the mode and before any key is typed.
        ASSERT_FALSE(preparado.isEmpty());
        QTest::keyClick(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), '1');
        EXPECT_EQ(codigos(j), QStringList{"000001"});
        const QString primeiro = comando();
        EXPECT_EQ(primeiro, preparado);
        EXPECT_FALSE(primeiro.contains(QLatin1Char(','))) << qPrintable(primeiro);
        // The text goes "12", "123", "12" and back to "1"; after each key the engine must still
        // hold the one statement with the id seen after the first key.
        for (const char* tecla : {"2", "3", "\b", "\b"}) {
            if (*tecla == '\b')
                QTest::keyClick(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), Qt::Key_Backspace);
            else
                QTest::keyClick(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), *tecla);
            EXPECT_EQ(comando(), primeiro) << qPrintable(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome"))->text());
        }
        EXPECT_EQ(codigos(j), QStringList{"000001"});
        // The grid keeps its full set of 20 columns, with "Nome do Paciente" as the header of
        // column 1.
        EXPECT_EQ(testing_support::child<QTableView>(j, QStringLiteral("DBGrid1"))->model()->columnCount(), 20);
        EXPECT_EQ(testing_support::child<QTableView>(j, QStringLiteral("DBGrid1"))->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome do Paciente"));
        // A code with no patient: the list is empty, its columns stay.
        QTest::keyClick(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), '9');
        QTest::keyClick(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), '9');
        QTest::keyClick(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), '9');
        EXPECT_EQ(j.linhas(), 0);
        EXPECT_EQ(testing_support::child<QTableView>(j, QStringLiteral("DBGrid1"))->model()->columnCount(), 20);
        EXPECT_TRUE(testing_support::child<QTableView>(j, QStringLiteral("DBGrid1"))->isColumnHidden(17));
        EXPECT_EQ(comando(), primeiro);
        testing_support::child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
}

// Keys that arrive while a typing search runs wait in the queue; they leave one search, for the text
// as it stands after them, never one for each text they replaced.
TEST_F(Pacientes, KeysTypedDuringASearchLeaveOneSearchForTheLatestText)
{
    // For each mode, the values the search receives, read from the "pesquisa" entry of the
    // pesquisou signal: the C.N.S. mode searches the raw text, the code mode the text padded to
    // six digits.
    const struct {
        const char* modo;
        QStringList buscados;  // the values searched
    } casos[] = {
        {"op_cns", {"7", "708"}},
        {"op_reg", {"000007", "000708"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        abre(QStringLiteral("TFrmconsultapac"), [&](TFrmconsultapac& j) {
            j.findChild<QRadioButton*>(QString::fromLatin1(c.modo))->click();
            QStringList buscados;
            // Every search the window starts emits pesquisou, so the list records each search and
            // its searched value in order.
            QObject::connect(&j, &TFrmconsulta::pesquisou, &j,
                             [&](const QVariantMap& p) { buscados << p.value(QStringLiteral("pesquisa")).toString(); });
            // Typed while the search for the first key runs.
            for (const char* k : {"0", "8"})
                QCoreApplication::postEvent(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")),
                                            new QKeyEvent(QEvent::KeyPress, Qt::Key_0 + (*k - '0'), Qt::NoModifier,
                                                          QString::fromLatin1(k)));
            // The posted "0" and "8" are queued first and the "7" is delivered directly; the
            // window's search for "7" sees the queued keys, and only one further search, for
            // "708", may follow. Two searches in all are expected, never one for "70".
            QTest::keyClick(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), '7');
            // Delivers whatever the search left in the queue, so any extra search would be caught
            // by the comparison below.
            QCoreApplication::processEvents();
            EXPECT_EQ(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome"))->text(), QStringLiteral("708"));
            EXPECT_EQ(buscados, c.buscados);
            testing_support::child<QPushButton>(j, QStringLiteral("btsair"))->click();
        });
    }
}

// The surname search reads the table in steps and lists what it finds in name order as it goes,
// with the busy pointer; Esc stops it and leaves the rows found so far, the window open.
TEST_F(Pacientes, SurnameSearchListsByNameAsItReadsAndEscStopsIt)
{
    // fatia is static and shared by every window of the class, so its value is saved, set to 2 so
    // the search needs several steps, and restored at the end.
    const int antes = TFrmconsultapac::fatia;
    TFrmconsultapac::fatia = 2;
    QStringList esperados;
    {
        // The expected list comes straight from the table: names holding "A", ordered by name and
        // then code, which is the order the window must show once every step is done.
        db::Query q(DM().bdqhm(), QStringLiteral("select pc_mat from cdpac where pc_nome like '%A%' "
                                                 "order by pc_nome, pc_mat"));
        for (q.exec(); q.next();)
            esperados << q.str(QStringLiteral("pc_mat"));
    }
    ASSERT_GT(esperados.size(), 3);
    abre(QStringLiteral("TFrmconsultapac"), [&](TFrmconsultapac& j) {
        j.findChild<QRadioButton*>(QStringLiteral("op_sobrenome"))->click();
        Qt::CursorShape ponteiro = Qt::ArrowCursor;
        // Records the override cursor at each search signal, to check that the busy pointer is
        // shown while the steps run.
        QObject::connect(&j, &TFrmconsulta::pesquisou, &j, [&] {
            if (QApplication::overrideCursor())
                ponteiro = QApplication::overrideCursor()->shape();
        });
        digita(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("A"));
        testing_support::child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
        // Busy during the search, and no override cursor left once it ends.
        EXPECT_EQ(ponteiro, Qt::BusyCursor);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(codigos(j), esperados);
        EXPECT_EQ(j.linhaatual(), 0);

        // Esc waiting in the queue is read after the first step.
        QCoreApplication::postEvent(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        testing_support::child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_LT(codigos(j).size(), esperados.size());
        EXPECT_TRUE(j.isVisible());
        for (const QString& c : codigos(j))
            EXPECT_TRUE(esperados.contains(c));
        testing_support::child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
    TFrmconsultapac::fatia = antes;
}

// However many steps the surname search takes, it reads each patient once: the steps' bounds cost
// no second walk over the register.
TEST_F(Pacientes, SurnameSearchReadsEachPatientOnce)
{
    {
        // Inserts 5000 patients in one transaction. i % 7 is nonzero for "SOUSA" and zero for
        // "ARRUDA", so the multiples of 7 from 0 to 4998 give 715 "ARRUDA" patients, the count
        // expected below.
        db::Transaction t(DM().bdqhm());
        db::Query q(DM().bdqhm(), QStringLiteral("insert into cdpac (pc_mat, pc_nome) values (:mat, :nome)"));
        for (int i = 0; i < 5000; ++i)
            q.bind(QStringLiteral("mat"), QString::number(100000 + i))
                .bind(QStringLiteral("nome"), QStringLiteral("PACIENTE %1 %2").arg(i % 7 ? "SOUSA" : "ARRUDA").arg(i))
                .exec();
        t.commit();
    }
    // Counted after the inserts, so it includes the rows already in the databases.
    const int pacientes = db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdpac")).toInt();
    // Rows of the register this attachment has read so far.
    const auto lidas = [] {
        // Sums the sequential and indexed record reads on CDPAC made by this attachment, from the
        // engine's monitoring tables; coalesce gives 0 before any reads. Subtracting the value
        // read before the search isolates the search's own reads.
        return db::scalar(DM().bdqhm(),
                          QStringLiteral("select coalesce(sum(r.mon$record_seq_reads + r.mon$record_idx_reads), 0) "
                                         "from mon$attachments a join mon$table_stats t on t.mon$stat_id = a.mon$stat_id "
                                         "join mon$record_stats r on r.mon$stat_id = t.mon$record_stat_id "
                                         "where a.mon$attachment_id = current_connection and "
                                         "t.mon$table_name = 'CDPAC'"))
            .toLongLong();
    };
    const int antes = TFrmconsultapac::fatia;
    // A step size of 500 over thousands of codes forces many steps, each of which could cost a new
    // walk over the register.
    TFrmconsultapac::fatia = 500;
    abre(QStringLiteral("TFrmconsultapac"), [&](TFrmconsultapac& j) {
        j.findChild<QRadioButton*>(QStringLiteral("op_sobrenome"))->click();
        digita(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("ARRUDA"));
        const qlonglong inicio = lidas();
        testing_support::child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
        const qlonglong leitura = lidas() - inicio;
        EXPECT_EQ(j.linhas(), 715);
        // Reads must reach every patient once and stay under one tenth more; with 5012 patients,
        // for example, that is at least 5012 and below 5513 (5012 / 10 is 501 in integer
        // division).
        EXPECT_GE(leitura, pacientes);
        EXPECT_LT(leitura, pacientes + pacientes / 10) << "patients read for " << pacientes << " patients";
        testing_support::child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
    TFrmconsultapac::fatia = antes;
}

// The surname reader on its own: its steps together bring every patient whose name holds the text,
// each once, across gaps of the register, codes that end in "000" whatever their name, and a last code
// near the register's end; once at the end it reads nothing more.
TEST_F(Pacientes, SurnameStepsBringEachPatientOnceAndStopAtTheRegistersEnd)
{
    {
        // Codes 500000 to 500002 and 700000 leave large empty stretches between them, 999998 and
        // 999999 sit at the highest six-digit codes, and 601000 to 603000 end in "000" with a name
        // lacking "A", so none of them may appear in the result.
        db::Transaction t(DM().bdqhm());
        db::Query q(DM().bdqhm(), QStringLiteral("insert into cdpac (pc_mat, pc_nome) values (:mat, :nome)"));
        for (const char* mat : {"500000", "500001", "500002", "700000", "999998", "999999"})
            q.bind(QStringLiteral("mat"), QString::fromLatin1(mat))
                .bind(QStringLiteral("nome"), QStringLiteral("PACIENTE QUIXABA ") + QString::fromLatin1(mat))
                .exec();
        // Codes ending in "000" whose names do not hold the text.
        for (const char* mat : {"601000", "602000", "603000"})
            q.bind(QStringLiteral("mat"), QString::fromLatin1(mat)).bind(QStringLiteral("nome"), QStringLiteral("JOSE")).exec();
        t.commit();
    }
    QStringList esperados;
    {
        // The expected codes are trimmed and sorted because pc_mat may come padded and the steps
        // need not return rows in name order, so both lists are compared as sorted sets.
        db::Query q(DM().bdqhm(), QStringLiteral("select pc_mat from cdpac where pc_nome like '%A%'"));
        for (q.exec(); q.next();)
            esperados << q.str(QStringLiteral("pc_mat")).trimmed();
    }
    esperados.sort();
    ASSERT_TRUE(esperados.contains(QStringLiteral("999999")));
    // Steps of 1, 2 and 3 codes cut the register into many steps, and 20000 into few; the results
    // must be the same for all of them.
    for (const int fatia : {1, 2, 3, 20000}) {
        pesquisapaciente::Sobrenome leitura(QStringLiteral("A"), fatia);
        const QStringList colunas = leitura.colunas();
        const int mat = colunas.indexOf(QStringLiteral("PC_MAT"));
        ASSERT_GE(mat, 0);
        QStringList achados;
        int passos = 0;
        // passo fills linhas with the row values laid out one row after another, colunas.size()
        // values a row, and returns false when it brings nothing more; the loop also ends as soon
        // as fim() reports the end.
        for (QList<QVariant> linhas; leitura.passo(linhas); linhas.clear()) {
            ++passos;
            ASSERT_EQ(linhas.size() % colunas.size(), 0);
            // Starting at the PC_MAT column and striding by the column count picks that column
            // from every row of the step.
            for (int i = mat; i < linhas.size(); i += colunas.size())
                achados << linhas.at(i).toString().trimmed();
            if (leitura.fim())
                break;
        }
        // Once at the end, a further passo must return false and leave the list empty.
        EXPECT_TRUE(leitura.fim());
        QList<QVariant> depois;
        EXPECT_FALSE(leitura.passo(depois));
        EXPECT_TRUE(depois.isEmpty());
        achados.sort();
        EXPECT_EQ(achados, esperados) << fatia << " codes a step";
        // Large steps must finish in under 60 steps; small ones must take more than 3, showing
        // that the step size really splits the reading.
        if (fatia == 20000)
            EXPECT_LT(passos, 60);
        else
            EXPECT_GT(passos, 3);
    }
}

// Birth date and user searches count their rows through the condition's index first: a few are
// sorted, many are listed through the name index. A fault of the engine is shown, never passed over.
TEST_F(Pacientes, TheCountChoosesTheOrderAndAnEngineFaultShows)
{
    // Two thousand patients born on one day, none of them before in the demo data.
    {
        // 2000 patients share the birth date 03/02/1931 and the user "GEM". Their names count down
        // from "GEMEO 9999", so insertion order is the reverse of name order, and a correctly
        // ordered list cannot come from insertion order.
        db::Transaction t(DM().bdqhm());
        db::Query q(DM().bdqhm(), QStringLiteral("insert into cdpac (pc_mat, pc_nome, pc_dtnas, pc_usuario) "
                                                 "values (:mat, :nome, :nasc, 'GEM')"));
        for (int i = 0; i < 2000; ++i)
            q.bind(QStringLiteral("mat"), QString::number(800000 + i))
                .bind(QStringLiteral("nome"), QStringLiteral("GEMEO %1").arg(9999 - i))
                .bind(QStringLiteral("nasc"), QDate(1931, 2, 3))
                .exec();
        t.commit();
    }
    // Each case pairs a search with its expected row count and whether the plan must walk the name
    // index: two rows are sorted, 2000 rows are listed through IDX_CDPAC_PC_NOME.
    const struct {
        const char* modo;
        const char* texto;
        const char* data;
        int linhas;
        bool indicenome;  // listed through the name index rather than sorted
    } casos[] = {
        {"op_dtnsc", "", "14/03/1958", 2, false},
        {"op_dtnsc", "", "03/02/1931", 2000, true},
        {"op_usuario", "ADM", "", 2, false},
        {"op_usuario", "GEM", "", 2000, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.modo) + " " + c.texto + c.data);
        abre(QStringLiteral("TFrmconsultapac"), [&](TFrmconsultapac& j) {
            testing_support::child<QRadioButton>(j, QString::fromLatin1(c.modo))->click();
            digita(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), QString::fromLatin1(c.texto));
            if (*c.data)
                testing_support::child<ui::DateField>(j, QStringLiteral("ed_dt"))->setText(QString::fromLatin1(c.data));
            testing_support::child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
            // Messages are checked before the plan, so an engine error shows here instead of as a
            // wrong row count.
            EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
            const QString p = plano(j);
            EXPECT_EQ(p.contains(QStringLiteral("ORDER IDX_CDPAC_PC_NOME"), Qt::CaseInsensitive), c.indicenome)
                << p.toStdString();
            EXPECT_EQ(j.linhas(), c.linhas);
            QStringList nomes;
            for (int i = 0; i < j.linhas(); ++i)
                nomes << j.valor(i, QStringLiteral("PC_NOME"));
            QStringList ordenados = nomes;
            ordenados.sort();
            // Whichever plan is chosen, the names must already be in ascending order.
            EXPECT_EQ(nomes, ordenados);
            testing_support::child<QPushButton>(j, QStringLiteral("btsair"))->click();
        });
    }

    // A user longer than the column: the engine refuses the value, and the user is told.
    abre(QStringLiteral("TFrmconsultapac"), [&](TFrmconsultapac& j) {
        testing_support::child<QRadioButton>(j, QStringLiteral("op_usuario"))->click();
        digita(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("ADMIN"));
        testing_support::child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
        // Earlier cases asserted no messages, so exactly one message is the engine's refusal of
        // "ADMIN"; it must mention truncation and leave the list empty.
        ASSERT_EQ(user.messages.size(), 1);
        EXPECT_TRUE(user.messages.at(0).contains(QStringLiteral("truncation"))) << user.messages.at(0).toStdString();
        EXPECT_EQ(j.linhas(), 0);
        testing_support::child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
}

// A C.N.S. typed key by key matches many patients at its first digits. Where the patients found lie
// dense in the name order, the first rows come from walking the name index alone; where they lie far
// down that order, the C.N.S. index marks them first; where they are few, they are sorted.
TEST_F(Pacientes, TypedCnsListsFirstRowsByThePlanThatSuitsWhereTheyLie)
{
    // With the 2100 "40" and 2100 "41" patients from cnsdensos, "40" and "41" match many rows,
    // while "40000000000001" matches only the 13-digit suffixes starting with twelve digits
    // "000000000001", i from 10 to 19, so 10 rows.
    cnsdensos();
    const struct {
        const char* texto;
        int linhas;
        bool indicenome, indicecns;
    } casos[] = {
        {"40", 2100, true, false},
        {"41", 2100, true, true},
        {"40000000000001", 10, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        abre(QStringLiteral("TFrmconsultapac"), [&](TFrmconsultapac& j) {
            testing_support::child<QRadioButton>(j, QStringLiteral("op_cns"))->click();
            digita(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), QString::fromLatin1(c.texto));
            EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
            const QString p = plano(j);
            EXPECT_EQ(p.contains(QStringLiteral("ORDER IDX_CDPAC_PC_NOME"), Qt::CaseInsensitive), c.indicenome)
                << p.toStdString();
            EXPECT_EQ(p.contains(QStringLiteral("IDX_CDPAC_PC_CNS"), Qt::CaseInsensitive), c.indicecns)
                << p.toStdString();
            ASSERT_EQ(j.linhas(), c.linhas);
            QStringList nomes;
            for (int i = 0; i < j.linhas(); ++i) {
                nomes << j.valor(i, QStringLiteral("PC_NOME"));
                // Every listed code must have six characters, as the inserted codes 800000+i and
                // 900000+i do.
                EXPECT_TRUE(j.valor(i, QStringLiteral("PC_MAT")).size() == 6);
            }
            QStringList ordenados = nomes;
            ordenados.sort();
            EXPECT_EQ(nomes, ordenados);
            testing_support::child<QPushButton>(j, QStringLiteral("btsair"))->click();
        });
    }
}

// Each statement a typed C.N.S. search runs on a key (the counts that choose the order, the list) is
// prepared once for the window: every statement the engine holds for it keeps its id from key to key,
// whichever plan each key chooses.
TEST_F(Pacientes, TypedCnsPreparesEachOfItsStatementsOnce)
{
    cnsdensos();
    // The window's statements over the C.N.S., each text with the ids the engine gives it.
    const auto comandos = [] {
        db::Query q(DM().bdqhm(), QStringLiteral("select mon$sql_text, mon$statement_id from mon$statements "
                                                 "where mon$attachment_id = current_connection and "
                                                 "mon$sql_text containing 'pc_cns' and "
                                                 "mon$sql_text not containing 'mon$statements'"));
        QMap<QString, QStringList> r;
        for (q.exec(); q.next();)
            r[q.value(0).toString()] << q.value(1).toString();
        return r;
    };
    abre(QStringLiteral("TFrmconsultapac"), [&](TFrmconsultapac& j) {
        testing_support::child<QRadioButton>(j, QStringLiteral("op_cns"))->click();
        QMap<QString, QString> vistos;
        // Thirteen keys end with "4000000000001", which matches the suffixes beginning with
        // "00000000001", i from 100 to 199, so 100 rows.
        for (const QChar tecla : QStringLiteral("4000000000001")) {
            digita(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), QString(tecla));
            const QMap<QString, QStringList> agora = comandos();
            for (auto it = agora.cbegin(); it != agora.cend(); ++it) {
                // No statement text may be held twice at once, and a text seen at an earlier key
                // must keep its id, so each statement is prepared once, not again on later keys.
                ASSERT_EQ(it.value().size(), 1) << qPrintable(it.key());
                if (vistos.contains(it.key()))
                    EXPECT_EQ(it.value().first(), vistos.value(it.key())) << qPrintable(it.key());
                vistos[it.key()] = it.value().first();
            }
        }
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
        // Both counts and the list in more than one order.
        EXPECT_GE(vistos.size(), 4);
        EXPECT_EQ(j.linhas(), 100);
        testing_support::child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
}

// "&Nome" and Enter search the name's start: a typed "%" or "_" is a character of it. The LIKE
// searches ("So&brenome", "CNS", the DUNAR "&Incremental") take them as wildcards.
TEST_F(Pacientes, TypedWildcardsAreCharactersOfTheNameStartAndWildcardsOfTheLikeSearches)
{
    // A name written by another module of the suite, with the underscore in it.
    db::execute(DM().bdqhm(), QStringLiteral("insert into cdpac (pc_mat, pc_nome, pc_medico, pc_conv) "
                                             "values ('000790', 'MARIA_APARECIDA', '0001', '01')"));
    // How the search is started: the "&Consultar" button, Enter in the name field, or nothing
    // beyond typing, for the modes that search on each key.
    enum Como { Consultar, Enter, Digitando };
    const struct {
        const char* classe;
        const char* modo;
        const char* texto;
        Como como;
        // "MARIA_" finds only 000790 in the name-start search, since "_" is a literal there;
        // "MARIA" finds 000001 as well. In the surname search, "MARIA_APARECIDA" also finds 000001
        // because "_" matches the space of "MARIA APARECIDA DOS SANTOS".
        QStringList achados;
    } casos[] = {
        {"TFrmconsultapac", "op_nome", "MARIA_APARECIDA", Consultar, {"000790"}},
        {"TFrmconsultapac", "op_nome", "MARIA_", Consultar, {"000790"}},
        {"TFrmconsultapac", "op_nome", "%APARECIDA", Consultar, {}},
        {"TFrmconsultapac", "op_nome", "_NA B", Consultar, {}},
        {"TFrmconsultapac", "op_nome", "MARIA", Consultar, {"000001", "000790"}},
        {"TFrmconsultapac", "op_nome", "conceição", Consultar, {"000012"}},
        {"TFrmconsultapac", "op_dtnsc", "%aparecida", Enter, {}},
        {"TFrmconsultapac", "op_dtnsc", "maria_", Enter, {"000790"}},
        {"TFrmconsultapac", "op_sobrenome", "MARIA_APARECIDA", Consultar, {"000001", "000790"}},
        {"TFrmconsultapac", "op_sobrenome", "CONCEIÇÃO%NUNES", Consultar, {"000012"}},
        {"TFrmconsultapac", "op_sobrenome", "_NA B", Consultar, {"000003"}},
        {"TFrmconsultapac", "op_cns", "%081", Digitando, {"000011"}},
        {"TFrmconsultapacdunar", "op_incremental", "%BRISA", Digitando, {"000001", "000002"}},
        {"TFrmconsultapacdunar", "op_incremental", "_AULO", Digitando, {"000002"}},
        {"TFrmconsultapacdunar", "op_incremental", "PAULO", Digitando, {"000002"}},
        {"TFrmconsultapacdunar", "op_nome", "%BRISA", Enter, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.classe) + " " + c.modo + " " + c.texto);
        abre(QString::fromLatin1(c.classe), [&](TFrmconsultapac& j) {
            testing_support::child<QRadioButton>(j, QString::fromLatin1(c.modo))->click();
            auto* campo = testing_support::child<ui::Edit>(j, QStringLiteral("EditNome"));
            digita(campo, QString::fromUtf8(c.texto));
            if (c.como == Enter)
                QTest::keyClick(campo, Qt::Key_Return);
            else if (c.como == Consultar)
                testing_support::child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
            EXPECT_EQ(codigos(j), c.achados);
            testing_support::child<QPushButton>(j, QStringLiteral("btsair"))->click();
        });
    }
    // Messages accumulate across all cases, so a single check after the loop covers every one of
    // them.
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
}

// In the birth-date mode, Enter still searches by name and keeps the window open; only "&Sair"
// closes it.
TEST_F(Pacientes, EnterSearchesByNameInEveryMode)
{
    abre(QStringLiteral("TFrmconsultapac"), [&](TFrmconsultapac& j) {
        j.findChild<QRadioButton*>(QStringLiteral("op_dtnsc"))->click();
        digita(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("ANA"));
        QTest::keyClick(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), Qt::Key_Return);
        EXPECT_TRUE(j.isVisible()) << "Enter searches; only \"&Sair\" leaves";
        EXPECT_EQ(codigos(j), QStringList{"000003"});
        apaga(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")));
        QTest::keyClick(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), Qt::Key_Return);
        // Every patient, also those whose insurer or professional has no row.
        EXPECT_EQ(j.linhas(), 12);
        EXPECT_EQ(j.valor(0, QStringLiteral("PC_NOME")), QStringLiteral("ANA BEATRIZ OLIVEIRA LIMA"));
        // Enter in the date field searches that date.
        testing_support::child<ui::DateField>(j, QStringLiteral("ed_dt"))->setText(QStringLiteral("15/04/1980"));
        QTest::keyClick(testing_support::child<ui::DateField>(j, QStringLiteral("ed_dt")), Qt::Key_Return);
        EXPECT_EQ(codigos(j), QStringList{"000011"});
        // Patient 000011 is listed although it has no insurer row, and its CV_NOME comes back
        // empty.
        EXPECT_TRUE(j.atual(QStringLiteral("CV_NOME")).isEmpty());
        // 31/02 is no valid date, so pressing "&Consultar" gives exactly one message, "Data
        // Inválida !".
        testing_support::child<ui::DateField>(j, QStringLiteral("ed_dt"))->setText(QStringLiteral("31/02/1980"));
        testing_support::child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Data Inválida !")});
        testing_support::child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
}

TEST_F(Pacientes, ChangingModeEmptiesTheSearchButCnsKeepsIt)
{
    // "JO" finds two patients by name; switching to the C.N.S. mode keeps the text and the open
    // list, while switching to the surname mode clears both and puts the focus back on the name
    // field.
    abre(QStringLiteral("TFrmconsultapac"), [&](TFrmconsultapac& j) {
        digita(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("JO"));
        testing_support::child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
        EXPECT_EQ(j.linhas(), 2);
        j.findChild<QRadioButton*>(QStringLiteral("op_cns"))->click();
        EXPECT_EQ(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome"))->text(), QStringLiteral("JO"));
        EXPECT_TRUE(j.aberta());
        j.findChild<QRadioButton*>(QStringLiteral("op_sobrenome"))->click();
        EXPECT_TRUE(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome"))->text().isEmpty());
        EXPECT_FALSE(j.aberta());
        EXPECT_EQ(j.focusWidget(), testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")));
        testing_support::child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
}

TEST_F(Pacientes, ReturnIsTheCodeAndTheNameOrTheTypedText)
{
    // retcodigo is preset to "PARK" before each case, so the empty code expected when nothing is
    // chosen proves it was overwritten; with no row chosen, the typed text is returned as the
    // name.
    const struct {
        const char* texto;
        bool consultar;
        const char* codigo;
        const char* nome;
    } casos[] = {
        {"ANTONIO", false, "", "ANTONIO"},  // "&Sair" without any search
        {"ZEZINHO", true, "", "ZEZINHO"},   // a search that finds nothing
        {"ANTONIO", true, "000008", "ANTONIO MARCOS RODRIGUES"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        sessao().retcodigo = QStringLiteral("PARK");
        abre(QStringLiteral("TFrmconsultapac"), [&](TFrmconsultapac& j) {
            digita(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), QString::fromLatin1(c.texto));
            if (c.consultar)
                testing_support::child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
            testing_support::child<QPushButton>(j, QStringLiteral("btsair"))->click();
        });
        EXPECT_EQ(sessao().retcodigo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(sessao().rettexto, QString::fromLatin1(c.nome));
    }
}

TEST_F(Pacientes, DetailsAndHistoryOpenOnlyOnceTheirWindowsExist)
{
    // As in a build without the attendance history.
    desregistrajanela(QStringLiteral("Tfrmhistorico"));
    abre(QStringLiteral("TFrmconsultapac"), [&](TFrmconsultapac& j) {
        // The details button is enabled exactly when the registry window's class is registered.
        EXPECT_EQ(testing_support::child<QPushButton>(j, QStringLiteral("btdetalhes"))->isEnabled(), janeladisponivel(QStringLiteral("Tfrmcadpaciente")));
        digita(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("MARIA"));
        testing_support::child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
        emit testing_support::child<QTableView>(j, QStringLiteral("DBGrid1"))
            ->doubleClicked(testing_support::child<QTableView>(j, QStringLiteral("DBGrid1"))->model()->index(0, 0));
        testing_support::child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
    EXPECT_EQ(user.dialogsShown, QStringList{QStringLiteral("Frmconsultapac")});

    // Stand-ins for the registry and history windows.
    registrajanela(QStringLiteral("Tfrmcadpaciente"), [] {
        auto d = std::make_unique<QDialog>();
        d->setObjectName(QStringLiteral("frmcadpaciente"));
        (new QLineEdit(d.get()))->setObjectName(QStringLiteral("ed_codigo"));
        new QPushButton(QStringLiteral("&Gravar"), d.get());
        (new QPushButton(QStringLiteral("&Sair"), d.get()))->setObjectName(QStringLiteral("btsair"));
        new QGroupBox(QStringLiteral("Identificação"), d.get());
        return d;
    });
    registrajanela(QStringLiteral("Tfrmhistorico"), [] {
        auto d = std::make_unique<QDialog>();
        d->setObjectName(QStringLiteral("frmhistorico"));
        (new QLineEdit(d.get()))->setObjectName(QStringLiteral("ed_mat"));
        (new QLineEdit(d.get()))->setObjectName(QStringLiteral("ed_nome"));
        return d;
    });
    QString codigo, mat, nome;
    bool gravarOculto = false, sairVisivel = false, grupoDesabilitado = false;
    // The registry handler records the code it receives, whether "&Gravar" is hidden, whether
    // "&Sair" is visible and whether the group box is disabled, which together check that the
    // registry is opened for reading only.
    user.onDialog[QStringLiteral("frmcadpaciente")] = [&](QDialog& d) {
        codigo = d.findChild<QLineEdit*>(QStringLiteral("ed_codigo"))->text();
        for (auto* b : d.findChildren<QPushButton*>()) {
            if (b->text() == QStringLiteral("&Gravar"))
                gravarOculto = !b->isVisible();
            if (b->text() == QStringLiteral("&Sair"))
                sairVisivel = b->isVisible();
        }
        grupoDesabilitado = !d.findChild<QGroupBox*>()->isEnabled();
        return QDialog::Accepted;
    };
    user.onDialog[QStringLiteral("frmhistorico")] = [&](QDialog& d) {
        mat = d.findChild<QLineEdit*>(QStringLiteral("ed_mat"))->text();
        nome = d.findChild<QLineEdit*>(QStringLiteral("ed_nome"))->text();
        return QDialog::Accepted;
    };
    abre(QStringLiteral("TFrmconsultapac"), [&](TFrmconsultapac& j) {
        EXPECT_TRUE(testing_support::child<QPushButton>(j, QStringLiteral("btdetalhes"))->isEnabled());
        digita(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("PEDRO"));
        testing_support::child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
        testing_support::child<QPushButton>(j, QStringLiteral("btdetalhes"))->click();
        emit testing_support::child<QTableView>(j, QStringLiteral("DBGrid1"))
            ->doubleClicked(testing_support::child<QTableView>(j, QStringLiteral("DBGrid1"))->model()->index(0, 0));
        testing_support::child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
    // The details button and the double-click must pass the current row: the code 000004 to the
    // registry, and both the code and the name to the history window.
    EXPECT_EQ(codigo, QStringLiteral("000004"));
    EXPECT_TRUE(gravarOculto);
    EXPECT_TRUE(sairVisivel);
    EXPECT_TRUE(grupoDesabilitado);
    EXPECT_EQ(mat, QStringLiteral("000004"));
    EXPECT_EQ(nome, QStringLiteral("PEDRO HENRIQUE ALMEIDA"));
}

TEST_F(Pacientes, DunarEditionReadsTheUnitOrTheMainTable)
{
    // The DUNAR edition has its own title and no C.N.S. or user modes. Its incremental search
    // finds the unit's "MARIA HELENA BRISA", while the name search with the same text finds "MARIA
    // APARECIDA DOS SANTOS" in the main table.
    abre(QStringLiteral("TFrmconsultapacdunar"), [&](TFrmconsultapac& j) {
        EXPECT_EQ(j.windowTitle(), QStringLiteral("Consultar Pacientes DUNAR BRISA"));
        EXPECT_FALSE(j.findChild<QRadioButton*>(QStringLiteral("op_cns")));
        EXPECT_FALSE(j.findChild<QRadioButton*>(QStringLiteral("op_usuario")));
        j.findChild<QRadioButton*>(QStringLiteral("op_incremental"))->click();
        digita(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("MARIA"));
        ASSERT_EQ(j.linhas(), 1);
        EXPECT_EQ(j.atual(QStringLiteral("PC_NOME")), QStringLiteral("MARIA HELENA BRISA"));
        j.findChild<QRadioButton*>(QStringLiteral("op_nome"))->click();
        digita(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("MARIA"));
        testing_support::child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
        ASSERT_EQ(j.linhas(), 1);
        EXPECT_EQ(j.atual(QStringLiteral("PC_NOME")), QStringLiteral("MARIA APARECIDA DOS SANTOS"));
        apaga(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")));
        QTest::keyClick(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), Qt::Key_Return);
        // An empty name with Enter lists the unit's two patients, not the whole register.
        EXPECT_EQ(j.linhas(), 2) << "Enter lists the unit's patients";
        j.findChild<QRadioButton*>(QStringLiteral("op_reg"))->click();
        digita(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("2"));
        EXPECT_EQ(j.atual(QStringLiteral("PC_NOME")), QStringLiteral("JOSE CARLOS PEREIRA"));
        testing_support::child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
    // The DUNAR window returns the code of its current row in the session, as the main search
    // does.
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("000002"));
}

TEST_F(Pacientes, PossibleDuplicates)
{
    // semelhantes counts the patients with these initials and birth date: one on 14/03/1958, none
    // a day later.
    EXPECT_EQ(TFrmconsultapacrepetido::semelhantes(QStringLiteral("MADS"), QDate(1958, 3, 14)), 1);
    EXPECT_EQ(TFrmconsultapacrepetido::semelhantes(QStringLiteral("MADS"), QDate(1958, 3, 15)), 0);
    // Both exits are tried with the session preset to "PARK" and "PARKED": "btnenhum" must clear
    // the code and the name, while "btsair" returns the listed patient, 000001.
    for (const bool nenhum : {false, true}) {
        sessao().retcodigo = QStringLiteral("PARK");
        sessao().rettexto = QStringLiteral("PARKED");
        std::unique_ptr<QDialog> d = criajanela(QStringLiteral("TFrmconsultapacrepetido"));
        ASSERT_TRUE(d);
        // The initials and the date are filled in before the dialog is shown, and it is expected
        // to list its single row when it opens.
        definetexto(*d, QStringLiteral("ed_iniciais"), QStringLiteral("MADS"));
        definetexto(*d, QStringLiteral("ed_dtnas"), QStringLiteral("14/03/1958"));
        user.onDialog[d->objectName()] = [&](QDialog& j) {
            auto& r = dynamic_cast<TFrmconsultapacrepetido&>(j);
            EXPECT_EQ(r.windowTitle(), QStringLiteral("Pacientes com Nomes Semelhantes"));
            EXPECT_EQ(r.linhas(), 1);
            if (nenhum)
                testing_support::child<QPushButton>(r, QStringLiteral("btnenhum"))->click();
            else
                testing_support::child<QPushButton>(r, QStringLiteral("btsair"))->click();
            return j.result();
        };
        ui::executa(*d);
        EXPECT_EQ(sessao().retcodigo, nenhum ? QString() : QStringLiteral("000001"));
        EXPECT_EQ(sessao().rettexto, nenhum ? QString() : QStringLiteral("MARIA APARECIDA DOS SANTOS"));
    }
}
