// The desks hand a visit to the professional's consultation editor. Stand-in editors are registered
// under the editors' class names: dialogs holding every control the desks fill, so each value can be
// read back as the editor would find it when shown. Demo data: physician 0001 (editor "4"), visits 3
// to 8 waiting today, 1 and 2 attended.
#include "attendance/atendpac.h"
#include "attendance/registro.h"
#include "comum.h"
#include "consultation/registro.h"
#include "foundation/janelas.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTextEdit>

using namespace atendimento_teste;
using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

namespace {

// The day format of the session's datasis and of the date texts the desks hand over.
const QString kFormato = QStringLiteral("dd/MM/yyyy");

const char* const kRotulos[] = {"lb_reg",   "lb_mat",     "lb_data", "lb_hora", "lb_conv",
                                "lb_email", "lb_nomepac", "lb_nome", "lb_rg",   "LB_CNPJCONV"};
const char* const kCampos[] = {"ed_cdatend",  "ed_nome",    "ed_nomemedico",
                               "ed_medico",   "ed_carimbo", "ed_dt",
                               "ed_end",      "ed_end1",    "ed_bairro",
                               "ed_cidade",   "ed_cdd",     "ed_uf",
                               "ed_cep",      "ed_conjuge", "ed_dtnas",
                               "ed_loctrab",  "ed_sexo",    "ed_nat",
                               "ed_matconv",  "ed_cpf",     "ed_resp",
                               "ed_ecivil",   "ed_celular", "ed_ident",
                               "ed_cor",      "ed_pai",     "ed_mae",
                               "ed_email",    "ed_fone",    "ed_fone1",
                               "ed_prof",     "ed_prof1",   "ed_codbarra",
                               "ed_ultcon",   "ed_ultint",  "cans1",
                               "c1",          "c2",         "c3",
                               "c4",          "c5",         "c6",
                               "c7",          "c8",         "c9",
                               "asonasc",     "asoRG",      "ed_mat",
                               "ed_descricao"};
const char* const kMemos[] = {
    "ed_hfam", "ed_antecedente", "ed_aparelho", "ed_cirurgias", "ed_obspac", "ev1",    "ev2",    "rc2",  "ex2",
    "mm_qp",   "mm_hd",          "mm_antfam",   "mm_antpes",    "mm_exg",    "mm_exl", "mm_exc", "mm_dt"};

// A stand-in editor; counts the live ones so a test sees that every editor was freed.
class EditorFalso : public QDialog {
public:
    // Goes up in the constructor and down in the destructor. TearDown expects it back at zero, so
    // each editor a desk creates must be freed.
    static inline int vivos = 0;
    explicit EditorFalso(const QString& nome)
    {
        ++vivos;
        setObjectName(nome);
        // Every control has the dialog as parent, so it is freed with the editor and can be found
        // by its object name.
        for (const char* n : kRotulos)
            (new QLabel(this))->setObjectName(QString::fromLatin1(n));
        for (const char* n : kCampos)
            (new QLineEdit(this))->setObjectName(QString::fromLatin1(n));
        for (const char* n : kMemos)
            (new QTextEdit(this))->setObjectName(QString::fromLatin1(n));
        (new QPushButton(QStringLiteral("Gravar"), this))->setObjectName(QStringLiteral("btgravar"));
        (new QGroupBox(QStringLiteral("Evoluções"), this))->setObjectName(QStringLiteral("gpp"));
        (new QGroupBox(QStringLiteral("Atalhos"), this))->setObjectName(QStringLiteral("tb_1"));
    }
    ~EditorFalso() override { --vivos; }
};

// What an editor held when it was shown.
struct Visto {
    QString janela;
    // Texts of labels, one-line fields and memos, keyed by object name.
    QMap<QString, QString> textos;
    QSet<QString> somenteleitura;
    QSet<QString> ocultos;
    bool gravar = true;
    // Point size of each memo's font.
    QMap<QString, int> fonte;
    // A name that was never filled reads as an empty string, the same as a control the desk left
    // untouched.
    QString operator[](const char* c) const { return textos.value(QString::fromLatin1(c)); }
};

Visto ve(QDialog& d)
{
    Visto v;
    v.janela = d.objectName();
    for (QLabel* l : d.findChildren<QLabel*>())
        v.textos[l->objectName()] = l->text();
    for (QLineEdit* e : d.findChildren<QLineEdit*>()) {
        v.textos[e->objectName()] = e->text();
        if (e->isReadOnly())
            v.somenteleitura << e->objectName();
    }
    for (QTextEdit* t : d.findChildren<QTextEdit*>()) {
        v.textos[t->objectName()] = t->toPlainText();
        v.fonte[t->objectName()] = t->font().pointSize();
        if (t->isReadOnly())
            v.somenteleitura << t->objectName();
    }
    // isHidden reports only an explicit hide, so the check does not depend on whether the scripted
    // dialog is really on screen.
    for (const char* g : {"gpp", "tb_1"})
        if (QWidget* w = d.findChild<QWidget*>(QString::fromLatin1(g)); w && w->isHidden())
            v.ocultos << w->objectName();
    v.gravar = d.findChild<QPushButton*>(QStringLiteral("btgravar"))->isEnabled();
    return v;
}

const std::pair<const char*, const char*> kEditores[] = {
    {"Tfrmeditaconsulta3", "frmeditaconsulta3"},
    {"Tfrmeditaconsulta", "frmeditaconsulta"},
    {"Tfrmeditaconsultaof", "frmeditaconsultaof"},
    {"Tfrmeditaconsulta4", "frmeditaconsulta4"},
};

// The desk's day as a date. It is invalid if datasis is not in kFormato.
QDate diasistema() { return QDate::fromString(sessao().datasis, kFormato); }

}  // namespace

