#pragma once
// The physician's attendance desks: the day's visits still to be attended and those attended, live
// counters, day navigation, kind filters on function keys, a timed refresh, the calling panel and the
// search by exam requisition. Desk 3 shows the clicked patient's latest consultations; desk 7 the
// day's exam list. The window is a shell over its panels (attendance/atendpac/): it keeps the filters
// and the selected visit, answers the function keys and hands visits over to the editors.
#include "platform/ui/janela.h"
#include "attendance/entrega.h"
#include "attendance/visitas.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <QVariantMap>
#include <functional>

class BotoesAtend;
class CabecalhoAtend;
class ExamesAtend;
class HistoricoAtend;
class ListasAtend;
class QPushButton;
class QTableWidget;
class QTimer;

// The base of desks 3 and 7.
class Tfrmatendpacientebase : public ui::Janela {
    Q_OBJECT
public:
    ~Tfrmatendpacientebase() override;

    // The visit last clicked in either list (kept across re-queries).
    QString regselecionado;
    QString pacselecionado;
    QString horaselecionada;
    QString descselecionada;
    QString matselecionada;
    QString cliqueatendido;
    QString editormedico;
    QString tempoatualizacao;

    // What the window does when shown (also callable by tests before showing).
    void inicia();
    // The timer's tick: both lists re-run their current statements.
    void Timer1Timer();
    // F3 to F10 wherever the focus is.
    void teclafuncao(int tecla);
    void btretrocederClick();
    void btavancarClick();
    void ED_DTExit();
    void ed_requisicaoEnter();
    void pesq_consCellClick(int linha);
    void pesq_atendCellClick(int linha);
    void btpainelClick();
    void btreceituarioClick();
    void btanotacoesClick();
    void btincluirClick();
    void btlimiteClick();
    void bthistclinicaClick();
    void bthorarioClick();
    void btatalhoClick();
    void qrexDblClick(int linha);
    void ordemconsultasClick();
    void ordemexamesClick();
    // The hand-over to the consultation editors: a visit of the waiting list ("&Atender"), a visit of
    // the attended list (reopening) and, on desk 3, a past visit of the patient (read-only).
    void grid_consDblClick();
    void grid_atendDblClick();
    void grid_histDblClick();

    // The day listed.
    QDate dia() const { return m_dia; }
    bool desk7() const { return m_desk7; }
    // The row data behind a list row (columns of the statement, lower case).
    QVariantMap linhaespera(int linha) const;
    QVariantMap linhaatendida(int linha) const;
    QVariantMap linhahistorico(int linha) const;
    // The colours a row of a list is painted in.
    visita::CoresLinha coresde(const QTableWidget* lista, int linha) const;
    // Day navigation's re-query (also after the walk-in registration closes).
    void reconsulta();

protected:
    Tfrmatendpacientebase(bool desk7, QWidget* parent);
    void abertura() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void monta();
    void abreespera();
    void abreatendidos();
    void abreexames();
    void abrehistorico();
    void contadores();
    void mudadia(const QDate& d);
    void filtratipos(visita::Tipos t);
    void selecionalinha(const QVariantMap& linha);
    // The waiting or attended list's statement for its current filter.
    visita::Consulta consultade(visita::Lista lista) const;
    // The day typed, or the listed day when the typed one is not a real date.
    QDate diadigitado() const;
    bool abrejanela(const QString& classe, const std::function<void(QDialog&)>& prepara);
    // Runs a step of a hand-over; a failure shows its message and gives false.
    bool protegido(const std::function<void()>& passo);
    void guardaperiodo();
    bool visitaaceita(const QVariantMap& v);
    void avisonaopaga(const QVariantMap& v);
    QVariantMap lepaciente(const QString& mat) const;
    void observacoes(const QVariantMap& v, QVariantMap& paciente);
    entrega::Origem origem(entrega::Modo modo, const QVariantMap& v, const QVariantMap& paciente) const;
    // Creates, fills, shows and frees the editor of `tipo`; false when none was shown.
    bool abreeditor(const QString& tipo, const entrega::Origem& o);

    CabecalhoAtend* m_cabecalho = nullptr;
    ListasAtend* m_listas = nullptr;
    HistoricoAtend* m_historico = nullptr;
    ExamesAtend* m_exames = nullptr;  // hidden on desk 3
    BotoesAtend* m_botoes = nullptr;
    QTimer* Timer1 = nullptr;

    bool m_desk7 = false;
    bool m_iniciado = false;
    QDate m_dia;
    visita::Filtro m_fespera;
    visita::Filtro m_fatend;
};

// The desk with the patient's latest consultations.
class Tfrmatendpaciente3 : public Tfrmatendpacientebase {
    Q_OBJECT
public:
    explicit Tfrmatendpaciente3(QWidget* parent = nullptr);
};

// The desk with the day's exam list.
class Tfrmatendpaciente7 : public Tfrmatendpacientebase {
    Q_OBJECT
public:
    explicit Tfrmatendpaciente7(QWidget* parent = nullptr);
};

// The key-help window of the desks.
class TFrmatendpacientefuncoes : public QDialog {
    Q_OBJECT
public:
    explicit TFrmatendpacientefuncoes(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QPushButton* btsair;
};
