// The requisition window saved with its button while a field still holds what its exit would refuse,
// the administrator's price prompt, contacts and partners each of their own kind, the card messages,
// the cost-centre lookup, and a patient another workstation changed after the window loaded it.
#include "balcao.h"
#include "frontdesk/cdreq.h"
#include "frontdesk/regras/requisicao.h"
#include "platform/text/dates.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace recepcao_teste;
using testing_support::child;

namespace {

class SalvaRequisicao : public Balcao {
protected:
    void SetUp() override
    {
        Balcao::SetUp();
        sessao().prm39 = QStringLiteral("OF");  // no receipt window after the save
        executa(QStringLiteral("insert into cdexame (ex_codigo, ex_nome) values ('3647', 'HEMOGRAMA TESTE')"));
        executa(
            QStringLiteral("insert into cdcontatos (ct_registro, ct_nome, ct_tipo) values (901, 'DR INDICA', 'C')"));
        executa(
            QStringLiteral("insert into cdcontatos (ct_registro, ct_nome, ct_tipo) values (902, 'LAB PARCEIRO', 'P')"));
        w = std::make_unique<Tfrmcadrequisicao>();
        w->show();
        QApplication::setActiveWindow(w.get());
    }
    void TearDown() override
    {
        w.reset();
        Balcao::TearDown();
    }
    template <typename T = QLineEdit>
    T* c(const char* nome)
    {
        return child<T>(*w, QString::fromLatin1(nome));
    }
    void sai(const char* campo, const QString& texto)
    {
        testing_support::typeInPlace(c(campo), texto);
        QTest::keyClick(c(campo), Qt::Key_Tab);
    }
    // A new patient's entry with one exam, every field left as a user leaves it.
    void preenche()
    {
        c<QPushButton>("btcad")->click();
        // "&Limpar" keeps the date and time as they were: a refused one is typed again.
        sai("ed_data", hoje.toString(QStringLiteral("ddMMyyyy")));
        sai("ed_hora", QStringLiteral("0930"));
        sai("ed_nome", QStringLiteral("JOANA XAVIER"));
        sai("ed_dtnas", QStringLiteral("10051980"));
        sai("ed_sexo", QStringLiteral("F"));
        sai("ed_end", QStringLiteral("RUA B, 20"));
        sai("ed_medico", QStringLiteral("1"));
        sai("ed_conv", QStringLiteral("3"));
        sai("ed_exame", QStringLiteral("3647"));
        c<QPushButton>("confexame")->click();
        ASSERT_EQ(c<QTableWidget>("lista")->rowCount(), 1);
    }
    int requisicoes() { return conta(QStringLiteral("select count(*) from cdrequisicao")); }
    int pacientes() { return conta(QStringLiteral("select count(*) from cdpac")); }
    // The save's messages, without the note on an exam that has no price.
    QStringList mensagens() const
    {
        QStringList m;
        for (const QString& x : user.messages)
            if (!x.startsWith(QStringLiteral("Este Exame está sem valor")))
                m << x;
        return m;
    }
    std::unique_ptr<Tfrmcadrequisicao> w;
};

}  // namespace

