/*
 * Prints the papers of one ambulatory account into a `TextoConta`. `abre` loads a single joined
 * row into `m_conta`, and `campo` and `codigo` read from that row. Each `conta_X` method writes
 * one paper and fetches the fee, exam or stock rows it needs each time it is called. `conta_C`
 * also fills the `totais` member as it prints. `conta_C` and `conta_R` print nothing unless an
 * account is open, and `conta_E` and `conta_F` print only for the PLAMTA insurer. The other papers
 * print whatever `m_conta` holds, so `abre` should succeed before any of them is used.
 */
#include "accounts/regras/contaambulatorial.h"

#include "accounts/regras/identificacaomedico.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/regras/tabelapreco.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <QList>

using text::Decimal;

namespace {

// Short alias for `espacosdireita`, used to fit each text field to its column width.
QString dir(const QString& t, int n) { return espacosdireita(t, n); }

// Trimmed so that fixed-width character columns compare equal to plain codes such as "0001". A
// column missing from the row gives an empty string.
QString txt(const QVariantMap& r, const char* c) { return r.value(QString::fromLatin1(c)).toString().trimmed(); }

Decimal num(const QVariantMap& r, const char* c) { return Decimal::fromVariant(r.value(QString::fromLatin1(c))); }

// Returns the first row of the result, or an empty map when there is none; extra rows are ignored.
// Callers treat an empty map as "not found", and then every field read from it is blank.
QVariantMap linhade(const QSqlDatabase& db, const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p)
{
    const QList<QVariantMap> l = db::rows(db, sql, p);
    return l.isEmpty() ? QVariantMap() : l.first();
}

// Splits fee rows in two: rows with no professional are clinic fees, and the rest are medical
// services. Because of the left join, a row whose professional code has no `cdresp` row still
// counts as medical.
bool semmedico(const QVariantMap& r) { return txt(r, "mv_medico").isEmpty(); }

// The account's fee and service rows with their service and professional when they have them: a
// charge whose service code has no catalogue row still counts, with an empty name.
QList<QVariantMap> taxasdaconta(const QString& conta, bool pormedico)
{
    // `select *` over the three joined tables puts columns from all of them in one map per row,
    // read by their lowercase names.
    QString sql = QStringLiteral(
        "select * from cdmvfinc left join cdserv on mv_serv = sv_codigo left join cdresp on mv_medico = rp_codigo "
        "where mv_cdatend = :mat");
    // `conta_E` needs this ordering, because it groups consecutive rows by physician.
    if (pormedico)
        sql += QStringLiteral(" order by mv_medico");
    return db::rows(DM().bdqhm(), sql, {{QStringLiteral("mat"), conta}});
}

QList<QVariantMap> examesdaconta(const QString& conta)
{
    // The inner join drops any exam whose code has no `cdexame` row. The rows come ordered by exam
    // code.
    return db::rows(DM().bdqhm(),
                    QStringLiteral("select * from cdmvmex, cdexame where mex_exame = ex_codigo and mex_cdatend = :mat "
                                   "order by mex_exame"),
                    {{QStringLiteral("mat"), conta}});
}

// The account's stock movements, as each paper reads them: the clinic's statement lists the exits
// without the minibar items, the PLAMTA invoice bills every movement but the minibar's (entries
// included, with or without a catalogue row), and the insurer's guide back lists every movement.
QList<QVariantMap> saidasdaconta(const QString& conta)
{
    // Only exits (`mv_es = 'S'`) are kept, and class `prm92` is excluded. The `is null` test keeps
    // movements with no class, which `<>` alone would drop. `conta_C` depends on the ordering by
    // `mv_tiposip` for its group headings and sub-totals.
    return db::rows(DM().bdqrv(),
                    QStringLiteral("select * from cdmvitem, cditem where mv_item = it_codigo and mv_es = 'S' and "
                                   "(mv_classe is null or mv_classe <> :frigo) and mv_clifor = :cd "
                                   "order by mv_tiposip, it_nome"),
                    {{QStringLiteral("frigo"), sessao().prm92}, {QStringLiteral("cd"), conta}});
}

QList<QVariantMap> movimentossemfrigobar(const QString& conta)
{
    // No join and no entry/exit filter, so every movement except class `prm92` adds to the total,
    // whether or not its item has a catalogue row.
    return db::rows(DM().bdqrv(),
                    QStringLiteral("select mv_qtde, mv_vlpv from cdmvitem where "
                                   "(mv_classe is null or mv_classe <> :frigo) and mv_clifor = :pront"),
                    {{QStringLiteral("frigo"), sessao().prm92}, {QStringLiteral("pront"), conta}});
}

QList<QVariantMap> movimentosdaconta(const QString& conta)
{
    // Every movement of the account whose item has a `cditem` row, with no filter on type or
    // class.
    return db::rows(DM().bdqrv(),
                    QStringLiteral("select * from cdmvitem, cditem where mv_item = it_codigo and mv_clifor = :cl"),
                    {{QStringLiteral("cl"), conta}});
}

QString nomeprocedimento(const QString& codigo)
{
    // An empty code skips the query and returns an empty name.
    if (codigo.isEmpty())
        return QString();
    return db::scalar(DM().bdqhm(), QStringLiteral("select pd_nome from cdproced where pd_codigo = :pd"),
                      {{QStringLiteral("pd"), codigo}})
        .toString()
        .trimmed();
}

}  // namespace

// Counts the birthdays passed by the reference date. Example: year difference 24, birth in month 3
// on day 15, reference in month 3 on day 14, so the month test fails on the day and the result is
// 23. Invalid dates or `kNoDate` give 0. A birth after the reference is clamped to 0.
int anoscompletos(const QDate& nascimento, const QDate& referencia)
{
    if (!nascimento.isValid() || !referencia.isValid() || nascimento == text::kNoDate)
        return 0;
    int anos = referencia.year() - nascimento.year();
    if (referencia.month() < nascimento.month() ||
        (referencia.month() == nascimento.month() && referencia.day() < nascimento.day()))
        --anos;
    return std::max(anos, 0);
}

