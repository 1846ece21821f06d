// The SP/SADT guide of a requisition, A4 landscape; positions in centimetres from the paper's corner.
#include "frontdesk/guiasadtreq.h"

#include "accounts/regras/textoconta.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/text/dates.h"

namespace {

// Printed centred in bold across the header, between the convention name and the guide number.
const char* const kTituloSadtReq = "GUIA DE SERVIÇO PROFISSIONAL/SERVIÇO AUXILIAR DE DIAGNÓSTICO E TERAPIA - SP/SADT";
constexpr double kEsquerdaSadt = 0.7;
constexpr double kLarguraSadt = 26.9;

// Captions and legends hold accented text, so they are read as UTF-8.
QString usadt(const char* s) { return QString::fromUtf8(s); }

// A QDate value is turned into text with dateText before guia::dataguia gets it; any other value
// goes in as its string form.
QString datasadtreq(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate ? guia::dataguia(text::dateText(v.toDate())) : guia::dataguia(v.toString());
}

// The columns of the procedure lines (fields 25 to 29) and of the series lines (51 to 62): caption,
// its x, the value place's prefix, x and width, the placeholder of an unfilled line.
struct ColunaSadt {
    // A value place's name is `campo` followed by the line number (1 to 5), which lugarsadt
    // builds.
    const char* legenda;
    double xlegenda;
    const char* campo;
    double x, largura;
    // Underscores from preencher, or a date or time mask, printed while a line has no exam.
    QString vazio;
    bool negrito = false;
    Qt::Alignment alinha = Qt::AlignLeft | Qt::AlignTop;
};

// Built once, on the first call. The table column's value starts at 1.2, which leaves the line
// number "n -" (drawn at 0.8, 0.4 wide) in front of it.
const QList<ColunaSadt>& colunasprocedimento()
{
    static const QList<ColunaSadt> c{
        {"25-Tabela", 0.7, "tab", 1.2, 1.1, Tfrmguiasadtreq::preencher(6)},
        {"26-Código do Procedimento", 2.4, "cod", 2.4, 3.5, Tfrmguiasadtreq::preencher(12)},
        {"27-Descrição", 6.0, "desc", 6.0, 17.0, Tfrmguiasadtreq::preencher(50), true},
        {"28-Qtd. Solicit", 23.1, "qtds", 23.1, 1.9, Tfrmguiasadtreq::preencher(6)},
        {"29-Qtd. Autoriz.", 25.1, "qtda", 25.1, 2.4, Tfrmguiasadtreq::preencher(6)},
    };
    return c;
}

// The two value columns are right-aligned. The other columns keep the default left-top alignment.
const QList<ColunaSadt>& colunasserie()
{
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    static const QList<ColunaSadt> c{
        {"51-Data", 0.7, "sdata", 1.1, 1.5, QStringLiteral("__/__/___")},
        {"52-Hora Inicial", 2.65, "shi", 2.65, 1.7, QStringLiteral("__:__")},
        {"53-Hora Final", 4.4, "shf", 4.4, 1.7, QStringLiteral("__:__")},
        {"54-Tabela", 6.2, "stab", 6.2, 1.2, Tfrmguiasadtreq::preencher(5)},
        {"55-Código do Proced.", 7.5, "scod", 7.5, 2.4, Tfrmguiasadtreq::preencher(10)},
        {"56-Descrição", 10.0, "sdesc", 10.0, 6.2, Tfrmguiasadtreq::preencher(30)},
        {"57-Qtde.", 16.3, "sqtde", 16.3, 1.1, Tfrmguiasadtreq::preencher(4)},
        {"58-Via", 17.5, "svia", 17.5, 1.1, Tfrmguiasadtreq::preencher(4)},
        {"59-Tec.", 18.7, "stec", 18.7, 1.1, Tfrmguiasadtreq::preencher(4)},
        {"60-Red./Acrésc.", 19.9, "sred", 19.9, 2.2, Tfrmguiasadtreq::preencher(6)},
        {"61-Valor Unitário", 22.2, "svu", 22.2, 2.3, Tfrmguiasadtreq::preencher(8), false, direita},
        {"62-Valor Total", 24.65, "svt", 24.65, 2.85, Tfrmguiasadtreq::preencher(8), false, direita},
    };
    return c;
}

// For example ("svt", 2) gives "svt2". pagina must define exactly these names, or the places stay
// unfilled.
QString lugarsadt(const char* prefixo, int n) { return QString::fromLatin1(prefixo) + QString::number(n); }

}  // namespace

