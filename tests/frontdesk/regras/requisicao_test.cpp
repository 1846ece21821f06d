// The exam requisition without its window: the exam list, the save's checks and the save.
#include "frontdesk/regras/requisicao.h"
#include "frontdesk/comum.h"

#include "patients/regras/paciente.h"
#include "platform/text/dates.h"

using namespace recepcao_teste;
using namespace requisicao;
using text::Decimal;

namespace {

// Formats a date as the window's dd/MM/yyyy text.
QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Fixture that adds its own exams 0901 to 0904, and a group 901 whose slots name exams by
// three-digit codes. It also gives insurer 03 the table T90 with prices for 0903 and 0901 and a
// consultation price of 150.
class Requisicoes : public BaseRecepcao {
protected:
    void SetUp() override
    {
        BaseRecepcao::SetUp();
        // Exams, a group, a contact, a partner and share rows of the test's own.
        executa(
            QStringLiteral("insert into cdexame (ex_codigo, ex_nome, ex_classif, ex_classifexame, ex_labtexto, "
                           "ex_previsao) values ('0901', 'TESTE A', 'LAB', 'BIO', 'U', '2')"));
        executa(
            QStringLiteral("insert into cdexame (ex_codigo, ex_nome, ex_classif, ex_classifexame, ex_labtexto, "
                           "ex_postocoleta) values ('0902', 'TESTE B', 'IMG', 'RX', '', '002')"));
        executa(QStringLiteral("insert into cdexame (ex_codigo, ex_nome) values ('0903', 'TESTE C')"));
        executa(QStringLiteral("insert into cdexame (ex_codigo, ex_nome) values ('0904', 'TESTE D')"));
        executa(
            QStringLiteral("insert into cdgrupoexames (gex_codigo, gex_nome, gex_exame3, gex_exame17) "
                           "values ('901', 'GRUPO TESTE', '903', '901')"));
        executa(
            QStringLiteral("update cdconv set cv_tabexm = 'T90', cv_valor = 150, cv_convenio = 'S' "
                           "where cv_codigo = '03'"));
        executa(
            QStringLiteral("insert into cdtabrefpc (tbrfpc_tabela, tbrfpc_exame, tbrfpc_valor) "
                           "values ('T90', '0903', 33.33)"));
        executa(
            QStringLiteral("insert into cdtabrefpc (tbrfpc_tabela, tbrfpc_exame, tbrfpc_valor) "
                           "values ('T90', '0901', 0.1)"));
        // The insurer is read back after the update. The ASSERT ends SetUp if it is missing,
        // because the helpers below dereference cv.
        cv = leconvenio(DM().bdqhm(), QStringLiteral("03"));
        ASSERT_TRUE(cv);
    }

    // An entry as a filled row of the window would hand it over: the exam looked up by code,
    // delivery tomorrow at 10:00, post 001, kind "C".
    Entrada entrada(const char* exame)
    {
        Entrada e;
        e.exame = QString::fromLatin1(exame);
        e.ex = leexame(DM().bdqhm(), e.exame);
        // An unknown code leaves ex empty and the name blank.
        e.nomeexame = e.ex ? e.ex->ex_nome : QString();
        e.conv = QStringLiteral("03");
        e.nomeconv = cv->cv_nome;
        e.dtentrega = dmy(dia.addDays(1));
        e.hrentrega = QStringLiteral("10:00");
        e.medico = QStringLiteral("0001");
        e.urgencia = QStringLiteral("N");
        e.postocoleta = QStringLiteral("001");
        e.hora = QStringLiteral("09:30");
        e.atclinico = QStringLiteral("C");
        return e;
    }

    // An empty codigo stands for a patient not yet registered; the save then creates the patient,
    // as the new-patient test checks.
    Requisicao requisicao(const QString& codigo)
    {
        Requisicao r;
        r.codigo = codigo;
        r.nome = QStringLiteral("MARIA DAS DORES");
        r.end = QStringLiteral("RUA A, 10");
        r.cidade = QStringLiteral("TERESINA");
        r.uf = QStringLiteral("PI");
        r.sexo = QStringLiteral("F");
        r.dtnas = QDate(1980, 5, 10);
        r.mae = QStringLiteral("ANA");
        r.data = dia;
        r.hora = QTime(9, 30);
        r.medico = QStringLiteral("0001");
        r.conv = QStringLiteral("03");
        r.nomeconv = cv->cv_nome;
        r.matconv = QStringLiteral("7770001234");
        r.ccusto = QStringLiteral("02");
        r.postocoleta = QStringLiteral("001");
        r.atclinico = QStringLiteral("C");
        r.dtentrega = dia.addDays(1);
        r.hrentrega = QTime(10, 0);
        r.tpatend = QStringLiteral("05");
        return r;
    }

    int requisicoes() { return conta(QStringLiteral("select count(*) from cdrequisicao")); }
    int linhasfat() { return conta(QStringLiteral("select count(*) from cdmvmex")); }

    std::optional<Convenio> cv;
};

// The code column of every row, in list order.
QStringList codigos(const ListaExames& l)
{
    QStringList c;
    for (const auto& x : l.linhas())
        c << x[COD];
    return c;
}

}  // namespace

