#pragma once
// The clinical attendance editor: the physician reads the patient's earlier visits, writes this
// visit's evolution, prescription and exam request, the clinical history and the ambulatory sheet,
// and saves the visit as attended. The desk fills the controls before showing it (see the hand-over).
//
// The window is a shell (toolbar, patient strip, tabs, the pre-consultation pop-up, the crash copies
// and the save); each tab is a class of its own in consultation/editacons4/, and the save's rules are
// in consultation/regras/atendimento.h.
#include "platform/ui/janela.h"
#include "consultation/editacons4/comum.h"
#include "consultation/frmavpreanest.h"
#include "consultation/termoanest.h"
#include "platform/db/comolida.h"

#include <QDate>
#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QTimer;
namespace consulta4 {
class Abaevolucao;
class Abareceitas;
class Abaexames;
class Abaaso;
class Abahistoria;
class Abadados;
class Abaprenatal;
class Abaguias;
class Abaambulatorio;
}  // namespace consulta4

class Tfrmeditaconsulta4 : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmeditaconsulta4(QWidget* parent = nullptr);
    ~Tfrmeditaconsulta4() override;

    // The way "Fechar tudo" ends the program (tests replace it).
    static std::function<void()> encerraprograma;
    // The crash copies kept in the working folder, and the file naming whose attendance they hold.
    static QString arquivocopia(const QString& nome);
    // Milliseconds of pause in typing after which the crash copies are written.
    static int pausacopia;

    // True when the lock of a consultation closed on an earlier day fired at showing.
    bool bloqueada() const { return m_bloqueada; }
    // The earlier visits listed in the history grid (columns of the statement, lower case).
    const QList<QVariantMap>& historico() const;
    // The consultations listed in the prenatal grid (columns of cdprenatal, lower case).
    const QList<QVariantMap>& consultasprenatal() const;
    // Characters a line of the prescription and request boxes may reach before typing breaks it.
    int maxcaracteres() const;
    // Server date and "hh:mm" of the last prescription issued with "Nova Receita".
    QDate dataemissao() const;
    QString horaemissao() const;
    // The report key of an exam done (see the clinical-history tab).
    QString chavelaudo(int linha, bool marca) const;
    // The anaesthesia sheets as they would print now.
    Tfrmavpreanestesica folhaavaliacao() const;
    Tfrmtermoanestesia folhatermo() const;

protected:
    void abertura() override;
    void hideEvent(QHideEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void monta();
    void FormShow();
    void abrevisita();
    void abrepreconsulta();
    void verificabloqueio();
    void mostrapopup(const QString& titulo, const QString& texto, const QString& saida);
    void margem(bool a4);
    void gravacopias();
    void textodigitado();
    void copiadigitacao();
    bool grava();
    void btgravarClick();
    void BitBtn69Click();
    void btsairClick();
    void BitBtn8Click();
    void BitBtn70Click();
    void BitBtn71Click();
    void BitBtn1Click();
    void BitBtn12Click();
    void btxClick();
    void lb_emailExit();

    consulta4::Entregues m_ent;
    QPushButton* btgravar;
    QPushButton* BitBtn69;
    QPushButton* btimprimir;
    QPushButton* btx;
    QLineEdit* ed_obs;
    QLineEdit* ed_cid;
    QTabWidget* pg;
    QGroupBox* grp_pre;
    QTextEdit* pre;
    QPushButton* btt;
    consulta4::Abaevolucao* m_evolucao;
    consulta4::Abareceitas* m_receitas;
    consulta4::Abaexames* m_exames;
    consulta4::Abaaso* m_aso;
    consulta4::Abahistoria* m_historia;
    consulta4::Abadados* m_dados;
    consulta4::Abaprenatal* m_prenatal;
    consulta4::Abaguias* m_guias;
    consulta4::Abaambulatorio* m_ambulatorio;

    QString m_modo;  // "naosaisosalva" while "Grava sem sair" runs a save
    bool m_mostrada = false;
    bool m_bloqueada = false;
    bool m_copiaativa = false;  // typing writes the crash copies (from a loaded show until closing)
    QTimer* m_tmcopia = nullptr;
    QElapsedTimer m_alteracao;  // since the oldest change not yet in the copies
    bool m_falhou = false;      // the show could not load the visit: the editor closes, nothing is saved
    QVariantMap m_visita;
    // The visit's and the patient's edited columns as loaded, then as last saved.
    db::ComoLida m_lidavisita, m_lidapaciente;
};
