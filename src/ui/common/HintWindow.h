// A help text shown below a control, wrapped between words only (never after
// the hyphen of "-ve"), at most a given width.
#pragma once

#include <QLabel>
#include <QStringList>

class THintWindow : public QLabel {
    Q_OBJECT
public:
    explicit THintWindow(QWidget* parent);

    // Shows `text` with its top-left corner at `topLeft` (screen position),
    // broken into lines at spaces so that no line is wider than `maxWidth`
    // pixels unless a single word is.
    void ShowText(const QString& text, const QPoint& topLeft, int maxWidth);
    // The lines as shown.
    const QStringList& Lines() const { return Lines_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList Lines_;
};
