/*
 * Builds the text body of the financial movement report. selecao writes the SQL and its bound
 * values from the parameters, and monta runs it, reading each row into a Linha. monta finds group
 * breaks by comparing the layout's key fields and calls the layout's hooks, which write through an
 * Escrita into the Relatorio's lines. Totals are kept per group level plus a grand total. A
 * level's total is reset when its group opens, and only lines that pass conta are added to the
 * totals. The hooks capture the writer and the totals by reference, so both must outlive the loop
 * that drives them.
 */
#include "frontdesk/regras/movimentofinanceiro.h"

#include "accounts/regras/textoconta.h"
#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/text/decimal.h"

#include <array>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace movimento {

using text::Decimal;

namespace {

// One selected line, the columns the layouts print.
struct Linha {
    // The key fields are compared through member pointers to detect group breaks. `data` holds the
    // date already formatted as text.
    QString medico, rp_nome, espec, esp_nome, conv, cv_nome, exame, ex_nome, mat, pc_nome, data, hora, guia, matconv,
        st_nome, cr;
    Decimal valor;
    // This is set from conta. An uncounted line still opens and closes groups, but it prints no
    // detail and adds nothing to the totals.
    bool contada = false;
};

QString b(int n) { return espacos(n); }
QString txt(const QString& s, int n) { return espacosdireita(s, n); }
QString V(const Decimal& v) { return formatanumero(v, 12); }
QString V10(const Decimal& v) { return formatanumero(v, 10); }
QString N(int n) { return formataquantidade(Decimal(n), 12); }

// Holds the count and the summed rounded value of the counted lines in one group, or in the whole
// printout.
struct Total {
    int n = 0;
    Decimal v;
};

// The body as the report writes it: pieces at the cursor, each new line ending the line in progress.
class Escrita {
public:
    // Only a reference to the caller's list is kept, so the Escrita must not outlive that list.
    explicit Escrita(QStringList& linhas) : m_linhas(linhas) {}
    void p(const QString& s) { m_atual += s; }
    // The first break ends the line in progress, and each further break adds an empty line. After
    // p("X"), nl(2) appends "X" and then "".
    void nl(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            m_linhas << m_atual;
            m_atual.clear();
        }
    }
    // A pending piece is flushed only when it is non-empty, so the body never ends with a spurious
    // empty line.
    void fim()
    {
        if (!m_atual.isEmpty())
            nl();
    }

private:
    QStringList& m_linhas;
    QString m_atual;
};

// A layout: its group keys from the outermost in, and what it writes when a group opens, at each line,
// when a group closes (`muda`: the outermost level that changes, or -1 at the end) and at the end.
// `tot` holds one total per level and, last, the printout's.
struct Layout {
    // monta compares these member pointers from the outermost in, and their count sets how many
    // per-level totals exist.
    std::vector<QString Linha::*> chaves;
    // The default hooks do nothing, so each layout assigns only the hooks it uses.
    std::function<void(const Linha&, int nivel)> abre = [](const Linha&, int) {};
    std::function<void(const Linha&)> linha = [](const Linha&) {};
    std::function<void(const Linha&, int nivel, int muda)> fecha = [](const Linha&, int, int) {};
    std::function<void()> fim = [] {};
};

const char* const kTituloPaciente = "MOVIMENTO FINANCEIRO POR PACIENTE";

// The Exames order always gets the patient title, whatever the type.
QString tituloof(Ordem o, Tipo t)
{
    switch (o) {
    case Ordem::Convenio:
        return t == Tipo::Paciente ? QString::fromLatin1(kTituloPaciente)
                                   : QStringLiteral("MOVIMENTO FINANCEIRO POR CONVENIO");
    case Ordem::Medico:
        return t == Tipo::Paciente ? QString::fromLatin1(kTituloPaciente)
                                   : QStringLiteral("MOVIMENTO FINANCEIRO POR MEDICO");
    case Ordem::Exames:
        return QString::fromLatin1(kTituloPaciente);
    case Ordem::Especialidade:
        return t == Tipo::Paciente ? QStringLiteral("MOVIMENTO FINANCEIRO POR ESPECIALIDADE - PACIENTE")
                                   : QStringLiteral("MOVIMENTO FINANCEIRO POR ESPECIALIDADE  - CONVENIO");
    }
    // This is reached only with a value outside the enum, which gives an empty title.
    return {};
}

