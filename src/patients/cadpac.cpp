/*
 * The patient registration window. The constructor builds one edit per field; each is kept in
 * m_campos under its object name, and colunas() links that name to its pc_ column. carrega reads a
 * patient with lepaciente into the edits and keeps the row as read in m_lidomat and m_lido, so
 * that saving the same code updates only that row. btgravarClick gathers the edits, offers
 * existing patients with the same initials and birth date for a new registration, then checks and
 * writes. "&Sair/Memorizar" copies fields into Sessao slots and sets rettexto to "NAO"; the next
 * FormShow puts them back and lembrado rebuilds the row they rest on.
 */
#include "patients/cadpac.h"
#include "platform/ui/limite.h"

#include "foundation/extenso.h"
#include "foundation/funcoesestacao.h"
#include "foundation/janelas.h"
#include "foundation/pesquisacodigo.h"
#include "foundation/princip.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/sessao.h"
#include "patients/cartao.h"
#include "patients/regras/paciente.h"
#include "patients/regras/paradoxpaciente.h"
#include "platform/db/query.h"
#include "platform/db/textof.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/codefield.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The text a stored empty date reads as; datatexto compares against it exactly.
const QString kSemData = QStringLiteral("30/12/1899");

// Only this exact text becomes empty, so the date edits show nothing; any other text passes
// unchanged, malformed or not.
QString datatexto(const QString& t) { return t == kSemData ? QString() : t; }

// Column of each edit that carries one.
const QMap<QString, QString>& colunas()
{
    // The map is used both ways: carrega fills each edit from the column value, btgravarClick uses
    // key() to find the edit for a column that verificapaciente refuses, and lembrado uses value()
    // to refill edits from the stored row. It is built once, on first use.
    static const QMap<QString, QString> c = {
        {QStringLiteral("ed_codigo"), QStringLiteral("pc_mat")},
        {QStringLiteral("ed_nome"), QStringLiteral("pc_nome")},
        {QStringLiteral("ed_end"), QStringLiteral("pc_end")},
        {QStringLiteral("ed_bairro"), QStringLiteral("pc_bairro")},
        {QStringLiteral("ed_cdcidade"), QStringLiteral("pc_cdcidade")},
        {QStringLiteral("ed_cidade"), QStringLiteral("pc_cidade")},
        {QStringLiteral("ed_uf"), QStringLiteral("pc_uf")},
        {QStringLiteral("ed_cep"), QStringLiteral("pc_cep")},
        {QStringLiteral("ed_fone"), QStringLiteral("pc_fone")},
        {QStringLiteral("ed_ident"), QStringLiteral("pc_ident")},
        {QStringLiteral("ed_cpf"), QStringLiteral("pc_cpf")},
        {QStringLiteral("ed_loctrab"), QStringLiteral("pc_loctrab")},
        {QStringLiteral("ed_email"), QStringLiteral("pc_email")},
        {QStringLiteral("ed_sexo"), QStringLiteral("pc_sexo")},
        {QStringLiteral("ed_ecivil"), QStringLiteral("pc_ecivil")},
        {QStringLiteral("ed_nat"), QStringLiteral("pc_nat")},
        {QStringLiteral("ed_cor"), QStringLiteral("pc_cor")},
        {QStringLiteral("ed_prof"), QStringLiteral("pc_prof")},
        {QStringLiteral("ed_resp"), QStringLiteral("pc_resp")},
        {QStringLiteral("ed_pai"), QStringLiteral("pc_pai")},
        {QStringLiteral("ed_mae"), QStringLiteral("pc_mae")},
        {QStringLiteral("ed_dtnas"), QStringLiteral("pc_dtnas")},
        {QStringLiteral("ed_conjuge"), QStringLiteral("pc_conjuge")},
        {QStringLiteral("ed_medico"), QStringLiteral("pc_medico")},
        {QStringLiteral("ed_conv"), QStringLiteral("pc_conv")},
        {QStringLiteral("ed_matconv"), QStringLiteral("pc_matconv")},
        {QStringLiteral("ed_plconv"), QStringLiteral("pc_plconv")},
        {QStringLiteral("ed_valid"), QStringLiteral("pc_validconv")},
        {QStringLiteral("ed_cns"), QStringLiteral("pc_cns")},
        {QStringLiteral("ed_codbarra"), QStringLiteral("pc_codbarra")},
    };
    return c;
}

// The fields remembered by "&Sair/Memorizar", in order, with their session slots.
std::vector<std::pair<QString, QString Sessao::*>> memorizados()
{
    // Pointers to Sessao's string members: btmemorizarClick writes each edit into its slot and
    // FormShow reads it back. ed_cdcidade, ed_cns, ed_conjuge and ed_codbarra are not in the list;
    // lembrado refills them from the stored row.
    return {{QStringLiteral("ed_codigo"), &Sessao::memcodigo}, {QStringLiteral("ed_nome"), &Sessao::memnome},
            {QStringLiteral("ed_end"), &Sessao::memend},       {QStringLiteral("ed_bairro"), &Sessao::membairro},
            {QStringLiteral("ed_cidade"), &Sessao::memcidade}, {QStringLiteral("ed_uf"), &Sessao::memuf},
            {QStringLiteral("ed_cep"), &Sessao::memcep},       {QStringLiteral("ed_sexo"), &Sessao::memsexo},
            {QStringLiteral("ed_ecivil"), &Sessao::memecivil}, {QStringLiteral("ed_nat"), &Sessao::memnat},
            {QStringLiteral("ed_cor"), &Sessao::memcor},       {QStringLiteral("ed_prof"), &Sessao::memprof},
            {QStringLiteral("ed_fone"), &Sessao::memfone},     {QStringLiteral("ed_loctrab"), &Sessao::memloctrab},
            {QStringLiteral("ed_ident"), &Sessao::memident},   {QStringLiteral("ed_cpf"), &Sessao::memcpf},
            {QStringLiteral("ed_dtnas"), &Sessao::memdtnas},   {QStringLiteral("ed_resp"), &Sessao::memresp},
            {QStringLiteral("ed_pai"), &Sessao::mempai},       {QStringLiteral("ed_mae"), &Sessao::memmae},
            {QStringLiteral("ed_email"), &Sessao::mememail},   {QStringLiteral("ed_medico"), &Sessao::memmedico},
            {QStringLiteral("ed_conv"), &Sessao::memconv},     {QStringLiteral("ed_matconv"), &Sessao::memmatconv},
            {QStringLiteral("ed_plconv"), &Sessao::memplconv}, {QStringLiteral("ed_valid"), &Sessao::memvalid}};
}

}  // namespace

