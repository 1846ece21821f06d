#pragma once
// "&Receitas": the prescriptions issued to the patient, this visit's prescription, its templates,
// medicines and documents, its printouts, PDF and e-mail.
#include "consultation/editacons4/comum.h"

#include <QDate>
#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QCheckBox;
class QDialog;
class QFrame;
class QPushButton;
class QTableWidget;
class QTextEdit;

namespace layoutreceita {
enum class Botao;
}

struct Receitaimpressa;

namespace consulta4 {

class Abadados;

class Abareceitas : public Aba {
    Q_OBJECT
public:
    Abareceitas(const Entregues& entregues, const Abadados& dados, QWidget* parent);

    // Lists the prescriptions issued to the patient and shows the newest (a database error goes up).
    void abre();
    // The list read again after a change, the text shown kept; a database error told in a message.
    void relista();
    // This visit's prescription box.
    QTextEdit* atual() const { return rc2; }
    // No new prescription may be issued.
    void bloqueia();
    // Where typed lines break, in characters and on screen.
    void margem(int guia, int maxcaracteres);
    int maxcaracteres() const;
    // "Imprimir data da receita".
    bool imprimedata() const;
    // Server date and "hh:mm" of the last prescription issued with "Nova Receita".
    QDate dataemissao() const { return m_dataemissao; }
    QString horaemissao() const { return m_horaemissao; }
    // "Imp.Receita A4" of a prescription or exam request already put in `r`: the installation's A4
    // layout, or the prescription paper on A4.
    void imprimea4(const Receitaimpressa& r) const;

signals:
    // "Margem receituário A5" / "A4".
    void margemA5();
    void margemA4();

private:
    void lista();
    void abrejanela(const QString& classe, const std::function<void(QDialog&)>& prepara, bool relistar);
    void btrClick();
    void BitBtn5Click();
    void BitBtn11Click();
    void BitBtn13Click();
    void BitBtn44Click();
    void BitBtn54Click();
    void btrecClick();
    void imprimeespecial(layoutreceita::Botao botao);
    void btreca4Click();

    const Entregues& m_ent;
    const Abadados& m_dados;
    QTableWidget* DBGrid2;
    QTextEdit* rc1;
    QTextEdit* rc2;
    QCheckBox* op_dt;
    QFrame* linha;
    Limitelinhas* m_limite;
    QPushButton *BitBtn16, *btr, *BitBtn5, *BitBtn11, *BitBtn43, *BitBtn61, *BitBtn13, *BitBtn44, *BitBtn54, *btrec,
        *btesp, *BitBtn58, *btreca4, *ba5, *ba4, *BitBtn53, *BitBtn55;
    QList<QVariantMap> m_receitas;
    QDate m_dataemissao;
    QString m_horaemissao;
};

}  // namespace consulta4
