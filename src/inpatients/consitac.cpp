/*
 * Shows the accommodation census in a table filled from lecenso or leexcedentes. m_forma and
 * m_nome record the current list form, so atualiza can re-read the same form after any action. The
 * row actions read the current row by column index through celula, in the order of
 * cabecalhoscenso: 1 code, 2 description, 3 bed, 6 prontuário, 7 patient name, 8 admission. Each
 * action opens another window by class name through executajanela and fills that window's fields
 * by object name with definetexto.
 */
#include "inpatients/consitac.h"
#include "platform/ui/limite.h"

#include "foundation/janelas.h"
#include "foundation/princip.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/texto.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

Tfrmsituacaoacomodacao::Tfrmsituacaoacomodacao(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmsituacaoacomodacao"));
    setWindowTitle(QStringLiteral("Situação das Acomodações"));
    auto* raiz = new QVBoxLayout(this);
    // The column count is COLUNAS_CENSO, and the headers come from cabecalhoscenso; preenche fills
    // exactly this many cells per row.
    lista = new QTableWidget(0, COLUNAS_CENSO, this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->setAccessibleName(QStringLiteral("Situação das Acomodações"));
    lista->setHorizontalHeaderLabels(cabecalhoscenso());
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->verticalHeader()->setVisible(false);
    lista->verticalHeader()->setDefaultSectionSize(20);
    lista->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    raiz->addWidget(lista, 1);

    ed_visitante = new QPlainTextEdit(this);
    ed_visitante->setObjectName(QStringLiteral("ed_visitante"));
    ed_visitante->setReadOnly(true);
    ed_visitante->setAccessibleName(QStringLiteral("Informações"));
    ed_visitante->setMaximumHeight(140);
    // The box starts hidden; BitBtn4Click shows it for the selected stay, and a second click hides
    // it.
    ed_visitante->setVisible(false);
    raiz->addWidget(ed_visitante);

    auto* painel = new QHBoxLayout;
    painel->addWidget(new QLabel(QStringLiteral("Para Alta, Selecione e clique duplo"), this));
    lb_ac = new QLabel(this);
    lb_ac->setObjectName(QStringLiteral("lb_ac"));
    painel->addWidget(lb_ac);
    auto* rotulo = new QLabel(QStringLiteral("Nome"), this);
    ed_nome = new ui::Edit(this);
    ed_nome->setObjectName(QStringLiteral("ed_nome"));
    ed_nome->setUpperCase(true);
    // Typing in the name box filters the list on each change through ed_nomeChange, with the text
    // limited to 50 characters.
    ui::limitLength(ed_nome, 50);
    ui::rotula(rotulo, ed_nome);
    painel->addWidget(rotulo);
    painel->addWidget(ed_nome);
    raiz->addLayout(painel);

    auto* botoes = new QHBoxLayout;
    btgravar = ui::botao(this, "btgravar", QStringLiteral("&Atualizar"), botoes);
    BitBtn2 = ui::botao(this, "BitBtn2", QStringLiteral("ADM"), botoes);
    btconsultar = ui::botao(this, "btconsultar", QStringLiteral("Alfab."), botoes);
    BitBtn3 = ui::botao(this, "BitBtn3", QStringLiteral("&Excedente"), botoes);
    BitBtn4 = ui::botao(this, "BitBtn4", QStringLiteral("Inform."), botoes);
    BitBtn1 = ui::botao(this, "BitBtn1", QStringLiteral("&Visitante"), botoes);
    BitBtn5 = ui::botao(this, "BitBtn5", QStringLiteral("&Transf."), botoes);
    BitBtn6 = ui::botao(this, "BitBtn6", QStringLiteral("Observ."), botoes);
    btimprimir = ui::botao(this, "btimprimir", QStringLiteral("Imprimir"), botoes);
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"), botoes);
    raiz->addLayout(botoes);
    resize(1000, 600);

    // The windows of the other stay moves open by class name once they are built.
    BitBtn1->setEnabled(janeladisponivel(QStringLiteral("Tfrmvisitante")));
    BitBtn5->setEnabled(janeladisponivel(QStringLiteral("Tfrmtransfacomodacaopront")));
    btimprimir->setEnabled(janeladisponivel(QStringLiteral("Tfrmrelsituacaoacomod")));

    connect(btgravar, &QPushButton::clicked, this, &Tfrmsituacaoacomodacao::btgravarClick);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmsituacaoacomodacao::BitBtn2Click);
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmsituacaoacomodacao::btconsultarClick);
    connect(ed_nome, &QLineEdit::textChanged, this, &Tfrmsituacaoacomodacao::ed_nomeChange);
    connect(BitBtn3, &QPushButton::clicked, this, &Tfrmsituacaoacomodacao::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tfrmsituacaoacomodacao::BitBtn4Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmsituacaoacomodacao::BitBtn1Click);
    connect(BitBtn5, &QPushButton::clicked, this, &Tfrmsituacaoacomodacao::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &Tfrmsituacaoacomodacao::BitBtn6Click);
    connect(btimprimir, &QPushButton::clicked, this, &Tfrmsituacaoacomodacao::btimprimirClick);
    // The clicked row and column are ignored; listaDblClick reads the current row through celula.
    connect(lista, &QTableWidget::cellDoubleClicked, this, [this](int, int) { listaDblClick(); });
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
}

