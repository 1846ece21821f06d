// The stay record's rules without windows: bed descriptions and route-log texts, the bed check per
// state, the required fields in order, and the admission save with what it writes.
#include "comum.h"
#include "inpatients/regras/ocupacaoleito.h"
#include "platform/text/dates.h"

using namespace internacao_teste;

namespace {

// A complete admission that saves as it stands: admission today, insurer validity 100 days ahead,
// bed 001, procedures 0004 and 0005, and a deposit with a comma decimal. Tests change one field of
// a copy to reach a single refusal or outcome.
Internacao nova()
{
    Internacao i;
    i.pc_nome = QStringLiteral("MARCIA DE OLIVEIRA");
    i.pc_end = QStringLiteral("RUA DAS FLORES, 10");
    i.pc_bairro = QStringLiteral("CENTRO");
    i.pc_cidade = QStringLiteral("CAMPINAS");
    i.pc_uf = QStringLiteral("SP");
    i.pc_cep = QStringLiteral("13010000");
    i.pc_ecivil = QStringLiteral("C");
    i.pc_sexo = QStringLiteral("F");
    i.pc_nat = QStringLiteral("SP");
    i.pc_cor = QStringLiteral("PARDA");
    i.pc_prof = QStringLiteral("PROFESSORA");
    // A phone with words after it; NewPatientAdmittedWritesEveryColumn expects it stored exactly
    // as given.
    i.pc_fone = QStringLiteral("(19)3333-4444 RAMAL 12 RECADO");
    i.pc_loctrab = QStringLiteral("ESCOLA ESTADUAL");
    i.pc_ident = QStringLiteral("112233");
    i.pc_cpf = QStringLiteral("39481726509");
    i.pc_email = QStringLiteral("marcia@email.com.br");
    i.pc_resp = QStringLiteral("JOAO DE OLIVEIRA");
    i.pc_pai = QStringLiteral("PEDRO DE OLIVEIRA");
    // Sixty characters long; RegisteredPatientIsUpdatedNeverInserted expects all of them kept.
    i.pc_mae = QStringLiteral("ROSA MARIA DE OLIVEIRA DOS SANTOS PEREIRA DA SILVA ALBUQUERQ");
    i.pc_medpac = QStringLiteral("DR. CLAUDIO");
    i.pc_medico = QStringLiteral("0001");
    i.pc_conv = QStringLiteral("02");
    i.pc_matconv = QStringLiteral("998877");
    i.pc_plconv = QStringLiteral("OURO");
    i.pc_dtnas = QStringLiteral("10/05/1975");
    // The validity as date text, 100 days after hoje(); it is read back from cdpac as a date.
    i.pc_validconv = text::dateText(hoje().addDays(100));
    i.pc_segurad = QStringLiteral("MARCIA DE OLIVEIRA");
    i.pc_condpc = QStringLiteral("2");
    i.pc_guia = QStringLiteral("123456");
    i.pc_autorizacao = QStringLiteral("AUT99");
    i.pc_escola = QStringLiteral("3");
    i.pc_ccusto = QStringLiteral("03");
    i.pc_acomod = QStringLiteral("001");
    i.pc_dtadm = text::dateText(hoje());
    i.pc_hradm = QStringLiteral("10:30");
    i.pc_proced = QStringLiteral("0004");
    i.pc_proced2 = QStringLiteral("0005");
    // Comma decimal form, expected back as the number 1500.5.
    i.pc_vlcaucao = QStringLiteral("1500,50");
    // Two lines joined by \n; the same text, line break included, is expected in cdprt.
    i.pc_texto = QStringLiteral("Fator RH: A+\nPrincipais Queixas: febre");
    return i;
}

// Reads a generator with a step of 0. The tests take the result as the last number handed out, so
// the next stay or patient gets this plus one.
qlonglong gerador(const char* nome) { return DM().gerador(QString::fromLatin1(nome), 0); }

}  // namespace

// The admission form uses No: and Lt:, the transfer form No.: and Lto:. The cases with an empty
// number or bed pin the spacing each form leaves. The transfer form drops Lto: when the bed is
// empty, and the admission form keeps a trailing space after No: 07.
TEST(Acomodacoes, DescriptionsInBothForms)
{
    const struct {
        const char *nome, *numero, *leito, *admissao, *transferencia;
    } casos[] = {
        {"APARTAMENTO 2", "12", "01", "APARTAMENTO 2 No: 12 Lt: 01", "APARTAMENTO 2 No.: 12 Lto: 01"},
        {" SUITE ", "", "", "SUITE   ", "SUITE "},
        {"ENFERMARIA", "", "03", "ENFERMARIA   Lt: 03", "ENFERMARIA  Lto: 03"},
        {"ENFERMARIA", "07", "", "ENFERMARIA No: 07 ", "ENFERMARIA No.: 07"},
    };
    for (const auto& c : casos) {
        Acomodacao a;
        a.lt_nome = QString::fromLatin1(c.nome);
        a.lt_numero = QString::fromLatin1(c.numero);
        a.lt_leito = QString::fromLatin1(c.leito);
        // The patient name goes in the stream so a failing case can be told apart.
        EXPECT_EQ(descricaoadmissao(a), QString::fromLatin1(c.admissao)) << c.nome;
        EXPECT_EQ(descricaotransferencia(a), QString::fromLatin1(c.transferencia)) << c.nome;
    }
}

