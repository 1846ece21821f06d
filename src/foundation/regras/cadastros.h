#pragma once
// The physician (`cdresp`) and patient (`cdpac`) rows read by code, as every folder reads them.
#include "platform/db/comolida.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace cadastro {

// One row with the readings db::Query gives its columns.
class Registro {
public:
    explicit Registro(QVariantMap campos = {}) : m_campos(std::move(campos)) {}
    // Text: null reads as empty, a text blob as its text, a date as dd/MM/yyyy.
    QString texto(const QString& coluna) const;
    QDate data(const QString& coluna) const;
    double numero(const QString& coluna) const;
    int inteiro(const QString& coluna) const { return m_campos.value(coluna.toLower()).toInt(); }
    QByteArray bytes(const QString& coluna) const;
    bool nulo(const QString& coluna) const { return m_campos.value(coluna.toLower()).isNull(); }
    // Every column: lower-case names, values as stored (nulls stay null).
    const QVariantMap& campos() const { return m_campos; }

private:
    QVariantMap m_campos;
};

// The physician's row (every column, `rp_assinatura`, `rp_lembrete`, `rp_inss`, `rp_carimbo` among
// them), or nothing when no physician has the code. Throws db::DbError.
std::optional<Registro> medico(const QString& rp_codigo);
// The physician's name, or nothing. Throws db::DbError.
std::optional<QString> nomemedico(const QString& rp_codigo);

inline constexpr const char* MSG_LEMBRETE_ALTERADO = "Lembrete alterado por outro usuário, tente novamente !";
// Stores the physician's reminder (`rp_lembrete`), shown when they enter, in one transaction. Throws
// db::DbError. With `lido` (lembretelido of the row the window read) a reminder changed since then
// throws LinhaAlterada (MSG_LEMBRETE_ALTERADO) and is kept.
void gravalembrete(const QString& rp_codigo, const QString& texto, const db::ComoLida& lido = {});
// The reminder of a physician's row as read.
db::ComoLida lembretelido(const Registro& rp);

// The patient's row (every column), or nothing when no patient has the code. Throws db::DbError.
std::optional<Registro> paciente(const QString& pc_mat);
// The patient's name, or nothing. Throws db::DbError.
std::optional<QString> nomepaciente(const QString& pc_mat);

// The user's row (`cadusu`) for the code exactly as typed, or nothing. Throws db::DbError.
std::optional<Registro> usuario(const QString& us_codigo);
// The company's row (`empresa`), or nothing. Throws db::DbError.
std::optional<Registro> empresa();

// The insurer's row (`cdconv`), or nothing. Throws db::DbError.
std::optional<Registro> convenio(const QString& cv_codigo);
// The insurer's name, or nothing. Throws db::DbError.
std::optional<QString> nomeconvenio(const QString& cv_codigo);
// The city's row (`cdcidade`), or nothing. Throws db::DbError.
std::optional<Registro> cidade(qlonglong cd_codigo);
// The accommodation's row (`cdacomd`), or nothing. Throws db::DbError.
std::optional<Registro> acomodacao(const QString& lt_codigo);
// The name of a specialty (`cdespec`), or nothing. Throws db::DbError.
std::optional<QString> nomeespecialidade(const QString& esp_codigo);
// A diagnosis (`cddiag`, CID-10): its name and whether it is a group code, not a leaf; nothing when
// there is no such code. Throws db::DbError.
struct Diagnostico {
    QString nome;
    bool grupo = false;
};
std::optional<Diagnostico> diagnostico(const QString& cid_codigo);
// The names of a sector (`cdsetor`) and of a cost centre (`cdccusto`), or nothing. Throw db::DbError.
std::optional<QString> nomesetor(const QString& st_codigo);
std::optional<QString> nomecentrocusto(const QString& cc_codigo);
// The exam's row (`cdexame`), or nothing. Throws db::DbError.
std::optional<Registro> exame(const QString& ex_codigo);
// The name of a reference table (`cdtabref`), or nothing. Throws db::DbError.
std::optional<QString> nometabelareferencial(const QString& tbrf_codigo);
// The drug's leaflet row (`cddef`), or nothing. Throws db::DbError.
std::optional<Registro> bula(int registro);
// The exams of a requisition (`cdmvmex`) in the order they were entered, each with its insurer's,
// physician's and exam's names (`cv_nome`, `rp_nome`, `ex_nome`; null when that row is missing).
// Throws db::DbError.
QList<QVariantMap> examesrequisicao(const QString& mex_requisicao);

}  // namespace cadastro
