/*
 * Reads, checks and writes the patient register row of cdpac for the registry windows. lepaciente
 * fills a Paciente from the register read and keeps a ComoLida snapshot of the columns in
 * colunasregistro. verificapaciente runs the save checks and may draw the code, then gravapaciente
 * or escrevepaciente insert or update, refusing a guarded update when the row no longer matches
 * the snapshot and reading the snapshot again after each write. The field checks run on their own
 * as the user leaves a field, and several empty the text they are given when it fails.
 */
#include "patients/regras/paciente.h"

#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/extenso.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/regras/validadores.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <QMap>

namespace {

QDate data(const QString& texto) { return text::readDate(texto); }

// Blank here is the untouched mask only: a date half typed is refused as invalid, not as missing.
bool datavazia(const QString& texto)
{
    QString t = texto;
    // Example: the untouched mask "  /  /    " loses its slashes and trims to empty, so it is
    // blank; "12/  /    " keeps "12", so it is not blank and goes on to the validity test.
    t.remove(QLatin1Char('/'));
    return t.trimmed().isEmpty();
}

QVariant datavalor(const QString& texto)
{
    const QDate d = data(texto);
    // An unreadable text becomes a null QVariant of date type, so the bound value is a null date
    // rather than an empty string.
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

}  // namespace

int larguracampo(const QString& coluna)
{
    static const QMap<QString, int> larguras = {
        {QStringLiteral("pc_mat"), 6},       {QStringLiteral("pc_nome"), 50},     {QStringLiteral("pc_end"), 50},
        {QStringLiteral("pc_bairro"), 20},   {QStringLiteral("pc_cidade"), 20},   {QStringLiteral("pc_uf"), 2},
        {QStringLiteral("pc_cep"), 8},       {QStringLiteral("pc_ecivil"), 1},    {QStringLiteral("pc_sexo"), 1},
        {QStringLiteral("pc_nat"), 2},       {QStringLiteral("pc_cor"), 6},       {QStringLiteral("pc_prof"), 15},
        {QStringLiteral("pc_fone"), 30},     {QStringLiteral("pc_loctrab"), 30},  {QStringLiteral("pc_ident"), 20},
        {QStringLiteral("pc_cpf"), 11},      {QStringLiteral("pc_resp"), 35},     {QStringLiteral("pc_pai"), 35},
        {QStringLiteral("pc_mae"), 60},      {QStringLiteral("pc_email"), 40},    {QStringLiteral("pc_medpac"), 35},
        {QStringLiteral("pc_medico"), 4},    {QStringLiteral("pc_conv"), 2},      {QStringLiteral("pc_matconv"), 30},
        {QStringLiteral("pc_plconv"), 30},   {QStringLiteral("pc_cns"), 20},      {QStringLiteral("pc_conjuge"), 30},
        {QStringLiteral("pc_codbarra"), 20}, {QStringLiteral("pc_cdcidade"), 10},
    };
    // The lookup is in lower case, so "PC_NOME" finds 50; a column not in the table gives 0, and
    // corta in escrevepaciente would then cut its value to nothing.
    return larguras.value(coluna.toLower(), 0);
}

const QStringList& colunasregistro()
{
    // Leaves out pc_mat, pc_medpac, pc_dtcad, pc_ultmov, pc_usuario and pc_iniciais, so the
    // snapshot compares none of them.
    static const QStringList colunas = {
        QStringLiteral("pc_nome"),      QStringLiteral("pc_end"),      QStringLiteral("pc_bairro"),
        QStringLiteral("pc_cidade"),    QStringLiteral("pc_uf"),       QStringLiteral("pc_cep"),
        QStringLiteral("pc_ecivil"),    QStringLiteral("pc_sexo"),     QStringLiteral("pc_nat"),
        QStringLiteral("pc_cor"),       QStringLiteral("pc_prof"),     QStringLiteral("pc_fone"),
        QStringLiteral("pc_loctrab"),   QStringLiteral("pc_ident"),    QStringLiteral("pc_cpf"),
        QStringLiteral("pc_dtnas"),     QStringLiteral("pc_resp"),     QStringLiteral("pc_pai"),
        QStringLiteral("pc_mae"),       QStringLiteral("pc_email"),    QStringLiteral("pc_medico"),
        QStringLiteral("pc_conv"),      QStringLiteral("pc_matconv"),  QStringLiteral("pc_plconv"),
        QStringLiteral("pc_validconv"), QStringLiteral("pc_cns"),      QStringLiteral("pc_conjuge"),
        QStringLiteral("pc_codbarra"),  QStringLiteral("pc_cdcidade"),
    };
    return colunas;
}

std::optional<Paciente> lepaciente(const QString& pc_mat)
{
    const std::optional<cadastro::Registro> r = cadastro::paciente(pc_mat);
    // No row for the code gives nothing here too.
    if (!r)
        return std::nullopt;
    Paciente p;
    auto t = [&](const char* c) { return r->texto(QLatin1String(c)); };
    // Dates are turned into typed text, the form Paciente keeps for pc_dtnas and pc_validconv,
    // while pc_dtcad and pc_ultmov below stay QDates.
    auto d = [&](const char* c) { return text::dateText(r->data(QLatin1String(c))); };
    p.pc_mat = t("pc_mat");
    p.pc_nome = t("pc_nome");
    p.pc_end = t("pc_end");
    p.pc_bairro = t("pc_bairro");
    p.pc_cidade = t("pc_cidade");
    p.pc_uf = t("pc_uf");
    p.pc_cep = t("pc_cep");
    p.pc_ecivil = t("pc_ecivil");
    p.pc_sexo = t("pc_sexo");
    p.pc_nat = t("pc_nat");
    p.pc_cor = t("pc_cor");
    p.pc_prof = t("pc_prof");
    p.pc_fone = t("pc_fone");
    p.pc_loctrab = t("pc_loctrab");
    p.pc_ident = t("pc_ident");
    p.pc_cpf = t("pc_cpf");
    p.pc_dtnas = d("pc_dtnas");
    p.pc_resp = t("pc_resp");
    p.pc_pai = t("pc_pai");
    p.pc_mae = t("pc_mae");
    p.pc_email = t("pc_email");
    p.pc_medpac = t("pc_medpac");
    p.pc_medico = t("pc_medico");
    p.pc_conv = t("pc_conv");
    p.pc_matconv = t("pc_matconv");
    p.pc_plconv = t("pc_plconv");
    p.pc_validconv = d("pc_validconv");
    p.pc_cns = t("pc_cns");
    p.pc_conjuge = t("pc_conjuge");
    p.pc_codbarra = t("pc_codbarra");
    p.pc_cdcidade = t("pc_cdcidade");
    p.pc_dtcad = r->data(QStringLiteral("pc_dtcad"));
    p.pc_ultmov = r->data(QStringLiteral("pc_ultmov"));
    p.pc_usuario = t("pc_usuario");
    // The snapshot comes from the same read as the fields shown.
    p.lida = db::ComoLida(colunasregistro(), r->campos());
    return p;
}

std::optional<FalhaPaciente> verificapaciente(Paciente& p)
{
    // Checks stop at the first failure, so a patient missing both name and physician is told of
    // the name only.
    if (p.pc_nome.isEmpty())
        return FalhaPaciente{QStringLiteral("Informe o Nome do Paciente !"), QStringLiteral("pc_nome")};
    if (p.pc_medico.isEmpty())
        return FalhaPaciente{QStringLiteral("Informe o Médico !"), QStringLiteral("pc_medico")};
    if (p.pc_conv.isEmpty())
        return FalhaPaciente{QStringLiteral("Informe o Convenio !"), QStringLiteral("pc_conv")};
    if (p.pc_cdcidade.isEmpty())
        return FalhaPaciente{QStringLiteral("Informe o codigo da cidade !"), QString()};
    if (p.pc_end.isEmpty())
        return FalhaPaciente{QStringLiteral("Informe o Endereço !"), QStringLiteral("pc_end")};
    if (p.pc_fone.isEmpty())
        return FalhaPaciente{QStringLiteral("Informe o telefone !"), QStringLiteral("pc_fone")};
    if (p.pc_sexo.isEmpty())
        return FalhaPaciente{QStringLiteral("Informe o Sexo !"), QStringLiteral("pc_sexo")};
    // The blank test comes before the validity test, so an untouched mask is asked for while a
    // half-typed date is called invalid.
    if (datavazia(p.pc_dtnas))
        return FalhaPaciente{QStringLiteral("Informe a Data de Nascimento !"), QStringLiteral("pc_dtnas")};
    // A date that does not convert is refused before anything is drawn.
    if (!data(p.pc_dtnas).isValid())
        return FalhaPaciente{QStringLiteral("Data de nascimento Inválida !"), QStringLiteral("pc_dtnas")};
    // Validity is optional: only a date typed at all must read.
    if (!datavazia(p.pc_validconv) && !data(p.pc_validconv).isValid())
        return FalhaPaciente{QStringLiteral("Data de validade Inválida !"), QStringLiteral("pc_validconv")};
    if (p.pc_mat.trimmed().isEmpty())
        p.pc_mat = zerosesquerda(QString::number(DM().gerador(QStringLiteral("contador_paciente"))), 6);
    if (p.pc_uf.isEmpty())
        return FalhaPaciente{QStringLiteral("Informe o Estado !"), QStringLiteral("pc_uf")};
    return std::nullopt;
}

void gravapaciente(Paciente& p, bool novo, const std::function<void()>& depois)
{
    db::Transaction t(DM().bdqhm());
    // With comolida true, every update made here is checked against the snapshot; an exception
    // from escrevepaciente or from depois skips the commit.
    escrevepaciente(p, novo, {}, true);
    if (depois)
        depois();
    t.commit();
}

void escrevepaciente(Paciente& p, bool novo, const QVariantMap& adicionais, bool comolida)
{
    // A date is stored as typed or left blank, never turned into a blank because it cannot be read.
    if (!datavazia(p.pc_dtnas) && !data(p.pc_dtnas).isValid())
        throw db::DbError(QStringLiteral("Data de nascimento Inválida !"));
    if (!datavazia(p.pc_validconv) && !data(p.pc_validconv).isValid())
        throw db::DbError(QStringLiteral("Data de validade Inválida !"));
    // One reading of today serves both the written pc_dtcad and pc_ultmov and the values put back
    // into p after the write.
    const QDate hoje = QDate::currentDate();
    // Each text is cut to its registry width, e.g. a 60-character name is written as its first 50;
    // pc_uf is upper-cased and pc_iniciais is worked out from the name on every write.
    auto corta = [](const QString& v, const char* c) { return v.left(larguracampo(QLatin1String(c))); };
    // Column names are fixed in the code; the values are bound.
    QList<std::pair<QString, QVariant>> valores = {
        {QStringLiteral("pc_nome"), corta(p.pc_nome, "pc_nome")},
        {QStringLiteral("pc_end"), corta(p.pc_end, "pc_end")},
        {QStringLiteral("pc_bairro"), corta(p.pc_bairro, "pc_bairro")},
        {QStringLiteral("pc_cidade"), p.pc_cidade.left(20)},
        {QStringLiteral("pc_uf"), p.pc_uf.toUpper()},
        {QStringLiteral("pc_cep"), corta(p.pc_cep, "pc_cep")},
        {QStringLiteral("pc_ecivil"), corta(p.pc_ecivil, "pc_ecivil")},
        {QStringLiteral("pc_sexo"), corta(p.pc_sexo, "pc_sexo")},
        {QStringLiteral("pc_nat"), corta(p.pc_nat, "pc_nat")},
        {QStringLiteral("pc_cor"), corta(p.pc_cor, "pc_cor")},
        {QStringLiteral("pc_prof"), corta(p.pc_prof, "pc_prof")},
        {QStringLiteral("pc_fone"), corta(p.pc_fone, "pc_fone")},
        {QStringLiteral("pc_loctrab"), corta(p.pc_loctrab, "pc_loctrab")},
        {QStringLiteral("pc_ident"), corta(p.pc_ident, "pc_ident")},
        {QStringLiteral("pc_cpf"), corta(p.pc_cpf, "pc_cpf")},
        {QStringLiteral("pc_dtnas"), datavalor(p.pc_dtnas)},
        {QStringLiteral("pc_resp"), corta(p.pc_resp, "pc_resp")},
        {QStringLiteral("pc_pai"), corta(p.pc_pai, "pc_pai")},
        {QStringLiteral("pc_mae"), corta(p.pc_mae, "pc_mae")},
        {QStringLiteral("pc_email"), corta(p.pc_email, "pc_email")},
        {QStringLiteral("pc_medico"), corta(p.pc_medico, "pc_medico")},
        {QStringLiteral("pc_conv"), corta(p.pc_conv, "pc_conv")},
        {QStringLiteral("pc_matconv"), corta(p.pc_matconv, "pc_matconv")},
        {QStringLiteral("pc_plconv"), corta(p.pc_plconv, "pc_plconv")},
        {QStringLiteral("pc_validconv"),
         datavazia(p.pc_validconv) ? QVariant(QMetaType(QMetaType::QDate)) : datavalor(p.pc_validconv)},
        {QStringLiteral("pc_iniciais"), iniciais(p.pc_nome).left(25)},
        {QStringLiteral("pc_cns"), corta(p.pc_cns, "pc_cns")},
        {QStringLiteral("pc_conjuge"), corta(p.pc_conjuge, "pc_conjuge")},
        {QStringLiteral("pc_codbarra"), corta(p.pc_codbarra, "pc_codbarra")},
        {QStringLiteral("pc_cdcidade"), corta(p.pc_cdcidade, "pc_cdcidade")},
    };
    if (novo) {
        // The new row's pc_medpac is empty unless the caller writes it; an update keeps what is there.
        valores.prepend({QStringLiteral("pc_ultmov"), hoje});
        valores.prepend({QStringLiteral("pc_usuario"), sessao().uscodigo});
        valores.prepend({QStringLiteral("pc_dtcad"), hoje});
        valores.prepend({QStringLiteral("pc_medpac"), QString()});
    }
    // An additional column replaces the value of a column already listed, or is appended; e.g.
    // pc_medpac with a value on a new row replaces the empty one prepended above.
    for (auto it = adicionais.cbegin(); it != adicionais.cend(); ++it) {
        bool trocado = false;
        for (auto& v : valores)
            if (v.first == it.key()) {
                v.second = it.value();
                trocado = true;
            }
        if (!trocado)
            valores.append({it.key(), it.value()});
    }
    // Each column yields its name, its :name marker for the insert and its name = :name for the
    // update, all in the same order.
    QStringList colunas, marcas, atrib;
    for (const auto& v : valores) {
        colunas << v.first;
        marcas << QLatin1Char(':') + v.first;
        atrib << v.first + QStringLiteral(" = :") + v.first;
    }
    // An update names the row as it was read: nothing read, nothing to update.
    const bool guarda = !novo && comolida;
    // A guarded update with no snapshot, e.g. a Paciente not read by lepaciente, throws before any
    // SQL runs.
    if (guarda && p.lida.vazia())
        throw db::DbError(QStringLiteral("cdpac ") + p.pc_mat);
    db::Query q(DM().bdqhm());
    if (novo)
        q.sql(QStringLiteral("insert into cdpac (pc_mat,") + colunas.join(QLatin1Char(',')) +
              QStringLiteral(") values (:pc_mat,") + marcas.join(QLatin1Char(',')) + QLatin1Char(')'));
    else
        q.sql(QStringLiteral("update cdpac set ") + atrib.join(QLatin1Char(',')) +
              QStringLiteral(" where pc_mat = :pc_mat") + (guarda ? p.lida.condicao() : QString()));
    // pc_mat is bound apart from valores because it is the insert's first column and the update's
    // key, never a set column, so an update does not change the code.
    q.bind(QStringLiteral("pc_mat"), p.pc_mat);
    for (const auto& v : valores)
        q.bind(v.first, v.second);
    if (guarda) {
        // Another workstation's save of the row since it was read: refused, nothing written.
        p.lida.liga(q);
        // gravacomolida executes the statement and raises the refusal carrying
        // MSG_PACIENTE_ALTERADO.
        db::gravacomolida(q, MSG_PACIENTE_ALTERADO);
    } else {
        q.exec();
        // An unguarded update that touches no row, or more than one, is a failure; an insert's
        // count is not checked.
        if (!novo && q.rowsAffected() != 1)
            throw db::DbError(QStringLiteral("cdpac ") + p.pc_mat);
    }
    // The snapshot is read again from the table, so the next save from the same Paciente compares
    // with what was just written, cut values included.
    p.lida =
        db::ComoLida::le(DM().bdqhm(), QStringLiteral("cdpac"), QStringLiteral("pc_mat"), p.pc_mat, colunasregistro());
    // Only a new row gets these back; an update leaves p's read-only fields as they were.
    if (novo) {
        p.pc_dtcad = hoje;
        p.pc_ultmov = hoje;
        p.pc_usuario = sessao().uscodigo;
    }
}

QString checacpf(QString& texto)
{
    // Length picks the rule: up to 11 characters it is a CPF, from 12 a CNPJ, e.g. a 14-character
    // text is checked as CNPJ and a failure says C.G.C.
    const bool cpf = texto.size() < 12;
    const bool ok = cpf ? validacpf(texto) : validacnpj(texto);
    if (ok)
        return QString();
    texto.clear();
    return cpf ? QStringLiteral("C.P.F. Inválido ! ") : QStringLiteral("C.G.C. Inválido ! ");
}

QString checauf(QString& texto)
{
    // An empty state passes here; verificapaciente refuses it at save.
    if (texto.isEmpty() || validauf(texto))
        return QString();
    texto.clear();
    return QStringLiteral("Informe o Estado Correto !");
}

ChecaNascimento checanascimento(const QString& texto, const QString& hoje)
{
    ChecaNascimento r;
    const QDate d = data(texto);
    if (!d.isValid()) {
        r.mensagem = QStringLiteral("Data de nascimento Inválida !");
        return r;
    }
    r.valida = true;
    // The future test uses the system date while the age uses the given hoje text; a future date
    // still gets an age label but leaves valida false.
    if (d > QDate::currentDate()) {
        r.mensagem = QStringLiteral("Data de Nascimento inferior a data do cadastro !");
        r.valida = false;
    }
    try {
        r.idade = QStringLiteral("Idade: ") + idadecompleta(hoje, d);
    } catch (const std::exception&) {
        r.idade = QStringLiteral("Idade: ");
    }
    return r;
}

ChecaValidade checavalidade(QString& texto, const QString& hoje)
{
    ChecaValidade r;
    // A blank date is cleared with no message and no focus change.
    if (text::dateIsEmpty(texto)) {
        texto.clear();
        return r;
    }
    const QDate d = data(texto);
    if (!d.isValid()) {
        r.mensagem = QStringLiteral("Data de validade Inválida !");
        r.voltafoco = true;
        return r;
    }
    const QDate h = data(hoje);
    // When hoje itself does not read, no past-date test is made; a past date is cleared with a
    // warning while voltafoco stays false.
    if (h.isValid() && d < h) {
        r.mensagem = QStringLiteral("Verifique a data de validade !");
        texto.clear();
    }
    return r;
}

QString checacartao(QString& numero, const QString& esquema)
{
    const QString e = esquema.trimmed();
    if (e.isEmpty())
        return QString();
    if (e == QLatin1String("04"))
        numero = zerosesquerda(numero, 17);
    bool errado = true;
    try {
        // cartaoconvenioinvalido answers true for a wrong number; an exception from it counts as
        // wrong, so the field is emptied too.
        errado = cartaoconvenioinvalido(numero, e);
    } catch (const std::exception&) {
        errado = true;
    }
    if (!errado)
        return QString();
    numero.clear();
    return QStringLiteral("Número do Cartão/Matrícula errado");
}

QString checacns(const QString& texto)
{
    if (texto.isEmpty())
        return QString();
    // Only the first character picks the rule, e.g. "898..." is checked as provisional; an empty
    // number passes.
    if (texto.startsWith(QLatin1Char('8')))
        return validacnsprovisorio(texto) ? QString() : QStringLiteral("CNS provisório inválido");
    return validacnsdefinitivo(texto) ? QString() : QStringLiteral("CNS definitivo inválido");
}

QString esquemaconvenio(const QString& cv_codigo)
{
    return db::scalar(DM().bdqhm(), QStringLiteral("select cv_calcdigito from cdconv where cv_codigo = :c"),
                      {{QStringLiteral("c"), cv_codigo}})
        .toString();
}

// Uses the same iniciais() that escrevepaciente stores in pc_iniciais, so the match is on stored
// initials and birth date alike.
int semelhantes(const QString& nome, const QDate& dtnas) { return semelhantesiniciais(iniciais(nome), dtnas); }

int semelhantesiniciais(const QString& iniciais, const QDate& dtnas)
{
    return db::scalar(DM().bdqhm(),
                      QStringLiteral("select count(*) from cdpac where pc_iniciais = :iniciais and pc_dtnas = :dtnas"),
                      {{QStringLiteral("iniciais"), iniciais}, {QStringLiteral("dtnas"), dtnas}})
        .toInt();
}
