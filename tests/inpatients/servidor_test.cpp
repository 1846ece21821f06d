// Two workstations on one Firebird server take the same free bed: only one admission gets it.
#include "servidor.h"
#include "inpatients/cdinter.h"

#include <QLabel>
#include <QSqlError>

using namespace internacao_teste;

namespace {

// Adds a reader for bed 001's state and stay, the bed both admissions want.
class DuasEstacoes : public DuasEstacoesServidor {
protected:
    QVariantMap estado()
    {
        return linha(QStringLiteral("select lt_estado, lt_pront from cdacomd where lt_codigo = '001'"));
    }
};

// Takes bed 001 only if its state is null or neither 'O' nor 'M', so it changes one row while the
// bed is free and none once it is taken; the test expects 1 when the other workstation runs it
// first.
const char* kOcupa =
    "update cdacomd set lt_estado = 'O', lt_pront = :p where lt_codigo = '001' "
    "and (lt_estado is null or lt_estado not in ('O', 'M'))";

}  // namespace

TEST_F(DuasEstacoes, TheSecondAdmissionIntoABedIsRefused)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    {
        QSqlDatabase outra =
            db::open(QStringLiteral("estacao2"), DM().caminhos().bdqhm, QStringLiteral("SYSDBA"), servidor.password());
        Tfrmcadinternacao janela;
        janela.show();
        // Fills an admission with "1" as the bed, which the field shows as 001.
        preencheadmissao(janela, QStringLiteral("1"));
        EXPECT_EQ(texto(janela, "ed_acomod"), QStringLiteral("001")) << "free when the field was left";
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        // The other workstation saves its admission into the bed first.
        EXPECT_EQ(db::execute(outra, QString::fromLatin1(kOcupa), {{QStringLiteral("p"), QStringLiteral("0000050")}}),
                  1);
        // Stays and patients are counted before the save so the refusal can be shown to add
        // neither.
        const int estadas = conta(QStringLiteral("cdprt")), pacientes = conta(QStringLiteral("cdpac"));
        clica(janela, "btgravar");
        // Only the last message is checked; earlier ones may come before it.
        EXPECT_EQ(user.messages.value(user.messages.size() - 1), QStringLiteral("Esta acomodação está Ocupada !"));
        EXPECT_EQ(conta(QStringLiteral("cdprt")), estadas);
        EXPECT_EQ(conta(QStringLiteral("cdpac")), pacientes);
        EXPECT_EQ(estado().value(QStringLiteral("lt_pront")), QStringLiteral("0000050"));
        // What was typed stays for another bed.
        EXPECT_EQ(texto(janela, "ed_nome"), QStringLiteral("MARCIA DE OLIVEIRA"));
        EXPECT_EQ(texto(janela, "ed_acomod"), QStringLiteral("001"));
        // With a different bed, the same typed admission is saved and adds one stay.
        digita(janela, "ed_acomod", QStringLiteral("2"));
        user.messages.clear();
        clica(janela, "btgravar");
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(conta(QStringLiteral("cdprt")), estadas + 1);
        outra.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("estacao2"));
}

TEST_F(DuasEstacoes, AnOccupationHeldByAnotherWorkstationRefusesTheSave)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    const qlonglong conexao =
        db::scalar(DM().bdqhm(), QStringLiteral("select current_connection from rdb$database")).toLongLong();
    const QString caminho = DM().caminhos().bdqhm, senha = servidor.password();
    Tfrmcadinternacao janela;
    janela.show();
    preencheadmissao(janela, QStringLiteral("1"));
    // All four counts must be unchanged after the refusal, including audit and path rows.
    const int estadas = conta(QStringLiteral("cdprt")), pacientes = conta(QStringLiteral("cdpac")),
              auditorias = conta(QStringLiteral("cAdaudit")), percursos = conta(QStringLiteral("cdpercusopront"));

    // The other workstation holds its occupation uncommitted until this one's save waits on the row.
    testing_support::HeldRows outra(caminho, senha, conexao, {QStringLiteral("cdacomd")}, [](QSqlDatabase& d) {
        db::execute(d, QString::fromLatin1(kOcupa), {{QStringLiteral("p"), QStringLiteral("0000051")}});
    });
    // The occupation is uncommitted but in place before the save starts; join then reports whether
    // this save waited on it.
    outra.waitHeld();
    clica(janela, "btgravar");
    const bool viuespera = outra.join();
    EXPECT_TRUE(viuespera) << "the save waited on the other workstation's row";
    EXPECT_EQ(user.messages.value(user.messages.size() - 1), QStringLiteral("Esta acomodação está Ocupada !"));
    EXPECT_EQ(conta(QStringLiteral("cdprt")), estadas);
    EXPECT_EQ(conta(QStringLiteral("cdpac")), pacientes);
    EXPECT_EQ(conta(QStringLiteral("cAdaudit")), auditorias);
    EXPECT_EQ(conta(QStringLiteral("cdpercusopront")), percursos);
    // The held occupation stands once the other workstation finishes: the bed names 0000051.
    EXPECT_EQ(estado().value(QStringLiteral("lt_pront")), QStringLiteral("0000051"));
    EXPECT_EQ(texto(janela, "ed_nome"), QStringLiteral("MARCIA DE OLIVEIRA"));
}
