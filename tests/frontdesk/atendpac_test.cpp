// The earlier physician's desks, opened by class name on a day of the test's own: the one-list queue
// with its kinds, colours, keys and timer, the doctor by lookup and by requisition, the patient's
// history and exam reports, and the hand-over to the editors (stand-ins under the editors' names that
// hold every control the desks fill).
#include "frontdesk/atendpac.h"
#include "attendance/registro.h"
#include "comum.h"
#include "foundation/extenso.h"
#include "foundation/janelas.h"
#include "frontdesk/atendpac2.h"
#include "frontdesk/registro.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <vector>

using namespace recepcao_teste;

namespace {

// Expected text and background colours of queue rows, compared with visita::CoresLinha values.
const QColor kRoxo(0x80, 0x00, 0x80), kVerde(0x00, 0x80, 0x00), kLima(0x00, 0xFF, 0x00), kBranco(Qt::white),
    kMarrom(0x80, 0x00, 0x00), kVermelho(0xFF, 0x00, 0x00), kMarinho(0x00, 0x00, 0x80);

// Every control of the editors that the desks fill, and the locks the view applies.
const char* const kControles[] = {
    "ed_carimbo", "ed_nomemedico", "ed_medico",  "ed_nome",    "lb_conv",      "lb_reg",     "lb_mat",   "lb_data",
    "lb_hora",    "ed_cdatend",    "lb_nome",    "lb_nomepac", "ed_end",       "ed_bairro",  "ed_uf",    "ed_cidade",
    "ed_conjuge", "ed_dtnas",      "ed_loctrab", "ed_sexo",    "ed_nat",       "ed_matconv", "ed_cpf",   "ed_resp",
    "ed_ecivil",  "ed_cep",        "ed_ident",   "ed_cor",     "ed_pai",       "ed_mae",     "ed_email", "ed_fone",
    "lb_rg",      "ed_prof",       "ed_ultcon",  "ed_ultint",  "ed_descricao", "ed_req",     "ed_exame", "ed_dtlaudo",
    "ED_PAC",     "ed_exm",        "ed_pac",     "ed_valid",   "ed_consret",   "ed_data",    "ed_mat",   "ed_ex",
    "ed_hora",    "LB_MEDICO",     "ed_reg"};
// Object names of the multi-line controls; they become QTextEdit children and are read back with
// toPlainText.
const char* const kMemos[] = {
    "ed_hfam", "ed_antecedente", "ed_aparelho", "ed_cirurgias", "ed_obspac", "rc2",    "ev2",    "ex2",
    "mm_qp",   "mm_hd",          "mm_antfam",   "mm_antpes",    "mm_exg",    "mm_exl", "mm_exc", "mm_dt"};

// Stub dialog registered under each editor's class name. It holds a named QLineEdit for each
// kControles entry, a QTextEdit for each kMemos entry and an enabled btgravar, so a desk can fill
// and lock controls and the test can read them back.
class EditorSubstituto : public QDialog {
public:
    explicit EditorSubstituto(const QString& nome)
    {
        // The object name is what user.onDialog keys its handler on, so it must equal the name the
        // fixture registers.
        setObjectName(nome);
        for (const char* n : kControles)
            (new QLineEdit(this))->setObjectName(QString::fromLatin1(n));
        for (const char* n : kMemos)
            (new QTextEdit(this))->setObjectName(QString::fromLatin1(n));
        (new QPushButton(QStringLiteral("Gravar"), this))->setObjectName(QStringLiteral("btgravar"));
    }
};

// Snapshot of a stub editor at the moment it is shown, taken inside the scripted handler before it
// returns.
struct Visto {
    QString janela;
    QMap<QString, QString> textos;
    QStringList somenteleitura;
    // Whether btgravar was enabled; the read-only view of a past consultation disables it.
    bool gravar = true;
    // A control the dialog lacks reads as an empty string, the same as an empty control.
    QString operator[](const char* c) const { return textos.value(QString::fromLatin1(c)); }
};

Visto ve(QDialog& d)
{
    Visto v;
    v.janela = d.objectName();
    // Line edits and text edits go into one map keyed by object name; kControles and kMemos share
    // no name, so neither entry overwrites the other.
    for (QLineEdit* e : d.findChildren<QLineEdit*>()) {
        v.textos[e->objectName()] = e->text();
        if (e->isReadOnly())
            v.somenteleitura << e->objectName();
    }
    for (QTextEdit* t : d.findChildren<QTextEdit*>()) {
        v.textos[t->objectName()] = t->toPlainText();
        if (t->isReadOnly())
            v.somenteleitura << t->objectName();
    }
    // Sorted so it can be compared with a sorted list whatever the order of the children.
    v.somenteleitura.sort();
    // Relies on the btgravar child that every stub creates.
    v.gravar = d.findChild<QPushButton*>(QStringLiteral("btgravar"))->isEnabled();
    return v;
}

// Class name each desk opens by, paired with the object name its stub carries; SetUp uses the
// first for registration and the second for the handler.
const std::pair<const char*, const char*> kEditores[] = {
    {"Tfrmeditaconsulta3", "frmeditaconsulta3"},
    {"Tfrmeditaconsulta", "frmeditaconsulta"},
    {"Tfrmeditaconsultaof", "frmeditaconsultaof"},
    {"Tfrmeditaconsulta4", "frmeditaconsulta4"},
    {"Tfrmeditaconsultaobs", "frmeditaconsultaobs"},
    {"Tfrmemissaolaudo1", "frmemissaolaudo1"},
    {"Tfrmimpressaolaudovideo01", "frmimpressaolaudovideo01"},
    {"TFrmconsultaresp", "Frmconsultaresp"},
    {"Tfrmcadlaudovideo", "frmcadlaudovideo"},
    {"Tfrmemissaohistorico", "frmemissaohistorico"},
    {"Tfrmcadconsulta", "frmcadconsulta"},
};

}  // namespace