// A plain text edit; all layout and registration happen in poe.
ui::Edit* Tfrmcadpaciente::novo(const QString& nome, int max, const QString& rotulo, QWidget* grupo, QFormLayout* f,
                                const QList<QWidget*>& aolado)
{
    return poe(new ui::Edit(grupo), nome, max, rotulo, grupo, f, aolado);
}

// Max 0 means poe sets no length limit on the date field.
ui::Edit* Tfrmcadpaciente::novadata(const QString& nome, const QString& rotulo, QWidget* grupo, QFormLayout* f)
{
    return poe(new ui::DateField(grupo), nome, 0, rotulo, grupo, f, {});
}

// Every field goes through here, so every field is in the navigator, in creation order, and can be
// found in m_campos by its object name.
ui::Edit* Tfrmcadpaciente::poe(ui::Edit* e, const QString& nome, int max, const QString& rotulo, QWidget* grupo,
                               QFormLayout* f, const QList<QWidget*>& aolado)
{
    e->setObjectName(nome);
    // A max of zero or less leaves the length open, as for the date and the masked validity.
    if (max > 0)
        ui::limitLength(e, max);
    m_navegador->add(e);
    auto* l = new QLabel(rotulo, grupo);
    ui::rotula(l, e);
    if (aolado.isEmpty()) {
        f->addRow(l, e);
    } else {
        auto* linha = new QHBoxLayout;
        // With other widgets on the row, the edit gets at least the width of eight '0' digits plus
        // 12 pixels, so a short code stays readable.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8 + 12);
        linha->addWidget(e);
        for (QWidget* w : aolado)
            linha->addWidget(w, w->inherits("QLabel") ? 1 : 0);
        f->addRow(l, linha);
    }
    // A second field with the same name would replace the first in m_campos; texto and define
    // would then reach only the later edit.
    m_campos.insert(nome, e);
    return e;
}

