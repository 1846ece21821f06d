/*
 * Runs the professionals' registry dialog, reading and writing `cdresp` with its own statements.
 * Leaving the code field pads the code and loads its row into the edits. Leaving the specialty
 * field looks up its name in `cdespec`, and leaving the CPF field checks the number. Save checks
 * name and specialty, fills empty percentages with "0", then updates by code or inserts under the
 * next code and clears the form. Delete asks first and removes the row by code. Other windows are
 * made by name through criajanela and fed with definetexto; the specialty search hands its choice
 * back through sessao().
 */
#include "patients/responsavel.h"

#include "foundation/regras/dmbase.h"
#include "foundation/funcoes.h"
#include "foundation/janelas.h"
#include "foundation/regras/sessao.h"
#include "foundation/regras/validadores.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// Percentages: digits and one decimal comma ("." typed becomes ","), nothing else.
class FiltroPercentual : public QObject {
public:
    using QObject::QObject;
    // Installed only on the three percentage edits. Returning false lets a key through; returning
    // true swallows it.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // Editing and navigation keys, and keys with no printable text, pass untouched, so the
        // filter shapes only typed characters.
        if (t.isEmpty() || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
            k->key() == Qt::Key_Tab || k->key() == Qt::Key_Delete || !t.at(0).isPrint())
            return false;
        auto* e2 = static_cast<QLineEdit*>(o);
        // Digits pass as typed.
        if (t.at(0).isDigit())
            return false;
        // A comma or period inserts a comma only when the text has none; the key itself, and any
        // other character, is swallowed. For example, "12" then "." gives "12,", and a second ","
        // still leaves "12,".
        if ((t == QStringLiteral(",") || t == QStringLiteral(".")) && !e2->text().contains(QLatin1Char(',')))
            e2->insert(QStringLiteral(","));
        return true;
    }
};

// Blank text reads as 0; any other text goes to lenumero untrimmed.
double percentual(const QString& texto)
{
    return lenumero(texto.trimmed().isEmpty() ? QStringLiteral("0") : texto);
}

}  // namespace

