/*
 * Builds the printed surgical map: `lemapacirurgico` reads one period's bookings with the filters,
 * status and order of a `FiltroMapa`. `corpomapa` turns those rows into the body lines, using
 * `linhamapa` for each booking and `grupomapa` to find where a group ends. It then appends
 * `totalgrupomapa` and `totalimpressaomapa` lines. `colunasmapa` gives the matching header, whose
 * title widths are the body widths plus the blank that `cirmColunas` adds. Rows must arrive in the
 * order `lemapacirurgico` sorts them, because groups are found only by comparing each row with the
 * next one.
 */
#include "inpatients/regras/cirurgiamapa.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <utility>
#include <vector>

namespace {

// A missing column reads as an empty string, so a row from the left joins with no surgeon, insurer
// or procedure prints blanks.
QString cirmCampo(const QVariantMap& r, const char* coluna) { return r.value(QString::fromLatin1(coluna)).toString(); }

// Values cut or padded to their widths, each followed by one blank.
QString cirmColunas(const std::vector<std::pair<QString, int>>& valores)
{
    QString s;
    for (const auto& [v, w] : valores)
        s += espacosdireita(v, w) + QLatin1Char(' ');
    return s;
}

// The booking date is rendered as text, so the date group in `grupomapa` compares displayed days,
// not raw values.
QString cirmData(const QVariantMap& r) { return text::dateText(r.value(QStringLiteral("agcir_data")).toDate()); }

}  // namespace

QList<QVariantMap> lemapacirurgico(const FiltroMapa& f)
{
    // The columns the map prints, groups and filters by: a year of bookings is read in one go. Left
    // joins: a booking the agenda lists without a surgeon row, insurer or procedure is on the map and
    // in its totals too, with those names blank.
    QString sql = QStringLiteral(
        "select c.agcir_registro, c.agcir_status, c.agcir_sala, c.agcir_data, c.agcir_hora, c.agcir_paciente, "
        "c.agcir_fone, c.agcir_carater, c.agcir_sangue, c.agcir_protese, c.agcir_video, c.agcir_uti, "
        "c.agcir_reoperacao, c.agcir_contaminacao, c.agcir_porte, c.agcir_tipoanestesia, c.agcir_usuario, "
        "c.agcir_conv, c.agcir_medico, c.agcir_anest, c.agcir_proced, rp.rp_nome, cv.cv_nome, pd.pd_nome from "
        "cdagendacirurgia c left join cdresp rp on c.agcir_medico = rp.rp_codigo left join cdconv cv on "
        "c.agcir_conv = cv.cv_codigo left join cdproced pd on c.agcir_proced = pd.pd_codigo where agcir_data "
        "BETWEEN :dt1 and :dt2");
    // Holds a reference to a field of `f`, so the array is only valid while `f` lives, which is
    // the length of this call.
    struct Filtro {
        const QString& valor;
        const char* condicao;
        const char* nome;
    };
    // Both loops below walk this same array with the same trimmed-emptiness test, so every
    // placeholder added to the SQL gets exactly one bind and no unused name is bound.
    const Filtro filtros[] = {
        {f.medico, " and agcir_medico = :medico ", "medico"},
        {f.conv, " and agcir_conv = :cv ", "cv"},
        {f.anest, " and agcir_anest = :anse ", "anse"},
        {f.proced, " and agcir_proced = :prd ", "prd"},
        {f.sala, " and agcir_sala = :sl ", "sl"},
        {f.carater, " and agcir_carater = :ct ", "ct"},
        {f.sangue, " and agcir_sangue = :sg ", "sg"},
        {f.anestesia, " and agcir_tipoanestesia = :tp ", "tp"},
        {f.porte, " and agcir_porte = :ptc ", "ptc"},
        {f.pot, " and agcir_contaminacao = :ctm ", "ctm"},
        {f.opme, " and agcir_protese = :prts ", "prts"},
        {f.video, " and agcir_video = :vd ", "vd"},
        {f.uti, " and agcir_uti = :utia ", "utia"},
    };
    for (const Filtro& x : filtros)
        if (!x.valor.trimmed().isEmpty())
            sql += QString::fromLatin1(x.condicao);
    switch (f.status) {
    case StatusMapa::Aberto:
        sql += QStringLiteral(" and agcir_status = 'AG'");
        break;
    case StatusMapa::Realizadas:
        sql += QStringLiteral(" and agcir_status = 'FC'");
        break;
    case StatusMapa::Confirmado:
        sql += QStringLiteral(" and agcir_status = 'CC'");
        break;
    case StatusMapa::Todos:
        break;
    }
    switch (f.ordem) {
    case OrdemMapa::Sala:
        sql += QStringLiteral(" order by agcir_sala,agcir_data,agcir_hora");
        break;
    case OrdemMapa::Medico:
        // The code after the name: surgeons without a name (or with the same one) each stay one group.
        sql += QStringLiteral(" order by rp.rp_nome,agcir_medico,agcir_data,agcir_hora");
        break;
    case OrdemMapa::Data:
        sql += QStringLiteral(" order by agcir_data,agcir_hora,agcir_paciente");
        break;
    case OrdemMapa::Paciente:
        sql += QStringLiteral(" order by agcir_paciente,agcir_data");
        break;
    case OrdemMapa::Convenio:
        sql += QStringLiteral(" order by agcir_conv,agcir_data,agcir_hora");
        break;
    }
    db::Query q(DM().bdqhm(), sql);
    q.bind(QStringLiteral("dt1"), f.inicio);
    q.bind(QStringLiteral("dt2"), f.fim);
    for (const Filtro& x : filtros)
        if (!x.valor.trimmed().isEmpty())
            q.bind(QString::fromLatin1(x.nome), x.valor.trimmed());
    // The filter values are bound trimmed, so a code typed with surrounding blanks still matches
    // the stored one.
    return q.rows();
}

