// Windows serial device: the communications API with an overlapped
// WaitCommEvent that a stop event can end at any moment.
#include "platform/serial/serial_device.h"

#include <windows.h>

namespace serial {

// The port handle, opened for overlapped I/O, plus the two events that let a pending line wait end
// either on a line change or on CancelWait.
struct SerialDevice::Impl {
    HANDLE port = INVALID_HANDLE_VALUE;
    HANDLE stopEvent = nullptr; // manual reset: once set, every wait ends
    HANDLE waitEvent = nullptr; // the overlapped wait's own event
    DWORD lastStatus = 0; // modem status at the last report

    // Each failing call throws EComState with GetLastError(); the handle stays open and the catch
    // block in Open releases it.
    void ApplySettings(const LineSettings& settings)
    {
        DCB dcb;
        // Zeroing leaves every flow-control flag off, so the driver neither waits on CTS or DSR
        // nor sends XON/XOFF.
        ZeroMemory(&dcb, sizeof dcb);
        dcb.DCBlength = sizeof dcb;
        dcb.fBinary = TRUE;
        dcb.fDtrControl = DTR_CONTROL_ENABLE;
        // RTS is simply raised: with handshake the driver could lower it.
        dcb.fRtsControl = RTS_CONTROL_ENABLE;
        dcb.XonChar = 0x11;
        dcb.XoffChar = 0x13;
        dcb.XonLim = static_cast<WORD>(settings.writeQueue / 4);
        dcb.XoffLim = 1;
        dcb.Parity = NOPARITY;
        dcb.StopBits = ONESTOPBIT;
        dcb.ByteSize = static_cast<BYTE>(settings.dataBits);
        dcb.BaudRate = settings.baudRate;
        if (!SetCommState(port, &dcb))
            throw EComState(static_cast<long>(GetLastError()));

        COMMTIMEOUTS timeouts;
        if (!GetCommTimeouts(port, &timeouts))
            throw EComState(static_cast<long>(GetLastError()));
        timeouts.ReadIntervalTimeout = MAXDWORD; // a read returns at once
        timeouts.ReadTotalTimeoutMultiplier = 0;
        timeouts.ReadTotalTimeoutConstant = 0;
        // A write of n bytes may take up to n * 1000 + 1500 ms, so 2 bytes allow 3500 ms.
        timeouts.WriteTotalTimeoutMultiplier = 1000;
        timeouts.WriteTotalTimeoutConstant = 1500;
        if (!SetCommTimeouts(port, &timeouts))
            throw EComState(static_cast<long>(GetLastError()));

        if (!SetupComm(port, settings.readQueue, settings.writeQueue))
            throw EComState(static_cast<long>(GetLastError()));
        // Only CTS and DSR changes complete WaitCommEvent, which is why the mask can later be cut
        // to kEventCts | kEventDsr.
        if (!SetCommMask(port, EV_CTS | EV_DSR))
            throw EComState(static_cast<long>(GetLastError()));
    }

