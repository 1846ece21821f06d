/*
 * Loads a registered exam requisition by its number and prints, from the loaded data, one of three
 * outputs: a sample label, a plain-text receipt sent to a text port, or a paged report. ED_PACExit
 * fills m_req and the exam list. Everything else reads m_req, so a requisition must be loaded
 * before btimprimirClick does anything. btimprimirClick picks the output from the option buttons:
 * imprimeetiqueta and imprimetexto build a TextoConta and send it to a port, while
 * imprimerelatorio turns m_req into a Roteiro that desenharoteiro draws on a page. Other windows
 * get a code through sessao().retcodigo (and rettexto), and the search window returns one the same
 * way.
 */
#include "frontdesk/emcomprovantereq.h"

#include "accounts/emctaamb.h"
#include "accounts/saidaconta.h"
#include "attendance/camposconsulta.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/relatorio.h"
#include "frontdesk/formulario.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"
#include "platform/print/report.h"
#include "platform/print/textoutput.h"
#include "platform/print/textport.h"
#include "platform/text/dates.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace comprovantereq;

namespace {

// Shown by the label and text printouts whenever print::portReady refuses the port, before any
// text is built.
const char* const kAvisoComprovante = "Não foi possível a Impressão,\nverifique a impressora e tente novamente !";

// Reads this workstation's setting under "clientes/<chave>" as trimmed text. A value that is not
// set becomes whatever its toString gives, which Qt makes empty for an invalid QVariant.
QString clientecomprovante(const char* chave)
{
    return os::workstationSetting(QStringLiteral("clientes/") + QLatin1String(chave)).toString().trimmed();
}

}  // namespace

// The candidates are tried in order and the first installed one wins, matched without regard to
// case. For example, with only "Nimbus Sans Narrow" installed, the third candidate is returned.
// With none of them installed, the result is Arial.
QString fontelista()
{
    const QStringList instaladas = QFontDatabase::families();
    for (const char* f : {"Tw Cen MT Condensed Extra Bold", "Liberation Sans Narrow", "Nimbus Sans Narrow"})
        if (instaladas.contains(QString::fromLatin1(f), Qt::CaseInsensitive))
            return QString::fromLatin1(f);
    return QStringLiteral("Arial");
}

// A recursive lambda cannot name itself, so it receives itself as self. The top level gets
// &r.continuacao, and the nested call gets nullptr, so the continuation steps can never start
// another continuation.
void desenharoteiro(print::Canvas& c, const Roteiro& r)
{
    const auto desenha = [&c](const std::vector<Passo>& passos, const std::vector<Passo>* continuacao,
                              auto& self) -> void {
        for (const Passo& p : passos) {
            switch (p.tipo) {
            case Passo::Tipo::Fonte:
                // The marker name kFonteLista stands for the narrow checklist face chosen at run
                // time. Any other name is used as given, with p.valor as the size.
                c.setFont(p.texto == QLatin1String(kFonteLista) ? fontelista() : p.texto, p.valor);
                break;
            case Passo::Tipo::Tamanho:
                c.setFontSize(p.valor);
                break;
            case Passo::Tipo::Negrito:
                c.setBold(p.valor != 0);
                break;
            case Passo::Tipo::Texto:
                c.print(p.texto);
                break;
            case Passo::Tipo::Em: {
                // A fill-in rule of the right column stops at the margin in a wider face than the
                // forms were made for.
                QString t = p.texto;
                // The space left from the step's x position (p.valor) to the right margin. For
                // example, with page width 210, right margin 10 and x 150, t may be 50 units wide.
                // Only trailing underscores are removed, one at a time, and never below one
                // character, so real text is never cut.
                const double cabe = c.pageWidth() - c.rightMargin() - p.valor;
                while (t.size() > 1 && c.textWidth(t) > cabe && t.endsWith(QLatin1Char('_')))
                    t.chop(1);
                c.printAt(p.valor, t);
                break;
            }
            case Passo::Tipo::Centro:
                // The text is centred on the middle of the page, not on the space between the
                // margins.
                c.printCenter(p.texto, c.pageWidth() / 2);
                break;
            case Passo::Tipo::Linha:
                c.newLine();
                break;
            case Passo::Tipo::Pagina:
                c.newPage();
                break;
            // A LinhaCaixa ends its line like Linha, unless at most one line is left on the page.
            // In that case a new page starts and the continuation steps, such as the header, are
            // drawn on it first.
            case Passo::Tipo::LinhaCaixa:
                c.print(p.texto);
                // The receipt goes on under the requisition's header when it fills the page.
                if (continuacao && c.linesLeft() <= 1) {
                    // The continuation steps may change the face and weight. The font in use is
                    // saved here and restored after them so that the following steps keep it.
                    const QFont f = c.font();
                    c.newPage();
                    self(*continuacao, nullptr, self);
                    c.setFont(f.family(), f.pointSizeF());
                    c.setBold(f.bold());
                } else {
                    c.newLine();
                }
                break;
            }
        }
    };
    // Only the top-level call gets the continuation. Inside it, passos and continuacao come from
    // the same Roteiro.
    desenha(r.passos, &r.continuacao, desenha);
}

