/*
 * Lays out the written results of one requisition as fixed-column text pages and sends them
 * through CanalResultado, which writes either to a byte buffer (Windows-1252 text, CRLF line ends,
 * form feeds) or to a print device that also takes font, size, bold and underline. emite runs
 * copia once per copy. copia walks the requisition's exams and groups lab exams onto shared pages,
 * each closed by a signature block, while blocotexto and blocoultra print a text or ultrasound
 * exam with its own page breaks and closing. m_linha counts the lines of the current page and
 * drives separators, fill-up and breaks. ResModelo holds the numbers in which layouts differ, and
 * results and items are each read in one go on first use and then kept.
 */
#include "imaging/resultados/laudoescrito.h"

#include "foundation/regras/extenso.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "imaging/regras/resultados.h"
#include "platform/db/textof.h"
#include "platform/os/settings.h"
#include "platform/print/textdevice.h"
#include "platform/print/textport.h"

#include <QRegularExpression>

namespace {

// Wrap widths: a result text in its fixed-pitch box, and a stamp.
constexpr int kResLarguraTexto = 92;
constexpr int kResLarguraCarimbo = 50;

// Reads a workstation setting under the "resultados/" prefix and falls back to padrao, so an
// installation can replace each letterhead text. For example, resConfig("nome", emprazao) reads
// "resultados/nome".
QString resConfig(const QString& chave, const QString& padrao)
{
    return os::workstationSetting(QStringLiteral("resultados/") + chave, padrao).toString();
}

// The differences between the layouts.
struct ResModelo {
    // Whether rodape01 is printed after closings and before the page breaks of text results.
    bool rodape = false;
    int separador = 5;  // 5: two blank lines, dashes, two blank lines; 4: three blank lines
    // Width that the material text is padded to in cabecalhoexame, before the method.
    int material = 60;
    double tamanhovalor = 0;  // 0: the size left by what came before
    // Point size of an item's reference text.
    double tamanhoref = 8;
    bool pagina12 = false;  // same-page rule of layout 12
    // Line count that a lab page is filled up to before its signature block.
    int preenchelab = 42;
    // Text-result lines per page before "Continua na página seguinte". The test is napagina >
    // limitetexto, so a page holds limitetexto + 1 lines, for example 46 with the default 45.
    int limitetexto = 45;
    // Line count that a text result is filled up to before its closing.
    int preenchetexto = 44;
    // true: a text result closes with the city, the date and the stamp, and its lines are indented
    // 15 spaces. false: it closes with carimbo(37, 67).
    bool fechamentocidade = true;
};

// The city label before the date: "City (UF), ".
QString resCidade(const char* chave)
{
    const Sessao& s = sessao();
    const QString uf = s.empuf.trimmed();
    return resConfig(QString::fromLatin1(chave),
                     s.empcidade.trimmed() + (uf.isEmpty() ? QString() : QStringLiteral(" (") + uf + QLatin1Char(')')) +
                         QStringLiteral(", "));
}

// Only "01" and "12" change fields, so "05", "06", "15" and any other code get the defaults.
ResModelo resModelo(const QString& m)
{
    ResModelo r;
    if (m == QLatin1String("01")) {
        r.rodape = true;
        r.tamanhovalor = 10;
        r.limitetexto = 42;
        r.preenchetexto = 41;
        r.fechamentocidade = false;
    } else if (m == QLatin1String("12")) {
        r.separador = 4;
        r.material = 17;
        r.tamanhovalor = 12;
        r.tamanhoref = 11;
        r.pagina12 = true;
        r.preenchelab = 45;
        r.limitetexto = 42;
        r.preenchetexto = 41;
        r.fechamentocidade = false;
    }
    return r;
}

}  // namespace

// With a byte buffer attached, text goes there converted to Windows-1252 and the device is not
// used. Otherwise the device writes it.
void CanalResultado::escreve(const QString& texto)
{
    if (m_arquivo)
        m_arquivo->append(print::toWindows1252(texto));
    else
        m_dispositivo->write(texto);
}

void CanalResultado::fimlinha()
{
    if (m_arquivo)
        m_arquivo->append("\r\n");
    else
        m_dispositivo->endLine();
}

void CanalResultado::saltapagina()
{
    if (m_arquivo)
        m_arquivo->append('\f');
    else
        m_dispositivo->newPage();
}

