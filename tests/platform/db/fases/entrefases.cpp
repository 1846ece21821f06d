// Loaded into a test's child process with LD_PRELOAD: once a transaction over several databases is
// prepared, it says "preparado" on standard output and holds the commit two seconds, through any signal.
#include <dlfcn.h>
#include <ibase.h>
#include <unistd.h>
#include <chrono>
#include <thread>

extern "C" ISC_STATUS ISC_EXPORT isc_prepare_transaction(ISC_STATUS* status, isc_tr_handle* transaction)
{
    static const auto real =
        reinterpret_cast<decltype(&isc_prepare_transaction)>(dlsym(RTLD_NEXT, "isc_prepare_transaction"));
    const ISC_STATUS r = real(status, transaction);
    [[maybe_unused]] const ssize_t n = write(1, "preparado\n", 10);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    return r;
}