TEST_F(Requisicoes, AddingExamsRefusesDuplicatesAndPricesTheConsultationByTheKindOfAttendance)
{
    ListaExames l;
    // The third argument is the installation name; an empty one asks for no report physician.
    auto r = l.adiciona(entrada("0901"), cv, QString());
    ASSERT_FALSE(r.falha);
    EXPECT_EQ(l.flag(), QString());
    // The exam is added at zero, padded to 12 characters, with a warning that it has no price.
    EXPECT_EQ(l.linhas().at(0)[VALOR], QStringLiteral("        0,00"));  // 12 with an exam table
    EXPECT_EQ(r.avisos, QStringList{QStringLiteral("Este Exame está sem valor, informe ao administrador ")});
    // Adding the same code again is refused and the list keeps one row.
    r = l.adiciona(entrada("0901"), cv, QString());
    ASSERT_TRUE(r.falha);
    EXPECT_EQ(r.falha->mensagem, QStringLiteral("Exame já incluído "));
    EXPECT_EQ(l.quantidade(), 1);

    // The consultation code 0001 sets the flag to "S". As kind "C" it costs the insurer's 150 with
    // no warning; as a return ("R") it costs zero with a warning.
    for (const char* at : {"C", "R"}) {
        ListaExames c;
        Entrada e = entrada("0001");
        e.atclinico = QString::fromLatin1(at);
        r = c.adiciona(e, cv, QString());
        EXPECT_EQ(c.flag(), QStringLiteral("S"));
        const bool cons = QLatin1String(at) == QLatin1String("C");
        EXPECT_EQ(valorde(c.linhas().at(0)[VALOR]), cons ? Decimal(150) : Decimal()) << at;
        // The real value column starts equal to the value for a single added row; group rows leave
        // it empty.
        EXPECT_EQ(c.linhas().at(0)[VLREAL], c.linhas().at(0)[VALOR]);
        EXPECT_EQ(r.avisos.isEmpty(), cons) << at;
        EXPECT_EQ(c.linhas().at(0)[MEDLAUDO], QStringLiteral("0001"));  // the attending doctor for a consultation
    }

    // Each refusal breaks one field of an otherwise valid entry for 0902.
    const struct {
        std::function<void(Entrada&)> muda;
        const char* mensagem;
    } recusas[] = {
        {[](Entrada& e) { e.exame.clear(); }, "Informe o exame !"},
        {[](Entrada& e) { e.dtentrega = text::kEmptyDate; }, "Informe a data de entrega !"},
        {[](Entrada& e) { e.hrentrega = text::kEmptyTime; }, "Informe a hora de entrega !"},
        {[](Entrada& e) { e.conv.clear(); }, "Informe o convênio !"},
    };
    for (const auto& c : recusas) {
        Entrada e = entrada("0902");
        c.muda(e);
        r = l.adiciona(e, cv, QString());
        ASSERT_TRUE(r.falha);
        EXPECT_EQ(r.falha->mensagem, QString::fromUtf8(c.mensagem));
    }
    // The report doctor of the MQRT installation.
    r = l.adiciona(entrada("0902"), cv, QStringLiteral("MQRT CLINICA"));
    // None of the refused adds changed the list.
    ASSERT_TRUE(r.falha);
    EXPECT_EQ(r.falha->mensagem, QStringLiteral("Informe o médico que realizará o laudo"));
    EXPECT_EQ(l.quantidade(), 1);
    // The exam's own collection post wins.
    r = l.adiciona(entrada("0902"), cv, QString());
    // Row 1, because the list already holds 0901 at row 0.
    EXPECT_EQ(l.linhas().at(1)[PTCOLETA], QStringLiteral("002"));
    EXPECT_EQ(r.postocoleta, QStringLiteral("002"));
}

TEST_F(Requisicoes, GroupsFillTheirSlotsInOrderAndRemovalMovesTheRowsUp)
{
    ListaExames l;
    ASSERT_FALSE(l.adiciona(entrada("0902"), cv, QString()).falha);
    ASSERT_FALSE(l.adiciona(entrada("0901"), cv, QString()).falha);
    Entrada g = entrada("");
    g.grupo = QStringLiteral("901");
    // adicionagrupo returns a refusal or nothing. The group's three-digit codes 903 and 901 become
    // 0903 and 0901.
    ASSERT_FALSE(l.adicionagrupo(DM().bdqhm(), g, cv));
    // Slot 3 then slot 17, both after the listed rows; a group may repeat a listed exam.
    EXPECT_EQ(codigos(l), (QStringList{"0902", "0901", "0903", "0901"}));
    // The group rows take T90's prices. The total 33,43 is 0 + 0 for the two listed rows plus
    // 33,33 + 0,10.
    EXPECT_EQ(l.linhas().at(2)[VALOR], QStringLiteral("      33,33"));
    EXPECT_EQ(l.linhas().at(3)[VALOR], QStringLiteral("       0,10"));
    EXPECT_EQ(l.linhas().at(2)[VLREAL], QString());
    EXPECT_EQ(l.total(), *Decimal::parse(QStringLiteral("33.43")));

    // Copies of rows 2 and 3, to check that removal moves whole rows up unchanged.
    const Linha terceira = l.linhas().at(2), quarta = l.linhas().at(3);
    // Removing row 1, the zero-priced 0901, leaves the total at 33,43.
    ASSERT_FALSE(l.remove(1));
    ASSERT_EQ(l.quantidade(), 3);
    EXPECT_EQ(l.linhas().at(0)[COD], QStringLiteral("0902"));
    EXPECT_EQ(l.linhas().at(1), terceira);
    EXPECT_EQ(l.linhas().at(2), quarta);
    EXPECT_EQ(l.totaltexto(), QStringLiteral("       33,43"));
    // An index past the end is refused with a message, not an error.
    EXPECT_EQ(l.remove(5)->mensagem, QStringLiteral("Selecione o Exame !"));

    Entrada vazio = entrada("");
    // A group add with no group code is refused.
    EXPECT_EQ(l.adicionagrupo(DM().bdqhm(), vazio, cv)->mensagem, QStringLiteral("Informe o grupo de exames !"));

    // Removing a consultation row sets the flag to "N".
    ListaExames c;
    // The consultation leaves the flag "S", and adding the exam after it empties the flag. The
    // flag follows the last add while temconsulta looks at the whole list.
    c.adiciona(entrada("0001"), cv, QString());
    c.adiciona(entrada("0901"), cv, QString());
    EXPECT_EQ(c.flag(), QString());
    EXPECT_TRUE(c.temconsulta());
    c.remove(0);
    EXPECT_EQ(c.flag(), QStringLiteral("N"));
    EXPECT_FALSE(c.temconsulta());
}

