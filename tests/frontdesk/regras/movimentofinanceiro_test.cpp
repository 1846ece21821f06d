// The financial movement report's selection and its ten layouts, read without a window.
#include "frontdesk/regras/movimentofinanceiro.h"
#include "frontdesk/movimento.h"

using namespace recepcao_teste;
using namespace movimento;

namespace {

// Fixture shared by this file's tests. Each test starts from BaseRecepcao's database plus the
// movement rows inserted for `dia`. It reads only the Relatorio that `monta` builds from them.
class MovimentoFinanceiro : public BaseRecepcao {
protected:
    void SetUp() override
    {
        BaseRecepcao::SetUp();
        inseremovimento(dia);
    }
    // Default selection: `dia` to the next day, ordered by insurer, summarised. Each test
    // overrides what it varies. The "um dia" case shows that narrowing `fim` to `inicio` drops
    // rows (1.800,31 over 05 becomes 350,50 over 02), so this range reaches rows after `dia`.
    Parametros parametros(Ordem o = Ordem::Convenio, Tipo t = Tipo::Resumido) const
    {
        Parametros p;
        p.inicio = dia;
        p.fim = dia.addDays(1);
        p.ordem = o;
        p.tipo = t;
        // The "prm03 vazio" case shows that with this list cleared, both total columns come out as
        // 0,00.
        p.prm03 = QStringLiteral("0001,0002");
        return p;
    }
};

// The golden file of a layout's lines; CLINICA_GRAVA_REFERENCIA=1 writes it from them instead.
QString referencia(const QString& nome, const QString& atual)
{
    // When `golden` returns no content, the current text is handed back unchanged, so the
    // comparison that follows compares the text with itself.
    const auto lido = testing_support::golden(QStringLiteral("tests/frontdesk/golden"), nome, atual.toUtf8());
    return lido ? QString::fromUtf8(*lido) : atual;
}

}  // namespace

TEST_F(MovimentoFinanceiro, EachLayoutPrintsItsColumnsGroupsAndTotals)
{
    // In this table, landscape goes with exactly the four Tipo::Paciente layouts, whose column
    // lines run 112 to 150 characters. The six portrait ones stay at 109 or less.
    const struct {
        Ordem ordem;
        Tipo tipo;
        const char* arquivo;
        int largura;  // of the column line
        bool paisagem;
    } layouts[] = {
        {Ordem::Convenio, Tipo::Detalhado, "movimento_convenio_detalhado.txt", 83, false},
        {Ordem::Convenio, Tipo::Resumido, "movimento_convenio_resumido.txt", 47, false},
        {Ordem::Convenio, Tipo::Paciente, "movimento_convenio_paciente.txt", 150, true},
        {Ordem::Medico, Tipo::Paciente, "movimento_medico_paciente.txt", 147, true},
        {Ordem::Medico, Tipo::Detalhado, "movimento_medico_detalhado.txt", 109, false},
        {Ordem::Medico, Tipo::Resumido, "movimento_medico_resumido.txt", 96, false},
        {Ordem::Exames, Tipo::Detalhado, "movimento_exames_detalhado.txt", 69, false},
        {Ordem::Exames, Tipo::Paciente, "movimento_exames_paciente.txt", 112, true},
        {Ordem::Especialidade, Tipo::Detalhado, "movimento_especialidade_detalhado.txt", 67, false},
        {Ordem::Especialidade, Tipo::Paciente, "movimento_especialidade_paciente.txt", 112, true},
    };
    for (const auto& l : layouts) {
        // Labels any failure inside the loop with the layout's file name, so a mismatch names the
        // combination at fault.
        SCOPED_TRACE(l.arquivo);
        Parametros p = parametros(l.ordem, l.tipo);
        // Every kind of line, and only elective consultations counted: the urgencies and the exams
        // still show their groups, with nothing counted.
        p.filtro = Filtro::Todos;
        p.seconsulta = SeConsulta::Eletiva;
        // The same selection feeds all ten layouts; only order and type differ between iterations.
        const Relatorio r = monta(DM().bdqhm(), p);
        EXPECT_EQ(r.colunas.size(), l.largura);
        EXPECT_EQ(r.paisagem, l.paisagem);
        EXPECT_EQ(r.subtitulo, QStringLiteral("De: ") + text::dateText(dia) + QStringLiteral(" a ") +
                                   text::dateText(dia.addDays(1)) + QStringLiteral("  Todos"));
        // Title, column line and body lines are joined with newlines and passed through semdatas
        // with `dia`. The same string is what gets compared and what is handed to `referencia` for
        // recording.
        const QString texto = semdatas(r.titulo + '\n' + r.colunas + '\n' + r.linhas.join('\n') + '\n', dia);
        EXPECT_EQ(texto, referencia(QString::fromLatin1(l.arquivo), texto));
    }
}

// Same order and type as one of the ten layouts, but with every line counted instead of only
// elective consultations.
TEST_F(MovimentoFinanceiro, EveryLineCountedInTheLayoutsByPatient)
{
    // All lines counted: the exam names of the physician's lines stand in one column.
    Parametros p = parametros(Ordem::Medico, Tipo::Paciente);
    p.filtro = Filtro::Todos;
    const Relatorio r = monta(DM().bdqhm(), p);
    const QString texto = semdatas(r.linhas.join('\n') + '\n', dia);
    EXPECT_EQ(texto, referencia(QStringLiteral("movimento_medico_paciente_todos.txt"), texto));
    // Collects the position of each of the four names in every body line that contains it. Five
    // hits are expected across the four names, each at index 31 as returned by indexOf.
    QList<qsizetype> colunas;
    for (const QString& nome : {QStringLiteral("CONSULTA EM CONSULT"), QStringLiteral("CONSULTA DE URGENCIA"),
                                QStringLiteral("HEMOGRAMA COMPLETO"), QStringLiteral("DENSITOMETRIA OSSEA")})
        for (const QString& linha : r.linhas)
            if (linha.contains(nome))
                colunas << linha.indexOf(nome);
    EXPECT_EQ(colunas.size(), 5);
    for (qsizetype c : colunas)
        EXPECT_EQ(c, 31);
}