Tfrmresponsavel::Tfrmresponsavel(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmresponsavel"));
    setWindowTitle(QStringLiteral("Cadastro dos Responsáveis"));
    // Leaves only a title bar, with no close button, so the dialog is left through Sair.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lay->addLayout(form);
    // Builds one labelled row. The edit holds at most `largura` characters, and Enter moves the
    // focus to the next field through enterPressed.
    auto edit = [&](const char* nome, const QString& legenda, int largura) {
        auto* e = new ui::Edit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(largura);
        e->setSwallowEnter(true);
        connect(e, &ui::Edit::enterPressed, this, [this] { focusNextChild(); });
        auto* l = new QLabel(legenda, this);
        ui::rotula(l, e);
        form->addRow(l, e);
        return e;
    };
    // The widths of the code (4) and the specialty (3) match the padding their exit handlers
    // apply.
    ed_codigo = edit("ed_codigo", QStringLiteral("Código"), 4);
    ed_nome = edit("ed_nome", QStringLiteral("Nome do Responsável"), 35);
    ed_nome->setUpperCase(true);
    ed_end = edit("ed_end", QStringLiteral("Endereço"), 35);
    ed_bairro = edit("ed_bairro", QStringLiteral("Bairro"), 20);
    ed_cidade = edit("ed_cidade", QStringLiteral("Cidade"), 20);
    ed_cep = edit("ed_cep", QStringLiteral("CEP"), 8);
    ed_uf = edit("ed_uf", QStringLiteral("UF"), 2);
    ed_uf->setUpperCase(true);
    ed_fone = edit("ed_fone", QStringLiteral("Telefone"), 12);
    ed_crm = edit("ed_crm", QStringLiteral("C.R.M."), 9);
    ed_cpf = edit("ed_cpf", QStringLiteral("CPF/CNPJ"), 14);
    ed_status = edit("ed_status", QStringLiteral("Status (M-médico / F-funcionário)"), 1);
    ed_status->setUpperCase(true);
    ed_espec = edit("ed_espec", QStringLiteral("Especialidade"), 3);
    LB_ESPEC = new QLabel(this);
    LB_ESPEC->setObjectName(QStringLiteral("LB_ESPEC"));
    // The "&1" button opens the specialty search; pesqmedicoClick fills ed_espec and LB_ESPEC from
    // its choice.
    pesqmedico = new QPushButton(QStringLiteral("&1"), this);
    pesqmedico->setObjectName(QStringLiteral("pesqmedico"));
    pesqmedico->setAccessibleName(QStringLiteral("Consultar especialidades"));
    auto* linhaesp = new QHBoxLayout;
    linhaesp->addWidget(pesqmedico);
    linhaesp->addWidget(LB_ESPEC, 1);
    form->addRow(QString(), linhaesp);
    ed_perc = edit("ed_perc", QStringLiteral("% Cons.Part."), 5);
    ed_percconv = edit("ed_percconv", QStringLiteral("% Cons.Conv."), 6);
    ed_percexm = edit("ed_percexm", QStringLiteral("% Exames"), 5);
    ed_obs = new QPlainTextEdit(this);
    ed_obs->setObjectName(QStringLiteral("ed_obs"));
    auto* lbobs = new QLabel(QStringLiteral("Agenda Médica"), this);
    lbobs->setBuddy(ed_obs);
    ed_obs->setAccessibleName(lbobs->text());
    form->addRow(lbobs, ed_obs);
    ed_conta = edit("ed_conta", QStringLiteral("Observações"), 40);

    // Code, CPF/CNPJ and CEP take digits only. Status takes one M or F, which the edit
    // upper-cases. The percentages get the key filter instead of a validator.
    const QRegularExpression digitos(QStringLiteral("\\d*"));
    for (ui::Edit* e : {ed_codigo, ed_cpf, ed_cep})
        e->setValidator(new QRegularExpressionValidator(digitos, e));
    ed_status->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[MFmf]?")), ed_status));
    auto* filtro = new FiltroPercentual(this);
    for (ui::Edit* e : {ed_perc, ed_percconv, ed_percexm})
        e->installEventFilter(filtro);

    auto* botoes = new QHBoxLayout;
    auto botao = [&](const char* nome, const QString& legenda) {
        auto* b = new QPushButton(legenda, this);
        b->setObjectName(QString::fromLatin1(nome));
        botoes->addWidget(b);
        return b;
    };
    btgravar = botao("btgravar", QStringLiteral("&Gravar"));
    btexcluir = botao("btexcluir", QStringLiteral("&Excluir"));
    btlimpar = botao("btlimpar", QStringLiteral("&Limpar"));
    btconsultar = botao("btconsultar", QStringLiteral("&Consultar"));
    btlembrete = botao("btlembrete", QStringLiteral("Lembrete"));
    btinf = botao("btinf", QStringLiteral("&Informações Adicionais"));
    btsair = botao("btsair", QStringLiteral("&Sair"));
    lay->addLayout(botoes);

    connect(ed_codigo, &ui::Edit::exited, this, &Tfrmresponsavel::ed_codigoExit);
    connect(ed_nome, &ui::Edit::exited, this, &Tfrmresponsavel::ed_nomeExit);
    connect(ed_espec, &ui::Edit::exited, this, &Tfrmresponsavel::ed_especExit);
    connect(ed_cpf, &ui::Edit::exited, this, &Tfrmresponsavel::ed_cpfExit);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmresponsavel::btgravarClick);
    connect(btexcluir, &QPushButton::clicked, this, &Tfrmresponsavel::btexcluirClick);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmresponsavel::btlimparClick);
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmresponsavel::btconsultarClick);
    connect(pesqmedico, &QPushButton::clicked, this, &Tfrmresponsavel::pesqmedicoClick);
    connect(btlembrete, &QPushButton::clicked, this, &Tfrmresponsavel::btlembreteClick);
    connect(btinf, &QPushButton::clicked, this, &Tfrmresponsavel::btinfClick);
    // Sair rejects the dialog, and nothing is saved on leaving.
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmresponsavel::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Runs once, on the first show; later shows only call the base handler.
    if (m_mostrado)
        return;
    m_mostrado = true;
    // The consult and reminder buttons are enabled only when their windows can be created.
    btconsultar->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultaresp")));
    btlembrete->setEnabled(janeladisponivel(QStringLiteral("Tfrmlembrete")));
    ed_codigo->setFocus();
    // A code set by the opener shows its record at once.
    if (!ed_codigo->text().trimmed().isEmpty())
        ed_codigoExit();
}