TEST_F(Requisicoes, TheAdministratorsAdjustmentIsCheckedAndCancelTakesTheDefault)
{
    // Enters as a desk user whose admin flag is "S"; the last check sets usadm to "N" to get the
    // refusal.
    entracomorecepcao(QStringLiteral("S"));
    ListaExames l;
    Entrada g = entrada("");
    g.grupo = QStringLiteral("901");
    // Rows 0 and 1 are the group's 0903 and 0901; the consultation added next is row 2 at 150.
    l.adicionagrupo(DM().bdqhm(), g, cv);  // 33,33 without a "Vl.Real."
    Entrada e = entrada("0001");
    l.adiciona(e, cv, QString());  // 150
    // Builds the price question the window would ask, answering with a fixed text; nullopt stands
    // for Cancel.
    const auto responde = [](std::optional<QString> t) {
        return [t](const QString&, const QString&, const QString&) { return t; };
    };
    const struct {
        double maximo;
        std::optional<QString> resposta;
        const char* falha;
        const char* valor;  // the row's value after
    } casos[] = {
        {10, QStringLiteral("15"), "Percentual maior que o permitido ", "150"},
        {10, std::nullopt, nullptr, "     135,00"},  // Cancel takes the default, the maximum
        {10, QStringLiteral("-5"), nullptr, "150"},
        {10, QStringLiteral("abc"), nullptr, "150"},
        {10, QStringLiteral("10"), nullptr, "     135,00"},
        {0, QStringLiteral("99,90"), nullptr, "      99,90"},
    };
    for (const auto& c : casos) {
        // Each case works on a copy, so the adjustments do not stack.
        ListaExames x = l;
        sessao().descontomax = c.maximo;
        const auto a = x.ajusta(2, QStringLiteral("000003"), dmy(dia), QStringLiteral("MARIA"),
                                QStringLiteral("CORTESIA"), responde(c.resposta));
        EXPECT_EQ(a.falha ? a.falha->mensagem : QString(), c.falha ? QString::fromUtf8(c.falha) : QString());
        EXPECT_EQ(x.linhas().at(2)[VALOR], QString::fromLatin1(c.valor));
        // feito is true only when the row's value really changed and nothing was refused.
        EXPECT_EQ(a.feito, !a.falha && x.linhas().at(2)[VALOR] != QLatin1String("150"));
    }
    // A zero price may be raised when no maximum is set.
    sessao().descontomax = 0;
    ListaExames x = l;
    auto a = x.ajusta(0, QStringLiteral("000003"), dmy(dia), QStringLiteral("MARIA"), QStringLiteral("X"),
                      responde(QStringLiteral("12,5")));
    EXPECT_TRUE(a.feito);
    // Row 0 is the group's 0903. With no maximum its value is set straight to 12,5.
    EXPECT_EQ(valorde(x.linhas().at(0)[VALOR]), *Decimal::parse(QStringLiteral("12.5")));
    // The audit text records the original as 0 for this group row, which has no real value, then
    // the new value and the reason "X".
    EXPECT_TRUE(a.auditoria.startsWith(QStringLiteral("requisicao: 000003 dt: ") + dmy(dia) +
                                       QStringLiteral(" exm: 0903 MARIAvl orig: 0 vl atual 12,5 X")));
    // Refusals before any question.
    EXPECT_EQ(x.ajusta(0, {}, {}, {}, QString(), responde(QStringLiteral("1"))).falha->mensagem,
              QStringLiteral("Informe o motivo do ajuste no campo observações "));
    sessao().usadm = QStringLiteral("N");
    EXPECT_EQ(x.ajusta(0, {}, {}, {}, QStringLiteral("X"), responde(QStringLiteral("1"))).falha->mensagem,
              QStringLiteral("Para ajuste no preço, deverá ser por intermédio do administrador"));
}

