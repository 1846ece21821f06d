// The reception's saves over rows as their windows loaded them never refuse the user's own saves: one
// visit confirmed, called, rescheduled and cancelled from one desk and again from a desk opened anew,
// another made an urgency account; items received, movements corrected and accounts closed one after
// the other from one window and from a window opened again; a patient's requisitions saved one after
// the other. Each over rows that hold, by right, NULL or empty text, trailing blanks, or a description
// of several lines.
#include "balcao.h"
#include "frontdesk/cdreq.h"
#include "frontdesk/confcons.h"
#include "frontdesk/regras/confirmacao.h"
#include "frontdesk/regras/remarcacao.h"
#include "frontdesk/regras/requisicao.h"
#include "frontdesk/remarcons.h"
#include "platform/text/dates.h"
#include "platform/ui/edit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

using namespace recepcao_teste;

namespace {

// How the text columns of the rows a case works on are left by the older program.
struct Variante {
    // Label passed to SCOPED_TRACE, so that a failure names the variant it happened in.
    const char* nome;
    QVariant texto;      // every free text column
    QVariant marca;      // the empty marks (remittance, till, received by)
    QVariant descricao;  // the visit's description
};

// Five variants. The "null" one binds a QVariant of string type with no value, which Qt writes as
// SQL NULL. The "trailing blanks" marks are three spaces.
const Variante kVariantes[] = {
    {"as this program writes them", QString(), QString(), QStringLiteral("VISITA DO TESTE")},
    {"null", QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::QString)),
     QVariant(QMetaType(QMetaType::QString))},
    {"empty", QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
    {"trailing blanks", QStringLiteral("MAT 1   "), QStringLiteral("   "), QStringLiteral("VISITA   ")},
    {"several lines", QStringLiteral("A\r\nB"), QStringLiteral(""), QStringLiteral("PRIMEIRA\r\nSEGUNDA\r\n")},
};

// Fixture that prepares visits in each text variant and drives the desk's confirm, call,
// reschedule and cancel actions on them.
class GuardasBalcao : public Balcao {
protected:
    // A booked visit whose text columns and its line's are left as `v` says.
    void visitavariante(int registro, const Variante& v)
    {
        // The visit is booked with cr "A" and status "1". Its text and mark columns in cdhistp and
        // cdmvmex are then overwritten. Each named placeholder, such as :m, is bound once and used
        // in several columns.
        NovaVisita n{registro, QStringLiteral("000003"), dia};
        n.cr = QStringLiteral("A");
        n.status = QStringLiteral("1");
        inserevisita(n);
        executa(QStringLiteral("update cdhistp set hp_cdatend = :m, hp_guia = :t, hp_matconv = :t, hp_plconv = :t, "
                               "hp_senha = :m, hp_descricao = :d where hp_registro = :r"),
                {{QStringLiteral("m"), v.marca},
                 {QStringLiteral("t"), v.texto},
                 {QStringLiteral("d"), v.descricao},
                 {QStringLiteral("r"), registro}});
        executa(QStringLiteral("update cdmvmex set mex_cdatend = :m, mex_guia = :t, mex_remessa = :m, mex_caixa = :m, "
                               "mex_baixausuario = :m, mex_matconv = :t where mex_registro = :r"),
                {{QStringLiteral("m"), v.marca}, {QStringLiteral("t"), v.texto}, {QStringLiteral("r"), registro}});
    }
    // The visit's hour moved on the same day, through the reschedule window.
    void remarca(Tfrmagendaconsulta& d, int registro, const char* hora)
    {
        // hora is captured by value because the handler stays registered after this helper
        // returns. It points at a literal, so it stays valid. The dialog's own result is passed
        // back.
        user.onDialog[QStringLiteral("frmremarcarconsulta")] = [hora](QDialog& j) {
            child<ui::Edit>(j, QStringLiteral("ed_novahora"))->setText(QString::fromLatin1(hora));
            child<QPushButton>(j, QStringLiteral("btgravar"))->click();
            return j.result();
        };
        escolhe(d, registro);
        d.btremarcarClick();
        // Confirms that the new hour was actually stored, not only accepted by the window.
        EXPECT_EQ(visita(registro).value(QStringLiteral("hp_hora")).toString(), QString::fromLatin1(hora));
    }
    // "Atendido" pressed on the visit: its queue state goes from `de` to `para`.
    void chama(Tfrmagendaconsulta& d, int registro, const char* para)
    {
        escolhe(d, registro);
        // Each press of BitBtn12 toggles the queue state: the tests go from "2" to "3" and back.
        d.BitBtn12Click();
        EXPECT_EQ(visita(registro).value(QStringLiteral("hp_status_atend")).toString(), QString::fromLatin1(para));
    }
    // The messages that tell a save refused or failed.
    QStringList recusas() const
    {
        // Built once, and compared by exact text. Only these refusals and failures count, and
        // every other message is ignored.
        static const QStringList falhas = {QString::fromUtf8(agenda::MSG_CONSULTA_ALTERADA),
                                           QString::fromUtf8(agenda::MSG_AGENDA_NAO_ATUALIZADA),
                                           QString::fromUtf8(MSG_CONFIRMACAO_NAO_GRAVADA),
                                           QString::fromUtf8(MSG_REMARCACAO_NAO_GRAVADA),
                                           QString::fromUtf8(MSG_CANCELAMENTO_NAO_REALIZADO),
                                           QString::fromUtf8(agenda::MSG_CONTA_NAO_CADASTRADA)};
        QStringList r;
        for (const QString& m : user.messages)
            if (falhas.contains(m))
                r << m;
        return r;
    }
};

}  // namespace