// Builds the form in two columns: the fields and options on the left and the exam list on the
// right, with the buttons below. It then wires the keys and buttons and fills the printer choice.
Tfrmemissaocomprovanterequisicao::Tfrmemissaocomprovanterequisicao(QWidget* parent) : ui::Janela(parent)
{
    QVBoxLayout* raiz = Formulario::prepara(this, "frmemissaocomprovanterequisicao",
                                            QString::fromUtf8("Emissão do Comprovante da Requisição"));
    auto* corpo = new QHBoxLayout;
    raiz->addLayout(corpo);
    auto* esquerda = new QVBoxLayout;
    corpo->addLayout(esquerda);
    auto* grade = new QGridLayout;
    esquerda->addLayout(grade);
    Formulario f(this, grade);
    ED_PAC = f.edit("ED_PAC", 6);
    btconsultar = f.botao("btconsultar", QStringLiteral("&R"), QStringLiteral("TFrmconsultarequisicao"));
    f.linha(QString::fromUtf8("Requisição"), {ED_PAC, btconsultar});
    ed_nome = f.edit("ed_nome");
    ed_nome->setReadOnly(true);
    f.linha(QStringLiteral("Paciente"), {ed_nome});
    ed_data = f.data("ed_data");
    ed_hora = f.hora("ed_hora");
    ed_data->setReadOnly(true);
    ed_hora->setReadOnly(true);
    f.linha(QStringLiteral("D A T A"), {ed_data, ed_hora});
    ed_qtde = f.edit("ed_qtde", 1);
    // Two copies unless the user changes it. The label printout ignores this value.
    ed_qtde->setText(QStringLiteral("2"));
    f.linha(QStringLiteral("Qtde Vias"), {ed_qtde});

    auto* grpimp = new QGroupBox(QStringLiteral("Escolha a Impressora"), this);
    grpimp->setObjectName(QStringLiteral("grpimp"));
    auto* gi = new QHBoxLayout(grpimp);
    imps = new QComboBox(grpimp);
    imps->setObjectName(QStringLiteral("imps"));
    imps->setEditable(true);
    imps->setAccessibleName(QStringLiteral("Escolha a Impressora"));
    gi->addWidget(imps);
    esquerda->addWidget(grpimp);

    auto* sobre = new QGroupBox(QString::fromUtf8("Sobre a Impressão"), this);
    auto* gs = new QHBoxLayout(sobre);
    op_sem = ui::radio(sobre, "op_sem", QStringLiteral("Sem Comprovante"), gs);
    op_tudo = ui::radio(sobre, "op_tudo", QStringLiteral("Comprovante"), gs);
    op_etiq = ui::radio(sobre, "op_etiq", QStringLiteral("Etiqueta"), gs);
    op_f = ui::radio(sobre, "op_f", QStringLiteral("Ficha de Atend."), gs);
    op_tudo->setChecked(true);
    esquerda->addWidget(sobre);
    auto* marcas = new QHBoxLayout;
    op_imp = ui::marca(this, "op_imp", QStringLiteral("Impressora Matricial ?"), marcas);
    op_usb = ui::marca(this, "op_usb", QStringLiteral("Impressora USB ?"), marcas);
    // With both boxes checked, btimprimirClick produces only the page report. The text receipt
    // goes out only when "Matricial" is checked and "USB" is not.
    op_imp->setChecked(true);
    op_usb->setChecked(true);
    esquerda->addLayout(marcas);
    auto* formularios = new QGroupBox(QStringLiteral("Imprimir"), this);
    auto* gf = new QHBoxLayout(formularios);
    op_cito = ui::marca(formularios, "op_cito", QStringLiteral("Citologia"), gf);
    op_colpo = ui::marca(formularios, "op_colpo", QStringLiteral("Colposcopia"), gf);
    op_histo = ui::marca(formularios, "op_histo", QString::fromUtf8("Histopatológico"), gf);
    op_histo2 = ui::marca(formularios, "op_histo2", QStringLiteral("Citologia Geral"), gf);
    esquerda->addWidget(formularios);

    lista = new QListWidget(this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->setAccessibleName(QStringLiteral("Exames"));
    // Sorting is what makes item 0 the first exam for primeiroexame.
    lista->setSortingEnabled(true);
    QFont fl(QStringLiteral("Courier New"));
    fl.setBold(true);
    lista->setFont(fl);
    QPalette pl = lista->palette();
    pl.setColor(QPalette::Text, QColor(0, 0, 128));
    pl.setColor(QPalette::Base, pl.color(QPalette::ToolTipBase));
    lista->setPalette(pl);
    corpo->addWidget(lista, 1);

    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btimprimir = f.botao("btimprimir", QStringLiteral("&Imprimir"));
    BitBtn1 = f.botao("BitBtn1", QStringLiteral("Guia Sadt "), QStringLiteral("Tfrmguiasadtreq"));
    BitBtn2 = f.botao("BitBtn2", QStringLiteral("Guia Consulta"), QStringLiteral("Tfrmrelguiaconsulta"));
    btgravar = f.botao("btgravar", QStringLiteral("Caixa"), QStringLiteral("Tfrmcadmovtocaixareceb"));
    btsair = f.botao("btsair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btimprimir, BitBtn1, BitBtn2, btgravar, btsair})
        botoes->addWidget(b);

    // Only digits can be typed into the requisition number and the copy count.
    for (ui::Edit* e : {ED_PAC, ed_qtde})
        campos::aceitasomente(e, campos::digito);
    // Enter is swallowed and moves focus to the next field instead.
    for (ui::Edit* e : std::initializer_list<ui::Edit*>{ED_PAC, ed_nome, ed_data, ed_hora, ed_qtde}) {
        e->setSwallowEnter(true);
        connect(e, &ui::Edit::enterPressed, this, [this] { focusNextChild(); });
    }
    // The filter clears the form when the number is clicked. See eventFilter.
    ED_PAC->installEventFilter(this);
    // Leaving either the number or the name reloads the requisition.
    connect(ED_PAC, &ui::Edit::exited, this, &Tfrmemissaocomprovanterequisicao::ED_PACExit);
    connect(ed_nome, &ui::Edit::exited, this, &Tfrmemissaocomprovanterequisicao::ED_PACExit);
    connect(ed_qtde, &ui::Edit::exited, this, [this] { btimprimir->setFocus(); });
    for (QRadioButton* r : {op_sem, op_tudo})
        connect(r, &QRadioButton::clicked, this, [this] { ED_PAC->setFocus(); });
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmemissaocomprovanterequisicao::btconsultarClick);
    connect(btimprimir, &QPushButton::clicked, this, &Tfrmemissaocomprovanterequisicao::btimprimirClick);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmemissaocomprovanterequisicao::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmemissaocomprovanterequisicao::BitBtn2Click);
    connect(btgravar, &QPushButton::clicked, this,
            [this] { executajanela(QStringLiteral("Tfrmcadmovtocaixareceb"), {}, this); });
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);

    // The text ports this workstation names, "LPT1" among them: never a path typed in.
    const QStringList portas = portasconfiguradas();
    // LPT1 always comes first and is never added twice, and index 0 selects it. The list is fixed
    // after filling, so only configured ports can be chosen.
    imps->addItem(QStringLiteral("LPT1"));
    for (const QString& p : portas)
        if (p != QLatin1String("LPT1"))
            imps->addItem(p);
    imps->setEditable(false);
    imps->setCurrentIndex(0);
}

