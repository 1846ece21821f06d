/*
 * Implements the rules of the external attendance report: reading one ambulatory account row
 * joined to its patient, insurer, procedure and physician, checking and saving the report, listing
 * recent attendances and composing the SUS guide pages. AtendimentoExterno keeps the single row
 * read by abre, and campo, paga, enviada and recusa all read that row, so they reflect the account
 * as it was when it was opened. gravalaudo runs conferelaudo first, then updates inside a
 * transaction guarded by the account still being open and by the report read. When nothing was
 * written, it reopens the account to choose the message. linhasguia places text on numbered lines
 * through AtxPagina.
 */
#include "accounts/atendexterno/regras/laudoexterno.h"

#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"

#include <QMap>

namespace {

// Blank or whitespace-only text becomes a null QVariant and anything else is trimmed, so
// gravalaudo stores empty codes as NULL.
QVariant atxNulo(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); }

// Binds the code to :cd and reads only the first row. With no group column, grupo stays false.
std::optional<ItemCodigo> atxCodigo(const QString& sql, const QString& codigo, const char* nome, const char* grupo)
{
    const QList<QVariantMap> l = db::rows(DM().bdqhm(), sql, {{QStringLiteral("cd"), codigo}});
    if (l.isEmpty())
        return std::nullopt;
    ItemCodigo i;
    i.nome = l.first().value(QString::fromLatin1(nome)).toString();
    // Only a trimmed "S" marks a group code; any other value, including empty, leaves grupo false.
    if (grupo)
        i.grupo = l.first().value(QString::fromLatin1(grupo)).toString().trimmed() == QLatin1String("S");
    return i;
}

// Lines of the page, numbered from 1; unlisted lines are empty.
class AtxPagina {
public:
    // A second call for the same line number replaces the first text.
    void em(int linha, const QString& texto) { m_linhas[linha] = texto; }
    QStringList linhas(int ultima) const
    {
        QStringList out;
        for (int i = 1; i <= ultima; ++i)
            out << m_linhas.value(i);
        return out;
    }

private:
    QMap<int, QString> m_linhas;
};

// Past the end of a short memo or stamp this gives an empty string, so the guide prints blank
// lines there.
QString atxLinha(const QStringList& l, int i) { return i < l.size() ? l.at(i) : QString(); }

}  // namespace

// CRLF and lone CR are first turned into LF so that every kind of break ends exactly one
// paragraph.
QStringList linhasmemo(const QString& texto, int largura)
{
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList out;
    // Empty text gives no lines, while a single line break gives two empty lines.
    if (t.isEmpty())
        return out;
    for (QString p : t.split(QLatin1Char('\n'))) {
        if (p.isEmpty()) {
            out << QString();
            continue;
        }
        while (p.size() > largura) {
            // The search starts at index `largura`, so a blank right after a full line still
            // counts. With width 10, "abcde fghij klm" breaks at index 5 into "abcde" and "fghij
            // klm", and the blank is dropped.
            int corte = p.lastIndexOf(QLatin1Char(' '), largura);
            // There is no blank, or only one at index 0, so the text is cut hard at the width.
            if (corte <= 0) {
                out << p.left(largura);
                p = p.mid(largura);
            } else {
                out << p.left(corte);
                p = p.mid(corte + 1);
            }
        }
        out << p;
    }
    return out;
}

bool AtendimentoExterno::abre(const QString& numero)
{
    // Clearing the row first means a number that finds nothing leaves no account loaded, and
    // aberta() then returns false.
    m_linha.clear();
    const QList<QVariantMap> l =
        db::rows(DM().bdqhm(),
                 QStringLiteral("select * from cdcontapc left join cdproced on ctpc_proced = pd_codigo "
                                "left join cdconv on ctpc_conv = cv_codigo left join cdpac on ctpc_mat = pc_mat "
                                "left join cdresp on ctpc_medico = rp_codigo where ctpc_cdatend = :mat"),
                 {{QStringLiteral("mat"), zerosesquerda(numero.trimmed(), 6)}});
    if (!l.isEmpty())
        m_linha = l.first();
    return aberta();
}

// Snapshot of the five report columns as loaded. gravalaudo appends its condition to the update so
// that a report changed since then is not overwritten.
db::ComoLida AtendimentoExterno::laudolido() const
{
    return db::ComoLida({QStringLiteral("ctpc_procedsus"), QStringLiteral("ctpc_diag"), QStringLiteral("ctpc_cqp"),
                         QStringLiteral("ctpc_chd"), QStringLiteral("ctpc_temlaudo")},
                        m_linha);
}

