#include "consultation/editacons3.h"

#include "foundation/regras/dmbase.h"
#include "foundation/janelas.h"
#include "foundation/relatorio.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/print/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/memo.h"
#include "prescriptions/receituario.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kFormato = QStringLiteral("dd/MM/yyyy");
constexpr int kSecao = 3999;
constexpr int kModelo2 = 20000;
constexpr int kLaboral = 4000;
// Width of a section box on screen, in pixels: the printout breaks its lines there.
constexpr qreal kLarguraSecao = 410;

QString p(const char* s) { return QString::fromUtf8(s); }

QVariant ounulo(const QString& t) { return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t); }

}  // namespace

bool Tfrmeditaconsulta3::modelo2()
{
    const QString& e = sessao().emprazao;
    return e == QLatin1String("ORVALE") || e == QLatin1String("VELMORA");
}

QStringList Tfrmeditaconsulta3::fatiamodelo2(const QString& texto)
{
    // The last column takes whatever follows, so no part of a long text is lost.
    return {texto.left(kSecao), texto.mid(kSecao, 4000), texto.mid(kSecao + 4000, 4000), texto.mid(kSecao + 8000)};
}

QString Tfrmeditaconsulta3::modelolaboral()
{
    return QStringList{p("Descrição das atividades:"),
                       QString(),
                       QStringLiteral("Riscos ocupacionais:"),
                       QString(),
                       QString(),
                       QStringLiteral("EPI:"),
                       QString(),
                       QString(),
                       QStringLiteral("Acidente do trabalho:"),
                       QString(),
                       QString(),
                       p("Auxílio doença:"),
                       QString(),
                       QString(),
                       p("Auxílio acidente:"),
                       QString(),
                       QString(),
                       p("Imunização:")}
        .join(QLatin1Char('\n'));
}

Tfrmeditaconsulta3::Tfrmeditaconsulta3(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmeditaconsulta3"));
    setWindowTitle(p("Evolução"));
    // No close box: the window closes through its buttons only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    montatela();
}

