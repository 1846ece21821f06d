/*
 * Builds the texts of the model-2 occupational certificate from a Certificado filled in by its
 * window. It gives the fixed pick lists per risk kind, the joined fields they produce, the
 * multi-line text kept among the prescriptions and the strings printed on the layout. Checked
 * boxes are read from op_c by index; both the stored text and the printed conclusion walk the same
 * index order, putting index 5 before 4. Document numbers are cut down to digits, padded and
 * punctuated as a CPF or a CNPJ.
 */
#include "consultation/regras/aso2.h"

#include "platform/text/dates.h"

namespace aso2 {

namespace {

// Keeps only the ASCII digits 0 to 9, so "12.345-6" gives "123456"; every other character, blanks
// and punctuation included, is dropped.
QString asodigitos(const QString& texto)
{
    QString d;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += c;
    return d;
}

// The digits left-padded with zeros to `largura`; further digits dropped.
QString asocompleta(const QString& texto, int largura)
{
    // Example: "1234" at width 6 gives "001234". "12345678" at width 6 is not cut by
    // rightJustified (truncation off), and left(6) then gives "123456", so the trailing digits are
    // the ones lost.
    return asodigitos(texto).rightJustified(largura, QLatin1Char('0'), false).left(largura);
}

}  // namespace

// The kind is matched exactly and case-sensitively, so "f" or " F" gives the empty list. Several
// exam names carry trailing blanks, which exames keeps.
QStringList itens(const QString& tipo)
{
    if (tipo == QLatin1String("F"))
        return {QStringLiteral("Ruído"),
                QStringLiteral("Calor"),
                QStringLiteral("Frio"),
                QStringLiteral("Umidade"),
                QStringLiteral("Radiação não Ionizante"),
                QStringLiteral("Vibração"),
                QStringLiteral("Radiação Ionizante"),
                QStringLiteral("Ruído de Fone"),
                QStringLiteral("Pressões Anormais"),
                QStringLiteral("Outros")};
    if (tipo == QLatin1String("Q"))
        return {QStringLiteral("Fumos Metálicos"), QStringLiteral("Tintas"),
                QStringLiteral("Solventes"),       QStringLiteral("Hidrocarbonetos"),
                QStringLiteral("Poeiras"),         QStringLiteral("Óleos e Graxa"),
                QStringLiteral("Detergentes"),     QStringLiteral("Cimento"),
                QStringLiteral("Vernizes"),        QStringLiteral("Vapores de Combustíveis benzeno"),
                QStringLiteral("Outros")};
    if (tipo == QLatin1String("B"))
        return {QStringLiteral("Bactérias"),    QStringLiteral("Fungos"),    QStringLiteral("Vírus"),
                QStringLiteral("Bacilos"),      QStringLiteral("Parasitas"), QStringLiteral("Prions"),
                QStringLiteral("Protozoários"), QStringLiteral("Outros")};
    if (tipo == QLatin1String("E"))
        return {QStringLiteral("Postura Inadequada"),
                QStringLiteral("Movto de Pesos"),
                QStringLiteral("Trabalho em pé por longo período"),
                QStringLiteral("Esforço físico intenso"),
                QStringLiteral("Trabalho sentado por longo período"),
                QStringLiteral("Trabalho em turno "),
                QStringLiteral("Trabalho noturno "),
                QStringLiteral("Movimento repetitivos"),
                QStringLiteral("Ritmo excessivo de trabalho"),
                QStringLiteral("Trabalho com teclado ou outro disp. de entrada de dados"),
                QStringLiteral("Frequente deslocamento a pé durante a jornada de trabalho"),
                QStringLiteral("monotonia"),
                QStringLiteral("Outros")};
    if (tipo == QLatin1String("A"))
        return {QStringLiteral("Arranjo físico inadequado"),
                QStringLiteral("Piso escorregadio"),
                QStringLiteral("Maq. e equip. sem proteção"),
                QStringLiteral("Iluminação inadequada"),
                QStringLiteral("Escorregões"),
                QStringLiteral("Ferramentas inadequadas ou defeituosas"),
                QStringLiteral("Eletricidade"),
                QStringLiteral("Atropelamento"),
                QStringLiteral("Probabilidade de incêndio ou explosão"),
                QStringLiteral("Armazenamento inadequado"),
                QStringLiteral("Animais peçonhentos"),
                QStringLiteral("Queda de materiais"),
                QStringLiteral("Abalroamento"),
                QStringLiteral("Trabalho em altura"),
                QStringLiteral("Queda mesmo nível"),
                QStringLiteral("Queda com diferença de nível"),
                QStringLiteral("Projeção de partículas"),
                QStringLiteral("Condução de veículos"),
                QStringLiteral("Outros")};
    if (tipo == QLatin1String("O"))
        return {QStringLiteral("Sem risco ocupacional específico")};
    if (tipo == QLatin1String("EX"))
        return {QStringLiteral("Hemograma          "),  QStringLiteral("Sumário de Urina   "),
                QStringLiteral("Glicemia          "),   QStringLiteral("Oftalmológico       "),
                QStringLiteral("Raio x da coluna    "), QStringLiteral("Audiometria       ")};
    return {};
}

// Every item gets the separator, the first one included: {"Calor","Frio"} gives " | Calor | Frio".
// An empty list gives the empty text.
QString riscos(const QStringList& marcados)
{
    QString t;
    for (const QString& i : marcados)
        t += QStringLiteral(" | ") + i;
    return t;
}

QString exames(const QStringList& marcados) { return marcados.join(QLatin1Char('\n')); }

// Only a filled date that readDate cannot parse refuses. A field that text::dateIsEmpty judges
// empty passes without being read.
QString recusa(const Certificado& c)
{
    if (!text::dateIsEmpty(c.ed_dt) && !text::readDate(c.ed_dt).isValid())
        return QStringLiteral("Data Inválida !");
    return QString();
}

// Line order is fixed: company, the six risk kinds (always present, even when empty), the reason,
// one line per checked conclusion, the validity, the evaluation date, obs, an "Exames: " line and
// then the exams.
QString textoarmazenado(const Certificado& c)
{
    QStringList l;
    l << QStringLiteral("Empresa: ") + c.ed_conv;
    l << QStringLiteral("Físico: ") + c.ed_f << QStringLiteral("Químico: ") + c.ED_Q
      << QStringLiteral("Biológico: ") + c.ED_B << QStringLiteral("Ergonômico: ") + c.ED_E
      << QStringLiteral("Acid.: ") + c.ED_A << QStringLiteral("Outros: ") + c.ED_O;
    const QString motivo = QStringLiteral("Motivo da avaliação médica: ");
    switch (c.motivo) {
    case Motivo::Admissional:
        l << motivo + QStringLiteral("admissional");
        break;
    case Motivo::Periodico:
        l << motivo + QStringLiteral("periódico");
        break;
    case Motivo::Retorno:
        l << motivo + QStringLiteral("retorno ao trabalho");
        break;
    case Motivo::Mudanca:
        l << motivo + QStringLiteral("Mudança de Risco Ocupacional");
        break;
    case Motivo::Demissional:
        l << motivo + QStringLiteral("demissional");
        break;
    case Motivo::Nenhum:
        break;
    }
    // The confined-space conclusion goes before "inapto", as the certificate has always listed them.
    const QString conclusao = QStringLiteral("Conclusão sobre cap. laborativa: ");
    // Each pair maps an op_c index to its line. The array order, not the index, decides the output
    // order, and the trailing blanks are part of the stored text.
    const std::pair<int, const char16_t*> conclusoes[] = {{0, u"exercer     "},
                                                          {1, u"exerce     "},
                                                          {2, u"exerceu     "},
                                                          {3, u"apto p/trabalhar em altura "},
                                                          {5, u"apto p/trabalhar em espaço confinado "},
                                                          {4, u"inapto     "}};
    // Several boxes may be checked, and each adds its own line; with none checked, no conclusion
    // line appears.
    for (const auto& [i, texto] : conclusoes)
        if (c.op_c[i])
            l << conclusao + QString::fromUtf16(texto);
    const QString validade = QStringLiteral("Validade do exame: ");
    switch (c.validade) {
    case Validade::UmAno:
        l << validade + QStringLiteral("um ano ") + c.ed_aa;
        break;
    case Validade::DoisAnos:
        l << validade + QStringLiteral("dois anos ") + c.ed_aa;
        break;
    case Validade::SeisMeses:
        l << validade + QStringLiteral("seis meses ") + c.ed_aa;
        break;
    case Validade::Nenhuma:
        break;
    }
    // Always written, so an untouched date field stores its mask as shown.
    l << QStringLiteral("Avaliação clínica e anamnese ocupacional ") + c.ed_dt;
    l << QStringLiteral("obs: ") + c.ed_obs;
    l << QStringLiteral("Exames: ");
    // ed_ex goes in as one element, so its own line breaks survive the join and each exam becomes
    // a line of its own. An empty ed_ex leaves an empty last line after "Exames: ".
    l << c.ed_ex;
    return l.join(QLatin1Char('\n'));
}

QString motivoimpresso(Motivo m)
{
    switch (m) {
    case Motivo::Admissional:
        return QStringLiteral("Admissional");
    case Motivo::Periodico:
        return QStringLiteral("Periódico");
    case Motivo::Retorno:
        return QStringLiteral("Retorno ao Trabalho");
    case Motivo::Mudanca:
        return QStringLiteral("Mudança de Risco Ocupacional");
    case Motivo::Demissional:
        return QStringLiteral("Demissional");
    case Motivo::Nenhum:
        break;
    }
    return QString();
}

// Starts from the trimmed heading and appends each checked part. The default heading with op_c[1]
// and op_c[3] gives "Apto para a função que: | Exerce  | Apto para trabalhar em altura ". Only
// part 0 has no bar.
QString conclusaoimpressa(const Certificado& c)
{
    QString t = c.ed_cc.trimmed();
    const std::pair<int, const char16_t*> partes[] = {{0, u" Irá exercer  "},
                                                      {1, u" | Exerce "},
                                                      {2, u" | Exerceu "},
                                                      {3, u" | Apto para trabalhar em altura "},
                                                      {5, u" | Apto para trabalhar em espaço confinado "},
                                                      {4, u" | Inapto     "}};
    for (const auto& [i, texto] : partes)
        if (c.op_c[i])
            t += QString::fromUtf16(texto);
    return t;
}

// ed_aa follows the period after two blanks; with Nenhuma nothing is printed, whatever ed_aa
// holds.
QString validadeimpressa(const Certificado& c)
{
    switch (c.validade) {
    case Validade::UmAno:
        return QStringLiteral("um ano  ") + c.ed_aa;
    case Validade::DoisAnos:
        return QStringLiteral("dois anos  ") + c.ed_aa;
    case Validade::SeisMeses:
        return QStringLiteral("seis meses  ") + c.ed_aa;
    case Validade::Nenhuma:
        break;
    }
    return QString();
}

// The length test counts every character, punctuation included, while the padding counts digits
// only. "123456789012" gives "00.123.456/7890-12", and "12.345.678/0001-95" comes back unchanged.
QString FormataCNPJ(const QString& texto)
{
    if (texto.size() <= 11)
        return QString();
    const QString d = asocompleta(texto, 14);
    return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') +
           d.mid(8, 4) + QLatin1Char('-') + d.mid(12, 2);
}

// The same scheme on 11 digits: "12345678901" gives "123.456.789-01". A nine-character text such
// as "123456789" gives the empty text.
QString FormataCpf(const QString& texto)
{
    if (texto.size() <= 9)
        return QString();
    const QString d = asocompleta(texto, 11);
    return d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') +
           d.mid(9, 2);
}

// The choice counts digits, while each formatter tests the whole length. "123.456.789-01" has 11
// digits and 14 characters, so FormataCpf prints it as "123.456.789-01".
QString documentoimpresso(const QString& texto)
{
    return asodigitos(texto).size() > 11 ? FormataCNPJ(texto) : FormataCpf(texto);
}

}  // namespace aso2
