// The shape of the code: which folder of src/ may include which, and rules libraries free of widgets.
#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QStringList>

#include <map>
#include <set>

namespace {
const QString kSrc = QStringLiteral(CLINICA_SOURCE_DIR "/src");

// The folders of platform/ that link no widget module: the rules may include them.
const std::set<QString>& semjanelas()
{
    static const std::set<QString> s = {QStringLiteral("platform/db"), QStringLiteral("platform/os"),
                                        QStringLiteral("platform/text")};
    return s;
}

// The folders of src/ and the folders each may include. A folder's regras/ subfolder holds its rules
// (no widgets): it may include the regras/ of the folders its folder may include and the folders of
// semjanelas(); the folder itself may also include its own regras/ and theirs. A new folder of src/
// gets its row here.
const std::map<QString, std::set<QString>>& permitidos()
{
    static const std::map<QString, std::set<QString>> grafo = {
        {QStringLiteral("platform/text"), {}},
        {QStringLiteral("platform/db"), {QStringLiteral("platform/text"), QStringLiteral("platform/os")}},
        {QStringLiteral("platform/os"), {QStringLiteral("platform/text")}},
        {QStringLiteral("platform/net"), semjanelas()},
        {QStringLiteral("platform/richtext"), semjanelas()},
        {QStringLiteral("platform/ui"), semjanelas()},
        {QStringLiteral("platform/print"),
         {QStringLiteral("platform/db"), QStringLiteral("platform/os"), QStringLiteral("platform/text"),
          QStringLiteral("platform/ui"), QStringLiteral("platform/richtext")}},
        {QStringLiteral("platform/editor"),
         {QStringLiteral("platform/text"), QStringLiteral("platform/os"), QStringLiteral("platform/ui"),
          QStringLiteral("platform/richtext"), QStringLiteral("platform/print")}},
        {QStringLiteral("platform/video"), {QStringLiteral("platform/text"), QStringLiteral("platform/os")}},
        {QStringLiteral("foundation"), {}},
        {QStringLiteral("patients"), {QStringLiteral("foundation")}},
        {QStringLiteral("prescriptions"), {QStringLiteral("foundation"), QStringLiteral("patients")}},
        {QStringLiteral("consultation"),
         {QStringLiteral("foundation"), QStringLiteral("patients"), QStringLiteral("prescriptions"),
          QStringLiteral("guides")}},
        {QStringLiteral("attendance"),
         {QStringLiteral("foundation"), QStringLiteral("patients"), QStringLiteral("prescriptions"),
          QStringLiteral("consultation")}},
        {QStringLiteral("imaging"), {QStringLiteral("foundation"), QStringLiteral("patients")}},
        {QStringLiteral("accounts"), {QStringLiteral("foundation")}},
        {QStringLiteral("guides"), {QStringLiteral("foundation")}},
        {QStringLiteral("inpatients"), {QStringLiteral("foundation"), QStringLiteral("patients")}},
        {QStringLiteral("orders"), {QStringLiteral("foundation")}},
        {QStringLiteral("frontdesk"),
         {QStringLiteral("foundation"), QStringLiteral("patients"), QStringLiteral("attendance"),
          QStringLiteral("accounts"), QStringLiteral("guides")}},
    };
    return grafo;
}

// Subsystems (every folder of src/ but platform/ and app/) include all of platform/.
bool subsistema(const QString& pasta) { return !pasta.startsWith(QLatin1String("platform/")); }

struct Inclusao {
    QString arquivo;  // relative to src/
    int linha;
    QString alvo;  // as written
    bool sistema;  // <...>
};

QList<Inclusao> inclusoes()
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
    QList<Inclusao> r;
    QDirIterator it(kSrc, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        int n = 0;
        while (!f.atEnd()) {
            ++n;
            const QString linha = QString::fromUtf8(f.readLine());
            const auto m = re.match(linha);
            if (m.hasMatch())
                r.push_back(
                    {QDir(kSrc).relativeFilePath(caminho), n, m.captured(2), m.captured(1) == QLatin1String("<")});
        }
    }
    return r;
}

// "consultation/regras/x.cpp" -> "consultation/regras"; "platform/db/query.h" -> "platform/db". A regras/
// folder nested deeper ("accounts/internacao/regras/x.cpp") builds into its folder's rules library and
// answers to the same rules: "accounts/regras".
QString pastade(const QString& arquivo)
{
    const QStringList p = arquivo.split(QLatin1Char('/'));
    if (p.size() >= 3 && p[0] == QLatin1String("platform"))
        return p[0] + QLatin1Char('/') + p[1];
    for (qsizetype i = 1; i + 1 < p.size(); ++i)
        if (p[i] == QLatin1String("regras"))
            return p[0] + QStringLiteral("/regras");
    return p[0];
}