TEST(Acomodacoes, RouteLogAndAuditTexts)
{
    Acomodacao longa;
    longa.lt_nome = QStringLiteral("APARTAMENTO EXECUTIVO DO ANEXO");
    longa.lt_numero = QStringLiteral("12");
    longa.lt_leito = QStringLiteral("01");
    // 19 + 45 characters: cut to the 60 of the column instead of failing the admission.
    EXPECT_EQ(percursoadmissao(longa), QStringLiteral("Admissão no leito: APARTAMENTO EXECUTIVO DO ANEXO No: 12 Lt:"));
    // The length is checked apart from the text, so a cut at any other width fails even if the
    // prefix matches.
    EXPECT_EQ(percursoadmissao(longa).size(), 60);
    // The transfer text is 60 characters: 'Transf. de: ' (12) + '001 ' (4) + 18 + ' p/ ' (4) +
    // '002 ' (4) + 18. Each description is cut to its first 18 characters, so APARTAMENTO 101 No:
    // 01 Lt: 01 becomes APARTAMENTO 101 No.
    EXPECT_EQ(percursotransferencia(QStringLiteral("001"), QStringLiteral("APARTAMENTO 101 No: 01 Lt: 01"),
                                    QStringLiteral("002"), QStringLiteral("ENFERMARIA 201 LEITO 1")),
              QStringLiteral("Transf. de: 001 APARTAMENTO 101 No p/ 002 ENFERMARIA 201 LEI"));
    EXPECT_EQ(percursosaida(QStringLiteral("ALTA MELHORADO")),
              QStringLiteral("Paciente saiu do hospital. ALTA MELHORADO"));
    // Date, time and document are joined as given, with no reformatting.
    EXPECT_EQ(percursoobito(QStringLiteral("01/12/2026"), QStringLiteral("10:00"), QStringLiteral("DO123")),
              QStringLiteral("Paciente faleceu dt do obito 01/12/2026 10:00 doc: DO123"));
    // The patient name is cut to its first 25 characters here, to 15 in the stay audit and to 20
    // in the exit audit, a trailing space included.
    EXPECT_EQ(auditoriaincpac(QStringLiteral("000013"), QStringLiteral("MARCIA DE OLIVEIRA SANTOS PEREIRA")),
              QStringLiteral("pac: 000013 MARCIA DE OLIVEIRA SANTOS"));
    EXPECT_EQ(auditoriaincpront(QStringLiteral("0000011"), QStringLiteral("14/06/2021"), QStringLiteral("10:30"),
                                QStringLiteral("MARCIA DE OLIVEIRA"), QStringLiteral("000013")),
              QStringLiteral("prt: 0000011 Adm: 14/06/2021 10:30 MARCIA DE OLIVE Pc.assoc: 000013"));
    // The current bed code and its description are joined with no space, and the description is
    // cut to 25 characters, APARTAMENTO 103 No: 05 Lt. The new bed's description is kept whole.
    EXPECT_EQ(auditoriatransferencia(QStringLiteral("0000004"), QStringLiteral("01/12/2026"), QStringLiteral("14:00"),
                                     QStringLiteral("005"), QStringLiteral("APARTAMENTO 103 No: 05 Lt: 01"),
                                     QStringLiteral("001"), QStringLiteral("APARTAMENTO 101")),
              QStringLiteral("prt: 0000004 adm: 01/12/2026 14:00 ac.atual: 005APARTAMENTO 103 No: 05 Lt nova: 001 "
                             "APARTAMENTO 101"));
    EXPECT_EQ(auditoriasaida(QStringLiteral("0000004"), QStringLiteral("14/06/2021"), QStringLiteral("11:00"),
                             QStringLiteral("JOSE CARLOS PEREIRA DA SILVA")),
              QStringLiteral("prt: 0000004 Dt.saida: 14/06/2021 11:00 JOSE CARLOS PEREIRA "));
}

