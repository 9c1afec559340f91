// Per-user settings, kept by QSettings under the maker's and the product's
// names: the automatic update check here, the window placement in
// ui/common/WindowPlacement.
#pragma once

#include <optional>

class QSettings;
class QString;

// An integer setting of the open group; nothing when it is missing or no
// integer.
std::optional<int> IntSetting(const QSettings& settings, const QString& name);

// The automatic update check after start; true unless switched off.
bool ReadAutoUpdates();
// Stores the preference at once.
void WriteAutoUpdates(bool on);