// Fixture for the desks: real reception and attendance windows, stub editors that record what they
// were given, and a fixed day of visits.
class DeskAnterior : public BaseRecepcao {
protected:
    void SetUp() override
    {
        BaseRecepcao::SetUp();
        registrajanelasrecepcao();
        registrajanelasatendimento();
        // Each stub class is registered by name. When a stub is shown it is recorded, handed to
        // aoabrir if one is set, and rejected, so no editor stores anything.
        for (const auto& [classe, nome] : kEditores) {
            const QString n = QString::fromLatin1(nome);
            registrajanela(QString::fromLatin1(classe), [n] { return std::make_unique<EditorSubstituto>(n); });
            user.onDialog[n] = [this](QDialog& d) {
                vistos.push_back(ve(d));
                if (aoabrir)
                    aoabrir(d);
                return int(QDialog::Rejected);
            };
        }
        // The logged user is professional 0001, not colour-blind, with unrestricted history unless
        // a test changes these; the system date is the fixture's day.
        Sessao& s = sessao();
        s.usresp = QStringLiteral("0001");
        s.usnome = QStringLiteral("DRA. ANA SOUZA");
        s.usdaltonico = QStringLiteral("N");
        s.histrestrito = QStringLiteral("N");
        s.datasis = dia.toString(QStringLiteral("dd/MM/yyyy"));
        // The day: every state and kind of physician 0001, one visit of 0002, one exam visit.
        visita(901, "000001", "08:00", "0001", "C", "4");
        visita(902, "000003", "09:00", "0001", "R", "2");
        visita(903, "000005", "09:30", "0001", "U", "3");
        visita(904, "000010", "14:00", "0001", "A", "1");
        visita(905, "000007", "10:00", "0001", "C", "5");
        visita(906, "000004", "09:05", "0002", "C", "2");
        visita(907, "000008", "11:00", "0001", "E", "2");
        visita(908, "000009", "08:00", "0001", "C", "2", dia.addDays(1));
    }
    void TearDown() override
    {
        // Undoes the stub registrations before the base teardown runs.
        for (const auto& [classe, nome] : kEditores)
            desregistrajanela(QString::fromLatin1(classe));
        BaseRecepcao::TearDown();
    }
    void visita(int r, const char* mat, const char* hora, const char* medico, const char* cr, const char* st,
                QDate data = QDate())
    {
        // An invalid (default) date means the fixture's day.
        NovaVisita v(r, QString::fromLatin1(mat), data.isValid() ? data : dia);
        v.hora = QString::fromLatin1(hora);
        v.medico = QString::fromLatin1(medico);
        v.cr = QString::fromLatin1(cr);
        v.status = QString::fromLatin1(st);
        inserevisita(v);
    }
    // The desk as the program opens it: by class name.
    std::unique_ptr<Tfrmatendpaciente> abre(const char* classe = "Tfrmatendpaciente")
    {
        // criajanela builds the window by class name. Ownership moves to the typed pointer only
        // after the cast succeeds, so on a failed cast j still deletes the window as the exception
        // unwinds.
        std::unique_ptr<QDialog> j = criajanela(QString::fromLatin1(classe));
        auto* d = dynamic_cast<Tfrmatendpaciente*>(j.get());
        if (!d)
            throw std::runtime_error("no desk registered");
        j.release();
        std::unique_ptr<Tfrmatendpaciente> r(d);
        r->show();
        return r;
    }
    // An exam line of a requisition; `laudo` is the reporting doctor (nullptr: not reported).
    void exame(int r, const char* mat, const char* ex, const char* medico, const char* laudo, const char* req,
               const QDate& data, const char* hora = "07:00")
    {
        // Inserts an exam line with insurer 02, cr 'E', value 10 and one unit; a null laudo binds
        // a null QVariant for mex_medicolaudo.
        executa(QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_data, mex_hora, mex_medico, "
                               "mex_medicolaudo, mex_conv, mex_exame, mex_cr, mex_valor, mex_qtde, mex_requisicao, "
                               "mex_usuario) values (:r, :m, :d, :h, :md, :l, '02', :e, 'E', 10, 1, :q, 'REC')"),
                {{QStringLiteral("r"), r},
                 {QStringLiteral("m"), QString::fromLatin1(mat)},
                 {QStringLiteral("d"), data},
                 {QStringLiteral("h"), QString::fromLatin1(hora)},
                 {QStringLiteral("md"), QString::fromLatin1(medico)},
                 {QStringLiteral("l"), laudo ? QVariant(QString::fromLatin1(laudo)) : QVariant()},
                 {QStringLiteral("e"), QString::fromLatin1(ex)},
                 {QStringLiteral("q"), QString::fromLatin1(req)}});
    }
    // grid_cons is the queue grid.
    static QTableWidget* fila(Tfrmatendpaciente& d) { return child<QTableWidget>(d, QStringLiteral("grid_cons")); }
    // Registro numbers in row order, read through linhafila rather than from the cells.
    static QList<int> registros(Tfrmatendpaciente& d)
    {
        QList<int> r;
        for (int i = 0; i < fila(d)->rowCount(); ++i)
            r << d.linhafila(i).value(QStringLiteral("hp_registro")).toInt();
        return r;
    }
    // -1 when the registro is not listed, as indexOf returns.
    static int linhade(Tfrmatendpaciente& d, int registro) { return int(registros(d).indexOf(registro)); }
    // The current cell is put in column 1 of the visit's row.
    static void seleciona(Tfrmatendpaciente& d, int registro) { fila(d)->setCurrentCell(linhade(d, registro), 1); }
    static void tecla(Tfrmatendpaciente& d, Qt::Key k) { QTest::keyClick(fila(d), k); }
    // Qt's item views take the press of a double click as a click first.
    static void duploclique(QTableWidget* g, int linha)
    {
        // Clicks at the centre of the row's column-1 cell, sending the events to the viewport,
        // where the view receives mouse input.
        const QPoint p = g->visualItemRect(g->item(linha, 1)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    }
    static void clica(Tfrmatendpaciente& d, const char* botao)
    {
        QTest::mouseClick(child<QPushButton>(d, QString::fromLatin1(botao)), Qt::LeftButton);
    }
    // Every stub shown since the list was last cleared, in opening order.
    std::vector<Visto> vistos;
    // Optional action run inside each stub handler, used to play the stub's part, such as setting
    // a returned code or storing data.
    std::function<void(QDialog&)> aoabrir;
};

