#pragma once
// "Laudos ": the video report desk opened from the attendance desk's exam list. A requisition is
// loaded, one of its exams picked, the report text edited on a template or on the stored text, the
// report's status recorded on the exam line with the doctor's share, previewed, and deleted.
#include "platform/ui/janela.h"
#include "imaging/regras/laudovideo.h"

#include <QDialog>
#include <QList>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
namespace net {
class FtpSession;
}
namespace ui {
class CodeField;
class Edit;
class DateField;
}  // namespace ui

class Tfrmcadlaudovideo : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmcadlaudovideo(QWidget* parent = nullptr);
    ~Tfrmcadlaudovideo() override;

    void btlimparClick();
    void btlClick();
    void BitBtn3Click();
    void impcontaClick();
    void btapagaClick();
    void BitBtn1Click();

protected:
    void abertura() override;

private:
    void ed_reqExit();
    void ed_exameExit();
    void modeloExit(ui::Edit* campo, QLabel* nome);
    void ed_dtlaudoExit();
    void listaDblClick(int linha);
    void limpagrade();
    void mostralinhas();
    // The grid row of an exam code (rows from the first, stopping at the first empty one); -1 when none.
    int linhaexame(const QString& exame) const;
    // Whether the exam's report was published: the web mark on any of its lines (publication marks the
    // line it was sent from, and the report is the exam's).
    bool publicado(const QString& exame) const;
    // The exam code of the selected grid row; empty when the row holds none.
    QString exameselecionado() const;
    QString hoje() const;

    ui::Edit* ed_req;
    QLabel* lb_nome;
    QLabel* lb_data;
    QLabel* lb_conv;
    QLabel* lb_usu;
    ui::DateField* ed_dtlaudo;
    ui::Edit* ed_exame;
    QLabel* lb_exame;
    ui::Edit* ed_modelo;
    QLabel* lb_modelo;
    ui::Edit* ed_modelo1;
    QLabel* lb_modelo1;
    QCheckBox* op_realizado;
    QCheckBox* op_impresso;
    ui::CodeField* ed_medico;
    QLabel* lb_medico;
    QTableWidget* lista;

    std::optional<RequisicaoLaudo> m_req;
    QList<LinhaLaudo> m_linhas;
    // The exam's lines as this desk's own save left them: its next save is made over them.
    void marcaescrita(const QString& exame, const MarcasExame& marcas);
    // The lines read again after a save refused because another workstation changed them.
    void recarregalinhas();
    // The template last looked up by either template field.
    QString m_modelo;
    // Connects to the web host once; false (after the message) when it cannot.
    bool conectaweb();

    std::unique_ptr<net::FtpSession> m_ftp;
    bool m_mostrada = false;
};
