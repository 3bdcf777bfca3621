// A stand-in for the modem lines of a serial port, preloaded into test
// programs (LD_PRELOAD). A pseudo-terminal has no modem lines: for the ptys a
// test attaches, this library answers the modem ioctls from a state the test
// sets, and wakes TIOCMIWAIT when the test changes CTS or DSR. Every other
// ioctl goes to the system unchanged.
#include "modem_shim_api.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <linux/futex.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// One emulated pty: the path as /proc reports it, the current TIOCM_* bits, the change counters
// TIOCGICOUNT returns, an errno that every emulated request fails with while it is nonzero, and
// whether TIOCEXCL was asked.
struct Line {
    std::string path;
    int bits = 0;
    serial_icounter_struct counts{};
    int failError = 0;
    bool exclusive = false;
};

// g_mutex guards all of the state below; g_lines is searched linearly by path.
std::mutex g_mutex;
std::vector<Line> g_lines;
// Switches TIOCGICOUNT between the stored counters and ENOTTY.
bool g_counters = true;
int g_generation = 0; // futex word: bumped on every change
// Counts the threads inside WaitForChange, as modem_shim_waiters reports.
int g_waiters = 0;

using IoctlFn = int (*)(int, unsigned long, ...);

// Finds the next ioctl in load order once, so requests that are not emulated reach the system
// instead of this function again.
IoctlFn RealIoctl()
{
    static IoctlFn real = reinterpret_cast<IoctlFn>(dlsym(RTLD_NEXT, "ioctl"));
    return real;
}

// The pointer points into g_lines; it holds only under g_mutex, and only until a line is added or
// erased.
Line* Find(const std::string& path)
{
    for (Line& line : g_lines)
        if (line.path == path)
            return &line;
    return nullptr;
}

// Resolves fd to its path through the /proc symlink, cut at 255 bytes; a failed readlink gives an
// empty path.
std::string PathOf(int fd)
{
    char link[64];
    char target[256];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return {};
    return std::string(target, static_cast<size_t>(n));
}

