#pragma once
// The program as the tests of every window see it: the classes the sources register by name, and an
// administrator's session on the demo databases with every window registered.
#include "app/janelas.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <set>

namespace programa {

// The classes registered by name in the sources of src/.
inline std::set<QString> registradas()
{
    static const QRegularExpression re(QStringLiteral(R"re(registrajanela\(QStringLiteral\("(\w+)"\))re"));
    std::set<QString> r;
    QDirIterator it(QStringLiteral(CLINICA_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString texto = QString::fromUtf8(f.readAll());
        for (auto m = re.globalMatch(texto); m.hasNext();)
            r.insert(m.next().captured(1));
    }
    return r;
}

// An administrator logged in on the databases of `pasta`, with every window of the program registered.
inline void entracomoadministrador(const QString& pasta)
{
    TDM::cria(pasta);
    Sessao& s = sessao();
    s = Sessao();
    s.uscodigo = QStringLiteral("ADM");
    s.usnome = QStringLiteral("ADMINISTRADOR");
    s.usadm = QStringLiteral("S");
    s.ussetor = QStringLiteral("001");
    s.usccusto = QStringLiteral("01");
    s.prm03 = QStringLiteral("0001,0002");
    s.prm11 = QStringLiteral("02");
    s.emprazao = QStringLiteral("CLINICA SAO LUCAS");
    s.datasis = DM().dataservidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    registrajanelasfundacao();
    registrajanelasprograma();
}

}  // namespace programa