// Draws the fixed form once, in centimetres. criacampos runs last, after every value place has
// been declared.
Tfrmguiasadtreq::Tfrmguiasadtreq(QWidget* parent)
    : guia::Layout(QStringLiteral("Tfrmguiasadtreq"), QStringLiteral("Guia de SADT/SP"), QPageLayout::Landscape, parent)
{
    guia::Desenho& d = m_desenho;
    const double x = kEsquerdaSadt;
    // A numbered field: its place and width in centimetres, 0.8 high.
    auto campo = [&d](double cx, double cy, double w, const char* legenda, const char* lugar = "", double pontos = 6,
                      bool negrito = false) -> guia::Item& {
        // Every field is 0.8 high. The returned item lets a caller change its alignment
        // afterwards, as the totals do.
        return d.caixa(QRectF(cx, cy, w, 0.8), usadt(legenda), QString::fromLatin1(lugar), pontos, negrito);
    };
    auto secao = [&d](double cy, const char* titulo) {
        // Section bands are 0.3 high and span the full form width.
        d.secao(QRectF(kEsquerdaSadt, cy, kLarguraSadt, 0.3), usadt(titulo));
    };
    // A legend printed small beside a field's value.
    auto legenda = [&d](double cx, double cy, double w, const QStringList& linhas) {
        // Each legend line sits 0.17 below the one before it, at 4.5 points.
        for (int i = 0; i < linhas.size(); ++i)
            d.texto(QRectF(cx, cy + i * 0.17, w, 0.17), linhas.at(i), 4.5);
    };
    // A box of five numbered lines at `y`: the column captions on top, then each line's value places.
    auto linhas = [&d](const QList<ColunaSadt>& colunas, double y, double altura, double passo, double xnumero,
                       double wnumero, double folga) {
        d.caixa(QRectF(kEsquerdaSadt, y, kLarguraSadt, altura), QString());
        for (const ColunaSadt& c : colunas)
            d.texto(QRectF(c.xlegenda + 0.05, y + 0.03, c.largura + folga, 0.3), usadt(c.legenda), 6);
        for (int n = 1; n <= guiasadtreq::kLinhasPorPagina; ++n) {
            const double yl = y + 0.4 + (n - 1) * passo;
            d.texto(QRectF(xnumero, yl, wnumero, passo), QString::number(n) + QStringLiteral(" -"), 6);
            for (const ColunaSadt& c : colunas)
                d.valor(QRectF(c.x, yl, c.largura, passo), lugarsadt(c.campo, n), 6, c.negrito, c.alinha);
        }
    };

    // Header.
    d.valor(QRectF(1.1, 1.3, 3.9, 0.6), QStringLiteral("qrlconv"), 10);
    // The title spans 5.0 to 23.3 cm, between the convention name and the "2-Nº" caption.
    d.texto(QRectF(5.0, 1.3, 18.3, 0.5), usadt(kTituloSadtReq), 9, true, Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(23.8, 1.5, 0.6, 0.3), usadt("2-Nº"), 6);
    // qrlGuia is left out here because it changes per page; pagina fills it.
    d.valor(QRectF(24.3, 1.3, 3.1, 0.6), QStringLiteral("qrlGuia"), 11, false, Qt::AlignRight | Qt::AlignTop);
    d.valor(QRectF(25.8, 2.3, 3.4, 0.5), QStringLiteral("qrlRequisicao"), 9);

    campo(0.7, 2.2, 4.9, "1-Registro ANS", "qrlRegistroANS");
    campo(5.6, 2.2, 4.6, "3-Nº Guia Principal", "qrlGuiaPrincipal");
    campo(10.4, 2.2, 3.6, "4-Data da Autorização", "qrlDataAutorizacao");
    campo(14.1, 2.2, 3.1, "5-Senha", "qrlSenha");
    // Fields 6, 24, 45a, 66, 69 and 70 get no value place, and antesimprimir fills nothing into
    // them.
    campo(17.3, 2.2, 3.1, "6-Data Validade da Senha");
    campo(20.5, 2.2, 4.9, "7-Data de Emissão da Guia", "qrlDataEmissao", 6, true);
    secao(3.1, "Dados do Beneficiário");
    campo(0.7, 3.4, 4.9, "8-Número da Carteira", "qrlNumeroCarteira");
    campo(5.6, 3.4, 3.7, "9-Plano", "qrlPlano");
    campo(9.5, 3.4, 2.9, "10-Validade da Carteira", "qrlValidadeCarteira");
    campo(12.5, 3.4, 10.3, "11-Nome", "qrlNomeBeneficiario", 6, true);
    campo(22.8, 3.4, 4.7, "12-Número do Cartão Nacional de Saúde", "qrlCNS");
    secao(4.3, "Dados do Contratado Solicitante");
    campo(0.7, 4.6, 4.2, "13-Código na Operadora/CNPJ/CPF", "qrlCNPJ");
    campo(5.0, 4.6, 7.6, "14-Nome do Contratado", "qrlNomeContratado");
    campo(12.7, 4.6, 2.1, "15-Código CNES", "qrlCNES");
    campo(0.7, 5.5, 8.7, "16-Nome do Profissional Solicitante", "qrlNomeProfissional");
    campo(9.5, 5.5, 4.1, "17-Conselho Profissional", "qrlConselho");
    campo(13.7, 5.5, 2.9, "18-Número no Conselho", "qrlNumeroConselho");
    campo(16.6, 5.5, 1.0, "19-UF", "qrlUF");
    campo(17.7, 5.5, 2.4, "20-Código CBO S", "qrlCBO");
    secao(6.4, "Dados da Solicitação/Procedimentos e Exames Solicitados");
    campo(0.7, 6.7, 3.3, "21-Data/Hora da Solicitação", "qrlDataHora");
    // The coded answers (fields 22 and 46 to 50) print at 8 points in bold. Each has the meaning
    // of its codes printed small beside it by `legenda`.
    campo(4.1, 6.7, 5.4, "22-Caráter da Solicitação", "qrlCarater", 8, true);
    legenda(5.0, 7.05, 4.4, {usadt("E - Eletiva U - Urgência/Emergência")});
    campo(9.5, 6.7, 2.8, "23-CID 10", "qrlCID");
    campo(12.3, 6.7, 15.3,
          "24-Indicação Clínica (Obrigatório se pequena cirurgia, terapia, consulta referenciada e alto custo)");

    // Fields 25 to 29: five procedure lines under their captions.
    linhas(colunasprocedimento(), 7.6, 2.3, 0.35, 0.8, 0.4, 0.5);

    // This band starts just below the procedure box, which ends at 7.6 + 2.3 = 9.9.
    secao(9.95, "Dados do Contratado Executante");
    campo(0.7, 10.3, 3.7, "30-Código da Operadora/CNPJ/CPF", "qrlCNPJExec");
    campo(4.5, 10.3, 6.1, "31-Nome do Contratado", "qrlNomeExec");
    campo(10.6, 10.3, 0.8, "32-T.L.", "qrlSigla");
    campo(11.5, 10.3, 7.4, "33-34-35-Logradouro - Nro - Compl.", "qrlEndereco");
    campo(18.9, 10.3, 2.6, "36-Município", "qrlMunicipio");
    campo(21.6, 10.3, 0.9, "37-UF", "qrlUFExec");
    campo(22.5, 10.3, 1.6, "38-Código IBGE", "qrlIBGE");
    campo(24.2, 10.3, 1.5, "39-CEP", "qrlCEP");
    campo(25.7, 10.3, 1.8, "40-Código CNES", "qrlCNESExec");
    campo(0.7, 11.1, 6.1, "40a-Código na Operadora/CPF do Exec. Complement.", "qrlCPFExecutante");
    campo(6.8, 11.1, 7.7, "41-Nome do Profissional Executante/Complementar", "qrlNomeExecutante");
    campo(14.6, 11.1, 4.1, "42-Conselho Profissional", "qrlConselhoExecutante");
    campo(18.8, 11.1, 2.9, "43-Número no Conselho", "qrlNumeroConselhoExecutante");
    campo(21.8, 11.1, 1.0, "44-UF", "qrlUFExecutante");
    campo(22.9, 11.1, 2.1, "45-Código CBO S", "qrlCBOExecutante");
    campo(25.1, 11.1, 2.4, "45a-Grau de Particip.");
    secao(12.0, "Dados do Atendimento/Procedimento Realizado");
    campo(0.7, 12.3, 8.0, "46-Tipo de Atendimento", "qrlTipoAtendimento", 8, true);
    legenda(1.6, 12.58, 7.0,
            {usadt("01-remoção 02-peq.cirurgia 03-terapias 04-consultas"),
             usadt("05-exames 06-atend.domiciliar 07-SADT internado"),
             usadt("08-quimioterapia 09-radioterapia 10-TRS terapia renal substitutiva")});
    campo(8.7, 12.3, 6.9, "47-Indicação de Acidente", "qrlIndicacaoAcidente", 8, true);
    legenda(9.2, 12.62, 6.3, {usadt("0-Acidente ou doença relacionado ao trabalho 1-Trânsito 2-Outros")});
    campo(15.7, 12.3, 5.4, "48-Tipo de Saída", "qrlTipoSaida", 8, true);
    legenda(16.2, 12.58, 4.8, {usadt("1-Retorno 2-Retorno SADT 3-Referência "), usadt("4-Internação 5-Alta 6-Óbito")});
    campo(21.1, 12.3, 2.7, "49-Tipo de Doença", "qrlTipoDoenca", 8, true);
    legenda(21.6, 12.62, 2.1, {usadt("A-Aguda C-Crônica")});
    campo(23.9, 12.3, 3.7, "50-Tempo de Doença", "qrlTempoDoenca", 8, true);
    legenda(25.0, 12.62, 2.5, {usadt("A-Ano M-Mese D-Dia")});
    secao(13.2, "Procedimentos em Série");

    // Fields 51 to 62: five series lines under their captions.
    linhas(colunasserie(), 13.6, 2.2, 0.33, 0.75, 0.35, 0.3);

    // The ten slots of field 63 form five columns of two rows: slot n goes in column (n-1)/2 and
    // row (n-1)%2. For example n = 4 gives column 1 (x = 0.8 + 26.9/5 = 6.18) and row 1 (y =
    // 16.65).
    d.caixa(QRectF(x, 15.9, kLarguraSadt, 1.2), usadt("63-Data e Assinatura dos Procedimentos em Série"));
    for (int n = 1; n <= 10; ++n)
        d.texto(QRectF(0.8 + ((n - 1) / 2) * (kLarguraSadt / 5), 16.25 + ((n - 1) % 2) * 0.4, kLarguraSadt / 5 - 0.1,
                       0.35),
                QString::number(n) + QStringLiteral(" - __/__/___    _______________________"), 6);
    d.caixa(QRectF(x, 17.2, kLarguraSadt, 1.0), usadt("64-Observação"));
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    // The money totals are right-aligned through the returned item; fields 66, 69 and 70 have no
    // place, so they keep the default.
    campo(0.7, 18.3, 3.7, "65-Total Procedimentos", "qrlTotalProcedimentos").alinha = direita;
    campo(4.5, 18.3, 3.7, "66-Total Taxas e Aluguéis");
    campo(8.4, 18.3, 3.7, "67-Total Materiais", "qrlTotalMateriais").alinha = direita;
    campo(12.2, 18.3, 3.7, "68-Total Medicamentos", "qrlTotalMedicamentos").alinha = direita;
    campo(16.1, 18.3, 3.7, "69-Total Diárias");
    campo(20.0, 18.3, 3.7, "70-Total Gases Medicinais");
    campo(23.8, 18.3, 3.7, "71-Total Geral da Guia", "qrlTotalGeral", 6, true).alinha = direita;
    // Four signature boxes 6.6 wide, each starting 6.75 after the last: at 0.7, 7.45, 14.2 and
    // 20.95. The last one ends at 27.55, inside the 27.6 edge.
    double ax = x;
    for (const char* t :
         {"86-Data e Assinatura do Solicitante", "87-Data e Assinatura do Responsável pela Autorização",
          "88-Data e Assinatura do Beneficiário ou Responsável", "89-Data e Assinatura do Prestador Executante"}) {
        d.caixa(QRectF(ax, 19.2, 6.6, 1.2), usadt(t));
        d.texto(QRectF(ax + 0.2, 19.8, 3, 0.4), QStringLiteral("   /   /"), 8);
        ax += 6.75;
    }
    criacampos();
}

