// A physician's note of a day read by two workstations: the one that saves or deletes second, from
// what it read before the other's save, writes nothing and is told; the other's note stays.
#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "patients/documentos/regras/documentos.h"
#include "support/databases.h"

#include <gtest/gtest.h>

namespace {

// Whether the day already has a stored note when both workstations read it, so the stale read is
// tried both against a text and against an absence.
enum class Antes { SemNota, ComNota };
enum class Escrita { Grava, Exclui };

// One row of the case table: nome labels the failures through SCOPED_TRACE, and the other two
// fields choose the starting state and the stale workstation's action.
struct CasoNota {
    const char* nome;
    Antes antes;
    Escrita escrita;
};

}  // namespace

TEST(AnotacaoDuasEstacoes, AStaleNoteIsNotWritten)
{
    testing_support::TestWorkspace ws;
    TDM::cria(ws.dir());
    const QSqlDatabase bd = DM().bdqhm();
    const QString medico = QStringLiteral("0001");
    const CasoNota casos[] = {
        {"read with a text, saved", Antes::ComNota, Escrita::Grava},
        {"read with a text, deleted", Antes::ComNota, Escrita::Exclui},
        {"read as absent, saved", Antes::SemNota, Escrita::Grava},
        {"read as absent, deleted", Antes::SemNota, Escrita::Exclui},
    };
    // Each case gets its own day, so no case sees the notes left by an earlier one: ++dia gives 2
    // May 2031 for the first case and 5 May for the fourth.
    int dia = 0;
    for (const CasoNota& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QDate data = QDate(2031, 5, 1).addDays(++dia);
        if (caso.antes == Antes::ComNota)
            documentos::gravaanotacao(bd, data, medico, QStringLiteral("NOTA LIDA"));
        // The read of this workstation: the day, the physician and the note's text, or an empty
        // optional when the day has none.
        const documentos::AnotacaoLida aqui{data, medico, documentos::anotacao(bd, data, medico)};
        // A copy of the same read, so both workstations start from one identical state.
        const documentos::AnotacaoLida ali = aqui;
        // The other workstation saves first with its read, which still matches the row, so this
        // save goes through and changes what aqui saw.
        documentos::gravaanotacao(bd, data, medico, QStringLiteral("SALVA ALI"), ali);
        // The stale save or delete must throw LinhaAlterada; reaching ADD_FAILURE means it wrote
        // over the other workstation's note.
        try {
            if (caso.escrita == Escrita::Grava)
                documentos::gravaanotacao(bd, data, medico, QStringLiteral("COPIA VELHA"), aqui);
            else
                documentos::excluianotacao(bd, data, medico, aqui);
            ADD_FAILURE() << "wrote over the other workstation's note";
        } catch (const LinhaAlterada& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(documentos::MSG_ANOTACAO_ALTERADA));
        }
        // After the refusal the stored note is still the other workstation's text.
        EXPECT_EQ(documentos::anotacao(bd, data, medico), std::optional<QString>(QStringLiteral("SALVA ALI")));
        // Read again, it is written and deleted.
        const documentos::AnotacaoLida de_novo{data, medico, documentos::anotacao(bd, data, medico)};
        // A fresh read matches the stored row, so this save is accepted.
        EXPECT_NO_THROW(documentos::gravaanotacao(bd, data, medico, QStringLiteral("NOVA"), de_novo));
        EXPECT_EQ(documentos::anotacao(bd, data, medico), std::optional<QString>(QStringLiteral("NOVA")));
        // The read is built inline right before the delete, so it carries the note "NOVA" just
        // saved and the delete is accepted.
        EXPECT_NO_THROW(
            documentos::excluianotacao(bd, data, medico,
                                       documentos::AnotacaoLida{data, medico, documentos::anotacao(bd, data, medico)}));
        EXPECT_FALSE(documentos::anotacao(bd, data, medico).has_value());
    }
    TDM::destroi();
}