bool ContaAmbulatorial::abre(const QString& codigo)
{
    // Inner joins on the responsible person, patient, procedure and insurer mean an account
    // missing any of those rows is not found. The code is passed through `zerosesquerda` with
    // width 6 before matching. Each call replaces `m_conta`, and a failed lookup leaves it empty.
    m_conta = linhade(DM().bdqhm(),
                      QStringLiteral("select * from cdcontapc "
                                     "join cdresp on ctpc_medico = rp_codigo "
                                     "join cdpac on ctpc_mat = pc_mat "
                                     "join cdproced on ctpc_proced = pd_codigo "
                                     "join cdconv on ctpc_conv = cv_codigo "
                                     "where ctpc_cdatend = :mat"),
                      {{QStringLiteral("mat"), zerosesquerda(codigo, 6)}});
    return !m_conta.isEmpty();
}

// Empty while no account is loaded.
QString ContaAmbulatorial::codigo() const { return txt(m_conta, "ctpc_cdatend"); }

QString ContaAmbulatorial::data(const QVariant& v) const
{
    // `kNoDate` is treated as no date and printed blank.
    const QDate d = v.toDate();
    if (!d.isValid() || d == text::kNoDate)
        return QString();
    return text::dateText(d);
}

QString ContaAmbulatorial::campo(const QString& coluna) const
{
    // Keys are looked up in lowercase, so callers may pass column names in any case. Date and
    // date-time values go through `data`; anything else is trimmed text, and a missing column
    // gives an empty string.
    const QVariant v = m_conta.value(coluna.toLower());
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return data(v);
    return v.toString().trimmed();
}

bool ContaAmbulatorial::plamta() const
{
    // An empty `prm01` never matches, so with it unset no account counts as PLAMTA and `conta_E`
    // and `conta_F` print nothing.
    return aberta() && !sessao().prm01.trimmed().isEmpty() &&
           campo(QStringLiteral("ctpc_conv")) == sessao().prm01.trimmed();
}

QString ContaAmbulatorial::classificacao(const QString& tabela, const QString& servico,
                                         const QString& procedimento) const
{
    // Returns an empty string when the table has no matching row. Callers put "0000" in one slot:
    // fee rows look up by service with procedure "0000", and medical rows by procedure with
    // service "0000".
    return db::scalar(DM().bdqhm(),
                      QStringLiteral("select tbrfpc_classif from cdtabrefpc where tbrfpc_tabela = :tb and "
                                     "tbrfpc_serv = :sv and tbrfpc_proced = :pd"),
                      {{QStringLiteral("tb"), tabela},
                       {QStringLiteral("sv"), servico},
                       {QStringLiteral("pd"), procedimento}})
        .toString()
        .trimmed();
}

QString ContaAmbulatorial::classificacaoexame(const QString& tabela, const QString& exame) const
{
    return classificacaotabela(DM().bdqhm(), tabela, exame);
}

// Prints the statement header. The patient line is written with `escreve` and closed only after
// switching back to normal pitch. The procedure line is left open as well: for an open account,
// the marker text finishes that line. For a paid account, the line is closed first and the payment
// date and value follow.
void ContaAmbulatorial::cabec(TextoConta& s) const
{
    const auto c = [this](const char* n) { return campo(QString::fromLatin1(n)); };
    s.normal();
    s.linha(dir(sessao().emprazao, 30) + dir(QStringLiteral("DEMONSTRATIVO DA CONTA"), 24) +
            QStringLiteral("  Emissao: ") + text::dateText(hoje));
    s.escreve(QStringLiteral("Paciente: ") + c("ctpc_mat") + QLatin1Char(' ') + dir(c("pc_nome"), 36) +
              QStringLiteral("   No.Atend: ") + c("ctpc_cdatend"));
    s.normal();
    s.fimlinha();
    s.linha(QStringLiteral("Endereco: ") + c("pc_end") + QLatin1Char(' ') + c("pc_bairro") + QLatin1Char(' ') +
            c("pc_cidade") + QLatin1Char(' ') + c("pc_cep") + QLatin1Char(' ') + c("pc_uf"));
    s.linha(QStringLiteral("Convenio: ") + c("ctpc_conv") + QLatin1Char(' ') + dir(c("cv_nome"), 12) +
            QStringLiteral(" Medico: ") + dir(c("rp_nome"), 20) + QLatin1Char(' '));
    s.escreve(QStringLiteral("Proced..: ") + dir(c("pd_nome"), 25) + QStringLiteral("Data....: ") + c("ctpc_data") +
              QStringLiteral(" Guia: ") + dir(c("ctpc_guia"), 15));
    if (c("ctpc_dtpago").isEmpty()) {
        s.linha(QStringLiteral(" *CONTA ABERTA*"));
        s.linha();
    } else {
        s.fimlinha();
        s.linha();
        s.linha(QStringLiteral("Dt. Pagto: ") + c("ctpc_dtpago") + QStringLiteral(" Vl.Pagto: ") +
                formatanumero(Decimal::fromVariant(m_conta.value(QStringLiteral("ctpc_vlpago"))), 12));
        s.linha();
    }
}