// Each title is padded to its body column's width plus one. For example, "Paciente" takes 26
// columns, matching 25 for the name plus the separating blank.
QString colunasmapa(FormatoMapa formato)
{
    if (formato == FormatoMapa::Lista) {
        const std::pair<const char*, int> titulos[] = {
            {"ST", 3},        {"SL", 3},      {"Data", 11},         {"Hora", 6},
            {"Paciente", 26}, {"Médico", 16}, {"Procedimento", 31}, {"Convênio", 13},
            {"Telefone", 16}, {"CAR", 4},     {"SNG", 4},           {"OPM", 4},
            {"VID", 4},       {"UTI", 4},     {"REO", 4},           {"CTM", 4},
            {"POR", 4},       {"ANE", 4}};
        QString s;
        for (const auto& [t, w] : titulos)
            s += espacosdireita(QString::fromUtf8(t), w);
        return s + QStringLiteral("usu");
    }
    if (formato == FormatoMapa::Completo)
        return espacosdireita(QStringLiteral("Data"), 11) + espacosdireita(QStringLiteral("Hora"), 6) +
               espacosdireita(QStringLiteral("Paciente"), 31) + espacosdireita(QStringLiteral("Médico"), 31) +
               espacosdireita(QStringLiteral("Procedimento"), 36) + espacosdireita(QStringLiteral("Convênio"), 21) +
               espacosdireita(QStringLiteral("Telefone"), 15) + QStringLiteral("usu");
    // Resumo prints no booking lines, so it has no column header.
    return QString();
}

// Any format other than Completo gets the Lista layout. `corpomapa` does not call this for Resumo.
QString linhamapa(FormatoMapa formato, const QVariantMap& r)
{
    if (formato == FormatoMapa::Completo)
        return cirmColunas({{cirmData(r), 10},
                            {cirmCampo(r, "agcir_hora"), 5},
                            {cirmCampo(r, "agcir_paciente"), 30},
                            {cirmCampo(r, "rp_nome"), 30},
                            {cirmCampo(r, "pd_nome"), 35},
                            {cirmCampo(r, "cv_nome"), 20},
                            {cirmCampo(r, "agcir_fone"), 14},
                            {cirmCampo(r, "agcir_usuario"), 3}});
    return cirmColunas({{cirmCampo(r, "agcir_status"), 2},
                        {cirmCampo(r, "agcir_sala"), 2},
                        {cirmData(r), 10},
                        {cirmCampo(r, "agcir_hora"), 5},
                        {cirmCampo(r, "agcir_paciente"), 25},
                        {cirmCampo(r, "rp_nome"), 15},
                        {cirmCampo(r, "pd_nome"), 30},
                        {cirmCampo(r, "cv_nome"), 12},
                        {cirmCampo(r, "agcir_fone"), 15},
                        {cirmCampo(r, "agcir_carater"), 3},
                        {cirmCampo(r, "agcir_sangue"), 3},
                        {cirmCampo(r, "agcir_protese"), 3},
                        {cirmCampo(r, "agcir_video"), 3},
                        {cirmCampo(r, "agcir_uti"), 3},
                        {cirmCampo(r, "agcir_reoperacao"), 3},
                        {cirmCampo(r, "agcir_contaminacao"), 3},
                        {cirmCampo(r, "agcir_porte"), 3},
                        {cirmCampo(r, "agcir_tipoanestesia"), 2},
                        {cirmCampo(r, "agcir_usuario"), 3}});
}

