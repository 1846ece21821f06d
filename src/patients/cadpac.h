#pragma once
// The patient registry window: new patients, updates, a read-only view and the remembered entry.
#include "platform/ui/janela.h"
#include <QDate>
#include <QDialog>
#include <QMap>

#include "patients/cartao.h"
#include "platform/db/comolida.h"

struct Paciente;

class QGroupBox;
class QLabel;
class QFormLayout;
class QPushButton;
namespace ui {
class Edit;
class Navigator;
}  // namespace ui

class Tfrmcadpaciente : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmcadpaciente(QWidget* parent = nullptr);

    // The five lines of the patient card.
    QString cartaonumero, cartaonome, cartaoendereco, cartaonascimento, cartaocadastro;

    void FormShow();
    void ed_codigoExit();
    void ed_nomeExit();
    void ed_dtnasExit();
    void btconsultarClick();
    void btgravarClick();
    void btlimparClick();
    void btmemorizarClick();
    void btcartaoClick();
    // The card as the last save or load left it.
    CartaoPaciente cartao() const { return {cartaonumero, cartaonome, cartaonascimento, cartaocadastro}; }

protected:
    void abertura() override;
    void reject() override {}

private:
    // The edits by their names (ed_codigo, ed_nome, ...).
    ui::Edit* campo(const QString& nome) const { return m_campos.value(nome); }
    QLabel* lb_idade;
    QLabel* lb_medico;
    QLabel* lb_conv;
    QPushButton *btconsultar, *btgravar, *btlimpar, *btmemorizar, *btfoto, *btsair, *btcidade, *btmedico, *btconv,
        *btcartao;
    QGroupBox *gbidentificacao, *gbdados, *gbadicionais;
    ui::Edit* novo(const QString& nome, int max, const QString& rotulo, QWidget* grupo, QFormLayout* f,
                   const QList<QWidget*>& aolado = {});
    ui::Edit* novadata(const QString& nome, const QString& rotulo, QWidget* grupo, QFormLayout* f);
    ui::Edit* poe(ui::Edit* e, const QString& nome, int max, const QString& rotulo, QWidget* grupo, QFormLayout* f,
                  const QList<QWidget*>& aolado);
    QString texto(const QString& nome) const;
    void define(const QString& nome, const QString& valor);
    void carrega(const QString& codigo, bool desdeCodigo);
    // The remembered entry brought back: the patient's row as it was loaded, for its update.
    void lembrado();
    // The possible-duplicates question for the name and birth date on screen; true when the user
    // chose an existing patient (its code is then in the code field).
    bool escolheuduplicado();
    QString hoje() const;
    QMap<QString, ui::Edit*> m_campos;
    ui::Navigator* m_navegador = nullptr;
    QString m_esquema;  // check-digit scheme of the insurer last looked up
    QString m_ultimosalvo;
    QString m_semduplicado;  // name initials and birth date already cleared by the duplicate test
    // The patient loaded on screen, as read: a save updates it only while the row still holds that.
    QString m_lidomat;
    db::ComoLida m_lido;
};

// Shows the duplicates dialog when a new patient has possible duplicates; returns the code chosen
// there ("" for none).
QString testeduplicado(const QString& nome, const QDate& dtnas);
