// The evolution editor's save is never refused to its one user: saved, then saved again from the
// editor opened anew, over a visit, notes and account whose texts hold CR LF, trailing blanks, empty
// texts or NULLs.
#include "consultation/editacons3.h"
#include "consultation/registro.h"
#include "foundation/janelas.h"
#include "linhas.h"
#include "attendance/comum.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

using testing_support::child;

namespace {

// The visit and patient every test here edits.
constexpr int kVisitaGuarda = 4;  // today's waiting urgency of 000005, account 000001
const QString kPacienteGuarda = QStringLiteral("000005");

// Registers the foundation and consultation windows so criajanela can build the editor, and sets
// usadm to "N" so the lock rule's exemption for "S" does not apply.
class GuardasEvolucao : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelasfundacao();
        registrajanelasconsulta();
        atendimento_teste::entracomomedico();
        sessao().usadm = QStringLiteral("N");
    }
    void TearDown() override { TDM::destroi(); }

    // The editor as the desk hands the visit over, with the notes the patient's row holds.
    std::unique_ptr<QDialog> abre()
    {
        std::unique_ptr<QDialog> j = criajanela(QStringLiteral("Tfrmeditaconsulta3"));
        definetexto(*j, QStringLiteral("lb_reg"), QString::number(kVisitaGuarda));
        definetexto(*j, QStringLiteral("lb_mat"), kPacienteGuarda);
        definetexto(*j, QStringLiteral("ed_cdatend"), QStringLiteral("000001"));
        const QVariantMap p = evolucao_teste::paciente(kPacienteGuarda);
        for (const char* c : {"hfam", "antecedente", "aparelho", "cirurgias", "obspac"})
            definetexto(*j, QStringLiteral("ed_") + QString::fromLatin1(c),
                        p.value(QStringLiteral("pc_") + QString::fromLatin1(c)).toString());
        j->show();
        QApplication::setActiveWindow(j.get());
        return j;
    }

    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
};

}  // namespace

TEST_F(GuardasEvolucao, SavesAndSavesAgainAfterReopeningOverAnyStoredShape)
{
    struct Forma {
        const char* nome;
        QVariant texto, memo, codigo;
    };
    // memo goes to the eight sections, hp_laboral and the patient's notes; texto goes to
    // hp_descricao and hp_asor1; codigo goes to the account's procedure and diagnosis.
    const Forma formas[] = {
        {"CR LF", QStringLiteral("DESCRICAO"), QStringLiteral("L1\r\nL2\r\n"), QStringLiteral("0101")},
        {"trailing blanks", QStringLiteral("DESCRICAO   "), QStringLiteral("TEXTO   "), QStringLiteral("0101  ")},
        {"empty", QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
        {"NULL", QVariant(), QVariant(), QVariant()},
    };
    for (const Forma& f : formas) {
        SCOPED_TRACE(f.nome);
        // Cleared for each shape, so the check after the loop sees only this shape's messages.
        user.messages.clear();
        evolucao_teste::executa(
            QStringLiteral("update cdhistp set hp_descricao = :t, hp_cqp = :m, hp_chd = :m, hp_cexl = :m, "
                           "hp_cexg = :m, hp_cantfam = :m, hp_cantpes = :m, hp_cexc = :m, hp_cdt = :m, "
                           "hp_laboral = :m, hp_asor1 = :t where hp_registro = :r"),
            {{QStringLiteral("t"), f.texto}, {QStringLiteral("m"), f.memo}, {QStringLiteral("r"), kVisitaGuarda}});
        evolucao_teste::executa(
            QStringLiteral("update cdpac set pc_aparelho = :m, pc_hfam = :m, pc_antecedente = :m, pc_cirurgias = :m, "
                           "pc_obspac = :m where pc_mat = :p"),
            {{QStringLiteral("m"), f.memo}, {QStringLiteral("p"), kPacienteGuarda}});
        evolucao_teste::executa(
            QStringLiteral("update cdcontapc set ctpc_procedsus = :c, ctpc_diag = :c where ctpc_cdatend = '000001'"),
            {{QStringLiteral("c"), f.codigo}});
        // Two rounds, each with a newly opened editor, append "A" and then "B" to mm_hd; the
        // second save runs over what the first one stored.
        for (const char* mais : {"A", "B"}) {
            auto j = abre();
            auto* hd = child<QPlainTextEdit>(*j, QStringLiteral("mm_hd"));
            hd->setPlainText(hd->toPlainText() + QString::fromLatin1(mais));
            child<QPushButton>(*j, QStringLiteral("btgravar"))->click();
            EXPECT_EQ(j->result(), QDialog::Accepted) << mais;
        }
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        // Ending in "AB" shows that both saves reached the visit, in order.
        EXPECT_TRUE(evolucao_teste::visita(kVisitaGuarda)
                        .value(QStringLiteral("hp_chd"))
                        .toString()
                        .endsWith(QStringLiteral("AB")));
    }
}
