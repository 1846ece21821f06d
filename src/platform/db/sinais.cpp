#include "platform/db/sinais.h"

#include <fcntl.h>
#include <ibase.h>
#include <signal.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QMetaObject>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace db {

namespace {

// What the client library gives each attachment to finish before it gives up on it.
constexpr unsigned kShutdownMs = 5000;
// How long a stop waits for a step that must not be cut in two.
constexpr auto kDeferralWait = std::chrono::seconds(5);
// How long the main thread has to come back to its event loop and close the databases itself.
constexpr auto kMainThreadWait = std::chrono::seconds(1);
// The end, whatever the closing met.
constexpr auto kLastWait = std::chrono::seconds(12);

std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free, "read and written inside a signal handler");
int g_pipe[2] = {-1, -1};

std::mutex g_mutex;
std::condition_variable g_changed;
int g_deferrals = 0;
bool g_stopping = false;

// Set on the thread that closes the databases for the program.
thread_local bool t_closing = false;

[[noreturn]] void exitForSignal()
{
    const int s = g_signal.load();
    _exit(128 + (s ? s : SIGTERM));
}

void wake()
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(g_pipe[1], &byte, 1);
}

// Only async-signal-safe calls: the stop is carried out by the thread that reads the pipe.
void onSignal(int number)
{
    const int saved = errno;
    int none = 0;
    g_signal.compare_exchange_strong(none, number);
    wake();
    errno = saved;
}

[[noreturn]] void closeAndExit()
{
    t_closing = true;
    fb_shutdown(kShutdownMs, fb_shutrsn_signal);
    exitForSignal();
}

// Called by the client library on the thread that shuts it down.
int onShutdown(int reason, int mask, void*)
{
    if (reason != fb_shutrsn_signal || mask != fb_shut_confirmation)
        return 0;
    if (!t_closing) {
        // The library's own handler, on a thread of its own while the program may be using its
        // connections: refused, and the program's stop closes them instead.
        wake();
        return 1;
    }
    std::unique_lock lock(g_mutex);
    g_changed.wait_for(lock, kDeferralWait, [] { return g_deferrals == 0; });
    g_stopping = true;
    return 0;
}

// The databases are closed by the main thread where it waits for events (in no database call, with no
// transaction open); a main thread that does not come back (a long query, a lock wait) has them closed
// under it by another thread, which cancels what it was doing.
void watch()
{
    char byte;
    while (read(g_pipe[0], &byte, 1) < 0 && errno == EINTR) {
    }
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [] { closeAndExit(); }, Qt::QueuedConnection);
    std::this_thread::sleep_for(kMainThreadWait);
    std::thread(closeAndExit).detach();
    std::this_thread::sleep_for(kLastWait);
    exitForSignal();
}

// A program that leaves main while a stop is under way (a failure it met as the databases closed) waits
// for the stop to end it, with the signal's status.
void awaitStop()
{
    if (g_signal.load())
        for (;;)
            pause();
}

}  // namespace

void endOnStopSignals()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (pipe2(g_pipe, O_CLOEXEC) != 0)
            return;
        fcntl(g_pipe[1], F_SETFL, fcntl(g_pipe[1], F_GETFL) | O_NONBLOCK);
        ISC_STATUS_ARRAY status;
        fb_shutdown_callback(status, onShutdown, fb_shut_confirmation, nullptr);
        std::thread(watch).detach();
        std::atexit(awaitStop);
        struct sigaction action = {};
        action.sa_handler = onSignal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction before = {};
            sigaction(number, nullptr, &before);
            // The client library takes SIGINT and SIGTERM whatever they were; a hang-up is left to nohup.
            if (number == SIGHUP && before.sa_handler == SIG_IGN)
                continue;
            sigaction(number, &action, nullptr);
        }
    });
}

StopDeferral::StopDeferral()
{
    std::unique_lock lock(g_mutex);
    g_changed.wait(lock, [] { return !g_stopping; });
    ++g_deferrals;
}

StopDeferral::~StopDeferral()
{
    {
        const std::lock_guard lock(g_mutex);
        --g_deferrals;
    }
    g_changed.notify_all();
}

}  // namespace db
