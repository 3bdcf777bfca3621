// POSIX serial device: termios for the line settings, the modem-control
// ioctls for the lines, and the kernel's change wait TIOCMIWAIT.
#include "platform/serial/serial_device.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <mutex>

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/serial.h>
#endif

namespace serial {

namespace {

// The waiting thread is woken by this signal: its handler is installed
// without SA_RESTART, so the kernel ends TIOCMIWAIT with EINTR instead of
// restarting it. Closing the descriptor from another thread would not wake
// the wait, as the ioctl keeps the open file alive.
int WakeSignal()
{
    return SIGRTMIN + 3;
}

void IgnoreWake(int) { }

void InstallWakeHandler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action { };
        action.sa_handler = IgnoreWake;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0; // no SA_RESTART
        sigaction(WakeSignal(), &action, nullptr);
    });
}

speed_t SpeedCode(std::uint32_t baud)
{
    switch (baud) {
    case 110:
        return B110;
    case 300:
        return B300;
    case 600:
        return B600;
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        return B0;
    }
}

tcflag_t SizeFlag(int dataBits)
{
    switch (dataBits) {
    case 5:
        return CS5;
    case 6:
        return CS6;
    case 7:
        return CS7;
    default:
        return CS8;
    }
}

std::uint32_t StatusFromModemBits(int bits)
{
    std::uint32_t status = 0;
    if (bits & TIOCM_CTS)
        status |= kStatusCts;
    if (bits & TIOCM_DSR)
        status |= kStatusDsr;
    if (bits & TIOCM_RNG)
        status |= kStatusRing;
    if (bits & TIOCM_CAR)
        status |= kStatusRlsd;
    return status;
}

void SleepMicroseconds(long us)
{
    timespec pause{0, us * 1000};
    nanosleep(&pause, nullptr);
}

} // namespace

struct SerialDevice::Impl {
    int fd = -1;
    std::atomic<bool> cancel{false};
    std::atomic<bool> inWait{false};
    std::atomic<pthread_t> waiter{};

    // Transition counters of the lines (Linux TIOCGICOUNT): they tell which
    // line changed even when it changed back before we looked.
    bool haveCounters = false;
    int ctsCount = 0;
    int dsrCount = 0;
    std::uint32_t lastStatus = 0;

    // Changes since the last report, taken from the counters or, where the
    // driver keeps none, from the status itself.
    std::uint32_t ChangedLines(std::uint32_t status, LineChange& change)
    {
        change.ctsEdges = 0;
        change.dsrEdges = 0;
#ifdef TIOCGICOUNT
        if (haveCounters) {
            serial_icounter_struct counts{};
            if (ioctl(fd, TIOCGICOUNT, &counts) == 0) {
                // Unsigned differences: the counters wrap.
                change.ctsEdges = int(unsigned(counts.cts) - unsigned(ctsCount));
                change.dsrEdges = int(unsigned(counts.dsr) - unsigned(dsrCount));
                ctsCount = counts.cts;
                dsrCount = counts.dsr;
                lastStatus = status;
                return (change.ctsEdges != 0 ? kEventCts : 0u) | (change.dsrEdges != 0 ? kEventDsr : 0u);
            }
            haveCounters = false;
        }
#endif
        if ((status ^ lastStatus) & kStatusCts)
            change.ctsEdges = 1;
        if ((status ^ lastStatus) & kStatusDsr)
            change.dsrEdges = 1;
        lastStatus = status;
        return (change.ctsEdges != 0 ? kEventCts : 0u) | (change.dsrEdges != 0 ? kEventDsr : 0u);
    }

    bool ReadStatus(std::uint32_t& status, long& error) const
    {
        int bits = 0;
        if (ioctl(fd, TIOCMGET, &bits) != 0) {
            error = errno;
            return false;
        }
        status = StatusFromModemBits(bits);
        return true;
    }

    void StartCounting()
    {
        haveCounters = false;
#ifdef TIOCGICOUNT
        serial_icounter_struct counts{};
        if (ioctl(fd, TIOCGICOUNT, &counts) == 0) {
            haveCounters = true;
            ctsCount = counts.cts;
            dsrCount = counts.dsr;
        }
#endif
        long ignored = 0;
        if (!ReadStatus(lastStatus, ignored))
            lastStatus = 0;
    }

