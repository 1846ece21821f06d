#pragma once
// The patient search of every subsystem: by name, surname, birth date, code, CNS or registering user.
// The chosen patient comes back in retcodigo (code) and rettexto (name, or the typed text).
#include "foundation/consulta.h"
#include "patients/regras/pesquisapaciente.h"

class QPushButton;

class TFrmconsultapac : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultapac(QWidget* parent = nullptr);
    ~TFrmconsultapac() override;

private:
    ui::DateField* ed_dt;
    QPushButton* btconsultar;
    QPushButton* btdetalhes;

public:
    // The mode chosen in "Forma da Pesquisa" (objectName of its radio: op_nome, op_sobrenome, op_dtnsc,
    // op_reg, op_cns, op_usuario; op_incremental in the DUNAR edition).
    QString modo() const;
    void definemodo(const QString& nome);

    // Codes of the register read in one step of the surname search.
    static inline int fatia = 20000;

    void btconsultarClick();
    void btdetalhesClick();
    // Enter in the search field: the name search in any mode.
    void EditNomeEnter();
    // Enter in the date field.
    void ed_dtEnter();

protected:
    // The DUNAR edition.
    TFrmconsultapac(bool dunar, QWidget* parent);
    void textoalterado() override;
    void buscaalterada() override;
    void escreveretorno() override;
    void duploclique() override;
    void ativa() override;

    void pesquisapac(const QString& tabela, const QString& condicao, const QVariantMap& parametros);
    void pesquisanome(const QString& tabela);
    // `condicao` over the indexed column `coluna`, in name order by the plan that lists first rows soonest;
    // `semindice`, when given, is the same condition written so that the engine leaves the column's index.
    // `prefixo`, when given, is the text a `starting with` condition begins with: what an earlier key
    // learnt of a shorter text holds for a longer one.
    void pesquisaordenada(const QString& coluna, const QString& condicao, const QVariantMap& parametros,
                          const QString& semindice = QString(), const QString& prefixo = QString());
    // Patients whose name holds `texto`: the whole table read in short steps.
    void pesquisasobrenome(const QString& texto);

private:
    void monta();
    // The patient of a register code, as each key of the code asks for it.
    void pesquisaregistro(const QString& codigo);
    bool m_dunar = false;
    db::Preparadas m_contagens;  // the counts that choose a search's order, prepared once
    pesquisapaciente::EscolhaOrdem m_escolha;  // the order of a search, with what earlier keys found
};