TEST_F(DeskAnterior, QueueListsTheDoctorsDayInEveryStateWithItsColours)
{
    auto d = abre();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Atendimento Clínico"));
    EXPECT_EQ(d->dia(), dia);
    // In time order: 901 at 08:00, 902 at 09:00, 903 at 09:30, 905 at 10:00, 904 at 14:00.
    EXPECT_EQ(registros(*d), (QList<int>{901, 902, 903, 905, 904}));
    EXPECT_EQ(child<QLineEdit>(*d, QStringLiteral("ed_nome"))->text(), QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(d->editorconsulta, QStringLiteral("4"));
    // Opening the desk fills the session's stamp and period for professional 0001 from the seeded
    // data.
    EXPECT_EQ(sessao().carimbocrm, QStringLiteral("CRM: 123456-SP CAMPINAS"));
    // The period runs from 10000 days before the day up to the day itself.
    EXPECT_EQ(sessao().periodo, dia.addDays(-10000).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
                                    dia.toString(QStringLiteral("dd/MM/yyyy")));
    // Refresh interval in milliseconds: 30 seconds at opening.
    EXPECT_EQ(d->intervalo(), 30000);

    // Visit, colour-blind, text colour and background (invalid: the grid's own).
    struct Caso {
        int registro;
        bool daltonico;
        QColor texto;
        QColor fundo;
    };
    // Colours depend on the visit and on colour-blind mode. 903 (cr U) has a background and the
    // same colours in both modes, and 904 (cr A) keeps its text colour. 902 (R) and 901 (C) change
    // text colour.
    const Caso casos[] = {
        {904, false, kRoxo, {}},     {904, true, kRoxo, {}},         {902, false, kVerde, {}},
        {902, true, kLima, {}},      {903, false, kBranco, kMarrom}, {903, true, kBranco, kMarrom},
        {901, false, kVermelho, {}}, {901, true, kMarrom, {}},       {905, false, kMarinho, {}},
    };
    for (const Caso& c : casos) {
        sessao().usdaltonico = c.daltonico ? QStringLiteral("S") : QStringLiteral("N");
        seleciona(*d, c.registro);  // a current row keeps its state's colours
        const visita::CoresLinha cor = d->coresde(linhade(*d, c.registro));
        EXPECT_EQ(cor.texto, c.texto) << c.registro << c.daltonico;
        EXPECT_EQ(cor.fundo, c.fundo) << c.registro << c.daltonico;
    }

    // "&Sair" is the only way out.
    QTest::keyClick(fila(*d), Qt::Key_Escape);
    // Neither Escape nor close() hides the desk; only the BitBtn2 click does.
    d->close();
    EXPECT_TRUE(d->isVisible());
    clica(*d, "BitBtn2");
    EXPECT_FALSE(d->isVisible());
}

TEST_F(DeskAnterior, KindKeysRefreshAndTimer)
{
    auto d = abre();
    struct Caso {
        Qt::Key tecla;
        QList<int> lista;
    };
    // F5 keeps cr U (903), F6 every kind except A, F7 R (902), F8 A (904), and F4 every visit
    // again.
    const Caso casos[] = {
        {Qt::Key_F5, {903}}, {Qt::Key_F6, {901, 902, 903, 905}},      {Qt::Key_F7, {902}},
        {Qt::Key_F8, {904}}, {Qt::Key_F4, {901, 902, 903, 905, 904}},
    };
    for (const Caso& c : casos) {
        tecla(*d, c.tecla);
        EXPECT_EQ(registros(*d), c.lista) << c.tecla;
    }
    EXPECT_TRUE(user.dialogsShown.isEmpty()) << "F5 opens no panel";

    // F3 and the timer read the filter again and keep the selected visits.
    tecla(*d, Qt::Key_F6);
    // 902 and 905 are selected, 905 last, before new data arrives.
    fila(*d)->selectRow(linhade(*d, 902));
    fila(*d)->selectionModel()->select(fila(*d)->model()->index(linhade(*d, 905), 1),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // A new visit at 08:30, and 902 marked attended elsewhere (status 4). The timer tick must show
    // both while keeping the two selected visits and 905 as the current row.
    visita(909, "000002", "08:30", "0001", "C", "2");
    executa(QStringLiteral("update cdhistp set hp_status_atend = '4' where hp_registro = 902"));
    d->Timer1Timer();
    // 909 at 08:30 falls between 901 (08:00) and 902 (09:00).
    EXPECT_EQ(registros(*d), (QList<int>{901, 909, 902, 903, 905}));
    QList<int> marcados;
    for (const QModelIndex& i : fila(*d)->selectionModel()->selectedRows())
        marcados << d->linhafila(i.row()).value(QStringLiteral("hp_registro")).toInt();
    std::sort(marcados.begin(), marcados.end());
    EXPECT_EQ(marcados, (QList<int>{902, 905}));
    EXPECT_EQ(d->linhafila(fila(*d)->currentRow()).value(QStringLiteral("hp_registro")).toInt(), 905);
    EXPECT_EQ(d->coresde(linhade(*d, 902)).texto, kVermelho) << "attended on another workstation";
    // A booked visit (cr A) added while F6 is active; F3 reloads but keeps the filter, so 910
    // stays out.
    visita(910, "000006", "12:00", "0001", "A", "1");
    tecla(*d, Qt::Key_F3);
    EXPECT_EQ(registros(*d), (QList<int>{901, 909, 902, 903, 905})) << "F3 keeps the kind filter";

    // F9 stops and stores "0"; a second F9 leaves it stopped; F10 sets seconds, 0 stops.
    tecla(*d, Qt::Key_F9);
    EXPECT_FALSE(d->atualizando());
    // The stored interval is a string of milliseconds; '0' means stopped.
    EXPECT_EQ(d->tempoatualiza, QStringLiteral("0"));
    tecla(*d, Qt::Key_F9);
    EXPECT_FALSE(d->atualizando());
    // The answer queued for the next prompt. The prompt text carries the current seconds, 0 while
    // stopped.
    user.inputAnswers.push_back(QStringLiteral("45"));
    tecla(*d, Qt::Key_F10);
    EXPECT_EQ(user.inputs.last(), QStringLiteral("Informe o Tempo para atualizar a tela |Em Segundos:|0"));
    // 45 seconds are stored as 45000 milliseconds.
    EXPECT_EQ(d->intervalo(), 45000);
    EXPECT_EQ(d->tempoatualiza, QStringLiteral("45000"));
    // A non-number is refused with one message, and the interval is kept.
    user.inputAnswers.push_back(QStringLiteral("4x"));
    tecla(*d, Qt::Key_F10);
    EXPECT_EQ(user.messages.size(), 1);
    EXPECT_EQ(d->intervalo(), 45000);
    tecla(*d, Qt::Key_F10);  // cancelled: the proposed 45 again
    EXPECT_EQ(d->intervalo(), 45000);
    // An answer of 0 stops the timer.
    user.inputAnswers.push_back(QStringLiteral("0"));
    tecla(*d, Qt::Key_F10);
    EXPECT_FALSE(d->atualizando());
    EXPECT_EQ(d->tempoatualiza, QStringLiteral("0"));
}

TEST_F(DeskAnterior, DaysDoctorsAndRequisitions)
{
    auto d = abre();
    // btavanca moves to the next day, where only 908 exists.
    clica(*d, "btavanca");
    EXPECT_EQ(registros(*d), (QList<int>{908}));
    clica(*d, "btretrocede");
    EXPECT_EQ(d->dia(), dia);

    // A typed date that is no date; a typed day with no visits, and a click on its empty queue.
    auto* dt = child<QLineEdit>(*d, QStringLiteral("ED_DT"));
    // ED_DTExit refuses the impossible 31/02 and keeps the day.
    dt->setText(QStringLiteral("31/02/2030"));
    d->ED_DTExit();
    ASSERT_FALSE(user.messages.isEmpty());
    EXPECT_EQ(user.messages.last(), QStringLiteral("Data Inválida !"));
    EXPECT_EQ(d->dia(), dia);
    QApplication::setActiveWindow(d.get());
    dt->setFocus();
    dt->setText(dia.addDays(3).toString(QStringLiteral("dd/MM/yyyy")));
    // Return on a valid date moves the day and passes the focus to btconsultar.
    QTest::keyClick(dt, Qt::Key_Return);
    EXPECT_TRUE(child<QPushButton>(*d, QStringLiteral("btconsultar"))->hasFocus());
    EXPECT_EQ(d->dia(), dia.addDays(3));
    EXPECT_TRUE(registros(*d).isEmpty());
    // A click on an empty queue gives a message instead of acting on a row.
    QTest::mouseClick(fila(*d)->viewport(), Qt::LeftButton);
    EXPECT_EQ(user.messages.last(), QStringLiteral("Não existe consulta !"));

    // Another doctor through the lookup; one that does not exist.
    sessao().retcodigo.clear();
    // retcodigo is cleared just before, so only the handler's value feeds the lookup; aoabrir
    // plays the lookup window returning 0002.
    aoabrir = [](QDialog&) { sessao().retcodigo = QStringLiteral("0002"); };
    // The lookup keeps the day typed three days ahead, so three steps back reach the fixture's
    // day, where 906 is 0002's only visit.
    d->btmedicoClick();
    d->btretrocedeClick();
    d->btretrocedeClick();
    d->btretrocedeClick();
    EXPECT_EQ(registros(*d), (QList<int>{906}));
    EXPECT_EQ(child<QLineEdit>(*d, QStringLiteral("ed_nome"))->text(), QStringLiteral("CARLOS ALBERTO LIMA"));
    EXPECT_EQ(d->editorconsulta, QStringLiteral("4")) << "the editor stays the logged professional's";
    // 7777 is no doctor: a message and an empty doctor follow, and then moving days is refused.
    aoabrir = [](QDialog&) { sessao().retcodigo = QStringLiteral("7777"); };
    d->btmedicoClick();
    EXPECT_EQ(user.messages.last(), QStringLiteral("Selecione o Médico !"));
    EXPECT_TRUE(d->medico().isEmpty());
    d->btavancaClick();
    // The day-move refusal text differs from the lookup's: it has no '!' and ends in a blank.
    EXPECT_EQ(user.messages.last(), QStringLiteral("Selecione o Médico "));

    // A requisition of another doctor: zero-filled, any day, and that doctor named.
    executa(QStringLiteral("update cdhistp set hp_requisicao = '000123' where hp_registro = 908"));
    // 908 (next day) now carries requisition 000123 and doctor 0002.
    executa(QStringLiteral("update cdhistp set hp_medico = '0002' where hp_registro = 908"));
    auto* req = child<QLineEdit>(*d, QStringLiteral("ed_req"));
    // Return with an empty requisition asks for one.
    QTest::keyClick(req, Qt::Key_Return);
    EXPECT_EQ(user.messages.last(), QStringLiteral("Selecione a requisicao !"));
    // '123' is zero-filled to 000123 and finds 908 whatever the day, which switches the doctor to
    // 0002.
    QTest::keyClicks(req, QStringLiteral("123"));
    QTest::keyClick(req, Qt::Key_Return);
    EXPECT_EQ(req->text(), QStringLiteral("000123"));
    EXPECT_EQ(registros(*d), (QList<int>{908}));
    EXPECT_EQ(d->medico(), QStringLiteral("0002"));
    EXPECT_EQ(child<QLineEdit>(*d, QStringLiteral("ed_nome"))->text(), QString()) << "the name stays as it was";
}

// After each day query the focus is on "&Consulta Período": an Enter that follows searches the history
// of the queue's visit and moves no day.
TEST_F(DeskAnterior, TheDayQueryLeavesTheFocusOnThePeriodSearch)
{
    auto d = abre();
    QApplication::setActiveWindow(d.get());
    auto* dt = child<QLineEdit>(*d, QStringLiteral("ED_DT"));
    // The three ways to query a day: next, previous, and Return in the date field.
    const std::pair<const char*, std::function<void()>> casos[] = {
        {"btavanca", [&] { clica(*d, "btavanca"); }},
        {"btretrocede", [&] { clica(*d, "btretrocede"); }},
        {"ED_DT",
         [&] {
             dt->setFocus();
             dt->setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
             QTest::keyClick(dt, Qt::Key_Return);
         }},
    };
    for (const auto& [nome, passo] : casos) {
        SCOPED_TRACE(nome);
        passo();
        const QDate depois = d->dia();
        // Each way leaves the focus on btconsultar, and a Return there keeps the day.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("btconsultar"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(d->dia(), depois);
    }
    // The day shown is the test's: Enter listed the history of its first visit.
    ASSERT_GT(fila(*d)->rowCount(), 0);
    // Since the queue is not empty, the Return on btconsultar listed history rows.
    EXPECT_GT(child<QTableWidget>(*d, QStringLiteral("grid_hist"))->rowCount(), 0);
}

// The columns' widths in pixels, by grid and title.
TEST_F(DeskAnterior, GridColumnsHaveTheirWidths)
{
    const struct {
        const char* grade;
        const char* titulo;
        int largura;
    } casos[] = {
        {"grid_cons", "ST", 25},
        {"grid_cons", "Nome do Paciente", 165},
        {"grid_cons", "Convênio", 82},
        {"grid_cons", "Descrição da Consulta", 265},
        {"grid_hist", "Data", 82},
        {"grid_hist", "ST", 25},
        {"grid_hist", "Médico que atendeu", 159},
        {"grid_hist", "Convênio", 90},
        {"grid_hist", "Descrição da Consulta", 279},
        {"grid_exames", "Data", 83},
        {"grid_exames", "Nome do Exame", 199},
        {"grid_exames", "Requisição", 68},
    };
    // Both desk classes must give the same widths.
    for (const char* classe : {"Tfrmatendpaciente", "Tfrmatendpaciente2"}) {
        auto d = abre(classe);
        for (const auto& c : casos) {
            auto* g = child<QTableWidget>(*d, QString::fromLatin1(c.grade));
            int coluna = -1;
            // The column is found by its header title; if a title repeated, the last match would
            // be the one checked.
            for (int i = 0; i < g->columnCount(); ++i)
                if (g->horizontalHeaderItem(i)->text() == QString::fromUtf8(c.titulo))
                    coluna = i;
            ASSERT_GE(coluna, 0) << c.grade << " " << c.titulo;
            EXPECT_EQ(g->columnWidth(coluna), c.largura) << classe << " " << c.grade << " " << c.titulo;
        }
        // Each desk is closed through BitBtn2 before the next one opens.
        clica(*d, "BitBtn2");
    }
}

// The doctor's name stays as it was when a requisition names another doctor; an ophthalmologist
// chosen marks the session ophthalmological.
TEST_F(DeskAnterior, ARequisitionKeepsTheNameShownAndAnOphthalmologistChosenMarksTheSession)
{
    // Doctor 0002 gets rp_iss 'OF' and 906 a requisition; prm39 starts empty.
    executa(QStringLiteral("update cdresp set rp_iss = 'OF' where rp_codigo = '0002'"));
    executa(QStringLiteral("update cdhistp set hp_requisicao = '000123' where hp_registro = 906"));
    sessao().prm39.clear();
    auto d = abre();
    EXPECT_EQ(sessao().prm39, QString());
    auto* nome = child<QLineEdit>(*d, QStringLiteral("ed_nome"));
    auto* req = child<QLineEdit>(*d, QStringLiteral("ed_req"));
    // The requisition switches the doctor to 0002 but neither renames the field nor sets prm39.
    QTest::keyClicks(req, QStringLiteral("123"));
    QTest::keyClick(req, Qt::Key_Return);
    EXPECT_EQ(registros(*d), (QList<int>{906}));
    EXPECT_EQ(d->medico(), QStringLiteral("0002"));
    EXPECT_EQ(nome->text(), QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(sessao().prm39, QString()) << "only a doctor chosen in the lookup marks it";

    // Choosing 0002 in the lookup shows its name and sets prm39 to 'OF'.
    aoabrir = [](QDialog&) { sessao().retcodigo = QStringLiteral("0002"); };
    d->btmedicoClick();
    EXPECT_EQ(nome->text(), QStringLiteral("CARLOS ALBERTO LIMA"));
    EXPECT_EQ(sessao().prm39, QStringLiteral("OF"));
    EXPECT_EQ(d->editorconsulta, QStringLiteral("4")) << "the editor stays the logged professional's";
    // Another doctor chosen later leaves the mark.
    aoabrir = [](QDialog&) { sessao().retcodigo = QStringLiteral("0001"); };
    d->btmedicoClick();
    EXPECT_EQ(sessao().prm39, QStringLiteral("OF"));
}

// A restricted history keeps to the doctor of the visit it was asked from, whoever is logged.
TEST_F(DeskAnterior, ARestrictedHistoryKeepsToTheSelectedVisitsDoctor)
{
    // Patient 000004 (906's) gets an older visit by 0001 (911) and a newer one by 0002 (913).
    sessao().histrestrito = QStringLiteral("S");
    visita(911, "000004", "10:00", "0001", "C", "4", dia.addDays(-5));
    visita(913, "000004", "11:00", "0002", "R", "4", dia.addDays(-3));
    auto d = abre();
    // Logged in as 0001 but looking at 0002's queue, so the restriction must follow the visit's
    // doctor, 0002.
    aoabrir = [](QDialog&) { sessao().retcodigo = QStringLiteral("0002"); };
    d->btmedicoClick();
    ASSERT_EQ(registros(*d), (QList<int>{906}));
    // The visits listed, and the doctors they name.
    const auto historico = [&] {
        QList<int> h;
        QSet<QString> medicos;
        auto* hist = child<QTableWidget>(*d, QStringLiteral("grid_hist"));
        for (int i = 0; i < hist->rowCount(); ++i) {
            h << d->linhahistorico(i).value(QStringLiteral("hp_registro")).toInt();
            medicos << d->linhahistorico(i).value(QStringLiteral("hp_medico")).toString();
        }
        return std::make_pair(h, medicos);
    };
    seleciona(*d, 906);
    // The history is loaded by emitting the cell-click signal for the selected row.
    emit fila(*d)->cellClicked(linhade(*d, 906), 2);
    // Latest first: 906 today, then 913 three days before; 911, by 0001, is filtered out.
    EXPECT_EQ(historico().first.mid(0, 2), (QList<int>{906, 913}));
    EXPECT_EQ(historico().second, QSet<QString>{QStringLiteral("0002")});
    d->btconsultarClick();
    EXPECT_EQ(historico().second, QSet<QString>{QStringLiteral("0002")});
    // Unrestricted: every doctor's.
    sessao().histrestrito = QStringLiteral("N");
    d->btconsultarClick();
    // Unrestricted, 911 (five days before) follows 913.
    EXPECT_EQ(historico().first.mid(0, 3), (QList<int>{906, 913, 911}));
}

TEST_F(DeskAnterior, UserWithoutProfessionalCodeSeesEveryDoctor)
{
    sessao().usresp.clear();
    auto d = abre();
    // Without a professional code, every doctor's visits are listed: 906 at 09:05 falls between
    // 902 (09:00) and 903 (09:30).
    EXPECT_EQ(registros(*d), (QList<int>{901, 902, 906, 903, 905, 904}));
    // No editor is set for a user without a code.
    EXPECT_TRUE(d->editorconsulta.isEmpty());
    // Moving days needs a doctor, so the message appears and the day stays.
    d->btavancaClick();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Selecione o Médico ")});
    EXPECT_EQ(d->dia(), dia);

    // A restricted history without a code of one's own keeps to the visit's doctor.
    sessao().histrestrito = QStringLiteral("S");
    // 911, by 0001, for 906's patient; with the restriction on, 906's history keeps to 0002.
    visita(911, "000004", "10:00", "0001", "C", "4", dia.addDays(-5));
    seleciona(*d, 906);
    emit fila(*d)->cellClicked(linhade(*d, 906), 2);
    auto* hist = child<QTableWidget>(*d, QStringLiteral("grid_hist"));
    ASSERT_GT(hist->rowCount(), 0);
    EXPECT_EQ(d->linhahistorico(0).value(QStringLiteral("hp_registro")).toInt(), 906);
    for (int i = 0; i < hist->rowCount(); ++i)
        EXPECT_EQ(d->linhahistorico(i).value(QStringLiteral("hp_medico")).toString(), QStringLiteral("0002"));
}

TEST_F(DeskAnterior, HistoryAndExamReportsOfTheClickedPatient)
{
    // Patient 000003: a report by video and one by text, a line not reported, another patient's report.
    const auto laudo = [&](int r, const char* mat, const char* ex, const char* l, const char* req) {
        exame(r, mat, ex, "0001", l, req, dia.addDays(-2));
    };
    // 951 and 952 are reported (by 0002 and by 0001), 953 is not, and 954 is patient 000001's, so
    // only 951 and 952 are 000003's reports.
    laudo(951, "000003", "0010", "0002", "000501");
    laudo(952, "000003", "0005", "0001", "000502");
    laudo(953, "000003", "0007", nullptr, "000503");
    laudo(954, "000001", "0005", "0001", "000504");
    // An older visit of 000003 by 0002, seven days before.
    visita(912, "000003", "10:00", "0002", "C", "4", dia.addDays(-7));
    auto d = abre();
    seleciona(*d, 902);
    // Clicking 902's row loads patient 000003's history and exam reports.
    emit fila(*d)->cellClicked(linhade(*d, 902), 3);
    auto* hist = child<QTableWidget>(*d, QStringLiteral("grid_hist"));
    QList<int> h;
    for (int i = 0; i < hist->rowCount(); ++i)
        h << d->linhahistorico(i).value(QStringLiteral("hp_registro")).toInt();
    EXPECT_EQ(h.mid(0, 2), (QList<int>{902, 912})) << "latest first, the whole history";
    EXPECT_EQ(h.last(), 12) << "the demo's visit of weeks before";
    auto* ex = child<QTableWidget>(*d, QStringLiteral("grid_exames"));
    ASSERT_EQ(ex->rowCount(), 2);
    EXPECT_EQ(ex->horizontalHeaderItem(3)->text(), QStringLiteral("Médico que realizou o laudo"));

    // The report view by kind: video layout or the report print window.
    for (int i = 0; i < 2; ++i) {
        // Each report row opens exactly one window, chosen by the exam's ex_labtexto: 'V' opens
        // the video print and any other value the report print.
        vistos.clear();
        ex->setCurrentCell(i, 0);
        emit ex->cellDoubleClicked(i, 0);
        ASSERT_EQ(vistos.size(), 1u);
        const QVariantMap l = d->linhalaudo(i);
        if (l.value(QStringLiteral("ex_labtexto")).toString() == QStringLiteral("V")) {
            EXPECT_EQ(vistos[0].janela, QStringLiteral("frmimpressaolaudovideo01"));
        } else {
            EXPECT_EQ(vistos[0].janela, QStringLiteral("frmemissaolaudo1"));
        }
    }

    // Restricted history: the logged doctor's consultations only.
    sessao().histrestrito = QStringLiteral("S");
    // With the restriction on, btconsultar lists only 0001's visits.
    d->btconsultarClick();
    for (int i = 0; i < hist->rowCount(); ++i)
        EXPECT_EQ(d->linhahistorico(i).value(QStringLiteral("hp_medico")).toString(), QStringLiteral("0001"));

    // "&Imp.Cons." with and without a visit.
    vistos.clear();
    // With 902 still current, BitBtn1 opens the history print window.
    clica(*d, "BitBtn1");
    EXPECT_EQ(user.dialogsShown.last(), QStringLiteral("frmemissaohistorico"));
    // F7 leaves 902 and F5 leaves 903; 903 is then made cr C, so the next F5 lists nothing.
    tecla(*d, Qt::Key_F7);
    tecla(*d, Qt::Key_F5);
    executa(QStringLiteral("update cdhistp set hp_cr = 'C' where hp_registro = 903"));
    tecla(*d, Qt::Key_F5);
    EXPECT_TRUE(registros(*d).isEmpty());
    clica(*d, "BitBtn1");
    EXPECT_EQ(user.messages.last(), QStringLiteral("Clique no paciente desejado !"));
    // The view after a filter emptied the queue, though the history still shows rows.
    ASSERT_GT(hist->rowCount(), 0);
    // A history row is current while the queue is empty, and the view refuses with a message.
    hist->setCurrentCell(0, 0);
    clica(*d, "BitBtn4");
    EXPECT_EQ(user.messages.last(), QStringLiteral("Falha no acesso a consulta, contate suporte !"));
    d->btretrocedeClick();  // a day query empties the history
    d->btavancaClick();
    // After the day queries the history is empty, so the view finds no consultation.
    clica(*d, "BitBtn4");
    EXPECT_EQ(user.messages.last(), QStringLiteral("Consulta não cadastrada !"));
}

// Fixture for the hand-over to editors: patient 000003 fully filled, visit 902 linked to
// attendance 000077, and the name of insurer 02.
class EntregaAnterior : public DeskAnterior {
protected:
    void SetUp() override
    {
        DeskAnterior::SetUp();
        // Birth 40 years and 2 months before the day; last admission 90 days before.
        nascimento = dia.addYears(-40).addMonths(-2);
        internacao = dia.addDays(-90);
        // pc_ultcon is '1899-12-30', which the editors show as 'Não Houve'; pc_obspac is empty, so
        // no observations window comes first.
        executa(QStringLiteral(
                    "update cdpac set pc_nome = 'MARIA TESTE', pc_dtnas = :n, pc_end = 'RUA A, 1', "
                    "pc_bairro = 'CENTRO', pc_cidade = 'CAMPINAS', pc_uf = 'SP', pc_cep = '13000000', "
                    "pc_conjuge = 'JOSE', pc_loctrab = 'LOJA', pc_sexo = 'F', pc_nat = 'SP', pc_matconv = 'M1', "
                    "pc_cpf = '12345678909', pc_resp = 'MAE', pc_ecivil = 'C', pc_ident = 'RG1', pc_cor = 'BRANCA', "
                    "pc_pai = 'PAI', pc_mae = 'MAE DELA', pc_email = 'a@b.com', pc_fone = '1930000000', "
                    "pc_prof = 'PROFESSORA', pc_hfam = 'HF', pc_antecedente = 'AN', pc_aparelho = 'AP', "
                    "pc_cirurgias = 'CI', pc_obspac = '', pc_ultcon = '1899-12-30', pc_ultint = :i "
                    "where pc_mat = '000003'"),
                {{QStringLiteral("n"), nascimento}, {QStringLiteral("i"), internacao}});
        executa(QStringLiteral("update cdhistp set hp_cdatend = '000077' where hp_registro = 902"));
        convenio = valor(QStringLiteral("select cv_nome from cdconv where cv_codigo = '02'")).toString();
    }
    // Attends a visit by selecting its row and clicking BitBtn6.
    void atende(Tfrmatendpaciente& d, int registro)
    {
        seleciona(d, registro);
        clica(d, "BitBtn6");
    }
    QDate nascimento;
    QDate internacao;
    QString convenio;
};

TEST_F(EntregaAnterior, EachEditorReceivesTheVisitThePatientAndTheDoctor)
{
    auto d = abre();
    const QString fmt = QStringLiteral("dd/MM/yyyy");
    const QString idade = idadecompleta(dia.toString(fmt), nascimento);
    const QString nome = QStringLiteral("MARIA TESTE");
    // Header of editors '3', '1' and '2': the name padded to 32, the insurer padded and cut to 9,
    // then the age. Editor '4' gets linhaB instead, with 12 characters of insurer and the birth
    // date appended.
    const QString linhaA = nome.leftJustified(32) + QStringLiteral(" Conv.: ") + convenio.leftJustified(9).left(9) +
                           QStringLiteral(" Idade: ") + idade;
    const QString linhaB = nome.leftJustified(32) + QStringLiteral(" Conv.: ") + convenio.leftJustified(12).left(12) +
                           QStringLiteral(" Idade: ") + idade + QLatin1Char(' ') + nascimento.toString(fmt);
    const QString carimbo = child<QLineEdit>(*d, QStringLiteral("ed_carimbo"))->text();
    ASSERT_FALSE(carimbo.isEmpty());
    // Control, then what editors "3"/"1", "2" and "4" receive; nullptr: left empty.
    struct Caso {
        // Expected text of one control for the three column groups; a missing value is expected
        // empty.
        const char* controle;
        QString e31, e2, e4;
        bool v31 = true, v2 = true, v4 = true;
    };
    // Builds a case from three optional values, nullopt meaning an empty control.
    const auto so = [](const char* c, std::optional<QString> a, std::optional<QString> b, std::optional<QString> e) {
        return Caso{c,
                    a.value_or(QString()),
                    b.value_or(QString()),
                    e.value_or(QString()),
                    a.has_value(),
                    b.has_value(),
                    e.has_value()};
    };
    const auto todos = [&](const char* c, const QString& v) { return so(c, v, v, v); };
    // The same value for editors '3', '1' and '2', and empty for '4'.
    const auto sem4 = [&](const char* c, const QString& v) { return so(c, v, v, std::nullopt); };
    const std::nullopt_t nada = std::nullopt;
    const Caso casos[] = {
        so("ed_carimbo", carimbo, nada, carimbo),
        todos("ed_nomemedico", QStringLiteral("ANA SOUZA")),
        so("ed_medico", nada, QStringLiteral("0001"), QStringLiteral("0001")),
        so("ed_nome", nada, nome, nada),
        todos("lb_conv", convenio),
        todos("lb_reg", QStringLiteral("902")),
        todos("lb_mat", QStringLiteral("000003")),
        sem4("lb_data", dia.toString(fmt)),
        sem4("lb_hora", QStringLiteral("09:00")),
        so("ed_cdatend", QStringLiteral("000077"), nada, nada),
        so("lb_nome", linhaA, linhaA, linhaB),
        so("lb_nomepac", nome, nada, nome),
        so("ed_end", QStringLiteral("RUA A, 1"), QStringLiteral("RUA A, 1"),
           QStringLiteral("End. RUA A, 1 Bairro CENTRO Cid. CAMPINAS UF SP CEP 13000000")),
        sem4("ed_bairro", QStringLiteral("CENTRO")),
        sem4("ed_uf", QStringLiteral("SP")),
        todos("ed_cidade", QStringLiteral("CAMPINAS")),
        so("ed_conjuge", QStringLiteral("JOSE"), nada, nada),
        sem4("ed_dtnas", nascimento.toString(fmt)),
        sem4("ed_loctrab", QStringLiteral("LOJA")),
        sem4("ed_sexo", QStringLiteral("F")),
        sem4("ed_nat", QStringLiteral("SP")),
        sem4("ed_matconv", QStringLiteral("M1")),
        sem4("ed_cpf", QStringLiteral("12345678909")),
        sem4("ed_resp", QStringLiteral("MAE")),
        sem4("ed_ecivil", QStringLiteral("C")),
        sem4("ed_cep", QStringLiteral("13000000")),
        sem4("ed_ident", QStringLiteral("RG1")),
        sem4("ed_cor", QStringLiteral("BRANCA")),
        sem4("ed_pai", QStringLiteral("PAI")),
        sem4("ed_mae", QStringLiteral("MAE DELA")),
        sem4("ed_email", QStringLiteral("a@b.com")),
        so("ed_fone", QStringLiteral("1930000000"), QStringLiteral("1930000000"), QStringLiteral("Fone 1930000000")),
        so("lb_rg", nada, nada, QStringLiteral("RG RG1")),
        so("ed_prof", QStringLiteral("PROFESSORA"), QStringLiteral("PROFESSORA"),
           QStringLiteral("Profissão PROFESSORA")),
        so("ed_ultcon", QStringLiteral("Não Houve"), QStringLiteral("Não Houve"),
           QStringLiteral("Ult.cons. Não Houve")),
        sem4("ed_ultint", internacao.toString(fmt)),
        todos("ed_hfam", QStringLiteral("HF")),
        todos("ed_antecedente", QStringLiteral("AN")),
        todos("ed_aparelho", QStringLiteral("AP")),
        todos("ed_cirurgias", QStringLiteral("CI")),
        todos("ed_obspac", QString()),
        so("rc2", nada, nada, nada),
        so("ed_descricao", nada, nada, nada),
    };
    // Registry code, the editor it opens and the column of the table it receives.
    const std::tuple<const char*, const char*, int> editores[] = {
        {"", "frmeditaconsulta3", 0},   {"3", "frmeditaconsulta3", 0}, {"1", "frmeditaconsulta", 0},
        {"2", "frmeditaconsultaof", 1}, {"4", "frmeditaconsulta4", 2},
    };
    // '' and '3' both open frmeditaconsulta3 and '1' opens frmeditaconsulta, all reading column 0;
    // '2' reads column 1 and '4' column 2.
    for (const auto& [codigo, janela, coluna] : editores) {
        SCOPED_TRACE(codigo);
        vistos.clear();
        // The editor code is set directly on the desk between runs.
        d->editorconsulta = QString::fromLatin1(codigo);
        atende(*d, 902);
        ASSERT_EQ(vistos.size(), 1u);
        EXPECT_EQ(vistos[0].janela, QString::fromLatin1(janela));
        for (const Caso& c : casos) {
            const QString v[] = {c.e31, c.e2, c.e4};
            EXPECT_EQ(vistos[0][c.controle], v[coluna]) << c.controle;
        }
        // An attended visit opens editable: btgravar enabled and nothing read-only.
        EXPECT_TRUE(vistos[0].gravar);
        EXPECT_TRUE(vistos[0].somenteleitura.isEmpty());
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();

    // Attended elsewhere since the queue was read: told so, and the queue is read again.
    vistos.clear();
    d->editorconsulta = QStringLiteral("OF");
    // 902 is marked attended elsewhere, so the desk must notice the change, open no editor and
    // reload, showing 902's new colour.
    executa(QStringLiteral("update cdhistp set hp_status_atend = '4' where hp_registro = 902"));
    atende(*d, 902);
    EXPECT_TRUE(vistos.empty());
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Consulta alterada por outro usuário, tente novamente !")});
    EXPECT_EQ(d->coresde(linhade(*d, 902)).texto, kVermelho);
    // A code outside the table opens no editor, says so, and the queue is read again.
    user.messages.clear();
    // After the reload the desk's row matches the data, so attending goes on to the code 'OF',
    // which opens no editor; the reload also shows the new description.
    executa(QStringLiteral("update cdhistp set hp_descricao = 'RETORNO' where hp_registro = 902"));
    atende(*d, 902);
    EXPECT_TRUE(vistos.empty());
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Editor de consulta não definido para este profissional !")});
    EXPECT_EQ(d->linhafila(linhade(*d, 902)).value(QStringLiteral("hp_descricao")).toString().trimmed(),
              QStringLiteral("RETORNO"));

    // A visit only booked, and no visit at all.
    atende(*d, 904);
    // 904 is only booked (cr A).
    EXPECT_EQ(user.messages.last(), QStringLiteral("Consulta Agendada, impossível atendimento !"));
    // Every visit of the day is deleted and the queue reloaded, so BitBtn6 finds no visit.
    executa(QStringLiteral("delete from cdhistp where hp_data = :d"), {{QStringLiteral("d"), dia}});
    tecla(*d, Qt::Key_F3);
    clica(*d, "BitBtn6");
    EXPECT_EQ(user.messages.last(), QStringLiteral("Consulta não cadastrada !"));
    EXPECT_TRUE(vistos.empty());
}

TEST_F(EntregaAnterior, ObservationsFirstAndParkedTextsOnlyForTheirVisit)
{
    executa(QStringLiteral("update cdpac set pc_obspac = 'ALERGIA' where pc_mat = '000003'"));
    auto d = abre();
    d->editorconsulta = QStringLiteral("4");
    Sessao& s = sessao();
    // Texts parked for visit 905.
    s.retomar = QStringLiteral("S");
    s.retomareg = QStringLiteral("905");
    s.retomarc = QStringLiteral("RECEITA PARADA");
    s.retomaev = QStringLiteral("EVOLUCAO PARADA");
    s.retomaex = QStringLiteral("EXAME PARADO");
    // The observations window saves a new text before the editor opens.
    aoabrir = [](QDialog& j) {
        // The observations stub stores a new text; the editor that opens next must show it, so the
        // patient is read after that window closes.
        if (j.objectName() == QStringLiteral("frmeditaconsultaobs"))
            executa(QStringLiteral("update cdpac set pc_obspac = 'ALERGIA A DIPIRONA' where pc_mat = '000003'"));
    };
    atende(*d, 902);
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(vistos[0].janela, QStringLiteral("frmeditaconsultaobs"));
    EXPECT_EQ(vistos[1]["ed_obspac"], QStringLiteral("ALERGIA A DIPIRONA"));
    EXPECT_TRUE(vistos[1]["rc2"].isEmpty()) << "texts parked for another visit";

    vistos.clear();
    // 905's patient has no observation, so only the editor opens, carrying the parked texts.
    atende(*d, 905);
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0]["rc2"], QStringLiteral("RECEITA PARADA"));
    EXPECT_EQ(vistos[0]["ev2"], QStringLiteral("EVOLUCAO PARADA"));
    EXPECT_EQ(vistos[0]["ex2"], QStringLiteral("EXAME PARADO"));
    vistos.clear();
    // Editor '3' is given none of the parked texts.
    d->editorconsulta = QStringLiteral("3");
    atende(*d, 905);
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_TRUE(vistos[0]["rc2"].isEmpty());
}

TEST_F(EntregaAnterior, ReadOnlyViewOfAPastConsultation)
{
    // A past visit of 000003 by 0002, 20 days before.
    visita(913, "000003", "16:20", "0002", "C", "4", dia.addDays(-20));
    auto d = abre();
    seleciona(*d, 902);
    emit fila(*d)->cellClicked(linhade(*d, 902), 1);
    auto* hist = child<QTableWidget>(*d, QStringLiteral("grid_hist"));
    int r = -1;
    for (int i = 0; i < hist->rowCount(); ++i)
        if (d->linhahistorico(i).value(QStringLiteral("hp_registro")).toInt() == 913)
            r = i;
    ASSERT_GE(r, 0);
    hist->setCurrentCell(r, 0);
    const QString fmt = QStringLiteral("dd/MM/yyyy");
    // Header of the view: the name unpadded, the insurer cut to 9, then the age.
    const QString linhaC = QStringLiteral("MARIA TESTE Conv.: ") + convenio.leftJustified(9).left(9) +
                           QStringLiteral(" Idade: ") + idadecompleta(dia.toString(fmt), nascimento);
    // Memos read-only in both editors; without 'OF', the description and the consultation memos
    // are locked as well.
    const QStringList memos{QStringLiteral("ed_antecedente"), QStringLiteral("ed_aparelho"),
                            QStringLiteral("ed_cirurgias"), QStringLiteral("ed_hfam"), QStringLiteral("ed_obspac")};
    // prm39 chooses the editor: empty opens frmeditaconsulta, 'OF' opens frmeditaconsultaof.
    for (const char* prm39 : {"", "OF"}) {
        SCOPED_TRACE(prm39);
        sessao().prm39 = QString::fromLatin1(prm39);
        vistos.clear();
        emit hist->cellDoubleClicked(r, 0);
        ASSERT_EQ(vistos.size(), 1u);
        const Visto& v = vistos[0];
        const bool of = sessao().prm39 == QStringLiteral("OF");
        EXPECT_EQ(v.janela, of ? QStringLiteral("frmeditaconsultaof") : QStringLiteral("frmeditaconsulta"));
        // The view never allows saving.
        EXPECT_FALSE(v.gravar);
        EXPECT_EQ(v["lb_reg"], QStringLiteral("913"));
        EXPECT_EQ(v["lb_data"], dia.addDays(-20).toString(fmt));
        EXPECT_EQ(v["lb_hora"], QStringLiteral("16:20"));
        EXPECT_EQ(v["lb_mat"], QStringLiteral("000003"));
        EXPECT_EQ(v["lb_nome"], linhaC);
        // The attendance code reaches only the plain editor, and the doctor code only the 'OF'
        // one.
        EXPECT_EQ(v["ed_cdatend"], of ? QString() : QStringLiteral("000077"));
        EXPECT_EQ(v["ed_medico"], of ? QStringLiteral("0002") : QString());
        EXPECT_EQ(v["ed_ultint"], internacao.toString(fmt));
        EXPECT_EQ(v["ed_ultcon"], QStringLiteral("Não Houve"));
        EXPECT_EQ(v["ed_mae"], QStringLiteral("MAE DELA"));
        // No doctor name is filled in the view.
        EXPECT_EQ(v["ed_nomemedico"], QString());
        QStringList leitura = memos;
        if (!of)
            leitura << QStringLiteral("ed_descricao") << QStringLiteral("mm_antfam") << QStringLiteral("mm_antpes")
                    << QStringLiteral("mm_dt") << QStringLiteral("mm_exc") << QStringLiteral("mm_exg")
                    << QStringLiteral("mm_exl") << QStringLiteral("mm_hd") << QStringLiteral("mm_qp");
        leitura.sort();
        EXPECT_EQ(v.somenteleitura, leitura);
    }
    EXPECT_TRUE(user.messages.isEmpty());
}

TEST_F(DeskAnterior, SecondDeskListsTheDoctorsExamsOfTheDayShown)
{
    // 961 and 962 are 0001's listed exams of the day; 962 at 09:15 comes before 961 at 10:30.
    exame(961, "000003", "0010", "0001", nullptr, "000601", dia, "10:30");
    exame(962, "000005", "0005", "0001", "0001", "000602", dia, "09:15");
    exame(963, "000005", "0003", "0001", nullptr, "000603", dia, "08:00");  // laboratory: never listed
    exame(964, "000004", "0005", "0002", nullptr, "000604", dia, "08:30");  // another doctor's
    exame(965, "000009", "0007", "0001", nullptr, "000605", dia.addDays(1), "07:30");
    // Texts parked for 902 before desk 2 opens must be discarded when it opens.
    sessao().retomar = QStringLiteral("S");
    sessao().retomareg = QStringLiteral("902");
    auto d = abre("Tfrmatendpaciente2");
    EXPECT_TRUE(sessao().retomar.isEmpty()) << "texts parked before the desk was shown";
    auto* ex = child<QTableWidget>(*d, QStringLiteral("grid_ex"));
    const auto requisicoes = [&] {
        QStringList r;
        for (int i = 0; i < ex->rowCount(); ++i)
            r << ex->item(i, 4)->text();
        return r;
    };
    EXPECT_EQ(requisicoes(), (QStringList{QStringLiteral("000602"), QStringLiteral("000601")}));
    EXPECT_EQ(ex->horizontalHeaderItem(2)->text(), QStringLiteral("Exame"));
    // Row 0 is 962's exam 0005, listed by its name.
    EXPECT_EQ(ex->item(0, 2)->text(), QStringLiteral("RAIO X DE TORAX PA E PERFIL"));

    // Moving days reloads the exam list along with the queue: 965 on the next day, then the two
    // again.
    clica(*d, "btavanca");
    EXPECT_EQ(registros(*d), (QList<int>{908}));
    EXPECT_EQ(requisicoes(), (QStringList{QStringLiteral("000605")}));
    clica(*d, "btretrocede");
    EXPECT_EQ(registros(*d), (QList<int>{901, 902, 903, 905, 904}));
    EXPECT_EQ(requisicoes(), (QStringList{QStringLiteral("000602"), QStringLiteral("000601")}));

    // The double click hands the exam to its report entry; the list is not read again.
    vistos.clear();
    // Row 1 is 961 (requisition 000601, exam 0010).
    ex->setCurrentCell(1, 0);
    emit ex->cellDoubleClicked(1, 0);
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0].janela, QStringLiteral("frmcadlaudovideo"));
    EXPECT_EQ(vistos[0]["ed_req"], QStringLiteral("000601"));
    EXPECT_EQ(vistos[0]["ed_exame"], QStringLiteral("0010"));
    EXPECT_EQ(vistos[0]["ed_medico"], QStringLiteral("0001"));
    // The report date is the day shown.
    EXPECT_EQ(vistos[0]["ed_dtlaudo"], dia.toString(QStringLiteral("dd/MM/yyyy")));

    // "&Atender" leaves the queue as it was until F3.
    executa(QStringLiteral("update cdpac set pc_obspac = '' where pc_mat = '000003'"));
    // With the observation emptied just before, the editor opens with no observations window. Its
    // stub marks 902 attended, and the desk does not reload afterwards, so 902 keeps its colour
    // until F3.
    aoabrir = [](QDialog& j) {
        if (j.objectName() == QStringLiteral("frmeditaconsulta4"))
            executa(QStringLiteral("update cdhistp set hp_status_atend = '4' where hp_registro = 902"));
    };
    seleciona(*d, 902);
    clica(*d, "BitBtn6");
    EXPECT_EQ(vistos.back().janela, QStringLiteral("frmeditaconsulta4"));
    EXPECT_EQ(d->coresde(linhade(*d, 902)).texto, kVerde);
    tecla(*d, Qt::Key_F3);
    EXPECT_EQ(d->coresde(linhade(*d, 902)).texto, kVermelho);

    // Booking from desk 2 names the desk's doctor both ways.
    vistos.clear();
    // The booking button's window receives the desk's doctor in ed_medico.
    clica(*d, "bt");
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0]["ed_medico"], QStringLiteral("0001"));
}

