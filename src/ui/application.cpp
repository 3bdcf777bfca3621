#include "ui/application.h"

#include "platform/restart_program.h"
#include "ui/dialogs/dlg_yes_no.h"
#include "ui/display/form_monitor2.h"
#include "ui/main_window/form_main.h"
#include "ui/settings/cfg_dialog.h"

#include <QApplication>

MainWindows::MainWindows() = default;
MainWindows::MainWindows(MainWindows&&) noexcept = default;
MainWindows::~MainWindows()
{
    spectator.reset(); // it reads the main window's round
    formMain.reset();
}

MainWindows& MainWindows::operator=(MainWindows&& other) noexcept
{
    spectator.reset();
    formMain.reset();
    formMain = std::move(other.formMain);
    cfgDialog = other.cfgDialog;
    dlgYesNo = other.dlgYesNo;
    spectator = std::move(other.spectator);
    return *this;
}

MainWindows CreateMainWindows()
{
    MainWindows windows;
    windows.formMain = std::make_unique<TFormMain>();
    TFormMain& main = *windows.formMain;
    windows.cfgDialog = new TCfgDialog(main.PortDeviceNames(), &main);
    windows.dlgYesNo = new TFDlgYesNo(&main);
    windows.cfgDialog->SetConfirmDialog(windows.dlgYesNo);
    main.SetConfirmDialog(windows.dlgYesNo);
    main.SetSettingsDialog(windows.cfgDialog);
    windows.spectator = std::make_unique<TFormMonitor2>(main.Machine());
    // The program ends with the main window, even while the public still
    // sees the spectator on its own monitor.
    windows.spectator->setAttribute(Qt::WA_QuitOnClose, false);
    main.SetSpectator(windows.spectator.get());
    return windows;
}

int RunChronalis(int argc, char* argv[], const MainWindowAddOn& addOn)
{
    QApplication app(argc, argv);
    bool restart = false;
    int result = 0;
    {
        MainWindows windows = CreateMainWindows();
        QObject::connect(windows.formMain.get(), &TFormMain::RestartRequested, [&restart] { restart = true; });
        const std::shared_ptr<void> added = addOn ? addOn(*windows.formMain) : nullptr;
        windows.formMain->show();
        result = app.exec();
    } // the windows, and with them the serial ports, are gone before a new start
    if (restart)
        RestartProgram();
    return result;
}