void ContaAmbulatorial::conta_C(TextoConta& s) const
{
    // With no account loaded, nothing is printed and `totais` keeps its previous values.
    if (!aberta())
        return;
    const QString cd = codigo();
    const auto c = [this](const char* n) { return campo(QString::fromLatin1(n)); };
    // Reset on every call, so printing the statement twice does not double the totals that other
    // code may read afterwards.
    totais = Totais();
    int contador = 0;
    // Tracks the current pitch because `cabec` leaves the printer in normal pitch.
    // `verificapagina` uses this flag to switch back to condensed after a page break.
    bool condensada = false;
    // Past 55 lines: a new page with its header; the section's pitch comes back after it.
    const auto verificapagina = [&] {
        if (contador > 55) {
            s.fimpagina();
            cabec(s);
            // The line count restarts at 8 to account for the header just printed.
            contador = 8;
            if (condensada)
                s.condensado();
        }
    };
    cabec(s);

    // Consultations and exams.
    s.normal();
    s.linha(espacos(18) + QStringLiteral("***** CONSULTAS E EXAMES *******"));
    s.linha(replica(QStringLiteral("-"), 78));
    s.condensado();
    condensada = true;
    s.linha(
        QStringLiteral("CLASSIFICACAO             NOME DO EXAME/CONSULTA            QUANTIDADE    VL.UNITARIO   "
                       "VALOR TOTAL"));
    // 11 counts the header and the section title lines printed so far.
    contador = 11;
    for (const QVariantMap& r : examesdaconta(cd)) {
        // Row value from quantity and unit value. The unit value and the product are printed side
        // by side.
        const Decimal total = valorlinha(num(r, "mex_qtde"), num(r, "mex_valor"));
        s.linha(txt(r, "mex_exame") + QStringLiteral("   ") +
                dir(classificacaoexame(c("cv_tabexm"), txt(r, "mex_exame")), 20) + QLatin1Char(' ') +
                dir(txt(r, "ex_nome"), 39) + QLatin1Char(' ') + formataquantidade(num(r, "mex_qtde"), 4) +
                QLatin1Char(' ') + formatanumero(num(r, "mex_valor"), 13) + QLatin1Char(' ') +
                formatanumero(total, 13) + QLatin1Char(' '));
        totais.exames += total;
        // The consultations run on to their sub-total, which is where this section looks at the page.
        ++contador;
    }
    s.linha(QStringLiteral("SUB-TOTAL: ") + formatanumero(totais.exames, 12));
    ++contador;
    verificapagina();

    // Fetched once in physician order and split by `semmedico` between the fees section and the
    // medical section.
    const QList<QVariantMap> taxas = taxasdaconta(cd, false);

    // Fees and services of the clinic.
    s.normal();
    condensada = false;
    s.linha();
    s.linha(replica(QStringLiteral("-"), 78));
    s.linha(espacos(15) + QStringLiteral("***** TAXAS E SERVICOS AMBULATORIAIS *******"));
    s.linha(replica(QStringLiteral("-"), 78));
    s.condensado();
    condensada = true;
    s.linha(
        QStringLiteral("CLASSIF.        NOME  SERVICO   NOME  PROCEDIMENTO                  QTDE        VL. "
                       "UNITARIO     T O T A L"));
    contador += 5;
    // Rows that have a professional belong to the medical section below.
    for (const QVariantMap& r : taxas) {
        if (!semmedico(r))
            continue;
        // Looks up the classification in the insurer's fee table by service, and falls back to the
        // service's own `sv_classif`. That fallback is empty when the service has no catalogue
        // row.
        QString cl = classificacao(c("cv_tabtax"), txt(r, "mv_serv"), QStringLiteral("0000"));
        if (cl.isEmpty())
            cl = txt(r, "sv_classif");
        const Decimal total = valorlinha(num(r, "mv_qtde"), num(r, "mv_valor"));
        s.linha(dir(cl, 15) + QLatin1Char(' ') + dir(txt(r, "sv_nome"), 27) +
                dir(nomeprocedimento(txt(r, "mv_proced")), 33) + QLatin1Char(' ') +
                formataquantidade(num(r, "mv_qtde"), 2) + QLatin1Char(' ') + formatanumero(num(r, "mv_valor"), 12) +
                QLatin1Char(' ') + formatanumero(total, 12) + QLatin1Char(' ') + txt(r, "mv_usuario"));
        totais.servicos += total;
        ++contador;
        verificapagina();
    }
    s.linha(QStringLiteral("SUB-TOTAL: ") + formatanumero(totais.servicos, 12));
    s.linha();
    // The first increment counts the sub-total before the page check. The second counts the blank
    // line after it, so that line is counted on whichever page it lands.
    ++contador;
    verificapagina();
    ++contador;

    // Medical services.
    s.normal();
    condensada = false;
    s.linha();
    s.linha(replica(QStringLiteral("-"), 78));
    s.linha(espacos(20) + QStringLiteral("***** SERVICOS MEDICOS *******"));
    s.linha(replica(QStringLiteral("-"), 78));
    s.condensado();
    condensada = true;
    s.linha(
        QStringLiteral("CLASSIF.        NOME  SERVICO   NOME  PROCEDIMENTO      NOME PROFISSIONAL             "
                       "QTDE        VL. UNITARIO     T O T A L"));
    contador += 5;
    for (const QVariantMap& r : taxas) {
        if (semmedico(r))
            continue;
        // Medical rows look up by procedure, in the insurer's professional table, with the service
        // slot fixed at "0000".
        QString cl = classificacao(c("cv_tabprf"), QStringLiteral("0000"), txt(r, "mv_proced"));
        if (cl.isEmpty())
            cl = txt(r, "sv_classif");
        const Decimal total = valorlinha(num(r, "mv_qtde"), num(r, "mv_valor"));
        s.linha(dir(cl, 15) + QLatin1Char(' ') + dir(txt(r, "sv_nome"), 15) + QLatin1Char(' ') +
                dir(nomeprocedimento(txt(r, "mv_proced")), 25) + QLatin1Char(' ') + dir(txt(r, "rp_nome"), 18) +
                QLatin1Char(' ') + formataquantidade(num(r, "mv_qtde"), 2) + QLatin1Char(' ') +
                formatanumero(num(r, "mv_valor"), 12) + QLatin1Char(' ') + formatanumero(total, 12) + QLatin1Char(' ') +
                txt(r, "mv_usuario"));
        totais.medicos += total;
        ++contador;
        verificapagina();
    }
    s.linha(QStringLiteral("SUB-TOTAL: ") + formatanumero(totais.medicos, 12));
    s.linha();
    ++contador;
    verificapagina();
    ++contador;

    // Medication and materials.
    const QList<QVariantMap> itens = saidasdaconta(cd);
    // With no exits the whole section is left out, and `totais.estoque` stays zero in the totals.
    if (!itens.isEmpty()) {
        s.normal();
        condensada = false;
        s.linha();
        s.linha(replica(QStringLiteral("-"), 78));
        s.linha(espacos(15) + QStringLiteral("***** MEDICAMENTOS E MATERIAIS AMBULATORIAIS *******"));
        s.linha(replica(QStringLiteral("-"), 78));
        s.condensado();
        condensada = true;
        s.linha(QStringLiteral("DESCRICAO DO ITEM ") + espacos(27) +
                QStringLiteral("LABORATORIO                  QUANTIDADE VAL.UNITARIO    VALOR TOTAL"));
        contador += 4;
        // A value that cannot match a trimmed type code of another form, so the first row always
        // opens a group heading.
        QString anterior = QStringLiteral("x");
        Decimal grupo;
        for (qsizetype i = 0; i < itens.size(); ++i) {
            const QVariantMap& r = itens[i];
            const QString tipo = txt(r, "mv_tiposip");
            if (tipo != anterior) {
                s.normal();
                // Types 1 and 3 head the medication group, and types 2 and 4 head the materials
                // group. Any other type still gets a line break and a counted line, but no heading
                // text.
                if (tipo == QLatin1String("1") || tipo == QLatin1String("3"))
                    s.escreve(espacos(18) + QStringLiteral("******* MEDICAMENTOS ********"));
                else if (tipo == QLatin1String("2") || tipo == QLatin1String("4"))
                    s.escreve(espacos(18) + QStringLiteral("*******   MATERIAIS  ********"));
                s.condensado();
                s.fimlinha();
                ++contador;
            }
            anterior = tipo;
            QString laboratorio;
            // The laboratory name is looked up for each row. It is empty when the row has no
            // laboratory code or the code has no `cdlaborat` row.
            if (!txt(r, "mv_laborat").isEmpty())
                laboratorio =
                    db::scalar(DM().bdqhm(), QStringLiteral("select lb_nome from cdlaborat where lb_codigo = :lb"),
                               {{QStringLiteral("lb"), txt(r, "mv_laborat")}})
                        .toString()
                        .trimmed();
            const Decimal total = valorlinha(num(r, "mv_qtde"), num(r, "mv_vlpv"));
            s.linha(dir(txt(r, "it_referencia"), 13) + QLatin1Char(' ') + dir(txt(r, "it_nome"), 34) +
                    QLatin1Char(' ') + dir(txt(r, "it_unid"), 5) + QLatin1Char(' ') + dir(laboratorio, 20) +
                    QLatin1Char(' ') + formataquantidade(num(r, "mv_qtde"), 10) + QLatin1Char(' ') +
                    formatanumero(num(r, "mv_vlpv"), 12) + QLatin1Char(' ') + formatanumero(total, 12) +
                    QLatin1Char(' ') + txt(r, "mv_usuario"));
            grupo += total;
            totais.estoque += total;
            // Looks one row ahead and closes the group when the next row has another type, or when
            // this is the last row. This only works because rows come sorted by `mv_tiposip`.
            // Example: types 1, 1, 2 give one sub-total after the second row and another after the
            // third.
            if (i + 1 == itens.size() || txt(itens[i + 1], "mv_tiposip") != tipo) {
                s.linha(QStringLiteral("Sub-total        : ") + formatanumero(grupo, 14));
                ++contador;
                grupo = Decimal();
            }
            ++contador;
            // Marked normal before the page check, so a page break leaves the header in normal
            // pitch. Condensed is then set again, whether or not a break happened.
            condensada = false;
            verificapagina();
            s.condensado();
            condensada = true;
        }
        s.linha(QStringLiteral("SUB-TOTAL MAT/MED: ") + formatanumero(totais.estoque, 14));
    }

    // Totals: each is the sum of the figures printed above it.
    s.normal();
    s.linha();
    s.linha(replica(QStringLiteral("-"), 78));
    s.linha(QStringLiteral("Tot.das Consultas/exames: ") + formatanumero(totais.exames, 12) +
            QStringLiteral(" Tot.das Taxas/Servicos..: ") + formatanumero(totais.servicos, 12));
    s.linha(QStringLiteral("Tot.Parte Medica........: ") + formatanumero(totais.medicos, 12) +
            QStringLiteral(" Tot.Medicamento/Material: ") + formatanumero(totais.estoque, 12));
    // The first figure leaves out `totais.medicos`; the account total adds all four sums.
    s.linha(QStringLiteral("total sem parte Medica..: ") +
            formatanumero(totais.exames + totais.servicos + totais.estoque, 12) +
            QStringLiteral(" TOTAL DA CONTA..........: ") +
            formatanumero(totais.exames + totais.servicos + totais.medicos + totais.estoque, 12));
    s.linha(QStringLiteral("Emitente: ") + sessao().uscodigo + replica(QStringLiteral("-"), 64));
    // Only in `matricial` mode does the statement end its own page.
    if (matricial)
        s.fimpagina();
}

