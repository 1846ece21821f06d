#pragma once
// "&Pré-natal": the patient's gestations and their consultations, written to cdprenatal at once by
// the tab's own buttons, each in a transaction of its own (consultation/regras/cartaoprenatal.h).
#include "consultation/editacons4/comum.h"
#include "consultation/regras/cartaoprenatal.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

class QComboBox;
class QTableWidget;

namespace consulta4 {

class Abaprenatal : public Aba {
    Q_OBJECT
public:
    Abaprenatal(const Entregues& entregues, QWidget* parent);
    // Lists the patient's gestations (a database error goes up) and the consultations.
    void abreprenatal();
    // Today's consultation at zero weeks.
    void prepara(const QDate& hoje);
    // The consultations listed in DBGrid4 (columns of cdprenatal, lower case).
    const QList<QVariantMap>& consultasprenatal() const { return m_prenatal; }

private:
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
    void abreconsultasprenatal();
    void lerconsultasprenatal();
    void mostraidadeconsulta();
    // Shows gestation `n` as it stands now and keeps it as loaded. Throws db::DbError.
    void lergestacao(const QString& n);
    db::ComoLida lidade(const QString& gestacao) const;
    bool datasprenatalvalidas();
    bool conferecons(QDate* data);
    // The gestation columns, repeated in every row of a gestation, and the fields that hold them.
    QList<std::pair<QString, QLineEdit*>> camposgestacao() const;
    // The consultation's text columns and their fields (the date and "Edema" apart).
    QList<std::pair<QString, QLineEdit*>> camposconsulta() const;
    // The gestation's and the consultation's data as the fields show them.
    Gestacao gestacaodos() const;
    Consultaprenatal consultados(const QDate& data) const;

    const Entregues& m_ent;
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
    QList<QVariantMap> m_prenatal;
    // The gestation shown (its number) as loaded: its writes go on only while it is still so.
    QString m_gestacaolida;
    db::ComoLida m_lidagestacao;
    db::ComoLida m_lidaconsulta;  // the consultation clicked, as listed
};

}  // namespace consulta4
