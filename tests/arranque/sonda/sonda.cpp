// The program's start-up up to its login window, in a process of its own that links what the program
// links and nothing of the tests, then the first uses of the libraries that only some windows need.
// After each step it prints "etapa NAME", then "lib PATH" for every shared library mapped at that
// moment, then "ok" or "erro TEXT".
//   sonda_arranque FOLDER [--paradox TABLE] [--ftp PORT USER PASSWORD FILE COPY] [--captura]
// FOLDER holds config.qcf; the login window is left at once.
#include "app/janelas.h"
#include "foundation/inicio.h"
#include "platform/db/paradox.h"
#include "platform/db/query.h"
#include "platform/net/ftp.h"
#include "platform/ui/application.h"
#include "platform/ui/storedtext.h"
#include "platform/video/captura.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

void etapa(const char* nome, const QString& erro = QString())
{
    std::printf("etapa %s\n", nome);
    QFile f(QStringLiteral("/proc/self/maps"));
    QSet<QByteArray> vistas;
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& l : f.readAll().split('\n')) {
            const qsizetype i = l.indexOf('/');
            const QByteArray caminho = i < 0 ? QByteArray() : l.mid(i);
            if (caminho.contains(".so") && !vistas.contains(caminho)) {
                vistas.insert(caminho);
                std::printf("lib %s\n", caminho.constData());
            }
        }
    if (erro.isEmpty())
        std::printf("ok\n");
    else
        std::printf("erro %s\n", qPrintable(QString(erro).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    std::fflush(stdout);
}

// Leaves the message loop once the login window is shown; any other window that shows first (a
// message box) is a failure of the start.
class Vigia : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && !m_visto && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
            const QByteArray classe = o->metaObject()->className();
            if (classe == "Tfrmabertura") {
                m_visto = true;
                QTimer::singleShot(0, qApp, [] {
                    etapa("login");
                    QApplication::exit(0);
                });
            } else if (classe == "QMessageBox") {
                m_visto = true;
                QTimer::singleShot(0, qApp, [] {
                    etapa("login", QStringLiteral("uma mensagem abriu antes da janela de acesso"));
                    QApplication::exit(1);
                });
            }
        }
        return false;
    }

private:
    bool m_visto = false;
};

}  // namespace

int main(int argc, char** argv)
{
    ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("clinica"));
    const QStringList a = app.arguments();
    if (a.size() < 2) {
        std::fprintf(stderr, "usage: sonda_arranque FOLDER [--paradox TABLE] [--ftp PORT USER PASSWORD FILE COPY] "
                             "[--captura]\n");
        return 2;
    }
    Vigia vigia;
    app.installEventFilter(&vigia);
    ui::installStoredTextFilter();
    registrajanelasprograma();
    if (iniciaprograma(a.at(1)) != 0)
        return 1;
    app.removeEventFilter(&vigia);

    for (qsizetype i = 2; i < a.size(); ++i) {
        if (a.at(i) == QLatin1String("--paradox") && i + 1 < a.size()) {
            const QString tabela = a.at(++i);
            QString erro;
            try {
                db::appendParadox(tabela, {{QStringLiteral("NOME"), 'A', 20}, {QStringLiteral("NUMERO"), 'I', 4}},
                                  {QStringLiteral("primeira"), 7});
                const auto linhas = db::readParadox(tabela);
                if (linhas.size() != 1 || linhas[0].value(0).toString() != QLatin1String("primeira") ||
                    linhas[0].value(1).toLongLong() != 7)
                    erro = QStringLiteral("a linha gravada não foi lida de volta");
            } catch (const db::DbError& e) {
                erro = e.text();
            }
            etapa("paradox", erro);
        } else if (a.at(i) == QLatin1String("--ftp") && i + 5 < a.size()) {
            net::FtpServer s;
            s.host = QStringLiteral("127.0.0.1");
            s.port = a.at(i + 1).toInt();
            s.user = a.at(i + 2);
            s.password = a.at(i + 3);
            QString erro;
            try {
                net::ftpDownload(s, a.at(i + 4), a.at(i + 5));
            } catch (const net::NetError& e) {
                erro = e.text();
            }
            i += 5;
            etapa("ftp", erro);
        } else if (a.at(i) == QLatin1String("--captura")) {
            video::Captura c(video::Fonte::Teste);
            QString erro;
            if (c.inicia(&erro)) {
                QElapsedTimer t;
                t.start();
                while (c.quadrosVistos() < 1 && t.elapsed() < 20000)
                    QApplication::processEvents(QEventLoop::AllEvents, 50);
                if (c.quadrosVistos() < 1)
                    erro = QStringLiteral("nenhum quadro chegou");
            }
            etapa("captura", erro);
            c.para();
        } else {
            std::fprintf(stderr, "unknown argument %s\n", qPrintable(a.at(i)));
            return 2;
        }
    }
    return 0;
}