    // Closes whatever exists and resets the members, so it can run on a partly opened Impl, and a
    // second call does nothing.
    void Release()
    {
        if (port != INVALID_HANDLE_VALUE)
            CloseHandle(port);
        if (stopEvent)
            CloseHandle(stopEvent);
        if (waitEvent)
            CloseHandle(waitEvent);
        port = INVALID_HANDLE_VALUE;
        stopEvent = nullptr;
        waitEvent = nullptr;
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
    // The \\.\ prefix is needed from COM10 on and harmless below.
    const std::string path = "\\\\.\\" + deviceName;
    // Share mode 0 makes the open exclusive; overlapped mode is what lets WaitCommEvent be waited
    // on together with stopEvent.
    impl_->port = CreateFileA(
        path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (impl_->port == INVALID_HANDLE_VALUE)
        throw EComHandle(static_cast<long>(GetLastError()));
    try {
        impl_->ApplySettings(settings);
        // Seeds lastStatus so that the edge counts of the first wait compare with the levels at
        // open.
        GetCommModemStatus(impl_->port, &impl_->lastStatus);
        // A fresh, unset manual-reset stop event per open is why a CancelWait before this Open
        // does not cancel later waits; waitEvent starts set and is reset before each request.
        impl_->stopEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        impl_->waitEvent = CreateEventA(nullptr, TRUE, TRUE, nullptr);
        if (!impl_->stopEvent || !impl_->waitEvent)
            throw EComState(static_cast<long>(GetLastError()));
    } catch (...) {
        impl_->Release();
        throw;
    }
}

void SerialDevice::Close()
{
    if (impl_->port == INVALID_HANDLE_VALUE)
        return;
    // Pending reads are aborted and buffered input is discarded before the handles close.
    PurgeComm(impl_->port, PURGE_RXABORT | PURGE_RXCLEAR);
    impl_->Release();
}

bool SerialDevice::IsOpen() const
{
    return impl_->port != INVALID_HANDLE_VALUE;
}

std::uint32_t SerialDevice::ModemStatus() const
{
    DWORD status = 0;
    if (impl_->port == INVALID_HANDLE_VALUE || !GetCommModemStatus(impl_->port, &status))
        return 0;
    return static_cast<std::uint32_t>(status) & (kStatusCts | kStatusDsr | kStatusRing | kStatusRlsd);
}

LineChange SerialDevice::WaitForLineChange(std::uint32_t (*clock)())
{
    Impl& d = *impl_;
    LineChange change;
    if (d.port == INVALID_HANDLE_VALUE) {
        change.kind = LineChange::Kind::Failed;
        change.error = ERROR_INVALID_HANDLE;
        return change;
    }
    // A zero-timeout check: once CancelWait has set the event, every call returns here without
    // starting a request.
    if (WaitForSingleObject(d.stopEvent, 0) == WAIT_OBJECT_0) {
        change.kind = LineChange::Kind::Cancelled;
        return change;
    }

    OVERLAPPED overlapped;
    ZeroMemory(&overlapped, sizeof overlapped);
    overlapped.hEvent = d.waitEvent;
    // Cleared so the wait below does not mistake an earlier completion for this one.
    ResetEvent(d.waitEvent);
    DWORD mask = 0;
    if (!WaitCommEvent(d.port, &mask, &overlapped)) {
        const DWORD error = GetLastError();
        if (error != ERROR_IO_PENDING) {
            change.kind = LineChange::Kind::Failed;
            change.error = static_cast<long>(error);
            return change;
        }
        const HANDLE handles[2] = {d.stopEvent, d.waitEvent};
        // If both are set, the lowest index is reported, so a stop wins over a change that
        // completed at the same moment.
        const DWORD which = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
        change.tick = clock();
        if (which != WAIT_OBJECT_0 + 1) {
            // Stopped or the wait failed: the pending request must end before
            // `overlapped` and `mask` go out of scope.
            const long waitError = which == WAIT_OBJECT_0 ? 0 : static_cast<long>(GetLastError());
            CancelIoEx(d.port, &overlapped);
            DWORD ignored = 0;
            // Waiting (TRUE) blocks until the cancelled request has really finished.
            GetOverlappedResult(d.port, &overlapped, &ignored, TRUE);
            change.kind = which == WAIT_OBJECT_0 ? LineChange::Kind::Cancelled : LineChange::Kind::Failed;
            change.error = waitError;
            return change;
        }
        DWORD ignored = 0;
        // A request that completed with an error is reported as Nothing, so the caller waits
        // again.
        if (!GetOverlappedResult(d.port, &overlapped, &ignored, FALSE)) {
            change.kind = LineChange::Kind::Nothing;
            return change;
        }
    } else {
        change.tick = clock();
    }
    change.events = static_cast<std::uint32_t>(mask) & (kEventCts | kEventDsr);
    change.status = ModemStatus();
    // Windows keeps no transition counters (ClearCommError reports none):
    // a line the event names whose level is as before went and came back,
    // which counts as two edges.
    const std::uint32_t moved = change.status ^ static_cast<std::uint32_t>(d.lastStatus);
    // Example: lastStatus has CTS on and the event names CTS; a status with CTS still on gives 2
    // edges, and one with CTS off gives 1.
    if (change.events & kEventCts)
        change.ctsEdges = (moved & kStatusCts) ? 1 : 2;
    if (change.events & kEventDsr)
        change.dsrEdges = (moved & kStatusDsr) ? 1 : 2;
    d.lastStatus = change.status;
    change.kind = change.events != 0 ? LineChange::Kind::Changed : LineChange::Kind::Nothing;
    return change;
}

bool SerialDevice::RaiseWaitingThreadPriority()
{
    return SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL) != 0;
}

void SerialDevice::CancelWait()
{
    // Only sets the event; the caller joins the thread. While the device is closed the event is
    // null and nothing happens.
    if (impl_->stopEvent)
        SetEvent(impl_->stopEvent);
}

} // namespace serial
