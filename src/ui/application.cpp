#include "ui/application.h"

#include "platform/restart_program.h"
#include "platform/system_paths.h"
#include "ui/controls/program_icons.h"
#include "ui/dialogs/dlg_yes_no.h"
#include "ui/display/form_monitor2.h"
#include "ui/main_window/form_main.h"
#include "ui/settings/cfg_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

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

void InstallQtTranslations()
{
    // Qt's own dialogs (file, colour, printer) speak the program's language.
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator; // missing: the dialogs stay in English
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

namespace {

// Quits once the event loop runs, with 1 when a run-time file is missing.
void QuitAfterStart()
{
    QTimer::singleShot(0, [] {
        int result = 0;
        for (const char* file : {"10.wav", "chronalis.html", "chronalis.doc.html"}) {
            const QString path = QDir(ProgramFolder()).filePath(QLatin1String(file));
            if (!QFileInfo::exists(path)) {
                std::fprintf(stderr, "Datei fehlt: %s\n", qPrintable(path));
                result = 1;
            }
        }
        QCoreApplication::exit(result);
    });
}

} // namespace

int RunChronalis(int argc, char* argv[], bool smokeTest, const MainWindowAddOn& addOn)
{
    QApplication app(argc, argv);
    InstallQtTranslations();
    app.setWindowIcon(ProgramIcon(QStringLiteral("chronalis")));
    bool restart = false;
    int result = 0;
    {
        MainWindows windows = CreateMainWindows();
        QObject::connect(windows.formMain.get(), &TFormMain::RestartRequested, [&restart] { restart = true; });
        const std::shared_ptr<void> added = addOn ? addOn(*windows.formMain) : nullptr;
        windows.formMain->show();
        if (smokeTest)
            QuitAfterStart();
        result = app.exec();
    } // the windows, and with them the serial ports, are gone before a new start
    if (restart)
        RestartProgram();
    return result;
}
