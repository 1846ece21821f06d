#include "patients/conspac.h"

#include "foundation/funcoesestacao.h"
#include "foundation/janelas.h"
#include "foundation/regras/sessao.h"
#include "patients/regras/pesquisapaciente.h"
#include "platform/db/comeco.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kCadastro = QStringLiteral("Tfrmcadpaciente");
const QString kHistorico = QStringLiteral("Tfrmhistorico");

// Name order three ways. Where a condition matches few patients, sorting the few rows found is
// quickest: the expression keeps the engine off the name index. Where it matches many, the name
// index gives the first rows at once; the engine first marks the rows the condition's index finds,
// which costs as many steps as rows match, unless the condition is written so that the engine checks
// it on each row it reads in name order instead: quickest where the rows found lie dense in the
// name order, as the first rows of that order tell.
const QString kOrdemIndice = QStringLiteral(" order by pc_nome");
const QString kOrdemOrdena = QStringLiteral(" order by pc_nome || ''");
// The register search's condition.
const QString kCondicaoRegistro = QStringLiteral("pc_mat = :pesquisa");

// The name search of "&Nome" and Enter: the name's start, a typed "%" or "_" a plain character,
// through the name index. Accents and punctuation go as the registry stores the names.
const QString kCondicaoNome = QStringLiteral("pc_nome starting with :pesquisa");

// The lookup's statement over one patient table, with its condition.
QString comandopac(const QString& tabela, const QString& condicao)
{
    return pesquisapaciente::selecao(tabela) + (condicao.isEmpty() ? QString() : QStringLiteral(" where ") + condicao);
}

ConfigConsulta configpac(bool dunar)
{
    ConfigConsulta c;
    c.classe = dunar ? QStringLiteral("TFrmconsultapacdunar") : QStringLiteral("TFrmconsultapac");
    c.titulo = dunar ? QStringLiteral("Consultar Pacientes DUNAR BRISA") : QStringLiteral("Consultar Pacientes");
    c.colunas = {{"PC_MAT", "Matrícula"},
                 {"PC_NOME", "Nome do Paciente"},
                 {"PC_IDENT", "Identidade"},
                 {"PC_DTNAS", "Dt.nasc."},
                 {"PC_ULTCON", "Ult.Consulta"},
                 {"PC_ULTMOV", "Ult.Movto"},
                 {"PC_FONE", "Telefone"},
                 {"PC_END", "Endereço"},
                 {"PC_BAIRRO", "Bairro"},
                 {"PC_CIDADE", "Cidade"},
                 {"PC_UF", "UF"},
                 {"PC_MAE", "Mãe"},
                 {"PC_CONV", "Conv."},
                 {"CV_NOME", "Convenio"},
                 {"PC_MEDICO", "Médico"},
                 {"RP_NOME", "Nome do Médico"},
                 {"pc_usuario", "USU"}};
    c.outros = {QStringLiteral("pc_cpf"), QStringLiteral("cv_codigo"), QStringLiteral("rp_codigo")};
    c.rotulobusca = QStringLiteral("Pesquisa:");
    auto modo = [](const char* rotulo, const char* nome) {
        return BuscaConsulta{QString::fromUtf8(rotulo), QString::fromLatin1(nome), QString(), Comparacao::Inicio};
    };
    if (dunar)
        c.buscas = {modo("&Nome", "op_nome"), modo("So&brenome", "op_sobrenome"), modo("Dt.nsc", "op_dtnsc"),
                    modo("Reg.", "op_reg"), modo("&Incremental", "op_incremental")};
    else
        c.buscas = {modo("&Nome", "op_nome"),   modo("So&brenome", "op_sobrenome"),
                    modo("Dt.nsc", "op_dtnsc"), modo("Reg.", "op_reg"),
                    modo("CNS", "op_cns"),      modo("Usuário", "op_usuario")};
    c.grupobuscas = QStringLiteral("Forma da Pesquisa");
    c.nomegrupobuscas = QStringLiteral("rgforma");
    c.campocodigo = QStringLiteral("PC_MAT");
    c.camponome = QStringLiteral("PC_NOME");
    c.novapesquisa = NovaPesquisa::Ausente;
    // Enter searches by name here; only "&Sair" leaves.
    c.sairpadrao = false;
    c.aviso = QStringLiteral("Clique duplo para visualizar histórico do paciente");
    return c;
}