QString AtendimentoExterno::campo(const QString& coluna) const
{
    // The lookup uses the lower-cased column name.
    const QVariant v = m_linha.value(coluna.toLower());
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
        const QDate d = v.toDate();
        // Invalid dates and the date compared here are both shown blank.
        return d.isValid() && d != QDate(1899, 12, 30) ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    return v.toString();
}

// Any non-zero amount counts as paid, and a missing column reads as 0, which means not paid.
bool AtendimentoExterno::paga() const { return m_linha.value(QStringLiteral("ctpc_vlpago")).toDouble() != 0.0; }

bool AtendimentoExterno::enviada() const
{
    return !m_linha.value(QStringLiteral("ctpc_remessa")).toString().trimmed().isEmpty();
}

// Checks run in this order and only the first reason is returned, so an account that is both paid
// and sent reports "paga".
QString AtendimentoExterno::recusa() const
{
    if (!aberta())
        return QStringLiteral("Esta Conta não existe !");
    if (paga())
        return QStringLiteral("Esta Conta já foi paga !");
    if (enviada())
        return QStringLiteral("Esta Conta já foi enviada para o convênio !");
    return QString();
}

std::optional<ItemCodigo> buscadiagnostico(const QString& codigo)
{
    return atxCodigo(QStringLiteral("select * from cddiag where cid_codigo = :cd"), codigo, "cid_nome", "cid_as");
}

std::optional<ItemCodigo> buscaprocedsus(const QString& codigo)
{
    return atxCodigo(QStringLiteral("select * from cdprocedsus where pdsus_codigo = :cd "), codigo, "pdsus_nome",
                     nullptr);
}

ResultadoLaudo conferelaudo(const LaudoExterno& l)
{
    ResultadoLaudo r;
    // Fills the message and field on `r` and returns a copy, so each refusal is a single return.
    const auto recusa = [&r](const QString& mensagem, const char* campo) {
        r.mensagem = mensagem;
        r.campo = QString::fromLatin1(campo);
        return r;
    };
    if (l.cdatend.trimmed().isEmpty())
        return recusa(QStringLiteral("Informe o Número do Atendimento !"), "ed_atend");
    const QString numero = zerosesquerda(l.cdatend.trimmed(), 6);
    AtendimentoExterno conta;
    conta.abre(numero);
    // The numbers are compared after zero-filling: with "000123" loaded, a field holding "123"
    // passes and "124" does not. The message is whatever the typed account would say, and it may
    // be empty, so callers must test outraconta.
    if (l.carregada.isEmpty() || numero != l.carregada) {
        r.outraconta = true;
        return recusa(conta.recusa(), "ed_atend");
    }
    if (const QString m = conta.recusa(); !m.isEmpty())
        return recusa(m, "ed_atend");
    // The code is compared trimmed against the stored code, also trimmed.
    if (const QString diag = l.diag.trimmed(); !diag.isEmpty()) {
        const std::optional<ItemCodigo> cid = buscadiagnostico(diag);
        if (!cid)
            return recusa(QStringLiteral("Diagnóstico não existe"), "ed_diag1");
        // A group code stored on the account stays; only a new one is refused.
        if (cid->grupo && diag != conta.campo(QStringLiteral("ctpc_diag")).trimmed())
            return recusa(QStringLiteral("Código de Grupo, selecione novamente !"), "ed_diag1");
    }
    // An empty SUS code is never looked up.
    if (const QString sus = l.procedsus.trimmed(); !sus.isEmpty() && !buscaprocedsus(sus))
        return recusa(QStringLiteral("Procedimento não existe"), "ed_procedsus");
    return r;
}

