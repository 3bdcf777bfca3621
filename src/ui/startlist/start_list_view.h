#pragma once
#include "core/startlist/start_entry.h"
#include "core/startlist/start_list_file.h"

#include <QObject>
#include <QString>

class QComboBox;
class QFileDialog;
class QLabel;
class QPushButton;
class StartList;
class TLbSpeedButton;

// Runs the start-list controls of the starter panel on a StartList: the open
// button `bDB` with its file dialog, the start-number box `cbStartN` (its
// choices, current choice and text), the step buttons `sb1m`/`sb1p` and the
// position label `LabelBase`. Enter on a start number typed into `cbStartN`
// selects the list's entry with it. The other starter boxes are the receiver's:
// every entry made current is handed out by StarterChosen.
class StartListView : public QObject {
    Q_OBJECT
public:
    struct Controls {
        QPushButton* bDB;
        QComboBox* cbStartN;
        TLbSpeedButton* sb1m;
        TLbSpeedButton* sb1p;
        QLabel* LabelBase;
    };

    StartListView(const Controls& controls, StartList& list, QObject* parent = nullptr);

    // Qt's own dialog (not the system's), kept for the whole run so it keeps
    // the file type chosen last.
    QFileDialog* OpenDialogDatabase() const { return dialog_; }

    // The folder of the file chosen last; empty until one was chosen or set.
    QString LastFolder() const { return lastFolder_; }
    void SetLastFolder(const QString& folder);

    // True while cbStartN shows a drop-down button (a list is loaded).
    bool IsDropDownStyle() const { return dropDown_; }

    // The file loaded last (empty before the first load) and its reader.
    const QString& LoadedFile() const { return loadedFile_; }
    StartListFormat LoadedFormat() const { return loadedFormat_; }
    // Loads the file of an earlier run again and shows its entry `position`
    // (0-based; the first when the list is shorter now). A file that is gone
    // or cannot be read changes nothing and says nothing: false.
    bool Reopen(const QString& path, StartListFormat format, int position);

public slots:
    // Asks for a file and loads it. A cancelled dialog or a file that cannot
    // be read (after its message) changes nothing.
    void bDBClick();
    // The reset's automatic step: on to the next starter unless the last one
    // is shown.
    void StepAfterReset();
    // Hands out the current entry again (nothing while the list is empty).
    void ShowStartEntry();

signals:
    // An entry became current (load, step, choice, automatic step): its four
    // fields belong into the starter boxes. cbStartN already shows startNo.
    void StarterChosen(const StartEntry& entry);
    // A file was read and replaced the list (which may be empty now).
    void Loaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refresh();
    void RebuildChoices();
    void SetDropDownStyle(bool dropDown);
    void ChoiceActivated(int index);
    void ShowError(const QString& text);
    void Take(const QString& path, StartListFormat format, const QStringList& entries);

    Controls c_;
    StartList& list_;
    QFileDialog* dialog_;
    QString lastFolder_;
    QString loadedFile_;
    StartListFormat loadedFormat_ = StartListFormat::Text;
    bool dropDown_ = true;
    // Set while the drop-down list closes, so that only a choice made in it
    // (not text typed in the box) moves the position.
    bool listJustClosed_ = false;
};
