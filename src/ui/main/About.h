// The About box.
#pragma once

#include <QDialog>

class TfrmGBAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGBAbout(QWidget* parent);
};

// Shows the About box modally, centred on the owner.
void ShowAbout(QWidget* owner);
