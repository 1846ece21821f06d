// The special-control, A4 and client prescription layouts: which button prints which layout, the
// pages read back from PDF, the prescription window's buttons and the certificate's DUNAR A4 page.
#include "prescriptions/layoutsreceita.h"
#include "attendance/atendpac.h"
#include "attendance/registro.h"
#include "comum.h"
#include "foundation/janelas.h"
#include "foundation/parametros.h"
#include "foundation/regras/extenso.h"
#include "platform/os/settings.h"
#include "platform/print/bands.h"
#include "prescriptions/atestados.h"
#include "prescriptions/receita.h"
#include "prescriptions/receituario.h"
#include "prescriptions/registro.h"
#include "support/qtprint.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>

using namespace receita_teste;
using layoutreceita::Botao;
using layoutreceita::Escolha;
using layoutreceita::Preenchimento;
using layoutreceita::Saida;
using testing_support::child;
using testing_support::ScriptedUser;

namespace {

// One row of the choice table: what escolhe receives (button, prm49 text, installation name) and
// what it must answer. Both strings are passed through fromLatin1, so they are compared exactly as
// written, e.g. "01" and "1" are different rows.
struct CasoEscolha {
    Botao botao;
    const char* prm49;
    const char* emprazao;
    const char* classe;  // nullptr: nothing printed; "": the prescription-paper engine
    QList<int> carimbo;
    Saida saida;
};

// Short aliases so each table row fits on one line.
const Saida kLrVis = Saida::Visualizar;
const Saida kLrImp = Saida::Impressora;

// Stands in for a layout sent to the printer: keeps what it would have printed.
class Gravalayout : public Tfrmlayoutreceita {
    Q_OBJECT
public:
    using Tfrmlayoutreceita::Tfrmlayoutreceita;
    // Shared by every instance and never cleared here, so a test that uses it must empty it first
    // and read it in click order.
    static inline QList<QHash<QString, QString>> impressos;
    // Q_INVOKABLE makes the method callable by name through the meta-object system; it records and
    // reports success, and nothing reaches a printer.
    Q_INVOKABLE bool imprime()
    {
        // A copy of the layout's fields, tagged with the layout's class under the extra key
        // "classe" so the test can tell which layout each record came from.
        auto v = campos();
        v.insert(QStringLiteral("classe"), classe());
        impressos << v;
        return true;
    }
};

}  // namespace

// Table-driven check of layoutreceita::escolhe alone: no window opens and nothing is drawn.
TEST(EscolhaLayout, ButtonModelCodeAndInstallation)
{
    // Rows that differ only in prm49 text show exact matching ("01" gives Tfrmreceitaespecial1,
    // "1" gives nothing). "44" shares Tfrmreceitaespecial2 with "02" but keeps only three stamp
    // lines, and "67" maps to Tfrmreceitaespecial66. The installation name changes the answer only
    // for buttons whose rows vary it.
    const CasoEscolha casos[] = {
        {Botao::EspecialA5Atendimento, "01", "", "Tfrmreceitaespecial1", {}, kLrImp},
        {Botao::EspecialA5Atendimento, "1", "", nullptr, {}, kLrVis},
        {Botao::EspecialA5Atendimento, "02", "", "Tfrmreceitaespecial2", {0, 1, 2, 3, 4}, kLrVis},
        {Botao::EspecialA5Atendimento, "44", "", "Tfrmreceitaespecial2", {0, 1, 2}, kLrVis},
        {Botao::EspecialA5Atendimento, "14", "", "Tfrmreceitaespecial14", {0, 1, 2, 3}, kLrVis},
        {Botao::EspecialA5Atendimento, "67", "", "Tfrmreceitaespecial66", {}, kLrVis},
        {Botao::EspecialA5Atendimento, "30", "", "Tfrmreceitaespecial3", {}, kLrVis},
        {Botao::EspecialA5Atendimento, "60", "", "Tfrmreceitaespecial8", {}, kLrVis},
        {Botao::EspecialA5Atendimento, "88", "", "Tfrmreceitaespecialmqrt", {0, 1, 2, 3, 4}, kLrVis},
        {Botao::EspecialA5Atendimento, "99", "", nullptr, {}, kLrVis},
        {Botao::EspecialA4Atendimento, "02", "CLINICA", "TfrmreceitaespecialA4", {}, kLrVis},
        {Botao::EspecialA4Atendimento, "02", "MEDICAL ORBENA", "Tfrmreceitaespecialmqrt", {0, 1, 2, 3, 4}, kLrVis},
        {Botao::ReceitaA4Atendimento, "", "TORUNA", "Tfrmimpressaoreceitatoruna", {0, 1, 2, 3}, kLrVis},
        {Botao::ReceitaA4Atendimento, "", "DUNAR", "Tfrmimpressaoreceitaa4", {0, 1, 2, 3}, kLrVis},
        {Botao::ReceitaA4Atendimento, "", "ZEF", "Tfrmimpreceitapadraoa4", {0, 1, 2, 3}, kLrVis},
        {Botao::ReceitaA4Atendimento, "", "CLINICA", "", {}, kLrVis},
        {Botao::EspA5Receita, "88", "", "Tfrmreceitaespecialmqrt", {0, 1, 2, 3, 4}, kLrVis},
        {Botao::EspA5Receita, "02", "", "Tfrmreceitaespecial2", {0, 1, 2, 3, 4}, kLrImp},
        {Botao::EspA5Receita, "01", "", nullptr, {}, kLrVis},
        {Botao::EspA5Receita, "60", "", "Tfrmreceitaespecial8", {}, kLrImp},
        {Botao::EspA4Receita, "60", "", nullptr, {}, kLrVis},
        {Botao::EspA4Receita, "07", "", "Tfrmreceitaespecial7", {}, kLrImp},
        {Botao::EspA4Receita, "99", "DUNAR", "Tfrmreceitaespecialmqrt", {0, 1, 2, 3, 4}, kLrImp},
        {Botao::A4Receita, "", "CLINICA", "Tfrmreceitaa4", {0, 1, 2, 4}, kLrVis},
        {Botao::A4Receita, "", "DUNAR", "Tfrmreceitaa4dunar", {0, 1, 2, 3}, kLrImp},
        {Botao::A4Receita, "", "TORUNA", "Tfrmimpressaoreceitatoruna", {0, 1, 2, 3}, kLrVis},
        {Botao::ImprimirReceitaDunar, "", "DUNAR", "Tfrmreceitaa5dunar", {0, 1, 2, 3}, kLrImp},
        {Botao::F4Evolucao, "", "CLINICA", "Tfrmreceitaa4", {0, 1, 2, 3}, kLrVis},
        {Botao::F4Evolucao, "", "DUNAR", "Tfrmreceitaa4dunar", {0, 1, 2, 3}, kLrImp},
    };
    for (const CasoEscolha& c : casos) {
        const auto e = layoutreceita::escolhe(c.botao, QString::fromLatin1(c.prm49), QString::fromLatin1(c.emprazao));
        // Failure label: the button's enum value as an integer, then the two strings, so a failing
        // row can be found in the table.
        const std::string rotulo = std::to_string(int(c.botao)) + " " + c.prm49 + " " + c.emprazao;
        // A null class means escolhe must return no choice at all; such rows check nothing more.
        if (!c.classe) {
            EXPECT_FALSE(e.has_value()) << rotulo;
            continue;
        }
        ASSERT_TRUE(e.has_value()) << rotulo;
        EXPECT_EQ(e->classe, QString::fromLatin1(c.classe)) << rotulo;
        EXPECT_EQ(e->carimbo, c.carimbo) << rotulo;
        EXPECT_EQ(e->saida, c.saida) << rotulo;
        // The no-header flag is expected only for ZEF with a non-empty class. The ZEF row of
        // ReceitaA4Atendimento gives true; the CLINICA row with "" has c.classe[0] equal to '\0',
        // so it gives false.
        EXPECT_EQ(e->semcabecalho, QLatin1String(c.emprazao) == QLatin1String("ZEF") && c.classe[0]) << rotulo;
    }
}