// The one-letter prefix only tags the key; within a single order every key carries the same
// prefix, so grouping depends on the code or day alone.
QString grupomapa(OrdemMapa ordem, const QVariantMap& r)
{
    switch (ordem) {
    case OrdemMapa::Sala:
        return QStringLiteral("S") + cirmCampo(r, "agcir_sala");
    case OrdemMapa::Convenio:
        return QStringLiteral("C") + cirmCampo(r, "agcir_conv");
    case OrdemMapa::Medico:
        return QStringLiteral("M") + cirmCampo(r, "agcir_medico");
    case OrdemMapa::Data:
        return QStringLiteral("D") + cirmData(r);
    case OrdemMapa::Paciente:
        break;
    }
    return QString();
}

// The labels are padded to the same width so the counts line up under each other, and under the
// print total too. The Paciente order leaves the label blank, and `corpomapa` asks for no group
// totals there.
QString totalgrupomapa(OrdemMapa ordem, int quantidade)
{
    QString rotulo;
    switch (ordem) {
    case OrdemMapa::Sala:
        rotulo = QStringLiteral("Total da Sala:       ");
        break;
    case OrdemMapa::Convenio:
        rotulo = QStringLiteral("Total do Convênio:   ");
        break;
    case OrdemMapa::Medico:
        rotulo = QStringLiteral("Total do Médico:     ");
        break;
    case OrdemMapa::Data:
        rotulo = QStringLiteral("Total do Dia:        ");
        break;
    case OrdemMapa::Paciente:
        break;
    }
    return espacos(10) + rotulo + espacos(5) + formataquantidade(QString::number(quantidade), 14);
}

QString totalimpressaomapa(int quantidade)
{
    return espacos(10) + QStringLiteral("Total da impressão:  ") + espacos(5) +
           formataquantidade(QString::number(quantidade), 14);
}

// Worked example in Sala order with rooms 1, 1, 2: booking, booking, "Total da Sala" 2, empty
// line, booking, "Total da Sala" 1, empty line, then a final empty line and a print total of 3.
QList<LinhaMapa> corpomapa(FormatoMapa formato, OrdemMapa ordem, const QList<QVariantMap>& cirurgias)
{
    QList<LinhaMapa> linhas;
    // No bookings means no lines at all, not even a zero print total.
    if (cirurgias.isEmpty())
        return linhas;
    const bool grupos = ordem != OrdemMapa::Paciente;
    int nogrupo = 0;
    for (qsizetype i = 0; i < cirurgias.size(); ++i) {
        const QVariantMap& r = cirurgias.at(i);
        if (formato != FormatoMapa::Resumo)
            linhas.append({LinhaMapa::Cirurgia, linhamapa(formato, r)});
        ++nogrupo;
        // A group closes at the last row, or when the next row's group key differs; `nogrupo` then
        // restarts for the next group.
        if (grupos && (i + 1 == cirurgias.size() || grupomapa(ordem, cirurgias.at(i + 1)) != grupomapa(ordem, r))) {
            linhas.append({LinhaMapa::TotalGrupo, totalgrupomapa(ordem, nogrupo)});
            linhas.append({LinhaMapa::Vazia, QString()});
            nogrupo = 0;
        }
    }
    linhas.append({LinhaMapa::Vazia, QString()});
    linhas.append({LinhaMapa::TotalGeral, totalimpressaomapa(int(cirurgias.size()))});
    return linhas;
}
