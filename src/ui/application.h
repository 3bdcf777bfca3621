#pragma once
#include <memory>

class TFormMain;
class TFDlgYesNo;

// The program's windows, created in start-up order: the main window first,
// so its start-up runs before the others exist.
struct MainWindows {
    std::unique_ptr<TFormMain> formMain;
    TFDlgYesNo* dlgYesNo = nullptr; // owned by the main window
};
MainWindows CreateMainWindows();

// Program entry: creates the windows and runs the message loop until the
// main window closes.
int RunChronalis(int argc, char* argv[]);
