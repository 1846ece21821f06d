// The registry window of an installation of the older program, its databases on a Firebird server,
// while the disk refuses the write of the older program's table: the patient is saved, the user reads
// that the table did not take it, and the table stays as it was for the next save.
#include "foundation/regras/sessao.h"
#include "patients/cadpac.h"
#include "patients/duasestacoes.h"
#include "patients/registro.h"
#include "platform/db/paradox.h"
#include "platform/db/query.h"
#include "platform/ui/edit.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace paradoxfalha {

using testing_support::child;

// While it lives, no file of this process may grow past `bytes`: a write there fails with EFBIG, as
// on a full disk (the signal that would end the process is ignored). The databases are written by
// the server's process, not this one.
class LimiteDeArquivo {
public:
    explicit LimiteDeArquivo(rlim_t bytes)
    {
        m_sinal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_antes);
        rlimit r = m_antes;
        r.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &r) == 0;
    }
    ~LimiteDeArquivo()
    {
        setrlimit(RLIMIT_FSIZE, &m_antes);
        std::signal(SIGXFSZ, m_sinal);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_antes{};
    void (*m_sinal)(int) = nullptr;
    bool m_ok = false;
};

QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void digita(Tfrmcadpaciente& w, const char* campo, const QString& texto)
{
    ui::Edit* e = child<ui::Edit>(w, QString::fromLatin1(campo));
    QApplication::setActiveWindow(&w);
    e->setFocus(Qt::MouseFocusReason);
    e->selectAll();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Tab);
}

void preenche(Tfrmcadpaciente& w, const QString& nome)
{
    digita(w, "ed_nome", nome);
    digita(w, "ed_end", QStringLiteral("RUA B, 2"));
    digita(w, "ed_fone", QStringLiteral("(19)3232-1111"));
    digita(w, "ed_sexo", QStringLiteral("M"));
    digita(w, "ed_dtnas", QStringLiteral("05061990"));
    digita(w, "ed_medico", QStringLiteral("1"));
    digita(w, "ed_conv", QStringLiteral("1"));
    digita(w, "ed_uf", QStringLiteral("SP"));
}

}  // namespace paradoxfalha

using paradoxfalha::LimiteDeArquivo;

TEST(CadastroParadoxFalha, RefusedWriteIsToldAndTheTableStaysAsItWas)
{
    testing_support::FirebirdServer servidor;
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    testing_support::TestWorkspace ws;
    duasestacoes::entra(servidor, ws);
    sessao() = Sessao();
    sessao().uscodigo = QStringLiteral("REC");
    sessao().empcodcid = QStringLiteral("3509502");
    sessao().datasis = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    sessao().emprazao = QStringLiteral("xxx CLINICA");
    registrajanelaspacientes();
    testing_support::ScriptedUser user;

    // The older program's table already holds patients.
    const QString tabela = ws.path(QStringLiteral("Paciente.DB"));
    const QList<db::ParadoxField> campos = {
        {QStringLiteral("codigo"), 'I', 4},    {QStringLiteral("nome"), 'A', 30}, {QStringLiteral("controle"), 'A', 2},
        {QStringLiteral("datanasc"), 'A', 10}, {QStringLiteral("idade"), 'A', 3}, {QStringLiteral("sexo"), 'A', 1},
        {QStringLiteral("convenio"), 'A', 3},  {QStringLiteral("ddd"), 'A', 4},   {QStringLiteral("telefone"), 'A', 30},
    };
    for (int i = 1; i <= 40; ++i)
        db::appendParadox(tabela, campos,
                          {qlonglong(i), QStringLiteral("ANTIGO %1").arg(i), QStringLiteral("01"), QString(), QString(),
                           QStringLiteral("F"), QStringLiteral("01"), QString(), QString()});
    const QByteArray antes = paradoxfalha::conteudo(tabela);
    const QStringList arquivos = QDir(ws.dir()).entryList(QDir::Files | QDir::Hidden);

    Tfrmcadpaciente w;
    w.show();
    paradoxfalha::preenche(w, QStringLiteral("PACIENTE DO DISCO CHEIO"));
    {
        // The table's first block is as far as this process may write.
        const LimiteDeArquivo limite(0x800);
        ASSERT_TRUE(limite.ok());
        testing_support::child<QPushButton>(w, QStringLiteral("btgravar"))->click();
    }
    const QString codigo = sessao().retcodigo;
    EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select pc_nome from cdpac where pc_mat = :m"),
                         {{QStringLiteral("m"), codigo}})
                  .toString(),
              QStringLiteral("PACIENTE DO DISCO CHEIO"))
        << "the patient is saved all the same";
    EXPECT_EQ(user.messages,
              QStringList{QStringLiteral("O paciente %1 foi gravado, mas não foi incluído em Paciente.DB. Não foi "
                                         "possível gravar a tabela Paciente.DB: o arquivo passaria do tamanho "
                                         "permitido. A tabela ficou como estava.")
                              .arg(codigo)});
    EXPECT_EQ(paradoxfalha::conteudo(tabela), antes) << "the table is left byte for byte as it was";
    EXPECT_EQ(QDir(ws.dir()).entryList(QDir::Files | QDir::Hidden), arquivos) << "nothing is left beside it";

    // The disk takes writes again: the next patient goes in, after the 40 rows.
    user.messages.clear();
    paradoxfalha::preenche(w, QStringLiteral("PACIENTE SEGUINTE"));
    testing_support::child<QPushButton>(w, QStringLiteral("btgravar"))->click();
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    const auto linhas = db::readParadox(tabela);
    ASSERT_EQ(linhas.size(), 41);
    EXPECT_EQ(linhas.last()[0].toLongLong(), sessao().retcodigo.toLongLong());
    EXPECT_EQ(linhas.last()[1].toString(), QStringLiteral("PACIENTE SEGUINTE"));
    TDM::destroi();
}