// Font, size, bold and underline reach only the device. In buffer mode they are dropped, so the
// screen file holds only text, line ends and form feeds. A blank family is ignored.
void CanalResultado::fonte(const QString& familia)
{
    if (m_dispositivo && !familia.trimmed().isEmpty())
        m_dispositivo->setFamily(familia);
}

void CanalResultado::tamanho(double pontos)
{
    if (m_dispositivo)
        m_dispositivo->setSize(pontos);
}

void CanalResultado::negrito(bool ligado)
{
    if (m_dispositivo)
        m_dispositivo->setBold(ligado);
}

void CanalResultado::sublinhado(bool ligado)
{
    if (m_dispositivo)
        m_dispositivo->setUnderline(ligado);
}

// The layout codes accepted. cabecalho sends every code other than "01", "12" and "15" to cabec05.
bool modeloresultadovalido(const QString& codigo)
{
    static const QStringList modelos{QStringLiteral("01"), QStringLiteral("05"), QStringLiteral("06"),
                                     QStringLiteral("12"), QStringLiteral("15")};
    return modelos.contains(codigo);
}

// A blank font name falls back to "courier new". That font is used where a layout asks for
// m_fonte.
LaudoEscrito::LaudoEscrito(const RequisicaoResultado& req, const QString& modelo, const QString& fonte)
    : m_req(req), m_modelo(modelo), m_fonte(fonte.trimmed().isEmpty() ? QStringLiteral("courier new") : fonte)
{
}

// Turns CRLF and lone CR into LF and drops one trailing newline, so empty text gives no lines.
// Blank lines inside the text stay as empty strings, and several callers stop at the first one.
QStringList LaudoEscrito::linhas(const QString& texto, int largura)
{
    QStringList out;
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    if (t.isEmpty())
        return out;
    for (const QString& l : t.split(QLatin1Char('\n'))) {
        QString resto = l;
        while (resto.size() > largura) {
            // Break at the last blank inside the width; a word longer than the width is cut.
            qsizetype corte = resto.lastIndexOf(QLatin1Char(' '), largura);
            // No blank, or a blank only at index 0, means a hard cut at the width.
            if (corte <= 0)
                corte = largura;
            out << resto.left(corte);
            resto = resto.mid(corte);
            if (resto.startsWith(QLatin1Char(' ')))
                resto.remove(0, 1);
        }
        out << resto;
    }
    return out;
}

// Accepts a trimmed non-negative integer. Blank, non-numeric or negative text gives nullopt, which
// callers replace with their own default.
std::optional<int> LaudoEscrito::numerocampo(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok || n < 0)
        return std::nullopt;
    return n;
}