// Prints the account receipt. There is no open-account check here, so with nothing loaded every
// field prints blank. It ends with 25 blank lines.
void ContaAmbulatorial::conta_M(TextoConta& s) const
{
    const auto c = [this](const char* n) { return campo(QString::fromLatin1(n)); };
    s.normal();
    s.linha(dir(sessao().emprazao, 30) + dir(QStringLiteral("COMPROVANTE DA CONTA"), 24) +
            QStringLiteral("  Emissao: ") + text::dateText(hoje));
    s.linha(QStringLiteral("Paciente: ") + c("ctpc_mat") + QLatin1Char(' ') + dir(c("pc_nome"), 36) +
            QStringLiteral("   No.Atend: ") + c("ctpc_cdatend"));
    s.linha(QStringLiteral("Convenio: ") + c("ctpc_conv") + QLatin1Char(' ') + dir(c("cv_nome"), 12) +
            QLatin1Char(' '));
    s.linha(QStringLiteral("Medico..: ") + c("rp_codigo") + QLatin1Char(' ') + dir(c("rp_nome"), 35) +
            QLatin1Char(' '));
    s.linha(QStringLiteral("Proced..: ") + c("pd_codigo") + QLatin1Char(' ') + dir(c("pd_nome"), 40));
    s.linha(QStringLiteral("Data....: ") + c("ctpc_data") + QStringLiteral(" Docto: ") + dir(c("ctpc_docto"), 10) +
            QStringLiteral(" Guia: ") + dir(c("ctpc_guia"), 15));
    s.linha();
    s.linha(QStringLiteral("Endereco: ") + c("pc_end") + QStringLiteral(" Bairro: ") + c("pc_bairro"));
    s.linha(QStringLiteral("Cidade..: ") + c("pc_cidade") + QStringLiteral(" Cep: ") + c("pc_cep") +
            QStringLiteral(" UF: ") + c("pc_uf"));
    if (c("ctpc_dtpago").isEmpty())
        s.linha(QStringLiteral("                          * CONTA ABERTA *"));
    else
        s.linha(QStringLiteral(" Dt. Pagto: ") + c("ctpc_dtpago") + QStringLiteral(" Vl.Pagto: ") +
                formatanumero(Decimal::fromVariant(m_conta.value(QStringLiteral("ctpc_vlpago"))), 12));
    for (int i = 0; i < 25; ++i)
        s.linha();
}

