#pragma once

// Program entry: creates the windows in their start-up order and runs the
// message loop until the main window closes.
int RunChronalis(int argc, char* argv[]);
