/*
 * A parameters window built from the kCampos table: each entry becomes a labelled field on one of
 * five tabs, keyed by its lowercase column name in m_campos and m_tipos. FormShow reads the single
 * parameter row and the logos into the fields and keeps the row as read in m_lida; leaving with
 * "&Sair" validates the numbers, writes every field against that snapshot and reloads the
 * program's parameters. Users who are not administrators get read-only fields and disabled logo
 * buttons, and leave without writing. A logo chosen while no row exists waits in m_logopendente
 * and is written with the row, or on its own after a refused save.
 */
#include "foundation/param.h"
#include "platform/ui/limite.h"

#include "foundation/funcoesestacao.h"
#include "foundation/parametros.h"
#include "foundation/regras/alterada.h"
#include "foundation/regras/cadprm.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/texto.h"

#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One parameter field: its column, label, tab, and how it is edited and stored.
struct CampoParametro {
    const char* coluna;
    const char* legenda;
    // Index into kPaginas and the constructor's five form layouts, so it must be 0 to 4.
    int pagina;  // 0 "Dados I", 1 "Dados II", 2 "Modelos", 3 "Internet", 4 "receita"
    // 'T' a line of text stored as typed, 'F' a decimal number in Brazilian form ("12,5"), 'I' a
    // whole number, 'M' a multi-line text; 'F' and 'I' are checked by conferenumeros and stored as
    // numbers, or null when blank.
    char tipo;   // 'T', 'F', 'I', 'M'
    // Maximum characters the field accepts.
    int largura;
    // Masked input; hidden and disabled for users who are not administrators.
    bool segredo = false;
    // When set, shown as the field's tooltip and as an extra line under it.
    const char* nota = nullptr;
};