void ContaAmbulatorial::conta_R(TextoConta& s) const
{
    // With no account loaded, nothing is printed.
    if (!aberta())
        return;
    const auto c = [this](const char* n) { return campo(QString::fromLatin1(n)); };
    // The time is read from `horaservidor`, not from the local clock, and is printed beside the
    // issue date `hoje`.
    const QString hora = horaservidor();
    s.normal();
    s.linha(sessao().emprazao);
    s.linha(QStringLiteral("               ** FICHA DE ATENDIMENTO AMBULATORIAL ***      No. ") + codigo());
    s.linha();
    s.linha(QStringLiteral("Dt.Atendimento: ") + c("ctpc_data") + QLatin1Char(' ') + c("ctpc_hora") +
            QStringLiteral("  Emissao: ") + text::dateText(hoje) + QLatin1Char(' ') + hora);
    // A birth date that is missing or not a date gives an age of 0.
    const int idade = anoscompletos(m_conta.value(QStringLiteral("pc_dtnas")).toDate(), hoje);
    s.linha(QStringLiteral("Paciente: ") + c("ctpc_mat") + QLatin1Char(' ') + dir(c("pc_nome"), 34) +
            QStringLiteral(" Dt.Nasc: ") + c("pc_dtnas") + QLatin1Char(' ') + QString::number(idade) +
            QStringLiteral(" anos"));
    s.linha(QStringLiteral("Endereco: ") + dir(c("pc_end"), 35) + QStringLiteral(" Bairro: ") + c("pc_bairro"));
    s.linha(QStringLiteral("Cidade..: ") + dir(c("pc_cidade"), 20) + QStringLiteral(" CEP: ") + dir(c("pc_cep"), 8) +
            QStringLiteral(" UF: ") + c("pc_uf") + QStringLiteral(" Guia: ") + c("ctpc_guia"));
    s.linha(QStringLiteral("Id.Reg..: ") + c("pc_ident") + QStringLiteral(" CPF: ") + c("pc_cpf") +
            QStringLiteral(" Fone: ") + c("pc_fone"));
    s.linha(QStringLiteral("Convenio: ") + dir(c("cv_nome"), 10) + QStringLiteral(" Mat.: ") + c("ctpc_matconv") +
            QStringLiteral("Valid: ") + c("ctpc_dtvalidconv"));
    s.linha(QStringLiteral("Medico..: ") + dir(c("rp_nome"), 20) + QStringLiteral(" Proced.: ") +
            dir(c("pd_nome"), 38));
    s.linha();
    s.linha(QStringLiteral("+--------------+-----------+------+------------------------------------+-------+"));
    s.linha(QStringLiteral("|Codigo da     |Codigo     |prof. |Dados de Exames Clinicos            |Assinat|"));
    s.linha(QStringLiteral("|tabela de     |especifico |setor |Tratamentos definicao               |Prof.  |"));
    s.linha(QStringLiteral("|Procedimentos |Ativ|Faixa |      |dos Procedimento                    |       |"));
    // 27 ruled rows for hand entry of procedures.
    for (int i = 0; i < 27; ++i)
        s.linha(QStringLiteral("|______________|____|______|      |                                    |       |"));
    s.linha(QStringLiteral("|              |    |      |      |                                    |       |"));
    s.linha(QStringLiteral("+--------------+----+------+------+------------------------------------+-------+"));
    s.linha(QStringLiteral("|Diagnostico CID                  |Assinatura do Paciente                      |"));
    for (int i = 0; i < 3; ++i)
        s.linha(QStringLiteral("|                                 |                                            |"));
    s.linha(QStringLiteral("+---------------------------------+--------------------------------------------+"));
    s.linha(QStringLiteral("Destino do Paciente apos Atendimento de Urgencia"));
    s.linha();
    s.linha();
    s.linha(QStringLiteral("+--------------------+-------------------+-------------------------+-----------+"));
    s.linha(QStringLiteral("|Sinais Vitais       |Pressao Arterial   |Pulso                    |Temperatura|"));
    for (int i = 0; i < 2; ++i)
        s.linha(QStringLiteral("|                    |                   |                         |           |"));
    s.linha(QStringLiteral("+--------------------+-------------------+-------------------------+-----------+"));
    s.linha(QStringLiteral("Usuario: ") + c("ctpc_usuario"));
    s.fimpagina();
}

