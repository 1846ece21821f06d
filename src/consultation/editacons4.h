#pragma once
// The clinical attendance editor: the physician reads the patient's earlier visits, writes this
// visit's evolution, prescription and exam request, the clinical history and the ambulatory sheet,
// and saves the visit as attended. The desk fills the controls before showing it (see the hand-over).
#include "consultation/frmavpreanest.h"
#include "consultation/termoanest.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QTimer;
namespace ui {
class Edit;
}

class Tfrmeditaconsulta4 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmeditaconsulta4(QWidget* parent = nullptr);
    ~Tfrmeditaconsulta4() override;

    // Toolbar.
    QPushButton* btgravar;
    QPushButton* btconsultar;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QLineEdit* ed_obs;
    QLineEdit* ed_cid;
    QPushButton* btsair;
    QPushButton* BitBtn8;
    QPushButton* BitBtn12;
    QPushButton* btx;
    QPushButton* BitBtn69;

    // Patient strip.
    QLineEdit* lb_nome;
    QLabel* ed_end;
    QLabel* ed_fone;
    QLabel* ed_prof;
    QLabel* ed_ultcon;
    QLineEdit* lb_email;
    QPushButton* btimprimir;
    QPushButton* BitBtn70;
    QPushButton* BitBtn71;

    // Values the opener hands over that the window does not show.
    QLineEdit* lb_reg;
    QLineEdit* lb_mat;
    QLineEdit* lb_nomepac;
    QLineEdit* lb_conv;
    QLineEdit* lb_rg;
    QLineEdit* ed_medico;
    QLineEdit* ed_nomemedico;
    QLineEdit* ed_cidade;
    QLineEdit* ed_dt;
    QLineEdit* ed_codbarra;
    QLineEdit* ed_titulo;
    QLineEdit* ed_mat;
    QPlainTextEdit* ed_carimbo;

    QTabWidget* pg;

    // "&Evolução".
    QTableWidget* DBGrid1;
    QTextEdit* ev1;
    QTextEdit* ev2;
    // Evolution printout options, shown by "&Imprimir Evolução F6".
    QGroupBox* grp;
    QRadioButton* op_sim;
    QRadioButton* op_nao;
    ui::Edit* ed_dtinicio;
    ui::Edit* ed_dtfinal;
    QPushButton* ed_sn;
    QTextEdit* ed_receita;  // hidden: the printout keeps the line breaks of this box

    // "&Receitas".
    QTableWidget* DBGrid2;
    QTextEdit* rc1;
    QTextEdit* rc2;
    QCheckBox* op_dt;
    QTextEdit* memo;
    QFrame* linha;
    QPushButton* BitBtn16;
    QPushButton* btr;
    QPushButton* BitBtn5;
    QPushButton* BitBtn11;
    QPushButton* BitBtn43;
    QPushButton* BitBtn61;
    QPushButton* BitBtn13;
    QPushButton* BitBtn44;
    QPushButton* BitBtn54;
    QPushButton* btrec;
    QPushButton* btesp;
    QPushButton* BitBtn58;
    QPushButton* btreca4;
    QPushButton* ba5;
    QPushButton* ba4;
    QPushButton* BitBtn53;
    QPushButton* BitBtn55;

    // "&Exames Solicitados".
    QTableWidget* DBGrid3;
    QTextEdit* ex1;
    QTextEdit* ex2;
    QLineEdit* ed_cd;
    QLineEdit* ed_ind;
    QPushButton* BitBtn4;
    QFrame* linha2;
    QPushButton* BitBtn15;
    QPushButton* bte;
    QPushButton* BitBtn7;
    QPushButton* BitBtn48;
    QPushButton* BitBtn52;
    QPushButton* BitBtn9;
    QPushButton* BitBtn51;
    QPushButton* BitBtn10;
    QPushButton* BitBtn56;
    QPushButton* BitBtn57;
    QPushButton* BitBtn49;
    QPushButton* BitBtn60;

    // "&A.S.O.".
    QLineEdit* asofuncao;
    QLineEdit* asonasc;
    QLineEdit* asoRG;
    QCheckBox *aso21, *aso22, *aso23, *aso24, *aso25, *aso26;
    QCheckBox *aso31, *aso32;
    QLineEdit *aso3d1, *aso3d2;
    QLineEdit *aso41, *aso42, *aso43, *aso44, *aso45;
    QLineEdit *aso4d1, *aso4d2, *aso4d3, *aso4d4;
    QRadioButton *aso51, *aso52, *aso53, *aso54;
    QRadioButton *aso61, *aso62, *aso63;
    QLineEdit* aso64;
    QRadioButton *aso71, *aso72, *aso73, *aso74, *aso75;
    QLineEdit* aso91;
    QLineEdit* aso10;
    QPushButton* BitBtn6;

    // "&História Clínica".
    QPlainTextEdit* ed_hfam;
    QPlainTextEdit* ed_antecedente;
    QPlainTextEdit* ed_aparelho;
    QPlainTextEdit* ed_cirurgias;
    QPlainTextEdit* ed_obspac;
    QPushButton* BitBtn22;
    QTableWidget* DBGrid6;
    QPushButton* BitBtn59;
    QPushButton* BitBtn62;
    QPushButton* BitBtn63;
    QPushButton* BitBtn64;
    QPushButton* BitBtn65;
    QPushButton* BitBtn66;
    QPushButton* BitBtn67;
    QPushButton* BitBtn68;

    // "&Dados Pessoais" (display only).
    QGroupBox* grupodados;
    QLineEdit* ed_end1;
    QLineEdit* ed_bairro;
    QLineEdit* ed_cdd;
    QLineEdit* ed_uf;
    QLineEdit* ed_cep;
    QLineEdit* ed_sexo;
    QLineEdit* ed_ecivil;
    QLineEdit* ed_nat;
    QLineEdit* ed_cor;
    QLineEdit* ed_prof1;
    QLineEdit* ed_fone1;
    QLineEdit* ed_celular;
    QLineEdit* ed_loctrab;
    QLineEdit* ed_ident;
    QLineEdit* ed_cpf;
    QLineEdit* ed_email;
    QLineEdit* ed_resp;
    QLineEdit* ed_pai;
    QLineEdit* ed_mae;
    QLineEdit* ed_dtnas;
    QLineEdit* ed_matconv;
    QLineEdit* ed_conjuge;

    // "&Pré-natal" (prenatal.cpp).
    QTableWidget* lista;
    QPushButton* BitBtn18;
    QPushButton* BitBtn19;
    QLineEdit* e_reg;
    QLineEdit* e_gestacao;
    QLineEdit* e_ciclo;
    QLineEdit* e_alt;
    QLineEdit* e_sangue;
    QLineEdit* e_dum;
    QLineEdit* e_ig;
    QLineEdit* e_sem1;
    QLineEdit* e_dpp;
    QLineEdit* e_dppeco;
    QLineEdit* e_igeco1;
    QLineEdit* e_sem2;
    QLineEdit* e_dteco;
    QLineEdit* e_igeco2;
    QLineEdit* e_sem3;
    QLineEdit* e_parto;
    QLineEdit* e_tipo;
    QLineEdit* e_rg;
    QLineEdit* e_nome;
    QLineEdit* e_sexo;
    QPushButton* BitBtn20;
    QLineEdit* c_dt;
    QLineEdit* c_ig;
    QLineEdit* c_dia;
    QLineEdit* c_ps;
    QLineEdit* c_pressao;
    QLineEdit* c_au;
    QLineEdit* c_bcp;
    QLineEdit* c_mf;
    QComboBox* c_edema;
    QLineEdit* c_ca;
    QLineEdit* c_toque;
    QLineEdit* c_obs;
    QPushButton* BitBtn17;
    QPushButton* BitBtn21;
    QPushButton* btlimpar;
    QTableWidget* DBGrid4;
    void listaClick(int linha);
    void BitBtn18Click();
    void BitBtn19Click();
    void BitBtn20Click();
    void DBGrid4CellClick(int linha);
    void BitBtn17Click();
    void BitBtn21Click();
    void btlimparClick();
    void e_dumExit();
    void e_dtecoExit();
    void c_dtExit();
    void e_dppecoExit();
    void e_partoExit();
    // The consultations listed in DBGrid4 (columns of cdprenatal, lower case).
    const QList<QVariantMap>& consultasprenatal() const { return m_prenatal; }

    // "GUIAS": the sub-tabs, the guide history and the anaesthesia sheets.
    QTabWidget* PageControl1;
    QTableWidget* DBGrid5;
    QTextEdit* guias;
    QTextEdit* ed_avpre;
    QTextEdit* ed_termo;
    QPushButton* BitBtn46;
    QPushButton* BitBtn47;
    // Header fields of the internment-request guide.
    QLineEdit* cans1;
    QLineEdit* c1;
    QLineEdit* c2;
    QLineEdit* c4;
    QLineEdit* c5;
    QLineEdit* c6;
    QLineEdit* c7;
    QLineEdit* c8;
    QLineEdit* c9;
    QLineEdit* cx4;
    QLineEdit* cy4;
    QLineEdit* Ed_tit;

    // "Ambulatório".
    QPlainTextEdit* ed_amb1;
    QPlainTextEdit* ed_amb2;
    QPlainTextEdit* ed_amb3;
    QPlainTextEdit* ed_amb4;
    QPushButton* BitBtn50;

    // Pre-consultation pop-up.
    QGroupBox* grp_pre;
    QTextEdit* pre;
    QPushButton* btt;

    // Characters a line of the prescription and request boxes may reach before typing breaks it.
    int maxcaracteres = 200;

    // The way "Fechar tudo" ends the program (tests replace it).
    static std::function<void()> encerraprograma;

    // Handlers.
    void FormShow();
    void DBGrid1CellClick(int linha);
    void DBGrid2CellClick(int linha);
    void DBGrid3CellClick(int linha);
    void btconsultarClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn12Click();
    void btxClick();
    void bttClick();
    void btgravarClick();
    void BitBtn69Click();
    void btsairClick();
    void BitBtn8Click();
    void BitBtn70Click();
    void BitBtn71Click();
    void ba5Click();
    void ba4Click();
    // The evolution printout.
    void btimprimirClick();
    void ed_dtinicioExit();
    void ed_dtfinalExit();
    void ed_snClick();
    // The prescription tab.
    void DBGrid2DblClick(int linha);
    void DBGrid3DblClick(int linha);
    void BitBtn16Click();
    void btrClick();
    void BitBtn5Click();
    void BitBtn11Click();
    void BitBtn43Click();
    void BitBtn61Click();
    void BitBtn13Click();
    void BitBtn44Click();
    void BitBtn54Click();
    // The exam-request tab.
    void bteClick();
    void BitBtn15Click();
    void BitBtn7Click();
    void BitBtn48Click();
    void BitBtn52Click();
    void BitBtn4Click();
    void ed_cdExit();
    void BitBtn9Click();
    void BitBtn56Click();
    void BitBtn57Click();
    // The guide tab.
    void gravarguia();
    void DBGrid5DblClick(int linha);
    void BitBtn46Click();
    void BitBtn47Click();
    static QString modeloavaliacao();
    static QString modelotermo();
    // The sheets as they would print now.
    Tfrmavpreanestesica folhaavaliacao() const;
    Tfrmtermoanestesia folhatermo() const;
    // The occupational-health and ambulatory tabs.
    void BitBtn6Click();
    void BitBtn50Click();
    // The clinical-history tab.
    void BitBtn22Click();
    void DBGrid6DblClick(int linha);
    void imagensClick(int botao);
    // The report key of an exam done (the account wins over the requisition); with `marca`, also
    // leaves "CTA" or nothing in retcodigo for the report layout.
    QString chavelaudo(int linha, bool marca) const;
    void btrecClick();
    void BitBtn53Click();
    void BitBtn55Click();
    void lb_emailExit();
    // Sets the print flag "NAO" in rettexto when the date line is off (before every prescription print).
    void marcadata();

    // Server date and "hh:mm" of the last prescription issued with "Nova Receita".
    QDate dataemissao;
    QString horaemissao;

    // True when the lock of a consultation closed on an earlier day fired at showing.
    bool bloqueada() const { return m_bloqueada; }
    // The earlier visits listed in the history grid (columns of the statement, lower case).
    const QList<QVariantMap>& historico() const { return m_historico; }

    // The crash copies kept in the working folder, and the file naming whose attendance they hold.
    static QString arquivocopia(const QString& nome);
    // Milliseconds of pause in typing after which the crash copies are written.
    static int pausacopia;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void monta();
    void montaevolucao(QWidget* aba);
    void montareceitas(QWidget* aba);
    void montaexames(QWidget* aba);
    void montaaso(QWidget* aba);
    void montahistoria(QWidget* aba);
    void montadados(QWidget* aba);
    void montaprenatal(QWidget* aba);
    void montaguias(QWidget* aba);
    void montaambulatorio(QWidget* aba);
    void abrehistorico();
    void abrevisita();
    void abretextos(const QString& tipo, QTableWidget* grade, QList<QVariantMap>& linhas, QTextEdit* ultimo);
    void abreprenatal();
    void abreconsultasprenatal();
    void lerconsultasprenatal();
    void mostraidadeconsulta();
    bool datasprenatalvalidas();
    void abrepreconsulta();
    void abreexamesfeitos();
    void abreguias();
    void verificabloqueio();
    void gravacopias();
    void textodigitado();
    void copiadigitacao();
    bool grava();
    void posicionalinhas(int largura);
    void relista(const QString& tipo);
    bool emite(const QString& tipo, QTextEdit* caixa);
    // Opens the template lookup for a kind and puts the chosen template into the box; its title back.
    QString lemodelo(const QString& tipo, QTextEdit* caixa);
    void acrescentalinha(QTextEdit* caixa, const QString& linha);
    void excluitexto(const QList<QVariantMap>& linhas, int linha, const QString& tipo);
    void abrejanelareceita(const QString& classe, const std::function<void(QDialog&)>& prepara, bool relistar);
    QStringList linhascarimbo() const;

    QString m_modo;  // "naosaisosalva" while "Grava sem sair" runs a save
    bool m_mostrada = false;
    bool m_bloqueada = false;
    bool m_copiaativa = false;  // typing writes the crash copies (from a loaded show until closing)
    QTimer* m_tmcopia = nullptr;
    QElapsedTimer m_alteracao;  // since the oldest change not yet in the copies
    bool m_falhou = false;  // the show could not load the visit: the editor closes, nothing is saved
    QVariantMap m_visita;
    QList<QVariantMap> m_historico;
    QList<QVariantMap> m_receitas;
    QList<QVariantMap> m_requisicoes;
    QList<QVariantMap> m_exames;
    QList<QVariantMap> m_guias;
    QList<QVariantMap> m_prenatal;
};
