#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The one yes/no dialog of the program. Callers write their question into
// Label1, run it with exec() and take the result 6 (yes) as consent; "Nein",
// Esc and closing the window give 2.
class TFDlgYesNo : public QDialog {
    Q_OBJECT
public:
    static constexpr int ResultYes = 6;
    static constexpr int ResultCancel = 2;

    explicit TFDlgYesNo(QWidget* parent = nullptr);

    // Sets the question, shows the dialog modally and tells whether "Ja" was chosen.
    bool Ask(const QString& question);

    QLabel* Label1;
    QLabel* Icon;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

public slots:
    void reject() override;
};