void Tfrmguiasadtreq::antesimprimir()
{
    // The requisition comes from the session's retcodigo, read again on each print. Everything the
    // same on every page is filled here; pagina fills the rest.
    m_guia = guiasadtreq::leguia(DM().bdqhm(), sessao().retcodigo.trimmed());
    const QVariantMap& r = m_guia.requisicao;
    // A missing key gives an invalid QVariant and so empty text, which leaves its place blank.
    auto t = [&r](const char* c) { return r.value(QString::fromLatin1(c)).toString().trimmed(); };
    // The requisition date serves as the authorisation date, the emission date and the date of the
    // request.
    const QString data = datasadtreq(r.value(QStringLiteral("rq_data")));
    // Cut to 15 characters to fit the 3.9 cm header box.
    define(QStringLiteral("qrlconv"), t("cv_nome").left(15));
    // With no requisition read, the place stays empty instead of printing a bare "RQ ".
    define(QStringLiteral("qrlRequisicao"),
           r.isEmpty() ? QString() : QStringLiteral("RQ ") + t("rq_codigo") + QLatin1Char(' ') + t("rq_usuario"));
    define(QStringLiteral("qrlRegistroANS"), t("cv_ans"));
    define(QStringLiteral("qrlGuiaPrincipal"), t("rq_tissreg"));
    define(QStringLiteral("qrlDataAutorizacao"), data);
    define(QStringLiteral("qrlSenha"), t("rq_senha"));
    define(QStringLiteral("qrlDataEmissao"), data);
    define(QStringLiteral("qrlNumeroCarteira"), t("rq_matconv"));
    define(QStringLiteral("qrlPlano"), t("rq_plconv"));
    define(QStringLiteral("qrlValidadeCarteira"), datasadtreq(r.value(QStringLiteral("rq_dtvalidconv"))));
    define(QStringLiteral("qrlNomeBeneficiario"), t("pc_nome"));
    define(QStringLiteral("qrlCNS"), t("rq_cns"));
    define(QStringLiteral("qrlDataHora"), r.isEmpty() ? QString() : data + QLatin1Char(' ') + t("rq_hora"));
    define(QStringLiteral("qrlCarater"), t("rq_tiss_carater"));
    define(QStringLiteral("qrlCID"), t("rq_cid"));
    define(QStringLiteral("qrlTipoAtendimento"), t("rq_tiss_tpatend"));
    define(QStringLiteral("qrlIndicacaoAcidente"), t("rq_tiss_indacidente"));
    define(QStringLiteral("qrlTipoSaida"), t("rq_tiss_tiposaida"));
    define(QStringLiteral("qrlTipoDoenca"), t("rq_tiss_tipodoenca"));
    // The amount and its unit letter are joined without a space.
    define(QStringLiteral("qrlTempoDoenca"), t("rq_tiss_tempodoenca") + t("rq_tiss_tempodoencaunid"));
    const Sessao& s = sessao();
    // Both the requesting and the executing contracted party are the session's company.
    define(QStringLiteral("qrlCNPJ"), s.empcgc);
    define(QStringLiteral("qrlNomeContratado"), s.emprazao);
    define(QStringLiteral("qrlCNES"), s.empcnes);
    define(QStringLiteral("qrlCNPJExec"), s.empcgc);
    define(QStringLiteral("qrlNomeExec"), s.emprazao);
    define(QStringLiteral("qrlSigla"), s.empsigla);
    define(QStringLiteral("qrlEndereco"), s.empendereco);
    define(QStringLiteral("qrlMunicipio"), s.empcidade);
    define(QStringLiteral("qrlUFExec"), s.empuf);
    define(QStringLiteral("qrlIBGE"), s.empcodcid);
    define(QStringLiteral("qrlCEP"), s.empcep);
    define(QStringLiteral("qrlCNESExec"), s.empcnes);
    // One pass fills the requester's places (no suffix) and one the executor's ("Executante"
    // suffix). Both use the same professional of the requisition.
    for (const char* sufixo : {"", "Executante"}) {
        const QString f = QString::fromLatin1(sufixo);
        define(QStringLiteral("qrlConselho") + f, t("rp_conselho"));
        define(QStringLiteral("qrlNumeroConselho") + f, t("rp_crm"));
        define(QStringLiteral("qrlUF") + f, t("rp_uf"));
        define(QStringLiteral("qrlCBO") + f, t("rp_cbos"));
    }
    define(QStringLiteral("qrlNomeProfissional"), t("rp_nome"));
    define(QStringLiteral("qrlNomeExecutante"), t("rp_nome"));
    define(QStringLiteral("qrlCPFExecutante"), t("rp_cpf"));
}

