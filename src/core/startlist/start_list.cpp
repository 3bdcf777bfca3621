/*
 * Replace stores the lines and builds each line's start-number choice in the same order, so an
 * index into the choices is an index into the entries. Every move ends in JumpTo, which checks the
 * range and emits CurrentChanged.
 */
#include "core/startlist/start_list.h"

StartList::StartList(QObject* parent) : QObject(parent) { }

StartEntry StartList::Current() const
{
    // The entry is parsed from its line on each call; no parsed copy is kept.
    return position_ < 0 ? StartEntry{} : StartEntryFromLine(entries_[position_]);
}

QString StartList::PositionText() const
{
    return QStringLiteral("%1 von %2").arg(position_ + 1).arg(Count());
}

void StartList::Replace(const QStringList& entries)
{
    entries_ = entries;
    choices_.clear();
    choices_.reserve(entries_.size());
    for (const QString& line : entries_)
        choices_.append(StartNumberChoice(line));
    position_ = entries_.isEmpty() ? -1 : 0;
    emit Replaced();
    // An empty load emits only Replaced, since there is no current entry to announce.
    if (position_ == 0)
        emit CurrentChanged(Current());
}

bool StartList::Step(int step)
{
    // Widened to 64 bits so a large step cannot overflow int; position 2 with step -5 gives -3 and
    // fails.
    const qint64 target = qint64(position_) + step;
    return target >= 0 && target < Count() && JumpTo(static_cast<int>(target));
}

bool StartList::JumpTo(int index)
{
    if (index < 0 || index >= Count())
        return false;
    position_ = index;
    emit CurrentChanged(Current());
    return true;
}

bool StartList::JumpToStartNumber(const QString& startNo)
{
    // indexOf gives -1 when no choice matches, and JumpTo refuses -1.
    return JumpTo(static_cast<int>(choices_.indexOf(startNo)));
}
