#pragma once
// The earlier physician's desks: one day's visits of one doctor in a single queue (every state in its
// colour), the selected patient's consultations and exam reports over a period, the doctor chosen by
// lookup or by requisition, and the hand-over to the consultation editors. Desk 2 (atendpac2.h) adds the day's
// exams that name the doctor. Both stand on the attendance desks' panels; they read and never write.
#include "platform/ui/janela.h"
#include "attendance/entrega.h"
#include "attendance/visitas.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

// "&Atender" on a visit that another workstation changed since the queue was read.
inline constexpr const char* MSG_VISITA_ALTERADA = "Consulta alterada por outro usuário, tente novamente !";

class CabecalhoAtend;
class ExamesAtend;
class HistoricoAtend;
class ListasAtend;
class QPushButton;
class QTableWidget;
class QTimer;

class Tfrmatendpaciente : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmatendpaciente(QWidget* parent = nullptr);
    ~Tfrmatendpaciente() override;

    // rp_iss of the logged professional, read when the desk is shown.
    QString editorconsulta;
    // The refresh interval to restore, in milliseconds as text ("0": stopped).
    QString tempoatualiza;

    // What the window does when shown (also callable by tests before showing).
    void inicia();
    // The refresh timer's tick: the queue read again, keeping the selected visits.
    void Timer1Timer();
    // F3 to F10 wherever the focus is.
    void teclafuncao(int tecla);
    void btretrocedeClick();
    void btavancaClick();
    void ED_DTExit();
    void btmedicoClick();
    void ed_reqEnter();
    void btconsultarClick();
    void grid_consCellClick(int linha);
    void grid_examesDblClick();
    void btreceitaClick();
    void BitBtn7Click();
    void BitBtn3Click();
    void btClick();
    void BitBtn9Click();
    void BitBtn8Click();
    void BitBtn1Click();
    void BitBtn5Click();
    void BitBtn2Click();
    // The hand-over to the consultation editors: "&Atender" and "&Visualiz. Atend.".
    void BitBtn6Click();
    void BitBtn4Click();

    QDate dia() const { return m_dia; }
    QString medico() const;
    int intervalo() const;
    bool atualizando() const;
    // The row data behind a grid row (columns of the statement, lower case).
    QVariantMap linhafila(int linha) const;
    QVariantMap linhahistorico(int linha) const;
    QVariantMap linhalaudo(int linha) const;
    // The colours a queue row is painted in.
    visita::CoresLinha coresde(int linha) const;

protected:
    Tfrmatendpaciente(bool exames, QWidget* parent);
    void abertura() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    // Desk 2's exam list, read for the desk's doctor and the day shown.
    void abreexames();
    ExamesAtend* exames() const { return m_exames; }
    CabecalhoAtend* cabecalho() const { return m_cabecalho; }
    QDate diaexames() const { return m_diaexames; }

private:
    void monta();
    void consultadia(bool recarregaexames);
    void refila();
    void abrefila();
    void filtratipos(visita::Tipos t);
    void abrelaudos(const QString& paciente, const QDate& de, const QDate& ate);
    void guardaperiodo();
    QVariantMap atual() const;
    bool protegido(const std::function<void()>& passo);
    void abreeditor(const QString& tipo, const entrega::Origem& o);
    entrega::Origem origem(entrega::Modo modo, const QVariantMap& v, const QVariantMap& paciente) const;

    CabecalhoAtend* m_cabecalho = nullptr;
    ListasAtend* m_listas = nullptr;
    HistoricoAtend* m_historico = nullptr;
    ExamesAtend* m_exames = nullptr;  // desk 2 only
    QTableWidget* grid_exames = nullptr;
    QPushButton* btconsultar = nullptr;
    QTimer* Timer1 = nullptr;
    QList<QVariantMap> m_laudos;
    // The visit whose patient's history is shown: the view of a past consultation takes its patient
    // from it, wherever the queue's cursor has moved since.
    QVariantMap m_visitahistorico;
    // The day desk 2's exam list was read for: the day its report entry gets, whatever is typed since.
    QDate m_diaexames;

    bool m_iniciado = false;
    bool m_saindo = false;
    QDate m_dia;
    visita::Filtro m_filtro;
};