class HandOver : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelasatendimento();
        registrajanelasconsulta();
        for (const auto& [classe, nome] : kEditores) {
            const QString n = QString::fromLatin1(nome);
            registrajanela(QString::fromLatin1(classe), [n] { return std::make_unique<EditorFalso>(n); });
            // Captures this because vistos and aoabrir belong to the fixture and are set per test.
            user.onDialog[n] = [this](QDialog& d) {
                vistos.push_back(ve(d));
                if (aoabrir)
                    aoabrir(d);
                return int(QDialog::Rejected);
            };
        }
        entracomomedico();
    }
    void TearDown() override
    {
        for (const auto& [classe, nome] : kEditores)
            desregistrajanela(QString::fromLatin1(classe));
        EXPECT_EQ(EditorFalso::vivos, 0) << "an editor was not freed";
        TDM::destroi();
    }
    template <typename D = Tfrmatendpaciente3>
    std::unique_ptr<D> abre()
    {
        auto d = std::make_unique<D>();
        d->show();
        return d;
    }
    // The row that shows a register in the waiting list, or in the attended list when espera is
    // false, or -1 when it is not listed.
    static int linha(const QTableWidget* t, const Tfrmatendpacientebase& d, int registro, bool espera = true)
    {
        for (int i = 0; i < t->rowCount(); ++i)
            if ((espera ? d.linhaespera(i) : d.linhaatendida(i)).value(QStringLiteral("hp_registro")).toInt() ==
                registro)
                return i;
        return -1;
    }
    // Makes a visit of the waiting list current and presses "&Atender".
    void atende(Tfrmatendpacientebase& d, int registro)
    {
        controle<QTableWidget>(d, "pesq_cons")
            ->setCurrentCell(linha(controle<QTableWidget>(d, "pesq_cons"), d, registro), 1);
        controle<QPushButton>(d, "btatender")->click();
    }
    // Makes a visit of the attended list current and double-clicks it through the handler.
    void reabre(Tfrmatendpacientebase& d, int registro)
    {
        controle<QTableWidget>(d, "pesq_atend")
            ->setCurrentCell(linha(controle<QTableWidget>(d, "pesq_atend"), d, registro, false), 1);
        d.grid_atendDblClick();
    }
    QList<int> espera(const Tfrmatendpacientebase& d)
    {
        QList<int> r;
        for (int i = 0; i < controle<QTableWidget>(d, "pesq_cons")->rowCount(); ++i)
            r << d.linhaespera(i).value(QStringLiteral("hp_registro")).toInt();
        return r;
    }
    // Patient 000005 (urgency visit 4 on insurer 04) with every field the editors show.
    void completapaciente5(const QDate& nascimento)
    {
        executa(QStringLiteral(
                    "update cdpac set pc_dtnas = :n, pc_email = 'fran@exemplo.com.br', pc_conjuge = 'JOAO RIBEIRO', "
                    "pc_loctrab = 'EM CASA', pc_codbarra = 'ZX01', pc_matconv = 'M5501', pc_resp = 'FILHA', "
                    "pc_celular = '(19)98888-1111', pc_hfam = 'HF', pc_antecedente = 'AN', pc_aparelho = 'AP', "
                    "pc_cirurgias = 'CI', pc_obspac = '' where pc_mat = '000005'"),
                {{QStringLiteral("n"), nascimento}});
        // Insurer 04's ANS code and tax number, which editor "4" reads into cans1 and desk 3 into
        // LB_CNPJCONV.
        executa(
            QStringLiteral("update cdconv set cv_ans = '999001', cv_cnpj = '11222333000181' where cv_codigo = '04'"));
    }
    TestWorkspace ws;
    ScriptedUser user;
    std::vector<Visto> vistos;
    std::function<void(QDialog&)> aoabrir;
};