QString semregras(const QString& pasta) { return pasta.endsWith(QLatin1String("/regras")) ? pasta.chopped(7) : pasta; }

// Why `de` may not include `para`; empty when it may.
QString recusa(const QString& de, const QString& para)
{
    if (de == QLatin1String("app"))
        return QString();
    const bool regrasde = de.endsWith(QLatin1String("/regras"));
    const bool regraspara = para.endsWith(QLatin1String("/regras"));
    const QString a = semregras(de);
    const QString b = semregras(para);
    if (!permitidos().count(a))
        return QStringLiteral("the folder %1 has no row in the allowed graph").arg(a);
    if (b == QLatin1String("app"))
        return QStringLiteral("nothing includes the program's start");
    if (regrasde) {
        if (semjanelas().count(b))
            return QString();
        if (!regraspara)
            return QStringLiteral("a regras/ folder includes only platform/db, os, text and other regras/ folders");
    }
    if (a == b)
        return QString();
    if (b.startsWith(QLatin1String("platform/")) && subsistema(a))
        return QString();
    if (permitidos().at(a).count(b))
        return QString();
    return QStringLiteral("%1 may not include %2").arg(a, b);
}
}  // namespace

TEST(Arquitetura, FoldersIncludeOnlyTheFoldersTheyMay)
{
    const QList<Inclusao> todas = inclusoes();
    ASSERT_GT(todas.size(), 100) << "no sources read under " << kSrc.toStdString();
    for (const Inclusao& i : todas) {
        if (i.sistema || !i.alvo.contains(QLatin1Char('/')))
            continue;
        const QString motivo = recusa(pastade(i.arquivo), pastade(i.alvo));
        EXPECT_TRUE(motivo.isEmpty()) << i.arquivo.toStdString() << ":" << i.linha << " includes "
                                      << i.alvo.toStdString() << ": " << motivo.toStdString();
    }
}

