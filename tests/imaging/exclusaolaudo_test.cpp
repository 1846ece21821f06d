// The report deletion window on the demo databases: the stored report of requisition 000001, exam
// 0010 (header in the main database, pictures in the image database).
#include "foundation/janelas.h"
#include "imaging/registro.h"
#include "laudofixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using testing_support::child;
using testing_support::typeText;

// Each test opens the deletion window through apaga, then checks the report's header row in both
// databases with linhas and the exam's line with linhaexame; the queries name requisition 000001
// and exam 0010 directly.
class ExclusaoLaudo : public laudoteste::Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        registrajanelasimagem();
    }
    // Opens the window, loads the requisition typed, double-clicks the exam and presses "&Apagar laudo".
    void apaga(const QString& req, const QString& exame)
    {
        // The handler runs while executajanela, called below, shows the window, so capturing req
        // and exame by reference stays valid. The Tab after typing is what loads the requisition
        // into the grid.
        user.onDialog[QStringLiteral("Tfrmexclaudovideo")] = [&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            auto* e = child<QLineEdit>(d, QStringLiteral("ed_docto"));
            e->setFocus();
            typeText(e, req);
            QTest::keyClick(e, Qt::Key_Tab);
            auto* g = child<QTableWidget>(d, QStringLiteral("grade"));
            const QList<QTableWidgetItem*> achados = g->findItems(exame, Qt::MatchExactly);
            // When the exam is not in the grid, nothing is selected but "btgravar" is still
            // pressed, so the window's own missing-input messages are what the user reads.
            if (!achados.isEmpty()) {
                // The click lands on column 0 of the matching row, not on the matched cell itself.
                const int l = achados.first()->row();
                const QPoint p = g->visualItemRect(g->item(l, 0)).center();
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
                QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
            }
            child<QPushButton>(d, QStringLiteral("btgravar"))->click();
            return int(QDialog::Accepted);
        };
        ASSERT_TRUE(executajanela(QStringLiteral("Tfrmexclaudovideo")));
    }
    // The same count is run against the main database (bdqhm) and the image database (bdqhmimg),
    // so one helper checks both copies of the header.
    static int linhas(const QSqlDatabase& db)
    {
        return db::scalar(db, QStringLiteral("select count(*) from cdimagemvideo where img_requisicao = '000001' and "
                                             "img_exame = '0010'"))
            .toInt();
    }
    // Returns the first matching line only; the demo has a single line of this exam, registro 20.
    static QVariantMap linhaexame()
    {
        return testing_support::firstRow(
            DM().bdqhm(),
            QStringLiteral("select * from cdmvmex where mex_requisicao = '000001' and mex_exame = '0010'"));
    }
};