// Only O and M refuse. A and R pass with a warning, and V, an empty state and the unknown X pass
// with no message.
TEST(Acomodacoes, StateSeenByAnAdmission)
{
    const struct {
        const char* estado;
        const char* mensagem;
        bool recusa;
    } casos[] = {
        {"V", "", false},
        {"", "", false},
        {"O", "Esta acomodação está Ocupada !", true},
        {"M", "Esta acomodação está em manutenção !", true},
        {"A", "Esta acomodação está sendo abastecida, não impede internação !", false},
        {"R", "Esta acomodação está Reservada, não impede internação !", false},
        {"X", "", false},
    };
    for (const auto& c : casos) {
        const EstadoAdmissao e = estadoparaadmissao(QString::fromLatin1(c.estado));
        EXPECT_EQ(e.mensagem, QString::fromUtf8(c.mensagem)) << c.estado;
        EXPECT_EQ(e.recusa, c.recusa) << c.estado;
    }
}

// Each bed is tried inside a transaction that is rolled back, so one case's occupation never
// carries into the next.
TEST_F(Internacoes, OccupyingABedPerState)
{
    // 001 V, 004 empty, 005 O, 006 M, 007 A, 008 R, 010 V with no active flag; 003 with a null state.
    executa(QStringLiteral("update cdacomd set lt_estado = null where lt_codigo = '003'"));
    const struct {
        const char* lt;
        const char* recusa;
    } casos[] = {
        {"001", ""},
        {"003", ""},
        {"004", ""},
        {"005", "Esta acomodação está Ocupada !"},
        {"006", "Esta acomodação está em manutenção !"},
        {"007", ""},
        {"008", ""},
        {"010", ""},
    };
    for (const auto& c : casos) {
        const QString lt = QString::fromLatin1(c.lt);
        // The row before the call, compared after it when the bed is refused.
        const QVariantMap antes = linha(QStringLiteral("select lt_estado, lt_pront from cdacomd where lt_codigo = :l"),
                                        {{QStringLiteral("l"), lt}});
        db::Transaction t(DM().bdqhm());
        EXPECT_EQ(ocupaacomodacao(lt, QStringLiteral("0000099")), QString::fromUtf8(c.recusa)) << c.lt;
        const QVariantMap depois = linha(QStringLiteral("select lt_estado, lt_pront from cdacomd where lt_codigo = :l"),
                                         {{QStringLiteral("l"), lt}});
        // An empty recusa means the bed must end occupied by stay 0000099. A refusal must leave
        // the row exactly as it was.
        if (*c.recusa)
            EXPECT_EQ(depois, antes) << c.lt;
        else
            EXPECT_EQ(depois, (QVariantMap{{QStringLiteral("lt_estado"), QStringLiteral("O")},
                                           {QStringLiteral("lt_pront"), QStringLiteral("0000099")}}))
                << c.lt;
        // Undoes the occupation, so bed 005's state stays O for the free step below.
        t.rollback();
    }
    // Outside any transaction: freeing 005 sets V and clears the stay, which the map compares with
    // a null QString.
    liberaacomodacao(QStringLiteral("005"));
    EXPECT_EQ(linha(QStringLiteral("select lt_estado, lt_pront from cdacomd where lt_codigo = '005'")),
              (QVariantMap{{QStringLiteral("lt_estado"), QStringLiteral("V")},
                           {QStringLiteral("lt_pront"), QString()}}));
}

// verificainternacao reports only the first missing field, with its message and the name of the
// control to focus.
TEST(RegrasAdmissao, RequiredFieldsInOrder)
{
    // Filling each field in turn moves the refusal to the next one.
    const struct {
        // A pointer to the Internacao member that this step fills.
        QString Internacao::*campo;
        const char* valor;
        const char* mensagem;
        const char* controle;
    } ordem[] = {
        {&Internacao::pc_nome, "ANA", "Informe o Nome do Paciente !", "ed_nome"},
        {&Internacao::pc_dtnas, "01/01/1980", "Informe a data de nascimento !", "ed_dtnas"},
        {&Internacao::pc_dtadm, "01/12/2026", "Informe a data de admissão !", "ed_data"},
        {&Internacao::pc_hradm, "10:00", "Informe a hora de admissão !", "ed_hora"},
        {&Internacao::pc_medico, "0001", "Informe o Médico !", "ed_medico"},
        {&Internacao::pc_sexo, "F", "Informe o Sexo !", "ed_sexo"},
        {&Internacao::pc_conv, "01", "Informe o Convenio !", "ed_conv"},
        {&Internacao::pc_end, "RUA A", "Informe o Endereço !", "ed_end"},
        {&Internacao::pc_acomod, "001", "Informe a Acomodação !", "ed_acomod"},
        {&Internacao::pc_ccusto, "03", "Informe o Centro de Custo !", "ed_ccusto"},
        {&Internacao::pc_uf, "SP", "Informe o Estado !", "ed_uf"},
    };
    Internacao i;
    // The empty date and time masks must count as missing, not as invalid, since the expected
    // messages ask for the value.
    i.pc_dtnas = text::kEmptyDate;
    i.pc_dtadm = text::kEmptyDate;
    i.pc_hradm = text::kEmptyTime;
    for (const auto& o : ordem) {
        const std::optional<FalhaInternacao> f = verificainternacao(i);
        // A check that passes too early would leave f empty, so the test stops before f is
        // dereferenced.
        ASSERT_TRUE(f) << o.mensagem;
        EXPECT_EQ(f->mensagem, QString::fromUtf8(o.mensagem));
        EXPECT_EQ(f->campo, QString::fromLatin1(o.controle));
        // The field is filled only after its refusal is checked, so the next pass expects the
        // following field in the list.
        i.*o.campo = QString::fromLatin1(o.valor);
    }
    // With these eleven filled, no other field is required; every other member of i is still
    // empty.
    EXPECT_FALSE(verificainternacao(i));
}