TEST_F(HandOver, FillsEveryControlOfEachEditor)
{
    // Four years and three months old at the desk's day.
    const QDate nascimento = QDate(diasistema().year() - 4, diasistema().month(), 1).addMonths(-3);
    completapaciente5(nascimento);
    const QString nasc = nascimento.toString(kFormato);
    const QString dia = diasistema().toString(kFormato);
    // Control, then the text each editor receives ("3", "1", "2", "4"); nullptr: left untouched.
    struct Caso {
        const char* controle;
        const char* e3;
        const char* e1;
        const char* e2;
        const char* e4;
    };
    // "@dia" and "@nasc" stand for the desk's day and the birth date. nullptr means the control
    // must stay empty.
    const Caso casos[] = {
        {"lb_reg", "4", "4", "4", "4"},
        {"lb_mat", "000005", "000005", "000005", "000005"},
        {"lb_data", "@dia", "@dia", "@dia", nullptr},
        {"lb_hora", "09:30", "09:30", "09:30", nullptr},
        {"ed_cdatend", "000001", "000001", nullptr, nullptr},
        {"lb_conv", "SUS", "SUS", "SUS", "SUS"},
        {"lb_email", "fran@exemplo.com.br", nullptr, nullptr, "fran@exemplo.com.br"},
        {"lb_nomepac", "FRANCISCA DE SOUZA RIBEIRO", "FRANCISCA DE SOUZA RIBEIRO", nullptr,
         "FRANCISCA DE SOUZA RIBEIRO"},
        {"ed_nome", nullptr, nullptr, "FRANCISCA DE SOUZA RIBEIRO", nullptr},
        {"ed_nomemedico", "ANA SOUZA", "ANA SOUZA", "ANA SOUZA", "ANA SOUZA"},
        {"ed_medico", nullptr, nullptr, "0001", "0001"},
        {"ed_dt", nullptr, nullptr, nullptr, "@dia"},
        {"ed_end", "RUA DAS PALMEIRAS, 12", "RUA DAS PALMEIRAS, 12", "RUA DAS PALMEIRAS, 12",
         "End. RUA DAS PALMEIRAS, 12 Bairro JARDIM NOVA EUROPA Cid. CAMPINAS UF SP CEP 13040001"},
        {"ed_end1", nullptr, nullptr, nullptr, "RUA DAS PALMEIRAS, 12"},
        {"ed_bairro", "JARDIM NOVA EUROPA", "JARDIM NOVA EUROPA", "JARDIM NOVA EUROPA", "JARDIM NOVA EUROPA"},
        {"ed_cidade", "CAMPINAS", "CAMPINAS", "CAMPINAS", "CAMPINAS"},
        {"ed_cdd", nullptr, nullptr, nullptr, "CAMPINAS"},
        {"ed_uf", "SP", "SP", "SP", "SP"},
        {"ed_cep", "13040001", "13040001", "13040001", "13040001"},
        {"ed_conjuge", "JOAO RIBEIRO", "JOAO RIBEIRO", nullptr, "JOAO RIBEIRO"},
        {"ed_dtnas", "@nasc", "@nasc", "@nasc", "@nasc"},
        {"ed_loctrab", "EM CASA", "EM CASA", "EM CASA", "EM CASA"},
        {"ed_sexo", "F", "F", "F", "F"},
        {"ed_nat", "CE", "CE", "CE", "CE"},
        {"ed_matconv", "M5501", "M5501", "M5501", "M5501"},
        {"ed_cpf", "61728394031", "61728394031", "61728394031", "61728394031"},
        {"ed_resp", "FILHA", "FILHA", "FILHA", "FILHA"},
        {"ed_ecivil", "V", "V", "V", "V"},
        {"ed_celular", "(19)98888-1111", "(19)98888-1111", nullptr, "(19)98888-1111"},
        {"ed_ident", "456789012", "456789012", "456789012", "456789012"},
        {"lb_rg", nullptr, nullptr, nullptr, "RG 456789012"},
        {"ed_cor", "PARDA", "PARDA", "PARDA", "PARDA"},
        {"ed_pai", "FRANCISCO DE SOUZA", "FRANCISCO DE SOUZA", "FRANCISCO DE SOUZA", "FRANCISCO DE SOUZA"},
        {"ed_mae", "JOANA DE SOUZA", "JOANA DE SOUZA", "JOANA DE SOUZA", "JOANA DE SOUZA"},
        {"ed_email", "fran@exemplo.com.br", "fran@exemplo.com.br", "fran@exemplo.com.br", "fran@exemplo.com.br"},
        {"ed_fone", "(19)3226-5050", "(19)3226-5050", "(19)3226-5050", "Fone (19)3226-5050"},
        {"ed_fone1", nullptr, nullptr, nullptr, "(19)3226-5050"},
        {"ed_prof", "DO LAR", "DO LAR", "DO LAR", "Profissão DO LAR"},
        {"ed_prof1", nullptr, nullptr, nullptr, "DO LAR"},
        {"ed_codbarra", nullptr, nullptr, nullptr, "ZX01"},
        {"ed_ultcon", "Não Houve", "Não Houve", "Não Houve", "Ult.cons. Não Houve"},
        {"ed_ultint", "Não Houve", "Não Houve", "Não Houve", nullptr},
        {"ed_hfam", "HF", "HF", "HF", "HF"},
        {"ed_antecedente", "AN", "AN", "AN", "AN"},
        {"ed_aparelho", "AP", "AP", "AP", "AP"},
        {"ed_cirurgias", "CI", "CI", "CI", "CI"},
        {"ed_obspac", "", "", "", ""},
        {"cans1", nullptr, nullptr, nullptr, "999001"},
        {"c1", nullptr, nullptr, nullptr, "M5501"},
        {"c2", nullptr, nullptr, nullptr, "FRANCISCA DE SOUZA RIBEIRO"},
        {"c3", nullptr, nullptr, nullptr, nullptr},
        {"c4", nullptr, nullptr, nullptr, "CLINICA TESTE"},
        {"c5", nullptr, nullptr, nullptr, "ANA SOUZA"},
        {"c6", nullptr, nullptr, nullptr, "CRM"},
        {"c7", nullptr, nullptr, nullptr, "123456"},
        {"c8", nullptr, nullptr, nullptr, "SP"},
        {"c9", nullptr, nullptr, nullptr, "225125"},
        {"LB_CNPJCONV", "11222333000181", nullptr, nullptr, nullptr},
        {"asonasc", "@nasc", nullptr, nullptr, "@nasc"},
        {"asoRG", "456789012", nullptr, nullptr, "456789012"},
        {"ed_mat", nullptr, nullptr, nullptr, nullptr},
        {"rc2", nullptr, nullptr, nullptr, nullptr},
    };
    auto esperado = [&](const char* v) {
        if (!v)
            return QString();
        const QString t = QString::fromUtf8(v);
        return t == QStringLiteral("@dia") ? dia : t == QStringLiteral("@nasc") ? nasc : t;
    };
    auto d = abre();
    const QString codigos[] = {QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")};
    // One desk serves all four editors. vistos is cleared first so that index 0 is this pass's
    // editor.
    for (int e = 0; e < 4; ++e) {
        SCOPED_TRACE(codigos[e].toStdString());
        vistos.clear();
        d->editormedico = codigos[e];
        atende(*d, 4);
        ASSERT_EQ(vistos.size(), 1u);
        // Codes "3", "1", "2" and "4" open frmeditaconsulta3, frmeditaconsulta, frmeditaconsultaof
        // and frmeditaconsulta4.
        EXPECT_EQ(vistos[0].janela, QString::fromLatin1(kEditores[e].second));
        for (const Caso& c : casos) {
            const char* v[] = {c.e3, c.e1, c.e2, c.e4};
            EXPECT_EQ(vistos[0][c.controle], esperado(v[e])) << c.controle;
        }
        // The stamp matches the desk's own ed_carimbo, except for editor "2", which leaves it
        // empty.
        EXPECT_EQ(vistos[0]["ed_carimbo"], e == 2 ? QString() : controle<QLineEdit>(*d, "ed_carimbo")->text());
        EXPECT_TRUE(vistos[0].gravar);
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(controle<QLabel>(*d, "lb_aguardando")->text(), QStringLiteral("006"));
    EXPECT_EQ(sessao().periodo, QStringLiteral("01/01/2010 a ") + dia);

    // Code "5" opens the evolution editor, filled as for "3".
    vistos.clear();
    d->editormedico = QStringLiteral("5");
    atende(*d, 4);
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0].janela, QStringLiteral("frmeditaconsulta3"));
    EXPECT_EQ(vistos[0]["ed_cdatend"], QStringLiteral("000001"));
    EXPECT_EQ(vistos[0]["LB_CNPJCONV"], QStringLiteral("11222333000181"));
}