TEST_F(Requisicoes, SaveChecksStopInTheirOrder)
{
    // Each case changes one field of an otherwise valid requisition; the order shows where several
    // are broken at once below.
    const struct {
        std::function<void(Requisicao&)> muda;
        const char* mensagem;
    } casos[] = {
        {[](Requisicao& r) { r.atclinico.clear(); }, "Informe se Gera atendimento clínico !"},
        {[](Requisicao& r) { r.lista.limpa(); }, "Falta informar os Exames !"},
        {[](Requisicao& r) { r.nome.clear(); }, "Informe o Nome do Paciente !"},
        {[](Requisicao& r) { r.dtnas = QDate(); }, "Informe a data de nascimento !"},
        {[](Requisicao& r) { r.data = QDate(); }, "Informe a data  !"},
        {[](Requisicao& r) { r.hora = QTime(); }, "Informe a hora !"},
        {[](Requisicao& r) { r.medico.clear(); }, "Informe o Médico !"},
        {[](Requisicao& r) { r.sexo.clear(); }, "Informe o Sexo !"},
        {[](Requisicao& r) { r.conv.clear(); }, "Informe o Convenio !"},
        {[](Requisicao& r) { r.end.clear(); }, "Informe o Endereço !"},
        {[](Requisicao& r) { r.ccusto.clear(); }, "Informe o Centro de Custo !"},
        {[](Requisicao& r) { r.postocoleta.clear(); }, "Informe o Posto de Coleta !"},
        {[](Requisicao& r) { r.nomeconv = QStringLiteral("SUS MUNICIPAL"); }, "Informe o CNS"},
        {[](Requisicao& r) {
             r.nomeconv = QStringLiteral("SUS MUNICIPAL");
             r.cns = QStringLiteral("123");
             r.mae.clear();
         },
         "Informe o nome da mãe"},
    };
    QString anterior;
    for (const auto& c : casos) {
        Requisicao r = requisicao(QStringLiteral("000003"));
        r.lista.adiciona(entrada("0901"), cv, QString());
        // Every earlier check is broken too, to show the order.
        c.muda(r);
        QStringList avisos;
        const auto f = verifica(r, cv, avisos);
        ASSERT_TRUE(f) << c.mensagem;
        EXPECT_EQ(f->mensagem, QString::fromUtf8(c.mensagem));
    }
    Requisicao r = requisicao(QStringLiteral("000003"));
    r.lista.adiciona(entrada("0901"), cv, QString());
    // With two fields broken, the clinical-attendance check comes before the patient's name.
    r.atclinico.clear();
    r.nome.clear();
    QStringList avisos;
    EXPECT_EQ(verifica(r, cv, avisos)->mensagem, QStringLiteral("Informe se Gera atendimento clínico !"));
    // The loyalty-card insurer without a CNS is noted and the save goes on; empty contacts become 0.
    sessao().prm02 = QStringLiteral("03");
    r = requisicao(QStringLiteral("000003"));
    r.lista.adiciona(entrada("0901"), cv, QString());
    avisos.clear();
    EXPECT_FALSE(verifica(r, cv, avisos));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("CNS obrigatório")});
    EXPECT_EQ(r.contato, QStringLiteral("0"));
    EXPECT_EQ(r.parceria, QStringLiteral("0"));
}

