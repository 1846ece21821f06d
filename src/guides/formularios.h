#pragma once
// The guide forms, built once for the guide printing desk and the attendance editor's guide tab:
// "Guia do PLAMTA", "Solicitação de Internação", "Guia SADT/SP", "Guia PLANTE", and the history
// of the guides printed for the patient. Each print stores a text copy of the guide, then prints it
// (a failed store is told and the guide prints all the same).
#include "guides/regras/historicoguia.h"

#include <QGroupBox>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QDialog;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTextEdit;
namespace ui {
class Edit;
}

// What the forms read of the window that holds them.
class Origemguias {
public:
    virtual ~Origemguias() = default;
    virtual QString mat() const = 0;
    virtual QString medico() const = 0;
    virtual QString nomepac() const = 0;
    virtual QString dtnas() const = 0;
    virtual QString sexo() const = 0;
    virtual QString matconv() const = 0;
    // The insurer the TISS guides print with: its code (for the logo) and name.
    virtual QString convcodigo() const = 0;
    virtual QString convnome(bool sadt) const = 0;
    // True in the attendance editor: the PLAMTA copy carries the justification, the internment
    // request is previewed, and a procedure code is checked when its field is left.
    virtual bool editor() const = 0;
};

// "Histórico": the patient's stored copies, newest first; a double click shows one.
class Historicoguias : public QGroupBox {
    Q_OBJECT
public:
    Historicoguias(const Origemguias& origem, QWidget* parent);
    // Lists the copies (a database error goes up).
    void abre();
    // Stores a copy of the guide of that type, tells a failure, and lists the copies again.
    void grava(const QString& tipo, const QStringList& linhas);

signals:
    void mostraguia(const QString& texto);

private:
    const Origemguias& m_origem;
    QTableWidget* DBGrid5;
    QTextEdit* guias;  // the copy being stored
    QList<QVariantMap> m_linhas;
};

// The layout of that class, filled by `preenche`, printed straight away (or previewed); nothing
// when no layout of that class is registered.
void imprimelayout(const QString& classe, const std::function<void(QDialog&)>& preenche, bool previa, QWidget* pai);

class Guiaplamta : public QWidget {
    Q_OBJECT
public:
    Guiaplamta(const Origemguias& origem, Historicoguias& historico, QWidget* parent);
    Formplamta formulario() const;
    void BitBtn23Click();
    void BitBtn24Click();
    void BitBtn25Click();

private:
    const Origemguias& m_origem;
    Historicoguias& m_historico;
    QLineEdit *ed_estab, *Ed_tit, *ed_mat, *ed_cdpl, *ed_pdpl, *ed;
    QRadioButton* carater[3];
    QRadioButton* clinica[4];
    QTextEdit* tx;
};

class Guiainternacao : public QWidget {
    Q_OBJECT
public:
    Guiainternacao(const Origemguias& origem, Historicoguias& historico, QWidget* parent);
    Forminternacao formulario() const;
    void BitBtn26Click();

private:
    void tuss(int linha);
    const Origemguias& m_origem;
    Historicoguias& m_historico;
    QLineEdit *c1, *c2, *c3, *c4, *c5, *c6, *c7, *c8, *c9, *c10, *c12, *cans1, *cx4, *cy4;
    QPlainTextEdit* c11;
    QRadioButton *RadioButton8, *RadioButton9, *RadioButton15, *RadioButton16;
    QRadioButton* tipo[5];
    // Four procedure rows, then four OPM rows: code, description, quantity.
    ui::Edit* codigo[8];
    QLineEdit* descricao[8];
    QLineEdit* quantidade[8];
};

class Guiasadt : public QWidget {
    Q_OBJECT
public:
    Guiasadt(const Origemguias& origem, Historicoguias& historico, QWidget* parent);
    Formsadt formulario() const;
    void BitBtn398Click();

private:
    const Origemguias& m_origem;
    Historicoguias& m_historico;
    ui::Edit* p[5];
    QLineEdit* d[5];
    QLineEdit* q[5];
    QLineEdit *motivo, *ed_indd, *ed_cdd1;
};

class Guiaplante : public QWidget {
    Q_OBJECT
public:
    Guiaplante(const Origemguias& origem, Historicoguias& historico, QWidget* parent);
    Formplante formulario() const;
    QString matricula() const;
    void BitBtn41Click();
    void BitBtn42Click();

private:
    const Origemguias& m_origem;
    Historicoguias& m_historico;
    QLineEdit *estb, *t1, *m1, *diag, *pdt, *p000;
    QRadioButton* carater[3];
    QRadioButton* clinica[4];
};
