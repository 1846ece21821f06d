#pragma once
// The evolution editor: the physician writes one visit's evolution in eight sections (or, at the
// Model II installations, in one free text), the diagnosis, the SUS procedure and the disease type,
// and saves the visit as attended together with the patient's history texts and the visit's
// ambulatory account. The desk that opens it fills the patient's header and data by control name.
//
// The window is a shell (header, tabs, the visits list, the shortcuts, the visit's particulars and
// the two ways out); each tab and panel is a class of its own in consultation/editacons3/, and the
// rules and the save are in consultation/regras/evolucao3.h.
#include "platform/ui/janela.h"
#include "consultation/requisicoes/evolucaoimpressa.h"
#include "platform/db/comolida.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class Abasecoes;
class Abahistoria;
class Abadados;
class Abamodelo2;
class Abalaboral;
class Painelevolucoes;
class Painelatalhos;
class Painelatendimento;
class Abaasovisita;
namespace ui {
class Edit;
}
namespace print {
class Canvas;
}

class Tfrmeditaconsulta3 : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmeditaconsulta3(QWidget* parent = nullptr);

    // The eighteen lines the labour history starts with.
    static QString modelolaboral();

    void FormShow();
    void btgravarClick();
    void btf2Click();
    void btf3Click();
    void btf4Click();
    void btf5Click();
    void btf6Click();
    void btf7Click();
    void BitBtn5Click();
    void btf8Click();
    void btf9Click();

    // True while an attended visit of another day is shown to a user who may not change it.
    bool bloqueada() const { return m_bloqueada; }

protected:
    // The procedure editor is this window without the visits list, the exams-done tab and the
    // documents and guides buttons, with the A.S.O. kept with the visit (Tfrmeditaconsulta).
    Tfrmeditaconsulta3(bool procedimento, QWidget* parent);

    void abertura() override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montatela();
    void ajustaprocedimento(QWidget* botoesatalho);
    bool carrega();
    void bloqueia(const QDate& data);
    bool grava();
    void tecla(int tecla);
    // A requisition or SUS guide on the text device.
    void imprimefolha(const QString& layout);
    evolucaoimpressa::Estilo estilo() const;

    // Filled by the opener (by name) and kept out of sight, or shown in the header.
    QLabel* lb_reg;
    QLabel* lb_mat;
    QLabel* lb_data;
    QLabel* lb_hora;
    ui::Edit* lb_nome;
    QLabel* lb_nomepac;
    QLabel* lb_email;
    ui::Edit* ed_cdatend;
    ui::Edit* ed_nomemedico;
    QPlainTextEdit* ed_carimbo;
    QLabel* Label41;
    QLabel* lb_codmedico = nullptr;
    QPlainTextEdit* ed_receita;  // a past prescription between F8 and F2

    QTabWidget* tb_tab;
    Abasecoes* secoes;
    Abahistoria* historia;
    Abadados* dados;
    Abamodelo2* modelo2;
    Abalaboral* laboral;
    Painelevolucoes* evolucoes = nullptr;
    Abaasovisita* asovisita = nullptr;
    QCheckBox* op_imp = nullptr;
    Painelatalhos* atalhos;
    Painelatendimento* atendimento;
    QPushButton* btgravar;
    QPushButton* btsair;

    const bool m_procedimento = false;
    bool m_bloqueada = false;
    // The visit and the patient's notes as loaded: the save writes only over those.
    db::ComoLida m_lidavisita, m_lidapaciente, m_lidaconta;
    bool m_mostrada = false;
};
