/*
 * Builds the text of a visit receipt and of a label through TextoConta. carrega must run first. It
 * caches the billed lines for patient, date and physician (joined with exam, insurer and
 * physician), the patient row, the specialty name and the visit history row. entradas, recibo and
 * etiqueta then read only those cached rows. The mode picks between a consultation layout with one
 * value and ruled lines, and an exam list with a total.
 */
#include "accounts/regras/comprovante.h"

#include "accounts/regras/contaambulatorial.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

using text::Decimal;

namespace {

// A column missing from the row gives an empty string. A date column gives date text, or empty
// when it is invalid or kNoDate. Any other value is converted to text and trimmed.
QString campo(const QVariantMap& r, const char* c)
{
    const QVariant v = r.value(QString::fromLatin1(c));
    if (v.typeId() == QMetaType::QDate) {
        const QDate d = v.toDate();
        return d.isValid() && d != text::kNoDate ? text::dateText(d) : QString();
    }
    return v.toString().trimmed();
}

QString ajusta(const QString& t, int n) { return espacosdireita(t, n); }

}  // namespace

bool ComprovanteConsulta::consulta(const QString& codigo)
{
    // A blank code is never a consultation, whatever prm03 holds.
    return !codigo.trimmed().isEmpty() && sessao().prm03.contains(codigo.trimmed());
}

void ComprovanteConsulta::carrega()
{
    // Everything cached is cleared first, so a reload for another patient keeps nothing from the
    // previous one.
    m_linhas.clear();
    m_paciente.clear();
    m_especialidade.clear();
    m_visita.clear();
    db::Query q(DM().bdqhm(),
                QStringLiteral("select * from cdmvmex join cdexame on mex_exame = ex_codigo "
                               "join cdconv on mex_conv = cv_codigo join cdresp on mex_medico = rp_codigo "
                               "where mex_mat = :mat and mex_data = :data and mex_medico = :med"));
    q.bind(QStringLiteral("mat"), paciente)
        .bind(QStringLiteral("data"), data)
        .bind(QStringLiteral("med"), medico)
        .exec();
    while (q.next())
        m_linhas << q.row();
    // The patient is read even when there are no lines. Without lines, the specialty and the visit
    // stay empty.
    db::Query p(DM().bdqhm(), QStringLiteral("select * from cdpac where pc_mat = :mat"));
    if (p.bind(QStringLiteral("mat"), paciente).first())
        m_paciente = p.row();
    if (m_linhas.isEmpty())
        return;
    const QVariantMap& r = m_linhas.first();
    // The specialty is that of the first line's physician.
    m_especialidade = db::scalar(DM().bdqhm(), QStringLiteral("select esp_nome from cdespec where esp_codigo = :cd"),
                                 {{QStringLiteral("cd"), campo(r, "rp_espec")}})
                          .toString()
                          .trimmed();
    // The visit is matched on the first line's insurer.
    db::Query v(DM().bdqhm(), QStringLiteral("select hp_descricao, hp_cr from cdhistp where hp_mat = :mat and "
                                             "hp_data = :data and hp_conv = :cv and hp_medico = :med"));
    v.bind(QStringLiteral("mat"), paciente)
        .bind(QStringLiteral("data"), data)
        .bind(QStringLiteral("cv"), campo(r, "mex_conv"))
        .bind(QStringLiteral("med"), medico);
    if (v.first())
        m_visita = v.row();
}

QStringList ComprovanteConsulta::entradas() const
{
    QStringList l;
    for (const QVariantMap& r : m_linhas) {
        // In the exams mode consultation codes are left out of the list, just as copia leaves them
        // off the receipt.
        if (modo == Modo::Exames && consulta(campo(r, "mex_exame")))
            continue;
        l << campo(r, "mex_exame") + QLatin1Char(' ') + ajusta(campo(r, "ex_nome"), 28) + QLatin1Char(' ') +
                 campo(r, "mex_conv") + QLatin1Char(' ') + campo(r, "cv_nome");
    }
    return l;
}

bool ComprovanteConsulta::excluido(const QString& codigo) const
{
    // The entry's code is its first word (codes have more than three characters here).
    for (const QString& e : excluidos)
        if (e.section(QLatin1Char(' '), 0, 0).trimmed() == codigo)
            return true;
    return false;
}

