#pragma once
// "Anexar Documentos a requisição": PDF files attached to an exam of a requisition and, on request,
// published on the clinic's web host with their row in the remote table.
#include "platform/ui/janela.h"
#include <QDialog>
#include <QVariantMap>
#include <memory>

class QLineEdit;
class QTableWidget;
namespace net {
class FtpSession;
}
namespace ui {
class Edit;
}

class Tfrmanexardoctorequisicao : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmanexardoctorequisicao(QWidget* parent = nullptr);
    ~Tfrmanexardoctorequisicao() override;

    void BitBtn5Click();
    void btgravarClick();
    void BitBtn1Click();

protected:
    void abertura() override;

private:
    void ed_reqExit();
    void anexa();
    void leitura();
    void DBGrid2DblClick(int linha);
    void DBGrid1DblClick(int linha);
    bool conectaweb();

    ui::Edit* ed_req;
    QLineEdit* ed_nome;
    QLineEdit* ed_data;
    QLineEdit* ed_hora;
    QLineEdit* ed_exame;
    QLineEdit* ed_nmexm;
    QLineEdit* ed_arq;
    QTableWidget* DBGrid2;
    QTableWidget* DBGrid1;
    QString m_tipo;
    QList<QVariantMap> m_exames;
    QList<QVariantMap> m_documentos;
    std::unique_ptr<net::FtpSession> m_ftp;
};
