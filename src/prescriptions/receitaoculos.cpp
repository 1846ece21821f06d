/*
 * Lets the user enter the glasses prescription of both eyes, saves it as the patient's
 * prescription text, and prints it from an RTF template with tags. The opener fills the hidden
 * fields, and abertura then sets the defaults and keeps a copy of the template. On save, receita()
 * collects the window's values, oculos::verifica checks them, and oculos::texto turns them into
 * the stored text. On print, documentoimpressao fills a fresh copy of the template with the same
 * values and gives it to the preview. The Laudo button opens another window for the same patient.
 */
#include "prescriptions/receitaoculos.h"

#include "foundation/janelas.h"
#include "foundation/regras/extenso.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/editor/impressao.h"
#include "platform/print/preview.h"
#include "platform/richtext/richtext.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/limite.h"
#include "platform/ui/texto.h"
#include "prescriptions/regras/receitas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// The cap on the observations box, applied through ui::limitLength at the end of the constructor.
constexpr int kOculosMaxObs = 150;

// Builds an editable combo preset to its first value. With NoInsert, typed text is kept as the
// current text but is never added to the list, so every eye gets the same list again.
QComboBox* oculoslista(QWidget* pai, const char* nome, const QStringList& valores, const QString& acessivel)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(valores);
    c->setCurrentIndex(0);
    c->setAccessibleName(acessivel);
    return c;
}

// A5 in twips, with half-inch margins.
richtext::PageSetup oculospagina()
{
    richtext::PageSetup p;
    p.paper = QSizeF(8391, 11906);
    p.margins = QMarginsF(720, 720, 720, 720);
    // Landscape only when the session's company name equals this fixed string; every other company
    // prints portrait.
    p.landscape = sessao().emprazao == QString::fromUtf8("xxClínica de Olhos de Valdorina");
    return p;
}

}  // namespace

