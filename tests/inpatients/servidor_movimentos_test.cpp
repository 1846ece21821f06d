// Two workstations on one Firebird server move the same stay or take the same bed: one move wins,
// and every open stay stands in exactly one bed afterwards.
#include "inpatients/baixapac.h"
#include "inpatients/trfacmd.h"
#include "servidor.h"

using namespace internacao_teste;

namespace {

// Adds a bed-state reader, a coherence check of the census, a filler for the transfer window and a
// second workstation's connection.
class MovimentosDuasEstacoes : public DuasEstacoesServidor {
protected:
    // Same reading as in the exit tests: "O|0000004" for an occupied bed, "V|" for a free one.
    static QString estadode(const char* lt)
    {
        const QVariantMap l = linha(QStringLiteral("select lt_estado, lt_pront from cdacomd where lt_codigo = :lt"),
                                    {{QStringLiteral("lt"), QString::fromLatin1(lt)}});
        return l.value(QStringLiteral("lt_estado")).toString().trimmed() + QLatin1Char('|') +
               l.value(QStringLiteral("lt_pront")).toString().trimmed();
    }
    // The census holds together: every open stay in exactly one bed, no occupied bed without a stay,
    // no bed naming a stay that left.
    static void censocoerente()
    {
        // A stay is open when both pc_dtsaida and pc_dtalta are null or 1899-12-30; that date
        // counts as empty here.
        const QString aberta = QStringLiteral(
            "(p.pc_dtsaida is null or p.pc_dtsaida = date '1899-12-30') and (p.pc_dtalta is null or p.pc_dtalta = "
            "date '1899-12-30')");
        // Counts the open stays found in zero beds or in two or more; either case makes the count
        // nonzero.
        EXPECT_EQ(valor(QStringLiteral("select count(*) from cdprt p where ") + aberta +
                        QStringLiteral(" and (select count(*) from cdacomd a where a.lt_pront = p.pc_pront) <> 1"))
                      .toInt(),
                  0);
        // Occupied beds whose lt_pront is null or empty.
        EXPECT_EQ(valor(
                      QStringLiteral("select count(*) from cdacomd where lt_estado = 'O' and coalesce(lt_pront, '') = "
                                     "''"))
                      .toInt(),
                  0);
        // Beds naming a stay that is no longer open.
        EXPECT_EQ(valor(QStringLiteral("select count(*) from cdacomd a join cdprt p on p.pc_pront = a.lt_pront where "
                                       "not (") +
                        aberta + QStringLiteral(")"))
                      .toInt(),
                  0);
    }
    // Stay 0000004 (bed 005) loaded and moved to `novo`, up to the save.
    static void preenche(QWidget& j, const QString& novo)
    {
        digita(j, "ed_pront", QStringLiteral("4"));
        digita(j, "ed_acomod", novo);
        digita(j, "ed_setor", QStringLiteral("5"));
    }
    // A second connection named "estacao2" to the same database as SYSDBA; callers close it, let
    // it go out of scope, and only then call removeDatabase, since Qt warns when a connection
    // still in use is removed.
    QSqlDatabase outra()
    {
        return db::open(QStringLiteral("estacao2"), DM().caminhos().bdqhm, QStringLiteral("SYSDBA"),
                        servidor.password());
    }
};

// What the other workstation does first, committed, after this one loaded its window.
struct Antes {
    const char* nome;
    std::vector<const char*> sql;
    // Without its own message, a case expects the refusal of a transfer whose stay changed
    // underneath it.
    const char* mensagem = "Prontuário não atualizado !";
};

}  // namespace

TEST_F(MovimentosDuasEstacoes, TheOtherWorkstationMovedFirst)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    const Antes casos[] = {
        {"admission into the same free bed",
         {"update cdacomd set lt_estado = 'O', lt_pront = '0000005' where lt_codigo = '001'",
          "update cdacomd set lt_estado = 'V', lt_pront = '' where lt_codigo = '011'",
          "update cdprt set pc_acomod = '001' where pc_pront = '0000005'"},
         // The save reads the bed again before it writes, and tells it as leaving the field would.
         "Acomodação já ocupada !"},
        {"transfer of the same stay",
         {"update cdacomd set lt_estado = 'O', lt_pront = '0000004' where lt_codigo = '002'",
          "update cdacomd set lt_estado = 'V', lt_pront = '' where lt_codigo = '005'",
          "update cdprt set pc_acomod = '002' where pc_pront = '0000004'"}},
        {"exit of the same stay",
         {"update cdacomd set lt_estado = 'V', lt_pront = '' where lt_codigo = '005'",
          "update cdprt set pc_dtsaida = current_date, pc_hrsaida = '10:00' where pc_pront = '0000004'"}},
    };
    for (const Antes& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case starts from the same beds: 001 and 002 free, 005 holding 0000004 and 011
        // holding 0000005, with pc_acomod to match, so no case depends on the one before it.
        executa(QStringLiteral("update cdacomd set lt_estado = 'V', lt_pront = '' where lt_codigo in ('001', '002')"));
        executa(QStringLiteral("update cdacomd set lt_estado = 'O', lt_pront = '0000004' where lt_codigo = '005'"));
        executa(QStringLiteral("update cdacomd set lt_estado = 'O', lt_pront = '0000005' where lt_codigo = '011'"));
        executa(QStringLiteral("update cdprt set pc_acomod = '005', pc_dtsaida = null where pc_pront = '0000004'"));
        executa(QStringLiteral("update cdprt set pc_acomod = '011' where pc_pront = '0000005'"));
        {
            QSqlDatabase e2 = outra();
            Tfrmtransfacomodacaopront janela;
            janela.show();
            // Typing "1" shows bed 001, which was free while the window was being filled.
            preenche(janela, QStringLiteral("1"));
            EXPECT_EQ(texto(janela, "ed_acomod"), QStringLiteral("001")) << "free when the field was left";
            // The other workstation's statements are committed in one transaction before the save,
            // so this workstation sees them as finished.
            e2.transaction();
            for (const char* s : c.sql)
                db::execute(e2, QString::fromLatin1(s));
            e2.commit();
            const int percursos = conta(QStringLiteral("cdpercusopront"));
            user.messages.clear();
            clica(janela, "btgravar");
            EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(c.mensagem)});
            // A refused transfer writes no path row.
            EXPECT_EQ(conta(QStringLiteral("cdpercusopront")), percursos);
            EXPECT_EQ(texto(janela, "ed_acomod"), QStringLiteral("001")) << "what was typed stays";
            censocoerente();
            e2.close();
        }
        // Removed outside the block, once e2 and the window are gone.
        QSqlDatabase::removeDatabase(QStringLiteral("estacao2"));
    }
}

