// The requisition entry's shared reads (insurer, exam), its cell and amount texts, and the checks of a save.
#include "frontdesk/regras/requisicao.h"

#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <QRegularExpression>
#include <algorithm>

namespace requisicao {

using text::Decimal;

namespace {

QString p(const char* s) { return QString::fromUtf8(s); }

}  // namespace

const QStringList& cabecalhos()
{
    static const QStringList c = {p("Cód."),         p("Nome do Exame"), p("Cv"),         p("Nome do Convênio"),
                                  p("Mat.convênio"), p("Guia"),          p("Dt.Entrega"), p("Hora"),
                                  p("Valor"),        p("Vl.Real."),      p("Med.Laudo"),  p("Nome do Médico"),
                                  p("Classif"),      p("Pront."),        p("Urg"),        p("classif"),
                                  p("tp.exm"),       p("pt.coleta"),     p("hora")};
    return c;
}

std::optional<Convenio> leconvenio(const QSqlDatabase& bd, const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return std::nullopt;
    db::Query q(bd, QStringLiteral("select * from cdconv where cv_codigo = :cd"));
    q.bind(QStringLiteral("cd"), codigo.trimmed());
    if (!q.first())
        return std::nullopt;
    Convenio c;
    c.cv_codigo = q.str(QStringLiteral("cv_codigo"));
    c.cv_nome = q.str(QStringLiteral("cv_nome"));
    c.cv_tabexm = q.str(QStringLiteral("cv_tabexm")).trimmed();
    c.cv_convenio = q.str(QStringLiteral("cv_convenio")).trimmed();
    c.cv_calcdigito = q.str(QStringLiteral("cv_calcdigito")).trimmed();
    c.cv_fone = q.str(QStringLiteral("cv_fone"));
    c.cv_valor = Decimal::fromVariant(q.value(QStringLiteral("cv_valor")));
    c.cv_seqr = q.integer(QStringLiteral("cv_seqr"));
    return c;
}

std::optional<Exame> leexame(const QSqlDatabase& bd, const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return std::nullopt;
    db::Query q(bd, QStringLiteral("select * from cdexame where ex_codigo = :cd"));
    q.bind(QStringLiteral("cd"), codigo.trimmed());
    if (!q.first())
        return std::nullopt;
    Exame e;
    e.ex_codigo = q.str(QStringLiteral("ex_codigo")).trimmed();
    e.ex_nome = q.str(QStringLiteral("ex_nome"));
    e.ex_classif = q.str(QStringLiteral("ex_classif"));
    e.ex_previsao = q.str(QStringLiteral("ex_previsao")).trimmed();
    e.ex_labtexto = q.str(QStringLiteral("ex_labtexto"));
    e.ex_classifexame = q.str(QStringLiteral("ex_classifexame"));
    e.ex_postocoleta = q.str(QStringLiteral("ex_postocoleta")).trimmed();
    return e;
}

bool ehconsulta(const QString& codigo)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty())
        return false;
    // The parameter lists four-place codes, with or without separators between them.
    static const QRegularExpression separador(QStringLiteral("[^0-9A-Za-z]+"));
    for (const QString& parte : sessao().prm03.split(separador, Qt::SkipEmptyParts)) {
        if (parte == c)
            return true;
        if (parte.size() > 4 && parte.size() % 4 == 0)
            for (int i = 0; i < parte.size(); i += 4)
                if (parte.mid(i, 4) == c)
                    return true;
    }
    return false;
}

QString valorcelula(const Decimal& v, int largura) { return v.format(2, false).rightJustified(largura); }

QString valortexto(const Decimal& v) { return v.toString().replace(QLatin1Char('.'), QLatin1Char(',')); }

Decimal valorde(const QString& texto) { return Decimal::parse(texto.trimmed()).value_or(Decimal()); }

