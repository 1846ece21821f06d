/*
 * Prepares a prescription that is signed with a digital certificate and then mailed. abremodelo
 * fetches the PDF model of a kind for the session professional, writes it under a sanitized name
 * into the models folder and starts the configured signing program on it. The window's five model
 * buttons store kinds 1 to 5 in sessao().retcodigo and call abre. abertura fills the date, deletes
 * any leftover receita.pdf, records the opening time and opens the current kind at once.
 * btgravarClick sends only when the text, e-mail, names and a copied date are present and a
 * receita.pdf at least as new as the opening exists.
 */
#include "prescriptions/gerareceitadigital.h"

#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"
#include "platform/ui/botao.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/texto.h"
#include "prescriptions/regras/receitadigital.h"
#include "prescriptions/telemedicina.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QTextEdit>
#include <QVBoxLayout>

namespace receitadigital {

QString abremodelo(const QString& tipo, const QString& nome, QWidget* parent)
{
    // An empty optional from modelo ends the call silently; only a database error is reported.
    std::optional<QByteArray> pdf;
    try {
        pdf = modelo(sessao().usresp, tipo);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, parent);
        return QString();
    }
    if (!pdf)
        return QString();
    const QString naoexiste = QStringLiteral("Modelo da receita não existe");
    // Bytes that ehpdf rejects are reported as a missing model, the same message used when the
    // copy cannot be written.
    if (!ehpdf(*pdf)) {
        ui::mensagem(naoexiste, ui::MessageKind::Warning, parent);
        return QString();
    }
    // The folder comes from the workstation setting and defaults to "modelos" under the process's
    // current directory, resolved at the time of this call.
    const QString pasta = os::workstationSetting(QStringLiteral("receitadigital/modelos"),
                                                 QDir::current().absoluteFilePath(QStringLiteral("modelos")))
                              .toString();
    // The stem holds letters, digits and "_" only, so the file stays inside the folder.
    const QString arquivo = QDir(pasta).absoluteFilePath(checanome(nome) + QStringLiteral(".pdf"));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier copy untouched. The chain stops at the first failing step: creating
    // the folder, opening, a write shorter than the model, or committing.
    QSaveFile f(arquivo);
    if (!QDir().mkpath(pasta) || !f.open(QIODevice::WriteOnly) || f.write(*pdf) != pdf->size() || !f.commit()) {
        ui::mensagem(naoexiste, ui::MessageKind::Warning, parent);
        return QString();
    }
    const QString programa = os::workstationSetting(QStringLiteral("receitadigital/assinador")).toString().trimmed();
    const QFileInfo p(programa);
    // A missing, non-file or non-executable program only produces a warning; the written copy's
    // path is still returned.
    if (programa.isEmpty() || !p.isFile() || !p.isExecutable()) {
        ui::mensagem(QStringLiteral(
                         "O programa de assinatura não está configurado (estacao.ini, receitadigital/assinador)."),
                     ui::MessageKind::Warning, parent);
        return arquivo;
    }
    // An argument list, never a shell line: the file name reaches the program as one argument.
    if (!QProcess::startDetached(p.absoluteFilePath(), {arquivo}))
        ui::mensagem(QStringLiteral(
                         "O programa de assinatura não pôde ser iniciado (estacao.ini, receitadigital/assinador)."),
                     ui::MessageKind::Warning, parent);
    // The path is returned even when the program could not be started, because the model copy was
    // already written.
    return arquivo;
}

}  // namespace receitadigital

