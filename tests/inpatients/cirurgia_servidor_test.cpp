// Two workstations on one Firebird server change the same surgery bookings while each agenda shows
// a list that may be stale: a performed surgery is never deleted, the one that comes second gets
// the agenda's refusal with nothing changed, and of two edits of one booking a save told as saved
// is never lost.
#include "cirurgia_comum.h"
#include "foundation/janelas.h"
#include "inpatients/cirurgia/cadcirurgia.h"
#include "patients/duasestacoes.h"
#include "servidor.h"

#include <QPlainTextEdit>

using namespace cirurgia_teste;

namespace {

// Edits each workstation makes of the one booking.
constexpr int kEdicoes = 40;

// The booking both workstations edit.
int registrodacontagem()
{
    // QVariantMap::value gives an invalid QVariant for a missing row, so this returns 0 when the
    // booking is absent; TwoEditsOfOneBookingNeverLoseASave asserts it is above 0.
    return reserva(QStringLiteral("CONTAGEM DUAS ESTACOES")).value(QStringLiteral("agcir_registro")).toInt();
}

// The booking's observation holds a count: the user alters the booking, adds one to it and saves,
// `vezes` times, each in a new editor as the agenda opens it, and at the same time as the other
// workstation.
duasestacoes::Edicoes somaumavez(int vezes, testing_support::ScriptedUser& user)
{
    // Collects the outcome of every edit: saves told as saved are counted through conta, and any
    // editor left open is recorded in outras with its messages.
    duasestacoes::Edicoes r;
    // The text that conta looks for among each save's messages.
    const QString alterada = QString::fromUtf8(MSG_ALTERADA);
    const int registro = registrodacontagem();
    for (int i = 0; i < vezes; ++i) {
        // A new editor each time, set to alter mode on the booking's register number before show,
        // so that it loads the count as it stands at that moment.
        Tfrmcadcirurgia e;
        definetexto(e, QStringLiteral("ed_fazer"), QStringLiteral("A"));
        definetexto(e, QStringLiteral("ed_reg"), QString::number(registro));
        e.show();
        auto* memo = controle<QPlainTextEdit>(e, "Memo1");
        // Writes the loaded count plus one. If the other workstation saved after this editor
        // loaded, the loaded count is stale, and a save that overwrote the other one would lose an
        // increment.
        memo->setPlainText(QString::number(memo->toPlainText().toInt() + 1));
        // Cleared so that only this save's messages are counted.
        user.messages.clear();
        duasestacoes::juntas();
        clica(e, "btgravar");
        // An editor still visible after btgravar did not finish the save; its messages go to
        // outras instead of being counted.
        if (e.isVisible())
            r.outras << QStringLiteral("still open: ") + user.messages.join(QLatin1Char('|'));
        else
            r.conta(user.messages, alterada);
    }
    return r;
}

// Adds to the two-workstation server fixture the agenda's window registration; the Firebird tests
// skip themselves when no server is available.
class CirurgiaDuasEstacoes : public DuasEstacoesServidor {
protected:
    void SetUp() override
    {
        // Windows are registered only when the server is available, since otherwise every test in
        // this fixture skips.
        DuasEstacoesServidor::SetUp();
        if (servidor.available())
            registrajanelascirurgia();
    }
    // Runs statements on the other workstation, committed.
    void outra(std::initializer_list<const char*> sql)
    {
        {
            // A second named connection to the same database path and server password, acting as
            // the other workstation.
            QSqlDatabase e2 = db::open(QStringLiteral("estacao2"), DM().caminhos().bdqhm, QStringLiteral("SYSDBA"),
                                       servidor.password());
            // All the statements run in one transaction and are committed together, so this
            // workstation sees either all of them or none.
            e2.transaction();
            for (const char* s : sql)
                db::execute(e2, QString::fromLatin1(s));
            e2.commit();
            // The connection is closed, and its handle leaves scope, before removeDatabase, since
            // Qt expects no live handle to a connection it removes.
            e2.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("estacao2"));
    }
    static QString status(const char* paciente)
    {
        // Gives an empty string when the booking no longer exists, matching the "" that the cases
        // use for a deleted booking.
        return reserva(QString::fromLatin1(paciente)).value(QStringLiteral("agcir_status")).toString();
    }
};

// kFecha closes MARIA APARECIDA DOS SANTOS's booking (status FC), kConfirma confirms it (CC) and
// kExclui deletes it.
const char* kFecha =
    "update cdagendacirurgia set agcir_status = 'FC' where agcir_paciente = 'MARIA APARECIDA DOS SANTOS'";
const char* kConfirma =
    "update cdagendacirurgia set agcir_status = 'CC' where agcir_paciente = 'MARIA APARECIDA DOS SANTOS'";
const char* kExclui = "delete from cdagendacirurgia where agcir_paciente = 'MARIA APARECIDA DOS SANTOS'";

}  // namespace

