// Correcting and deleting cash movements (the till re-read in the transaction, another user's row, the
// audit rows), and the cashier's day lists.
#include "frontdesk/regras/movtocaixa.h"
#include "frontdesk/comum.h"
#include "frontdesk/regras/agendacaixa.h"

using namespace recepcao_teste;
using namespace movtocaixa;
using text::Decimal;

namespace {

// Fixture: two movement types, 901 credit and 902 debit. An open till 900001 of user REC dated
// `dia`. A 10 % rate on responsible 0002 for the share tests.
class MovimentoCaixa : public BaseRecepcao {
protected:
    void SetUp() override
    {
        BaseRecepcao::SetUp();
        // The correction in the first test switches the row to type 902 and the stored flag
        // becomes 'D', so the flag follows the type's tpmvcx_dc.
        executa(QStringLiteral(
            "insert into cdtpmvcx (tpmvcx_codigo, tpmvcx_nome, tpmvcx_dc) values ('901', 'RECEBIMENTO', 'C')"));
        executa(QStringLiteral(
            "insert into cdtpmvcx (tpmvcx_codigo, tpmvcx_nome, tpmvcx_dc) values ('902', 'SANGRIA', 'D')"));
        // No closing user is set, so this till is open. Till 900002 in RefusalsWriteNothing sets
        // cdcx_usuariofecha and is refused as closed.
        executa(QStringLiteral("insert into cdcaixa (cdcx_codigo, cdcx_usuario, cdcx_data, cdcx_hora) values "
                               "('900001', 'REC', :d, '07:00')"),
                {{"d", dia}});
        // With rp_perc 10, a corrected value of 333,33 yields a stored share of 33,33, whatever
        // share the Acerto carried.
        executa(QStringLiteral("update cdresp set rp_perc = 10 where rp_codigo = '0002'"));
    }
    // One movement of 150 in the given till: type 901, flag 'C', share 7, contact 5, requisition
    // 000123, patient 000003, physician 0001. The corrections below are checked against these
    // values.
    void movimento(const char* codigo, const char* usuario = "REC", const char* caixa = "900001")
    {
        executa(QStringLiteral("insert into cdmvcaixa (mvcx_codigo, mvcx_caixa, mvcx_mat, mvcx_medico, mvcx_tpmov, "
                               "mvcx_valor, mvcx_data, mvcx_hora, mvcx_usuario, mvcx_dc, mvcx_partemedica, mvcx_tpdoc, "
                               "mvcx_contato, mvcx_requisicao) values (:cd, :cx, '000003', '0001', '901', 150, :d, "
                               "'08:00', :us, 'C', 7, '1', 5, '000123')"),
                {{"cd", QString::fromLatin1(codigo)},
                 {"cx", QString::fromLatin1(caixa)},
                 {"d", dia},
                 {"us", QString::fromLatin1(usuario)}});
    }
    // A correction to type 902, value 333,33, share 7, 09:15 on `dia`. For a code with a stored
    // row, `lida` is copied from lemovimento. For an unknown code it keeps its default.
    Acerto acerto(const char* codigo)
    {
        Acerto a;
        a.codigo = QString::fromLatin1(codigo);
        a.tpmov = QStringLiteral("902");
        a.data = dia;
        a.hora = QStringLiteral("09:15");
        a.valor = *Decimal::parse(QStringLiteral("333,33"));
        a.partemedica = *Decimal::parse(QStringLiteral("7"));
        a.tpdoc = QStringLiteral("2");
        a.hist = QStringLiteral("ACERTO");
        if (const auto m = lemovimento(DM().bdqhm(), a.codigo))
            a.lida = m->lida;
        return a;
    }
    // The stored row as a map. It is empty when the code has no row, which the deletion check
    // relies on.
    QVariantMap mv(const char* codigo)
    {
        return linha(QStringLiteral("select * from cdmvcaixa where mvcx_codigo = :c"),
                     {{"c", QString::fromLatin1(codigo)}});
    }
};

}  // namespace

