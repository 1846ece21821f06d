#pragma once
// The evolution editor: the physician writes one visit's evolution in eight sections (or, at the
// Model II installations, in one free text), the diagnosis, the SUS procedure and the disease type,
// and saves the visit as attended together with the patient's history texts and the visit's
// ambulatory account. The desk that opens it fills the patient's header and data by control name.
#include "foundation/consulta.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
namespace ui {
class Edit;
class Memo;
}  // namespace ui
namespace print {
class Canvas;
}

class Tfrmeditaconsulta3 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmeditaconsulta3(QWidget* parent = nullptr);

    // Filled by the opener.
    QLabel* lb_reg;
    QLabel* lb_mat;
    QLabel* lb_data;
    QLabel* lb_hora;
    ui::Edit* lb_nome;
    QLabel* lb_nomepac;
    QLabel* lb_conv;
    QLabel* LB_CNPJCONV;
    QLabel* lb_email;
    ui::Edit* ed_cdatend;
    ui::Edit* ed_nomemedico;
    QPlainTextEdit* ed_carimbo;

    QLabel* Label41;
    QLabel* lb_codmedico;
    QPlainTextEdit* ed_receita;  // a past prescription between F8 and F2
    QLabel* img1;

    QTabWidget* tb_tab;
    // "Evolução modelo I"
    ui::Memo* mm_qp;
    ui::Memo* mm_hd;
    ui::Memo* mm_exl;
    ui::Memo* mm_exg;
    ui::Memo* mm_antfam;
    ui::Memo* mm_antpes;
    ui::Memo* mm_exc;
    ui::Memo* mm_dt;
    // "História Clínica"
    ui::Memo* ed_hfam;
    ui::Memo* ed_cirurgias;
    ui::Memo* ed_antecedente;
    ui::Memo* ed_aparelho;
    // "Dados Pessoais": shown and handed on, never stored here; but the observations are.
    ui::Edit* ed_end;
    ui::Edit* ed_bairro;
    ui::Edit* ed_cidade;
    ui::Edit* ed_uf;
    ui::Edit* ed_cep;
    ui::Edit* ed_sexo;
    ui::Edit* ed_ecivil;
    ui::Edit* ed_nat;
    ui::Edit* ed_cor;
    ui::Edit* ed_prof;
    ui::Edit* ed_fone;
    ui::Edit* ed_celular;
    ui::Edit* ed_loctrab;
    ui::Edit* ed_ident;
    ui::Edit* ed_cpf;
    ui::Edit* ed_email;
    ui::Edit* ed_resp;
    ui::Edit* ed_pai;
    ui::Edit* ed_mae;
    ui::Edit* ed_conjuge;
    ui::Edit* ed_matconv;
    ui::Edit* ed_dtnas;
    ui::Edit* ed_ultcon;
    ui::Edit* ed_ultint;
    ui::Memo* ed_obspac;
    // "Evolução Modelo II"
    ui::Memo* ed_tudo;
    // "Hist. Laboral"
    ui::Memo* mm_laboral;
    // "Exames realizados"
    QTableView* DBGrid2;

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

    QGroupBox* gpp;
    QTableView* DBGrid1;

    QGroupBox* tb_1;
    QPushButton* btf2;
    QPushButton* btf3;
    QPushButton* btf4;
    QPushButton* btf5;
    QPushButton* btf6;
    QPushButton* btf7;
    QPushButton* btf8;
    QPushButton* btf9;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPushButton* BitBtn6;
    QPushButton* BitBtn7;
    QPushButton* BitBtn8;
    QPushButton* BitBtn9;
    QPushButton* BitBtn18;

    QPushButton* btgravar;
    QPushButton* btsair;

    // The installations that write the evolution as one text.
    static bool modelo2();
    // A Model II text in the four columns that hold it: 3,999 characters, 4,000, 4,000 and the rest.
    static QStringList fatiamodelo2(const QString& texto);
    // The eighteen lines the labour history starts with.
    static QString modelolaboral();

    void FormShow();
    void btgravarClick();
    void SpeedButton4Click();
    void SpeedButton6Click();
    void ed_diag1Exit();
    void ed_procedsusExit();
    void btf2Click();
    void btf3Click();
    void btf4Click();
    void btf7Click();
    void btf8Click();
    void btf9Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void DBGrid1CellClick(const QModelIndex& indice);

    // True while an attended visit of another day is shown to a user who may not change it.
    bool bloqueada() const { return m_bloqueada; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    enum class Codigo { Diagnostico, ProcedimentoSus };
    void montatela();
    bool carrega();
    void abrelista();
    void bloqueia(const QDate& data);
    // Looks a code up and shows its name; an unknown code (or, with `grupo`, a group CID) is cleared.
    bool confere(Codigo qual, bool grupo);
    // Leaving a code field: a code typed there is checked, group CIDs refused.
    void saidocodigo(Codigo qual);
    void escolhe(const QString& classe, ui::Edit* codigo, ui::Edit* nome);
    // The eight section columns as saved: a Model II text takes the first four.
    QStringList secoesgravadas() const;
    bool grava();
    bool teclafuncao(int tecla);
    void cabecalhoatendimento(print::Canvas& c);
    void imprimeatendimento(print::Canvas& c);

    ModeloConsulta qrcs;
    int modoimpressao = 0;
    bool m_bloqueada = false;
    bool m_mostrada = false;
};
