// Saving with a button's accelerator while the focus is still in the field just typed: the field's
// exit runs first, as for a click, and a value it refuses (its message, in a box or beside the field)
// leaves the button unpressed; each save also checks again what the exit would (padding, existence,
// validity), writing nothing; a value the exit would only pad is saved padded.
#include "comum.h"
#include "inpatients/baixapac.h"
#include "inpatients/cdinter.h"
#include "inpatients/trfacmd.h"
#include "platform/text/dates.h"

#include <QLabel>
#include <vector>

using namespace internacao_teste;

namespace {

// A value typed into a field and the accelerator pressed there. With a message, the save refuses
// with it and nothing changes; without one, the save goes through and `leitura` (one value, with
// :pront bound to the stay) reads back `esperado`.
struct Atalho {
    // Object name of the QLineEdit that is typed into.
    const char* campo;
    QString digitado;
    // An empty string means the save is expected to go through; confere tests it with
    // `*c.mensagem`.
    const char* mensagem;
    // Left empty in refusal cases, where nothing is read back.
    const char* leitura = "";
    const char* esperado = "";
};

struct Atalhos : Internacoes {
    // Dates are typed without separators; for example, 31 Feb 2026 is typed as "31022026".
    static QString data(const QDate& d) { return d.toString(QStringLiteral("ddMMyyyy")); }
    // Types into the field, keeps the focus there and presses Alt+`tecla`.
    void pressiona(QWidget& j, const Atalho& c, Qt::Key tecla)
    {
        auto* campo = controle<QLineEdit>(j, c.campo);
        // The text is typed while the focus stays in the field, which the next assertion checks.
        testing_support::typeInPlace(campo, c.digitado);
        // Cleared after typing, so only what the accelerator sets off is counted.
        user.messages.clear();
        ASSERT_TRUE(campo->hasFocus());
        ASSERT_TRUE(testing_support::pressAccelerator(campo, tecla));
        // What the exit showed beside its field (a code that does not exist).
        rotulos.clear();
        // Refusals shown beside a field (label texts and read-only edits) are collected here,
        // since they never reach user.messages.
        for (QLabel* l : j.findChildren<QLabel*>())
            rotulos << l->text();
        for (QLineEdit* l : j.findChildren<QLineEdit*>())
            if (l->isReadOnly())
                rotulos << l->text();
    }
    // With a message, exactly that one message is expected and the snapshot must not change.
    // Without one, no message may appear and the read-back must equal `esperado`.
    void confere(const Atalho& c, const QString& pront, const QString& antes, const QString& depois)
    {
        if (*c.mensagem) {
            QStringList ditos = user.messages;
            // A box message takes precedence; text beside a field counts only when no box appeared
            // at all.
            if (ditos.isEmpty() && rotulos.contains(QString::fromUtf8(c.mensagem)))
                ditos << QString::fromUtf8(c.mensagem);
            EXPECT_EQ(ditos, QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(depois, antes) << "nothing is written";
            return;
        }
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        // `leitura` is run with :pront bound to the stay and must give one value.
        EXPECT_EQ(valor(QString::fromUtf8(c.leitura), {{QStringLiteral("pront"), pront}}).toString(),
                  QString::fromUtf8(c.esperado));
    }
    QStringList rotulos;
    // Joins every column of every row with '|', in the order the query returns them.
    static QString estado(const QString& sql)
    {
        QStringList l;
        for (const QVariantMap& r : db::rows(DM().bdqhm(), sql))
            for (const QVariant& v : r)
                l << v.toString();
        return l.join(QLatin1Char('|'));
    }
    // Counts of the three tables the windows write to, plus the value DM().gerador gives for
    // contador_prontuario with 0. A save that draws a new record number also changes the snapshot.
    static QString movimentos()
    {
        return estado(QStringLiteral("select (select count(*) from cdpercusopront), (select count(*) from cAdaudit), "
                                     "(select count(*) from cdprt) from rdb$database")) +
               QLatin1Char('|') + QString::number(DM().gerador(QStringLiteral("contador_prontuario"), 0));
    }
};

}  // namespace

TEST_F(Atalhos, AdmissionChecksEveryFieldItWrites)
{
    // The insurer of the admission checks its card numbers.
    executa(QStringLiteral("update cdconv set cv_calcdigito = '01' where cv_codigo = '01'"));
    // The success cases show padding: bed "2" is saved as "002" and occupied ("O"), and physician
    // "4" is saved as "0004".
    const std::vector<Atalho> casos = {
        {"ed_data", QStringLiteral("31022026"), "Data de Admissão Inválida !"},
        {"ed_hora", QStringLiteral("2561"), "Hora Inválida !"},
        {"ed_uf", QStringLiteral("XX"), "Informe o Estado Correto !"},
        {"ed_cpf", QStringLiteral("12345678901"), "C.P.F. Inválido ! "},
        {"ed_dtnas", QStringLiteral("31022000"), "Data de nascimento Inválida !"},
        {"ed_dtnas", data(hoje().addDays(1)), "Data de Nascimento inferior a data do cadastro !"},
        {"ed_medico", QStringLiteral("99"), "Médico não existe"},
        {"ed_conv", QStringLiteral("99"), "Convênio não existe"},
        {"ed_matconv", QStringLiteral("123"), "Número do Cartão/Matrícula errado"},
        {"ed_validconv", data(hoje().addDays(-1)), "Verifique a data de validade !"},
        {"ed_ccusto", QStringLiteral("99"), "Centro de Custo não existe"},
        {"ed_acomod", QStringLiteral("999"), "Acomodação não existe"},
        {"ed_acomod", QStringLiteral("5"), "Esta acomodação está Ocupada !"},
        {"ed_acomod", QStringLiteral("6"), "Esta acomodação está em manutenção !"},
        {"ed_proced", QStringLiteral("9999"), "Procedimento não existe"},
        {"ed_proced4", QStringLiteral("9999"), "Procedimento não existe"},
        {"ed_acomod", QStringLiteral("2"), "",
         "select pc_acomod || '|' || lt_estado from cdprt join cdacomd on lt_pront = pc_pront where pc_pront = :pront",
         "002|O"},
        {"ed_medico", QStringLiteral("4"), "", "select pc_medico from cdprt where pc_pront = :pront", "0004"},
    };
    // Each case gets a fresh window, so a refusal cannot carry over into the next case.
    for (const Atalho& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.digitado.toStdString());
        auto j = std::make_unique<Tfrmcadinternacao>();
        j->show();
        // The rest of the admission is filled in before the snapshot, so only the pressed field
        // decides the outcome.
        preencheadmissao(*j, QStringLiteral("1"));
        const QString antes = movimentos();
        pressiona(*j, c, Qt::Key_G);
        // The stay's number is taken from lb_codprt once the save has run.
        confere(c, controle<QLabel>(*j, "lb_codprt")->text(), antes, movimentos());
    }
}