// Prints the PLAMTA professional services sheet.
void ContaAmbulatorial::conta_E(TextoConta& s) const
{
    if (!plamta())
        return;
    const auto c = [this](const char* n) { return campo(QString::fromLatin1(n)); };
    const QString borda = QStringLiteral(
        "+-----------------------------------+----------+------------------+-----------+------------+--------------+-"
        "----------+");
    // One sheet per physician: rows come ordered by physician, so a physician's rows are never split.
    const QList<QVariantMap> taxas = taxasdaconta(codigo(), true);
    qsizetype i = 0;
    while (i < taxas.size()) {
        // Clinic fees, which have no professional, are skipped here and get no sheet.
        if (semmedico(taxas[i])) {
            ++i;
            continue;
        }
        const QVariantMap& med = taxas[i];
        const QString medico = txt(med, "mv_medico");
        s.normal();
        s.linha(QStringLiteral("IAPEP - Instituto de Assistencia e previdencia do Estado do Piaui"));
        s.linha(QStringLiteral("       Plano Medico de Tratamento e Assistencia - PLAMTA"));
        s.linha(QStringLiteral("   Conta Individual Mensal de Servicos Profissionais Prestados"));
        s.linha();
        s.linha(sessao().emprazao);
        s.linha();
        // The sheet shows only the month and year of the account date, or nothing when that date
        // is not valid.
        const QDate dt = m_conta.value(QStringLiteral("ctpc_data")).toDate();
        s.linha(QStringLiteral("Mes/ano: ") + (dt.isValid() ? dt.toString(QStringLiteral("MM/yyyy")) : QString()));
        s.linha();
        s.linha();
        // Fills the identification block from the patient fields and from the first row of this
        // physician.
        identificamedico(s,
                         {c("ctpc_segurado"), c("pc_nome"), c("pc_end"), c("pc_bairro"),
                          QStringLiteral("04. Matr. do PLAMTA.: "), c("ctpc_matconv")},
                         med);
        s.linha(
            QStringLiteral("+-----------------------------------+----------+------------------+-----------+----------"
                           "-----------------------------+"));
        s.linha(
            QStringLiteral("!                                   !          !                  !           !        "
                           "         V A L O R E S         !"));
        s.linha(
            QStringLiteral("!Hospital onde o serv. foi Prestado !Fatura No.!  Proced. Codigo  !Serv. Prof.!--------"
                           "----+-------------+------------+"));
        s.linha(
            QStringLiteral("!                                   !          !                  !           ! I A P E"
                           " P  ! P L A M T A  ! T O T A L !"));
        s.linha(borda);
        Decimal total;
        // This shares `i` with the outer loop and stops at the first row of another physician, so
        // the outer loop resumes exactly there. Without the `pormedico` ordering, one physician
        // could receive several sheets.
        for (; i < taxas.size() && txt(taxas[i], "mv_medico") == medico; ++i) {
            const QVariantMap& r = taxas[i];
            const Decimal produto = valorlinha(num(r, "mv_qtde"), num(r, "mv_valor"));
            s.linha(QStringLiteral("!") + dir(txt(r, "sv_nome"), 35) + QStringLiteral("!          !") +
                    dir(classificacao(c("cv_tabprf"), QStringLiteral("0000"), txt(r, "mv_proced")), 18) +
                    QStringLiteral("!   ") + formataquantidade(num(r, "mv_qtde"), 3) +
                    QStringLiteral("     !             ") + formatanumero(num(r, "mv_valor"), 12) +
                    QStringLiteral("! ") + formatanumero(produto, 12) + QStringLiteral("!"));
            s.linha(borda);
            // The sheet total is the sum of the row products printed above it. Example: quantity 2
            // at 15.00 and quantity 1 at 40.00 give 70.00.
            total += produto;
        }
        // Four empty ruled rows follow the physician's services.
        for (int k = 0; k < 4; ++k) {
            s.linha(
                QStringLiteral("!                                   !          !                  !           !    "
                               "        !              !           !"));
            s.linha(borda);
        }
        s.linha(QStringLiteral("!   T O T A L                       !          !                  !           !        "
                               "    !   ") +
                espacos(11) + QStringLiteral("!") + formatanumero(total, 11) + QStringLiteral("!"));
        // The border is written without ending the line, so code 18 is sent before `fimlinha`
        // closes it.
        s.escreve(borda);
        s.caractere(18);
        s.fimlinha();
        // Prints the physician's `rp_conta` field from the responsible person's row.
        s.linha(txt(med, "rp_conta"));
        s.linha();
        s.linha();
        assinaturamedico(s, QStringLiteral("Loca e data"));
    }
}

// Prints the PLAMTA services invoice. Professional rows are those with a professional,
// hospitalization rows are those without, and medication is every movement except the minibar
// class.
void ContaAmbulatorial::conta_F(TextoConta& s) const
{
    if (!plamta())
        return;
    const auto c = [this](const char* n) { return campo(QString::fromLatin1(n)); };
    const QDate dt = m_conta.value(QStringLiteral("ctpc_data")).toDate();
    // Month and year of the account date, or empty when that date is not valid.
    const QString mesano = dt.isValid() ? dt.toString(QStringLiteral("MM/yyyy")) : QString();
    s.normal();
    s.linha(QStringLiteral("INSTITUTO DE ASSISTENCIA E PREVIDENCIA DO ESTADO DO PIAUI - IAPEP"));
    s.linha(QStringLiteral("PLANO MEDICO DE TRATAMENTO E ASSISTENCIA - P L A M T A"));
    s.linha();
    s.linha(QStringLiteral("                   FATURA DE SERVICOS HOSPITALARES      FATURA No:____________"));
    s.linha();
    s.linha(QStringLiteral("                          ** ESTABELECIMENTO **      DATA: ") + mesano);
    s.linha(QStringLiteral("Razao Social: ") + sessao().emprazao);
    s.linha(QStringLiteral("Endereco....: ") + sessao().empendereco);
    s.linha(QStringLiteral("Cidade......: ") + cidadefatura);
    s.linha();
    s.linha(QStringLiteral("                           ** BENEFICIARIO **"));
    s.linha(QStringLiteral("Nome........: ") + c("pc_nome"));
    s.linha(QStringLiteral("Endereco....: ") + c("pc_end"));
    s.linha(QStringLiteral("Idade.......:") +
            QString::number(anoscompletos(m_conta.value(QStringLiteral("pc_dtnas")).toDate(), hoje)) +
            QStringLiteral("   Sexo: ") + c("pc_sexo"));
    s.linha(QStringLiteral("Mat.PLAMTA..: ") + c("pc_matconv") + QStringLiteral("   Plano: ") + c("pc_plconv") +
            QLatin1Char(' '));
    s.linha();
    s.linha(QStringLiteral(" ** DIAGNOSTICO **"));
    s.linha(QStringLiteral("Final.......: ") + c("pd_nome"));
    s.linha(QStringLiteral("Procedimento: ") + c("pd_nome"));
    // The code comes from the insurer's professional table, using service "0000" and the account's
    // own procedure.
    s.linha(QStringLiteral("Codigo......: ") + classificacao(c("cv_tabprf"), QStringLiteral("0000"), c("ctpc_proced")));
    s.linha();
    s.linha();
    s.linha(QStringLiteral("                     ** SUPERVISAO MEDICA **"));
    s.linha();
    s.linha(QStringLiteral("Procedimento:") + replica(QStringLiteral("_"), 64));
    s.linha();
    s.linha(QStringLiteral("ELETVO: [__]   EMERGENCIA: [__]  URGENCIA: [__]         (supervisor)"));
    s.linha();
    s.linha(QStringLiteral("                    ** PRESTACAO DE SERVICOS **"));
    s.linha();
    s.linha(QStringLiteral("SERVICOS PROFISSIONAIS (pessoa juridica)"));
    // Fetched unordered. Both loops below read the same list and split it with `semmedico`.
    const QList<QVariantMap> taxas = taxasdaconta(codigo(), false);
    Decimal profissionais;
    for (const QVariantMap& r : taxas) {
        if (semmedico(r))
            continue;
        const Decimal produto = valorlinha(num(r, "mv_qtde"), num(r, "mv_valor"));
        s.linha(dir(txt(r, "sv_nome"), 30) + QLatin1Char(' ') + dir(txt(r, "rp_nome"), 30) + QLatin1Char(' ') +
                formatanumero(produto, 12));
        profissionais += produto;
    }
    s.linha();
    s.linha(QStringLiteral("T O T A L =>                                                  ") +
            formatanumero(profissionais, 12));
    s.linha(QStringLiteral("                         ** HOSPITALIZACAO **"));
    s.linha(QStringLiteral("                                      Qtde.   Vl.unitario        T o t a l"));
    Decimal hospital;
    for (const QVariantMap& r : taxas) {
        if (!semmedico(r))
            continue;
        const Decimal produto = valorlinha(num(r, "mv_qtde"), num(r, "mv_valor"));
        s.linha(dir(txt(r, "sv_nome"), 30) + QLatin1Char(' ') + formataquantidade(num(r, "mv_qtde"), 12) +
                formatanumero(num(r, "mv_valor"), 12) + espacos(7) + formatanumero(produto, 12));
        hospital += produto;
    }
    s.linha(QStringLiteral("Sub-total =>                                                  ") +
            formatanumero(hospital, 12));
    s.linha();
    Decimal medicamentos;
    // Counts entries as well as exits, valued at `mv_vlpv`, and excludes class `prm92`.
    for (const QVariantMap& r : movimentossemfrigobar(codigo()))
        medicamentos += valorlinha(num(r, "mv_qtde"), num(r, "mv_vlpv"));
    s.linha(QStringLiteral("Medicamentos (Faturados com formulario anexo): =>             ") +
            formatanumero(medicamentos, 12));
    s.linha();
    // The invoice total is medication plus hospitalization. The professional services total
    // printed above is not part of it.
    s.linha(QStringLiteral("T O T A L =>                                                  ") +
            formatanumero(medicamentos + hospital, 12));
    s.linha();
    s.linha();
    s.linha(QStringLiteral("______________________________________"));
    s.linha(QStringLiteral("Local e data"));
    s.linha();
    s.linha(QStringLiteral("______________________________________"));
    s.escreve(QStringLiteral("Assinatura do Emitente"));
    s.fimpagina();
}

