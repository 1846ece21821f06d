// The SP/SADT guide layout of the later numbering.
#include "guides/guiasadtmedico3.h"
#include "foundation/princip.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "guides/regras/leituras.h"
#include "guides/sadt.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <QLineEdit>
#include <QPlainTextEdit>

// A blank line to fill in by hand; 6 gives "______".
QString Tfrmguiasadtmedico3::preencher(int largura) { return QString(largura, QLatin1Char('_')); }

Tfrmguiasadtmedico3::Tfrmguiasadtmedico3(QWidget* parent)
    : guia::Layout(QStringLiteral("Tfrmguiasadtmedico3"), QStringLiteral("Guia de SADT/SP"), QPageLayout::Landscape,
                   parent)
{
    // The convenio key that antesimprimir looks up to get its ANS registration and logo. It starts
    // at "0".
    edit(QStringLiteral("cv"), QStringLiteral("0"));
    guia::Desenho& d = m_desenho;
    const double x = 0.5;
    // The name and the logo share the top-left corner; antesimprimir blanks the name when a logo
    // loads.
    d.valor(QRectF(x, 0.5, 4, 0.8), QStringLiteral("qrlconv"), 10);
    // 112x68 pixels.
    d.figura(QRectF(x, 0.4, 2.96, 1.8), QStringLiteral("logo"));
    d.texto(QRectF(4.5, 0.6, 19.5, 0.6), QString::fromUtf8(sadt::kTitulo), 8, true, Qt::AlignHCenter | Qt::AlignTop,
            QStringLiteral("Verdana"));
    // The emission date prints in a small place just under the number box, not in a row box.
    d.caixa(QRectF(24.5, 0.4, 4.7, 0.7), QStringLiteral("2-Nº"));
    d.valor(QRectF(24.6, 1.15, 4.5, 0.35), QStringLiteral("qrlDataEmissao"), 6, true, Qt::AlignLeft | Qt::AlignTop,
            QStringLiteral("Verdana"));
    // This row sits at 2.3, just below the logo's bottom edge at 2.2 (0.4+1.8). Its widths add up
    // to 28.7.
    d.linha(x, 2.3, 0.75,
            {{4, QStringLiteral("1-Registro ANS"), QStringLiteral("qrlRegistroANS")},
             {5, QStringLiteral("3-Nº Guia Principal")},
             {4.5, QStringLiteral("4-Data da Autorização")},
             {4.5, QStringLiteral("5-Senha")},
             {4.5, QStringLiteral("6-Data Validade da Senha")},
             {6.2, QStringLiteral("7-No. da guia atrib. pela Operadora")}});
    d.secao(QRectF(x, 3.1, 28.7, 0.4), QStringLiteral("Dados do Beneficiário"));
    d.linha(x, 3.55, 0.75,
            {{6, QStringLiteral("8-Número da Carteira"), QStringLiteral("qrlNumeroCarteira")},
             {4, QStringLiteral("9-Validade da Carteira"), QStringLiteral("qrlValidadeCarteira")},
             {11, QStringLiteral("10-Nome"), QStringLiteral("qrlNomeBeneficiario"), 6, true, QStringLiteral("Verdana")},
             {5.2, QStringLiteral("11-Número do Cartão Nacional de Saúde")},
             {2.5, QStringLiteral("12- Atendimento a RN"), QStringLiteral("qrlRN")}});
    d.secao(QRectF(x, 4.35, 28.7, 0.4), QStringLiteral("Dados do Contratado Solicitante"));
    d.linha(x, 4.8, 0.75,
            {{6, QStringLiteral("13-Código na Operadora/CNPJ/CPF"), QStringLiteral("qrlCNPJ")},
             {22.7, QStringLiteral("14-Nome do Contratado"), QStringLiteral("qrlNomeContratado")}});
    d.linha(x, 5.55, 0.75,
            {{9, QStringLiteral("15-Nome do Profissional Solicitante"), QStringLiteral("qrlNomeProfissional")},
             {3, QStringLiteral("16-Conselho Profissional"), QStringLiteral("qrlConselho")},
             {4, QStringLiteral("17-Número no Conselho"), QStringLiteral("qrlNumeroConselho")},
             {2, QStringLiteral("18-UF"), QStringLiteral("qrlUF")},
             {3, QStringLiteral("19-Código CBO"), QStringLiteral("qrlCBO")},
             {7.7, QStringLiteral("20-Assinatura do Profissional Solicitante")}});
    d.secao(QRectF(x, 6.35, 28.7, 0.4), QStringLiteral("Dados da Solicitação/Procedimentos e Exames Solicitados"));
    d.linha(x, 6.8, 0.75,
            {{4, QStringLiteral("21-Caráter da Solicitação"), QStringLiteral("qrlCarater"), 8, true},
             {6, QStringLiteral("22-Data/Hora da Solicitação"), QStringLiteral("qrlDataHora")},
             {18.7,
              QStringLiteral(
                  "23-Indicação Clínica (Obrigatório se pequena cirurgia, terapia, consulta referenciada e alto "
                  "custo)"),
              QStringLiteral("qria")}});
    // Procedures: five numbered lines under the column captions.
    const struct {
        double w;
        const char* legenda;
        const char* campo;
        const char* campo5;
        const char* fonte;
    } colunas[] = {{3, "24-Tabela", "qrlTab", "qrltab", "Arial"},
                   {5, "25-Código do Procedimento", "qrlCodigoAMB", "qrlcodigoamb", "Arial"},
                   {14.7, "26-Descrição", "qrlDescricao", "qrldescricao", "Verdana"},
                   {3, "27-Qtd. Solicit", "qrlQtdSolicit", "qrlqtdsolicit", "Arial"},
                   {3, "28-Qtd. Autoriz.", "", "", "Arial"}};
    double cx = x;
    for (const auto& c : colunas) {
        // Each column box runs 2.55 cm, from 7.6 down to 10.15, and holds all five lines.
        d.caixa(QRectF(cx, 7.6, c.w, 2.55), QString::fromUtf8(c.legenda));
        for (int n = 1; n <= 5; ++n) {
            const QRectF r(cx + 0.1 + (cx == x ? 0.5 : 0), 7.9 + (n - 1) * 0.44, c.w - 0.2 - (cx == x ? 0.5 : 0), 0.4);
            if (cx == x)
                d.texto(QRectF(cx + 0.1, r.y(), 0.5, 0.4), QString::number(n) + QStringLiteral(" -"), 6);
            if (*c.campo)
                d.valor(r, QString::fromLatin1(n < 5 ? c.campo : c.campo5) + QString::number(n), 6, false,
                        Qt::AlignLeft | Qt::AlignTop, QString::fromLatin1(c.fonte));
            else
                d.texto(r, preencher(12), 6);
        }
        cx += c.w;
    }
    d.secao(QRectF(x, 10.25, 28.7, 0.4), QStringLiteral("Dados do Contratado Executante"));
    d.linha(x, 10.7, 0.75,
            {{6, QStringLiteral("29-Código da Operadora/CNPJ/CPF"), QStringLiteral("qrlCNPJExec")},
             {17.7, QStringLiteral("30-Nome do Contratado"), QStringLiteral("qrlNomeExec")},
             {5, QStringLiteral("31-Código CNES"), QStringLiteral("qrlCNESExec")}});
    d.secao(QRectF(x, 11.5, 28.7, 0.4), QStringLiteral("Dados do Atendimento"));
    d.linha(x, 11.95, 0.75,
            {{7, QStringLiteral("32-Tipo de Atendimento"), QStringLiteral("qrlTipoAtendimento"), 8, true},
             {7, QStringLiteral("33-Indicação de Acidente")},
             {7, QStringLiteral("34-Tipo de consulta")},
             {7.7, QStringLiteral("35-Motivo do Encerramento do atend")}});
    d.secao(QRectF(x, 12.75, 28.7, 0.4), QStringLiteral("Dados da Execução"));
    // These widths add up to 28.7. Each box gets three hand-fill lines.
    const std::pair<double, const char*> execucao[] = {{2.2, "36-Data"},
                                                       {2, "37-Hora Inicial"},
                                                       {2, "38-Hora Final"},
                                                       {1.8, "39-Tabela"},
                                                       {3, "40-Código do Proced."},
                                                       {7.7, "41-Descrição"},
                                                       {1.5, "42-Qtde."},
                                                       {1.2, "43-Via"},
                                                       {1.2, "44-Tec."},
                                                       {2, "45-Fator red/acresc"},
                                                       {2, "46-Valor Unitário"},
                                                       {2.1, "47-Valor Total"}};
    cx = x;
    for (const auto& [w, t] : execucao) {
        d.caixa(QRectF(cx, 13.2, w, 1.7), QString::fromUtf8(t));
        // The date column gets a date mask and the two hour columns a time mask. Other columns get
        // three underscores per centimetre, at least 3: width 7.7 gives 23, and width 1.2 gives 3.
        const QString fill =
            QString(t).startsWith(QStringLiteral("36")) ? QStringLiteral("__/__/___")
            : (QString(t).startsWith(QStringLiteral("37")) || QString(t).startsWith(QStringLiteral("38")))
                ? QStringLiteral("__:__")
                : preencher(qMax(3, int(w * 3)));
        for (int n = 1; n <= 3; ++n)
            d.texto(QRectF(cx + 0.1, 13.5 + (n - 1) * 0.4, w - 0.2, 0.4),
                    (cx == x ? QString::number(n) + QStringLiteral("-") : QString()) + fill, 6);
        cx += w;
    }
    d.secao(QRectF(x, 15.0, 28.7, 0.4), QStringLiteral("Identificação do(s) profisionais Executante(s)"));
    const std::pair<double, const char*> executantes[] = {{1.5, "48-seq"},
                                                          {1.5, "49-grau"},
                                                          {5, "50-codigo na operadora /cpf"},
                                                          {9.7, "51-nome do profissional"},
                                                          {2.5, "52-Cons Prof"},
                                                          {3.5, "53-Número no conselho"},
                                                          {2.5, "54-No. no conselho"},
                                                          {2.5, "55-Cod. CBOS"}};
    cx = x;
    // Eight widths adding up to 28.7, with two blank lines each, 0.38 cm apart.
    for (const auto& [w, t] : executantes) {
        d.caixa(QRectF(cx, 15.45, w, 1.1), QString::fromUtf8(t));
        for (int n = 0; n < 2; ++n)
            d.texto(QRectF(cx + 0.1, 15.75 + n * 0.38, w - 0.2, 0.38), preencher(qMax(3, int(w * 3))), 6);
        cx += w;
    }
    d.caixa(QRectF(x, 16.6, 28.7, 1.1), QStringLiteral("56-Data e Assinatura dos Procedimentos em Série"));
    // Ten slots in two rows of five, 5.7 cm apart. For n 7, (6 % 5) gives column 1 and (6 / 5)
    // gives row 1.
    for (int n = 1; n <= 10; ++n)
        d.texto(QRectF(x + 0.1 + ((n - 1) % 5) * 5.7, 16.95 + ((n - 1) / 5) * 0.38, 5.6, 0.38),
                QString::number(n) + QStringLiteral(" - __/__/___    _______________________"), 6);
    // The observation box prints the opener's motivo text.
    d.caixa(QRectF(x, 17.75, 28.7, 0.7), QStringLiteral("58-Observação"), QStringLiteral("motivo"));
    // Seven boxes of 4.1 cm add up to 28.7.
    d.linha(x, 18.5, 0.7,
            {{4.1, QStringLiteral("59-Total Procedimentos")},
             {4.1, QStringLiteral("60-Total Taxas e Aluguéis")},
             {4.1, QStringLiteral("61-Total Materiais")},
             {4.1, QStringLiteral("62-Total de OPME")},
             {4.1, QStringLiteral("63-Total Medicamentos")},
             {4.1, QStringLiteral("64-Total Gases Medicinais")},
             {4.1, QStringLiteral("65-Total Geral da Guia")}});
    double ax = x;
    for (const char* t : {"66-Data e Assinatura do Solicitante", "67-Data e Assinatura do Responsável pela Autorização",
                          "68-Data e Assinatura do Beneficiário ou Responsável"}) {
        // Three boxes of 9.566 cm fill the row.
        d.caixa(QRectF(ax, 19.25, 9.566, 1.2), QString::fromUtf8(t));
        d.texto(QRectF(ax + 0.2, 19.85, 3, 0.5), QStringLiteral("   /   /"), 8);
        ax += 9.566;
    }
    // Must come before the define calls below: define ignores a name until a child widget with
    // that name exists.
    criacampos();
    // Defaults set once at construction, so the opener can overwrite them. antesimprimir leaves
    // these places alone.
    define(QStringLiteral("qrlRN"), QStringLiteral("N"));
    for (int n = 1; n <= 5; ++n) {
        const QString i = QString::number(n);
        define((n < 5 ? QStringLiteral("qrlTab") : QStringLiteral("qrltab")) + i, preencher(6));
        define((n < 5 ? QStringLiteral("qrlCodigoAMB") : QStringLiteral("qrlcodigoamb")) + i, preencher(12));
        define((n < 5 ? QStringLiteral("qrlDescricao") : QStringLiteral("qrldescricao")) + i, preencher(50));
        define((n < 5 ? QStringLiteral("qrlQtdSolicit") : QStringLiteral("qrlqtdsolicit")) + i, preencher(6));
    }
}

