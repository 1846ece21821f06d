/*
 * Builds two button panels for the evolution editor. In the shortcut panel a click and a key
 * passed to pressiona both end in the same tecla signal carrying the key code, so the owner
 * handles both in one place. The second panel is a grid of ten buttons, all created disabled; only
 * the three lookups and the documents button are switched on again, each only when its window
 * class is registered.
 */
#include "consultation/editacons3/atalhos.h"

#include "consultation/editacons3/comum.h"
#include "foundation/janelas.h"
#include "foundation/regras/sessao.h"

#include <QGridLayout>
#include <QLabel>

using namespace evolucao3;

Painelatalhos::Painelatalhos(QWidget* parent) : QGroupBox(QStringLiteral("Atalhos"), parent)
{
    setObjectName(QStringLiteral("tb_1"));
    auto* l = new QGridLayout(this);
    const struct {
        const char* nome;
        const char* texto;
        const char* legenda;
    } teclas[] = {{"btf2", "F2 ", "F2 Receita"},
                  {"btf3", "F3", "F3 Exames"},
                  {"btf4", "F4", "F4 Req.Exm."},
                  {"btf5", "F5", "F5 guia.SUS"},
                  {"btf6", "F6", "F6 Consultas\nAnteriores"},
                  {"btf7", "F7", "F7 Imprimir"},
                  {"btf8", "F8", "F8 Prescrição"},
                  {"btf9", "F9", ""}};
    // Index i maps to key Qt::Key_F2 + i, relying on the F-key codes being consecutive: i 3 gives
    // F5 and button btf5.
    for (int i = 0; i < 8; ++i) {
        auto* b = botao(this, teclas[i].nome, QString::fromLatin1(teclas[i].texto));
        l->addWidget(b, i, 0);
        const QString legenda = QString::fromUtf8(teclas[i].legenda);
        // F9 has no caption, so it gets neither a label nor an accessible name.
        if (!legenda.isEmpty()) {
            l->addWidget(new QLabel(legenda, this), i, 1);
            // Accessible names are kept on one line: "F6 Consultas\nAnteriores" becomes "F6
            // Consultas Anteriores".
            b->setAccessibleName(QString(legenda).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        }
        botoes[i] = b;
        const int k = Qt::Key_F2 + i;
        connect(b, &QPushButton::clicked, this, [this, k] { emit tecla(k); });
    }
    // The hidden F9 button keeps its slot in botoes, so pressiona still indexes it.
    botoes[7]->setVisible(false);

    // Windows built elsewhere light their keys up once they are registered.
    botoes[0]->setEnabled(janeladisponivel(QStringLiteral("Tfrmreceita")));
    // F4 to F7 stay enabled as created; only these keys depend on a registered window.
    botoes[1]->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultaexame")));
    botoes[6]->setEnabled(janeladisponivel(QStringLiteral("Tfrmreceitavisualizar")));
    botoes[7]->setEnabled(janeladisponivel(QStringLiteral("Tfrmimagens")));
}

bool Painelatalhos::pressiona(int tecla)
{
    // Keys outside F2..F9 are left to the caller; inside that range the key counts as handled even
    // when its button is disabled and the click does nothing.
    if (tecla < Qt::Key_F2 || tecla > Qt::Key_F9)
        return false;
    botoes[tecla - Qt::Key_F2]->click();
    return true;
}

Botoesatalho::Botoesatalho(QWidget* parent) : QWidget(parent)
{
    auto* l = new QGridLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, const char*> botoes[] = {
        {"BitBtn1", "&Procedimentos"}, {"BitBtn2", "&Tabelas"}, {"BitBtn3", "DEF"},  {"BitBtn4", "A.S.O"},
        {"BitBtn5", "F.M.S."},         {"BitBtn8", "F4 (A4)"},  {"BitBtn6", "TISS"}, {"BitBtn7", "Docs."},
        {"BitBtn9", "Guias"},          {"BitBtn18", "ASO 2"}};
    // Ten buttons, three per row: n 9 (BitBtn18) lands at row 3, column 0.
    int n = 0;
    for (const auto& [nome, texto] : botoes) {
        auto* b = botao(this, nome, QString::fromLatin1(texto));
        l->addWidget(b, n / 3, n % 3);
        ++n;
        // The forms, guides, documents and the A4 request come with later work.
        b->setEnabled(false);
    }
    const struct {
        const char* nome;
        const char* classe;
        void (Botoesatalho::*acao)();
    } consultas[] = {{"BitBtn1", "TFrmconsultaproced", &Botoesatalho::BitBtn1Click},
                     {"BitBtn2", "TFrmconsultatabelaexternausuario", &Botoesatalho::BitBtn2Click},
                     {"BitBtn3", "TFrmconsultadef", &Botoesatalho::BitBtn3Click}};
    // Each lookup button is found again by name among those just made, re-enabled only if its
    // window is registered, and wired to its own slot.
    for (const auto& c : consultas) {
        auto* b = findChild<QPushButton*>(QString::fromLatin1(c.nome));
        b->setEnabled(janeladisponivel(QString::fromLatin1(c.classe)));
        connect(b, &QPushButton::clicked, this, c.acao);
    }
    // "Docs.": the patient's documents, started blank.
    auto* docs = findChild<QPushButton*>(QStringLiteral("BitBtn7"));
    docs->setEnabled(janeladisponivel(QStringLiteral("Tfrmdocpront")));
    connect(docs, &QPushButton::clicked, this, [this] {
        // lb_mat is looked up on the enclosing top-level window; if it is not there, ed_prt gets
        // an empty text.
        const auto* mat = window()->findChild<QLabel*>(QStringLiteral("lb_mat"));
        // Clearing retcodigo before opening is how the documents window starts blank.
        sessao().retcodigo.clear();
        executajanela(
            QStringLiteral("Tfrmdocpront"),
            [mat](QDialog& j) { definetexto(j, QStringLiteral("ed_prt"), mat ? mat->text() : QString()); }, window());
    });
}

void Botoesatalho::BitBtn1Click() { executajanela(QStringLiteral("TFrmconsultaproced")); }

void Botoesatalho::BitBtn2Click() { executajanela(QStringLiteral("TFrmconsultatabelaexternausuario")); }

void Botoesatalho::BitBtn3Click() { executajanela(QStringLiteral("TFrmconsultadef")); }
