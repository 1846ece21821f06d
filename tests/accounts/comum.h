#pragma once
// Shared set-up of the account tests: the receptionist REC logged in on fresh demo databases, the
// ports LPT1 and LPT2 mapped to files of the working folder.
#include "accounts/registro.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "patients/registro.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

class BaseContas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ws.writeFile(QStringLiteral("estacao.ini"), "[portas]\nLPT1=arquivo:lpt1.out\nLPT2=arquivo:lpt2.out\n");
        TDM::cria(ws.dir());
        registrajanelasfundacao();
        registrajanelaspacientes();
        registrajanelascontas();
        Sessao& s = sessao();
        s = Sessao();
        s.uscodigo = QStringLiteral("REC");
        s.usnome = QStringLiteral("JULIANA PEREIRA");
        s.emprazao = QStringLiteral("CLINICA SAO LUCAS");
        s.empendereco = QStringLiteral("AV. JOSE DE SOUZA CAMPOS, 1200");
        s.empcidade = QStringLiteral("CAMPINAS");
        s.empuf = QStringLiteral("SP");
        s.nmsistema = QStringLiteral("QHM - Atendimento");
        s.prm01 = QStringLiteral("07");
        s.prm03 = QStringLiteral("0001,0002");
        s.prm51 = QStringLiteral("01");
        s.prm92 = QStringLiteral("00009");
        s.datasis = DM().dataservidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    }
    void TearDown() override { TDM::destroi(); }

    QString arquivo(const QString& nome) const { return QString::fromLatin1(testing_support::readFile(ws.path(nome))); }
    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
};

namespace contas_teste {

// Today's date, the server's time and the ages vary from run to run: the golden texts hold placeholders.
inline QString semdata(QString t)
{
    t.replace(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("DD/MM/AAAA"));
    t.replace(QRegularExpression(QStringLiteral("DD/MM/AAAA \\d\\d:\\d\\d")), QStringLiteral("DD/MM/AAAA HH:MM"));
    // Ages grow with the calendar.
    t.replace(QRegularExpression(QStringLiteral("(Idade[.:]*\\s?)\\d+")), QStringLiteral("\\1NN"));
    t.replace(QRegularExpression(QStringLiteral("\\d+ anos")), QStringLiteral("NN anos"));
    return t;
}

// The golden file of a printout; CLINICA_GRAVA_REFERENCIA=1 writes it from the text instead.
inline QString referencia(const QString& nome, const QString& atual)
{
    const auto lido = testing_support::golden(QStringLiteral("tests/accounts/golden"), nome, semdata(atual).toLatin1());
    return lido ? QString::fromLatin1(*lido) : atual;
}

}  // namespace contas_teste
