#include "consultation/editacons4/historia.h"

#include "consultation/regras/atendimento.h"
#include "foundation/funcoes.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/net/ftp.h"
#include "platform/os/settings.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace consulta4 {

Abahistoria::Abahistoria(const Entregues& entregues, QWidget* parent) : QWidget(parent), m_ent(entregues)
{
    auto* l = new QGridLayout(this);
    auto poe = [&](QPlainTextEdit*& t, const char* nome, const char* legenda, int linha, int coluna) {
        auto* lb = new QLabel(s(legenda), this);
        t = nota(this, nome, s(legenda), 3999);
        ui::rotula(lb, t);
        l->addWidget(lb, linha * 2, coluna);
        l->addWidget(t, linha * 2 + 1, coluna);
        return lb;
    };
    poe(ed_hfam, "ed_hfam", "História Familiar", 0, 0);
    QLabel* lbant = poe(ed_antecedente, "ed_antecedente", "Antecedente", 0, 1);
    poe(ed_aparelho, "ed_aparelho", "Aparelhos", 1, 0);
    poe(ed_cirurgias, "ed_cirurgias", "Cirurgias Realizadas", 1, 1);
    poe(ed_obspac, "ed_obspac", "Informações adicionais sobre o paciente/Alertas", 2, 0);
    auto* BitBtn22 = botao(this, "BitBtn22", s("AGO"));
    auto* ant = new QHBoxLayout;
    l->removeWidget(lbant);
    ant->addWidget(lbant);
    ant->addStretch();
    ant->addWidget(BitBtn22);
    l->addLayout(ant, 0, 1);

    auto* feitos = new QGroupBox(s("Exames realizados(clique duplo p/visualizar)"), this);
    feitos->setObjectName(QStringLiteral("gpexames"));
    auto* fl = new QGridLayout(feitos);
    DBGrid6 = ui::rowGrid(feitos, QStringLiteral("DBGrid6"),
                          {s("Data"), s("Exame"), s("Médico que laudou"), s("Req."), s("Ct.amb"), s("ID")},
                          s("Exames realizados"));
    auto* BitBtn59 = botao(feitos, "BitBtn59", s("AGO"));
    auto* BitBtn62 = botao(feitos, "BitBtn62", s("Gerar o PDF do exame selecionado"));
    fl->addWidget(DBGrid6, 0, 0, 1, 4);
    fl->addWidget(BitBtn59, 1, 0);
    fl->addWidget(BitBtn62, 1, 1, 1, 3);
    for (int i = 0; i < 6; ++i) {
        auto* b = botao(feitos, QStringLiteral("BitBtn%1").arg(63 + i).toLatin1().constData(),
                        s("Imagens  ") + QString::number(i + 1));
        fl->addWidget(b, 2 + i / 3, i % 3);
        connect(b, &QPushButton::clicked, this, [this, i] { imagensClick(i + 1); });
    }
    l->addWidget(feitos, 4, 1, 2, 1);
    for (int r : {1, 3, 5})
        l->setRowStretch(r, 1);

    // The stored report is shown through the image-report layout, which later work brings.
    BitBtn62->setEnabled(janeladisponivel(QStringLiteral("Tfrmimpressaolaudovideo03")));
    connect(BitBtn22, &QPushButton::clicked, this, &Abahistoria::BitBtn22Click);
    connect(BitBtn59, &QPushButton::clicked, this, &Abahistoria::BitBtn22Click);
    connect(BitBtn62, &QPushButton::clicked, this, &Abahistoria::BitBtn62Click);
    connect(DBGrid6, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { DBGrid6DblClick(r); });
}

void Abahistoria::preenche(Atendimento& a) const
{
    a.aparelho = ed_aparelho->toPlainText();
    a.hfam = ed_hfam->toPlainText();
    a.antecedente = ed_antecedente->toPlainText();
    a.cirurgias = ed_cirurgias->toPlainText();
    a.obspac = ed_obspac->toPlainText();
}

void Abahistoria::BitBtn22Click()
{
    static const char* const kLinhas[] = {"ANTECEDENTES GINECO-OBSTÉTRICOS",
                                          "Menarca: ",
                                          "Ciclos mestruais:",
                                          "DUM:",
                                          "Prim. relação:",
                                          "Parceiros:",
                                          "Método anticoncepcional:",
                                          "Gesta: ",
                                          "Para: ",
                                          "Aborto:  ",
                                          "Aleitamento: ",
                                          "Cauterizações: ",
                                          "Curetagem:",
                                          "UCP: ",
                                          "Último Exame de Mamas:",
                                          "Última Mamografia:"};
    for (const char* linha : kLinhas) {
        if (ed_antecedente->document()->isEmpty())
            ed_antecedente->setPlainText(s(linha));
        else
            ed_antecedente->appendPlainText(s(linha));
    }
}