// The registry window as a read-only view: its buttons but "&Sair" hidden, its groups disabled.
void somenteleitura(QDialog& cadastro)
{
    static const QStringList ocultos{QStringLiteral("Consultar &Paciente"), QStringLiteral("&Gravar"),
                                     QStringLiteral("&Limpar"), QStringLiteral("&Sair/Memorizar"),
                                     QStringLiteral("&Foto do Paciente")};
    for (QAbstractButton* b : cadastro.findChildren<QAbstractButton*>())
        if (ocultos.contains(b->text()))
            b->hide();
    for (QGroupBox* g : cadastro.findChildren<QGroupBox*>())
        g->setEnabled(false);
}

}  // namespace

TFrmconsultapac::TFrmconsultapac(QWidget* parent) : TFrmconsultapac(false, parent) {}

TFrmconsultapac::~TFrmconsultapac() = default;

TFrmconsultapac::TFrmconsultapac(bool dunar, QWidget* parent)
    : TFrmconsulta(configpac(dunar), parent), m_dunar(dunar)
{
    monta();
}

void TFrmconsultapac::monta()
{
    EditNome->setSwallowEnter(true);
    ed_dt = criacampodata(this, QStringLiteral("ed_dt"));
    auto* ldt = new QLabel(QStringLiteral("Dt.nsc"), this);
    ui::rotula(ldt, ed_dt);
    btconsultar = new QPushButton(QStringLiteral("&Consultar"), this);
    btconsultar->setObjectName(QStringLiteral("btconsultar"));
    btconsultar->setAutoDefault(false);
    btdetalhes = new QPushButton(QStringLiteral("&Ver Detalhes"), this);
    btdetalhes->setObjectName(QStringLiteral("btdetalhes"));
    btdetalhes->setAutoDefault(false);
    // The registry window comes with the patient registry; until then there is nothing to open.
    btdetalhes->setEnabled(janeladisponivel(kCadastro));
    auto* linha = new QHBoxLayout;
    linha->addWidget(ldt);
    linha->addWidget(ed_dt);
    linha->addWidget(btconsultar);
    linha->addStretch();
    areaextra()->addLayout(linha);
    barrabotoes()->insertWidget(0, btdetalhes);

    connect(EditNome, &ui::Edit::enterPressed, this, &TFrmconsultapac::EditNomeEnter);
    connect(ed_dt, &ui::Edit::enterPressed, this, &TFrmconsultapac::ed_dtEnter);
    // The typing searches run on a change of the date too.
    connect(ed_dt, &QLineEdit::textChanged, this, [this] { digitou(); });
    connect(btconsultar, &QPushButton::clicked, this, &TFrmconsultapac::btconsultarClick);
    connect(btdetalhes, &QPushButton::clicked, this, &TFrmconsultapac::btdetalhesClick);
}

QString TFrmconsultapac::modo() const
{
    const int i = busca();
    return i >= 0 && i < m_config.buscas.size() ? m_config.buscas.at(i).nome : QString();
}

void TFrmconsultapac::definemodo(const QString& nome)
{
    for (int i = 0; i < m_config.buscas.size(); ++i)
        if (m_config.buscas.at(i).nome == nome)
            definebusca(i);
}

void TFrmconsultapac::pesquisapac(const QString& tabela, const QString& condicao, const QVariantMap& parametros)
{
    abre(comandopac(tabela, condicao), parametros);
}

