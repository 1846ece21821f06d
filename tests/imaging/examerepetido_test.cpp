// One exam listed twice on requisition 000001 (a group may add an exam already listed): two billable
// lines of exam 0010 that differ by right (publication marks one of them; insurer, value and marks
// written elsewhere). The video report desk's "&Gravar", "&Editar Laudo" and deletion write every line
// of the exam, from a desk just opened, again from the same desk and after it was left and opened again;
// another workstation's change to one of the lines meanwhile is refused, with nothing written.
#include "foundation/janelas.h"
#include "imaging/registro.h"
#include "imaging/regras/laudovideo.h"
#include "laudofixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <utility>

using testing_support::child;

namespace exame_repetido {

constexpr int kPrimeira = 20;   // the demo's line of the exam
constexpr int kSegunda = 9401;  // the same exam added again

const QString kExcluido = QStringLiteral("Laudo excluído com sucesso !");

QVariant nulo() { return QVariant(QMetaType(QMetaType::QString)); }
QVariant nulodata() { return QVariant(QMetaType(QMetaType::QDate)); }

// The two lines' report marks and other columns, and the header row, as another program left them.
struct Caso {
    const char* nome;
    QVariantMap primeira, segunda;
    QVariantMap cabecalho;             // img_medico, img_usuario, img_hora, img_texto
    QVariant textoresultado = nulo();  // ld_texto of the exam's result item, none when null
};

QVariantMap marcas(const QVariant& realizado, const QVariant& impresso, const QVariant& web, const QVariant& medico,
                   const QVariant& data)
{
    return {{QStringLiteral("mex_realizado"), realizado},
            {QStringLiteral("mex_impresso"), impresso},
            {QStringLiteral("mex_faltamaterial"), web},
            {QStringLiteral("mex_medicolaudo"), medico},
            {QStringLiteral("mex_datalaudo"), data}};
}

QVariantMap com(QVariantMap m, std::initializer_list<std::pair<QString, QVariant>> mais)
{
    for (const auto& [coluna, valor] : mais)
        m.insert(coluna, valor);
    return m;
}

QVariantMap cabecalhocomum()
{
    return {{QStringLiteral("img_medico"), QStringLiteral("0001")},
            {QStringLiteral("img_usuario"), QStringLiteral("MED")},
            {QStringLiteral("img_hora"), QStringLiteral("08:00")},
            {QStringLiteral("img_texto"), QByteArray("{\\rtf1\\ansi laudo\\par}")}};
}

QList<Caso> casos()
{
    const QDate dia(2014, 1, 1);
    const QVariantMap laudada =
        marcas(QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("0001"), dia);
    const QVariantMap publicada = com(laudada, {{QStringLiteral("mex_faltamaterial"), QStringLiteral("S")}});
    return {
        {"a segunda linha publicada", laudada, publicada, cabecalhocomum()},
        {"a primeira linha publicada", publicada, laudada, cabecalhocomum()},
        {"linhas que diferem por direito",
         com(laudada, {{QStringLiteral("mex_impresso"), QStringLiteral("S")}, {QStringLiteral("mex_valor"), 180}}),
         com(marcas(nulo(), nulo(), nulo(), nulo(), nulodata()), {{QStringLiteral("mex_valor"), 95.5},
                                                                  {QStringLiteral("mex_conv"), QStringLiteral("01")},
                                                                  {QStringLiteral("mex_guia"), QStringLiteral("G-2")}}),
         cabecalhocomum()},
        {"textos com CR LF", laudada, publicada,
         com(cabecalhocomum(), {{QStringLiteral("img_texto"),
                                 QByteArray("{\\rtf1\\ansi primeira linha\\par\r\nsegunda linha\\par\r\n}")}}),
         QStringLiteral("linha um\r\nlinha dois\r\n")},
        {"brancos à direita",
         marcas(QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("1   "), dia),
         marcas(QStringLiteral(" "), QStringLiteral("N"), QStringLiteral(" "), QStringLiteral("0001"), dia),
         com(cabecalhocomum(), {{QStringLiteral("img_medico"), QStringLiteral("1   ")},
                                {QStringLiteral("img_usuario"), QStringLiteral("ME ")},
                                {QStringLiteral("img_hora"), QStringLiteral("8:00 ")}})},
        {"nulo e vazio", marcas(QStringLiteral(""), nulo(), nulo(), QStringLiteral(""), nulodata()),
         marcas(nulo(), QStringLiteral(""), QStringLiteral(""), nulo(), nulodata()),
         com(cabecalhocomum(), {{QStringLiteral("img_medico"), QStringLiteral("")},
                                {QStringLiteral("img_usuario"), nulo()},
                                {QStringLiteral("img_texto"), QByteArray("")}}),
         QStringLiteral("")},
    };
}

// Stands in for the user; `aoperguntar` runs once at the next question, as another workstation
// that writes while the desk asks.
class Usuario : public testing_support::ScriptedUser {
public:
    std::function<void()> aoperguntar;
    bool question(const QString& texto) override
    {
        if (std::function<void()> f = std::exchange(aoperguntar, nullptr))
            f();
        return ScriptedUser::question(texto);
    }
};

class ExameRepetido : public laudoteste::Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        sessao().usresp = QStringLiteral("0001");
        sessao().usadm = QStringLiteral("S");
        registrajanelasimagem();
        modelo =
            testing_support::firstRow(DM().bdqhm(), QStringLiteral("select * from cdmvmex where mex_registro = :r"),
                                      {{QStringLiteral("r"), kPrimeira}});
        ASSERT_EQ(modelo.value(QStringLiteral("mex_exame")).toString(), laudoteste::kExm);
        ASSERT_EQ(modelo.value(QStringLiteral("mex_requisicao")).toString(), laudoteste::kReq);
        usuario.onDialog[QStringLiteral("Tfrmeditor")] = [](QDialog&) { return int(QDialog::Accepted); };
    }

    static void insere(const QString& tabela, const QVariantMap& linha)
    {
        QStringList nomes, marcadores;
        for (auto it = linha.cbegin(); it != linha.cend(); ++it) {
            nomes << it.key();
            marcadores << QLatin1Char(':') + it.key();
        }
        db::Query q(DM().bdqhm(), QStringLiteral("insert into %1 (%2) values (%3)")
                                      .arg(tabela, nomes.join(QLatin1Char(',')), marcadores.join(QLatin1Char(','))));
        for (auto it = linha.cbegin(); it != linha.cend(); ++it)
            q.bind(it.key(), it.value());
        q.exec();
    }
    // The exam's lines, header, result item and audit rows as the case stores them.
    void arma(const Caso& c)
    {
        const std::initializer_list<std::pair<QString, QVariant>> chave = {{QStringLiteral("r"), laudoteste::kReq},
                                                                           {QStringLiteral("e"), laudoteste::kExm}};
        db::execute(DM().bdqhm(), QStringLiteral("delete from cdmvmex where mex_requisicao = :r and mex_exame = :e"),
                    chave);
        QVariantMap primeira = modelo;
        for (auto it = c.primeira.cbegin(); it != c.primeira.cend(); ++it)
            primeira.insert(it.key(), it.value());
        insere(QStringLiteral("cdmvmex"), primeira);
        QVariantMap segunda = modelo;
        segunda.insert(QStringLiteral("mex_registro"), kSegunda);
        for (auto it = c.segunda.cbegin(); it != c.segunda.cend(); ++it)
            segunda.insert(it.key(), it.value());
        insere(QStringLiteral("cdmvmex"), segunda);
        db::execute(DM().bdqhm(),
                    QStringLiteral("delete from cdimagemvideo where img_requisicao = :r and img_exame = :e"), chave);
        insere(QStringLiteral("cdimagemvideo"), com(c.cabecalho, {{QStringLiteral("img_requisicao"), laudoteste::kReq},
                                                                  {QStringLiteral("img_exame"), laudoteste::kExm},
                                                                  {QStringLiteral("img_mat"), QStringLiteral("000003")},
                                                                  {QStringLiteral("img_data"), QDate(2014, 1, 1)}}));
        db::execute(DM().bdqhm(), QStringLiteral("delete from cdlaudos where ld_requisicao = :r and ld_exame = :e"),
                    chave);
        if (!c.textoresultado.isNull())
            insere(QStringLiteral("cdlaudos"), {{QStringLiteral("ld_requisicao"), laudoteste::kReq},
                                                {QStringLiteral("ld_exame"), laudoteste::kExm},
                                                {QStringLiteral("ld_itemexame"), QStringLiteral("001")},
                                                {QStringLiteral("ld_texto"), c.textoresultado}});
        db::execute(DM().bdqhm(), QStringLiteral("delete from cadaudit"));
        // Stored as written: blanks kept, an empty text apart from none.
        const auto guardado = [](const QString& sql, const QVariant& chave, const QVariantMap& valores) {
            const QVariantMap lida = testing_support::firstRow(DM().bdqhm(), sql, {{QStringLiteral("k"), chave}});
            for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
                EXPECT_EQ(lida.value(it.key()).isNull(), it.value().isNull()) << it.key().toStdString();
                EXPECT_EQ(lida.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
            }
        };
        guardado(QStringLiteral("select * from cdmvmex where mex_registro = :k"), kPrimeira, c.primeira);
        guardado(QStringLiteral("select * from cdmvmex where mex_registro = :k"), kSegunda, c.segunda);
        guardado(QStringLiteral("select * from cdimagemvideo where img_requisicao = :k"), laudoteste::kReq,
                 c.cabecalho);
    }

    // Everything a save or deletion of the exam writes.
    static QList<QVariantMap> gravado()
    {
        QList<QVariantMap> r =
            db::rows(DM().bdqhm(),
                     QStringLiteral("select * from cdmvmex where mex_requisicao = :r and "
                                    "mex_exame = :e order by mex_registro"),
                     {{QStringLiteral("r"), laudoteste::kReq}, {QStringLiteral("e"), laudoteste::kExm}});
        r << db::rows(DM().bdqhm(),
                      QStringLiteral("select * from cdimagemvideo where img_requisicao = :r and img_exame = :e"),
                      {{QStringLiteral("r"), laudoteste::kReq}, {QStringLiteral("e"), laudoteste::kExm}});
        r << db::rows(DM().bdqhm(), QStringLiteral("select * from cdlaudos where ld_requisicao = :r and ld_exame = :e"),
                      {{QStringLiteral("r"), laudoteste::kReq}, {QStringLiteral("e"), laudoteste::kExm}});
        r << db::rows(DM().bdqhm(), QStringLiteral("select * from cadaudit"));
        return r;
    }
    // A column of every line of the exam, in key order.
    static QStringList colunadaslinhas(const char* coluna)
    {
        QStringList r;
        for (const QVariantMap& l :
             db::rows(DM().bdqhm(),
                      QStringLiteral("select * from cdmvmex where mex_requisicao = :r and mex_exame = :e "
                                     "order by mex_registro"),
                      {{QStringLiteral("r"), laudoteste::kReq}, {QStringLiteral("e"), laudoteste::kExm}}))
            r << (l.value(QString::fromLatin1(coluna)).isNull() ? QStringLiteral("<nulo>")
                                                                : l.value(QString::fromLatin1(coluna)).toString());
        return r;
    }
    static bool temcabecalho()
    {
        return db::scalar(DM().bdqhm(),
                          QStringLiteral("select count(*) from cdimagemvideo where img_requisicao = :r "
                                         "and img_exame = :e"),
                          {{QStringLiteral("r"), laudoteste::kReq}, {QStringLiteral("e"), laudoteste::kExm}})
                   .toInt() > 0;
    }

    // The desk opened with the requisition entered; `passo` goes on from there.
    void abre(const std::function<void(QDialog&)>& passo)
    {
        usuario.onDialog[QStringLiteral("Tfrmcadlaudovideo")] = [&](QDialog& d) {
            d.activateWindow();
            digita(d, "ed_req", laudoteste::kReq);
            passo(d);
            return int(QDialog::Accepted);
        };
        ASSERT_TRUE(executajanela(QStringLiteral("Tfrmcadlaudovideo")));
    }
    // The exam and doctor entered, then the button: "&Gravar" (BitBtn3), "&Editar Laudo" (btl) or the
    // deletion of the exam's row (btapaga), confirmed. Returns what the user read after the fields.
    QStringList aperta(QDialog& d, const char* botao, const QString& medico)
    {
        if (QByteArray(botao) == "btapaga") {
            auto* lista = child<QTableWidget>(d, QStringLiteral("lista"));
            const QList<QTableWidgetItem*> achados = lista->findItems(laudoteste::kExm, Qt::MatchExactly);
            if (achados.isEmpty())
                return {QStringLiteral("sem a linha do exame")};
            lista->setCurrentCell(achados.last()->row(), 0);
            usuario.answers = {true, true};
        } else {
            digita(d, "ed_exame", laudoteste::kExm);
            digita(d, "ed_medico", medico);
        }
        usuario.messages.clear();
        clica(d, botao);
        QStringList r = usuario.messages;
        // The warnings of a published report that an administrator professional goes past.
        r.removeAll(QStringLiteral("Exame já enviado para WEB, impossível excluir laudo !"));
        r.removeAll(QStringLiteral("Usuário como médico e sendo administrador tem acesso"));
        return r;
    }

    Usuario usuario;
    QVariantMap modelo;  // the demo's line of the exam, the model of both
};