TEST_F(HandOver, HeaderLinePadsTheNameAndCutsTheInsurer)
{
    // Patient 000007 gets an age of 4.3 years at the desk's day, computed as in
    // FillsEveryControlOfEachEditor.
    const QDate nascimento = QDate(diasistema().year() - 4, diasistema().month(), 1).addMonths(-3);
    executa(QStringLiteral("update cdpac set pc_dtnas = :n where pc_mat = '000007'"),
            {{QStringLiteral("n"), nascimento}});
    const QString nome = QStringLiteral("JULIANA MARTINS COSTA");  // visit 5, insurer UNIMED CAMPINAS
    const QString resto9 = QStringLiteral(" Conv.: UNIMED CA Idade: 4.3 anos");
    // The name is padded to 57, 32, 52 or 57 columns depending on the editor. The insurer is cut
    // to 9 characters ("UNIMED CA"), or to 12 for editor "4", which also adds the birth date after
    // two spaces.
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("3"), nome.leftJustified(57) + resto9},
        {QStringLiteral("1"), nome.leftJustified(32) + resto9},
        {QStringLiteral("2"), nome.leftJustified(52) + resto9},
        {QStringLiteral("4"), nome.leftJustified(57) + QStringLiteral(" Conv.: UNIMED CAMPI Idade: 4.3 anos  ") +
                                  nascimento.toString(kFormato)},
    };
    auto d = abre<Tfrmatendpaciente7>();
    for (const auto& [codigo, cabecalho] : casos) {
        vistos.clear();
        d->editormedico = codigo;
        atende(*d, 5);
        ASSERT_EQ(vistos.size(), 1u) << codigo.toStdString();
        EXPECT_EQ(vistos[0]["lb_nome"], cabecalho) << codigo.toStdString();
        // Desk 7 hands no insurer tax number over.
        EXPECT_EQ(vistos[0]["LB_CNPJCONV"], QString()) << codigo.toStdString();
    }
}

// The occupational form's birth date and identity go to the editors "3" and "4" from desk 3 only.
TEST_F(HandOver, OnlyDesk3HandsTheBirthDateAndIdentity)
{
    const QString nasc = QStringLiteral("01/12/1985");  // patient 000007 of visit 5
    const QString rg = QStringLiteral("678901234");
    for (const bool desk7 : {false, true}) {
        // Kept as the base type so that both desks go through the same loop.
        std::unique_ptr<Tfrmatendpacientebase> d;
        if (desk7)
            d = abre<Tfrmatendpaciente7>();
        else
            d = abre<Tfrmatendpaciente3>();
        for (const QString& codigo : {QStringLiteral("3"), QStringLiteral("4")}) {
            SCOPED_TRACE((desk7 ? "desk 7, editor " : "desk 3, editor ") + codigo.toStdString());
            vistos.clear();
            d->editormedico = codigo;
            atende(*d, 5);
            ASSERT_EQ(vistos.size(), 1u);
            EXPECT_EQ(vistos[0]["ed_dtnas"], nasc);
            // Editors "3" and "4" receive the birth date in ed_dtnas from either desk; only desk 3
            // also fills asonasc and asoRG.
            EXPECT_EQ(vistos[0]["asonasc"], desk7 ? QString() : nasc);
            EXPECT_EQ(vistos[0]["asoRG"], desk7 ? QString() : rg);
        }
    }
}

