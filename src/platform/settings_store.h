#pragma once
#include "core/settings/settings_record.h"

#include <QSettings>
#include <QString>
#include <memory>

// The current user's store: HKCU\Software\<title> on Windows,
// $XDG_CONFIG_HOME/<title>.conf elsewhere. All values lie at its top level.
std::unique_ptr<QSettings> OpenSettingsStore();

// Writes the whole record into the user's store. Empty on success, else a
// German message for the operator. The store file is replaced only when
// every value reached the disk: on a full disk it keeps what it held
// (QSettings' own sync would put a cut file in its place and say nothing).
QString SaveSettingsStore(const SettingsRecord& record);
