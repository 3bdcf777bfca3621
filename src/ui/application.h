#pragma once
#include <functional>
#include <memory>

class TCfgDialog;
class TFormMain;
class TFormMonitor2;
class TFDlgYesNo;

// The program's windows, created in start-up order: the main window first,
// so its start-up runs before the others exist, then the settings dialog,
// the yes/no dialog and the spectator window. The spectator window has no
// parent (it stands on a monitor of its own) and goes before the main window.
struct MainWindows {
    std::unique_ptr<TFormMain> formMain;
    TCfgDialog* cfgDialog = nullptr; // owned by the main window
    TFDlgYesNo* dlgYesNo = nullptr;  // owned by the main window
    std::unique_ptr<TFormMonitor2> spectator;

    MainWindows();
    MainWindows(MainWindows&&) noexcept;
    MainWindows& operator=(MainWindows&&) noexcept;
    ~MainWindows();
};
MainWindows CreateMainWindows();

// Loads Qt's German texts for its own dialogs (qtbase_de from the Qt
// translations folder, package qt6-translations-l10n).
void InstallQtTranslations();

// What the program entry hangs on the main window once it exists (the live
// results); it lives until the windows go, and goes before them.
using MainWindowAddOn = std::function<std::shared_ptr<void>(TFormMain&)>;

// Program entry: creates the windows and runs the message loop until the
// main window closes (or the settings are reset, which starts the program
// anew). A smoke test quits as soon as the main window is up and fails when
// the run-time files are not found beside the program.
int RunChronalis(int argc, char* argv[], bool smokeTest = false, const MainWindowAddOn& addOn = {});