TEST_F(Requisicoes, ANewPatientsRequisitionWritesEveryRowAndTheVisitFollowsTheListNotTheLastAdd)
{
    Requisicao r = requisicao(QString());
    // Consultation first, then an exam: the flag is empty at the save, yet the list holds a consultation.
    r.lista.adiciona(entrada("0001"), cv, QString());
    Entrada e = entrada("0901");
    e.medicoreq = QStringLiteral("0002");
    r.lista.adiciona(e, cv, QString());
    r.lista.adiciona(entrada("0903"), cv, QString());
    ASSERT_EQ(r.lista.flag(), QString());
    QStringList avisos;
    ASSERT_FALSE(verifica(r, cv, avisos));
    const int auditorias = conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'INC. REQUISICAO'"));
    // grava returns a refusal or nothing. On success it fills numero, the new patient's codigosave
    // and the visit count.
    ASSERT_FALSE(grava(DM().bdqhm(), r, *cv, hoje));

    ASSERT_EQ(r.numero.size(), 6);
    ASSERT_EQ(r.codigosave.size(), 6);
    const QVariantMap pac = linha(QStringLiteral("select * from cdpac where pc_mat = :m"), {{"m", r.codigosave}});
    EXPECT_EQ(pac.value("pc_nome").toString(), QStringLiteral("MARIA DAS DORES"));
    EXPECT_EQ(pac.value("pc_dtnas").toDate(), QDate(1980, 5, 10));
    // A new patient is registered and moved today by the clock, not on dia.
    EXPECT_EQ(pac.value("pc_dtcad").toDate(), QDate::currentDate());
    EXPECT_EQ(pac.value("pc_ultmov").toDate(), QDate::currentDate());
    EXPECT_EQ(pac.value("pc_usuario").toString(), QStringLiteral("REC"));
    EXPECT_TRUE(pac.value("pc_loctrab").toString().isEmpty());
    EXPECT_EQ(pac.value("pc_conv").toString(), QStringLiteral("03"));

    const QVariantMap rq = linha(QStringLiteral("select * from cdrequisicao where rq_codigo = :n"), {{"n", r.numero}});
    EXPECT_EQ(rq.value("rq_mat").toString(), r.codigosave);
    EXPECT_EQ(rq.value("rq_data").toDate(), dia);
    EXPECT_EQ(rq.value("rq_dtentrega").toDate(), dia.addDays(1));
    // The requisition's value is the sum of its rows: the consultation's 150 and the two exams'
    // zero rows.
    EXPECT_DOUBLE_EQ(rq.value("rq_valor").toDouble(), 150);
    EXPECT_EQ(rq.value("rq_usuario").toString(), QStringLiteral("REC"));
    EXPECT_EQ(rq.value("rq_contato").toInt(), 0);
    EXPECT_TRUE(rq.value("rq_dtvalidconv").isNull());
    // An absent rule date is stored as the empty-date text, while the insurer validity date is
    // stored as null.
    EXPECT_EQ(rq.value("rq_ultregra").toString(), text::kEmptyDate);
    EXPECT_EQ(rq.value("rq_tiss_tpatend").toString(), QStringLiteral("05"));
    EXPECT_EQ(conta(QStringLiteral(
                        "select count(*) from cAdaudit where aud_tipo = 'INC. REQUISICAO' and aud_acao = :a"),
                    {{"a", QStringLiteral("Req: ") + r.numero + QLatin1Char(' ') + dmy(dia) + " MARIA DAS DORES"}}),
              1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'INC. REQUISICAO'")),
              auditorias + 1);

    // Ordering by mex_registro gives the rows in list order.
    const QList<QVariantMap> mex =
        db::rows(DM().bdqhm(), QStringLiteral("select * from cdmvmex where mex_requisicao = :n order by mex_registro"),
                 {{"n", r.numero}});
    ASSERT_EQ(mex.size(), 3);
    EXPECT_EQ(mex.at(0).value("mex_exame").toString(), QStringLiteral("0001"));
    EXPECT_EQ(mex.at(0).value("mex_cr").toString(), QStringLiteral("C"));
    EXPECT_EQ(mex.at(1).value("mex_exame").toString(), QStringLiteral("0901"));
    EXPECT_EQ(mex.at(1).value("mex_cr").toString(), QStringLiteral("E"));
    // The request physician 0002 given for 0901 becomes its report physician; 0903, which has
    // none, leaves the physician and share columns null.
    EXPECT_EQ(mex.at(1).value("mex_medicolaudo").toString(), QStringLiteral("0002"));
    EXPECT_EQ(mex.at(2).value("mex_exame").toString(), QStringLiteral("0903"));
    EXPECT_TRUE(mex.at(2).value("mex_medicolaudo").isNull());
    EXPECT_TRUE(mex.at(2).value("mex_partemedica").isNull());
    EXPECT_TRUE(mex.at(2).value("mex_percmedica").isNull());
    for (const auto& m : mex) {
        EXPECT_EQ(m.value("mex_mat").toString(), r.codigosave);
        EXPECT_EQ(m.value("mex_data").toDate(), dia);
        EXPECT_EQ(m.value("mex_dtentrega").toDate(), dia.addDays(1));
        EXPECT_DOUBLE_EQ(m.value("mex_qtde").toDouble(), 1);
        EXPECT_TRUE(m.value("mex_vloriginal").isNull());
        EXPECT_TRUE(m.value("mex_pront").isNull());
        EXPECT_TRUE(m.value("mex_cobconv").isNull());
        EXPECT_EQ(m.value("mex_ccusto").toString(), QStringLiteral("02"));
    }
    const QList<QVariantMap> hp =
        db::rows(DM().bdqhm(), QStringLiteral("select * from cdhistp where hp_requisicao = :n"), {{"n", r.numero}});
    ASSERT_EQ(hp.size(), 1);
    EXPECT_EQ(r.visitas, 1);
    // The single visit shares its registro with the consultation's line.
    EXPECT_EQ(hp.at(0).value("hp_registro").toInt(), mex.at(0).value("mex_registro").toInt());
    EXPECT_EQ(hp.at(0).value("hp_descricao").toString(), QStringLiteral("CONSULTA EM CON Req.: ") + r.numero);
    EXPECT_EQ(hp.at(0).value("hp_status_atend").toString(), QStringLiteral("2"));
    EXPECT_EQ(hp.at(0).value("hp_proced").toString(), QStringLiteral("0001"));
    EXPECT_EQ(hp.at(0).value("hp_dtconsulta").toDate(), dia);

    // Without a consultation code no visit is written.
    Requisicao s = requisicao(QStringLiteral("000003"));
    s.lista.adiciona(entrada("0901"), cv, QString());
    ASSERT_FALSE(grava(DM().bdqhm(), s, *cv, hoje));
    EXPECT_EQ(s.visitas, 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdhistp where hp_requisicao = :n"), {{"n", s.numero}}), 0);
}

TEST_F(Requisicoes, AKnownPatientKeepsTheColumnsThisWindowHasNoFieldFor)
{
    // Columns that the requisition has no field for, set before the save.
    executa(QStringLiteral("update cdpac set pc_loctrab = 'FABRICA', pc_conjuge = 'JOSE', pc_cdcidade = '2211001', "
                           "pc_validconv = :v where pc_mat = '000003'"),
            {{"v", QDate(2030, 1, 31)}});
    const QDate dtcad = valor(QStringLiteral("select pc_dtcad from cdpac where pc_mat = '000003'")).toDate();
    Requisicao r = requisicao(QStringLiteral("000003"));
    r.lista.adiciona(entrada("0901"), cv, QString());
    ASSERT_FALSE(grava(DM().bdqhm(), r, *cv, hoje));
    const QVariantMap pac = linha(QStringLiteral("select * from cdpac where pc_mat = '000003'"));
    EXPECT_EQ(pac.value("pc_loctrab").toString(), QStringLiteral("FABRICA"));
    EXPECT_EQ(pac.value("pc_conjuge").toString(), QStringLiteral("JOSE"));
    EXPECT_EQ(pac.value("pc_cdcidade").toString(), QStringLiteral("2211001"));
    EXPECT_EQ(pac.value("pc_validconv").toDate(), QDate(2030, 1, 31));
    // The registration date stays the same, while the last-movement date becomes dia.
    EXPECT_EQ(pac.value("pc_dtcad").toDate(), dtcad);
    EXPECT_EQ(pac.value("pc_ultmov").toDate(), dia);
    EXPECT_EQ(pac.value("pc_nome").toString(), QStringLiteral("MARIA DAS DORES"));
}

TEST_F(Requisicoes, SharesAndCommissionsAreExactAndRoundedOnceWhereStored)
{
    // Doctor 0002's share rows in code order.
    executa(QStringLiteral("insert into cdpercprodmedico values (20, '0002', 'C', 'BIO', 30, '')"));
    executa(QStringLiteral("insert into cdpercprodmedico values (10, '0002', 'T', '', 12.5, '')"));
    executa(QStringLiteral("insert into cdpercprodmedico values (5, '0003', 'P', '', 50, '')"));
    executa(QStringLiteral("insert into cdpercprodmedico values (6, '0003', 'T', 'RX', 12, 'V')"));
    executa(QStringLiteral("insert into cdpercprodmedico values (7, '0003', 'T', '', 20, '')"));
    executa(
        QStringLiteral("insert into cdcontatos (ct_registro, ct_nome, ct_tipo, ct_tbcontato) "
                       "values (9001, 'DR INDICA', 'C', 'T91')"));
    executa(
        QStringLiteral("insert into cdcontatos (ct_registro, ct_nome, ct_tipo, ct_tbparceria) "
                       "values (9002, 'LAB PARCEIRO', 'P', 'T92')"));
    executa(
        QStringLiteral("insert into cdtabrefpc (tbrfpc_tabela, tbrfpc_exame, tbrfpc_valor, tbrfpc_classif) "
                       "values ('T91', '0903', 10, 'PERC')"));
    executa(
        QStringLiteral("insert into cdtabrefpc (tbrfpc_tabela, tbrfpc_exame, tbrfpc_valor) "
                       "values ('T92', '0903', 4.35)"));
    // As an admin with no maximum, the callback's answer becomes the row's value as typed.
    sessao().usadm = QStringLiteral("S");
    sessao().descontomax = 0;
    const struct {
        const char* exame;
        const char* medico;
        const char* valor;  // typed as the adjusted value
        std::optional<double> parte, perc;
        double contato, parceria;
    } casos[] = {
        // "T" row of the lower code comes first, though the later "C" row has the exam's classification.
        {"0901", "0002", "0,30", 0.04, 12.5, 0, 0},       // 0,0375 -> 0,04
        {"0902", "0003", "1000", 12, 12, 0, 0},           // "V": the amount, whatever the value
        {"0903", "0003", "33,35", 6.67, 20, 3.34, 4.35},  // 10 % of 33,35 = 3,335 -> 3,34
        {"0904", "", "0,10", std::nullopt, std::nullopt, 0, 0},
    };
    Requisicao r = requisicao(QStringLiteral("000003"));
    r.contato = QStringLiteral("9001");
    r.parceria = QStringLiteral("9002");
    for (const auto& c : casos) {
        Entrada e = entrada(c.exame);
        e.medicoreq = QString::fromLatin1(c.medico);
        ASSERT_FALSE(r.lista.adiciona(e, cv, QString()).falha);
        // Adjusts the row just added, which is always the last one.
        const auto a = r.lista.ajusta(r.lista.quantidade() - 1, r.codigo, dmy(r.data), r.nome, QStringLiteral("AJ"),
                                      [&](const QString&, const QString&, const QString&) {
                                          return std::optional<QString>(QString::fromLatin1(c.valor));
                                      });
        ASSERT_TRUE(a.feito);
    }
    ASSERT_FALSE(grava(DM().bdqhm(), r, *cv, hoje));
    const QList<QVariantMap> mex =
        db::rows(DM().bdqhm(), QStringLiteral("select * from cdmvmex where mex_requisicao = :n order by mex_registro"),
                 {{"n", r.numero}});
    ASSERT_EQ(mex.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const auto& c = casos[i];
        const auto& m = mex.at(i);
        EXPECT_EQ(m.value("mex_exame").toString(), QString::fromLatin1(c.exame));
        EXPECT_EQ(m.value("mex_partemedica").isNull(), !c.parte) << c.exame;
        if (c.parte) {
            EXPECT_DOUBLE_EQ(m.value("mex_partemedica").toDouble(), *c.parte) << c.exame;
            EXPECT_DOUBLE_EQ(m.value("mex_percmedica").toDouble(), *c.perc) << c.exame;
        }
        EXPECT_DOUBLE_EQ(m.value("mex_vlcontato").toDouble(), c.contato) << c.exame;
        EXPECT_DOUBLE_EQ(m.value("mex_vlparceria").toDouble(), c.parceria) << c.exame;
        EXPECT_EQ(m.value("mex_contato").toInt(), 9001);
        EXPECT_EQ(m.value("mex_parceria").toInt(), 9002);
    }
    // 0,30 + 1000 + 33,35 + 0,10: a sum binary floats get wrong is stored as the exact total.
    EXPECT_EQ(r.lista.total(), *Decimal::parse(QStringLiteral("1033.75")));
    EXPECT_DOUBLE_EQ(
        valor(QStringLiteral("select rq_valor from cdrequisicao where rq_codigo = :n"), {{"n", r.numero}}).toDouble(),
        1033.75);
}

TEST_F(Requisicoes, AFaultAtTheThirdLineWritesNothingAndKeepsTheEntry)
{
    Requisicao r = requisicao(QString());
    for (const char* ex : {"0901", "0902", "0903"})
        r.lista.adiciona(entrada(ex), cv, QString());
    const int antes = requisicoes(), linhas = linhasfat();
    const int pacientes = conta(QStringLiteral("select count(*) from cdpac"));
    // The hook receives each line's index before the line is written. Throwing at index 2, the
    // third line, stops the save part-way through.
    EXPECT_THROW(grava(DM().bdqhm(), r, *cv, hoje,
                       [](int n) {
                           if (n == 2)
                               throw db::DbError(QStringLiteral("falha injetada"));
                       }),
                 db::DbError);
    // No requisition, line or patient is left, so the patient insert made before the lines was
    // undone too.
    EXPECT_EQ(requisicoes(), antes);
    EXPECT_EQ(linhasfat(), linhas);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpac")), pacientes);
    // The entry keeps its rows and fields, so the desk can try the save again.
    EXPECT_EQ(r.lista.quantidade(), 3);
    EXPECT_EQ(r.nome, QStringLiteral("MARIA DAS DORES"));
}

TEST_F(Requisicoes, AConsultationCodeIsAWholeCodeOfTheList)
{
    const struct {
        const char* prm03;
        const char* codigo;
        bool consulta;
    } casos[] = {
        {"0001,0002", "0001", true}, {"0001,0002", "0002", true},  {"0001,0002", "1", false},
        {"0001,0002", "001", false}, {"0001,0002", "1,00", false}, {"00010002", "0002", true},
        {"00010002", "0100", false}, {"0001 0002", "0002", true},  {"0001", "", false},
    };
    for (const auto& c : casos) {
        sessao().prm03 = QString::fromLatin1(c.prm03);
        EXPECT_EQ(ehconsulta(QString::fromLatin1(c.codigo)), c.consulta) << c.prm03 << " " << c.codigo;
    }
    // An exam whose code lies inside the list is an exam: no visit, kind "E".
    sessao().prm03 = QStringLiteral("00010002");
    executa(QStringLiteral("insert into cdexame (ex_codigo, ex_nome) values ('0100', 'TESTE MEIO')"));
    Requisicao r = requisicao(QStringLiteral("000003"));
    // 0100 appears inside the run of codes but is not one of its entries, so it is added as an
    // exam.
    ASSERT_FALSE(r.lista.adiciona(entrada("0100"), cv, QString()).falha);
    EXPECT_EQ(r.lista.flag(), QString());
    ASSERT_FALSE(grava(DM().bdqhm(), r, *cv, hoje));
    EXPECT_EQ(r.visitas, 0);
    EXPECT_EQ(
        valor(QStringLiteral("select mex_cr from cdmvmex where mex_requisicao = :n"), {{"n", r.numero}}).toString(),
        QStringLiteral("E"));
}

// The typed dates and times are read once where the window hands them over.
TEST_F(Requisicoes, TypedDatesAndTimesAreReadOnceAndAnImpossibleOneIsRefused)
{
    // The fields are, in order: date, time, birth date, delivery date, delivery time, insurer
    // validity, rule date and collection date. An empty date and a mask with a partly typed year
    // both read as no date.
    const DatasDigitadas boas{dmy(dia),
                              QStringLiteral("09:30"),
                              QStringLiteral("10/05/1980"),
                              dmy(dia.addDays(1)),
                              QStringLiteral("10:00"),
                              text::kEmptyDate,
                              QStringLiteral("01/02/2020"),
                              QStringLiteral("  /  /20  ")};
    Requisicao r;
    ASSERT_FALSE(ledatas(boas, r));
    EXPECT_EQ(r.data, dia);
    EXPECT_EQ(r.hora, QTime(9, 30));
    EXPECT_EQ(r.dtnas, QDate(1980, 5, 10));
    EXPECT_EQ(r.hrentrega, QTime(10, 0));
    EXPECT_FALSE(r.dtvalidconv.isValid());
    EXPECT_EQ(r.regra, QDate(2020, 2, 1));
    EXPECT_FALSE(r.colheita.isValid()) << "an unfinished year is a blank field";
    const struct {
        std::function<void(DatasDigitadas&)> muda;
        const char* mensagem;
        const char* campo;
    } casos[] = {
        {[](DatasDigitadas& d) { d.dtnas = QStringLiteral("31/02/2000"); }, "Data de nascimento Inválida !",
         "ed_dtnas"},
        {[](DatasDigitadas& d) { d.data = QStringLiteral("31/02/2099"); }, "Data Inválida !", "ed_data"},
        {[](DatasDigitadas& d) { d.hora = QStringLiteral("25:61"); }, "Hora Inválida !", "ed_hora"},
        {[](DatasDigitadas& d) { d.dtentrega = QStringLiteral("32/01/2099"); }, "Data de entrega Inválida !",
         "ed_dtentrega"},
        {[](DatasDigitadas& d) { d.hrentrega = QStringLiteral("24:00"); }, "Hora Inválida !", "ed_hrentrega"},
        {[](DatasDigitadas& d) { d.regra = QStringLiteral("31/13/2020"); }, "Data Inválida !", "ed_regra"},
        {[](DatasDigitadas& d) { d.colheita = QStringLiteral("00/01/2020"); }, "Data Inválida !", "ed_colheita"},
        {[](DatasDigitadas& d) { d.dtvalidconv = QStringLiteral("10/05/    "); }, "Data Inválida !", "ed_dtvalidconv"},
    };
    for (const auto& c : casos) {
        DatasDigitadas d = boas;
        c.muda(d);
        const auto f = ledatas(d, r);
        ASSERT_TRUE(f) << c.mensagem;
        EXPECT_EQ(f->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(f->campo, QString::fromLatin1(c.campo));
    }
}

// Called without its window, the save still refuses what the window's fields refuse, before drawing a
// number or writing anything.
TEST_F(Requisicoes, TheSaveRefusesWhatTheFieldsRefuseWhoeverCallsIt)
{
    // 9001 is a contact ("C") and 9002 a partner ("P"). Swapping them below is refused, so each
    // code must be of its own kind.
    executa(QStringLiteral("insert into cdcontatos (ct_registro, ct_nome, ct_tipo) values (9001, 'DR INDICA', 'C')"));
    executa(QStringLiteral("insert into cdcontatos (ct_registro, ct_nome, ct_tipo) values (9002, 'LAB', 'P')"));
    const struct {
        std::function<void(Requisicao&)> muda;
        const char* mensagem;
    } casos[] = {
        {[](Requisicao& r) { r.data = QDate(); }, "Informe a data  !"},
        {[](Requisicao& r) { r.dtnas = QDate(); }, "Informe a data de nascimento !"},
        {[](Requisicao& r) { r.hora = QTime(); }, "Informe a hora !"},
        {[this](Requisicao& r) { r.data = hoje.addDays(-1); }, "Data inferior a data atual !"},
        {[](Requisicao& r) { r.dtnas = r.data.addDays(1); }, "Data de Nascimento inferior a data do cadastro !"},
        {[](Requisicao& r) { r.dtentrega = r.data.addDays(-1); }, "Data de Entrega inferior a data do cadastro !"},
        {[](Requisicao& r) { r.medico = QStringLiteral("1"); }, "Médico não existe"},
        {[](Requisicao& r) { r.medico = QStringLiteral("9999"); }, "Médico não existe"},
        {[](Requisicao& r) { r.conv = QStringLiteral("3"); }, "Convênio não existe"},
        {[](Requisicao& r) { r.ccusto = QStringLiteral("2"); }, "Centro de Custo não existe"},
        {[](Requisicao& r) { r.postocoleta = QStringLiteral("1"); }, "Posto de Coleta não existe"},
        {[](Requisicao& r) { r.contato = QStringLiteral("9002"); }, "Contato não existe"},
        {[](Requisicao& r) { r.parceria = QStringLiteral("9001"); }, "Parceria não existe"},
        {[](Requisicao& r) { r.cid = QStringLiteral("Q999"); }, "Diagnóstico não existe"},
    };
    for (const auto& c : casos) {
        Requisicao r = requisicao(QString());
        ASSERT_FALSE(r.lista.adiciona(entrada("0901"), cv, QString()).falha);
        c.muda(r);
        const int antes = requisicoes(), linhas = linhasfat();
        // Read with increment 0, which draws nothing. The same read afterwards must give the same
        // value.
        const auto gerador =
            valor(QStringLiteral("select gen_id(contador_requisicao, 0) from rdb$database")).toLongLong();
        const auto f = grava(DM().bdqhm(), r, *cv, hoje);
        ASSERT_TRUE(f) << c.mensagem;
        EXPECT_EQ(f->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(requisicoes(), antes);
        EXPECT_EQ(linhasfat(), linhas);
        EXPECT_EQ(valor(QStringLiteral("select gen_id(contador_requisicao, 0) from rdb$database")).toLongLong(),
                  gerador)
            << "no number drawn";
    }
    // The list refuses an exam row that does not name the exam typed, and impossible delivery values.
    const struct {
        std::function<void(Entrada&)> muda;
        const char* mensagem;
    } recusas[] = {
        {[](Entrada& e) { e.ex.reset(); }, "Exame não existe"},
        {[](Entrada& e) { e.exame = QStringLiteral("0902"); }, "Exame não existe"},
        {[](Entrada& e) { e.dtentrega = QStringLiteral("31/02/2099"); }, "Data de entrega Inválida !"},
        {[](Entrada& e) { e.hrentrega = QStringLiteral("25:61"); }, "Hora Inválida !"},
    };
    ListaExames l;
    for (const auto& c : recusas) {
        Entrada e = entrada("0901");
        c.muda(e);
        const auto r = l.adiciona(e, cv, QString());
        ASSERT_TRUE(r.falha) << c.mensagem;
        EXPECT_EQ(r.falha->mensagem, QString::fromUtf8(c.mensagem));
    }
    EXPECT_EQ(l.quantidade(), 0);
    // Catalogue prices are whole cents in the row and in what the save writes.
    executa(
        QStringLiteral("update cdtabrefpc set tbrfpc_valor = 0.335 where tbrfpc_tabela = 'T90' and "
                       "tbrfpc_exame = '0903'"));
    executa(QStringLiteral("update cdconv set cv_valor = 66.666 where cv_codigo = '03'"));
    cv = leconvenio(DM().bdqhm(), QStringLiteral("03"));
    {
        Requisicao q = requisicao(QStringLiteral("000003"));
        Entrada g = entrada("");
        g.grupo = QStringLiteral("901");
        ASSERT_FALSE(q.lista.adicionagrupo(DM().bdqhm(), g, cv));
        ASSERT_FALSE(q.lista.adiciona(entrada("0001"), cv, QString()).falha);
        EXPECT_EQ(q.lista.linhas().at(2)[VALOR], QStringLiteral("66,67"));
        ASSERT_FALSE(grava(DM().bdqhm(), q, *cv, hoje));
        const QList<QVariantMap> mex =
            db::rows(DM().bdqhm(),
                     QStringLiteral("select mex_valor from cdmvmex where mex_requisicao = :n order by "
                                    "mex_registro"),
                     {{"n", q.numero}});
        ASSERT_EQ(mex.size(), 3);
        EXPECT_DOUBLE_EQ(mex.at(0).value("mex_valor").toDouble(), 0.34);
        EXPECT_DOUBLE_EQ(mex.at(2).value("mex_valor").toDouble(), 66.67);
        // The stored total is 0,34 + 0,10 + 66,67 = 67,11, the sum of the rounded rows.
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("select rq_valor from cdrequisicao where rq_codigo = :n"),
                               {{"n", q.numero}})
                             .toDouble(),
                         67.11);
    }
    // A code typed short names the exam it was read as, and the row takes the exam's name, not what
    // the label beside the field shows.
    Entrada e = entrada("0901");
    // The short code "901" is read as 0901, and the label text is ignored in favour of the exam's
    // own name.
    e.exame = QStringLiteral("901");
    e.nomeexame = QStringLiteral("Exame não existe");
    ASSERT_FALSE(l.adiciona(e, cv, QString()).falha);
    EXPECT_EQ(l.linhas().at(0)[COD], QStringLiteral("0901"));
    EXPECT_EQ(l.linhas().at(0)[NOME], QStringLiteral("TESTE A"));
}