TEST_F(HandOver, RefusesWhatCannotBeAttended)
{
    auto d = abre();
    // Visit 8 is booked only. The desk refuses it with a message and opens no editor.
    atende(*d, 8);  // booked only
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Consulta Agendada, impossível atendimento !")});
    d->btretrocederClick();  // a day without visits
    ASSERT_EQ(controle<QTableWidget>(*d, "pesq_cons")->rowCount(), 0);
    // On a day with no visits, both "&Atender" and a double-click on the attended list report that
    // there is no visit.
    controle<QPushButton>(*d, "btatender")->click();
    d->grid_atendDblClick();
    EXPECT_EQ(user.messages,
              (QStringList{QStringLiteral("Consulta Agendada, impossível atendimento !"),
                           QStringLiteral("Consulta não cadastrada !"), QStringLiteral("Consulta não cadastrada !")}));
    EXPECT_TRUE(user.dialogsShown.isEmpty());
}

TEST_F(HandOver, CodesWithoutAnEditorStillRefreshTheLists)
{
    // The observations window opens and, while it is shown, another workstation attends visit 6.
    executa(QStringLiteral("update cdpac set pc_obspac = 'DIABETICO' where pc_mat = '000003'"));
    // While the observations window is open, visit 6 is attended elsewhere. The code "OF" opens no
    // editor, yet the waiting list is read again afterwards, so visit 6 disappears and row 0 is
    // current.
    user.onDialog[QStringLiteral("frmeditaconsultaobs")] = [](QDialog&) {
        executa(QStringLiteral("update cdhistp set hp_status_atend = '4' where hp_registro = 6"));
        return int(QDialog::Rejected);
    };
    auto d = abre();
    d->editormedico = QStringLiteral("OF");
    atende(*d, 3);
    EXPECT_EQ(user.dialogsShown, QStringList{QStringLiteral("frmeditaconsultaobs")});
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_EQ(espera(*d), (QList<int>{3, 4, 5, 7, 8}));
    EXPECT_EQ(controle<QTableWidget>(*d, "pesq_cons")->currentRow(), 0);

    // An editor this build does not have: said so, and the lists are still refreshed.
    desregistrajanela(QStringLiteral("Tfrmeditaconsulta"));
    d->editormedico = QStringLiteral("1");
    executa(QStringLiteral("update cdhistp set hp_status_atend = '4' where hp_registro = 7"));
    atende(*d, 4);
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Editor de consulta não disponível nesta versão")});
    EXPECT_EQ(espera(*d), (QList<int>{3, 4, 5, 8}));
}

TEST_F(HandOver, ObservationsComeFirstAndTheEditorGetsTheSavedNote)
{
    executa(QStringLiteral("update cdpac set pc_obspac = 'ALERGIA A DIPIRONA' where pc_mat = '000007'"));
    QStringList obs;
    // Changes the note and saves it. Returning j.result() passes on whatever outcome the save
    // button set.
    user.onDialog[QStringLiteral("frmeditaconsultaobs")] = [&](QDialog& j) {
        auto* memo = testing_support::child<QPlainTextEdit>(j, QStringLiteral("Memo1"));
        obs << memo->toPlainText() << testing_support::child<QLineEdit>(j, QStringLiteral("ed_reg"))->text()
            << testing_support::child<QLabel>(j, QStringLiteral("lb_nome"))->text();
        memo->setPlainText(QStringLiteral("ALERGIA A DIPIRONA E PENICILINA"));
        testing_support::child<QPushButton>(j, QStringLiteral("btgravar"))->click();
        return j.result();
    };
    auto d = abre();
    atende(*d, 5);
    // The observations window comes before the editor, and the editor receives the note as saved.
    EXPECT_EQ(user.dialogsShown,
              (QStringList{QStringLiteral("frmeditaconsultaobs"), QStringLiteral("frmeditaconsulta4")}));
    EXPECT_EQ(obs, (QStringList{QStringLiteral("ALERGIA A DIPIRONA"), QStringLiteral("000007"),
                                QStringLiteral("JULIANA MARTINS COSTA")}));
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0]["ed_obspac"], QStringLiteral("ALERGIA A DIPIRONA E PENICILINA"));

    // A patient without observations goes straight to the editor.
    user.dialogsShown.clear();
    atende(*d, 4);
    EXPECT_EQ(user.dialogsShown, QStringList{QStringLiteral("frmeditaconsulta4")});
}