TEST(Arquitetura, TheGraphRefusesWhatItShould)
{
    struct Caso {
        const char* de;
        const char* para;
        bool permitido;
    };
    const Caso casos[] = {
        {"platform/db", "platform/ui", false},
        {"platform/ui", "foundation", false},
        {"foundation", "patients", false},
        {"foundation", "platform/print", true},
        {"patients", "attendance", false},
        {"attendance", "consultation", true},
        {"consultation", "attendance", false},
        {"patients/regras", "foundation", false},
        {"patients/regras", "foundation/regras", true},
        {"patients/regras", "platform/ui", false},
        {"consultation/regras", "patients/regras", true},
        {"foundation/regras", "patients/regras", false},
        {"platform/db", "platform/text", true},
        {"platform/video", "platform/os", true},
        {"platform/video", "platform/ui", false},
        {"platform/video", "foundation", false},
        {"foundation/regras", "platform/text", true},
        {"attendance", "attendance/regras", true},
        {"foundation", "app", false},
        {"imagens", "foundation", false},
        {"frontdesk", "guides", true},
        {"frontdesk", "attendance/regras", true},
        {"frontdesk/regras", "accounts/regras", true},
        {"frontdesk/regras", "patients", false},
        {"frontdesk", "inpatients", false},
        {"accounts", "frontdesk", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(recusa(QString::fromLatin1(c.de), QString::fromLatin1(c.para)).isEmpty(), c.permitido)
            << c.de << " -> " << c.para;
}

// Files of nested folders answer to their folder's rules: a nested regras/ source is a rules source.
TEST(Arquitetura, NestedRulesFoldersAreRulesFolders)
{
    struct Caso {
        const char* arquivo;
        const char* pasta;
    };
    const Caso casos[] = {
        {"consultation/regras/x.cpp", "consultation/regras"},
        {"accounts/internacao/regras/containternacao.cpp", "accounts/regras"},
        {"accounts/atendexterno/regras/laudoexterno.h", "accounts/regras"},
        {"patients/prontuario/regras/fichaprontuario.h", "patients/regras"},
        {"patients/imagens/regras/imagens.cpp", "patients/regras"},
        {"patients/documentos/regras/documentos.cpp", "patients/regras"},
        {"patients/imagens/fotopac.cpp", "patients"},
        {"accounts/internacao/emiconta.h", "accounts"},
        {"platform/db/query.h", "platform/db"},
        {"frontdesk/regras/x.h", "frontdesk/regras"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(pastade(QString::fromLatin1(c.arquivo)).toStdString(), c.pasta) << c.arquivo;
    // A nested rules source may not reach back into its folder's windows.
    EXPECT_FALSE(recusa(pastade(QStringLiteral("accounts/internacao/regras/containternacao.cpp")),
                        pastade(QStringLiteral("accounts/internacao/emiconta.h")))
                     .isEmpty());
}

// A regras/ source includes no header of Qt's widget modules, directly by module or by class name.
TEST(Arquitetura, RulesIncludeNoWidgetHeader)
{
    const QString cabecalhos = QLibraryInfo::path(QLibraryInfo::HeadersPath);
    const QStringList modulos = {QStringLiteral("QtGui"), QStringLiteral("QtWidgets"),
                                 QStringLiteral("QtPrintSupport")};
    ASSERT_TRUE(QFile::exists(cabecalhos + QStringLiteral("/QtWidgets/QWidget"))) << cabecalhos.toStdString();
    int lidas = 0;
    for (const Inclusao& i : inclusoes()) {
        if (!pastade(i.arquivo).endsWith(QLatin1String("/regras")) || !i.sistema)
            continue;
        ++lidas;
        const QString primeiro = i.alvo.section(QLatin1Char('/'), 0, 0);
        bool janela = modulos.contains(primeiro);
        for (const QString& m : modulos)
            janela =
                janela || (!i.alvo.contains(QLatin1Char('/')) && QFile::exists(cabecalhos + '/' + m + '/' + i.alvo));
        EXPECT_FALSE(janela) << i.arquivo.toStdString() << ":" << i.linha << " includes <" << i.alvo.toStdString()
                             << ">";
    }
    EXPECT_GT(lidas, 0);
}

// No rules library reaches Qt's widget modules through any library it links.
TEST(Arquitetura, RulesLibrariesLinkNoWidgetModule)
{
    const QDir dir(QStringLiteral(CLINICA_BINARY_DIR "/arquitetura"));
    const QStringList arquivos = dir.entryList({QStringLiteral("*.links")}, QDir::Files);
    ASSERT_TRUE(arquivos.contains(QStringLiteral("foundation_regras.links"))) << dir.path().toStdString();
    ASSERT_TRUE(arquivos.contains(QStringLiteral("patients_regras.links")));
    const QStringList proibidos = {QStringLiteral("Qt6::Gui"),          QStringLiteral("Qt6::Widgets"),
                                   QStringLiteral("Qt6::PrintSupport"), QStringLiteral("clinica_pch"),
                                   QStringLiteral("platform_ui"),       QStringLiteral("platform_print")};
    for (const QString& a : arquivos) {
        QFile f(dir.filePath(a));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList alcance = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_TRUE(alcance.contains(QStringLiteral("Qt6::Core"))) << a.toStdString();
        for (const QString& p : proibidos)
            EXPECT_FALSE(alcance.contains(p)) << a.toStdString() << " reaches " << p.toStdString();
    }
}

// A window's opening has one home (ui::Janela::abertura, run when the program shows it): no window
// outside platform/ reacts to a show event, which Qt also sends when a window comes back from the task
// bar, nor to an activation, which the user's return from another program also is; no window cuts a
// box's text by its own means (the box's limit binds only what the user enters); a field's exit is the
// platform's (ui::Edit::exited), never editingFinished, which Qt also sends when the user goes to
// another program; and a text box's text is set and read through ui::setPlainText and ui::plainText,
// which give back what was stored.
TEST(Arquitetura, WindowsOpenAndLimitThroughThePlatform)
{
    static const QRegularExpression proibido(QStringLiteral(
        R"(\bshowEvent\s*\(|QEvent::WindowActivate|QEvent::ActivationChange|->setMaxLength\(|\beditingFinished\b|)"
        R"((?<!doc)(->|\.)(toPlainText\(\)|setPlainText\())"));
    QStringList achados;
    QDirIterator it(kSrc, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString rel = QDir(kSrc).relativeFilePath(caminho);
        if (rel.startsWith(QLatin1String("platform/")))
            continue;
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < linhas.size(); ++i)
            if (proibido.match(linhas[i]).hasMatch())
                achados << QStringLiteral("%1:%2: %3").arg(rel).arg(i + 1).arg(linhas[i].trimmed());
    }
    EXPECT_TRUE(achados.isEmpty()) << achados.join(QLatin1Char('\n')).toStdString();
}