// A copias of zero or less prints nothing. Each copy is printed in full by copia.
void ComprovanteConsulta::recibo(TextoConta& s) const
{
    for (int i = 0; i < copias; ++i)
        copia(s);
}

void ComprovanteConsulta::copia(TextoConta& s) const
{
    // With no lines nothing is printed. Otherwise the header, insurer and physician come from the
    // first line.
    if (m_linhas.isEmpty())
        return;
    const QVariantMap& p = m_linhas.first();
    // Condensed print is used only on a matrix printer.
    if (matricial)
        s.condensado();
    s.fimlinha();
    s.linha(ajusta(sessao().emprazao, 32) + QStringLiteral(" ** Tarvelo **  ") + QStringLiteral(" Dt.Req.: ") +
            text::dateText(data) + QLatin1Char(' ') +
            (modo == Modo::Consulta ? campo(p, "mex_hora") + QLatin1Char(' ') : QString()) +
            QStringLiteral(" Emissao: ") + text::dateText(hoje) + QLatin1Char(' ') + hora);
    s.normal();
    s.linha(QStringLiteral("Paciente.: ") + paciente + QLatin1Char(' ') + ajusta(campo(m_paciente, "pc_nome"), 30) +
            QStringLiteral(" Nascto: ") + campo(m_paciente, "pc_dtnas") + QStringLiteral("   Idade: ") +
            QString::number(anoscompletos(m_paciente.value(QStringLiteral("pc_dtnas")).toDate(), hoje)));
    s.escreve(QStringLiteral("Convenio: ") + ajusta(campo(p, "cv_nome"), 15) + QStringLiteral(" Mat.: ") +
              campo(p, "mex_matconv") + QLatin1Char(' ') + campo(p, "mex_plconv"));
    s.condensado();
    s.fimlinha();
    s.linha(QStringLiteral("Fone: ") + campo(m_paciente, "pc_fone") + QStringLiteral(" Endereco: ") +
            campo(m_paciente, "pc_end") + QStringLiteral(" Bairro: ") + campo(m_paciente, "pc_bairro"));
    s.escreve(QStringLiteral("Pais: ") + campo(m_paciente, "pc_pai") + QStringLiteral("  /  ") +
              campo(m_paciente, "pc_mae"));
    s.normal();
    s.fimlinha();
    // An insurer with a consultation validity gets the specialty's name from cdespec. Otherwise
    // the physician's specialty code is printed as stored.
    if (!campo(p, "cv_validcons").isEmpty())
        s.escreve(QStringLiteral("Especialidade:  ") + m_especialidade + QStringLiteral("  Validade da Consulta: ") +
                  campo(p, "cv_validcons") + QStringLiteral(" dias"));
    else
        s.escreve(QStringLiteral("Especialidade:  ") + campo(p, "rp_espec"));
    s.condensado();
    if (!campo(p, "mex_hrentrega").isEmpty()) {
        s.fimlinha();
        s.linha(QStringLiteral("Dt. entrega dos exames: ") + campo(p, "mex_dtentrega") + QStringLiteral(" as ") +
                campo(p, "mex_hrentrega"));
    }
    // hp_cr R, C, U and X print a status after the description, and an empty value prints the
    // description alone. Any other letter prints nothing.
    if (modo == Modo::Consulta) {
        s.fimlinha();
        const QString cr = campo(m_visita, "hp_cr");
        const QString desc = campo(m_visita, "hp_descricao");
        if (cr == QLatin1String("R"))
            s.escreve(desc + QStringLiteral("    Status: RETORNO"));
        else if (cr == QLatin1String("C"))
            s.escreve(desc + QStringLiteral("    Status: CONSULTA"));
        else if (cr == QLatin1String("U"))
            s.escreve(desc + QStringLiteral("    Status: URGENCIA"));
        else if (cr == QLatin1String("X"))
            s.escreve(desc + QStringLiteral("    Status: CANCELADA"));
        else if (cr.isEmpty())
            s.escreve(desc);
        s.fimlinha();
    }
    s.fimlinha();
    s.linha(QStringLiteral(
        "___________________________________________        ___________________________________________"));
    s.linha(ajusta(campo(p, "rp_nome"), 40) + espacos(12) + sessao().usnome);
    s.linha();

    // contador counts the body's lines from 1, and the padding brings it to 19. The total
    // therefore sits at the same height whatever the count; for example, 5 exams leave contador at
    // 6 and add 13 blank lines.
    int contador = 1;
    if (modo == Modo::Exames || modo == Modo::Tudo) {
        Decimal total;
        for (const QVariantMap& r : m_linhas) {
            const QString codigo = campo(r, "mex_exame");
            // The exams mode drops consultations, and drops other insurers' lines when convenio is
            // set. Tudo keeps every line that was not excluded.
            if (modo == Modo::Exames && (consulta(codigo) || (!convenio.isEmpty() && campo(r, "mex_conv") != convenio)))
                continue;
            if (excluido(codigo))
                continue;
            QString l = codigo + QLatin1Char(' ') + ajusta(campo(r, "ex_nome"), 30) + QStringLiteral("  ") +
                        campo(r, "mex_hora") + QStringLiteral("  ") + campo(r, "cv_codigo") + QLatin1Char(' ') +
                        ajusta(campo(r, "cv_nome"), 25) + QStringLiteral("   ");
            if (!campo(r, "mex_hrentrega").isEmpty())
                l += QStringLiteral(" Prev.entrega exame ") + campo(r, "mex_dtentrega") + QStringLiteral(" as ") +
                     campo(r, "mex_hrentrega");
            // Only values printed on the receipt add to its total.
            if (campo(r, "cv_exibe") == QLatin1String("S")) {
                // The value is passed through centavos before it is added, so the total matches
                // the printed values.
                const Decimal v = centavos(Decimal::fromVariant(r.value(QStringLiteral("mex_valor"))));
                l += formatanumero(v, 11) + QStringLiteral("  ");
                total += v;
            }
            s.linha(l);
            ++contador;
        }
        while (contador < 19) {
            s.linha();
            ++contador;
        }
        s.fimlinha();
        // The total follows the query's last line, printed or not: 0,00 when no line was printed.
        if (!m_linhas.isEmpty() && campo(m_linhas.last(), "cv_exibe") == QLatin1String("S"))
            s.linha(QStringLiteral("TOTAL A PAGAR: ") + formatanumero(total, 13));
        for (int i = 0; i < 3; ++i)
            s.linha();
    } else {
        // The consultation layout prints the first line's value. The loop runs 9 times (contador
        // 1, 3, … 17), each time a rule and a blank line. The rule is 130 characters wide on a
        // matrix printer and 110 otherwise.
        const Decimal valor = Decimal::fromVariant(p.value(QStringLiteral("mex_valor")));
        while (contador < 19) {
            contador += 2;
            s.linha(replica(QStringLiteral("_"), matricial ? 130 : 110));
            s.linha();
        }
        s.fimlinha();
        // The value is shown only when the insurer's cv_exibe is "S".
        if (campo(p, "cv_exibe") == QLatin1String("S"))
            s.escreve(QStringLiteral("VALOR DA CONSULTA: ") + formatanumero(valor, 13));
        s.fimlinha();
        s.fimlinha();
        s.fimlinha();
    }
}

