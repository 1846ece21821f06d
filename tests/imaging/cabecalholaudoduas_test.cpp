// The video report's header read at two desks: the second desk's write over a header the first
// changed meanwhile writes nothing and says so.
#include "imaging/regras/laudovideo.h"
#include "imaging/regras/modelovideo.h"
#include "laudofixture.h"

#include <functional>

namespace cabecalho_duas {

// Builds on laudoteste::Base, which supplies the demo databases, the DM() connections and the kReq
// and kExm keys used by every case here.
class CabecalhoLaudoDuas : public laudoteste::Base {
protected:
    // Deletes any header row of the requisition and exam, then inserts one with doctor 0001 and
    // hour 08:00, so every read starts from the same known row whatever an earlier case wrote.
    void novocabecalho()
    {
        db::execute(DM().bdqhm(),
                    QStringLiteral("delete from cdimagemvideo where img_requisicao = :r and img_exame = :e"),
                    {{QStringLiteral("r"), laudoteste::kReq}, {QStringLiteral("e"), laudoteste::kExm}});
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdimagemvideo (img_mat, img_exame, img_requisicao, img_medico, "
                                   "img_usuario, img_hora, img_texto) values ('000003', :e, :r, '0001', 'MED', "
                                   "'08:00', :t)"),
                    {{QStringLiteral("r"), laudoteste::kReq},
                     {QStringLiteral("e"), laudoteste::kExm},
                     {QStringLiteral("t"), QByteArray("{\\rtf1\\ansi lido\\par}")}});
    }
    // Builds an edit as a desk would send it; `lido` carries the header read at that desk, and a
    // write whose read is older than the row's current state is refused, as the cases below show.
    static EdicaoLaudo edicao(const CabecalhoLaudo& c, const QString& medico, const QString& hora)
    {
        EdicaoLaudo e;
        e.requisicao = laudoteste::kReq;
        e.exame = laudoteste::kExm;
        e.mat = QStringLiteral("000003");
        e.medico = medico;
        e.usuario = QStringLiteral("MED");
        e.hora = hora;
        e.datalaudo = QDate(2014, 3, 12);
        e.hoje = QDate(2014, 3, 13);
        e.existe = true;
        e.lido = c.cabecalho;
        return e;
    }
};

// Both reads are taken before either write, so they hold the same view of the row; whichever desk
// writes second holds a stale read.
TEST_F(CabecalhoLaudoDuas, AStaleHeaderIsNotWritten)
{
    novocabecalho();
    const std::optional<CabecalhoLaudo> aqui = lecabecalholaudo(laudoteste::kReq, laudoteste::kExm);
    const std::optional<CabecalhoLaudo> ali = lecabecalholaudo(laudoteste::kReq, laudoteste::kExm);
    ASSERT_TRUE(aqui && ali);
    // An empty string means the write succeeded; this desk writes doctor 0002 at 10:00.
    EXPECT_EQ(gravacabecalholaudo(edicao(*ali, QStringLiteral("0002"), QStringLiteral("10:00"))), QString());
    // The other desk still holds the first read, so its write is refused with MSG_LAUDO_ALTERADO
    // and leaves doctor 0002 and hour 10:00 in place.
    EXPECT_EQ(gravacabecalholaudo(edicao(*aqui, QStringLiteral("0003"), QStringLiteral("10:05"))),
              QString::fromUtf8(MSG_LAUDO_ALTERADO));
    const std::optional<CabecalhoLaudo> agora = lecabecalholaudo(laudoteste::kReq, laudoteste::kExm);
    ASSERT_TRUE(agora);
    EXPECT_EQ(agora->medico.trimmed(), QStringLiteral("0002"));
    EXPECT_EQ(agora->cabecalho.valor(QStringLiteral("img_hora")).toString().trimmed(), QStringLiteral("10:00"));
    // The desk that wrote goes on from a fresh read.
    EXPECT_EQ(gravacabecalholaudo(edicao(*agora, QStringLiteral("0004"), QStringLiteral("10:10"))), QString());
}

