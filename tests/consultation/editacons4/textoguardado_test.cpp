// What the attendance editor loads it saves whole: texts longer than their boxes take, and an
// evolution stored in sections (as the evolution editor writes it) that this editor shows joined.
#include "editor.h"
#include "foundation/janelas.h"

#include <QApplication>

using namespace editor_teste;

namespace {

constexpr int kVisita = 3;

QString longo(const QString& marca, int tamanho)
{
    QString t = marca;
    while (t.size() < tamanho)
        t += QStringLiteral("linha %1 do texto guardado\n").arg(t.size());
    return t.left(tamanho - 3) + QStringLiteral("FIM");
}

QString mat(int registro)
{
    return coluna(QStringLiteral("select hp_mat from cdhistp where hp_registro = :r"),
                  {{QStringLiteral("r"), registro}});
}

const char* const kSecoes[8] = {"hp_cqp",     "hp_chd",     "hp_cexl", "hp_cexg",
                                "hp_cantfam", "hp_cantpes", "hp_cexc", "hp_cdt"};

QStringList secoes(int registro)
{
    const QVariantMap v =
        linha(QStringLiteral("select * from cdhistp where hp_registro = ") + QString::number(registro));
    QStringList s;
    for (const char* c : kSecoes)
        s << v.value(QString::fromLatin1(c)).toString();
    return s;
}

}  // namespace

class TextoGuardado : public Editor4 {
protected:
    // The evolution editor as the desk opens it for the visit, shown; saved with "&Gravar".
    void gravanoeditordeevolucao(int registro)
    {
        std::unique_ptr<QDialog> j = criajanela(QStringLiteral("Tfrmeditaconsulta3"));
        ASSERT_TRUE(j);
        definetexto(*j, QStringLiteral("lb_reg"), QString::number(registro));
        definetexto(*j, QStringLiteral("lb_mat"), mat(registro));
        j->show();
        QApplication::setActiveWindow(j.get());
        controle<QPushButton>(*j, "btgravar")->click();
        EXPECT_FALSE(j->isVisible()) << user.messages.join(QLatin1Char('|')).toStdString();
    }
};

// Each stored text longer than its box's limit, opened and saved with nothing edited, is stored whole.
TEST_F(TextoGuardado, LongTextsOpenedAndSavedUneditedStayWhole)
{
    struct Caso {
        const char* coluna;
        const char* tabela;
        int tamanho;
    };
    const Caso casos[] = {{"hp_chd", "cdhistp", 20003},
                          {"hp_amb_1", "cdhistp", 4203},
                          {"hp_amb_4", "cdhistp", 4203},
                          {"pc_hfam", "cdpac", 4503},
                          {"pc_obspac", "cdpac", 4503}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna);
        const QString texto = longo(QString::fromLatin1(c.coluna), c.tamanho);
        const bool visita = QLatin1String(c.tabela) == QLatin1String("cdhistp");
        const QString onde = visita ? QStringLiteral(" where hp_registro = :k") : QStringLiteral(" where pc_mat = :k");
        const QVariant chave = visita ? QVariant(kVisita) : QVariant(mat(kVisita));
        // Only this column holds text: the visit's evolution is then what it holds.
        executa(QStringLiteral("update cdhistp set hp_cqp = null, hp_chd = null, hp_cexl = null, hp_cexg = null, "
                               "hp_cantfam = null, hp_cantpes = null, hp_cexc = null, hp_cdt = null "
                               "where hp_registro = :r"),
                {{QStringLiteral("r"), kVisita}});
        executa(QStringLiteral("update ") + QString::fromLatin1(c.tabela) + QStringLiteral(" set ") +
                    QString::fromLatin1(c.coluna) + QStringLiteral(" = :t") + onde,
                {{QStringLiteral("t"), texto}, {QStringLiteral("k"), chave}});
        {
            auto e = abre(kVisita);
            controle<QPushButton>(*e, "btgravar")->click();
            EXPECT_FALSE(e->isVisible()) << user.messages.join(QLatin1Char('|')).toStdString();
        }
        const QString lido = coluna(QStringLiteral("select ") + QString::fromLatin1(c.coluna) +
                                        QStringLiteral(" from ") + QString::fromLatin1(c.tabela) + onde,
                                    {{QStringLiteral("k"), chave}});
        EXPECT_EQ(lido.size(), texto.size());
        EXPECT_EQ(lido, texto);
    }
}