Tfrmreceitaoculos::Tfrmreceitaoculos(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmreceitaoculos"));
    setWindowTitle(QString::fromUtf8("Receita de Óculos"));
    // No title-bar buttons: closed through "&Sair".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // These hidden fields are the opener's inputs: the patient number, the physician code and the
    // physician lines for the printout. ed_reg is created here but is not read anywhere in this
    // file.
    ed_pac = ui::oculto(this, "ed_pac");
    ed_medicocod = ui::oculto(this, "ed_medicocod");
    ed_medico = ui::oculto(this, "ed_medico");
    ed_medico1 = ui::oculto(this, "ed_medico1");
    ed_medico2 = ui::oculto(this, "ed_medico2");
    ed_medico3 = ui::oculto(this, "ed_medico3");
    ed_reg = ui::oculto(this, "ed_reg");
    // A hidden box that holds the composed prescription text between oculos::texto and the save.
    mm = new QPlainTextEdit(this);
    mm->setObjectName(QStringLiteral("mm"));
    mm->hide();

    auto* lay = new QVBoxLayout(this);
    ed_nome = new QLineEdit(this);
    ed_nome->setObjectName(QStringLiteral("ed_nome"));
    ed_nome->setReadOnly(true);
    ed_nome->setAccessibleName(QStringLiteral("Paciente"));
    lay->addWidget(ed_nome);

    auto* grupo = new QGroupBox(QStringLiteral("Receita      Esf.                         Cil.                      "
                                               "Eixo                    D. P."),
                                this);
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    auto* g = new QGridLayout(grupo);
    ed_rec_oculos_od = oculoslista(grupo, "ed_rec_oculos_od", oculos::esfericos(), QStringLiteral("OD Esf."));
    ed_rec_oculos_odcil = oculoslista(grupo, "ed_rec_oculos_odcil", oculos::cilindros(), QStringLiteral("OD Cil."));
    ed_rec_oculos_odeixo = oculoslista(grupo, "ed_rec_oculos_odeixo", oculos::eixos(), QStringLiteral("OD Eixo"));
    ed_dp_od = new QLineEdit(grupo);
    ed_dp_od->setObjectName(QStringLiteral("ed_dp_od"));
    ed_dp_od->setAccessibleName(QStringLiteral("OD D. P."));
    ed_rec_oculos_oe = oculoslista(grupo, "ed_rec_oculos_oe", oculos::esfericos(), QStringLiteral("OE Esf."));
    ed_rec_oculos_oecil = oculoslista(grupo, "ed_rec_oculos_oecil", oculos::cilindros(), QStringLiteral("OE Cil."));
    ed_rec_oculos_oeeixo = oculoslista(grupo, "ed_rec_oculos_oeeixo", oculos::eixos(), QStringLiteral("OE Eixo"));
    ed_dp_oe = new QLineEdit(grupo);
    ed_dp_oe->setObjectName(QStringLiteral("ed_dp_oe"));
    ed_dp_oe->setAccessibleName(QStringLiteral("OE D. P."));
    g->addWidget(new QLabel(QStringLiteral("OD"), grupo), 0, 0);
    g->addWidget(ed_rec_oculos_od, 0, 1);
    g->addWidget(ed_rec_oculos_odcil, 0, 2);
    g->addWidget(ed_rec_oculos_odeixo, 0, 3);
    g->addWidget(ed_dp_od, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("OE"), grupo), 1, 0);
    g->addWidget(ed_rec_oculos_oe, 1, 1);
    g->addWidget(ed_rec_oculos_oecil, 1, 2);
    g->addWidget(ed_rec_oculos_oeeixo, 1, 3);
    g->addWidget(ed_dp_oe, 1, 4);
    lay->addWidget(grupo);

    auto* linha = new QHBoxLayout;
    auto* gadicao = new QGroupBox(QString::fromUtf8("Adição para perto"), this);
    ed_rec_oculos_adicao =
        oculoslista(gadicao, "ed_rec_oculos_adicao", oculos::adicoes(), QString::fromUtf8("Adição para perto"));
    (new QVBoxLayout(gadicao))->addWidget(ed_rec_oculos_adicao);
    auto* glente = new QGroupBox(QStringLiteral("Lente"), this);
    ed_lente = oculoslista(glente, "ed_lente", oculos::lentes(), QStringLiteral("Lente"));
    (new QVBoxLayout(glente))->addWidget(ed_lente);
    linha->addWidget(gadicao);
    linha->addWidget(glente);
    lay->addLayout(linha);

    auto* gobs = new QGroupBox(QString::fromUtf8("Medicação/Observações"), this);
    ed_medicacao = new QPlainTextEdit(gobs);
    ed_medicacao->setObjectName(QStringLiteral("ed_medicacao"));
    ed_medicacao->setAccessibleName(QString::fromUtf8("Medicação/Observações"));
    (new QVBoxLayout(gobs))->addWidget(ed_medicacao);
    // Stretch factor 1, so the observations box takes the spare height when the window is resized.
    lay->addWidget(gobs, 1);
    ui::limitLength(ed_medicacao, kOculosMaxObs);

    btgravar = new QPushButton(QStringLiteral("&Gravar"), this);
    btgravar->setObjectName(QStringLiteral("btgravar"));
    BitBtn13 = new QPushButton(QStringLiteral("Imprimir"), this);
    BitBtn13->setObjectName(QStringLiteral("BitBtn13"));
    BitBtn1 = new QPushButton(QString::fromUtf8("Laudo Oftalmológico"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // The button is enabled only when the Tfrmdocpront window can be opened. The check is made
    // once, when the window is built.
    BitBtn1->setEnabled(janeladisponivel(QStringLiteral("Tfrmdocpront")));
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    btsair->setToolTip(QStringLiteral("Sair sem salvar dados"));
    auto* lb = new QHBoxLayout;
    for (QPushButton* b : {btgravar, BitBtn13, BitBtn1, btsair}) {
        // With no auto-default button, Enter does not trigger Gravar or Sair by accident.
        b->setAutoDefault(false);
        lb->addWidget(b);
    }
    lb->addStretch();
    lay->addLayout(lb);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmreceitaoculos::btgravarClick);
    connect(BitBtn13, &QPushButton::clicked, this, &Tfrmreceitaoculos::BitBtn13Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmreceitaoculos::BitBtn1Click);
    // Sair closes the window without saving. Escape is swallowed in keyPressEvent, so this button
    // is the only way out.
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 420);
}