void ContaAmbulatorial::conta_G(TextoConta& s, int quantidade) const
{
    // Labels are printed only when the trimmed `prm51` is "01", "02" or "08"; for any other value
    // nothing is written.
    const QString modelo = sessao().prm51.trimmed();
    if (modelo != QLatin1String("01") && modelo != QLatin1String("02") && modelo != QLatin1String("08"))
        return;
    const auto c = [this](const char* n) { return campo(QString::fromLatin1(n)); };
    // One label per copy: `quantidade` of zero or less prints nothing.
    for (int i = 0; i < quantidade; ++i) {
        s.caractere(15);
        s.fimlinha();
        s.linha(QStringLiteral("Cd.Atend: ") + codigo() + QStringLiteral(" Dt: ") + c("ctpc_data") +
                QStringLiteral(" Hr: ") + c("ctpc_hora"));
        // The label uses the member `nome`, not the account's `pc_nome`.
        s.linha(c("ctpc_mat") + QLatin1Char(' ') + dir(nome, 30));
        s.linha(QStringLiteral("Conv: ") + c("ctpc_conv") + QLatin1Char('-') + dir(c("cv_nome"), 18));
        s.escreve(QStringLiteral("Mat: ") + c("pc_matconv") + QStringLiteral(" Plano: ") + c("pc_plconv"));
        s.caractere(18);
        s.fimlinha();
        s.linha(QStringLiteral("Med: crm: ") + c("rp_crm") + QLatin1Char(' ') + dir(c("rp_nome"), 26));
        s.linha(QStringLiteral("Dt. Nasc: ") + c("pc_dtnas") + QStringLiteral(" CPF: ") + dir(c("pc_cpf"), 11));
        s.linha(QStringLiteral("Fone...: ") + dir(c("pc_fone"), 12) + QStringLiteral(" Usuario.: ") +
                c("ctpc_usuario"));
        s.linha();
    }
}

void ContaAmbulatorial::conta_H(TextoConta& s) const
{
    const auto c = [this](const char* n) { return campo(QString::fromLatin1(n)); };
    // The attendance history row for the same account supplies any text the account itself leaves
    // blank.
    const QVariantMap hp = linhade(DM().bdqhm(), QStringLiteral("select * from cdhistp where hp_cdatend = :cdatend"),
                                   {{QStringLiteral("cdatend"), codigo()}});
    // Procedure and diagnosis fall back to the history independently. Example: with
    // `ctpc_procedsus` empty and `ctpc_diag` set, the procedure comes from `hp_procedsus` and the
    // diagnosis from the account.
    const QString procsus = c("ctpc_procedsus").isEmpty() ? txt(hp, "hp_procedsus") : c("ctpc_procedsus");
    const QString diag = c("ctpc_diag").isEmpty() ? txt(hp, "hp_diag1") : c("ctpc_diag");
    // An unknown procedure or diagnosis code gives an empty map, so its name and code print blank.
    const QVariantMap sus = linhade(DM().bdqhm(), QStringLiteral("select * from cdprocedsus where pdsus_codigo = :cd"),
                                    {{QStringLiteral("cd"), procsus}});
    const QVariantMap cid = linhade(DM().bdqhm(), QStringLiteral("select * from cddiag where cid_codigo = :cd"),
                                    {{QStringLiteral("cd"), diag}});
    // Complaint and history both follow `ctpc_cqp`. If it is empty, both come from the history
    // row, even when the account has its own `ctpc_chd`.
    const bool textosdaconta = !c("ctpc_cqp").isEmpty();
    const QString queixa = textosdaconta ? c("ctpc_cqp") : txt(hp, "hp_cqp");
    const QString historia = textosdaconta ? c("ctpc_chd") : txt(hp, "hp_chd");
    s.normal();
    for (int i = 0; i < 7; ++i)
        s.linha();
    s.linha(dir(nome, 22) + QStringLiteral("   ") + c("pc_dtnas"));
    s.linha();
    s.linha(c("pc_end"));
    s.linha(dir(c("pc_bairro"), 18) + QStringLiteral("    ") + dir(c("pc_cidade"), 10));
    s.linha(dir(c("pc_uf"), 2) + QStringLiteral("     ") + dir(c("pc_cep"), 8) + espacos(19) + c("ctpc_data") +
            QStringLiteral(" Hr: ") + c("ctpc_hora"));
    for (int i = 0; i < 3; ++i)
        s.linha();
    // Six slices of 35 characters each. Text beyond 210 characters is not printed, and short text
    // leaves empty lines. Example: 80 characters print as 35, 35 and 10, followed by three empty
    // lines.
    for (int i = 0; i < 6; ++i)
        s.linha(queixa.mid(i * 35, 35));
    for (int i = 0; i < 3; ++i)
        s.linha();
    for (int i = 0; i < 6; ++i)
        s.linha(historia.mid(i * 35, 35));
    s.linha(dir(txt(cid, "cid_nome"), 37) + QStringLiteral("       ") + txt(cid, "cid_codigo"));
    s.linha();
    s.linha();
    s.linha(dir(txt(sus, "pdsus_nome"), 37) + QStringLiteral("       ") + txt(sus, "pdsus_codigo"));
    for (int i = 0; i < 7; ++i)
        s.linha();
    s.linha(QStringLiteral("Usu: ") + c("ctpc_usuario") + QStringLiteral("  Cd.Atd: ") + codigo());
    for (int i = 0; i < 3; ++i)
        s.linha();
}

