/*
 * Builds the printed lines of the predefined certificates from the window's fields, and the stamp
 * lines of one layout. texto picks the lines by Modelo. The fixed-wording models splice the fields
 * into set sentences, and the free-text models split the typed text into lines. diasefetivos feeds
 * both the printed day count and the number behind its spelled-out form, so an empty count prints
 * as one day.
 */
#include "prescriptions/regras/atestados.h"

#include "foundation/regras/extenso.h"
#include "platform/text/quebras.h"

namespace atestado {

QString diasefetivos(const QString& dias) { return dias.isEmpty() ? QStringLiteral("1") : dias; }

QStringList texto(Modelo modelo, const Campos& c)
{
    // Both the digits and the number given to escreveextenso come from this one value, so they
    // cannot disagree.
    const QString dias = diasefetivos(c.dias);
    switch (modelo) {
    case Modelo::Medico: {
        bool ok = false;
        const int n = dias.toInt(&ok);
        // The four empty entries after the CID line leave blank lines between the body and the
        // note, or end the list when no note follows.
        QStringList l{QStringLiteral("Atesto que o Sr(a). ") + c.paciente + QStringLiteral(","),
                      QStringLiteral("portador do Docto. ") + c.docto + QStringLiteral(", necessita de ") + dias +
                          QStringLiteral(" (") + escreveextenso(n) + QStringLiteral(") dias"),
                      QStringLiteral("de afastamento, a partir desta data por motivo de doença."),
                      QStringLiteral("CID-10 ") + c.cid,
                      QString(),
                      QString(),
                      QString(),
                      QString()};
        // The social-security note covers absences of up to 15 days.
        if (n < 16)
            l << QStringLiteral("Nota: Este atestado é válido para as finalidades previstas ")
              << QStringLiteral("no art. 86 da RGPS, aprovado pelo Decreto No. 60.501,")
              << QStringLiteral("de 14/03/1967 e será expedido para justificativa de 01 a 15 ")
              << QStringLiteral("dias de afastamento.");
        // Example: an empty count gives "1", so n = 1 and the note is appended; "20" gives n = 20
        // and the list ends at the blank lines.
        return l;
    }
    case Modelo::Acompanhamento:
        return {QStringLiteral("Atesto para os devidos fins, a pedido, que o(a)"),
                QStringLiteral("Sr(a).") + c.paciente1 + QStringLiteral(", Docto. ") + c.docto1 + QStringLiteral(", "),
                QStringLiteral("paciente sob meus cuidados, foi atendido(a)"),
                QStringLiteral("nesta data, tendo sido acompanhado(a) pelo seu"),
                c.parentesco + QStringLiteral(", Sr(a). ") + c.nome,
                QStringLiteral("docto. ") + c.doctoacomp};
    case Modelo::Aptidao:
        return {QStringLiteral("Atesto que o(a) Sr.(a) ") + c.paciente3 + QStringLiteral(","),
                QStringLiteral("portador(a) docto ") + c.docto3 + QStringLiteral(", encontra-se,"),
                QStringLiteral("em boas condições de saúde, para exercer "), QStringLiteral("suas atividades. ")};
    case Modelo::Atendimento:
        // The line breaks typed in the box decide the lines, through text::splitLines.
        return text::splitLines(c.atendimento);
    case Modelo::Avulso:
        return text::splitLines(c.avulso);
    case Modelo::Nenhum:
        break;
    }
    // Reached only for Modelo::Nenhum, giving no lines.
    return {};
}

QString textoatendimento(const QString& paciente)
{
    // Three lines joined by "\n"; the second keeps a trailing blank before its break.
    return QStringLiteral("Declaro que o(a) Sr.(a) ") + paciente + QStringLiteral(",\n") +
           QStringLiteral("deu entrada neste estabelecimento de saúde \n") +
           QStringLiteral("para uma consulta médica, nesta data.");
}

QStringList carimbodunar(const QString& carimbo)
{
    const QStringList l = text::splitLines(carimbo);
    // value() yields an empty string for a missing line, so the result always has four entries; a
    // three-line stamp gives its three lines plus one empty.
    return {l.value(0), l.value(1), l.value(2), l.value(4)};
}

}  // namespace atestado
