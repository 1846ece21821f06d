/*
 * Keeps a stay's list of visitors present, stored as text lines in cdprt.pc_visitante, and logs
 * each entry in cdvisitante. gravavisitantes is the save path. In one transaction it reads the
 * stored list under lock, splits it with linhasvisitantes, applies the window's departures and the
 * new visitor through novalistavisitantes, writes the list back joined by textovisitantes and
 * inserts the entry row. The other functions give the statements and the printout of entries for a
 * stay or a period, and verificaperiodovisitas judges a period's dates.
 */
#include "inpatients/regras/visitantes.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <QRegularExpression>
#include <QSqlRecord>

QString linhavisitante(const QString& nome, const QString& docto, const QString& fone)
{
    return nome + QStringLiteral(" Dc: ") + docto + QStringLiteral(" fn: ") + fone;
}

QStringList linhasvisitantes(const QString& memo)
{
    // Splits on CRLF, LF or a lone CR. The optional CR makes CRLF a single break rather than an
    // extra empty line. Lines are kept untrimmed; only blank ones are dropped.
    static const QRegularExpression quebra(QStringLiteral("\r?\n|\r"));
    QStringList linhas;
    for (const QString& l : memo.split(quebra))
        if (!l.trimmed().isEmpty())
            linhas << l;
    return linhas;
}

// The suite's other modules keep memos with Windows line ends.
QString textovisitantes(const QStringList& linhas) { return linhas.join(QStringLiteral("\r\n")); }

QStringList novalistavisitantes(const QStringList& armazenada, const QStringList& mostradas, const QList<bool>& sairam,
                                const QString& nova)
{
    QStringList lista = armazenada;
    // Comparisons use trimmed text. Each ticked line removes only the first matching stored line,
    // so with two identical stored lines and one ticked, one stays. A missing entry in sairam
    // reads as false.
    for (int i = 0; i < mostradas.size(); ++i) {
        const QString m = mostradas.at(i).trimmed();
        if (m.isEmpty() || !sairam.value(i))
            continue;
        for (int k = 0; k < lista.size(); ++k)
            if (lista.at(k).trimmed() == m) {
                lista.removeAt(k);
                break;
            }
    }
    // A blank new line adds nothing.
    if (!nova.trimmed().isEmpty())
        lista << nova;
    return lista;
}

QString gravavisitantes(const GravacaoVisitantes& g)
{
    const QString falha = QString::fromUtf8(MSG_VISITANTES_NAO_GRAVADOS);
    // The name is upper-cased, stripped of accents and cut to 30. A blank name saves departures
    // only and logs no entry.
    const QString nome = tiraacentos(g.ed_nome.toUpper()).left(30);
    // Without a stay, nothing is read or written.
    if (g.ed_pront.trimmed().isEmpty())
        return falha;
    try {
        // The entry's time is the server's, its date the workstation's.
        const QString hora = nome.isEmpty() ? QString() : horaservidor();
        db::Transaction tr(DM().bdqhm());
        // The list as stored now, held until the commit: a visitor added or ticked out at another
        // workstation since this window opened is neither lost nor brought back.
        db::Query q(DM().bdqhm(), QStringLiteral("select pc_visitante from cdprt where pc_pront = :pt with lock"));
        q.bind(QStringLiteral("pt"), g.ed_pront);
        // An unknown stay returns before the commit.
        if (!q.first())
            return falha;
        const QStringList lista =
            novalistavisitantes(linhasvisitantes(q.str(QStringLiteral("pc_visitante"))), g.mostradas, g.sairam,
                                nome.isEmpty() ? QString() : linhavisitante(nome, g.ed_docto, g.ed_fone));
        q.close();
        // The update must touch exactly one row, otherwise the save fails without a commit.
        if (db::execute(DM().bdqhm(), QStringLiteral("update cdprt set pc_visitante = :tx where pc_pront = :pt"),
                        {{QStringLiteral("tx"), textovisitantes(lista)}, {QStringLiteral("pt"), g.ed_pront}}) != 1)
            return falha;
        // The insert's row count is not checked; a DbError from it is caught below. The document
        // is cut to 15, the phone to 30 and the accommodation to 3.
        if (!nome.isEmpty())
            db::execute(DM().bdqhm(),
                        QStringLiteral("insert into cdvisitante (vs_pront,vs_data,vs_hora,vs_nome,vs_docto,vs_usuario,"
                                       "vs_acomod,vs_fone) values (:c1,:c2,:c3,:c4,:c5,:c6,:c7,:c8)"),
                        {{QStringLiteral("c1"), g.ed_pront},
                         {QStringLiteral("c2"), QDate::currentDate()},
                         {QStringLiteral("c3"), hora},
                         {QStringLiteral("c4"), nome},
                         {QStringLiteral("c5"), g.ed_docto.trimmed().left(15)},
                         {QStringLiteral("c6"), sessao().uscodigo},
                         {QStringLiteral("c7"), g.ed_ac.left(3)},
                         {QStringLiteral("c8"), g.ed_fone.trimmed().left(30)}});
        tr.commit();
    } catch (const db::DbError&) {
        return falha;
    }
    return QString();
}