TEST_F(ExclusaoLaudo, PublishedReportsNeedAnAdministratorProfessional)
{
    // The messages are compared as exact strings, including trailing blanks and the window's
    // capitalisation.
    const QString publicado = QStringLiteral("Exame já enviado para WEB, impossível excluir laudo !");
    const QString administrador = QStringLiteral("Usuário como médico e sendo administrador tem acesso");
    const QString sucesso = QStringLiteral("Exclusão do laudo Concluido com sucesso ");
    const struct {
        bool web;
        const char *usresp, *usadm;
        QStringList mensagens;
        bool apaga;
    } casos[] = {
        {false, "", "N", {sucesso}, true},
        {false, "0001", "N", {sucesso}, true},
        {true, "", "S", {publicado}, false},
        {true, "0001", "N", {publicado}, false},
        {true, "0001", "S", {publicado, administrador, sucesso}, true},
    };
    // The cases run in order: the web flag alone decides whether a check happens, and only usresp
    // "0001" with usadm "S" gets past a published report, after both warnings.
    for (const auto& c : casos) {
        // The report is stored again each round, so every case starts from one header row even
        // after an earlier case deleted it.
        gravaexame({1, 2}, {1});
        // Setting percmedica 30 and partemedica 54 lets the checks below show that a deletion
        // resets them to 0.
        db::execute(DM().bdqhm(),
                    QStringLiteral("update cdmvmex set mex_faltamaterial = :w, mex_realizado = 'S', "
                                   "mex_percmedica = 30, mex_partemedica = 54 where mex_registro = 20"),
                    {{QStringLiteral("w"), c.web ? QStringLiteral("S") : QStringLiteral("N")}});
        sessao().usresp = QString::fromLatin1(c.usresp);
        sessao().usadm = QString::fromLatin1(c.usadm);
        user.messages.clear();
        user.questions.clear();
        user.answers = {true};
        // The requisition is typed as "1"; the success cases show that it still reaches 000001's
        // report.
        apaga(QStringLiteral("1"), laudoteste::kExm);
        EXPECT_EQ(user.messages, c.mensagens) << c.web << c.usresp << c.usadm;
        // A refused case never reaches the confirmation question, so the refusal comes before the
        // question.
        EXPECT_EQ(user.questions,
                  c.apaga ? QStringList{QStringLiteral("Confirma a Exclusão do laudo ?")} : QStringList());
        EXPECT_EQ(linhas(DM().bdqhm()), c.apaga ? 0 : 1);
        EXPECT_EQ(linhas(DM().bdqhmimg()), c.apaga ? 0 : 1);
        const QVariantMap m = linhaexame();
        EXPECT_EQ(m.value(QStringLiteral("mex_realizado")).toString(),
                  c.apaga ? QStringLiteral("N") : QStringLiteral("S"));
        EXPECT_EQ(m.value(QStringLiteral("mex_medicolaudo")).toString(), c.apaga ? QString() : QStringLiteral("0001"));
        EXPECT_DOUBLE_EQ(m.value(QStringLiteral("mex_percmedica")).toDouble(), c.apaga ? 0 : 30);
        EXPECT_DOUBLE_EQ(m.value(QStringLiteral("mex_partemedica")).toDouble(), c.apaga ? 0 : 54);
    }
    // 3 matches the three cases whose apaga is true. Refused cases write no audit row.
    EXPECT_EQ(db::scalar(DM().bdqhm(),
                         QStringLiteral("select count(*) from cadaudit where aud_tipo = 'EXC LAUDO IMG' "
                                        "and aud_acao = 'req: 000001 ANA BEATRIZ OLIVEIRA LIMA exame  0010'"))
                  .toInt(),
              3);
}

// With the exam marked as reported but no header stored, the window says "Exame sem laudo" without
// asking, and mex_medicolaudo keeps "0002".
TEST_F(ExclusaoLaudo, AnswerNoAndAnExamWithoutReportChangeNothing)
{
    db::execute(DM().bdqhm(), QStringLiteral("update cdmvmex set mex_realizado = 'S', mex_medicolaudo = '0002' "
                                             "where mex_registro = 20"));
    apaga(QStringLiteral("000001"), laudoteste::kExm);
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Exame sem laudo")});
    EXPECT_TRUE(user.questions.isEmpty());
    EXPECT_EQ(linhaexame().value(QStringLiteral("mex_medicolaudo")).toString(), QStringLiteral("0002"));

    gravaexame({1}, {1});
    user.messages.clear();
    // Answering no to the confirmation leaves both header rows and shows no message at all.
    user.answers = {false};
    apaga(QStringLiteral("000001"), laudoteste::kExm);
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_EQ(linhas(DM().bdqhm()), 1);
    EXPECT_EQ(linhas(DM().bdqhmimg()), 1);
}