TEST_F(HandOver, ParkedTextsReturnOnlyToTheirOwnVisit)
{
    Sessao& s = sessao();
    // Opening the desk clears retomar, so the parked texts are set only after it is open.
    auto d = abre();  // opening a desk clears retomar
    s.retomar = QStringLiteral("S");
    s.retomareg = QStringLiteral("3");
    s.retomarc = QStringLiteral("DIPIRONA 500MG");
    s.retomaev = QStringLiteral("EVOLUCAO PARCIAL");
    s.retomaex = QStringLiteral("HEMOGRAMA");
    struct Caso {
        const char* editor;
        int visita;
        bool devolve;
    };
    // The texts are parked for register 3. Editor "4" on visit 4 is the wrong visit and editor "1"
    // on visit 3 the wrong editor; only editor "4" on visit 3 gets them back.
    for (const Caso c : {Caso{"4", 4, false}, Caso{"1", 3, false}, Caso{"4", 3, true}}) {
        SCOPED_TRACE(std::string(c.editor) + " visit " + std::to_string(c.visita));
        vistos.clear();
        d->editormedico = QString::fromLatin1(c.editor);
        atende(*d, c.visita);
        ASSERT_EQ(vistos.size(), 1u);
        EXPECT_EQ(vistos[0]["rc2"], c.devolve ? s.retomarc : QString());
        EXPECT_EQ(vistos[0]["ev2"], c.devolve ? s.retomaev : QString());
        EXPECT_EQ(vistos[0]["ex2"], c.devolve ? s.retomaex : QString());
    }
    EXPECT_EQ(s.retomar, QStringLiteral("S"));  // only the editor clears it
}

TEST_F(HandOver, FontSizeFromTheRegistry)
{
    // Default point size of a memo, used as the reference for memos the desk leaves alone.
    const int padrao = QTextEdit().font().pointSize();
    // A value starting with 'T' sets the four evolution memos to the point size that follows:
    // "T12" gives 12, while ed_hfam keeps the default.
    executa(QStringLiteral("update cdresp set rp_cbos = 'T12' where rp_codigo = '0001'"));
    auto d = abre();
    atende(*d, 3);
    ASSERT_EQ(vistos.size(), 1u);
    for (const char* c : {"ev1", "ev2", "rc2", "ex2"})
        EXPECT_EQ(vistos[0].fonte.value(QString::fromLatin1(c)), 12) << c;
    EXPECT_EQ(vistos[0].fonte.value(QStringLiteral("ed_hfam")), padrao);

    vistos.clear();
    // A value without the 'T' leaves the default size.
    executa(QStringLiteral("update cdresp set rp_cbos = '225125' where rp_codigo = '0001'"));
    atende(*d, 3);
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0].fonte.value(QStringLiteral("ev2")), padrao);

    // "T" without a number: the conversion error, no editor shown, and the lists are left as they are.
    vistos.clear();
    // "Tab" fails to convert "ab". The desk shows the conversion message and opens no editor, and
    // visit 6 is still listed although it is attended, so the lists were not read again.
    executa(QStringLiteral("update cdresp set rp_cbos = 'Tab' where rp_codigo = '0001'"));
    executa(QStringLiteral("update cdhistp set hp_status_atend = '4' where hp_registro = 6"));
    atende(*d, 3);
    EXPECT_TRUE(vistos.empty());
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("'ab' is not a valid integer value")});
    // Checked here as well, so that an editor built before the failure must already have been
    // freed.
    EXPECT_EQ(EditorFalso::vivos, 0);
    EXPECT_TRUE(espera(*d).contains(6));
}

TEST_F(HandOver, UnpaidPrivateConsultationWarnsOnTheClientInstallation)
{
    ws.writeFile(QStringLiteral("estacao.ini"), "[clientes]\nmqrt=MQRT CLINICA MEDICA\n");
    executa(QStringLiteral("update cdhistp set hp_conv = '01' where hp_registro in (5, 7)"));
    executa(QStringLiteral("update cdmvmex set mex_caixa = null where mex_registro = 5"));
    const QString aviso = QStringLiteral("Consulta particular ainda não paga, NÃO IMPEDE atender");
    struct Caso {
        const char* empresa;
        bool desk7;
        int visita;
        const char* caixa;
        bool avisa;
    };
    // Each case sets the company, the desk, the visit and the cashier code. Only desk 7, on the
    // client installation, with a consultation that has no cashier code, shows the warning.
    const Caso casos[] = {
        {"MQRT HOSPITAL", true, 5, nullptr, true},    // consultation without a cashier code
        {"MQRT HOSPITAL", true, 5, "000123", false},  // paid
        {"MQRT HOSPITAL", true, 7, nullptr, false},   // a return is not checked
        {"MQRT HOSPITAL", false, 5, nullptr, false},  // desk 3 does not check
        {"CLINICA TESTE", true, 5, nullptr, false},   // another installation
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.empresa) + " visit " + std::to_string(c.visita));
        sessao().emprazao = QString::fromLatin1(c.empresa);
        executa(QStringLiteral("update cdmvmex set mex_caixa = :c where mex_registro = 5"),
                {{QStringLiteral("c"), c.caixa ? QVariant(QString::fromLatin1(c.caixa)) : QVariant()}});
        user.messages.clear();
        vistos.clear();
        // A new desk is opened for each case, after the session company has been changed.
        std::unique_ptr<Tfrmatendpacientebase> d;
        if (c.desk7)
            d = abre<Tfrmatendpaciente7>();
        else
            d = abre<Tfrmatendpaciente3>();
        atende(*d, c.visita);
        EXPECT_EQ(user.messages, c.avisa ? QStringList{aviso} : QStringList());
        EXPECT_EQ(vistos.size(), 1u) << "the warning never stops the hand-over";
    }
}