// Every variant runs the full sequence on one desk, then on a fresh desk. A refusal would mean
// that the desk's copy of the visit no longer matched its own last save.
TEST_F(GuardasBalcao, OneVisitIsConfirmedCalledMovedAndCancelledFromOneDeskAndFromAnother)
{
    // Variants get 900951 to 900955, and their urgency visits get 901051 to 901055, so the two
    // sets never collide.
    int registro = 900950;
    for (const Variante& v : kVariantes) {
        SCOPED_TRACE(v.nome);
        ++registro;
        user.messages.clear();
        visitavariante(registro, v);
        {
            // The inner block ends the first desk's lifetime before the second desk is opened.
            auto d = balcao(QStringLiteral("0001"), dia);
            escolhe(*d, registro);
            user.onDialog[QStringLiteral("frmconfirmaconsulta")] = [](QDialog& j) {
                child<ui::Edit>(j, QStringLiteral("ed_conv"))->setText(QStringLiteral("02"));
                // The agreement is changed and its field left, so the confirmation save carries an
                // edited column.
                emit child<ui::Edit>(j, QStringLiteral("ed_conv"))->exited();
                child<QPushButton>(j, QStringLiteral("btgravar"))->click();
                return j.result();
            };
            d->btcadconsultaClick();
            EXPECT_EQ(visita(registro).value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("2"));
            chama(*d, registro, "3");
            chama(*d, registro, "2");
            // Two reschedules in a row from the same desk, each saved over the row the previous
            // one wrote.
            remarca(*d, registro, "15:45");
            remarca(*d, registro, "16:30");
        }
        auto d = balcao(QStringLiteral("0001"), dia);
        chama(*d, registro, "3");
        chama(*d, registro, "2");
        remarca(*d, registro, "17:15");
        // Cancelling in the reschedule window asks a question, which this answer accepts. The
        // visit is then deleted.
        user.answers = {true};
        user.onDialog[QStringLiteral("frmremarcarconsulta")] = [](QDialog& j) {
            child<QPushButton>(j, QStringLiteral("btcancelar"))->click();
            return j.result();
        };
        escolhe(*d, registro);
        d->btremarcarClick();
        EXPECT_TRUE(visita(registro).isEmpty());
        // Another visit of the same rows made an urgency account from this desk.
        visitavariante(registro + 100, v);
        // Reloading the day makes the new visit, inserted after the desk opened, available to
        // pick.
        d->calendClick();
        escolhe(*d, registro + 100);
        user.answers = {true};
        d->btctClick();
        // The conversion to an urgency account sets hp_cr to "U".
        EXPECT_EQ(visita(registro + 100).value(QStringLiteral("hp_cr")).toString(), QStringLiteral("U"));
        EXPECT_TRUE(recusas().isEmpty()) << recusas().join(QLatin1Char('|')).toStdString();
    }
}

