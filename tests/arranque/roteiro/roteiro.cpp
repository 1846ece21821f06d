// A user at the program, loaded into the real `clinica` with LD_PRELOAD. It prints a line for each event
// the tests wait on and takes one command a line on its standard input:
//   digita NAME TEXT       focuses the field NAME and types TEXT
//   clica NAME             clicks the button NAME (or triggers the action NAME)
//   mensagem               opens a message box
//   presa                  opens a window that has no close button and refuses to close
//   consulta CONNECTION SQL   prints "valor V" (the first column of the first row) or "erro TEXT"
//   segura antes|depois SQL   holds the main thread 60 s before (after) the commit of the next
//                             transaction that prepared a statement beginning with SQL
// It prints "janela NAME" when a window shows (its object name, or its class), "feito COMMAND" before a
// command runs, and "segurando" when a commit is held.
#include <dlfcn.h>
#include <ibase.h>
#include <unistd.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

void diz(const QString& linha)
{
    const QByteArray b = linha.toUtf8() + '\n';
    [[maybe_unused]] const ssize_t n = write(1, b.constData(), size_t(b.size()));
}

// The commit hold.
enum Momento { Nenhum, Antes, Depois };
std::mutex g_trava;
Momento g_momento = Nenhum;
QByteArray g_inicio;
std::atomic<bool> g_preparado{false};

// Through any signal the process takes: only its end lets the main thread go.
void segura() { std::this_thread::sleep_for(std::chrono::seconds(60)); }

QObject* procura(const QString& nome)
{
    for (QWidget* janela : QApplication::topLevelWidgets()) {
        if (!janela->isVisible())
            continue;
        if (janela->objectName() == nome)
            return janela;
        for (QObject* o : janela->findChildren<QObject*>(nome)) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isVisible())
                return o;
        }
    }
    return nullptr;
}

class Presa : public QDialog {
public:
    Presa() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName(QStringLiteral("presa"));
    }
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

void executa(const QString& linha)
{
    const QStringList p = linha.split(QLatin1Char(' '));
    const QString verbo = p.value(0);
    diz(QStringLiteral("feito ") + linha);
    if (verbo == QLatin1String("digita")) {
        auto* w = qobject_cast<QWidget*>(procura(p.value(1)));
        if (!w)
            return diz(QStringLiteral("erro sem ") + p.value(1));
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w, p.mid(2).join(QLatin1Char(' ')));
    } else if (verbo == QLatin1String("clica")) {
        QObject* o = procura(p.value(1));
        if (auto* b = qobject_cast<QAbstractButton*>(o))
            QTest::mouseClick(b, Qt::LeftButton);
        else if (auto* a = qobject_cast<QAction*>(o))
            a->trigger();
        else
            diz(QStringLiteral("erro sem ") + p.value(1));
    } else if (verbo == QLatin1String("mensagem")) {
        QMessageBox::information(nullptr, QStringLiteral("Aviso"), QStringLiteral("Uma mensagem aberta"));
    } else if (verbo == QLatin1String("presa")) {
        Presa d;
        d.exec();
    } else if (verbo == QLatin1String("consulta")) {
        QSqlQuery q(QSqlDatabase::database(p.value(1), false));
        if (q.exec(p.mid(2).join(QLatin1Char(' '))) && q.next())
            diz(QStringLiteral("valor ") + q.value(0).toString());
        else
            diz(QStringLiteral("erro ") + q.lastError().text());
    } else if (verbo == QLatin1String("segura")) {
        const std::lock_guard l(g_trava);
        g_momento = p.value(1) == QLatin1String("antes") ? Antes : Depois;
        g_inicio = p.mid(2).join(QLatin1Char(' ')).toUtf8();
        g_preparado = false;
    }
}

class Roteiro : public QObject {
public:
    Roteiro() : QObject(qApp), m_entrada(0, QSocketNotifier::Read, this)
    {
        qApp->installEventFilter(this);
        connect(&m_entrada, &QSocketNotifier::activated, this, [this] {
            char b[4096];
            const ssize_t n = read(0, b, sizeof b);
            if (n <= 0) {
                m_entrada.setEnabled(false);
                return;
            }
            m_resto.append(b, n);
            for (qsizetype i; (i = m_resto.indexOf('\n')) >= 0;) {
                const QString linha = QString::fromUtf8(m_resto.left(i));
                m_resto.remove(0, i + 1);
                // A command that opens a modal window returns when it closes: the next ones run inside it.
                QTimer::singleShot(0, qApp, [linha] { executa(linha); });
            }
        });
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
            const QString nome = o->objectName();
            diz(QStringLiteral("janela ") +
                (nome.isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : nome));
        }
        return false;
    }

private:
    QSocketNotifier m_entrada;
    QByteArray m_resto;
};

void inicia() { new Roteiro; }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(inicia)

extern "C" {

ISC_STATUS ISC_EXPORT isc_dsql_prepare(ISC_STATUS* status, isc_tr_handle* tr, isc_stmt_handle* st, unsigned short n,
                                       const ISC_SCHAR* sql, unsigned short dialeto, XSQLDA* da)
{
    static const auto real = reinterpret_cast<decltype(&isc_dsql_prepare)>(dlsym(RTLD_NEXT, "isc_dsql_prepare"));
    {
        const std::lock_guard l(g_trava);
        if (g_momento != Nenhum && sql && QByteArray(sql).trimmed().startsWith(g_inicio))
            g_preparado = true;
    }
    return real(status, tr, st, n, sql, dialeto, da);
}

ISC_STATUS ISC_EXPORT isc_commit_transaction(ISC_STATUS* status, isc_tr_handle* tr)
{
    static const auto real =
        reinterpret_cast<decltype(&isc_commit_transaction)>(dlsym(RTLD_NEXT, "isc_commit_transaction"));
    Momento m = Nenhum;
    if (g_preparado.exchange(false)) {
        const std::lock_guard l(g_trava);
        m = g_momento;
        g_momento = Nenhum;
    }
    if (m == Antes) {
        diz(QStringLiteral("segurando"));
        segura();
    }
    const ISC_STATUS r = real(status, tr);
    if (m == Depois) {
        diz(QStringLiteral("segurando"));
        segura();
    }
    return r;
}

}  // extern "C"