void Tfrmguiasadtmedico3::antesimprimir()
{
    const QVariantMap rp = sadt::profissional();
    auto t = [](const QVariantMap& m, const char* c) { return m.value(QString::fromLatin1(c)).toString(); };
    // Fixed codes: elective character and exam-type service, the same as in the earlier-numbering
    // guide.
    define(QStringLiteral("qrlCarater"), QStringLiteral("E"));
    define(QStringLiteral("qrlTipoAtendimento"), QStringLiteral("05"));
    const Sessao& s = sessao();
    // The session's company fills both the requesting and the executing contractor.
    define(QStringLiteral("qrlCNPJ"), s.empcgc);
    define(QStringLiteral("qrlCNPJExec"), s.empcgc);
    define(QStringLiteral("qrlNomeContratado"), s.emprazao);
    define(QStringLiteral("qrlNomeExec"), s.emprazao);
    define(QStringLiteral("qrlCNESExec"), s.empcnes);
    define(QStringLiteral("qrlNomeProfissional"), t(rp, "rp_nome"));
    define(QStringLiteral("qrlConselho"), t(rp, "rp_conselho"));
    define(QStringLiteral("qrlNumeroConselho"), t(rp, "rp_crm"));
    define(QStringLiteral("qrlUF"), t(rp, "rp_uf"));
    define(QStringLiteral("qrlCBO"), t(rp, "rp_cbos"));
    const QString hora = horaservidor();
    const QString hoje = text::dateText(hojesistema());
    define(QStringLiteral("qrlDataEmissao"), hoje);
    // Requested date and hour are today's date plus the server's time, taken at each generation.
    define(QStringLiteral("qrlDataHora"), hoje + QLatin1Char(' ') + hora);
    // Rewrites the opener's own value through dataguia, so a zero date prints blank. A repeated
    // generation gives the same result.
    define(QStringLiteral("qrlValidadeCarteira"), guia::dataguia(valor(QStringLiteral("qrlValidadeCarteira"))));
    // When no convenio record comes back, a default-constructed Registro's fields are used
    // instead.
    const QVariantMap cv = cadastro::convenio(valor(QStringLiteral("cv"))).value_or(cadastro::Registro()).campos();
    define(QStringLiteral("qrlRegistroANS"), t(cv, "cv_ans"));
    QImage logo;
    const QByteArray bytes = cv.value(QStringLiteral("cv_imagem")).toByteArray();
    // Empty bytes skip loading, so the logo stays null; a null picture draws nothing and the name
    // place keeps its text.
    if (!bytes.isEmpty() && logo.loadFromData(bytes))
        define(QStringLiteral("qrlconv"), QString());
    // Set on every generation, so a previous convenio's logo never carries over to the next one.
    definefigura(QStringLiteral("logo"), logo);
}