// One desk reads the exam line, another records or publishes the report, then the first deletes it:
// refused, the report and its marks kept; a fresh read deletes it.
TEST_F(CabecalhoLaudoDuas, AStaleDeletionDeletesNothing)
{
    // Returns the exam's line of the requisition, or a default LinhaLaudo when there is none; the
    // assertion on `exame` below catches that case.
    const auto linhadoexame = [] {
        for (const LinhaLaudo& l : linhaslaudo(laudoteste::kReq))
            if (l.exame == laudoteste::kExm)
                return l;
        return LinhaLaudo();
    };
    // Two ways the other desk changes the line: recording the report through gravalaudo, or
    // setting mex_faltamaterial to 'S' directly in the table.
    const struct {
        const char* nome;
        std::function<void()> ali;
    } casos[] = {
        {"gravado",
         [] {
             GravacaoLaudo g;
             g.requisicao = laudoteste::kReq;
             g.exame = laudoteste::kExm;
             g.medico = QStringLiteral("0002");
             g.usuario = QStringLiteral("MED");
             g.hora = QStringLiteral("10:00");
             g.datalaudo = QDate(2014, 3, 12);
             g.realizado = true;
             ASSERT_EQ(gravalaudo(g), QString());
         }},
        {"publicado",
         [] {
             db::execute(DM().bdqhm(),
                         QStringLiteral("update cdmvmex set mex_faltamaterial = 'S' where mex_requisicao = :r and "
                                        "mex_exame = :e"),
                         {{QStringLiteral("r"), laudoteste::kReq}, {QStringLiteral("e"), laudoteste::kExm}});
         }},
    };
    // The desk's deletion and the deletion window's.
    const std::function<QString(const MarcasExame&)> apagas[] = {
        [](const MarcasExame& l) { return apagalaudo(laudoteste::kReq, laudoteste::kExm, QStringLiteral("aud"), l); },
        [](const MarcasExame& l) {
            // Both deletion calls take the same MarcasExame, built from the line's registro and
            // its read marker, so each one is tested against both kinds of change.
            return excluilaudo(laudoteste::kReq, laudoteste::kExm, QStringLiteral("PACIENTE"), l);
        }};
    for (const auto& apaga : apagas)
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            novocabecalho();
            // Resets the line to realized, not published and reported by doctor 0001, so each pass
            // starts alike after the previous pass deleted the report.
            db::execute(DM().bdqhm(),
                        QStringLiteral("update cdmvmex set mex_faltamaterial = 'N', mex_realizado = 'S', "
                                       "mex_medicolaudo = '0001' where mex_requisicao = :r and mex_exame = :e"),
                        {{QStringLiteral("r"), laudoteste::kReq}, {QStringLiteral("e"), laudoteste::kExm}});
            // Read before the other desk acts, so these marks are stale once c.ali() has run.
            const LinhaLaudo aqui = linhadoexame();
            ASSERT_EQ(aqui.exame, laudoteste::kExm);
            c.ali();
            // Read after the change; these are the values the refused deletion must leave
            // untouched and the marks the later deletion may use.
            const LinhaLaudo depois = linhadoexame();
            // The stale marks are refused with MSG_LAUDO_ALTERADO; the checks that follow show the
            // header, the realized flag, the web flag and the reporting doctor are all kept.
            EXPECT_EQ(apaga({{aqui.registro, aqui.lido}}), QString::fromUtf8(MSG_LAUDO_ALTERADO));
            EXPECT_TRUE(lecabecalholaudo(laudoteste::kReq, laudoteste::kExm).has_value());
            EXPECT_EQ(linhadoexame().realizado, depois.realizado);
            EXPECT_EQ(linhadoexame().web, depois.web);
            EXPECT_EQ(linhadoexame().medicolaudo, depois.medicolaudo);
            // With marks from the fresh read the deletion succeeds, and the header row is gone
            // afterwards.
            EXPECT_EQ(apaga({{depois.registro, depois.lido}}), QString());
            EXPECT_FALSE(lecabecalholaudo(laudoteste::kReq, laudoteste::kExm).has_value());
        }
}

