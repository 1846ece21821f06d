/*
 * Builds the stay-record lookup over cdprt, joined to the admitting professional and the insurer,
 * with a period filter of its own above the grid. The constructor adds a group holding two date
 * fields and a "&Consultar" button. Each date field is checked when the user leaves it. When the
 * dialog is shown, mostrou sets the period to the last 20 days and runs btconsultarClick.
 * btconsultarClick closes the list and lists the stays admitted in the period, ordered by
 * admission date and hour, with the last one current. The name search in EditNome is the shared
 * dialog's own, on pc_nome without accents.
 */
#include "foundation/consultapront.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

ConfigConsulta pront()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultapront");
    c.titulo = QStringLiteral("Consultar Prontuários");
    // Stays whose admitting professional or insurer has no row are still found.
    c.tabelas =
        QStringLiteral("cdprt left join cdresp on rp_codigo = pc_medico left join cdconv on cv_codigo = pc_conv");
    c.ordem = QStringLiteral("pc_nome");
    c.colunas = {{"PC_PRONT", "Prontuário"}, {"PC_NOME", "Nome do Paciente"},
                 {"CV_NOME", "Convênio"},    {"PC_DTADM", "Admissão"},
                 {"PC_HRADM", "Hora"},       {"PC_END", "Endereço"},
                 {"PC_BAIRRO", "Bairro"},    {"PC_DTNAS", "Dt.nasc."},
                 {"PC_DTALTA", "Dt.alta"},   {"PC_HRALTA", "Hora"},
                 {"PC_LEITO", "Acomodação"}, {"RP_NOME", "Médico da Internação"},
                 {"PC_USUARIO", "Usu Cad."}};
    c.outros = {QStringLiteral("RP_CODIGO"), QStringLiteral("CV_CODIGO"),  QStringLiteral("PC_PROCED"),
                QStringLiteral("PC_ACOMOD"), QStringLiteral("PC_DTSAIDA"), QStringLiteral("PC_HRSAIDA"),
                QStringLiteral("PC_MEDICO"), QStringLiteral("PC_CONV"),    QStringLiteral("PC_USUARIOSAIDA")};
    c.rotulobusca = QStringLiteral("Nome para pesquisa");
    // The search field takes at most 30 characters.
    c.maximo = 30;
    // The names are the patients' own, stored without accents.
    c.buscas = {{QString(), QString(), QStringLiteral("pc_nome"), Comparacao::Inicio, true}};
    // camponome stays empty, so rettexto keeps the value it had.
    c.campocodigo = QStringLiteral("PC_PRONT");
    c.vazio = TextoVazio::Tudo;
    // No "&Nova Pesquisa" button.
    c.novapesquisa = NovaPesquisa::Ausente;
    return c;
}

}  // namespace

TFrmconsultapront::TFrmconsultapront(QWidget* parent) : TFrmconsulta(pront(), parent)
{
    auto* grupo = new QGroupBox(QStringLiteral("Informe o Período"), this);
    grupo->setObjectName(QStringLiteral("grupoperiodo"));
    ed_dt1 = criacampodata(grupo, QStringLiteral("ed_dt1"));
    ed_dt2 = criacampodata(grupo, QStringLiteral("ed_dt2"));
    // Only the first date field carries the group's caption; the second is labelled by the "a"
    // between the two.
    ed_dt1->setAccessibleName(QStringLiteral("Informe o Período"));
    auto* la = new QLabel(QStringLiteral("a"), grupo);
    ui::rotula(la, ed_dt2);
    btconsultar = new QToolButton(this);
    btconsultar->setObjectName(QStringLiteral("btconsultar"));
    btconsultar->setText(QStringLiteral("&Consultar"));
    btconsultar->setAccessibleName(QStringLiteral("Consultar"));
    // Tab passes the button by, and a click leaves the focus in the field it was in.
    btconsultar->setFocusPolicy(Qt::NoFocus);
    auto* gl = new QHBoxLayout(grupo);
    gl->addWidget(ed_dt1);
    gl->addWidget(la);
    gl->addWidget(ed_dt2);
    gl->addWidget(btconsultar);
    gl->addStretch();
    areaextra()->addWidget(grupo);
    // Each date field is checked as the user leaves it.
    connect(ed_dt1, &ui::Edit::exited, this, [this] { saidadata(ed_dt1); });
    connect(ed_dt2, &ui::Edit::exited, this, [this] { saidadata(ed_dt2); });
    connect(btconsultar, &QToolButton::clicked, this, &TFrmconsultapront::btconsultarClick);
}

void TFrmconsultapront::saidadata(ui::DateField* campo)
{
    // A value that is not a date is warned about, and the focus goes back to the field.
    if (!campo->isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
        campo->setFocus();
    }
}

void TFrmconsultapront::mostrou()
{
    // The workstation's date, as the system asks for this lookup.
    const QDate hoje = QDate::currentDate();
    // If today is the 25th of a month, the period runs from the 5th through the 25th.
    ed_dt1->setValue(hoje.addDays(-20));
    ed_dt2->setValue(hoje);
    // The period's stays are listed as soon as the dialog shows.
    btconsultarClick();
}

// Replaces the base's activation without calling it: each time the dialog becomes active, the
// focus goes to the name field.
void TFrmconsultapront::ativa() { EditNome->setFocus(); }

void TFrmconsultapront::btconsultarClick()
{
    // Closing first means invalid dates leave the grid empty rather than showing the previous
    // period.
    fecha();
    const QDate d1 = ed_dt1->value();
    const QDate d2 = ed_dt2->value();
    if (!d1.isValid() || !d2.isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
        return;
    }
    // between includes both ends, so a first date later than the second lists no rows. The fixed
    // ORDER BY puts the earliest admission first, in place of the configured name order.
    if (!abre(selecao() + QStringLiteral(" where pc_dtadm between :dt1 and :dt2 order by pc_dtadm, pc_hradm"),
              {{QStringLiteral("dt1"), d1}, {QStringLiteral("dt2"), d2}}))
        return;
    // linhas() fetches every row, so the last one is the latest admission. With no rows this
    // passes -1, the value linhaatual uses for none.
    defineatual(linhas() - 1);
}