// Fixture for drawing layouts. It fixes the session's clinic name, address and CRM stamp, then
// registers the prescription windows and layouts. TearDown undoes the registrations before the
// base teardown.
class Layouts : public Base {
protected:
    void SetUp() override
    {
        // Base::SetUp runs before the session is touched, so these values override whatever the
        // base leaves in the session.
        Base::SetUp();
        Sessao& s = sessao();
        s.emprazao = QStringLiteral("CLINICA SAO LUCAS");
        s.empendereco = QStringLiteral("AV. JOSE DE SOUZA CAMPOS, 1200");
        s.carimbocrm = QStringLiteral("CRM: 123456-SP CAMPINAS");
        // Emptied so the omit-date word "NAO" never carries over; with it set, layouts that honour
        // it drop the date line.
        s.rettexto.clear();
        registrajanelasreceitas();
        registralayoutsreceita();
    }
    void TearDown() override
    {
        // Unregisters the window of each layout class, so a replacement registered by a test
        // (Gravalayout below) does not reach the next test.
        for (const QString& c : layoutreceita::classes())
            desregistrajanela(c);
        // The accessor returns a reference, so this assignment resets the stored hook itself.
        visualizaatestadoa4dunar() = nullptr;
        Base::TearDown();
    }
    // Fields of the special-control forms. ed_cr_1 is padded with blanks on both sides so tests
    // can see whether a layout trims it, and rc_data is fixed text independent of the session
    // date.
    static QHash<QString, QString> especial()
    {
        return {{QStringLiteral("rc_medico"), QStringLiteral("Dr(a). ANA SOUZA")},
                {QStringLiteral("rc_paciente"), QStringLiteral("MARIA APARECIDA DOS SANTOS")},
                {QStringLiteral("rc_enderecopac"), QStringLiteral("RUA DAS FLORES 10 CENTRO CAMPINAS SP")},
                {QStringLiteral("rc_texto"), QStringLiteral("CLONAZEPAM 2MG\nTOMAR 1 COMPRIMIDO A NOITE")},
                {QStringLiteral("rc_data"), QStringLiteral("Recife 5 de marco de 2024")},
                {QStringLiteral("ed_cr_1"), QStringLiteral("  DRA. ANA SOUZA  ")},
                {QStringLiteral("ed_cr_2"), QStringLiteral("CRM 123456")}};
    }
    // The page written as PDF and read back.
    pdftest::Pdf pdf(const QString& classe, const QHash<QString, QString>& campos)
    {
        // Each class gets its own PDF file in the working folder, and a failed write reports the
        // printer's error text. The Pdf is still built on failure, so the caller's own assertions
        // then fail.
        auto r = desenhalayoutreceita(classe, campos);
        const QString arquivo = ws.dir() + QLatin1Char('/') + classe + QStringLiteral(".pdf");
        QString erro;
        EXPECT_TRUE(print::toPdf(*r, arquivo, &erro)) << erro.toStdString();
        return pdftest::Pdf(arquivo);
    }
    // Calls the dialog's exportapdf slot by name. DirectConnection runs it at once on this thread,
    // so ok holds its result on return. Only page 0's text is returned.
    static QString pdfdajanela(QDialog& j, const QString& arquivo)
    {
        bool ok = false;
        QMetaObject::invokeMethod(&j, "exportapdf", Qt::DirectConnection, Q_RETURN_ARG(bool, ok),
                                  Q_ARG(QString, arquivo));
        EXPECT_TRUE(ok);
        return pdftest::Pdf(arquivo).text(0);
    }
    // Stands in for the person at the screen: onDialog answers a dialog by its class name, and
    // messages and dialogsShown record what came up.
    ScriptedUser user;
};