// With `codigo` false the code stays, as when a typed code has no row. With true it is cleared as
// well, as after a save, a delete or Limpar.
void Tfrmresponsavel::limpa(bool codigo)
{
    for (ui::Edit* e : {ed_nome, ed_end, ed_bairro, ed_cidade, ed_cep, ed_uf, ed_fone, ed_crm, ed_cpf, ed_status,
                        ed_espec, ed_perc, ed_percconv, ed_percexm, ed_conta})
        e->clear();
    ed_obs->clear();
    LB_ESPEC->clear();
    if (codigo)
        ed_codigo->clear();
}

void Tfrmresponsavel::ed_codigoExit()
{
    const QString t = ed_codigo->text().trimmed();
    if (t.isEmpty())
        return;
    // Pads the code to four places before the lookup, so "7" becomes "0007" and the bound code
    // matches the stored form.
    ed_codigo->setText(zerosesquerda(t, 4));
    try {
        db::Query q(DM().bdqhm(), QStringLiteral("select * from cdresp where rp_codigo = :rp"));
        q.bind(QStringLiteral("rp"), ed_codigo->text());
        // When no row has the code, the other fields are cleared and the code stays, so Gravar
        // then takes the update path with it.
        if (!q.first()) {
            limpa(false);
            return;
        }
        // Shows numbers with a decimal comma and up to ten significant digits; a null column shows
        // empty.
        auto num = [&](const char* c) {
            return q.isNull(QString::fromLatin1(c)) ? QString()
                                                     : QString::number(q.number(QString::fromLatin1(c)), 'g', 10).replace(QLatin1Char('.'), QLatin1Char(','));
        };
        ed_nome->setText(q.str(QStringLiteral("rp_nome")));
        ed_end->setText(q.str(QStringLiteral("rp_end")));
        ed_bairro->setText(q.str(QStringLiteral("rp_bairro")));
        ed_cidade->setText(q.str(QStringLiteral("rp_cidade")));
        ed_cep->setText(q.str(QStringLiteral("rp_cep")));
        ed_uf->setText(q.str(QStringLiteral("rp_uf")));
        ed_fone->setText(q.str(QStringLiteral("rp_fone")));
        ed_crm->setText(q.str(QStringLiteral("rp_crm")));
        ed_cpf->setText(q.str(QStringLiteral("rp_cpf")));
        ed_status->setText(q.str(QStringLiteral("rp_status")));
        ed_espec->setText(q.str(QStringLiteral("rp_espec")));
        ed_perc->setText(num("rp_perc"));
        ed_percconv->setText(num("rp_percconsconv"));
        ed_percexm->setText(num("rp_percexm"));
        ed_obs->setPlainText(q.str(QStringLiteral("rp_obs")));
        ed_conta->setText(q.str(QStringLiteral("rp_conta")));
        // The specialty's name is not read here. The label stays empty until the specialty field
        // is left or the search is used.
        LB_ESPEC->clear();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}

void Tfrmresponsavel::ed_nomeExit()
{
    // Upper-cases the name and passes it through tiraacentos on every exit, whether or not the
    // text changed.
    ed_nome->setText(tiraacentos(ed_nome->text().toUpper()));
}

void Tfrmresponsavel::ed_especExit()
{
    const QString t = ed_espec->text().trimmed();
    if (t.isEmpty())
        return;
    // Pads the specialty to three places before looking it up, so "5" becomes "005".
    ed_espec->setText(zerosesquerda(t, 3));
    try {
        db::Query q(DM().bdqhm(), QStringLiteral("select * from cdespec where esp_codigo = :cd"));
        q.bind(QStringLiteral("cd"), ed_espec->text());
        if (q.first()) {
            LB_ESPEC->setText(q.str(QStringLiteral("esp_nome")));
        } else {
            // An unknown specialty is cleared, so a save stops at "Informe a especialidade !"
            // until a valid one is set.
            LB_ESPEC->setText(QStringLiteral("Especialidade não existe"));
            ed_espec->clear();
        }
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}

void Tfrmresponsavel::ed_cpfExit()
{
    const QString t = ed_cpf->text().trimmed();
    // Up to eleven characters is checked as a CPF, twelve or more as a CNPJ. An 11-digit text goes
    // to validacpf and a 14-digit one to validacnpj.
    const bool cpf = t.size() < 12;
    bool ok = false;
    try {
        ok = cpf ? validacpf(t) : validacnpj(t);
    } catch (const std::invalid_argument&) {
        ok = false;
    }
    if (!ok) {
        ui::mensagem(cpf ? QStringLiteral("C.P.F. Inválido ! ") : QStringLiteral("C.G.C. Inválido ! "),
                     ui::MessageKind::Warning, this);
        // The rejected number is cleared after the warning.
        ed_cpf->clear();
    }
}

void Tfrmresponsavel::btgravarClick()
{
    // A missing name sends the focus to the code field, matching verificaprofissional's rp_codigo.
    if (ed_nome->text().trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("Informe o nome !"), ui::MessageKind::Warning, this);
        ed_codigo->setFocus();
        return;
    }
    if (ed_espec->text().trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("Informe a especialidade !"), ui::MessageKind::Warning, this);
        return;
    }
    // Empty percentages are written back as "0" in the edits before parsing, so the window shows
    // what is saved.
    for (ui::Edit* e : {ed_perc, ed_percconv, ed_percexm})
        if (e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("0"));
    try {
        const double perc = percentual(ed_perc->text());
        const double percexm = percentual(ed_percexm->text());
        const double percconv = percentual(ed_percconv->text());
        QString codigo = ed_codigo->text().trimmed();
        QString sql;
        // A code in the field updates that row through a where clause on the code only. A code
        // with no row matches nothing.
        if (!codigo.isEmpty()) {
            sql = QStringLiteral(
                "update cdresp set rp_nome = :c1,rp_end = :c2,rp_bairro = :c3,rp_cidade = :c4,rp_fone = :c5,"
                "rp_crm = :c6,rp_cpf = :c7,rp_status = :c8,rp_espec = :c9,rp_perc = :c10,rp_percexm = :c11,"
                "rp_obs = :c12,rp_conta = :c13,rp_cep = :c14,rp_uf = :c15,rp_percconsconv = :c16 where rp_codigo = :cd");
        } else {
            // An empty table starts at 0001.
            const QVariant maior = db::scalar(DM().bdqhm(), QStringLiteral("select max(rp_codigo) from cdresp"));
            // The next code is the stored maximum plus one, padded to four places: "0099" gives 99
            // + 1 = 100, written "0100". The code field is not given it, since the form is cleared
            // after the save.
            codigo = zerosesquerda(QString::number(maior.toString().trimmed().toInt() + 1), 4);
            sql = QStringLiteral(
                "insert into cdresp (rp_codigo,rp_nome,rp_end,rp_bairro,rp_cidade,rp_fone,rp_crm,rp_cpf,rp_status,"
                "rp_espec,rp_perc,rp_percexm,rp_obs,rp_conta,rp_cep,rp_uf,rp_percconsconv) values (:cd,:c1,:c2,:c3,"
                ":c4,:c5,:c6,:c7,:c8,:c9,:c10,:c11,:c12,:c13,:c14,:c15,:c16)");
        }
        // The percentages bind as the numbers from percentual; the texts bind as they stand in the
        // edits, untrimmed.
        db::execute(DM().bdqhm(), sql,
                    {{QStringLiteral("c1"), ed_nome->text()},
                     {QStringLiteral("c2"), ed_end->text()},
                     {QStringLiteral("c3"), ed_bairro->text()},
                     {QStringLiteral("c4"), ed_cidade->text()},
                     {QStringLiteral("c5"), ed_fone->text()},
                     {QStringLiteral("c6"), ed_crm->text()},
                     {QStringLiteral("c7"), ed_cpf->text()},
                     {QStringLiteral("c8"), ed_status->text()},
                     {QStringLiteral("c9"), ed_espec->text()},
                     {QStringLiteral("c10"), perc},
                     {QStringLiteral("c11"), percexm},
                     {QStringLiteral("c12"), ed_obs->toPlainText()},
                     {QStringLiteral("c13"), ed_conta->text()},
                     {QStringLiteral("c14"), ed_cep->text()},
                     {QStringLiteral("c15"), ed_uf->text()},
                     {QStringLiteral("c16"), percconv},
                     {QStringLiteral("cd"), codigo}});
    } catch (const db::DbError& e) {
        // On an error the form keeps its contents, so the entry can be corrected and saved again.
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    } catch (const std::invalid_argument& e) {
        ui::mensagem(QString::fromStdString(e.what()), ui::MessageKind::Error, this);
        return;
    }
    // A successful save clears every field, code included.
    limpa(true);
    ed_codigo->setFocus();
}

