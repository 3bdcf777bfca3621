/*
 * Makes the modem shim usable from a Qt test program. PreloadModemShim must run first in main:
 * when the shim's symbols are absent, it puts the shim in LD_PRELOAD and re-executes the program
 * through /proc/self/exe. It also sets an environment marker, so a second failure ends with exit
 * code 2 instead of restarting again. ModemShim then resolves each control function by name once
 * into a static table, aborting if any is missing. FakeSerialLine opens a pseudo-terminal and
 * attaches its slave path to the shim for its lifetime, and MODEM_SHIM_TEST_MAIN puts these steps
 * in order inside main.
 */
#pragma once
// Test-side access to the modem-line shim: the program re-executes itself
// with the shim preloaded, then reaches its control functions by name.
#include "modem_shim_api.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

struct ModemShim {
    decltype(&modem_shim_attach) attach = nullptr;
    decltype(&modem_shim_detach) detach = nullptr;
    decltype(&modem_shim_set_inputs) setInputs = nullptr;
    decltype(&modem_shim_pulse) pulse = nullptr;
    decltype(&modem_shim_lines) lines = nullptr;
    decltype(&modem_shim_exclusive) exclusive = nullptr;
    decltype(&modem_shim_fail) fail = nullptr;
    decltype(&modem_shim_use_counters) useCounters = nullptr;
    decltype(&modem_shim_waiters) waiters = nullptr;

    // Built once on the first call as a function-local static, and every member is resolved before
    // it is returned.
    static const ModemShim& Get()
    {
        static const ModemShim shim = [] {
            ModemShim s;
            s.attach = Find<decltype(s.attach)>("modem_shim_attach");
            s.detach = Find<decltype(s.detach)>("modem_shim_detach");
            s.setInputs = Find<decltype(s.setInputs)>("modem_shim_set_inputs");
            s.pulse = Find<decltype(s.pulse)>("modem_shim_pulse");
            s.lines = Find<decltype(s.lines)>("modem_shim_lines");
            s.exclusive = Find<decltype(s.exclusive)>("modem_shim_exclusive");
            s.fail = Find<decltype(s.fail)>("modem_shim_fail");
            s.useCounters = Find<decltype(s.useCounters)>("modem_shim_use_counters");
            s.waiters = Find<decltype(s.waiters)>("modem_shim_waiters");
            return s;
        }();
        return shim;
    }

private:
    template <typename F> static F Find(const char* name)
    {
        // RTLD_DEFAULT searches the global scope, where the symbols of a preloaded library are
        // found.
        void* symbol = dlsym(RTLD_DEFAULT, name);
        if (!symbol) {
            std::fprintf(stderr, "modem shim not loaded: %s missing\n", name);
            std::abort();
        }
        return reinterpret_cast<F>(symbol);
    }
};

// Call first in main(): restarts the program with the shim preloaded.
inline void PreloadModemShim(char** argv)
{
    // The shim is already loaded, so main simply goes on.
    if (dlsym(RTLD_DEFAULT, "modem_shim_attach"))
        return;
    // The marker is set only just before re-executing, so finding it with the shim still missing
    // means the preload failed, and exiting stops endless restarts.
    if (std::getenv("CHRONALIS_SHIM_REEXEC")) {
        std::fprintf(stderr, "modem shim %s could not be preloaded\n", MODEM_SHIM_PATH);
        std::exit(2);
    }
    std::string preload = MODEM_SHIM_PATH;
    // An LD_PRELOAD already present is kept, after the shim.
    if (const char* old = std::getenv("LD_PRELOAD"))
        preload += std::string(":") + old;
    setenv("LD_PRELOAD", preload.c_str(), 1);
    setenv("CHRONALIS_SHIM_REEXEC", "1", 1);
    // Under AddressSanitizer the shim comes before the sanitizer's runtime.
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    // verify_asan_link_order=0 keeps AddressSanitizer from refusing to start when its runtime is
    // not first; existing options are kept, joined with ":".
    setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "verify_asan_link_order=0").c_str(), 1);
    // execv replaces the process image and returns only on failure.
    execv("/proc/self/exe", argv);
    std::perror("execv");
    std::exit(2);
}

// A pseudo-terminal whose slave side stands in for a serial device.
class FakeSerialLine {
public:
    // Calls qFatal when no pty can be opened, granted or unlocked; the master fd stays open for
    // the object's life, which keeps the slave path in place.
    FakeSerialLine()
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            qFatal("no pseudo-terminal");
        path_ = QString::fromLocal8Bit(ptsname(master_));
        ModemShim::Get().attach(qPrintable(path_));
    }
    // Detaches before closing the master, so the path is no longer emulated once the pty number
    // can be reused.
    ~FakeSerialLine()
    {
        ModemShim::Get().detach(qPrintable(path_));
        ::close(master_);
    }
    // Copying is deleted, so the master fd is closed and the path is detached only once.
    FakeSerialLine(const FakeSerialLine&) = delete;
    FakeSerialLine& operator=(const FakeSerialLine&) = delete;

    const QString& Path() const { return path_; }
    void SetInputs(int bits) const { ModemShim::Get().setInputs(qPrintable(path_), bits); }
    void Pulse(int bits) const { ModemShim::Get().pulse(qPrintable(path_), bits); }
    int Lines() const { return ModemShim::Get().lines(qPrintable(path_)); }
    void Fail(int error) const { ModemShim::Get().fail(qPrintable(path_), error); }

private:
    int master_ = -1;
    QString path_;
};

// Runs a Qt Test object after making sure the shim is loaded.
#define MODEM_SHIM_TEST_MAIN(TestClass, AppClass)                                                            \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        PreloadModemShim(argv);                                                                              \
        AppClass app(argc, argv);                                                                            \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
