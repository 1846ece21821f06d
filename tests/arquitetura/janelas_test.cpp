// Every window class leads to its file in one step: each folder of src/ lists its windows in
// janelas.md (class, unit, header), the header named declares the class, and a window the system
// gives a unit name to sits in a file of that name.
#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <map>
#include <set>

namespace {
const QString kFontes = QStringLiteral(CLINICA_SOURCE_DIR "/src");

QString le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

struct Linha {
    QString classe;
    QString unidade;    // empty where the system names none
    QString cabecalho;  // relative to src/
    QString indice;     // relative to src/
};

// The rows of one index: "| `Tfrmx` | `unit` | `sub/file.h` |"; the header's path taken below the
// index's folder.
QList<Linha> linhasdo(const QString& indice)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\|\s*`(\w+)`\s*\|\s*(?:`(\w+)`)?\s*\|\s*`([^`]+)`\s*\|\s*$)"));
    const QString pasta = QFileInfo(indice).path();
    QList<Linha> r;
    for (const QString& l : le(QDir(kFontes).filePath(indice)).split(QLatin1Char('\n'))) {
        const auto m = re.match(l);
        if (m.hasMatch())
            r.push_back({m.captured(1), m.captured(2), pasta + QLatin1Char('/') + m.captured(3), indice});
    }
    return r;
}

// Every index of src/: one janelas.md in each folder just below src/ that has one.
QList<Linha> indices()
{
    QList<Linha> r;
    for (const QString& p : QDir(kFontes).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFile::exists(kFontes + QLatin1Char('/') + p + QStringLiteral("/janelas.md")))
            r += linhasdo(p + QStringLiteral("/janelas.md"));
    return r;
}

bool declara(const QString& texto, const QString& classe)
{
    return texto.contains(
        QRegularExpression(QStringLiteral(R"(^class %1\b[^;]*$)").arg(classe), QRegularExpression::MultilineOption));
}

// The sources of src/ outside platform/ (which has no windows), path relative to src/ -> text.
std::map<QString, QString> fontes(const QString& filtro)
{
    std::map<QString, QString> r;
    QDirIterator it(kFontes, {filtro}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = QDir(kFontes).relativeFilePath(it.next());
        if (!rel.startsWith(QLatin1String("platform/")))
            r[rel] = le(it.filePath());
    }
    return r;
}

// The classes registered by their name in the window registry.
std::set<QString> registradas()
{
    static const QRegularExpression re(QStringLiteral(R"re(registrajanela\(QStringLiteral\("(\w+)"\))re"));
    std::set<QString> r;
    for (const auto& [arquivo, texto] : fontes(QStringLiteral("*.cpp")))
        for (auto it = re.globalMatch(texto); it.hasNext();)
            r.insert(it.next().captured(1));
    return r;
}

// Why a row of an index does not lead to its class; empty when it does.
QString falha(const Linha& l)
{
    const QString texto = le(QDir(kFontes).filePath(l.cabecalho));
    if (texto.isEmpty())
        return QStringLiteral("%1 names %2, which does not exist").arg(l.indice, l.cabecalho);
    if (!declara(texto, l.classe))
        return QStringLiteral("%1 does not declare %2").arg(l.cabecalho, l.classe);
    if (!l.unidade.isEmpty() && QFileInfo(l.cabecalho).completeBaseName() != l.unidade.toLower())
        return QStringLiteral("%1 (unit %2) is in %3").arg(l.classe, l.unidade, l.cabecalho);
    return QString();
}
}  // namespace

TEST(Janelas, EveryIndexedHeaderDeclaresItsClassUnderItsUnitName)
{
    const QList<Linha> todas = indices();
    ASSERT_GT(todas.size(), 150) << "no index read under " << kFontes.toStdString();
    std::set<QString> vistas;
    for (const Linha& l : todas) {
        EXPECT_TRUE(vistas.insert(l.classe).second) << l.classe.toStdString() << " is listed twice";
        const QString motivo = falha(l);
        EXPECT_TRUE(motivo.isEmpty()) << motivo.toStdString();
    }
}

// Every window class declared under src/ (Tfrm..., TFrm..., Tfm..., or any class registered by name)
// is in the index of the folder it lives in, with the header that declares it.
TEST(Janelas, EveryWindowClassIsInItsFolderIndex)
{
    std::map<QString, Linha> porclasse;
    for (const Linha& l : indices())
        porclasse[l.classe] = l;
    const std::set<QString> registro = registradas();
    ASSERT_GT(registro.size(), 100u);
    static const QRegularExpression re(QStringLiteral(R"(^class (T\w+)\b[^;]*$)"), QRegularExpression::MultilineOption);
    static const QRegularExpression janela(QStringLiteral("^T(frm|Frm|fm)"));
    std::set<QString> declaradas;
    for (const auto& [arquivo, texto] : fontes(QStringLiteral("*.h"))) {
        for (auto it = re.globalMatch(texto); it.hasNext();) {
            const QString classe = it.next().captured(1);
            if (!janela.match(classe).hasMatch() && !registro.count(classe))
                continue;
            declaradas.insert(classe);
            const QString indice = arquivo.section(QLatin1Char('/'), 0, 0) + QStringLiteral("/janelas.md");
            const auto l = porclasse.find(classe);
            if (l == porclasse.end()) {
                ADD_FAILURE() << classe.toStdString() << " (" << arquivo.toStdString() << ") is in no index";
                continue;
            }
            EXPECT_EQ(l->second.indice, indice) << classe.toStdString();
            EXPECT_EQ(l->second.cabecalho, arquivo) << classe.toStdString();
        }
    }
    for (const QString& c : registro)
        EXPECT_TRUE(declaradas.count(c)) << c.toStdString() << " is registered but declared in no header of src/";
}

// The check above refuses what it should: a header that is missing, one that declares another
// class, a window away from its unit's file.
TEST(Janelas, TheRuleRefusesAMisleadingRow)
{
    const Linha certa{QStringLiteral("Tfrmagendamedica"), QStringLiteral("agmed"),
                      QStringLiteral("foundation/escritorio/agmed.h"), QStringLiteral("foundation/janelas.md")};
    EXPECT_EQ(falha(certa).toStdString(), "");
    Linha l = certa;
    l.cabecalho = QStringLiteral("foundation/escritorio/agendamedica.h");
    EXPECT_NE(falha(l).toStdString(), "");
    l = certa;
    l.classe = QStringLiteral("Tfrmagendatelefonica");
    EXPECT_NE(falha(l).toStdString(), "");
    l = certa;
    l.unidade = QStringLiteral("agtelef");
    EXPECT_NE(falha(l).toStdString(), "");
    // A lookup kept beside its window: declared in another header than the unit's.
    const Linha lookup{QStringLiteral("TFrmconsultaagendatelefonica"), QStringLiteral("conagtlf"),
                       QStringLiteral("foundation/escritorio/agtelef.h"), QStringLiteral("foundation/janelas.md")};
    EXPECT_NE(falha(lookup).toStdString(), "");
}
