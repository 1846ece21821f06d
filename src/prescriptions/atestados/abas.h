#pragma once
// The five tabs of the certificate window, one per model: each holds the fields its model is
// written from and puts them into the certificate's fields.
#include "platform/ui/tab.h"
#include "prescriptions/regras/atestados.h"

class QPlainTextEdit;
class QToolButton;
namespace ui {
class Edit;
}

namespace atestadoabas {

using Aba = ui::Tab<atestado::Campos>;

// "Médico": the patient, the document, the days away and the CID-10 with its lookup.
class Abamedico : public Aba {
    Q_OBJECT
public:
    explicit Abamedico(QWidget* parent);
    void store(atestado::Campos& c) const override;
    // An empty "Dias" counts as one day.
    void umdia();
    QString paciente() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void SpeedButton9Click();

    ui::Edit *ed_pc, *ed_doc, *ed_dias, *ed_cid;
    QToolButton* SpeedButton9;
};

// "Acompanhamento": the patient and the one who accompanies them.
class Abaacompanhamento : public Aba {
    Q_OBJECT
public:
    explicit Abaacompanhamento(QWidget* parent);
    void store(atestado::Campos& c) const override;

private:
    ui::Edit *ed_pc1, *ed_dc1, *ed_nm, *ed_pr, *ed_dc;
};

// "Aptidão".
class Abaaptidao : public Aba {
    Q_OBJECT
public:
    explicit Abaaptidao(QWidget* parent);
    void store(atestado::Campos& c) const override;

private:
    ui::Edit *ed_pc3, *ed_dc3;
};

// "Avulso": a free text.
class Abaavulso : public Aba {
    Q_OBJECT
public:
    explicit Abaavulso(QWidget* parent);
    void store(atestado::Campos& c) const override;

private:
    QPlainTextEdit* ed_tt;
};

// "Atendimento": the attendance text of the patient, which the user may change.
class Abaatendimento : public Aba {
    Q_OBJECT
public:
    explicit Abaatendimento(QWidget* parent);
    void load(const atestado::Campos& c) override;
    void store(atestado::Campos& c) const override;

private:
    QPlainTextEdit* ed_ta;
};

}  // namespace atestadoabas