// A field refused on leaving, or typed and never left, then "&Gravar" pressed without leaving it (the
// button does not take the focus): nothing is stored, the field's message is shown again.
TEST_F(SalvaRequisicao, ASaveRefusesWhatLeavingTheFieldRefusesWhateverPressedIt)
{
    const QString ontem = hoje.addDays(-1).toString(QStringLiteral("ddMMyyyy"));
    const QString amanha = hoje.addDays(1).toString(QStringLiteral("ddMMyyyy"));
    struct Caso {
        const char* campo;
        QString digitado;
        bool sai;          // left with Tab first (its exit runs and keeps the focus)
        QString mensagem;  // the message of the save
    };
    const Caso casos[] = {
        {"ed_data", QStringLiteral("31022099"), true, QStringLiteral("Data Inválida !")},
        {"ed_data", QStringLiteral("31022099"), false, QStringLiteral("Data Inválida !")},
        {"ed_data", ontem, false, QStringLiteral("Data inferior a data atual !")},
        {"ed_dtnas", QStringLiteral("31022000"), true, QStringLiteral("Data de nascimento Inválida !")},
        {"ed_dtnas", amanha, false, QStringLiteral("Data de Nascimento inferior a data do cadastro !")},
        {"ed_hora", QStringLiteral("2561"), false, QStringLiteral("Hora Inválida !")},
        {"ed_hrentrega", QStringLiteral("2561"), false, QStringLiteral("Hora Inválida !")},
        {"ed_dtentrega", QStringLiteral("31022099"), false, QStringLiteral("Data de entrega Inválida !")},
        {"ed_regra", QStringLiteral("31132020"), true, QStringLiteral("Data Inválida !")},
        {"ed_colheita", QStringLiteral("31132020"), false, QStringLiteral("Data Inválida !")},
        {"ed_conv", QStringLiteral("3"), false, QStringLiteral("Convênio não existe")},
        {"ed_conv", QStringLiteral("77"), false, QStringLiteral("Convênio não existe")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.campo) + " " + caso.digitado.toStdString());
        preenche();
        const int antes = requisicoes(), pac = pacientes();
        if (caso.sai)
            sai(caso.campo, caso.digitado);
        else
            testing_support::typeInPlace(c(caso.campo), caso.digitado);
        user.messages.clear();
        c<QPushButton>("btgravar")->click();
        EXPECT_EQ(mensagens(), QStringList{caso.mensagem});
        EXPECT_EQ(requisicoes(), antes);
        EXPECT_EQ(pacientes(), pac);
        EXPECT_EQ(c<QLabel>("lb_codprt")->text(), QStringLiteral("000000")) << "no number drawn";
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cdrequisicao where rq_data is null")), 0);
    }
    // The same entry with the field mended is saved.
    preenche();
    user.messages.clear();
    c<QPushButton>("btgravar")->click();
    const QString numero = c<QLabel>("lb_codprt")->text();
    ASSERT_NE(numero, QStringLiteral("000000")) << mensagens().join(QLatin1Char('|')).toStdString();
    const QVariantMap rq = linha(QStringLiteral("select * from cdrequisicao where rq_codigo = :n"), {{"n", numero}});
    EXPECT_EQ(rq.value("rq_data").toDate(), hoje);
    EXPECT_EQ(linha(QStringLiteral("select pc_dtnas from cdpac where pc_mat = :m"), {{"m", rq.value("rq_mat")}})
                  .value("pc_dtnas")
                  .toDate(),
              QDate(1980, 5, 10));
}

// "&E" pressed while the exam code was typed and never left: the code is read as leaving it reads it,
// and a delivery time the field refuses is refused.
TEST_F(SalvaRequisicao, AnExamAddedWithoutLeavingItsCodeIsReadAsLeavingIt)
{
    preenche();
    auto* lista = c<QTableWidget>("lista");
    testing_support::typeInPlace(c("ed_exame"), QStringLiteral("3"));
    c<QPushButton>("confexame")->click();
    ASSERT_EQ(lista->rowCount(), 2);
    EXPECT_EQ(lista->item(1, 0)->text(), QStringLiteral("0003"));
    EXPECT_EQ(lista->item(1, 1)->text(),
              valor(QStringLiteral("select ex_nome from cdexame where ex_codigo = '0003'")).toString().trimmed());

    user.messages.clear();
    testing_support::typeInPlace(c("ed_exame"), QStringLiteral("9876"));
    c<QPushButton>("confexame")->click();
    EXPECT_EQ(lista->rowCount(), 2);
    EXPECT_EQ(c<QLabel>("lb_exame")->text(), QStringLiteral("Exame não existe"));

    user.messages.clear();
    sai("ed_exame", QStringLiteral("4"));
    testing_support::typeInPlace(c("ed_hrentrega"), QStringLiteral("2561"));
    c<QPushButton>("confexame")->click();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Hora Inválida !")});
    EXPECT_EQ(lista->rowCount(), 2);
}

