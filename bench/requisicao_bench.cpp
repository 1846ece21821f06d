// The requisition window's reads that grow with the table, among 3,000,000 generated requisitions of
// 100,000 patients over ten years (generated once beside the program, in bench-dados/), each
// interleaved with its floor; the figures are medians of the same number of runs and "ratio" reads
// program / floor.
// - The opening's last requisition number ("select max(rq_codigo) from cdrequisicao"), beside the same
//   statement through Firebird's C API (prepared once; per run a transaction, execute, fetch, commit).
// - F2 in the requisition window, shown off screen and driven as the tests drive it: the key pressed
//   until "Requisições por Paciente" is up, beside a plain QDialog with the same controls at the same
//   size shown; then in that window, the patient found by name and "&Consultar" listing the patient's
//   requisitions of the last 366 days (the first in the window, and once more), beside the window's
//   statement through the C API prepared once with the same rows put into a plain QTableWidget.
// CLINICA_BENCH_REQUISICOES sets another number of requisitions.
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "frontdesk/cdreq.h"
#include "frontdesk/registro.h"
#include "frontdesk/regras/requisicao.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include "base.h"
#include "fbapi.h"
#include "isql.h"

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// A patient.
const char* kPaciente = R"(
    INSERT INTO cdpac (pc_mat, pc_nome) VALUES (LPAD(:i + 100, 6, '0'), 'PACIENTE DA REQUISICAO ' || :i);)";

// A requisition, spread over the 3650 days up to today, the patients and the demo's doctors and
// insurers. A number has six places: from 1,000,000 on its first place is a letter, so that every
// requisition keeps a key of its own.
const char* kRequisicao = R"(
    INSERT INTO cdrequisicao (rq_codigo, rq_mat, rq_data, rq_hora, rq_conv, rq_medico, rq_valor, rq_usuario,
      rq_atclinico, rq_postocoleta)
    VALUES (SUBSTRING('0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ' FROM :i / 100000 + 1 FOR 1) ||
      LPAD(MOD(:i, 100000), 5, '0'), LPAD(MOD(:i, 100000) + 100, 6, '0'),
      DATEADD(-MOD(:i / 100000 * 122 + MOD(:i, 97), 3650) DAY TO CURRENT_DATE),
      LPAD(7 + MOD(:i, 12), 2, '0') || ':' || LPAD(MOD(:i, 4) * 15, 2, '0'), '0' || (MOD(:i, 3) + 1),
      IIF(MOD(:i, 2) = 0, '0001', '0002'), 150, 'REC', 'C', '001');)";

constexpr int kVezes = 200;

// The user at the windows shown modally: `janela` drives each one; messages are counted.
class Usuario : public ui::Script {
public:
    std::function<int(QDialog&)> janela;
    int mensagens = 0;
    void message(const QString&, ui::MessageKind) override { ++mensagens; }
    bool question(const QString&) override { return false; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> file(const QString&, const QString&) override { return std::nullopt; }
    int dialog(QDialog& d) override { return janela ? janela(d) : int(QDialog::Rejected); }
};

QTableWidget* gradesimples(QWidget* pai, const QStringList& titulos)
{
    auto* g = new QTableWidget(0, int(titulos.size()), pai);
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

const QStringList kTitulosPac = {QString::fromUtf8("Matrícula"),
                                 QStringLiteral("Nome do Paciente"),
                                 QString::fromUtf8("Endereço"),
                                 QStringLiteral("Bairro"),
                                 QStringLiteral("Telefone"),
                                 QString::fromUtf8("Última Consulta"),
                                 QString::fromUtf8("Última Internação")};
const QStringList kTitulosReq = {QString::fromUtf8("Requisição"),
                                 QStringLiteral("Data"),
                                 QStringLiteral("Hora"),
                                 QString::fromUtf8("Convênio"),
                                 QString::fromUtf8("Médico Solicitante"),
                                 QString::fromUtf8("Usuário")};

// The floor of the F2 window's opening: a plain dialog with the same controls at the window's size
// `tamanho`, shown as a modal window is shown.
std::unique_ptr<QDialog> janelasimples(QWidget* pai, const QSize& tamanho)
{
    auto j = std::make_unique<QDialog>(pai);
    j->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    j->setWindowTitle(QString::fromUtf8("Requisições por Paciente"));
    auto* raiz = new QVBoxLayout(j.get());
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    auto* nome = new QLineEdit(j.get());
    nome->setMaxLength(50);
    g->addWidget(new QLabel(QStringLiteral("Nome do Paciente"), j.get()), 0, 0);
    g->addWidget(nome, 0, 1);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLineEdit(QDate::currentDate().addDays(-366).toString(QStringLiteral("dd/MM/yyyy")), j.get()));
    h->addWidget(new QLineEdit(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), j.get()));
    g->addWidget(new QLabel(QString::fromUtf8("Período da Movimentação"), j.get()), 1, 0);
    g->addLayout(h, 1, 1);
    raiz->addWidget(gradesimples(j.get(), kTitulosPac));
    raiz->addWidget(gradesimples(j.get(), kTitulosReq));
    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    for (const char* t : {"&Consultar", "&Nova Consulta", "&Sair"})
        botoes->addWidget(new QPushButton(QString::fromLatin1(t), j.get()));
    nome->setFocus();
    j->resize(tamanho);
    j->show();
    QCoreApplication::processEvents();
    return j;
}

