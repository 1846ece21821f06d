// One user alone never has a guarded save of the imaging windows refused: the text editor and the
// template registry saved twice from one window and again after reopening, the capture's pictures
// stored twice, and web documents deleted as listed; over rows with CR LF, trailing blanks, empty
// texts or NULLs, and rows alike but for one column.
#include "foundation/janelas.h"
#include "imaging/editor.h"
#include "imaging/modeloslaudo.h"
#include "imaging/registro.h"
#include "imaging/regras/modelovideo.h"
#include "imaging/regras/publicacao.h"
#include "laudofixture.h"
#include "platform/richtext/richtext.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

using testing_support::child;

// A stored text as the suite's other programs may leave it; null: NULL.
struct FormaGuarda {
    // Label handed to SCOPED_TRACE, so a failure names the stored shape that was in play.
    const char* nome;
    // `texto` is bound to the plain-text columns and `binario` to the rich-text ones; in the NULL
    // shape both are default QVariants, and the struct comment gives that as NULL.
    QVariant texto, binario;
};

// Four shapes, always looped in this order. The NULL shape is therefore the last one left in the
// database, which the template deletion below relies on.
const FormaGuarda kFormasGuarda[] = {
    {"CR LF", QStringLiteral("L1\r\nL2"), QByteArray("{\\rtf1\\ansi\r\n linha 1\\par\r\n linha 2\\par\r\n}")},
    {"trailing blanks", QStringLiteral("TEXTO   "), QByteArray("{\\rtf1\\ansi texto\\par}   ")},
    {"empty", QStringLiteral(""), QByteArray("")},
    {"NULL", QVariant(), QVariant()},
};

// Each test starts from Base's setup, registers the imaging windows and then stores one exam.
// Windows are opened only inside the tests.
class GuardasImagem : public laudoteste::Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        registrajanelasimagem();
        gravaexame({1}, {1});
    }
    // The editor opened on a document key with the text stored under it, as the windows open it.
    std::unique_ptr<Tfrmeditor> abreeditor(const QString& chave)
    {
        sessao().chaveeditor = chave;
        auto w = std::make_unique<Tfrmeditor>();
        // With nothing stored under the key, the editor is shown empty and `lido` is never called.
        // An empty text (the empty and NULL shapes) is not loaded, but what was read is still
        // handed to the editor.
        if (const std::optional<Documentolido> d = ledocumentocomtexto(chave)) {
            if (!d->texto.isEmpty())
                w->carrega(d->texto);
            w->lido(d->lido);
        }
        w->show();
        // The caller's scope owns the window, so closing that scope destroys it; that is how the
        // tests reopen an editor.
        return w;
    }
    // Typing happens at the end of what is already there. The three saves therefore add " um", "
    // dois" and " tres" after the stored text.
    static void escreveguarda(QWidget& w, const QString& t)
    {
        auto* e = child<QTextEdit>(w, QStringLiteral("Editor"));
        e->moveCursor(QTextCursor::End);
        testing_support::typeText(e, t);
    }
    // Saves through the SaveButton action. A refusal would show up in user.messages, which every
    // test checks is empty.
    static void gravaguarda(QWidget& w) { child<QAction>(w, QStringLiteral("SaveButton"))->trigger(); }
};

}  // namespace