QString colunasof(Ordem o, Tipo t)
{
    // The two layouts of lines by patient under an exam or a specialty share their right part.
    const QString pacientes = QStringLiteral(" Nome do Medico ") + b(10) + QStringLiteral(" Nome do Paciente ") +
                              b(20) + QStringLiteral(" D A T A      ") + QStringLiteral(" V A L O R");
    switch (o) {
    case Ordem::Convenio:
        if (t == Tipo::Detalhado)
            return QStringLiteral(
                "Nome do Exame                              V A L O R      Qtd.Exm.            TOTAL");
        if (t == Tipo::Resumido)
            return QStringLiteral("nome do Convenio        V A L O R     Qtd.Exm. ");
        return QStringLiteral("Nome do Exame ") + b(12) + QStringLiteral("Setor        Nome do Medico ") + b(5) +
               QStringLiteral(" Nome do Paciente ") + b(10) + QStringLiteral("    D A T A          ") +
               txt(QStringLiteral("Guia"), 13) + txt(QStringLiteral("Mat.conv."), 20) + QStringLiteral("    Valor");
    case Ordem::Medico:
        if (t == Tipo::Paciente)
            return QStringLiteral("Nome do Medico ") + b(2) + QStringLiteral(" Convenio ") + b(3) +
                   QStringLiteral(" Nome do Exame         ") + QStringLiteral("Nome do Paciente             ") +
                   QStringLiteral("   D A T A  ") +
                   QStringLiteral("       Guia          Mat.conv                   Valor");
        if (t == Tipo::Detalhado)
            return QStringLiteral("Nome do Medico ") + b(21) + QStringLiteral("Nome do Convenio   ") +
                   QStringLiteral("Nome do Exame                   ") + QStringLiteral("V A L O R    ") +
                   QStringLiteral("Qtd.Exm. ");
        return QStringLiteral("nome do Convenio ") + b(24) + QStringLiteral("V A L O R ") +
               QStringLiteral("        Qtd.Exm. ") + QStringLiteral("V A L O R    ") +
               QStringLiteral("   Participacao");
    case Ordem::Exames:
        if (t == Tipo::Paciente)
            return QStringLiteral("Nome do Exame ") + b(10) + pacientes;
        return QStringLiteral("Nome do Exame           ") + b(22) + QStringLiteral("V A L O R ") +
               QStringLiteral("    Qtd.Exm. ");
    case Ordem::Especialidade:
        if (t == Tipo::Paciente)
            return QStringLiteral("Nome da Especialidade ") + b(2) + pacientes;
        return QStringLiteral("Nome da Especialidade   ") + b(20) + QStringLiteral("V A L O R ") +
               QStringLiteral("    Qtd.Exm. ");
    }
    return {};
}

// A code counts as a consultation's when the parameter's text holds it.
bool deconsulta(const QString& exame, const QString& prm03) { return !exame.isEmpty() && prm03.contains(exame); }

// The filters the printout applies to each selected line.
bool conta(const Linha& l, const Parametros& p)
{
    // This code-list test is separate from the `mex_cr` condition that selecao puts in the SQL.
    if (p.filtro == Filtro::Exames && deconsulta(l.exame, p.prm03))
        return false;
    if (p.filtro == Filtro::Consultas && !deconsulta(l.exame, p.prm03))
        return false;
    // Eletiva keeps only "C" lines and Urgencia only "U" lines, so an "E" line is dropped under
    // either one.
    if (p.seconsulta == SeConsulta::Eletiva && l.cr != QLatin1String("C"))
        return false;
    if (p.seconsulta == SeConsulta::Urgencia && l.cr != QLatin1String("U"))
        return false;
    return true;
}