TEST_F(Internacoes, NewPatientAdmittedWritesEveryColumn)
{
    // The numbers this save should hand out are the generators' current values plus one.
    const qlonglong pront = gerador("contador_prontuario") + 1;
    const qlonglong pac = gerador("contador_paciente") + 1;
    const int auditorias = conta(QStringLiteral("cAdaudit"));
    Internacao i = nova();
    const ResultadoInternacao r = gravainternacao(i);
    ASSERT_TRUE(r.gravada()) << r.mensagem.toStdString();
    // Padded to 7 and 6 digits: a stay number 11 becomes 0000011 and a patient 13 becomes 000013.
    const QString np = QStringLiteral("%1").arg(pront, 7, 10, QLatin1Char('0'));
    const QString nm = QStringLiteral("%1").arg(pac, 6, 10, QLatin1Char('0'));
    EXPECT_EQ(r.pc_pront, np);
    EXPECT_EQ(r.pc_mat, nm);

    const QVariantMap p = linha(QStringLiteral("select * from cdpac where pc_mat = :m"), {{QStringLiteral("m"), nm}});
    // Text fields are expected as typed, and dates typed as text come back as QDate values, e.g.
    // 10/05/1975 as QDate(1975, 5, 10).
    const QVariantMap ep = {
        {QStringLiteral("pc_nome"), i.pc_nome},
        {QStringLiteral("pc_end"), i.pc_end},
        {QStringLiteral("pc_bairro"), i.pc_bairro},
        {QStringLiteral("pc_cidade"), i.pc_cidade},
        {QStringLiteral("pc_uf"), i.pc_uf},
        {QStringLiteral("pc_cep"), i.pc_cep},
        {QStringLiteral("pc_ecivil"), i.pc_ecivil},
        {QStringLiteral("pc_sexo"), i.pc_sexo},
        {QStringLiteral("pc_nat"), i.pc_nat},
        {QStringLiteral("pc_cor"), i.pc_cor},
        {QStringLiteral("pc_prof"), i.pc_prof},
        {QStringLiteral("pc_fone"), i.pc_fone},
        {QStringLiteral("pc_loctrab"), i.pc_loctrab},
        {QStringLiteral("pc_ident"), i.pc_ident},
        {QStringLiteral("pc_cpf"), i.pc_cpf},
        {QStringLiteral("pc_dtnas"), QDate(1975, 5, 10)},
        {QStringLiteral("pc_resp"), i.pc_resp},
        {QStringLiteral("pc_pai"), i.pc_pai},
        {QStringLiteral("pc_mae"), i.pc_mae},
        {QStringLiteral("pc_email"), i.pc_email},
        {QStringLiteral("pc_medpac"), i.pc_medpac},
        {QStringLiteral("pc_medico"), i.pc_medico},
        {QStringLiteral("pc_conv"), i.pc_conv},
        {QStringLiteral("pc_matconv"), i.pc_matconv},
        {QStringLiteral("pc_plconv"), i.pc_plconv},
        {QStringLiteral("pc_dtcad"), QDate::currentDate()},
        {QStringLiteral("pc_ultint"), hoje()},
        {QStringLiteral("pc_horaint"), QStringLiteral("10:30")},
        {QStringLiteral("pc_ultmov"), QDate::currentDate()},
        {QStringLiteral("pc_validconv"), hoje().addDays(100)},
        {QStringLiteral("pc_usuario"), QStringLiteral("REC")},
    };
    // Only the listed columns are compared; other columns of the row are not checked.
    for (auto it = ep.cbegin(); it != ep.cend(); ++it)
        EXPECT_EQ(p.value(it.key()), it.value()) << it.key().toStdString();

    const QVariantMap s = linha(QStringLiteral("select * from cdprt where pc_pront = :p"), {{QStringLiteral("p"), np}});
    // cdprt is expected to carry the same patient fields as cdpac, minus the four removed below,
    // plus the stay's own columns.
    QVariantMap es = ep;
    for (const char* fora : {"pc_ultint", "pc_horaint", "pc_ultmov", "pc_validconv"})
        es.remove(QString::fromLatin1(fora));
    // pc_prevint 5 comes from procedure 0004, as ExpectedDaysComeFromTheMainProcedureSaved shows.
    // pc_leito is bed 001's admission description, the deposit 1500,50 arrives as 1500.5, and the
    // unused third and fourth procedures are null strings.
    es.insert({{QStringLiteral("pc_mat"), nm},
               {QStringLiteral("pc_pront"), np},
               {QStringLiteral("pc_proced"), QStringLiteral("0004")},
               {QStringLiteral("pc_proced2"), QStringLiteral("0005")},
               {QStringLiteral("pc_proced3"), QVariant(QMetaType(QMetaType::QString))},
               {QStringLiteral("pc_proced4"), QVariant(QMetaType(QMetaType::QString))},
               {QStringLiteral("pc_leito"), QStringLiteral("APARTAMENTO 101 No: 01 Lt: 01")},
               {QStringLiteral("pc_ccusto"), QStringLiteral("03")},
               {QStringLiteral("pc_segurad"), i.pc_segurad},
               {QStringLiteral("pc_condpc"), QStringLiteral("2")},
               {QStringLiteral("pc_guia"), QStringLiteral("123456")},
               {QStringLiteral("pc_dtadm"), hoje()},
               {QStringLiteral("pc_hradm"), QStringLiteral("10:30")},
               {QStringLiteral("pc_escola"), QStringLiteral("3")},
               {QStringLiteral("pc_prevint"), 5},
               {QStringLiteral("pc_acomod"), QStringLiteral("001")},
               {QStringLiteral("pc_dtvalidconv"), hoje().addDays(100)},
               {QStringLiteral("pc_vlcaucao"), 1500.5},
               {QStringLiteral("pc_autorizacao"), QStringLiteral("AUT99")}});
    // The message shows the stored value and its type, since a value of the wrong type, such as a
    // string for a date, also fails the comparison.
    for (auto it = es.cbegin(); it != es.cend(); ++it)
        EXPECT_EQ(s.value(it.key()), it.value())
            << it.key().toStdString() << " " << s.value(it.key()).toString().toStdString() << " "
            << s.value(it.key()).typeName();

    // pc_texto is read through its own query and compared as text, line break included.
    db::Query texto(DM().bdqhm(), QStringLiteral("select pc_texto from cdprt where pc_pront = :p"));
    texto.bind(QStringLiteral("p"), np);
    ASSERT_TRUE(texto.first());
    EXPECT_EQ(texto.str(QStringLiteral("pc_texto")), i.pc_texto);
    // The admission leaves bed 001 occupied by the new stay.
    EXPECT_EQ(linha(QStringLiteral("select lt_estado, lt_pront from cdacomd where lt_codigo = '001'")),
              (QVariantMap{{QStringLiteral("lt_estado"), QStringLiteral("O")}, {QStringLiteral("lt_pront"), np}}));
    // One route-log row for the stay: sector 001, the admission date and time, and the admission
    // description.
    EXPECT_EQ(linha(QStringLiteral("select pcpc_setor, pcpc_pront, pcpc_data, pcpc_hora, pcpc_obs, pcpc_usuario "
                                   "from cdpercusopront where pcpc_pront = :p"),
                    {{QStringLiteral("p"), np}}),
              (QVariantMap{{QStringLiteral("pcpc_setor"), QStringLiteral("001")},
                           {QStringLiteral("pcpc_pront"), np},
                           {QStringLiteral("pcpc_data"), hoje()},
                           {QStringLiteral("pcpc_hora"), QStringLiteral("10:30")},
                           {QStringLiteral("pcpc_obs"),
                            QStringLiteral("Admissão no leito: APARTAMENTO 101 No: 01 Lt: 01")},
                           {QStringLiteral("pcpc_usuario"), QStringLiteral("REC")}}));
    // The two newest audit rows, newest first. prepend turns them back into the order they were
    // written.
    db::Query a(DM().bdqhm(), QStringLiteral("select aud_usuario, aud_tipo, aud_acao, aud_hora from cAdaudit "
                                             "order by aud_registro desc rows 2"));
    a.exec();
    QStringList tipos, acoes;
    while (a.next()) {
        tipos.prepend(a.str(QStringLiteral("aud_tipo")));
        acoes.prepend(a.str(QStringLiteral("aud_acao")));
        EXPECT_EQ(a.str(QStringLiteral("aud_usuario")), QStringLiteral("REC"));
        // The time is five characters long.
        EXPECT_EQ(a.str(QStringLiteral("aud_hora")).size(), 5);
    }
    // Exactly two rows were added, INC PAC first and then INC PRONT.
    EXPECT_EQ(conta(QStringLiteral("cAdaudit")), auditorias + 2);
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("INC PAC"), QStringLiteral("INC PRONT")}));
    EXPECT_EQ(acoes, (QStringList{QStringLiteral("pac: ") + nm + QStringLiteral(" MARCIA DE OLIVEIRA"),
                                  QStringLiteral("prt: ") + np + QStringLiteral(" Adm: ") + text::dateText(hoje()) +
                                      QStringLiteral(" 10:30 MARCIA DE OLIVE Pc.assoc: ") + nm}));
}