void Tfrmsituacaoacomodacao::abertura()
{
    // abertura can run more than once, but only the first call loads the list, so later calls do
    // not reset the form or the free count.
    if (m_aberta)
        return;
    m_aberta = true;
    m_forma = FormaCenso::Abertura;
    try {
        // The first load uses the Abertura form with abertura=true, which gives the long state
        // labels and adds the pc_obsac text to the description and the name.
        const Censo c = lecenso(m_forma, QString(), true);
        preenche(c);
        // The free count is made once, over the opening list; later lists do not change it.
        lb_ac->setText(QStringLiteral("Livres: ") + QString::number(c.livres));
    } catch (const db::DbError& erro) {
        // When the read fails, the table and lb_ac stay empty.
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
    }
}

void Tfrmsituacaoacomodacao::preenche(const Censo& c)
{
    // Every accommodation gets its row, however many there are.
    lista->clearContents();
    // clearContents drops the old items and setRowCount resizes the table, so rows left over from
    // a longer earlier list disappear.
    lista->setRowCount(int(c.linhas.size()));
    for (int r = 0; r < c.linhas.size(); ++r) {
        const LinhaCenso& l = c.linhas.at(r);
        for (int col = 0; col < COLUNAS_CENSO; ++col) {
            // value(col) gives an empty string when a row has fewer cells than columns.
            auto* item = new QTableWidgetItem(l.celulas.value(col));
            // The colour comes from cordoestado. For example, "Manutenção" gives red and "Vago"
            // gives white. Cor::Normal leaves the table's default colours.
            if (l.cor == LinhaCenso::Cor::Vermelha) {
                item->setBackground(QColor(Qt::red));
                item->setForeground(QColor(Qt::black));
            } else if (l.cor == LinhaCenso::Cor::Branca) {
                item->setBackground(QColor(Qt::white));
                item->setForeground(QColor(Qt::black));
            }
            lista->setItem(r, col, item);
        }
    }
}

void Tfrmsituacaoacomodacao::atualiza()
{
    try {
        // Refreshes pass abertura=false: state labels are short and pc_obsac is left out.
        preenche(lecenso(m_forma, m_nome, false));
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
    }
}

void Tfrmsituacaoacomodacao::btgravarClick() { atualiza(); }

void Tfrmsituacaoacomodacao::BitBtn2Click()
{
    // The form stays in m_forma, so a later "&Atualizar" keeps the ADM order.
    m_forma = FormaCenso::Adm;
    atualiza();
}