// The administrator's new price is read as an amount is written; anything else keeps the price and
// writes no audit row. Values are shown with a decimal comma, the total after an adjustment too.
TEST_F(SalvaRequisicao, ThePricePromptTakesOnlyAnAmountAndValuesShowADecimalComma)
{
    entracomorecepcao(QStringLiteral("S"));
    sessao().prm39 = QStringLiteral("OF");
    sessao().descontomax = 0;
    executa(QStringLiteral("update cdconv set cv_valor = 66.67 where cv_codigo = '03'"));
    preenche();
    auto* lista = c<QTableWidget>("lista");
    sai("ed_exame", QStringLiteral("1"));
    c<QPushButton>("confexame")->click();
    ASSERT_EQ(lista->rowCount(), 2);
    EXPECT_EQ(lista->item(1, 8)->text(), QStringLiteral("66,67"));
    EXPECT_EQ(lista->item(1, 9)->text(), QStringLiteral("66,67"));
    c("ed_obs")->setText(QStringLiteral("CORTESIA"));
    const auto ajusta = [&](int linha, const std::optional<QString>& resposta) {
        user.inputAnswers.push_back(resposta);
        const QPoint celula = lista->visualItemRect(lista->item(linha, 0)).center();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, celula);
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, celula);
    };
    const auto auditorias = [] {
        return conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'DESCONTO EXM REQ.'"));
    };
    const struct {
        std::optional<QString> resposta;
        const char* valor;  // the row's value after
        int auditorias;     // rows written by it
    } casos[] = {
        {QStringLiteral("1e40"), "66,67", 0},
        {QStringLiteral("1e3"), "66,67", 0},
        {QString(), "66,67", 0},
        {QStringLiteral("-0,01"), "66,67", 0},
        {QStringLiteral("12,345"), "66,67", 0},
        {QStringLiteral("1.5"), "66,67", 0},
        {QStringLiteral("9999999999999"), "66,67", 0},
        {std::nullopt, "66,67", 1},  // Cancel takes the default, the price as it is, and is audited
        {QStringLiteral("1.234,5"), "1234,50", 1},
        {QStringLiteral("0,2"), "0,20", 1},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.resposta.value_or(QStringLiteral("(cancel)")).toStdString());
        const int antes = auditorias();
        ajusta(1, caso.resposta);
        EXPECT_EQ(lista->item(1, 8)->text().trimmed(), QString::fromLatin1(caso.valor));
        EXPECT_EQ(auditorias(), antes + caso.auditorias);
    }
    EXPECT_EQ(user.inputs.first(), QStringLiteral("Informe o valor de desconto|Novo valor:|66,67"));
    // The last adjustment's total: 0,20 and the exam's zero, written as plain text with a comma.
    EXPECT_EQ(c("ed_valor")->text(), QStringLiteral("0,2"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'DESCONTO EXM REQ.' and "
                                   "aud_acao containing 'vl orig: 66,67 vl atual 0,2 CORTESIA'")),
              1);
}

// The contact field takes contacts, the partner field partners; each refuses the other kind with its
// own words, and the save refuses them too.
TEST_F(SalvaRequisicao, ContactAndPartnerFieldsTakeOnlyTheirOwnKind)
{
    const struct {
        const char* campo;
        const char* nome;
        QString digitado;
        QString depois;  // the field after leaving it
        QString rotulo;  // the name beside it
    } casos[] = {
        {"ed_contato", "ed_nmcontato", QStringLiteral("902"), QString(""), QStringLiteral("Contato não existe")},
        {"ed_contato", "ed_nmcontato", QStringLiteral("901"), QStringLiteral("901"), QStringLiteral("DR INDICA")},
        {"ed_parceria", "lb_parceria", QStringLiteral("901"), QString(""), QStringLiteral("Parceria não existe")},
        {"ed_parceria", "lb_parceria", QStringLiteral("902"), QStringLiteral("902"), QStringLiteral("LAB PARCEIRO")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.campo) + " " + caso.digitado.toStdString());
        sai(caso.campo, caso.digitado);
        EXPECT_EQ(c(caso.campo)->text(), caso.depois);
        QWidget* nome = c<QWidget>(caso.nome);
        if (auto* l = qobject_cast<QLabel*>(nome))
            EXPECT_EQ(l->text(), caso.rotulo);
        else
            EXPECT_EQ(static_cast<QLineEdit*>(nome)->text(), caso.rotulo);
    }
    // Called without the window, the save refuses a partner in the contact's place.
    requisicao::Requisicao r;
    r.dtnas = QDate(1980, 5, 10);
    r.data = hoje;
    r.hora = QTime(9, 30);
    r.medico = QStringLiteral("0001");
    r.conv = QStringLiteral("03");
    r.ccusto = QStringLiteral("02");
    r.postocoleta = QStringLiteral("001");
    r.contato = QStringLiteral("902");
    auto f = requisicao::confere(DM().bdqhm(), r, hoje);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->mensagem, QStringLiteral("Contato não existe"));
    r.contato = QStringLiteral("901");
    r.parceria = QStringLiteral("901");
    f = requisicao::confere(DM().bdqhm(), r, hoje);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->mensagem, QStringLiteral("Parceria não existe"));
}

