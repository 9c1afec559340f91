// A one-line label whose text may be longer than its place: it shows what
// fits, ending in "...", and the whole text as its tooltip. text() is always
// the whole text.
#pragma once

#include <QLabel>

class TElidedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // Sets the whole text (and the tooltip).
    void SetFullText(const QString& text);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
