// One physician alone never has a guarded save of the attendance editor refused: saved twice without
// leaving, then leaving, then from the editor opened again; over a visit and notes stored with CR LF,
// trailing blanks, empty texts or NULLs; and the prenatal card's gestation and consultation writes
// over rows of one gestation that differ from one another.
#include "editor.h"

#include <QComboBox>
#include <QTableWidget>

using namespace editor_teste;

namespace {

// One way of storing texts: a name for the trace, a value for the short column, and a value for
// every memo column. A null QVariant binds NULL.
struct FormaGuarda {
    const char* nome;
    QVariant texto, memo;  // a short text column and a memo; null: NULL
};

// The last memo is 36 characters repeated 400 times, 14400 in all, with accents and CR LF
// throughout.
const FormaGuarda kFormasGuarda[] = {
    {"CR LF", QStringLiteral("DESCRICAO"), QStringLiteral("LINHA 1\r\nLINHA 2\r\n")},
    {"trailing blanks", QStringLiteral("DESCRICAO   "), QStringLiteral("TEXTO   ")},
    {"empty", QStringLiteral(""), QStringLiteral("")},
    {"NULL", QVariant(), QVariant()},
    {"accents and a long memo", QStringLiteral("DESCRIÇÃO"),
     QString(QStringLiteral("EVOLUÇÃO DO PACIENTE, SEM QUEIXAS.\r\n")).repeated(400)},
};

// The visit's registro, the same one abre opens.
constexpr int kVisitaGuarda = 3;

}  // namespace

class GuardasEditor4 : public Editor4 {};

TEST_F(GuardasEditor4, SavesTwiceWithoutLeavingThenAgainAfterReopening)
{
    // The patient key of visit 3, used to write the cdpac memos.
    const QString mat = coluna(QStringLiteral("select hp_mat from cdhistp where hp_registro = :r"),
                               {{QStringLiteral("r"), kVisitaGuarda}});
    for (const FormaGuarda& f : kFormasGuarda) {
        SCOPED_TRACE(f.nome);
        user.messages.clear();
        // The same memo goes into every hp_ memo column and, below, into the patient's cdpac
        // memos. Each box the editor loads thus starts in the form under test.
        executa(QStringLiteral("update cdhistp set hp_descricao = :t, hp_chd = :m, hp_amb_1 = :m, hp_amb_2 = :m, "
                               "hp_amb_3 = :m, hp_amb_4 = :m where hp_registro = :r"),
                {{QStringLiteral("t"), f.texto}, {QStringLiteral("m"), f.memo}, {QStringLiteral("r"), kVisitaGuarda}});
        executa(QStringLiteral("update cdpac set pc_aparelho = :m, pc_hfam = :m, pc_antecedente = :m, "
                               "pc_cirurgias = :m, pc_obspac = :m where pc_mat = :p"),
                {{QStringLiteral("m"), f.memo}, {QStringLiteral("p"), mat}});
        {
            auto e = abre(kVisitaGuarda);
            auto* ev = controle<QTextEdit>(*e, "ev2");
            // BitBtn69 saves without closing. Two such saves in a row, each appending a letter,
            // show that the second is not refused after the first.
            for (const char* mais : {"A", "B"}) {
                ev->setPlainText(ev->toPlainText() + QString::fromLatin1(mais));
                controle<QPushButton>(*e, "BitBtn69")->click();
                EXPECT_TRUE(e->isVisible());
            }
            // The family history changed after two saves: the third writes it too.
            controle<QPlainTextEdit>(*e, "ed_hfam")->setPlainText(QStringLiteral("HF NOVA"));
            ev->setPlainText(ev->toPlainText() + QStringLiteral("C"));
            // btgravar saves and closes the editor, so invisibility means the save went through.
            controle<QPushButton>(*e, "btgravar")->click();
            EXPECT_FALSE(e->isVisible()) << "saved and left";
        }
        {
            // A fresh editor loads what the earlier saves stored. ed_obs is the field that ends in
            // hp_descricao.
            auto e = abre(kVisitaGuarda);
            controle<QLineEdit>(*e, "ed_obs")->setText(QStringLiteral("DE NOVO"));
            auto* ev = controle<QTextEdit>(*e, "ev2");
            ev->setPlainText(ev->toPlainText() + QStringLiteral("D"));
            controle<QPushButton>(*e, "btgravar")->click();
            EXPECT_FALSE(e->isVisible()) << "saved and left";
        }
        // No message means no save in this form was refused.
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        const QVariantMap v = linha(QStringLiteral("select hp_descricao, hp_chd, hp_amb_1 from cdhistp "
                                                   "where hp_registro = ") +
                                    QString::number(kVisitaGuarda));
        EXPECT_EQ(v.value(QStringLiteral("hp_descricao")).toString(), QStringLiteral("DE NOVO"));
        // The ending "ABCD" comes from A and B (the in-place saves), C (the save-and-leave) and D
        // (after reopening), so hp_chd received each save of ev2.
        EXPECT_TRUE(v.value(QStringLiteral("hp_chd")).toString().endsWith(QStringLiteral("ABCD")))
            << v.value(QStringLiteral("hp_chd")).toString().toStdString();
        EXPECT_EQ(coluna(QStringLiteral("select pc_hfam from cdpac where pc_mat = :p"), {{QStringLiteral("p"), mat}}),
                  QStringLiteral("HF NOVA"));
    }
}

