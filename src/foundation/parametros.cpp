/*
 * Builds the query over the parameter table `cadprm` and copies the row it returns into the
 * session and the shared prescription print settings. carregaparametros runs the query, keeps one
 * row as a column-to-text map, and hands copiaparametros a lookup into that map. The same copy can
 * also be fed by any other column source, such as the parameter window's fields, through the
 * `dajanela` flag. The print settings live in one function-local static that every caller of
 * impressao shares.
 */
#include "foundation/parametros.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"

#include <QStringList>

// Built on the first call and shared by every later caller, so what copiaparametros writes here is
// what each printer of prescriptions reads.
ImpressaoReceita& impressao()
{
    static ImpressaoReceita r;
    return r;
}

namespace {

// Numbered columns are zero-padded to two digits (7 gives "PRM_07"). The gaps 35, 46, 54 to 69 and
// 85 to 89 are never selected, and the named columns follow in a fixed order.
QStringList colunasparametros()
{
    QStringList c;
    // Both ends are inclusive: faixa(47, 53) adds seven columns, PRM_47 to PRM_53.
    auto faixa = [&](int a, int b) {
        for (int i = a; i <= b; ++i)
            c << QStringLiteral("PRM_%1").arg(i, 2, 10, QLatin1Char('0'));
    };
    faixa(1, 34);
    faixa(36, 45);
    faixa(47, 53);
    faixa(70, 84);
    faixa(90, 93);
    c << QStringLiteral("PRM_MODCOMPEXAME") << QStringLiteral("PRM_GERACAIXA") << QStringLiteral("PRM_CDENT")
      << QStringLiteral("PRM_CDSAI") << QStringLiteral("PRM_CDCAIXA") << QStringLiteral("PRM_CNES")
      << QStringLiteral("PRM_CC_ALMOX") << QStringLiteral("PRM_DATABASE") << QStringLiteral("PRM_HOSTNAME")
      << QStringLiteral("PRM_USER") << QStringLiteral("PRM_PASSWORD") << QStringLiteral("PRM_CONVENIOINTERNET")
      << QStringLiteral("PRM_CONFIRMA_CONSULTA") << QStringLiteral("PRM_TEXTO_CONSULTA")
      << QStringLiteral("PRM_CANCELA_CONSULTA") << QStringLiteral("PRM_TEXTO_CANCELA") << QStringLiteral("PRM_FTP_HOST")
      << QStringLiteral("PRM_FTP_USU") << QStringLiteral("PRM_FTP_SENHA") << QStringLiteral("PRM_FTP_PASTA")
      << QStringLiteral("PRM_ESCALA") << QStringLiteral("PRM_CNS") << QStringLiteral("PRM_SMSUSUARIO")
      << QStringLiteral("PRM_SMSSENHA") << QStringLiteral("PRM_SMSNUMERO") << QStringLiteral("L_INI")
      << QStringLiteral("ESPACONOME") << QStringLiteral("QTMARGEM") << QStringLiteral("L_NOMETEXTO")
      << QStringLiteral("L_TEXTOCARIMBO") << QStringLiteral("ESPACOCARIMBO") << QStringLiteral("ESPACODATA")
      << QStringLiteral("L_DATACARIMBO") << QStringLiteral("FONTE") << QStringLiteral("TAMFONTEREC")
      << QStringLiteral("REC_REG_LINHA") << QStringLiteral("REC_REG_MARGEM") << QStringLiteral("REC_REG_LINHAV")
      << QStringLiteral("REC_REG_MARGEMV");
    return c;
}

// Reads in the C locale, so "12.5 " gives 12.5, while "12,5", "" or any text gives 0.
double numero(const QString& s) { return s.trimmed().toDouble(); }
// Anything that is not a whole number after trimming gives 0; "3.0" gives 0, not 3.
int inteiro(const QString& s) { return s.trimmed().toInt(); }

}  // namespace

QString sqlparametros()
{
    return QStringLiteral("select ") + colunasparametros().join(QLatin1Char(',')) + QStringLiteral(" from cadprm");
}