// Each button over each case: from the desk just opened, again from it, and from the desk opened again.
TEST_F(ExameRepetido, EveryLineOfTheExamIsWrittenEachTime)
{
    const char* const botoes[] = {"BitBtn3", "btl", "btapaga"};
    for (const Caso& c : casos())
        for (const char* botao : botoes) {
            SCOPED_TRACE(std::string(c.nome) + " / " + botao);
            arma(c);
            const bool apaga = QByteArray(botao) == "btapaga";
            const auto confere = [&](const QStringList& lidas, const QString& medico) {
                if (apaga) {
                    EXPECT_EQ(lidas, QStringList{kExcluido});
                    EXPECT_EQ(colunadaslinhas("mex_medicolaudo"), QStringList(2, QStringLiteral("<nulo>")));
                    EXPECT_EQ(colunadaslinhas("mex_faltamaterial"), QStringList(2, QStringLiteral("<nulo>")));
                    EXPECT_FALSE(temcabecalho());
                    return;
                }
                EXPECT_EQ(lidas, QStringList());
                EXPECT_EQ(colunadaslinhas("mex_medicolaudo"), QStringList(2, medico));
                if (QByteArray(botao) == "BitBtn3") {
                    EXPECT_EQ(colunadaslinhas("mex_faltamaterial"), QStringList(2, QStringLiteral("N")));
                    // Both lines as the status boxes were left.
                    const QStringList realizado = colunadaslinhas("mex_realizado");
                    EXPECT_EQ(realizado, QStringList(2, realizado.value(0)));
                    EXPECT_NE(realizado.value(0), QStringLiteral("<nulo>"));
                } else {
                    EXPECT_TRUE(usuario.dialogsShown.contains(QStringLiteral("Tfrmeditor")));
                    usuario.dialogsShown.clear();
                }
            };
            abre([&](QDialog& d) {
                confere(aperta(d, botao, QStringLiteral("0002")), QStringLiteral("0002"));
                // A deletion again finds the report stored again by another program.
                if (apaga)
                    arma(c);
                confere(aperta(d, botao, QStringLiteral("0003")), QStringLiteral("0003"));
            });
            if (apaga)
                arma(c);
            abre([&](QDialog& d) { confere(aperta(d, botao, QStringLiteral("0004")), QStringLiteral("0004")); });
        }
}