TEST_F(MovimentosDuasEstacoes, AMoveHeldByTheOtherWorkstationRefusesThisOne)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    // This workstation's connection id is handed to HeldRows together with the other workstation's
    // updates; join returning true is read as this save having waited on them.
    const qlonglong conexao =
        db::scalar(DM().bdqhm(), QStringLiteral("select current_connection from rdb$database")).toLongLong();
    const QString caminho = DM().caminhos().bdqhm, senha = servidor.password();
    Tfrmtransfacomodacaopront janela;
    janela.show();
    preenche(janela, QStringLiteral("1"));
    const int percursos = conta(QStringLiteral("cdpercusopront"));

    // The other workstation moves the same stay to bed 002 and holds it until this save waits on it.
    testing_support::HeldRows segunda(caminho, senha, conexao, {QStringLiteral("update")}, [](QSqlDatabase& d) {
        db::execute(d, QStringLiteral("update cdprt set pc_acomod = '002' where pc_pront = '0000004'"));
        db::execute(d, QStringLiteral("update cdacomd set lt_estado = 'V', lt_pront = '' where lt_codigo = '005'"));
        db::execute(d,
                    QStringLiteral("update cdacomd set lt_estado = 'O', lt_pront = '0000004' where lt_codigo = '002'"));
    });
    // Waits until the other workstation's move is in place, uncommitted, before this save starts.
    segunda.waitHeld();
    clica(janela, "btgravar");
    const bool viuespera = segunda.join();
    EXPECT_TRUE(viuespera) << "the save waited on the other workstation's row";
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Prontuário não atualizado !")});
    EXPECT_EQ(conta(QStringLiteral("cdpercusopront")), percursos);
    // The other move stands: 002 holds the stay, 001 was never taken and 005 is free.
    EXPECT_EQ(estadode("002"), QStringLiteral("O|0000004"));
    EXPECT_EQ(estadode("001"), QStringLiteral("V|"));
    EXPECT_EQ(estadode("005"), QStringLiteral("V|"));
    censocoerente();
}

TEST_F(MovimentosDuasEstacoes, AnExitFromAStaleCensusFreesNoBedAnotherStayTook)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    {
        QSqlDatabase e2 = outra();
        // The census showed stay 0000004 in bed 005 when this exit window opened.
        Tfrminformarsaidapaciente janela;
        controle<QLineEdit>(janela, "ed_codigo")->setText(QStringLiteral("005"));
        controle<QLineEdit>(janela, "ed_pront")->setText(QStringLiteral("0000004"));
        controle<QLineEdit>(janela, "ed_nome")->setText(QStringLiteral("JOSE CARLOS PEREIRA"));
        controle<QLineEdit>(janela, "ed_dtsaida")->setText(sessao().datasis);
        controle<QLineEdit>(janela, "ed_hora")->setText(QStringLiteral("11:15"));
        janela.show();
        digita(janela, "ed_setor", QStringLiteral("5"));
        digita(janela, "ed_tpalta", QStringLiteral("11"));
        // Meanwhile the other workstation moved the stay to 002 and admitted stay 0000005 into 005.
        e2.transaction();
        // Stay 0000004 goes to 002 and 0000005 leaves 011 for 005, so bed 005 is occupied by a
        // different stay when the exit is saved.
        for (const char* s : {"update cdacomd set lt_estado = 'O', lt_pront = '0000004' where lt_codigo = '002'",
                              "update cdprt set pc_acomod = '002' where pc_pront = '0000004'",
                              "update cdacomd set lt_estado = 'V', lt_pront = '' where lt_codigo = '011'",
                              "update cdacomd set lt_estado = 'O', lt_pront = '0000005' where lt_codigo = '005'",
                              "update cdprt set pc_acomod = '005' where pc_pront = '0000005'"})
            db::execute(e2, QString::fromLatin1(s));
        e2.commit();
        user.messages.clear();
        clica(janela, "btgravar");
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Atualização NÃO Realizada !")});
        EXPECT_TRUE(janela.isVisible()) << "what was typed stays";
        // The exit did not free bed 005 from the stay that took it, and stay 0000004 has no exit
        // date.
        EXPECT_EQ(estadode("005"), QStringLiteral("O|0000005"));
        EXPECT_EQ(estadode("002"), QStringLiteral("O|0000004"));
        EXPECT_TRUE(valor(QStringLiteral("select pc_dtsaida from cdprt where pc_pront = '0000004'")).isNull());
        censocoerente();
        e2.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("estacao2"));
}