// Writes the value and then the count, each followed by two spaces.
QString totais(const Total& t) { return V(t.v) + b(2) + N(t.n) + b(2); }

// The ten layouts over the writer `e` and the totals `tot` (one per group level, then the printout's).
Layout layout(Ordem o, Tipo tp, Escrita& e, std::vector<Total>& tot)
{
    Layout l;
    // Layout by physician and patient: how the exam part of the next detail line begins, so that the
    // exam names stand in one column whatever began the line.
    enum class Inicio { Medico, Convenio, Outra };
    // The hooks are copied into std::function and run after this call returns. Their mutable state
    // therefore lives in shared_ptrs that the hooks of one layout share, since a local variable
    // would dangle.
    auto inicio = std::make_shared<Inicio>(Inicio::Outra);
    auto novomedico = std::make_shared<bool>(false);
    auto primeira = std::make_shared<bool>(false);
    auto unitario = std::make_shared<Decimal>();
    // Builds an end hook that writes `novaslinhas` breaks, then the label and the grand total
    // (`tot.back()`).
    auto fimimpressao = [&e, &tot](int novaslinhas, const QString& rotulo) {
        return [&e, &tot, novaslinhas, rotulo] {
            e.nl(novaslinhas);
            e.p(rotulo + totais(tot.back()));
        };
    };
    switch (o) {
    case Ordem::Convenio:
        // In the detailed insurer layout, the levels are insurer and then exam. Each exam prints
        // as one line when its group closes.
        l.chaves = {&Linha::conv};
        if (tp == Tipo::Detalhado) {
            l.chaves.push_back(&Linha::exame);
            l.abre = [&e, unitario](const Linha& r, int nivel) {
                if (nivel == 0) {
                    e.p(r.conv + QLatin1Char('-') + r.cv_nome);
                    e.nl();
                } else {
                    *unitario = Decimal();
                }
            };
            // Only counted lines update the unit value, so when values differ within an exam the
            // last counted one is shown.
            l.linha = [unitario](const Linha& r) {
                if (r.contada)
                    *unitario = r.valor;
            };
            l.fecha = [&e, &tot, unitario](const Linha& r, int nivel, int) {
                if (nivel == 1) {
                    e.p(r.exame + QLatin1Char('-') + txt(r.ex_nome, 30) + b(6) + V(*unitario) + b(2) + N(tot[1].n) +
                        b(2) + b(6) + V(tot[1].v) + b(2));
                    e.nl();
                } else {
                    e.nl();
                    e.p(QStringLiteral("TOTAL DO CONVENIO =>   ") + b(32) + N(tot[0].n) + b(2) + V(tot[0].v) + b(2));
                    e.nl(2);
                }
            };
            l.fim = [&e, &tot] {
                e.nl();
                e.p(QStringLiteral("TOTAL DA IMPRESSAO =>   ") + b(32) + N(tot.back().n) + b(2) + V(tot.back().v) +
                    b(2));
            };
        } else if (tp == Tipo::Resumido) {
            // The summary layout writes one line per insurer, on close, from tot[0].
            l.fecha = [&e, &tot](const Linha& r, int, int) {
                e.p(r.conv + QLatin1Char('-') + txt(r.cv_nome, 21) + totais(tot[0]));
                e.nl();
            };
            l.fim = fimimpressao(1, QStringLiteral("TOTAL DA IMPRESSAO =>   "));
        } else {
            // The patient layout writes an insurer header on open and one detail line per counted
            // line.
            l.abre = [&e](const Linha& r, int) {
                e.p(r.conv + QLatin1Char('-') + txt(r.cv_nome, 20));
                e.nl();
            };
            l.linha = [&e](const Linha& r) {
                if (!r.contada)
                    return;
                e.p(r.exame + QLatin1Char('-') + txt(r.ex_nome, 20) + b(1) + txt(r.st_nome, 12) + b(1) +
                    txt(r.rp_nome, 20) + b(1) + txt(r.pc_nome, 30) + b(1) + r.data + b(1) + txt(r.hora, 5) + b(1) +
                    txt(r.guia, 12) + b(1) + txt(r.matconv, 20) + b(1) + V10(r.valor) + b(1) + r.cr);
                e.nl();
            };
            l.fecha = [&e, &tot](const Linha&, int, int) {
                e.nl();
                e.p(QStringLiteral("TOTAL DO CONVENIO =>   ") + totais(tot[0]));
                e.nl();
            };
            l.fim = fimimpressao(2, QStringLiteral("TOTAL DA IMPRESSAO =>  "));
        }
        break;
    case Ordem::Medico:
        // The levels are physician and then insurer.
        l.chaves = {&Linha::medico, &Linha::conv};
        if (tp == Tipo::Paciente) {
            // Opening a physician writes his name without ending the line. The insurer opened
            // right after it continues the same line, and novomedico tells that case apart from a
            // later insurer under the same physician. Either way the exam name starts at column
            // 31: 17+1+12 plus a space, or 15+15+1.
            l.abre = [&e, inicio, novomedico](const Linha& r, int nivel) {
                if (nivel == 0) {
                    e.p(txt(r.rp_nome, 17) + b(1));
                    *novomedico = true;
                } else if (*novomedico) {
                    e.p(txt(r.cv_nome, 12));
                    *novomedico = false;
                    *inicio = Inicio::Medico;
                } else {
                    e.p(b(15) + txt(r.cv_nome, 15) + b(1));
                    *inicio = Inicio::Convenio;
                }
            };
            // An uncounted line returns before inicio is reset, so the prefix written by abre
            // waits for the next counted line.
            l.linha = [&e, inicio](const Linha& r) {
                if (!r.contada)
                    return;
                if (*inicio == Inicio::Medico)
                    e.p(b(1) + txt(r.ex_nome, 21) + b(1));
                else if (*inicio == Inicio::Convenio)
                    e.p(txt(r.ex_nome, 21) + b(1));  // a name of 22 would run into the patient's
                else
                    e.p(b(31) + txt(r.ex_nome, 21) + b(1));
                *inicio = Inicio::Outra;
                e.p(txt(r.pc_nome, 30) + b(1) + r.data + b(1) + txt(r.hora, 5) + b(1) + txt(r.guia, 12) + b(1) +
                    txt(r.matconv, 25) + b(1) + r.cr + V(r.valor) + b(1));
                e.nl();
            };
            // The first break ends any prefix still pending, or otherwise leaves a blank line
            // before the total.
            l.fecha = [&e, &tot](const Linha&, int nivel, int) {
                e.nl();
                if (nivel == 1) {
                    e.p(QStringLiteral("TOTAL DO CONVENIO =>  ") + totais(tot[1]));
                    e.nl();
                } else {
                    e.p(QStringLiteral("TOTAL DO MEDICO =>    ") + totais(tot[0]));
                    e.nl(2);
                }
            };
            l.fim = fimimpressao(1, QStringLiteral("TOTAL DA IMPRESSAO => "));
        } else if (tp == Tipo::Detalhado) {
            // This layout adds the exam as a third level, and each exam group prints as one
            // summary line when it closes. primeira is set when an insurer opens, so the physician
            // appears on the first exam line of each insurer and 36 spaces stand in its place
            // after that.
            l.chaves.push_back(&Linha::exame);
            l.abre = [primeira](const Linha&, int nivel) {
                if (nivel == 1)
                    *primeira = true;
            };
            l.fecha = [&e, &tot, primeira](const Linha& r, int nivel, int muda) {
                if (nivel == 2) {
                    if (*primeira)
                        e.p(r.medico + QLatin1Char('-') + txt(r.rp_nome, 30) + b(1));
                    else
                        e.p(b(36));
                    *primeira = false;
                    e.p(r.conv + QLatin1Char('-') + txt(r.cv_nome, 15) + b(1) + r.exame + QLatin1Char('-') +
                        txt(r.ex_nome, 25) + totais(tot[2]));
                    e.nl();
                } else if (nivel == 1) {
                    e.nl();
                    e.p(QStringLiteral("TOTAL DO CONVENIO =>  ") + totais(tot[1]));
                    e.nl();
                    // The block's closing line follows the physician's total when he ends here.
                    if (muda > 0)
                        e.nl();
                } else {
                    e.nl();
                    e.p(QStringLiteral("TOTAL DO MEDICO =>    ") + totais(tot[0]));
                    e.nl(2);
                }
            };
            l.fim = fimimpressao(1, QStringLiteral("TOTAL IMPRESSO  =>    "));
        } else {
            // The summary layout writes a physician header on open and then one line per insurer
            // on close.
            l.abre = [&e](const Linha& r, int nivel) {
                if (nivel == 0) {
                    e.p(r.medico + QLatin1Char('-') + txt(r.rp_nome, 30));
                    e.nl();
                }
            };
            l.fecha = [&e, &tot](const Linha& r, int nivel, int) {
                if (nivel == 1) {
                    e.p(r.conv + QLatin1Char('-') + txt(r.cv_nome, 35) + totais(tot[1]));
                    e.nl();
                } else {
                    e.nl();
                    e.p(QStringLiteral("TOTAL DO MEDICO =>  ") + b(18) + totais(tot[0]));
                    e.nl();
                }
            };
            l.fim = fimimpressao(1, QStringLiteral("TOTAL DA IMPRESSAO =>  ") + b(15));
        }
        break;
    case Ordem::Exames:
    // Both orders have a single level and differ only in the key pair that grupo prints.
    case Ordem::Especialidade: {
        const bool exame = o == Ordem::Exames;
        l.chaves = {exame ? &Linha::exame : &Linha::espec};
        auto grupo = [exame](const Linha& r, int largura) {
            return exame ? r.exame + QLatin1Char('-') + txt(r.ex_nome, largura)
                         : r.espec + QLatin1Char('-') + txt(r.esp_nome, largura);
        };
        if (tp == Tipo::Paciente) {
            l.abre = [&e, grupo](const Linha& r, int) {
                e.p(grupo(r, 20));
                e.nl();
            };
            l.linha = [&e, exame](const Linha& r) {
                if (!r.contada)
                    return;
                e.p(r.exame + QLatin1Char('-') + txt(r.ex_nome, 20) + b(1) + r.medico + QLatin1Char('-') +
                    txt(r.rp_nome, 20) + b(1) + r.mat + QLatin1Char('-') + txt(r.pc_nome, 25) + b(1) + r.data + b(1) +
                    txt(r.hora, 5) + b(1));
                // Only the exam order prints the guide column.
                if (exame)
                    e.p(r.guia + b(1));
                e.p(V(r.valor) + b(1) + r.cr);
                e.nl();
            };
            l.fecha = [&e, &tot, exame](const Linha&, int, int) {
                e.nl();
                e.p((exame ? QStringLiteral("TOTAL DO EXAME =>      ") : QStringLiteral("TOTAL DA ESPEC.=>      ")) +
                    totais(tot[0]));
                e.nl();
            };
            l.fim = fimimpressao(2, QStringLiteral("TOTAL DA IMPRESSAO =>  "));
        } else {
            // The summary layout writes one line per exam or specialty, with its totals.
            l.fecha = [&e, &tot, grupo](const Linha& r, int, int) {
                e.p(grupo(r, 30) + b(6) + totais(tot[0]));
                e.nl();
            };
            l.fim = fimimpressao(1, QStringLiteral("TOTAL DA IMPRESSAO =>  ") + b(17));
        }
        break;
    }
    }
    return l;
}

}  // namespace