// Issuer box and patient of each special-control layout, at their places within 1 mm.
TEST_F(Layouts, SpecialFormPlacesIssuerAndPatient)
{
    // The expected places are derived from each form's margins and box top in millimetres, while
    // find reports centimetres, hence the division by 10 below.
    struct Caso {
        const char* classe;
        double l, t, caixa;  // left and top margins, issuer box top (mm)
        const char* fornecedor;
    };
    const Caso casos[] = {
        {"Tfrmreceitaespecial1", 4, 10, 42.1, "IDENTIFICAÇÃO DO FORNECEDOR"},
        {"Tfrmreceitaespecial2", 4, 5, 43.1, "IDENTIFICAÇÃO FORNECEDOR"},
        {"Tfrmreceitaespecial3", 4, 10, 23.5, "IDENTIFICAÇÃO DO FORNECEDOR"},
        {"Tfrmreceitaespecial7", 4, 10, 31.8, "IDENTIFICAÇÃO DO FORNECEDOR"},
        {"Tfrmreceitaespecial8", 4, 10, 41.3, "IDENTIFICAÇÃO DO FORNECEDOR"},
        {"Tfrmreceitaespecial10", 4, 10, 29.4, "IDENTIFICAÇÃO DO FORNECEDOR"},
        {"Tfrmreceitaespecial14", 4, 5, 32.8, "IDENTIFICAÇÃO FORNECEDOR"},
        {"Tfrmreceitaespecial66", 17, 10, 34.1, "IDENTIFICAÇÃO DO FORNECEDOR"},
        {"TfrmreceitaespecialA4", 17, 10, 40.7, "IDENTIFICAÇÃO DO FORNECEDOR"},
        {"Tfrmreceitaespecialmqrt", 4, 5, 20.1, "IDENTIFICAÇÃO DO FORNECEDOR"},
    };
    for (const Caso& c : casos) {
        const QString classe = QString::fromLatin1(c.classe);
        const pdftest::Pdf p = pdf(classe, especial());
        ASSERT_EQ(p.pages(), 1) << c.classe;
        const auto medico = p.find(0, QStringLiteral("Dr(a). ANA SOUZA"));
        ASSERT_TRUE(medico) << c.classe;
        // For Tfrmreceitaespecial1 the physician's left is (4 + 2.4) / 10 = 0.64 cm. Its top is
        // (10 + 42.1 + 2.7) / 10 = 5.48 cm. The 0.1 tolerance is 1 mm.
        EXPECT_NEAR(medico->left(), (c.l + 2.4) / 10, 0.1) << c.classe;
        EXPECT_NEAR(medico->top(), (c.t + c.caixa + 2.7) / 10, 0.1) << c.classe;
        const auto paciente = p.find(0, QStringLiteral("MARIA APARECIDA DOS SANTOS"));
        ASSERT_TRUE(paciente) << c.classe;
        // The patient line sits 13 mm in and 23.9 mm below the box top: for Tfrmreceitaespecial1
        // that is 1.7 cm across and 7.6 cm down.
        EXPECT_NEAR(paciente->left(), (c.l + 13) / 10, 0.1) << c.classe;
        EXPECT_NEAR(paciente->top(), (c.t + c.caixa + 23.9) / 10, 0.1) << c.classe;
        const QString t = p.text(0);
        for (const QString& esperado :
             {QString::fromUtf8("RECEITUÁRIO CONTROLE ESPECIAL"), QString::fromUtf8("IDENTIFICAÇÃO DO COMPRADOR"),
              QString::fromUtf8(c.fornecedor), QStringLiteral("1a. via farmácia"),
              QStringLiteral("* 2a. via do paciente"), QStringLiteral("CRM: 123456-SP CAMPINAS"),
              QStringLiteral("AV. JOSE DE SOUZA CAMPOS, 1200"), QStringLiteral("CLONAZEPAM 2MG"),
              QStringLiteral("Assinatura do Farmacêutico")})
            EXPECT_TRUE(t.contains(esperado)) << c.classe << " " << esperado.toStdString() << "\n" << t.toStdString();
        // The short heading is not a substring of the long one, so this check really tells the two
        // wordings apart on layouts 2 and 14.
        if (QString::fromUtf8(c.fornecedor) == QString::fromUtf8("IDENTIFICAÇÃO FORNECEDOR"))
            EXPECT_FALSE(t.contains(QString::fromUtf8("IDENTIFICAÇÃO DO FORNECEDOR"))) << c.classe;
    }
}

// The two-copy form must print landscape, with every field in both halves and the second copy
// about 14 cm to the right of the first.
TEST_F(Layouts, TwoCopiesSideBySide)
{
    auto v = especial();
    v[QStringLiteral("ed_cr_5")] = QStringLiteral("LINHA CINCO");
    const pdftest::Pdf p = pdf(QStringLiteral("Tfrmreceitaespecialmqrt"), v);
    EXPECT_GT(p.size(0).width(), p.size(0).height());
    for (const QString& texto : {QStringLiteral("Dr(a). ANA SOUZA"), QStringLiteral("MARIA APARECIDA DOS SANTOS"),
                                 QStringLiteral("CLONAZEPAM 2MG"), QStringLiteral("CRM: 123456-SP CAMPINAS"),
                                 QStringLiteral("LINHA CINCO"), QStringLiteral("Recife 5 de marco de 2024")}) {
        // The test expects the left copy as the first match, so dx comes out positive.
        const QList<QRectF> onde = p.findAll(0, texto);
        ASSERT_EQ(onde.size(), 2) << texto.toStdString();
        const double dx = onde[1].left() - onde[0].left();
        if (texto.startsWith(QLatin1String("Recife")) || texto == QLatin1String("LINHA CINCO"))
            EXPECT_NEAR(dx, 14.2, 0.1) << texto.toStdString();
        else
            EXPECT_TRUE(dx >= 13.9 && dx <= 14.1) << texto.toStdString() << " " << dx;
    }
    // The stamp prints trimmed of its blanks in both copies.
    const QList<QRectF> carimbo = p.findAll(0, QStringLiteral("DRA. ANA SOUZA"));
    ASSERT_EQ(carimbo.size(), 2);
    // Only the first copy's centre is checked: box edge 65.4 mm plus half of 56 mm, (65.4 + 28) /
    // 10 = 9.34 cm.
    EXPECT_NEAR(carimbo[0].center().x(), (65.4 + 28) / 10, 0.1);
    // With a date given in rc_data, the blank date rule for the pharmacy is still printed.
    EXPECT_TRUE(p.text(0).contains(QStringLiteral("______/______/___________")));
}

// The client header lines of the two-copy form: DUNAR's and ORBENA's, nobody else's.
TEST_F(Layouts, TwoCopyHeaderLinesByInstallation)
{
    // Header names are read per installation from workstation settings keyed by the lower-case
    // name; the values set here are "CLIENTE DUNAR" and "CLIENTE ORBENA".
    for (const char* q : {"dunar", "orbena"})
        os::setWorkstationSetting(QStringLiteral("layoutsreceita/mqrt/%1/nome").arg(QString::fromLatin1(q)),
                                  QStringLiteral("CLIENTE %1").arg(QString::fromLatin1(q).toUpper()));
    const struct {
        const char* emprazao;
        const char* cabecalho;
    } casos[] = {{"DUNAR", "CLIENTE DUNAR"}, {"MEDICAL ORBENA", "CLIENTE ORBENA"}, {"CLINICA SAO LUCAS", nullptr}};
    for (const auto& c : casos) {
        sessao().emprazao = QString::fromLatin1(c.emprazao);
        const QString t = pdf(QStringLiteral("Tfrmreceitaespecialmqrt"), especial()).text(0);
        // Two means one header per copy.
        EXPECT_EQ(t.count(QStringLiteral("CLIENTE")), c.cabecalho ? 2 : 0) << c.emprazao;
        if (c.cabecalho)
            EXPECT_EQ(t.count(QString::fromLatin1(c.cabecalho)), 2) << c.emprazao;
    }
    // The loop above uses only non-fatal checks, so this reset is always reached and later tests
    // see empty header settings.
    for (const char* q : {"dunar", "orbena"})
        os::setWorkstationSetting(QStringLiteral("layoutsreceita/mqrt/%1/nome").arg(QString::fromLatin1(q)), QString());
}