TEST_F(Atalhos, ExitChecksEveryFieldItWrites)
{
    // By default the stay is 0000004 in bed 005; the last case overrides both with 0000005 and bed
    // 011.
    struct CasoSaida : Atalho {
        const char* pront = "0000004";  // the stay and its bed, as the census opens the window
        const char* leito = "005";
    };
    const std::vector<CasoSaida> casos = {
        {{"ed_setor", QStringLiteral("99"), "Setor/Centro de custo não existe"}},
        {{"ed_dtsaida", QStringLiteral("31022026"), "Data Inválida !"}},
        {{"ed_hora", QStringLiteral("2561"), "Hora Inválida !"}},
        {{"ed_tpalta", QStringLiteral("99"), "Não exite na tabela"}},
        {{"ed_dtob", QStringLiteral("31022020"), "Data Inválida !"}},
        {{"ed_hrob", QStringLiteral("2500"), "Hora Inválida !"}},
        {{"ed_cidobito", QStringLiteral("X99"), "Diagnóstico não existe"}},
        {{"ed_cidobito", QStringLiteral("E11"), "Código de Grupo, selecione novamente !"}},
        {{"ed_setor", QStringLiteral("5"), "",
          "select pcpc_setor from cdpercusopront where pcpc_pront = :pront and pcpc_obs starting with 'Paciente saiu'",
          "005"}},
        // The exit type is written with its own name, not the one shown for the type typed before.
        {{"ed_tpalta", QStringLiteral("31"), "",
          "select pc_codalta || '|' || pc_motivo || '|' || lt_estado from cdprt, cdacomd where pc_pront = :pront "
          "and lt_codigo = '011'",
          "31|TRANSFERID|V"},
         "0000005",
         "011"},
    };
    for (const CasoSaida& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.digitado.toStdString());
        const QString pront = QString::fromLatin1(c.pront);
        // Name and admission date are read from the stay, so the window is filled the way the
        // census would fill it.
        const QVariantMap estada = linha(QStringLiteral("select pc_nome, pc_dtadm from cdprt where pc_pront = :p"),
                                         {{QStringLiteral("p"), pront}});
        auto j = std::make_unique<Tfrminformarsaidapaciente>();
        controle<QLineEdit>(*j, "ed_codigo")->setText(QString::fromLatin1(c.leito));
        controle<QLineEdit>(*j, "ed_pront")->setText(pront);
        controle<QLineEdit>(*j, "ed_nome")->setText(estada.value(QStringLiteral("pc_nome")).toString());
        // The exit date starts as the session's system date and the time as 11:15.
        controle<QLineEdit>(*j, "ed_dtsaida")->setText(sessao().datasis);
        controle<QLineEdit>(*j, "ed_adm")->setText(text::dateText(estada.value(QStringLiteral("pc_dtadm")).toDate()));
        controle<QLineEdit>(*j, "ed_hora")->setText(QStringLiteral("11:15"));
        j->show();
        // A valid sector and exit type are typed first, so each case changes only one field of an
        // otherwise valid form.
        digita(*j, "ed_setor", QStringLiteral("5"));
        digita(*j, "ed_tpalta", QStringLiteral("11"));
        // Snapshot of the movements plus the stay's exit date and exit type and the bed's state
        // and occupant. The stay and bed values are spliced into the SQL text.
        const auto retrato = [&] {
            return movimentos() + QLatin1Char('|') +
                   estado(QStringLiteral("select pc_dtsaida, pc_codalta, lt_estado, lt_pront from cdprt, cdacomd "
                                         "where pc_pront = '") +
                          pront + QStringLiteral("' and lt_codigo = '") + QString::fromLatin1(c.leito) +
                          QLatin1Char('\''));
        };
        const QString antes = retrato();
        pressiona(*j, c, Qt::Key_C);
        confere(c, pront, antes, retrato());
    }
}