// Admits the existing patient 000003: cdpac gets no new row, its row is updated, and only the stay
// is audited.
TEST_F(Internacoes, RegisteredPatientIsUpdatedNeverInserted)
{
    const int pacientes = conta(QStringLiteral("cdpac"));
    const int auditorias = conta(QStringLiteral("cAdaudit"));
    const QVariant validade = valor(QStringLiteral("select pc_validconv from cdpac where pc_mat = '000003'"));
    Internacao i = nova();
    i.pc_mat = QStringLiteral("000003");
    i.pc_nome = QStringLiteral("ANA BEATRIZ OLIVEIRA LIMA");
    // An empty validity mask, so the value read before the save must remain.
    i.pc_validconv = text::kEmptyDate;
    i.pc_proced = QStringLiteral("0001");  // no expected days
    i.pc_proced2.clear();
    i.pc_vlcaucao.clear();
    // The admission is dated yesterday, and pc_ultmov and pc_ultint are expected to take that date
    // rather than today's.
    i.pc_dtadm = text::dateText(hoje().addDays(-1));
    const ResultadoInternacao r = gravainternacao(i);
    ASSERT_TRUE(r.gravada()) << r.mensagem.toStdString();
    EXPECT_EQ(r.pc_mat, QStringLiteral("000003"));
    EXPECT_EQ(conta(QStringLiteral("cdpac")), pacientes);
    EXPECT_EQ(conta(QStringLiteral("cAdaudit")), auditorias + 1) << "INC PRONT only";
    const QVariantMap p = linha(QStringLiteral("select * from cdpac where pc_mat = '000003'"));
    EXPECT_EQ(p.value(QStringLiteral("pc_ultmov")), hoje().addDays(-1));
    EXPECT_EQ(p.value(QStringLiteral("pc_ultint")), hoje().addDays(-1));
    EXPECT_EQ(p.value(QStringLiteral("pc_usuario")), QStringLiteral("REC"));
    EXPECT_EQ(p.value(QStringLiteral("pc_validconv")), validade) << "no validity typed: the stored one is kept";
    EXPECT_EQ(p.value(QStringLiteral("pc_mae")), i.pc_mae) << "60 characters kept";
    // A column the admission does not fill keeps its stored value, here an empty pc_cns.
    EXPECT_EQ(p.value(QStringLiteral("pc_cns")), QString()) << "columns the admission does not show are kept";
    const QVariantMap s =
        linha(QStringLiteral("select * from cdprt where pc_pront = :p"), {{QStringLiteral("p"), r.pc_pront}});
    EXPECT_EQ(s.value(QStringLiteral("pc_mat")), QStringLiteral("000003"));
    // Procedure 0001 has no expected days, so pc_prevint is null. The cleared second procedure and
    // validity are null too, while the cleared deposit is stored as 0.
    EXPECT_TRUE(s.value(QStringLiteral("pc_prevint")).isNull());
    EXPECT_TRUE(s.value(QStringLiteral("pc_proced2")).isNull());
    EXPECT_TRUE(s.value(QStringLiteral("pc_dtvalidconv")).isNull());
    EXPECT_EQ(s.value(QStringLiteral("pc_vlcaucao")), 0.0);
}