// Each case commits a change on the other workstation after this agenda has read the booking, then
// presses one of the agenda's buttons on that stale row.
TEST_F(CirurgiaDuasEstacoes, TheOtherWorkstationChangedTheBookingFirst)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    struct Caso {
        const char* nome;
        const char* outra;  // what the other workstation committed while this one had the booking open
        const char* botao;
        const char* mensagem;
        const char* depois;  // the booking's status afterwards ("" = gone)
    };
    // Each case gives the other workstation's change, the button pressed here, the one message
    // expected and the status the booking must keep.
    const Caso casos[] = {
        {"closed, then deleted from the stale list", kFecha, "btexc", "Exclusão somente de cirurgia agendada", "FC"},
        {"closed, then altered", kFecha, "BitBtn9", "Cirurgia já fechada ", "FC"},
        {"closed, then confirmed", kFecha, "BitBtn12", "Cirurgia já fechada ", "FC"},
        {"closed, then closed again", kFecha, "BitBtn11", "Cirurgia já fechada ", "FC"},
        {"confirmed, then altered", kConfirma, "BitBtn9", "Alteração somente para cirurgia agendada", "CC"},
        {"deleted, then confirmed", kExclui, "BitBtn12", "Cirurgia não encontrada, foi excluída !", ""},
        {"deleted, then deleted", kExclui, "btexc", "Cirurgia não encontrada, foi excluída !", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case starts from the same fresh booking, status AG and surgeon 0001, so no case
        // depends on what an earlier one left.
        executa(QStringLiteral("delete from cdagendacirurgia where agcir_paciente = 'MARIA APARECIDA DOS SANTOS'"));
        executa(QStringLiteral(
            "insert into cdagendacirurgia (agcir_mat, agcir_paciente, agcir_conv, agcir_medico, agcir_data, "
            "agcir_hora, agcir_proced, agcir_status, agcir_carater, agcir_usuario) values ('000001', 'MARIA "
            "APARECIDA DOS SANTOS', '02', '0001', current_date, '08:00', '0005', 'AG', 'E', 'REC')"));
        // Taken before the button; it must be unchanged afterwards, since no refusal writes an
        // audit row.
        const int auditoria = conta(QStringLiteral("cAdaudit"));
        // A new agenda reads the booking while it is still AG, so its list goes stale once the
        // other workstation commits.
        auto a = std::make_unique<Tfrmagendacirurgia>();
        a->show();
        seleciona(*a, QStringLiteral("MARIA APARECIDA DOS SANTOS"));
        user.messages.clear();
        bool editor = false;
        // For the editor's buttons, the other workstation commits after the editor has loaded the
        // booking and a field has been changed, and before the save, so the save meets a booking
        // already changed under it.
        user.onDialog[QStringLiteral("frmcadcirurgia")] = [&](QDialog& e) {
            editor = true;
            // The surgeon is typed as 2; the later check that agcir_medico is still 0001 shows
            // this edit was not written.
            digita(e, "ed_medico", QStringLiteral("2"));
            outra({c.outra});
            clica(e, "btgravar");
            EXPECT_FALSE(e.isVisible()) << "nothing left to save here";
            return int(QDialog::Rejected);
        };
        // Deletion opens no editor, so the other workstation commits before the click, and the
        // single true answer confirms the deletion question.
        if (QLatin1String(c.botao) == QLatin1String("btexc")) {
            outra({c.outra});
            user.answers = {true};
        }
        clica(*a, c.botao);
        // An editor is opened by every button but btexc.
        EXPECT_EQ(editor, QLatin1String(c.botao) != QLatin1String("btexc"));
        EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(status("MARIA APARECIDA DOS SANTOS"), QString::fromLatin1(c.depois));
        // The surgeon is checked only where a row remains; an empty depois means the booking was
        // deleted.
        if (*c.depois)
            EXPECT_EQ(reserva(QStringLiteral("MARIA APARECIDA DOS SANTOS")).value(QStringLiteral("agcir_medico")),
                      QStringLiteral("0001"));
        EXPECT_EQ(conta(QStringLiteral("cAdaudit")), auditoria);
        // The agenda shows the booking as it now is.
        const int r = linhade(*a, QStringLiteral("MARIA APARECIDA DOS SANTOS"));
        // linhade gives -1 when the row is gone, and then an empty string is compared with the
        // empty depois.
        EXPECT_EQ(r >= 0 ? celula(*a, QStringLiteral("MARIA APARECIDA DOS SANTOS"), AG_STATUS) : QString(),
                  QString::fromLatin1(c.depois));
    }
}

