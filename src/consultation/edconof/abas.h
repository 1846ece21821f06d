#pragma once
// The five tabs of the ophthalmologists' consultation editor. Each shows its part of the visit and
// writes it into the save; the window keeps the buttons, the hand-over fields and the printouts.
#include "consultation/examesfeitos.h"
#include "consultation/regras/consultaof.h"
#include "platform/ui/tab.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <initializer_list>
#include <utility>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
namespace ui {
class DateField;
class Navigator;
}  // namespace ui

namespace editaof {

// A tab shows the visit read from cdhistp and writes into the save.
using Aba = ui::Tab<QVariantMap, consultaof::Gravacao>;

// The text of a control as the window shows it ("X" or "" for a referral box).
QString valor(const QWidget* controle);

// A tab of examination columns, each control named after its column's control.
class Abacolunas : public Aba {
    Q_OBJECT
public:
    Abacolunas(ui::Navigator* nav, QWidget* parent);
    const QHash<QString, QWidget*>& colunas() const { return m_colunas; }
    void load(const QVariantMap& visita) override;
    void clear() override;
    void store(consultaof::Gravacao& g) const override;

protected:
    // The control of an examination column, of the kind its column is typed in.
    QWidget* controle(QWidget* pai, const char* nome);
    // A group of labelled fields, `porlinha` to a row.
    QGroupBox* grupo(const QString& titulo, std::initializer_list<std::pair<const char*, const char*>> campos,
                     int porlinha);

private:
    ui::Navigator* m_nav;
    QHash<QString, QWidget*> m_colunas;
};

// "Atendimento Clínico".
class Abaclinico : public Abacolunas {
    Q_OBJECT
public:
    Abaclinico(ui::Navigator* nav, QWidget* parent);
};

// "Atendimento Ortóptico".
class Abaortoptico : public Abacolunas {
    Q_OBJECT
public:
    Abaortoptico(ui::Navigator* nav, QWidget* parent);
};

// "História Clínica": four notes of the patient, filled by the desk.
class Abahistoria : public Aba {
    Q_OBJECT
public:
    explicit Abahistoria(QWidget* parent);
    void store(consultaof::Gravacao& g) const override;
};

// "Dados Pessoais": the registry data the desk fills, read-only, the photo and the fifth note.
class Abadados : public Aba {
    Q_OBJECT
public:
    explicit Abadados(QWidget* parent);
    // The patient's photo.
    void load(const QVariantMap& visita) override;
    void store(consultaof::Gravacao& g) const override;

private:
    QLabel* imgFoto;
};

// "Exames": the patient's exams of a period.
class Abaexames : public Aba {
    Q_OBJECT
public:
    // `mat`: the hand-over field of the patient.
    Abaexames(const QLineEdit* mat, ui::Navigator* nav, QWidget* parent);
    // The period ends today and starts 200 days before.
    void load(const QVariantMap& visita) override;
    const QList<QVariantMap>& exames() const { return m_exfeitos.linhas(); }

private:
    void consultaexames();
    void dataExit(ui::DateField* campo);

    const QLineEdit* m_mat;
    ui::DateField *ed_dtinicio, *ed_dtfinal;
    QTableWidget* grdexames;
    Examesfeitos m_exfeitos;
};

}  // namespace editaof
