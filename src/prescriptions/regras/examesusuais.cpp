/*
 * Holds the fixed catalogue of usual-exam boxes and the professional's own exam list kept in
 * cdrespanexo. grupos builds the catalogue once and hands out the same list on every call.
 * nomecaixa derives each box's objectName from its group's letter and its position, so box names
 * follow the order of the exams lists. The own list is read as one text by textoexames, split into
 * lines by linhas and written back whole by gravaexames.
 */
#include "prescriptions/regras/examesusuais.h"

#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"
#include "platform/text/quebras.h"

namespace examesusuais {

const QList<Grupo>& grupos()
{
    // The lambda runs only on the first call; later calls return the same static list, so a
    // reference taken from it stays valid.
    static const QList<Grupo> g = [] {
        const QString lab = QStringLiteral("Exames Laboratoriais");
        // Converts UTF-8 literals to QString so accented exam names reach the boxes intact.
        auto l = [](std::initializer_list<const char*> nomes) {
            QStringList r;
            for (const char* n : nomes)
                r << QString::fromUtf8(n);
            return r;
        };
        // Letters run from a to h, then j and k; changing a group's letter or reordering its exams
        // renames its boxes. Only the DIVERSOS group sets ultimo.
        return QList<Grupo>{
            {lab,
             QStringLiteral("U.S."),
             QLatin1Char('a'),
             l({"U.S. Transvaginal", "U.S. Gestacional", "U.S. Gestacional + Doppler", "U.S. Parede Abdominal"}),
             {}},
            {lab,
             QString(),
             QLatin1Char('b'),
             l({"U.S. das vias urinárias", "U.S. Pélvica", "U.S. Abdominal Total", "U.S. Abdominal Superior",
                "Cardiotocografia Basal"}),
             {}},
            {lab,
             QString::fromUtf8("METABÓLICO"),
             QLatin1Char('c'),
             l({"Ácido úrico", "Colesterol total", "Glicemia de jejum", "Hemoglobina glicada", "HDL", "LDL", "VLDL",
                "Triglicérides"}),
             {}},
            {lab,
             QString::fromUtf8("BIOQUÍMICA CLÍNICA - URINA"),
             QLatin1Char('d'),
             l({"Ácido úrico em urina de 24 horas", "Calciúria de 24 horas ", "Ciratúria de 24 horas",
                "Creatinina em urina de 24 horas", "Urina I", "Urocultura(com antibiograma)",
                "Urina I com pesquisa de dismorfismo eritrocitário"}),
             {}},
            {lab, QStringLiteral("RENAL"), QLatin1Char('e'), l({"Creatinina", "Ureia"}), {}},
            {lab,
             QString::fromUtf8("ELETRÓLITOS"),
             QLatin1Char('f'),
             l({"Cálcio", "Cálcio ionizável", "Fósforo", "Magnésio", "Potássio", "Sódio"}),
             {}},
            {lab, QString::fromUtf8("ATIV. INFLAMATÓRIA"), QLatin1Char('g'), l({"PCR", "VHS"}), {}},
            {lab, QStringLiteral("DIVERSOS"), QLatin1Char('h'),
             l({"Ácido fólico",
                "Coagulograma completo",
                "Eritograma",
                "Estradiol",
                "Fator RH",
                "Fator Reumatoide ",
                "FAN",
                "Fosfatase Alcalina",
                "Glicose",
                "Glicose Pós-Prandial",
                "Hemoglobina",
                "Hemograma Completo",
                "Lipidograma",
                "Osteometria",
                "Parasitológico de Vezes",
                "Progesterona",
                "Sumário de Urina",
                "Testosterona",
                "TGO/TGP",
                "TSH, T3 e T4 livre",
                "Vitamina B12"}),
             QStringLiteral("CheckBox38")},
            {QString::fromUtf8("Exames Ginecológicos"),
             QString(),
             QLatin1Char('j'),
             l({"Colposcopia", "Citologia", "Histopatológico", "Histerossalpingografia", "Laparoscopia diagnóstica",
                "Mamografia", "Papanicolau", "Ressonância magnética", "U.S. Pélvica", "Videocolposcopia",
                "Vulvocospia"}),
             {}},
            {QString::fromUtf8("Pré-natal Inicial"),
             QString(),
             QLatin1Char('k'),
             l({"ANTI-HCV", "Glicose", "VDRL", "HBsAG", "Sumário de urina", "ANTI-HIV 1 e 2", "Tipagem sanguínea",
                "Hemograma completo", "Sorologia toxoplasmose ( IgG e IgM)", "Sorologia citomegalovirus ( IgG e IgM)",
                "Sorologia rubeola ( IgG e IgM)", "25 OH VITAMINA D", "T4 LIVRE", "TSH",
                "Indicação para avaliação: Pré-Natal", "Beta HCG Quantitativo"}),
             {}},
        };
    }();
    return g;
}

QString nomecaixa(const Grupo& g, int i)
{
    // Example: DIVERSOS has 21 exams, so i = 20 gives "CheckBox38" instead of "h21"; i = 0 in the
    // group with letter c gives "c1".
    if (!g.ultimo.isEmpty() && i == g.exames.size() - 1)
        return g.ultimo;
    return QString(g.letra) + QString::number(i + 1);
}

QString textoexames(const QString& usresp)
{
    // With no row for the professional, scalar gives an invalid QVariant and toString turns it
    // into an empty text.
    const QVariant v =
        db::scalar(DM().bdqhm(), QStringLiteral("select rp_exames from cdrespanexo where rp_codigo = :aa"),
                   {{QStringLiteral("aa"), usresp}});
    // A value read as bytes is decoded as UTF-8; any other type goes through toString.
    return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
}

// Splits exactly as linhas does, so the stored list and the typed box give the same exams.
QStringList leexames(const QString& usresp) { return linhas(textoexames(usresp)); }

// A closing line break ends the last line; it is no exam of its own.
QStringList linhas(const QString& texto) { return text::boxLines(texto); }

void gravaexames(const QString& usresp, const QString& texto)
{
    db::Transaction tr(DM().bdqhm());
    // Deleting before inserting keeps a single row per rp_codigo; both run under tr, and commit is
    // reached only when both succeeded.
    db::execute(DM().bdqhm(), QStringLiteral("delete from cdrespanexo where rp_codigo = :sss"),
                {{QStringLiteral("sss"), usresp}});
    db::execute(DM().bdqhm(), QStringLiteral("insert into cdrespanexo (rp_exames, rp_codigo) values (:ee, :aaa)"),
                {{QStringLiteral("ee"), texto}, {QStringLiteral("aaa"), usresp}});
    tr.commit();
}

}  // namespace examesusuais