// Without a professional code, desk 2 lists visits but no exam.
TEST_F(DeskAnterior, SecondDeskWithoutDoctorListsNoExam)
{
    exame(961, "000003", "0010", "0001", nullptr, "000601", dia, "10:30");
    sessao().usresp.clear();
    auto d = abre("Tfrmatendpaciente2");
    EXPECT_EQ(child<QTableWidget>(*d, QStringLiteral("grid_ex"))->rowCount(), 0);
    EXPECT_FALSE(registros(*d).isEmpty());
}

TEST_F(EntregaAnterior, TheViewKeepsThePatientWhoseHistoryIsShownWhenTheQueueCursorMoves)
{
    visita(913, "000003", "16:20", "0002", "C", "4", dia.addDays(-20));
    const QString fmt = QStringLiteral("dd/MM/yyyy");
    const QString linhaC = QStringLiteral("MARIA TESTE Conv.: ") + convenio.leftJustified(9).left(9) +
                           QStringLiteral(" Idade: ") + idadecompleta(dia.toString(fmt), nascimento);
    // After 902's history is shown, the cursor leaves it by keys: the history stays 000003's.
    const std::vector<Qt::Key> casos[] = {{Qt::Key_Down}, {Qt::Key_Up}, {Qt::Key_Down, Qt::Key_Down}, {Qt::Key_F5}};
    int n = 0;
    // Each key sequence moves the cursor off patient 000003's row; F5 does it by filtering to 903.
    for (const auto& teclas : casos) {
        SCOPED_TRACE(n++);
        auto d = abre();
        seleciona(*d, 902);
        // A real click on 902's column-3 cell shows 000003's history.
        QTest::mouseClick(fila(*d)->viewport(), Qt::LeftButton, Qt::NoModifier,
                          fila(*d)->visualItemRect(fila(*d)->item(linhade(*d, 902), 3)).center());
        for (Qt::Key k : teclas)
            tecla(*d, k);
        // Each sequence must leave the cursor on another patient, or the case proves nothing.
        ASSERT_NE(d->linhafila(fila(*d)->currentRow()).value(QStringLiteral("hp_mat")).toString(),
                  QStringLiteral("000003"))
            << "the cursor stands on another patient";
        auto* hist = child<QTableWidget>(*d, QStringLiteral("grid_hist"));
        int r = -1;
        for (int i = 0; i < hist->rowCount(); ++i)
            if (d->linhahistorico(i).value(QStringLiteral("hp_registro")).toInt() == 913)
                r = i;
        ASSERT_GE(r, 0);
        vistos.clear();
        // Double-clicking 913 must open the view with 000003's data, not the data of the patient
        // under the cursor.
        duploclique(hist, r);
        ASSERT_EQ(vistos.size(), 1u);
        const Visto& v = vistos[0];
        EXPECT_EQ(v["lb_reg"], QStringLiteral("913"));
        EXPECT_EQ(v["lb_mat"], QStringLiteral("000003"));
        EXPECT_EQ(v["lb_nome"], linhaC);
        EXPECT_EQ(v["ed_cdatend"], QStringLiteral("000077"));
        EXPECT_EQ(v["ed_ultint"], internacao.toString(fmt));
        EXPECT_EQ(v["ed_ultcon"], QStringLiteral("Não Houve"));
        EXPECT_EQ(v["ed_mae"], QStringLiteral("MAE DELA"));
        // Each case opens and closes its own desk.
        clica(*d, "BitBtn2");
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(DeskAnterior, SecondDeskHandsTheReportEntryTheDayItsExamsWereListedFor)
{
    exame(961, "000003", "0010", "0001", nullptr, "000601", dia, "10:30");
    const QString hoje = dia.toString(QStringLiteral("dd/MM/yyyy"));
    // An impossible day typed over the shown one: refused on leaving, never the report's date.
    const struct {
        const char* digitado;
        bool recusado;
    } casos[] = {{"31022030", true}, {"99999999", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        auto d = abre("Tfrmatendpaciente2");
        auto* ex = child<QTableWidget>(*d, QStringLiteral("grid_ex"));
        ASSERT_EQ(ex->rowCount(), 1);
        QApplication::setActiveWindow(d.get());
        auto* campo = child<QLineEdit>(*d, QStringLiteral("ED_DT"));
        testing_support::typeInPlace(campo, QString::fromLatin1(c.digitado));
        vistos.clear();
        user.messages.clear();
        duploclique(ex, 0);
        if (c.recusado)
            EXPECT_EQ(user.messages.value(0), QStringLiteral("Data Inválida !"));
        ASSERT_EQ(vistos.size(), 1u);
        EXPECT_EQ(vistos[0].janela, QStringLiteral("frmcadlaudovideo"));
        // The report entry still gets the day the exams were listed for.
        EXPECT_EQ(vistos[0]["ed_dtlaudo"], hoje);
        clica(*d, "BitBtn2");
    }
}