// The floor of a list: the rows read through the C API put into a plain table.
int listasimples(benchsupport::FbApi& api, const QString& sql, const QVariantMap& valores, QTableWidget& g)
{
    QList<QStringList> linhas;
    const int n = api.roda(sql, valores, 100000, &linhas);
    g.setRowCount(n);
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < linhas.at(i).size(); ++c)
            g.setItem(i, c, new QTableWidgetItem(linhas.at(i).at(c)));
    return n;
}

QStringList textos(const QTableWidget& g)
{
    QStringList r;
    for (int i = 0; i < g.rowCount(); ++i)
        for (int c = 0; c < g.columnCount(); ++c)
            r << (g.item(i, c) ? g.item(i, c)->text() : QString());
    return r;
}

// The databases of company 1 in `pasta` with the demo rows, 100,000 patients and `requisicoes`
// requisitions; false, after saying why, when they cannot be created.
bool gera(const QString& pasta, const QString& banco, const QString& senha, int requisicoes)
{
    if (!benchsupport::criabase(pasta, true, senha))
        return false;
    QElapsedTimer t;
    t.start();
    benchsupport::isql(banco, senha, benchsupport::laco(0, 100000, kPaciente));
    const int primeiro = 500000;  // above the demo's requisitions
    for (int de = primeiro; de < primeiro + requisicoes; de += 500000)
        benchsupport::isql(banco, senha,
                           benchsupport::laco(de, std::min(primeiro + requisicoes, de + 500000), kRequisicao));
    // The patient of F2's list: a requisition a month over the last year, numbered above every other.
    QString paciente;
    for (int i = 0; i < 12; ++i)
        paciente += QStringLiteral(
                        "INSERT INTO cdrequisicao (rq_codigo, rq_mat, rq_data, rq_hora, rq_conv, rq_medico, "
                        "rq_valor, rq_usuario, rq_atclinico, rq_postocoleta) VALUES ('Z%1', '000100', "
                        "DATEADD(-%2 DAY TO CURRENT_DATE), '08:00', '01', '0001', 150, 'REC', 'C', '001');\n")
                        .arg(i, 5, 10, QLatin1Char('0'))
                        .arg(i * 30);
    benchsupport::isql(banco, senha, paciente + QStringLiteral("COMMIT;\n"));
    benchsupport::isql(
        banco, senha,
        QStringLiteral(
            "SET STATISTICS INDEX idx_cdrequisicao_rq_mat;\nSET STATISTICS INDEX idx_cdrequisicao_rq_mat_data;\n"
            "SET STATISTICS INDEX idx_cdrequisicao_rq_codigo_desc;\nCOMMIT;\n"));
    benchsupport::confere(benchsupport::valorisql(banco, senha, QStringLiteral("select count(*) from cdrequisicao"))
                                  .toLongLong() >= requisicoes,
                          "requisitions generated");
    std::printf("%d requisitions of 100,000 patients generated in %.1f s\n", requisicoes, t.elapsed() / 1000.0);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::semtela();
    // The off-screen platform notes every window it cannot size by hints: not a figure.
    qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
        if (!texto.contains(QLatin1String("propagateSizeHints")))
            std::fprintf(stderr, "%s\n", qPrintable(texto));
        if (tipo == QtFatalMsg)
            std::abort();
    });
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString senha = benchsupport::senha();
    const int requisicoes = qEnvironmentVariableIsEmpty("CLINICA_BENCH_REQUISICOES")
                                ? 3000000
                                : qEnvironmentVariableIntValue("CLINICA_BENCH_REQUISICOES");

    // Generated once beside the program and kept: a folder is used when its generation was finished.
    const QString pasta =
        QCoreApplication::applicationDirPath() + QStringLiteral("/bench-dados/requisicao-%1").arg(requisicoes);
    const QString banco = caminhosbanco(pasta + QStringLiteral("/base"), QStringLiteral("1")).bdqhm;
    const QString pronto = pasta + QStringLiteral("/pronto");
    if (!QFileInfo::exists(pronto)) {
        QDir(pasta).removeRecursively();
        if (!gera(pasta, banco, senha, requisicoes))
            return 1;
        QFile(pronto).open(QIODevice::WriteOnly);
    }

    QDir::setCurrent(pasta);
    TDM::cria(pasta);
    Sessao& s = sessao();
    s.uscodigo = QStringLiteral("REC");
    s.usnome = QStringLiteral("RECEPCAO");
    s.usadm = QStringLiteral("N");
    s.prm11 = QStringLiteral("02");
    s.datasis = DM().dataservidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    registrajanelasfundacao();
    registrajanelasrecepcao();
    {
        const QSqlDatabase bd = DM().bdqhm();
        // The period the F2 window proposes: the last 366 days of the workstation's calendar.
        const QDate hoje = QDate::currentDate();
        const QString nomepaciente = QStringLiteral("PACIENTE DA REQUISICAO 0");
        const QVariantMap valores{{QStringLiteral("mat"), QStringLiteral("000100")},
                                  {QStringLiteral("data1"), hoje.addDays(-366)},
                                  {QStringLiteral("data2"), hoje}};

        benchsupport::FbApi api(banco, QStringLiteral("SYSDBA"), senha);
        const QString sqlmax = QStringLiteral("select max(rq_codigo) from cdrequisicao");
        const QString sqllista = requisicao::sqlrequisicoesdopaciente();

        Tfrmcadrequisicao req;
        req.show();
        QApplication::setActiveWindow(&req);
        QCoreApplication::processEvents();
        Usuario usuario;
        ui::setScript(&usuario);
        QTableWidget tabela(0, int(kTitulosReq.size()));
        tabela.setHorizontalHeaderLabels(kTitulosReq);

        std::vector<double> tabre, tabreapi, tf2, tf2qt, tprimeira, tprimeiraapi, toutra, toutraapi;
        bool contar = false;  // the first round warms up
        int linhas = 0;
        QString ultima;
        QSize tamanho;
        QElapsedTimer r;
        const auto registra = [&contar](std::vector<double>& v, const QElapsedTimer& t) {
            if (contar)
                v.push_back(t.nsecsElapsed() / 1e6);
        };
        // In the F2 window: the patient found by name, then "&Consultar" twice, each beside its floor.
        usuario.janela = [&](QDialog& j) {
            registra(tf2, r);
            tamanho = j.size();
            QApplication::setActiveWindow(&j);
            auto* nome = benchsupport::controle<QLineEdit>(j, "EditNome");
            nome->setFocus();
            nome->setText(nomepaciente);
            QTest::keyClick(nome, Qt::Key_Return);
            auto* consultar = benchsupport::controle<QPushButton>(j, "btconsultar");
            auto* grade = benchsupport::controle<QTableWidget>(j, "DBGrid1");
            for (auto [programa, piso] : {std::pair{&tprimeira, &tprimeiraapi}, std::pair{&toutra, &toutraapi}}) {
                QCoreApplication::processEvents();
                r.restart();
                consultar->click();
                registra(*programa, r);
                r.restart();
                linhas = listasimples(api, sqllista, valores, tabela);
                registra(*piso, r);
                benchsupport::confere(textos(*grade) == textos(tabela), "the same rows through both roads");
            }
            return int(QDialog::Rejected);
        };
        for (int i = 0; i <= kVezes; ++i) {
            contar = i > 0;
            r.restart();
            ultima = requisicao::ultimarequisicao(bd);
            registra(tabre, r);
            r.restart();
            api.roda(sqlmax, {}, 1);
            registra(tabreapi, r);
            const std::size_t antes = tf2.size();
            // Each step starts with nothing waiting, as a key pressed at an idle window does.
            QCoreApplication::processEvents();
            r.restart();
            QTest::keyClick(&req, Qt::Key_F2);
            benchsupport::confere(!contar || tf2.size() == antes + 1, "F2 opens the patient's requisitions");
            QCoreApplication::processEvents();
            r.restart();
            {
                const auto j = janelasimples(&req, tamanho);
                registra(tf2qt, r);
                j->hide();
            }
        }
        ui::setScript(nullptr);
        benchsupport::confere(usuario.mensagens == 0, "no message on the way");
        std::printf("\n== among %d requisitions (median of %d, ms); last number %s, list of %d rows\n", requisicoes,
                    kVezes, qPrintable(ultima), linhas);
        std::printf("%-40s %9s %9s %7s\n", "", "program", "floor", "ratio");
        const auto linha = [](const char* nome, const std::vector<double>& p, const std::vector<double>& a) {
            const double mp = benchsupport::mediana(p), ma = benchsupport::mediana(a);
            std::printf("%-40s %9.3f %9.3f %7.2f\n", nome, mp, ma, mp / ma);
        };
        linha("OpeningLastRequisitionNumber", tabre, tabreapi);
        linha("F2WindowOpening", tf2, tf2qt);
        linha("F2PatientsRequisitionsOfAYear", tprimeira, tprimeiraapi);
        linha("F2PatientsRequisitionsOfAYearAgain", toutra, toutraapi);
    }
    TDM::destroi();
    return 0;
}
