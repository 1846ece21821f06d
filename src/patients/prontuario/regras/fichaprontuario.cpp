/*
 * Loads a stay or a patient into a FichaProntuario for the printed record sheets, and computes an
 * age in whole years. Both loaders query by a zero-filled code, keep the first row and copy the
 * shared columns through one helper, as text or as dd/MM/yyyy dates with no-date values left
 * blank. The patient loader then empties every stay-only field.
 */
#include "patients/prontuario/regras/fichaprontuario.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"

#include <QVariantMap>

namespace {

QString prtTexto(const QVariantMap& r, const char* coluna) { return r.value(QString::fromLatin1(coluna)).toString(); }

QDate prtData(const QVariantMap& r, const char* coluna)
{
    const QDate d = r.value(QString::fromLatin1(coluna)).toDate();
    // The stored date QDate(1899, 12, 30) counts as no date, the same as a null or invalid one, so
    // it reads back as a null date and prints blank.
    return d.isValid() && d != QDate(1899, 12, 30) ? d : QDate();
}

QString prtDataTexto(const QVariantMap& r, const char* coluna)
{
    const QDate d = prtData(r, coluna);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The columns that a stay and a patient share.
void prtComuns(const QVariantMap& r, FichaProntuario& f)
{
    f.nome = prtTexto(r, "pc_nome");
    f.matconv = prtTexto(r, "pc_matconv");
    f.plconv = prtTexto(r, "pc_plconv");
    f.convenio = prtTexto(r, "cv_nome");
    f.medico = prtTexto(r, "rp_nome");
    f.endereco = prtTexto(r, "pc_end");
    f.bairro = prtTexto(r, "pc_bairro");
    f.cidade = prtTexto(r, "pc_cidade");
    f.uf = prtTexto(r, "pc_uf");
    f.cep = prtTexto(r, "pc_cep");
    f.natural = prtTexto(r, "pc_nat");
    f.nascimento = prtData(r, "pc_dtnas");
    f.dtnas = prtDataTexto(r, "pc_dtnas");
    f.responsavel = prtTexto(r, "pc_resp");
    f.fone = prtTexto(r, "pc_fone");
    f.pai = prtTexto(r, "pc_pai");
    f.mae = prtTexto(r, "pc_mae");
    f.escolaridade = prtTexto(r, "pc_escola");
    f.profissao = prtTexto(r, "pc_prof");
    f.ecivil = prtTexto(r, "pc_ecivil");
    f.identidade = prtTexto(r, "pc_ident");
    f.cpf = prtTexto(r, "pc_cpf");
    f.complemento.clear();
}

}  // namespace

bool carregaestadia(const QString& numero, FichaProntuario& f)
{
    // The padded form is both the query key and what codigo keeps, so the sheets show the number
    // as stored rather than as typed.
    const QString codigo = zerosesquerda(numero.trimmed(), 7);
    const QList<QVariantMap> l =
        db::rows(DM().bdqhm(),
                 QStringLiteral("select * from cdprt left join cdconv on pc_conv = cv_codigo "
                                "left join cdproced on pc_proced = pd_codigo "
                                "left join cdresp on pc_medico = rp_codigo where pc_pront = :pront"),
                 {{QStringLiteral("pront"), codigo}});
    if (l.isEmpty())
        return false;
    // Only the first row is read; any further matches are ignored.
    const QVariantMap& r = l.first();
    f.codigo = codigo;
    prtComuns(r, f);
    f.dtadm = prtDataTexto(r, "pc_dtadm");
    f.hradm = prtTexto(r, "pc_hradm");
    f.leito = prtTexto(r, "pc_leito");
    f.usuario = prtTexto(r, "pc_usuario");
    f.validade = prtDataTexto(r, "pc_dtvalidconv");
    f.procedimento = prtTexto(r, "pd_nome");
    f.estadia = true;
    f.pc_mat = prtTexto(r, "pc_mat");
    f.pc_segurad = prtTexto(r, "pc_segurad");
    f.pc_nome = f.nome;
    f.pd_nome = f.procedimento;
    return true;
}

bool carregapaciente(const QString& codigo, FichaProntuario& f)
{
    const QString mat = zerosesquerda(codigo.trimmed(), 6);
    const QList<QVariantMap> l =
        db::rows(DM().bdqhm(),
                 QStringLiteral("select * from cdpac left join cdconv on pc_conv = cv_codigo "
                                "left join cdresp on pc_medico = rp_codigo where pc_mat = :mat"),
                 {{QStringLiteral("mat"), mat}});
    if (l.isEmpty())
        return false;
    f.codigo = mat;
    prtComuns(l.first(), f);
    // prtComuns fills only the shared columns, so each stay-only field is cleared here. Without
    // this, a FichaProntuario reused after carregaestadia would still print that stay's admission,
    // bed and procedure.
    f.dtadm.clear();
    f.hradm.clear();
    f.leito.clear();
    f.usuario.clear();
    f.validade.clear();
    f.procedimento.clear();
    f.estadia = false;
    f.pc_mat.clear();
    f.pc_segurad.clear();
    f.pc_nome.clear();
    f.pd_nome.clear();
    return true;
}

int idadeanos(const QDate& nascimento, const QDate& hoje)
{
    // Also -1 when hoje is before the birth date, so a negative result only ever means no age.
    if (!nascimento.isValid() || !hoje.isValid() || hoje < nascimento)
        return -1;
    int anos = hoje.year() - nascimento.year();
    // One year is taken back while this year's birthday is still ahead. Someone born on 15 August
    // is 44 - 1 = 43 on 10 August of the year they turn 44. Someone born on 29 February has not
    // reached the birthday on 28 February of a later year, but has reached it on 1 March.
    if (hoje.month() < nascimento.month() || (hoje.month() == nascimento.month() && hoje.day() < nascimento.day()))
        --anos;
    return anos;
}