// Another workstation changes one of the lines between the desk's read and its write: refused with the
// message, nothing written; the desk then writes over what it reads again, every line of the exam.
TEST_F(ExameRepetido, AChangeToOneLineMeanwhileIsRefused)
{
    const struct {
        const char* nome;
        QString sql;
        int linhas;  // of the exam, afterwards
    } alteracoes[] = {
        {"a segunda linha laudada ali",
         QStringLiteral("update cdmvmex set mex_medicolaudo = '0005', mex_impresso = 'S' where mex_registro = 9401"),
         2},
        {"a primeira linha publicada ou não ali",
         QStringLiteral("update cdmvmex set mex_faltamaterial = iif(mex_faltamaterial = 'S', 'N', 'S') "
                        "where mex_registro = 20"),
         2},
        {"a data da segunda trocada ali",
         QStringLiteral("update cdmvmex set mex_datalaudo = iif(mex_datalaudo is null, date '2015-05-05', null) "
                        "where mex_registro = 9401"),
         2},
        {"uma linha do exame a mais",
         QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_exame, mex_requisicao, mex_valor) "
                        "values (9402, '000003', '0010', '000001', 180)"),
         3},
        {"uma linha do exame a menos", QStringLiteral("delete from cdmvmex where mex_registro = 9401"), 1},
    };
    const char* const botoes[] = {"BitBtn3", "btl", "btapaga"};
    for (const Caso& c : casos())
        for (const auto& a : alteracoes)
            for (const char* botao : botoes) {
                SCOPED_TRACE(std::string(c.nome) + " / " + a.nome + " / " + botao);
                arma(c);
                const bool apaga = QByteArray(botao) == "btapaga";
                QList<QVariantMap> antes;
                const auto ali = [&] {
                    db::execute(DM().bdqhm(), a.sql);
                    antes = gravado();
                };
                abre([&](QDialog& d) {
                    // The deletion reads the lines again before it asks: the other workstation writes
                    // while it asks. The saves write over the lines read when the requisition was entered.
                    if (apaga)
                        usuario.aoperguntar = ali;
                    else
                        ali();
                    EXPECT_EQ(aperta(d, botao, QStringLiteral("0002")),
                              QStringList{QString::fromUtf8(MSG_LAUDO_ALTERADO)});
                    EXPECT_EQ(gravado(), antes);
                    // Pressed again, over the lines as they are now.
                    const QStringList lidas = aperta(d, botao, QStringLiteral("0003"));
                    EXPECT_EQ(lidas, apaga ? QStringList{kExcluido} : QStringList());
                    EXPECT_EQ(colunadaslinhas("mex_medicolaudo"),
                              QStringList(a.linhas, apaga ? QStringLiteral("<nulo>") : QStringLiteral("0003")));
                });
            }
}