void Tfrmreceitaoculos::abertura()
{
    // Only the sphere of each eye gets a default value. The other combos keep the first item that
    // oculoslista selected.
    ed_rec_oculos_od->setCurrentText(QStringLiteral("0,00"));
    ed_rec_oculos_oe->setCurrentText(QStringLiteral("0,00"));
    // Captured once per showing. Each print reads this copy again, so a filled printout never
    // becomes the template for the next one.
    m_modelo = modeloimpressao();
}

void Tfrmreceitaoculos::keyPressEvent(QKeyEvent* e)
{
    // Escape is accepted and dropped, so QDialog never rejects the window on it. All other keys
    // keep their default handling.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Reads the current, possibly typed, text of each combo. Values that are not in the lists are
// therefore passed on as they are.
oculos::Receita Tfrmreceitaoculos::receita() const
{
    oculos::Receita r;
    r.od = {ed_rec_oculos_od->currentText(), ed_rec_oculos_odcil->currentText(), ed_rec_oculos_odeixo->currentText(),
            ed_dp_od->text()};
    r.oe = {ed_rec_oculos_oe->currentText(), ed_rec_oculos_oecil->currentText(), ed_rec_oculos_oeeixo->currentText(),
            ed_dp_oe->text()};
    r.adicao = ed_rec_oculos_adicao->currentText();
    r.lente = ed_lente->currentText();
    r.obs = ui::plainText(ed_medicacao);
    return r;
}

void Tfrmreceitaoculos::btgravarClick()
{
    const oculos::Receita r = receita();
    // An empty result means nothing is missing. Otherwise the result is the warning shown to the
    // user, and nothing is stored.
    const QString falta = oculos::verifica(r);
    if (!falta.isEmpty()) {
        ui::mensagem(falta, ui::MessageKind::Warning, this);
        return;
    }
    // The text passes through mm, so the value stored is exactly what mm then holds as plain text.
    ui::setPlainText(mm, oculos::texto(r));
    receita::Emissao e;
    e.mat = ed_pac->text();
    e.medico = ed_medicocod->text();
    // The row records the logged-in user, the patient from ed_pac and the physician code from
    // ed_medicocod.
    e.usuario = sessao().uscodigo;
    e.texto = ui::plainText(mm);
    try {
        e.grava();
    } catch (const db::DbError&) {
        // A database failure shows only this message and skips the success message. The window
        // stays open with its values, so the user can try again.
        ui::mensagem(QString::fromUtf8("Receita não cadastrada !"), ui::MessageKind::Error, this);
        return;
    }
    ui::mensagem(QStringLiteral("Receita gravada com sucesso"), ui::MessageKind::Information, this);
}

std::unique_ptr<QTextDocument> Tfrmreceitaoculos::documentoimpressao() const
{
    // If abertura has not run yet, m_modelo is empty and a fresh template is used instead.
    auto doc = richtext::read(m_modelo.isEmpty() ? modeloimpressao() : m_modelo);
    QString data;
    // dataextenso may throw invalid_argument for the session date. In that case the date line
    // falls back to the city alone.
    try {
        data = sessao().empcidade + QLatin1Char(' ') + dataextenso(sessao().datasis);
    } catch (const std::invalid_argument&) {
        data = sessao().empcidade;
    }
    richtext::ReplaceOptions o;
    // Tags match regardless of case, and only the first occurrence of each tag is replaced. The
    // template has each tag once.
    o.caseSensitivity = Qt::CaseInsensitive;
    o.occurrences = richtext::Occurrences::First;
    richtext::replacePlaceholders(*doc,
                                  oculos::marcas(ed_nome->text(), receita(), data,
                                                 {ed_medico->text(), ed_medico1->text(), ed_medico2->text(),
                                                  ed_medico3->text()}),
                                  o);
    // This replaces the page settings read from the RTF with oculospagina(), which also sets the
    // landscape choice that the template cannot know.
    richtext::setPageSetup(*doc, oculospagina());
    return doc;
}

void Tfrmreceitaoculos::BitBtn13Click()
{
    const auto doc = documentoimpressao();
    // The print job reads its page back from the document, so the orientation chosen in
    // oculospagina applies to the preview too.
    richtext::PrintDocument p(*doc, richtext::pageSetup(*doc));
    p.setTitle(windowTitle());
    print::preview(p, windowTitle(), 100, false, this);
}

void Tfrmreceitaoculos::BitBtn1Click()
{
    // retcodigo is cleared before the other window opens. After it closes, retcodigo holds only a
    // value set during that visit.
    sessao().retcodigo.clear();
    const QString mat = ed_pac->text();
    // The patient number is written into the ed_prt field of the opened window, by name, before
    // the window is shown.
    executajanela(QStringLiteral("Tfrmdocpront"), [&](QDialog& j) { definetexto(j, QStringLiteral("ed_prt"), mat); });
}

QByteArray Tfrmreceitaoculos::modeloimpressao()
{
    // Header cells bold and centred at 12 pt; the values on the second line of their cells. The table
    // keeps its column proportions within the A5 printing width.
    static const char rtf[] = R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}}