// The page count comes from the rules for this guide, which also split its lines into pages.
int Tfrmguiasadtreq::paginas() const { return guiasadtreq::paginas(m_guia); }

// `n` counts from 0. Each page refills the guide number, all five lines in both line boxes, and
// the totals.
void Tfrmguiasadtreq::pagina(int n)
{
    // The guide number is the first page's; the later pages keep it as their main guide (field 3).
    define(QStringLiteral("qrlGuia"),
           n == 0 ? m_guia.requisicao.value(QStringLiteral("rq_tissreg")).toString().trimmed() : QString());
    const QList<guiasadtreq::LinhaGuia> linhas = guiasadtreq::linhasdapagina(m_guia, n);
    const QString data = datasadtreq(m_guia.requisicao.value(QStringLiteral("rq_data")));
    for (int i = 0; i < guiasadtreq::kLinhasPorPagina; ++i) {
        const int k = i + 1;
        if (i >= linhas.size()) {
            for (const ColunaSadt& c : colunasprocedimento())
                define(lugarsadt(c.campo, k), c.vazio);
            for (const ColunaSadt& c : colunasserie())
                define(lugarsadt(c.campo, k), c.vazio);
            continue;
        }
        const guiasadtreq::LinhaGuia& l = linhas.at(i);
        // One quantity text serves as requested, authorised and series quantity.
        const QString qtde = guiasadtreq::quantidade(l.qtde);
        define(lugarsadt("tab", k), l.tabela);
        define(lugarsadt("cod", k), l.codigo);
        define(lugarsadt("desc", k), l.descricao);
        define(lugarsadt("qtds", k), qtde);
        define(lugarsadt("qtda", k), qtde);
        define(lugarsadt("sdata", k), data);
        // The series times always print as 00:00 and the reduction as 0.
        define(lugarsadt("shi", k), QStringLiteral("00:00"));
        define(lugarsadt("shf", k), QStringLiteral("00:00"));
        define(lugarsadt("stab", k), l.tabela);
        define(lugarsadt("scod", k), l.codigo);
        define(lugarsadt("sdesc", k), l.descricao);
        define(lugarsadt("sqtde", k), qtde);
        define(lugarsadt("svia", k), l.via);
        define(lugarsadt("stec", k), l.tecnica);
        define(lugarsadt("sred", k), QStringLiteral("0"));
        // Trimmed so that the right-aligned column sets the value against its right edge.
        define(lugarsadt("svu", k), formatanumero(l.unitario(), 7).trimmed());
        define(lugarsadt("svt", k), formatanumero(l.total(), 7).trimmed());
    }
    // The totals cover only this page's lines. Materials and medicines print as a zero Decimal,
    // and the grand total equals the procedures total.
    const text::Decimal procedimentos = guiasadtreq::totalprocedimentos(linhas);
    define(QStringLiteral("qrlTotalProcedimentos"), formatanumero(procedimentos, 12).trimmed());
    define(QStringLiteral("qrlTotalMateriais"), formatanumero(text::Decimal(), 12).trimmed());
    define(QStringLiteral("qrlTotalMedicamentos"), formatanumero(text::Decimal(), 12).trimmed());
    define(QStringLiteral("qrlTotalGeral"), formatanumero(procedimentos, 12).trimmed());
}
