/*
 * Dialog that shows and saves four clinical-history notes of one patient, whose code the caller
 * puts in the hidden ed_pac. On opening, FormShow reads the stored notes into m_lidas and the
 * history into the four boxes; a database error is shown and leaves the boxes unchanged.
 * btgravarClick saves the boxes through notas::grava, passing m_lidas so the save writes only over
 * what was read, then closes the dialog as accepted on success and as rejected on failure.
 */
#include "consultation/histclinica.h"

#include "consultation/notas.h"
#include "consultation/regras/notaspaciente.h"
#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/texto.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

Tfrmhistoriaclinica::Tfrmhistoriaclinica(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmhistoriaclinica"));
    setWindowTitle(QStringLiteral("História Clínica"));
    ed_pac = new QLineEdit(this);
    ed_pac->setObjectName(QStringLiteral("ed_pac"));
    ed_pac->setAccessibleName(QStringLiteral("ed_pac"));
    ed_pac->hide();
    ed_nome = new QLineEdit(this);
    ed_nome->setObjectName(QStringLiteral("ed_nome"));
    ed_nome->setReadOnly(true);
    auto* lbnome = new QLabel(QStringLiteral("Paciente"), this);
    ui::rotula(lbnome, ed_nome);

    auto* notasgrade = new QGridLayout;
    // The notes in typewriter letters on pale yellow, as the paper history.
    auto nota = [this](const char* nome) {
        // Each box moves focus on Tab instead of inserting a tab character, and notas::limita caps
        // its length at notas::kMaximo.
        QPlainTextEdit* caixa = ui::texto(this, nome, {.tabMudaFoco = true});
        caixa->setFont(QFont(QStringLiteral("Courier New"), 9));
        QPalette p = caixa->palette();
        p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1));
        caixa->setPalette(p);
        notas::limita(caixa);
        return caixa;
    };
    ed_hfam = ui::acima(notasgrade, 0, 0, QStringLiteral("História Familiar"), nota("ed_hfam"));
    ed_antecedente = ui::acima(notasgrade, 0, 1, QStringLiteral("Antecedente"), nota("ed_antecedente"));
    ed_aparelho = ui::acima(notasgrade, 1, 0, QStringLiteral("Aparelhos"), nota("ed_aparelho"));
    ed_cirurgias = ui::acima(notasgrade, 1, 1, QStringLiteral("Cirurgias Realizadas"), nota("ed_cirurgias"));

    btgravar = new QPushButton(QStringLiteral("&Gravar"), this);
    btgravar->setObjectName(QStringLiteral("btgravar"));
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    // With auto-default off, a focused button does not become the dialog's default for the Enter
    // key.
    for (QPushButton* b : {btgravar, btsair})
        b->setAutoDefault(false);

    auto* topo = new QHBoxLayout;
    topo->addWidget(lbnome);
    topo->addWidget(ed_nome, 1);
    topo->addWidget(ed_pac);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btgravar);
    botoes->addWidget(btsair);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addLayout(notasgrade, 1);
    lay->addLayout(botoes);
    resize(760, 520);

    connect(btgravar, &QPushButton::clicked, this, &Tfrmhistoriaclinica::btgravarClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmhistoriaclinica::abertura()
{
    FormShow();
}

void Tfrmhistoriaclinica::FormShow()
{
    try {
        // m_lidas is taken again on every opening, so the snapshot that the save writes over
        // matches what the boxes show.
        m_lidas = notas::lenotas(ed_pac->text());
        const notas::HistoriaClinica h = notas::lehistoria(ed_pac->text());
        ui::setPlainText(ed_aparelho, h.aparelho);
        ui::setPlainText(ed_hfam, h.hfam);
        ui::setPlainText(ed_antecedente, h.antecedente);
        ui::setPlainText(ed_cirurgias, h.cirurgias);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}

void Tfrmhistoriaclinica::btgravarClick()
{
    // Without a patient code nothing is saved and the dialog stays open.
    if (ed_pac->text().isEmpty())
        return;
    const bool gravou = notas::grava(
        [this] {
            notas::gravahistoria(ed_pac->text(),
                                 {ui::plainText(ed_aparelho), ui::plainText(ed_hfam), ui::plainText(ed_antecedente),
                                  ui::plainText(ed_cirurgias)},
                                 m_lidas);
        },
        QStringLiteral("Histórico não atualizado !"), this);
    // A failed save has already been reported by notas::grava; the dialog still closes as
    // rejected, and the typed text is lost.
    if (gravou)
        accept();
    else
        reject();
}