// A report published from either line is the exam's: a user who is not a professional does not enter
// the exam, and a professional who is not an administrator does not delete its report.
TEST_F(ExameRepetido, AReportPublishedFromEitherLineIsTheExams)
{
    for (const Caso& c : casos().mid(0, 2)) {
        SCOPED_TRACE(c.nome);
        arma(c);
        sessao().usresp.clear();
        abre([&](QDialog& d) {
            usuario.messages.clear();
            digita(d, "ed_exame", laudoteste::kExm);
            EXPECT_EQ(usuario.messages, QStringList{QStringLiteral("Exame já enviado para web ")});
            EXPECT_EQ(child<QLineEdit>(d, QStringLiteral("ed_exame"))->text(), QString());
        });
        sessao().usresp = QStringLiteral("0001");
        sessao().usadm = QStringLiteral("N");
        usuario.questions.clear();
        abre([&](QDialog& d) {
            auto* lista = child<QTableWidget>(d, QStringLiteral("lista"));
            // Each row of the exam selected in turn (the deletion fills the grid again).
            QList<int> linhas;
            for (QTableWidgetItem* item : lista->findItems(laudoteste::kExm, Qt::MatchExactly))
                linhas << item->row();
            EXPECT_EQ(linhas.size(), 2);
            for (int linha : linhas) {
                lista->setCurrentCell(linha, 0);
                usuario.messages.clear();
                usuario.answers = {true, true};
                clica(d, "btapaga");
                EXPECT_EQ(usuario.messages,
                          QStringList{QStringLiteral("Exame já enviado para WEB, impossível excluir laudo !")});
            }
        });
        EXPECT_EQ(usuario.questions, QStringList());
        EXPECT_TRUE(temcabecalho());
    }
}