// Wakes every futex waiter after bumping the word; a waiter compares the value it read under the
// lock, so a change between its unlock and FUTEX_WAIT is not missed.
void WakeAll()
{
    __atomic_add_fetch(&g_generation, 1, __ATOMIC_SEQ_CST);
    syscall(SYS_futex, &g_generation, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

// True when any counter selected by mask moved between the two snapshots; TIOCM_CAR maps to the
// dcd counter.
bool CountsDiffer(const serial_icounter_struct& a, const serial_icounter_struct& b, int mask)
{
    return ((mask & TIOCM_CTS) && a.cts != b.cts) || ((mask & TIOCM_DSR) && a.dsr != b.dsr)
        || ((mask & TIOCM_RNG) && a.rng != b.rng) || ((mask & TIOCM_CAR) && a.dcd != b.dcd);
}

// Sets errno and returns -1, as a failing ioctl does.
int Fail(int error)
{
    errno = error;
    return -1;
}

// Sleeps like the kernel's change wait: until a watched line changes, the
// line fails, or a signal arrives (EINTR, as without SA_RESTART).
int WaitForChange(const std::string& path, int mask)
{
    std::unique_lock lock(g_mutex);
    Line* line = Find(path);
    if (!line)
        return Fail(EIO);
    // The counters are taken at entry, so a line that flipped and flipped back before this thread
    // looks again still counts as changed.
    const serial_icounter_struct start = line->counts;
    ++g_waiters;
    for (;;) {
        // Looked up again on each pass, because detach or attach can erase or move the line while
        // the lock is released.
        line = Find(path);
        if (!line) {
            --g_waiters;
            return Fail(EIO); // detached: the device is gone
        }
        if (line->failError) {
            --g_waiters;
            return Fail(line->failError);
        }
        if (CountsDiffer(start, line->counts, mask)) {
            --g_waiters;
            return 0;
        }
        // Read under the lock before unlocking; if the word has moved by the time FUTEX_WAIT runs,
        // the call returns at once and the loop checks again.
        const int seen = __atomic_load_n(&g_generation, __ATOMIC_SEQ_CST);
        lock.unlock();
        const long rc = syscall(SYS_futex, &g_generation, FUTEX_WAIT_PRIVATE, seen, nullptr, nullptr, 0);
        const int error = errno;
        lock.lock();
        // Only EINTR ends the wait; wakes, EAGAIN and spurious returns all loop back to check
        // again.
        if (rc != 0 && error == EINTR) {
            --g_waiters;
            return Fail(EINTR);
        }
    }
}

// Returns -2 for an unattached path or a request it does not emulate, telling ioctl to hand it to
// the system; -2 is distinct from the -1 of a real failure.
int Emulate(const std::string& path, unsigned long request, void* arg)
{
    // TIOCMIWAIT passes its mask as the argument value itself, not as a pointer, and it takes the
    // lock on its own because it must drop it while it sleeps.
    if (request == TIOCMIWAIT)
        return WaitForChange(path, static_cast<int>(reinterpret_cast<std::uintptr_t>(arg)));

    std::lock_guard lock(g_mutex);
    Line* line = Find(path);
    if (!line)
        return -2;
    if (line->failError)
        return Fail(line->failError);
    switch (request) {
    case TIOCMGET:
        *static_cast<int*>(arg) = line->bits;
        return 0;
    case TIOCMBIS:
        // The program can change only DTR and RTS; the input bits change only through
        // modem_shim_set_inputs, so TIOCMSET with CTS|DTR sets DTR and leaves CTS as it was.
        line->bits |= *static_cast<const int*>(arg) & (TIOCM_DTR | TIOCM_RTS);
        return 0;
    case TIOCMBIC:
        line->bits &= ~(*static_cast<const int*>(arg) & (TIOCM_DTR | TIOCM_RTS));
        return 0;
    case TIOCMSET:
        line->bits = (line->bits & ~(TIOCM_DTR | TIOCM_RTS))
            | (*static_cast<const int*>(arg) & (TIOCM_DTR | TIOCM_RTS));
        return 0;
    case TIOCGICOUNT:
        if (!g_counters)
            return Fail(ENOTTY);
        *static_cast<serial_icounter_struct*>(arg) = line->counts;
        return 0;
    default:
        return -2; // not a modem request: the system answers
    }
}

} // namespace

// Replaces the ioctl of the whole process; the third argument is read as a pointer and passed on
// unchanged.
extern "C" int ioctl(int fd, unsigned long request, ...) noexcept
{
    va_list args;
    va_start(args, request);
    void* arg = va_arg(args, void*);
    va_end(args);

    // TIOCEXCL is recorded and then still passed to the system, while requests on unattached paths
    // skip the emulation.
    const bool modemRequest = request == TIOCMGET || request == TIOCMBIS || request == TIOCMBIC
        || request == TIOCMSET || request == TIOCMIWAIT || request == TIOCGICOUNT || request == TIOCEXCL;
    if (modemRequest) {
        // PathOf runs before the lock is taken, and Emulate runs after it is released, so
        // TIOCMIWAIT can sleep without holding the mutex.
        const std::string path = PathOf(fd);
        bool attached = false;
        {
            std::lock_guard lock(g_mutex);
            Line* line = Find(path);
            attached = line != nullptr;
            if (attached && request == TIOCEXCL)
                line->exclusive = true;
        }
        if (attached && request != TIOCEXCL) {
            const int rc = Emulate(path, request, arg);
            if (rc != -2)
                return rc;
        }
    }
    return RealIoctl()(fd, request, arg);
}

extern "C" {

// A known path is reset, with its bits, counters, fail error and exclusive flag all back to zero.
void modem_shim_attach(const char* path)
{
    std::lock_guard lock(g_mutex);
    if (Line* line = Find(path))
        *line = Line{path}; // a pty number used again starts afresh
    else
        g_lines.push_back(Line{path});
}

// Erases only the first match, and attach keeps paths unique.
void modem_shim_detach(const char* path)
{
    std::lock_guard lock(g_mutex);
    for (auto it = g_lines.begin(); it != g_lines.end(); ++it) {
        if (it->path == path) {
            g_lines.erase(it);
            return;
        }
    }
}

// Each of CTS, DSR, RI and CD that differs from the current state raises its counter by one; going
// from CTS to DSR raises both cts and dsr by 1, and DTR and RTS in bits are ignored.
void modem_shim_set_inputs(const char* path, int bits)
{
    {
        std::lock_guard lock(g_mutex);
        Line* line = Find(path);
        if (!line)
            return;
        const int inputs = TIOCM_CTS | TIOCM_DSR | TIOCM_RNG | TIOCM_CAR;
        const int changed = (line->bits ^ bits) & inputs;
        if (changed & TIOCM_CTS)
            ++line->counts.cts;
        if (changed & TIOCM_DSR)
            ++line->counts.dsr;
        if (changed & TIOCM_RNG)
            ++line->counts.rng;
        if (changed & TIOCM_CAR)
            ++line->counts.dcd;
        line->bits = (line->bits & ~inputs) | (bits & inputs);
    }
    // Waking after the lock is released lets the woken waiters take the mutex at once.
    WakeAll();
}

// Only the counters change, for CTS and DSR alone, so TIOCMGET shows nothing while TIOCMIWAIT and
// TIOCGICOUNT notice.
void modem_shim_pulse(const char* path, int bits)
{
    {
        std::lock_guard lock(g_mutex);
        Line* line = Find(path);
        if (!line)
            return;
        // Two transitions each, as the kernel counts a pulse it saw.
        if (bits & TIOCM_CTS)
            line->counts.cts += 2;
        if (bits & TIOCM_DSR)
            line->counts.dsr += 2;
    }
    WakeAll();
}

int modem_shim_lines(const char* path)
{
    std::lock_guard lock(g_mutex);
    const Line* line = Find(path);
    return line ? line->bits : -1;
}

int modem_shim_exclusive(const char* path)
{
    std::lock_guard lock(g_mutex);
    const Line* line = Find(path);
    return line && line->exclusive ? 1 : 0;
}

// An error of 0 makes the line work again; the wake makes current TIOCMIWAIT waiters return with
// the error.
void modem_shim_fail(const char* path, int error)
{
    {
        std::lock_guard lock(g_mutex);
        if (Line* line = Find(path))
            line->failError = error;
    }
    WakeAll();
}

void modem_shim_use_counters(int enabled)
{
    std::lock_guard lock(g_mutex);
    g_counters = enabled != 0;
}

// Read under the lock, so a test can wait until an event thread has entered TIOCMIWAIT before it
// changes a line.
int modem_shim_waiters()
{
    std::lock_guard lock(g_mutex);
    return g_waiters;
}

} // extern "C"