void Tfrmeditaconsulta3::montatela()
{
    auto rotulo = [this](const char* nome, bool visivel = false) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setVisible(visivel);
        return l;
    };
    auto edit = [this](QWidget* pai, const char* nome, int largura = 0) {
        auto* e = new ui::Edit(pai);
        e->setObjectName(QString::fromLatin1(nome));
        if (largura > 0)
            e->setMaxLength(largura);
        return e;
    };
    auto memo = [](QWidget* pai, const char* nome, int largura) {
        auto* m = new ui::Memo(pai);
        m->setObjectName(QString::fromLatin1(nome));
        m->setMaxLength(largura);
        m->setTabChangesFocus(true);
        return m;
    };
    auto botao = [](QWidget* pai, const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, pai);
        b->setObjectName(QString::fromLatin1(nome));
        // Enter in a field must never press a button of this window.
        b->setAutoDefault(false);
        return b;
    };
    auto grupo = [](QWidget* pai, const char* nome, const QString& titulo) {
        auto* g = new QGroupBox(titulo, pai);
        g->setObjectName(QString::fromLatin1(nome));
        return g;
    };

    auto* raiz = new QVBoxLayout(this);

    // What the opener fills and the window keeps out of sight.
    lb_reg = rotulo("lb_reg");
    lb_mat = rotulo("lb_mat");
    lb_nomepac = rotulo("lb_nomepac");
    lb_conv = rotulo("lb_conv");
    LB_CNPJCONV = rotulo("LB_CNPJCONV");
    lb_email = rotulo("lb_email");
    lb_codmedico = rotulo("lb_codmedico");
    img1 = rotulo("img1");
    ed_cdatend = edit(this, "ed_cdatend", 6);
    ed_cdatend->setVisible(false);
    ed_nomemedico = edit(this, "ed_nomemedico");
    ed_nomemedico->setVisible(false);
    ed_carimbo = new QPlainTextEdit(this);
    ed_carimbo->setObjectName(QStringLiteral("ed_carimbo"));
    ed_carimbo->setVisible(false);
    ed_receita = new QPlainTextEdit(this);
    ed_receita->setObjectName(QStringLiteral("ed_receita"));
    ed_receita->setVisible(false);

    auto* cabecalho = new QGridLayout;
    raiz->addLayout(cabecalho);
    auto* lpac = new QLabel(QStringLiteral("Paciente"), this);
    lb_nome = edit(this, "lb_nome");
    lb_nome->setReadOnly(true);
    ui::rotula(lpac, lb_nome);
    auto* ldata = new QLabel(QStringLiteral("Data"), this);
    lb_data = rotulo("lb_data", true);
    auto* lhora = new QLabel(QStringLiteral("Hora"), this);
    lb_hora = rotulo("lb_hora", true);
    cabecalho->addWidget(lpac, 0, 0);
    cabecalho->addWidget(lb_nome, 0, 1);
    cabecalho->addWidget(ldata, 0, 2);
    cabecalho->addWidget(lb_data, 0, 3);
    cabecalho->addWidget(lhora, 0, 4);
    cabecalho->addWidget(lb_hora, 0, 5);
    cabecalho->setColumnStretch(1, 1);
    Label41 = rotulo("Label41", true);
    Label41->setText(QStringLiteral("Use a aba evolução modelo I ou evolução modelo II "));
    raiz->addWidget(Label41);

    auto* meio = new QHBoxLayout;
    raiz->addLayout(meio, 1);
    tb_tab = new QTabWidget(this);
    tb_tab->setObjectName(QStringLiteral("tb_tab"));
    meio->addWidget(tb_tab, 1);

    // Page 0: the eight sections, two per row as on the paper record.
    auto* pg0 = new QWidget;
    auto* g0 = new QGridLayout(pg0);
    auto secao = [&](const char* nome, const char* legenda, int linha, int coluna) {
        auto* m = memo(pg0, nome, kSecao);
        auto* l = new QLabel(p(legenda), pg0);
        ui::rotula(l, m);
        g0->addWidget(l, linha * 2, coluna);
        g0->addWidget(m, linha * 2 + 1, coluna);
        return m;
    };
    mm_qp = secao("mm_qp", "Queixa Principal", 0, 0);
    mm_hd = secao("mm_hd", "H. D. Atual", 0, 1);
    mm_exl = secao("mm_exl", "Exame Físico", 1, 0);
    mm_exg = secao("mm_exg", "Exame Geral", 1, 1);
    mm_antfam = secao("mm_antfam", "Antecedentes Familiares", 2, 0);
    mm_antpes = secao("mm_antpes", "Antecedentes Pessoais", 2, 1);
    mm_exc = secao("mm_exc", "Exame Complementar", 3, 0);
    mm_dt = secao("mm_dt", "Diagnóstico e Tratamento", 3, 1);
    tb_tab->addTab(pg0, p("Evolução modelo I     "));

    // Page 1: the patient's history texts.
    auto* pg1 = new QWidget;
    auto* g1 = new QGridLayout(pg1);
    auto historia = [&](QWidget* pai, QGridLayout* g, const char* nome, const char* legenda, int linha, int coluna) {
        auto* m = memo(pai, nome, kSecao);
        auto* l = new QLabel(p(legenda), pai);
        ui::rotula(l, m);
        g->addWidget(l, linha * 2, coluna);
        g->addWidget(m, linha * 2 + 1, coluna);
        return m;
    };
    ed_hfam = historia(pg1, g1, "ed_hfam", "História Familiar", 0, 0);
    ed_cirurgias = historia(pg1, g1, "ed_cirurgias", "Cirurgias Realizadas", 0, 1);
    ed_antecedente = historia(pg1, g1, "ed_antecedente", "Antecedente", 1, 0);
    ed_aparelho = historia(pg1, g1, "ed_aparelho", "Aparelhos", 1, 1);
    tb_tab->addTab(pg1, p("História Clínica          "));

    // Page 2: personal data, and the observations that are stored with the history texts.
    auto* pg2 = new QWidget;
    auto* g2 = new QGridLayout(pg2);
    int n = 0;
    auto dado = [&](const char* nome, const char* legenda) {
        auto* e = edit(pg2, nome);
        auto* l = new QLabel(p(legenda), pg2);
        ui::rotula(l, e);
        g2->addWidget(l, n / 2, (n % 2) * 2);
        g2->addWidget(e, n / 2, (n % 2) * 2 + 1);
        ++n;
        return e;
    };
    ed_end = dado("ed_end", "Endereço");
    ed_bairro = dado("ed_bairro", "Bairro");
    ed_cidade = dado("ed_cidade", "Cidade");
    ed_uf = dado("ed_uf", "UF");
    ed_cep = dado("ed_cep", "CEP");
    ed_sexo = dado("ed_sexo", "Sexo");
    ed_ecivil = dado("ed_ecivil", "Est.Civil");
    ed_nat = dado("ed_nat", "Naturalidade");
    ed_cor = dado("ed_cor", "Cor");
    ed_prof = dado("ed_prof", "Profissão");
    ed_fone = dado("ed_fone", "Fone");
    ed_celular = dado("ed_celular", "Celular");
    ed_loctrab = dado("ed_loctrab", "Local de Trabalho");
    ed_ident = dado("ed_ident", "Identidade");
    ed_cpf = dado("ed_cpf", "CPF");
    ed_email = dado("ed_email", "E-mail");
    ed_resp = dado("ed_resp", "Responsável");
    ed_pai = dado("ed_pai", "Pai");
    ed_mae = dado("ed_mae", "Mãe");
    ed_conjuge = dado("ed_conjuge", "Cônjuge");
    ed_matconv = dado("ed_matconv", "Matrícula Conv.");
    ed_dtnas = dado("ed_dtnas", "Dt.Nascimento");
    ed_ultcon = dado("ed_ultcon", "Últ.Consulta");
    ed_ultint = dado("ed_ultint", "Últ.Internação");
    const int fim = (n + 1) / 2;
    ed_obspac = memo(pg2, "ed_obspac", kSecao);
    auto* lobs = new QLabel(p("Informações adicionais sobre o paciente"), pg2);
    ui::rotula(lobs, ed_obspac);
    g2->addWidget(lobs, fim, 0, 1, 4);
    g2->addWidget(ed_obspac, fim + 1, 0, 1, 4);
    tb_tab->addTab(pg2, QStringLiteral("Dados Pessoais       "));

    // Page 3: Model II.
    auto* pg3 = new QWidget;
    auto* l3 = new QVBoxLayout(pg3);
    ed_tudo = memo(pg3, "ed_tudo", kModelo2);
    ed_tudo->setAccessibleName(p("Evolução Modelo II"));
    l3->addWidget(ed_tudo);
    tb_tab->addTab(pg3, p("Evolução Modelo II"));

    // Page 4: the occupational-health certificate form; its printout comes with the form's window.
    auto* pg4 = new QWidget;
    auto* l4 = new QGridLayout(pg4);
    // Each box of the printed form, with its controls in order.
    enum class Tipo { Texto, Data, Marca, Opcao, Aviso };
    struct Item {
        Tipo tipo;
        const char* nome;
        const char* legenda;
    };
    struct Caixa {
        const char* titulo;
        std::vector<Item> itens;
    };
    const Caixa caixas[] = {
        {"Dados pessoais", {{Tipo::Texto, "asofuncao", "Função"}, {Tipo::Texto, "asoRG", "rg/cpf"}, {Tipo::Data, "asonasc", "Dt.nascto"}}},
        {"02 Riscos existentes na atividade do emprego",
         {{Tipo::Marca, "aso21", "FÍSICO"}, {Tipo::Marca, "aso22", "QUÍMICO "}, {Tipo::Marca, "aso23", "BIOLÓGICO "},
          {Tipo::Marca, "aso24", "ERGONÔMICO "}, {Tipo::Marca, "aso25", "ACIDENTES "}, {Tipo::Marca, "aso26", "S.R.O.E. "}}},
        {"03 Processamento médico a que foi submetido",
         {{Tipo::Marca, "aso31", "Avaliação clínicae anamnese Ocupacional"}, {Tipo::Data, "aso3d1", ""},
          {Tipo::Marca, "aso32", "Exames de aptidão física e mental"}, {Tipo::Data, "aso3d2", ""}}},
        {"04 Exames complementares",
         {{Tipo::Texto, "aso41", ""}, {Tipo::Data, "aso4d1", ""}, {Tipo::Texto, "aso42", ""}, {Tipo::Data, "aso4d2", ""},
          {Tipo::Texto, "aso43", ""}, {Tipo::Data, "aso4d3", ""}, {Tipo::Texto, "aso44", ""}, {Tipo::Data, "aso4d4", ""},
          {Tipo::Texto, "aso45", "Observações"}}},
        {"05 Conclusão sobre a capacidade laborativa",
         {{Tipo::Aviso, "", "Apto para função que:"}, {Tipo::Opcao, "aso51", "Irá exercer"}, {Tipo::Opcao, "aso52", "Exerce"},
          {Tipo::Opcao, "aso53", "Exerceu"}, {Tipo::Opcao, "aso54", "Inapto"}}},
        {"06 Validade do Exame médico",
         {{Tipo::Opcao, "aso61", "Seis meses"}, {Tipo::Opcao, "aso62", "Um ano"}, {Tipo::Opcao, "aso63", "Dois anos"},
          {Tipo::Texto, "aso64", ""}}},
        {"07 Motivo da avaliação médica",
         {{Tipo::Opcao, "aso71", "Admissional"}, {Tipo::Opcao, "aso72", "Periódico"}, {Tipo::Opcao, "aso73", "Retorno ao trabalho"},
          {Tipo::Opcao, "aso74", "Mudança de função"}, {Tipo::Opcao, "aso75", "Demissional"}}},
        {"08 Coordenador do PCMSO da empresa", {{Tipo::Texto, "aso91", ""}}},
        {"Nome da Empresa", {{Tipo::Texto, "aso10", ""}}},
    };
    int linha4 = 0;
    for (const Caixa& cx : caixas) {
        auto* g = new QGroupBox(p(cx.titulo), pg4);
        auto* f = new QGridLayout(g);
        l4->addWidget(g, linha4 / 2, linha4 % 2);
        ++linha4;
        for (const Item& it : cx.itens) {
            const int r = f->rowCount();
            const QString legenda = p(it.legenda);
            QWidget* w = nullptr;
            if (it.tipo == Tipo::Aviso) {
                f->addWidget(new QLabel(legenda, g), r, 0, 1, 2);
                continue;
            }
            if (it.tipo == Tipo::Marca)
                w = new QCheckBox(legenda, g);
            else if (it.tipo == Tipo::Opcao)
                w = new QRadioButton(legenda, g);
            if (w) {
                w->setObjectName(QString::fromLatin1(it.nome));
                f->addWidget(w, r, 0, 1, 2);
                continue;
            }
            auto* e = edit(g, it.nome);
            if (it.tipo == Tipo::Data)
                e->setInputMask(QStringLiteral("99/99/9999; "));
            // A field without a label of its own is named by its box.
            if (legenda.isEmpty())
                e->setAccessibleName(p(cx.titulo));
            else {
                auto* l = new QLabel(legenda, g);
                ui::rotula(l, e);
                f->addWidget(l, r, 0);
            }
            f->addWidget(e, r, 1);
        }
    }
    auto* BitBtn14 = botao(pg4, "BitBtn14", p("Impressão do A.S.O."));
    l4->addWidget(BitBtn14, linha4 / 2 + 1, 0, 1, 2);
    tb_tab->addTab(pg4, QStringLiteral("A.S.O."));

    // Page 5: labour history.
    auto* pg5 = new QWidget;
    auto* l5 = new QVBoxLayout(pg5);
    mm_laboral = memo(pg5, "mm_laboral", kLaboral);
    mm_laboral->setAccessibleName(QStringLiteral("Hist. Laboral"));
    mm_laboral->setPlainText(modelolaboral());
    l5->addWidget(mm_laboral);
    tb_tab->addTab(pg5, QStringLiteral("Hist. Laboral"));

    // Page 6: the patient's reported exams.
    auto* pg6 = new QWidget;
    auto* l6 = new QVBoxLayout(pg6);
    auto* gex = new QGroupBox(QStringLiteral("clique duplo para visualizar o laudo"), pg6);
    auto* lex = new QVBoxLayout(gex);
    DBGrid2 = new QTableView(gex);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    lex->addWidget(DBGrid2);
    l6->addWidget(gex);
    auto* bex = new QHBoxLayout;
    l6->addLayout(bex);
    QList<QPushButton*> exames{botao(pg6, "BitBtn10", QStringLiteral("Gerar o PDF do  exame selecionado")),
                               botao(pg6, "BitBtn11", QStringLiteral("Imagens 1")),
                               botao(pg6, "BitBtn12", QStringLiteral("Imagens  2")),
                               botao(pg6, "BitBtn13", QStringLiteral("Imagens  3")),
                               botao(pg6, "BitBtn15", QStringLiteral("Imagens  4")),
                               botao(pg6, "BitBtn16", QStringLiteral("Imagens  5")),
                               botao(pg6, "BitBtn17", QStringLiteral("Imagens  6"))};
    for (QPushButton* b : exames)
        bex->addWidget(b);
    tb_tab->addTab(pg6, QStringLiteral("Exames realizados"));

    // Right column: the patient's visits and the shortcuts.
    auto* direita = new QVBoxLayout;
    meio->addLayout(direita);
    gpp = grupo(this, "gpp", p("Evoluções"));
    auto* lgpp = new QVBoxLayout(gpp);
    DBGrid1 = new QTableView(gpp);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(p("Evoluções"));
    DBGrid1->setModel(&qrcs);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->setVisible(false);
    lgpp->addWidget(DBGrid1);
    direita->addWidget(gpp, 1);

    tb_1 = grupo(this, "tb_1", QStringLiteral("Atalhos"));
    auto* l1 = new QGridLayout(tb_1);
    auto tecla = [&](const char* nome, const QString& texto, const QString& legenda) {
        auto* b = botao(tb_1, nome, texto);
        const int r = l1->rowCount();
        l1->addWidget(b, r, 0);
        if (!legenda.isEmpty()) {
            auto* l = new QLabel(legenda, tb_1);
            l1->addWidget(l, r, 1);
            b->setAccessibleName(QString(legenda).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        }
        return b;
    };
    btf2 = tecla("btf2", QStringLiteral("F2 "), QStringLiteral("F2 Receita"));
    btf3 = tecla("btf3", QStringLiteral("F3"), QStringLiteral("F3 Exames"));
    btf4 = tecla("btf4", QStringLiteral("F4"), QStringLiteral("F4 Req.Exm."));
    btf5 = tecla("btf5", QStringLiteral("F5"), QStringLiteral("F5 guia.SUS"));
    btf6 = tecla("btf6", QStringLiteral("F6"), QStringLiteral("F6 Consultas\nAnteriores"));
    btf7 = tecla("btf7", QStringLiteral("F7"), QStringLiteral("F7 Imprimir"));
    btf8 = tecla("btf8", QStringLiteral("F8"), p("F8 Prescrição"));
    btf9 = tecla("btf9", QStringLiteral("F9"), QString());
    btf9->setVisible(false);
    auto* lbt = new QGridLayout;
    direita->addWidget(tb_1);
    direita->addLayout(lbt);
    int nb = 0;
    auto atalho = [&](const char* nome, const QString& texto) {
        auto* b = botao(this, nome, texto);
        lbt->addWidget(b, nb / 3, nb % 3);
        ++nb;
        return b;
    };
    BitBtn1 = atalho("BitBtn1", QStringLiteral("&Procedimentos"));
    BitBtn2 = atalho("BitBtn2", QStringLiteral("&Tabelas"));
    BitBtn3 = atalho("BitBtn3", QStringLiteral("DEF"));
    BitBtn4 = atalho("BitBtn4", QStringLiteral("A.S.O"));
    BitBtn5 = atalho("BitBtn5", QStringLiteral("F.M.S."));
    BitBtn8 = atalho("BitBtn8", QStringLiteral("F4 (A4)"));
    BitBtn6 = atalho("BitBtn6", QStringLiteral("TISS"));
    BitBtn7 = atalho("BitBtn7", QStringLiteral("Docs."));
    BitBtn9 = atalho("BitBtn9", QStringLiteral("Guias"));
    BitBtn18 = atalho("BitBtn18", QStringLiteral("ASO 2"));

    // Bottom: description, diagnosis and procedure, disease type, and the two ways out.
    auto* baixo = new QHBoxLayout;
    raiz->addLayout(baixo);
    gbdescricao = grupo(this, "gbdescricao", p("Detalhe da Consulta/Indicação clínica"));
    auto* ldesc = new QVBoxLayout(gbdescricao);
    ed_descricao = edit(gbdescricao, "ed_descricao", 100);
    ed_descricao->setAccessibleName(gbdescricao->title());
    ldesc->addWidget(ed_descricao);
    baixo->addWidget(gbdescricao, 1);

    o_n1 = grupo(this, "o_n1", QStringLiteral("Sobre o Atendimento"));
    auto* ln1 = new QGridLayout(o_n1);
    auto* ldiag = new QLabel(QStringLiteral("CID"), o_n1);
    ed_diag1 = edit(o_n1, "ed_diag1", 4);
    ed_diag1->setSwallowEnter(true);
    ui::rotula(ldiag, ed_diag1);
    SpeedButton4 = botao(o_n1, "SpeedButton4", QStringLiteral("&1"));
    SpeedButton4->setAccessibleName(p("Consultar Diagnósticos"));
    lb_diag1 = edit(o_n1, "lb_diag1");
    lb_diag1->setReadOnly(true);
    lb_diag1->setAccessibleName(p("Diagnóstico"));
    auto* lproc = new QLabel(QStringLiteral("Proced. SUS"), o_n1);
    ed_procedsus = edit(o_n1, "ed_procedsus", 12);
    ed_procedsus->setSwallowEnter(true);
    ui::rotula(lproc, ed_procedsus);
    SpeedButton6 = botao(o_n1, "SpeedButton6", QStringLiteral("&2"));
    SpeedButton6->setAccessibleName(QStringLiteral("Consultar Procedimentos do SUS"));
    lb_procedsus = edit(o_n1, "lb_procedsus");
    lb_procedsus->setAccessibleName(QStringLiteral("Procedimento SUS"));
    ln1->addWidget(ldiag, 0, 0);
    ln1->addWidget(ed_diag1, 0, 1);
    ln1->addWidget(SpeedButton4, 0, 2);
    ln1->addWidget(lb_diag1, 0, 3);
    ln1->addWidget(lproc, 1, 0);
    ln1->addWidget(ed_procedsus, 1, 1);
    ln1->addWidget(SpeedButton6, 1, 2);
    ln1->addWidget(lb_procedsus, 1, 3);
    ln1->setColumnStretch(3, 1);
    baixo->addWidget(o_n1, 2);

    auto* gtipo = grupo(this, "gbtipodoenca", p("Tp.doença"));
    auto* ltipo = new QVBoxLayout(gtipo);
    op_aguda = new QRadioButton(QStringLiteral("Aguda"), gtipo);
    op_aguda->setObjectName(QStringLiteral("op_aguda"));
    op_cronica = new QRadioButton(p("Crônica"), gtipo);
    op_cronica->setObjectName(QStringLiteral("op_cronica"));
    ltipo->addWidget(op_aguda);
    ltipo->addWidget(op_cronica);
    op_aguda->setChecked(true);
    baixo->addWidget(gtipo);

    auto* botoes = new QVBoxLayout;
    btgravar = botao(this, "btgravar", p("&Gravar Alterações"));
    btsair = botao(this, "btsair", QStringLiteral("&Sair"));
    botoes->addWidget(btgravar);
    botoes->addWidget(btsair);
    baixo->addLayout(botoes);

    // Windows built elsewhere light their buttons up once they are registered.
    btf2->setEnabled(janeladisponivel(QStringLiteral("Tfrmreceita")));
    btf3->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultaexame")));
    btf8->setEnabled(janeladisponivel(QStringLiteral("Tfrmreceitavisualizar")));
    btf9->setEnabled(janeladisponivel(QStringLiteral("Tfrmimagens")));
    BitBtn1->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultaproced")));
    BitBtn2->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultatabelaexternausuario")));
    BitBtn3->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultadef")));
    SpeedButton4->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultadiagnostico")));
    SpeedButton6->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultaprocedsus")));
    // Printouts and forms that come with later work: the exam request on prescription paper, the SUS
    // guides, the visit history and F.M.S. sheet, the guides, documents and occupational forms, and
    // the reported exams.
    // MQRT HOSPI prints the exam request on a layout of its own, not built yet.
    btf4->setEnabled(sessao().emprazao.left(10) != QStringLiteral("MQRT HOSPI"));
    for (QPushButton* b : {btf5, btf6, BitBtn4, BitBtn5, BitBtn6, BitBtn7, BitBtn8, BitBtn9, BitBtn18, BitBtn14})
        b->setEnabled(false);
    for (QPushButton* b : exames)
        b->setEnabled(false);
    DBGrid2->setEnabled(false);

    connect(btgravar, &QPushButton::clicked, this, &Tfrmeditaconsulta3::btgravarClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton4, &QPushButton::clicked, this, &Tfrmeditaconsulta3::SpeedButton4Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &Tfrmeditaconsulta3::SpeedButton6Click);
    connect(ed_diag1, &ui::Edit::exited, this, &Tfrmeditaconsulta3::ed_diag1Exit);
    connect(ed_procedsus, &ui::Edit::exited, this, &Tfrmeditaconsulta3::ed_procedsusExit);
    connect(ed_diag1, &ui::Edit::enterPressed, this, [this] { ed_procedsus->setFocus(); });
    connect(ed_procedsus, &ui::Edit::enterPressed, this, [this] { btgravar->setFocus(); });
    connect(btf2, &QPushButton::clicked, this, &Tfrmeditaconsulta3::btf2Click);
    connect(btf3, &QPushButton::clicked, this, &Tfrmeditaconsulta3::btf3Click);
    connect(btf4, &QPushButton::clicked, this, &Tfrmeditaconsulta3::btf4Click);
    connect(btf7, &QPushButton::clicked, this, &Tfrmeditaconsulta3::btf7Click);
    connect(btf8, &QPushButton::clicked, this, &Tfrmeditaconsulta3::btf8Click);
    connect(btf9, &QPushButton::clicked, this, &Tfrmeditaconsulta3::btf9Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmeditaconsulta3::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmeditaconsulta3::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tfrmeditaconsulta3::BitBtn3Click);
    connect(DBGrid1, &QTableView::clicked, this, &Tfrmeditaconsulta3::DBGrid1CellClick);

    // The window sees the function keys and the sections' Tab first, whichever control has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// ---------------------------------------------------------------------------------------------
// Keys

bool Tfrmeditaconsulta3::teclafuncao(int tecla)
{
    QPushButton* const botoes[] = {btf2, btf3, btf4, btf5, btf6, btf7, btf8, btf9};
    if (tecla < Qt::Key_F2 || tecla > Qt::Key_F9)
        return false;
    // A hidden button still acts (F9); a disabled one does not.
    botoes[tecla - Qt::Key_F2]->click();
    return true;
}

void Tfrmeditaconsulta3::keyPressEvent(QKeyEvent* e)
{
    if (teclafuncao(e->key()))
        return;
    // Only its buttons close the window.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Tfrmeditaconsulta3::closeEvent(QCloseEvent* e)
{
    // Not from the title bar either: "&Sair" and the save close it.
    e->ignore();
}

bool Tfrmeditaconsulta3::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->modifiers() == Qt::NoModifier && teclafuncao(k->key()))
        return true;
    if (k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier) {
        const std::pair<QObject*, QWidget*> ordem[] = {{mm_qp, mm_exl},     {mm_hd, mm_exg},      {mm_exl, mm_antfam},
                                                       {mm_exg, mm_exc},    {mm_antfam, mm_antpes}, {mm_antpes, mm_hd},
                                                       {mm_exc, mm_dt}};
        for (const auto& [de, para] : ordem)
            if (o == de) {
                para->setFocus(Qt::TabFocusReason);
                return true;
            }
    }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------------------------------------
// Loading

void Tfrmeditaconsulta3::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    FormShow();
}

