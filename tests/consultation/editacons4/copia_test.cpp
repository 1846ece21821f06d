// A text copied from an earlier prescription or request, or handed on to another window, keeps its
// lines: stored with CR LF once, and no line carries a CR of its own.
#include "editor.h"
#include "foundation/janelas.h"
#include "prescriptions/registro.h"

#include <QPushButton>

using namespace editor_teste;

class Copia : public Editor4 {};

// "Copia receita para atual" / "Copia requisição para atual", then the tab's issue or the editor's
// save: the new row holds the earlier text's lines with CR LF.
TEST_F(Copia, AnEarlierTextCopiedIsStoredWithCrLf)
{
    const struct {
        const char* tipo;
        const char* copia;
        const char* salva;
    } botoes[] = {{"R", "BitBtn16", "btr"},
                  {"R", "BitBtn16", "btgravar"},
                  {"E", "BitBtn15", "bte"},
                  {"E", "BitBtn15", "btgravar"}};
    const struct {
        QString antiga;
        QString gravada;
    } textos[] = {
        {QStringLiteral("ANTIGA 1\r\nANTIGA 2"), QStringLiteral("ANTIGA 1\r\nANTIGA 2")},
        {QStringLiteral("ANTIGA 1\r\nANTIGA 2\nANTIGA 3\r\n"), QStringLiteral("ANTIGA 1\r\nANTIGA 2\r\nANTIGA 3\r\n")},
    };
    for (const auto& b : botoes) {
        for (const auto& t : textos) {
            SCOPED_TRACE(std::string(b.copia) + " " + b.salva + " " + t.antiga.toStdString());
            executa(QStringLiteral("delete from cdreceitaexame"));
            executa(QStringLiteral(
                        "insert into cdreceitaexame (rc_mat, rc_medico, rc_tipo, rc_texto, rc_data, rc_hora, "
                        "rc_usuario) values ('000003', '0001', :tipo, :t, current_date - 1, '10:00', 'ADM')"),
                    {{QStringLiteral("tipo"), QString::fromLatin1(b.tipo)}, {QStringLiteral("t"), t.antiga}});
            auto e = abre(3);
            controle<QPushButton>(*e, b.copia)->click();
            controle<QPushButton>(*e, b.salva)->click();
            EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(coluna(QStringLiteral("select rc_texto from cdreceitaexame where rc_usuario = 'MED' and "
                                            "rc_tipo = :tipo"),
                             {{QStringLiteral("tipo"), QString::fromLatin1(b.tipo)}}),
                      t.gravada);
        }
    }
}

// "Oftalmo" hands the stamp's lines to the glasses prescription without their CR.
TEST_F(Copia, TheGlassesPrescriptionTakesTheStampLinesWithoutCr)
{
    registrajanelasreceitas();
    QStringList carimbo;
    user.onDialog[QStringLiteral("frmreceitaoculos")] = [&](QDialog& d) {
        for (const char* c : {"ed_medico", "ed_medico1", "ed_medico2", "ed_medico3"})
            carimbo << controle<QLineEdit>(d, c)->text();
        return int(QDialog::Rejected);
    };
    auto e = abre(3);
    // As the desk hands the stamp over.
    definetexto(*e, QStringLiteral("ed_carimbo"),
                QStringLiteral("DRA. ANA SOUZA\r\nCRM-SP 123456\r\nOFTALMOLOGIA\r\nRQE 99"));
    controle<QPushButton>(*e, "BitBtn13")->click();
    EXPECT_EQ(carimbo, (QStringList{QStringLiteral("DRA. ANA SOUZA"), QStringLiteral("CRM-SP 123456"),
                                    QStringLiteral("OFTALMOLOGIA"), QStringLiteral("RQE 99")}));
}