TEST_F(HandOver, SavedVisitMovesToTheAttendedList)
{
    // Stands for an editor that saves: it attends the visit whose register the editor received in
    // lb_reg.
    aoabrir = [](QDialog& j) {
        executa(QStringLiteral("update cdhistp set hp_status_atend = '4' where hp_registro = :r"),
                {{QStringLiteral("r"), testing_support::child<QLabel>(j, QStringLiteral("lb_reg"))->text().toInt()}});
    };
    auto d = abre();
    atende(*d, 5);
    // Once the editor closes, the desk relists. Visit 5 leaves the waiting list and heads the
    // attended list, and the waiting list's current row is 0.
    EXPECT_EQ(espera(*d), (QList<int>{3, 4, 6, 7, 8}));
    EXPECT_EQ(linha(controle<QTableWidget>(*d, "pesq_atend"), *d, 5, false), 0);
    EXPECT_EQ(controle<QTableWidget>(*d, "pesq_cons")->currentRow(), 0);
}

TEST_F(HandOver, ReopeningAnAttendedVisit)
{
    const QDate h = diasistema();
    executa(QStringLiteral("update cdpac set pc_dtnas = :n, pc_obspac = 'MARCAPASSO' where pc_mat = '000001'"),
            {{QStringLiteral("n"), QDate(h.year() - 30, h.month(), 1)}});
    // Born on the 1st of the month 30 years ago, so the age is 30 years, 0 months and one day
    // fewer than today's day of the month, e.g. 14 days on the 15th.
    const QString idade = QStringLiteral("30   Anos 0 Meses %1 Dias").arg(h.day() - 1);
    const QString nome = QStringLiteral("MARIA APARECIDA DOS SANTOS").leftJustified(32);
    // Whatever the editor does, the attended visits change order meanwhile.
    aoabrir = [](QDialog&) { executa(QStringLiteral("update cdhistp set hp_hora = '09:00' where hp_registro = 1")); };
    auto d = abre();

    // Editor "1": the complete age; the list is not re-read after it.
    d->editormedico = QStringLiteral("1");
    // Patient 000001 has observations, so their window comes first. Editor "1" does not relist, so
    // visit 1 stays at row 1.
    reabre(*d, 1);
    EXPECT_EQ(user.dialogsShown,
              (QStringList{QStringLiteral("frmeditaconsultaobs"), QStringLiteral("frmeditaconsulta")}));
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0]["lb_nome"], nome + QStringLiteral(" Conv.: UNIMED CA Idade: ") + idade);
    EXPECT_EQ(vistos[0]["lb_reg"], QStringLiteral("1"));
    EXPECT_EQ(linha(controle<QTableWidget>(*d, "pesq_atend"), *d, 1, false), 1);

    // Editor "4": the card number, no occupational fields, and the list re-read keeping the visit current.
    vistos.clear();
    d->editormedico = QStringLiteral("4");
    // Visit 1 is set to 08:00 and the editor moves it to 09:00. The relisting after editor "4"
    // puts it first and keeps it current.
    executa(QStringLiteral("update cdhistp set hp_hora = '08:00' where hp_registro = 1"));
    reabre(*d, 1);
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0]["lb_nome"], nome + QStringLiteral(" Conv.: UNIMED CAMPI Idade: ") + idade + QLatin1Char(' ') +
                                        QDate(h.year() - 30, h.month(), 1).toString(kFormato));
    EXPECT_EQ(vistos[0]["ed_mat"], QStringLiteral("00123456789012345"));
    EXPECT_EQ(vistos[0]["asonasc"], QString());
    EXPECT_EQ(vistos[0]["asoRG"], QString());
    EXPECT_EQ(vistos[0]["ed_obspac"], QStringLiteral("MARCAPASSO"));
    EXPECT_EQ(linha(controle<QTableWidget>(*d, "pesq_atend"), *d, 1, false), 0) << "re-read: visit 1 is now first";
    EXPECT_EQ(controle<QTableWidget>(*d, "pesq_atend")->currentRow(), 0);

    // Code "5" opens nothing on reopening (the observations still show).
    user.dialogsShown.clear();
    vistos.clear();
    // Reopening with code "5" shows the observations window and opens no editor.
    d->editormedico = QStringLiteral("5");
    reabre(*d, 1);
    EXPECT_EQ(user.dialogsShown, QStringList{QStringLiteral("frmeditaconsultaobs")});
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

// Opens desk 3 with patient 000003 clicked, so the history holds today's visit 3 and visit 12 of
// fifteen days ago.
class HistoryView : public HandOver {
protected:
    // Desk 3 with patient 000003 clicked: today's visit 3 and visit 12 of 15 days ago.
    std::unique_ptr<Tfrmatendpaciente3> desk()
    {
        auto d = abre();
        d->pesq_consCellClick(linha(controle<QTableWidget>(*d, "pesq_cons"), *d, 3));
        return d;
    }
    // Makes the history row of the register current, if it is listed, and double-clicks the
    // history.
    void ver(Tfrmatendpacientebase& d, int registro)
    {
        for (int i = 0; i < controle<QTableWidget>(d, "pesq_hist")->rowCount(); ++i)
            if (d.linhahistorico(i).value(QStringLiteral("hp_registro")).toInt() == registro)
                controle<QTableWidget>(d, "pesq_hist")->setCurrentCell(i, 0);
        d.grid_histDblClick();
    }
};

