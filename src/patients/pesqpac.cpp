/*
 * A lookup window listing the patients whose initials and birth date match the values an opener
 * sets in two hidden fields, for a registration that may repeat a patient. It is a TFrmconsulta
 * built from the columns of repetido. mostrou runs the query once the window is shown.
 * btnenhumClick empties the session's returned code and text before accepting, so the opener can
 * tell "none of these" apart from a chosen patient.
 */
#include "patients/pesqpac.h"

#include "foundation/regras/sessao.h"
#include "patients/regras/paciente.h"
#include "platform/text/dates.h"
#include "platform/ui/edit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

ConfigConsulta repetido()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultapacrepetido");
    c.titulo = QStringLiteral("Pacientes com Nomes Semelhantes");
    c.tabelas = QStringLiteral("cdpac");
    c.colunas = {{"PC_MAT", "Matrícula"}, {"PC_NOME", "Nome do Paciente"}, {"PC_DTNAS", "Dt.nasc."},
                 {"PC_END", "Endereço"},  {"PC_CIDADE", "Cidade"},         {"PC_FONE", "Telefone"}};
    c.campobusca = false;
    c.campocodigo = QStringLiteral("PC_MAT");
    c.camponome = QStringLiteral("PC_NOME");
    c.novapesquisa = NovaPesquisa::Ausente;
    return c;
}

// Both values are bound parameters, filled in by mostrou.
const QString kCondicao = QStringLiteral(" where pc_iniciais = :iniciais and pc_dtnas = :dtnas");

}  // namespace

TFrmconsultapacrepetido::TFrmconsultapacrepetido(QWidget* parent) : TFrmconsulta(repetido(), parent)
{
    ed_iniciais = new QLineEdit(this);
    ed_iniciais->setObjectName(QStringLiteral("ed_iniciais"));
    ed_iniciais->hide();
    ed_dtnas = new QLineEdit(this);
    ed_dtnas->setObjectName(QStringLiteral("ed_dtnas"));
    ed_dtnas->hide();
    btnenhum = new QPushButton(QStringLiteral("&Nenhum deste(s) Paciente(s)"), this);
    btnenhum->setObjectName(QStringLiteral("btnenhum"));
    btnenhum->setAutoDefault(false);
    // count() - 1 places the button just before the bar's last widget.
    barrabotoes()->insertWidget(barrabotoes()->count() - 1, btnenhum);
    connect(btnenhum, &QPushButton::clicked, this, &TFrmconsultapacrepetido::btnenhumClick);
}

int TFrmconsultapacrepetido::semelhantes(const QString& iniciais, const QDate& dtnas)
{
    // Static, so an opener can count the matches before deciding to open the window at all.
    return semelhantesiniciais(iniciais, dtnas);
}

void TFrmconsultapacrepetido::mostrou()
{
    // The hidden text is read as a date and bound as a QDate. The list is ordered by name.
    const QDate d = text::readDate(ed_dtnas->text());
    abre(selecao() + kCondicao + QStringLiteral(" order by pc_nome"),
         {{QStringLiteral("iniciais"), ed_iniciais->text()}, {QStringLiteral("dtnas"), d}});
}

// The focus goes to the grid, so the keyboard moves through the list at once.
void TFrmconsultapacrepetido::ativa() { DBGrid1->setFocus(); }

void TFrmconsultapacrepetido::btnenhumClick()
{
    sessao().retcodigo.clear();
    sessao().rettexto.clear();
    fecha();
    accept();
}
