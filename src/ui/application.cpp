#include "ui/application.h"

#include "ui/dialogs/dlg_yes_no.h"
#include "ui/main_window/form_main.h"

#include <QApplication>

MainWindows CreateMainWindows()
{
    MainWindows windows;
    windows.formMain = std::make_unique<TFormMain>();
    windows.dlgYesNo = new TFDlgYesNo(windows.formMain.get());
    windows.formMain->SetConfirmDialog(windows.dlgYesNo);
    return windows;
}

int RunChronalis(int argc, char* argv[])
{
    QApplication app(argc, argv);
    MainWindows windows = CreateMainWindows();
    windows.formMain->show();
    return app.exec();
}