Tfrmcadpaciente::Tfrmcadpaciente(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmcadpaciente"));
    setWindowTitle(QStringLiteral("Cadastro de Pacientes"));
    // The customized hints keep a title bar and drop the default title-bar buttons, so the window
    // is left through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Must exist before the first poe call, which adds each edit to it.
    m_navegador = new ui::Navigator(this);

    btconsultar = ui::botao(this, "btconsultar", QStringLiteral("Consultar &Paciente"));
    btgravar = ui::botao(this, "btgravar", QStringLiteral("&Gravar"));
    btlimpar = ui::botao(this, "btlimpar", QStringLiteral("&Limpar"));
    btmemorizar = ui::botao(this, "btmemorizar", QStringLiteral("&Sair/Memorizar"));
    btfoto = ui::botao(this, "btfoto", QStringLiteral("&Foto do Paciente"));
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    auto* barra = new QHBoxLayout;
    for (QPushButton* b : {btconsultar, btgravar, btlimpar, btmemorizar, btfoto, btsair})
        barra->addWidget(b);
    barra->addStretch();

    gbidentificacao = new QGroupBox(QStringLiteral("Identificação do Paciente"), this);
    gbdados = new QGroupBox(QStringLiteral("Dados do Paciente"), this);
    gbadicionais = new QGroupBox(QStringLiteral("Dados Adicionais"), this);
    auto* fi = new QFormLayout(gbidentificacao);
    auto* fd = new QFormLayout(gbdados);
    auto* fa = new QFormLayout(gbadicionais);

    // One static expression shared by every window; each edit gets its own validator, parented to
    // that edit.
    static const QRegularExpression digitos(QStringLiteral("[0-9]*"));
    auto soDigitos = [this](ui::Edit* e) { e->setValidator(new QRegularExpressionValidator(digitos, e)); };

    // Six digits at most; ed_codigoExit passes what is typed through zerosesquerda(…, 6) before
    // loading.
    soDigitos(novo(QStringLiteral("ed_codigo"), 6, QStringLiteral("Código"), gbidentificacao, fi));
    novo(QStringLiteral("ed_nome"), 50, QStringLiteral("Nome"), gbidentificacao, fi)->setUpperCase(true);
    lb_idade = new QLabel(QStringLiteral("Idade: "), gbidentificacao);
    lb_idade->setObjectName(QStringLiteral("lb_idade"));
    // A row with no label, for the age that carrega and ed_dtnasExit write.
    fi->addRow(QString(), lb_idade);

    novo(QStringLiteral("ed_end"), 50, QStringLiteral("Endereço"), gbdados, fd);
    novo(QStringLiteral("ed_bairro"), 20, QStringLiteral("Bairro"), gbdados, fd);
    btcidade = ui::botao(this, "btcidade", QStringLiteral("&1"));
    btcidade->setAccessibleName(QStringLiteral("Consultar cidades"));
    auto* cidade = new ui::CodeField(gbdados);
    // The city code field, with btcidade beside it on the same row.
    soDigitos(poe(cidade, QStringLiteral("ed_cdcidade"), 10, QStringLiteral("Cód. Cidade"), gbdados, fd, {btcidade}));
    novo(QStringLiteral("ed_cidade"), 20, QStringLiteral("Cidade"), gbdados, fd)->setReadOnly(true);
    novo(QStringLiteral("ed_uf"), 2, QStringLiteral("UF"), gbdados, fd)->setUpperCase(true);
    // The reader turns the code into a number, so a non-numeric code counts as missing. A found
    // city also sets ed_uf as a side effect, and its name is cut to 20 characters to fit
    // ed_cidade.
    cidade
        ->setReader([this](const QString& t) -> std::optional<QString> {
            bool ok = false;
            const qlonglong codigo = t.toLongLong(&ok);
            if (!ok)
                return std::nullopt;
            const auto c = cadastro::cidade(codigo);
            if (!c)
                return std::nullopt;
            define(QStringLiteral("ed_uf"), c->texto(QStringLiteral("cd_uf")));
            return c->texto(QStringLiteral("cd_nome")).left(20);
        })
        .setMissing(QStringLiteral("Cidade não existe "), ui::CodeField::Missing::InBox)
        .setMissingFocus(cidade)
        .setNameTarget([this](const QString& nome) { define(QStringLiteral("ed_cidade"), nome); });
    soDigitos(novo(QStringLiteral("ed_cep"), 8, QStringLiteral("CEP"), gbdados, fd));
    novo(QStringLiteral("ed_fone"), 30, QStringLiteral("Telefone"), gbdados, fd);
    novo(QStringLiteral("ed_ident"), 20, QStringLiteral("Identidade"), gbdados, fd);
    soDigitos(novo(QStringLiteral("ed_cpf"), 11, QStringLiteral("CPF"), gbdados, fd));
    novo(QStringLiteral("ed_loctrab"), 30, QStringLiteral("Local de Trabalho"), gbdados, fd);
    novo(QStringLiteral("ed_email"), 40, QStringLiteral("E-mail"), gbdados, fd);
    auto* sexo = novo(QStringLiteral("ed_sexo"), 1, QStringLiteral("Sexo"), gbdados, fd);
    // Only "M" and "F" as typed: a lower-case letter is dropped, not turned into one.
    sexo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[MF]?")), sexo));
    novo(QStringLiteral("ed_ecivil"), 1, QStringLiteral("Estado Civil"), gbdados, fd);
    novo(QStringLiteral("ed_nat"), 2, QStringLiteral("Naturalidade"), gbdados, fd);
    novo(QStringLiteral("ed_cor"), 6, QStringLiteral("Cor"), gbdados, fd);
    novo(QStringLiteral("ed_prof"), 15, QStringLiteral("Profissão"), gbdados, fd);
    novo(QStringLiteral("ed_resp"), 35, QStringLiteral("Responsável"), gbdados, fd);
    novo(QStringLiteral("ed_pai"), 35, QStringLiteral("Pai"), gbdados, fd);
    novo(QStringLiteral("ed_mae"), 60, QStringLiteral("Mãe"), gbdados, fd);
    novadata(QStringLiteral("ed_dtnas"), QStringLiteral("Data de Nascimento"), gbdados, fd);
    novo(QStringLiteral("ed_conjuge"), 30, QStringLiteral("Cônjuge"), gbdados, fd);

    lb_medico = new QLabel(gbadicionais);
    lb_medico->setObjectName(QStringLiteral("lb_medico"));
    lb_medico->setMinimumWidth(180);
    btmedico = ui::botao(this, "btmedico", QStringLiteral("&2"));
    btmedico->setAccessibleName(QStringLiteral("Consultar médicos"));
    auto* medico = new ui::CodeField(gbadicionais);
    soDigitos(
        poe(medico, QStringLiteral("ed_medico"), 4, QStringLiteral("Médico"), gbadicionais, fa, {btmedico, lb_medico}));
    medico->setCodeWidth(4)
        .setReader(cadastro::nomemedico)
        .setMissing(QStringLiteral("Médico não existe"))
        .setNameTarget(lb_medico);
    lb_conv = new QLabel(gbadicionais);
    lb_conv->setObjectName(QStringLiteral("lb_conv"));
    lb_conv->setMinimumWidth(180);
    btconv = ui::botao(this, "btconv", QStringLiteral("&3"));
    btconv->setAccessibleName(QStringLiteral("Consultar convênios"));
    auto* convenio = new ui::CodeField(gbadicionais);
    soDigitos(
        poe(convenio, QStringLiteral("ed_conv"), 3, QStringLiteral("Convênio"), gbadicionais, fa, {btconv, lb_conv}));
    // Besides returning the name, the reader stores the insurer's cv_calcdigito in m_esquema.
    // checacartao then uses it when ed_matconv is left, so the insurer has to be looked up first
    // for the card number to be checked by its scheme.
    convenio->setCodeWidth(2)
        .setReader([this](const QString& c) -> std::optional<QString> {
            const auto cv = cadastro::convenio(c);
            if (!cv)
                return std::nullopt;
            m_esquema = cv->texto(QStringLiteral("cv_calcdigito"));
            return cv->texto(QStringLiteral("cv_nome"));
        })
        .setMissing(QStringLiteral("Convênio não existe"))
        .setNameTarget(lb_conv);
    auto* matconv = novo(QStringLiteral("ed_matconv"), 30, QStringLiteral("Matrícula"), gbadicionais, fa);
    // Only the upper-case letters and digits listed in the class can be typed; a lower-case letter
    // is rejected.
    matconv->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[ABCDEFGHIJLMNOPQRSTUVXZYW1234567890]*")),
                                        matconv));
    novo(QStringLiteral("ed_plconv"), 18, QStringLiteral("Plano"), gbadicionais, fa);
    // The card validity shows "_" where nothing is typed.
    novo(QStringLiteral("ed_valid"), 0, QStringLiteral("Validade"), gbadicionais, fa)
        ->setInputMask(QStringLiteral("99/99/9999;_"));
    soDigitos(novo(QStringLiteral("ed_cns"), 20, QStringLiteral("CNS"), gbadicionais, fa));
    soDigitos(novo(QStringLiteral("ed_codbarra"), 20, QStringLiteral("Código de Barras"), gbadicionais, fa));
    btcartao = new QPushButton(QStringLiteral("Gerar car&tão"), gbadicionais);
    btcartao->setObjectName(QStringLiteral("btcartao"));
    btcartao->setAutoDefault(false);
    fa->addRow(QString(), btcartao);
    // Enter leaves the colour for the physician, and the validity for "&Gravar".
    m_navegador->jump(campo(QStringLiteral("ed_cor")), campo(QStringLiteral("ed_medico")));
    m_navegador->jump(campo(QStringLiteral("ed_valid")), btgravar);

    auto* colunasLay = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(gbidentificacao);
    esquerda->addWidget(gbdados);
    colunasLay->addLayout(esquerda, 3);
    colunasLay->addWidget(gbadicionais, 2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(barra);
    lay->addLayout(colunasLay);
    // The window takes the size its layouts need and cannot be resized.
    lay->setSizeConstraint(QLayout::SetFixedSize);

    // A click on the code field empties it, so the screen no longer names a loaded patient; a save
    // after this is treated as a new registration.
    connect(campo(QStringLiteral("ed_codigo")), &ui::Edit::clicked, this,
            [this] { campo(QStringLiteral("ed_codigo"))->clear(); });
    connect(campo(QStringLiteral("ed_codigo")), &ui::Edit::exited, this, &Tfrmcadpaciente::ed_codigoExit);
    connect(campo(QStringLiteral("ed_nome")), &ui::Edit::exited, this, &Tfrmcadpaciente::ed_nomeExit);
    connect(campo(QStringLiteral("ed_dtnas")), &ui::Edit::exited, this, &Tfrmcadpaciente::ed_dtnasExit);
    // After a warning the edit is set back to t as checacpf left it; without a warning the edit is
    // left alone.
    connect(campo(QStringLiteral("ed_cpf")), &ui::Edit::exited, this, [this] {
        QString t = texto(QStringLiteral("ed_cpf"));
        const QString m = checacpf(t);
        if (!m.isEmpty()) {
            ui::mensagem(m, ui::MessageKind::Warning, this);
            define(QStringLiteral("ed_cpf"), t);
        }
    });
    // Same pattern as the CPF: a warning, then the edit gets t as checauf left it.
    connect(campo(QStringLiteral("ed_uf")), &ui::Edit::exited, this, [this] {
        QString t = texto(QStringLiteral("ed_uf"));
        const QString m = checauf(t);
        if (!m.isEmpty()) {
            ui::mensagem(m, ui::MessageKind::Warning, this);
            define(QStringLiteral("ed_uf"), t);
        }
    });
    connect(campo(QStringLiteral("ed_valid")), &ui::Edit::exited, this, [this] {
        // texto returns the masked display text, so empty slots show as "_"; turning them into
        // spaces gives checavalidade the same text that btgravarClick stores.
        QString t = texto(QStringLiteral("ed_valid")).replace(QLatin1Char('_'), QLatin1Char(' '));
        const ChecaValidade v = checavalidade(t, hoje());
        if (!v.mensagem.isEmpty())
            ui::mensagem(v.mensagem, ui::MessageKind::Warning, this);
        // voltafoco keeps the user on the validity. Otherwise, a t that checavalidade left empty
        // clears the edit, so the mask shows blank again.
        if (v.voltafoco)
            campo(QStringLiteral("ed_valid"))->setFocus();
        else if (t.isEmpty())
            campo(QStringLiteral("ed_valid"))->clear();
    });
    connect(campo(QStringLiteral("ed_matconv")), &ui::Edit::exited, this, [this] {
        // An empty card is checked too: the insurer's scheme says whether it may be empty.
        QString t = texto(QStringLiteral("ed_matconv"));
        // The edit takes t as checacartao left it, whether or not there is a warning.
        const QString m = checacartao(t, m_esquema);
        define(QStringLiteral("ed_matconv"), t);
        if (!m.isEmpty())
            ui::mensagem(m, ui::MessageKind::Warning, this);
    });
    // Only a warning: the CNS stays as typed and the focus moves on.
    connect(campo(QStringLiteral("ed_cns")), &ui::Edit::exited, this, [this] {
        const QString m = checacns(texto(QStringLiteral("ed_cns")));
        if (!m.isEmpty())
            ui::mensagem(m, ui::MessageKind::Warning, this);
    });

    // A lookup closed without a choice changes nothing.
    auto lookup = [this](const QString& janela, const QString& destino, bool cidade) {
        // For a city, the lookup window leaves the name in sessao().rettexto, cut here to
        // ed_cidade's 20 characters. In every case the focus returns to the code field.
        if (const std::optional<QString> codigo = escolhenajanela(janela, {}, this)) {
            define(destino, *codigo);
            if (cidade)
                define(QStringLiteral("ed_cidade"), sessao().rettexto.left(20));
        }
        campo(destino)->setFocus();
    };
    connect(btcidade, &QPushButton::clicked, this,
            [lookup] { lookup(QStringLiteral("TFrmconsultacidade"), QStringLiteral("ed_cdcidade"), true); });
    connect(btmedico, &QPushButton::clicked, this,
            [lookup] { lookup(QStringLiteral("TFrmconsultaresp"), QStringLiteral("ed_medico"), false); });
    connect(btconv, &QPushButton::clicked, this,
            [lookup] { lookup(QStringLiteral("TFrmconsultaconv"), QStringLiteral("ed_conv"), false); });
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmcadpaciente::btconsultarClick);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmcadpaciente::btgravarClick);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmcadpaciente::btlimparClick);
    connect(btmemorizar, &QPushButton::clicked, this, &Tfrmcadpaciente::btmemorizarClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    connect(btcartao, &QPushButton::clicked, this, &Tfrmcadpaciente::btcartaoClick);
    connect(btfoto, &QPushButton::clicked, this, [this] {
        executajanela(QStringLiteral("Tfrmfotopaciente"), [this](QDialog& d) {
            // The photo belongs to the patient on screen or last saved, never to a looked-up code.
            const QString mat =
                texto(QStringLiteral("ed_codigo")).isEmpty() ? m_ultimosalvo : texto(QStringLiteral("ed_codigo"));
            definetexto(d, QStringLiteral("ed_mat"), mat);
            definetexto(d, QStringLiteral("ed_nome"), cartaonome);
            definetexto(d, QStringLiteral("ed_end"), cartaoendereco);
        });
    });
    // Each button that opens another window is enabled only when that window is available.
    btfoto->setEnabled(janeladisponivel(QStringLiteral("Tfrmfotopaciente")));
    btmedico->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultaresp")));
    btconv->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultaconv")));
    btconsultar->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultapac")));
}

