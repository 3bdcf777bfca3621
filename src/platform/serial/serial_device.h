#pragma once
// One serial port used as a contact input: the device is opened with fixed
// line settings, its output lines DTR and RTS are raised, and a thread waits
// in the system for changes of the input lines CTS and DSR. No byte is ever
// read or written.
//
// Plain C++ without Qt: serial_device_posix.cpp and serial_device_win.cpp
// implement it, and the Windows file is compiled by a cross compiler that has
// no Qt at all.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace serial {

// Modem status bits, the values the Windows API reports.
inline constexpr std::uint32_t kStatusCts = 0x10;
inline constexpr std::uint32_t kStatusDsr = 0x20;
inline constexpr std::uint32_t kStatusRing = 0x40;
inline constexpr std::uint32_t kStatusRlsd = 0x80;

// Line event bits of one wait (the Windows event mask values).
inline constexpr std::uint32_t kEventCts = 0x0008;
inline constexpr std::uint32_t kEventDsr = 0x0010;

// The line settings of a barrier port. Parity none and one stop bit are
// fixed; the character size is a request only, since no data flows and some
// USB adapters know no 5-bit characters.
struct LineSettings {
    std::uint32_t baudRate = 9600;
    int dataBits = 5;
    std::uint32_t readQueue = 64; // bytes (Windows only)
    std::uint32_t writeQueue = 64; // bytes (Windows only)
};

// A failure carrying the system's error code (errno, or GetLastError()).
class ComError : public std::runtime_error {
public:
    ComError(const std::string& prefix, long code)
        : std::runtime_error(prefix + std::to_string(code)), code_(code)
    {
    }
    long Code() const { return code_; }

private:
    long code_;
};

// The device cannot be opened (missing, busy, no permission).
class EComHandle : public ComError {
public:
    explicit EComHandle(long code) : ComError("Unable to open com port: ", code) { }
};

// The device opened but refused the line settings or the output lines.
class EComState : public ComError {
public:
    explicit EComState(long code) : ComError("Unable to set com state: ", code) { }
};

// What one wait for a line change brought.
struct LineChange {
    enum class Kind {
        Changed, // events names the lines that changed
        Nothing, // woke without a change to report; wait again
        Cancelled, // CancelWait() was called
        Failed, // the device failed (gone, or no modem lines): stop waiting
    };
    Kind kind = Kind::Nothing;
    std::uint32_t events = 0; // kEventCts | kEventDsr
    // Transitions of each line since the last report: more than the level
    // shows when a pulse came and went before the thread looked.
    int ctsEdges = 0;
    int dsrEdges = 0;
    std::uint32_t status = 0; // modem status read right after the change
    std::uint32_t tick = 0; // clock reading the moment the system wait returned
    long error = 0; // system error code when Failed
};

class SerialDevice {
public:
    SerialDevice();
    ~SerialDevice();
    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;

    // Opens the device exclusively ("/dev/ttyUSB0", "COM3"), applies the line
    // settings and raises DTR and RTS. Throws EComHandle or EComState; a
    // failed open leaves the device closed.
    void Open(const std::string& deviceName, const LineSettings& settings = {});

    // Discards pending input and closes. No thread may be inside
    // WaitForLineChange any more (CancelWait, then join it).
    void Close();
    bool IsOpen() const;

    // The current modem status bits; 0 (every line off) when it cannot be read.
    std::uint32_t ModemStatus() const;

    // Sleeps in the system until CTS or DSR changes, the device fails or
    // CancelWait() is called. `clock` is read the moment the system wait returns.
    LineChange WaitForLineChange(std::uint32_t (*clock)());

    // Lets the calling (waiting) thread run ahead of ordinary threads when
    // the system allows it, so that a busy machine does not delay the moment
    // the change is stamped. Returns whether the priority was raised.
    static bool RaiseWaitingThreadPriority();

    // From any thread: ends the current wait promptly and makes every later
    // one return Cancelled until the next Open. Join the waiting thread after it.
    void CancelWait();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace serial