std::optional<Falha> verifica(Requisicao& r, const std::optional<Convenio>& cv, QStringList& avisos,
                              const std::function<bool(const Requisicao&)>& faltadadostiss)
{
    auto vazio = [](const QString& t) { return t.trimmed().isEmpty(); };
    if (vazio(r.atclinico))
        return Falha{p("Informe se Gera atendimento clínico !"), QStringLiteral("ed_atclinico")};
    if (r.lista.quantidade() == 0)
        return Falha{QStringLiteral("Falta informar os Exames !"), QString()};
    if (vazio(r.nome))
        return Falha{QStringLiteral("Informe o Nome do Paciente !"), QStringLiteral("ed_nome")};
    if (!r.dtnas.isValid())
        return Falha{QStringLiteral("Informe a data de nascimento !"), QStringLiteral("ed_dtnas")};
    if (!r.data.isValid())
        return Falha{QStringLiteral("Informe a data  !"), QStringLiteral("ed_data")};
    if (!r.hora.isValid())
        return Falha{QStringLiteral("Informe a hora !"), QStringLiteral("ed_hora")};
    if (vazio(r.medico))
        return Falha{p("Informe o Médico !"), QStringLiteral("ed_medico")};
    if (vazio(r.sexo))
        return Falha{QStringLiteral("Informe o Sexo !"), QStringLiteral("ed_sexo")};
    if (vazio(r.conv))
        return Falha{QStringLiteral("Informe o Convenio !"), QStringLiteral("ed_conv")};
    if (vazio(r.end))
        return Falha{p("Informe o Endereço !"), QStringLiteral("ed_end")};
    if (vazio(r.ccusto))
        return Falha{QStringLiteral("Informe o Centro de Custo !"), QStringLiteral("ed_ccusto")};
    if (vazio(r.postocoleta))
        return Falha{QStringLiteral("Informe o Posto de Coleta !"), QStringLiteral("ed_postocoleta")};
    const bool sus = r.nomeconv.left(3) == QLatin1String("SUS");
    if (sus && vazio(r.cns))
        return Falha{QStringLiteral("Informe o CNS"), QStringLiteral("ed_cns")};
    if (vazio(r.contato))
        r.contato = QStringLiteral("0");
    if (vazio(r.parceria))
        r.parceria = QStringLiteral("0");
    if (sus && vazio(r.mae))
        return Falha{p("Informe o nome da mãe"), QStringLiteral("ed_mae")};
    if (!vazio(sessao().prm02) && r.conv.trimmed() == sessao().prm02.trimmed() && vazio(r.cns))
        avisos << p("CNS obrigatório");
    if (faltadadostiss && cv && faltadadostiss(r))
        return Falha{QString(), QString()};
    return std::nullopt;
}

std::optional<Falha> ledatas(const DatasDigitadas& d, Requisicao& r)
{
    // Each field as leaving it reads it: an unfinished year is a blank field.
    const auto data = [](const QString& t, QDate& destino, const char* mensagem,
                         const char* campo) -> std::optional<Falha> {
        destino = QDate();
        if (text::dateIsEmpty(t))
            return std::nullopt;
        destino = text::readDate(t);
        if (!destino.isValid())
            return Falha{p(mensagem), QString::fromLatin1(campo)};
        return std::nullopt;
    };
    const auto hora = [](const QString& t, QTime& destino, const char* campo) -> std::optional<Falha> {
        destino = QTime();
        if (text::timeIsEmpty(t))
            return std::nullopt;
        destino = text::readTime(t);
        if (!destino.isValid())
            return Falha{p("Hora Inválida !"), QString::fromLatin1(campo)};
        return std::nullopt;
    };
    if (auto f = data(d.dtnas, r.dtnas, "Data de nascimento Inválida !", "ed_dtnas"))
        return f;
    if (auto f = data(d.data, r.data, "Data Inválida !", "ed_data"))
        return f;
    if (auto f = hora(d.hora, r.hora, "ed_hora"))
        return f;
    if (auto f = data(d.dtentrega, r.dtentrega, "Data de entrega Inválida !", "ed_dtentrega"))
        return f;
    if (auto f = hora(d.hrentrega, r.hrentrega, "ed_hrentrega"))
        return f;
    if (auto f = data(d.regra, r.regra, "Data Inválida !", "ed_regra"))
        return f;
    if (auto f = data(d.colheita, r.colheita, "Data Inválida !", "ed_colheita"))
        return f;
    // The card validity is refused as soon as a digit was typed.
    r.dtvalidconv = QDate();
    const QString v = d.dtvalidconv;
    if (std::any_of(v.begin(), v.end(), [](QChar c) { return c.isDigit(); })) {
        r.dtvalidconv = text::readDate(v);
        if (!r.dtvalidconv.isValid())
            return Falha{p("Data Inválida !"), QStringLiteral("ed_dtvalidconv")};
    }
    return std::nullopt;
}

const QStringList& colunaspaciente()
{
    static const QStringList c = {
        QStringLiteral("pc_codbarra"), QStringLiteral("pc_nome"),    QStringLiteral("pc_end"),
        QStringLiteral("pc_bairro"),   QStringLiteral("pc_cidade"),  QStringLiteral("pc_uf"),
        QStringLiteral("pc_cep"),      QStringLiteral("pc_ecivil"),  QStringLiteral("pc_nat"),
        QStringLiteral("pc_cor"),      QStringLiteral("pc_prof"),    QStringLiteral("pc_fone"),
        QStringLiteral("pc_ident"),    QStringLiteral("pc_cpf"),     QStringLiteral("pc_sexo"),
        QStringLiteral("pc_dtnas"),    QStringLiteral("pc_resp"),    QStringLiteral("pc_pai"),
        QStringLiteral("pc_mae"),      QStringLiteral("pc_medpac"),  QStringLiteral("pc_medico"),
        QStringLiteral("pc_conv"),     QStringLiteral("pc_matconv"), QStringLiteral("pc_plconv"),
        QStringLiteral("pc_email"),    QStringLiteral("pc_cns")};
    return c;
}

}  // namespace requisicao
