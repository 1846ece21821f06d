#pragma once
// The admission: a patient (registered or new) into an accommodation, with the insurer, physician,
// cost centre, procedures, deposit and complementary information.
#include "platform/ui/janela.h"
#include <QDialog>

struct CodigoCatalogo;
class QComboBox;
class QLabel;
class QPushButton;
namespace ui {
class DateField;
class Edit;
class Memo;
class TimeField;
}  // namespace ui

class Tfrmcadinternacao : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmcadinternacao(QWidget* parent = nullptr);

    void btconsultarClick();
    void btcadClick();
    void btgravarClick();
    void btlimparClick();

    // The complementary-information template; the clear leaves out the deposit line.
    static QStringList modelotexto(bool completo);

protected:
    void abertura() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormShow();
    void carregapaciente(const QString& codigo, bool datahora);
    void ed_codigoExit();
    void ed_dataExit();
    void ed_horaExit();
    void ed_dtnasExit();
    void ed_validconvExit();
    void ed_cpfExit();
    void ed_ufExit();
    void cartaoExit();
    void ed_acomodExit();
    // Zero-fills a code field, reads its row and names it in the label, or says it does not exist.
    bool buscacodigo(ui::Edit* campo, const CodigoCatalogo& codigo, QLabel* rotulo);
    void pesquisa(const QString& classe, ui::Edit* campo);
    void abrepapel(const QString& classe);
    QString hoje() const;
    void focaliza(const QString& campo);

    ui::Edit *ed_codigo, *ed_nome, *ed_end, *ed_bairro, *ed_cidade, *ed_uf, *ed_cep, *ed_sexo, *ed_ecivil, *ed_nat,
        *ed_cor, *ed_prof, *ed_fone, *ed_loctrab, *ed_ident, *ed_cpf, *ed_email, *ed_resp, *ed_pai, *ed_mae, *ed_medpac,
        *ed_segurad, *ed_condpc, *ed_escola, *ed_vlcaucao, *ed_medico, *ed_conv, *ed_matconv, *ed_plconv, *ed_docto,
        *ed_guia, *ed_ccusto, *ed_acomod, *ed_proced, *ed_proced2, *ed_proced3, *ed_proced4;
    ui::DateField *ed_data, *ed_dtnas, *ed_validconv;
    ui::TimeField* ed_hora;
    ui::Memo* ed_texto;
    QLabel *lb_ultpront, *lb_codprt, *lb_medico, *lb_conv, *lb_ccusto, *lb_acomod, *lb_proced, *LB_PROCED2, *lb_proced3,
        *lb_proced4;
    QComboBox *cbescola, *cbecivil;
    QPushButton *btconsultar, *btcad, *btgravar, *btlimpar, *btsair, *pesqmedico, *pesqproced, *pesqacomd, *pesqccusto,
        *pesqconv, *pesqproced2, *pesqproced3, *pesqproced4, *pacinternados, *consultapront, *emissaopront, *BitBtn1;
    bool m_mostrada = false;
};
