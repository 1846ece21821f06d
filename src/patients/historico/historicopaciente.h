#pragma once
// What the clinic recorded of one patient: the four lists of a period with the clinical-notes report,
// and the printed clinical notes of every visit.
#include "platform/ui/janela.h"
#include "patients/regras/historico.h"

#include <QDialog>

class QPushButton;
class QTableWidget;
class SeletorPaciente;
namespace print {
class Canvas;
}
namespace ui {
class DateField;
class Edit;
}  // namespace ui

class Tfrmhistoricopaciente : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmhistoricopaciente(QWidget* parent = nullptr);

private:
    SeletorPaciente* seletor;
    ui::Edit* ed_mat;
    ui::Edit* EditNome;
    QTableWidget* DBGrid2;
    ui::DateField* ed_dtinicio;
    ui::DateField* ed_dtfinal;
    QPushButton* btconsultar;
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;
    QPushButton* btsair;
    QTableWidget* listaex;
    QTableWidget* listahp;
    QTableWidget* listact;
    QTableWidget* listaad;

public:
    void btconsultarClick();
    void BitBtn2Click();

private:
    bool periodo(QDate& inicio, QDate& fim);
};

class Tfrmhistoricoconsultas : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmhistoricoconsultas(QWidget* parent = nullptr);

private:
    SeletorPaciente* seletor;
    ui::Edit* ed_mat;
    ui::Edit* EditNome;
    QTableWidget* DBGrid2;
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;
    QPushButton* btsair;

public:
    void BitBtn2Click();
    void BitBtn1Click();

    // Width of the box the notes are laid out in, in pixels.
    static constexpr int larguranotas = 649;

protected:
    void abertura() override;

private:
    void cabecalho(print::Canvas& c);
    void corpo(print::Canvas& c);
    QString m_paciente;
    QList<historico::Visita> m_visitas;
};
