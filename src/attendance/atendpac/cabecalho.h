#pragma once
// The head of an attendance desk: the professional (shown by name; code, council number, stamp and
// tax number kept hidden for the windows the desk opens), the listed day with its navigation, the
// history period and the search by exam requisition.
#include <QDate>
#include <QString>
#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class DateField;
class Edit;
}  // namespace ui

class CabecalhoAtend : public QWidget {
    Q_OBJECT
public:
    explicit CabecalhoAtend(QWidget* parent);

    void defineprofissional(const QString& codigo, const QString& nome, const QString& crm, const QString& carimbo,
                            const QString& cpf);
    // The earlier desks' head: the professional chosen with "&1", their names for the day buttons and
    // the requisition, and their period caption.
    void formaanterior();
    // Another professional's queue; the council number, stamp and tax number stay the logged one's.
    void mudamedico(const QString& codigo, const QString& nome);
    void definerequisicao(const QString& texto);
    QString medico() const;
    QString nome() const;
    QString crm() const;
    QString carimbo() const;

    // Shows `d` as the listed day.
    void mostradia(const QDate& d);
    // The day as typed (dd/MM/yyyy), and its date (null when it is not a real date).
    QString textodia() const;
    QDate diadigitado() const;
    void focadia();

    void defineperiodo(const QDate& de, const QDate& ate);
    QDate inicio() const;
    // The history period as the report headers show it (session `periodo`).
    void guardaperiodo() const;
    QDate fim() const;
    // Whether `o` is (part of) one of the history period's date fields.
    bool noperiodo(const QObject* o) const;

    QString requisicao() const;

signals:
    void retroceder();
    void avancar();
    void saidadia();
    void requisicaoEnter();
    void escolhemedico();

private:
    QLineEdit* ed_medico;  // hidden: the professional whose visits are listed
    QLineEdit* ed_nome;
    QLineEdit* ed_crm;
    QLineEdit* ed_carimbo;
    QLineEdit* ed_cpf;
    QLabel* lb_data;  // hidden: the listed day
    QPushButton* btmedico;
    ui::Edit* ed_requisicao;
    QPushButton* btretroceder;
    ui::DateField* ED_DT;
    QPushButton* btavancar;
    QDateEdit* ed_dtinicio;
    QDateEdit* ed_dtfinal;
    QLabel* lbperiodo;
};
