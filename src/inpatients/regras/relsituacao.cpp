/*
 * Builds the census report as fixed-width text lines from one joined query of accommodations with
 * the stay, insurer, doctor and procedure each points to. montarelsituacao picks the form from the
 * options, with the sheet winning over the list by unit and the census otherwise. It then sets the
 * headers and page layout, reads the rows once in the chosen order and hands them to that form's
 * builder. When asked for, the summary runs its own reads sorted by each grouping key. All
 * builders append to the same RelSituacao's lines, and each form ends with the count of rows that
 * hold a stay.
 */
#include "inpatients/regras/relsituacao.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <QHash>
#include <QSqlRecord>
#include <optional>

namespace {

// An accommodation with the stay that occupies it, as the report reads it.
struct RsacLeito {
    QString lt_codigo, lt_nome, lt_estado, lt_unidade, lt_numero, lt_leito, lt_ccusto, lt_pront;
    QString pc_pront, pc_nome, pc_hradm, pc_conv, pc_cidade, pc_prof, pc_tiss_carater, pc_tiss_tipoint;
    QDate pc_dtadm;
    QString cv_nome, rp_nome, pd_nome;
    // A stay is present only when the joined pc_pront is non-blank; for a bed with no matching
    // cdprt row the left join yields null, which rsactexto reads as empty.
    bool estada() const { return !pc_pront.trimmed().isEmpty(); }
};

// The left joins keep every accommodation, occupied or not. Callers append a where clause and an
// ORDER BY straight after the last join, and rsacordem's orders name these tables, so the table
// names here must stay as they are.
const char* kRsacSelecao =
    "select cdacomd.lt_codigo, cdacomd.lt_nome, cdacomd.LT_STATUS, cdacomd.lt_ordem, cdacomd.lt_unidade, "
    "cdacomd.lt_numero, cdacomd.lt_leito, cdacomd.lt_ccusto, cdacomd.lt_pront, cdacomd.lt_estado, cdprt.pc_pront, "
    "cdprt.pc_nome, cdprt.pc_dtadm, cdprt.pc_hradm, cdprt.pc_dtalta, cdprt.pc_hralta, cdprt.pc_leito, cdprt.pc_conv, "
    "cdprt.pc_medico, cdprt.pc_dtsaida, cdprt.pc_hrsaida, cdprt.pc_prevint, cdprt.pc_proced, cdprt.pc_fone, "
    "cdprt.pc_cidade, cdprt.pc_prof, cdprt.pc_tiss_carater, cdprt.pc_tiss_tipoint, cdconv.cv_codigo, cdconv.cv_nome, "
    "cdresp.rp_codigo, cdresp.rp_nome, cdproced.pd_nome from cdacomd left join cdprt on cdacomd.lt_pront = "
    "cdprt.pc_pront left join cdconv on cdprt.pc_conv = cdconv.cv_codigo left join cdresp on cdprt.pc_medico = "
    "cdresp.rp_codigo left join cdproced on cdproced.pd_codigo = cdprt.pc_proced";

// A text column as the report prints it: null reads as empty.
QString rsactexto(const QVariant& v)
{
    if (v.isNull())
        return QString();
    // A text column that arrives as bytes is decoded as UTF-8 instead of going through toString.
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

// Runs the selection with filtro and ordem appended and turns each row into an RsacLeito. filtro
// must be empty or begin with a blank, because it is glued directly onto the last join.
QList<RsacLeito> rsacleitos(const QString& filtro, const QString& ordem)
{
    db::Query q(DM().bdqhm(), QString::fromLatin1(kRsacSelecao) + filtro + QLatin1Char(' ') + ordem);
    q.exec();
    // The columns are found once: the driver builds the whole record at each look-up by name.
    const QSqlRecord campos = q.raw().record();
    // A column missing from the result throws db::DbError, which stops the whole report.
    const auto coluna = [&campos](const char* nome) {
        const int i = campos.indexOf(QString::fromLatin1(nome));
        if (i < 0)
            throw db::DbError(QStringLiteral("Coluna inexistente: ") + QString::fromLatin1(nome));
        return i;
    };
    const int codigo = coluna("lt_codigo"), nome = coluna("lt_nome"), estado = coluna("lt_estado"),
              unidade = coluna("lt_unidade"), numero = coluna("lt_numero"), leito = coluna("lt_leito"),
              ccusto = coluna("lt_ccusto"), ltpront = coluna("lt_pront"), pront = coluna("pc_pront"),
              pcnome = coluna("pc_nome"), dtadm = coluna("pc_dtadm"), hradm = coluna("pc_hradm"),
              conv = coluna("pc_conv"), cidade = coluna("pc_cidade"), prof = coluna("pc_prof"),
              carater = coluna("pc_tiss_carater"), tipoint = coluna("pc_tiss_tipoint"), cvnome = coluna("cv_nome"),
              rpnome = coluna("rp_nome"), pdnome = coluna("pd_nome");
    QList<RsacLeito> l;
    while (q.next()) {
        RsacLeito r;
        r.lt_codigo = rsactexto(q.value(codigo));
        r.lt_nome = rsactexto(q.value(nome));
        r.lt_estado = rsactexto(q.value(estado));
        r.lt_unidade = rsactexto(q.value(unidade));
        r.lt_numero = rsactexto(q.value(numero));
        r.lt_leito = rsactexto(q.value(leito));
        r.lt_ccusto = rsactexto(q.value(ccusto));
        r.lt_pront = rsactexto(q.value(ltpront));
        r.pc_pront = rsactexto(q.value(pront));
        r.pc_nome = rsactexto(q.value(pcnome));
        // A null admission date becomes an invalid QDate, which rsacdata prints as blanks.
        r.pc_dtadm = q.value(dtadm).toDate();
        r.pc_hradm = rsactexto(q.value(hradm));
        r.pc_conv = rsactexto(q.value(conv));
        r.pc_cidade = rsactexto(q.value(cidade));
        r.pc_prof = rsactexto(q.value(prof));
        r.pc_tiss_carater = rsactexto(q.value(carater));
        r.pc_tiss_tipoint = rsactexto(q.value(tipoint));
        r.cv_nome = rsactexto(q.value(cvnome));
        r.rp_nome = rsactexto(q.value(rpnome));
        r.pd_nome = rsactexto(q.value(pdnome));
        l << r;
    }
    return l;
}

// Admissao lists the latest admission first. Unidade sorts by unit, which rsacunidade's grouping
// of consecutive rows relies on. Posto sorts by cost centre, so the sheet's page break per cost
// centre falls once per centre.
QString rsacordem(OrdemRelSituacao o)
{
    switch (o) {
    case OrdemRelSituacao::Prontuario:
        return QStringLiteral("ORDER BY cdACOMD.LT_pront");
    case OrdemRelSituacao::Alfabetica:
        return QStringLiteral("ORDER BY cdprt.pc_nome");
    case OrdemRelSituacao::Admissao:
        return QStringLiteral("ORDER BY cdprt.pc_dtadm desc, cdprt.pc_hradm desc");
    case OrdemRelSituacao::Acomodacao:
        return QStringLiteral("ORDER BY cdacomd.lt_ordem");
    case OrdemRelSituacao::Posto:
        return QStringLiteral("ORDER BY cdacomd.lt_ccusto,cdacomd.lt_ordem");
    case OrdemRelSituacao::Unidade:
        return QStringLiteral("ORDER BY cdacomd.lt_unidade,cdacomd.lt_ordem");
    }
    // An out-of-range value gets an empty text, so the query runs with no ORDER BY.
    return QString();
}

// A value cut or padded to its width and followed by one blank.
QString rsaccampo(const QString& v, int largura) { return espacosdireita(v, largura) + QLatin1Char(' '); }

// The admission date, or 11 blanks for none.
QString rsacdata(const QDate& d)
{
    // Both an invalid date and text::kNoDate count as no date.
    if (!d.isValid() || d == text::kNoDate)
        return espacos(11);
    return text::dateText(d) + QLatin1Char(' ');
}

// Only "E" and "U" have a text; anything else is empty, and rsaccampo pads it to the 6-character
// column.
QString rsaccarater(const QString& c)
{
    if (c.trimmed() == QLatin1String("E"))
        return QStringLiteral("Elet. ");
    if (c.trimmed() == QLatin1String("U"))
        return QStringLiteral("Urg.  ");
    return QString();
}

QString rsactipoint(const QString& t)
{
    static const QStringList tipos = {QStringLiteral("Clínica  "), QStringLiteral("Cirúrgica"),
                                      QStringLiteral("Obstét.  "), QStringLiteral("Pediát.  "),
                                      QStringLiteral("Psiqui.  ")};
    const QString v = t.trimmed();
    // Only one character from "1" to "5" indexes the list: "3" gives index 2, "Obstét.  ". "0",
    // "6", "12" or blank give an empty text.
    if (v.size() == 1 && v.at(0) >= QLatin1Char('1') && v.at(0) <= QLatin1Char('5'))
        return tipos.at(v.at(0).unicode() - '1');
    return QString();
}

QString rsacqtde(int n)
{
    // The count is zero-filled to 4 digits, so 7 prints as "0007".
    return QStringLiteral("Qtde da pacientes internados: ") + zerosesquerda(QString::number(n), 4);
}

void rsaclinha(RelSituacao& r, const QString& texto, bool negrito = false, bool novapagina = false)
{
    r.linhas << LinhaRelSituacao{texto, negrito, novapagina};
}

bool rsacconvenioconfere(const RsacLeito& l, const QString& conv)
{
    // An empty insurer code accepts every row, including beds with no stay. Otherwise only a stay
    // whose trimmed pc_conv equals the code passes. The code arrives already zero-filled to 2, so
    // a stored "05" matches an entry of "5".
    return conv.isEmpty() || (l.estada() && l.pc_conv.trimmed() == conv);
}

// One line per bed that passes the insurer filter: state, bed name and bed letter, followed by the
// stay's columns only when a stay is present. The count of stays comes last.
void rsaccenso(RelSituacao& r, const QList<RsacLeito>& leitos, const QString& conv)
{
    int internados = 0;
    for (const RsacLeito& l : leitos) {
        if (!rsacconvenioconfere(l, conv))
            continue;
        QString t = rsaccampo(codigoestadorel(l.lt_estado), 4) + rsaccampo(l.lt_nome, 30) + rsaccampo(l.lt_leito, 2);
        if (l.estada()) {
            ++internados;
            t += rsaccampo(l.lt_pront, 7) + rsaccampo(l.pc_nome, 15) + rsacdata(l.pc_dtadm) + rsaccampo(l.pc_hradm, 5) +
                 rsaccampo(l.rp_nome, 12) + rsaccampo(l.cv_nome, 9) + rsaccampo(l.pc_cidade, 10) +
                 rsaccampo(l.pd_nome, 12);
        }
        rsaclinha(r, t);
    }
    rsaclinha(r, QString());
    rsaclinha(r, rsacqtde(internados));
}

void rsacunidade(RelSituacao& r, const QList<RsacLeito>& leitos, const QString& conv, bool todas)
{
    // These point into leitos, which is not changed while they are used.
    QList<const RsacLeito*> impressos;
    for (const RsacLeito& l : leitos)
        if ((todas || l.estada()) && rsacconvenioconfere(l, conv))
            impressos << &l;
    QHash<QString, QString> unidades;
    db::Query q(DM().bdqhm(), QStringLiteral("select un_codigo, un_nome from cdunidade"));
    q.exec();
    while (q.next())
        unidades.insert(q.str(QStringLiteral("un_codigo")).trimmed(), q.str(QStringLiteral("un_nome")));

    int internados = 0, naunidade = 0;
    // Kept empty until the first row, so the first row always opens a heading, even when its unit
    // code is an empty string.
    std::optional<QString> ultima;
    for (int i = 0; i < impressos.size(); ++i) {
        const RsacLeito& l = *impressos.at(i);
        const QString unidade = l.lt_unidade.trimmed();
        if (!ultima || *ultima != unidade) {
            rsaclinha(r, QString());
            const auto u = unidades.constFind(unidade);
            rsaclinha(r, u != unidades.cend() ? unidade + QLatin1Char(' ') + *u : unidade + QLatin1Char(' '), true);
            rsaclinha(r, QString());
            ultima = unidade;
            // naunidade counts every printed row of the unit, occupied or not, while internados
            // counts only stays.
            naunidade = 0;
        }
        QString t = rsaccampo(codigoestadorel(l.lt_estado), 4) + rsaccampo(l.lt_nome, 20);
        if (l.estada()) {
            ++internados;
            t += rsaccampo(l.lt_pront, 7) + rsaccampo(l.pc_nome, 17) + rsacdata(l.pc_dtadm) + rsaccampo(l.pc_hradm, 5) +
                 rsaccampo(l.rp_nome, 14) + rsaccampo(l.cv_nome, 9) + rsaccampo(l.pc_cidade, 10) +
                 rsaccampo(rsaccarater(l.pc_tiss_carater), 6) + rsaccampo(rsactipoint(l.pc_tiss_tipoint), 9);
        }
        rsaclinha(r, t);
        ++naunidade;
        // The subtotal follows the last row of each run of equal units, whether the next row has
        // another unit or there is no next row. The runs only match the units if the rows come
        // sorted by unit, which the Unidade order gives.
        if (i + 1 == impressos.size() || impressos.at(i + 1)->lt_unidade.trimmed() != unidade)
            rsaclinha(r, QStringLiteral("Sub-total: ") + QString::number(naunidade));
    }
    rsaclinha(r, QString());
    rsaclinha(r, rsacqtde(internados));
}

// Writes every row, with no insurer filter, plus a 130-dash rule under each. With saltaposto, a
// row whose cost centre differs from the previous row's asks for a new page; cost centres 01, 01,
// 02 put the break on the third row's line.
void rsacplanilha(RelSituacao& r, const QList<RsacLeito>& leitos, bool saltaposto)
{
    int internados = 0;
    for (int i = 0; i < leitos.size(); ++i) {
        const RsacLeito& l = leitos.at(i);
        const bool quebra = saltaposto && i > 0 && leitos.at(i - 1).lt_ccusto.trimmed() != l.lt_ccusto.trimmed();
        QString t = rsacdata(l.pc_dtadm) + rsaccampo(l.pc_hradm, 5);
        if (l.estada()) {
            ++internados;
            t += rsaccampo(l.pc_nome, 25);
        } else {
            // 26 blanks are the 25-wide name plus its trailing blank, which keeps the bed columns
            // aligned on empty beds.
            t += espacos(26);
        }
        t += rsaccampo(l.lt_nome, 30) + rsaccampo(l.lt_leito, 2) + rsaccampo(l.lt_numero, 2) +
             QStringLiteral("!             !             !            !");
        rsaclinha(r, t, false, quebra);
        rsaclinha(r, replica(QStringLiteral("-"), 130));
    }
    rsaclinha(r, QString());
    rsaclinha(r, rsacqtde(internados));
}

// One grouping of the summary: consecutive rows with the same key form a group.
template <typename Chave, typename Nome>
int rsacgrupos(RelSituacao& r, const QList<RsacLeito>& leitos, Chave chave, Nome nome)
{
    int total = 0;
    // Each pass counts the run of rows sharing the key from i, then jumps i past it; n counts only
    // rows with a stay. Keys must arrive sorted, or a key shows up as a second group. For cities
    // A, A, B with stays in both A rows only, this prints A 2 and B 0 and returns 2.
    for (int i = 0; i < leitos.size();) {
        const QString k = chave(leitos.at(i));
        int n = 0, j = i;
        for (; j < leitos.size() && chave(leitos.at(j)) == k; ++j)
            if (leitos.at(j).estada())
                ++n;
        // The group's name is taken from its first row.
        rsaclinha(r, nome(leitos.at(i)) + QStringLiteral("  ") + QString::number(n));
        total += n;
        i = j;
    }
    return total;
}

// Starts on a new page. Each grouping rereads every accommodation with no filter, so the insurer
// code and the "all accommodations" option do not apply here. Only the city grouping prints its
// total.
void rsacresumo(RelSituacao& r)
{
    rsaclinha(r, QString(), false, true);
    rsaclinha(r, QString());
    rsaclinha(r, QStringLiteral(" ********* RESUMO DO CENSO ******** "));
    rsaclinha(r, QString());

    rsaclinha(r, QStringLiteral("Por cidade "));
    const int total = rsacgrupos(
        r, rsacleitos(QString(), QStringLiteral("ORDER BY cdprt.pc_cidade")),
        [](const RsacLeito& l) { return l.pc_cidade.trimmed(); },
        [](const RsacLeito& l) { return espacosdireita(l.pc_cidade, 30); });
    rsaclinha(r, QStringLiteral("Quantidade de Internados:       ") + QString::number(total));
    rsaclinha(r, QString());

    rsaclinha(r, QStringLiteral("Por Profissão "));
    rsacgrupos(
        r, rsacleitos(QString(), QStringLiteral("ORDER BY cdprt.pc_prof")),
        [](const RsacLeito& l) { return l.pc_prof.trimmed(); },
        [](const RsacLeito& l) { return espacosdireita(l.pc_prof, 30); });
    rsaclinha(r, QString());

    rsaclinha(r, QStringLiteral("Por Convênio "));
    rsacgrupos(
        r, rsacleitos(QString(), QStringLiteral("ORDER BY cdprt.pc_conv  ")),
        [](const RsacLeito& l) { return l.pc_conv.trimmed(); },
        [](const RsacLeito& l) { return espacosdireita(l.cv_nome, 30); });
    rsaclinha(r, QString());

    rsaclinha(r, QStringLiteral("Por Convênio + Cidade"));
    rsacgrupos(
        r, rsacleitos(QString(), QStringLiteral("ORDER BY cdprt.pc_conv,CDPRT.PC_CIDADE  ")),
        [](const RsacLeito& l) { return l.pc_conv.trimmed() + QLatin1Char('\x1f') + l.pc_cidade.trimmed(); },
        [](const RsacLeito& l) {
            // 20 + 1 + 30 = 51 characters, padded to 55.
            return (espacosdireita(l.cv_nome, 20) + QLatin1Char(' ') + espacosdireita(l.pc_cidade, 30))
                .leftJustified(55, QLatin1Char(' '), true);
        });
}

}  // namespace

QString codigoestadorel(const QString& lt_estado)
{
    // The state is matched after trimming. An unknown state gives an empty text, which rsaccampo
    // pads to 4 blanks.
    const QString e = lt_estado.trimmed();
    if (e == QLatin1String("V"))
        return QStringLiteral("VG  ");
    if (e == QLatin1String("O"))
        return QStringLiteral("OC  ");
    if (e == QLatin1String("M"))
        return QStringLiteral("MT  ");
    if (e == QLatin1String("A"))
        return QStringLiteral("AB  ");
    if (e == QLatin1String("R"))
        return QStringLiteral("RS  ");
    return QString();
}

bool leconveniorel(const QString& codigo, QString& nome)
{
    db::Query q(DM().bdqhm(), QStringLiteral("select * from cdconv where cv_codigo = :cd"));
    // The code is zero-filled so that "5" finds "05".
    q.bind(QStringLiteral("cd"), zerosesquerda(codigo, 2));
    if (!q.first())
        return false;
    // Only cv_nome is used from the row. When nothing is found, nome is left untouched.
    nome = q.str(QStringLiteral("cv_nome"));
    return true;
}

RelSituacao montarelsituacao(const OpcoesRelSituacao& o)
{
    RelSituacao r;
    // The sheet is checked first, so it wins over the Unidade order. The census is the default
    // form.
    if (o.planilha)
        r.forma = RelSituacao::Forma::Planilha;
    else if (o.ordem == OrdemRelSituacao::Unidade)
        r.forma = RelSituacao::Forma::Unidade;
    switch (r.forma) {
    case RelSituacao::Forma::Censo:
        r.titulo = QStringLiteral("Situação das Acomodações");
        r.colunas = QStringLiteral(
            "ST   Descricão da Acomodacão           LT   Pront.   Nome do Paciente   Admissão     Hora  Nome Médico    "
            "Convênio    Cidade       Procedimento   Perm.");
        break;
    case RelSituacao::Forma::Planilha:
        r.titulo = QStringLiteral("Planilha das Acomodações");
        r.colunas = QStringLiteral(
            "     Admissao   Nome do Paciente          Descricao da Acomodacao      LT Nm.                Q U A N T I D "
            "A D E S          ");
        r.subtitulo = espacos(80) + QStringLiteral("!    MANHA    !    TARDE    !   NOITE    ! ");
        break;
    case RelSituacao::Forma::Unidade:
        r.titulo = QStringLiteral("Situação das Acomodações");
        r.colunas = QStringLiteral(
            "ST   Desc. Acomodacão    Pront.  Nome do Paciente   Admissão   Hora  Nome Médico    Convênio    Cidade       ");
        // A smaller body font only for the list by unit.
        r.fonte = 8;
        break;
    }
    // Portrait only for the list by unit: the sheet's 130 columns need the wide page.
    r.paisagem = r.forma != RelSituacao::Forma::Unidade;

    // A blank insurer code leaves conv empty, which accepts every row. The sheet ignores conv.
    const QString conv = o.convenio.trimmed().isEmpty() ? QString() : zerosesquerda(o.convenio, 2);
    const QList<RsacLeito> leitos =
        rsacleitos(o.todas ? QString() : QStringLiteral(" where cdacomd.lt_pront <> ''"), rsacordem(o.ordem));
    switch (r.forma) {
    case RelSituacao::Forma::Censo:
        rsaccenso(r, leitos, conv);
        break;
    case RelSituacao::Forma::Planilha:
        rsacplanilha(r, leitos, o.saltaposto);
        break;
    case RelSituacao::Forma::Unidade:
        rsacunidade(r, leitos, conv, o.todas);
        break;
    }
    // The summary comes after the chosen form's lines.
    if (o.resumo)
        rsacresumo(r);
    return r;
}
