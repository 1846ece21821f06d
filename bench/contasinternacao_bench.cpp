// The statements of one long stay: 90 days, 20,000 stock exits, 3,000 fee rows, 1,500 exams and 900
// daily rates and taxes. "Toda a Conta (modelo 01)" and "Toda a Conta Por Centro de custo" are printed
// by the window's own "&Imprimir", the stay looked up beforehand as the user leaves its field, to a
// file (the port LPT1 of this workstation mapped to a file) and to a PDF (the default printer's job in
// a file), in turn with their floor: the same statements through Firebird's C API, prepared once, and
// the same lines written with plain Qt to a file or drawn into a QPdfWriter. Medians of each side and
// the median of the pair ratios; the statements' queries in isql-fb beside them. The generated
// databases are kept beside this program (bench-dados-contasinternacao/).
#include "accounts/internacao/emiconta.h"
#include "accounts/internacao/regras/containternacao.h"
#include "foundation/instalacao.h"
#include "foundation/regras/configqcf.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/edit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include "base.h"
#include "fbapi.h"
#include "isql.h"
#include "linhasqt.h"

#include <cstdio>

namespace {

constexpr int kVezesInternacao = 7;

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

// The statement window as the user leaves it before "&Imprimir": the stay looked up, the form, the
// private part included, and the output chosen: the port LPT1 (a file here) or the default printer
// (a PDF file here).
void internacao_prepara(Tfrmemissaoconta& j, bool modelo01, bool pdf, const QString& arquivopdf)
{
    j.findChild<QRadioButton*>(modelo01 ? QStringLiteral("op_a") : QStringLiteral("op_M"))->setChecked(true);
    j.findChild<QRadioButton*>(QStringLiteral("op_incluir"))->setChecked(true);
    j.findChild<QCheckBox*>(QStringLiteral("op_visualizar"))->setChecked(false);
    j.findChild<QCheckBox*>(QStringLiteral("op_imp"))->setChecked(!pdf);
    j.findChild<QComboBox*>(QStringLiteral("imps"))->setEditText(QStringLiteral("LPT1"));
    j.arquivopdf = pdf ? arquivopdf : QString();
    auto* prontuario = j.findChild<ui::Edit*>(QStringLiteral("ed_prontpac"));
    prontuario->setText(QStringLiteral("0800001"));
    j.ed_prontpacExit();
}

// "&Imprimir": the window builds the statement and writes it; it clears the stay field after.
void internacao_imprime(Tfrmemissaoconta& j)
{
    j.findChild<ui::Edit*>(QStringLiteral("ed_prontpac"))->setText(QStringLiteral("0800001"));
    j.btimprimirClick();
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
        // The physicians' sheets are the PLAMTA insurer's only: this stay's insurer prints none.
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

// The statement's lines, as the window prints them to the port or the printer.
QStringList linhasdaconta(bool modelo01, bool matricial)
{
    ContaInternacao conta;
    conta.abre(QStringLiteral("0800001"), false);
    conta.campoprontuario = QStringLiteral("0800001");
    conta.matricial = matricial;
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
    {
        // The port of the file output: a file of this folder.
        QFile ini(pasta + QStringLiteral("/estacao.ini"));
        if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
        ini.write("[portas]\nLPT1=arquivo:conta.txt\n");
    }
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
        Piso piso{hm,
                  rv,
                  {{QStringLiteral("pront"), QStringLiteral("0800001")}, {QStringLiteral("cl"), sessao().prm92}},
                  {}};
        std::printf(
            "\n90-day stay: 20,000 stock exits, 3,000 fees, 1,500 exams (in turn with the floor, median of %d, "
            "ms)\n%-36s %10s %10s %8s %10s %10s\n",
            kVezesInternacao, "statement", "window", "floor", "ratio", "bytes", "floor bytes");
        for (const Linha& l : linhas) {
            const QStringList texto = linhasdaconta(l.modelo01, !l.pdf);
            const QString arquivo = pasta + (l.pdf ? QStringLiteral("/piso.pdf") : QStringLiteral("/piso.txt"));
            Tfrmemissaoconta janela;
            janela.show();
            internacao_prepara(janela, l.modelo01, l.pdf, pasta + QStringLiteral("/conta.pdf"));
            // The port adds each job at the end of its file, as a printer takes one after another.
            const QString saida = pasta + (l.pdf ? QStringLiteral("/conta.pdf") : QStringLiteral("/conta.txt"));
            QFile::remove(saida);
            const benchsupport::Pares p = benchsupport::pares(
                kVezesInternacao, [&] { internacao_imprime(janela); },
                [&] { piso.roda(l.modelo01, l.pdf, texto, arquivo); });
            // What the window wrote in one run (the warm-up and the timed runs on the port), beside what
            // the floor wrote.
            const qint64 escrito = QFileInfo(saida).size() / (l.pdf ? 1 : kVezesInternacao + 1);
            std::printf("%-36s %10.1f %10.1f %8.2f %10lld %10lld\n", l.nome, msinternacao(p.programa),
                        msinternacao(p.piso), p.razao, static_cast<long long>(escrito),
                        static_cast<long long>(QFileInfo(arquivo).size()));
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
