#pragma once
// "&Exames Solicitados": the exam requests issued to the patient, this visit's request with its CID
// and clinical indication, the exam lists and templates, its printout, PDF and e-mail.
#include "consultation/editacons4/comum.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

class QFrame;
class QPushButton;
class QTableWidget;
class QTextEdit;
namespace ui {
class Edit;
}

struct Receitaimpressa;

namespace consulta4 {

class Abareceitas;

class Abaexames : public Aba {
    Q_OBJECT
public:
    Abaexames(const Entregues& entregues, const Abareceitas& receitas, QWidget* parent);

    // Lists the requests issued to the patient and shows the newest (a database error goes up).
    void abre();
    // The list read again after a change, the text shown kept; a database error told in a message.
    void relista();
    // This visit's request box.
    QTextEdit* atual() const { return ex2; }
    void bloqueia();
    void margem(int guia, int maxcaracteres);

signals:
    void margemA5();
    void margemA4();

private:
    void lista();
    void bteClick();
    void ed_cdExit();
    void BitBtn9Click();
    void BitBtn51Click();
    // The exam request as the prescription-paper engine prints it.
    Receitaimpressa requisicao() const;

    const Entregues& m_ent;
    const Abareceitas& m_receitas;
    QTableWidget* DBGrid3;
    QTextEdit* ex1;
    QTextEdit* ex2;
    QTextEdit* memo;
    ui::Edit* ed_cd;
    QLineEdit* ed_ind;
    QFrame* linha2;
    Limitelinhas* m_limite;
    QPushButton *BitBtn4, *BitBtn15, *bte, *BitBtn7, *BitBtn48, *BitBtn52, *BitBtn9, *BitBtn51, *BitBtn10, *BitBtn56,
        *BitBtn57, *BitBtn49, *BitBtn60;
    QList<QVariantMap> m_requisicoes;
};

}  // namespace consulta4
