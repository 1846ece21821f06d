// The statements of one long stay: 90 days, 20,000 stock exits, 3,000 fee rows, 1,500 exams and 900
// daily rates and taxes. "Toda a Conta (modelo 01)" and "Toda a Conta Por Centro de custo" are built
// and written to a file and to a PDF, in turn with their floor: the same statements through Firebird's
// C API, prepared once, and the same lines written with plain Qt to a file or drawn into a QPdfWriter.
// Medians of each side and the median of the pair ratios; the statements' queries in isql-fb beside
// them. The generated databases are kept beside this program (bench-dados-contasinternacao/).
#include "accounts/internacao/regras/containternacao.h"
#include "foundation/instalacao.h"
#include "foundation/regras/configqcf.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/print/textdevice.h"
#include "platform/print/textoutput.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include "base.h"
#include "fbapi.h"
#include "isql.h"
#include "linhasqt.h"

#include <cstdio>

namespace {

constexpr int kVezesInternacao = 5;

const char* kGeracaoHm = R"(
EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
BEGIN
  INSERT INTO cdserv (sv_codigo, sv_nome, sv_tpe) VALUES ('B901', 'DIARIA DE APARTAMENTO', 'D');
  INSERT INTO cdserv (sv_codigo, sv_nome, sv_tpe) VALUES ('B902', 'OXIGENIO POR MINUTO', 'G');
  INSERT INTO cdserv (sv_codigo, sv_nome, sv_tpe) VALUES ('B903', 'TAXA DE CURATIVO', 'T');
  INSERT INTO cdserv (sv_codigo, sv_nome, sv_tpe, sv_classif) VALUES ('B905', 'HONORARIO CLINICO', 'P', 'HON');
  INSERT INTO cdprt (pc_pront, pc_mat, pc_nome, pc_medico, pc_conv, pc_proced, pc_dtadm, pc_hradm, pc_dtalta)
  VALUES ('0800001', '000001', 'PACIENTE DE LONGA PERMANENCIA', '0002', '02', '0005', DATE '2026-01-01', '08:00',
    DATE '2026-03-31');
  WHILE (i < 900) DO BEGIN
    INSERT INTO cdmvfinc (mv_pront, mv_serv, mv_conv, mv_data, mv_qtde, mv_valor, mv_cobconv, mv_ccusto, mv_usuario)
    VALUES ('0800001', DECODE(MOD(:i, 3), 0, 'B901', 1, 'B902', 'B903'), '02', DATEADD(MOD(:i, 90) DAY TO DATE '2026-01-01'),
      DECODE(MOD(:i, 3), 1, 60, 1), DECODE(MOD(:i, 3), 0, 350, 1, 0.5, 12.3), 'C', LPAD(MOD(:i, 4) + 1, 2, '0'), 'FAT');
    i = i + 1;
  END
  i = 0;
  WHILE (i < 3000) DO BEGIN
    INSERT INTO cdmvfinc (mv_pront, mv_serv, mv_conv, mv_data, mv_qtde, mv_valor, mv_medico, mv_proced, mv_cobconv,
      mv_ccusto, mv_medicocredenciado)
    VALUES ('0800001', 'B905', '02', DATEADD(MOD(:i, 90) DAY TO DATE '2026-01-01'), 1, 80 + MOD(:i, 7),
      LPAD(MOD(:i, 3) + 1, 4, '0'), '0005', 'C', LPAD(MOD(:i, 4) + 1, 2, '0'), DECODE(MOD(:i, 5), 0, 'N', 'S'));
    i = i + 1;
  END
  i = 0;
  WHILE (i < 1500) DO BEGIN
    INSERT INTO cdmvmex (mex_registro, mex_pront, mex_exame, mex_qtde, mex_valor, mex_cobconv, mex_ccusto, mex_data,
      mex_usuario)
    VALUES (800000 + :i, '0800001', LPAD(MOD(:i, 4) + 1, 4, '0'), 1, 20 + MOD(:i, 3), 'C', LPAD(MOD(:i, 4) + 1, 2, '0'),
      DATEADD(MOD(:i, 90) DAY TO DATE '2026-01-01'), 'LAB');
    i = i + 1;
  END
END
)";

const char* kGeracaoRv = R"(
EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
BEGIN
  WHILE (i < 20000) DO BEGIN
    INSERT INTO cdmvitem (mv_item, mv_ccusto, mv_tiposip, mv_laborat, mv_qtde, mv_vlpv, mv_dtlanc, mv_usuario, mv_convcx,
      mv_classe, mv_codpront, mv_es)
    VALUES (LPAD(MOD(:i, 10) + 1, 6, '0'), LPAD(MOD(:i, 4) + 1, 2, '0'), MOD(:i, 9) + 1, '0001', 1 + MOD(:i, 3),
      1.25 + MOD(:i, 5), DATEADD(MOD(:i, 90) DAY TO DATE '2026-01-01'), 'FAR', 'C', '00001', '0800001', 'S');
    i = i + 1;
  END
END
)";

double msinternacao(double s) { return s * 1000; }

