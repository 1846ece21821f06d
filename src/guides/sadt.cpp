// The two SP/SADT guide layouts.
#include "guides/layouts.h"
#include "guides/regras/leituras.h"
#include "foundation/princip.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const char* const kTituloSadt = "GUIA DE SERVIÇO PROFISSIONAL/SERVIÇO AUXILIAR DE DIAGNÓSTICO E TERAPIA - SP/SADT";

// The requesting professional: the registry row of the logged-in user, or of `outro` when the user
// is no professional.
QVariantMap sadtprofissional(const QString& outro = QString())
{
    const QString codigo = sessao().usresp.trimmed().isEmpty() ? outro : sessao().usresp;
    return cadastro::medico(codigo).value_or(cadastro::Registro()).campos();
}

QString sadtdata(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate ? guia::dataguia(text::dateText(v.toDate())) : guia::dataguia(v.toString());
}

}  // namespace

Tfrmguiasadtmedico::Tfrmguiasadtmedico(QWidget* parent)
    : guia::Layout(QStringLiteral("Tfrmguiasadtmedico"), QStringLiteral("Guia de SADT/SP"), QPageLayout::Landscape,
                   parent)
{
    edit(QStringLiteral("ed_registro"), QStringLiteral("0"));
    memo(QStringLiteral("exames"));
    guia::Desenho& d = m_desenho;
    const double x = 0.5;
    d.valor(QRectF(x, 0.5, 5, 0.8), QStringLiteral("qrlconv"), 11, true);
    d.texto(QRectF(5.5, 0.6, 18.5, 0.6), QString::fromUtf8(kTituloSadt), 8, true, Qt::AlignHCenter | Qt::AlignTop,
            QStringLiteral("Verdana"));
    d.caixa(QRectF(24.5, 0.5, 4.7, 0.8), QStringLiteral("2-Nº"));
    d.linha(x, 1.5, 0.8,
            {{4, QStringLiteral("1-Registro ANS"), QStringLiteral("qrlRegistroANS")},
             {5, QStringLiteral("3-Nº Guia Principal")},
             {4.5, QStringLiteral("4-Data da Autorização")},
             {4.5, QStringLiteral("5-Senha")},
             {4.5, QStringLiteral("6-Data Validade da Senha")},
             {6.2, QStringLiteral("7-Data de Emissão da Guia"), QStringLiteral("qrlDataEmissao"), 6, true,
              QStringLiteral("Verdana")}});
    d.secao(QRectF(x, 2.4, 28.7, 0.4), QStringLiteral("Dados do Beneficiário"));
    d.linha(x, 2.9, 0.8,
            {{6, QStringLiteral("8-Número da Carteira"), QStringLiteral("qrlNumeroCarteira")},
             {4, QStringLiteral("9-Plano"), QStringLiteral("qrlPlano")},
             {4, QStringLiteral("10-Validade da Carteira"), QStringLiteral("qrlValidadeCarteira")},
             {9, QStringLiteral("11-Nome"), QStringLiteral("qrlNomeBeneficiario"), 6, true, QStringLiteral("Verdana")},
             {5.7, QStringLiteral("12-Número do Cartão Nacional de Saúde"), QStringLiteral("qrlCNS")}});
    d.secao(QRectF(x, 3.8, 28.7, 0.4), QStringLiteral("Dados do Contratado Solicitante"));
    d.linha(x, 4.3, 0.8,
            {{6, QStringLiteral("13-Código na Operadora/CNPJ/CPF"), QStringLiteral("qrlCNPJ")},
             {17.7, QStringLiteral("14-Nome do Contratado"), QStringLiteral("qrlNomeContratado")},
             {5, QStringLiteral("15-Código CNES"), QStringLiteral("qrlCNES")}});
    d.linha(x, 5.1, 0.8,
            {{11, QStringLiteral("16-Nome do Profissional Solicitante"), QStringLiteral("qrlNomeProfissional")},
             {5, QStringLiteral("17-Conselho Profissional"), QStringLiteral("qrlConselho")},
             {5, QStringLiteral("18-Número no Conselho"), QStringLiteral("qrlNumeroConselho")},
             {2.7, QStringLiteral("19-UF"), QStringLiteral("qrlUF")},
             {5, QStringLiteral("20-Código CBO S"), QStringLiteral("qrlCBO")}});
    d.secao(QRectF(x, 6.0, 28.7, 0.4), QStringLiteral("Dados da Solicitação/Procedimentos e Exames Solicitados"));
    d.linha(x, 6.5, 0.8,
            {{5, QStringLiteral("21-Data/Hora da Solicitação")},
             {7, QStringLiteral("22-Caráter da Solicitação"), QStringLiteral("qrlCarater"), 8, false,
              QStringLiteral("Arial"), QStringLiteral("E - Eletiva U - Urgência/Emergência")},
             {3, QStringLiteral("23-CID 10"), QStringLiteral("qrlCIDPrincipal")}});
    d.caixa(QRectF(15.5, 6.5, 13.7, 0.8),
            QStringLiteral(
                "24-Indicação Clínica (Obrigatório se pequena cirurgia, terapia, consulta referenciada e alto custo)"),
            QStringLiteral("motivo"));
    // One large box: the column captions, and the exam list under the description.
    d.caixa(QRectF(x, 7.4, 28.7, 3.6), QString());
    double cx = x;
    for (const auto& [w, t] :
         {std::pair{2.0, "25-Tabela"}, std::pair{4.0, "26-Código do Procedimento"}, std::pair{17.7, "27-Descrição"},
          std::pair{2.5, "28-Qtd. Solicit"}, std::pair{2.5, "29-Qtd. Autoriz."}}) {
        d.texto(QRectF(cx + 0.05, 7.43, w, 0.3), QString::fromUtf8(t), 6);
        cx += w;
    }
    guia::Item& lista = d.valor(QRectF(6.5, 7.8, 22.6, 3.1), QStringLiteral("qrlExames"), 8, false,
                                Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Courier New"));
    lista.quebra = false;
    d.secao(QRectF(x, 11.1, 28.7, 0.4), QStringLiteral("Dados do Contratado Executante"));
    d.linha(x, 11.6, 0.8,
            {{5, QStringLiteral("30-Código da Operadora/CNPJ/CPF")},
             {8, QStringLiteral("31-Nome do Contratado")},
             {1.2, QStringLiteral("32-T.L.")},
             {6, QStringLiteral("33-34-35-Logradouro - Nro - Compl.")},
             {3, QStringLiteral("36-Município")},
             {1, QStringLiteral("37-UF")},
             {1.5, QStringLiteral("38-Código IBGE")},
             {1.5, QStringLiteral("39-CEP")},
             {1.5, QStringLiteral("40-Código CNES")}});
    d.linha(x, 12.4, 0.8,
            {{5, QStringLiteral("40a-Código na Operadora/CPF do Exec. Complement.")},
             {9, QStringLiteral("41-Nome do Profissional Executante/Complementar")},
             {3.5, QStringLiteral("42-Conselho Profissional")},
             {3.5, QStringLiteral("43-Número no Conselho")},
             {1.5, QStringLiteral("44-UF")},
             {3.2, QStringLiteral("45-Código CBO S")},
             {3, QStringLiteral("45a-Grau de Particip.")}});
    d.secao(QRectF(x, 13.3, 28.7, 0.4), QStringLiteral("Dados do Atendimento/Procedimento Realizado"));
    d.linha(x, 13.8, 1.3,
            {{9, QStringLiteral("46-Tipo de Atendimento"), QStringLiteral("qrlTipoAtendimento"), 6, false,
              QStringLiteral("Arial"),
              QStringLiteral(
                  "01-remoção 02-peq.cirurgia 03-terapias 04-consultas\n05-exames 06-atend.domiciliar 07-SADT "
                  "internado\n08-quimioterapia 09-radioterapia 10-TRS terapia renal substitutiva")},
             {6, QStringLiteral("47-Indicação de Acidente"), QString(), 6, false, QStringLiteral("Arial"),
              QStringLiteral("0-Acidente ou doença relacionado ao trabalho 1-Trânsito 2-Outros")},
             {5, QStringLiteral("48-Tipo de Saída"), QString(), 6, false, QStringLiteral("Arial"),
              QStringLiteral("1-Retorno 2-Retorno SADT 3-Referência \n4-Internação 5-Alta 6-Óbito")},
             {4, QStringLiteral("49-Tipo de Doença"), QString(), 6, false, QStringLiteral("Arial"),
              QStringLiteral("A-Aguda C-Crônica")},
             {4.7, QStringLiteral("50-Tempo de Doença"), QString(), 6, false, QStringLiteral("Arial"),
              QStringLiteral("A-Ano M-Mese D-Dia")}});
    const QString assina = QStringLiteral("   /   /");
    double ax = x;
    for (const char* t :
         {"86-Data e Assinatura do Solicitante", "87-Data e Assinatura do Responsável pela Autorização",
          "88-Data e Assinatura do Beneficiário ou Responsável", "89-Data e Assinatura do Prestador Executante"}) {
        d.caixa(QRectF(ax, 18.3, 7.175, 2.0), QString::fromUtf8(t));
        d.texto(QRectF(ax + 0.2, 19.5, 3, 0.5), assina, 8, false, Qt::AlignLeft | Qt::AlignTop,
                QStringLiteral("Verdana"));
        ax += 7.175;
    }
    criacampos();
}

QString Tfrmguiasadtmedico::linhaexame(const QString& exame) { return espacosdireita(exame, 115) + QLatin1Char('1'); }

void Tfrmguiasadtmedico::antesimprimir()
{
    bool ok = false;
    const int reg = valor(QStringLiteral("ed_registro")).trimmed().toInt(&ok);
    QVariantMap l;
    if (ok)
        l = guias::visitaguiasadt(reg);
    // A user who is no professional requests in the name of the line's physician.
    const QVariantMap rp = sadtprofissional(l.value(QStringLiteral("mex_medico")).toString());
    auto t = [](const QVariantMap& m, const char* c) { return m.value(QString::fromLatin1(c)).toString(); };

    // A memo's lines: a final line break opens no line of its own.
    QString texto = valor(QStringLiteral("exames"));
    if (texto.endsWith(QLatin1Char('\n')))
        texto.chop(1);
    QStringList exames;
    if (!texto.isEmpty())
        for (const QString& e : texto.split(QLatin1Char('\n')))
            exames << linhaexame(e);
    define(QStringLiteral("qrlExames"), exames.join(QLatin1Char('\n')));
    define(QStringLiteral("qrlCarater"), QStringLiteral("E"));
    define(QStringLiteral("qrlTipoAtendimento"), QStringLiteral("05"));
    define(QStringLiteral("qrlNumeroCarteira"), t(l, "pc_matconv"));
    define(QStringLiteral("qrlPlano"), t(l, "pc_plconv"));
    define(QStringLiteral("qrlValidadeCarteira"), sadtdata(l.value(QStringLiteral("pc_validconv"))));
    define(QStringLiteral("qrlNomeBeneficiario"), t(l, "pc_nome"));
    define(QStringLiteral("qrlCNS"), t(l, "pc_cns"));
    define(QStringLiteral("qrlRegistroANS"), t(l, "cv_ans"));
    define(QStringLiteral("qrlconv"), t(l, "cv_nome").left(15));
    define(QStringLiteral("qrlDataEmissao"), text::dateText(hojesistema()));
    const Sessao& s = sessao();
    define(QStringLiteral("qrlCNPJ"), s.empcgc);
    define(QStringLiteral("qrlNomeContratado"), s.emprazao);
    define(QStringLiteral("qrlCNES"), s.empcnes);
    define(QStringLiteral("qrlNomeProfissional"), t(rp, "rp_nome"));
    define(QStringLiteral("qrlConselho"), t(rp, "rp_conselho"));
    define(QStringLiteral("qrlNumeroConselho"), t(rp, "rp_crm"));
    define(QStringLiteral("qrlUF"), t(rp, "rp_uf"));
    define(QStringLiteral("qrlCBO"), t(rp, "rp_cbos"));
}

QString Tfrmguiasadtmedico3::preencher(int largura) { return QString(largura, QLatin1Char('_')); }

Tfrmguiasadtmedico3::Tfrmguiasadtmedico3(QWidget* parent)
    : guia::Layout(QStringLiteral("Tfrmguiasadtmedico3"), QStringLiteral("Guia de SADT/SP"), QPageLayout::Landscape,
                   parent)
{
    edit(QStringLiteral("cv"), QStringLiteral("0"));
    guia::Desenho& d = m_desenho;
    const double x = 0.5;
    d.valor(QRectF(x, 0.5, 4, 0.8), QStringLiteral("qrlconv"), 10);
    // 112x68 pixels.
    d.figura(QRectF(x, 0.4, 2.96, 1.8), QStringLiteral("logo"));
    d.texto(QRectF(4.5, 0.6, 19.5, 0.6), QString::fromUtf8(kTituloSadt), 8, true, Qt::AlignHCenter | Qt::AlignTop,
            QStringLiteral("Verdana"));
    d.caixa(QRectF(24.5, 0.4, 4.7, 0.7), QStringLiteral("2-Nº"));
    d.valor(QRectF(24.6, 1.15, 4.5, 0.35), QStringLiteral("qrlDataEmissao"), 6, true, Qt::AlignLeft | Qt::AlignTop,
            QStringLiteral("Verdana"));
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
    for (const auto& [w, t] : executantes) {
        d.caixa(QRectF(cx, 15.45, w, 1.1), QString::fromUtf8(t));
        for (int n = 0; n < 2; ++n)
            d.texto(QRectF(cx + 0.1, 15.75 + n * 0.38, w - 0.2, 0.38), preencher(qMax(3, int(w * 3))), 6);
        cx += w;
    }
    d.caixa(QRectF(x, 16.6, 28.7, 1.1), QStringLiteral("56-Data e Assinatura dos Procedimentos em Série"));
    for (int n = 1; n <= 10; ++n)
        d.texto(QRectF(x + 0.1 + ((n - 1) % 5) * 5.7, 16.95 + ((n - 1) / 5) * 0.38, 5.6, 0.38),
                QString::number(n) + QStringLiteral(" - __/__/___    _______________________"), 6);
    d.caixa(QRectF(x, 17.75, 28.7, 0.7), QStringLiteral("58-Observação"), QStringLiteral("motivo"));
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
        d.caixa(QRectF(ax, 19.25, 9.566, 1.2), QString::fromUtf8(t));
        d.texto(QRectF(ax + 0.2, 19.85, 3, 0.5), QStringLiteral("   /   /"), 8);
        ax += 9.566;
    }
    criacampos();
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
    const QVariantMap rp = sadtprofissional();
    auto t = [](const QVariantMap& m, const char* c) { return m.value(QString::fromLatin1(c)).toString(); };
    define(QStringLiteral("qrlCarater"), QStringLiteral("E"));
    define(QStringLiteral("qrlTipoAtendimento"), QStringLiteral("05"));
    const Sessao& s = sessao();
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
    define(QStringLiteral("qrlDataHora"), hoje + QLatin1Char(' ') + hora);
    define(QStringLiteral("qrlValidadeCarteira"), guia::dataguia(valor(QStringLiteral("qrlValidadeCarteira"))));
    const QVariantMap cv = cadastro::convenio(valor(QStringLiteral("cv"))).value_or(cadastro::Registro()).campos();
    define(QStringLiteral("qrlRegistroANS"), t(cv, "cv_ans"));
    QImage logo;
    const QByteArray bytes = cv.value(QStringLiteral("cv_imagem")).toByteArray();
    if (!bytes.isEmpty() && logo.loadFromData(bytes))
        define(QStringLiteral("qrlconv"), QString());
    definefigura(QStringLiteral("logo"), logo);
}
