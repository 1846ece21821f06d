/*
 * Turns a loaded requisition into its printouts. Requisicao::carrega reads the requisition joined
 * with patient, insurer and physician, plus its exam lines, contacts, user name and collection
 * posts; every layout reads only that loaded state, so carrega must have returned true first.
 * etiqueta and recibotexto write plain text lines into a TextoConta. relatorio instead chooses
 * layouts by the company name and the Opcoes and records them as Passo steps in a Roteiro (font,
 * size, bold, text, text at a column, centred text, line end, page break, box line), which textos
 * flattens to plain lines. duv starts one page per collection post and keeps a separate
 * identification block in the Roteiro's continuacao.
 */
#include "frontdesk/regras/comprovantereq.h"

#include "accounts/regras/contaambulatorial.h"
#include "foundation/regras/extenso.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/text/decimal.h"

using text::Decimal;

namespace comprovantereq {

namespace {

QString dir(const QString& t, int n) { return espacosdireita(t, n); }
QString brancos(int n) { return QString(n, QLatin1Char(' ')); }

// Register 0 means no contact and gives an empty map without a query; an unknown register also
// gives an empty map, so campo on it yields empty strings.
QVariantMap contatode(const QSqlDatabase& bd, int registro)
{
    if (registro == 0)
        return {};
    db::Query q(bd, QStringLiteral("select * from cdcontatos where ct_registro = :cd"));
    return q.bind(QStringLiteral("cd"), registro).first() ? q.row() : QVariantMap();
}

// The age as the receipts print it: the first two characters of the complete age on the main
// window's date ("6   Anos ..." gives "6 a", 104 years "10a") and "a". A patient without a birth
// date counts from the suite's empty date.
QString idadecurta(const Requisicao& r)
{
    const QVariant v = r.rq.value(QStringLiteral("pc_dtnas"));
    // The birth date may come back as a date or as a date-time, so both are reduced to a QDate.
    QDate nascimento = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    if (!nascimento.isValid())
        nascimento = text::kNoDate;
    return idadecompleta(sessao().datasis, nascimento).left(2) + QLatin1Char('a');
}

QString idadeanos(const Requisicao& r, const QDate& hoje)
{
    // A missing or unreadable birth date reaches anoscompletos as an invalid QDate.
    return QString::number(anos(r.rq.value(QStringLiteral("pc_dtnas")), hoje)) + QStringLiteral(" anos");
}

Decimal valor(const QVariantMap& l) { return Decimal::fromVariant(l.value(QStringLiteral("mex_valor"))); }

// campo trims the flag, so "S " also counts as shown; any other value, or no column, hides the
// value.
bool exibe(const QVariantMap& l) { return campo(l, "cv_exibe") == QLatin1String("S"); }

// The contact or partner line of the receipts; empty when there is none.
QString linhacontato(const QString& rotulo, const QVariant& registro, const QVariantMap& ct)
{
    // A register that is 0, absent or not a number gives an empty string, and callers that always
    // print it get a blank line.
    if (registro.toInt() == 0)
        return QString();
    return rotulo + QString::number(registro.toInt()) + QLatin1Char(' ') + campo(ct, "ct_nome") +
           QStringLiteral(" Fone: ") + campo(ct, "ct_fone");
}

// Printed after the items until 15 item lines are filled, so the receipt keeps the same height
// whatever the number of exams.
const QString kFiller = QStringLiteral("                       **                   **");

}  // namespace

// Looks the column up in lower case, so callers may write the name in either case. A date, or the
// date part of a date-time, prints through text::dateText, while an invalid date or the suite's
// empty date prints as empty. Any other value is trimmed text, and an absent column is empty.
QString campo(const QVariantMap& r, const char* coluna)
{
    const QVariant v = r.value(QString::fromLatin1(coluna).toLower());
    if (v.typeId() == QMetaType::QDate) {
        const QDate d = v.toDate();
        return d.isValid() && d != text::kNoDate ? text::dateText(d) : QString();
    }
    if (v.typeId() == QMetaType::QDateTime) {
        const QDate d = v.toDateTime().date();
        return d.isValid() && d != text::kNoDate ? text::dateText(d) : QString();
    }
    return v.toString().trimmed();
}

int anos(const QVariant& nascimento, const QDate& hoje)
{
    // A date-time counts only by its date; any other variant goes through toDate, which gives an
    // invalid date for values it cannot convert.
    const QDate d = nascimento.typeId() == QMetaType::QDateTime ? nascimento.toDateTime().date() : nascimento.toDate();
    return anoscompletos(d, hoje);
}

bool Requisicao::carrega(const QSqlDatabase& bd, const QString& num)
{
    // Every member is cleared before the lookup, so a false return leaves only numero set and no
    // data from a previously loaded requisition.
    numero = num;
    rq.clear();
    linhas.clear();
    contato.clear();
    parceria.clear();
    nomeusuario.clear();
    nomeposto.clear();
    m_postos.clear();
    // These are inner joins: a requisition whose insurer, physician or patient row is missing is
    // not found, and carrega returns false.
    db::Query q(bd, QStringLiteral("select * from cdrequisicao, cdpac, cdconv, cdresp where rq_conv = cv_codigo and "
                                   "rq_medico = rp_codigo and rq_mat = pc_mat and rq_codigo = :cd"));
    if (!q.bind(QStringLiteral("cd"), num).first())
        return false;
    rq = q.row();
    // Also inner joins, so a line whose insurer, physician or exam is missing is left out. The
    // order by post then register is what lets duv take each post's lines as one consecutive run.
    db::Query m(bd, QStringLiteral("select * from cdmvmex, cdconv, cdresp, cdexame where mex_conv = cv_codigo and "
                                   "mex_medico = rp_codigo and mex_exame = ex_codigo and mex_requisicao = :requisicao "
                                   "order by mex_postocoleta, mex_registro"));
    m.bind(QStringLiteral("requisicao"), num).exec();
    while (m.next())
        linhas << m.row();
    contato = contatode(bd, rq.value(QStringLiteral("rq_contato")).toInt());
    parceria = contatode(bd, rq.value(QStringLiteral("rq_parceria")).toInt());
    // Must follow the assignment of rq, because campo("rq_usuario") reads from rq; an unknown user
    // gives an empty name.
    nomeusuario = db::scalar(bd, QStringLiteral("select us_nome from cadusu where us_codigo = :cd"),
                             {{QStringLiteral("cd"), campo("rq_usuario")}})
                      .toString()
                      .trimmed();
    // Every post is loaded, not just the requisition's, so posto can also name the post of any
    // exam line.
    db::Query p(bd, QStringLiteral("select ptcol_codigo, ptcol_nome from cdpostocoleta"));
    p.exec();
    while (p.next())
        m_postos << qMakePair(p.value(0).toString().trimmed(), p.value(1).toString().trimmed());
    // Resolved only after m_postos has been filled, since posto searches that list.
    nomeposto = posto(campo("rq_postocoleta"));
    return true;
}

QString Requisicao::campo(const char* coluna) const { return comprovantereq::campo(rq, coluna); }

// A linear search on trimmed codes, since stored codes are trimmed when loaded; an unknown code
// gives an empty name.
QString Requisicao::posto(const QString& codigo) const
{
    for (const auto& p : m_postos)
        if (p.first == codigo.trimmed())
            return p.second;
    return QString();
}

// One "code name" entry per loaded line, in the load order of post then register.
QStringList Requisicao::entradas() const
{
    QStringList l;
    for (const QVariantMap& m : linhas)
        l << comprovantereq::campo(m, "mex_exame") + QLatin1Char(' ') + comprovantereq::campo(m, "ex_nome");
    return l;
}

// Returns the first line whose trimmed exam code matches. An unknown exam falls back to the first
// line, and a requisition without lines returns a static empty map, so the reference stays valid
// after the call.
const QVariantMap& Requisicao::linhade(const QString& exame) const
{
    for (const QVariantMap& m : linhas)
        if (comprovantereq::campo(m, "mex_exame") == exame.trimmed())
            return m;
    static const QVariantMap nenhuma;
    return linhas.isEmpty() ? nenhuma : linhas.first();
}

void etiqueta(const Requisicao& r, const QString& exame, TextoConta& s)
{
    const QVariantMap& l = r.linhade(exame);
    // Session parameter prm47 equal to "xx" prints the whole label twice; any other value prints
    // it once.
    const int vezes = sessao().prm47 == QLatin1String("xx") ? 2 : 1;
    for (int i = 0; i < vezes; ++i) {
        s.condensado();
        s.linha(sessao().emprazao.left(30));
        s.linha(QStringLiteral("Dt: ") + r.campo("rq_data") + QStringLiteral(" Hrs: ") + r.campo("rq_hora"));
        s.linha(r.numero + QLatin1Char(' ') + dir(r.campo("pc_nome"), 30));
        s.linha(QStringLiteral("Conv: ") + r.campo("rq_conv") + QLatin1Char('-') + dir(r.campo("cv_nome"), 10) +
                QStringLiteral(" Guia: ") + r.campo("rq_guia"));
        s.linha(QStringLiteral("Med: ") + r.campo("rp_codigo") + QLatin1Char(' ') + dir(r.campo("rp_nome"), 26));
        // The exam comes from linhade's line, so an exam that is not on the requisition prints the
        // first line's exam.
        s.linha(campo(l, "mex_exame") + QLatin1Char(' ') + campo(l, "ex_nome"));
        s.linha(QStringLiteral("CONS/EXM. ELETIVO      Usuario.: ") + r.campo("rq_usuario"));
        s.linha();
        s.linha();
    }
}

// Prints `copias` identical copies one after another, each ending in four blank lines. Nothing is
// read from the database; every value comes from r and the session.
void recibotexto(const Requisicao& r, int copias, const QDate& hoje, const QString& hora, TextoConta& s)
{
    const Sessao& se = sessao();
    for (int c = 0; c < copias; ++c) {
        s.normal();
        s.linha();
        s.linha(dir(se.emprazao, 55) + brancos(5) + QStringLiteral("Requisicao: ") + r.numero);
        s.linha(dir(se.empendereco + QLatin1Char(' ') + se.empbairro + QLatin1Char(' ') + se.empfone, 50) +
                brancos(10) + QStringLiteral("Emissao: ") + text::dateText(hoje));
        s.linha(brancos(18) + QStringLiteral(" ** Comprovante da Requisicao ** ") + brancos(9) +
                QStringLiteral("Horas: ") + hora);
        s.linha(QStringLiteral("Paciente.: ") + r.numero + QLatin1Char(' ') + dir(r.campo("pc_nome"), 39) +
                QStringLiteral(" Entrega: ") + r.campo("rq_dtentrega"));
        s.linha(QStringLiteral("Convenio: ") + dir(r.campo("cv_nome"), 10) + QStringLiteral(" Mat.: ") +
                dir(r.campo("rq_matconv"), 29) + QStringLiteral("    Horas: ") + r.campo("rq_hrentrega"));
        s.linha(QStringLiteral("Medico..: ") + dir(r.campo("rp_nome"), 25) + QStringLiteral("  Med.Pac.: ") +
                dir(r.campo("rq_medpac"), 25));
        s.linha(QStringLiteral("Fone: ") + r.campo("pc_fone") + QStringLiteral(" Nasc: ") + r.campo("pc_dtnas") +
                QLatin1Char(' ') + idadecurta(r));
        s.linha(linhacontato(QStringLiteral("Contato: "), r.rq.value(QStringLiteral("rq_contato")), r.contato));
        s.linha(QString(78, QLatin1Char('-')));
        Decimal total;
        for (const QVariantMap& l : r.linhas) {
            QString t = campo(l, "mex_exame") + QLatin1Char(' ') + dir(campo(l, "ex_nome"), 36) + QLatin1Char(' ') +
                        campo(l, "cv_codigo") + QLatin1Char(' ') + dir(campo(l, "cv_nome"), 15) + QLatin1Char(' ');
            // The value is printed only when the line's insurer has cv_exibe "S", but the total at
            // the next step adds every line's value whether it is printed or not.
            if (exibe(l))
                t += formatanumero(valor(l), 11) + QLatin1Char(' ');
            total = total + valor(l);
            s.linha(t);
        }
        // With 3 lines this adds 12 filler lines; with 15 or more lines it adds none.
        for (qsizetype i = r.linhas.size(); i < 15; ++i)
            s.linha(kFiller);
        s.linha();
        // Whether the total shows depends only on the last line's insurer. For example, a shown
        // line followed by a hidden one prints the first value but no total.
        if (!r.linhas.isEmpty() && exibe(r.linhas.last()))
            s.linha(QStringLiteral("      TOTAL A PAGAR: ") + formatanumero(total, 13));
        if (!r.campo("rq_obs").isEmpty()) {
            s.linha();
            s.linha(QStringLiteral("Obs: ") + r.campo("rq_obs"));
        }
        s.linha();
        s.linha(QStringLiteral("** Exames so serao entregues com apresentacao desta requisicao **  Usu: ") +
                r.campo("rq_usuario"));
        for (int i = 0; i < 4; ++i)
            s.linha();
    }
}

// Scans the requisition's lines by register and returns the first one whose exam code appears in
// session parameter prm03. contains matches any substring, so a code counts if its characters
// occur anywhere in prm03. Empty codes are skipped because an empty string is contained in every
// string.
std::optional<int> registroconsulta(const QSqlDatabase& bd, const QString& numero)
{
    db::Query q(bd, QStringLiteral("select mex_registro, mex_exame from cdmvmex where mex_requisicao = :rq "
                                   "order by mex_registro"));
    q.bind(QStringLiteral("rq"), numero).exec();
    const QString codigos = sessao().prm03;
    while (q.next()) {
        const QString exame = q.value(1).toString().trimmed();
        if (!exame.isEmpty() && codigos.contains(exame))
            return q.value(0).toInt();
    }
    return std::nullopt;
}

// Steps.

void Roteiro::fonte(const QString& familia, double tamanho)
{
    // Each builder method only appends a Passo. The number carries the font size, the point size,
    // bold as 1 or 0, or the column in centimetres, according to the step's kind.
    passos.push_back({Passo::Tipo::Fonte, familia, tamanho});
}
void Roteiro::tamanho(double pontos) { passos.push_back({Passo::Tipo::Tamanho, QString(), pontos}); }
void Roteiro::negrito(bool sim) { passos.push_back({Passo::Tipo::Negrito, QString(), sim ? 1.0 : 0.0}); }
void Roteiro::texto(const QString& t) { passos.push_back({Passo::Tipo::Texto, t, 0}); }
void Roteiro::em(double xcm, const QString& t) { passos.push_back({Passo::Tipo::Em, t, xcm}); }
void Roteiro::centro(const QString& t) { passos.push_back({Passo::Tipo::Centro, t, 0}); }
// Text and line end are two separate steps; an empty text adds only the line end.
void Roteiro::linha(const QString& t)
{
    if (!t.isEmpty())
        texto(t);
    passos.push_back({Passo::Tipo::Linha, QString(), 0});
}
void Roteiro::linhas(int n)
{
    for (int i = 0; i < n; ++i)
        linha();
}
void Roteiro::pagina() { passos.push_back({Passo::Tipo::Pagina, QString(), 0}); }
void Roteiro::linhacaixa(const QString& t) { passos.push_back({Passo::Tipo::LinhaCaixa, t, 0}); }

// Joins the steps into plain lines and ignores font, size and bold. Text and centred text are
// appended to the current line, and text at a column is added after a tab. A line end emits the
// current line even when it is empty, and a box line emits the current line plus its own text. A
// page break emits the current line only if it is not empty, then "\f". For example, texto("A"),
// em(3, "B"), linha() gives "A\tB".
QStringList Roteiro::textos() const
{
    QStringList l;
    QString atual;
    for (const Passo& p : passos) {
        switch (p.tipo) {
        case Passo::Tipo::Texto:
        case Passo::Tipo::Centro:
            atual += p.texto;
            break;
        case Passo::Tipo::Em:
            atual += QLatin1Char('\t') + p.texto;
            break;
        case Passo::Tipo::LinhaCaixa:
            l << atual + p.texto;
            atual.clear();
            break;
        case Passo::Tipo::Linha:
            l << atual;
            atual.clear();
            break;
        case Passo::Tipo::Pagina:
            if (!atual.isEmpty())
                l << atual;
            atual.clear();
            l << QStringLiteral("\f");
            break;
        default:
            break;
        }
    }
    // Text left without a final line end still becomes a last line.
    if (!atual.isEmpty())
        l << atual;
    return l;
}

// Layouts.

namespace {

const QString kCourier = QStringLiteral("Courier new");

// True when the trimmed client name is not empty and its first n characters equal the company
// name's. An empty client never matches. For example, "CLINICA XYZ" matches "CLINICA ABC" with n =
// 8, since both start with "CLINICA ".
bool comeca(const QString& razao, const QString& cliente, int n)
{
    return !cliente.trimmed().isEmpty() && razao.left(n) == cliente.trimmed().left(n);
}

}  // namespace

Roteiro relatorio(const Requisicao& r, const Opcoes& o)
{
    Roteiro p;
    const QString razao = sessao().emprazao;
    // The result-forecast page goes first when a receipt is asked and the company name shares its
    // first 8 characters with o.grenovix; a page break separates it from request forms that
    // follow.
    if (o.comprovante && comeca(razao, o.grenovix, 8)) {
        previsao(p, r, o);
        if (o.citologia || o.colposcopia || o.histopatologia)
            p.pagina();
    }
    // A company matching o.duv by its first 3 characters gets only the DUV pages, after the
    // forecast page if one was produced.
    if (comeca(razao, o.duv, 3)) {
        duv(p, r, o);
        return p;
    }
    bool comrecibo = false;
    // The receipt is left out only when the company name equals o.grenovix exactly. A company that
    // shares just the first 8 characters therefore gets both the forecast and the receipt.
    if (o.comprovante && (o.grenovix.trimmed().isEmpty() || razao != o.grenovix.trimmed())) {
        recibo(p, r, o, false);
        // One copy asked: the receipt is the whole report.
        if (o.vias < 2)
            return p;
        p.linha();
        recibo(p, r, o, true);
        comrecibo = true;
    }
    if (o.ficha)
        ficha(p, r, o);
    // The receipt's item list leaves the forms on the last exam line.
    const QVariantMap exame = r.linhas.isEmpty() ? QVariantMap() : comrecibo ? r.linhas.last() : r.linhas.first();
    if (o.citologia)
        citologia(p, r, o, exame);
    if (o.colposcopia)
        colposcopia(p, r, o, exame);
    // The histopathology form serves both the histopathology option and the general cytology
    // option.
    if (o.histopatologia || o.citologiageral)
        histopatologia(p, r, o, exame);
    return p;
}

// `segunda` selects the second copy's layout: a plain delivery line instead of a bold forecast,
// different padding and blank lines, and no mobile-phone notice.
void recibo(Roteiro& p, const Requisicao& r, const Opcoes& o, bool segunda)
{
    const Sessao& se = sessao();
    p.fonte(kCourier, 10);
    p.linha(dir(se.emprazao, 55) + brancos(segunda ? 5 : 2) + QString::fromUtf8("Requisição: ") + r.numero);
    p.linha(dir(se.empendereco + QLatin1Char(' ') + se.empbairro + QLatin1Char(' ') + se.empfone, 50) + brancos(10) +
            QString::fromUtf8("Emissão: ") + text::dateText(o.hoje));
    p.linha(QString::fromUtf8("** Comprovante da Requisição **  ") + brancos(29) + QStringLiteral("Horas: ") + o.hora);
    // Written without a line end, so the patient line is completed by the delivery or forecast
    // text that follows.
    p.texto(QStringLiteral("Paciente.: ") + r.campo("rq_mat") + QLatin1Char(' ') + dir(r.campo("pc_nome"), 41));
    if (segunda) {
        p.linha(QStringLiteral(" Entrega: ") + r.campo("rq_dtentrega"));
    } else {
        p.negrito(true);
        p.texto(QString::fromUtf8("Previsão: ") + r.campo("rq_dtentrega"));
        p.negrito(false);
        p.linha();
    }
    p.linha(QString::fromUtf8("Convênio: ") + dir(r.campo("cv_nome"), 12) + QStringLiteral(" Mat.: ") +
            dir(r.campo("rq_matconv"), 29) + QStringLiteral("    Horas: ") + r.campo("rq_hrentrega"));
    p.linha(QString::fromUtf8("Médico..: ") + dir(r.campo("rp_nome"), 25) + QStringLiteral("  Med.Pac.: ") +
            dir(r.campo("rq_medpac"), 25));
    p.linha(QStringLiteral("Fone: ") + r.campo("pc_fone") + QStringLiteral(" Nasc: ") + r.campo("pc_dtnas") +
            QLatin1Char(' ') + idadecurta(r));
    p.linha(r.campo("pc_end") + QLatin1Char(' ') + r.campo("pc_bairro") + QLatin1Char(' ') + r.campo("pc_cidade") +
            QLatin1Char(' ') + r.campo("pc_uf"));
    const QString contato =
        linhacontato(QStringLiteral("Contato: "), r.rq.value(QStringLiteral("rq_contato")), r.contato);
    if (!contato.isEmpty())
        p.linha(contato);
    const QString parceria =
        linhacontato(QStringLiteral("Parceria: "), r.rq.value(QStringLiteral("rq_parceria")), r.parceria);
    // The partner line is always written, even when empty; in the second copy an empty one is
    // followed by a further blank line.
    p.linha(parceria);
    if (segunda && parceria.isEmpty())
        p.linha();
    p.linha(QString(78, QLatin1Char('-')));
    Decimal total;
    for (const QVariantMap& l : r.linhas) {
        QString t = campo(l, "mex_exame") + QLatin1Char(' ') + dir(campo(l, "ex_nome"), 36) + QLatin1Char(' ') +
                    campo(l, "cv_codigo") + QLatin1Char(' ') + dir(campo(l, "cv_nome"), 15) + QLatin1Char(' ');
        if (exibe(l))
            t += formatanumero(valor(l), 11) + QLatin1Char(' ');
        total = total + valor(l);
        p.linha(t);
    }
    for (qsizetype i = r.linhas.size(); i < 15; ++i)
        p.linha(kFiller);
    // As in recibotexto, the total shows only when the last line's insurer shows values, while it
    // sums every line.
    const bool mostra = !r.linhas.isEmpty() && exibe(r.linhas.last());
    if (segunda)
        p.linha();
    if (mostra)
        p.linha(segunda ? QStringLiteral("      TOTAL A PAGAR: ") + formatanumero(total, 13)
                        : QStringLiteral("      TOTAL A PAGAR:                ") + formatanumero(total, 13));
    if (!r.campo("rq_obs").isEmpty()) {
        p.linha();
        p.linha(QStringLiteral("Obs: ") + r.campo("rq_obs"));
    }
    p.linha();
    if (!segunda)
        p.linha(QString::fromUtf8("Por gentileza DESLIGUE o celular antes de entrar no consultório"));
    p.linha(QString::fromUtf8("** Exames so serão entregues com apresentação desta requisição **  Usu: ") +
            r.campo("rq_usuario"));
    // In the first copy the extra blank line replaces the missing total line, so the copy has the
    // same number of lines whether or not the total is printed.
    if (!segunda) {
        if (!mostra)
            p.linha();
        p.linha();
    }
}

void ficha(Roteiro& p, const Requisicao& r, const Opcoes& o)
{
    p.fonte(kCourier, 12);
    p.linha(sessao().emprazao);
    p.linha();
    p.centro(QString::fromUtf8("** FICHA DE ATENDIMENTO (REQUISIÇÃO) ***      Requisição No. ") + r.numero);
    p.linha();
    p.linha();
    p.linha(QStringLiteral("Dt.Atendimento: ") + r.campo("rq_data") + QLatin1Char(' ') + r.campo("rq_hora") +
            QString::fromUtf8("  Emissão: ") + text::dateText(o.hoje) + QLatin1Char(' ') + o.hora);
    p.linha(QStringLiteral("Paciente: ") + dir(r.campo("pc_nome"), 34) + QStringLiteral(" Dt.Nasc: ") +
            r.campo("pc_dtnas") + QLatin1Char(' ') + idadeanos(r, o.hoje));
    p.linha(QStringLiteral("Endereco: ") + dir(r.campo("pc_end"), 35) + QStringLiteral(" Bairro: ") +
            r.campo("pc_bairro"));
    p.linha(QStringLiteral("Cidade..: ") + dir(r.campo("pc_cidade"), 20) + QStringLiteral(" CEP: ") +
            dir(r.campo("pc_cep"), 8) + QStringLiteral(" UF: ") + r.campo("pc_uf") + QStringLiteral(" Guia: ") +
            r.campo("rq_guia"));
    p.linha(QStringLiteral("Id.Reg..: ") + r.campo("pc_ident") + QStringLiteral(" CPF: ") + r.campo("pc_cpf") +
            QStringLiteral(" Fone: ") + r.campo("pc_fone"));
    p.linha(QString::fromUtf8("Convênio: ") + dir(r.campo("cv_nome"), 10) + QStringLiteral(" Mat.: ") +
            r.campo("rq_matconv"));
    // Written without a line end: the size change is queued before the break, so the physician
    // line and the table after it are set in 10 points.
    p.texto(QString::fromUtf8("Médico..: ") + dir(r.campo("rp_nome"), 25));
    p.tamanho(10);
    p.linha();
    p.linha(QStringLiteral("+--------------+-----------+------+------------------------------------+-------+"));
    p.linha(QStringLiteral("|Codigo da     |Codigo     |prof. |Dados de Exames Clinicos            |Assinat|"));
    p.linha(QStringLiteral("|tabela de     |especifico |setor |Tratamentos definicao               |Prof.  |"));
    p.linha(QStringLiteral("|Procedimentos |Ativ|Faixa |      |dos Procedimento                    |       |"));
    const QString e =
        QStringLiteral("|              |    |      |      |                                    |       |");
    const QString u =
        QStringLiteral("|______________|____|______|      |                                    |       |");
    // Each character picks one table row: 'E' an empty row and 'U' a row closed by underscores, 28
    // rows in all.
    for (QChar c : QStringLiteral("EUEEEUEEEUEEEEEUEEEEEEUEEEUE"))
        p.linha(c == QLatin1Char('E') ? e : u);
    p.linha(QStringLiteral("+--------------+----+------+------+------------------------------------+-------+"));
    p.linha(QStringLiteral("|Diagnostico CID                  |Assinatura do Paciente                      |"));
    for (int i = 0; i < 3; ++i)
        p.linha(QStringLiteral("|                                 |                                            |"));
    p.linha(QStringLiteral("+---------------------------------+--------------------------------------------+"));
    p.linha(QStringLiteral("Destino do Paciente apos Atendimento de Urgencia"));
    p.linhas(2);
    const QString borda =
        QStringLiteral("+--------------------+-------------------+-------------------------+-----------+");
    p.linha(borda);
    p.linha(QStringLiteral("|Sinais Vitais       |Pressao Arterial   |Pulso                    |Temperatura|"));
    for (int i = 0; i < 2; ++i)
        p.linha(QStringLiteral("|                    |                   |                         |           |"));
    p.linha(borda);
    p.linha(QStringLiteral("Usuario: ") + r.campo("rq_usuario"));
}

void previsao(Roteiro& p, const Requisicao& r, const Opcoes& o)
{
    const QStringList lab = o.laboratorio;
    // Missing entries of o.laboratorio print as empty lines, so the header always takes four
    // lines.
    const auto item = [&lab](int i) { return i < lab.size() ? lab.at(i) : QString(); };
    p.fonte(kCourier, 14);
    p.negrito(true);
    p.linha(item(0));
    p.fonte(kCourier, 12);
    p.linha(item(1));
    p.linha(item(2));
    p.linha(item(3));
    p.linha();
    p.negrito(true);
    p.linha(brancos(24) + QString::fromUtf8("PREVISÃO DE RESULTADO DE EXAME"));
    p.linha();
    p.linha(QString::fromUtf8("Requisição:          ") + r.numero);
    p.negrito(false);
    p.linha(QStringLiteral("Data do exame:       ") + r.campo("rq_data") + QStringLiteral("   ") + r.campo("rq_hora"));
    p.linha(QString::fromUtf8("Previsão de Entrega: ") + r.campo("rq_dtentrega") + QStringLiteral("   ") +
            r.campo("rq_hrentrega"));
    p.linha();
    p.negrito(true);
    p.texto(QStringLiteral("Paciente: ") + r.campo("pc_nome"));
    p.fonte(kCourier, 10);
    p.linha();
    p.linha();
    p.linha(QString::fromUtf8("Convênio: ") + dir(r.campo("cv_nome"), 20) + QStringLiteral(" Mat.: ") +
            dir(r.campo("rq_matconv"), 20));
    p.linha(QStringLiteral("Guia....: ") + dir(r.campo("rq_guia"), 20) + QStringLiteral(" Aut/senha: ") +
            dir(r.campo("rq_senha"), 17));
    p.linha(QString::fromUtf8("Médico..: ") + r.campo("rp_nome"));
    p.linha();
    // Only the first exam line is named; a requisition without lines prints the label with empty
    // code and name.
    const QVariantMap primeira = r.linhas.isEmpty() ? QVariantMap() : r.linhas.first();
    p.negrito(true);
    p.linha(QStringLiteral("Exame Solicitado: ") + campo(primeira, "mex_exame") + QLatin1Char(' ') +
            campo(primeira, "ex_nome"));
    p.negrito(false);
    p.linha();
    p.linha(QString::fromUtf8("Usuário que atendeu: ") + r.nomeusuario);
}

namespace {

// The top of the three request forms.
void topoformulario(Roteiro& p, const Requisicao& r, const Opcoes& o, const QString& titulo)
{
    // Shared by the three request forms. It leaves the steps at 8 points and not bold, and each
    // form relies on that for what it prints next.
    p.fonte(kCourier, 10);
    p.negrito(true);
    p.linha(dir(sessao().emprazao, 23) + QStringLiteral("   ") + titulo + r.numero);
    p.linha();
    p.linha(QStringLiteral("Paciente: ") + dir(r.campo("pc_nome"), 48) + QStringLiteral("Dt.Atend.: ") +
            r.campo("rq_data") + QLatin1Char(' ') + r.campo("rq_hora"));
    p.linha(QString::fromUtf8("Convênio: ") + dir(r.campo("cv_nome"), 14) + QStringLiteral(" Posto: ") +
            dir(r.nomeposto, 25) + QString::fromUtf8("  Emissão:   ") + text::dateText(o.hoje) + QLatin1Char(' ') +
            o.hora);
    p.tamanho(8);
    p.linha(QString::fromUtf8("Médico..: ") + dir(r.campo("rp_nome"), 62) + QStringLiteral(" Dt.Nasc:   ") +
            r.campo("pc_dtnas") + QStringLiteral("   ") + idadeanos(r, o.hoje));
    p.negrito(false);
    p.linha(QStringLiteral("Endereco: ") + dir(r.campo("pc_end"), 35) + QStringLiteral(" Bairro: ") +
            dir(r.campo("pc_bairro"), 18) + QStringLiteral(" Data Coleta: ") + dir(r.campo("rq_colheita"), 15));
    p.linha(QStringLiteral("Cidade..: ") + dir(r.campo("pc_cidade"), 20) + QStringLiteral(" CEP: ") +
            dir(r.campo("pc_cep"), 8) + QStringLiteral(" UF: ") + r.campo("pc_uf") + QStringLiteral(" Guia: ") +
            dir(r.campo("rq_guia"), 14) + QString::fromUtf8(" Última Regra: ") + dir(r.campo("rq_ultregra"), 15));
    p.texto(QStringLiteral("Fone: ") + dir(r.campo("pc_fone"), 20) + QStringLiteral("  Obs: ") +
            dir(r.campo("rq_obs"), 40));
    p.tamanho(10);
    p.negrito(true);
    // The delivery forecast ends the phone line at 10 points in bold, then the size returns to 8
    // before the line ends.
    p.texto(QStringLiteral(" Prev.ent.: ") + r.campo("rq_dtentrega"));
    p.tamanho(8);
    p.negrito(false);
    p.linha();
}

void nomeexame(Roteiro& p, const QVariantMap& exame)
{
    // Prints the exam name centred in bold at 12 points, then returns to 8 points, not bold.
    p.tamanho(12);
    p.negrito(true);
    p.centro(campo(exame, "ex_nome"));
    p.linha();
    p.tamanho(8);
    p.negrito(false);
}

// Each entry gives one printed line. The left text is cut to 65 characters and the right text is
// set at column kColunaDireita, each with its own bold flag; an empty side is not printed. Bold is
// switched off at each line end, so no entry carries it into the next.
void lista(Roteiro& p, const std::vector<LinhaLista>& l)
{
    p.fonte(QString::fromLatin1(kFonteLista), 10);
    for (const LinhaLista& x : l) {
        const QString esquerda = QString::fromUtf8(x.esquerda).left(65);
        const QString direita = QString::fromUtf8(x.direita);
        if (!esquerda.isEmpty()) {
            p.negrito(x.negritoesquerda);
            p.texto(esquerda);
        }
        if (!direita.isEmpty()) {
            p.negrito(x.negritodireita);
            p.em(kColunaDireita, direita);
        }
        p.negrito(false);
        p.linha();
    }
}

}  // namespace

void citologia(Roteiro& p, const Requisicao& r, const Opcoes& o, const QVariantMap& exame)
{
    topoformulario(p, r, o, QString::fromUtf8(" REQUISIÇÃO DE EXAME CITOLOGICO       Requisição No. "));
    nomeexame(p, exame);
    lista(p, listacitologia());
}

void colposcopia(Roteiro& p, const Requisicao& r, const Opcoes& o, const QVariantMap& exame)
{
    topoformulario(p, r, o, QString::fromUtf8(" REQUISIÇÃO DE EXAME DE COLPOSCOPIA      Requisição No. "));
    p.linha();
    nomeexame(p, exame);
    p.linha();
    lista(p, listacolposcopia());
}

void histopatologia(Roteiro& p, const Requisicao& r, const Opcoes& o, const QVariantMap& exame)
{
    topoformulario(p, r, o, QString::fromUtf8(" REQUISIÇÃO DE EXAME DE HISTOPATOLOGICO      Requisição No. "));
    p.tamanho(8);
    p.linha();
    p.linha(
        QString::fromUtf8("Material: ________________________________________ Local __________________________________ "
                          "Evolução _________________________________"));
    p.linha();
    p.linha(
        QString::fromUtf8("Hipótese Diagnosticada:__________________________________________________________________"
                          "__ Cor ___________________________ "));
    p.linha();
    nomeexame(p, exame);
    // Leaves 28 blank lines below the exam name before the result and observation area.
    p.linhas(28);
    p.linha(brancos(60) + QStringLiteral(" Exame: (  ) Positivo     (  ) Negativo"));
    p.texto(brancos(60));
    p.tamanho(12);
    p.negrito(true);
    p.texto(QString::fromUtf8(" Observações "));
    p.tamanho(8);
    p.negrito(false);
    p.linha();
    p.linha();
    for (int i = 0; i < 3; ++i) {
        p.linha(brancos(60) + QString(65, QLatin1Char('_')));
        p.linha();
    }
    p.linha(brancos(60) + QString::fromUtf8("Data Liberação _______/_______/_______ Ass: ______________________"));
}

namespace {

// The DUV page's identification block (the page's and, with `continuacao`, the overflow page's).
void identificacaoduv(Roteiro& p, const Requisicao& r, bool continuacao)
{
    // With `continuacao` the emission label gets two more spaces, and the city line drops the
    // state and pads the city to 34 characters.
    const QString idade = idadecurta(r);
    const QString emissao = r.campo("rq_data") + QLatin1Char(' ') + r.campo("rq_hora");
    p.fonte(kCourier, 10);
    p.negrito(true);
    p.linha(QStringLiteral("Paciente.: ") + r.campo("rq_mat") + QLatin1Char(' ') + dir(r.campo("pc_nome"), 41) +
            QString::fromUtf8("Requisição: ") + r.numero);
    p.negrito(false);
    p.linha(QString::fromUtf8("Endereço: ") + dir(r.campo("pc_end"), 49) +
            (continuacao ? QString::fromUtf8("Emissão:   ") : QString::fromUtf8("Emissão: ")) + emissao);
    p.linha(QStringLiteral("Bairro..: ") + dir(r.campo("pc_bairro"), 20) + QStringLiteral("Fone: ") +
            dir(r.campo("pc_fone"), 23) + QStringLiteral("Entrega: ") + r.campo("rq_dtentrega") + QLatin1Char(' ') +
            r.campo("rq_hrentrega"));
    const QString cidade = continuacao ? QStringLiteral("Cidade..: ") + dir(r.campo("pc_cidade"), 34)
                                       : QStringLiteral("Cidade..: ") + dir(r.campo("pc_cidade"), 27) +
                                             QStringLiteral("UF: ") + dir(r.campo("pc_uf"), 2);
    p.linha(cidade + QStringLiteral("Sexo: ") + dir(r.campo("pc_sexo"), 8) + QStringLiteral(" Nasc: ") +
            r.campo("pc_dtnas") + QStringLiteral("  ") + idade);
    p.linha(QString::fromUtf8("Convênio: ") + dir(r.campo("cv_nome"), 18) + QStringLiteral(" Mat.: ") +
            dir(r.campo("rq_matconv"), 24) + QString::fromUtf8("Usuário: ") + r.campo("rq_usuario"));
    p.linha(QStringLiteral("Guia....: ") + dir(r.campo("rq_guia"), 20) + QStringLiteral("  Aut/senha: ") +
            dir(r.campo("rq_senha"), 17));
    p.linha(QString::fromUtf8("Médico..: ") + dir(r.campo("rp_nome"), 30) + QStringLiteral("  Med.Pac.: ") +
            dir(r.campo("rq_medpac"), 25));
    p.linha(linhacontato(QStringLiteral("Contato.: "), r.rq.value(QStringLiteral("rq_contato")), r.contato));
    p.linha(linhacontato(QStringLiteral("Parceria.: "), r.rq.value(QStringLiteral("rq_parceria")), r.parceria));
    // The observation and its label are cut to 57 characters so the marital status always fits on
    // the same line.
    p.linha((QStringLiteral("Obs: ") + r.campo("rq_obs")).left(57) + QStringLiteral("  Est.Civil: ") +
            r.campo("pc_ecivil"));
    p.linha();
}

// "|" at column 41: the left half padded to 40 characters.
QString metades(const QString& esquerda, const QString& direita)
{
    // For example, metades("Data: x", "Data: x") puts "Data: x" and 33 spaces, then "|", five
    // spaces and "Data: x".
    return dir(esquerda, 40) + QLatin1Char('|') + brancos(5) + direita;
}

}  // namespace

// Starts one page per collection post. Each page has a short header, the identification block,
// that post's exams and a cashier stub that prints each exam twice side by side. A requisition
// without lines produces no page at all.
void duv(Roteiro& p, const Requisicao& r, const Opcoes&)
{
    const Sessao& se = sessao();
    // Values are shown or zeroed by the requisition's own insurer.
    const bool zera = r.campo("cv_exibe") == QLatin1String("N");
    Roteiro cont;
    // The continuation block is built once in a separate Roteiro, and only its steps are kept in
    // p.continuacao, apart from the main steps.
    identificacaoduv(cont, r, true);
    p.continuacao = cont.passos;
    qsizetype i = 0;
    bool primeira = true;
    // Each pass consumes one run of lines with the same post. This depends on carrega's ordering
    // by post: lines of one post that are not adjacent would give that post several pages.
    while (i < r.linhas.size()) {
        // Page breaks go only between posts, never before the first page.
        if (!primeira)
            p.pagina();
        primeira = false;
        const QString posto = campo(r.linhas.at(i), "mex_postocoleta");
        p.fonte(QStringLiteral("Arial"), 9);
        p.linha(se.emprazao + QStringLiteral("  Req.: ") + r.numero);
        p.linha(QStringLiteral("Paciente: ") + r.campo("pc_nome"));
        p.linha(QString::fromUtf8("Médico: ") + r.campo("rp_nome"));
        p.linha(QStringLiteral("Data: ") + r.campo("rq_data") + QLatin1Char(' ') + r.campo("rq_hora"));
        p.linhas(5);
        identificacaoduv(p, r, false);
        p.linha(brancos(20) + QStringLiteral("EXAMES A SEREM REALIZADOS "));
        p.linha();
        p.linha(QStringLiteral("Captura     ") + dir(QString::fromUtf8("Descrição do procedimento"), 40) +
                dir(QStringLiteral("Classif"), 9) + QStringLiteral("Posto de coleta"));
        QStringList caixa;
        Decimal total;
        int exames = 0;
        // The requisition number as an integer without leading zeros, for example "000123" giving
        // "123"; a non-numeric number gives "0".
        const QString captura = QString::number(r.numero.toInt());
        // Advances the shared index i together with the outer loop, and stops at the first line of
        // another post.
        for (; i < r.linhas.size() && campo(r.linhas.at(i), "mex_postocoleta") == posto; ++i, ++exames) {
            const QVariantMap& l = r.linhas.at(i);
            // Zeroing follows the requisition's insurer, so lines of another insurer are zeroed as
            // well when the requisition's insurer hides values.
            const Decimal v = zera ? Decimal() : valor(l);
            // The value in whole cents, for example 12.50 giving 1250, before zerosesquerda takes
            // it to width 11.
            const QString centavos = (v.rounded(2) * Decimal(100)).toString(0);
            p.linha(dir(captura + campo(l, "mex_exame"), 10) + QStringLiteral("  ") + dir(campo(l, "ex_nome"), 33) +
                    QStringLiteral("  ") + zerosesquerda(centavos, 11) + QStringLiteral("   ") +
                    r.posto(campo(l, "mex_postocoleta")));
            caixa << campo(l, "mex_exame") + QStringLiteral("  ") + dir(campo(l, "ex_nome"), 22) + QLatin1Char(' ') +
                         v.format(2, false).rightJustified(11, QLatin1Char(' ')) + QStringLiteral("   ");
            total = total + v;
        }
        // Blank lines fill the exam list up to 25 entries; a post with more exams gets none.
        for (int k = exames; k < 25; ++k)
            p.linha();
        p.tamanho(12);
        p.texto(se.emprazao + brancos(3) + QString::fromUtf8("Requisição: ") + r.numero + brancos(7) +
                QStringLiteral("COMPROVANTE DO CAIXA No. ") + r.numero);
        p.tamanho(10);
        p.linha();
        const QString data =
            QStringLiteral("Data: ") + r.campo("rq_data") + QStringLiteral(" usu: ") + r.campo("rq_usuario");
        const QString entrega =
            QStringLiteral("Entrega: ") + r.campo("rq_dtentrega") + QLatin1Char(' ') + r.campo("rq_hrentrega");
        p.linha(metades(QStringLiteral("Paciente: ") + dir(r.campo("pc_nome"), 30),
                        QStringLiteral("Paciente: ") + dir(r.campo("pc_nome"), 20)));
        p.linha(metades(QString::fromUtf8("Médico: ") + dir(r.campo("rp_nome"), 32),
                        QString::fromUtf8("Médico: ") + dir(r.campo("rp_nome"), 20)));
        p.linha(metades(data, data));
        p.linha(metades(entrega, entrega));
        p.linha(metades(QString::fromUtf8("Convênio: ") + dir(r.campo("cv_nome"), 22),
                        QString::fromUtf8("Convênio: ") + dir(r.campo("cv_nome"), 18)));
        p.linha(metades(QString::fromUtf8("usuário:  ") + dir(r.campo("rq_usuario"), 22),
                        QString::fromUtf8("Usuário: ") + r.campo("rq_usuario")));
        p.linha();
        // Every exam of the post, past the thirtieth too: none is billed unlisted.
        for (const QString& c : caixa)
            p.linhacaixa(c.left(43) + brancos(3) + c.left(40));
        p.linha(brancos(39) + QStringLiteral(" |") + brancos(15) + QStringLiteral("   ") +
                QStringLiteral("Total:     ") + formatanumero(total, 14));
    }
}

#include "comprovantereqlistas.inc"

}  // namespace comprovantereq