void copiaparametros(const ColunaParametro& col, bool dajanela)
{
    Sessao& s = sessao();
    // Maps a number to its padded column name before asking `col`, so prm(3) reads "PRM_03".
    auto prm = [&](int n) { return col(QStringLiteral("PRM_%1").arg(n, 2, 10, QLatin1Char('0'))); };
    s.prm01 = prm(1);
    s.prm02 = prm(2);
    // Only the window's copy trims this code; the load at start keeps whatever spaces the column
    // holds.
    s.prm03 = dajanela ? prm(3).trimmed() : prm(3);
    s.prm04 = prm(4);
    s.prm05 = prm(5);
    s.prm06 = prm(6);
    s.prm07 = prm(7);
    s.prm08 = prm(8);
    s.prm09 = prm(9);
    s.prm10 = prm(10);
    s.prm11 = prm(11);
    s.prm12 = prm(12);
    s.prm13 = prm(13);
    s.prm14 = numero(prm(14));
    s.prm15 = prm(15);
    s.prm16 = prm(16);
    s.prm17 = numero(prm(17));
    s.prm18 = numero(prm(18));
    // Position i stands for column 19 + i, so the pointers must stay in column order; the last
    // one, i = 14, reads PRM_33.
    QString* textos19a33[] = {&s.prm19, &s.prm20, &s.prm21, &s.prm22, &s.prm23, &s.prm24, &s.prm25, &s.prm26,
                              &s.prm27, &s.prm28, &s.prm29, &s.prm30, &s.prm31, &s.prm32, &s.prm33};
    for (int i = 0; i < 15; ++i)
        *textos19a33[i] = prm(19 + i);
    QString* textos36a45[] = {&s.prm36, &s.prm37, &s.prm38, &s.prm39, &s.prm40,
                              &s.prm41, &s.prm42, &s.prm43, &s.prm44, &s.prm45};
    for (int i = 0; i < 10; ++i)
        *textos36a45[i] = prm(36 + i);
    s.prm47 = prm(47);
    s.prm49 = prm(49);
    s.prm50 = prm(50);
    s.prm51 = prm(51);
    s.prm52 = prm(52);
    QString* textos70a84[] = {&s.prm70, &s.prm71, &s.prm72, &s.prm73, &s.prm74, &s.prm75, &s.prm76, &s.prm77,
                              &s.prm78, &s.prm79, &s.prm80, &s.prm81, &s.prm82, &s.prm83, &s.prm84};
    for (int i = 0; i < 15; ++i)
        *textos70a84[i] = prm(70 + i);
    s.prm90 = prm(90);
    s.prm91 = prm(91);
    s.prm92 = prm(92);
    s.prm93 = prm(93);
    s.prmgeracaixa = col(QStringLiteral("PRM_GERACAIXA"));
    s.prmcdsai = col(QStringLiteral("PRM_CDSAI"));
    s.prmcdcaixa = col(QStringLiteral("PRM_CDCAIXA"));
    s.prmccalmox = col(QStringLiteral("PRM_CC_ALMOX"));
    // These columns are copied only from the window. A load with `dajanela` false leaves these
    // session fields as they already were.
    if (dajanela) {
        s.prm34 = prm(34);
        s.prm48 = prm(48);
        s.prm53 = prm(53);
        s.prmdatabase = col(QStringLiteral("PRM_DATABASE"));
        s.prmhostname = col(QStringLiteral("PRM_HOSTNAME"));
        s.prmuser = col(QStringLiteral("PRM_USER"));
        s.prmpassword = col(QStringLiteral("PRM_PASSWORD"));
    }
    ImpressaoReceita& p = impressao();
    p.lini = inteiro(col(QStringLiteral("L_INI")));
    p.espaconome = inteiro(col(QStringLiteral("ESPACONOME")));
    p.qtmargem = inteiro(col(QStringLiteral("QTMARGEM")));
    p.lnometexto = inteiro(col(QStringLiteral("L_NOMETEXTO")));
    p.ltextocarimbo = inteiro(col(QStringLiteral("L_TEXTOCARIMBO")));
    p.espacocarimbo = inteiro(col(QStringLiteral("ESPACOCARIMBO")));
    p.espacodata = inteiro(col(QStringLiteral("ESPACODATA")));
    p.ldatacarimbo = inteiro(col(QStringLiteral("L_DATACARIMBO")));
    p.fonte = col(QStringLiteral("FONTE"));
    p.recregmargem = inteiro(col(QStringLiteral("REC_REG_MARGEM")));
    p.recreglinha = inteiro(col(QStringLiteral("REC_REG_LINHA")));
    p.tamfonterec = inteiro(col(QStringLiteral("TAMFONTEREC")));
    p.recregmargemv = inteiro(col(QStringLiteral("REC_REG_MARGEMV")));
    p.recreglinhav = inteiro(col(QStringLiteral("REC_REG_LINHAV")));
    // Only an exact "S" turns the restriction on. "s", " S" or an empty column give "N".
    s.histrestrito = col(QStringLiteral("PRM_CDENT")) == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
}

bool carregaparametros(bool dajanela, QString* escala)
{
    // The rows are ordered by the engine's row key, so the row kept below is the last one in that
    // order.
    db::Query q(DM().bdqhm(), sqlparametros() + QStringLiteral(" order by rdb$db_key"));
    q.exec();
    // The window works on the last row: read them all and keep the last.
    QMap<QString, QString> linha;
    bool tem = false;
    while (q.next()) {
        tem = true;
        const QSqlRecord r = q.raw().record();
        for (int i = 0; i < r.count(); ++i)
            linha.insert(r.fieldName(i).toUpper(), q.value(i).isNull() ? QString() : q.value(i).toString());
    }
    // With no row the map is empty, so every column reads as "" and every numeric setting becomes
    // 0.
    copiaparametros([&](const QString& c) { return linha.value(c.toUpper()); }, dajanela);
    if (escala)
        *escala = linha.value(QStringLiteral("PRM_ESCALA"));
    return tem;
}