namespace {

// The patient key of the prenatal rows, the same value as the literal '000003' in the queries
// below.
const QString kMatGuarda = QStringLiteral("000003");

// Clicks the gestation numbered `gestacao` in the list.
void escolhegestacaoguarda(Tfrmeditaconsulta4& e, int gestacao)
{
    auto* lista = controle<QTableWidget>(e, "lista");
    // The search starts at row 1 and stops at the first row whose first cell reads the gestation
    // number.
    int linha = 1;
    while (linha < lista->rowCount() &&
           (!lista->item(linha, 0) || lista->item(linha, 0)->text() != QString::number(gestacao)))
        ++linha;
    // setCurrentCell alone does not emit cellClicked, so the signal is emitted by hand to run the
    // editor's handler.
    controle<QTableWidget>(e, "lista")->setCurrentCell(linha, 0);
    emit controle<QTableWidget>(e, "lista")->cellClicked(linha, 0);
}

void escolheconsultaguarda(Tfrmeditaconsulta4& e, int linha)
{
    // Selects consultation row `linha` and emits cellClicked by hand, as for the gestation list.
    controle<QTableWidget>(e, "DBGrid4")->setCurrentCell(linha, 0);
    emit controle<QTableWidget>(e, "DBGrid4")->cellClicked(linha, 0);
}

}  // namespace