void Tfrmeditaconsulta3::FormShow()
{
    if (!carrega())
        QTimer::singleShot(0, this, &QDialog::reject);
}

void Tfrmeditaconsulta3::abrelista()
{
    const Sessao& s = sessao();
    QString sql = QStringLiteral("select hp_mat, hp_registro, hp_data, hp_hora, hp_cr from cdhistp where hp_mat = :mat");
    QVariantMap parametros{{QStringLiteral("mat"), lb_mat->text()}};
    if (s.histrestrito == QLatin1String("S")) {
        sql += QStringLiteral(" and hp_medico = :medico");
        parametros.insert(QStringLiteral("medico"), s.usresp);
    }
    sql += QStringLiteral(" order by hp_data desc");
    qrcs.abre(DM().bdqhm(), sql, parametros);
    const int data = qrcs.coluna(QStringLiteral("hp_data"));
    const int st = qrcs.coluna(QStringLiteral("hp_cr"));
    qrcs.setHeaderData(data, Qt::Horizontal, QStringLiteral("Data"));
    qrcs.setHeaderData(st, Qt::Horizontal, QStringLiteral("ST"));
    for (int c = 0; c < qrcs.columnCount(); ++c)
        DBGrid1->setColumnHidden(c, c != data && c != st);
}

bool Tfrmeditaconsulta3::carrega()
{
    ui::Memo* const secoes[] = {mm_qp, mm_hd, mm_exl, mm_exg, mm_antfam, mm_antpes, mm_exc, mm_dt};
    try {
        abrelista();

        ed_tudo->setReadOnly(true);
        tb_tab->setCurrentIndex(0);
        if (modelo2()) {
            tb_tab->setCurrentIndex(3);
            for (ui::Memo* m : secoes)
                m->setReadOnly(true);
            // A view opened without saving stays a view.
            ed_tudo->setReadOnly(!btgravar->isEnabled());
        }

        db::Query qrhp(DM().bdqhm(),
                       QStringLiteral("select hp_medico, hp_data, hp_status_atend, hp_cqp, hp_chd, hp_cexl, hp_cexg, "
                                      "hp_cantfam, hp_cantpes, hp_cexc, hp_cdt, hp_laboral, hp_diag1, hp_procedsus, "
                                      "hp_descricao, hp_tipodoenca from cdhistp where hp_registro = :reg"));
        qrhp.bind(QStringLiteral("reg"), lb_reg->text().trimmed().toInt());
        if (!qrhp.first()) {
            ui::mensagem(p("Consulta não cadastrada !"), ui::MessageKind::Warning, this);
            return false;
        }
        lb_codmedico->setText(qrhp.str(QStringLiteral("hp_medico")));
        const char* const colunas[] = {"hp_cqp", "hp_chd", "hp_cexl", "hp_cexg", "hp_cantfam", "hp_cantpes", "hp_cexc", "hp_cdt"};
        if (modelo2()) {
            QString tudo;
            for (const char* c : colunas)
                tudo += qrhp.str(QString::fromLatin1(c));
            ed_tudo->setPlainText(tudo);
        } else {
            for (int i = 0; i < 8; ++i)
                secoes[i]->setPlainText(qrhp.str(QString::fromLatin1(colunas[i])));
        }
        const QString laboral = qrhp.str(QStringLiteral("hp_laboral"));
        if (!laboral.isEmpty())
            mm_laboral->setPlainText(laboral);
        ed_diag1->setText(qrhp.str(QStringLiteral("hp_diag1")));
        ed_procedsus->setText(qrhp.str(QStringLiteral("hp_procedsus")));
        ed_descricao->setText(qrhp.str(QStringLiteral("hp_descricao")));
        // The stored type is shown, so that saving without a change keeps it.
        if (qrhp.str(QStringLiteral("hp_tipodoenca")) == QLatin1String("C"))
            op_cronica->setChecked(true);
        else
            op_aguda->setChecked(true);
        const QString status = qrhp.str(QStringLiteral("hp_status_atend"));
        const QDate data = qrhp.date(QStringLiteral("hp_data"));
        qrhp.close();

        if (!ed_diag1->text().isEmpty())
            confere(Codigo::Diagnostico, false);
        if (!ed_procedsus->text().isEmpty())
            confere(Codigo::ProcedimentoSus, false);

        const QDate hoje = QDate::fromString(sessao().datasis, kFormato);
        if (status == QLatin1String("4") && data != hoje && sessao().usadm == QLatin1String("N"))
            bloqueia(data);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return false;
    }
    return true;
}

