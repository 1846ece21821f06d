/*
 * Collects the exams of a requisition. Entry rows for exam, exam group, reporting doctor, urgency,
 * inpatient record and delivery forecast sit above a table of the exams already included and a
 * read-only total. The entries live in m_exames, which checks, prices and removes them; after each
 * change mostra rebuilds the table from it and the total is rewritten. The owning window gives its
 * part of each entry through m_fonte, and may be told of each inclusion (aposinclusao) or asked
 * for adjustment data (dadosajuste); all three are optional. m_exame holds the exam read when the
 * code field is left.
 */
#include "frontdesk/listaexamesreq.h"
#include "platform/ui/limite.h"

#include "attendance/camposconsulta.h"
#include "foundation/funcoesestacao.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "frontdesk/campocodigo.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/codefield.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace requisicao;

namespace {
QString texl(const char* s) { return QString::fromUtf8(s); }
}  // namespace

ListaExamesRequisicao::ListaExamesRequisicao(QWidget* parent, std::function<Entrada()> fonte)
    : QWidget(parent), m_fonte(std::move(fonte))
{
    setObjectName(QStringLiteral("listaexames"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    // Unlike Formulario::edit, this helper always applies the length limit.
    auto edit = [this](const char* nome, int largura, bool maiusculas = false) {
        auto* e = new ui::Edit(this);
        e->setObjectName(QString::fromLatin1(nome));
        ui::limitLength(e, largura);
        e->setUpperCase(maiusculas);
        return e;
    };
    auto rotulo = [this](const char* nome) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    auto botao = [this](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAccessibleName(texto.isEmpty() ? QString::fromLatin1(nome) : texto);
        return b;
    };
    // The accessible name drops the '&' mnemonic marker, so "&Nome" becomes "Nome".
    auto legenda = [this](const QString& t, QWidget* w) {
        auto* l = new QLabel(t, this);
        l->setBuddy(w);
        w->setAccessibleName(QString(t).remove(QLatin1Char('&')));
        return l;
    };
    ed_exame = edit("ed_exame", 4, true);
    lb_exame = rotulo("lb_exame");
    pesqexame = botao("pesqexame", QStringLiteral("&7"));
    confexame = botao("confexame", QStringLiteral("&E"));
    ed_grupo = new ui::CodeField(this);
    ed_grupo->setObjectName(QStringLiteral("ed_grupo"));
    ui::limitLength(ed_grupo, 3);
    lb_grupo = rotulo("lb_grupo");
    SpeedButton2 = botao("SpeedButton2", QStringLiteral("&6"));
    confexameg = botao("confexameg", QStringLiteral("&G"));
    ed_medicoreq = new ui::CodeField(this);
    ed_medicoreq->setObjectName(QStringLiteral("ed_medicoreq"));
    ui::limitLength(ed_medicoreq, 4);
    lb_medicoreq = rotulo("lb_medicoreq");
    SpeedButton3 = botao("SpeedButton3", QStringLiteral("&5"));
    ed_urgencia = edit("ed_urgencia", 1, true);
    ed_pront = edit("ed_pront", 7);
    lb_pront = rotulo("lb_pront");
    SpeedButton4 = botao("SpeedButton4", QStringLiteral("&X"));
    ed_dtentrega = new ui::DateField(this);
    ed_dtentrega->setObjectName(QStringLiteral("ed_dtentrega"));
    ed_hrentrega = new ui::TimeField(this);
    ed_hrentrega->setObjectName(QStringLiteral("ed_hrentrega"));
    // Created without text so that its accessible name starts from the object name; both text and
    // name are then replaced.
    cancelexame = botao("cancelexame", QString());
    cancelexame->setText(QStringLiteral("-"));
    cancelexame->setAccessibleName(QStringLiteral("Excluir exame"));
    int r = 0;
    // The caption goes in column 0 as the first widget's buddy, and the widgets take columns 1, 2
    // and so on in the order given.
    auto linha = [&](const QString& t, std::initializer_list<QWidget*> ws) {
        g->addWidget(legenda(t, *ws.begin()), r, 0);
        int c = 1;
        for (QWidget* w : ws)
            g->addWidget(w, r, c++);
        ++r;
    };
    linha(QStringLiteral("Exame/Consulta"), {ed_exame, pesqexame, confexame, lb_exame});
    linha(QStringLiteral("Grupo de Exames"), {ed_grupo, SpeedButton2, confexameg, lb_grupo});
    linha(texl("Médico do laudo/consulta"), {ed_medicoreq, SpeedButton3, lb_medicoreq});
    linha(texl("Urgência"), {ed_urgencia});
    linha(texl("Se o exame for de pac. internado(prontuário)"), {ed_pront, SpeedButton4, lb_pront});
    linha(QStringLiteral("Previsão  Entrega"), {ed_dtentrega, ed_hrentrega, cancelexame});
    raiz->addWidget(new QLabel(QStringLiteral("Para Alterar valor do exame clique duplo"), this));
    lista = new QTableWidget(0, NCOLUNAS, this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->setAccessibleName(QStringLiteral("Exames da requisição"));
    lista->setHorizontalHeaderLabels(cabecalhos());
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the first seven columns get their own widths; any further column gets 64.
    const int larguras[] = {36, 136, 35, 80, 71, 64, 67};
    for (int c = 0; c < NCOLUNAS; ++c)
        lista->setColumnWidth(c, c < 7 ? larguras[c] : 64);
    lista->verticalHeader()->setDefaultSectionSize(20);
    raiz->addWidget(lista);
    ed_valor = edit("ed_valor", 20);
    ed_valor->setReadOnly(true);
    ed_valor->setAccessibleName(QStringLiteral("Valor total"));
    raiz->addWidget(ed_valor);

    recepcao::campomedico(ed_medicoreq, lb_medicoreq, SpeedButton3);
    campos::aceitasomente(ed_medicoreq, campos::digito);
    campos::aceitasomente(ed_pront, campos::digito);
    campos::aceitasomente(ed_urgencia, campos::simnao);
    connect(confexame, &QPushButton::clicked, this, &ListaExamesRequisicao::confexameClick);
    connect(confexameg, &QPushButton::clicked, this, &ListaExamesRequisicao::confexamegClick);
    connect(cancelexame, &QPushButton::clicked, this, &ListaExamesRequisicao::cancelexameClick);
    connect(lista, &QTableWidget::cellDoubleClicked, this, &ListaExamesRequisicao::listaDblClick);
    connect(ed_exame, &ui::Edit::exited, this, &ListaExamesRequisicao::ed_exameExit);
    connect(ed_pront, &ui::Edit::exited, this, &ListaExamesRequisicao::ed_prontExit);
    // Clicking the record field empties it, ready for a new code.
    connect(ed_pront, &ui::Edit::clicked, ed_pront, &QLineEdit::clear);
    connect(ed_dtentrega, &ui::Edit::exited, this, &ListaExamesRequisicao::ed_dtentregaExit);
    // An empty time is left as it is; only a typed time is checked.
    connect(ed_hrentrega, &ui::Edit::exited, this, [this] {
        if (!text::timeIsEmpty(ed_hrentrega->text()))
            campos::saihora(ed_hrentrega, this);
    });
    // Each search button is enabled once, at construction, if its window class is registered. A
    // chosen code replaces the field's text, and focus returns to the field even when nothing was
    // chosen.
    const auto pesquisa = [this](QPushButton* b, const QString& classe, ui::Edit* campo) {
        b->setEnabled(janeladisponivel(classe));
        connect(b, &QPushButton::clicked, this, [this, classe, campo] {
            if (const auto cd = recepcao::abridor(classe, this)())
                campo->setText(*cd);
            campo->setFocus();
        });
    };
    // The group's name is read from the database into lb_grupo; an unknown code shows "Grupo de
    // Exame não existe".
    ed_grupo->setCodeWidth(3)
        .setReader([](const QString& cd) { return nomegrupo(DM().bdqhm(), cd); })
        .setMissing(QStringLiteral("Grupo de Exame não existe"))
        .setNameTarget(lb_grupo)
        .setLookup(recepcao::abridor(QStringLiteral("TFrmconsultagrupoexames"), this), SpeedButton2);
    SpeedButton2->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultagrupoexames")));
    pesquisa(SpeedButton4, QStringLiteral("TFrmconsultapront"), ed_pront);
    pesquisa(pesqexame, QStringLiteral("TFrmconsultaexame"), ed_exame);
    auto* navegador = new ui::Navigator(this);
    navegador->add({ed_exame, ed_grupo}).jump(ed_exame, confexame).jump(ed_grupo, confexame);
    // Starts with no exams, a total of "0,00" and urgency "N".
    limpa();
}

void ListaExamesRequisicao::defineentrega(const QDate& data, const QString& hora)
{
    ed_dtentrega->setValue(data);
    ed_hrentrega->setText(hora);
}

QString ListaExamesRequisicao::dtentrega() const { return ed_dtentrega->text(); }

QString ListaExamesRequisicao::hrentrega() const { return ed_hrentrega->text(); }

// Only the exam list, the table, the total and the urgency are reset. The entry fields keep their
// text.
void ListaExamesRequisicao::limpa()
{
    m_exames.limpa();
    mostra();
    ed_valor->setText(QStringLiteral("0,00"));
    ed_urgencia->setText(QStringLiteral("N"));
}

// Every row's items are created afresh from m_exames. The value columns (VALOR, VLREAL) are
// right-aligned.
void ListaExamesRequisicao::mostra()
{
    lista->setRowCount(m_exames.quantidade());
    for (int i = 0; i < m_exames.quantidade(); ++i)
        for (int c = 0; c < NCOLUNAS; ++c) {
            auto* it = new QTableWidgetItem(m_exames.linhas().at(i)[c]);
            if (c == VALOR || c == VLREAL)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            lista->setItem(i, c, it);
        }
}

Entrada ListaExamesRequisicao::entrada()
{
    // The window's part comes first, then this widget's fields overwrite their members. `ex` is
    // the exam last read by leaving the code field, or empty.
    Entrada e = m_fonte ? m_fonte() : Entrada();
    e.exame = ed_exame->text().trimmed();
    e.nomeexame = lb_exame->text();
    e.grupo = ed_grupo->text().trimmed();
    e.medicoreq = ed_medicoreq->text().trimmed();
    e.nomemedicoreq = lb_medicoreq->text();
    e.pront = ed_pront->text();
    e.urgencia = ed_urgencia->text();
    e.dtentrega = ed_dtentrega->text();
    e.hrentrega = ed_hrentrega->text();
    e.ex = m_exame;
    return e;
}

// An empty field only forgets the exam read before. An unknown code puts the message into the name
// label and empties the field.
void ListaExamesRequisicao::ed_exameExit()
{
    const QString t = ed_exame->text().trimmed();
    m_exame.reset();
    if (t.isEmpty())
        return;
    // The code is padded to width 4 by zerosesquerda and then read back from the field, so the
    // database lookup sees the padded form.
    ed_exame->setText(zerosesquerda(t, 4));
    m_exame = leexame(DM().bdqhm(), ed_exame->text());
    if (!m_exame) {
        lb_exame->setText(QStringLiteral("Exame não existe"));
        ed_exame->clear();
        return;
    }
    lb_exame->setText(m_exame->ex_nome);
    bool ok = false;
    const int n = m_exame->ex_previsao.toInt(&ok);
    // A forecast that is not a whole number of days leaves the delivery date untouched.
    if (!ok)
        return;
    // A blank delivery date takes the forecast too.
    const QDate previsao = QDate::currentDate().addDays(n);
    const QDate atual = text::readDate(ed_dtentrega->text());
    // The date only moves later, never earlier. For example, with today the 10th and a 3-day
    // forecast: a field holding the 12th becomes the 13th, while the 15th is kept.
    if (!atual.isValid() || atual < previsao)
        ed_dtentrega->setValue(previsao);
}

void ListaExamesRequisicao::ed_prontExit()
{
    const QString t = ed_pront->text().trimmed();
    if (t.isEmpty())
        return;
    ed_pront->setText(zerosesquerda(t, 7));
    // The record is checked against the convention of the window's entry; with no m_fonte, an
    // empty convention is passed.
    const auto pr = prontuarioexame(DM().bdqhm(), ed_pront->text(), m_fonte ? m_fonte().conv : QString());
    if (!pr) {
        ui::mensagem(texl("Este prontuário não existe !"), ui::MessageKind::Warning, this);
        ed_pront->clear();
        lb_pront->clear();
        return;
    }
    lb_pront->setText(pr->rotulo);
    // Each refusal is shown in turn, with its '\r' turned into line breaks, and it clears the
    // record and its label.
    for (const QString& m : pr->recusas) {
        ui::mensagem(QString(m).replace(QLatin1Char('\r'), QLatin1Char('\n')), ui::MessageKind::Warning, this);
        ed_pront->clear();
        lb_pront->clear();
    }
}

// A blank date is cleared and accepted. An invalid date keeps focus on the field.
void ListaExamesRequisicao::ed_dtentregaExit()
{
    if (text::dateIsEmpty(ed_dtentrega->text())) {
        ed_dtentrega->clear();
        return;
    }
    const QDate d = text::readDate(ed_dtentrega->text());
    if (!d.isValid()) {
        ui::mensagem(texl("Data de entrega Inválida !"), ui::MessageKind::Warning, this);
        ed_dtentrega->setFocus();
        return;
    }
    // A date earlier than the window's date only gives a warning; the date typed is kept.
    const QDate data = text::readDate(m_fonte ? m_fonte().dtentrega : QString());
    if (data.isValid() && d < data) {
        ui::mensagem(QStringLiteral("Data de Entrega inferior a data do cadastro !"), ui::MessageKind::Warning, this);
        ed_dtentrega->setFocus();
    }
}

void ListaExamesRequisicao::confexameClick()
{
    // A code typed since the exam was last read is read now, as leaving the field reads it.
    if (const QString t = ed_exame->text().trimmed();
        !t.isEmpty() && (!m_exame || m_exame->ex_codigo != zerosesquerda(t, 4)))
        ed_exameExit();
    // The convention is read again for each inclusion, from the entry's `conv`.
    const Entrada e = entrada();
    const auto cv = leconvenio(DM().bdqhm(), e.conv);
    const ResultadoInclusao r = m_exames.adiciona(e, cv, sessao().emprazao);
    if (r.falha) {
        if (!r.falha->mensagem.isEmpty())
            ui::mensagem(r.falha->mensagem, ui::MessageKind::Warning, this);
        // The failing field is looked up by name in the whole window, so it may belong to the
        // owning dialog rather than to this widget.
        if (auto* w = window()->findChild<QWidget*>(r.falha->campo); w && !r.falha->campo.isEmpty())
            w->setFocus();
        return;
    }
    // The owner is told of the inclusion before the table and total are refreshed. Warnings come
    // last, once the list already shows the new exam.
    if (aposinclusao)
        aposinclusao(r.nomeconv, r.convenioexiste, r.postocoleta);
    mostra();
    ed_exame->clear();
    lb_exame->clear();
    m_exame.reset();
    ed_exame->setFocus();
    ed_valor->setText(m_exames.totaltexto());
    for (const QString& m : r.avisos)
        ui::mensagem(m, ui::MessageKind::Warning, this);
}

// Unlike a single exam, the group code is not read again here, and a failure always shows its
// message.
void ListaExamesRequisicao::confexamegClick()
{
    const Entrada e = entrada();
    const auto cv = leconvenio(DM().bdqhm(), e.conv);
    if (const auto f = m_exames.adicionagrupo(DM().bdqhm(), e, cv)) {
        ui::mensagem(f->mensagem, ui::MessageKind::Warning, this);
        if (auto* w = window()->findChild<QWidget*>(f->campo))
            w->setFocus();
        return;
    }
    mostra();
    ed_grupo->clear();
    lb_grupo->clear();
    ed_valor->setText(m_exames.totaltexto());
}

void ListaExamesRequisicao::cancelexameClick()
{
    // currentRow is -1 when no row is current and is passed as is; m_exames decides whether the
    // removal fails.
    if (const auto f = m_exames.remove(lista->currentRow())) {
        ui::mensagem(f->mensagem, ui::MessageKind::Warning, this);
        return;
    }
    mostra();
    ed_valor->setText(m_exames.totaltexto());
    ed_exame->setFocus();
}

// The window may give patient code, date, name and notes for the adjustment; without dadosajuste
// they stay empty. m_exames asks for new values through ui::entrada prompts.
void ListaExamesRequisicao::listaDblClick()
{
    QString codigopac, data, nomepac, obs;
    if (dadosajuste)
        dadosajuste(codigopac, data, nomepac, obs);
    const auto a = m_exames.ajusta(lista->currentRow(), codigopac, data, nomepac, obs,
                                   [this](const QString& t, const QString& r, const QString& padrao) {
                                       return ui::entrada(t, r, padrao, this);
                                   });
    if (a.falha) {
        ui::mensagem(a.falha->mensagem, ui::MessageKind::Warning, this);
        if (auto* w = window()->findChild<QWidget*>(a.falha->campo); w && !a.falha->campo.isEmpty())
            w->setFocus();
        return;
    }
    // When nothing was adjusted, nothing is audited or redrawn.
    if (!a.feito)
        return;
    // An audit record labelled "DESCONTO EXM REQ." keeps the details that m_exames returned.
    gravaauditoria(QStringLiteral("DESCONTO EXM REQ."), a.auditoria);
    mostra();
    ed_valor->setText(valortexto(m_exames.total()));
}
