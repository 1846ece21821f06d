#pragma once
// The visit's particulars under the tabs: the description ("Detalhe da Consulta/Indicação clínica"),
// the diagnosis and SUS procedure with their lookups and checks ("Sobre o Atendimento"), and the
// disease type.
#include <QWidget>

class QGroupBox;
class QPushButton;
class QRadioButton;
namespace ui {
class Edit;
}

class Painelatendimento : public QWidget {
    Q_OBJECT
public:
    explicit Painelatendimento(QWidget* parent = nullptr);

    QString descricao() const;
    QString diagnostico() const;       // ed_diag1
    QString nomediagnostico() const;   // lb_diag1
    QString procedimento() const;      // ed_procedsus
    QString nomeprocedimento() const;  // lb_procedsus
    bool cronica() const;
    // A stored visit: codes are looked up (an unknown one is cleared; a group CID is kept).
    // Throws db::DbError.
    void mostra(const QString& descricao, const QString& diag1, const QString& procedsus, bool cronica);
    // A locked visit: description, codes and lookups off.
    void bloqueia();

    void SpeedButton4Click();
    void SpeedButton6Click();
    void ed_diag1Exit();
    void ed_procedsusExit();

signals:
    // Enter in the procedure code: the focus goes on to the save.
    void procedimentoconfirmado();

private:
    enum class Codigo { Diagnostico, ProcedimentoSus };
    // Looks a code up and shows its name; an unknown code (or, with `grupo`, a group CID) is cleared.
    bool confere(Codigo qual, bool grupo);
    void saidocodigo(Codigo qual);
    void escolhe(const QString& classe, ui::Edit* codigo, ui::Edit* nome);

    QGroupBox* gbdescricao;
    ui::Edit* ed_descricao;
    QGroupBox* o_n1;
    ui::Edit* ed_diag1;
    ui::Edit* lb_diag1;
    QPushButton* SpeedButton4;
    ui::Edit* ed_procedsus;
    ui::Edit* lb_procedsus;
    QPushButton* SpeedButton6;
    QRadioButton* op_aguda;
    QRadioButton* op_cronica;
};