ResultadoLaudo gravalaudo(const LaudoExterno& l)
{
    const QString falha = QStringLiteral("Laudo não atualizado, tente novamente !");
    ResultadoLaudo r;
    try {
        r = conferelaudo(l);
        // A refusal of the check is returned unchanged and nothing is opened for writing.
        if (r.outraconta || !r.mensagem.isEmpty())
            return r;
        bool gravado = false;
        {
            db::Transaction t(DM().bdqhm());
            // Only while the account is still open: one paid or sent since the check keeps its text.
            db::Query q(DM().bdqhm(),
                        QStringLiteral("update cdcontapc set ctpc_procedsus = :procedsus,ctpc_diag = :diag1,"
                                       "ctpc_cqp = :cqp,ctpc_chd = :chd,ctpc_temlaudo = 'S'"
                                       "where"
                                       " ctpc_cdatend = :cdatend and coalesce(ctpc_vlpago, 0) = 0"
                                       " and coalesce(trim(ctpc_remessa), '') = ''") +
                            l.lida.condicao());
            q.bind(QStringLiteral("procedsus"), atxNulo(l.procedsus));
            q.bind(QStringLiteral("diag1"), atxNulo(l.diag));
            q.bind(QStringLiteral("cqp"), l.cqp);
            q.bind(QStringLiteral("chd"), l.chd);
            // The update is keyed on the loaded account; conferelaudo has already matched it to
            // the field.
            q.bind(QStringLiteral("cdatend"), l.carregada);
            // Binds the values of the read report that the appended condition compares.
            l.lida.liga(q);
            try {
                db::gravacomolida(q, MSG_LAUDO_ALTERADO);
                t.commit();
                gravado = true;
            } catch (const db::LinhaAlterada&) {
                // Rolled back: the account as it is now says why.
            }
        }
        // The reopened account decides the message. A missing, paid or sent account wins;
        // otherwise a non-empty `lida` means the report changed elsewhere, and with nothing to
        // compare the generic failure is used.
        if (!gravado) {
            AtendimentoExterno conta;
            conta.abre(l.carregada);
            r.mensagem = !conta.recusa().isEmpty() ? conta.recusa()
                         : !l.lida.vazia()         ? QString::fromUtf8(MSG_LAUDO_ALTERADO)
                                                   : falha;
            r.campo = QStringLiteral("ed_atend");
            return r;
        }
    } catch (const LinhaAlterada& e) {
        r = ResultadoLaudo();
        r.mensagem = e.text();
        r.campo = QStringLiteral("ed_atend");
        return r;
    } catch (const db::DbError&) {
        r = ResultadoLaudo();
        r.mensagem = falha;
        return r;
    }
    r.gravado = true;
    return r;
}

// Inner joins leave out any account without a matching insurer, patient, physician or procedure
// row. The date range includes both ends.
QList<QVariantMap> ultimosatendimentos(const QString& paciente, const QDate& hoje)
{
    return db::rows(DM().bdqhm(),
                    QStringLiteral("select ctpc_cdatend, ctpc_data, ctpc_hora, ctpc_guia, ctpc_matconv, ctpc_usuario, "
                                   "ctpc_cqp, ctpc_chd, cv_nome, pc_nome, rp_nome, pd_nome from cdcontapc "
                                   "join cdconv on ctpc_conv = cv_codigo join cdpac on ctpc_mat = pc_mat "
                                   "join cdresp on ctpc_medico = rp_codigo join cdproced on ctpc_proced = pd_codigo "
                                   "where ctpc_mat = :pac and ctpc_data between :dti and :dtf  order by ctpc_data"),
                    {{QStringLiteral("pac"), paciente},
                     {QStringLiteral("dti"), hoje.addDays(-kDiasUltimos)},
                     {QStringLiteral("dtf"), hoje}});
}

std::optional<LayoutGuia> layoutguia(const QString& prm15)
{
    // The parameter is trimmed, so " 02" still selects layout B.
    const QString p = prm15.trimmed();
    if (p == QLatin1String("01"))
        return LayoutGuia::A;
    if (p == QLatin1String("02"))
        return LayoutGuia::B;
    if (p == QLatin1String("08"))
        return LayoutGuia::C;
    if (p == QLatin1String("10"))
        return LayoutGuia::D;
    return std::nullopt;
}

// Always six pieces. Line breaks become single blanks, CRLF included, and text past 210 characters
// is dropped. A 50-character text gives 35 and 15 characters, then four empty pieces.
QStringList pedacosguia(const QString& texto)
{
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QStringList out;
    for (int i = 0; i < 6; ++i)
        out << t.mid(i * 35, 35);
    return out;
}

