// A phone book entry removed at one workstation while another saves it: the removal takes away only
// the entry as it was on screen when the user confirmed, never a save made meanwhile.
#include "fixture.h"
#include "foundation/escritorio/agtelef.h"
#include "foundation/regras/agendatelefonica.h"
#include "foundation/regras/alterada.h"
#include "patients/duasestacoes.h"

#include <QTableWidget>

namespace agtelef_exclusao {

constexpr int kEntradas = 30;
const QString kOriginal = QStringLiteral("ORIGINAL");

void entraExclusao()
{
    sessao() = Sessao();
    sessao().uscodigo = QStringLiteral("MED");
}

QList<QVariantMap> entradas()
{
    QList<QVariantMap> r;
    for (const QVariantMap& l : agendatelefonica::lista(DM().bdqhm()))
        if (l.value(QStringLiteral("agtl_nome")).toString().startsWith(QStringLiteral("DUAS ")))
            r << l;
    return r;
}

agendatelefonica::Telefone telefone(const QVariantMap& l, const QString& obs)
{
    agendatelefonica::Telefone t;
    t.codigo = l.value(QStringLiteral("agtl_codigo")).toString();
    t.nome = l.value(QStringLiteral("agtl_nome")).toString();
    t.fone = l.value(QStringLiteral("agtl_fone")).toString();
    t.obs = obs;
    t.lida = agendatelefonica::lida(l);
    return t;
}

// One workstation saves each entry with its own note; the other removes each one it finds as first
// written (what the user saw before deciding). Each reads the entry, then writes.
duasestacoes::Edicoes percorreExclusao(bool exclui, const QStringList& codigos)
{
    duasestacoes::Edicoes r;
    for (const QString& codigo : codigos) {
        QVariantMap l;
        for (const QVariantMap& e : entradas())
            if (e.value(QStringLiteral("agtl_codigo")).toString() == codigo)
                l = e;
        if (l.isEmpty() || (exclui && l.value(QStringLiteral("agtl_obs")).toString() != kOriginal))
            continue;
        QStringList mensagens;
        try {
            if (exclui)
                agendatelefonica::exclui(DM().bdqhm(), codigo.toInt(), agendatelefonica::lida(l));
            else
                agendatelefonica::grava(DM().bdqhm(), telefone(l, QStringLiteral("SALVO")), QDate(2026, 1, 5));
        } catch (const LinhaAlterada& e) {
            mensagens << e.text();
        } catch (const db::DbError& e) {
            // A change of an entry removed meanwhile is refused as an entry that no longer exists.
            if (!exclui && e.text().endsWith(QStringLiteral("no longer exists"))) {
                ++r.recusadas;
                continue;
            }
            mensagens << e.text();
        }
        r.conta(mensagens, QString::fromUtf8(agendatelefonica::MSG_TELEFONE_ALTERADO));
    }
    return r;
}

QStringList codigosExclusao()
{
    QStringList r;
    for (const QVariantMap& l : entradas())
        r << l.value(QStringLiteral("agtl_codigo")).toString();
    return r;
}

}  // namespace agtelef_exclusao

using namespace agtelef_exclusao;

// The removing workstation of ASaveIsNeverRemovedFromAnOlderCopy.
TEST(AgendaExclusaoEstacaoChild, Exclui)
{
    if (qEnvironmentVariable(duasestacoes::kParte) != QLatin1String("agendaexclusao"))
        GTEST_SKIP() << "started by AgendaExclusaoDuasEstacoes";
    duasestacoes::outra(entraExclusao, [] { return percorreExclusao(true, codigosExclusao()); });
}

