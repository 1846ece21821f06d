/*
 * Loads one cash movement by its code, with its movement type's, patient's and physician's names,
 * and lays it out as the lines of its printed receipts; a medical-fee voucher is built from its
 * own typed values instead. Each layout takes the issue date and time from Emissao, and the
 * compact and full receipts also print the company's details from it. The payment form is named
 * from the stored document type. The receipt printer's port is read from a one-line text file in a
 * folder.
 */
#include "frontdesk/regras/recibocaixa.h"

#include "foundation/regras/funcoes.h"
#include "frontdesk/regras/recebimentocaixa.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <QDir>
#include <QFile>

namespace caixa {

std::optional<Movimento> lemovimento(const QSqlDatabase& bd, const QString& codigo)
{
    // The joins on cdcaixa and cdtpmvcx are inner, so a movement whose till or type row is missing
    // is not found; the left joins keep a movement without a patient or physician, whose names are
    // then empty.
    db::Query q(bd, QStringLiteral("select m.*, t.tpmvcx_nome, p.pc_nome, r.rp_nome from cdmvcaixa m "
                                   "join cdcaixa c on c.cdcx_codigo = m.mvcx_caixa "
                                   "join cdtpmvcx t on t.tpmvcx_codigo = m.mvcx_tpmov "
                                   "left join cdpac p on p.pc_mat = m.mvcx_mat "
                                   "left join cdresp r on r.rp_codigo = m.mvcx_medico where m.mvcx_codigo = :cd"));
    // The code goes through zerosesquerda with width 7 so a code typed without its leading
    // characters still matches the stored key.
    q.bind(QStringLiteral("cd"), zerosesquerda(codigo, 7));
    if (!q.first())
        return std::nullopt;
    Movimento m;
    m.codigo = q.str(QStringLiteral("mvcx_codigo"));
    m.caixa = q.str(QStringLiteral("mvcx_caixa"));
    m.tpmov = q.str(QStringLiteral("mvcx_tpmov"));
    // Only the joined names and the document type are trimmed; codes, hour, document, history and
    // user keep their stored form.
    m.nometpmov = q.str(QStringLiteral("tpmvcx_nome")).trimmed();
    m.mat = q.str(QStringLiteral("mvcx_mat"));
    m.nomepac = q.str(QStringLiteral("pc_nome")).trimmed();
    m.medico = q.str(QStringLiteral("mvcx_medico"));
    m.nomemedico = q.str(QStringLiteral("rp_nome")).trimmed();
    const QDate d = q.date(QStringLiteral("mvcx_data"));
    // A null or unreadable date becomes empty text instead of a formatted invalid date.
    m.data = d.isValid() ? text::dateText(d) : QString();
    m.hora = q.str(QStringLiteral("mvcx_hora"));
    m.docto = q.str(QStringLiteral("mvcx_docto"));
    m.hist = q.str(QStringLiteral("mvcx_hist"));
    m.usuario = q.str(QStringLiteral("mvcx_usuario"));
    m.tpdoc = q.str(QStringLiteral("mvcx_tpdoc")).trimmed();
    m.valor = text::Decimal::fromVariant(q.value(QStringLiteral("mvcx_valor")));
    m.partemedica = text::Decimal::fromVariant(q.value(QStringLiteral("mvcx_partemedica")));
    return m;
}

QString formapagamento(const QString& tpdoc)
{
    static const QStringList formas{QStringLiteral("Dinheiro"), QStringLiteral("Cheque"),
                                    QStringLiteral("Cartao de Credito"), QStringLiteral("Duplicata/Nt.Promissoria"),
                                    QStringLiteral("Outra forma de pagto.")};
    bool ok = false;
    const int i = tpdoc.trimmed().toInt(&ok);
    // Only 1 to 5 after trimming index the list, e.g. " 3 " gives "Cartao de Credito"; "0", "6",
    // empty or non-numeric text gives an empty name.
    return ok && i >= 1 && i <= 5 ? formas.at(i - 1) : QString();
}

namespace {

// The history in three pieces of `largura` characters.
QStringList pedacos(const QString& hist, int largura)
{
    // Always three pieces: with width 50 a 130-character history gives 50, 50 and 30 characters, a
    // short one leaves empty pieces, and text past 150 characters is not printed.
    return {hist.mid(0, largura), hist.mid(largura, largura), hist.mid(2 * largura, largura)};
}

}  // namespace

QStringList comprovante(const Movimento& m, const Emissao& e)
{
    QStringList l{QString(QChar(15)),
                  e.emprazao,
                  e.empendereco + QLatin1Char(' ') + e.empfone,
                  QStringLiteral("Emissao: ") + e.data + QLatin1Char(' ') + e.hora,
                  QStringLiteral("                 *** RECIBO ***"),
                  QStringLiteral("Caixa No. ") + m.caixa + QStringLiteral("   Registro: ") + m.codigo,
                  QStringLiteral(" Data: ") + m.data + QLatin1Char(' ') + m.hora + QStringLiteral(" Usu: ") + m.usuario,
                  QString(),
                  QStringLiteral("Docto: ") + espacosdireita(m.docto, 10) + QStringLiteral("  Vl Docto: ") +
                      formatanumero(m.valor, 12),
                  QStringLiteral("Tipo Mov.: ") + m.nometpmov,
                  QStringLiteral("Forma pagto: ") + formapagamento(m.tpdoc),
                  QStringLiteral("Pac.: ") + m.mat + QLatin1Char(' ') + m.nomepac,
                  QStringLiteral("Medico: ") + m.nomemedico,
                  QStringLiteral("                    Historico ")};
    // The history's pieces are followed by a 35-dash rule and five blank lines.
    l << pedacos(m.hist, 50) << QString(35, QLatin1Char('-'));
    for (int i = 0; i < 5; ++i)
        l << QString();
    return l;
}

QStringList comprovantehonorario(const Honorario& h, const Emissao& e)
{
    // A comma is taken as the decimal point, so "12,50" prints as 12.50; text that does not parse
    // prints as 0.
    const text::Decimal valor = text::Decimal::parse(QString(h.valor.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')))
                                    .value_or(text::Decimal(0));
    QStringList l{QString(QChar(15)),
                  QString(),
                  QStringLiteral("Emissao: ") + e.data + QLatin1Char(' ') + e.hora,
                  QString(),
                  QStringLiteral("  ** COMPROVANTE DE PAGTO DE HONORARIO MEDICO **"),
                  QString(),
                  QStringLiteral("         *** Documento nao Fiscal ***"),
                  QString(),
                  QStringLiteral("Data: ") + h.data + QLatin1Char(' ') + h.hora,
                  QString(),
                  QStringLiteral("Valor: ") + formatanumero(valor, 12),
                  QStringLiteral("Pac.: ") + h.paciente,
                  QStringLiteral("Medico: ") + h.medico,
                  QStringLiteral("                    Historico ")};
    l << pedacos(h.historico, 50) << QString(35, QLatin1Char('-'));
    for (int i = 0; i < 5; ++i)
        l << QString();
    return l;
}

QList<LinhaRecibo> recibocompleto(const Movimento& m, const Emissao& e)
{
    QList<LinhaRecibo> l;
    // Some lines carry a second value (14, 13 or 10) and the first also a flag; lines built from
    // text alone, or empty, take LinhaRecibo's defaults. The history is printed whole on one line
    // here, not cut into pieces.
    l << LinhaRecibo{espacosdireita(e.emprazao, 50) + QStringLiteral("      Emissão: ") + e.data + QLatin1Char(' ') + e.hora,
                     14, true}
      << LinhaRecibo{e.empendereco + QLatin1Char(' ') + e.empbairro}
      << LinhaRecibo{e.empcidade + QLatin1Char(' ') + e.empuf + QStringLiteral(" - ") + e.empcep +
                     QStringLiteral("  Telefone: ") + e.empfone}
      << LinhaRecibo{QStringLiteral("CNPJ: ") + e.empcgc} << LinhaRecibo{QString(), 14}
      << LinhaRecibo{QString(25, QLatin1Char(' ')) + QStringLiteral("*** RECIBO ***"), 14} << LinhaRecibo{}
      << LinhaRecibo{QStringLiteral("Registro.: ") + m.codigo + QStringLiteral(" Data: ") + m.data + QLatin1Char(' ') +
                     m.hora + QStringLiteral(" Usu: ") + m.usuario}
      << LinhaRecibo{}
      << LinhaRecibo{QStringLiteral("Documento: ") + espacosdireita(m.docto, 10) + QStringLiteral("    Valor do Documento: ") +
                     formatanumero(m.valor, 14) + QStringLiteral("   Val. Parte Médica: ") + formatanumero(m.partemedica, 14)}
      << LinhaRecibo{} << LinhaRecibo{QStringLiteral("Tipo Mov.: ") + m.nometpmov} << LinhaRecibo{}
      << LinhaRecibo{QStringLiteral("Paciente.: ") + m.nomepac} << LinhaRecibo{}
      << LinhaRecibo{QStringLiteral("Médico...: ") + m.nomemedico} << LinhaRecibo{}
      << LinhaRecibo{QString(15, QLatin1Char(' ')) + QStringLiteral("Histórico "), 13}
      << LinhaRecibo{m.hist, 10} << LinhaRecibo{QString(), 10} << LinhaRecibo{QString(110, QLatin1Char('-')), 10}
      << LinhaRecibo{QString(), 10} << LinhaRecibo{QString(), 10} << LinhaRecibo{QString(), 10};
    return l;
}

QStringList recibopagina(const Movimento& m, const Emissao& e)
{
    // Unlike the compact receipt, there is no leading control line, no company or till line, and
    // the history is cut into 40-character pieces with no rule or trailing blank lines after it.
    QStringList l{QStringLiteral("Emissão: ") + e.data + QLatin1Char(' ') + e.hora,
                  QStringLiteral("                 *** RECIBO ***"),
                  QString(),
                  QStringLiteral("Reg.: ") + m.codigo + QStringLiteral(" Data: ") + m.data + QLatin1Char(' ') + m.hora +
                      QStringLiteral(" Usu: ") + m.usuario,
                  QString(),
                  QStringLiteral("Docto: ") + espacosdireita(m.docto, 10) + QStringLiteral("  Vl Docto: ") +
                      formatanumero(m.valor, 12),
                  QStringLiteral("Tipo Mov.: ") + m.nometpmov,
                  QStringLiteral("Forma pagto: ") + formapagamento(m.tpdoc),
                  QStringLiteral("Pac.: ") + m.nomepac,
                  QStringLiteral("Médico: ") + m.nomemedico,
                  QStringLiteral("        Histórico ")};
    l << pedacos(m.hist, 40);
    return l;
}

QString portarecibo(const QString& pasta)
{
    // The port is the trimmed first line of impcaixa.txt in `pasta`, read as Latin-1; a file that
    // cannot be opened or an empty first line gives "COM4".
    QFile f(QDir(pasta).filePath(QStringLiteral("impcaixa.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("COM4");
    const QString primeira = QString::fromLatin1(f.readLine()).trimmed();
    return primeira.isEmpty() ? QStringLiteral("COM4") : primeira;
}

}  // namespace caixa