// For each shape, both the template key M001 and the report key are edited, saved twice from one
// window, then saved once more from a new window.
TEST_F(GuardasImagem, TheEditorSavesTwiceAndAfterReopeningOverAnyStoredText)
{
    const QString laudo = QStringLiteral("L") + laudoteste::kReq + laudoteste::kExm;
    for (const FormaGuarda& f : kFormasGuarda) {
        SCOPED_TRACE(f.nome);
        // Cleared per shape, so the final check covers only this shape's saves.
        user.messages.clear();
        // Template 001 and the exam's image row both get the shape's blob before either editor
        // opens.
        db::execute(DM().bdqhm(), QStringLiteral("update cdmodelovideo set md_texto = :x where md_codigo = '001'"),
                    {{QStringLiteral("x"), f.binario}});
        db::execute(DM().bdqhm(),
                    QStringLiteral("update cdimagemvideo set img_texto = :x where img_requisicao = :r and "
                                   "img_exame = :e"),
                    {{QStringLiteral("x"), f.binario},
                     {QStringLiteral("r"), laudoteste::kReq},
                     {QStringLiteral("e"), laudoteste::kExm}});
        // M001 edits template 001 and `laudo` edits the report. The result is read back from
        // whichever place the key stands for.
        for (const QString& chave : {QStringLiteral("M001"), laudo}) {
            SCOPED_TRACE(chave.toStdString());
            {
                // The block closes the first window before the second is opened on the same key.
                auto w = abreeditor(chave);
                escreveguarda(*w, QStringLiteral(" um"));
                gravaguarda(*w);
                escreveguarda(*w, QStringLiteral(" dois"));
                gravaguarda(*w);
            }
            {
                auto w = abreeditor(chave);
                escreveguarda(*w, QStringLiteral(" tres"));
                gravaguarda(*w);
            }
            // The report's text comes from textogravado(); the template's text comes from md_texto
            // of row 001.
            const QByteArray guardado =
                chave == laudo ? textogravado()
                               : testing_support::firstRow(
                                     DM().bdqhm(), QStringLiteral("select md_texto from cdmodelovideo where md_codigo = '001'"))
                                     .value(QStringLiteral("md_texto"))
                                     .toByteArray();
            // The three words must be contiguous. That shows the second save kept the first one's
            // words and the reopened editor loaded the saved text, not the original shape. Each
            // chunk starts with a space, so the words come out as "um dois tres".
            EXPECT_TRUE(richtext::toPlainText(guardado).contains(QStringLiteral("um dois tres")))
                << richtext::toPlainText(guardado).toStdString();
        }
        // Any message for this shape, such as a refused save, fails it.
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(GuardasImagem, ATemplateSavesTwiceAndAfterReopeningOverAnyStoredRow)
{
    for (const FormaGuarda& f : kFormasGuarda) {
        SCOPED_TRACE(f.nome);
        user.messages.clear();
        // Row 002 gets a name with trailing blanks, an exam code cut to four characters and the
        // shape's blob. For example, "TEXTO   " gives "TEXT", "L1\r\nL2" gives "L1\r\n", and NULL
        // stays NULL.
        db::execute(DM().bdqhm(),
                    QStringLiteral("update cdmodelovideo set md_nome = :n, md_exame = :e, md_texto = :x "
                                   "where md_codigo = '002'"),
                    {{QStringLiteral("n"), QStringLiteral("MODELO   ")},
                     {QStringLiteral("e"), f.texto.isNull() ? QVariant() : QVariant(f.texto.toString().left(4))},
                     {QStringLiteral("x"), f.binario}});
        // Loads record 002 by typing "2" and leaving the field, renames it and saves. Reading
        // "002" afterwards shows the typed "2" was padded to three digits and the window still
        // holds the record.
        auto salva = [&](QWidget& w, const QString& nome) {
            auto* codigo = child<QLineEdit>(w, QStringLiteral("ed_codigo"));
            codigo->setFocus();
            codigo->clear();
            testing_support::typeText(codigo, QStringLiteral("2"));
            // A FocusOut event sent straight to the field stands in for tabbing away, so the
            // field's exit runs without moving the real focus.
            QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(codigo, &sai);
            child<QLineEdit>(w, QStringLiteral("ed_nome"))->setText(nome);
            child<QPushButton>(w, QStringLiteral("btgravar"))->click();
            EXPECT_EQ(codigo->text(), QStringLiteral("002")) << "saved";
        };
        {
            // The second save in the same window must go through against the row the first save
            // just wrote.
            Tfrmcadmodelolaudovideo w;
            w.show();
            salva(w, QStringLiteral("PRIMEIRO"));
            salva(w, QStringLiteral("SEGUNDO"));
        }
        {
            // A fresh window reads row 002 anew before its single save.
            Tfrmcadmodelolaudovideo w;
            w.show();
            salva(w, QStringLiteral("TERCEIRO"));
        }
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        // The last save's name wins; `lemodelo` returns an optional, which is dereferenced here.
        EXPECT_EQ(lemodelo(QStringLiteral("002"))->nome, QStringLiteral("TERCEIRO"));
    }
    // Deleted from the registry that loaded it, its text NULL (the last shape).
    Tfrmcadmodelolaudovideo w;
    w.show();
    auto* codigo = child<QLineEdit>(w, QStringLiteral("ed_codigo"));
    codigo->setFocus();
    testing_support::typeText(codigo, QStringLiteral("2"));
    QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(codigo, &sai);
    // A single queued yes, for the deletion's confirmation question.
    user.answers = {true};
    child<QPushButton>(w, QStringLiteral("btexcluir"))->click();
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    // No template 002 remains after the deletion.
    EXPECT_FALSE(lemodelo(QStringLiteral("002")).has_value());
}

// The capture stores its pictures, then again from what it stored, then from a capture opened anew,
// over an image row whose list, user and hour were left NULL, empty or with trailing blanks.
TEST_F(GuardasImagem, TheCaptureStoresTwiceAndAfterReopeningOverAnyStoredRow)
{
    for (const FormaGuarda& f : kFormasGuarda) {
        SCOPED_TRACE(f.nome);
        // The first three characters of the shape's text, used for user, hour and physician alike.
        // For example, "TEXTO   " gives "TEX", "L1\r\nL2" gives "L1\r", and NULL stays NULL.
        const QVariant curto = f.texto.isNull() ? QVariant() : QVariant(f.texto.toString().left(3));
        // The same odd row is written through both connections, bdqhm and bdqhmimg.
        for (const QSqlDatabase& bd : {DM().bdqhm(), DM().bdqhmimg()})
            db::execute(bd,
                        QStringLiteral("update cdimagemvideo set img_laudo = :t, img_usuario = :u, img_hora = :u, "
                                       "img_medico = :u where img_requisicao = :r and img_exame = :e"),
                        {{QStringLiteral("t"), f.texto},
                         {QStringLiteral("u"), curto},
                         {QStringLiteral("r"), laudoteste::kReq},
                         {QStringLiteral("e"), laudoteste::kExm}});
        const ChaveImagem chave{laudoteste::kReq, laudoteste::kExm};
        // The first opening stores twice (vez 0 and 1) and the second stores once (vez 0). That
        // makes three stores, as in the editor test.
        for (int abertura = 0; abertura < 2; ++abertura) {
            // As the capture reads the row when it opens, and again after each store.
            std::optional<db::ComoLida> lido = leimagens(chave).lido;
            // Each store carries the read taken just before it, and the read is refreshed after
            // every store. A second store therefore never carries a read older than the first
            // store's write.
            for (int vez = 0; vez < 2 - abertura; ++vez) {
                GravacaoImagens g;
                g.chave = chave;
                g.mat = QStringLiteral("000003");
                g.data = QStringLiteral("12/03/2014");
                // "10:00" for the first store of an opening, then "10:01".
                g.hora = QStringLiteral("10:0%1").arg(vez);
                g.medico = QStringLiteral("0001");
                // The first store of each opening uses corlugar(2) and the second uses
                // corlugar(3). The reopened capture's only store has vez 0, so the picture stored
                // last is corlugar(2).
                g.imagens[0] = laudoteste::jpegcor(laudoteste::corlugar(vez + 2));
                g.laudo[0] = true;
                g.lido = lido;
                // Success is judged only by the returned message.
                EXPECT_EQ(gravaimagens(g, sessao().uscodigo), QString::fromUtf8(MSG_IMAGENS_GRAVADAS));
                lido = leimagens(chave).lido;
            }
        }
        // Picture 0 must be the one from the last store, not the one from the store before it.
        EXPECT_EQ(leimagens(chave).imagens[0], laudoteste::jpegcor(laudoteste::corlugar(2)));
    }
}

// Web documents of one exam alike but for their file, their notes with CR LF, trailing blanks, empty
// or NULL: each deleted from one listing.
TEST_F(GuardasImagem, EveryListedWebDocumentIsDeletedAsListed)
{
    // Four shapes times two files gives 8 rows, and each pair differs only in dc_arquivo. In the
    // NULL shape the sent flag and the user ("MED  ", with trailing blanks) are NULL too.
    for (const FormaGuarda& f : kFormasGuarda)
        for (const char* arquivo : {"A.PDF", "B.PDF"})
            db::execute(DM().bdqhm(),
                        QStringLiteral("insert into cddoctoweb (dc_requisicao, dc_tipo, dc_arquivo, dc_obs, dc_enviado, "
                                       "dc_exame, dc_usuario) values (:r, 'AN', :a, :o, :n, :e, :u)"),
                        {{QStringLiteral("r"), laudoteste::kReq},
                         {QStringLiteral("a"), QString::fromLatin1(arquivo)},
                         {QStringLiteral("o"), f.texto},
                         {QStringLiteral("n"), f.texto.isNull() ? QVariant() : QVariant(QStringLiteral("N"))},
                         {QStringLiteral("e"), laudoteste::kExm},
                         {QStringLiteral("u"), f.texto.isNull() ? QVariant() : QVariant(QStringLiteral("MED  "))}});
    const QList<QVariantMap> lista = documentosanexos(laudoteste::kReq, QStringLiteral("AN"));
    // All 8 rows must be listed, whatever their notes.
    ASSERT_EQ(lista.size(), 8);
    // Each deletion gets the map exactly as listed, and the listing is not re-read. Later
    // deletions therefore work from a listing taken before the earlier deletions.
    for (const QVariantMap& d : lista) {
        SCOPED_TRACE(d.value(QStringLiteral("dc_registro")).toInt());
        EXPECT_NO_THROW(excluidocumentoweb(d));
    }
    // After the loop, the listing for the exam is empty.
    EXPECT_TRUE(documentosanexos(laudoteste::kReq, QStringLiteral("AN")).isEmpty());
}
