// The prenatal card of the attendance editor: gestations, their data, the computed ages and dates,
// and the consultations of each gestation.
#include "consultation/prenatal.h"
#include "editor.h"
#include "foundation/princip.h"

#include <QComboBox>
#include <QTableWidget>
#include <QTest>

using namespace editor_teste;

namespace {

const QString kMat = QStringLiteral("000003");
// This is what an empty date field displays: the input mask with no digits.
const QString kSemData = QStringLiteral("  /  /    ");

// One stored row of a gestation; with a date it is a consultation.
void linhapre(int registro, int gestacao, const QString& mat = kMat, const QVariant& data = QVariant(),
              const QString& obs = QString())
{
    // Every row gets cycle '30' and D.U.M. 01/01/2024. A null date makes the row a gestation's own
    // row, while a date makes it a consultation of that gestation.
    executa(QStringLiteral("insert into cdprenatal (p_registro, p_gestacao, p_mat, p_c_dt, p_c_obs, p_ciclo, p_dum) "
                           "values (:r, :g, :m, :d, :o, '30', '01/01/2024')"),
            {{QStringLiteral("r"), registro},
             {QStringLiteral("g"), gestacao},
             {QStringLiteral("m"), mat},
             {QStringLiteral("d"), data},
             {QStringLiteral("o"), obs}});
}

// Lists the non-empty cells of column 0 from row 1 down as "row=number", so gestations 1 and 3 at
// rows 1 and 2 give "1=1 2=3". Row 0 is never read.
QString gestacoesnalista(const Tfrmeditaconsulta4& e)
{
    QStringList n;
    for (int r = 1; r < controle<QTableWidget>(e, "lista")->rowCount(); ++r)
        if (auto* i = controle<QTableWidget>(e, "lista")->item(r, 0); i && !i->text().isEmpty())
            n << QString::number(r) + QLatin1Char('=') + i->text();
    return n.join(QLatin1Char(' '));
}

// Gives the date n days from the editor's system date (hojesistema), negative for the past, in the
// same format as the date fields.
QString dias(int n) { return hojesistema().addDays(n).toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

class Prenatal : public Editor4 {
protected:
    // Opens patient 000003 and switches to tab 6, where the prenatal card is.
    std::unique_ptr<Tfrmeditaconsulta4> abreaba()
    {
        auto e = abre(3);
        controle<QTabWidget>(*e, "pg")->setCurrentIndex(6);
        return e;
    }
    // setCurrentCell alone does not emit cellClicked, so the signal is sent the way a user's click
    // would send it, and the editor then loads that gestation.
    void escolhe(Tfrmeditaconsulta4& e, int linha)
    {
        controle<QTableWidget>(e, "lista")->setCurrentCell(linha, 0);
        emit controle<QTableWidget>(e, "lista")->cellClicked(linha, 0);
    }
};

// SemanasDias(later, earlier) splits the day count into whole weeks and leftover days, truncating
// toward zero. For example, 300 days is 42 weeks and 6 days, and -8 days is -1 week and -1 day.
TEST(SemanasDias, WholeWeeksAndTheRemainingDays)
{
    const QDate b(2024, 3, 10);
    const struct {
        int dias, semanas, resto;
    } casos[] = {{0, 0, 0}, {6, 0, 6}, {7, 1, 0}, {287, 41, 0}, {300, 42, 6}, {-1, 0, -1}, {-8, -1, -1}};
    for (const auto& c : casos) {
        const Semanas s = SemanasDias(b.addDays(c.dias), b);
        EXPECT_EQ(s.semanas, c.semanas) << c.dias;
        EXPECT_EQ(s.dias, c.resto) << c.dias;
    }
}

// Gestations 1 and 3 of this patient each have a consultation. A gestation of patient 000001 is
// added too, and it must not show.
TEST_F(Prenatal, OpeningListsTheGestationsAndConsultations)
{
    linhapre(1, 1);
    linhapre(2, 1, kMat, QDate(2024, 2, 1), QStringLiteral("PRIMEIRA"));
    linhapre(3, 3);
    linhapre(4, 3, kMat, QDate(2025, 1, 5), QStringLiteral("OUTRA"));
    linhapre(5, 2, QStringLiteral("000001"));
    auto e = abreaba();
    // The list always has 500 rows. Gestations fill it from row 1 in number order.
    EXPECT_EQ(controle<QTableWidget>(*e, "lista")->rowCount(), 500);
    EXPECT_EQ(gestacoesnalista(*e), QStringLiteral("1=1 2=3"));
    EXPECT_EQ(controle<QTableWidget>(*e, "lista")->item(2, 1)->text(), QStringLiteral("Gestação 3"));
    EXPECT_TRUE(controle<QLineEdit>(*e, "e_gestacao")->text().isEmpty());
    EXPECT_EQ(controle<QLineEdit>(*e, "c_dt")->text(), sessao().datasis);
    EXPECT_EQ(controle<QLineEdit>(*e, "c_ig")->text(), QStringLiteral("0"));
    EXPECT_EQ(controle<QComboBox>(*e, "c_edema")->currentText(), QStringLiteral("0"));
    // Until a gestation is chosen the grid holds every consultation of the patient, and only those.
    ASSERT_EQ(controle<QTableWidget>(*e, "DBGrid4")->rowCount(), 2);
    EXPECT_EQ(controle<QTableWidget>(*e, "DBGrid4")->item(0, 10)->text(), QStringLiteral("PRIMEIRA"));

    // Row 2 holds gestation 3. Choosing it loads its data and narrows the grid to its single
    // consultation.
    escolhe(*e, 2);
    EXPECT_EQ(controle<QLineEdit>(*e, "e_gestacao")->text(), QStringLiteral("3"));
    EXPECT_EQ(controle<QLineEdit>(*e, "e_ciclo")->text(), QStringLiteral("30"));
    EXPECT_EQ(controle<QLineEdit>(*e, "e_dum")->text(), QStringLiteral("01/01/2024"));
    ASSERT_EQ(controle<QTableWidget>(*e, "DBGrid4")->rowCount(), 1);
    EXPECT_EQ(controle<QTableWidget>(*e, "DBGrid4")->item(0, 0)->text(), QStringLiteral("05/01/2025"));

    // A row below the last gestation chooses none.
    escolhe(*e, 7);
    EXPECT_TRUE(controle<QLineEdit>(*e, "e_gestacao")->text().isEmpty());
    EXPECT_EQ(controle<QTableWidget>(*e, "DBGrid4")->rowCount(), 0);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(Prenatal, AddingAGestationNumbersItAfterThePatientsHighest)
{
    // Patient 000001's gestation 7 does not count toward this patient's numbering, but its
    // registro 40 is the highest in the table.
    linhapre(40, 7, QStringLiteral("000001"));
    auto e = abreaba();
    // The first answer is No, so nothing is inserted and the table keeps its one row.
    user.answers = {false};
    controle<QPushButton>(*e, "BitBtn18")->click();
    EXPECT_EQ(user.questions, QStringList{QStringLiteral("Confirma a Inclusão de nova gestação ?")});
    EXPECT_EQ(conta(QStringLiteral("cdprenatal")), 1);

    user.answers = {true};
    controle<QPushButton>(*e, "BitBtn18")->click();
    EXPECT_EQ(controle<QLineEdit>(*e, "e_gestacao")->text(), QStringLiteral("1")) << "her first gestation";
    // The new row takes registro 41, one past the highest registro of any patient.
    EXPECT_EQ(coluna(QStringLiteral("select p_registro from cdprenatal where p_mat = '000003'")), QStringLiteral("41"));
    EXPECT_EQ(controle<QLineEdit>(*e, "e_ciclo")->text(), QStringLiteral("28"));
    EXPECT_EQ(user.messages,
              QStringList{QStringLiteral(
                  "Informe os dados da gestação e depois clique no botão (atualizar dados da gestação)")});

    // With gestations 1 and 3 stored the next one is 4, in the first free row of the list.
    linhapre(50, 3);
    // A fresh editor reads gestations 1 and 3. The new gestation is 4, one past the highest rather
    // than the gap at 2, and its row gets registro 51.
    auto f = abreaba();
    user.answers = {true};
    controle<QPushButton>(*f, "BitBtn18")->click();
    EXPECT_EQ(controle<QLineEdit>(*f, "e_gestacao")->text(), QStringLiteral("4"));
    EXPECT_EQ(gestacoesnalista(*f), QStringLiteral("1=1 2=3 3=4"));
    EXPECT_EQ(conta(QStringLiteral("cdprenatal"),
                    QStringLiteral("p_registro = 51 and p_gestacao = 4 and p_mat = '000003'")),
              1);
}

TEST_F(Prenatal, GestationDataAndConsultationsFromStartToEnd)
{
    linhapre(1, 1);
    linhapre(2, 1, kMat, QDate(2024, 2, 1), QStringLiteral("ANTIGA"));
    auto e = abreaba();
    escolhe(*e, 1);
    ASSERT_EQ(controle<QTableWidget>(*e, "DBGrid4")->rowCount(), 1);

    // A new gestation keeps the fields on the screen, except the cycle, and the grid.
    user.answers = {true};
    // Gestation 2 follows gestation 1. The D.U.M. on screen stays from gestation 1, and the grid
    // still shows gestation 1's consultation.
    controle<QPushButton>(*e, "BitBtn18")->click();
    EXPECT_EQ(controle<QLineEdit>(*e, "e_gestacao")->text(), QStringLiteral("2"));
    EXPECT_EQ(controle<QLineEdit>(*e, "e_dum")->text(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(controle<QTableWidget>(*e, "DBGrid4")->rowCount(), 1);

    // A D.U.M. 70 days back gives 10 weeks and 0 days. The D.P.P. saved below is that date plus
    // 280 days, which is dias(210).
    controle<QLineEdit>(*e, "e_dum")->setText(dias(-70));
    emit controle<ui::Edit>(*e, "e_dum")->exited();
    EXPECT_EQ(controle<QLineEdit>(*e, "e_ig")->text(), QStringLiteral("10"));
    EXPECT_EQ(controle<QLineEdit>(*e, "e_sem1")->text(), QStringLiteral("0"));
    controle<QLineEdit>(*e, "e_sangue")->setText(QStringLiteral("O+"));
    controle<QLineEdit>(*e, "e_nome")->setText(QStringLiteral("JOAO"));
    controle<QPushButton>(*e, "BitBtn20")->click();
    // Saving writes only gestation 2's row. The untyped echo date is stored as the blank mask, not
    // as null.
    EXPECT_EQ(conta(QStringLiteral("cdprenatal"),
                    QStringLiteral(
                        "p_gestacao = 2 and p_ciclo = '28' and p_sangue = 'O+' and p_rn = 'JOAO' and p_ig = '10' "
                        "and p_dteco = '  /  /    ' and p_dpp = '") +
                        dias(210) + QLatin1Char('\'')),
              1);
    EXPECT_EQ(conta(QStringLiteral("cdprenatal"), QStringLiteral("p_gestacao = 1 and p_ciclo = '30' and p_rn is null")),
              2)
        << "the other gestation is not touched";

    // A consultation carries the gestation's data; the grid then lists the new gestation's consultations.
    controle<QLineEdit>(*e, "c_dt")->setText(dias(-7));
    emit controle<ui::Edit>(*e, "c_dt")->exited();
    // Seven days back is 63 days after the D.U.M., or 9 whole weeks. The consultation row takes
    // registro 4, after rows 1 to 3, and copies the gestation's blood type.
    EXPECT_EQ(controle<QLineEdit>(*e, "c_ig")->text(), QStringLiteral("9"));
    controle<QLineEdit>(*e, "c_ps")->setText(QStringLiteral("61,5"));
    controle<QLineEdit>(*e, "c_pressao")->setText(QStringLiteral("110X70"));
    controle<QComboBox>(*e, "c_edema")->setCurrentIndex(2);
    controle<QLineEdit>(*e, "c_obs")->setText(QStringLiteral("BEM"));
    controle<QPushButton>(*e, "BitBtn17")->click();
    const QString nova = QStringLiteral("p_gestacao = 2 and p_c_dt = current_date - 7");
    EXPECT_EQ(conta(QStringLiteral("cdprenatal"),
                    nova +
                        QStringLiteral(" and p_registro = 4 and p_c_ig = '9' and p_c_peso = '61,5' and p_c_edema = '2' "
                                       "and p_c_pressao = '110X70' and p_sangue = 'O+' and p_mat = '000003'")),
              1);
    ASSERT_EQ(controle<QTableWidget>(*e, "DBGrid4")->rowCount(), 1);
    EXPECT_EQ(controle<QTableWidget>(*e, "DBGrid4")->item(0, 10)->text(), QStringLiteral("BEM"));
    // The single message is the prompt from adding the gestation; the saves themselves show none.
    EXPECT_TRUE(user.messages.size() == 1) << user.messages.join(QLatin1Char('|')).toStdString();

    // Choosing it loads it; "Atualizar" writes to that same row, twice over.
    controle<QLineEdit>(*e, "c_obs")->clear();
    controle<QComboBox>(*e, "c_edema")->setCurrentIndex(0);
    controle<QTableWidget>(*e, "DBGrid4")->setCurrentCell(0, 0);
    // Clicking the grid row loads the consultation back, restoring the fields that were cleared
    // just before.
    emit controle<QTableWidget>(*e, "DBGrid4")->cellClicked(0, 0);
    EXPECT_EQ(controle<QLineEdit>(*e, "e_reg")->text(), QStringLiteral("4"));
    EXPECT_EQ(controle<QLineEdit>(*e, "c_dt")->text(), dias(-7));
    EXPECT_EQ(controle<QLineEdit>(*e, "c_ig")->text(), QStringLiteral("9"));
    EXPECT_EQ(controle<QLineEdit>(*e, "c_dia")->text(), QStringLiteral("0"));
    EXPECT_EQ(controle<QComboBox>(*e, "c_edema")->currentText(), QStringLiteral("2"));
    EXPECT_EQ(controle<QLineEdit>(*e, "c_obs")->text(), QStringLiteral("BEM"));
    controle<QLineEdit>(*e, "c_obs")->setText(QStringLiteral("MELHOR"));
    // e_reg still reading 4 after the first update shows that the same row is kept for the second
    // update. The total count of 4 shows that no row was added.
    controle<QPushButton>(*e, "BitBtn21")->click();
    EXPECT_EQ(controle<QLineEdit>(*e, "e_reg")->text(), QStringLiteral("4"));
    controle<QLineEdit>(*e, "c_au")->setText(QStringLiteral("12"));
    controle<QPushButton>(*e, "BitBtn21")->click();
    EXPECT_EQ(conta(QStringLiteral("cdprenatal"),
                    QStringLiteral("p_registro = 4 and p_c_obs = 'MELHOR' and p_c_au = '12'")),
              1);
    EXPECT_EQ(conta(QStringLiteral("cdprenatal")), 4);

    // "Excluir consulta" takes the chosen one, and only a chosen one.
    controle<QPushButton>(*e, "btlimpar")->click();
    // With no grid row current, "Excluir consulta" only asks for one. Setting the current cell is
    // then enough for the second click; no click signal is needed.
    EXPECT_EQ(user.messages.last(), QStringLiteral("Selecione a consulta "));
    controle<QTableWidget>(*e, "DBGrid4")->setCurrentCell(0, 0);
    controle<QPushButton>(*e, "btlimpar")->click();
    EXPECT_EQ(conta(QStringLiteral("cdprenatal"), QStringLiteral("p_registro = 4")), 0);
    // After the delete the grid is empty, since gestation 2's own row has no date and is not
    // listed.
    EXPECT_EQ(controle<QTableWidget>(*e, "DBGrid4")->rowCount(), 0) << "the gestation's own row is no consultation";
    EXPECT_EQ(conta(QStringLiteral("cdprenatal")), 3);
}

TEST_F(Prenatal, DeletingAGestationMovesTheLaterOnesUp)
{
    // Five gestations, each with its own row (registro g*10) and one consultation (g*10+1), make
    // ten rows in all.
    for (int g = 1; g <= 5; ++g) {
        linhapre(g * 10, g);
        linhapre(g * 10 + 1, g, kMat, QDate(2024, 1, g));
    }
    auto e = abreaba();
    user.answers = {true};
    controle<QPushButton>(*e, "BitBtn19")->click();  // nothing chosen yet
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Selecione a Gestação ")});

    escolhe(*e, 3);
    // The first answer declines, so all ten rows stay. The second answer confirms, and gestation 3
    // goes together with its consultation.
    user.answers = {false, true};
    controle<QPushButton>(*e, "BitBtn19")->click();
    EXPECT_EQ(conta(QStringLiteral("cdprenatal")), 10);
    controle<QPushButton>(*e, "BitBtn19")->click();
    EXPECT_EQ(user.questions.last(), QStringLiteral("Confirma a exclusão da gestação e suas consultas ?"));
    EXPECT_EQ(conta(QStringLiteral("cdprenatal"), QStringLiteral("p_gestacao = 3")), 0);
    EXPECT_EQ(conta(QStringLiteral("cdprenatal")), 8);
    // Gestations 4 and 5 move up to rows 3 and 4 but keep their numbers, and the list keeps its
    // 500 rows.
    EXPECT_EQ(gestacoesnalista(*e), QStringLiteral("1=1 2=2 3=4 4=5"));
    EXPECT_EQ(controle<QTableWidget>(*e, "lista")->rowCount(), 500);
    EXPECT_TRUE(controle<QLineEdit>(*e, "e_gestacao")->text().isEmpty())
        << "the deleted gestation is no longer current";

    controle<QLineEdit>(*e, "c_dt")->setText(dias(0));
    // Adding a consultation is now refused with a message, since the deleted gestation was the
    // current one.
    controle<QPushButton>(*e, "BitBtn17")->click();
    EXPECT_EQ(user.messages.last(), QStringLiteral("Selecione a gestação"));
    EXPECT_EQ(conta(QStringLiteral("cdprenatal")), 8);
}

TEST_F(Prenatal, TheDumGivesTheAgeAndTheDeliveryDate)
{
    auto e = abreaba();
    const struct {
        int antes;
        const char* semanas;
        const char* dias;
        bool aviso;
    } casos[] = {{0, "0", "0", false}, {287, "41", "0", false}, {300, "42", "6", true}};
    for (const auto& c : casos) {
        user.messages.clear();
        controle<QLineEdit>(*e, "e_dum")->setText(dias(-c.antes));
        emit controle<ui::Edit>(*e, "e_dum")->exited();
        EXPECT_EQ(controle<QLineEdit>(*e, "e_dpp")->text(), dias(280 - c.antes)) << c.antes;
        EXPECT_EQ(controle<QLineEdit>(*e, "e_ig")->text(), QString::fromLatin1(c.semanas)) << c.antes;
        EXPECT_EQ(controle<QLineEdit>(*e, "e_sem1")->text(), QString::fromLatin1(c.dias)) << c.antes;
        EXPECT_EQ(controle<QLineEdit>(*e, "e_dum")->text(), dias(-c.antes));
        EXPECT_EQ(user.messages,
                  c.aviso ? QStringList{QStringLiteral("Provavelmente a D.U.M. está errada ")} : QStringList())
            << c.antes;
    }
    // A D.U.M. after today is refused and only that field is cleared; e_ig keeps the 42 from the
    // previous case.
    controle<QLineEdit>(*e, "e_dum")->setText(dias(1));
    emit controle<ui::Edit>(*e, "e_dum")->exited();
    EXPECT_EQ(user.messages.last(), QStringLiteral("Data D.U.M. maior que atual"));
    EXPECT_EQ(controle<QLineEdit>(*e, "e_dum")->displayText(), kSemData);
    EXPECT_EQ(controle<QLineEdit>(*e, "e_ig")->text(), QStringLiteral("42")) << "the other fields stay";

    // The second echo age counts to today.
    controle<QLineEdit>(*e, "e_dteco")->setText(dias(-15));
    // An echo date 15 days back gives 2 weeks and 1 day, counted up to today rather than from the
    // D.U.M.
    emit controle<ui::Edit>(*e, "e_dteco")->exited();
    EXPECT_EQ(controle<QLineEdit>(*e, "e_igeco2")->text(), QStringLiteral("2"));
    EXPECT_EQ(controle<QLineEdit>(*e, "e_sem3")->text(), QStringLiteral("1"));
}

TEST_F(Prenatal, TheConsultationDateCountsFromTheDum)
{
    auto e = abreaba();
    controle<QLineEdit>(*e, "c_dt")->setText(dias(-3));
    emit controle<ui::Edit>(*e, "c_dt")->exited();
    // With no D.U.M. on screen the consultation date cannot be counted, so the editor asks for a
    // gestation.
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("selecione a gestação")});

    controle<QLineEdit>(*e, "e_dum")->setText(dias(-20));
    controle<QLineEdit>(*e, "c_dt")->setText(dias(-20));
    // A consultation on the D.U.M. day counts 0 weeks and 0 days. One day earlier is refused, and
    // the field is cleared.
    emit controle<ui::Edit>(*e, "c_dt")->exited();
    EXPECT_EQ(controle<QLineEdit>(*e, "c_ig")->text(), QStringLiteral("0"));
    EXPECT_EQ(controle<QLineEdit>(*e, "c_dia")->text(), QStringLiteral("0"));
    controle<QLineEdit>(*e, "c_dt")->setText(dias(-21));
    emit controle<ui::Edit>(*e, "c_dt")->exited();
    EXPECT_EQ(user.messages.last(), QStringLiteral("Data da consulta menor que a D.U.M."));
    EXPECT_EQ(controle<QLineEdit>(*e, "c_dt")->displayText(), kSemData);
}

TEST_F(Prenatal, TypedDatesAreChecked)
{
    linhapre(1, 1);
    auto e = abreaba();
    QLineEdit* campos[] = {controle<QLineEdit>(*e, "e_dum"), controle<QLineEdit>(*e, "e_dppeco"),
                           controle<QLineEdit>(*e, "e_dteco"), controle<QLineEdit>(*e, "e_parto"),
                           controle<QLineEdit>(*e, "c_dt")};
    // Leaving the field runs its check.
    const auto sai = [](QLineEdit* campo) { emit static_cast<ui::Edit*>(campo)->exited(); };
    // On exit, each date field handles two inputs. 31/02/2020 shows the message, keeps its text
    // and keeps focus. 12/05/20, with a two-digit year, clears to the blank mask with no message.
    for (QLineEdit* campo : campos) {
        user.messages.clear();
        campo->setText(QStringLiteral("31/02/2020"));
        sai(campo);
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Data Inválida !")}) << campo->objectName().toStdString();
        EXPECT_EQ(e->focusWidget(), campo) << campo->objectName().toStdString();
        EXPECT_EQ(campo->text(), QStringLiteral("31/02/2020"));

        user.messages.clear();
        campo->setText(QStringLiteral("12/05/20"));
        sai(campo);
        EXPECT_TRUE(user.messages.isEmpty()) << campo->objectName().toStdString();
        EXPECT_EQ(campo->displayText(), kSemData) << campo->objectName().toStdString();
    }

    // Nothing is stored with an impossible date in it.
    escolhe(*e, 1);
    controle<QLineEdit>(*e, "e_parto")->setText(QStringLiteral("31/02/2020"));
    user.messages.clear();
    // Saving the gestation checks its dates too, so the impossible delivery date blocks the write.
    controle<QPushButton>(*e, "BitBtn20")->click();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Data Inválida !")});
    EXPECT_EQ(conta(QStringLiteral("cdprenatal"), QStringLiteral("p_parto is not null")), 0);
    controle<QLineEdit>(*e, "c_dt")->setText(QStringLiteral("99/99/2024"));
    // Saving a consultation likewise refuses 99/99/2024, leaving only the single gestation row.
    controle<QPushButton>(*e, "BitBtn17")->click();
    EXPECT_EQ(user.messages.last(), QStringLiteral("Data Inválida !"));
    EXPECT_EQ(conta(QStringLiteral("cdprenatal")), 1);
}

TEST_F(Prenatal, WritesThatCannotBeMadeSaySoAndLeaveNothingBehind)
{
    linhapre(1, 1);
    linhapre(2, 1, kMat, QDate(2024, 2, 1), QStringLiteral("A"));
    linhapre(3, 1, kMat, QDate(2024, 3, 1), QStringLiteral("B"));
    auto e = abreaba();
    // No gestation chosen, or no D.U.M.
    controle<QLineEdit>(*e, "e_dum")->setText(dias(-10));
    // With a D.U.M. typed but no gestation chosen, the save says the update was not made. Once the
    // D.U.M. is cleared, it asks for the gestation data. "Atualizar" with no consultation asks for
    // one.
    controle<QPushButton>(*e, "BitBtn20")->click();
    controle<QLineEdit>(*e, "e_dum")->clear();
    controle<QPushButton>(*e, "BitBtn20")->click();
    controle<QPushButton>(*e, "BitBtn21")->click();
    EXPECT_EQ(user.messages,
              (QStringList{QStringLiteral("atualização não Realizada !"),
                           QStringLiteral("Informe os dados da gestação"), QStringLiteral("Selecione a consulta ")}));

    escolhe(*e, 1);
    executa(QStringLiteral("create exception e_teste 'falha'"));
    // From here every insert fails, while updates and deletes fail only on row 3. A write over
    // rows 1 to 3 therefore fails only after touching rows 1 and 2.
    executa(QStringLiteral("create trigger t_ins for cdprenatal before insert as begin exception e_teste; end"));
    // The update fails on the last row of the gestation: the rows before it keep their values.
    executa(
        QStringLiteral("create trigger t_upd for cdprenatal before update as begin "
                       "if (old.p_registro = 3) then exception e_teste; end"));
    executa(
        QStringLiteral("create trigger t_del for cdprenatal before delete as begin "
                       "if (old.p_registro = 3) then exception e_teste; end"));
    user.messages.clear();

    user.answers = {true};
    // The failed insert leaves gestation 1 current and the list unchanged.
    controle<QPushButton>(*e, "BitBtn18")->click();
    EXPECT_EQ(controle<QLineEdit>(*e, "e_gestacao")->text(), QStringLiteral("1"));
    EXPECT_EQ(gestacoesnalista(*e), QStringLiteral("1=1"));

    controle<QLineEdit>(*e, "e_dum")->setText(dias(-10));
    controle<QLineEdit>(*e, "e_alt")->setText(QStringLiteral("160"));
    // Saving the gestation data updates rows 1 to 3 and fails on row 3. p_alt staying null on
    // every row shows that rows 1 and 2 kept their values too.
    controle<QPushButton>(*e, "BitBtn20")->click();
    EXPECT_EQ(conta(QStringLiteral("cdprenatal"), QStringLiteral("p_alt is not null")), 0);

    controle<QLineEdit>(*e, "c_dt")->setText(dias(0));
    controle<QPushButton>(*e, "BitBtn17")->click();

    // Grid row 1 is consultation B, registro 3. Its update fails, so it keeps obs "B".
    controle<QTableWidget>(*e, "DBGrid4")->setCurrentCell(1, 0);
    emit controle<QTableWidget>(*e, "DBGrid4")->cellClicked(1, 0);
    controle<QLineEdit>(*e, "c_obs")->setText(QStringLiteral("C"));
    controle<QPushButton>(*e, "BitBtn21")->click();

    // The grid's current row is still consultation 3, so its delete fails. Deleting gestation 1
    // then fails on the same row.
    controle<QPushButton>(*e, "btlimpar")
        ->click();  // "Atualizar" kept the row, "Excluir consulta" takes the grid's current one
    controle<QTableWidget>(*e, "lista")->setCurrentCell(1, 0);
    user.answers = {true};
    controle<QPushButton>(*e, "BitBtn19")->click();

    EXPECT_EQ(user.messages,
              (QStringList{QStringLiteral("Inclusão não Realizada !"), QStringLiteral("atualização não Realizada !"),
                           QStringLiteral("Inclusão não Realizada !"), QStringLiteral("Atualização não Realizada !"),
                           QStringLiteral("Exclusão não Realizada !"), QStringLiteral("Exclusão não Realizada !")}));
    // Six refusals, each with its message, leave all three rows as they were.
    EXPECT_EQ(conta(QStringLiteral("cdprenatal")), 3);
    EXPECT_EQ(conta(QStringLiteral("cdprenatal"), QStringLiteral("p_registro = 3 and p_c_obs = 'B'")), 1);
    EXPECT_EQ(gestacoesnalista(*e), QStringLiteral("1=1")) << "the list is left as it was";
    EXPECT_EQ(controle<QTableWidget>(*e, "DBGrid4")->rowCount(), 2);
}

TEST_F(Prenatal, KeysOfTheTab)
{
    auto e = abreaba();
    // Enter and Down go to the next field, Up back to the previous one.
    controle<QLineEdit>(*e, "e_ciclo")->setFocus();
    QTest::keyClick(controle<QLineEdit>(*e, "e_ciclo"), Qt::Key_Return);
    EXPECT_EQ(e->focusWidget(), controle<QLineEdit>(*e, "e_alt"));
    QTest::keyClick(controle<QLineEdit>(*e, "e_alt"), Qt::Key_Down);
    EXPECT_EQ(e->focusWidget(), controle<QLineEdit>(*e, "e_sangue"));
    QTest::keyClick(controle<QLineEdit>(*e, "e_sangue"), Qt::Key_Up);
    EXPECT_EQ(e->focusWidget(), controle<QLineEdit>(*e, "e_alt"));

    // "Sexo" takes only F or M.
    controle<QLineEdit>(*e, "e_sexo")->setText(QStringLiteral("M"));
    controle<QLineEdit>(*e, "e_sexo")->setFocus();
    controle<QLineEdit>(*e, "e_sexo")->end(false);
    // With the cursor after "M", a typed X is rejected and the text is unchanged.
    QTest::keyClick(controle<QLineEdit>(*e, "e_sexo"), Qt::Key_X, Qt::NoModifier);
    EXPECT_EQ(controle<QLineEdit>(*e, "e_sexo")->text(), QStringLiteral("M"));
    // Backspace still edits it.
    QTest::keyClick(controle<QLineEdit>(*e, "e_sexo"), Qt::Key_Backspace);
    EXPECT_EQ(controle<QLineEdit>(*e, "e_sexo")->text(), QString());
    controle<QLineEdit>(*e, "e_sexo")->selectAll();
    // A lowercase f is accepted and kept as typed, not upper-cased.
    QTest::keyClicks(controle<QLineEdit>(*e, "e_sexo"), QStringLiteral("f"));
    EXPECT_EQ(controle<QLineEdit>(*e, "e_sexo")->text(), QStringLiteral("f"));
    // Enter and Down leave it for the next control, as from every field.
    for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}) {
        controle<QLineEdit>(*e, "e_sexo")->setFocus();
        QTest::keyClick(controle<QLineEdit>(*e, "e_sexo"), tecla);
        EXPECT_NE(e->focusWidget(), controle<QLineEdit>(*e, "e_sexo")) << tecla;
        EXPECT_EQ(controle<QLineEdit>(*e, "e_sexo")->text(), QStringLiteral("f"));
        QTest::keyClick(e->focusWidget(), Qt::Key_Up);
        EXPECT_EQ(e->focusWidget(), controle<QLineEdit>(*e, "e_sexo")) << tecla;
    }
}
