#pragma once
// The occupational-health tests: a fresh copy of the demo data, the windows registered as the program
// registers them, and the evolution editor reached from the desk as physician 0002 reaches it.
#include "attendance/atendpac.h"
#include "attendance/comum.h"
#include "attendance/registro.h"
#include "consultation/aso/registroaso.h"
#include "consultation/editacons3.h"
#include "consultation/registro.h"
#include "foundation/janelas.h"
#include "platform/print/preview.h"
#include "support/databases.h"
#include "support/pdf.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QTableWidget>
#include <functional>

namespace aso_teste {

using testing_support::child;

template <typename T>
T* ctl(QObject& janela, const char* nome)
{
    return child<T>(janela, QString::fromLatin1(nome));
}

class AsoBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelasatendimento();
        registrajanelasconsulta();
        registrajanelasaso();
        atendimento_teste::entracomomedico();
        sessao().usadm = QStringLiteral("N");
    }
    void TearDown() override { TDM::destroi(); }

    // Physician 0002, who works with the evolution editor, attends visit 9 (patient 000004) from his
    // desk; `passo` drives the editor while it is open.
    void atende(const std::function<void(Tfrmeditaconsulta3&)>& passo)
    {
        Sessao& s = sessao();
        s.uscodigo = QStringLiteral("ADM");
        s.usresp = QStringLiteral("0002");
        Tfrmatendpaciente3 d;
        d.show();
        ASSERT_EQ(d.editormedico, QStringLiteral("3"));
        bool aberto = false;
        user.onDialog[QStringLiteral("frmeditaconsulta3")] = [&](QDialog& j) {
            aberto = true;
            passo(static_cast<Tfrmeditaconsulta3&>(j));
            return int(QDialog::Rejected);
        };
        auto* lista = ctl<QTableWidget>(d, "pesq_cons");
        int linha = -1;
        for (int i = 0; i < lista->rowCount(); ++i)
            if (d.linhaespera(i).value(QStringLiteral("hp_registro")).toInt() == 9)
                linha = i;
        ASSERT_GE(linha, 0);
        lista->setCurrentCell(linha, 1);
        ctl<QPushButton>(d, "btatender")->click();
        ASSERT_TRUE(aberto) << user.messages.join(QLatin1Char('|')).toStdString();
    }

    // The next preview is saved as a PDF file, whose text comes back.
    QString previaem(const QString& nome)
    {
        const QString arquivo = ws.path(nome);
        user.onDialog[QStringLiteral("printPreview")] = [arquivo](QDialog& d) {
            child<print::PreviewWidget>(d, QStringLiteral("previewWidget"))->savePdf(arquivo);
            return int(QDialog::Accepted);
        };
        return arquivo;
    }

    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
};

// The whole text of a PDF's first page.
inline QString textopdf(const QString& arquivo) { return pdftest::Pdf(arquivo).text(0); }

// The words of a text that are exactly `palavra`.
inline int conta(const QString& texto, const QString& palavra)
{
    int n = 0;
    for (const QString& p : texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        n += p == palavra;
    return n;
}

}  // namespace aso_teste
