/*
 * Two read-only windows over one patient's history. Tfrmhistorico fills a nine-column grid with
 * the attendances from historico::historicoatendimento, using the code its opener put in the
 * hidden ed_mat, and fills it only on the first abertura. Double-clicking an urgency row opens the
 * ambulatory account window for that row's record. Tfrmconsultahistzaltix reads the number in the
 * hidden ed_codbarra, fetches RTF with historico::historicoexterno and renders it straight into a
 * read-only text box.
 */
#include "patients/historico/historico.h"

#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "patients/historico/seletor.h"
#include "patients/regras/historico.h"
#include "platform/richtext/richtext.h"
#include "platform/ui/botao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

Tfrmhistorico::Tfrmhistorico(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmhistorico"));
    setWindowTitle(QStringLiteral("Histórico do Paciente"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    ed_mat = new QLineEdit(this);
    ed_mat->setObjectName(QStringLiteral("ed_mat"));
    // Hidden; the opener writes the patient's code here before the window opens, and abertura
    // reads it.
    ed_mat->hide();
    ed_nome = new QLineEdit(this);
    ed_nome->setObjectName(QStringLiteral("ed_nome"));
    ed_nome->setReadOnly(true);
    ed_nome->setAccessibleName(QStringLiteral("Paciente"));
    lay->addWidget(ed_nome);
    lt = ui::rowGrid(this, QStringLiteral("lt"),
                     {QStringLiteral("Atend."), QStringLiteral("ST"), QStringLiteral("Data"), QStringLiteral("Hora"),
                      QStringLiteral("USU"), QStringLiteral("Registro"), QStringLiteral("Médico"),
                      QStringLiteral("Convênio"), QStringLiteral("Procedimento")},
                     QStringLiteral("Histórico do Paciente"));
    // Rows are a fixed 17 pixels; the minimum is set too, so the default height is not pushed
    // above it.
    lt->verticalHeader()->setMinimumSectionSize(17);
    lt->verticalHeader()->setDefaultSectionSize(17);
    lay->addWidget(lt, 1);
    auto* linha = new QHBoxLayout;
    lay->addLayout(linha);
    linha->addStretch(1);
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    linha->addWidget(btsair);
    // Only the row matters; any column of an urgency row opens its account.
    connect(lt, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { ltDblClick(linha); });
    connect(btsair, &QPushButton::clicked, this, &QDialog::close);
    resize(900, 520);
}

void Tfrmhistorico::abertura()
{
    // abertura may run more than once; the grid is filled on the first call only.
    if (m_preenchido)
        return;
    m_preenchido = true;
    if (ed_mat->text().isEmpty()) {
        // Nothing to show: the window closes itself once shown.
        QTimer::singleShot(0, this, &QDialog::close);
        return;
    }
    QList<historico::LinhaAtendimento> linhas;
    try {
        linhas = historico::historicoatendimento(DM().bdqhm(), ed_mat->text());
    } catch (const db::DbError& erro) {
        // After an error the list is still empty, so the grid below ends up with zero rows.
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
    }
    lt->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const historico::LinhaAtendimento& l = linhas[i];
        const QString valores[] = {l.atend,    l.st,     l.data,     l.hora,        l.usuario,
                                   l.registro, l.medico, l.convenio, l.procedimento};
        // Nine values, one per grid column, in the order of the column headers.
        for (int c = 0; c < 9; ++c) {
            auto* item = new QTableWidgetItem(valores[c]);
            // Selectable and enabled, but not editable.
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            lt->setItem(i, c, item);
        }
    }
}

void Tfrmhistorico::ltDblClick(int linha)
{
    QTableWidgetItem* atend = lt->item(linha, 0);
    QTableWidgetItem* registro = lt->item(linha, 5);
    // Only rows whose first column reads exactly "Urgência" open anything; rows with missing cells
    // are ignored.
    if (!atend || !registro || atend->text() != QStringLiteral("Urgência"))
        return;
    const QString conta = registro->text();
    executajanela(
        QStringLiteral("Tfrmemissaocontaambulatorial"),
        [&conta](QDialog& j) {
            // The row's Registro becomes the account window's ed_prontpac, and option op_A is
            // checked if that window has it.
            definetexto(j, QStringLiteral("ed_prontpac"), conta);
            if (auto* op = j.findChild<QRadioButton*>(QStringLiteral("op_A")))
                op->setChecked(true);
        },
        this);
}

// ---------------------------------------------------------------------------------------------------

Tfrmconsultahistzaltix::Tfrmconsultahistzaltix(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmconsultahistzaltix"));
    setWindowTitle(QStringLiteral("Histórico do Paciente do Zaltix"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    ed_codbarra = new QLineEdit(this);
    ed_codbarra->setObjectName(QStringLiteral("ed_codbarra"));
    ed_codbarra->hide();
    auto* linha = new QHBoxLayout;
    lay->addLayout(linha);
    nm = new QLineEdit(this);
    nm->setObjectName(QStringLiteral("nm"));
    nm->setReadOnly(true);
    nm->setAccessibleName(QStringLiteral("Paciente"));
    linha->addWidget(nm, 1);
    linha->addWidget(new QLabel(QStringLiteral("Somente para consulta"), this));
    wpimp = new QTextEdit(this);
    wpimp->setObjectName(QStringLiteral("wpimp"));
    wpimp->setReadOnly(true);
    wpimp->setAccessibleName(QStringLiteral("Histórico"));
    // Laid out as on an A4 landscape page.
    wpimp->document()->setPageSize(QPageSize(QPageSize::A4).sizePoints().transposed().toSizeF());
    lay->addWidget(wpimp, 1);
    auto* botoes = new QHBoxLayout;
    lay->addLayout(botoes);
    botoes->addStretch(1);
    btretornar = ui::botao(this, "btretornar", QStringLiteral("&Retornar"));
    btretornar->setToolTip(QStringLiteral("Volta a tela sem apagar prescrição"));
    botoes->addWidget(btretornar);
    connect(btretornar, &QPushButton::clicked, this, &QDialog::close);
    resize(1000, 650);
}

void Tfrmconsultahistzaltix::abertura()
{
    carrega();
}

void Tfrmconsultahistzaltix::carrega()
{
    // Cleared first, so a bad number or a failed read leaves the box empty rather than showing the
    // previous patient.
    wpimp->clear();
    // leinteiro gives nothing when the trimmed text is not an integer, and the message then shows
    // the text as typed.
    const std::optional<int> numero = leinteiro(ed_codbarra->text().trimmed());
    if (!numero) {
        ui::mensagem(inteiroinvalido(ed_codbarra->text()), ui::MessageKind::Warning, this);
        return;
    }
    QByteArray rtf;
    try {
        rtf = historico::historicoexterno(DM().bdqhm(), *numero);
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    // Shown straight from memory: no copy of the history is left on disk.
    richtext::read(rtf, *wpimp->document());
}