void internacao_envia(const TextoConta& texto, print::TextOutput& saida)
{
    for (const TextoConta::Passo& p : texto.passos()) {
        switch (p.tipo) {
        case TextoConta::Tipo::Texto:
            saida.write(p.texto);
            break;
        case TextoConta::Tipo::FimLinha:
            saida.endLine();
            break;
        case TextoConta::Tipo::Normal:
            saida.normalPitch();
            break;
        case TextoConta::Tipo::Condensado:
            saida.condensedPitch();
            break;
        }
    }
}

// One statement: the stay read, its sheets built and written to a file or a PDF.
double umaconta(bool modelo01, bool pdf, const QString& pasta)
{
    QElapsedTimer t;
    t.start();
    ContaInternacao conta;
    conta.abre(QStringLiteral("0800001"), false);
    conta.campoprontuario = QStringLiteral("0800001");
    conta.pagador = ContaInternacao::Pagador::ComParticular;
    TextoConta texto;
    if (modelo01) {
        conta.conta_C(texto);
        conta.conta_E(texto);
    } else {
        conta.conta_C1(texto);
        conta.conta_D2(texto);
        conta.folhasadt(texto);
        conta.conta_E(texto);
    }
    std::optional<print::TextOutput> saida;
    if (pdf) {
        saida.emplace(print::TextOutput::toDevice(
            std::make_unique<print::TextDevice>(print::TextDevice::pdf(pasta + QStringLiteral("/conta.pdf")))));
        saida->setFamily(QStringLiteral("courier new"));
        saida->setPitchSizes(12, 8);
    } else {
        saida.emplace(print::TextOutput::toFile(pasta + QStringLiteral("/conta.txt")));
    }
    internacao_envia(texto, *saida);
    saida->close();
    return t.nsecsElapsed() / 1e9;
}

// The statements each statement runs, on the clinical (hm) and the stock (rv) database.
const char* const kMovimentos =
    "select mv_serv, mv_data, mv_qtde, mv_valor, mv_medico, mv_proced, mv_cobconv, mv_usuario, mv_ccusto, "
    "mv_medicocredenciado, sv_tpe, sv_nome, sv_classif, rp_nome, rp_conta, rp_espec, rp_crm, rp_cpf, rp_cidade, "
    "rp_end, rp_fone, cv_tabtax, cv_tabprf from cdmvfinc left join cdserv on mv_serv = sv_codigo left join cdresp on "
    "mv_medico = rp_codigo left join cdconv on mv_conv = cv_codigo where mv_pront = :pront";
const char* const kSaidas =
    "select mv_item, mv_ccusto, mv_tiposip, mv_laborat, mv_qtde, mv_vlpv, mv_dtlanc, mv_usuario, it_referencia, "
    "it_nome, it_unid from cdmvitem, cditem where mv_item = it_codigo and (mv_classe is null or mv_classe <> :cl) "
    "and mv_codpront = :pront order by ";

struct Piso {
    benchsupport::FbApi& hm;
    benchsupport::FbApi& rv;
    QVariantMap valores;
    QList<QStringList> linhas;
    void le(benchsupport::FbApi& api, const QString& sql)
    {
        linhas.clear();
        api.roda(sql, valores, INT_MAX, &linhas);
    }
    void statements(bool modelo01)
    {
        const QString mov = QString::fromLatin1(kMovimentos);
        const QString saidas = QString::fromLatin1(kSaidas);
        if (modelo01) {
            le(hm, mov + QStringLiteral(" order by sv_tpe,mv_serv,mv_ccusto,mv_valor"));
            le(hm, QStringLiteral("select mex_exame, mex_cobconv, mex_valor, mex_qtde, ex_nome from cdmvmex, cdexame "
                                  "where mex_exame = ex_codigo and mex_pront = :pront order by ex_nome, mex_registro"));
            le(hm, mov + QStringLiteral(" and mv_medico is not null order by mv_medico"));
            le(rv, saidas + QStringLiteral("mv_tiposip,mv_dtlanc,mv_item"));
        } else {
            le(rv, QStringLiteral("select mv_qtde, mv_vlpv from cdmvitem where (mv_classe is null or mv_classe <> :cl) "
                                  "and mv_codpront = :pront"));
            le(hm, QStringLiteral("select mex_valor, mex_qtde from cdmvmex where mex_pront = :pront"));
            le(hm, mov + QStringLiteral(" order by sv_tpe,mv_ccusto,mv_serv,mv_valor"));
            le(hm, mov + QStringLiteral(" order by mv_medico,mv_proced"));
            le(rv, saidas + QStringLiteral("mv_ccusto,mv_tiposip,it_nome,mv_item,mv_dtlanc"));
            le(hm, QStringLiteral("select mex_exame, mex_qtde, mex_valor, mex_cobconv, mex_ccusto, mex_postocoleta, "
                                  "mex_data, mex_usuario, ex_nome from cdmvmex, cdexame where mex_exame = ex_codigo "
                                  "and mex_pront = :pront order by mex_ccusto,ex_nome,mex_registro"));
        }
        le(hm, mov + QStringLiteral(" and mv_medico is not null order by mv_medico"));
    }
    // The statement's queries, then its lines written to a file or drawn into a PDF.
    void roda(bool modelo01, bool pdf, const QStringList& texto, const QString& arquivo)
    {
        statements(modelo01);
        if (pdf) {
            benchsupport::linhasemqt(arquivo, QPageLayout::Portrait, QString(), 0, 8, texto);
            return;
        }
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        for (const QString& l : texto) {
            f.write(l.toLatin1());
            f.write("\r\n", 2);
        }
    }
};