// A visit made an urgency account, then called from the same desk: the desk holds the visit as the
// conversion wrote it, so its own next action is not refused.
TEST_F(GuardasBalcao, AVisitMadeAnUrgencyAccountIsCalledFromTheSameDesk)
{
    // The visit is made confirmed, with cr 'C' and status '2', before the desk opens, so the
    // conversion starts from a confirmed visit.
    const int registro = 900990;
    visitavariante(registro, kVariantes[0]);
    executa(QStringLiteral("update cdhistp set hp_cr = 'C', hp_status_atend = '2' where hp_registro = :r"),
            {{QStringLiteral("r"), registro}});
    executa(QStringLiteral("update cdmvmex set mex_cr = 'C' where mex_registro = :r"), {{QStringLiteral("r"), registro}});
    auto d = balcao(QStringLiteral("0001"), dia);
    escolhe(*d, registro);
    user.answers = {true};
    d->btctClick();
    ASSERT_EQ(visita(registro).value(QStringLiteral("hp_cr")).toString(), QStringLiteral("U"));
    // The call is the desk's next save on the same visit. It must go from "2" to "3" without a
    // refusal.
    chama(*d, registro, "3");
    EXPECT_TRUE(recusas().isEmpty()) << recusas().join(QLatin1Char('|')).toStdString();
}