void Tfrmresponsavel::btexcluirClick()
{
    if (ed_codigo->text().trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("selecione o responsavel !"), ui::MessageKind::Warning, this);
        return;
    }
    if (!ui::confirma(QStringLiteral("Confirma a Exclusão do Registro ?"), this))
        return;
    try {
        // Deletes by the trimmed code without reloading the row; after success every field is
        // cleared.
        db::execute(DM().bdqhm(), QStringLiteral("delete from cdresp where rp_codigo = :cd"),
                    {{QStringLiteral("cd"), ed_codigo->text().trimmed()}});
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    limpa(true);
}

void Tfrmresponsavel::btlimparClick()
{
    limpa(true);
    ed_codigo->setFocus();
}

void Tfrmresponsavel::btconsultarClick()
{
    // When criajanela gives nothing, the click does nothing.
    if (auto j = criajanela(QStringLiteral("TFrmconsultaresp")))
        ui::executa(*j);
}

void Tfrmresponsavel::pesqmedicoClick()
{
    auto j = criajanela(QStringLiteral("TFrmconsultaespec"));
    if (!j)
        return;
    ui::executa(*j);
    // Copies the session's retcodigo and rettexto once the search window closes, with no cdespec
    // lookup; whatever the session holds then fills the field and label.
    ed_espec->setText(sessao().retcodigo);
    LB_ESPEC->setText(sessao().rettexto);
}

void Tfrmresponsavel::btlembreteClick()
{
    if (auto j = criajanela(QStringLiteral("Tfrmlembrete"))) {
        // The reminder window gets the code as it stands, which is empty when no professional is
        // loaded.
        definetexto(*j, QStringLiteral("ed_medico"), ed_codigo->text());
        ui::executa(*j);
    }
}

void Tfrmresponsavel::btinfClick()
{
    if (auto j = criajanela(QStringLiteral("Tfrminfadicinaisresponsavel"))) {
        // Fills the target window's fields by their names with the code and name as they stand in
        // the edits.
        definetexto(*j, QStringLiteral("ed_codigo"), ed_codigo->text());
        definetexto(*j, QStringLiteral("ed_nome"), ed_nome->text());
        ui::executa(*j);
    }
}