// Runs when the window is shown. A number that is already there with an empty list means the
// requisition was not loaded yet, so it is loaded now.
void Tfrmemissaocomprovanterequisicao::abertura()
{
    ed_nome->clear();
    ED_PAC->setFocus();
    // Opened after a save: the new requisition is loaded at once.
    if (!ED_PAC->text().trimmed().isEmpty() && lista->count() == 0)
        ED_PACExit();
}

// The event is still passed on, so the click also places the cursor in the cleared field.
bool Tfrmemissaocomprovanterequisicao::eventFilter(QObject* o, QEvent* e)
{
    // A click in the number starts a new search.
    if (o == ED_PAC && e->type() == QEvent::MouseButtonPress)
        limpa();
    return QDialog::eventFilter(o, e);
}

void Tfrmemissaocomprovanterequisicao::limpa()
{
    ED_PAC->clear();
    lista->clear();
}

// The list is cleared first, so it stays empty after a database error or a number that is not
// found. The number is normalized by zerosesquerda to width 6 before the lookup.
void Tfrmemissaocomprovanterequisicao::ED_PACExit()
{
    lista->clear();
    if (ED_PAC->text().trimmed().isEmpty())
        return;
    ED_PAC->setText(zerosesquerda(ED_PAC->text(), 6));
    bool achou = false;
    try {
        achou = m_req.carrega(DM().bdqhm(), ED_PAC->text());
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    // Not found: the name field carries the message, and the number, date and time are cleared,
    // leaving nothing to print.
    if (!achou) {
        ed_nome->setText(QString::fromUtf8("Requisição não existe"));
        ED_PAC->clear();
        ed_data->clear();
        ed_hora->clear();
        return;
    }
    ed_nome->setText(m_req.campo("pc_nome"));
    ed_hora->setText(m_req.campo("rq_hora"));
    ed_data->setText(m_req.campo("rq_data"));
    lista->addItems(m_req.entradas());
}

// retcodigo is cleared first, so a code left by another window is not taken for a pick. The reload
// runs even when nothing was picked, and then reloads the number already typed.
void Tfrmemissaocomprovanterequisicao::btconsultarClick()
{
    sessao().retcodigo.clear();
    executajanela(QStringLiteral("TFrmconsultarequisicao"), {}, this);
    if (!sessao().retcodigo.trimmed().isEmpty())
        ED_PAC->setText(sessao().retcodigo.trimmed());
    ED_PAC->setFocus();
    ED_PACExit();
}

// Returns the text before the first space. For example, "HEM01 Hemograma" gives "HEM01". An empty
// list gives an empty string.
QString Tfrmemissaocomprovanterequisicao::primeiroexame() const
{
    // The label names the first exam of the sorted list, whichever line is selected.
    const QListWidgetItem* i = lista->count() > 0 ? lista->item(0) : nullptr;
    return i ? i->text().section(QLatin1Char(' '), 0, 0) : QString();
}

// The checks run in order: an empty list stops everything, then the label skips the copy count,
// and only then is the count parsed.
void Tfrmemissaocomprovanterequisicao::btimprimirClick()
{
    if (lista->count() == 0) {
        ui::mensagem(QString::fromUtf8("Este Paciente não tem exame/Consulta !"), ui::MessageKind::Warning, this);
        ED_PAC->setFocus();
        return;
    }
    if (op_etiq->isChecked()) {
        imprimeetiqueta();
        ED_PAC->setFocus();
        return;
    }
    // A count that leinteiro cannot read stops the printing and returns focus to the count field.
    const std::optional<int> copias = leinteiro(ed_qtde->text().trimmed());
    if (!copias) {
        ui::mensagem(inteiroinvalido(ed_qtde->text()), ui::MessageKind::Warning, this);
        ed_qtde->setFocus();
        return;
    }
    if (op_imp->isChecked() && !op_usb->isChecked())
        imprimetexto(*copias);
    if (op_usb->isChecked())
        imprimerelatorio(*copias);
    ED_PAC->setFocus();
}

// The label always goes to LPT1, whatever the printer choice shows.
void Tfrmemissaocomprovanterequisicao::imprimeetiqueta()
{
    const QString porta = QStringLiteral("LPT1");
    if (!print::portReady(porta)) {
        ui::mensagem(QString::fromUtf8(kAvisoComprovante), ui::MessageKind::Warning, this);
        return;
    }
    TextoConta texto;
    etiqueta(m_req, primeiroexame(), texto);
    print::TextOutput saida = saidaportaconta(porta);
    enviaconta(texto, saida);
    saida.close();
}

// The receipt text is built completely before the port is opened, so a database error from
// horaservidor leaves the port untouched.
void Tfrmemissaocomprovanterequisicao::imprimetexto(int copias)
{
    const QString porta = imps->currentText().trimmed();
    if (!print::portReady(porta)) {
        ui::mensagem(QString::fromUtf8(kAvisoComprovante), ui::MessageKind::Warning, this);
        return;
    }
    TextoConta texto;
    try {
        recibotexto(m_req, copias, QDate::currentDate(), horaservidor(), texto);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    print::TextOutput saida = saidaportaconta(porta);
    enviaconta(texto, saida);
    saida.close();
}

// The report options come straight from the radio buttons and check boxes. The lab identity
// consists of four workstation settings, kept in the order sigla, razão, endereço, cidade.
void Tfrmemissaocomprovanterequisicao::imprimerelatorio(int copias)
{
    Opcoes o;
    o.comprovante = op_tudo->isChecked();
    o.ficha = op_f->isChecked();
    o.citologia = op_cito->isChecked();
    o.colposcopia = op_colpo->isChecked();
    o.histopatologia = op_histo->isChecked();
    o.citologiageral = op_histo2->isChecked();
    o.vias = copias;
    o.hoje = QDate::currentDate();
    o.grenovix = clientecomprovante("grenovix");
    o.duv = clientecomprovante("duv");
    for (const char* k : {"grenovix_sigla", "grenovix_razao", "grenovix_endereco", "grenovix_cidade"})
        o.laboratorio << clientecomprovante(k);
    try {
        o.hora = horaservidor();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    // An empty step list means nothing to print, so no report is set up.
    const Roteiro roteiro = relatorio(m_req, o);
    if (roteiro.passos.empty())
        return;
    sessao().orientacao = QStringLiteral("R");
    print::Report rel;
    // roteiro is captured by reference, so rel must do its drawing before this method returns.
    rel.onPrint = [&roteiro](print::Canvas& c) { desenharoteiro(c, roteiro); };
    configurarelatorioa4(rel, this);
}

// The guide receives the number exactly as it stands in the field, without normalization.
void Tfrmemissaocomprovanterequisicao::BitBtn1Click()
{
    sessao().retcodigo = ED_PAC->text();
    executajanela(QStringLiteral("Tfrmguiasadtreq"), {}, this);
}

// The guide is keyed by the consultation's register, not by the requisition number. A requisition
// without a consultation is refused before the window opens.
void Tfrmemissaocomprovanterequisicao::BitBtn2Click()
{
    std::optional<int> registro;
    try {
        registro = registroconsulta(DM().bdqhm(), zerosesquerda(ED_PAC->text(), 6));
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    if (!registro) {
        ui::mensagem(QString::fromUtf8("Requisição sem consulta !"), ui::MessageKind::Warning, this);
        return;
    }
    // The guide reads a consultation line by its register.
    sessao().retcodigo = QString::number(*registro);
    sessao().rettexto = QStringLiteral("REQ");
    executajanela(QStringLiteral("Tfrmrelguiaconsulta"), {}, this);
}