void Tfrmsituacaoacomodacao::btconsultarClick()
{
    m_forma = FormaCenso::Alfabetica;
    atualiza();
}

void Tfrmsituacaoacomodacao::ed_nomeChange()
{
    // Each edit re-runs the query with the text as a name prefix. Emptying the box still uses the
    // Nome form, so it lists every bed whose stay has a name.
    m_forma = FormaCenso::Nome;
    m_nome = ed_nome->text();
    atualiza();
}

void Tfrmsituacaoacomodacao::BitBtn3Click()
{
    try {
        // The overdue list uses the current form and name but does not change m_forma, so the next
        // refresh brings back the ordinary list.
        preenche(leexcedentes(m_forma, m_nome, hoje()));
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
    }
}

QString Tfrmsituacaoacomodacao::celula(int coluna) const
{
    // currentRow is -1 when no row is current, which makes every column read as empty.
    const int r = lista->currentRow();
    if (r < 0)
        return QString();
    const QTableWidgetItem* i = lista->item(r, coluna);
    return i ? i->text() : QString();
}

bool Tfrmsituacaoacomodacao::selecionado()
{
    // Column 0 is empty with no current row or a state textoestado does not know. Column 6 is
    // filled only for a bed with a stay, so a free bed stops at the second message.
    if (celula(0).isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione o paciente !"), ui::MessageKind::Warning, this);
        return false;
    }
    if (celula(6).isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione o prontuario !"), ui::MessageKind::Warning, this);
        return false;
    }
    return true;
}

QString Tfrmsituacaoacomodacao::hojetexto() const { return text::dateText(hojesistema()); }

// The date is read back from hojetexto, so the date and its text come from the same hojesistema
// value.
QDate Tfrmsituacaoacomodacao::hoje() const { return text::readDate(hojetexto()); }

void Tfrmsituacaoacomodacao::BitBtn4Click()
{
    // Clicking while the box is shown only hides it, with no selection check.
    if (ed_visitante->isVisible()) {
        ed_visitante->setVisible(false);
        return;
    }
    if (!selecionado())
        return;
    ProntuarioCenso p;
    // A prontuário shown in the list but since removed gives the "não existe" message.
    if (!leprontuariocenso(celula(6), p)) {
        ui::mensagem(QStringLiteral("Este prontuário não existe !"), ui::MessageKind::Warning, this);
        return;
    }
    ui::setPlainText(ed_visitante, QStringLiteral("Acomodação: ") + celula(1) + QLatin1Char(' ') + celula(2) +
                               QLatin1Char(' ') + celula(3) + QLatin1Char('\n') + QStringLiteral("Prontuário: ") +
                               celula(6) + QLatin1Char(' ') + celula(7) + QStringLiteral("\n\n") + p.pc_texto);
    ed_visitante->setVisible(true);
}

void Tfrmsituacaoacomodacao::BitBtn1Click()
{
    if (!selecionado())
        return;
    ProntuarioCenso p;
    if (!leprontuariocenso(celula(6), p)) {
        ui::mensagem(QStringLiteral("Este prontuário não existe !"), ui::MessageKind::Warning, this);
        return;
    }
    // Visitors are split on either line break, "\n" or "\r\n". value(i) gives an empty string past
    // the last line, so with fewer than five lines the remaining fields are cleared, and lines
    // after the fifth are dropped.
    const QStringList visitantes = p.pc_visitante.split(QRegularExpression(QStringLiteral("\r?\n")));
    const QString prt = celula(6), nome = celula(7), ac = celula(1), desc = celula(2), leito = celula(3);
    // The age is counted up to hojetexto; an error in the count leaves only the birth date (see
    // linhanascimento).
    const QString nasc = linhanascimento(p.pc_dtnas, hojetexto());
    executajanela(
        QStringLiteral("Tfrmvisitante"),
        [&](QDialog& d) {
            definetexto(d, QStringLiteral("ed_prt"), QStringLiteral("Pac: ") + prt + QLatin1Char(' ') + nome);
            definetexto(d, QStringLiteral("ed_acomod"), QStringLiteral("Acomd: ") + desc + QLatin1Char(' ') + leito);
            definetexto(d, QStringLiteral("ed_pac2"), nasc);
            definetexto(d, QStringLiteral("ed_pront"), prt);
            definetexto(d, QStringLiteral("ed_ac"), ac);
            for (int i = 0; i < 5; ++i)
                definetexto(d, QStringLiteral("ed_v%1").arg(i + 1), visitantes.value(i));
        },
        this);
}

