#pragma once
#include <QSettings>
#include <memory>

// The current user's store: HKCU\Software\<title> on Windows,
// $XDG_CONFIG_HOME/<title>.conf elsewhere. All values lie at its top level.
std::unique_ptr<QSettings> OpenSettingsStore();
