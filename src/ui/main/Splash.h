// The splash window shown while the program starts.
#pragma once

#include <QWidget>

class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    // Closes itself 2000 ms after its creation or when clicked, and is freed
    // on closing.
    TfrmSplash();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