// An unknown name gives an empty string. A masked edit gives its display text, with "_" in empty
// slots and the "/" literals, for example "12/__/____" for a half-typed validity.
QString Tfrmcadpaciente::texto(const QString& nome) const
{
    ui::Edit* e = m_campos.value(nome);
    if (!e)
        return QString();
    return e->inputMask().isEmpty() ? e->text() : e->displayText();
}

// An unknown name is ignored without any message.
void Tfrmcadpaciente::define(const QString& nome, const QString& valor)
{
    if (ui::Edit* e = m_campos.value(nome))
        e->setText(valor);
}

// The main window's system date wins; then the session's datasis; the machine's date, formatted by
// text::dateText, only when both are empty.
QString Tfrmcadpaciente::hoje() const
{
    if (Tfrmprincipal* p = frmprincipal(); p && !p->datasistema().isEmpty())
        return p->datasistema();
    return sessao().datasis.isEmpty() ? text::dateText(QDate::currentDate()) : sessao().datasis;
}

void Tfrmcadpaciente::abertura()
{
    FormShow();
}

// Three cases. With a code on screen and no remembered exit, the patient is loaded. With no code,
// the form is cleared and takes the company's city. With rettexto "NAO", the slots from
// "&Sair/Memorizar" are restored. The physician typed before the window opened is captured first
// and put back last, because the clear or the load would overwrite it.
void Tfrmcadpaciente::FormShow()
{
    Sessao& s = sessao();
    const QString codigo = texto(QStringLiteral("ed_codigo"));
    const QString medico = texto(QStringLiteral("ed_medico"));
    if (!codigo.isEmpty() && s.rettexto != QLatin1String("NAO")) {
        carrega(codigo, false);
        if (gbidentificacao->isEnabled())
            campo(QStringLiteral("ed_nome"))->setFocus();
    } else if (codigo.isEmpty()) {
        // Clears every registered edit, ed_medico included, which is why medico is restored at the
        // end.
        for (ui::Edit* e : std::as_const(m_campos))
            e->clear();
        lb_medico->clear();
        lb_conv->clear();
        define(QStringLiteral("ed_cdcidade"), s.empcodcid);
        if (gbidentificacao->isEnabled())
            campo(QStringLiteral("ed_codigo"))->setFocus();
        else
            btsair->setFocus();
    }
    if (s.rettexto == QLatin1String("NAO")) {
        // Cleared before restoring, so the remembered entry comes back on one opening only.
        s.rettexto.clear();
        for (const auto& [nome, slot] : memorizados())
            define(nome, s.*slot);
        // After the slots are back in the edits, lembrado rebuilds the row they rest on from the
        // code now on screen.
        lembrado();
    }
    if (!medico.isEmpty())
        define(QStringLiteral("ed_medico"), medico);
}

