#pragma once
// The reference-table lookups: each one a configuration of the lookup dialog, with its own rules.
#include "foundation/consulta.h"

class QLineEdit;
class QPlainTextEdit;

// Professionals, by name, CPF or CRM.
class TFrmconsultaresp : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultaresp(QWidget* parent = nullptr);
};

// CID-10 diagnoses, with the chapters of the classification beside them.
class TFrmconsultadiagnostico : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultadiagnostico(QWidget* parent = nullptr);

private:
    QPlainTextEdit* mmcapitulos;

public:
    static QStringList capitulos();
};

class TFrmconsultaprocedsus : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultaprocedsus(QWidget* parent = nullptr);
};

// Procedures: by name or classification, all, SUS only or the others; returns only the code.
class TFrmconsultaproced : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultaproced(QWidget* parent = nullptr);
};

// Cost centres; a click on a row searches again by that row's name.
class TFrmconsultacc : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultacc(QWidget* parent = nullptr);

protected:
    void cliquelinha() override;
};

// Rows of one external price table, whose code the caller sets in `tabela` (shown in `ed_tabela`).
class TFrmconsultatabelaexterna : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultatabelaexterna(QWidget* parent = nullptr);

private:
    QLineEdit* ed_tabela;

protected:
    void complementa(QStringList& condicoes, QVariantMap& parametros) const override;

private:
    QLineEdit* tabela;
};

// The directory of reference tables: no search field, every table listed.
class TFrmconsultatabelaref : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultatabelaref(QWidget* parent = nullptr);

protected:
    void mostrou() override;
};

// CBHPM procedures by a word of the description, per edition.
class TFrmconsultacbhpm : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultacbhpm(QWidget* parent = nullptr);
};

// TUSS codes; a click on a row hands it back at once.
class TFrmconsultatuss : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultatuss(QWidget* parent = nullptr);

protected:
    void cliquelinha() override;
};

// Rows of one TISS domain table, named by the caller in the hidden `ed_tabela`.
class TFrmconsultatabelatiss : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultatabelatiss(QWidget* parent = nullptr);

private:
    QLineEdit* ed_tabela;

protected:
    void complementa(QStringList& condicoes, QVariantMap& parametros) const override;
    QString ordem() const override;
    void ativa() override;
};

// Referral contacts and partners; the caller may restrict the kind in the hidden `ed_tabela`.
class TFrmconsultacontatos : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultacontatos(QWidget* parent = nullptr);

private:
    QLineEdit* ed_tabela;

protected:
    void complementa(QStringList& condicoes, QVariantMap& parametros) const override;
};

class TFrmconsultasetor : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultasetor(QWidget* parent = nullptr);

protected:
    void ativa() override;
};

class TFrmconsultausuario : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultausuario(QWidget* parent = nullptr);
};
