/*
 * A dialog for a free-text receipt: a memo opens with a template, and Imprimir writes it out on a
 * text device. The output is the company's name and address, a large RECIBO title, each memo line
 * indented, the place and date, and a signature rule. The device is a PDF file when arquivopdf is
 * set. Limpar empties the memo and Sair rejects the dialog.
 */
#include "accounts/recibo.h"

#include "foundation/regras/extenso.h"
#include "foundation/regras/sessao.h"
#include "platform/os/settings.h"
#include "platform/print/textdevice.h"
#include "platform/text/quebras.h"
#include "platform/ui/botao.h"
#include "platform/ui/edit.h"
#include "platform/ui/texto.h"

#include <QDate>
#include <QFont>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString localrecibo()
{
    // The workstation setting comes first. When it is blank the place is the city, with "-UF"
    // added when a state is set. For example, city Recife and state PE give "Recife-PE,  ". The
    // dash is left out when there is no city.
    QString local = os::workstationSetting(QStringLiteral("contas/local")).toString().trimmed();
    if (local.isEmpty()) {
        local = sessao().empcidade.trimmed();
        if (!sessao().empuf.trimmed().isEmpty())
            local += (local.isEmpty() ? QString() : QStringLiteral("-")) + sessao().empuf.trimmed();
    }
    // Trailing commas are removed so that a setting like "Recife," does not end up with two commas
    // before the date.
    while (local.endsWith(QLatin1Char(',')))
        local.chop(1);
    return local + QStringLiteral(",  ");
}

QString Tfrmrecibo::modelo()
{
    // Seven lines: three blank, two template lines, then two blank.
    return QStringList({QString(), QString(), QString(),
                        QStringLiteral("       Recebí de                                             a importância"),
                        QStringLiteral("supra de R$    0,00(   ), referente a serviços médicos."), QString(),
                        QString()})
        .join(QLatin1Char('\n'));
}

Tfrmrecibo::Tfrmrecibo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmrecibo"));
    setWindowTitle(QStringLiteral("Emissão do Recibo"));
    auto* raiz = new QVBoxLayout(this);
    memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setAccessibleName(QStringLiteral("Texto do recibo"));
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    memo->setFont(f);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    ui::setPlainText(memo, modelo());
    // The memo's text is capped at 500 characters.
    ui::limitLength(memo, 500);
    raiz->addWidget(memo);
    auto* botoes = new QHBoxLayout;
    btgravar = ui::botao(this, "btgravar", QStringLiteral("&Imprimir"), botoes);
    btlimpar = ui::botao(this, "btlimpar", QStringLiteral("&Limpar"), botoes);
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"), botoes);
    raiz->addLayout(botoes);
    resize(700, 400);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmrecibo::btgravarClick);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmrecibo::btlimparClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmrecibo::btgravarClick()
{
    print::TextDevice d = arquivopdf.isEmpty() ? print::TextDevice() : print::TextDevice::pdf(arquivopdf);
    d.setFamily(QStringLiteral("Times New Roman"));
    d.setSize(14);
    d.setBold(true);
    d.writeLine(sessao().emprazao);
    d.setSize(11);
    d.writeLine(sessao().empendereco);
    for (int i = 0; i < 4; ++i)
        d.endLine();
    d.setSize(32);
    d.writeLine(QString(30, QLatin1Char(' ')) + QStringLiteral("RECIBO"));
    d.endLine();
    d.setSize(14);
    d.setBold(true);
    const QString texto = ui::plainText(memo);
    // An empty memo prints no lines. Only the blank lines around it remain.
    if (!texto.isEmpty())
        for (const QString& l : text::splitLines(texto))
            d.writeLine(QString(10, QLatin1Char(' ')) + l);
    d.endLine();
    d.endLine();
    // The workstation's date, as the receipt is written where it is signed.
    d.writeLine(QString(76, QLatin1Char(' ')) + localrecibo() +
                dataextenso(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    for (int i = 0; i < 4; ++i)
        d.endLine();
    // The signature rule: 40 underscores after 35 blanks.
    d.writeLine(QString(35, QLatin1Char(' ')) + QString(40, QLatin1Char('_')));
    d.end();
}

void Tfrmrecibo::btlimparClick() { memo->clear(); }