QList<QVariantMap> levisitasprontuario(const QString& pront)
{
    return db::rows(DM().bdqhm(),
                    QStringLiteral("select * from cdvisitante where vs_pront = :prt order by vs_data,vs_hora"),
                    {{QStringLiteral("prt"), pront}});
}

ConsultaVisitas consultavisitasprontuario(const QString& pront)
{
    return {QStringLiteral("select vs_nome, vs_docto, vs_fone, vs_data, vs_usuario from cdvisitante "
                           "where vs_pront = :prt order by vs_data, vs_hora"),
            {{QStringLiteral("prt"), pront}}};
}

ConsultaVisitas consultavisitasperiodo(const QDate& inicio, const QDate& fim)
{
    return {QStringLiteral("select vs_nome, vs_docto, vs_fone, vs_data, vs_usuario from cdvisitante "
                           "where vs_data between :dti and :dtf order by vs_data, vs_pront"),
            {{QStringLiteral("dti"), inicio}, {QStringLiteral("dtf"), fim}}};
}

QString verificaperiodovisitas(const QDate& inicio, const QDate& fim)
{
    // Equal start and end dates pass.
    if (!inicio.isValid() || !fim.isValid())
        return QStringLiteral("Data Inválida !");
    if (fim < inicio)
        return QString::fromUtf8(MSG_PERIODO_INVERTIDO);
    return QString();
}

RelatorioVisitas relatoriovisitas(const QDate& inicio, const QDate& fim)
{
    RelatorioVisitas r;
    r.titulo = QStringLiteral("VISITANTES NO PERÍODO");
    // Each heading is padded one column wider than its data field so the headings sit over the
    // columns of each line.
    r.colunas = espacosdireita(QStringLiteral("Data"), 17) + espacosdireita(QStringLiteral("Paciente"), 32) +
                espacosdireita(QStringLiteral("Visitante/acompanhante"), 31) +
                espacosdireita(QStringLiteral("Docto"), 16) + espacosdireita(QStringLiteral("Telefone"), 16) +
                espacosdireita(QStringLiteral("Usu"), 4);
    r.subtitulo = QStringLiteral("De: ") + text::dateText(inicio) + QStringLiteral(" a ") + text::dateText(fim);
    // The stay's name comes with each entry rather than by a read per line.
    db::Query q(DM().bdqhm(),
                QStringLiteral(
                    "select v.vs_data, v.vs_hora, v.vs_pront, v.vs_nome, v.vs_docto, v.vs_fone, "
                    "v.vs_usuario, p.pc_nome from cdvisitante v left join cdprt p on p.pc_pront = "
                    "v.vs_pront where v.vs_data between :dti and :dtf order by v.vs_data, v.vs_pront, v.vs_hora"));
    q.bind(QStringLiteral("dti"), inicio);
    q.bind(QStringLiteral("dtf"), fim);
    q.exec();
    // The columns are found once: the driver builds the whole record at each look-up by name.
    const QSqlRecord campos = q.raw().record();
    const int data = campos.indexOf(QStringLiteral("vs_data")), hora = campos.indexOf(QStringLiteral("vs_hora")),
              pront = campos.indexOf(QStringLiteral("vs_pront")), nome = campos.indexOf(QStringLiteral("pc_nome")),
              visitante = campos.indexOf(QStringLiteral("vs_nome")), docto = campos.indexOf(QStringLiteral("vs_docto")),
              fone = campos.indexOf(QStringLiteral("vs_fone")), usuario = campos.indexOf(QStringLiteral("vs_usuario"));
    // Same reading as the report's other text columns: null is empty and bytes are decoded as
    // UTF-8.
    const auto texto = [&q](int i) {
        const QVariant v = q.value(i);
        if (v.isNull())
            return QString();
        return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
    };
    const QString b = QStringLiteral(" ");
    // pc_nome is null when the entry's stay has no cdprt row, and prints as 23 blanks. Hour, stay
    // and user are not padded, so a line's width follows their lengths.
    while (q.next())
        r.linhas << text::dateText(q.value(data).toDate()) + b + texto(hora) + b + texto(pront) + b +
                        espacosdireita(texto(nome), 23) + b + espacosdireita(texto(visitante), 30) + b +
                        espacosdireita(texto(docto), 15) + b + espacosdireita(texto(fone), 15) + b + texto(usuario) + b;
    return r;
}