\paperw8391\paperh11906\margl720\margr720\margt720\margb720
\pard\f0\fs22\par\par\par
\pard\b\fs22 \{paciente\}\b0\par\par\par
\trowd\trgaph70\clbrdrt\brdrs\clbrdrl\brdrs\clbrdrb\brdrs\clbrdrr\brdrs\cellx1109\clbrdrt\brdrs\clbrdrl\brdrs\clbrdrb\brdrs\clbrdrr\brdrs\cellx2652\clbrdrt\brdrs\clbrdrl\brdrs\clbrdrb\brdrs\clbrdrr\brdrs\cellx3896\clbrdrt\brdrs\clbrdrl\brdrs\clbrdrb\brdrs\clbrdrr\brdrs\cellx5412\clbrdrt\brdrs\clbrdrl\brdrs\clbrdrb\brdrs\clbrdrr\brdrs\cellx6900
\pard\intbl\qc\b\fs24 \cell Esf.\cell Cil.\cell Eixo\cell D.P.\cell\b0\row
\trowd\trgaph70\clbrdrt\brdrs\clbrdrl\brdrs\clbrdrb\brdrs\clbrdrr\brdrs\cellx1109\clbrdrt\brdrs\clbrdrl\brdrs\clbrdrb\brdrs\clbrdrr\brdrs\cellx2652\clbrdrt\brdrs\clbrdrl\brdrs\clbrdrb\brdrs\clbrdrr\brdrs\cellx3896\clbrdrt\brdrs\clbrdrl\brdrs\clbrdrb\brdrs\clbrdrr\brdrs\cellx5412\clbrdrt\brdrs\clbrdrl\brdrs\clbrdrb\brdrs\clbrdrr\brdrs\cellx6900
\pard\intbl\qc\fs24\b O.D.\b0\cell\line \{od_esf\}\cell\line \{od_cil\}\cell\line \{od_eixo\}\cell\line \{od_dp\}\cell\row
\trowd\trgaph70\clbrdrt\brdrs\clbrdrl\brdrs\clbrdrb\brdrs\clbrdrr\brdrs\cellx1109\clbrdrt\brdrs\clbrdrl\brdrs\clbrdrb\brdrs\clbrdrr\brdrs\cellx2652\clbrdrt\brdrs\clbrdrl\brdrs\clbrdrb\brdrs\clbrdrr\brdrs\cellx3896\clbrdrt\brdrs\clbrdrl\brdrs\clbrdrb\brdrs\clbrdrr\brdrs\cellx5412\clbrdrt\brdrs\clbrdrl\brdrs\clbrdrb\brdrs\clbrdrr\brdrs\cellx6900
\pard\intbl\qc\fs24\b O.E.\b0\cell\line \{oe_esf\}\cell\line \{oe_cil\}\cell\line \{oe_eixo\}\cell\line \{oe_dp\}\cell\row
\pard\fs22 \{txt\}\par\par \{lente\}\par\par\par \{obs2\}\par\par\par
\pard\fs16 \{data\}\par\par\par
\pard\qc\par\par
\pard\qc\b\fs20 \{medico\}\b0\par
\pard\qc\fs18 \{medico1\}\par \{medico2\}\par \{medico3\}\par
})";
    // The escaped braces in the RTF print as literal {tag} text. replacePlaceholders then swaps
    // those tags for values. Cell edges run 1109, 2652, 3896, 5412 and 6900 twips, so the columns
    // are 1109, 1543, 1244, 1516 and 1488 twips wide. The last edge, 6900, fits inside 8391 −
    // 2×720 = 6951 printable twips.
    return QByteArray(rtf);
}