void Tfrmeditaconsulta3::bloqueia(const QDate& data)
{
    m_bloqueada = true;
    Label41->setText(p("Esta consulta não pode mais ser alterada, Data da consulta: ") + data.toString(kFormato));
    for (ui::Memo* m : {mm_qp, mm_hd, mm_exl, mm_exg, mm_antfam, mm_antpes, mm_exc, mm_dt, ed_hfam, ed_cirurgias,
                        ed_antecedente, ed_aparelho, ed_obspac, ed_tudo, mm_laboral})
        m->setReadOnly(true);
    btgravar->setEnabled(false);
    ed_descricao->setEnabled(false);
    o_n1->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// Diagnosis and SUS procedure

bool Tfrmeditaconsulta3::confere(Codigo qual, bool grupo)
{
    const bool diag = qual == Codigo::Diagnostico;
    ui::Edit* codigo = diag ? ed_diag1 : ed_procedsus;
    ui::Edit* nome = diag ? lb_diag1 : lb_procedsus;
    db::Query q(DM().bdqhm(), diag ? QStringLiteral("select cid_nome, cid_as from cddiag where cid_codigo = :cd")
                                   : QStringLiteral("select pdsus_nome from cdprocedsus where pdsus_codigo = :cd"));
    q.bind(QStringLiteral("cd"), codigo->text());
    if (!q.first()) {
        nome->setText(diag ? p("Diagnóstico não existe") : QStringLiteral("Procedimento não existe"));
        codigo->clear();
        return false;
    }
    nome->setText(q.str(diag ? QStringLiteral("cid_nome") : QStringLiteral("pdsus_nome")));
    if (grupo && diag && q.str(QStringLiteral("cid_as")) == QLatin1String("S")) {
        ui::mensagem(p("Código de Grupo, selecione novamente !"), ui::MessageKind::Warning, this);
        codigo->clear();
        return false;
    }
    return true;
}

void Tfrmeditaconsulta3::saidocodigo(Codigo qual)
{
    if ((qual == Codigo::Diagnostico ? ed_diag1 : ed_procedsus)->text().isEmpty())
        return;
    try {
        confere(qual, qual == Codigo::Diagnostico);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}

void Tfrmeditaconsulta3::ed_diag1Exit() { saidocodigo(Codigo::Diagnostico); }

void Tfrmeditaconsulta3::ed_procedsusExit() { saidocodigo(Codigo::ProcedimentoSus); }

void Tfrmeditaconsulta3::escolhe(const QString& classe, ui::Edit* codigo, ui::Edit* nome)
{
    // Only a confirmed choice is taken: the pair may still hold another lookup's answer.
    if (executajanela(classe) == QDialog::Accepted) {
        codigo->setText(sessao().retcodigo);
        nome->setText(sessao().rettexto);
    }
    codigo->setFocus();
}

void Tfrmeditaconsulta3::SpeedButton4Click()
{
    escolhe(QStringLiteral("TFrmconsultadiagnostico"), ed_diag1, lb_diag1);
}

void Tfrmeditaconsulta3::SpeedButton6Click()
{
    escolhe(QStringLiteral("TFrmconsultaprocedsus"), ed_procedsus, lb_procedsus);
}

// ---------------------------------------------------------------------------------------------
// Saving

void Tfrmeditaconsulta3::btgravarClick()
{
    // A view opened without saving, or a locked visit, never writes.
    if (!btgravar->isEnabled())
        return;
    // A failed save keeps the window, and what was typed, open.
    if (grava())
        accept();
}

QStringList Tfrmeditaconsulta3::secoesgravadas() const
{
    QStringList secoes;
    for (const ui::Memo* m : {mm_qp, mm_hd, mm_exl, mm_exg, mm_antfam, mm_antpes, mm_exc, mm_dt})
        secoes << m->toPlainText();
    const QString tudo = ed_tudo->toPlainText();
    if (!tudo.isEmpty()) {
        const QStringList fatias = fatiamodelo2(tudo);
        for (int i = 0; i < fatias.size(); ++i)
            secoes[i] = fatias[i];
    }
    return secoes;
}

bool Tfrmeditaconsulta3::grava()
{
    const QStringList secoes = secoesgravadas();
    try {
        QSqlDatabase bd = DM().bdqhm();
        const QString tempo = DM().dataservidor().time().toString(QStringLiteral("hh:mm"));
        db::Transaction t(bd);
        // Only the columns this window edits: the occupational-health ones belong to other windows.
        db::Query alt(bd, QStringLiteral(
                              "update cdhistp set hp_cqp = :cqp, hp_chd = :chd, hp_cexl = :cexl, hp_cexg = :cexg, "
                              "hp_cantfam = :cantfam, hp_cantpes = :cantpes, hp_cexc = :cexc, hp_cdt = :cdt, "
                              "hp_descricao = :descricao, hp_diag1 = :diag1, hp_procedsus = :procedsus, "
                              "hp_tipodoenca = :tipodoenca, hp_status_atend = '4', hp_tempo_atend = :tempo, "
                              "hp_senha = '', hp_laboral = :laboral where hp_registro = :reg"));
        const char* const nomes[] = {"cqp", "chd", "cexl", "cexg", "cantfam", "cantpes", "cexc", "cdt"};
        for (int i = 0; i < 8; ++i)
            alt.bind(QString::fromLatin1(nomes[i]), secoes[i]);
        alt.bind(QStringLiteral("descricao"), ed_descricao->text())
            .bind(QStringLiteral("diag1"), ounulo(ed_diag1->text()))
            .bind(QStringLiteral("procedsus"), ounulo(ed_procedsus->text()))
            .bind(QStringLiteral("tipodoenca"), op_cronica->isChecked() ? QStringLiteral("C") : QStringLiteral("A"))
            .bind(QStringLiteral("tempo"), tempo)
            .bind(QStringLiteral("laboral"), mm_laboral->toPlainText())
            .bind(QStringLiteral("reg"), lb_reg->text().trimmed().toInt())
            .exec();
        // A visit removed meanwhile is not an attended visit.
        if (alt.rowsAffected() != 1)
            throw db::DbError(p("Consulta não cadastrada !"));

        db::execute(bd,
                    QStringLiteral("update cdpac set pc_aparelho = :aparelho, pc_hfam = :hfam, pc_antecedente = :antecedente, "
                                   "pc_cirurgias = :cirurgias, pc_obspac = :obspac where pc_mat = :mat"),
                    {{QStringLiteral("aparelho"), ed_aparelho->toPlainText()},
                     {QStringLiteral("hfam"), ed_hfam->toPlainText()},
                     {QStringLiteral("antecedente"), ed_antecedente->toPlainText()},
                     {QStringLiteral("cirurgias"), ed_cirurgias->toPlainText()},
                     {QStringLiteral("obspac"), ed_obspac->toPlainText()},
                     {QStringLiteral("mat"), lb_mat->text()}});

        const QString conta = ed_cdatend->text().trimmed();
        if (!conta.isEmpty())
            db::execute(bd,
                        QStringLiteral("update cdcontapc set ctpc_procedsus = :procedsus, ctpc_diag = :diag "
                                       "where ctpc_cdatend = :conta"),
                        {{QStringLiteral("procedsus"), ounulo(ed_procedsus->text())},
                         {QStringLiteral("diag"), ounulo(ed_diag1->text())},
                         {QStringLiteral("conta"), conta}});
        t.commit();
    } catch (const std::exception&) {
        ui::mensagem(p("Histórico não cadastrado !"), ui::MessageKind::Error, this);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Function keys and shortcuts

void Tfrmeditaconsulta3::btf2Click()
{
    const QString endereco =
        QStringList{ed_end->text(), ed_bairro->text(), ed_cidade->text(), ed_uf->text(), ed_cep->text()}.join(QLatin1Char(' '));
    executajanela(QStringLiteral("Tfrmreceita"), [&](QDialog& j) {
        definetexto(j, QStringLiteral("memo"), ed_receita->toPlainText());
        definetexto(j, QStringLiteral("lb_email"), ed_email->text());
        definetexto(j, QStringLiteral("lb_reg"), lb_reg->text());
        definetexto(j, QStringLiteral("ed_pac"), lb_mat->text());
        definetexto(j, QStringLiteral("ed_cpf"), ed_cpf->text());
        definetexto(j, QStringLiteral("ed_rg"), ed_ident->text());
        definetexto(j, QStringLiteral("ed_celular"), ed_celular->text());
        definetexto(j, QStringLiteral("ed_data"), lb_data->text());
        definetexto(j, QStringLiteral("ed_hora"), lb_hora->text());
        definetexto(j, QStringLiteral("ed_nome"), lb_nome->text());
        definetexto(j, QStringLiteral("ed_medico"), QStringLiteral("Dr(a). ") + ed_nomemedico->text());
        definetexto(j, QStringLiteral("ed_carimbo"), ed_carimbo->toPlainText());
        definetexto(j, QStringLiteral("ed_endereco"), endereco);
    });
    // A past prescription is offered once.
    ed_receita->clear();
}

void Tfrmeditaconsulta3::btf3Click()
{
    // Nothing is added when the lookup closes without a choice.
    if (executajanela(QStringLiteral("TFrmconsultaexame")) != QDialog::Accepted || sessao().rettexto.isEmpty())
        return;
    mm_exc->appendPlainText(sessao().rettexto);
}

void Tfrmeditaconsulta3::btf4Click()
{
    // The exam request on prescription paper.
    sessao().orientacao = QStringLiteral("R");
    Receitaimpressa r;
    r.copia = Copiareceita::Evolucao;
    r.paciente = lb_nomepac->text();
    r.texto = mm_exc->toPlainText();
    r.carimbo = ed_carimbo->toPlainText();
    imprimereceita(r, this);
}

void Tfrmeditaconsulta3::btf7Click()
{
    modoimpressao = 9;
    Sessao& s = sessao();
    s.orientacao = QStringLiteral("P");
    s.retcodigo = QStringLiteral("hml");
    print::Report rvpd;
    rvpd.onPageHeader = [this](print::Canvas& c) { cabecalhoatendimento(c); };
    rvpd.onPrint = [this](print::Canvas& c) { imprimeatendimento(c); };
    try {
        configurarelatorioa4(rvpd, this);
    } catch (const std::exception& e) {
        ui::mensagem(QString::fromUtf8(e.what()), ui::MessageKind::Error, this);
    }
}

void Tfrmeditaconsulta3::cabecalhoatendimento(print::Canvas& c)
{
    const Sessao& s = sessao();
    const QDateTime agora = QDateTime::currentDateTime();
    c.setFont(QStringLiteral("courier new"), 9);
    c.setBold(true);
    c.print(s.emprazao);
    c.newLine();
    c.setBold(false);
    c.print(p("ATENDIMENTO CLÍNICO"));
    c.newLine();
    c.setBold(true);
    c.print(QStringLiteral("PACIENTE: ") + lb_nome->text() + p("    Emissão: ") + agora.date().toString(kFormato) +
            p(" ás ") + agora.time().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" por ") + s.uscodigo);
    c.newLine();
    c.print(p("MÉDICO: ") + ed_nomemedico->text());
    c.setBold(false);
    c.newLine();
    c.newLine();
}

void Tfrmeditaconsulta3::imprimeatendimento(print::Canvas& c)
{
    if (modoimpressao != 9)
        return;
    ed_receita->clear();
    c.setFont(QStringLiteral("courier new"), 9);
    c.print(QStringLiteral("Data.....: ") + lb_data->text() + QLatin1Char(' ') + lb_hora->text() + QStringLiteral("CID 10: ") +
            ed_diag1->text() + QLatin1Char(' ') + lb_diag1->text());
    c.newLine();
    if (!lb_procedsus->text().isEmpty()) {
        c.print(QStringLiteral("Proced...: ") + ed_procedsus->text() + QLatin1Char(' ') + lb_procedsus->text());
        c.newLine();
    }
    c.newLine();
    c.newLine();
    auto quebrapagina = [&c] {
        if (c.linesLeft() < 1)
            c.newPage();
    };
    // The sections in the order of the paper record; the boxes are broken as they show on screen.
    const std::pair<ui::Memo*, const char*> ordem[] = {
        {mm_qp, "QUEIXA PRINCIPAL"},           {mm_exl, "EXAME FÍSICO"},       {mm_antfam, "ANTECEDENTES FAMILIARES"},
        {mm_antpes, "ANTECEDENTES PESSOAIS"},  {mm_hd, "H. D. ATUAL"},         {mm_exg, "EXAME GERAL"},
        {mm_exc, "EXAME COMPLEMENTAR"},        {mm_dt, "DIAGNÓSTICO E TRATAMENTO"}};
    const QFont fonte = print::font(QStringLiteral("Courier New"), 9);
    for (const auto& [caixa, rotulo] : ordem) {
        const QString texto = caixa->toPlainText();
        if (texto.isEmpty())
            continue;
        if (caixa != mm_qp)
            c.newLine();
        c.print(p(rotulo));
        c.newLine();
        for (const QString& linha : print::wrapLines(texto, fonte, kLarguraSecao)) {
            c.print(linha);
            c.newLine();
        }
        if (caixa == mm_dt) {
            c.newLine();
        } else if (caixa == mm_exg || caixa == mm_exc) {
            quebrapagina();
            c.newLine();
        } else {
            c.newLine();
            quebrapagina();
        }
    }
}

void Tfrmeditaconsulta3::btf8Click()
{
    ed_receita->clear();
    sessao().retcodigo = QStringLiteral("0");
    if (!executajanela(QStringLiteral("Tfrmreceitavisualizar"),
                       [this](QDialog& j) { definetexto(j, QStringLiteral("ed_mat"), lb_mat->text()); }))
        return;
    try {
        ed_receita->setPlainText(db::scalar(DM().bdqhm(), QStringLiteral("select hp_receita from cdhistp where hp_registro = :reg"),
                                            {{QStringLiteral("reg"), sessao().retcodigo.trimmed().toInt()}})
                                     .toString());
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    ui::mensagem(QStringLiteral("Clique em F2 para visualizar a receita"), ui::MessageKind::Information, this);
}

void Tfrmeditaconsulta3::btf9Click()
{
    executajanela(QStringLiteral("Tfrmimagens"), [this](QDialog& j) {
        definetexto(j, QStringLiteral("ed_dadospac"),
                    lb_nome->text() + QStringLiteral(" End: ") + ed_end->text() + QStringLiteral(" bairro: ") +
                        ed_bairro->text() + QStringLiteral(" Fone: ") + ed_fone->text());
        definetexto(j, QStringLiteral("ed_mat"), lb_mat->text());
    });
}

// The reference lookups: opened to read, nothing taken back.
void Tfrmeditaconsulta3::BitBtn1Click() { executajanela(QStringLiteral("TFrmconsultaproced")); }

void Tfrmeditaconsulta3::BitBtn2Click() { executajanela(QStringLiteral("TFrmconsultatabelaexternausuario")); }

void Tfrmeditaconsulta3::BitBtn3Click() { executajanela(QStringLiteral("TFrmconsultadef")); }

// ---------------------------------------------------------------------------------------------
// Evolution list

void Tfrmeditaconsulta3::DBGrid1CellClick(const QModelIndex& indice)
{
    const int registro = qrcs.valor(indice.row(), QStringLiteral("hp_registro")).toInt();
    if (registro == 0 || !janeladisponivel(QStringLiteral("Tfrmeditacontasultaexibir")))
        return;
    sessao().retcodigo = QString::number(registro);
    executajanela(QStringLiteral("Tfrmeditacontasultaexibir"));
}