TEST_F(Atalhos, TransferChecksTheBedSectorDateAndTime)
{
    // The admission date lets the date case fall exactly one day before it.
    const QDate admissao = valor(QStringLiteral("select pc_dtadm from cdprt where pc_pront = '0000004'")).toDate();
    const char* const leitura =
        "select pc_acomod || '|' || pc_leito || '|' || lt_estado from cdprt join cdacomd on lt_pront = pc_pront "
        "where pc_pront = :pront";
    // Bed "5" is the stay's own bed, which is why the form refuses it as "the same" bed.
    const std::vector<Atalho> casos = {
        {"ed_acomod", QStringLiteral("999"), "Acomodação não existe"},
        {"ed_acomod", QStringLiteral("5"), "Não pode ser a mesma acomodação"},
        {"ed_acomod", QStringLiteral("11"), "Acomodação já ocupada !"},
        {"ed_setor", QStringLiteral("99"), "Setor/Centro de custo não existe"},
        {"ed_data", QStringLiteral("31022026"), "Data Inválida !"},
        {"ed_data", data(admissao.addDays(-1)), "Data inferior a data de Admissão !"},
        {"ed_hora", QStringLiteral("2561"), "Hora Inválida !"},
        // The new bed's description is read again: not the one of the bed looked up before.
        {"ed_acomod", QStringLiteral("2"), "", leitura, "002|ENFERMARIA 201 LEITO 1 No.: 02|O"},
        {"ed_setor", QStringLiteral("5"), "",
         "select pcpc_setor from cdpercusopront where pcpc_pront = :pront and pcpc_obs starting with 'Transf. de: 002'",
         "005"},
    };
    for (const Atalho& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.digitado.toStdString());
        auto j = std::make_unique<Tfrmtransfacomodacaopront>();
        j->show();
        QApplication::setActiveWindow(j.get());
        // The starting form is stay 4, bed 1 and sector 5; each case then overwrites one field.
        digita(*j, "ed_pront", QStringLiteral("4"));
        digita(*j, "ed_acomod", QStringLiteral("1"));
        digita(*j, "ed_setor", QStringLiteral("5"));
        // Snapshot of the movements plus every bed that has an occupant value (lt_pront <> ''), in
        // code order.
        const auto retrato = [] {
            return movimentos() + QLatin1Char('|') +
                   estado(QStringLiteral("select lt_codigo, lt_estado, lt_pront from cdacomd where lt_pront <> '' "
                                         "order by lt_codigo"));
        };
        const QString antes = retrato();
        pressiona(*j, c, Qt::Key_G);
        // The stay is fixed as 0000004, the one typed in the form.
        confere(c, QStringLiteral("0000004"), antes, retrato());
    }
}
