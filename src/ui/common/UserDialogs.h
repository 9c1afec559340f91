// Message boxes and file dialogs of the main window, behind a small seam so
// that tests can answer them.
#pragma once

#include <QString>

class QWidget;

enum class TAnswer { Yes, No, Cancel };

class IUserDialogs {
public:
    virtual ~IUserDialogs() = default;
    // A question with the buttons Yes, No and Cancel.
    virtual TAnswer AskYesNoCancel(QWidget* parent, const QString& question) = 0;
    // The application's error report: the message in an error box.
    virtual void ShowError(QWidget* parent, const QString& message) = 0;
    // The chosen file, or empty when the user cancelled. `filter` lists the
    // file types as "Name (*.ext);;Other (*.*)"; `suffix` is added to a name
    // typed without one.
    virtual QString OpenFileName(QWidget* parent, const QString& title, const QString& proposed,
                                 const QString& filter) = 0;
    virtual QString SaveFileName(QWidget* parent, const QString& title, const QString& proposed,
                                 const QString& filter, const QString& suffix) = 0;
};

// The real dialogs.
class TQtDialogs : public IUserDialogs {
public:
    TAnswer AskYesNoCancel(QWidget* parent, const QString& question) override;
    void ShowError(QWidget* parent, const QString& message) override;
    QString OpenFileName(QWidget* parent, const QString& title, const QString& proposed,
                         const QString& filter) override;
    QString SaveFileName(QWidget* parent, const QString& title, const QString& proposed,
                         const QString& filter, const QString& suffix) override;
};