void ComprovanteConsulta::etiqueta(TextoConta& s) const
{
    // A label is printed only when prm47 is "02" and lines were loaded.
    if (sessao().prm47.trimmed() != QLatin1String("02") || m_linhas.isEmpty())
        return;
    // The query's current line once the list is filled: its last.
    const QVariantMap& r = m_linhas.last();
    s.caractere(15);
    s.linha(sessao().emprazao.left(30));
    s.linha(QStringLiteral("Dt: ") + text::dateText(data) + QStringLiteral(" Hrs: ") + campo(r, "mex_hora"));
    // The name is the one the window set in nome, not the patient row's pc_nome.
    s.linha(paciente + QLatin1Char(' ') + ajusta(nome, 30));
    s.linha(QStringLiteral("Conv: ") + campo(r, "mex_conv") + QLatin1Char('-') + ajusta(campo(r, "cv_nome"), 10) +
            QStringLiteral(" Guia: ") + campo(r, "mex_guia"));
    s.linha(QStringLiteral("Med: ") + campo(r, "rp_crm") + QLatin1Char(' ') + ajusta(campo(r, "rp_nome"), 26));
    s.linha(QStringLiteral("CONS/EXM. ELETIVO      Usuario.: ") + campo(r, "mex_usuario"));
    for (int i = 0; i < 3; ++i)
        s.linha();
}
