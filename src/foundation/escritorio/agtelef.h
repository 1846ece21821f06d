#pragma once
// The phone book's entry window, where entries are created, changed and deleted; the search by
// name is conagtlf.h.
#include "platform/ui/janela.h"
#include "foundation/consulta.h"
#include "platform/db/comolida.h"

#include <QDialog>
#include <QList>
#include <QVariantMap>

class QCalendarWidget;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace ui {
class Edit;
}

class Tfrmagendatelefonica : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmagendatelefonica(QWidget* parent = nullptr);

private:
    QLineEdit* ed_codigo;  // hidden: the entry loaded from the list
    QLineEdit* ed_medico;  // hidden, never filled
    ui::Edit* ed_nome;
    ui::Edit* ed_end;
    ui::Edit* ed_bairro;
    ui::Edit* ed_cid;
    ui::Edit* ed_cep;
    ui::Edit* ed_uf;
    ui::Edit* ed_contato;
    ui::Edit* ed_trab;
    ui::Edit* ed_fone1;
    ui::Edit* ed_fone2;
    ui::Edit* ed_fax;
    ui::Edit* ed_email;
    ui::Edit* ed_dtnasc;
    ui::Edit* ed_obs;
    QLineEdit* ed_dtcad;
    QTableWidget* DBGrid1;
    QCalendarWidget* calendario;
    QPushButton* btlimpar;
    QPushButton* btsair;
    QPushButton* btexcluir;
    QPushButton* btgravar;

public:
    void FormShow();
    void btlimparClick();
    void btgravarClick();
    void btexcluirClick();
    void DBGrid1DblClick(int linha);
    void alternacalendario();
    // Reads the list again; the rows shown are those of the last read.
    void abrelista();

protected:
    void abertura() override;

private:
    QList<QVariantMap> m_lista;
    // The entry on screen as listed when it was chosen: a change writes only over that.
    db::ComoLida m_lido;
};