// Each case changes the default parameters (insurer order, summarised) and compares only the last
// body line, the print total, space padding included.
TEST_F(MovimentoFinanceiro, TheFiltersChooseTheLinesCounted)
{
    const struct {
        const char* caso;
        std::function<void(Parametros&)> ajusta;
        // An empty string means the report is expected to have no body lines at all.
        const char* total;
    } casos[] = {
        {"consultas", [](Parametros&) {}, "TOTAL DA IMPRESSAO =>         530,50            03  "},
        {"exames, sem classificação inclusive", [](Parametros& p) { p.filtro = Filtro::Exames; },
         "TOTAL DA IMPRESSAO =>       1.269,81            02  "},
        {"todos", [](Parametros& p) { p.filtro = Filtro::Todos; },
         "TOTAL DA IMPRESSAO =>       1.800,31            05  "},
        {"eletiva", [](Parametros& p) { p.seconsulta = SeConsulta::Eletiva; },
         "TOTAL DA IMPRESSAO =>         150,00            01  "},
        {"urgência", [](Parametros& p) { p.seconsulta = SeConsulta::Urgencia; },
         "TOTAL DA IMPRESSAO =>         380,50            02  "},
        {"internados",
         [](Parametros& p) {
             p.filtro = Filtro::Todos;
             p.internacao = Internacao::Interno;
         },
         "TOTAL DA IMPRESSAO =>         200,50            01  "},
        {"externos",
         [](Parametros& p) {
             p.filtro = Filtro::Todos;
             p.internacao = Internacao::Externo;
         },
         "TOTAL DA IMPRESSAO =>       1.599,81            04  "},
        {"plano UNI",
         [](Parametros& p) {
             p.filtro = Filtro::Todos;
             p.plano = QStringLiteral("UNI");
         },
         "TOTAL DA IMPRESSAO =>         365,25            03  "},
        {"usuário",
         [](Parametros& p) {
             p.filtro = Filtro::Todos;
             p.usuario = QStringLiteral("MED");
         },
         "TOTAL DA IMPRESSAO =>         200,50            01  "},
        {"um dia",
         [](Parametros& p) {
             p.filtro = Filtro::Todos;
             p.fim = p.inicio;
         },
         "TOTAL DA IMPRESSAO =>         350,50            02  "},
        {"prm03 vazio", [](Parametros& p) { p.prm03.clear(); }, "TOTAL DA IMPRESSAO =>           0,00          0,00  "},
        {"classificação",
         [](Parametros& p) {
             p.filtro = Filtro::Todos;
             p.classificacao = QStringLiteral("002");
         },
         "TOTAL DA IMPRESSAO =>          35,25            01  "},
        {"setor",
         [](Parametros& p) {
             p.filtro = Filtro::Todos;
             p.setor = QStringLiteral("003");
         },
         "TOTAL DA IMPRESSAO =>         380,50            02  "},
        {"centro de custo",
         [](Parametros& p) {
             p.filtro = Filtro::Todos;
             p.ccusto = QStringLiteral("01");
         },
         "TOTAL DA IMPRESSAO =>         150,00            01  "},
        {"médico, convênio e exame",
         [](Parametros& p) {
             p.filtro = Filtro::Todos;
             p.medico = QStringLiteral("0002");
             p.convenio = QStringLiteral("02");
             p.exame = QStringLiteral("0003");
         },
         "TOTAL DA IMPRESSAO =>          35,25            01  "},
        {"uma aspa no plano",
         [](Parametros& p) {
             p.filtro = Filtro::Todos;
             // A plan value containing single quotes and an always-true comparison is expected to
             // select nothing, leaving the report with no lines.
             p.plano = QStringLiteral("UNI' or 'a'='a");
         },
         ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Parametros p = parametros();
        c.ajusta(p);
        const Relatorio r = monta(DM().bdqhm(), p);
        // An empty body is mapped to an empty QString, so it can match the "" expectation instead
        // of calling last() on an empty list.
        EXPECT_EQ(r.linhas.isEmpty() ? QString() : r.linhas.last(), QString::fromUtf8(c.total));
    }
}

TEST_F(MovimentoFinanceiro, AnEmptySelectionHasNoBodyAndResumidoOnlyByPhysicianOrInsurer)
{
    Parametros p = parametros(Ordem::Medico, Tipo::Detalhado);
    // Five days after `dia` there are no movements, and the report then has no lines at all, not
    // even a zero total.
    p.inicio = p.fim = dia.addDays(5);
    EXPECT_TRUE(monta(DM().bdqhm(), p).linhas.isEmpty());
    for (Ordem o : {Ordem::Exames, Ordem::Especialidade}) {
        EXPECT_FALSE(temlayout(o, Tipo::Resumido));
        // For exam and specialty orders, no summarised layout exists. Even with movements in the
        // period, `monta` returns no lines.
        EXPECT_TRUE(monta(DM().bdqhm(), parametros(o, Tipo::Resumido)).linhas.isEmpty());
    }
    EXPECT_TRUE(temlayout(Ordem::Medico, Tipo::Resumido));
    EXPECT_TRUE(temlayout(Ordem::Convenio, Tipo::Resumido));
}