// clang-format off
const CampoParametro kCampos[] = {
    {"PRM_01", "Convênio do Plamta", 0, 'T', 3},
    {"PRM_02", "Convênio CARD(fidelidade)", 0, 'T', 3},
    {"PRM_03", "Códigos das Consultas", 0, 'T', 100},
    {"PRM_04", "Associar Proced. a Taxa/serv. p/ ct. amb.", 0, 'T', 1},
    {"PRM_05", "preco tax + proced = S taxa 0000 = N", 0, 'T', 3},
    {"PRM_06", "Atualizar preço da tabela na Movimentação (S/N):", 0, 'T', 1, false,
     "Movimento do prontuário. deverá ser S somente para atualizar preços dos medicamentos"},
    {"PRM_GERACAIXA", "Na recepção Gera Caixa (S/N)?:", 0, 'T', 1},
    {"PRM_70", "Tabela do frigobar", 0, 'T', 2},
    {"PRM_CDSAI", "Código lancto de Saída:", 0, 'T', 3},
    {"PRM_07", "Razão Social", 0, 'T', 40},
    {"PRM_08", "Endereço", 0, 'T', 40},
    {"PRM_09", "Na consulta Exibir Urgencia (S/N)", 0, 'T', 40},
    {"PRM_10", "CGC/Cidade/UF:", 0, 'T', 30},
    {"PRM_11", "Centro de Custo Padrão:", 0, 'T', 2},
    {"PRM_14", "Centro de Custo da Urgencia", 0, 'F', 12},
    {"PRM_17", "No pedido permite ser negativo (Não = 99)", 0, 'F', 12},
    {"PRM_18", "Usar novo form. para emissao da conta (SIM = 99)", 0, 'F', 12},
    {"PRM_25", "Centro de Custo da Nutricao", 0, 'T', 2},
    {"PRM_34", "C.custo p/saida da farm. na Ct.Amb. ", 0, 'T', 4},
    {"PRM_40", "Codigo da Operação de Med. no QRV: ", 0, 'T', 3},
    {"PRM_41", "Integrado com 1-QWB(CX),2-QWB(CR),3-Ambos", 0, 'T', 4},
    {"PRM_47", "Centro de Custo Hotelaria", 0, 'T', 2},
    {"PRM_53", "Convênio Particular", 0, 'T', 2},
    {"PRM_90", "Classe(QRV) dos Medicamentos e Materiais:", 0, 'T', 5},
    {"PRM_92", "Classe(QRV) do Frigobar:", 0, 'T', 5},
    {"PRM_CC_ALMOX", "Centro de custo almoxrifado", 0, 'T', 2},
    {"PRM_SMSUSUARIO", "SMS usuario", 0, 'T', 50},
    {"PRM_SMSSENHA", "SMS senha", 0, 'T', 50, true},
    {"PRM_SMSNUMERO", "SMS numero", 0, 'T', 50},

    {"PRM_19", "Código do Convênio:", 1, 'T', 2}, {"PRM_20", "Titulo 01:", 1, 'T', 20}, {"PRM_21", "Titulo 02:", 1, 'T', 20},
    {"PRM_22", "Código do Convênio:", 1, 'T', 2}, {"PRM_23", "Titulo 01:", 1, 'T', 20}, {"PRM_24", "Titulo 02:", 1, 'T', 20},
    {"PRM_26", "Titulo 01:", 1, 'T', 20}, {"PRM_27", "Titulo 02:", 1, 'T', 20},
    {"PRM_28", "Código do Convênio:", 1, 'T', 2}, {"PRM_29", "Titulo 01:", 1, 'T', 20}, {"PRM_30", "Titulo 02:", 1, 'T', 20},
    {"PRM_31", "Código do Convênio:", 1, 'T', 2}, {"PRM_32", "Titulo 01:", 1, 'T', 20}, {"PRM_33", "Titulo 02:", 1, 'T', 20},
    {"PRM_36", "Recebimento caixa liberado? S/N", 1, 'T', 50},
    {"PRM_37", "Cadastro mat/med integrado ? S/N", 1, 'T', 50},
    {"PRM_38", "Fonte para emissao dos laudos", 1, 'T', 50},
    {"PRM_39", "Especialidade OF(oftalmologico)", 1, 'T', 50},
    {"PRM_42", "Código do Caixa Administrativo", 1, 'T', 4},
    {"PRM_43", "Cod. da tabela referencial AMB", 1, 'T', 4},
    {"PRM_44", "Código do Tipo de E/S  Caixa Adm Eletivo.", 1, 'T', 4},
    {"PRM_45", "Código do Tipo de E/S  Caixa Adm Inter.", 1, 'T', 1},
    {"PRM_71", "Tabela de Preço 02:", 1, 'T', 2, false, "Informe o código do Convênio"},
    {"PRM_73", "Tabela de Preço 04:", 1, 'T', 2}, {"PRM_74", "Tabela de Preço 05:", 1, 'T', 2},
    {"PRM_75", "Tabela de Preço 06:", 1, 'T', 2}, {"PRM_76", "Tabela de Preço 07:", 1, 'T', 2},
    {"PRM_77", "Tabela de Preço 08:", 1, 'T', 2}, {"PRM_78", "Tabela de Preço 09:", 1, 'T', 2},
    {"PRM_79", "Tabela de Preço 10:", 1, 'T', 2}, {"PRM_80", "Tabela de Preço 11:", 1, 'T', 2},
    {"PRM_81", "Tabela de Preço 12:", 1, 'T', 2}, {"PRM_82", "Tabela de Preço 13:", 1, 'T', 2},
    {"PRM_72", "no atend.clinico pesq.exames solic. pelo medico para editar laudo?", 1, 'T', 2, false, "S/N"},
    {"PRM_83", "Exibe exm na ag cons.", 1, 'T', 2},
    {"PRM_84", "Conv. Internet", 1, 'T', 2},
    {"PRM_CDENT", "Historico restrito ao medico que atendeu?", 1, 'T', 3, false, "S/N padrão = N todos podem ver"},

    {"PRM_15", "Código do Modelo para Laudos:", 2, 'T', 2},
    {"PRM_16", "Código do Modelo para Nt. Fiscal:", 2, 'T', 2},
    {"PRM_48", "Cod Modelo Comprovante de requisição:", 2, 'T', 2},
    {"PRM_49", "Código do Modelo para Receituários:", 2, 'T', 2},
    {"PRM_50", "Código do Modelo para Guias de Conv.:", 2, 'T', 2},
    {"PRM_51", "Código do Modelo para Etiquetas (Inter./Req.):", 2, 'T', 2},
    {"PRM_52", "Código do Modelo Cabeçalho e Rodapé de Laudos:", 2, 'T', 2},

    {"PRM_DATABASE", "Database", 3, 'T', 80},
    {"PRM_HOSTNAME", "Host Name", 3, 'T', 50},
    {"PRM_USER", "User", 3, 'T', 50},
    {"PRM_PASSWORD", "Password", 3, 'T', 50, true},
    {"PRM_CONVENIOINTERNET", "Convênio da internet (codigo)", 3, 'T', 50},
    {"PRM_CONFIRMA_CONSULTA", "Título do email de confirmação", 3, 'T', 50},
    {"PRM_TEXTO_CONSULTA", "Texto de Confirmação da consulta", 3, 'M', 500},
    {"PRM_CANCELA_CONSULTA", "Título do email de cancelamento", 3, 'T', 50},
    {"PRM_TEXTO_CANCELA", "Texto de cancelamento  da consulta", 3, 'M', 500},

    {"L_INI", "linha inicial", 4, 'I', 6},
    {"ESPACONOME", "espaço nome", 4, 'I', 6},
    {"QTMARGEM", "margem", 4, 'I', 6},
    {"L_NOMETEXTO", "linhas nome p/ texto", 4, 'I', 6},
    {"L_TEXTOCARIMBO", "Linha texto p/ carimbo", 4, 'I', 6},
    {"ESPACOCARIMBO", "Espaço carimbo", 4, 'I', 6},
    {"ESPACODATA", "Espaço data", 4, 'I', 6},
    {"L_DATACARIMBO", "Linha data carimbo", 4, 'I', 6},
    {"FONTE", "Fonte", 4, 'T', 30},
    {"REC_REG_MARGEM", "Margem da régua do receituário", 4, 'I', 6, false, "padrão 670"},
    {"REC_REG_LINHA", "qtde caracteres linha A5", 4, 'I', 6},
    {"TAMFONTEREC", "Tamanho da fonte da receita", 4, 'I', 6},
    {"REC_REG_MARGEMV", "Margem da régua do receituário Antigo", 4, 'I', 6},
    {"REC_REG_LINHAV", "", 4, 'I', 6},
};
// clang-format on

