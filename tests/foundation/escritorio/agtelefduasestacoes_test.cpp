// The phone book's entry chosen at two workstations: the one that saves second over an older copy
// writes nothing, is told, and is shown the entry as the other saved it.
#include "fixture.h"
#include "foundation/escritorio/agtelef.h"
#include "foundation/regras/agendatelefonica.h"

#include <QTableWidget>

namespace agtelef_duas {

class AgendaTelefonicaDuasEstacoes : public Escritorio {
protected:
    QString fone(int codigo)
    {
        return db::scalar(DM().bdqhm(), QStringLiteral("select agtl_fone from cdagendatelef where agtl_codigo = :c"),
                          {{QStringLiteral("c"), codigo}})
            .toString();
    }
};

void escolheDuas(Tfrmagendatelefonica& j, const QString& nome)
{
    auto* g = child<QTableWidget>(j, QStringLiteral("DBGrid1"));
    const QList<QTableWidgetItem*> achados = g->findItems(nome, Qt::MatchExactly);
    ASSERT_EQ(achados.size(), 1) << nome.toStdString();
    const QPoint p = g->visualItemRect(achados[0]).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
}

}  // namespace agtelef_duas

using namespace agtelef_duas;

TEST_F(AgendaTelefonicaDuasEstacoes, AChangeOverAnEntrySavedMeanwhileIsRefused)
{
    abre(QStringLiteral("Tfrmagendatelefonica"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmagendatelefonica&>(d);
        escolheDuas(j, QStringLiteral("MANUTENCAO DE EQUIPAMENTOS"));
        // Another workstation changes the entry while it is on this screen.
        db::execute(DM().bdqhm(), QStringLiteral("update cdagendatelef set agtl_fone = '(19)4444-0000' "
                                                 "where agtl_codigo = 2"));
        digita(child<ui::Edit>(j, QStringLiteral("ed_obs")), QStringLiteral("COPIA VELHA"));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
        EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("ed_fone1"))->text(), QStringLiteral("(19)4444-0000"))
            << "the entry as the other workstation saved it";
        // Saved again from there, it is written.
        digita(child<ui::Edit>(j, QStringLiteral("ed_obs")), QStringLiteral("DE NOVO"));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(agendatelefonica::MSG_TELEFONE_ALTERADO)});
    EXPECT_EQ(fone(2), QStringLiteral("(19)4444-0000"));
    EXPECT_EQ(
        db::scalar(DM().bdqhm(), QStringLiteral("select agtl_obs from cdagendatelef where agtl_codigo = 2")).toString(),
        QStringLiteral("DE NOVO"));
}

// The save itself refuses a birthday its field refuses, whoever calls it.
TEST_F(AgendaTelefonicaDuasEstacoes, AnImpossibleBirthdayIsRefusedByTheSave)
{
    agendatelefonica::Telefone t;
    t.nome = QStringLiteral("NOVO CONTATO");
    t.fone = QStringLiteral("3333");
    t.dtnasc = QStringLiteral("31/02");
    const int antes = db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdagendatelef")).toInt();
    EXPECT_THROW(agendatelefonica::grava(DM().bdqhm(), t, QDate(2026, 1, 5)), db::DbError);
    EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdagendatelef")).toInt(), antes);
}
