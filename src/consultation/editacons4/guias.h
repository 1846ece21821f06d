#pragma once
// "GUIAS": the insurer guides (their header fields), the pre-anaesthetic evaluation and the consent
// term sheets, and the history of the guides printed for the patient.
#include "guides/formularios.h"
#include "consultation/editacons4/comum.h"
#include "consultation/frmavpreanest.h"
#include "consultation/termoanest.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QTabWidget;
class QTextEdit;

namespace consulta4 {

class Abadados;

class Abaguias : public Aba, public Origemguias {
    Q_OBJECT
public:
    // `evolucao`: this visit's evolution box; `visita`: the visit selected on the evolution tab.
    Abaguias(const Entregues& entregues, const Abadados& dados, QTextEdit* evolucao,
             std::function<QVariantMap()> visita, QWidget* parent);

    QString mat() const override;
    QString medico() const override;
    QString nomepac() const override;
    QString dtnas() const override;
    QString sexo() const override;
    QString matconv() const override;
    QString convcodigo() const override;
    QString convnome(bool sadt) const override;
    bool editor() const override { return true; }
    // The PLAMTA form's "Matricula", which the desk fills as the editor's ed_mat.
    QLineEdit* matriculaplamta() const;

    // The installation's data in the guides' headers and the sheets' templates.
    void prepara();
    // Lists the guides printed for the patient (a database error goes up).
    void abreguias();
    // The sheets as they would print now.
    Tfrmavpreanestesica folhaavaliacao() const;
    Tfrmtermoanestesia folhatermo() const;
    static QString modeloavaliacao();
    static QString modelotermo();

signals:
    // A guide of the history was opened: its stored text.
    void mostraguia(const QString& texto);

private:
    void identifica(Folhaanestesia& f) const;
    void btiapepsaudeClick();
    void BitBtn45Click();

    const Entregues& m_ent;
    const Abadados& m_dados;
    QTextEdit* m_evolucao;
    std::function<QVariantMap()> m_visita;
    QTabWidget* PageControl1;
    Historicoguias* m_historico;
    Guiaplante* m_plante;
    QTextEdit* ed_avpre;
    QTextEdit* ed_termo;
    QTextEdit* TX1;
};

}  // namespace consulta4
