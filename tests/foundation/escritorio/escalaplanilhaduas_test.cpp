// The duty scale and the two shared sheets opened at two workstations: the save from the copy read
// before the other's save writes nothing and says so; the other's text stays.
#include "fixture.h"
#include "foundation/escritorio/escala.h"
#include "foundation/regras/alterada.h"
#include "foundation/regras/cadprm.h"
#include "foundation/regras/escala.h"
#include "foundation/regras/planilha.h"

#include <QPlainTextEdit>

namespace escala_planilha_duas {

class EscalaPlanilhaDuas : public Escritorio {};

// A sheet or the scale, read and written through its rules.
struct Documento {
    const char* nome;
    const char* mensagem;
    std::function<db::ComoLida()> le;
    std::function<db::ComoLida(const QString&, const db::ComoLida&)> grava;
    std::function<QString()> guardado;
};

QList<Documento> documentos()
{
    QList<Documento> r;
    r << Documento{"escala", escala::MSG_ESCALA_ALTERADA,
                   [] {
                       db::ComoLida l;
                       escala::le(DM().bdqhm(), &l);
                       return l;
                   },
                   [](const QString& t, const db::ComoLida& l) { return escala::grava(t, l); },
                   [] { return escala::le(DM().bdqhm()); }};
    for (const char* modo : {"CONS", "PART"})
        r << Documento{modo, planilha::MSG_PLANILHA_ALTERADA,
                       [modo] {
                           db::ComoLida l;
                           planilha::le(DM().bdqhm(), QString::fromLatin1(modo), &l);
                           return l;
                       },
                       [modo](const QString& t, const db::ComoLida& l) {
                           return planilha::grava(DM().bdqhm(), QString::fromLatin1(modo), t.toUtf8(), l);
                       },
                       [modo] { return QString::fromUtf8(planilha::le(DM().bdqhm(), QString::fromLatin1(modo))); }};
    return r;
}

TEST_F(EscalaPlanilhaDuas, ASaveFromACopyReadBeforeAnotherSaveWritesNothing)
{
    for (const bool semlinha : {false, true}) {
        for (const Documento& d : documentos()) {
            SCOPED_TRACE(std::string(d.nome) + (semlinha ? " sem linha" : ""));
            if (semlinha && QLatin1String(d.nome) == QLatin1String("escala"))
                continue;
            if (semlinha)
                db::execute(DM().bdqhm(), QStringLiteral("delete from cdplanilha"));
            const db::ComoLida aqui = d.le();
            const db::ComoLida ali = d.le();
            const db::ComoLida escrita = d.grava(QStringLiteral("SALVO ALI"), ali);
            try {
                d.grava(QStringLiteral("COPIA VELHA"), aqui);
                ADD_FAILURE() << "saved over the other workstation's text";
            } catch (const LinhaAlterada& e) {
                EXPECT_EQ(e.text(), QString::fromUtf8(d.mensagem));
            }
            EXPECT_EQ(d.guardado(), QStringLiteral("SALVO ALI"));
            // The workstation that saved goes on from what it wrote; the other from a fresh read.
            EXPECT_NO_THROW(d.grava(QStringLiteral("SALVO ALI DE NOVO"), escrita));
            EXPECT_NO_THROW(d.grava(QStringLiteral("LIDO DE NOVO"), d.le()));
            EXPECT_EQ(d.guardado(), QStringLiteral("LIDO DE NOVO"));
        }
    }
}

// The scale window open while another administrator saves the scale: its save is refused with the
// message, the other's scale kept and the text typed here left on screen; saved twice in a row from
// one window, both are written.
TEST_F(EscalaPlanilhaDuas, TheScaleWindowDoesNotSaveOverAnotherAdministratorsScale)
{
    entra(QStringLiteral("ADM"), QStringLiteral("S"));
    sessao().rettexto = QStringLiteral("ESCALA");
    abre(QStringLiteral("Tfrmescala"), [&](QDialog& d) {
        auto* memo = child<ui::Memo>(d, QStringLiteral("memo"));
        auto* gravar = child<QPushButton>(d, QStringLiteral("btgravar"));
        memo->setPlainText(QStringLiteral("MINHA 1"));
        QTest::mouseClick(gravar, Qt::LeftButton);
        memo->setPlainText(QStringLiteral("MINHA 2"));
        QTest::mouseClick(gravar, Qt::LeftButton);
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(u'|').toStdString();
        EXPECT_EQ(escala::le(DM().bdqhm()), QStringLiteral("MINHA 2"));
        // Another administrator.
        db::ComoLida ali;
        escala::le(DM().bdqhm(), &ali);
        escala::grava(QStringLiteral("DA OUTRA ESTACAO"), ali);
        memo->setPlainText(QStringLiteral("COPIA VELHA"));
        QTest::mouseClick(gravar, Qt::LeftButton);
        EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(escala::MSG_ESCALA_ALTERADA)});
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("COPIA VELHA"));
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btsair")), Qt::LeftButton);
    });
    EXPECT_EQ(escala::le(DM().bdqhm()), QStringLiteral("DA OUTRA ESTACAO"));
}

// The parameter row read at two workstations: the second save, from the copy read before the first,
// writes nothing; alike two workstations that both found no row and both would create one.
TEST_F(EscalaPlanilhaDuas, TheParametersAreSavedOnlyOverTheRowAsRead)
{
    const QStringList colunas = {QStringLiteral("PRM_01"), QStringLiteral("PRM_03")};
    const auto prm03 = [] {
        return cadprm::le({QStringLiteral("PRM_03")})->value(QStringLiteral("prm_03")).toString();
    };
    for (const bool semlinha : {false, true}) {
        SCOPED_TRACE(semlinha ? "sem linha" : "com linha");
        if (semlinha)
            db::execute(DM().bdqhm(), QStringLiteral("delete from cadprm"));
        const std::optional<QVariantMap> aqui = cadprm::le(colunas);
        const std::optional<QVariantMap> ali = cadprm::le(colunas);
        ASSERT_EQ(aqui.has_value(), !semlinha);
        cadprm::grava({{QStringLiteral("PRM_03"), QStringLiteral("SALVO ALI")}}, ali);
        try {
            cadprm::grava({{QStringLiteral("PRM_01"), QStringLiteral("X")},
                           {QStringLiteral("PRM_03"), QStringLiteral("VELHA")}},
                          aqui);
            ADD_FAILURE() << "saved over the other workstation's parameters";
        } catch (const LinhaAlterada& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(cadprm::MSG_PARAMETROS_ALTERADOS));
        }
        EXPECT_EQ(prm03(), QStringLiteral("SALVO ALI"));
        EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cadprm")).toInt(), 1);
        // Read again, it is written.
        EXPECT_NO_THROW(cadprm::grava({{QStringLiteral("PRM_03"), QStringLiteral("DE NOVO")}}, cadprm::le(colunas)));
        EXPECT_EQ(prm03(), QStringLiteral("DE NOVO"));
    }
}

}  // namespace escala_planilha_duas
