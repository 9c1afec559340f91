#include "project/Settings.h"

#include <QSettings>

#include "project/Product.h"

namespace {
const QString AutoUpdates = QStringLiteral("AutoUpdates");
} // namespace

std::optional<int> IntSetting(const QSettings& s, const QString& name) {
    if (!s.contains(name)) return std::nullopt;
    bool ok = false;
    const int v = s.value(name).toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

bool ReadAutoUpdates() {
    QSettings s(MakerName, ProductName);
    if (auto v = IntSetting(s, AutoUpdates)) return *v != 0;
    return true;
}

void WriteAutoUpdates(bool on) {
    QSettings s(MakerName, ProductName);
    s.setValue(AutoUpdates, on ? 1 : 0);
    s.sync();
}