// Which layouts leave the date off when the date box is not ticked.
TEST_F(Layouts, OmitDateFlagPerLayout)
{
    // honra tells whether the layout drops its date when the session's rettexto is "NAO".
    struct Caso {
        const char* classe;
        bool honra;
    };
    const Caso casos[] = {
        {"Tfrmreceitaespecial1", false},      {"Tfrmreceitaespecial2", false},  {"Tfrmreceitaespecial3", true},
        {"Tfrmreceitaespecial7", false},      {"Tfrmreceitaespecial8", false},  {"Tfrmreceitaespecial10", false},
        {"Tfrmreceitaespecial14", false},     {"Tfrmreceitaespecial66", false}, {"TfrmreceitaespecialA4", false},
        {"Tfrmreceitaespecialmqrt", true},    {"Tfrmreceitaa4", true},          {"Tfrmreceitaa4dunar", true},
        {"Tfrmreceitaa5dunar", true},         {"Tfrmimpressaoreceitaa4", true}, {"Tfrmimpreceitapadraoa4", true},
        {"Tfrmimpressaoreceitatoruna", true},
    };
    sessao().empcidade = QStringLiteral("Recife");
    sessao().datasis = QStringLiteral("05/03/2024");
    const QString extenso = dataextenso(QStringLiteral("05/03/2024"));
    auto v = especial();
    // The date is present in the fields in every run, so a missing date can only come from the
    // layout honouring the flag.
    v[QStringLiteral("rc_data")] = QStringLiteral("Recife ") + extenso;
    // Client layouts read rc_pac and tx rather than the special forms' keys, so both sets are
    // filled.
    v[QStringLiteral("rc_pac")] = QStringLiteral("MARIA APARECIDA DOS SANTOS");
    v[QStringLiteral("tx")] = QStringLiteral("DIPIRONA 500MG");
    // First pass with an empty word, where every layout prints the date, then with "NAO".
    for (const char* palavra : {"", "NAO"}) {
        sessao().rettexto = QString::fromLatin1(palavra);
        for (const Caso& c : casos) {
            const QString t = pdf(QString::fromLatin1(c.classe), v).text(0);
            // With "NAO", Tfrmreceitaespecial3 must omit the date while Tfrmreceitaespecial1 still
            // prints it; with "" both print it.
            const bool imprime = !(c.honra && sessao().rettexto == QLatin1String("NAO"));
            EXPECT_EQ(t.contains(extenso), imprime) << c.classe << " [" << palavra << "]";
        }
    }
}

TEST_F(Layouts, StampLabelsAreTrimmedWhereTheLayoutTrimsThem)
{
    auto v = especial();
    // Ten leading blanks: if left in, they would push the centred name off the box's middle.
    v[QStringLiteral("ed_cr_1")] = QStringLiteral("          DRA. ANA SOUZA");
    // Centred in its 56 mm: trimmed, the name stands in the middle.
    const pdftest::Pdf p = pdf(QStringLiteral("Tfrmreceitaespecial2"), v);
    const auto onde = p.find(0, QStringLiteral("DRA. ANA SOUZA"));
    ASSERT_TRUE(onde);
    // Centre of a 56 mm box starting at 85.5 mm: (85.5 + 28) / 10 = 11.35 cm.
    EXPECT_NEAR(onde->center().x(), (85.5 + 28) / 10, 0.1);
    EXPECT_NEAR(onde->top(), 15.24, 0.1);
}

TEST_F(Layouts, KeltaIssuerReplacesThePhysician)
{
    // The issuer's registration text comes from this workstation setting.
    os::setWorkstationSetting(QStringLiteral("layoutsreceita/kelta/cnpj"), QStringLiteral("CNPJ 11.222.333/0001-44"));
    // Both spellings of the installation must print the same issuer name, so the printed name does
    // not simply copy emprazao.
    for (const QString& razao : {QString::fromUtf8("Clínica Médica Kelta Saúde"), QStringLiteral("Kelta Neurologia")}) {
        sessao().emprazao = razao;
        const QString t = pdf(QStringLiteral("TfrmreceitaespecialA4"), especial()).text(0);
        EXPECT_TRUE(t.contains(QStringLiteral("CNPJ 11.222.333/0001-44"))) << razao.toStdString();
        EXPECT_TRUE(t.contains(QString::fromUtf8("Clínica Médica Kelta Saúde"))) << razao.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("Dr(a). ANA SOUZA"))) << razao.toStdString();
    }
    // Emptied again so other tests draw the A4 special form with the physician.
    os::setWorkstationSetting(QStringLiteral("layoutsreceita/kelta/cnpj"), QString());
}

// The header pictures of the working folder fill their places; without them the places stay empty.
TEST_F(Layouts, HeaderPicturesFromTheWorkingFolder)
{
    // The places are given on the sheet in centimetres; for Tfrmreceitaa4 the margins (0.4, 0.5)
    // are added to the picture's own offset.
    struct Caso {
        const char* classe;
        const char* arquivo;
        QRectF lugar;  // cm on the sheet
    };
    const Caso casos[] = {
        {"Tfrmreceitaa4", "img_receita.jpg", QRectF(0.4 + 0.63, 0.5 + 0.21, 5.0, 3.94)},
        {"TfrmreceitaespecialA4", "cabecalho.jpg", QRectF(1.7, 1.0, 17.89, 3.31)},
    };
    for (const Caso& c : casos) {
        const QString classe = QString::fromLatin1(c.classe);
        // Drawn first, before the picture file exists, so the red share of the place must stay
        // under 10%.
        EXPECT_LT(cobertura(pdf(classe, especial()), c.lugar, Qt::red), 0.1) << c.classe;
        ws.writeFile(QString::fromLatin1(c.arquivo), jpeg(Qt::red));
        // After the red JPEG is written under that name, the same place must be over 90% red.
        EXPECT_GT(cobertura(pdf(classe, especial()), c.lugar, Qt::red), 0.9) << c.classe;
    }
}

TEST_F(Layouts, ClientBodyGrowsOntoMorePages)
{
    QStringList linhas;
    // 120 lines is more than one page can hold, so the body must spill onto more pages.
    for (int i = 1; i <= 120; ++i)
        linhas << QStringLiteral("LINHA %1 DO TEXTO").arg(i);
    QHash<QString, QString> v{{QStringLiteral("tx"), linhas.join(QLatin1Char('\n'))},
                              {QStringLiteral("lb_pac"), QStringLiteral("MARIA APARECIDA DOS SANTOS")},
                              {QStringLiteral("lb_linha1"), QStringLiteral("DRA. ANA SOUZA")}};
    const pdftest::Pdf p = pdf(QStringLiteral("Tfrmimpressaoreceitatoruna"), v);
    ASSERT_GE(p.pages(), 2);
    // Pages are joined because the last line may land on any later page.
    QString tudo;
    for (int i = 0; i < p.pages(); ++i)
        tudo += p.text(i);
    EXPECT_TRUE(tudo.contains(QStringLiteral("LINHA 120 DO TEXTO")));
    // The stamp stands in every page's footer.
    for (int i = 0; i < p.pages(); ++i)
        EXPECT_TRUE(p.text(i).contains(QStringLiteral("DRA. ANA SOUZA"))) << i;
}

