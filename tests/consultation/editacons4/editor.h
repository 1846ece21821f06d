#pragma once
// The editor as the desk opens it, on a fresh copy of the demo data with physician 0001 logged in.
#include "attendance/comum.h"
#include "consultation/editacons4.h"
#include "consultation/registro.h"
#include "foundation/funcoesestacao.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <stdexcept>
#include <string>
#include "platform/ui/edit.h"

namespace editor_teste {

using namespace atendimento_teste;

// A control of a window, found by its name; the test fails when it is missing.
template <typename T>
T* controle(const QObject& janela, const char* nome)
{
    T* w = janela.findChild<T*>(QString::fromLatin1(nome));
    if (!w)
        throw std::runtime_error(std::string("no control named ") + nome);
    return w;
}

inline QVariantMap linha(const QString& sql) { return testing_support::firstRow(DM().bdqhm(), sql); }

inline QString lerarquivo(const QString& nome)
{
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A patient header as the desk composes it: name padded to 57, insurer to 12, age, birth date.
inline QString cabecalho(const QString& nome)
{
    return espacosdireita(nome, 57) + QStringLiteral(" Conv.: UNIMED       Idade: 40 anos  01/01/1986");
}

class Editor4 : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelasconsulta();
        entracomomedico();
        sessao().usadm = QStringLiteral("N");
        Tfrmeditaconsulta4::encerraprograma = [this] { ++encerramentos; };
    }
    void TearDown() override { TDM::destroi(); }

    // The editor as the desk opens it for a visit.
    std::unique_ptr<Tfrmeditaconsulta4> abre(int registro, bool mostrar = true)
    {
        const QVariantMap v = linha(QStringLiteral("select hp_mat, pc_nome from cdhistp join cdpac on pc_mat = hp_mat "
                                                   "where hp_registro = ") +
                                    QString::number(registro));
        auto e = std::make_unique<Tfrmeditaconsulta4>();
        controle<QLineEdit>(*e, "lb_reg")->setText(QString::number(registro));
        controle<QLineEdit>(*e, "lb_mat")->setText(v.value(QStringLiteral("hp_mat")).toString());
        controle<QLineEdit>(*e, "lb_nomepac")->setText(v.value(QStringLiteral("pc_nome")).toString());
        controle<QLineEdit>(*e, "lb_nome")->setText(cabecalho(v.value(QStringLiteral("pc_nome")).toString()));
        controle<QLineEdit>(*e, "ed_medico")->setText(QStringLiteral("0001"));
        controle<QLineEdit>(*e, "ed_nomemedico")->setText(QStringLiteral("ANA SOUZA"));
        controle<QLineEdit>(*e, "ed_dt")->setText(sessao().datasis);
        if (mostrar)
            e->show();
        return e;
    }
    static void escreve(Tfrmeditaconsulta4& e, const QString& ev, const QString& rc, const QString& ex)
    {
        controle<QTextEdit>(e, "ev2")->setPlainText(ev);
        controle<QTextEdit>(e, "rc2")->setPlainText(rc);
        controle<QTextEdit>(e, "ex2")->setPlainText(ex);
    }

    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
    int encerramentos = 0;
};

}  // namespace editor_teste