const char* const kPaginas[] = {"Dados I", "Dados II", "Modelos", "Internet", "receita"};

// Only the exact value "S" in the session's usadm counts; anything else, empty included, opens the
// window read-only.
bool administrador() { return sessao().usadm == QLatin1String("S"); }

}  // namespace

Tfrmparametros::Tfrmparametros(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmparametros"));
    setWindowTitle(QStringLiteral("Definição dos Parametros do Sistema"));
    // No close button in the title bar: leaving goes through "&Sair", and reject ignores Escape
    // until a save has failed.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_leitura = !administrador();

    paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("paginas"));
    // One form per tab, indexed by CampoParametro::pagina.
    QFormLayout* formularios[5];
    for (int i = 0; i < 5; ++i) {
        auto* area = new QScrollArea(paginas);
        area->setWidgetResizable(true);
        auto* pagina = new QWidget(area);
        formularios[i] = new QFormLayout(pagina);
        area->setWidget(pagina);
        paginas->addTab(area, QString::fromUtf8(kPaginas[i]));
    }
    // Only the four fields named below are registered with the navigator.
    auto* navegador = new ui::Navigator(this);
    for (const CampoParametro& c : kCampos) {
        // Lowercased once so object names, m_campos keys and the row's value keys all match; valor
        // lowercases its argument the same way.
        const QString nome = QString::fromLatin1(c.coluna).toLower();
        QWidget* w;
        if (c.tipo == 'M') {
            auto* m = new QPlainTextEdit(this);
            ui::limitLength(m, c.largura);
            m->setReadOnly(m_leitura);
            w = m;
        } else {
            auto* e = new ui::Edit(this);
            ui::limitLength(e, c.largura);
            e->setReadOnly(m_leitura);
            if (c.segredo)
                e->setEchoMode(QLineEdit::Password);
            // Enter moves on in the insurer and code fields.
            if (nome == QLatin1String("prm_01") || nome == QLatin1String("prm_02") || nome == QLatin1String("prm_03") ||
                nome == QLatin1String("prm_53")) {
                navegador->add(e, ui::Navigator::EnterOnly);
            }
            w = e;
        }
        // The object name is the lowercase column, so the findChild-based helpers can reach each
        // field by it.
        w->setObjectName(nome);
        m_campos.insert(nome, w);
        m_tipos.insert(nome, c.tipo);
        auto* rotulo = new QLabel(QString::fromUtf8(c.legenda), this);
        ui::rotula(rotulo, w);
        if (c.nota)
            w->setToolTip(QString::fromUtf8(c.nota));
        // A secret is neither shown nor changed by a user who is not an administrator.
        const bool oculto = (c.segredo && m_leitura) || nome == QLatin1String("rec_reg_linhav");
        // rec_reg_linhav, with its empty label, is always hidden; a hidden field is also disabled,
        // but valor still reads it, so it is written back with the value it was loaded with.
        if (oculto) {
            w->hide();
            rotulo->hide();
            w->setEnabled(false);
        }
        formularios[c.pagina]->addRow(rotulo, w);
        // A hidden field's note row is left out so no stray line shows.
        if (c.nota && !oculto)
            formularios[c.pagina]->addRow(QString(), new QLabel(QString::fromUtf8(c.nota), this));
    }

    auto* grupo = new QGroupBox(QStringLiteral("Logomarca"), this);
    imagem = new QLabel(grupo);
    imagem->setObjectName(QStringLiteral("imagem"));
    imagem->setMinimumSize(200, 120);
    imagem->setAlignment(Qt::AlignCenter);
    btselecione = new QPushButton(QStringLiteral("Selecione..."), grupo);
    btselecione->setObjectName(QStringLiteral("btselecione"));
    btsalvar = new QPushButton(QStringLiteral("Salvar"), grupo);
    btsalvar->setObjectName(QStringLiteral("btsalvar"));
    // Read-only users cannot choose or save a logo.
    btselecione->setEnabled(!m_leitura);
    btsalvar->setEnabled(!m_leitura);
    auto* lg = new QVBoxLayout(grupo);
    lg->addWidget(imagem);
    lg->addWidget(btselecione);
    lg->addWidget(btsalvar);
    // The logo group sits on the last tab, "receita", which the window opens on.
    formularios[4]->addRow(grupo);

    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    for (QPushButton* b : {btselecione, btsalvar, btsair})
        b->setAutoDefault(false);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(paginas);
    lay->addWidget(btsair, 0, Qt::AlignRight);
    paginas->setCurrentIndex(4);
    resize(760, 560);

    connect(btsair, &QPushButton::clicked, this, &Tfrmparametros::btsairClick);
    connect(btselecione, &QPushButton::clicked, this, &Tfrmparametros::btselecioneClick);
    connect(btsalvar, &QPushButton::clicked, this, &Tfrmparametros::btsalvarClick);
}

