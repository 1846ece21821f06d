#pragma once
// The workstation's desktop, shown modally by the login window: menus, toolbar, information panel,
// duty line and the bottom panel. Every opener is an entry of one ordered registry.
#include "platform/ui/janela.h"
#include <QDate>
#include <QDialog>
#include <QList>
#include <functional>

class QAction;
class QComboBox;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class QToolButton;

// One item of the main window: a menu entry, a toolbar button or a panel button.
struct ItemPrincipal {
    QString lugar;                           // "menu", "toolbar", "painel"
    QString menu;                            // caption of its menu ("" for toolbar and panel)
    QString legenda;                         // caption as shown, with its "&" marker; "-" for a separator
    QString nome;                            // component name
    QString janela;                          // class of the window it opens ("" when inert)
    std::function<void(QWidget* pai)> abre;  // what a click does (null: inert)
    bool visivel = true;
};

// One component of the main window in its fixed walk: the menu bar, each top-level menu followed by
// its entries, the toolbar and its buttons, the information panel, the duty line and the panel buttons.
struct ComponentePrincipal {
    QString nome;     // component name
    QString legenda;  // menu entries: caption with its "&" marker, "-" for a separator
    bool itemmenu = false;
};

class Tfrmprincipal : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmprincipal(QWidget* parent = nullptr);
    ~Tfrmprincipal() override;

    // The items in order: menus, then toolbar, then panel.
    const QList<ItemPrincipal>& itens() const { return m_itens; }
    // The action (menu) or button (toolbar, panel) of an item, by component name.
    QAction* acao(const QString& nome) const;
    QAbstractButton* botao(const QString& nome) const;
    // Every component in one order that stays the same from run to run (other modules keep the
    // positions as form codes).
    QList<ComponentePrincipal> componentes() const;

    // The working date as the status bar shows it ("dd/MM/yyyy", or the blank mask).
    QString datasistema() const;

    void FormShow();
    void sairClick();
    // The duty line of `texto` for the day `hoje` ("dd/MM/yyyy").
    static QString linhaplantao(const QString& texto, const QString& hoje);

protected:
    void abertura() override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    QLineEdit* nmdatasis = nullptr;
    QLineEdit* nmempresa;
    QLineEdit* nmusuario;
    QLineEdit* vesao;
    QComboBox* cbtema;
    QToolButton* btgravartema;
    QToolButton* btapagartema;
    QLineEdit* ed_plantao;
    QMenuBar* menu;
    QPlainTextEdit* escala;
    QToolBar* barra = nullptr;
    void montaitens();
    void montatela();
    void mostratemaatual();
    void abre(const ItemPrincipal& item);
    QList<ItemPrincipal> m_itens;
    QMap<QString, QAction*> m_acoes;
    QMap<QString, QAbstractButton*> m_botoes;
};

Tfrmprincipal* frmprincipal();
// Today as the main window shows it; the session's copy, or the server's clock, when there is none.
QDate hojesistema();

// The about box.
class Tfrmajuda : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmajuda(QWidget* parent = nullptr);
};
