// A field typed to its full width saves, whatever characters it holds: what grows when brought into
// the databases' character set is cut to the column after it grew, and no number is spent on a
// failed save.
#include "cirurgia_comum.h"

using namespace cirurgia_teste;

TEST_F(Cirurgias, TeamFieldsTypedToTheirWidthSave)
{
    const QString paciente = QStringLiteral("HELENA DIAS DA ROCHA");
    executa(QStringLiteral(
                "insert into cdagendacirurgia (agcir_mat, agcir_paciente, agcir_conv, agcir_medico, agcir_data, "
                "agcir_hora, agcir_duracao, agcir_proced, agcir_usuario, agcir_dtcad, agcir_hrcad, AGCIR_REALIZADO, "
                "agcir_horainicio, agcir_horafinal, agcir_status, agcir_carater, agcir_tipoanestesia, agcir_porte, "
                "agcir_contaminacao) values ('000001', :p, '02', '0001', :d, '09:00', '01:00', '0005', 'REC', :d, "
                "'08:00', 'N', '  :  ', '  :  ', 'AG', 'E', 'G', 'M', 'LP')"),
            {{QStringLiteral("p"), paciente}, {QStringLiteral("d"), DM().dataservidor().date()}});
    // Each team field takes 20 characters; the save writes it in capitals, where the micro sign becomes
    // the Greek capital mu, two letters ("MI") once stored.
    const struct {
        const char *campo, *coluna, *digitado, *guardado;
    } casos[] = {
        {"ed_aux", "agcir_r_auxiliar", "CONCEIÇÃO DE MARIA µ", "CONCEICAO DE MARIA M"},
        {"ed_ins", "agcir_r_instrum", "ANA µ DE SOUZA LIMAS", "ANA MI DE SOUZA LIMA"},
        {"ed_circulante", "agcir_r_circulante", "TEREZA DIAS ≥ PAULA", "TEREZA DIAS > PAULA"},
    };
    auto a = agenda();
    seleciona(*a, paciente);
    user.onDialog[QStringLiteral("frmcadcirurgia")] = [&](QDialog& e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Confirmar Cirurgia"));
        for (const auto& c : casos)
            digita(e, c.campo, QString::fromUtf8(c.digitado));
        clica(e, "btgravar");
        return int(QDialog::Accepted);
    };
    clica(*a, "BitBtn12");
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    const QVariantMap r = reserva(paciente);
    EXPECT_EQ(r.value(QStringLiteral("agcir_status")).toString(), QStringLiteral("CC"));
    for (const auto& c : casos)
        EXPECT_EQ(r.value(QString::fromLatin1(c.coluna)).toString(), QString::fromUtf8(c.guardado)) << c.campo;
}