// The `mex_cr` condition always opens the WHERE clause, so each optional filter can follow with "
// and ". Parameters are trimmed, and a blank one adds nothing. Values are bound by name in
// `valores`, and only the fixed condition texts enter the SQL.
Selecao selecao(const Parametros& p)
{
    // Lines whose exam has no classification row are listed and counted like any other: the
    // classification table is not joined.
    QString sql = QStringLiteral(
        "select mex_medico, rp_nome, rp_espec, esp_nome, mex_conv, cv_nome, mex_exame, ex_nome, mex_mat, pc_nome, "
        "mex_data, mex_hora, mex_guia, mex_matconv, st_nome, mex_cr, mex_valor "
        "from cdmvmex "
        "join cdresp on mex_medico = rp_codigo "
        "join cdconv on mex_conv = cv_codigo "
        "join cdexame on mex_exame = ex_codigo "
        "join cdpac on mex_mat = pc_mat "
        "left join cdsetor on mex_setor = st_codigo "
        "left join cdespec on rp_espec = esp_codigo "
        "where ");
    switch (p.filtro) {
    case Filtro::Todos:
        sql += QStringLiteral("mex_cr in ('C', 'U', 'E')");
        break;
    case Filtro::Exames:
        sql += QStringLiteral("mex_cr = 'E'");
        break;
    case Filtro::Consultas:
        sql += QStringLiteral("mex_cr in ('C', 'U')");
        break;
    }
    Selecao r;
    // Each entry pairs a parameter with its condition text and its bind name.
    const std::array<std::tuple<const QString*, const char*, const char*>, 8> opcionais{{
        {&p.convenio, "mex_conv = :cv", "cv"},
        {&p.medico, "mex_medico = :md", "md"},
        {&p.exame, "mex_exame = :ex", "ex"},
        {&p.setor, "mex_setor = :st", "st"},
        {&p.ccusto, "mex_ccusto = :cc", "cc"},
        {&p.plano, "pc_plconv starting with :pl", "pl"},
        {&p.usuario, "mex_usuario = :us", "us"},
        {&p.classificacao, "ex_classifexame = :cl", "cl"},
    }};
    for (const auto& [valor, condicao, nome] : opcionais) {
        const QString v = valor->trimmed();
        if (v.isEmpty())
            continue;
        sql += QStringLiteral(" and ") + QString::fromLatin1(condicao);
        r.valores.insert(QString::fromLatin1(nome), v);
    }
    // Interno keeps lines that have a `mex_pront` and Externo those without one. Any other value
    // adds no filter.
    if (p.internacao == Internacao::Interno)
        sql += QStringLiteral(" and mex_pront is not null");
    else if (p.internacao == Internacao::Externo)
        sql += QStringLiteral(" and mex_pront is null");
    sql += QStringLiteral(" and mex_data between :di and :df order by ");
    // Each order begins with the same keys as the layout's levels, which keeps every group's lines
    // contiguous. monta's break detection relies on this.
    switch (p.ordem) {
    case Ordem::Medico:
        sql += QStringLiteral("mex_medico, mex_conv, mex_exame, mex_mat");
        break;
    case Ordem::Convenio:
        sql += QStringLiteral("mex_conv, mex_exame, mex_medico, mex_mat");
        break;
    case Ordem::Exames:
        sql += QStringLiteral("mex_exame, mex_conv, mex_mat");
        break;
    case Ordem::Especialidade:
        sql += QStringLiteral("rp_espec, mex_conv, mex_mat");
        break;
    }
    // The same selection prints the same way every time.
    sql += QStringLiteral(", mex_data, mex_hora, mex_registro");
    r.valores.insert(QStringLiteral("di"), p.inicio);
    r.valores.insert(QStringLiteral("df"), p.fim);
    r.sql = sql;
    return r;
}

