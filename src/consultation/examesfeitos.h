#pragma once
// The patient's exams that have a report, as both consultation editors list them: the rows, the
// report key of a row, its preview and PDF through the image-report layout, and the exam's image
// documents on the image server.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

class QWidget;

class Examesfeitos {
public:
    // Reads the patient's exam lines with a reporting physician, newest first (a database error
    // goes up).
    void abre(const QString& mat);
    // Reads instead every exam line of the patient dated within the period, with the insurer's name
    // (cv_nome), newest first, reported or not.
    void abreperiodo(const QString& mat, const QDate& inicio, const QDate& fim);
    const QList<QVariantMap>& linhas() const { return m_linhas; }
    // A column of a row as text; empty for a row that is not there.
    QString valor(int linha, const char* coluna) const;

    // The report key: the requisition, replaced by the ambulatory account when the exam has one.
    QString chave(int linha) const;
    // Tells the report layout through retcodigo whether the key is an account ("CTA") or not.
    void marcaconta(int linha) const;

    // The report's preview (the grid's double click).
    void visualiza(int linha, QWidget* janela) const;
    // The report as a PDF file in the reports' folder (a workstation setting).
    void gerapdf(int linha, QWidget* janela) const;
    // Image document `botao` (1 to 6) of the exam, fetched from the image server and opened. Only at
    // the installation that keeps its images there; elsewhere nothing happens.
    void imagens(int linha, int botao, QWidget* janela) const;

    // The PDF's file without ".PDF": patient, key and exam joined by "_", each made a plain name
    // (no folder separators, control characters or leading dots), inside `pasta`.
    static QString arquivopdf(const QString& pasta, const QString& paciente, const QString& chave,
                              const QString& exame);
    // The remote name of image document `botao` of a key ("57" and 3 give "57@@.pdf"); empty when
    // the key is not a number.
    static QString arquivoimagem(const QString& chave, int botao);

private:
    QList<QVariantMap> m_linhas;
};