// Fills a form line by line. `total` adds up every section value as it is printed, and the blank
// lines keep each block at its place on the form.
void ContaAmbulatorial::conta_J(TextoConta& s) const
{
    const auto c = [this](const char* n) { return campo(QString::fromLatin1(n)); };
    QList<QVariantMap> exames = examesdaconta(codigo());
    const QList<QVariantMap> taxas = taxasdaconta(codigo(), false);
    const QList<QVariantMap> itens = movimentosdaconta(codigo());
    Decimal total;
    Decimal secao;
    for (int i = 0; i < 12; ++i)
        s.linha();
    s.escreve(dir(c("pd_nome"), 30) + QLatin1Char(' ') + dir(c("pd_classif"), 15) + QLatin1Char(' '));
    // Rows with service "0001" print on the procedure line itself and form the first section. All
    // other fees are listed near the end.
    for (const QVariantMap& r : taxas) {
        if (txt(r, "mv_serv") == QLatin1String("0001")) {
            const Decimal produto = valorlinha(num(r, "mv_qtde"), num(r, "mv_valor"));
            s.escreve(formatanumero(produto, 11));
            secao += produto;
        }
    }
    s.fimlinha();
    total += secao;
    secao = Decimal();
    // A consultation as the first exam row: printed for some insurers, and never among the exams.
    if (!exames.isEmpty() && !txt(exames.first(), "ex_codigo").isEmpty() &&
        sessao().prm03.contains(txt(exames.first(), "ex_codigo"))) {
        // Taken out of the list so the exam block below does not repeat it. For other insurers it
        // is dropped without printing a line or adding to the total.
        const QVariantMap r = exames.takeFirst();
        const QString conv = txt(r, "mex_conv");
        if (conv == QLatin1String("05") || conv == QLatin1String("07") || conv == QLatin1String("15")) {
            s.linha(dir(txt(r, "ex_nome"), 30) + QLatin1Char(' ') + dir(txt(r, "ex_classif"), 15) + QLatin1Char(' ') +
                    formatanumero(num(r, "mex_valor"), 11));
            // The consultation section adds the account's `ctpc_vltxsv` to the exam value, each
            // passed through `centavos`. It replaces the value of the first section rather than
            // adding to it.
            secao = centavos(Decimal::fromVariant(m_conta.value(QStringLiteral("ctpc_vltxsv")))) +
                    centavos(num(r, "mex_valor"));
        }
    } else {
        // With no consultation, three blank lines stand in its place.
        for (int i = 0; i < 3; ++i)
            s.linha();
    }
    total += secao;
    s.linha(espacos(47) + formatanumero(total, 11));
    for (int i = 0; i < 7; ++i)
        s.linha();
    // `conta` starts at 1 and pads the exam block up to 4 lines. Example: 2 exams leave `conta` at
    // 3, so two blank lines follow.
    int conta = 1;
    secao = Decimal();
    for (const QVariantMap& r : exames) {
        s.linha(dir(txt(r, "ex_nome"), 30) + QLatin1Char(' ') + dir(txt(r, "ex_classif"), 15) + QLatin1Char(' ') +
                formatanumero(num(r, "mex_valor"), 11));
        secao += centavos(num(r, "mex_valor"));
        ++conta;
    }
    total += secao;
    // A zero section prints no sub-total and no blank line.
    if (!secao.isZero()) {
        s.linha();
        s.linha(espacos(47) + formatanumero(secao, 11));
    }
    while (conta < 5) {
        s.linha();
        ++conta;
    }
    for (int i = 0; i < 3; ++i)
        s.linha();
    conta = 1;
    secao = Decimal();
    // Stock lines and the remaining fees share one counter, and the padding below works from it.
    for (const QVariantMap& r : itens) {
        const Decimal produto = valorlinha(num(r, "mv_qtde"), num(r, "mv_vlpv"));
        s.linha(dir(txt(r, "it_nome"), 24) + QStringLiteral("  ") + formataquantidade(num(r, "mv_qtde"), 10) +
                QLatin1Char(' ') + formatanumero(num(r, "mv_vlpv"), 10) + QLatin1Char(' ') +
                formatanumero(produto, 10));
        secao += produto;
        ++conta;
    }
    total += secao;
    if (!secao.isZero()) {
        ++conta;
        s.linha();
        s.linha(espacos(47) + formatanumero(secao, 11));
    }
    // These fees go straight into `total` without their own sub-total line. Example: 2 items and 1
    // fee leave `conta` at 4, so two blank lines are added before the total.
    for (const QVariantMap& r : taxas) {
        if (txt(r, "mv_serv") == QLatin1String("0001"))
            continue;
        const Decimal produto = valorlinha(num(r, "mv_qtde"), num(r, "mv_valor"));
        s.linha(dir(txt(r, "sv_nome"), 30) + espacos(17) + formatanumero(produto, 11));
        total += produto;
        ++conta;
    }
    while (conta < 6) {
        s.linha();
        ++conta;
    }
    s.linha();
    // The grand total is printed only when it is not zero, but the line is always closed.
    if (!total.isZero())
        s.escreve(espacos(47) + formatanumero(total, 11));
    s.fimlinha();
}