namespace {

ui::Edit* digitalcampo(QWidget* pai, const char* nome)
{
    auto* e = new ui::Edit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

// Fixed name receita.pdf in the current directory: the user saves the signed prescription under
// this name, it is removed at each opening, and it is checked before sending.
QString digitalreceitapdf() { return QDir::current().absoluteFilePath(QStringLiteral("receita.pdf")); }

}  // namespace

Tfrmgerareceitadigital::Tfrmgerareceitadigital(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmgerareceitadigital"));
    setWindowTitle(QString::fromUtf8("Gerar Receituário via certificado digital"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowState(windowState() | Qt::WindowMaximized);
    auto* lay = new QVBoxLayout(this);

    auto* modelos = new QHBoxLayout;
    BitBtn12 = ui::botao(this, "BitBtn12", QStringLiteral("Receita simples"));
    BitBtn1 = ui::botao(this, "BitBtn1", QStringLiteral("Receita Especial"));
    BitBtn8 = ui::botao(this, "BitBtn8", QStringLiteral("Rec. antimicrobianos"));
    BitBtn2 = ui::botao(this, "BitBtn2", QStringLiteral("Solicitar Exames"));
    BitBtn3 = ui::botao(this, "BitBtn3", QString::fromUtf8("Atestado médico"));
    // Kinds follow button order: simple 1, special 2, antimicrobial 3, exams 4, certificate 5.
    // Each lambda keeps its own copy of the number t.
    int tipo = 1;
    for (QPushButton* b : {BitBtn12, BitBtn1, BitBtn8, BitBtn2, BitBtn3}) {
        b->setToolTip(QString::fromUtf8("Volta a tela sem apagar prescrição"));
        modelos->addWidget(b);
        const QString t = QString::number(tipo++);
        // retcodigo is set before abre so that abre opens the chosen kind; it stays the current
        // kind for later calls.
        connect(b, &QPushButton::clicked, this, [this, t] {
            sessao().retcodigo = t;
            abre();
        });
    }
    modelos->addStretch();
    lay->addLayout(modelos);

    lay->addWidget(new QLabel(QString::fromUtf8("Após clicar no botão copiar cole na receita"), this));
    auto* g = new QGridLayout;
    nm = digitalcampo(this, "nm");
    endere = digitalcampo(this, "endere");
    lb_email = digitalcampo(this, "lb_email");
    md = digitalcampo(this, "md");
    dt = digitalcampo(this, "dt");
    dt->setInputMask(QStringLiteral("99/99/9999"));
    rc2 = new QTextEdit(this);
    rc2->setObjectName(QStringLiteral("rc2"));
    rc2->setAcceptRichText(false);
    lb_mat = digitalcampo(this, "lb_mat");
    // Hidden, yet btgravarClick still reads lb_mat as the patient code and ed_medico as the
    // physician.
    lb_mat->hide();
    ed_medico = digitalcampo(this, "ed_medico");
    ed_medico->hide();
    BitBtn4 = ui::botao(this, "BitBtn4", QStringLiteral("copiar"));
    BitBtn5 = ui::botao(this, "BitBtn5", QStringLiteral("copiar"));
    BitBtn6 = ui::botao(this, "BitBtn6", QStringLiteral("copiar"));
    BitBtn7 = ui::botao(this, "BitBtn7", QStringLiteral("copiar"));
    BitBtn9 = ui::botao(this, "BitBtn9", QStringLiteral("copiar"));
    int linha = 0;
    // A caption and its field, and the field's copy button after them.
    auto poe = [&](const QString& rotulo, QWidget* campo, QPushButton* copiar) {
        ui::linha(g, linha, 0, rotulo, campo, {}, ui::FimDaLinha::SoCampo);
        if (copiar) {
            // Joining "copiar " with the caption lets screen readers tell the five identical
            // "copiar" buttons apart.
            copiar->setAccessibleName(QStringLiteral("copiar ") + rotulo);
            g->addWidget(copiar, linha, 2);
        }
        ++linha;
    };
    poe(QStringLiteral("Nome do paciente"), nm, BitBtn4);
    poe(QString::fromUtf8("Endereço do paciente"), endere, BitBtn5);
    poe(QStringLiteral("Email do paciente"), lb_email, nullptr);
    poe(QStringLiteral("Receita"), rc2, BitBtn6);
    poe(QString::fromUtf8("Nome do médico"), md, BitBtn7);
    poe(QStringLiteral("Data da receita"), dt, BitBtn9);
    lay->addLayout(g, 1);
    lay->addWidget(new QLabel(QString::fromUtf8("Caso os dados do médico não estejam preenchido automaticamente,  "
                                                "entre em contato com o suporte para configurar o PDF"),
                              this));
    lay->addWidget(
        new QLabel(QStringLiteral("Salve a receita sempre com o nome receita.pdf para que possa enviar"), this));

    // Selecting the field's text shows which field was copied; the clipboard receives the whole
    // text regardless of the selection.
    auto copia = [](QLineEdit* e) {
        e->selectAll();
        QApplication::clipboard()->setText(e->text());
    };
    connect(BitBtn4, &QPushButton::clicked, this, [this, copia] { copia(nm); });
    connect(BitBtn5, &QPushButton::clicked, this, [this, copia] { copia(endere); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] {
        rc2->selectAll();
        QApplication::clipboard()->setText(ui::plainText(rc2));
    });
    connect(BitBtn7, &QPushButton::clicked, this, [this, copia] { copia(md); });
    // Copying the date is the only step that sets m_datacopiada, and btgravarClick refuses to send
    // until it is set.
    connect(BitBtn9, &QPushButton::clicked, this, [this] {
        QApplication::clipboard()->setText(dt->text());
        m_datacopiada = QStringLiteral("S");
    });
    // Leaving any of these checks the address, so it is checked whichever field the user ends on.
    for (ui::Edit* e : {lb_email, md, lb_mat, ed_medico, dt})
        connect(e, &ui::Edit::exited, this, &Tfrmgerareceitadigital::lb_emailExit);

    auto* lb = new QHBoxLayout;
    btgravar = ui::botao(this, "btgravar", QStringLiteral("Enviar via email"));
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    btsair->setToolTip(QStringLiteral("Sair sem salvar dados"));
    lb->addWidget(btgravar);
    lb->addWidget(btsair);
    lb->addStretch();
    lay->addLayout(lb);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmgerareceitadigital::btgravarClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    // Kind 1, the simple prescription, is preselected, so the first abre in abertura opens it.
    sessao().retcodigo = QStringLiteral("1");
}

void Tfrmgerareceitadigital::abertura()
{
    lb_email->setFocus();
    // Each opening resets the copied-date flag and the date, so a date copied during an earlier
    // use does not count.
    m_datacopiada.clear();
    dt->setText(sessao().datasis);
    // A "receita.pdf" of an earlier use is never sent.
    QFile::remove(digitalreceitapdf());
    // The one-second margin lets a file whose time is rounded down to whole seconds still pass the
    // check in btgravarClick when it is saved in the same second the window opened.
    m_aberta = QDateTime::currentDateTimeUtc().addSecs(-1);
    // The simple prescription opens with the window, once its fields are filled.
    abre();
}

void Tfrmgerareceitadigital::lb_emailExit()
{
    // An address that emailvalido rejects is cleared, so btgravarClick then stops on the missing
    // e-mail.
    if (!emailvalido(lb_email->text(), this))
        lb_email->clear();
}

void Tfrmgerareceitadigital::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Tfrmgerareceitadigital::abre()
{
    // The stem is rettexto when it already holds a name, otherwise the patient name field. The
    // sanitized stem is written back to rettexto, so later model buttons reuse the same file name
    // even if nm changes.
    const QString stem = sessao().rettexto.isEmpty() ? nm->text() : sessao().rettexto;
    const QString arquivo = receitadigital::abremodelo(sessao().retcodigo, stem, this);
    sessao().rettexto = receitadigital::checanome(stem);
    (void)arquivo;
}

void Tfrmgerareceitadigital::btgravarClick()
{
    // Each check returns at the first failure with its warning; this order decides which message
    // the user sees first.
    auto para = [this](const QString& m) { ui::mensagem(m, ui::MessageKind::Warning, this); };
    if (ui::plainText(rc2).isEmpty())
        return para(QStringLiteral("Informe o texto da receita"));
    if (lb_email->text().trimmed().isEmpty())
        return para(QStringLiteral("Falta o email do paciente"));
    if (nm->text().trimmed().isEmpty())
        return para(QStringLiteral("Falta o nome do paciente"));
    if (md->text().trimmed().isEmpty())
        return para(QString::fromUtf8("Falta o nome do médico"));
    if (m_datacopiada.isEmpty())
        return para(
            QString::fromUtf8("Copie a data e cole na receita, se a receita já está com a data basta clicar em "
                              "copiar \nPor segurança para evitar esquecer de informar a data"));
    // Only a PDF saved during this use goes out.
    QFile f(digitalreceitapdf());
    const QFileInfo info(f);
    // Three conditions must all hold: the file opens, its first five bytes pass ehpdf, and its
    // modification time is not before m_aberta. Example: opening at 10:00:05 UTC gives m_aberta
    // 10:00:04, so a file stamped 10:00:04 passes and one stamped 09:59:50 fails.
    if (!f.open(QIODevice::ReadOnly) || !receitadigital::ehpdf(f.read(5)) || info.lastModified().toUTC() < m_aberta)
        return para(QStringLiteral("Salve a receita sempre com o nome receita.pdf para que possa enviar"));
    f.close();
    // Only the e-mail is trimmed; the patient and physician names go as typed.
    Documentotelemedicina d;
    d.origem = Origemtelemedicina::Certificadodigital;
    d.texto = ui::plainText(rc2);
    d.email = lb_email->text().trimmed();
    d.paciente = nm->text();
    d.pacientecodigo = lb_mat->text();
    d.medico = ed_medico->text();
    d.medicnome = md->text();
    // A sending that failed (told) keeps the copied date for the next try.
    if (enviaemail(d, this))
        m_datacopiada.clear();
}
