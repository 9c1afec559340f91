/*
 * A tool-tip-style label that breaks a help text into lines at spaces, sizes itself to fit them,
 * and draws them itself. ShowText fills Lines_ and sets the size, then paintEvent draws from
 * Lines_. The label's own text is set, but it is not what appears.
 */
#include "ui/common/HintWindow.h"

#include <QPainter>

namespace {
// Inner padding in pixels on every side, shared by the size and the drawing.
constexpr int Margin = 4;
}

THintWindow::THintWindow(QWidget* parent) : QLabel(parent, Qt::ToolTip) {
    setObjectName(QStringLiteral("HintWindow"));
    setStyleSheet(
        QStringLiteral("background-color: #FFFFE1; color: black; border: 1px solid #767676;"));
    // Stays hidden until ShowText places it.
    hide();
}

void THintWindow::ShowText(const QString& text, const QPoint& topLeft, int maxWidth) {
    setText(text);
    const QFontMetrics fm(font());
    const int room = maxWidth - 2 * Margin;
    Lines_.clear();
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A word joins the current line unless the line already has text and would grow wider than
        // room. So a word wider than room still gets a line of its own. Example: room 100, "aa bb"
        // is 60 wide, and "aa bb cc" is 110, so "cc" starts a new line.
        if (!line.isEmpty() && fm.horizontalAdvance(longer) > room) {
            Lines_ << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty()) Lines_ << line;
    int width = 0;
    for (const QString& l : Lines_)
        width = std::max(width, fm.horizontalAdvance(l));
    // The +2 is the 1-pixel border on each side. Empty text gives no lines and a size of
    // 2*Margin+2 by 2*Margin.
    setFixedSize(width + 2 * Margin + 2, int(Lines_.size()) * fm.lineSpacing() + 2 * Margin);
    move(topLeft);
    show();
    raise();
}

void THintWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xFF, 0xFF, 0xE1));
    p.setPen(QColor(0x76, 0x76, 0x76));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    p.setFont(font());
    const QFontMetrics fm(font());
    // The first baseline sits ascent below the top margin, so the text starts Margin pixels below
    // the edge.
    int y = Margin + fm.ascent();
    for (const QString& line : Lines_) {
        // The +1 steps past the left border, matching the +2 added to the width.
        p.drawText(Margin + 1, y, line);
        y += fm.lineSpacing();
    }
}
