#pragma once
#include <QSettings>
#include <QString>
#include <QVariantMap>

#include "core/settings/settings_record.h"

// The application title; it also names the store.
QString SettingsTitle();

// Reads the store into the record. An empty store leaves the record alone.
// The first integer or boolean that is missing ends the loading silently: it
// and everything after it keep what the record held. A value that is there
// but cannot be read (text for a number, a list) keeps what the record held,
// and the loading goes on. A missing string gives "". Ends with
// ClampLoadedSettings.
void LoadSettings(QSettings& store, SettingsRecord& record);

// The same on the store's values by name.
void LoadSettings(const QVariantMap& store, SettingsRecord& record);

// Mends stored values that would crash or misbehave (a zero block length
// divides by zero); everything else stays as stored. The times allowed are
// clamped by their spin boxes and the monitor's upper bound by the window.
void ClampLoadedSettings(SettingsRecord& record);

// Writes every value and syncs. An unset left/top is written as 0.
// False when the store cannot be written.
bool SaveSettings(QSettings& store, const SettingsRecord& record);

// Removes every value. False, doing nothing, when the store holds none;
// false too when the removal could not be written.
bool ResetSettings(QSettings& store);