void Abahistoria::abreexamesfeitos()
{
    m_exames.clear();
    DBGrid6->setRowCount(0);
    db::Query q(DM().bdqhm(),
                QStringLiteral(
                    "select mex_registro, pc_nome, ex_labtexto, mex_medicolaudo, mex_data, ex_nome, rp_nome, "
                    "mex_requisicao, mex_cdatend, mex_exame from cdmvmex "
                    "left join cdexame on mex_exame = ex_codigo left join cdresp on mex_medicolaudo = rp_codigo "
                    "left join cdpac on mex_mat = pc_mat "
                    "where mex_mat = :mat and mex_medicolaudo <> '' and mex_cr = 'E' order by mex_data desc"));
    q.bind(QStringLiteral("mat"), m_ent.mat());
    m_exames = q.rows();
    ui::fillGrid(DBGrid6, m_exames,
                 {QStringLiteral("mex_data"), QStringLiteral("ex_nome"), QStringLiteral("rp_nome"),
                  QStringLiteral("mex_requisicao"), QStringLiteral("mex_cdatend"), QStringLiteral("mex_registro")});
}

QString Abahistoria::chavelaudo(int linha, bool marca) const
{
    const QVariantMap m = m_exames.value(linha);
    QString chave = texto(m, "mex_requisicao");
    const QString conta = texto(m, "mex_cdatend");
    // An exam of an ambulatory account is reported by the account.
    if (!conta.isEmpty())
        chave = conta;
    if (marca)
        sessao().retcodigo = conta.isEmpty() ? QString() : QStringLiteral("CTA");
    return chave;
}

void Abahistoria::DBGrid6DblClick(int linha)
{
    const QVariantMap m = m_exames.value(linha);
    chavelaudo(linha, true);
    if (texto(m, "mex_medicolaudo").isEmpty())
        return;
    executajanela(QStringLiteral("Tfrmimpressaolaudovideo03"), [&](QDialog& j) {
        definetexto(j, QStringLiteral("ed_req"), chavelaudo(linha, false));
        definetexto(j, QStringLiteral("ed_exm"), texto(m, "mex_exame"));
    });
}

void Abahistoria::BitBtn62Click()
{
    const int linha = DBGrid6->currentRow();
    const QVariantMap m = m_exames.value(linha);
    const QString chave = chavelaudo(linha, false).trimmed();
    if (chave.isEmpty()) {
        ui::mensagem(s("selecione o exame"), ui::MessageKind::Warning, window());
        return;
    }
    // The reports' folder is a workstation setting; names become safe file names.
    const QString pasta =
        os::workstationSetting(QStringLiteral("pastas/laudos"), QStringLiteral("quenor_laudos")).toString();
    QDir().mkpath(pasta);
    auto limpa = [](QString t) {
        for (QChar& c : t)
            if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
                c = QLatin1Char('_');
        return t;
    };
    const QString nome = QDir(pasta).filePath(limpa(texto(m, "pc_nome")) + QLatin1Char('_') + limpa(chave) +
                                              QLatin1Char('_') + limpa(texto(m, "ex_nome")));
    chavelaudo(linha, true);
    if (texto(m, "mex_medicolaudo").isEmpty())
        return;
    std::unique_ptr<QDialog> laudo = criajanela(QStringLiteral("Tfrmimpressaolaudovideo03"));
    if (!laudo)
        return;
    definetexto(*laudo, QStringLiteral("ed_req"), chave);
    definetexto(*laudo, QStringLiteral("ed_exm"), texto(m, "mex_exame"));
    bool gerou = false;
    QMetaObject::invokeMethod(laudo.get(), "exportapdf", Q_RETURN_ARG(bool, gerou),
                              Q_ARG(QString, nome + QStringLiteral(".PDF")));
    if (gerou)
        ui::mensagem(s("Foi gerado o PDF: ") + nome, ui::MessageKind::Information, window());
}

void Abahistoria::imagensClick(int botao)
{
    // Exam images live on the image server only at that installation.
    if (sessao().emprazao != QStringLiteral("DUNAR"))
        return;
    const QString chave = chavelaudo(DBGrid6->currentRow(), false).trimmed();
    bool ok = false;
    const qlonglong numero = chave.toLongLong(&ok);
    if (!ok) {
        ui::mensagem(inteiroinvalido(chave), ui::MessageKind::Error, window());
        return;
    }
    const QString arquivo = QString::number(numero) + QString(botao - 1, QLatin1Char('@')) + QStringLiteral(".pdf");
    const QString destino = QDir::current().absoluteFilePath(QStringLiteral("temp.pdf"));
    try {
        baixaarquivoftp(arquivo);
    } catch (const net::RemoteFileMissing&) {
        // Not on the server: told below as images not available.
    } catch (const net::NetError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, window());
        return;
    }
    if (QFile::exists(destino)) {
        abredocumento(destino);
        return;
    }
    ui::mensagem(botao == 1 ? s("Imagens não disponíveis ou exame não realizado") : s("Imagens não disponíveis "),
                 ui::MessageKind::Information, window());
}

}  // namespace consulta4