// A template read at two desks: the second desk's edit or deletion over a template the first changed
// meanwhile writes nothing.
TEST_F(CabecalhoLaudoDuas, AStaleTemplateIsNotWrittenNorDeleted)
{
    Modelovideo novo;
    novo.nome = QStringLiteral("MODELO LIDO");
    ASSERT_EQ(gravamodelo(novo), QString());
    // The code is read from `novo` after gravamodelo, so the first write of a template fills it
    // in.
    const QString codigo = novo.codigo;

    // Both copies are read before either write, so they hold the same marker.
    Modelovideo aqui = *lemodelo(codigo);
    Modelovideo ali = *lemodelo(codigo);
    ali.nome = QStringLiteral("SALVO ALI");
    EXPECT_EQ(gravamodelo(ali), QString());
    aqui.nome = QStringLiteral("COPIA VELHA");
    aqui.exame = QStringLiteral("0010");
    // The stale copy is refused as a whole: neither its name nor its exam 0010 reaches the row,
    // which keeps an empty exam.
    EXPECT_EQ(gravamodelo(aqui), QString::fromUtf8(MSG_MODELO_ALTERADO));
    EXPECT_EQ(lemodelo(codigo)->nome.trimmed(), QStringLiteral("SALVO ALI"));
    EXPECT_EQ(lemodelo(codigo)->exame.trimmed(), QString());

    // Deleted at one desk after the other wrote its text: refused, the text kept.
    const Modelovideo antes = *lemodelo(codigo);
    // Writing the text under "M" plus the code changes the template, so the marker held in `antes`
    // becomes stale.
    ASSERT_EQ(gravadocumento(QStringLiteral("M") + codigo, "{\\rtf1\\ansi texto novo\\par}"), QString());
    EXPECT_FALSE(excluimodelo(codigo, antes.lido));
    ASSERT_TRUE(lemodelo(codigo).has_value());
    EXPECT_TRUE(lemodelo(codigo)->texto.contains("texto novo"));
    // With the marker from a fresh read the deletion succeeds and the template can no longer be
    // read.
    EXPECT_TRUE(excluimodelo(codigo, lemodelo(codigo)->lido));
    EXPECT_FALSE(lemodelo(codigo).has_value());
}

// Two captures of one exam read the image row, one stores, then the other: refused, the first's
// pictures kept; alike when neither found a row.
TEST_F(CabecalhoLaudoDuas, AStaleCaptureDoesNotOverwriteTheImages)
{
    // Builds a store holding one image at place `lugar` (array index lugar - 1), marked for the
    // report; when the read found no row it passes a default ComoLida, so two desks that found
    // nothing carry the same marker.
    const auto captura = [](const ImagensGravadas& lidas, int lugar, const QString& hora) {
        GravacaoImagens g;
        g.chave = {laudoteste::kReq, laudoteste::kExm};
        g.mat = QStringLiteral("000003");
        g.data = QStringLiteral("12/03/2014");
        g.hora = hora;
        g.medico = QStringLiteral("0001");
        g.imagens[lugar - 1] = laudoteste::jpegcor(laudoteste::corlugar(lugar));
        g.laudo[lugar - 1] = true;
        g.lido = lidas.existe ? lidas.lido : db::ComoLida();
        return g;
    };
    const struct {
        const char* nome;
        bool existe;
    } casos[] = {{"com imagens", true}, {"sem imagens", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The image row is cleared in both databases, since the capture store keeps a row in each
        // of them.
        for (const QSqlDatabase& bd : {DM().bdqhm(), DM().bdqhmimg()})
            db::execute(bd, QStringLiteral("delete from cdimagemvideo where img_requisicao = :r and img_exame = :e"),
                        {{QStringLiteral("r"), laudoteste::kReq}, {QStringLiteral("e"), laudoteste::kExm}});
        // Only the "com imagens" case stores a row first, so the other case runs the race over a
        // row that does not yet exist.
        if (c.existe)
            gravaexame({1}, {1});
        const ImagensGravadas aqui = leimagens({laudoteste::kReq, laudoteste::kExm});
        const ImagensGravadas ali = leimagens({laudoteste::kReq, laudoteste::kExm});
        ASSERT_EQ(aqui.existe, c.existe);
        // The first desk stores place 2 and gets MSG_IMAGENS_GRAVADAS back.
        ASSERT_EQ(gravaimagens(captura(ali, 2, QStringLiteral("10:00")), QStringLiteral("ADM")),
                  QString::fromUtf8(MSG_IMAGENS_GRAVADAS));
        // The second desk's read is stale; any message other than MSG_IMAGENS_GRAVADAS counts as
        // refused.
        EXPECT_NE(gravaimagens(captura(aqui, 3, QStringLiteral("10:05")), QStringLiteral("MED")),
                  QString::fromUtf8(MSG_IMAGENS_GRAVADAS));
        const ImagensGravadas agora = leimagens({laudoteste::kReq, laudoteste::kExm});
        // Place 2 from the first store is kept, and place 3 from the refused store was never
        // written.
        EXPECT_FALSE(agora.imagens[1].isEmpty());
        EXPECT_TRUE(agora.imagens[2].isEmpty());
        // The capture that stored goes on from a fresh read.
        EXPECT_EQ(gravaimagens(captura(agora, 4, QStringLiteral("10:10")), QStringLiteral("ADM")),
                  QString::fromUtf8(MSG_IMAGENS_GRAVADAS));
    }
}

}  // namespace cabecalho_duas
