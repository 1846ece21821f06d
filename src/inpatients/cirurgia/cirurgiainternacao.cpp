/*
 * Builds two windows around one surgery booking. The first links a booking to a record number: the
 * booking number is read from the hidden ed_reg, with patient, date and time shown read-only.
 * Leaving ed_pront zero-fills it and checks it through leprontuariocirurgia. Gravar passes
 * everything to gravaprontuariocirurgia and closes with accept only when that returns no message.
 * The second window is a read-only grid of named fields for a booking, left empty by its
 * constructor, and it closes with accept.
 */
#include "inpatients/cirurgia/cirurgiainternacao.h"
#include "platform/ui/limite.h"

#include "foundation/janelas.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "inpatients/regras/cirurgia.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/grupos.h"
#include "platform/ui/texto.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>
#include <tuple>

// Only ed_pront and the two buttons take input here; every other field is read-only, hidden or
// disabled.
Tfrmagendacirurgiainformainternacao::Tfrmagendacirurgiainformainternacao(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmagendacirurgiainformainternacao"));
    setWindowTitle(QStringLiteral("Informar dados da Internação"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    ed_reg = new ui::Edit(this);
    ed_reg->setObjectName(QStringLiteral("ed_reg"));
    // Hidden, it only carries the booking number, which the record check and Gravar both read as
    // an integer.
    ed_reg->setVisible(false);
    ed_nome = new ui::Edit(this);
    ed_nome->setObjectName(QStringLiteral("ed_nome"));
    ed_nome->setReadOnly(true);
    ed_nome->setUpperCase(true);
    ui::limitLength(ed_nome, 35);
    ed_nome->setMinimumWidth(280);
    ed_data = new ui::DateField(this);
    ed_data->setObjectName(QStringLiteral("ed_data"));
    ed_data->setReadOnly(true);
    ed_hora = new ui::TimeField(this);
    ed_hora->setObjectName(QStringLiteral("ed_hora"));
    ed_hora->setReadOnly(true);
    g->addWidget(ui::legenda(this, QStringLiteral("Paciente"), ed_nome), 0, 0);
    g->addWidget(ed_nome, 0, 1, 1, 3);
    g->addWidget(ui::legenda(this, QStringLiteral("Data"), ed_data), 1, 0);
    g->addWidget(ed_data, 1, 1);
    auto* lh = new QLabel(QStringLiteral("Hora"), this);
    ui::rotula(lh, ed_hora);
    g->addWidget(lh, 1, 2);
    g->addWidget(ed_hora, 1, 3);
    ed_pront = new ui::Edit(this);
    ed_pront->setObjectName(QStringLiteral("ed_pront"));
    // Seven digits at most and digits only, the same width the exit check zero-fills to.
    ui::limitLength(ed_pront, 7);
    ed_pront->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    SpeedButton4 = new QPushButton(QStringLiteral("&3"), this);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton4->setAccessibleName(QStringLiteral("Pesquisar prontuário"));
    SpeedButton4->setAutoDefault(false);
    lb_pront = new ui::Edit(this);
    lb_pront->setObjectName(QStringLiteral("lb_pront"));
    // A disabled edit used as a label for the text the record check returns.
    lb_pront->setEnabled(false);
    lb_pront->setUpperCase(true);
    lb_pront->setAccessibleName(QStringLiteral("Prontuário"));
    lb_pront->setMinimumWidth(300);
    g->addWidget(ui::legenda(this, QStringLiteral("Prontuário "), ed_pront), 2, 0);
    g->addWidget(ed_pront, 2, 1);
    g->addWidget(SpeedButton4, 2, 2);
    g->addWidget(lb_pront, 3, 1, 1, 3);
    raiz->addLayout(g);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setAccessibleName(QStringLiteral("Finalidade"));
    Memo1->setMaximumHeight(60);
    ui::setPlainText(Memo1, 
        QStringLiteral("Esta rotina tem como finalidade atualizar na agenda de cirurgia, qual o prontuário\n"
                       "do paciente, faltando informar os dados da realização da cirurgia "));
    raiz->addWidget(Memo1);
    auto* botoes = new QHBoxLayout;
    btgravar = new QPushButton(QStringLiteral("&Gravar"), this);
    btgravar->setObjectName(QStringLiteral("btgravar"));
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    botoes->addStretch();
    // Neither button is auto-default, so Enter in a field is left to the navigator and never
    // presses Gravar or Sair by itself.
    for (QPushButton* b : {btgravar, btsair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);

    // The record search works only when janeladisponivel reports the record lookup window as
    // available.
    SpeedButton4->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultapront")));
    connect(ed_pront, &ui::Edit::exited, this, &Tfrmagendacirurgiainformainternacao::ed_prontExit);
    connect(SpeedButton4, &QPushButton::clicked, this, &Tfrmagendacirurgiainformainternacao::SpeedButton4Click);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmagendacirurgiainformainternacao::btgravarClick);
    // Sair rejects, so the caller sees an accepted dialog only after a successful save.
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    auto* nav = new ui::Navigator(this);
    // In ed_pront, only Enter moves on, and it jumps straight to Gravar.
    nav->add(ed_pront, ui::Navigator::EnterOnly).jump(ed_pront, btgravar);
}

void Tfrmagendacirurgiainformainternacao::abertura()
{
    // Runs only once per window, so later calls to abertura leave the focus where the user put it.
    if (m_aberta)
        return;
    m_aberta = true;
    ed_pront->setFocus();
}

// Does nothing on an empty field. Otherwise it zero-fills to seven places (123 becomes 0000123)
// and checks the record against the booking. A database error is shown and the typed value kept.
// An unknown record clears the field and label without a message. A refusal text is shown as a
// warning and clears both. Only a record that passes fills the label.
void Tfrmagendacirurgiainformainternacao::ed_prontExit()
{
    if (ed_pront->text().trimmed().isEmpty())
        return;
    ed_pront->setText(zerosesquerda(ed_pront->text().trimmed(), 7));
    ProntuarioCirurgia p;
    try {
        // toInt yields 0 when ed_reg is empty or not numeric.
        p = leprontuariocirurgia(ed_reg->text().trimmed().toInt(), ed_pront->text());
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    if (!p.existe) {
        ed_pront->clear();
        lb_pront->clear();
        return;
    }
    if (!p.recusa.isEmpty()) {
        ui::mensagem(p.recusa, ui::MessageKind::Warning, this);
        ed_pront->clear();
        lb_pront->clear();
        return;
    }
    lb_pront->setText(p.lb_pront);
}

void Tfrmagendacirurgiainformainternacao::SpeedButton4Click()
{
    // retcodigo is emptied first, so a lookup closed without a choice leaves ed_pront empty
    // instead of holding an older code.
    sessao().retcodigo.clear();
    executajanela(QStringLiteral("TFrmconsultapront"), {}, this);
    // The returned code is set as is; zero-fill and the check come from ed_prontExit when the
    // field is left.
    ed_pront->setText(sessao().retcodigo);
    ed_pront->setFocus();
}

// The date and time are sent as their displayed text. A non-empty reply is a refusal: it is shown
// as a warning and the window stays open. An empty reply confirms the save and closes with accept.
void Tfrmagendacirurgiainformainternacao::btgravarClick()
{
    const QString m = gravaprontuariocirurgia(ed_reg->text().trimmed().toInt(), ed_pront->text(), ed_nome->text(),
                                              ed_data->displayText(), ed_hora->displayText());
    if (!m.isEmpty()) {
        ui::mensagem(m, ui::MessageKind::Warning, this);
        return;
    }
    ui::mensagem(QStringLiteral("Cirurgia atualizada com sucesso !"), ui::MessageKind::Information, this);
    accept();
}

Tfrmcadcirurgiavisualiz::Tfrmcadcirurgiavisualiz(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmcadcirurgiavisualiz"));
    setWindowTitle(QStringLiteral("Visualização da Agenda de Cirurgia"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* raiz = new QVBoxLayout(this);
    // Builds one titled group of read-only edits from name, label and width triples, one row each.
    // It returns the group's grid so more rows can be added to it.
    auto grupo = [&](const QString& titulo, std::initializer_list<std::tuple<const char*, const char*, int>> campos) {
        QGridLayout* gg = ui::gradeEmGrupo(this, titulo, raiz);
        int r = 0;
        // A field of a given width, else at least 320 pixels wide; the yes/no fields are told how to read.
        for (auto [nome, texto, largura] : campos) {
            ui::linha(gg, r, 0, QString::fromUtf8(texto),
                      ui::edit(this, nome,
                               {.leitura = true, .larguraMaxima = largura, .larguraMinima = largura > 0 ? 0 : 320}),
                      {}, ui::FimDaLinha::SoCampo);
            // Width 30 marks Sangue, Vídeo and Prótese, the only triples given that width.
            if (largura == 30)
                gg->addWidget(new QLabel(QStringLiteral("S sim / N não"), this), r, 2);
            ++r;
        }
        return gg;
    };
    grupo(QStringLiteral("Identificação do Paciente"), {{"ed_codigo", "Código", 80},
                                                        {"ed_nome", "Nome do Paciente", 0},
                                                        {"ed_dtnasc", "Dt. Nascimento", 100},
                                                        {"ed_data", "Dt.Cirurgia", 100},
                                                        {"ed_hora", "Hora", 60}});
    QGridLayout* dg = grupo(QStringLiteral("Dados da Cirurgia"), {{"ed_conv", "Convênio", 0},
                                                                  {"ed_medico", "Médico responsável pela cirurgia", 0},
                                                                  {"ed_proced", "Procedimento", 0},
                                                                  {"ed_acomod", "Acomodação do Paciente", 0},
                                                                  {"ed_setor", "Local da Cirurgia (sala)", 0},
                                                                  {"ed_anest", "Anestesia", 0},
                                                                  {"ed_duracao", "Duração da Cirurgia", 60},
                                                                  {"ed_sangue", "Sangue", 30},
                                                                  {"ed_video", "Vídeo", 30},
                                                                  {"ed_protese", "Prótese", 30}});
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setMaximumHeight(70);
    auto* lm = new QLabel(QStringLiteral("Observações"), this);
    ui::rotula(lm, memo);
    // The data group fills rows 0 to 9 with its ten triples, so the notes take row 10 of the same
    // grid.
    dg->addWidget(lm, 10, 0);
    dg->addWidget(memo, 10, 1, 1, 2);
    auto* btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    btsair->setAutoDefault(false);
    raiz->addWidget(btsair, 0, Qt::AlignRight);
    // Sair accepts instead of rejecting; the view edits nothing.
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
}