TEST(AgendaExclusaoDuasEstacoes, ASaveIsNeverRemovedFromAnOlderCopy)
{
    testing_support::FirebirdServer servidor;
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    testing_support::TestWorkspace ws;
    duasestacoes::entra(servidor, ws);
    entraExclusao();
    for (int i = 0; i < kEntradas; ++i) {
        agendatelefonica::Telefone t;
        t.nome = QStringLiteral("DUAS %1").arg(i, 2, 10, QLatin1Char('0'));
        t.fone = QStringLiteral("3333-0000");
        t.obs = kOriginal;
        agendatelefonica::grava(DM().bdqhm(), t, QDate(2026, 1, 5));
    }
    const QStringList codigos = codigosExclusao();
    ASSERT_EQ(codigos.size(), kEntradas);
    const duasestacoes::Resultado r =
        duasestacoes::roda(ws.dir(), QStringLiteral("AgendaExclusaoEstacaoChild.Exclui"),
                           QStringLiteral("agendaexclusao"), [&] { return percorreExclusao(false, codigos); });
    EXPECT_TRUE(r.aqui.outras.isEmpty()) << r.aqui.outras.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.ali.outras.isEmpty()) << r.ali.outras.join(QLatin1Char('\n')).toStdString();
    // Every save told as saved is still there; every removal told as done took one entry away.
    int salvas = 0;
    for (const QVariantMap& l : entradas())
        salvas += l.value(QStringLiteral("agtl_obs")).toString() == QLatin1String("SALVO") ? 1 : 0;
    EXPECT_EQ(salvas, r.aqui.salvas) << r.saida.toStdString();
    EXPECT_EQ(entradas().size(), kEntradas - r.ali.salvas);
    // An entry removed before the saving workstation read it is not saved nor refused there.
    EXPECT_LE(r.aqui.salvas + r.aqui.recusadas, kEntradas);
    EXPECT_GT(r.aqui.salvas + r.ali.salvas, 0);
    TDM::destroi();
}

namespace agtelef_exclusao {

class AgendaExclusaoJanela : public Escritorio {};

void escolheExclusao(Tfrmagendatelefonica& j, const QString& nome)
{
    auto* g = child<QTableWidget>(j, QStringLiteral("DBGrid1"));
    const QList<QTableWidgetItem*> achados = g->findItems(nome, Qt::MatchExactly);
    ASSERT_EQ(achados.size(), 1) << nome.toStdString();
    const QPoint p = g->visualItemRect(achados[0]).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
}

// The entry on screen is changed or removed at another workstation; the user confirms its removal:
// refused with the message, nothing removed, the entry shown as stored now. Confirmed again, it goes.
TEST_F(AgendaExclusaoJanela, TheRemovalTakesOnlyTheEntryAsShown)
{
    const struct {
        const char* nome;
        const char* ali;
        bool fica;
    } casos[] = {{"salvo ali", "update cdagendatelef set agtl_fone = '(19)4444-0000' where agtl_codigo = 2", true},
                 {"removido ali", "delete from cdagendatelef where agtl_codigo = 1", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int codigo = c.fica ? 2 : 1;
        const QString nome = db::scalar(DM().bdqhm(),
                                        QStringLiteral("select agtl_nome from cdagendatelef where "
                                                       "agtl_codigo = :c"),
                                        {{QStringLiteral("c"), codigo}})
                                 .toString();
        ASSERT_FALSE(nome.isEmpty());
        user.messages.clear();
        abre(QStringLiteral("Tfrmagendatelefonica"), [&](QDialog& d) {
            auto& j = static_cast<Tfrmagendatelefonica&>(d);
            escolheExclusao(j, nome);
            db::execute(DM().bdqhm(), QString::fromLatin1(c.ali));
            user.answers = {true};
            QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btexcluir")), Qt::LeftButton);
            EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(agendatelefonica::MSG_TELEFONE_ALTERADO)});
            EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_codigo"))->text(),
                      c.fica ? QString::number(codigo) : QString());
            if (c.fica) {
                EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("ed_fone1"))->text(), QStringLiteral("(19)4444-0000"));
                // What is on screen now is what is removed when confirmed again.
                user.messages.clear();
                user.answers = {true};
                QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btexcluir")), Qt::LeftButton);
                EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(u'|').toStdString();
            }
            QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
        });
        EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdagendatelef where agtl_codigo = :c"),
                             {{QStringLiteral("c"), codigo}})
                      .toInt(),
                  0);
    }
}

}  // namespace agtelef_exclusao
