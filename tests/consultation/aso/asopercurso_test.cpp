// The road of a certificate of model 2: the desk, "&Atender" into the evolution editor, "ASO 2" with
// the visit's patient and employer, risks from the lists, marks, "&Gravar", the row among the
// patient's prescriptions, and "&Imprimir ".
#include "asocomum.h"
#include "prescriptions/regras/receitas.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace aso_teste;

TEST_F(AsoBase, CertificateFromTheDeskToThePrescriptions)
{
    // Gives patient 000004 a profession, CPF and RG so the certificate's worker fields have values
    // to carry over.
    atendimento_teste::executa(
        QStringLiteral("update cdpac set pc_prof = 'SOLDADOR', pc_cpf = '12345678901', pc_ident = '45678901' "
                       "where pc_mat = '000004'"));
    QMap<QString, QString> recebido;
    // The preview shown by btimprimir is saved here; the handler is registered before the editor
    // opens.
    const QString arquivo = previaem(QStringLiteral("percurso.pdf"));
    user.onDialog[QStringLiteral("frmaso2")] = [&](QDialog& j) {
        // The fields are read as the dialog opens, before any list changes them, to check what the
        // editor passed in.
        for (const char* n : {"ed_pac", "ed_reg", "ed_conv", "ed_cnpj", "ed_nome", "ed_funcao", "ed_cpf", "ed_rg"})
            recebido[QString::fromLatin1(n)] = ctl<QLineEdit>(j, n)->text();
        // Each list opens from its own button, shares the one QListWidget named itens and is
        // confirmed with BitBtn1; items are matched by their whole text, so trailing spaces count.
        const auto escolhe = [&j](const char* botao, const QStringList& itens) {
            child<QAbstractButton>(j, QString::fromLatin1(botao))->click();
            auto* l = ctl<QListWidget>(j, "itens");
            for (int i = 0; i < l->count(); ++i)
                if (itens.contains(l->item(i)->text()))
                    l->item(i)->setCheckState(Qt::Checked);
            ctl<QPushButton>(j, "BitBtn1")->click();
        };
        escolhe("pesqmedico", {QStringLiteral("Ruído"), QStringLiteral("Frio")});
        escolhe("SpeedButton3", {QStringLiteral("Postura Inadequada")});
        // This item's text carries trailing spaces and must be given with them, or nothing is
        // checked; the same spaces reappear in the stored text.
        escolhe("BitBtn5", {QStringLiteral("Audiometria       ")});
        ctl<QRadioButton>(j, "aso71")->setChecked(true);
        ctl<QCheckBox>(j, "op_c2")->setChecked(true);
        ctl<QRadioButton>(j, "op_a1")->setChecked(true);
        // Order matters: btgravar stores the certificate and shows the one success message,
        // btimprimir then previews it into the PDF registered above, and btsair closes the dialog.
        ctl<QPushButton>(j, "btgravar")->click();
        ctl<QPushButton>(j, "btimprimir")->click();
        ctl<QPushButton>(j, "btsair")->click();
        // Returning the dialog's own result lets the editor see how it was closed.
        return j.result();
    };
    QString convenio, cnpj;
    atende([&](Tfrmeditaconsulta3& e) {
        // The company name and CNPJ are read from the editor's labels so that the certificate's
        // ed_conv and ed_cnpj can be compared with them.
        convenio = ctl<QLabel>(e, "lb_conv")->text();
        cnpj = ctl<QLabel>(e, "LB_CNPJCONV")->text();
        auto* b = ctl<QPushButton>(e, "BitBtn18");
        ASSERT_TRUE(b->isEnabled());
        b->click();
    });
    // Exactly one message is expected, so any warning from saving, printing or closing would show
    // up here as well.
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Gravado com sucesso ")});
    EXPECT_EQ(recebido.value(QStringLiteral("ed_pac")), QStringLiteral("000004"));
    EXPECT_EQ(recebido.value(QStringLiteral("ed_reg")), QStringLiteral("9"));
    EXPECT_EQ(recebido.value(QStringLiteral("ed_nome")), QStringLiteral("PEDRO HENRIQUE ALMEIDA"));
    EXPECT_EQ(recebido.value(QStringLiteral("ed_conv")), convenio);
    EXPECT_EQ(recebido.value(QStringLiteral("ed_cnpj")), cnpj);
    EXPECT_EQ(recebido.value(QStringLiteral("ed_funcao")), QStringLiteral("SOLDADOR"));
    EXPECT_EQ(recebido.value(QStringLiteral("ed_cpf")), QStringLiteral("12345678901"));
    EXPECT_EQ(recebido.value(QStringLiteral("ed_rg")), QStringLiteral("45678901"));

    // Listed among the patient's prescriptions, signed by the physician at the desk.
    const QList<QVariantMap> receitas = receita::emitidos(QStringLiteral("000004"), QStringLiteral("R"));
    // Queried with type R, the saved certificate is the patient's only entry in the fresh demo
    // data.
    ASSERT_EQ(receitas.size(), 1);
    const QVariantMap& r = receitas.first();
    EXPECT_EQ(r.value(QStringLiteral("rc_medico")).toString(), QStringLiteral("0002"));
    // rc_usuario takes the session's uscodigo that atende sets, while rc_medico takes usresp.
    EXPECT_EQ(r.value(QStringLiteral("rc_usuario")).toString(), QStringLiteral("ADM"));
    EXPECT_FALSE(r.value(QStringLiteral("rp_nome")).toString().isEmpty());
    const QString texto = QString::fromUtf8(r.value(QStringLiteral("rc_texto")).toByteArray());
    // The stored text holds one line per CRLF, and the indexes below address fixed positions in
    // that layout.
    const QStringList linhas = texto.split(QStringLiteral("\r\n"));
    ASSERT_GE(linhas.size(), 13) << texto.toStdString();
    EXPECT_EQ(linhas[0], QStringLiteral("Empresa: ") + convenio);
    // The chosen items follow the heading, each after a bar, in the order they were checked in the
    // list.
    EXPECT_EQ(linhas[1], QStringLiteral("Físico:  | Ruído | Frio"));
    EXPECT_EQ(linhas[4], QStringLiteral("Ergonômico:  | Postura Inadequada"));
    EXPECT_EQ(linhas[7], QStringLiteral("Motivo da avaliação médica: admissional"));
    EXPECT_EQ(linhas[8], QStringLiteral("Conclusão sobre cap. laborativa: exerce     "));
    EXPECT_EQ(linhas[9], QStringLiteral("Validade do exame: um ano "));
    EXPECT_EQ(linhas[12], QStringLiteral("Exames: "));
    EXPECT_EQ(linhas[13], QStringLiteral("Audiometria       "));

    // The printout of the same certificate.
    const QString t = textopdf(arquivo);
    // The printout shows the stored CPF 12345678901 as 123.456.789-01 and the reason capitalized,
    // unlike the stored text.
    for (const QString& s : {QStringLiteral("PEDRO HENRIQUE ALMEIDA"), QStringLiteral("123.456.789-01"),
                             QStringLiteral("SOLDADOR"), QStringLiteral("Admissional"),
                             QStringLiteral("| Ruído | Frio"), QStringLiteral("Audiometria"), QStringLiteral("um ano")})
        EXPECT_TRUE(t.contains(s)) << s.toStdString();
}
