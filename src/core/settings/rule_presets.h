#pragma once
#include <QString>
#include <vector>

// A time-fault rule the settings dialog offers ready-made. Choosing one only
// fills the dialog's values; the operator can change them afterwards.
struct RulePreset {
    QString name;           // as the list shows it
    QString description;    // the rule in words
    int pktSek;             // points per block, hundredths
    int sekPachka;          // block length, hundredths of a second
    bool phase2AfterFaults; // phase 2 also after a faulty phase 1
};

// National rule, FEI rule, the FEI special two-phase competition and the
// program's own rule, in the list's order.
const std::vector<RulePreset>& RulePresets();

// The preset the list shows for these values: the one shown now while its
// values still hold (several presets share values), else the first whose
// values these are, or -1.
int RulePresetToShow(int shown, int pktSek, int sekPachka, bool phase2AfterFaults);