TEST_F(Layouts, GlassesPrescription)
{
    QHash<QString, QString> v{{QStringLiteral("rc_paciente"), QStringLiteral("MARIA APARECIDA DOS SANTOS")},
                              {QStringLiteral("odesf"), QStringLiteral("+1,50")},
                              {QStringLiteral("oeeixo"), QStringLiteral("90")},
                              {QStringLiteral("adicao"), QStringLiteral("+2,00")},
                              {QStringLiteral("obs"), QStringLiteral("MULTIFOCAIS")},
                              {QStringLiteral("rc1"), QStringLiteral("DRA. ANA SOUZA")}};
    const pdftest::Pdf p = pdf(QStringLiteral("Tfrmreceitaoftalmo1"), v);
    const QString t = p.text(0);
    for (const char* e : {"PRESCRIÇÃO DE ÓCULOS", "Esf.", "Cil.", "Eixo", "O.D.", "O.E.", "+1,50", "90", "+2,00",
                          "MULTIFOCAIS", "DRA. ANA SOUZA"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e;
    const auto esf = p.find(0, QStringLiteral("+1,50"));
    ASSERT_TRUE(esf);
    // The sphere value sits 39.7 mm right of the 4 mm margin and 72.5 + 19.8 mm below the 10 mm
    // margin: 4.37 cm and 10.23 cm.
    EXPECT_NEAR(esf->left(), (4 + 39.7) / 10, 0.1);
    EXPECT_NEAR(esf->top(), (10 + 72.5 + 19.8) / 10, 0.1);
}

// The most lines a fixed text box takes print whole inside it; one more is refused.
TEST_F(Layouts, TextThatFitsPrintsWholeInItsBox)
{
    // Builds n distinct numbered lines so the first, second and last can each be found on the
    // page.
    auto texto = [](int n) {
        QStringList l;
        for (int i = 1; i <= n; ++i)
            l << QStringLiteral("TEXTO %1 FIM").arg(i);
        return l.join(QLatin1Char('\n'));
    };
    for (const char* c : {"Tfrmreceitaespecial1", "Tfrmreceitaespecialmqrt", "Tfrmreceitaa4", "Tfrmreceitaa5dunar"}) {
        const QString classe = QString::fromLatin1(c);
        auto v = especial();
        QString excesso;
        int n = 1;
        // Tries n + 1 lines until the drawing reports overflow; n is then the largest count that
        // fit. If nothing overflows by 100, excesso stays empty and the next check fails.
        for (; n < 100; ++n) {
            v[QStringLiteral("rc_texto")] = texto(n + 1);
            desenhalayoutreceita(classe, v, &excesso);
            if (!excesso.isEmpty())
                break;
        }
        EXPECT_EQ(excesso, QStringLiteral("rc_texto")) << c;
        // Every layout in the list must hold at least ten lines.
        EXPECT_GE(n, 10) << c;
        v[QStringLiteral("rc_texto")] = texto(n);
        // excesso still names rc_texto from the loop, so the call must clear it when everything
        // fits.
        auto r = desenhalayoutreceita(classe, v, &excesso);
        EXPECT_TRUE(excesso.isEmpty()) << c;
        // Box height from the drawn band item, converted from pixels to centimetres to match the
        // PDF positions.
        const print::BandItem* memo = r->detail.find(QStringLiteral("rc_texto"));
        ASSERT_NE(memo, nullptr);
        const double altura = print::pxToCm(memo->rect.height());
        const pdftest::Pdf p = pdf(classe, v);
        const auto primeira = p.find(0, QStringLiteral("TEXTO 1 FIM"));
        const auto segunda = p.find(0, QStringLiteral("TEXTO 2 FIM"));
        const auto ultima = p.find(0, QStringLiteral("TEXTO %1 FIM").arg(n));
        ASSERT_TRUE(primeira && segunda && ultima) << c;
        // The n printed lines fill no more than the box, and it has no room for two more.
        const double passo = segunda->top() - primeira->top();
        // The span of n lines plus one pitch must fit the box, with 0.2 mm of slack. For example,
        // with a 0.5 cm pitch and a 5.0 cm box, ten lines give 4.5 + 0.5 = 5.0, which fits.
        EXPECT_LE(ultima->top() - primeira->top() + passo, altura + 0.02) << c;
        // The same ten lines with room for two more would need 4.5 + 1.5 = 6.0, which is over 5.0,
        // so the box is not oversized.
        EXPECT_GT(ultima->top() - primeira->top() + 3 * passo, altura) << c;
    }
}

TEST(BandasReceita, FitsBoxCountsWrappedLines)
{
    const QFont f = print::font(QStringLiteral("Arial"), 10);
    const QRectF caixa(0, 0, 200, 55);  // about three lines of 10 points
    // Trailing empty lines do not count: three lines plus blanks still fit where four lines do
    // not.
    EXPECT_TRUE(print::fitsBox(QStringLiteral("A\nB\nC\n\n\n"), f, caixa));
    EXPECT_FALSE(print::fitsBox(QStringLiteral("A\nB\nC\nD"), f, caixa));
    // Forty words wrap well past three lines in the 200-wide box, while four words fit.
    EXPECT_FALSE(print::fitsBox(QStringLiteral("PALAVRA ").repeated(40), f, caixa));
    EXPECT_TRUE(print::fitsBox(QStringLiteral("PALAVRA ").repeated(4), f, caixa));
}

// ---- The prescription window's buttons ----

class BotoesReceita : public Layouts {
protected:
    // Opens and shows a prescription window with name, physician, address, a five-line stamp and a
    // two-line memo. The window reads the session when it is built, so tests change the session
    // before calling this.
    std::unique_ptr<Tfrmreceita> abre()
    {
        auto j = std::make_unique<Tfrmreceita>();
        j->show();
        child<QLineEdit>(*j, QStringLiteral("ed_nome"))->setText(QStringLiteral("MARIA APARECIDA DOS SANTOS"));
        child<QLineEdit>(*j, QStringLiteral("ed_medico"))->setText(QStringLiteral("Dr(a). ANA SOUZA"));
        child<QLineEdit>(*j, QStringLiteral("ed_endereco"))->setText(QStringLiteral("RUA DAS FLORES 10"));
        child<QPlainTextEdit>(*j, QStringLiteral("ed_carimbo"))
            ->setPlainText(QStringLiteral("LINHA 1\nLINHA 2\nLINHA 3\nLINHA 4\nLINHA 5"));
        child<QTextEdit>(*j, QStringLiteral("memo"))->setPlainText(QStringLiteral("CLONAZEPAM 2MG\nUSO NOTURNO"));
        return j;
    }
    // The ASSERT ends only this helper on a disabled button; the calling test carries on, with the
    // failure recorded.
    void clica(QDialog& j, const char* botao)
    {
        auto* b = child<QPushButton>(j, QString::fromLatin1(botao));
        ASSERT_TRUE(b->isEnabled()) << botao;
        b->click();
    }
};

TEST_F(BotoesReceita, ButtonsLightWithTheLayouts)
{
    auto j = abre();
    for (const char* b : {"BitBtn6", "BitBtn7", "BitBtn14"})
        EXPECT_TRUE(child<QPushButton>(*j, QString::fromLatin1(b))->isEnabled()) << b;
    // A second window is opened after the change of installation, so its DUNAR print button is
    // checked on a window built under DUNAR.
    sessao().emprazao = QStringLiteral("DUNAR");
    auto d = abre();
    EXPECT_TRUE(child<QPushButton>(*d, QStringLiteral("btimprimir"))->isEnabled());
}

TEST_F(BotoesReceita, EspA5PreviewsTheTwoCopyForm)
{
    // With prm49 "88", the button's choice is the two-copy form in preview.
    sessao().prm49 = QStringLiteral("88");
    auto j = abre();
    // Unticking the date box must set the session's rettexto to "NAO", which the two-copy form
    // honours.
    child<QCheckBox>(*j, QStringLiteral("op_dt"))->setChecked(false);
    QString t;
    user.onDialog[QStringLiteral("Tfrmreceitaespecialmqrt")] = [&](QDialog& d) {
        t = pdfdajanela(d, ws.dir() + QStringLiteral("/mqrt.pdf"));
        return int(QDialog::Accepted);
    };
    clica(*j, "BitBtn6");
    EXPECT_EQ(sessao().rettexto, QStringLiteral("NAO"));
    EXPECT_EQ(t.count(QStringLiteral("CLONAZEPAM 2MG")), 2);
    EXPECT_EQ(t.count(QStringLiteral("LINHA 5")), 2);
    EXPECT_FALSE(t.contains(dataextenso(sessao().datasis)));
}

TEST_F(BotoesReceita, PrinterRowsTellTheUserWithoutPrinter)
{
    // Only meaningful without a printer, where each printed choice must end in the no-printer
    // message.
    if (print::hasPrinter())
        GTEST_SKIP() << "this machine has a printer";
    struct Caso {
        const char* prm49;
        const char* botao;
        bool imprime;
    };
    // Rows sent to the printer expect the message. "60" on BitBtn14 and "99" on BitBtn6 print
    // nothing, so they expect silence.
    const Caso casos[] = {{"02", "BitBtn6", true},
                          {"60", "BitBtn6", true},
                          {"60", "BitBtn14", false},
                          {"07", "BitBtn14", true},
                          {"99", "BitBtn6", false}};
    for (const Caso& c : casos) {
        sessao().prm49 = QString::fromLatin1(c.prm49);
        user.messages.clear();
        user.dialogsShown.clear();
        auto j = abre();
        clica(*j, c.botao);
        // Exactly one message for a printing row and none otherwise; messages are cleared per row,
        // so none carries over.
        EXPECT_EQ(user.messages, c.imprime ? QStringList{print::noPrinterMessage()} : QStringList())
            << c.prm49 << " " << c.botao;
        // Output meant for the printer never opens a preview, even when it fails.
        EXPECT_TRUE(user.dialogsShown.isEmpty()) << c.prm49 << " " << c.botao;
    }
}

// "A4" prints stamp lines 1, 2, 3 and 5; TORUNA puts the template title in the patient's place.
TEST_F(BotoesReceita, A4StampAndTemplateTitle)
{
    auto j = abre();
    child<QLineEdit>(*j, QStringLiteral("ed_titulo"))->setText(QStringLiteral("RECEITA DE USO CONTINUO"));
    QString t;
    user.onDialog[QStringLiteral("Tfrmreceitaa4")] = [&](QDialog& d) {
        t = pdfdajanela(d, ws.dir() + QStringLiteral("/a4.pdf"));
        return int(QDialog::Accepted);
    };
    clica(*j, "BitBtn7");
    for (const char* l : {"LINHA 1", "LINHA 2", "LINHA 3", "LINHA 5", "MARIA APARECIDA DOS SANTOS", "RECEITUÁRIO"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(l))) << l;
    EXPECT_FALSE(t.contains(QStringLiteral("LINHA 4")));
    // At the default installation the typed title is ignored and the patient's name is printed.
    EXPECT_FALSE(t.contains(QStringLiteral("RECEITA DE USO CONTINUO")));

    // The same window is clicked again after the change, so the installation is read when the
    // button is pressed.
    sessao().emprazao = QStringLiteral("TORUNA");
    user.onDialog[QStringLiteral("Tfrmimpressaoreceitatoruna")] = [&](QDialog& d) {
        t = pdfdajanela(d, ws.dir() + QStringLiteral("/toruna.pdf"));
        return int(QDialog::Accepted);
    };
    clica(*j, "BitBtn7");
    EXPECT_TRUE(t.contains(QStringLiteral("RECEITA DE USO CONTINUO")));
    EXPECT_FALSE(t.contains(QStringLiteral("MARIA APARECIDA DOS SANTOS")));
    EXPECT_FALSE(t.contains(QStringLiteral("Sr(a).")));
    EXPECT_TRUE(t.contains(QStringLiteral("LINHA 4")));
    EXPECT_FALSE(t.contains(QStringLiteral("LINHA 5")));
}

TEST_F(BotoesReceita, OverLongTextIsRefusedAndKept)
{
    sessao().prm49 = QStringLiteral("88");
    auto j = abre();
    QStringList linhas;
    for (int i = 1; i <= 40; ++i)
        linhas << QStringLiteral("CLONAZEPAM 2MG LINHA %1").arg(i);
    auto* memo = child<QTextEdit>(*j, QStringLiteral("memo"));
    memo->setPlainText(linhas.join(QLatin1Char('\n')));
    // Starts true, so false afterwards shows the export itself answered false.
    bool exportou = true;
    user.onDialog[QStringLiteral("Tfrmreceitaespecialmqrt")] = [&](QDialog& d) {
        QMetaObject::invokeMethod(&d, "exportapdf", Qt::DirectConnection, Q_RETURN_ARG(bool, exportou),
                                  Q_ARG(QString, ws.dir() + QStringLiteral("/longo.pdf")));
        return int(QDialog::Accepted);
    };
    clica(*j, "BitBtn6");
    EXPECT_FALSE(exportou);
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages[0].contains(QStringLiteral("não cabe")));
    // No partial PDF is left behind after the refusal.
    EXPECT_FALSE(QFile::exists(ws.dir() + QStringLiteral("/longo.pdf")));
    // The memo text is kept as typed, so the user can shorten it.
    EXPECT_EQ(memo->toPlainText(), linhas.join(QLatin1Char('\n')));
}

// The desk's "Receituário" hands the visit to the prescription window, whose "A4" previews the A4
// layout and "Esp  A5" sends the demo's model "02" to the printer.
TEST_F(BotoesReceita, RoadFromTheDesk)
{
    // Loads the stored parameters, which must give prm49 "02" for the rest of the test to hold.
    ASSERT_TRUE(carregaparametros(false));
    ASSERT_EQ(sessao().prm49, QStringLiteral("02"));
    // The desk lists today's visits.
    sessao().datasis = DM().dataservidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    registrajanelasatendimento();
    QString a4;
    user.onDialog[QStringLiteral("Tfrmreceitaa4")] = [&](QDialog& d) {
        a4 = pdfdajanela(d, ws.dir() + QStringLiteral("/percurso.pdf"));
        return int(QDialog::Accepted);
    };
    QString medico;
    // Inside the prescription window: A4 preview, then the special A5 form, then BitBtn4; the
    // dialog's own result is handed back.
    user.onDialog[QStringLiteral("frmreceita")] = [&](QDialog& j) {
        medico = child<QLineEdit>(j, QStringLiteral("ed_medico"))->text();
        child<QTextEdit>(j, QStringLiteral("memo"))->setPlainText(QStringLiteral("CLONAZEPAM 2MG\nUSO NOTURNO"));
        clica(j, "BitBtn7");
        clica(j, "BitBtn6");
        clica(j, "BitBtn4");
        return j.result();
    };
    Tfrmatendpaciente3 d;
    d.show();
    auto* grade = child<QTableWidget>(d, QStringLiteral("pesq_cons"));
    int linha = -1;
    // Finds the waiting-list row whose record is 3; if several match, the last one is kept.
    for (int i = 0; i < grade->rowCount(); ++i)
        if (d.linhaespera(i).value(QStringLiteral("hp_registro")).toInt() == 3)
            linha = i;
    ASSERT_GE(linha, 0);
    // Selecting a cell makes that visit the current one before the desk's prescription button is
    // pressed.
    grade->setCurrentCell(linha, 1);
    child<QPushButton>(d, QStringLiteral("btreceituario"))->click();
    ASSERT_TRUE(user.dialogsShown.contains(QStringLiteral("Tfrmreceitaa4")));
    ASSERT_TRUE(medico.startsWith(QStringLiteral("Dr(a). ")));
    ASSERT_FALSE(sessao().carimbocrm.isEmpty());
    for (const QString& e : {medico, QStringLiteral("ANA BEATRIZ OLIVEIRA LIMA"), QStringLiteral("CLONAZEPAM 2MG"),
                             sessao().carimbocrm, linhadatareceita()})
        EXPECT_TRUE(a4.contains(e)) << e.toStdString() << "\n" << a4.toStdString();
    // The special A5 form goes to the printer, so without one the user must have been told.
    if (!print::hasPrinter())
        EXPECT_TRUE(user.messages.contains(print::noPrinterMessage()));
    // Its output went to the printer, so no preview dialog of that class may appear.
    EXPECT_FALSE(user.dialogsShown.contains(QStringLiteral("Tfrmreceitaespecial2")));
}

// DUNAR prints its own layouts: A5 from "&Imprimir ", A4 with the template title from "A4".
TEST_F(BotoesReceita, DunarPrintsItsOwnLayouts)
{
    for (const char* c : {"Tfrmreceitaa5dunar", "Tfrmreceitaa4dunar", "Tfrmreceitaespecialmqrt"}) {
        const QString classe = QString::fromLatin1(c);
        // Each factory captures its class name by value, so every Gravalayout knows which layout
        // it replaces.
        registrajanela(classe, [classe] { return std::make_unique<Gravalayout>(classe); });
    }
    Gravalayout::impressos.clear();
    sessao().emprazao = QStringLiteral("DUNAR");
    // With DUNAR and prm49 "99", all three buttons choose printer output, so each click lands in
    // Gravalayout::imprime instead of a dialog.
    sessao().prm49 = QStringLiteral("99");
    auto j = abre();
    child<QLineEdit>(*j, QStringLiteral("ed_titulo"))->setText(QStringLiteral("RECEITA DE USO CONTINUO"));
    clica(*j, "btimprimir");
    clica(*j, "BitBtn7");
    clica(*j, "BitBtn14");
    EXPECT_TRUE(user.dialogsShown.isEmpty());
    // Records follow click order: A5, then A4, then the special form.
    ASSERT_EQ(Gravalayout::impressos.size(), 3);
    const auto& a5 = Gravalayout::impressos[0];
    EXPECT_EQ(a5.value(QStringLiteral("classe")), QStringLiteral("Tfrmreceitaa5dunar"));
    EXPECT_EQ(a5.value(QStringLiteral("rc_pac")), QStringLiteral("MARIA APARECIDA DOS SANTOS"));
    // The A5 layout labels the patient "Nome"; on A4 the template title takes the patient's place
    // and the label is empty.
    EXPECT_EQ(a5.value(QStringLiteral("lb_rotulopac")), QStringLiteral("Nome"));
    // Stamp keys differ in case between layouts ("ED_CR_4" here, "ed_cr_5" below), and QHash keys
    // are case-sensitive.
    EXPECT_EQ(a5.value(QStringLiteral("ED_CR_4")), QStringLiteral("LINHA 4"));
    EXPECT_EQ(a5.value(QStringLiteral("rc_texto")), QStringLiteral("CLONAZEPAM 2MG\nUSO NOTURNO"));
    // The date field is the session city, one space, then the written-out date.
    EXPECT_EQ(a5.value(QStringLiteral("rc_data")),
              sessao().empcidade + QLatin1Char(' ') + dataextenso(sessao().datasis));
    const auto& a4 = Gravalayout::impressos[1];
    EXPECT_EQ(a4.value(QStringLiteral("classe")), QStringLiteral("Tfrmreceitaa4dunar"));
    EXPECT_EQ(a4.value(QStringLiteral("rc_pac")), QStringLiteral("RECEITA DE USO CONTINUO"));
    EXPECT_TRUE(a4.value(QStringLiteral("lb_rotulopac")).isEmpty());
    EXPECT_EQ(a4.value(QStringLiteral("ED_CR_4")), QStringLiteral("LINHA 4"));
    const auto& esp = Gravalayout::impressos[2];
    EXPECT_EQ(esp.value(QStringLiteral("classe")), QStringLiteral("Tfrmreceitaespecialmqrt"));
    EXPECT_EQ(esp.value(QStringLiteral("rc_medico")), QStringLiteral("Dr(a). ANA SOUZA"));
    EXPECT_EQ(esp.value(QStringLiteral("rc_enderecopac")), QStringLiteral("RUA DAS FLORES 10"));
    EXPECT_EQ(esp.value(QStringLiteral("ed_cr_5")), QStringLiteral("LINHA 5"));
}

// ---- The editors' buttons ----

// "Especial A5" of the attendance editor with model "02": the two-copy-free form, previewed, stamp 5.
TEST_F(Layouts, EditorSpecialA5Previews)
{
    // Model "02" gives Tfrmreceitaespecial2 in preview with all five stamp lines.
    sessao().prm49 = QStringLiteral("02");
    Dadoslayout d;
    d.medico = QStringLiteral("ANA SOUZA");
    d.paciente = QStringLiteral("MARIA APARECIDA DOS SANTOS");
    d.texto = QStringLiteral("CLONAZEPAM 2MG");
    d.data = linhadatareceita();
    d.carimbo = QStringLiteral("L1\nL2\nL3\nL4\nL5");
    QString t;
    user.onDialog[QStringLiteral("Tfrmreceitaespecial2")] = [&](QDialog& j) {
        t = pdfdajanela(j, ws.dir() + QStringLiteral("/esp2.pdf"));
        return int(QDialog::Accepted);
    };
    // True when a layout was chosen and shown.
    EXPECT_TRUE(imprimelayoutreceita(Botao::EspecialA5Atendimento, d, nullptr));
    for (const char* e : {"ANA SOUZA", "MARIA APARECIDA DOS SANTOS", "CLONAZEPAM 2MG", "L1", "L5"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(e))) << e;
    EXPECT_TRUE(t.contains(linhadatareceita()));
    // "2" does not match "02", so nothing is chosen: the call returns false and opens no dialog.
    sessao().prm49 = QStringLiteral("2");
    user.dialogsShown.clear();
    EXPECT_FALSE(imprimelayoutreceita(Botao::EspecialA5Atendimento, d, nullptr));
    EXPECT_TRUE(user.dialogsShown.isEmpty());
}

// "Imp.Receita A4": TORUNA and ZEF have their layouts (ZEF without its client lines); elsewhere the
// prescription paper on A4.
TEST_F(Layouts, EditorReceitaA4ByInstallation)
{
    // The ZEF layout's client name comes from this setting; it is set so its absence below shows
    // the no-header flag at work.
    os::setWorkstationSetting(QStringLiteral("layoutsreceita/Tfrmimpreceitapadraoa4/nome"),
                              QStringLiteral("CLINICA ZEF"));
    Dadoslayout d;
    d.paciente = QStringLiteral("MARIA APARECIDA DOS SANTOS");
    d.texto = QStringLiteral("HEMOGRAMA COMPLETO");
    d.carimbo = QStringLiteral("DRA. ANA SOUZA");
    Receitaimpressa r;
    r.copia = Copiareceita::Atendimento;
    r.paciente = d.paciente;
    r.texto = d.texto;
    r.carimbo = d.carimbo;
    QString t;
    auto le = [&](const char* classe) {
        // classe is copied into the inner handler because it outlives this call to le; t is shared
        // by reference.
        user.onDialog[QString::fromLatin1(classe)] = [&, classe](QDialog& j) {
            t = pdfdajanela(j, ws.dir() + QLatin1Char('/') + QString::fromLatin1(classe) + QStringLiteral(".pdf"));
            return int(QDialog::Accepted);
        };
    };
    sessao().emprazao = QStringLiteral("ZEF");
    le("Tfrmimpreceitapadraoa4");
    // At ZEF the editor's A4 print opens Tfrmimpreceitapadraoa4 and drops its client lines.
    imprimereceitaa4atendimento(d, r, nullptr);
    EXPECT_TRUE(t.contains(QStringLiteral("HEMOGRAMA COMPLETO")));
    EXPECT_TRUE(t.contains(QStringLiteral("DRA. ANA SOUZA")));
    EXPECT_FALSE(t.contains(QStringLiteral("CLINICA ZEF")));

    sessao().emprazao = QStringLiteral("CLINICA SAO LUCAS");
    const QString arquivo = ws.dir() + QStringLiteral("/papel.pdf");
    // At other installations the prescription-paper engine prints instead; output is routed to
    // this file through the print options dialog.
    paraarquivo(user, arquivo);
    imprimereceitaa4atendimento(d, r, nullptr);
    EXPECT_TRUE(user.dialogsShown.contains(QStringLiteral("printOptions")));
    // That engine leaves the session's papel empty afterwards.
    EXPECT_TRUE(sessao().papel.isEmpty());
    const pdftest::Pdf p(arquivo);
    // 21.0 cm is the width of an A4 sheet.
    EXPECT_NEAR(p.size(0).width(), 21.0, 0.1);
    EXPECT_TRUE(p.text(0).contains(QStringLiteral("HEMOGRAMA COMPLETO")));
    os::setWorkstationSetting(QStringLiteral("layoutsreceita/Tfrmimpreceitapadraoa4/nome"), QString());
}

// ---- The certificate window at DUNAR with A4 paper ----

TEST_F(Layouts, DunarCertificateReachesItsA4Layout)
{
    Sessao& s = sessao();
    s.emprazao = QStringLiteral("DUNAR");
    s.empcidade = QStringLiteral("Recife");
    s.datasis = QStringLiteral("05/03/2024");
    // The certificate window is built by class name; its fields are filled before it is shown.
    auto j = criajanela(QStringLiteral("Tfrmatestados"));
    definetexto(*j, QStringLiteral("ed_mat"), QStringLiteral("000001"));
    definetexto(*j, QStringLiteral("ed_pc"), QStringLiteral("MARIA APARECIDA DOS SANTOS"));
    definetexto(*j, QStringLiteral("ed_carimbo"), QStringLiteral("L1\nL2\nL3\nL4\nL5"));
    j->show();
    child<QRadioButton>(*j, QStringLiteral("op_1"))->click();
    child<QLineEdit>(*j, QStringLiteral("ed_dias"))->setText(QStringLiteral("3"));
    // The A4 box routes DUNAR's certificate to the Tfrmreceitaa4dunar layout, answered below in
    // preview.
    child<QCheckBox>(*j, QStringLiteral("op_a4"))->setChecked(true);
    QString t;
    user.onDialog[QStringLiteral("Tfrmreceitaa4dunar")] = [&](QDialog& d) {
        t = pdfdajanela(d, ws.dir() + QStringLiteral("/atestado.pdf"));
        return int(QDialog::Accepted);
    };
    child<QPushButton>(*j, QStringLiteral("btt"))->click();
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    // The certificate window stays open after printing.
    EXPECT_TRUE(j->isVisible());
    for (const QString& e : {QStringLiteral("MARIA APARECIDA DOS SANTOS"), QStringLiteral("L1"), QStringLiteral("L5"),
                             QStringLiteral("Recife ") + dataextenso(s.datasis)})
        EXPECT_TRUE(t.contains(e)) << e.toStdString() << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("L4")));
}

#include "layoutsreceita_test.moc"