TEST_F(ExclusaoLaudo, AFaultInTheImageDatabaseLeavesBothRows)
{
    gravaexame({1}, {1});
    // The trigger makes every delete from cdimagemvideo in the image database raise
    // e_sem_exclusao.
    db::execute(DM().bdqhmimg(), QStringLiteral("create exception e_sem_exclusao 'locked'"));
    db::execute(DM().bdqhmimg(), QStringLiteral("create trigger t_sem_exclusao for cdimagemvideo before delete as "
                                                "begin exception e_sem_exclusao; end"));
    user.answers = {true};
    apaga(QStringLiteral("000001"), laudoteste::kExm);
    // The fault in the image database also undoes the main database's side: header row, doctor
    // mark and audit all stay.
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Modelo não atualizado !")});
    EXPECT_EQ(linhas(DM().bdqhm()), 1);
    EXPECT_EQ(linhas(DM().bdqhmimg()), 1);
    EXPECT_EQ(linhaexame().value(QStringLiteral("mex_medicolaudo")).toString(), QStringLiteral("0001"));
    EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cadaudit where aud_tipo = 'EXC LAUDO IMG'"))
                  .toInt(),
              0);
}

// The main database refuses the commit: the report stays in both databases, the exam line and the
// audit as they were, and the user reads that it was not deleted; once the refusal ends, deleting again
// deletes both rows.
TEST_F(ExclusaoLaudo, ARefusedCommitDeletesFromNeitherDatabase)
{
    gravaexame({1, 2}, {1});
    db::execute(DM().bdqhm(), QStringLiteral("update cdmvmex set mex_realizado = 'S', mex_percmedica = 30, "
                                             "mex_partemedica = 54 where mex_registro = 20"));
    const auto auditorias = [] {
        return db::scalar(DM().bdqhm(),
                          QStringLiteral("select count(*) from cadaudit where aud_tipo = 'EXC LAUDO IMG'"))
            .toInt();
    };
    // The answer list is set again before each apaga, because an answer is used up by the question
    // it answers.
    recusaconfirmacao(true);
    user.answers = {true};
    apaga(laudoteste::kReq, laudoteste::kExm);
    ASSERT_EQ(user.messages, QStringList{QStringLiteral("Modelo não atualizado !")});
    ASSERT_EQ(linhas(DM().bdqhmimg()), 1);
    ASSERT_EQ(linhas(DM().bdqhm()), 1);
    // These values are the ones set above, so the refused commit left the exam line exactly as it
    // was.
    const QVariantMap antes = linhaexame();
    EXPECT_EQ(antes.value(QStringLiteral("mex_realizado")).toString(), QStringLiteral("S"));
    EXPECT_EQ(antes.value(QStringLiteral("mex_medicolaudo")).toString(), QStringLiteral("0001"));
    EXPECT_DOUBLE_EQ(antes.value(QStringLiteral("mex_percmedica")).toDouble(), 30);
    EXPECT_EQ(auditorias(), 0);

    // Once the refusal is lifted, the same steps delete both rows and write one audit row.
    recusaconfirmacao(false);
    user.messages.clear();
    user.answers = {true};
    apaga(laudoteste::kReq, laudoteste::kExm);
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Exclusão do laudo Concluido com sucesso ")});
    EXPECT_EQ(linhas(DM().bdqhm()), 0);
    EXPECT_EQ(linhas(DM().bdqhmimg()), 0);
    EXPECT_EQ(linhaexame().value(QStringLiteral("mex_realizado")).toString(), QStringLiteral("N"));
    EXPECT_EQ(auditorias(), 1);
}

TEST_F(ExclusaoLaudo, MissingInputIsToldFirst)
{
    // Each case leaves the exam empty, so only the requisition step can produce the message.
    const struct {
        const char *req, *exame, *mensagem;
    } casos[] = {{"", "", "Informe a requisição !"},
                 {"1", "", "selecione o exame !"},
                 {"999", "", "Requisição não Cadastrada !"}};
    for (const auto& c : casos) {
        user.messages.clear();
        apaga(QString::fromLatin1(c.req), QString::fromLatin1(c.exame));
        // Only the first message is compared; value(0) yields an empty string when nothing was
        // shown, which fails the check.
        EXPECT_EQ(user.messages.value(0), QString::fromUtf8(c.mensagem)) << c.req;
    }
}

}  // namespace
