#pragma once
#include <QString>
#include <QTextBrowser>

class QUrl;

// The program's own viewer for its HTML help page, used where the system has
// no program to show it. Links inside the help open in the window, other
// addresses go to the system's default program.
class THelpWindow : public QTextBrowser {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);

    // Shows the page, at the section `anchor` when one is given, else at its top.
    void ShowPage(const QString& helpFile, const QString& anchor = {});

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FollowLink(const QUrl& link);
};

// Opens the help page `helpFile` at `anchor` with the system's default
// program; where none can show it, in the program's own help window (one
// window, brought to the front again when it is already open). A missing help
// file is reported in a message box.
void ShowHelp(QWidget* parent, const QString& helpFile, const QString& anchor = {});
