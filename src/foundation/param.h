#pragma once
// The parameter window: edits the one row of `cadprm`.
#include "platform/ui/janela.h"
#include <QDialog>
#include <QMap>
#include <QVariantMap>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

class Tfrmparametros : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmparametros(QWidget* parent = nullptr);

private:
    QTabWidget* paginas;
    QPushButton* btsair;
    QPushButton* btsalvar;

public:
    // The edit of a column, by its name in lower case ("prm_01").
    QWidget* campo(const QString& coluna) const { return m_campos.value(coluna.toLower()); }
    bool somenteleitura() const { return m_leitura; }

    void FormShow();
    void btsairClick();
    void btselecioneClick();
    void btsalvarClick();
    void reject() override;

protected:
    void abertura() override;

private:
    QPushButton* btselecione;
    QLabel* imagem;
    QString valor(const QString& coluna) const;
    // False (after the message) when a numeric field holds no number.
    bool conferenumeros();
    // Writes the logo chosen while there was no row into the row another workstation inserted first.
    // False when it could not be written (the engine's message shown when `avisa`); it then waits for
    // the next "&Sair".
    bool gravalogopendente(bool avisa);
    QMap<QString, QWidget*> m_campos;
    QMap<QString, char> m_tipos;        // 'T' text, 'F' floating, 'I' integer, 'M' memo
    bool m_temlinha = false;            // false: the save inserts the row
    std::optional<QVariantMap> m_lida;  // the row as read: the save writes only over it
    bool m_leitura = false;
    bool m_falhou = false;
    bool m_recusado = false;      // a save refused for another workstation's: "&Sair" now only leaves
    QByteArray m_logopendente;  // a logo saved while there was no row: written with the row's insert
    QString m_arquivo;
    QByteArray m_figura;
    QList<QVariant> m_logos;  // each row's logo as read: the logo save writes only over them
};
