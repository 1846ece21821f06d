/*
 * Writes the identification and signature blocks of a physicians' sheet into a TextoConta.
 * identificamedico prints the patient lines from a Pacienteconta, then the physician's lines from
 * his row, reading the specialty's name from cdespec through DM's bdqhm connection.
 * assinaturamedico follows it with the signature lines and ends the page.
 */
#include "accounts/regras/identificacaomedico.h"

#include "accounts/regras/textoconta.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"

namespace {

// Reads a column of the row by name as trimmed text; a column the row lacks gives an empty string.
QString idm_txt(const QVariantMap& r, const char* c) { return r.value(QString::fromLatin1(c)).toString().trimmed(); }

}  // namespace

void identificamedico(TextoConta& s, const Pacienteconta& p, const QVariantMap& medico)
{
    // When no insured person is named, the patient is printed as the insured.
    s.linha(QStringLiteral("01. Nome do Segurado: ") + (p.segurado.isEmpty() ? p.nome : p.segurado));
    s.linha(QStringLiteral("02. Nome do Paciente: ") + p.nome);
    s.linha(QStringLiteral("03. Endereco........: ") + p.endereco + QLatin1Char(' ') + p.bairro);
    s.linha(p.rotulomatricula + p.matricula);
    s.linha(QStringLiteral("05. Nome do Medico..: ") + idm_txt(medico, "rp_nome"));
    // The physician's row holds only the specialty's code in rp_espec, so its name is read from
    // the catalogue for each block.
    const QString especialidade =
        db::scalar(DM().bdqhm(), QStringLiteral("select esp_nome from cdespec where esp_codigo = :cd"),
                   {{QStringLiteral("cd"), idm_txt(medico, "rp_espec")}})
            .toString()
            .trimmed();
    s.linha(QStringLiteral("06. Especialidade...: ") + especialidade);
    s.linha(QStringLiteral("07. C.R.M...........: ") + idm_txt(medico, "rp_crm") +
            QStringLiteral("      08. CPF/CNPJ: ") + idm_txt(medico, "rp_cpf"));
    s.linha(QStringLiteral("09. Cidade..........: ") + idm_txt(medico, "rp_cidade"));
    s.linha(QStringLiteral("10. Endereco........: ") + idm_txt(medico, "rp_end"));
    s.escreve(QStringLiteral("11. Telefone........: ") + idm_txt(medico, "rp_fone"));
    s.condensado();
    s.fimlinha();
    s.linha();
    s.linha();
}

void assinaturamedico(TextoConta& s, const QString& local)
{
    s.linha(espacos(40) + QStringLiteral("___________________________________"));
    s.linha(espacos(40) + QStringLiteral("            Local e data"));
    s.linha();
    s.linha();
    s.linha(QStringLiteral("____________________________________"));
    s.linha(QStringLiteral("            ") + local + espacos(20) + QStringLiteral("Assinatura e carimbo do Medico"));
    // Five blank lines leave room to sign before the supervisor's line.
    for (int k = 0; k < 5; ++k)
        s.linha();
    s.linha(QStringLiteral("____________________________________"));
    // The last caption has no line end, so the page end follows it on the same line.
    s.escreve(QStringLiteral("Assinatura do Supervisor Medico"));
    s.fimpagina();
}