// A database error shows a message and returns before anything changes, the remembered row
// included. Past that point, m_lidomat and m_lido are emptied first, so a patient that is not
// found leaves no earlier row for a later save to rest on.
void Tfrmcadpaciente::carrega(const QString& codigo, bool desdeCodigo)
{
    std::optional<Paciente> p;
    try {
        p = lepaciente(codigo);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    m_lidomat.clear();
    m_lido = db::ComoLida();
    if (!p) {
        // When the code is not found, the form is cleared but the name typed so far is kept, so
        // the entry can go on as a new registration.
        const QString nome = texto(QStringLiteral("ed_nome"));
        btlimparClick();
        define(QStringLiteral("ed_nome"), nome);
        campo(QStringLiteral("ed_nome"))->setFocus();
        return;
    }
    const QMap<QString, QString> v = {
        {QStringLiteral("pc_mat"), p->pc_mat},
        {QStringLiteral("pc_nome"), p->pc_nome},
        {QStringLiteral("pc_end"), p->pc_end},
        {QStringLiteral("pc_bairro"), p->pc_bairro},
        {QStringLiteral("pc_cdcidade"), p->pc_cdcidade},
        {QStringLiteral("pc_cidade"), p->pc_cidade},
        {QStringLiteral("pc_uf"), p->pc_uf},
        {QStringLiteral("pc_cep"), p->pc_cep},
        {QStringLiteral("pc_fone"), p->pc_fone},
        {QStringLiteral("pc_ident"), p->pc_ident},
        {QStringLiteral("pc_cpf"), p->pc_cpf},
        {QStringLiteral("pc_loctrab"), p->pc_loctrab},
        {QStringLiteral("pc_email"), p->pc_email},
        {QStringLiteral("pc_sexo"), p->pc_sexo},
        {QStringLiteral("pc_ecivil"), p->pc_ecivil},
        {QStringLiteral("pc_nat"), p->pc_nat},
        {QStringLiteral("pc_cor"), p->pc_cor},
        {QStringLiteral("pc_prof"), p->pc_prof},
        {QStringLiteral("pc_resp"), p->pc_resp},
        {QStringLiteral("pc_pai"), p->pc_pai},
        {QStringLiteral("pc_mae"), p->pc_mae},
        {QStringLiteral("pc_dtnas"), datatexto(p->pc_dtnas)},
        {QStringLiteral("pc_conjuge"), p->pc_conjuge},
        {QStringLiteral("pc_medico"), p->pc_medico},
        {QStringLiteral("pc_conv"), p->pc_conv},
        {QStringLiteral("pc_matconv"), p->pc_matconv},
        {QStringLiteral("pc_plconv"), p->pc_plconv},
        {QStringLiteral("pc_validconv"), datatexto(p->pc_validconv)},
        {QStringLiteral("pc_cns"), p->pc_cns},
        {QStringLiteral("pc_codbarra"), p->pc_codbarra},
    };
    // The row as read goes with its code. btgravarClick uses it only when the code on screen still
    // equals m_lidomat.
    m_lidomat = p->pc_mat;
    m_lido = p->lida;
    for (auto it = colunas().cbegin(); it != colunas().cend(); ++it)
        define(it.key(), v.value(it.value()));
    const QDate nasc = text::readDate(datatexto(p->pc_dtnas));
    // The age is shown only for a valid birth date, counted up to hoje(); otherwise just the label
    // prefix.
    lb_idade->setText(nasc.isValid() ? QStringLiteral("Idade: ") + idadecompleta(hoje(), nasc)
                                     : QStringLiteral("Idade: "));
    // A database error in these lookups is swallowed: the remaining names are not filled and the
    // patient's fields stay loaded.
    try {
        const std::optional<cadastro::Registro> cv = cadastro::convenio(p->pc_conv);
        lb_conv->setText(cv ? cv->texto(QStringLiteral("cv_nome")) : QString());
        lb_medico->setText(cadastro::nomemedico(p->pc_medico).value_or(QString()));
        m_esquema = esquemaconvenio(p->pc_conv);
    } catch (const db::DbError&) {
    }
    // Only a load by code, from the code field, a search or a reload after a conflict, locks the
    // name and prepares the card data. ed_nomeExit then leaves the name as stored.
    if (desdeCodigo) {
        campo(QStringLiteral("ed_nome"))->setReadOnly(true);
        campo(QStringLiteral("ed_nome"))->setFocus();
        cartaonome = p->pc_nome;
        cartaonascimento = datatexto(p->pc_dtnas);
        cartaonumero =
            QStringLiteral("0000 0000 0000 ") + zerosesquerda(p->pc_codbarra, 7) + QStringLiteral("  -  ") + p->pc_mat;
        cartaocadastro = text::dateText(p->pc_dtcad);
    }
}

void Tfrmcadpaciente::ed_codigoExit()
{
    // An empty code means a new registration, and nothing is loaded.
    const QString t = texto(QStringLiteral("ed_codigo")).trimmed();
    if (t.isEmpty())
        return;
    // The code is written back in normalized form so that the edit and the loaded row agree; that
    // agreement is what m_lidomat == p.pc_mat compares on save.
    define(QStringLiteral("ed_codigo"), zerosesquerda(t, 6));
    carrega(zerosesquerda(t, 6), true);
}

void Tfrmcadpaciente::ed_nomeExit()
{
    // A name locked by a load by code is not rewritten.
    if (campo(QStringLiteral("ed_nome"))->isReadOnly())
        return;
    // Accents are removed by tiraacentos before trimming.
    define(QStringLiteral("ed_nome"), tiraacentos(texto(QStringLiteral("ed_nome"))).trimmed());
}

void Tfrmcadpaciente::ed_dtnasExit()
{
    // The message, the age and whether the date is valid come back separately: a warning can come
    // with an age, and an invalid date returns the focus to the field.
    const ChecaNascimento c = checanascimento(texto(QStringLiteral("ed_dtnas")), hoje());
    if (!c.mensagem.isEmpty())
        ui::mensagem(c.mensagem, ui::MessageKind::Warning, this);
    if (!c.idade.isEmpty())
        lb_idade->setText(c.idade);
    if (!c.valida)
        campo(QStringLiteral("ed_dtnas"))->setFocus();
    // The duplicate search runs only for a new registration, with no code on screen, and only when
    // an age was worked out.
    if (c.idade.isEmpty() || !texto(QStringLiteral("ed_codigo")).isEmpty())
        return;
    escolheuduplicado();
}

bool Tfrmcadpaciente::escolheuduplicado()
{
    const QString nome = texto(QStringLiteral("ed_nome"));
    const QDate nasc = text::readDate(texto(QStringLiteral("ed_dtnas")));
    // The key is the initials and the ISO birth date, for example iniciais(nome) + "|1980-03-05".
    // Once stored in m_semduplicado, it stops btgravarClick from asking again about the same pair.
    const QString chave = iniciais(nome) + QLatin1Char('|') + nasc.toString(Qt::ISODate);
    try {
        const QString escolhido = testeduplicado(nome, nasc);
        // A chosen patient's code is only put in the edit with the focus; leaving the edit calls
        // ed_codigoExit, which loads that patient.
        if (!escolhido.isEmpty()) {
            define(QStringLiteral("ed_codigo"), escolhido);
            campo(QStringLiteral("ed_codigo"))->setFocus();
            m_semduplicado.clear();
            return true;
        }
        // Declined, so this pair is not offered again at save. After a database error the key is
        // not stored, so the offer comes back at save.
        m_semduplicado = chave;
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    return false;
}

void Tfrmcadpaciente::btconsultarClick()
{
    // The search answers through the return pair when the user leaves it by "&Sair"; closed any
    // other way it changes nothing, and nothing an earlier lookup left there is read.
    Sessao& s = sessao();
    s.retcodigo.clear();
    s.rettexto.clear();
    if (executajanela(QStringLiteral("TFrmconsultapac"), {}, this) != QDialog::Accepted)
        return;
    // The name comes back even when the search returns no code. In that case the entry goes on as
    // a new registration with that name.
    define(QStringLiteral("ed_nome"), sessao().rettexto);
    if (sessao().retcodigo.isEmpty())
        return;
    define(QStringLiteral("ed_codigo"), sessao().retcodigo);
    carrega(sessao().retcodigo, true);
    // The card name and address come from the edits after the load, the address from ed_end alone.
    cartaonome = texto(QStringLiteral("ed_nome"));
    cartaoendereco = texto(QStringLiteral("ed_end"));
}

void Tfrmcadpaciente::btgravarClick()
{
    Paciente p;
    p.pc_mat = texto(QStringLiteral("ed_codigo")).trimmed();
    // An empty code means an insert; any code, even one typed without loading, means an update.
    const bool novo = p.pc_mat.isEmpty();
    p.pc_nome = texto(QStringLiteral("ed_nome"));
    p.pc_end = texto(QStringLiteral("ed_end"));
    p.pc_bairro = texto(QStringLiteral("ed_bairro"));
    p.pc_cidade = texto(QStringLiteral("ed_cidade"));
    p.pc_uf = texto(QStringLiteral("ed_uf"));
    p.pc_cep = texto(QStringLiteral("ed_cep"));
    p.pc_ecivil = texto(QStringLiteral("ed_ecivil"));
    p.pc_sexo = texto(QStringLiteral("ed_sexo"));
    p.pc_nat = texto(QStringLiteral("ed_nat"));
    p.pc_cor = texto(QStringLiteral("ed_cor"));
    p.pc_prof = texto(QStringLiteral("ed_prof"));
    p.pc_fone = texto(QStringLiteral("ed_fone"));
    p.pc_loctrab = texto(QStringLiteral("ed_loctrab"));
    p.pc_ident = texto(QStringLiteral("ed_ident"));
    p.pc_cpf = texto(QStringLiteral("ed_cpf"));
    p.pc_dtnas = texto(QStringLiteral("ed_dtnas"));
    p.pc_resp = texto(QStringLiteral("ed_resp"));
    p.pc_pai = texto(QStringLiteral("ed_pai"));
    p.pc_mae = texto(QStringLiteral("ed_mae"));
    p.pc_email = texto(QStringLiteral("ed_email"));
    p.pc_medico = texto(QStringLiteral("ed_medico"));
    p.pc_conv = texto(QStringLiteral("ed_conv"));
    p.pc_matconv = texto(QStringLiteral("ed_matconv"));
    p.pc_plconv = texto(QStringLiteral("ed_plconv"));
    // Same underscore-to-space change as on leaving the validity field, so the stored text matches
    // what was checked.
    p.pc_validconv = texto(QStringLiteral("ed_valid")).replace(QLatin1Char('_'), QLatin1Char(' '));
    p.pc_cns = texto(QStringLiteral("ed_cns"));
    p.pc_conjuge = texto(QStringLiteral("ed_conjuge"));
    p.pc_codbarra = texto(QStringLiteral("ed_codbarra"));
    p.pc_cdcidade = texto(QStringLiteral("ed_cdcidade"));
    // A new registration of a person already on file (e.g. a loaded patient whose code was
    // clicked away) is offered the existing rows before anything is drawn or written.
    if (novo && !p.pc_nome.isEmpty()) {
        // The offer appears only for a valid birth date and a key that was not already declined.
        // If the user picks an existing patient, the save stops so that patient can be loaded
        // instead.
        const QDate nasc = text::readDate(p.pc_dtnas);
        if (nasc.isValid() && m_semduplicado != iniciais(p.pc_nome) + QLatin1Char('|') + nasc.toString(Qt::ISODate) &&
            escolheuduplicado())
            return;
    }
    try {
        if (const auto f = verificapaciente(p)) {
            ui::mensagem(f->mensagem, ui::MessageKind::Warning, this);
            if (!f->campo.isEmpty()) {
                // The refused column is found back to its edit through colunas(). An unknown
                // column finds no edit, so the focus stays where it is.
                const QString nome = colunas().key(f->campo);
                if (ui::Edit* e = campo(nome))
                    e->setFocus();
            }
            return;
        }
        // An update writes over the patient as this window loaded it, and over nothing else.
        if (!novo && m_lidomat == p.pc_mat)
            p.lida = m_lido;
        gravapaciente(p, novo);
    } catch (const db::LinhaAlterada& e) {
        // Another workstation saved this patient meanwhile: what it stored is shown again.
        ui::mensagem(e.text(), ui::MessageKind::Warning, this);
        // The row stored at the other workstation is loaded by code, replacing what was typed
        // here.
        carrega(p.pc_mat, true);
        return;
    } catch (const std::exception&) {
        // Any other failure shows only the fixed message; the edits stay as they were, so the user
        // can try again.
        ui::mensagem(QString::fromUtf8(MSG_PACIENTE_NAO_GRAVADO), ui::MessageKind::Error, this);
        return;
    }
    // The saved code is left in sessao().retcodigo for the caller and in m_ultimosalvo for the
    // photo window, which uses it while the code edit is empty after the clear below.
    sessao().retcodigo = p.pc_mat;
    m_ultimosalvo = p.pc_mat;
    cartaonome = p.pc_nome;
    cartaoendereco = p.pc_end + QLatin1Char(' ') + p.pc_bairro;
    cartaonascimento = p.pc_dtnas;
    cartaonumero = QStringLiteral("0000 0000 ") + zerosesquerda(p.pc_codbarra, 7) + QStringLiteral("  -  ") +
                   zerosesquerda(p.pc_mat, 6);
    cartaocadastro = text::dateText(QDate::currentDate());
    btlimparClick();
    sessao().retcodigo = p.pc_mat;
    btconsultar->setFocus();
    btlimparClick();
    // The patient is committed: a failed export is told and changes nothing of the save.
    if (novo && sessao().emprazao.startsWith(QLatin1String("xxx")))
        if (const QString erro = exportaparadox(p); !erro.isEmpty())
            ui::mensagem(QStringLiteral("O paciente %1 foi gravado, mas não foi incluído em Paciente.DB. %2")
                             .arg(p.pc_mat, erro),
                         ui::MessageKind::Warning, this);
}

// Forgets the loaded row, so the next save cannot update it, and unlocks the name. The city code
// survives the clear, so the next patient starts with the same city.
void Tfrmcadpaciente::btlimparClick()
{
    m_lidomat.clear();
    m_lido = db::ComoLida();
    const QString cidade = texto(QStringLiteral("ed_cdcidade"));
    for (ui::Edit* e : std::as_const(m_campos))
        e->clear();
    lb_medico->clear();
    lb_conv->clear();
    campo(QStringLiteral("ed_nome"))->setReadOnly(false);
    define(QStringLiteral("ed_cdcidade"), cidade);
    lb_idade->setText(QStringLiteral("Idade: "));
    campo(QStringLiteral("ed_nome"))->setFocus();
}

// rettexto "NAO" tells the next FormShow to restore the slots. The window then closes through
// accept.
void Tfrmcadpaciente::btmemorizarClick()
{
    Sessao& s = sessao();
    s.rettexto = QStringLiteral("NAO");
    for (const auto& [nome, slot] : memorizados())
        s.*slot = texto(nome);
    // The patient on screen goes with the row it was loaded from, so that its save stays an update
    // of that row as it was.
    s.memlida = !m_lidomat.isEmpty() && m_lidomat == s.memcodigo.trimmed() ? m_lido.valores() : QVariantMap();
    accept();
}

// std::exchange empties memlida, so each remembered row is used once. With no code on screen, the
// row is left empty and nothing else changes.
void Tfrmcadpaciente::lembrado()
{
    Sessao& s = sessao();
    QVariantMap lida = std::exchange(s.memlida, {});
    m_lidomat.clear();
    m_lido = db::ComoLida();
    const QString codigo = texto(QStringLiteral("ed_codigo")).trimmed();
    if (codigo.isEmpty())
        return;
    // When no row was remembered with the entry, the row as it stands now is read. A failed read
    // or a missing patient leaves m_lido empty, and this returns.
    if (lida.isEmpty()) {
        // An entry remembered without the row it came from: the row as it stands now.
        try {
            if (const std::optional<Paciente> p = lepaciente(codigo))
                lida = p->lida.valores();
        } catch (const db::DbError& e) {
            ui::mensagem(e.text(), ui::MessageKind::Error, this);
        }
        if (lida.isEmpty())
            return;
    }
    m_lidomat = codigo;
    // m_lido is rebuilt from the columns that colunasregistro() gives and the remembered values,
    // and m_lidomat is set to the code, so the next save of that code rests on this row.
    m_lido = db::ComoLida(colunasregistro(), lida);
    // What the entry does not remember is the patient's own, not blanks that its update would store.
    for (const char* nome : {"ed_cdcidade", "ed_cns", "ed_conjuge", "ed_codbarra"})
        define(QLatin1String(nome), db::textOf(m_lido.valor(colunas().value(QLatin1String(nome)))));
}

// Prints from cartao(), with this window as parent.
void Tfrmcadpaciente::btcartaoClick() { imprimecartao(cartao(), this); }

// No window opens for an invalid date or when semelhantes finds no similar patient; the result is
// then empty. retcodigo is cleared inside the setup, so only a choice made in this window can come
// back.
QString testeduplicado(const QString& nome, const QDate& dtnas)
{
    if (!dtnas.isValid() || semelhantes(nome, dtnas) == 0)
        return QString();
    const auto aberta = executajanela(QStringLiteral("TFrmconsultapacrepetido"), [&](QDialog& d) {
        definetexto(d, QStringLiteral("ed_iniciais"), iniciais(nome));
        definetexto(d, QStringLiteral("ed_dtnas"), text::dateText(dtnas));
        sessao().retcodigo.clear();
    });
    // The chosen code is returned only when executajanela's result is non-zero; otherwise the
    // result is empty.
    return aberta ? sessao().retcodigo : QString();
}
