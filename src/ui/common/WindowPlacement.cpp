#include "ui/common/WindowPlacement.h"

#include <algorithm>
#include <climits>

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include "project/Product.h"
#include "project/Settings.h"

namespace {

const QString WinPos = QStringLiteral("WinPos");

// Enough of the window to grab and move it.
constexpr int MinVisible = 48;
// Far beyond any desktop, far below the limits of an int.
constexpr int MaxCoordinate = 1 << 20;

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
    QSettings s(MakerName, ProductName);
    if (!s.childGroups().contains(WinPos)) return;
    s.beginGroup(WinPos);
    // Stored values may be anything; they are brought into a range where a
    // rectangle's edges cannot overflow before the window is put on a screen.
    QRect r = window->geometry();
    QPoint pos = window->pos();
    if (auto v = IntSetting(s, QStringLiteral("Left")))
        pos.setX(std::clamp(*v, -MaxCoordinate, MaxCoordinate));
    if (auto v = IntSetting(s, QStringLiteral("Top")))
        pos.setY(std::clamp(*v, -MaxCoordinate, MaxCoordinate));
    if (auto v = IntSetting(s, QStringLiteral("Width")); v && *v > 0)
        r.setWidth(std::min(*v, MaxCoordinate));
    if (auto v = IntSetting(s, QStringLiteral("Height")); v && *v > 0)
        r.setHeight(std::min(*v, MaxCoordinate));
    const QRect placed = PlaceOnScreens(QRect(pos, r.size()), ScreenAreas());
    window->resize(placed.size());
    window->move(placed.topLeft());
    if (auto v = IntSetting(s, QStringLiteral("WinState"))) {
        if (*v == 1)
            window->setWindowState(Qt::WindowMinimized);
        else if (*v == 2)
            window->setWindowState(Qt::WindowMaximized);
        else
            window->setWindowState(Qt::WindowNoState);
    }
}

void SaveWindowPlacement(QWidget* window) {
    QSettings s(MakerName, ProductName);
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