TEST_F(SalvaRequisicao, AWrongHealthCardIsReportedAndDoesNotStopTheEntry)
{
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("898001160660002"), QStringLiteral("CNS provisório inválido, não impede cadastro")},
        {QStringLiteral("700000000000006"), QStringLiteral("CNS definitivo inválido, não impede cadastro")},
    };
    for (const auto& [cns, mensagem] : casos) {
        user.messages.clear();
        sai("ed_cns", cns);
        EXPECT_EQ(user.messages, QStringList{mensagem});
        EXPECT_EQ(c("ed_cns")->text(), cns);
    }
}

TEST_F(SalvaRequisicao, TheCostCentreButtonOpensTheCostCentreLookup)
{
    ASSERT_TRUE(c<QPushButton>("pesqccusto")->isEnabled());
    user.onDialog[QStringLiteral("Frmconsultacc")] = [](QDialog&) {
        sessao().retcodigo = QStringLiteral("03");
        sessao().rettexto = QStringLiteral("INTERNACAO");
        return int(QDialog::Accepted);
    };
    c<QPushButton>("pesqccusto")->click();
    EXPECT_TRUE(user.dialogsShown.contains(QStringLiteral("Frmconsultacc")));
    EXPECT_EQ(c("ed_ccusto")->text(), QStringLiteral("03"));
    EXPECT_EQ(c<QLabel>("lb_ccusto")->text(), QStringLiteral("INTERNACAO"));
}

// Another workstation changes the patient after this window loaded it: the save writes nothing and
// says so; loaded again, it saves.
TEST_F(SalvaRequisicao, APatientChangedElsewhereAfterLoadingIsNotOverwritten)
{
    // The patient loaded, and what its row lacks for a save typed in.
    const auto carrega = [this] {
        sai("ed_codigo", QStringLiteral("3"));
        ASSERT_FALSE(c("ed_nome")->text().isEmpty());
        if (text::dateIsEmpty(c("ed_dtnas")->displayText()))
            sai("ed_dtnas", QStringLiteral("10051980"));
        for (const char* campo : {"ed_sexo", "ed_end"})
            if (c(campo)->text().isEmpty())
                sai(campo, QStringLiteral("F"));
        sai("ed_medico", QStringLiteral("1"));
        sai("ed_conv", QStringLiteral("3"));
    };
    carrega();
    sai("ed_exame", QStringLiteral("3647"));
    c<QPushButton>("confexame")->click();
    executa(QStringLiteral("update cdpac set pc_fone = '(11)9999-0000' where pc_mat = '000003'"));
    const int antes = requisicoes();
    user.messages.clear();
    c<QPushButton>("btgravar")->click();
    EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(requisicao::MSG_PACIENTE_ALTERADO)});
    EXPECT_EQ(requisicoes(), antes);
    EXPECT_EQ(valor(QStringLiteral("select pc_fone from cdpac where pc_mat = '000003'")).toString().trimmed(),
              QStringLiteral("(11)9999-0000"));
    // Loaded again, the entry keeps its exams and saves with the other workstation's phone.
    carrega();
    EXPECT_EQ(c("ed_fone")->text(), QStringLiteral("(11)9999-0000"));
    user.messages.clear();
    c<QPushButton>("btgravar")->click();
    EXPECT_EQ(requisicoes(), antes + 1) << mensagens().join(QLatin1Char('|')).toStdString();
}

