// A label that reports a click: links, the logo, the section diagram.
#pragma once

#include <QLabel>

class TClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    // The left mouse button was released over the label.
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A link of the results panel or a dialog: blue underlined text with a
// pointing hand.
TClickableLabel* MakeLink(QWidget* parent, const QString& text, const QString& name);
