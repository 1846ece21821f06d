/*
 * Holds the template registry window, which reads, saves, deletes and edits one video report
 * template by its code, and the report window, which opens the report editor for the requisition
 * and exam in the session, starting from a chosen template or from the stored report. Both reach
 * the editor through abreeditor, which puts the document key ("M" + code, or "L" + requisition +
 * exam) in the session and passes the text and a snapshot of the stored row. The registry keeps
 * the snapshot in m_codigolido and m_lido from the moment a code is read, so a later save or
 * delete can be checked against the row as it was shown.
 */
#include "imaging/modeloslaudo.h"
#include "platform/ui/limite.h"

#include "foundation/janelas.h"
#include "foundation/pesquisacodigo.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "imaging/editor.h"
#include "imaging/regras/editorlaudo.h"
#include "imaging/regras/modelovideo.h"
#include "platform/db/query.h"
#include "platform/ui/botao.h"
#include "platform/ui/builders.h"
#include "platform/ui/codefield.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Creates a registry text field owned by `pai`, with its object name and a cap of `maximo`
// characters.
ui::Edit* campomodelo(QWidget* pai, const char* nome, int maximo)
{
    auto* e = new ui::Edit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    ui::limitLength(e, maximo);
    return e;
}

}  // namespace

void abreeditor(const QString& chave, const QByteArray& texto, QWidget* pai, const std::optional<db::ComoLida>& lido)
{
    // The key goes into the session before executajanela, so it is in place for everything that
    // runs while the editor window is built and shown.
    sessao().chaveeditor = chave;
    executajanela(
        QStringLiteral("Tfrmeditor"),
        [&](QDialog& j) {
            auto* e = qobject_cast<Tfrmeditor*>(&j);
            if (e && !texto.isEmpty())
                e->carrega(texto);
            if (e && lido)
                e->lido(*lido);
        },
        pai);
}

Tfrmcadmodelolaudovideo::Tfrmcadmodelolaudovideo(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("Tfrmcadmodelolaudovideo"));
    setWindowTitle(QStringLiteral("Modelos de Laudos para Vídeo"));
    // The code is capped at 3 characters and the name at 50, in upper case; the exam code field
    // takes 4.
    ed_codigo = campomodelo(this, "ed_codigo", 3);
    ed_nome = campomodelo(this, "ed_nome", 50);
    ed_nome->setUpperCase(true);
    ed_exame = new ui::CodeField(this);
    ed_exame->setObjectName(QStringLiteral("ed_exame"));
    ui::limitLength(ed_exame, 4);
    lb_exame = new QLineEdit(this);
    lb_exame->setObjectName(QStringLiteral("lb_exame"));
    lb_exame->setReadOnly(true);
    lb_exame->setFocusPolicy(Qt::NoFocus);
    // The exam field looks its name up through nomeexameativo and writes it into lb_exame,
    // clearing that name when the code is emptied.
    ed_exame->setCodeWidth(4)
        .setReader(nomeexameativo)
        .setMissing(QStringLiteral("Exame/consulta não existe"))
        .setNameTarget(lb_exame)
        .setClearsNameWhenEmpty(true);
    // Hidden holder of the template's md_tem flag. bteditarClick passes the stored text only when
    // this reads "S", the value gravadocumento sets when it stores a template's text.
    ed_tem = new QLineEdit(this);
    ed_tem->setObjectName(QStringLiteral("ed_tem"));
    ed_tem->hide();
    lb_ult = new QLabel(this);
    lb_ult->setObjectName(QStringLiteral("lb_ult"));
    auto* btexame = ui::botao(this, "SpeedButton1", QStringLiteral("..."));
    btexame->setAccessibleName(QStringLiteral("Consultar Exames"));

    auto* form = new QFormLayout;
    ui::linha(form, QStringLiteral("Código"), ed_codigo);
    ui::linha(form, QStringLiteral("Descrição"), ed_nome);
    ui::linha(form, QStringLiteral("Exame"), ed_exame, {btexame, {lb_exame, 1}});
    auto* botoes = new QHBoxLayout;
    auto* btgravar = ui::botao(this, "btgravar", QStringLiteral("&Gravar"));
    auto* btlimpar = ui::botao(this, "btlimpar", QStringLiteral("&Limpar"));
    auto* btexcluir = ui::botao(this, "btexcluir", QStringLiteral("&Excluir"));
    auto* btconsultar = ui::botao(this, "btconsultar", QStringLiteral("&Consultar Modelos"));
    auto* bteditar = ui::botao(this, "bteditar", QStringLiteral("&Editar Modelo"));
    auto* btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btgravar, btlimpar, btexcluir, btconsultar, bteditar, btsair})
        botoes->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(lb_ult);
    lay->addLayout(botoes);

    connect(btgravar, &QPushButton::clicked, this, &Tfrmcadmodelolaudovideo::btgravarClick);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmcadmodelolaudovideo::btlimparClick);
    connect(btexcluir, &QPushButton::clicked, this, &Tfrmcadmodelolaudovideo::btexcluirClick);
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmcadmodelolaudovideo::btconsultarClick);
    connect(bteditar, &QPushButton::clicked, this, &Tfrmcadmodelolaudovideo::bteditarClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    connect(btexame, &QPushButton::clicked, this, &Tfrmcadmodelolaudovideo::btexameClick);
    // Leaving the code field reads the template, which also takes the snapshot that save and
    // delete use.
    connect(ed_codigo, &ui::Edit::exited, this, &Tfrmcadmodelolaudovideo::ed_codigoExit);
}

