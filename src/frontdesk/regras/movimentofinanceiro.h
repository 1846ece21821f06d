#pragma once
// The financial movement of consultations and exams: billable lines of a period chosen by optional
// filters, grouped by physician, insurer, exam or specialty, as the fixed-column lines of one of ten
// layouts.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace movimento {

// "Ordem": grouping and sort order.
enum class Ordem { Medico, Convenio, Exames, Especialidade };
// "Tipo": detail level; "Paciente" prints in landscape.
enum class Tipo { Resumido, Detalhado, Paciente };
// "Filtro": kind of line.
enum class Filtro { Exames, Consultas, Todos };
// "Se, consulta": consultation kind.
enum class SeConsulta { Eletiva, Urgencia, Todos };
// "FILTRO": lines of hospital stays, lines without a stay, or all.
enum class Internacao { Interno, Externo, Todos };

struct Parametros {
    QDate inicio, fim;
    Ordem ordem = Ordem::Medico;
    Tipo tipo = Tipo::Paciente;
    Filtro filtro = Filtro::Consultas;
    SeConsulta seconsulta = SeConsulta::Todos;
    Internacao internacao = Internacao::Todos;
    // Optional filters: empty means every line.
    QString convenio, medico, exame, setor, ccusto, plano, usuario, classificacao;
    // The codes that stand for consultations (the parameter "Códigos das Consultas").
    QString prm03;
};

// "Resumido" has layouts only by physician and by insurer.
bool temlayout(Ordem ordem, Tipo tipo);

struct Relatorio {
    QString titulo;
    QString colunas;
    QString subtitulo;
    bool paisagem = false;
    QStringList linhas;  // the body; empty when nothing was selected
};

// The selection's statement (fixed text, conditions in their order) and the values of its parameters.
struct Selecao {
    QString sql;
    QVariantMap valores;
};
Selecao selecao(const Parametros& p);

// The page header's texts of a layout, without reading anything.
Relatorio cabecalho(const Parametros& p);
// The selection and its body lines. Throws db::DbError.
Relatorio monta(const QSqlDatabase& bd, const Parametros& p);

}  // namespace movimento