void Tfrmparametros::abertura()
{
    FormShow();
}

void Tfrmparametros::reject()
{
    // "&Sair" is the way out; after a failed save the window may also be left without saving.
    if (m_falhou)
        QDialog::reject();
}

void Tfrmparametros::FormShow()
{
    // Every show starts from no row, no refusal and no pending logo, so state from an earlier
    // showing does not carry over.
    m_temlinha = false;
    m_recusado = false;
    m_logopendente.clear();
    m_lida.reset();
    m_logos.clear();
    try {
        // Logos are read first; if that throws, the fields are not filled and m_logos stays empty.
        m_logos = cadprm::logomarcaslidas();
        QStringList colunas;
        for (const CampoParametro& c : kCampos)
            colunas << QString::fromLatin1(c.coluna);
        // With no row, m_lida stays empty and the fields keep what they already held, so the save
        // is made with an empty snapshot.
        if (const std::optional<QVariantMap> linha = cadprm::le(colunas)) {
            m_temlinha = true;
            m_lida = linha;
            for (const CampoParametro& c : kCampos) {
                const QString nome = QString::fromLatin1(c.coluna).toLower();
                const QVariant v = linha->value(nome);
                QString t = v.isNull() ? QString() : v.toString();
                // A decimal is shown in Brazilian form with up to 15 significant digits: 12.5
                // becomes "12,5" and 99.0 becomes "99".
                if (c.tipo == 'F' && !v.isNull())
                    t = QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
                QWidget* w = m_campos.value(nome);
                if (auto* m = qobject_cast<QPlainTextEdit*>(w))
                    ui::setPlainText(m, t);
                else if (auto* e = qobject_cast<QLineEdit*>(w))
                    e->setText(t);
            }
        }
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}

QString Tfrmparametros::valor(const QString& coluna) const
{
    // An unknown column, or a widget of another type, gives the empty text.
    QWidget* w = m_campos.value(coluna.toLower());
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return ui::plainText(m);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    return QString();
}

bool Tfrmparametros::conferenumeros()
{
    // A number that is not in the Brazilian form is refused here, before anything is written.
    for (const CampoParametro& c : kCampos) {
        // Only numeric fields are checked, and a blank one is allowed because it is stored as
        // null.
        if (c.tipo != 'F' && c.tipo != 'I')
            continue;
        const QString col = QString::fromLatin1(c.coluna);
        const QString texto = valor(col);
        if (texto.trimmed().isEmpty())
            continue;
        const bool valido = c.tipo == 'F' ? lenumerovalido(texto).has_value() : leinteiro(texto).has_value();
        if (valido)
            continue;
        // Only the first invalid field is reported: its tab is brought forward, the message names
        // the text, and focus goes to the field so it can be corrected.
        QWidget* w = campo(col);
        for (int i = 0; i < paginas->count(); ++i)
            if (paginas->widget(i)->isAncestorOf(w))
                paginas->setCurrentIndex(i);
        ui::mensagem(c.tipo == 'F' ? numeroinvalido(texto) : inteiroinvalido(texto), ui::MessageKind::Error, this);
        w->setFocus();
        return false;
    }
    return true;
}

void Tfrmparametros::btsairClick()
{
    // Once refused for another workstation's save, the message tells the user to leave: "&Sair" leaves.
    if (!m_leitura && !m_recusado) {
        // Nothing is written unless every number parses, so the stored row never receives a partly
        // invalid set.
        if (!conferenumeros())
            return;
        try {
            QList<QPair<QString, QVariant>> valores;
            for (const CampoParametro& c : kCampos) {
                const QString col = QString::fromLatin1(c.coluna);
                const QString texto = valor(col);
                QVariant v;
                // leinteiro always has a value below, because conferenumeros has just accepted
                // every non-blank integer field.
                if (c.tipo == 'F')
                    v = texto.trimmed().isEmpty() ? QVariant() : QVariant(lenumero(texto));
                else if (c.tipo == 'I')
                    v = texto.trimmed().isEmpty() ? QVariant() : QVariant(*leinteiro(texto));
                else
                    v = texto;
                // Every column is sent, hidden ones included.
                valores.append({col, v});
            }
            // A logo chosen while there was no row goes in with the row.
            if (!m_logopendente.isEmpty() && !m_lida)
                valores.append({QStringLiteral("PRM_IMAGEM"), m_logopendente});
            // m_lida is the row as read; a change made since then elsewhere raises LinhaAlterada
            // instead of being overwritten.
            cadprm::grava(valores, m_lida);
        } catch (const LinhaAlterada& e) {
            // Another workstation saved the parameters meanwhile: what was typed here stays on screen
            // until the user leaves; a logo waiting for the row goes into the row inserted there.
            m_falhou = true;
            // From now on "&Sair" skips the save and takes the else branch below.
            m_recusado = true;
            // Errors are not shown here (avisa false): the logo stays pending and the next "&Sair"
            // tries again, this time with a message.
            gravalogopendente(false);
            ui::mensagem(e.text(), ui::MessageKind::Warning, this);
            return;
        } catch (const std::exception&) {
            // Lets Escape close the window without saving; the fields stay as typed for another
            // try.
            m_falhou = true;
            ui::mensagem(QStringLiteral("parametro nao atualizado, Tente novamente !"), ui::MessageKind::Error, this);
            return;
        }
    } else if (m_recusado && !gravalogopendente(true)) {
        // A failed logo write keeps the window open, so the user sees the error and can leave
        // again.
        return;
    }
    try {
        // Reached by read-only users, after a save and after a refused one; a reload error is
        // shown but the window still closes.
        carregaparametros(true);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    // Reached on every path not stopped by an invalid number or a failed save.
    accept();
}

bool Tfrmparametros::gravalogopendente(bool avisa)
{
    // Nothing to do when no logo waits, or when a row had been read; both cases return true, so
    // callers treat the logo as done.
    if (m_logopendente.isEmpty() || m_lida)
        return true;
    try {
        cadprm::gravalogomarcapendente(m_logopendente);
    } catch (const db::DbError& e) {
        if (avisa)
            ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return false;
    }
    // Cleared only after a successful write, so a failure leaves the logo for the next attempt.
    m_logopendente.clear();
    return true;
}

void Tfrmparametros::btselecioneClick()
{
    const auto arquivo = ui::escolhearquivo(QStringLiteral("Logomarca"), QStringLiteral("Any File (*.bmp)"), this);
    // A cancelled dialog or a missing file keeps the earlier choice, which is then loaded again;
    // with no earlier choice nothing happens.
    if (arquivo && QFile::exists(*arquivo))
        m_arquivo = *arquivo;
    if (m_arquivo.isEmpty())
        return;
    QFile f(m_arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray dados = f.readAll();
    QPixmap px;
    // Only data that decodes as an image replaces m_figura, whatever the file's extension;
    // otherwise the previous figure and preview stay.
    if (px.loadFromData(dados)) {
        m_figura = dados;
        imagem->setPixmap(px.scaled(imagem->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

void Tfrmparametros::btsalvarClick()
{
    // Nothing chosen yet, or the last choice did not decode: nothing to save.
    if (m_figura.isEmpty())
        return;
    try {
        // m_logos holds the logos as read, for gravalogomarca to compare with the stored ones.
        cadprm::gravalogomarca(m_figura, m_logos);
        if (m_logos.isEmpty()) {
            // No row to hold it yet: "&Sair" inserts the row with it.
            m_logopendente = m_figura;
            ui::mensagem(QStringLiteral("Imagem será gravada com os parâmetros, ao sair "),
                         ui::MessageKind::Information, this);
            return;
        }
        // Written here: the next save compares with it.
        m_logos = QList<QVariant>(m_logos.size(), QVariant(m_figura));
        ui::mensagem(QStringLiteral("Imagem gravada com sucesso "), ui::MessageKind::Information, this);
    } catch (const LinhaAlterada& e) {
        ui::mensagem(e.text(), ui::MessageKind::Warning, this);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}
