#pragma once
// The physician's attendance desks: the day's visits still to be attended and those attended, live
// counters, day navigation, kind filters on function keys, a timed refresh, the calling panel and the
// search by exam requisition. Desk 3 shows the clicked patient's latest consultations; desk 7 the
// day's exam list.
#include "attendance/entrega.h"
#include "attendance/visitas.h"

#include <QDialog>
#include <functional>
#include <QList>
#include <QVariantMap>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;
namespace ui {
class Edit;
}

class Tfrmatendpaciente : public QDialog {
    Q_OBJECT
public:
    ~Tfrmatendpaciente() override;

    // Doctor and day.
    QLineEdit* ed_medico;  // hidden: the professional whose visits are listed
    QLineEdit* ed_nome;
    QLineEdit* ed_crm;
    QLineEdit* ed_carimbo;
    QLineEdit* ed_cpf;
    QLabel* lb_data;  // hidden: the listed day
    ui::Edit* ED_DT;
    QDateEdit* ed_dtinicio;
    QDateEdit* ed_dtfinal;
    ui::Edit* ed_requisicao;

    QTableWidget* pesq_cons;   // waiting list
    QTableWidget* pesq_atend;  // attended list
    QTableWidget* pesq_hist;   // the clicked patient's latest consultations (shown by desk 3)
    QTableWidget* qrex;        // the day's exams (desk 7)
    QLabel* lb_aguardando;
    QLabel* lb_atendidos;
    QLabel* lb_total;

    QPushButton* btmedico;
    QPushButton* btatender;
    QPushButton* btpainel;
    QPushButton* btreceituario;
    QPushButton* btanotacoes;
    QPushButton* btincluir;
    QPushButton* btlimite;
    QPushButton* bthistclinica;
    QPushButton* bthorario;
    QPushButton* btatalho;
    QPushButton* btretroceder;
    QPushButton* btavancar;
    QPushButton* btsair;
    QPushButton* btsair2;
    // Desk 7's order choices.
    QGroupBox* rgordemconsultas = nullptr;
    QRadioButton* rbconshora = nullptr;
    QRadioButton* rbconspaciente = nullptr;
    QGroupBox* rgordemexames = nullptr;
    QRadioButton* rbexhora = nullptr;
    QRadioButton* rbexpaciente = nullptr;

    QTimer* Timer1;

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
    Tfrmatendpaciente(bool desk7, QWidget* parent);
    void showEvent(QShowEvent* e) override;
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
    bool abrejanela(const QString& classe, const std::function<void(QDialog&)>& prepara);
    void preenche(QTableWidget* t, const visita::Consulta& c, QList<QVariantMap>& linhas, bool espera);
    // Re-reads a list and selects again the visits that were selected; the last one becomes current.
    void reabremantendo(QTableWidget* t, const QList<QVariantMap>& linhas, void (Tfrmatendpaciente::*reabre)());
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

    bool m_desk7 = false;
    bool m_iniciado = false;
    QDate m_dia;
    QString m_ordemexames = QStringLiteral("mex_hora");
    visita::Filtro m_fespera;
    visita::Filtro m_fatend;
    QList<QVariantMap> m_espera;
    QList<QVariantMap> m_atendidos;
    QList<QVariantMap> m_exames;
    QList<QVariantMap> m_hist;
};

// The desk with the patient's latest consultations.
class Tfrmatendpaciente3 : public Tfrmatendpaciente {
    Q_OBJECT
public:
    explicit Tfrmatendpaciente3(QWidget* parent = nullptr);
};

// The desk with the day's exam list.
class Tfrmatendpaciente7 : public Tfrmatendpaciente {
    Q_OBJECT
public:
    explicit Tfrmatendpaciente7(QWidget* parent = nullptr);
};

// The key-help window of the desks.
class TFrmatendpacientefuncoes : public QDialog {
    Q_OBJECT
public:
    explicit TFrmatendpacientefuncoes(QWidget* parent = nullptr);
    QPushButton* btsair;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