// The summary type exists only for the physician and insurer orders. Exames or Especialidade with
// Resumido has no layout.
bool temlayout(Ordem ordem, Tipo tipo)
{
    return tipo != Tipo::Resumido || ordem == Ordem::Medico || ordem == Ordem::Convenio;
}

Relatorio cabecalho(const Parametros& p)
{
    Relatorio r;
    r.titulo = tituloof(p.ordem, p.tipo);
    r.colunas = colunasof(p.ordem, p.tipo);
    // Only the patient type prints in landscape.
    r.paisagem = p.tipo == Tipo::Paciente;
    const QString local = p.internacao == Internacao::Interno   ? QStringLiteral(" Internado")
                          : p.internacao == Internacao::Externo ? QStringLiteral(" Externo")
                                                                : QStringLiteral(" Todos");
    r.subtitulo = QStringLiteral("De: ") + text::dateText(p.inicio) + QStringLiteral(" a ") + text::dateText(p.fim) +
                  QStringLiteral(" ") + p.plano.trimmed() + local;
    return r;
}

Relatorio monta(const QSqlDatabase& bd, const Parametros& p)
{
    Relatorio r = cabecalho(p);
    // Without a layout, only the header is returned and no query runs.
    if (!temlayout(p.ordem, p.tipo))
        return r;
    const Selecao s = selecao(p);
    db::Query q(bd, s.sql);
    for (auto it = s.valores.cbegin(); it != s.valores.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    Escrita e(r.linhas);
    std::vector<Total> tot;
    // The hooks hold `tot` by reference, so sizing it after layout returns is seen by them. It
    // gets niveis + 1 entries, and the last is the grand total.
    Layout l = layout(p.ordem, p.tipo, e, tot);
    const int niveis = int(l.chaves.size());
    tot.assign(size_t(niveis) + 1, Total());
    const std::array<const char*, 17> nomes{"mex_medico", "rp_nome",     "rp_espec", "esp_nome", "mex_conv", "cv_nome",
                                            "mex_exame",  "ex_nome",     "mex_mat",  "pc_nome",  "mex_data", "mex_hora",
                                            "mex_guia",   "mex_matconv", "st_nome",  "mex_cr",   "mex_valor"};
    std::array<int, 17> col{};
    bool primeira = true;
    Linha ant;
    while (q.next()) {
        // Column positions are looked up once, on the first row, and reused for every later row.
        if (primeira)
            for (size_t i = 0; i < nomes.size(); ++i)
                col[i] = q.column(QString::fromLatin1(nomes[i]));
        Linha a;
        // The entries follow the order of `nomes`. mex_data (index 10) is null here because the
        // date is formatted separately, and mex_valor (index 16) is read as a Decimal below.
        QString* campos[] = {&a.medico, &a.rp_nome, &a.espec, &a.esp_nome, &a.conv, &a.cv_nome, &a.exame,   &a.ex_nome,
                             &a.mat,    &a.pc_nome, nullptr,  &a.hora,     &a.guia, &a.matconv, &a.st_nome, &a.cr};
        for (size_t i = 0; i < std::size(campos); ++i)
            if (campos[i])
                *campos[i] = q.str(col[i]);
        a.data = text::dateText(q.value(col[10]).toDate());
        a.valor = Decimal::fromVariant(q.value(col[16]));
        a.contada = conta(a, p);
        // The outermost group that changes with this line.
        int muda = primeira ? 0 : niveis;
        for (int n = 0; !primeira && n < niveis; ++n)
            if (a.*l.chaves[size_t(n)] != ant.*l.chaves[size_t(n)]) {
                muda = n;
                break;
            }
        // Levels are closed innermost first, so inner totals print before outer ones.
        if (!primeira)
            for (int n = niveis - 1; n >= muda; --n)
                l.fecha(ant, n, muda);
        // Opening a level resets its total so that it covers only the current group. The grand
        // total, past the last level, is never reset.
        for (int n = muda; n < niveis; ++n) {
            tot[size_t(n)] = Total();
            l.abre(a, n);
        }
        // Uncounted lines still drive group breaks, so a group made only of them opens and closes
        // with zero totals.
        if (a.contada)
            for (Total& t : tot) {
                ++t.n;
                t.v += a.valor.rounded(2);  // as the line prints it, so the totals add up
            }
        l.linha(a);
        ant = std::move(a);
        primeira = false;
    }
    // No rows leaves the header with an empty body and no end totals.
    if (primeira)
        return r;
    // At the end every level closes with muda -1, then fim writes the grand total, and
    // Escrita::fim flushes that last line.
    for (int n = niveis - 1; n >= 0; --n)
        l.fecha(ant, n, -1);
    l.fim();
    e.fim();
    return r;
}

}  // namespace movimento
