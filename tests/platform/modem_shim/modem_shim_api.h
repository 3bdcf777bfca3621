#pragma once
// Control functions of the modem-line shim (modem_shim.cpp). Paths are pty
// slave paths such as "/dev/pts/3"; bits are TIOCM_* values.
extern "C" {
void modem_shim_attach(const char* path); // emulate this pty's modem lines
void modem_shim_detach(const char* path); // leave the pty to the system again
void modem_shim_set_inputs(const char* path, int bits); // CTS, DSR, RI, CD as the contact sets them
void modem_shim_pulse(const char* path, int bits); // these inputs flip and flip back at once: only the counters see it
int modem_shim_lines(const char* path); // every line, DTR and RTS included
int modem_shim_exclusive(const char* path); // 1 once TIOCEXCL was asked
void modem_shim_fail(const char* path, int error); // the device fails from now on (0: heals)
void modem_shim_use_counters(int enabled); // answer TIOCGICOUNT or not
int modem_shim_waiters(); // threads inside TIOCMIWAIT
}