void Tfrmsituacaoacomodacao::BitBtn5Click()
{
    if (!selecionado())
        return;
    const QString prt = celula(6);
    // The census is re-read only when executajanela returns true for the transfer window.
    if (executajanela(
            QStringLiteral("Tfrmtransfacomodacaopront"),
            [&](QDialog& d) { definetexto(d, QStringLiteral("ed_pront"), prt); }, this))
        atualiza();
}

void Tfrmsituacaoacomodacao::BitBtn6Click()
{
    if (!selecionado())
        return;
    ProntuarioCenso p;
    if (!leprontuariocenso(celula(6), p)) {
        ui::mensagem(QStringLiteral("Este prontuário não existe !"), ui::MessageKind::Warning, this);
        return;
    }
    // These three lines go to the "mm" field as header text, and pc_texto goes to "tx" on its own.
    const QString linhas = QStringLiteral("Pac: ") + celula(6) + QLatin1Char(' ') + celula(7) + QLatin1Char('\n') +
                           QStringLiteral("Acomd: ") + celula(2) + QLatin1Char(' ') + celula(3) + QLatin1Char('\n') +
                           linhanascimento(p.pc_dtnas, hojetexto());
    const QString prt = celula(6);
    executajanela(
        QStringLiteral("Tfmatualizaobservacoespront"),
        [&](QDialog& d) {
            definetexto(d, QStringLiteral("mm"), linhas);
            definetexto(d, QStringLiteral("tx"), p.pc_texto);
            definetexto(d, QStringLiteral("ed_pront"), prt);
        },
        this);
}

void Tfrmsituacaoacomodacao::listaDblClick()
{
    // Every row from the query has an accommodation code, so this column is empty only when no row
    // is current.
    if (celula(1).isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione a acomodação !"), ui::MessageKind::Warning, this);
        return;
    }
    const QString prt = celula(6), nome = celula(7), ac = celula(1), adm = celula(8);
    QString debito;
    try {
        // A non-empty result means an unpaid frigobar debt; it is shown and the discharge window
        // is not opened.
        debito = debitofrigobar(prt, nome);
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    if (!debito.isEmpty()) {
        ui::mensagem(debito, ui::MessageKind::Warning, this);
        return;
    }
    const QString data = hojetexto();
    // Unlike the other actions, this window has no button to disable, so its availability is
    // checked here and the method returns without a message.
    if (!janeladisponivel(QStringLiteral("Tfrminformarsaidapaciente")))
        return;
    const QString hora = horaservidor();
    executajanela(
        QStringLiteral("Tfrminformarsaidapaciente"),
        [&](QDialog& d) {
            definetexto(d, QStringLiteral("ed_codigo"), ac);
            definetexto(d, QStringLiteral("ed_pront"), prt);
            definetexto(d, QStringLiteral("ed_nome"), nome);
            definetexto(d, QStringLiteral("ed_dtsaida"), data);
            definetexto(d, QStringLiteral("ed_adm"), adm);
            definetexto(d, QStringLiteral("ed_hora"), hora);
        },
        this);
    // The census is re-read whatever the discharge window returned.
    atualiza();
}

// The report window opens with no fields filled from this census.
void Tfrmsituacaoacomodacao::btimprimirClick() { executajanela(QStringLiteral("Tfrmrelsituacaoacomod"), {}, this); }
