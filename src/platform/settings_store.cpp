#include "platform/settings_store.h"

#include "core/settings/settings_io.h"

std::unique_ptr<QSettings> OpenSettingsStore()
{
#ifdef Q_OS_WIN
    // Organization-only names land in "...\OrganizationDefaults" on Windows;
    // the values belong directly under Software\<title>.
    return std::make_unique<QSettings>(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\") + SettingsTitle(), QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       SettingsTitle());
#endif
}
