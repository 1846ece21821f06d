#pragma once
// The ophthalmologists' consultation editor: the visit's eye examination on five tabs, saved with the
// patient's history notes; the prescription windows, the exam list and the one-page printout. The desk
// fills its hidden and personal-data controls by name before showing it (see the hand-over); the
// history view disables "&Gravar" and makes the notes read-only. There is no lock: any visit it is
// given can be saved again.
#include "platform/ui/janela.h"
#include "consultation/edconof/abas.h"
#include "platform/db/comolida.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class Tfrmeditaconsultaof : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmeditaconsultaof(QWidget* parent = nullptr);
    ~Tfrmeditaconsultaof() override;

    // The text of a control as the window shows it ("X" or "" for a referral box).
    QString valor(const QString& controle) const;
    // The exams listed by the last query.
    const QList<QVariantMap>& exames() const;

protected:
    void abertura() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void monta();
    void FormShow();
    bool grava();
    void btgravarClick();
    void btf2Click();
    void btf3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void btf8Click();
    void btf9Click();
    void BitBtn2Click();
    void BitBtn1Click();

    QHash<QString, QWidget*> m_colunas;  // control name of every examination column
    QLineEdit *lb_reg, *lb_mat, *lb_data, *lb_hora, *lb_conv, *lb_nome, *ed_nome, *ed_nomemedico, *ed_medico;
    QPlainTextEdit *mm, *ed_receita;
    QTabWidget* pg;
    QPushButton *btgravar, *btsair, *btf2, *btf3, *BitBtn4, *BitBtn5, *btf8, *btf9, *BitBtn1, *BitBtn2;
    editaof::Abaclinico* m_clinico;
    editaof::Abaortoptico* m_ortoptico;
    editaof::Abahistoria* m_historia;
    editaof::Abadados* m_dados;
    editaof::Abaexames* m_exames;
    QList<editaof::Aba*> m_abas;
    QVariantMap m_visita;
    // The visit's examination columns and the patient's notes as loaded: the save writes only over those.
    db::ComoLida m_lidavisita, m_lidapaciente;
    QString m_crm;  // the physician's CRM line, read with the stamp
    bool m_mostrada = false;
};
