#pragma once
// "Laudo via Captura de Vídeo": the exam room's desk. A requisition is found by patient name and period
// or by number, one of its exam lines is captured in the live capture window, and the image report of
// an exam prints in four arrangements; the report pages can be written as a PDF and published on the
// installation's web host by FTP.
#include "platform/ui/janela.h"
#include "imaging/regras/laudovideoimagem.h"

#include <QDialog>
#include <QList>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
namespace net {
class FtpSession;
}
namespace ui {
class DateField;
class Edit;
class TimeField;
}  // namespace ui

class Tfrmcadlaudovideoimagem : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmcadlaudovideoimagem(QWidget* parent = nullptr);
    ~Tfrmcadlaudovideoimagem() override;

    void EditNomeEnter();
    void btgravarClick();
    void btimprimirClick();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();

protected:
    void abertura() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Search by the requisition field; on leaving, a number without a requisition empties it.
    void buscanumero(bool saindo);
    void DBGrid1DblClick(int linha);
    void limpaexames();
    // Fills the exam list with the lines of `codigo` and selects the first one.
    void listaexames(const QString& codigo);
    void mostrarequisicoes(const QList<RequisicaoCaptura>& lista);
    // The exam line under the cursor; null when there is none.
    const ExameCaptura* exameatual() const;
    // Algorithm of the three buttons with a layout of their own: preview, PDF and upload.
    void imprimelaudo(const QString& classe);
    // Connects to the web host once; false (after the message) when it cannot.
    bool conectaweb();
    void periodosaida(ui::DateField* campo);

    QLabel* lb_medico;
    ui::Edit* EditNome;
    ui::DateField* ed_dtinicio;
    ui::DateField* ed_dtfinal;
    ui::Edit* ed_req;
    ui::DateField* ed_data;
    ui::TimeField* ed_hora;
    ui::Edit* ed_medico;
    QCheckBox* op_pdf;
    QCheckBox* op_sopdf;
    QTableWidget* DBGrid1;
    QTableWidget* StringGrid1;
    QPushButton* btgravar;

    QList<RequisicaoCaptura> m_requisicoes;
    // The requisition whose lines the exam list shows: capture and prints take this one.
    RequisicaoCaptura m_reqlista;
    QList<ExameCaptura> m_exames;
    std::unique_ptr<net::FtpSession> m_ftp;
    bool m_mostrada = false;
};