namespace {

// The cashier's windows, opened by class name as the desk opens them.
class GuardasCaixa : public GuardasBalcao {
protected:
    // Opens a cashier window by class and runs age inside it. age is captured by reference, so it
    // must run during this call. ASSERT_TRUE returns only from this helper.
    void janela(const char* nome, const char* classe, const std::function<void(QDialog&)>& age)
    {
        user.onDialog[QString::fromLatin1(nome)] = [&](QDialog& j) {
            QApplication::setActiveWindow(&j);
            age(j);
            return 0;
        };
        ASSERT_TRUE(executajanela(QString::fromLatin1(classe)).has_value());
    }
    // Types into a field and leaves it with Enter, as the cashier does.
    static void digita(QDialog& j, const char* campo, const QString& texto)
    {
        auto* e = child<QLineEdit>(j, QString::fromLatin1(campo));
        e->setFocus();
        // Typed in place, then left with Enter, so each field's leave logic runs in order.
        testing_support::typeInPlace(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Unlike recusas, counts every message except the given success ones. Any other message fails
    // the test.
    QStringList mensagens(const QStringList& sucesso = {}) const
    {
        QStringList r;
        for (const QString& m : user.messages)
            if (!sucesso.contains(m))
                r << m;
        return r;
    }
};

}  // namespace

TEST_F(GuardasCaixa, ItemsAreReceivedOneAfterTheOtherFromOneWindowAndFromAnother)
{
    sessao().ultcaixa = QStringLiteral("000001");
    // Three visits per variant: 991001 to 991003 for the first one, and so on up to 991015.
    int registro = 991000;
    for (const Variante& v : kVariantes) {
        SCOPED_TRACE(v.nome);
        user.messages.clear();
        QList<int> visitas;
        for (int i = 0; i < 3; ++i) {
            visitas << ++registro;
            visitavariante(registro, v);
            // Marked as confirmed in both tables, so the cashier can receive them.
            executa(QStringLiteral("update cdhistp set hp_cr = 'C', hp_status_atend = '2' where hp_registro = :r"),
                    {{QStringLiteral("r"), registro}});
            executa(QStringLiteral("update cdmvmex set mex_cr = 'C' where mex_registro = :r"),
                    {{QStringLiteral("r"), registro}});
        }
        const auto recebe = [&](QDialog& j, int visita) {
            child<QRadioButton>(j, QStringLiteral("op_c"))->click();
            digita(j, "ED_TPMOV", QStringLiteral("1"));
            digita(j, "ed_req", QString::number(visita));
            digita(j, "ed_tpdoc", QStringLiteral("1"));
            // The amount is typed without Enter before saving.
            testing_support::typeInPlace(child<QLineEdit>(j, QStringLiteral("ed_valor")), QStringLiteral("150"));
            child<QPushButton>(j, QStringLiteral("btgravar"))->click();
        };
        // Two receipts in one window, then one in a freshly opened window.
        janela("frmcadmovtocaixareceb", "Tfrmcadmovtocaixareceb", [&](QDialog& j) {
            recebe(j, visitas[0]);
            recebe(j, visitas[1]);
        });
        janela("frmcadmovtocaixareceb", "Tfrmcadmovtocaixareceb", [&](QDialog& j) { recebe(j, visitas[2]); });
        for (int r : visitas)
            EXPECT_EQ(linhafat(r).value(QStringLiteral("mex_baixausuario")).toString(), QStringLiteral("REC")) << r;
        // The insurer's note on receipts at the till is no refusal.
        const QStringList recusas =
            mensagens({QStringLiteral("Este Convênio não permite recebimento via caixa, não impede de receber ")});
        EXPECT_TRUE(recusas.isEmpty()) << recusas.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(GuardasCaixa, AMovementIsCorrectedTwiceFromOneWindowAndAgainFromAnother)
{
    executa(QStringLiteral(
        "insert into cdtpmvcx (tpmvcx_codigo, tpmvcx_nome, tpmvcx_dc) values ('901', 'RECEBIMENTO', 'C')"));
    executa(QStringLiteral("insert into cdcaixa (cdcx_codigo, cdcx_usuario, cdcx_data) values ('900001', 'REC', :d)"),
            {{"d", hoje}});
    // Movement codes 9000101 to 9000105, one per variant.
    int codigo = 9000100;
    for (const Variante& v : kVariantes) {
        SCOPED_TRACE(v.nome);
        user.messages.clear();
        const QString c = QString::number(++codigo);
        // The variant's marks and texts go into the movement's patient, doctor, requisition,
        // history and document columns.
        executa(QStringLiteral(
                    "insert into cdmvcaixa (mvcx_codigo, mvcx_caixa, mvcx_tpmov, mvcx_valor, mvcx_data, "
                    "mvcx_hora, mvcx_usuario, mvcx_dc, mvcx_tpdoc, mvcx_mat, mvcx_medico, mvcx_hist, "
                    "mvcx_docto, mvcx_requisicao) values (:c, '900001', '901', 150, :d, '08:00', 'REC', 'C', "
                    "'1', :m, :m, :t, :t, :m)"),
                {{"c", c}, {"d", hoje}, {"m", v.marca}, {"t", v.texto}});
        const auto corrige = [&](QDialog& j, const QString& novo) {
            // Typing the code with Enter loads the movement into the window before the amount is
            // replaced.
            digita(j, "ed_reg", c);
            auto* campo = child<ui::Edit>(j, QStringLiteral("ed_valor"));
            campo->setFocus();
            testing_support::typeInPlace(campo, novo);
            child<QPushButton>(j, QStringLiteral("btgravar"))->click();
            // Every save is checked at once, so a refused save fails at the exact correction that
            // caused it.
            EXPECT_DOUBLE_EQ(
                valor(QStringLiteral("select mvcx_valor from cdmvcaixa where mvcx_codigo = :c"), {{"c", c}}).toDouble(),
                novo.toDouble());
        };
        janela("frmacertomovtocaixa", "Tfrmacertomovtocaixa", [&](QDialog& j) {
            corrige(j, QStringLiteral("160"));
            corrige(j, QStringLiteral("170"));
        });
        janela("frmacertomovtocaixa", "Tfrmacertomovtocaixa", [&](QDialog& j) {
            corrige(j, QStringLiteral("180"));
            digita(j, "ed_reg", c);
            // After its third correction, the same movement is deleted from the second window. The
            // row count below confirms the deletion.
            child<QPushButton>(j, QStringLiteral("btexcluir"))->click();
        });
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cdmvcaixa where mvcx_codigo = :c"), {{"c", c}}), 0);
        // No message at all is expected here, not even a success notice.
        EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(GuardasCaixa, AccountsAreClosedOneAfterTheOtherFromOneWindowAndFromAnother)
{
    const QString fechada = QStringLiteral("Conta Fechada com Sucesso !");
    // Accounts 900701 to 900715, three per variant.
    int numero = 900700;
    for (const Variante& v : kVariantes) {
        SCOPED_TRACE(v.nome);
        user.messages.clear();
        QStringList contas;
        for (int i = 0; i < 3; ++i) {
            contas << QString::number(++numero);
            // The variant's marks fill the remittance, till and received-by columns, and its texts
            // fill guide, document and agreement number.
            executa(QStringLiteral("insert into cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_data, ctpc_hora, ctpc_conv, "
                                   "ctpc_proced, ctpc_medico, ctpc_vlpago, ctpc_remessa, ctpc_caixa, "
                                   "ctpc_caixausuario, ctpc_guia, ctpc_docto, ctpc_matconv) values (:n, '000003', :d, "
                                   "'08:00', '01', '0003', '0002', 0, :m, :m, :m, :t, :t, :t)"),
                    {{"n", contas.last()}, {"d", dia}, {"m", v.marca}, {"t", v.texto}});
            // A single line of 10, so each account's total, and then its paid value, is 10.
            executa(QStringLiteral(
                        "insert into cdmvfinc (mv_cdatend, mv_mat, mv_qtde, mv_valor) values (:n, '000003', 1, 10)"),
                    {{"n", contas.last()}});
        }
        const auto fecha = [&](QDialog& j, const QString& conta) {
            auto* e = child<ui::Edit>(j, QStringLiteral("ed_atend"));
            e->setFocus();
            e->setText(conta);
            QTest::keyClick(e, Qt::Key_Return);
            child<QPushButton>(j, QStringLiteral("btexc"))->click();
            // Only the last message is checked. value returns an empty string when the list is
            // empty, which then fails the comparison.
            EXPECT_EQ(user.messages.value(user.messages.size() - 1), fechada) << conta.toStdString();
        };
        janela("frmfechacontaambulatorio", "Tfrmfechacontaambulatorio", [&](QDialog& j) {
            fecha(j, contas[0]);
            fecha(j, contas[1]);
        });
        janela("frmfechacontaambulatorio", "Tfrmfechacontaambulatorio", [&](QDialog& j) { fecha(j, contas[2]); });
        for (const QString& n : contas)
            EXPECT_DOUBLE_EQ(valor(QStringLiteral("select ctpc_vlpago from cdcontapc where ctpc_cdatend = :n"),
                                   {{"n", n}})
                                 .toDouble(),
                             10)
                << n.toStdString();
        EXPECT_TRUE(mensagens({fechada}).isEmpty()) << mensagens({fechada}).join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(GuardasBalcao, APatientsRequisitionsAreSavedOneAfterTheOtherFromOneWindowAndFromAnother)
{
    sessao().prm39 = QStringLiteral("OF");  // no receipt window after the save
    executa(QStringLiteral("insert into cdexame (ex_codigo, ex_nome) values ('3647', 'HEMOGRAMA TESTE')"));
    for (const Variante& v : kVariantes) {
        SCOPED_TRACE(v.nome);
        user.messages.clear();
        // The patient's free text columns as the older program left them; what a save needs is filled.
        executa(QStringLiteral("update cdpac set pc_end = :t, pc_bairro = :t, pc_cidade = :t, pc_fone = :t, "
                               "pc_email = :t, pc_resp = :t, pc_pai = :t, pc_mae = :t, pc_prof = :t, pc_ident = :t, "
                               "pc_matconv = :t, pc_plconv = :t, pc_codbarra = :m, pc_cns = :m, pc_cpf = :m, "
                               "pc_nat = :m, pc_cor = :m, pc_ecivil = :m, pc_uf = :m, pc_cep = :m, pc_medpac = :m, "
                               "pc_sexo = 'F', pc_dtnas = '1980-05-10' where pc_mat = '000003'"),
                {{"t", v.texto}, {"m", v.marca}});
        // The count is taken before the saves, so the check below is relative to whatever rows the
        // patient already had.
        const int antes = conta(QStringLiteral("select count(*) from cdrequisicao where rq_mat = '000003'"));
        // Starts a new requisition and fills it by typing and tabbing out of each field, adds the
        // exam, then saves.
        const auto salva = [&](Tfrmcadrequisicao& w) {
            const auto sai = [&w](const char* campo, const QString& texto) {
                auto* e = child<QLineEdit>(w, QString::fromLatin1(campo));
                testing_support::typeInPlace(e, texto);
                QTest::keyClick(e, Qt::Key_Tab);
            };
            child<QPushButton>(w, QStringLiteral("btcad"))->click();
            // The date is typed as ddMMyyyy digits, and the hour as "0930".
            sai("ed_data", hoje.toString(QStringLiteral("ddMMyyyy")));
            sai("ed_hora", QStringLiteral("0930"));
            sai("ed_codigo", QStringLiteral("3"));
            // The address is filled only when it is blank after trimming. The null and empty
            // variants need it, while "MAT 1   " and "A\r\nB" already count as filled.
            if (child<QLineEdit>(w, QStringLiteral("ed_end"))->text().trimmed().isEmpty())
                sai("ed_end", QStringLiteral("RUA B, 20"));
            sai("ed_medico", QStringLiteral("1"));
            sai("ed_conv", QStringLiteral("3"));
            sai("ed_exame", QStringLiteral("3647"));
            child<QPushButton>(w, QStringLiteral("confexame"))->click();
            child<QPushButton>(w, QStringLiteral("btgravar"))->click();
        };
        {
            Tfrmcadrequisicao w;
            w.show();
            QApplication::setActiveWindow(&w);
            salva(w);
            salva(w);
        }
        Tfrmcadrequisicao w;
        w.show();
        QApplication::setActiveWindow(&w);
        salva(w);
        // All three saves added a row.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cdrequisicao where rq_mat = '000003'")), antes + 3);
        // None of the saves was refused as the patient having been changed since the window loaded
        // it.
        EXPECT_FALSE(user.messages.contains(QString::fromUtf8(requisicao::MSG_PACIENTE_ALTERADO)))
            << user.messages.join(QLatin1Char('|')).toStdString();
    }
}