// Here the other workstation's statement is still uncommitted when this workstation acts, so this
// one must wait on the row and then see the other's change win.
TEST_F(CirurgiaDuasEstacoes, AChangeHeldByTheOtherWorkstationWinsOverThisOne)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    struct Caso {
        const char* nome;
        const char* outra;  // held uncommitted until this workstation's statement waits on it
        const char* botao;
        const char* mensagem;
        const char* depois;
    };
    const Caso casos[] = {
        {"closing held while this one deletes", kFecha, "btexc", "Exclusão somente de cirurgia agendada", "FC"},
        {"deletion held while this one confirms", kExclui, "BitBtn12", "Cirurgia não encontrada, foi excluída !", ""},
    };
    // The id of this workstation's own connection, passed to HeldRows with the statement kinds
    // update and delete.
    const qlonglong conexao =
        db::scalar(DM().bdqhm(), QStringLiteral("select current_connection from rdb$database")).toLongLong();
    // Both are read once, before the loop, for the other connection that each case opens.
    const QString caminho = DM().caminhos().bdqhm, senha = servidor.password();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa(QStringLiteral("delete from cdagendacirurgia where agcir_paciente = 'MARIA APARECIDA DOS SANTOS'"));
        executa(QStringLiteral(
            "insert into cdagendacirurgia (agcir_mat, agcir_paciente, agcir_conv, agcir_medico, agcir_data, "
            "agcir_hora, agcir_proced, agcir_status, agcir_carater, agcir_usuario) values ('000001', 'MARIA "
            "APARECIDA DOS SANTOS', '02', '0001', current_date, '08:00', '0005', 'AG', 'E', 'REC')"));
        auto a = std::make_unique<Tfrmagendacirurgia>();
        a->show();
        seleciona(*a, QStringLiteral("MARIA APARECIDA DOS SANTOS"));
        // Counted after the agenda has opened, just before the competing change.
        const int auditoria = conta(QStringLiteral("cAdaudit"));
        // The other workstation's statement runs inside HeldRows; per the Caso comment it stays
        // uncommitted until this workstation's statement waits on it.
        testing_support::HeldRows segunda(caminho, senha, conexao, {QStringLiteral("update"), QStringLiteral("delete")},
                                          [&](QSqlDatabase& d) { db::execute(d, QString::fromLatin1(c.outra)); });
        user.messages.clear();
        user.answers = {true};
        user.onDialog[QStringLiteral("frmcadcirurgia")] = [&](QDialog& e) {
            // waitHeld before saving, so the row is already held by the other workstation when
            // this save reaches it.
            segunda.waitHeld();
            clica(e, "btgravar");
            return int(QDialog::Rejected);
        };
        // Deletion has no editor in which to wait, so the wait comes before the click.
        if (QLatin1String(c.botao) == QLatin1String("btexc"))
            segunda.waitHeld();
        clica(*a, c.botao);
        // join returns true only if this workstation waited on the other's row, as its message
        // states.
        EXPECT_TRUE(segunda.join()) << "this workstation waited on the other's row";
        EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(status("MARIA APARECIDA DOS SANTOS"), QString::fromLatin1(c.depois));
        EXPECT_EQ(conta(QStringLiteral("cAdaudit")), auditoria);
    }
}

// The other workstation of TwoEditsOfOneBookingNeverLoseASave: a copy of this program reaching the
// same server.
TEST(CirurgiaOutraEstacao, SomaNaObservacao)
{
    // Skipped unless the environment variable names the "cirurgia" part, so an ordinary run of the
    // suite never runs this half alone.
    if (qEnvironmentVariable(duasestacoes::kParte) != QLatin1String("cirurgia"))
        GTEST_SKIP() << "started by CirurgiaDuasEstacoes.TwoEditsOfOneBookingNeverLoseASave";
    testing_support::ScriptedUser user;
    // The first lambda registers every window family and logs in as reception before the loop
    // runs; the second runs the same edit loop as this workstation.
    duasestacoes::outra(
        [] {
            registrajanelasfundacao();
            registrajanelaspacientes();
            registrajanelasinternacao();
            registrajanelascirurgia();
            entracomorecepcao();
        },
        [&] { return somaumavez(kEdicoes, user); });
}

TEST_F(CirurgiaDuasEstacoes, TwoEditsOfOneBookingNeverLoseASave)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    // The observation starts at '0', so after both workstations finish it must equal the number of
    // saves told as saved.
    executa(QStringLiteral(
        "insert into cdagendacirurgia (agcir_mat, agcir_paciente, agcir_conv, agcir_medico, agcir_data, agcir_hora, "
        "agcir_proced, agcir_status, agcir_carater, agcir_usuario, agcir_obs) values ('000001', 'CONTAGEM DUAS "
        "ESTACOES', '02', '0001', current_date, '08:00', '0005', 'AG', 'E', 'REC', '0')"));
    // registrodacontagem returns 0 when the row is missing, so this stops the test if the insert
    // failed.
    ASSERT_GT(registrodacontagem(), 0);
    // roda starts the other copy of the program on CirurgiaOutraEstacao.SomaNaObservacao, with the
    // part set to "cirurgia", and runs this workstation's loop meanwhile.
    const duasestacoes::Resultado r =
        duasestacoes::roda(ws.dir(), QStringLiteral("CirurgiaOutraEstacao.SomaNaObservacao"),
                           QStringLiteral("cirurgia"), [&] { return somaumavez(kEdicoes, user); });
    // Every save told as saved is in the count: none overwrote another.
    duasestacoes::confere(
        r, kEdicoes,
        reserva(QStringLiteral("CONTAGEM DUAS ESTACOES")).value(QStringLiteral("agcir_obs")).toString().toInt());
}
