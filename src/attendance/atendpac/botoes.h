#pragma once
// The button bar of an attendance desk: attend, calling panel and the windows a desk opens.
#include <QString>
#include <QWidget>

class QPushButton;

class BotoesAtend : public QWidget {
    Q_OBJECT
public:
    explicit BotoesAtend(QWidget* parent);

    // Enables each button whose window this build has; on the DUNAR installation the shortcut button
    // opens that client's patient window instead of the key help.
    void habilitajanelas(bool dunar);

signals:
    void atender();
    void painel();
    void receituario();
    void anotacoes();
    void incluir();
    void limite();
    void histclinica();
    void horario();
    void atalho();
    void sair();

private:
    QPushButton* btatender;
    QPushButton* btpainel;
    QPushButton* btreceituario;
    QPushButton* btanotacoes;
    QPushButton* btincluir;
    QPushButton* btlimite;
    QPushButton* bthistclinica;
    QPushButton* bthorario;
    QPushButton* btatalho;
    QPushButton* btsair;
    QPushButton* btsair2;
};