QStringList linhasguia(LayoutGuia layout, const DadosGuia& d)
{
    const auto sp = [](int n) { return espacos(n); };
    const auto w = [](const QString& t, int n) { return espacosdireita(t, n); };
    // Only the first six lines of the wrapped stamp are printed in every layout.
    const QStringList carimbo = linhasmemo(d.carimbo);
    AtxPagina p;
    if (layout == LayoutGuia::A) {
        const QStringList qp = pedacosguia(d.motivo);
        const QStringList hd = pedacosguia(d.descricao);
        // Without the dot-matrix printer the page starts lower and the blocks are spread out.
        const int a = d.matricial ? 0 : 3;
        const int b = d.matricial ? 0 : 2;
        p.em(1 + a, (d.matricial ? QString(QChar(15)) : QString()) + sp(9) + QStringLiteral("Usu: ") + d.usuario +
                        QStringLiteral("  Cd.Atd: ") + d.conta);
        p.em(9 + a, sp(12) + w(d.nome, 22) + sp(3));
        p.em(11 + a, sp(9) + d.endereco);
        p.em(12 + a, sp(12) + w(d.bairro, 18) + sp(11) + w(d.cidade, 10));
        p.em(14 + a,
             sp(9) + w(d.uf, 2) + sp(5) + d.data + sp(9) + w(d.cep, 8) + QStringLiteral("         Hr: ") + d.hora);
        // Only the first reason piece starts at column 0; the other five are indented 9.
        p.em(20 + a, qp.at(0));
        for (int i = 1; i < 6; ++i)
            p.em(20 + a + i, sp(9) + qp.at(i));
        for (int i = 0; i < 6; ++i)
            p.em(30 + a + b + i, sp(9) + hd.at(i));
        p.em(37 + a + b, sp(9) + w(d.nomecid, 47) + sp(7) + d.cid);
        p.em(41 + a + b, sp(9) + w(d.nomesus, 47) + sp(7) + d.procedsus);
        for (int i = 0; i < 6; ++i)
            p.em(47 + a + 2 * b + i, sp(53) + atxLinha(carimbo, i));
        return p.linhas(53 + a + 2 * b);
    }
    // Layouts B to D wrap the memos at the report width instead of cutting them into fixed
    // 35-character pieces, and only their first six lines are printed.
    const QStringList qp = linhasmemo(d.motivo);
    const QStringList hd = linhasmemo(d.descricao);
    if (layout == LayoutGuia::B) {
        const int a = d.matricial ? 0 : 2;
        const int b = d.matricial ? 0 : 2;
        p.em(10 + a, sp(12) + w(d.nome, 22) + sp(3));
        p.em(11 + a, sp(12) + d.endereco);
        p.em(13 + a, sp(12) + w(d.bairro, 28) + sp(4) + w(d.cidade, 10));
        p.em(14 + a, sp(12) + w(d.uf, 2) + sp(5) + w(d.cep, 8) + sp(19) + d.data + QStringLiteral(" Hr: ") + d.hora);
        for (int i = 0; i < 6; ++i) {
            p.em(21 + a + b + i, sp(12) + atxLinha(qp, i));
            p.em(36 + a + b + i, sp(12) + atxLinha(hd, i));
        }
        p.em(45 + a + b, sp(12) + w(d.nomecid, 41) + sp(15) + d.cid);
        p.em(49 + a + b, sp(12) + w(d.nomesus, 41) + sp(15) + d.procedsus);
        p.em(53 + a + b, sp(12) + QStringLiteral("Cd.Atd: ") + d.conta + QStringLiteral(" Usu: ") + d.usuario);
        for (int i = 0; i < 6; ++i)
            p.em(55 + a + b + i, sp(60) + atxLinha(carimbo, i));
        return p.linhas(60 + a + b);
    }
    const bool c = layout == LayoutGuia::C;
    // Picks layout C's line, or else D's. These two layouts do not depend on `matricial`, and
    // their pages have 64 and 69 lines.
    const auto n = [c](int lc, int ld) { return c ? lc : ld; };
    p.em(n(11, 13), sp(12) + w(d.nome, 22) + sp(3));
    p.em(n(13, 15), sp(12) + d.endereco);
    p.em(n(15, 17), sp(12) + w(d.bairro, 35) + sp(4) + w(d.cidade, 10));
    p.em(n(17, 19),
         sp(5) + w(d.uf, 2) + sp(7) + d.data + sp(5) + w(d.cep, 8) + QStringLiteral("             Hr: ") + d.hora);
    for (int i = 0; i < 6; ++i) {
        p.em(n(23, 27) + i, sp(12) + atxLinha(qp, i));
        p.em(n(36, 41) + i, sp(12) + atxLinha(hd, i));
        p.em(n(58, 64) + i, sp(60) + atxLinha(carimbo, i));
    }
    p.em(n(47, 52), sp(12) + w(d.nomecid, 41) + sp(15) + d.cid);
    p.em(n(52, 57), sp(12) + w(d.nomesus, 41) + sp(15) + d.procedsus);
    p.em(n(56, 61), sp(12) + QStringLiteral("Cd.Atd: ") + d.conta + QStringLiteral(" Usu: ") + d.usuario);
    return p.linhas(n(64, 69));
}
