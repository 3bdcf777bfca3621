/*
 * Holds the fixed list of ready-made time-fault rules and picks which entry the settings dialog's
 * list shows for a set of values. RulePresetToShow returns indices into this list, so the order of
 * the presets is part of what callers rely on.
 */
#include "core/settings/rule_presets.h"

const std::vector<RulePreset>& RulePresets()
{
    // The rules' sources are named in the manual, beside each preset.
    static const std::vector<RulePreset> presets{
        {QStringLiteral("National (LPO)"),
         QStringLiteral("0,25 Strafpunkte je angefangene Sekunde über der erlaubten Zeit"), 25, 100, false},
        {QStringLiteral("FEI"), QStringLiteral("1 Strafpunkt je angefangene Sekunde über der erlaubten Zeit"), 100,
         100, false},
        {QStringLiteral("FEI Sonderform"),
         QStringLiteral("1 Strafpunkt je angefangene Sekunde; die 2. Phase folgt auch nach Fehlern in der "
                        "1. Phase (außer nach Ausschluss), Rangierung nach Fehlern beider Phasen, dann Zeit "
                        "der 2. Phase"),
         100, 100, true},
        {QStringLiteral("Programmregel"),
         QStringLiteral("Zeit-Pkt. je angefangenem Block, die Sekunden je Block frei einstellbar "
                        "(Vorgabe 1,00 je 1,0 s)"),
         100, 100, false},
    };
    // The list is built once, on the first call, and returned by reference, so indices and
    // references into it stay valid for the whole run.
    return presets;
}

int RulePresetToShow(int shown, int pktSek, int sekPachka, bool phase2AfterFaults)
{
    const std::vector<RulePreset>& presets = RulePresets();
    const auto matches = [&](int i) {
        if (i < 0 || i >= int(presets.size()))
            return false;
        const RulePreset& p = presets[std::size_t(i)];
        return p.pktSek == pktSek && p.sekPachka == sekPachka && p.phase2AfterFaults == phase2AfterFaults;
    };
    // FEI and Programmregel share 100, 100, false. With shown 3 and those values, 3 stays; with
    // shown 0 or -1, the scan finds FEI at index 1 first.
    if (matches(shown))
        return shown;
    for (int i = 0; i < int(presets.size()); ++i)
        if (matches(i))
            return i;
    return -1;
}