TEST_F(MovimentoCaixa, CorrectionRecomputesTheShareWritesTheTypesFlagAndLogs)
{
    movimento("9000001");
    Acerto a = acerto("9000001");
    a.medico = QStringLiteral("0002");
    // std::nullopt means the correction went through. The last argument is the flag the refusal
    // cases call `adm`; "N" here.
    EXPECT_EQ(gravaacerto(DM().bdqhm(), a, QStringLiteral("REC"), QStringLiteral("N")), std::nullopt);
    QVariantMap m = mv("9000001");
    EXPECT_DOUBLE_EQ(m.value("mvcx_partemedica").toDouble(), 33.33);  // 10 % of 333,33, in cents
    EXPECT_EQ(m.value("mvcx_dc").toString(), QStringLiteral("D"));
    EXPECT_EQ(m.value("mvcx_medico").toString(), QStringLiteral("0002"));
    // After the correction the patient column is null, while contact, requisition and the row's
    // user keep their original values.
    EXPECT_TRUE(m.value("mvcx_mat").isNull());
    EXPECT_EQ(m.value("mvcx_contato").toInt(), 5);
    EXPECT_EQ(m.value("mvcx_requisicao").toString(), QStringLiteral("000123"));
    EXPECT_EQ(m.value("mvcx_usuario").toString(), QStringLiteral("REC"));
    // The audit text records the movement code and the new value in comma form.
    EXPECT_EQ(valor(QStringLiteral("select aud_acao from cAdaudit where aud_tipo = 'ACERTO CAIXA'")).toString(),
              QStringLiteral("mvcx: 9000001 vl: 333,33"));

    // Without a professional the stored share stays and the professional is written null.
    a.medico.clear();
    // Decimal::parse accepts the dot form too; "33.33" and "33,33" give the same amount.
    a.partemedica = *Decimal::parse(QStringLiteral("33.33"));
    // `lida` is read again from the row as the first correction left it before the second
    // correction is sent.
    a.lida = lemovimento(DM().bdqhm(), a.codigo)->lida;
    EXPECT_EQ(gravaacerto(DM().bdqhm(), a, QStringLiteral("REC"), QStringLiteral("N")), std::nullopt);
    m = mv("9000001");
    EXPECT_DOUBLE_EQ(m.value("mvcx_partemedica").toDouble(), 33.33);
    EXPECT_TRUE(m.value("mvcx_medico").isNull());
}

TEST_F(MovimentoCaixa, RefusalsWriteNothing)
{
    // Row 9000002 belongs to MED in REC's open till. Row 9000003 is REC's own. Row 9000004 sits in
    // till 900002, closed by ADM.
    movimento("9000002", "MED");
    movimento("9000003");
    executa(QStringLiteral("insert into cdcaixa (cdcx_codigo, cdcx_usuario, cdcx_data, cdcx_usuariofecha) values "
                           "('900002', 'REC', :d, 'ADM')"),
            {{"d", dia}});
    movimento("9000004", "REC", "900002");
    struct Caso {
        const char* codigo;
        const char* adm;
        const char* mensagem;
    };
    // Each case is run through both gravaacerto and excluimovimento with the same expected
    // message. A closed till is refused even with "S", and an unknown code reports the missing
    // row.
    const Caso casos[] = {
        {"9000002", "N", "Lançamento de outro usuário, impossível alteração !"},
        {"9000004", "S", "Caixa já Fechado, impossível alteração !"},
        {"9000099", "S", "Registro não existe !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(gravaacerto(DM().bdqhm(), acerto(c.codigo), QStringLiteral("REC"), QString::fromLatin1(c.adm)),
                  QString::fromUtf8(c.mensagem));
        EXPECT_EQ(excluimovimento(DM().bdqhm(), QString::fromLatin1(c.codigo), acerto(c.codigo).lida,
                                  QStringLiteral("REC"), QString::fromLatin1(c.adm)),
                  QString::fromUtf8(c.mensagem));
    }
    // Only the date moves to one day before the till's cdcx_data; the user and flag are the
    // accepted ones.
    Acerto cedo = acerto("9000003");
    cedo.data = dia.addDays(-1);
    EXPECT_EQ(gravaacerto(DM().bdqhm(), cedo, QStringLiteral("REC"), QStringLiteral("N")),
              QStringLiteral("Data inferior ao do caixa !"));
    // Every refusal left the value at the 150 that movimento inserted, and no audit row of either
    // kind was written.
    EXPECT_DOUBLE_EQ(mv("9000002").value("mvcx_valor").toDouble(), 150);
    EXPECT_DOUBLE_EQ(mv("9000003").value("mvcx_valor").toDouble(), 150);
    EXPECT_DOUBLE_EQ(mv("9000004").value("mvcx_valor").toDouble(), 150);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo in ('ACERTO CAIXA', 'EXCLUI CAIXA')")),
              0);

    // An administrator corrects and deletes another user's row of an open till.
    EXPECT_EQ(excluimovimento(DM().bdqhm(), QStringLiteral("9000002"), acerto("9000002").lida, QStringLiteral("ADM"),
                              QStringLiteral("S")),
              std::nullopt);
    EXPECT_TRUE(mv("9000002").isEmpty());
    EXPECT_EQ(valor(QStringLiteral("select aud_acao from cAdaudit where aud_tipo = 'EXCLUI CAIXA'")).toString(),
              QStringLiteral("mvcx: 9000002 vl: 150,00"));
}