void TFrmconsultapac::pesquisaordenada(const QString& coluna, const QString& condicao, const QVariantMap& parametros,
                                       const QString& semindice, const QString& prefixo)
{
    using pesquisapaciente::EscolhaOrdem;
    QString sql;
    try {
        switch (m_escolha.escolhe(
            prefixo, !semindice.isEmpty(),
            [&] {
                return pesquisapaciente::contaprimeiros(m_contagens, coluna, condicao, parametros,
                                                        EscolhaOrdem::kAmostra);
            },
            [&] {
                return pesquisapaciente::contaate(m_contagens, QStringLiteral("cdpac"), coluna, condicao, parametros,
                                                  EscolhaOrdem::kPoucos);
            })) {
        case pesquisapaciente::Ordem::Ordena:
            sql = condicao + kOrdemOrdena;
            break;
        case pesquisapaciente::Ordem::Indices:
            sql = condicao + kOrdemIndice;
            break;
        case pesquisapaciente::Ordem::NomeSozinho:
            sql = semindice + kOrdemIndice;
            break;
        }
    } catch (const db::DbError& e) {
        fecha();
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    pesquisapac(QStringLiteral("cdpac"), sql, parametros);
}

void TFrmconsultapac::pesquisasobrenome(const QString& texto)
{
    // The rows found join the list in name order as each step of the reading brings them. Between
    // steps the window takes its keys and paints; Esc, a new search or the window's close stops the
    // reading.
    fecha();
    modelo().iniciaacumulo(QStringLiteral("PC_NOME"));
    iniciademorada();
    emit pesquisou({{QStringLiteral("pesquisa"), QLatin1Char('%') + texto + QLatin1Char('%')}});
    try {
        pesquisapaciente::Sobrenome leitura(texto, fatia);
        const QStringList colunas = leitura.colunas();
        for (QList<QVariant> linhas; leitura.passo(linhas); linhas.clear()) {
            const bool vazia = modelo().rowCount() == 0;
            // The first row stays current until the user moves; a row the user chose keeps its place.
            const bool noinicio = linhaatual() <= 0;
            modelo().acumula(colunas, std::move(linhas));
            if (vazia && modelo().rowCount() > 0)
                mostracolunas();
            if (noinicio)
                defineatual(0);
            if (leitura.fim() || !continua())
                break;
        }
    } catch (const db::DbError& e) {
        terminademorada();
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    terminademorada();
}

void TFrmconsultapac::pesquisanome(const QString& tabela)
{
    const QString texto = textobusca(EditNome->text(), true);
    // An empty text lists every patient.
    if (texto.isEmpty())
        pesquisapac(tabela, QStringLiteral("1 = 1 order by pc_nome"), {});
    else
        pesquisapac(tabela, kCondicaoNome + QStringLiteral(" order by pc_nome"), {{QStringLiteral("pesquisa"), texto}});
}

void TFrmconsultapac::btconsultarClick()
{
    const QString m = modo();
    const QString texto = EditNome->text();
    if (m == QLatin1String("op_nome")) {
        if (!textobusca(texto, true).isEmpty())
            pesquisanome(QStringLiteral("cdpac"));
    } else if (m == QLatin1String("op_sobrenome")) {
        // Compared with LIKE: a typed "%" or "_" is its wildcard.
        const QString t = textobusca(texto, true);
        if (!t.isEmpty())
            pesquisasobrenome(t);
    } else if (m == QLatin1String("op_dtnsc")) {
        if (campodatavazio(ed_dt))
            return;
        const QDate d = ed_dt->value();
        if (!d.isValid()) {
            ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
            ed_dt->setFocus();
            return;
        }
        pesquisaordenada(QStringLiteral("pc_dtnas"), QStringLiteral("pc_dtnas = :pesquisa"),
                         {{QStringLiteral("pesquisa"), d}});
    } else if (m == QLatin1String("op_usuario")) {
        pesquisaordenada(QStringLiteral("pc_usuario"), QStringLiteral("pc_usuario = :pesquisa"),
                         {{QStringLiteral("pesquisa"), texto}});
    }
    // CNS, Reg. and the incremental mode search as the user types.
}

void TFrmconsultapac::EditNomeEnter()
{
    pesquisanome(m_dunar ? QStringLiteral("cdpacBRISA") : QStringLiteral("cdpac"));
}

void TFrmconsultapac::ed_dtEnter()
{
    if (m_dunar) {
        pesquisanome(QStringLiteral("cdpacBRISA"));
        return;
    }
    if (campodatavazio(ed_dt))
        return;
    const QDate d = ed_dt->value();
    if (!d.isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
        return;
    }
    pesquisaordenada(QStringLiteral("pc_dtnas"), QStringLiteral("pc_dtnas = :pesquisa"),
                     {{QStringLiteral("pesquisa"), d}});
}

void TFrmconsultapac::textoalterado()
{
    const QString texto = EditNome->text();
    if (texto.isEmpty())
        return;
    const QString m = modo();
    if (m == QLatin1String("op_reg")) {
        pesquisaregistro(zerosesquerda(texto.trimmed(), 6));
    } else if (m == QLatin1String("op_cns")) {
        // A typed "%" or "_" is a wildcard here too; what a shorter text found says nothing then.
        if (texto.contains(QLatin1Char('%')) || texto.contains(QLatin1Char('_'))) {
            pesquisaordenada(QStringLiteral("pc_cns"), QStringLiteral("pc_cns like :pesquisa"),
                             {{QStringLiteral("pesquisa"), texto + QLatin1Char('%')}},
                             QStringLiteral("pc_cns || '' like :pesquisa"), QString());
            return;
        }
        pesquisaordenada(QStringLiteral("pc_cns"), QStringLiteral("pc_cns starting with :pesquisa"),
                         {{QStringLiteral("pesquisa"), texto}}, QStringLiteral("pc_cns || '' starting with :pesquisa"),
                         texto);
    } else if (m == QLatin1String("op_incremental")) {
        // The name's start as LIKE takes it: a typed "%" or "_" is a wildcard; a text without them
        // keeps the name index.
        const QString t = textobusca(texto, true);
        if (t.isEmpty())
            return;
        QVariantMap p;
        const QString condicao = db::comecacom(QStringLiteral("pc_nome"), QStringLiteral("pesquisa"), t, p);
        pesquisapac(QStringLiteral("cdpacBRISA"), condicao + QStringLiteral(" order by pc_nome"), p);
    }
}

void TFrmconsultapac::pesquisaregistro(const QString& codigo)
{
    // A key costs the engine a few hundredths of a millisecond: the list runs the statement it
    // prepared when the search was chosen.
    pesquisapac(QStringLiteral("cdpac"), kCondicaoRegistro, {{QStringLiteral("pesquisa"), codigo}});
}

void TFrmconsultapac::buscaalterada()
{
    EditNome->setFocus();
    if (modo() == QLatin1String("op_reg"))
        preparalista(comandopac(QStringLiteral("cdpac"), kCondicaoRegistro));
    if (modo() == QLatin1String("op_cns"))
        return;
    EditNome->clear();
    fecha();
}

void TFrmconsultapac::escreveretorno()
{
    Sessao& s = sessao();
    const int l = linhaatual();
    s.retcodigo = l >= 0 ? valor(l, QStringLiteral("PC_MAT")) : QString();
    const QString nome = l >= 0 ? valor(l, QStringLiteral("PC_NOME")) : QString();
    s.rettexto = nome.isEmpty() ? EditNome->text() : nome;
}

void TFrmconsultapac::ativa() { EditNome->setFocus(); }

void TFrmconsultapac::btdetalhesClick()
{
    const QString codigo = atual(QStringLiteral("PC_MAT"));
    if (codigo.isEmpty())
        return;
    abrejanela(kCadastro, [&codigo](QDialog& cadastro) {
        definetexto(cadastro, QStringLiteral("ed_codigo"), codigo);
        somenteleitura(cadastro);
    });
}

void TFrmconsultapac::duploclique()
{
    if (linhaatual() < 0)
        return;
    abrejanela(kHistorico, [this](QDialog& historico) {
        definetexto(historico, QStringLiteral("ed_mat"), atual(QStringLiteral("PC_MAT")));
        definetexto(historico, QStringLiteral("ed_nome"), atual(QStringLiteral("PC_NOME")));
    });
}