// A registered patient whose stored texts are longer than the window's boxes take from typing: a
// requisition saved with them untouched leaves them whole.
TEST_F(SalvaRequisicao, APatientsLongerStoredTextsAreKeptWhole)
{
    const struct {
        const char *coluna, *texto;
    } casos[] = {{"pc_medpac", "DRA. MARIA DAS GRACAS DE ALBUQUERQU"},
                 {"pc_mae", "MARIA APARECIDA DOS SANTOS DE OLIVEIRA ALBUQUERQUE E SILVA N"},
                 {"pc_fone", "(11) 99999-0000 / (11) 3333-44"},
                 {"pc_cns", "12345678901234567890"}};
    for (const auto& c : casos)
        executa(QStringLiteral("update cdpac set %1 = :t where pc_mat = '000003'").arg(QString::fromLatin1(c.coluna)),
                {{QStringLiteral("t"), QString::fromLatin1(c.texto)}});
    sai("ed_codigo", QStringLiteral("3"));
    ASSERT_FALSE(c("ed_nome")->text().isEmpty());
    if (text::dateIsEmpty(c("ed_dtnas")->displayText()))
        sai("ed_dtnas", QStringLiteral("10051980"));
    for (const char* campo : {"ed_sexo", "ed_end"})
        if (c(campo)->text().isEmpty())
            sai(campo, QStringLiteral("F"));
    sai("ed_medico", QStringLiteral("1"));
    sai("ed_conv", QStringLiteral("3"));
    sai("ed_exame", QStringLiteral("3647"));
    c<QPushButton>("confexame")->click();
    const int antes = requisicoes();
    user.messages.clear();
    c<QPushButton>("btgravar")->click();
    ASSERT_EQ(requisicoes(), antes + 1) << mensagens().join(QLatin1Char('|')).toStdString();
    for (const auto& c : casos)
        EXPECT_EQ(valor(QStringLiteral("select %1 from cdpac where pc_mat = '000003'").arg(QString::fromLatin1(c.coluna)))
                      .toString(),
                  QString::fromLatin1(c.texto))
            << c.coluna;
}

// Only the fields that show capitals turn letters into capitals: the plan and the patient's own data
// are stored as typed; the clinical attendance takes its capital letters only.
TEST_F(SalvaRequisicao, OnlyTheFieldsInCapitalsTurnLettersIntoCapitals)
{
    preenche();
    const struct {
        const char* campo;
        const char* teclas;
        const char* mostra;
    } casos[] = {
        {"ed_plconv", "ouro b", "ouro b"}, {"ed_prof", "Pedreiro", "Pedreiro"}, {"ed_mae", "Maria", "Maria"},
        {"ed_uf", "pi", "PI"},             {"ed_atclinico", "rcR", "R"},
    };
    for (const auto& caso : casos) {
        sai(caso.campo, QString::fromLatin1(caso.teclas));
        EXPECT_EQ(c(caso.campo)->text(), QString::fromLatin1(caso.mostra)) << caso.campo;
    }
    user.messages.clear();
    c<QPushButton>("btgravar")->click();
    const QString numero = c<QLabel>("lb_codprt")->text();
    ASSERT_NE(numero, QStringLiteral("000000")) << mensagens().join(QLatin1Char('|')).toStdString();
    const QVariantMap rq = linha(QStringLiteral("select * from cdrequisicao where rq_codigo = :n"), {{"n", numero}});
    EXPECT_EQ(rq.value("rq_plconv").toString(), QStringLiteral("ouro b"));
    EXPECT_EQ(rq.value("rq_atclinico").toString(), QStringLiteral("R"));
    const QVariantMap pc = linha(QStringLiteral("select * from cdpac where pc_mat = :m"), {{"m", rq.value("rq_mat")}});
    EXPECT_EQ(pc.value("pc_plconv").toString(), QStringLiteral("ouro b"));
    EXPECT_EQ(pc.value("pc_prof").toString(), QStringLiteral("Pedreiro"));
    EXPECT_EQ(pc.value("pc_mae").toString(), QStringLiteral("Maria"));
    EXPECT_EQ(pc.value("pc_uf").toString(), QStringLiteral("PI"));
}