// A visit the evolution editor wrote in sections, opened and saved again and again in either editor:
// each section's text is stored once and the joined evolution reads the same, with the evolution
// editor's sections (Model I) or its one text (Model II).
TEST_F(TextoGuardado, AnEvolutionInSectionsIsStoredOnceWhateverEditorSavesIt)
{
    for (const char* empresa : {"CLINICA TESTE", "ORVALE"}) {
        SCOPED_TRACE(empresa);
        sessao().emprazao = QString::fromLatin1(empresa);
        executa(QStringLiteral("update cdhistp set hp_cqp = 'QUEIXA ', hp_chd = 'HDA ', hp_cexl = null, hp_cexg = '', "
                               "hp_cantfam = null, hp_cantpes = null, hp_cexc = null, hp_cdt = 'CONDUTA' "
                               "where hp_registro = :r"),
                {{QStringLiteral("r"), kVisita}});
        const QString junto = QStringLiteral("QUEIXA HDA CONDUTA");
        for (int volta = 0; volta < 2; ++volta) {
            SCOPED_TRACE(volta);
            {
                auto e = abre(kVisita);
                EXPECT_EQ(controle<QTextEdit>(*e, "ev2")->toPlainText(), junto);
                controle<QPushButton>(*e, "BitBtn69")->click();
                controle<QPushButton>(*e, "BitBtn69")->click();
                EXPECT_EQ(controle<QTextEdit>(*e, "ev2")->toPlainText(), junto);
                controle<QPushButton>(*e, "btgravar")->click();
                EXPECT_FALSE(e->isVisible()) << user.messages.join(QLatin1Char('|')).toStdString();
            }
            EXPECT_EQ(secoes(kVisita).join(QString()), junto);
            EXPECT_EQ(secoes(kVisita).value(1), junto) << "the joined text is kept where this editor writes it";
            gravanoeditordeevolucao(kVisita);
            EXPECT_EQ(secoes(kVisita).join(QString()), junto);
            {
                auto e = abre(kVisita);
                EXPECT_EQ(controle<QTextEdit>(*e, "ev2")->toPlainText(), junto);
            }
        }
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

// Restored from the task bar, or returned to from another program, the editors keep what was typed:
// their opening does not run again.
TEST_F(TextoGuardado, RestoringOrReturningKeepsWhatWasTyped)
{
    auto e = abre(kVisita);
    QApplication::setActiveWindow(e.get());
    std::unique_ptr<QDialog> j = criajanela(QStringLiteral("Tfrmeditaconsulta3"));
    ASSERT_TRUE(j);
    definetexto(*j, QStringLiteral("lb_reg"), QString::number(kVisita));
    definetexto(*j, QStringLiteral("lb_mat"), mat(kVisita));
    j->show();
    const std::pair<QDialog*, const char*> caixas[] = {{e.get(), "ev2"},     {e.get(), "rc2"},   {e.get(), "ed_hfam"},
                                                       {e.get(), "ed_amb1"}, {j.get(), "mm_hd"}, {j.get(), "ed_hfam"}};
    for (const auto& [janela, nome] : caixas) {
        if (auto* t = janela->findChild<QTextEdit*>(QString::fromLatin1(nome)))
            t->setPlainText(QStringLiteral("DIGITADO ") + QString::fromLatin1(nome));
        else
            controle<QPlainTextEdit>(*janela, nome)
                ->setPlainText(QStringLiteral("DIGITADO ") + QString::fromLatin1(nome));
    }
    for (QDialog* janela : {static_cast<QDialog*>(e.get()), j.get()}) {
        janela->setWindowState(Qt::WindowMinimized);
        janela->setWindowState(Qt::WindowNoState);
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(janela);
    }
    for (const auto& [janela, nome] : caixas) {
        const QString texto = janela->findChild<QTextEdit*>(QString::fromLatin1(nome))
                                  ? janela->findChild<QTextEdit*>(QString::fromLatin1(nome))->toPlainText()
                                  : controle<QPlainTextEdit>(*janela, nome)->toPlainText();
        EXPECT_EQ(texto, QStringLiteral("DIGITADO ") + QString::fromLatin1(nome)) << nome;
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}
