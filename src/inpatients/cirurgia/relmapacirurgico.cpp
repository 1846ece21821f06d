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
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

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

Tfrmrelmapacirurgico::Tfrmrelmapacirurgico(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmrelmapacirurgico"));
    setWindowTitle(QStringLiteral("Mapa de Cirurgia"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* raiz = new QVBoxLayout(this);
    auto* gp = new QGroupBox(QStringLiteral("Parâmetros do Relatório"), this);
    auto* g = new QGridLayout(gp);
    auto* digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    auto edit = [&](const char* nome, int largura, bool codigo) {
        auto* e = new ui::Edit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(largura);
        if (codigo)
            e->setValidator(digitos);
        else
            e->setUpperCase(true);
        e->setMaximumWidth(70);
        return e;
    };
    auto etiqueta = [&](const char* nome) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setMinimumWidth(250);
        return l;
    };
    int r = 0;
    auto linha = [&](const QString& texto, QWidget* campo, QWidget* b, QLabel* l) {
        auto* t = new QLabel(texto, this);
        ui::rotula(t, campo);
        g->addWidget(t, r, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(campo);
        if (b)
            h->addWidget(b);
        if (l)
            h->addWidget(l, 1);
        h->addStretch();
        g->addLayout(h, r, 1);
        ++r;
    };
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
    ed_medico = edit("ed_medico", 4, true);
    pesqmedico = ui::botao(this, "pesqmedico", QStringLiteral("&1"));
    lb_medico = etiqueta("lb_medico");
    linha(QStringLiteral("Médico ou branco para todos"), ed_medico, pesqmedico, lb_medico);
    ed_anest = edit("ed_anest", 4, true);
    SpeedButton3 = ui::botao(this, "SpeedButton3", QStringLiteral("&3"));
    lb_anest = etiqueta("lb_anest");
    linha(QStringLiteral("Informe o Anestesista ou branco para todos"), ed_anest, SpeedButton3, lb_anest);
    ed_conv = edit("ed_conv", 2, true);
    SpeedButton1 = ui::botao(this, "SpeedButton1", QStringLiteral("&4"));
    lb_conv = etiqueta("lb_conv");
    linha(QStringLiteral("Informe o Convênio ou branco para todos"), ed_conv, SpeedButton1, lb_conv);
    ed_proced = edit("ed_proced", 4, true);
    SpeedButton2 = ui::botao(this, "SpeedButton2", QStringLiteral("&2"));
    lb_proced = etiqueta("lb_proced");
    linha(QStringLiteral("Procedimento ou branco para todos"), ed_proced, SpeedButton2, lb_proced);
    for (QPushButton* b : {pesqmedico, SpeedButton3, SpeedButton1, SpeedButton2})
        b->setAccessibleName(QStringLiteral("Pesquisar"));

    auto* filtros = new QGridLayout;
    int col = 0;
    for (auto [campo, nome, texto] :
         {std::tuple{&ed_sala, "ed_sala", "Sala"}, std::tuple{&ed_carater, "ed_carater", "Caráter"},
          std::tuple{&ed_sangue, "ed_sangue", "Sangue"}, std::tuple{&ed_anestesia, "ed_anestesia", "Anestesia"},
          std::tuple{&ed_porte, "ed_porte", "Porte"}, std::tuple{&ed_pot, "ed_pot", "Pot.cont."},
          std::tuple{&ed_opme, "ed_opme", "OPME"}, std::tuple{&ed_video, "ed_video", "Vídeo"},
          std::tuple{&ed_uti, "ed_uti", "UTI"}}) {
        *campo = edit(nome, 4, false);
        auto* t = new QLabel(QString::fromUtf8(texto), this);
        ui::rotula(t, *campo);
        filtros->addWidget(t, 0, col);
        filtros->addWidget(*campo, 1, col);
        ++col;
    }
    g->addLayout(filtros, r++, 0, 1, 2);
    raiz->addWidget(gp);

    auto radios = [&](const QString& titulo, std::initializer_list<std::pair<QRadioButton**, const char*>> itens,
                      std::initializer_list<const char*> textos) {
        auto* gb = new QGroupBox(titulo, this);
        auto* h = new QHBoxLayout(gb);
        auto t = textos.begin();
        for (auto [p, nome] : itens) {
            *p = new QRadioButton(QString::fromUtf8(*t++), gb);
            (*p)->setObjectName(QString::fromLatin1(nome));
            h->addWidget(*p);
        }
        return gb;
    };
    auto* grupos = new QHBoxLayout;
    grupos->addWidget(radios(QStringLiteral("Ordem"),
                             {{&op_S, "op_S"}, {&op_m, "op_m"}, {&op_d, "op_d"}, {&op_pc, "op_pc"}, {&op_cv, "op_cv"}},
                             {"Por Sala", "Por Médico", "Por Data", "Por Paciente", "Por Convênio"}));
    grupos->addWidget(radios(QStringLiteral("Filtro"),
                             {{&op_ab, "op_ab"}, {&op_re, "op_re"}, {&op_cc, "op_cc"}, {&op_am, "op_am"}},
                             {"Somente em aberto", "Somente Realizadas", "Somente Confirmado", "Todos"}));
    grupos->addWidget(radios(QStringLiteral("Formato"),
                             {{&op_cp, "op_cp"}, {&op_lista, "op_lista"}, {&op_res, "op_res"}},
                             {"Completo", "Lista", "Resumo"}));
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
        connect(b, &QPushButton::clicked, this, [this, c, campo] { pesquisa(c, campo); });
    }
    connect(btimprimir, &QPushButton::clicked, this, &Tfrmrelmapacirurgico::btimprimirClick);
    connect(btcancelar, &QPushButton::clicked, this, &QDialog::accept);
}

void Tfrmrelmapacirurgico::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_aberta || e->spontaneous())
        return;
    m_aberta = true;
    ed_dtinicio->setValue(QDate::currentDate());
    ed_dtfinal->setValue(QDate::currentDate());
    for (QLabel* l : {lb_medico, lb_anest, lb_conv, lb_proced})
        l->clear();
}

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
    if (!ed_dtinicio->isValid() || !ed_dtfinal->isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
        return;
    }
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
    const auto linhas = std::make_shared<QList<LinhaMapa>>(corpomapa(formato, f.ordem, cirurgias));
    const QString subtitulo = ed_dtinicio->displayText() + QStringLiteral(" a ") + ed_dtfinal->displayText();
    sessao().orientacao = QStringLiteral("P");
    print::Report rel;
    if (formato != FormatoMapa::Resumo)
        rel.onPageHeader = [formato, subtitulo](print::Canvas& c) {
            cabecalhorelatorio(c, QStringLiteral("MAPA CIRÚRGICO"), colunasmapa(formato), subtitulo);
        };
    rel.onPrint = [linhas](print::Canvas& c) {
        c.setFont(QStringLiteral("Courier new"), 8);
        for (const LinhaMapa& l : *linhas) {
            if (!l.texto.isEmpty())
                c.print(l.texto);
            c.newLine();
            if (c.linesLeft() < kCirMapaRodape)
                c.newPage();
        }
    };
    if (formato == FormatoMapa::Lista)
        rel.onPageFooter = [](print::Canvas& c) {
            c.setFont(QStringLiteral("Courier new"), 8);
            c.setY(c.pageHeight() - c.bottomMargin() - c.lineHeight());
            c.setX(c.leftMargin());
            c.print(QString::fromUtf8(LEGENDA_MAPA));
        };
    configurarelatorioa4(rel, this);
}