// Expected days follow pc_proced: 0004 gives 5, 0005 gives 2 and 0001 gives none.
TEST_F(Internacoes, ExpectedDaysComeFromTheMainProcedureSaved)
{
    const struct {
        const char* proced;
        QVariant prevint;
    } casos[] = {
        {"0004", 5},
        {"0005", 2},
        {"0001", QVariant(QMetaType(QMetaType::Int))},
    };
    // One bed per case, since each save leaves its bed occupied and a second save on it would be
    // refused.
    const char* leitos[] = {"001", "002", "003"};
    int n = 0;
    for (const auto& c : casos) {
        Internacao i = nova();
        i.pc_acomod = QString::fromLatin1(leitos[n++]);
        i.pc_proced = QString::fromLatin1(c.proced);
        const ResultadoInternacao r = gravainternacao(i);
        ASSERT_TRUE(r.gravada()) << c.proced;
        const QVariant v = valor(QStringLiteral("select pc_prevint from cdprt where pc_pront = :p"),
                                 {{QStringLiteral("p"), r.pc_pront}});
        // Nullness is checked apart from the value, so a null result cannot pass as the 0 that
        // toInt would give.
        EXPECT_EQ(v.isNull(), c.prevint.isNull()) << c.proced;
        if (!c.prevint.isNull())
            EXPECT_EQ(v.toInt(), c.prevint.toInt()) << c.proced;
    }
}

