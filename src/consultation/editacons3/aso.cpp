/*
 * Builds the A.S.O. tab from a fixed table of titled boxes, each listing its items in order. The
 * loop turns each item into a widget inside its box's group box and lays the boxes out two per
 * row. Text, date, check and option items take their table name as object name, which is the only
 * identifier they get here; notices get none. The print button is created disabled and placed
 * below all the boxes.
 */
#include "consultation/editacons3/aso.h"

#include "consultation/editacons3/comum.h"
#include "platform/ui/fields.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>
#include <vector>

using namespace evolucao3;

Abaaso::Abaaso(QWidget* parent) : evolucao3::Aba(parent)
{
    auto* l4 = new QGridLayout(this);
    // Texto and Data become edit fields with a label column, Marca a check box, Opcao a radio
    // button, and Aviso a plain caption with no field.
    enum class Tipo { Texto, Data, Marca, Opcao, Aviso };
    struct Item {
        Tipo tipo;
        const char* nome;
        const char* legenda;
    };
    struct Caixa {
        const char* titulo;
        std::vector<Item> itens;
    };
    // Order matters: boxes fill the grid left to right, two per row, and items stack in the listed
    // order. Option items of one box share that group box as parent, so Qt's auto-exclusivity lets
    // only one of them be checked, e.g. one of aso61 to aso63 for the validity.
    const Caixa caixas[] = {
        {"Dados pessoais",
         {{Tipo::Texto, "asofuncao", "Função"},
          {Tipo::Texto, "asoRG", "rg/cpf"},
          {Tipo::Data, "asonasc", "Dt.nascto"}}},
        {"02 Riscos existentes na atividade do emprego",
         {{Tipo::Marca, "aso21", "FÍSICO"},
          {Tipo::Marca, "aso22", "QUÍMICO "},
          {Tipo::Marca, "aso23", "BIOLÓGICO "},
          {Tipo::Marca, "aso24", "ERGONÔMICO "},
          {Tipo::Marca, "aso25", "ACIDENTES "},
          {Tipo::Marca, "aso26", "S.R.O.E. "}}},
        {"03 Processamento médico a que foi submetido",
         {{Tipo::Marca, "aso31", "Avaliação clínicae anamnese Ocupacional"},
          {Tipo::Data, "aso3d1", ""},
          {Tipo::Marca, "aso32", "Exames de aptidão física e mental"},
          {Tipo::Data, "aso3d2", ""}}},
        {"04 Exames complementares",
         {{Tipo::Texto, "aso41", ""},
          {Tipo::Data, "aso4d1", ""},
          {Tipo::Texto, "aso42", ""},
          {Tipo::Data, "aso4d2", ""},
          {Tipo::Texto, "aso43", ""},
          {Tipo::Data, "aso4d3", ""},
          {Tipo::Texto, "aso44", ""},
          {Tipo::Data, "aso4d4", ""},
          {Tipo::Texto, "aso45", "Observações"}}},
        {"05 Conclusão sobre a capacidade laborativa",
         {{Tipo::Aviso, "", "Apto para função que:"},
          {Tipo::Opcao, "aso51", "Irá exercer"},
          {Tipo::Opcao, "aso52", "Exerce"},
          {Tipo::Opcao, "aso53", "Exerceu"},
          {Tipo::Opcao, "aso54", "Inapto"}}},
        {"06 Validade do Exame médico",
         {{Tipo::Opcao, "aso61", "Seis meses"},
          {Tipo::Opcao, "aso62", "Um ano"},
          {Tipo::Opcao, "aso63", "Dois anos"},
          {Tipo::Texto, "aso64", ""}}},
        {"07 Motivo da avaliação médica",
         {{Tipo::Opcao, "aso71", "Admissional"},
          {Tipo::Opcao, "aso72", "Periódico"},
          {Tipo::Opcao, "aso73", "Retorno ao trabalho"},
          {Tipo::Opcao, "aso74", "Mudança de função"},
          {Tipo::Opcao, "aso75", "Demissional"}}},
        {"08 Coordenador do PCMSO da empresa", {{Tipo::Texto, "aso91", ""}}},
        {"Nome da Empresa", {{Tipo::Texto, "aso10", ""}}},
    };
    int linha = 0;
    for (const Caixa& cx : caixas) {
        auto* g = new QGroupBox(QString::fromUtf8(cx.titulo), this);
        auto* f = new QGridLayout(g);
        // Box index to cell: the fifth box (linha 4) lands at row 2, column 0; the ninth and last
        // at row 4, column 0.
        l4->addWidget(g, linha / 2, linha % 2);
        ++linha;
        for (const Item& it : cx.itens) {
            // Each item takes a fresh row after the rows already used in its box.
            const int r = f->rowCount();
            const QString legenda = QString::fromUtf8(it.legenda);
            QWidget* w = nullptr;
            if (it.tipo == Tipo::Aviso) {
                f->addWidget(new QLabel(legenda, g), r, 0, 1, 2);
                continue;
            }
            if (it.tipo == Tipo::Marca)
                w = new QCheckBox(legenda, g);
            else if (it.tipo == Tipo::Opcao)
                w = new QRadioButton(legenda, g);
            // Check and option items carry their own caption, so they span both columns and need
            // no separate label.
            if (w) {
                w->setObjectName(QString::fromLatin1(it.nome));
                f->addWidget(w, r, 0, 1, 2);
                continue;
            }
            // Only Texto and Data reach here; a date item gets a date field, the other a plain
            // edit.
            ui::Edit* e = it.tipo == Tipo::Data ? new ui::DateField(g) : new ui::Edit(g);
            e->setObjectName(QString::fromLatin1(it.nome));
            // A field without a label of its own is named by its box.
            if (legenda.isEmpty()) {
                e->setAccessibleName(QString::fromUtf8(cx.titulo));
            } else {
                auto* l = new QLabel(legenda, g);
                ui::rotula(l, e);
                f->addWidget(l, r, 0);
            }
            f->addWidget(e, r, 1);
        }
    }
    auto* BitBtn14 = botao(this, "BitBtn14", QStringLiteral("Impressão do A.S.O."));
    BitBtn14->setEnabled(false);
    // With nine boxes linha ends at 9, so the button sits at row 5, below the last box row (4),
    // spanning both columns.
    l4->addWidget(BitBtn14, linha / 2 + 1, 0, 1, 2);
}