// A gestation whose own row and two consultations differ by right (the consultations only in their
// note; texts with trailing blanks, empty or NULL): its data updated twice, a consultation updated
// twice, then both again from the editor opened anew.
TEST_F(GuardasEditor4, PrenatalWritesTwiceAndAfterReopeningOverRowsThatDiffer)
{
    // Texts short enough for the card's narrowest columns.
    const FormaGuarda formas[] = {
        {"CR LF", QStringLiteral("A\r\nB"), {}},
        {"trailing blanks", QStringLiteral("AB   "), {}},
        {"empty", QStringLiteral(""), {}},
        {"NULL", QVariant(), {}},
    };
    // Keys start above 100 and each form inserts three rows, so the forms never share a key:
    // 101–103, then 104–106, and so on.
    int registro = 100;
    // Each form gets its own gestation number, 1 to 4.
    int gestacao = 0;
    for (const FormaGuarda& f : formas) {
        SCOPED_TRACE(f.nome);
        user.messages.clear();
        ++gestacao;
        // The gestation's own row, then two consultations alike but for their note.
        const QVariant notas[] = {f.texto, QStringLiteral("OUTRA"), f.texto};
        const QVariant datas[] = {QVariant(), QDate(2024, 2, 1), QDate(2024, 2, 1)};
        for (int i = 0; i < 3; ++i)
            executa(QStringLiteral("insert into cdprenatal (p_registro, p_gestacao, p_mat, p_c_dt, p_c_obs, p_c_peso, "
                                   "p_ciclo, p_dum, p_sangue, p_rn) values (:r, :g, :m, :d, :o, :t, '28', "
                                   "'01/01/2024', :t, :t)"),
                    {{QStringLiteral("r"), ++registro},
                     {QStringLiteral("g"), gestacao},
                     {QStringLiteral("m"), kMatGuarda},
                     {QStringLiteral("d"), datas[i]},
                     {QStringLiteral("o"), notas[i]},
                     {QStringLiteral("t"), f.texto}});
        // The last row inserted, which is the consultation whose note is the form's text.
        const int consulta = registro;
        // Opens the editor on the prenatal tab and picks the gestation. It saves each blood value
        // with BitBtn20, then picks the consultation not noted "OUTRA" and saves each note with
        // BitBtn21.
        auto usa = [&](const QStringList& sangues, const QStringList& observacoes) {
            auto e = abre(3);
            controle<QTabWidget>(*e, "pg")->setCurrentIndex(6);
            escolhegestacaoguarda(*e, gestacao);
            ASSERT_EQ(controle<QLineEdit>(*e, "e_gestacao")->text(), QString::number(gestacao));
            for (const QString& s : sangues) {
                controle<QLineEdit>(*e, "e_sangue")->setText(s);
                controle<QPushButton>(*e, "BitBtn20")->click();
            }
            // The grid lists only the two consultations, not the gestation's own row.
            ASSERT_EQ(controle<QTableWidget>(*e, "DBGrid4")->rowCount(), 2);
            int linha = 0;
            // Column 10 shows the note. The loop skips the row whose note is OUTRA.
            while (linha < 2 && controle<QTableWidget>(*e, "DBGrid4")->item(linha, 10)->text() == QLatin1String("OUTRA"))
                ++linha;
            escolheconsultaguarda(*e, linha);
            ASSERT_EQ(controle<QLineEdit>(*e, "e_reg")->text(), QString::number(consulta));
            for (const QString& n : observacoes) {
                controle<QLineEdit>(*e, "c_obs")->setText(n);
                controle<QPushButton>(*e, "BitBtn21")->click();
            }
        };
        // The first call writes twice without reopening. The second writes once more from an
        // editor opened anew.
        usa({QStringLiteral("A+"), QStringLiteral("B+")}, {QStringLiteral("NOTA 1"), QStringLiteral("NOTA 2")});
        usa({QStringLiteral("O+")}, {QStringLiteral("NOTA 3")});
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        // All three rows now hold O+: the gestation write reaches every row of that gestation.
        EXPECT_EQ(conta(QStringLiteral("cdprenatal"),
                        QStringLiteral("p_gestacao = %1 and p_mat = '000003' and p_sangue = 'O+'").arg(gestacao)),
                  3);
        // The note reaches only the chosen consultation.
        EXPECT_EQ(coluna(QStringLiteral("select p_c_obs from cdprenatal where p_registro = :r"),
                         {{QStringLiteral("r"), consulta}}),
                  QStringLiteral("NOTA 3"));
        // The other consultation keeps "OUTRA".
        EXPECT_EQ(coluna(QStringLiteral("select p_c_obs from cdprenatal where p_registro = :r"),
                         {{QStringLiteral("r"), consulta - 1}}),
                  QStringLiteral("OUTRA"));
        // Stored back as the other programs left it: the consultation, then the gestation, deleted.
        executa(QStringLiteral("update cdprenatal set p_sangue = :t, p_rn = :t, p_c_obs = :t where p_gestacao = :g "
                               "and p_mat = :m and p_registro <> :r"),
                {{QStringLiteral("t"), f.texto},
                 {QStringLiteral("g"), gestacao},
                 {QStringLiteral("m"), kMatGuarda},
                 {QStringLiteral("r"), consulta - 1}});
        {
            auto e = abre(3);
            controle<QTabWidget>(*e, "pg")->setCurrentIndex(6);
            escolhegestacaoguarda(*e, gestacao);
            // Selects the second consultation row. btlimpar deletes it, and the count goes from 3
            // to 2.
            controle<QTableWidget>(*e, "DBGrid4")->setCurrentCell(1, 0);
            controle<QPushButton>(*e, "btlimpar")->click();
            EXPECT_EQ(conta(QStringLiteral("cdprenatal"), QStringLiteral("p_gestacao = %1 and p_mat = '000003'").arg(gestacao)),
                      2);
            // Answers yes to the confirmation that BitBtn19 asks for.
            user.answers = {true};
            // The gestation is picked again before BitBtn19, which deletes its remaining rows and
            // leaves the count at 0.
            escolhegestacaoguarda(*e, gestacao);
            controle<QPushButton>(*e, "BitBtn19")->click();
        }
        EXPECT_EQ(conta(QStringLiteral("cdprenatal"), QStringLiteral("p_gestacao = %1 and p_mat = '000003'").arg(gestacao)),
                  0);
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    }
}
