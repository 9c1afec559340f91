#include "Settings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace {

const QString WinPos = QStringLiteral("WinPos");
const QString AutoUpdates = QStringLiteral("AutoUpdates");

// Enough of the window to grab and move it.
constexpr int MinVisible = 48;

std::optional<int> IntValue(const QSettings& s, const QString& name) {
    if (!s.contains(name)) return std::nullopt;
    bool ok = false;
    const int v = s.value(name).toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

QList<QRect> ScreenAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(screen->availableGeometry());
    return areas;
}

} // namespace

QRect PlaceOnScreens(const QRect& window, const QList<QRect>& areas) {
    if (areas.isEmpty()) return window;
    for (const QRect& a : areas) {
        const QRect common = a.intersected(window);
        if (common.width() >= std::min(MinVisible, window.width()) &&
            common.height() >= std::min(MinVisible, window.height()))
            return window;
    }
    // The area whose centre is nearest to the window's centre.
    const QPoint c = window.center();
    const QRect* best = &areas.front();
    long long bestDistance = LLONG_MAX;
    for (const QRect& a : areas) {
        const long long dx = a.center().x() - c.x(), dy = a.center().y() - c.y();
        if (dx * dx + dy * dy < bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = &a;
        }
    }
    QRect r(window.topLeft(), window.size().boundedTo(best->size()));
    r.moveLeft(std::clamp(r.left(), best->left(), best->right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), best->top(), best->bottom() - r.height() + 1));
    return r;
}

void LoadWindowPlacement(QWidget* window) {
    QSettings s(SettingsOrganization, SettingsApplication);
    if (!s.childGroups().contains(WinPos)) return;
    s.beginGroup(WinPos);
    QRect r = window->geometry();
    QPoint pos = window->pos();
    if (auto v = IntValue(s, QStringLiteral("Left"))) pos.setX(*v);
    if (auto v = IntValue(s, QStringLiteral("Top"))) pos.setY(*v);
    if (auto v = IntValue(s, QStringLiteral("Width")); v && *v > 0) r.setWidth(*v);
    if (auto v = IntValue(s, QStringLiteral("Height")); v && *v > 0) r.setHeight(*v);
    const QRect placed = PlaceOnScreens(QRect(pos, r.size()), ScreenAreas());
    window->resize(placed.size());
    window->move(placed.topLeft());
    if (auto v = IntValue(s, QStringLiteral("WinState"))) {
        if (*v == 1)
            window->setWindowState(Qt::WindowMinimized);
        else if (*v == 2)
            window->setWindowState(Qt::WindowMaximized);
        else
            window->setWindowState(Qt::WindowNoState);
    }
}

void SaveWindowPlacement(QWidget* window) {
    QSettings s(SettingsOrganization, SettingsApplication);
    s.beginGroup(WinPos);
    const Qt::WindowStates state = window->windowState();
    const int winState = state.testFlag(Qt::WindowMinimized)   ? 1
                         : state.testFlag(Qt::WindowMaximized) ? 2
                                                               : 0;
    s.setValue(QStringLiteral("WinState"), winState);
    if (winState == 0) {
        // Position of the frame and size of the client area: what move()
        // and resize() take back.
        s.setValue(QStringLiteral("Left"), window->pos().x());
        s.setValue(QStringLiteral("Top"), window->pos().y());
        s.setValue(QStringLiteral("Width"), window->width());
        s.setValue(QStringLiteral("Height"), window->height());
    }
    s.endGroup();
    s.sync();
}

bool ReadAutoUpdates() {
    QSettings s(SettingsOrganization, SettingsApplication);
    if (auto v = IntValue(s, AutoUpdates)) return *v != 0;
    return true;
}

void WriteAutoUpdates(bool on) {
    QSettings s(SettingsOrganization, SettingsApplication);
    s.setValue(AutoUpdates, on ? 1 : 0);
    s.sync();
}
