#pragma once
// "Cadastro das Requisições": the reception's exam requisition. The patient (typed code, bar code,
// search or a new one), the doctor, insurer and guide, cost centre and collection post, the TISS data
// and the exam list; "&Gravar" checks and saves through frontdesk/regras/requisicao.h.
#include "platform/ui/janela.h"
#include <QDialog>
#include <QString>
#include <optional>
#include <utility>

#include "frontdesk/regras/requisicao.h"

class QGroupBox;
class QLabel;
class QPushButton;
class ListaExamesRequisicao;
struct CartaoPaciente;
namespace ui {
class CodeField;
class DateField;
class Edit;
class TimeField;
}  // namespace ui

class Tfrmcadrequisicao : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmcadrequisicao(QWidget* parent = nullptr);

    void btgravarClick();
    void btlimparClick();
    void ed_codigoExit();
    void ed_convExit();
    // The card "Gera Cartão" prints: the patient loaded last, or the one of the last save.
    CartaoPaciente cartao() const;

protected:
    void abertura() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    ui::Edit *ed_codbarra, *ed_codigo, *ed_nome, *ed_end, *ed_bairro, *ed_cidade, *ed_uf, *ed_cep, *ed_sexo, *ed_ecivil,
        *ed_nat, *ed_cor, *ed_prof, *ed_fone, *ed_ident, *ed_cpf, *ed_medpac, *ed_resp, *ed_pai, *ed_mae, *ed_escola,
        *ed_obs, *ed_cns, *ed_email;
    ui::DateField *ed_data, *ed_dtnas, *ed_regra, *ed_colheita, *ed_dtvalidconv;
    ui::TimeField* ed_hora;
    ui::CodeField *ed_medico, *ed_ccusto, *ed_contato, *ed_parceria, *ed_postocoleta;
    QLabel *lb_medico, *lb_conv, *lb_ccusto, *lb_postocoleta, *lb_parceria, *lb_idadepac, *lb_ultpront, *lb_codprt;
    ui::Edit *ed_nmcontato, *ed_conv, *ed_matconv, *ed_plconv, *ed_guia, *ed_atclinico, *ed_senha;
    // TISS.
    QGroupBox* gb_tiss;
    ui::Edit *ed_tpatend, *ed_indacidente, *ed_tpsaida, *ed_tpdoenca, *ed_regtiss, *ed_cid, *ed_guiaprincip,
        *ed_carater;
    QLabel* lb_cid;
    ListaExamesRequisicao* exames;

    QPushButton *btconsultar, *btcad, *btgravar, *btlimpar, *BitBtn1, *BitBtn4, *BitBtn6, *btsair, *bt2, *bt3, *bt4,
        *bt5, *bt6, *bt7, *BitBtn5, *btpg, *bttiss, *btvoltar, *pesqmedico, *pesqccusto, *pesqconv, *SpeedButton1,
        *SpeedButton5, *SpeedButton6, *SpeedButton11;

    void padroestiss();
    // Fills the fields from the stored patient of `ed_codigo`; clears the entry when there is none.
    bool carregapaciente();
    void ed_codbarraExit();
    void btconsultarClick();
    void ed_dtnasExit();
    void ed_dataExit();
    void ed_cidExit();
    // The requisition as the fields hold it, dates and times read once; a typed value that is none is
    // refused with its field's message.
    std::optional<requisicao::Falha> coleta(requisicao::Requisicao& r);
    requisicao::Entrada entradalista();
    std::optional<requisicao::Convenio> m_cv;
    // The patient loaded last (code, and the row as read).
    std::pair<QString, db::ComoLida> m_pacientelido;
    bool m_aberta = false;
    struct {
        QString codbarra, codigo, nome, nascimento, data;
    } m_cartao;
};