void Tfrmcadmodelolaudovideo::abertura()
{
    // Every opening starts from an empty form and a fresh label for the last template.
    btlimparClick();
}

void Tfrmcadmodelolaudovideo::btlimparClick()
{
    for (QLineEdit* c : {static_cast<QLineEdit*>(ed_codigo), static_cast<QLineEdit*>(ed_nome),
                         static_cast<QLineEdit*>(ed_exame), lb_exame, ed_tem})
        c->clear();
    // With the code and snapshot dropped, a save carries no snapshot until a code is read again.
    m_codigolido.clear();
    m_lido = db::ComoLida();
    QString ultimo;
    // A read failure is reported, but the form still clears and the label shows with nothing after
    // it.
    try {
        ultimo = ultimomodelo();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    lb_ult->setText(QStringLiteral("Último modelo Incluído ") + ultimo);
}

void Tfrmcadmodelolaudovideo::ed_codigoExit()
{
    // A blank code reads nothing; focus still moves on to the name.
    if (!ed_codigo->text().trimmed().isEmpty()) {
        ed_codigo->setText(zerosesquerda(ed_codigo->text(), 3));
        const auto m = lemodelo(ed_codigo->text());
        if (m) {
            ed_nome->setText(m->nome);
            ed_tem->setText(m->tem);
            ed_exame->setText(m->exame);
            lb_exame->setText(nomeexameativo(m->exame).value_or(QString()));
            // The stored code and the row snapshot are kept for btgravarClick and btexcluirClick.
            m_codigolido = m->codigo;
            m_lido = m->lido;
        } else {
            ui::mensagem(QString::fromUtf8(MSG_MODELO_NAO_EXISTE), ui::MessageKind::Warning, this);
            ed_codigo->clear();
        }
    }
    ed_nome->setFocus();
}

void Tfrmcadmodelolaudovideo::btexameClick()
{
    // The chooser yields no value when closed without a choice; the chosen exam's name comes back
    // through sessao().rettexto.
    const std::optional<QString> c = escolhenajanela(QStringLiteral("TFrmconsultaexame"), {}, this);
    if (!c)
        return;
    ed_exame->setText(*c);
    lb_exame->setText(sessao().rettexto);
}

void Tfrmcadmodelolaudovideo::btgravarClick()
{
    Modelovideo m;
    m.codigo = ed_codigo->text();
    m.nome = ed_nome->text();
    m.exame = ed_exame->text();
    // The snapshot goes with the save only when the code, passed through zerosesquerda, is the one
    // last read. A code typed over a loaded one is saved without it.
    if (!m.codigo.trimmed().isEmpty() && zerosesquerda(m.codigo, 3) == m_codigolido)
        m.lido = m_lido;
    // An empty message means stored; otherwise the form stays as it was, so the user can try
    // again.
    const QString msg = gravamodelo(m);
    if (!msg.isEmpty()) {
        ui::mensagem(msg, ui::MessageKind::Warning, this);
        return;
    }
    // After a save the form is cleared and the code is put back with focus, so leaving the field
    // reads the stored template and a new snapshot.
    btlimparClick();
    ed_codigo->setText(m.codigo);
    ed_codigo->setFocus();
}

void Tfrmcadmodelolaudovideo::btexcluirClick()
{
    if (ed_codigo->text().trimmed().isEmpty())
        return;
    ed_codigo->setText(zerosesquerda(ed_codigo->text(), 3));
    const auto m = lemodelo(ed_codigo->text());
    if (!m) {
        ui::mensagem(QString::fromUtf8(MSG_REGISTRO_NAO_CADASTRADO), ui::MessageKind::Warning, this);
        return;
    }
    // Deleted only as shown: loaded when the code was left, or read just now.
    const db::ComoLida lido = m->codigo == m_codigolido ? m_lido : m->lido;
    // Declining the confirmation still clears the form. A failed or refused delete returns and
    // leaves the form as it was.
    if (ui::confirma(QStringLiteral("Confirma a Exclusão do Registro ?"), this)) {
        bool excluido = false;
        try {
            excluido = excluimodelo(m->codigo, lido);
        } catch (const db::DbError& e) {
            ui::mensagem(e.text(), ui::MessageKind::Error, this);
            return;
        }
        // A false result is shown as the template having been changed by another user.
        if (!excluido) {
            ui::mensagem(QString::fromUtf8(MSG_MODELO_ALTERADO), ui::MessageKind::Warning, this);
            return;
        }
    }
    btlimparClick();
    ed_nome->setFocus();
}

void Tfrmcadmodelolaudovideo::btconsultarClick()
{
    const std::optional<QString> c = escolhenajanela(QStringLiteral("TFrmconsultamodelovideo"), {}, this);
    if (!c)
        return;
    // The chosen code is loaded at once by calling ed_codigoExit, because setting the text does
    // not count as leaving the field.
    ed_codigo->setText(*c);
    ed_codigo->setFocus();
    ed_codigoExit();
}

void Tfrmcadmodelolaudovideo::bteditarClick()
{
    if (ed_codigo->text().trimmed().isEmpty())
        return;
    // The editor key is "M" plus this code; lechave reads the three characters after the M.
    const QString codigo = zerosesquerda(ed_codigo->text(), 3);
    QByteArray texto;
    std::optional<db::ComoLida> lido;
    try {
        // The text and what the save may write over, read at once.
        if (const std::optional<Documentolido> d = ledocumentocomtexto(QStringLiteral("M") + codigo)) {
            lido = d->lido;
            // The snapshot is taken whenever the row exists, but its text is passed only when
            // ed_tem is "S". Otherwise the editor opens empty, and its save is still checked
            // against the row.
            if (ed_tem->text() == QLatin1String("S"))
                texto = d->texto;
        }
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    // Without a row, `lido` stays empty and the editor opens with no snapshot.
    abreeditor(QStringLiteral("M") + codigo, texto, this, lido);
    ed_codigo->clear();
    ed_nome->clear();
}

Tfrmlaudoexamevideo::Tfrmlaudoexamevideo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tfrmlaudoexamevideo"));
    setWindowTitle(QStringLiteral("Laudo do Exame"));
    auto* l1 = new QLabel(QStringLiteral("Selecione o Modelo do Laudo"), this);
    auto* l2 = new QLabel(QStringLiteral("Se já tiver laudo não é necessário selecionar o modelo"), this);
    cbmodelo = new QComboBox(this);
    cbmodelo->setObjectName(QStringLiteral("DBLookupComboBox1"));
    cbmodelo->setMaxVisibleItems(20);
    ui::rotula(l1, cbmodelo);
    auto* btlaudo = ui::botao(this, "btlaudo", QStringLiteral("&Editar Laudo"));
    auto* btcadastro = ui::botao(this, "btcadastro", QStringLiteral("Cadastro de Modelos de Laudos"));
    auto* btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btlaudo, btcadastro, btsair})
        botoes->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(l1);
    lay->addWidget(cbmodelo);
    lay->addWidget(l2);
    lay->addLayout(botoes);
    connect(btlaudo, &QPushButton::clicked, this, &Tfrmlaudoexamevideo::btlaudoClick);
    connect(btcadastro, &QPushButton::clicked, this, &Tfrmlaudoexamevideo::btcadastroClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    // The list is filled here once; listamodelos runs again after each visit to the editor or the
    // registry.
    listamodelos();
}