TEST_F(MovimentoCaixa, DayListsShowEveryItemWhateverIsMissingAndFilterByMark)
{
    using namespace agendacaixa;
    executa(
        QStringLiteral("insert into cdconv (cv_codigo, cv_nome, cv_convenio) values ('91', 'PARTICULAR TESTE', 'N')"));
    executa(QStringLiteral("insert into cdconv (cv_codigo, cv_nome, cv_convenio) values ('92', 'PLANO TESTE', 'S')"));
    // A requisition without a collection post, one received, one of a real insurer.
    for (const auto& [codigo, conv, baixa] :
         {std::tuple{"900001", "91", ""}, std::tuple{"900002", "91", "REC"}, std::tuple{"900003", "92", ""}}) {
        executa(QStringLiteral("insert into cdrequisicao (rq_codigo, rq_mat, rq_data, rq_hora, rq_conv, rq_medico, "
                               "rq_baixausuario) values (:c, '000003', :d, :h, :cv, '0001', :bx)"),
                {{"c", QString::fromLatin1(codigo)},
                 {"d", dia},
                 {"h", QStringLiteral("10:0") + QString::fromLatin1(codigo).right(1)},
                 {"cv", QString::fromLatin1(conv)},
                 {"bx", QString::fromLatin1(baixa)}});
    }
    // A consultation of a physician with no row, an exam line of a requisition and an urgency line.
    executa(QStringLiteral(
                "insert into cdmvmex (mex_registro, mex_mat, mex_data, mex_hora, mex_medico, mex_conv, mex_cr) "
                "values (990101, '000003', :d, '09:00', '9999', '91', 'C')"),
            {{"d", dia}});
    executa(QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_data, mex_conv, mex_cr, mex_requisicao) "
                           "values (990102, '000003', :d, '91', 'C', '900001')"),
            {{"d", dia}});
    executa(QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_data, mex_conv, mex_cr) "
                           "values (990103, '000003', :d, '91', 'U')"),
            {{"d", dia}});
    // Runs the SQL that comando builds for a list, mode and flag with :dia bound to `dia`, and
    // returns one column of every row as text.
    const auto codigos = [&](Lista l, Modo m, bool pt, const char* coluna) {
        QStringList r;
        for (const QVariantMap& row : db::rows(DM().bdqhm(), comando(l, m, pt), {{"dia", dia}}))
            r << row.value(QString::fromLatin1(coluna)).toString();
        return r;
    };
    EXPECT_EQ(codigos(Lista::Requisicoes, Modo::Pendentes, true, "rq_codigo"), QStringList{"900001"});
    EXPECT_EQ(codigos(Lista::Requisicoes, Modo::Baixados, true, "rq_codigo"), QStringList{"900002"});
    EXPECT_EQ(codigos(Lista::Requisicoes, Modo::Todos, false, "rq_codigo"),
              (QStringList{"900001", "900002", "900003"}));
    // Only the consultation of physician 9999 is listed. The line tied to requisition 900001 and
    // the 'U' line are not.
    EXPECT_EQ(codigos(Lista::Consultas, Modo::Todos, false, "mex_registro"), QStringList{"990101"});
    // modo maps the two-letter codes to the three list modes.
    EXPECT_EQ(modo(QStringLiteral("BX")), Modo::Baixados);
    EXPECT_EQ(modo(QStringLiteral("TD")), Modo::Todos);
    EXPECT_EQ(modo(QStringLiteral("PD")), Modo::Pendentes);
}
