/*
 * Builds the surgical map window and prints the report. The user picks a period, optional doctor,
 * anesthetist, insurer and procedure codes (zero-filled and named on exit), nine short text
 * filters, and radio choices for order, status and format. Imprimir checks the dates, gathers
 * everything into a FiltroMapa, reads the matching bookings with lemapacirurgico and turns them
 * into text lines with corpomapa. It then hands a report whose callbacks print those lines to
 * configurarelatorioa4. The search buttons open lookup windows and read the chosen code back from
 * the session's retcodigo.
 */
#include "inpatients/cirurgia/relmapacirurgico.h"

#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/relatorio.h"
#include "inpatients/regras/cirurgiamapa.h"
#include "inpatients/regras/movimentos.h"
#include "platform/db/query.h"
#include "platform/print/report.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/grupos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>
#include <memory>

namespace {

// Lines kept free at the foot of each page for the legend.
constexpr int kCirMapaRodape = 3;

}  // namespace

Tfrmrelmapacirurgico::Tfrmrelmapacirurgico(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmrelmapacirurgico"));
    setWindowTitle(QStringLiteral("Mapa de Cirurgia"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* raiz = new QVBoxLayout(this);
    auto* gp = new QGroupBox(QStringLiteral("Parâmetros do Relatório"), this);
    auto* g = new QGridLayout(gp);
    // One digits-only validator is shared by all four code fields.
    auto* digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    int r = 0;
    ed_dtinicio = new ui::DateField(this);
    ed_dtinicio->setObjectName(QStringLiteral("ed_dtinicio"));
    ed_dtfinal = new ui::DateField(this);
    ed_dtfinal->setObjectName(QStringLiteral("ed_dtfinal"));
    {
        auto* t = new QLabel(QStringLiteral("Informe o Período"), this);
        ui::rotula(t, ed_dtinicio);
        auto* a = new QLabel(QStringLiteral("a"), this);
        ui::rotula(a, ed_dtfinal);
        g->addWidget(t, r, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(ed_dtinicio);
        h->addWidget(a);
        h->addWidget(ed_dtfinal);
        h->addStretch();
        g->addLayout(h, r, 1);
        ++r;
    }
    ed_medico = ui::edit(this, "ed_medico", {.maximo = 4, .larguraMaxima = 70, .validador = digitos});
    pesqmedico = ui::botao(this, "pesqmedico", QStringLiteral("&1"));
    lb_medico = ui::rotulo(this, "lb_medico", 250);
    ui::linha(g, r++, 0, QStringLiteral("Médico ou branco para todos"), ed_medico, {pesqmedico, {lb_medico, 1}},
              ui::FimDaLinha::Mola);
    ed_anest = ui::edit(this, "ed_anest", {.maximo = 4, .larguraMaxima = 70, .validador = digitos});
    SpeedButton3 = ui::botao(this, "SpeedButton3", QStringLiteral("&3"));
    lb_anest = ui::rotulo(this, "lb_anest", 250);
    ui::linha(g, r++, 0, QStringLiteral("Informe o Anestesista ou branco para todos"), ed_anest,
              {SpeedButton3, {lb_anest, 1}}, ui::FimDaLinha::Mola);
    // Insurer codes take at most two characters; doctor, anesthetist and procedure codes take
    // four.
    ed_conv = ui::edit(this, "ed_conv", {.maximo = 2, .larguraMaxima = 70, .validador = digitos});
    SpeedButton1 = ui::botao(this, "SpeedButton1", QStringLiteral("&4"));
    lb_conv = ui::rotulo(this, "lb_conv", 250);
    ui::linha(g, r++, 0, QStringLiteral("Informe o Convênio ou branco para todos"), ed_conv,
              {SpeedButton1, {lb_conv, 1}}, ui::FimDaLinha::Mola);
    ed_proced = ui::edit(this, "ed_proced", {.maximo = 4, .larguraMaxima = 70, .validador = digitos});
    SpeedButton2 = ui::botao(this, "SpeedButton2", QStringLiteral("&2"));
    lb_proced = ui::rotulo(this, "lb_proced", 250);
    ui::linha(g, r++, 0, QStringLiteral("Procedimento ou branco para todos"), ed_proced, {SpeedButton2, {lb_proced, 1}},
              ui::FimDaLinha::Mola);
    for (QPushButton* b : {pesqmedico, SpeedButton3, SpeedButton1, SpeedButton2})
        b->setAccessibleName(QStringLiteral("Pesquisar"));

    auto* filtros = new QGridLayout;
    int col = 0;
    // Nine filter fields, each uppercased and at most four characters, are laid out side by side
    // with each label above its field.
    for (auto [campo, nome, texto] :
         {std::tuple{&ed_sala, "ed_sala", "Sala"}, std::tuple{&ed_carater, "ed_carater", "Caráter"},
          std::tuple{&ed_sangue, "ed_sangue", "Sangue"}, std::tuple{&ed_anestesia, "ed_anestesia", "Anestesia"},
          std::tuple{&ed_porte, "ed_porte", "Porte"}, std::tuple{&ed_pot, "ed_pot", "Pot.cont."},
          std::tuple{&ed_opme, "ed_opme", "OPME"}, std::tuple{&ed_video, "ed_video", "Vídeo"},
          std::tuple{&ed_uti, "ed_uti", "UTI"}}) {
        *campo = ui::edit(this, nome, {.maximo = 4, .maiusculas = true, .larguraMaxima = 70});
        auto* t = new QLabel(QString::fromUtf8(texto), this);
        ui::rotula(t, *campo);
        filtros->addWidget(t, 0, col);
        filtros->addWidget(*campo, 1, col);
        ++col;
    }
    g->addLayout(filtros, r++, 0, 1, 2);
    raiz->addWidget(gp);

    auto* grupos = new QHBoxLayout;
    grupos->addWidget(ui::grupoDeRadios(this, QStringLiteral("Ordem"), Qt::Horizontal,
                                        {{"op_S", QStringLiteral("Por Sala"), &op_S},
                                         {"op_m", QStringLiteral("Por Médico"), &op_m},
                                         {"op_d", QStringLiteral("Por Data"), &op_d},
                                         {"op_pc", QStringLiteral("Por Paciente"), &op_pc},
                                         {"op_cv", QStringLiteral("Por Convênio"), &op_cv}}));
    grupos->addWidget(ui::grupoDeRadios(this, QStringLiteral("Filtro"), Qt::Horizontal,
                                        {{"op_ab", QStringLiteral("Somente em aberto"), &op_ab},
                                         {"op_re", QStringLiteral("Somente Realizadas"), &op_re},
                                         {"op_cc", QStringLiteral("Somente Confirmado"), &op_cc},
                                         {"op_am", QStringLiteral("Todos"), &op_am}}));
    grupos->addWidget(ui::grupoDeRadios(this, QStringLiteral("Formato"), Qt::Horizontal,
                                        {{"op_cp", QStringLiteral("Completo"), &op_cp},
                                         {"op_lista", QStringLiteral("Lista"), &op_lista},
                                         {"op_res", QStringLiteral("Resumo"), &op_res}}));
    // Defaults: order by room, open bookings only, complete format.
    op_S->setChecked(true);
    op_ab->setChecked(true);
    op_cp->setChecked(true);
    raiz->addLayout(grupos);

    auto* botoes = new QHBoxLayout;
    btimprimir = ui::botao(this, "btimprimir", QStringLiteral("Imprimir"));
    btcancelar = ui::botao(this, "btcancelar", QStringLiteral("Sair"));
    botoes->addStretch();
    botoes->addWidget(btimprimir);
    botoes->addWidget(btcancelar);
    raiz->addLayout(botoes);

    // Leaving ed_medico, or any of the nine filter fields, runs the doctor code check; with
    // ed_medico empty that check returns at once.
    auto medico = [this] { buscacodigo(ed_medico, kCodigoMedico, lb_medico); };
    connect(ed_medico, &ui::Edit::exited, this, medico);
    for (ui::Edit* e : {ed_sala, ed_carater, ed_sangue, ed_anestesia, ed_porte, ed_pot, ed_opme, ed_video, ed_uti})
        connect(e, &ui::Edit::exited, this, medico);
    connect(ed_anest, &ui::Edit::exited, this, [this] { buscacodigo(ed_anest, kCodigoMedico, lb_anest); });
    connect(ed_conv, &ui::Edit::exited, this, [this] { buscacodigo(ed_conv, kCodigoConvenio, lb_conv); });
    connect(ed_proced, &ui::Edit::exited, this, [this] { buscacodigo(ed_proced, kCodigoProcedimento, lb_proced); });
    connect(ed_dtinicio, &ui::Edit::exited, this, [this] { dataExit(ed_dtinicio); });
    connect(ed_dtfinal, &ui::Edit::exited, this, [this] { dataExit(ed_dtfinal); });
    for (auto [b, classe, campo] :
         {std::tuple{pesqmedico, "TFrmconsultaresp", ed_medico}, std::tuple{SpeedButton3, "TFrmconsultaresp", ed_anest},
          std::tuple{SpeedButton1, "TFrmconsultaconv", ed_conv},
          std::tuple{SpeedButton2, "TFrmconsultaproced", ed_proced}}) {
        const QString c = QString::fromLatin1(classe);
        b->setEnabled(janeladisponivel(c));
        // c is captured by value, so each button's lambda keeps its own class name after the loop
        // ends.
        connect(b, &QPushButton::clicked, this, [this, c, campo] { pesquisa(c, campo); });
    }
    connect(btimprimir, &QPushButton::clicked, this, &Tfrmrelmapacirurgico::btimprimirClick);
    connect(btcancelar, &QPushButton::clicked, this, &QDialog::accept);
}

void Tfrmrelmapacirurgico::abertura()
{
    if (m_aberta)
        return;
    m_aberta = true;
    // The period starts as today to today.
    ed_dtinicio->setValue(QDate::currentDate());
    ed_dtfinal->setValue(QDate::currentDate());
    for (QLabel* l : {lb_medico, lb_anest, lb_conv, lb_proced})
        l->clear();
}

// Does nothing on an empty code. Otherwise it zero-fills to the catalogue's width and looks the
// code up. A found name goes to the label. A database error is shown and the field keeps its text.
// An unknown code puts the catalogue's not-found text in the label and empties the field.
void Tfrmrelmapacirurgico::buscacodigo(ui::Edit* campo, const CodigoCatalogo& codigo, QLabel* rotulo)
{
    if (campo->text().trimmed().isEmpty())
        return;
    campo->setText(zerosesquerda(campo->text().trimmed(), codigo.largura));
    try {
        QString c = campo->text();
        if (const std::optional<QString> nome = lecodigo(codigo, c)) {
            rotulo->setText(*nome);
            return;
        }
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    rotulo->setText(QString::fromUtf8(codigo.naoexiste));
    campo->clear();
}

void Tfrmrelmapacirurgico::dataExit(ui::DateField* campo)
{
    // An invalid date is warned about and gets focus back, but is not cleared.
    if (!campo->isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
        campo->setFocus();
    }
}

void Tfrmrelmapacirurgico::pesquisa(const QString& classe, ui::Edit* campo)
{
    sessao().retcodigo.clear();
    executajanela(classe, {}, this);
    campo->setText(sessao().retcodigo);
    campo->setFocus();
}

void Tfrmrelmapacirurgico::btimprimirClick()
{
    // Checked again here, because dataExit only warns and lets the user move on.
    if (!ed_dtinicio->isValid() || !ed_dtfinal->isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
        return;
    }
    // Equal dates pass, giving a one-day map.
    if (ed_dtfinal->value() < ed_dtinicio->value()) {
        ui::mensagem(QStringLiteral("Data Inicial Superior a data final !"), ui::MessageKind::Warning, this);
        ed_dtinicio->setFocus();
        return;
    }
    FiltroMapa f;
    f.inicio = ed_dtinicio->value();
    f.fim = ed_dtfinal->value();
    f.medico = ed_medico->text();
    f.conv = ed_conv->text();
    f.anest = ed_anest->text();
    f.proced = ed_proced->text();
    f.sala = ed_sala->text();
    f.carater = ed_carater->text();
    f.sangue = ed_sangue->text();
    f.anestesia = ed_anestesia->text();
    f.porte = ed_porte->text();
    f.pot = ed_pot->text();
    f.opme = ed_opme->text();
    f.video = ed_video->text();
    f.uti = ed_uti->text();
    // Any unchecked group falls back to its last branch: Sala for order, Aberto for status,
    // Completo for format.
    f.ordem = op_m->isChecked()    ? OrdemMapa::Medico
              : op_d->isChecked()  ? OrdemMapa::Data
              : op_pc->isChecked() ? OrdemMapa::Paciente
              : op_cv->isChecked() ? OrdemMapa::Convenio
                                   : OrdemMapa::Sala;
    f.status = op_re->isChecked()   ? StatusMapa::Realizadas
               : op_cc->isChecked() ? StatusMapa::Confirmado
               : op_am->isChecked() ? StatusMapa::Todos
                                    : StatusMapa::Aberto;
    const FormatoMapa formato = op_lista->isChecked() ? FormatoMapa::Lista
                                : op_res->isChecked() ? FormatoMapa::Resumo
                                                      : FormatoMapa::Completo;
    QList<QVariantMap> cirurgias;
    try {
        cirurgias = lemapacirurgico(f);
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    // The lines are built once and held by shared pointer, so every copy of the print callback
    // refers to the same list and keeps it alive.
    const auto linhas = std::make_shared<QList<LinhaMapa>>(corpomapa(formato, f.ordem, cirurgias));
    const QString subtitulo = ed_dtinicio->displayText() + QStringLiteral(" a ") + ed_dtfinal->displayText();
    // The orientation is stored in the session before configurarelatorioa4 is called.
    sessao().orientacao = QStringLiteral("P");
    print::Report rel;
    // Resumo gets no page header; the other two formats print the title, their columns and the
    // period.
    if (formato != FormatoMapa::Resumo)
        rel.onPageHeader = [formato, subtitulo](print::Canvas& c) {
            cabecalhorelatorio(c, QStringLiteral("MAPA CIRÚRGICO"), colunasmapa(formato), subtitulo);
        };
    rel.onPrint = [linhas](print::Canvas& c) {
        c.setFont(QStringLiteral("Courier new"), 8);
        // Every line moves down one row, even an empty one, so blank lines keep their spacing.
        // Once fewer than kCirMapaRodape (3) rows remain, a new page starts. For example, with 2
        // rows left after a line, the next line goes to the next page.
        for (const LinhaMapa& l : *linhas) {
            if (!l.texto.isEmpty())
                c.print(l.texto);
            c.newLine();
            if (c.linesLeft() < kCirMapaRodape)
                c.newPage();
        }
    };
    // Only the Lista format prints the legend footer.
    if (formato == FormatoMapa::Lista)
        rel.onPageFooter = [](print::Canvas& c) {
            c.setFont(QStringLiteral("Courier new"), 8);
            // The legend goes one line height above the bottom margin, on the last printable row
            // of the page, starting at the left margin.
            c.setY(c.pageHeight() - c.bottomMargin() - c.lineHeight());
            c.setX(c.leftMargin());
            c.print(QString::fromUtf8(LEGENDA_MAPA));
        };
    // The report, with the callbacks set above and this window as parent, is handed to
    // configurarelatorioa4.
    configurarelatorioa4(rel, this);
}