TEST_F(Internacoes, AFailedSaveWritesNothingAndSpendsItsNumbers)
{
    // The trigger makes each insert into the route log fail, so the save fails after its numbers
    // are drawn.
    executa(QStringLiteral("create exception erro_teste 'falha de teste'"));
    executa(
        QStringLiteral("create trigger tr_falha for cdpercusopront before insert as begin "
                       "exception erro_teste; end"));
    const int pacientes = conta(QStringLiteral("cdpac")), estadas = conta(QStringLiteral("cdprt")),
              auditorias = conta(QStringLiteral("cAdaudit")), percursos = conta(QStringLiteral("cdpercusopront"));
    // Generator values before the save, to show it spends one number of each.
    const qlonglong pront = gerador("contador_prontuario"), pac = gerador("contador_paciente");
    Internacao i = nova();
    const ResultadoInternacao r = gravainternacao(i);
    EXPECT_EQ(r.mensagem, QStringLiteral("Impossível cadastrar, tente novamente clicando no botão Gravar !"));
    // The failed save still reports the stay number it drew, and both generators stay advanced by
    // one, while every table count and the bed are unchanged.
    EXPECT_EQ(r.pc_pront, QStringLiteral("%1").arg(pront + 1, 7, 10, QLatin1Char('0')));
    EXPECT_EQ(gerador("contador_prontuario"), pront + 1);
    EXPECT_EQ(gerador("contador_paciente"), pac + 1);
    EXPECT_EQ(conta(QStringLiteral("cdpac")), pacientes);
    EXPECT_EQ(conta(QStringLiteral("cdprt")), estadas);
    EXPECT_EQ(conta(QStringLiteral("cAdaudit")), auditorias);
    EXPECT_EQ(conta(QStringLiteral("cdpercusopront")), percursos);
    EXPECT_EQ(valor(QStringLiteral("select lt_estado from cdacomd where lt_codigo = '001'")).toString(),
              QStringLiteral("V"));

    // What does not convert is refused, never stored as null: a date with its field's message.
    executa(QStringLiteral("drop trigger tr_falha"));
    // Each case changes one field of a fresh nova(). A deposit with two commas gets the generic
    // message, and the dates 31/02, 99/99 and day 32 each get their field's message.
    for (auto [muda, mensagem] : std::initializer_list<std::pair<std::function<void(Internacao&)>, const char*>>{
             {[](Internacao& x) { x.pc_vlcaucao = QStringLiteral("12,3,4"); },
              "Impossível cadastrar, tente novamente clicando no botão Gravar !"},
             {[](Internacao& x) { x.pc_dtnas = QStringLiteral("31/02/1980"); }, "Data de nascimento Inválida !"},
             {[](Internacao& x) { x.pc_validconv = QStringLiteral("99/99/2030"); }, "Data de validade Inválida !"},
             {[](Internacao& x) { x.pc_dtadm = QStringLiteral("32/12/2026"); }, "Data de Admissão Inválida !"}}) {
        Internacao x = nova();
        muda(x);
        EXPECT_EQ(gravainternacao(x).mensagem, QString::fromUtf8(mensagem));
    }
    // None of the four refusals wrote a stay or a patient.
    EXPECT_EQ(conta(QStringLiteral("cdprt")), estadas);
    EXPECT_EQ(conta(QStringLiteral("cdpac")), pacientes);
}

// Bed 001 is set to O, then to M, before the save. The save refuses with that state's message and
// writes no stay or patient.
TEST_F(Internacoes, ABedTakenMeanwhileIsRefused)
{
    for (const auto& [estado, mensagem] :
         {std::pair{"O", "Esta acomodação está Ocupada !"}, std::pair{"M", "Esta acomodação está em manutenção !"}}) {
        executa(QStringLiteral("update cdacomd set lt_estado = :e where lt_codigo = '001'"),
                {{QStringLiteral("e"), QString::fromLatin1(estado)}});
        const int estadas = conta(QStringLiteral("cdprt")), pacientes = conta(QStringLiteral("cdpac"));
        const ResultadoInternacao r = gravainternacao(nova());
        EXPECT_EQ(r.mensagem, QString::fromUtf8(mensagem));
        EXPECT_EQ(conta(QStringLiteral("cdprt")), estadas);
        EXPECT_EQ(conta(QStringLiteral("cdpac")), pacientes);
    }
}