QStringList linhasdaconta(bool modelo01)
{
    ContaInternacao conta;
    conta.abre(QStringLiteral("0800001"), false);
    conta.campoprontuario = QStringLiteral("0800001");
    conta.pagador = ContaInternacao::Pagador::ComParticular;
    TextoConta texto;
    if (modelo01) {
        conta.conta_C(texto);
        conta.conta_E(texto);
    } else {
        conta.conta_C1(texto);
        conta.conta_D2(texto);
        conta.folhasadt(texto);
        conta.conta_E(texto);
    }
    return texto.linhas();
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::semtela();
    QApplication app(argc, argv);
    const QString senha = benchsupport::senha();
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-dados-contasinternacao");
    const QString prefixo = pasta + QStringLiteral("/base");
    const auto bancos = caminhosbanco(prefixo, QStringLiteral("1"));
    const bool novo = !QFileInfo::exists(bancos.bdqhm);
    if (novo && !benchsupport::criabase(pasta, true, senha))
        return 1;
    QDir::setCurrent(pasta);
    TDM::cria(pasta);
    sessao().prm92 = QStringLiteral("00009");
    sessao().emprazao = QStringLiteral("CLINICA SAO LUCAS");
    if (novo) {
        db::execute(DM().bdqhm(), QString::fromLatin1(kGeracaoHm));
        db::execute(DM().bdqrv(), QString::fromLatin1(kGeracaoRv));
    }
    struct Linha {
        const char* nome;
        bool modelo01, pdf;
    };
    Linha linhas[] = {{"Toda a Conta (modelo 01), file", true, false},
                      {"Toda a Conta (modelo 01), PDF", true, true},
                      {"Por Centro de custo, file", false, false},
                      {"Por Centro de custo, PDF", false, true}};
    {
        benchsupport::FbApi hm(bancos.bdqhm, QStringLiteral("SYSDBA"), senha);
        benchsupport::FbApi rv(bancos.bdqrv, QStringLiteral("SYSDBA"), senha);
        Piso piso{hm, rv, {{QStringLiteral("pront"), QStringLiteral("0800001")}, {QStringLiteral("cl"), sessao().prm92}}, {}};
        std::printf("\n90-day stay: 20,000 stock exits, 3,000 fees, 1,500 exams (in turn with the floor, median of %d, "
                    "ms)\n%-36s %10s %10s %8s\n",
                    kVezesInternacao, "statement", "program", "floor", "ratio");
        for (const Linha& l : linhas) {
            const QStringList texto = linhasdaconta(l.modelo01);
            const QString arquivo = pasta + (l.pdf ? QStringLiteral("/piso.pdf") : QStringLiteral("/piso.txt"));
            const benchsupport::Pares p =
                benchsupport::pares(kVezesInternacao, [&] { umaconta(l.modelo01, l.pdf, pasta); },
                                    [&] { piso.roda(l.modelo01, l.pdf, texto, arquivo); });
            std::printf("%-36s %10.1f %10.1f %8.2f\n", l.nome, msinternacao(p.programa), msinternacao(p.piso),
                        p.razao);
        }
    }
    TDM::destroi();
    // The rows both statements read, straight from isql-fb.
    const QString hm = QStringLiteral(
        "select * from cdmvfinc left join cdserv on mv_serv = sv_codigo left join cdresp on mv_medico = rp_codigo "
        "left join cdconv on mv_conv = cv_codigo where mv_pront = '0800001' order by sv_tpe,mv_serv,mv_ccusto,mv_valor;\n"
        "select mex_exame, mex_cobconv, mex_valor, mex_qtde, ex_nome from cdmvmex, cdexame where mex_exame = ex_codigo "
        "and mex_pront = '0800001' order by ex_nome, mex_registro;\n"
        "select * from cdmvfinc left join cdserv on mv_serv = sv_codigo left join cdresp on mv_medico = rp_codigo "
        "left join cdconv on mv_conv = cv_codigo where mv_pront = '0800001' and mv_medico is not null order by mv_medico;");
    const QString rv = QStringLiteral(
        "select * from cdmvitem, cditem where mv_item = it_codigo and mv_classe <> '00009' and mv_codpront = '0800001' "
        "order by mv_tiposip,mv_dtlanc,mv_item;");
    const double isql = benchsupport::tempoisql(bancos.bdqhm, senha, hm, kVezesInternacao) +
                        benchsupport::tempoisql(bancos.bdqrv, senha, rv, kVezesInternacao);
    std::printf("%-36s %10.1f\n", "isql-fb, the statements' queries", msinternacao(isql));
    return 0;
}
