// The rules of the twenty places of the captured images window: opening, ticks, clicks, inversions,
// removal with its shift, and the removal of the places left out of the exam before a store.
#include "imaging/regras/imagenscapturadas.h"

#include <gtest/gtest.h>
#include <functional>
#include <initializer_list>

namespace {

// Places holding an image of their own number ("1", "2", ...).
LugaresImagem com(std::initializer_list<int> guardadas)
{
    // Starts from empty places; only the listed ones get an image, whose bytes are its own number.
    // For example com({2, 9}) leaves places 1 and 3 to 8 empty.
    LugaresImagem l;
    // The list counts places from 1 and imagens from 0, so every n must lie within the array.
    for (int n : guardadas)
        l.imagens[n - 1] = QByteArray::number(n);
    return l;
}

// The state of places 1 to `ate`: image number, then "e" for the exam tick and mark, "l" for the
// report tick and mark, in capitals where only the tick is set.
QString estado(const LugaresImagem& l, int ate)
{
    QStringList s;
    for (int i = 0; i < ate; ++i) {
        QString p = l.imagens[i].isEmpty() ? QStringLiteral("-") : QString::fromLatin1(l.imagens[i]);
        // Adds a lower-case letter when tick and mark are both set, an upper-case one for the tick
        // alone, '*' for the mark alone, and nothing otherwise. An exam tick and mark with only a
        // report mark gives "1e*".
        auto marca = [&](bool tick, bool mark, QChar c) {
            if (tick && mark)
                p += c;
            else if (tick)
                p += c.toUpper();
            else if (mark)
                p += QLatin1Char('*');
        };
        // Exam before report, so a place with everything set reads "1el".
        marca(l.tickexame[i], l.marcaexame[i], QLatin1Char('e'));
        marca(l.ticklaudo[i], l.marcalaudo[i], QLatin1Char('l'));
        s << p;
    }
    return s.join(QLatin1Char(' '));
}

// Each case builds its places through acao, then checks the text of places 1 to ate and the two
// counts qtdexame() and qtdlaudo().
struct Caso {
    const char* nome;
    std::function<LugaresImagem()> acao;
    int ate;
    const char* esperado;
    int qtdexame, qtdlaudo;
};

TEST(LugaresImagem, Casos)
{
    const Caso casos[] = {
        {"cinco quadros novos, sem ficar marcadas",
         [] {
             auto l = com({1, 2, 3, 4, 5});
             // With no marks loaded, abre(false) leaves every place unticked.
             l.abre(false);
             return l;
         },
         6, "1 2 3 4 5 -", 0, 0},
        {"cinco quadros novos, ficar marcadas",
         [] {
             auto l = com({1, 2, 3, 4, 5});
             // abre(true) ticks and marks both columns of each stored image, but not the empty
             // place 6.
             l.abre(true);
             return l;
         },
         6, "1el 2el 3el 4el 5el -", 5, 5},
        {"registro recarregado: as marcas viram ticks",
         [] {
             auto l = com({1, 2, 3});
             // The marks stand for a record read back: abre(false) adds the ticks, so place 2
             // keeps the exam only.
             l.marcaexame = {true, true, true};
             l.marcalaudo = {true, false, true};
             l.abre(false);
             return l;
         },
         3, "1el 2e 3el", 3, 2},
        {"laudo sem incluir fica desmarcado",
         [] {
             auto l = com({1, 2});
             // A report tick on a place with an image but no exam tick does not stay. On the empty
             // place 2 at the next case only the tick stays ("-L"), and neither count moves.
             l.definelaudo(2, true);
             return l;
         },
         2, "1 2", 0, 0},
        {"laudo em lugar vazio: só o tick",
         [] {
             auto l = com({1});
             l.definelaudo(2, true);
             return l;
         },
         2, "1 -L", 0, 0},
        {"desmarcar incluir mantém a marca do laudo",
         [] {
             auto l = com({1});
             l.defineexame(1, true);
             l.definelaudo(1, true);
             // Clearing the exam tick leaves the report mark, so qtdlaudo stays at 1 while
             // qtdexame drops to 0.
             l.defineexame(1, false);
             return l;
         },
         1, "1l", 0, 1},
        {"clique: liga ambos, depois desliga ambos, diferentes nada",
         [] {
             auto l = com({1, 2, 3});
             // A second click on place 2 clears what the first set. Place 3 has exam without
             // report; its ticks differ, so the click leaves it alone.
             l.clique(1);
             l.clique(2);
             l.clique(2);
             l.defineexame(3, true);
             l.clique(3);
             return l;
         },
         3, "1el 2 3e", 2, 1},
        {"marca/desc. laudo só onde há exame",
         [] {
             auto l = com({1, 2, 3});
             l.defineexame(1, true);
             l.defineexame(2, true);
             l.definelaudo(2, true);
             // Only places with an exam tick flip their report tick: place 1 gains it, place 2
             // loses it, place 3 is untouched.
             l.invertelaudo();
             return l;
         },
         4, "1el 2e 3 -", 2, 1},
        {"Marca/desc. incluir",
         [] {
             auto l = com({1, 2});
             l.clique(1);
             l.inverteexame();
             return l;
         },
         // The report tick falls after the exam mark, so its mark stays until the store drops the place.
         3, "1* 2e -", 1, 1},
        {"apagar o lugar 3 de 5",
         [] {
             auto l = com({1, 2, 3, 4, 5});
             l.clique(4);
             l.defineexame(5, true);
             // Places 4 and 5 slide down to 3 and 4 with their ticks and marks, and the last
             // places come out empty.
             l.remove(3);
             return l;
         },
         6, "1 2 4el 5e - -", 2, 1},
        {"gravar: 2 e 3 sem incluir",
         [] {
             auto l = com({1, 2, 3, 4, 5, 6});
             for (int n : {1, 4, 5, 6})
                 l.defineexame(n, true);
             for (int n : {1, 5})
                 l.definelaudo(n, true);
             // Places 2 and 3 have no exam tick and are dropped, so 4, 5 and 6 close the gap as
             // places 2 to 4.
             l.descartanaoincluidas();
             return l;
         },
         7, "1el 4e 5el 6e - - -", 4, 2},
        {"gravar: lacunas fecham",
         [] {
             auto l = com({2, 9});
             l.defineexame(2, true);
             l.defineexame(9, true);
             // The images of places 2 and 9 end in places 1 and 2, the rest empty.
             l.descartanaoincluidas();
             return l;
         },
         3, "2e 9e -", 2, 0},
        {"recuperar só em lugares vazios",
         [] {
             auto l = com({1, 2});
             // The callback gets a place number and returns nothing above 3. Places 1 and 2 keep
             // their images, place 3 takes "R3" with both ticks, and place 4 stays empty.
             l.recupera([](int n) { return n <= 3 ? QByteArray("R") + QByteArray::number(n) : QByteArray(); });
             return l;
         },
         4, "1 2 R3el -", 1, 1},
    };
    for (const Caso& c : casos) {
        const LugaresImagem l = c.acao();
        EXPECT_EQ(estado(l, c.ate), QString::fromUtf8(c.esperado)) << c.nome;
        EXPECT_EQ(l.qtdexame(), c.qtdexame) << c.nome;
        EXPECT_EQ(l.qtdlaudo(), c.qtdlaudo) << c.nome;
    }
}

TEST(LugaresImagem, RecuperarComVinteNadaMuda)
{
    // All twenty places hold an image, so recupera has no empty place to fill: images are
    // unchanged and no exam tick appears.
    auto l = com({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    const auto antes = l.imagens;
    l.recupera([](int) { return QByteArray("novo"); });
    EXPECT_EQ(l.imagens, antes);
    EXPECT_EQ(l.qtdexame(), 0);
}

}  // namespace