// Saves called without the window: each bad field is refused before any number is drawn, unlike
// AFailedSaveWritesNothingAndSpendsItsNumbers, where the failure comes after.
TEST_F(Internacoes, ASaveCalledDirectlyWritesOnlyWhatTheFieldsLetThrough)
{
    // A time of 25:61 is invalid, while a blank time mask is missing. Unknown codes get the lookup
    // messages. Bed 5 is taken as 005, which is occupied. Negative, huge and three-decimal
    // deposits get the generic message.
    const struct {
        void (*muda)(Internacao&);
        const char* mensagem;
    } recusas[] = {
        {[](Internacao& x) { x.pc_hradm = QStringLiteral("25:61"); }, "Hora Inválida !"},
        {[](Internacao& x) { x.pc_hradm = QStringLiteral("  :  "); }, "Informe a hora de admissão !"},
        {[](Internacao& x) { x.pc_dtadm = QStringLiteral("31/02/2026"); }, "Data de Admissão Inválida !"},
        {[](Internacao& x) { x.pc_dtnas = QStringLiteral("  /  /    "); }, "Informe a data de nascimento !"},
        {[](Internacao& x) { x.pc_medico = QStringLiteral("77"); }, "Médico não existe"},
        {[](Internacao& x) { x.pc_conv = QStringLiteral("9"); }, "Convênio não existe"},
        {[](Internacao& x) { x.pc_proced = QStringLiteral("9999"); }, "Procedimento não existe"},
        {[](Internacao& x) { x.pc_acomod = QStringLiteral("5"); }, "Esta acomodação está Ocupada !"},
        {[](Internacao& x) { x.pc_vlcaucao = QStringLiteral("-5"); },
         "Impossível cadastrar, tente novamente clicando no botão Gravar !"},
        {[](Internacao& x) { x.pc_vlcaucao = QStringLiteral("1e40"); },
         "Impossível cadastrar, tente novamente clicando no botão Gravar !"},
        {[](Internacao& x) { x.pc_vlcaucao = QStringLiteral("10,505"); },
         "Impossível cadastrar, tente novamente clicando no botão Gravar !"},
    };
    const int estadas = conta(QStringLiteral("cdprt")), pacientes = conta(QStringLiteral("cdpac"));
    const qlonglong pront = gerador("contador_prontuario");
    for (const auto& c : recusas) {
        Internacao i = nova();
        c.muda(i);
        const ResultadoInternacao r = gravainternacao(i);
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem)) << c.mensagem;
        // An empty pc_pront shows that no stay number was drawn; the generator check below
        // confirms it.
        EXPECT_TRUE(r.pc_pront.isEmpty()) << "no number spent: " << c.mensagem;
    }
    EXPECT_EQ(conta(QStringLiteral("cdprt")), estadas);
    EXPECT_EQ(conta(QStringLiteral("cdpac")), pacientes);
    EXPECT_EQ(gerador("contador_prontuario"), pront);

    // Codes as their exits leave them, the time written whole, the deposit as typed.
    Internacao i = nova();
    // Short codes are padded as the fields' exits pad them: insurer 2 to 02, surgeon 1 to 0001 and
    // bed 1 to 001.
    i.pc_conv = QStringLiteral("2");
    i.pc_medico = QStringLiteral("1");
    i.pc_acomod = QStringLiteral("1");
    // A dot for thousands and a comma for decimals: 1.234,5 is expected as 1234.5.
    i.pc_vlcaucao = QStringLiteral("1.234,5");
    const ResultadoInternacao r = gravainternacao(i);
    ASSERT_TRUE(r.gravada()) << r.mensagem.toStdString();
    const QVariantMap s =
        linha(QStringLiteral("select * from cdprt where pc_pront = :p"), {{QStringLiteral("p"), r.pc_pront}});
    // Trimmed, so only the code is compared and not any padding the column returns.
    EXPECT_EQ(s.value(QStringLiteral("pc_conv")).toString().trimmed(), QStringLiteral("02"));
    EXPECT_EQ(s.value(QStringLiteral("pc_medico")).toString().trimmed(), QStringLiteral("0001"));
    EXPECT_EQ(s.value(QStringLiteral("pc_acomod")).toString().trimmed(), QStringLiteral("001"));
    EXPECT_EQ(s.value(QStringLiteral("pc_vlcaucao")).toDouble(), 1234.5);
}
