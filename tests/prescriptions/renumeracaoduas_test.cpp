// Template codes renumbered from a list read before another workstation changed, added or removed a
// template: nothing is renumbered and the user is told; read again, the renumbering goes through.
#include "comum.h"
#include "foundation/regras/alterada.h"
#include "prescriptions/regras/receitas.h"

#include <functional>

namespace renumeracao_duas {

using receita_teste::Base;

// Adds a reader of template codes to Base.
class RenumeracaoDuas : public Base {
protected:
    // Returns rc_codigo of the cdreceita rows matching a where fragment. The fragment is pasted
    // into the SQL as it stands. Ordering is by string, so '12' comes before '7', which is why the
    // expected lists read "12,7".
    static QStringList codigos(const QString& onde)
    {
        db::Query q(DM().bdqhm(), QStringLiteral("select rc_codigo from cdreceita where ") + onde +
                                      QStringLiteral(" order by rc_codigo"));
        q.exec();
        QStringList r;
        while (q.next())
            r << q.str(QStringLiteral("rc_codigo"));
        return r;
    }
};

// One change made by another workstation between reading the codes and rewriting them, with the
// codes expected to remain afterwards.
struct Outra {
    const char* nome;
    std::function<void()> faz;
    const char* restam;  // the templates named "RENUM ..." afterwards, by code
};

TEST_F(RenumeracaoDuas, CodesReadBeforeAnotherWorkstationsChangeAreNotRenumbered)
{
    // Each expected list keeps the other workstation's change and the original unpadded codes. The
    // last case is itself a completed renumbering, so its codes are already zero-filled.
    const Outra outras[] = {
        {"nome trocado",
         [] { grava(QStringLiteral("update cdreceita set rc_nome = 'RENUM OUTRO' where rc_codigo = '12'"), {}); },
         "12,7"},
        {"texto trocado",
         [] { grava(QStringLiteral("update cdreceita set rc_texto = 'NOVO' where rc_codigo = '7'"), {}); }, "12,7"},
        {"modelo incluido",
         [] { grava(QStringLiteral("insert into cdreceita (rc_codigo, rc_nome) values ('9', 'RENUM NOVE')"), {}); },
         "12,7,9"},
        {"modelo excluido", [] { grava(QStringLiteral("delete from cdreceita where rc_codigo = '7'"), {}); }, "12"},
        {"renumerado ali", [] { receita::reescrevecodigos(QString(), receita::lecodigos(QString())); }, "0007,0012"},
    };
    for (const Outra& o : outras) {
        SCOPED_TRACE(o.nome);
        // Each case starts again from two templates with unpadded codes, '12' and '7'.
        grava(QStringLiteral("delete from cdreceita where rc_nome starting with 'RENUM '"), {});
        grava(QStringLiteral("insert into cdreceita (rc_codigo, rc_nome, rc_texto) values ('12', 'RENUM DOZE', 'A')"),
              {});
        grava(QStringLiteral("insert into cdreceita (rc_codigo, rc_nome, rc_texto) values ('7', 'RENUM SETE', 'B')"),
              {});
        // The codes are read before the change, so this list is stale when it is rewritten below.
        const QList<receita::CodigoLido> aqui = receita::lecodigos(QString());
        o.faz();
        // Rewriting from the stale list must throw LinhaAlterada. Returning normally means the
        // other workstation's work was overwritten.
        try {
            receita::reescrevecodigos(QString(), aqui);
            ADD_FAILURE() << "renumbered over the other workstation's templates";
        } catch (const LinhaAlterada& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(receita::MSG_MODELO_RECEITA_ALTERADO));
        }
        EXPECT_EQ(codigos(QStringLiteral("rc_nome starting with 'RENUM '")).join(u','), QString::fromLatin1(o.restam));
        // Read again, every code is zero-filled.
        EXPECT_NO_THROW(receita::reescrevecodigos(QString(), receita::lecodigos(QString())));
        // Runs only after a fresh read and rewrite, so any code that is not four characters long
        // was left out of the renumbering.
        for (const QString& c : codigos(QStringLiteral("rc_nome starting with 'RENUM '")))
            EXPECT_EQ(c.size(), 4) << c.toStdString();
    }
}

}  // namespace renumeracao_duas
