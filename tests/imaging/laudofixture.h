#pragma once
// Shared set-up of the report tests: a fresh workspace on the demo databases and a stored video exam
// (requisition 000001, exam 0010 of patient 000003) with solid-colour pictures and a report text.
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "imaging/regras/editorlaudo.h"
#include "imaging/regras/imagemvideo.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPushButton>
#include <initializer_list>

namespace laudoteste {

inline QByteArray jpegcor(const QColor& cor, QSize tamanho = QSize(64, 48))
{
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG", 95);
    return b;
}

// A colour of its own for every place 1 to 20.
inline QColor corlugar(int n) { return QColor::fromHsv((n * 37) % 360, 255, 200 + (n % 3) * 20); }

inline const QString kReq = QStringLiteral("000001");
inline const QString kExm = QStringLiteral("0010");

class Base : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        sessao() = Sessao();
        sessao().uscodigo = QStringLiteral("MED");
        sessao().empcidade = QStringLiteral("Campinas");
        sessao().emprazao = QStringLiteral("CLINICA DEMO");
        sessao().datasis = text::dateText(QDate::currentDate());
    }
    void TearDown() override { TDM::destroi(); }

    // The user back on the desk `d` types `texto` over the field `nome` and leaves it with Tab.
    static void digita(QDialog& d, const char* nome, const QString& texto)
    {
        QApplication::setActiveWindow(&d);
        auto* e = testing_support::child<QLineEdit>(d, QString::fromLatin1(nome));
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        testing_support::typeText(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
    }
    static void clica(QDialog& d, const char* nome)
    {
        QApplication::setActiveWindow(&d);
        testing_support::child<QPushButton>(d, QString::fromLatin1(nome))->click();
    }

    // Stores the exam's record: the pictures of the places given (solid colours), the report list and
    // the reporting physician.
    void gravaexame(std::initializer_list<int> guardadas, std::initializer_list<int> listadas,
                    const QString& medico = QStringLiteral("0001"), const QString& data = QStringLiteral("12/03/2014"),
                    const QString& hora = QStringLiteral("09:40"))
    {
        GravacaoImagens g;
        g.chave = {kReq, kExm};
        g.mat = QStringLiteral("000003");
        g.data = data;
        g.hora = hora;
        g.medico = medico;
        for (int n : guardadas)
            g.imagens[n - 1] = jpegcor(corlugar(n));
        for (int n : listadas)
            g.laudo[n - 1] = true;
        ASSERT_EQ(gravaimagens(g, sessao().uscodigo), QString::fromUtf8(MSG_IMAGENS_GRAVADAS));
    }
    void gravatexto(const QByteArray& rtf)
    {
        ASSERT_EQ(gravadocumento(QStringLiteral("L") + kReq + kExm, rtf), QString());
    }
    // While `recusa` holds, the main database refuses to commit a transaction that wrote a record row,
    // as a commit failing at its very end would (a full disk, a lost server).
    static void recusaconfirmacao(bool recusa)
    {
        db::execute(DM().bdqhm(), QStringLiteral("create or alter exception e_recusa_imagem 'commit recusado'"));
        db::execute(DM().bdqhm(),
                    QStringLiteral("create or alter trigger t_marca_imagem for cdimagemvideo after insert or update "
                                   "or delete as declare variable x integer; begin "
                                   "x = rdb$set_context('USER_TRANSACTION', 'imagem', '1'); end"));
        db::execute(DM().bdqhm(), QStringLiteral("create or alter trigger t_recusa_imagem ") +
                                      (recusa ? QStringLiteral("active") : QStringLiteral("inactive")) +
                                      QStringLiteral(" on transaction commit as begin "
                                                     "if (rdb$get_context('USER_TRANSACTION', 'imagem') is not null) "
                                                     "then exception e_recusa_imagem; end"));
    }
    QByteArray textogravado()
    {
        return testing_support::firstRow(DM().bdqhm(),
                                         QStringLiteral("select img_texto from cdimagemvideo where img_requisicao = "
                                                        ":r and img_exame = :e"),
                                         {{QStringLiteral("r"), kReq}, {QStringLiteral("e"), kExm}})
            .value(QStringLiteral("img_texto"))
            .toByteArray();
    }

    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
};

}  // namespace laudoteste