TEST_F(HistoryView, OpensTheEditorReadOnly)
{
    executa(QStringLiteral("update cdpac set pc_obspac = 'ASMA' where pc_mat = '000003'"));
    const QStringList memos{QStringLiteral("ed_hfam"), QStringLiteral("ed_antecedente"), QStringLiteral("ed_aparelho"),
                            QStringLiteral("ed_cirurgias"), QStringLiteral("ed_obspac")};
    struct Caso {
        const char* editormedico;
        const char* prm39;
        const char* janela;  // nullptr: nothing opens
    };
    // The window depends on the editor code and prm39: "4" opens the full editor, an empty code or
    // "3" the evolution editor, "4" with "OF" the ophthalmic one, and "1" or "2" nothing.
    const Caso casos[] = {
        {"4", "", "frmeditaconsulta4"},
        {"", "", "frmeditaconsulta3"},
        {"3", "", "frmeditaconsulta3"},
        {"4", "OF", "frmeditaconsultaof"},
        {"1", "", nullptr},
        {"2", "", nullptr},
    };
    auto d = desk();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.editormedico) + "/" + c.prm39);
        vistos.clear();
        d->editormedico = QString::fromLatin1(c.editormedico);
        sessao().prm39 = QString::fromLatin1(c.prm39);
        ver(*d, 12);
        if (!c.janela) {
            EXPECT_TRUE(vistos.empty());
            continue;
        }
        ASSERT_EQ(vistos.size(), 1u);
        const Visto& v = vistos[0];
        EXPECT_EQ(v.janela, QString::fromLatin1(c.janela));
        // Opened from the history the editor is read-only: no save button and read-only patient
        // memos. Only the evolution editor also hides gpp and tb_1, locks mm_qp and gets the
        // insurer's tax number.
        EXPECT_FALSE(v.gravar);
        for (const QString& m : memos)
            EXPECT_TRUE(v.somenteleitura.contains(m)) << m.toStdString();
        EXPECT_EQ(v["lb_reg"], QStringLiteral("12"));
        EXPECT_EQ(v["lb_mat"], QStringLiteral("000003"));
        EXPECT_EQ(v["ed_obspac"], QStringLiteral("ASMA"));
        EXPECT_EQ(v["ed_ident"], QStringLiteral("345678901"));
        const bool evolucao = v.janela == QStringLiteral("frmeditaconsulta3");
        EXPECT_EQ(v.ocultos,
                  evolucao ? (QSet<QString>{QStringLiteral("gpp"), QStringLiteral("tb_1")}) : QSet<QString>());
        EXPECT_EQ(v.somenteleitura.contains(QStringLiteral("mm_qp")), evolucao);
        EXPECT_EQ(v["LB_CNPJCONV"], evolucao ? QStringLiteral("92306673000192") : QString());
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    // Viewing from the history never shows the observations window.
    EXPECT_FALSE(user.dialogsShown.contains(QStringLiteral("frmeditaconsultaobs")));
}

TEST_F(HistoryView, OphthalmicViewNamesWhoAttended)
{
    // Visit 12 is given to professional 0002. The ophthalmic view shows that professional and the
    // visit's own date and time, not the desk's.
    executa(QStringLiteral("update cdhistp set hp_medico = '0002' where hp_registro = 12"));
    sessao().prm39 = QStringLiteral("OF");
    auto d = desk();
    ver(*d, 12);
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0]["ed_medico"], QStringLiteral("0002"));
    EXPECT_EQ(vistos[0]["lb_data"], diasistema().addDays(-15).toString(kFormato));
    EXPECT_EQ(vistos[0]["lb_hora"], QStringLiteral("09:15"));
    EXPECT_TRUE(vistos[0]["lb_nome"].startsWith(QStringLiteral("ANA BEATRIZ OLIVEIRA LIMA Conv.: BRADESCO  Idade: ")));
    EXPECT_FALSE(vistos[0]["lb_nome"].endsWith(QStringLiteral(" anos")));
}

TEST_F(HistoryView, RefusesCancelledAndBrokenVisits)
{
    // Visit 12 is cancelled, and visit 0 is added for the same patient three days ago. The first
    // is refused as cancelled and the second with the access-failure message.
    executa(QStringLiteral("update cdhistp set hp_cr = 'X' where hp_registro = 12"));
    executa(
        QStringLiteral("insert into cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_cr, "
                       "hp_status_atend) values (0, '000003', current_date - 3, '10:00', '0001', '03', 'C', '4')"));
    auto d = desk();
    ver(*d, 12);
    ver(*d, 0);
    EXPECT_EQ(user.messages, (QStringList{QStringLiteral("Consulta CANCELADA !"),
                                          QStringLiteral("Falha no acesso a consulta, contate suporte !")}));
    // With no patient clicked the list is empty.
    auto outro = abre();
    outro->grid_histDblClick();
    EXPECT_EQ(user.messages.value(2), QStringLiteral("Consulta não cadastrada !"));
    EXPECT_TRUE(user.dialogsShown.isEmpty());
}
