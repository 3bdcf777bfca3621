#pragma once
#include "core/startlist/start_entry.h"

#include <QObject>
#include <QStringList>

// The loaded start list and the position of the starter now shown. Every move
// stays inside the list (no wrap-around); a list that is not empty always has
// a current entry.
class StartList : public QObject {
    Q_OBJECT
public:
    explicit StartList(QObject* parent = nullptr);

    int Count() const { return static_cast<int>(entries_.size()); }
    // 0-based; -1 while the list is empty.
    int Position() const { return position_; }
    // Choice i is the start number of entry i.
    const QStringList& StartNumberChoices() const { return choices_; }
    // The fields of the current entry; all empty while the list is empty.
    StartEntry Current() const;

    bool CanStepBack() const { return position_ > 0; }
    bool CanStepForward() const { return position_ < Count() - 1; }
    // "3 von 12"; "0 von 0" while the list is empty.
    QString PositionText() const;

    // A load: the new entries replace the old ones, the first one is current.
    void Replace(const QStringList& entries);

    // Each returns false and changes nothing when the move would leave the
    // list (or no entry has that start number).
    bool Step(int step);
    bool StepBack() { return Step(-1); }
    bool StepForward() { return Step(1); }
    bool JumpTo(int index);
    // The first entry whose choice is exactly `startNo`.
    bool JumpToStartNumber(const QString& startNo);
    // After a round: on to the next starter unless the last one is shown.
    bool StepAfterReset() { return CanStepForward() && StepForward(); }

signals:
    // The entries were replaced (the choices with them).
    void Replaced();
    // An entry was made current: by a load, a step, a jump (also to the entry
    // already current, whose fields the operator may have overtyped).
    void CurrentChanged(const StartEntry& entry);

private:
    QStringList entries_;
    QStringList choices_;
    int position_ = -1;
};
