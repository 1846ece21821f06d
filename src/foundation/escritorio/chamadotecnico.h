/*
 * Declares the ticket window: the widgets of the entry form, the ticket grid and its details
 * panel, plus the chosen type, the user's sector as read and the listed rows shared between the
 * handlers.
 */
#pragma once
// A user opens support tickets and follows the ones they opened.
#include "platform/ui/janela.h"
#include "platform/ui/codefield.h"

#include <QDialog>
#include <QList>
#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTextEdit;
class QWidget;

class Tfrmchamadotecnico : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmchamadotecnico(QWidget* parent = nullptr);

private:
    QPushButton* btsair;
    QPushButton* btcadastrar;
    QCheckBox* cbabertos;
    QComboBox* cbtipo;
    ui::CodeField* ED_SETOR;
    QPushButton* btsetor;
    QLineEdit* lb_setor;
    QLineEdit* edtitulo;
    QTextEdit* eddescricao;
    QRadioButton* rbnormal;
    QRadioButton* rburgente;
    QRadioButton* rbreclamacao;
    QTableWidget* grade;
    QWidget* pndetalhes;
    QTextEdit* edproblema;
    QTextEdit* edsolucao;
    QPushButton* btsairdetalhes;

public:
    void FormShow();
    void listachamados();
    void btcadastrarClick();
    void btsetorClick();
    void gradeDblClick(int linha);
    // Reports the type number taken from the type list, or 0 before any choice.
    int tipoescolhido() const { return tipo; }

protected:
    void abertura() override;

private:
    void carregatipos();
    QString prioridade() const;
    // The tp_registro of the chosen type; 0 means none chosen.
    int tipo = 0;
    QString setorusuario;
    // The rows last listed, in the order the grid shows them.
    QList<QVariantMap> linhas;
};