// Prints up to 15 significant digits with a decimal comma. For example, 3.5 becomes "3,5".
QString LaudoEscrito::limite(double valor)
{
    return QString::number(valor, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Only counted line ends advance m_linha. separador and cabecalhoexame pass false and add their
// own totals afterwards.
void LaudoEscrito::fim(int vezes, bool conta)
{
    for (int i = 0; i < vezes; ++i) {
        m_saida->fimlinha();
        if (conta)
            ++m_linha;
    }
}

// Keeps the first 7 characters of the full age. An invalid_argument from idadecompleta leaves the
// age blank, just as a missing birth date does.
QString LaudoEscrito::idade() const
{
    // Without a birth date there is no age to print.
    if (!m_req.nascimento.isValid())
        return QString();
    try {
        return idadecompleta(m_req.datareq, m_req.nascimento).left(7);
    } catch (const std::invalid_argument&) {
        return QString();
    }
}

// The patient's doctor, or the requesting doctor when that is blank.
QString LaudoEscrito::medico() const { return m_req.medpac.trimmed().isEmpty() ? m_req.medreq : m_req.medpac; }

// Wraps the stamp at 50 columns again on each call and gives line n. When the stamp has fewer
// lines it gives an empty string, so short stamps leave blank lines.
QString LaudoEscrito::linhacarimbo(int n) const
{
    const QStringList l = linhas(m_carimbo, kResLarguraCarimbo);
    return n < l.size() ? l.at(n) : QString();
}

// Three lines in which the names are padded to fixed widths, so the "|" fields line up in a
// fixed-pitch font.
void LaudoEscrito::linhaspaciente()
{
    CanalResultado& s = *m_saida;
    s.escreve(QStringLiteral("Paciente: ") + m_req.matpac + QLatin1Char(' ') + espacosdireita(m_req.nome, 42) +
              QStringLiteral("| Requisição: ") + m_req.requisicao);
    s.fimlinha();
    s.escreve(QStringLiteral("Convenio: ") + espacosdireita(m_req.nomeconv, 49) + QStringLiteral("| Data: ") +
              m_req.datareq + QLatin1Char(' ') + m_req.horareq);
    s.fimlinha();
    s.escreve(QStringLiteral("Médico..: ") + espacosdireita(medico(), 49) + QStringLiteral("| Idade: ") + idade());
    s.fimlinha();
}

// Writes nothing, not even the patient lines, when the requisition asks for no header. Each
// letterhead line can be replaced through a setting.
void LaudoEscrito::cabec01()
{
    if (!m_req.cabecalho)
        return;
    const Sessao& ss = sessao();
    CanalResultado& s = *m_saida;
    s.tamanho(21);
    s.escreve(resConfig(QStringLiteral("nome"), ss.emprazao));
    s.fimlinha();
    s.tamanho(10);
    s.escreve(espacos(4) + resConfig(QStringLiteral("endereco"), ss.empendereco + QStringLiteral(" - ") + ss.empcidade +
                                                                     QStringLiteral(" Fone: ") + ss.empfone));
    s.fimlinha();
    s.escreve(espacos(4) +
              resConfig(QStringLiteral("documentos"), QStringLiteral("CNPJ: ") + ss.empcgc + QStringLiteral(" CEP: ") +
                                                          ss.empcep + QLatin1Char(' ') + ss.empcidade));
    s.fimlinha();
    s.escreve(espacos(27) + QStringLiteral("E-mail: ") + resConfig(QStringLiteral("email"), QString()));
    s.fimlinha();
    s.tamanho(11);
    s.escreve(replica(QStringLiteral("_"), 82));
    s.fimlinha();
    s.fimlinha();
    linhaspaciente();
    s.fimlinha();
}

// A shorter letterhead with no document or e-mail line, followed by five blank lines before the
// first exam.
void LaudoEscrito::cabec12()
{
    if (!m_req.cabecalho)
        return;
    const Sessao& ss = sessao();
    CanalResultado& s = *m_saida;
    s.tamanho(21);
    s.escreve(resConfig(QStringLiteral("nome"), ss.emprazao));
    s.fimlinha();
    s.tamanho(10);
    s.escreve(resConfig(QStringLiteral("endereco"), ss.empendereco + QStringLiteral(" - ") + ss.empcidade +
                                                        QStringLiteral(" Fone: ") + ss.empfone));
    s.fimlinha();
    s.tamanho(11);
    s.fimlinha();
    s.escreve(replica(QStringLiteral("_"), 82));
    s.fimlinha();
    s.fimlinha();
    linhaspaciente();
    for (int i = 0; i < 5; ++i)
        s.fimlinha();
}

// Nine blank lines leave room for the pre-printed letterhead. The patient block is indented 14
// columns.
void LaudoEscrito::cabec05()
{
    if (!m_req.cabecalho)
        return;
    CanalResultado& s = *m_saida;
    // Room for the pre-printed letterhead.
    for (int i = 0; i < 9; ++i)
        s.fimlinha();
    s.escreve(espacos(14) + QStringLiteral("Paciente: ") + m_req.matpac + QLatin1Char(' ') + m_req.nome + espacos(5) +
              QStringLiteral("Idade: ") + idade());
    s.fimlinha();
    s.escreve(espacos(14) + QStringLiteral("Requisição: ") + m_req.requisicao + QStringLiteral(" Data: ") +
              m_req.datareq + QLatin1Char(' ') + m_req.horareq);
    s.fimlinha();
    s.escreve(espacos(14) + QStringLiteral("Médico: ") + espacosdireita(medico(), 49));
    s.fimlinha();
    s.escreve(espacos(14) + m_req.nomeconv);
    s.fimlinha();
}

// Sets the font itself. It is also the only header that writes lines without cabecalho: nine blank
// lines, so the body starts at the same height on pre-printed paper.
void LaudoEscrito::cabec15()
{
    CanalResultado& s = *m_saida;
    s.fonte(m_fonte);
    if (!m_req.cabecalho) {
        for (int i = 0; i < 9; ++i)
            s.fimlinha();
        return;
    }
    const Sessao& ss = sessao();
    s.tamanho(21);
    s.escreve(QLatin1Char(' ') + resConfig(QStringLiteral("nome"), ss.emprazao));
    s.fimlinha();
    s.tamanho(9);
    s.escreve(resConfig(QStringLiteral("endereco"), ss.empendereco + QStringLiteral(" - ") + ss.empcidade +
                                                        QStringLiteral(" Fone: ") + ss.empfone));
    s.fimlinha();
    s.escreve(ss.empcidade + QStringLiteral(" CEP: ") + ss.empcep + QStringLiteral(" E-mail: ") +
              resConfig(QStringLiteral("email"), QString()));
    s.fimlinha();
    s.tamanho(11);
    s.escreve(replica(QStringLiteral("_"), 90));
    s.fimlinha();
    s.fimlinha();
    s.escreve(QStringLiteral("Paciente: ") + m_req.matpac + QLatin1Char(' ') + espacosdireita(m_req.nome, 33) +
              QStringLiteral(" Sexo: ") + m_req.sexopac + QStringLiteral(" | Requisição: ") + m_req.requisicao);
    s.fimlinha();
    s.escreve(QStringLiteral("Convenio: ") + espacosdireita(m_req.nomeconv, 49) + QStringLiteral("| Data: ") +
              m_req.datareq + QLatin1Char(' ') + m_req.horareq);
    s.fimlinha();
    // Labels the requesting doctor as "Indicado" when the patient's doctor is blank.
    if (!m_req.medpac.trimmed().isEmpty())
        s.escreve(QStringLiteral("Médico..: ") + espacosdireita(m_req.medpac, 49) + QLatin1Char('|'));
    else
        s.escreve(QStringLiteral("Indicado: ") + espacosdireita(m_req.medreq, 49) + QLatin1Char('|'));
    s.escreve(QStringLiteral(" Idade: ") + idade());
    s.fimlinha();
    s.fimlinha();
    s.fimlinha();
}

// Size 12 is set before the last line end, so the following text is back at body size.
void LaudoEscrito::rodape01()
{
    CanalResultado& s = *m_saida;
    s.tamanho(8);
    s.escreve(replica(QStringLiteral("_"), 118));
    s.fimlinha();
    s.fimlinha();
    s.escreve(espacos(12) + resConfig(QStringLiteral("horario"),
                                      QStringLiteral("Atendemos de Segunda a Sexta nos Horários de 07:00 ás 17:00 e "
                                                     "aos Sábados, de 07:00 ás 11:00")));
    s.tamanho(12);
    s.fimlinha();
}

// Any layout not named here uses the header of layout 05.
void LaudoEscrito::cabecalho()
{
    if (m_modelo == QLatin1String("01"))
        cabec01();
    else if (m_modelo == QLatin1String("12"))
        cabec12();
    else if (m_modelo == QLatin1String("15"))
        cabec15();
    else
        cabec05();
}

bool LaudoEscrito::separador()
{
    if (m_linha <= 12)
        return false;
    if (resModelo(m_modelo).separador == 4) {
        fim(3, false);
        m_linha += 4;
        return true;
    }
    fim(2, false);
    m_saida->escreve(replica(QStringLiteral("-"), 78));
    fim(3, false);
    m_linha += 5;
    return true;
}

// The exam line, the material line and the blank after it count as the 3 lines.
void LaudoEscrito::cabecalhoexame(const ExameRequisicao& e)
{
    CanalResultado& s = *m_saida;
    separador();
    s.escreve(QStringLiteral("Exame...: ") + e.nome);
    s.fimlinha();
    s.tamanho(9);
    s.escreve(QStringLiteral("Material: ") + espacosdireita(e.matcoleta, resModelo(m_modelo).material));
    if (!e.metodo.trimmed().isEmpty())
        s.escreve(QStringLiteral("  Método: ") + e.metodo);
    s.tamanho(11);
    fim(2, false);
    m_linha += 3;
}

// marca is called at most once per exam: only on the first copy and only when printing. Type "03"
// is a title, with a blank line before it and saltos line ends after it (1 by default). Other
// types print only when a result row exists.
void LaudoEscrito::itens(const ExameRequisicao& e)
{
    CanalResultado& s = *m_saida;
    const ResModelo mod = resModelo(m_modelo);
    const QList<ItemExame>& itens = itensexame(e.codigo);
    if (m_req.impressora && marca && m_copia == 0)
        marca(e.codigo);
    for (const ItemExame& it : itens) {
        const QString& tipo = it.tipo;
        const QString& nome = it.nome;
        const std::optional<int> saltos = numerocampo(it.saltos);
        if (tipo == QLatin1String("03")) {
            fim();
            s.escreve(nome);
            fim(saltos.value_or(1));
            continue;
        }
        const ResultadoItem* r = resultadoitem(e.codigo, it.item);
        if (!r)
            continue;
        // The stamp and the professional code end up as those of the last item with a result, and
        // the signature block uses them.
        m_carimbo = r->carimbo;
        if (m_modelo == QLatin1String("01"))
            m_profresultado = r->profissional;
        // Free-text items are printed at size 10 and stop at their first blank line.
        if (tipo == QLatin1String("07") || tipo == QLatin1String("08")) {
            s.tamanho(10);
            for (const QString& l : linhas(r->texto, kResLarguraTexto)) {
                if (l.isEmpty())
                    break;
                s.escreve(l);
                fim();
            }
        } else {
            if (mod.tamanhovalor > 0)
                s.tamanho(mod.tamanhovalor);
            // A blank or invalid field size gives a width of 10.
            const int largura = numerocampo(it.tamanho).value_or(0) + 10;
            const QString resultado = r->resultado.trimmed();
            const QString valor =
                espacosdireita(resultado + it.unidade, largura);
            const QString nomeitem = nome.trimmed();
            // Pads the name with dots up to column 37. For example, "Glicose" (7 characters) gets
            // 30 dots, but only when a result exists.
            const QString pontos = replica(QStringLiteral("."), 37 - int(nomeitem.size()));
            const int comprimento = int(nomeitem.size() + pontos.size() + 3 + valor.size());
            s.escreve(nomeitem + (resultado.isEmpty() ? QString() : pontos) + QStringLiteral(":  ") + valor);
            const double li = it.valnormali;
            const double lf = it.valnormalf;
            // A bracketed range is printed when either limit is non-zero.
            if (li != 0 || lf != 0) {
                s.tamanho(8);
                s.escreve(QStringLiteral("  [") + limite(li) + QStringLiteral(" a ") + limite(lf) + QLatin1Char(']'));
                s.tamanho(12);
            }
            const QString& referencia = it.textoref;
            // Type "30" never prints its reference text. The lines after the first are indented
            // comprimento + 20 so they sit to the right of the value.
            if (!referencia.trimmed().isEmpty() && tipo != QLatin1String("30")) {
                s.tamanho(mod.tamanhoref);
                bool primeira = true;
                for (const QString& l : linhas(referencia, kResLarguraTexto)) {
                    if (l.isEmpty())
                        break;
                    s.escreve((primeira ? QString() : espacos(comprimento + 20)) + l);
                    fim();
                    primeira = false;
                }
                s.tamanho(12);
            }
        }
        fim();
        // Layout 12 adds saltos − 1 extra line ends, so an item with saltos 3 is followed by 3
        // line ends in all.
        if (m_modelo == QLatin1String("12"))
            fim(qMax(0, saltos.value_or(1) - 1));
    }
}

void LaudoEscrito::carimbo(int a, int b)
{
    CanalResultado& s = *m_saida;
    s.escreve(espacos(a) + replica(QStringLiteral("_"), 34));
    s.fimlinha();
    s.escreve(espacos(a) + linhacarimbo(0));
    s.tamanho(9);
    s.fimlinha();
    s.escreve(espacos(b) + linhacarimbo(1));
    s.tamanho(12);
}

// Layout 12 always shows two signers taken from settings. Layout 01 shows two signers only when
// the last result's professional is one of the two codes listed. Every other case uses the stamp,
// further right outside layout 01.
void LaudoEscrito::assinaturalaboratorio()
{
    CanalResultado& s = *m_saida;
    auto cfg = [](const char* chave) { return resConfig(QString::fromLatin1(chave), QString()); };
    if (m_modelo == QLatin1String("12")) {
        s.escreve(QLatin1Char(' ') + replica(QStringLiteral("_"), 34) + espacos(5) + replica(QStringLiteral("_"), 34));
        s.fimlinha();
        s.escreve(espacos(4) + cfg("signatario1") + espacos(14) + cfg("signatario2"));
        s.tamanho(9);
        s.fimlinha();
        s.escreve(espacos(20) + cfg("registro1") + espacos(43) + cfg("registro2"));
        s.tamanho(12);
    } else if (m_modelo == QLatin1String("01") &&
               (m_profresultado == QLatin1String("0029") || m_profresultado == QLatin1String("0030"))) {
        s.escreve(replica(QStringLiteral("_"), 36) + espacos(5) + replica(QStringLiteral("_"), 36));
        s.fimlinha();
        s.escreve(espacos(5) + cfg("signatario1") + espacos(12) + cfg("signatario2"));
        s.fimlinha();
        s.escreve(espacos(14) + cfg("registro1").leftJustified(28, QLatin1Char(' ')) + espacos(9) + cfg("registro2"));
        s.tamanho(12);
    } else if (m_modelo == QLatin1String("01")) {
        carimbo(37, 67);
    } else {
        carimbo(77, 97);
    }
}

// An invalid_argument from dataextenso prints the city label with no date. None of these lines
// advance m_linha.
void LaudoEscrito::fechamentocidade(const QString& cidade)
{
    CanalResultado& s = *m_saida;
    QString data;
    try {
        data = dataextenso(m_req.datareq);
    } catch (const std::invalid_argument&) {
    }
    s.fonte(QStringLiteral("times new roman"));
    s.tamanho(10);
    s.escreve(espacos(15) + cidade + data + espacos(68) + replica(QStringLiteral("_"), 37));
    s.fimlinha();
    s.escreve(espacos(150) + linhacarimbo(0));
    s.tamanho(9);
    s.fimlinha();
    s.escreve(espacos(178) + linhacarimbo(1));
    s.fimlinha();
    s.escreve(espacos(178) + linhacarimbo(2));
    s.tamanho(13);
    s.fimlinha();
    s.fimlinha();
}

// Keyed by "exam|item". The map is filled only on the first call, so the pointers returned keep
// pointing at their entries. A duplicated key keeps the last row read.
const LaudoEscrito::ResultadoItem* LaudoEscrito::resultadoitem(const QString& exame, const QString& item)
{
    if (!m_lidos) {
        // One read for the requisition instead of one per item: a long requisition has a thousand.
        for (const QVariantMap& r : resultados::resultadositens(m_req.requisicao)) {
            const auto str = [&r](const char* c) { return db::textOf(r.value(QString::fromLatin1(c))); };
            m_resultados.insert(str("ld_exame") + QLatin1Char('|') + str("ld_itemexame"),
                                {str("rp_codigo"), str("ld_resultado"), str("ld_texto"), str("rp_carimbo")});
        }
        m_lidos = true;
    }
    const auto it = m_resultados.constFind(exame + QLatin1Char('|') + item);
    return it == m_resultados.constEnd() ? nullptr : &*it;
}

// Reads each distinct exam code once. An exam with no items gets a static empty list, so the
// returned reference never dangles.
const QList<LaudoEscrito::ItemExame>& LaudoEscrito::itensexame(const QString& exame)
{
    if (!m_itenslidos) {
        // The items of every exam of the requisition, a few statements for the whole printout.
        QStringList codigos;
        for (const ExameRequisicao& e : m_req.exames)
            if (!codigos.contains(e.codigo))
                codigos << e.codigo;
        m_itens = resultados::itensexames(codigos);
        m_itenslidos = true;
    }
    const auto it = m_itens.constFind(exame);
    static const QList<ItemExame> nenhum;
    return it == m_itens.constEnd() ? nenhum : *it;
}

// Makes every loop over the exams stop after the chosen exam.
qsizetype LaudoEscrito::proximo(qsizetype i) const
{
    // With an exam picked nothing is printed after it.
    if (!m_req.exameescolhido.isEmpty())
        return m_req.exames.size();
    return i + 1;
}

// Layouts 05 and 06 print no exam name. The text and the stamp come from item "001".
qsizetype LaudoEscrito::blocotexto(qsizetype i)
{
    CanalResultado& s = *m_saida;
    const ResModelo mod = resModelo(m_modelo);
    const ExameRequisicao& e = m_req.exames.at(i);
    const bool escreveexame = m_modelo != QLatin1String("05") && m_modelo != QLatin1String("06");
    if (escreveexame) {
        if (m_modelo == QLatin1String("15"))
            s.negrito(true);
        s.escreve(QStringLiteral("Exame: ") + e.nome);
        if (m_modelo == QLatin1String("15"))
            s.negrito(false);
    }
    fim();
    QString texto;
    // An exam with no item "001" still prints its blank page body and closing.
    if (const ResultadoItem* r = resultadoitem(e.codigo, QStringLiteral("001"))) {
        m_carimbo = r->carimbo;
        texto = r->texto;
        if (m_req.impressora && marca && m_copia == 0)
            marca(e.codigo);
    }
    const bool recuo = mod.fechamentocidade;
    if (m_modelo == QLatin1String("01")) {
        s.fonte(m_fonte);
        s.tamanho(10);
    } else if (m_modelo == QLatin1String("12")) {
        s.fonte(m_fonte);
        s.tamanho(12);
    } else {
        s.fonte(QStringLiteral("arial"));
        s.tamanho(11);
    }
    const QStringList l = linhas(texto, kResLarguraTexto);
    int napagina = 0;
    // The loop runs to l.size() inclusive, so one blank line always follows the text.
    for (qsizetype j = 0; j <= l.size(); ++j) {
        // A full page gets the continuation note, the layout 01 footer, a new page and header, and
        // the exam name repeated. m_linha restarts at 9.
        if (napagina > mod.limitetexto) {
            s.fimlinha();
            s.escreve(QStringLiteral("Continua na página seguinte...."));
            s.fimlinha();
            s.fimlinha();
            if (mod.rodape)
                rodape01();
            s.saltapagina();
            m_linha = 9;
            cabecalho();
            s.tamanho(12);
            s.escreve(QStringLiteral("Exame: ") + e.nome);
            if (m_modelo != QLatin1String("12"))
                s.tamanho(10);
            s.fimlinha();
            napagina = 0;
        }
        QString linha = j < l.size() ? l.at(j) : QString();
        // Layout 01 prints every line in bold.
        if (m_modelo == QLatin1String("01"))
            s.negrito(true);
        // "#" marks a bold line and "%" a bold, underlined one. The marker is dropped and the line
        // is cut to 130 characters.
        const bool marcada = linha.startsWith(QLatin1Char('#')) || linha.startsWith(QLatin1Char('%'));
        if (marcada) {
            s.negrito(true);
            if (linha.startsWith(QLatin1Char('%')))
                s.sublinhado(true);
            linha = linha.mid(1, 130);
        }
        s.escreve((recuo ? espacos(15) : QString()) + linha);
        if (marcada) {
            s.negrito(false);
            s.sublinhado(false);
        }
        fim();
        ++napagina;
    }
    s.negrito(false);
    s.tamanho(12);
    // The fill-up adds to m_linha, which also counts the text lines since the last page start.
    while (m_linha < mod.preenchetexto)
        fim();
    if (mod.fechamentocidade) {
        fechamentocidade(resCidade("cidade1"));
    } else {
        carimbo(37, 67);
        s.tamanho(13);
        s.fimlinha();
        s.fimlinha();
        s.fimlinha();
        if (mod.rodape)
            rodape01();
    }
    return proximo(i);
}

// Reached only from layout 06, for exams marked "U". Text lines are written with plain line ends,
// so m_linha is not advanced.
qsizetype LaudoEscrito::blocoultra(qsizetype i)
{
    CanalResultado& s = *m_saida;
    const ExameRequisicao& e = m_req.exames.at(i);
    fim();
    QString texto;
    if (const std::optional<QVariantMap> u = resultados::ultrassom(m_req.requisicao, e.codigo)) {
        m_carimbo = db::textOf(u->value(QStringLiteral("rp_carimbo")));
        texto = db::textOf(u->value(QStringLiteral("us_resultado")));
        if (m_req.impressora && marca && m_copia == 0)
            marca(e.codigo);
    }
    s.fonte(QStringLiteral("arial"));
    s.tamanho(11);
    s.fonte(QStringLiteral("times new roman"));
    const QStringList l = linhas(texto, kResLarguraTexto);
    // 42 lines a page; a longer text goes on on the next page.
    constexpr int kPorPagina = 42;
    // Pads the text to whole pages of 42 with a minimum of one. For example, 50 lines run 84 times
    // and break once at j = 42.
    const qsizetype total = qMax<qsizetype>(kPorPagina, ((l.size() + kPorPagina - 1) / kPorPagina) * kPorPagina);
    for (qsizetype j = 0; j < total; ++j) {
        // Unlike blocotexto, no footer is printed before the break.
        if (j > 0 && j % kPorPagina == 0) {
            s.fimlinha();
            s.escreve(QStringLiteral("Continua na página seguinte...."));
            s.fimlinha();
            s.fimlinha();
            s.saltapagina();
            m_linha = 9;
            cabecalho();
            s.tamanho(12);
            s.escreve(QStringLiteral("Exame: ") + e.nome);
            s.tamanho(11);
            s.fimlinha();
        }
        const QString linha = j < l.size() ? l.at(j) : QString();
        // A line containing "@" prints the part before it as a bold size-12 heading. The part
        // after it is not printed. Other lines are indented 7.
        const qsizetype arroba = linha.indexOf(QLatin1Char('@'));
        if (arroba >= 0) {
            s.negrito(true);
            s.tamanho(12);
            s.escreve(linha.left(arroba));
            s.tamanho(11);
            s.negrito(false);
        } else {
            s.escreve(espacos(7) + linha);
        }
        s.fimlinha();
    }
    s.fimlinha();
    s.fimlinha();
    fechamentocidade(resCidade("cidade2"));
    return proximo(i);
}

// Runs one full copy: header, then pages of lab exams or single text or ultrasound blocks, until
// no printable exam is left.
void LaudoEscrito::copia()
{
    CanalResultado& s = *m_saida;
    const ResModelo mod = resModelo(m_modelo);
    const QList<ExameRequisicao>& ex = m_req.exames;
    const bool um = m_modelo == QLatin1String("01");
    qsizetype i = 0;
    s.fonte(m_modelo == QLatin1String("01") || m_modelo == QLatin1String("12") ? m_fonte
                                                                               : QStringLiteral("times new roman"));
    s.tamanho(12);
    cabecalho();
    for (;;) {
        // A page of the copy starts: nobody has signed anything on it yet.
        m_linha = 9;
        m_carimbo.clear();
        bool laboratorio = false;
        for (;;) {
            if (um)
                s.negrito(false);
            s.tamanho(12);
            // With an exam chosen, everything before it is skipped.
            if (!m_req.exameescolhido.isEmpty())
                while (i < ex.size() && ex.at(i).codigo != m_req.exameescolhido)
                    ++i;
            // Rows with a blank labtexto print nothing and are passed over.
            while (i < ex.size() && ex.at(i).labtexto.trimmed().isEmpty())
                i = proximo(i);
            if (i >= ex.size())
                break;
            const ExameRequisicao& e = ex.at(i);
            // "U" gets its own block only in layout 06. Elsewhere it falls through to the lab
            // path, where only "L" prints items, so just its header appears.
            if (m_modelo == QLatin1String("06") && e.labtexto == QLatin1String("U")) {
                laboratorio = false;
                i = blocoultra(i);
                break;
            }
            if (e.labtexto == QLatin1String("T")) {
                // A text result ends the page with its own closing.
                laboratorio = false;
                i = blocotexto(i);
                break;
            }
            laboratorio = true;
            cabecalhoexame(e);
            if (e.labtexto == QLatin1String("L"))
                itens(e);
            ++m_examespagina;
            const qsizetype atual = i;
            i = proximo(i);
            // Layout 12 checks the break mark of the exam just printed, the others that of the
            // next exam. m_examespagina starts from 0 after each signature, so a default page ends
            // after its third exam (count 3 > 2), and a layout 12 page after its fourth.
            const bool mesmapagina =
                i < ex.size() &&
                (mod.pagina12 ? ex.at(atual).saltapagina != QLatin1String("S") && m_examespagina <= 3 && m_linha <= 45
                              : ex.at(i).saltapagina != QLatin1String("S") && m_examespagina <= 2 && m_linha <= 42);
            if (!mesmapagina)
                break;
        }
        // true only when the last exam of this page was a lab exam. Text and ultrasound blocks
        // have already written their own closing.
        if (laboratorio) {
            // Fills the page to the layout's line count so the signature sits at a fixed height.
            while (m_linha < mod.preenchelab)
                fim();
            s.tamanho(12);
            s.fimlinha();
            assinaturalaboratorio();
            m_examespagina = 0;
            s.fimlinha();
            s.fimlinha();
            s.fimlinha();
            if (mod.rodape)
                rodape01();
        }
        // Rows left that print nothing end the copy here, not on an empty page.
        qsizetype resto = i;
        while (resto < ex.size() && ex.at(resto).labtexto.trimmed().isEmpty())
            ++resto;
        if (resto >= ex.size())
            return;
        // Starts the next page of the same copy.
        s.saltapagina();
        cabecalho();
    }
}

// m_copia tells itens and the blocks whether this is the first copy, so marca runs only once. A
// copy count of zero or less writes nothing. m_saida is cleared so the channel is not kept after
// the call.
void LaudoEscrito::emite(CanalResultado& saida)
{
    m_saida = &saida;
    m_examespagina = 0;
    m_profresultado.clear();
    for (m_copia = 0; m_copia < m_req.copias; ++m_copia) {
        if (m_copia > 0)
            saida.saltapagina();
        copia();
    }
    m_saida = nullptr;
}