    void ApplySettings(const LineSettings& settings)
    {
        termios tio{};
        if (tcgetattr(fd, &tio) != 0)
            throw EComState(errno);
        cfmakeraw(&tio);
        tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB);
#ifdef CRTSCTS
        // RTS is raised by hand below; the driver must not lower it.
        tio.c_cflag &= ~CRTSCTS;
#endif
        tio.c_cflag |= SizeFlag(settings.dataBits) | CREAD | CLOCAL;
        // A read would return at once with what is there.
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
        const speed_t speed = SpeedCode(settings.baudRate);
        if (speed == B0)
            throw EComState(EINVAL);
        if (cfsetispeed(&tio, speed) != 0 || cfsetospeed(&tio, speed) != 0)
            throw EComState(errno);
        if (tcsetattr(fd, TCSANOW, &tio) != 0)
            throw EComState(errno);
        const int raise = TIOCM_DTR | TIOCM_RTS;
        if (ioctl(fd, TIOCMBIS, &raise) != 0)
            throw EComState(errno);
    }
};

SerialDevice::SerialDevice() : impl_(std::make_unique<Impl>()) { }

SerialDevice::~SerialDevice()
{
    Close();
}

void SerialDevice::Open(const std::string& deviceName, const LineSettings& settings)
{
    Close();
    InstallWakeHandler();
    // Non-blocking, so that the open does not wait for a carrier.
    const int fd = ::open(deviceName.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw EComHandle(errno);
    if (ioctl(fd, TIOCEXCL) != 0) {
        const int error = errno;
        ::close(fd);
        throw EComHandle(error);
    }
    impl_->fd = fd;
    try {
        impl_->ApplySettings(settings);
    } catch (...) {
        ::close(fd);
        impl_->fd = -1;
        throw;
    }
    impl_->StartCounting();
    impl_->cancel = false;
}

void SerialDevice::Close()
{
    if (impl_->fd < 0)
        return;
    tcflush(impl_->fd, TCIFLUSH);
    ::close(impl_->fd);
    impl_->fd = -1;
}

bool SerialDevice::IsOpen() const
{
    return impl_->fd >= 0;
}

std::uint32_t SerialDevice::ModemStatus() const
{
    std::uint32_t status = 0;
    long error = 0;
    if (impl_->fd < 0 || !impl_->ReadStatus(status, error))
        return 0;
    return status;
}

LineChange SerialDevice::WaitForLineChange(std::uint32_t (*clock)())
{
    Impl& d = *impl_;
    LineChange change;
    if (d.fd < 0) {
        change.kind = LineChange::Kind::Failed;
        change.error = EBADF;
        return change;
    }
    d.waiter = pthread_self();
    d.inWait = true; // before the cancel check: CancelWait sees one or the other
    if (d.cancel) {
        d.inWait = false;
        change.kind = LineChange::Kind::Cancelled;
        return change;
    }

#ifdef TIOCMIWAIT
    // A change that came between two waits is reported without waiting.
    std::uint32_t status = 0;
    long error = 0;
    if (!d.ReadStatus(status, error)) {
        d.inWait = false;
        change.kind = LineChange::Kind::Failed;
        change.error = error;
        return change;
    }
    std::uint32_t events = d.ChangedLines(status, change);
    if (events != 0) {
        change.tick = clock();
    } else {
        const int rc = ioctl(d.fd, TIOCMIWAIT, TIOCM_CTS | TIOCM_DSR);
        change.tick = clock();
        const int waitError = rc == 0 ? 0 : errno;
        d.inWait = false;
        if (d.cancel) {
            change.kind = LineChange::Kind::Cancelled;
            return change;
        }
        if (rc != 0) {
            change.kind = waitError == EINTR ? LineChange::Kind::Nothing : LineChange::Kind::Failed;
            change.error = waitError;
            return change;
        }
        if (!d.ReadStatus(status, error)) {
            change.kind = LineChange::Kind::Failed;
            change.error = error;
            return change;
        }
        events = d.ChangedLines(status, change);
    }
    d.inWait = false;
    change.kind = events != 0 ? LineChange::Kind::Changed : LineChange::Kind::Nothing;
    change.events = events;
    change.status = status;
    return change;
#else
    (void)clock;
    d.inWait = false;
    change.kind = LineChange::Kind::Failed;
    change.error = ENOTSUP;
    return change;
#endif
}

bool SerialDevice::RaiseWaitingThreadPriority()
{
    // The thread sleeps nearly all the time; the lowest real-time priority
    // is enough to be scheduled first when it wakes. Needs CAP_SYS_NICE or
    // an RLIMIT_RTPRIO above 0; else a lower nice value, else nothing.
    sched_param param{};
    param.sched_priority = 1;
    if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0)
        return true;
#ifdef __linux__
    return setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), -10) == 0;
#else
    return false;
#endif
}

void SerialDevice::CancelWait()
{
    Impl& d = *impl_;
    d.cancel = true;
    // The signal may land just before the thread enters the ioctl; it is then
    // sent again until the thread has left the wait.
    while (d.inWait) {
        pthread_kill(d.waiter.load(), WakeSignal());
        for (int i = 0; i < 20 && d.inWait; ++i)
            SleepMicroseconds(50);
    }
}

} // namespace serial