void Tfrmlaudoexamevideo::listamodelos()
{
    cbmodelo->clear();
    // The blank first entry has empty data, which btlaudoClick reads as no template.
    cbmodelo->addItem(QString(), QString());
    try {
        // Each template is shown as name, code and md_tem flag; the item data is the code alone. A
        // read failure leaves only the blank entry.
        for (const QVariantMap& m : modelos())
            cbmodelo->addItem(QStringLiteral("%1  |  %2  |  %3")
                                  .arg(m.value(QStringLiteral("md_nome")).toString(),
                                       m.value(QStringLiteral("md_codigo")).toString(),
                                       m.value(QStringLiteral("md_tem")).toString()),
                              m.value(QStringLiteral("md_codigo")).toString());
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    // Selecting index 0 resets any earlier choice to no template.
    cbmodelo->setCurrentIndex(0);
}

void Tfrmlaudoexamevideo::btlaudoClick()
{
    // The key is "L" + requisition + exam, which lechave cuts at 6 and 4 characters. Example:
    // requisition "123456" and exam "0012" give "L1234560012".
    const QString req = sessao().reqlaudo;
    const QString exm = sessao().exlaudo;
    const QString modelo = cbmodelo->currentData().toString();
    // A text that could not be read never reaches the editor: its save would store an empty report
    // over the one kept.
    std::optional<QByteArray> texto;
    std::optional<db::ComoLida> lido;
    try {
        // The stored report and what the save may write over, read at once.
        const std::optional<Documentolido> d = ledocumentocomtexto(QStringLiteral("L") + req + exm);
        // The snapshot follows the stored report even when a template is chosen, so writing
        // template text over an existing report is still checked against that report.
        if (d)
            lido = d->lido;
        // A chosen template replaces the stored report; without one the stored report is edited.
        if (!modelo.isEmpty()) {
            if (const auto m = lemodelo(modelo))
                texto = m->texto;
        } else {
            // With no template and no stored report the text is empty, and the editor still opens.
            texto = d ? d->texto : QByteArray();
        }
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    if (!texto) {
        // The template was deleted since the list was read.
        ui::mensagem(QString::fromUtf8(MSG_MODELO_NAO_EXISTE), ui::MessageKind::Warning, this);
        listamodelos();
        return;
    }
    abreeditor(QStringLiteral("L") + req + exm, *texto, this, lido);
    // After the editor closes, the list is read again and reset to the blank entry.
    listamodelos();
}

void Tfrmlaudoexamevideo::btcadastroClick()
{
    // Templates added or deleted in the registry appear in the list once it closes.
    executajanela(QStringLiteral("Tfrmcadmodelolaudovideo"), {}, this);
    listamodelos();
}