// The menu's deletion window, over the same cases: the report goes from every line of the exam; a
// change to one line while it asks is refused with nothing deleted.
TEST_F(ExameRepetido, TheDeletionWindowResetsEveryLineOrNone)
{
    const QString sucesso = QStringLiteral("Exclusão do laudo Concluido com sucesso ");
    const auto apaga = [&](const std::function<void()>& ali) {
        usuario.aoperguntar = ali;
        usuario.answers = {true};
        usuario.messages.clear();
        usuario.onDialog[QStringLiteral("Tfrmexclaudovideo")] = [&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            auto* e = child<QLineEdit>(d, QStringLiteral("ed_docto"));
            e->setFocus();
            testing_support::typeText(e, laudoteste::kReq);
            QTest::keyClick(e, Qt::Key_Tab);
            auto* g = child<QTableWidget>(d, QStringLiteral("grade"));
            const QList<QTableWidgetItem*> achados = g->findItems(laudoteste::kExm, Qt::MatchExactly);
            if (!achados.isEmpty()) {
                const QPoint p = g->visualItemRect(achados.last()).center();
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
                QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
            }
            child<QPushButton>(d, QStringLiteral("btgravar"))->click();
            return int(QDialog::Accepted);
        };
        EXPECT_TRUE(executajanela(QStringLiteral("Tfrmexclaudovideo")));
        return usuario.messages.value(usuario.messages.size() - 1);
    };
    for (const Caso& c : casos()) {
        SCOPED_TRACE(c.nome);
        arma(c);
        EXPECT_EQ(apaga(nullptr), sucesso);
        EXPECT_EQ(colunadaslinhas("mex_medicolaudo"), QStringList(2, QString()));
        EXPECT_EQ(colunadaslinhas("mex_realizado"), QStringList(2, QStringLiteral("N")));
        EXPECT_FALSE(temcabecalho());

        arma(c);
        QList<QVariantMap> antes;
        EXPECT_EQ(apaga([&] {
                      db::execute(DM().bdqhm(), QStringLiteral("update cdmvmex set mex_medicolaudo = '0005' "
                                                               "where mex_registro = 9401"));
                      antes = gravado();
                  }),
                  QString::fromUtf8(MSG_LAUDO_ALTERADO));
        EXPECT_EQ(gravado(), antes);
        EXPECT_TRUE(temcabecalho());
    }
}

}  // namespace exame_repetido
