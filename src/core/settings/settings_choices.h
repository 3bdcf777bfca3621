#pragma once
#include "core/settings/settings_record.h"

#include <QRect>
#include <QString>
#include <array>
#include <vector>

// One entry of a barrier's port list: "Keine" (port 0) or a port with its
// line pair.
struct PortItem {
    QString text;
    int port = 0;
    int linePair = 0; // 0 DTR/DSR " /4,6", 1 RTS/CTS " /7,8"
};

// "Keine", then for every present port n its two line pairs. deviceNames[n]
// names port n's device (n = 1..16; element 0 is not used); an empty name
// means the port is not there. A device named "COMn" itself reads
// "COMn /4,6"; any other device name is shown in brackets:
// "COM1 (/dev/ttyUSB0) /4,6".
std::vector<PortItem> PortItems(const std::vector<QString>& deviceNames);

// The entry of a port and line pair; 0 ("Keine") when the port is none or
// is not in the list.
int PortItemIndex(const std::vector<PortItem>& items, int port, int linePair);

// Two serial ports serve the barriers: the first serves START 1's port, the
// second the first of START 2's and ZIEL's ports that is set and differs
// from START 1's. A role whose port is neither cannot be served: the text
// says so, empty when every role is served.
QString BarrierPortConflict(const std::array<int, 3>& ports);

// A barrier's choice in the dialog: "Keine" keeps the line pair and the
// evaluation, only the port number becomes 0.
void SetBarrierChoice(SettingsRecord& record, int role, const PortItem& item, int evaluation);

// "0=(0,0)-(1280,1024)": index, left, top, width and height of a monitor.
QString MonitorEntry(int index, const QRect& geometry);

// A value shown in whole units stored in hundredths (2,5 s -> 250), to the
// nearest integer, halves to even.
int Hundredths(double value);
