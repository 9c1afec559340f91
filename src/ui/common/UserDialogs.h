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
    // A question with the buttons Yes and No (true for Yes); a warning shows
    // the warning sign instead of the question mark.
    virtual bool AskYesNo(QWidget* parent, const QString& question, bool warning) = 0;
    // A warning with an OK button.
    virtual void ShowWarning(QWidget* parent, const QString& message) = 0;
    // The application's error report: the message in an error box.
    virtual void ShowError(QWidget* parent, const QString& message) = 0;
    // An error that is none of ours (a fault in the program, no memory):
    // "Internal error", with the error's own text under the details.
    virtual void ShowInternalError(QWidget* parent, const QString& details) {
        ShowError(parent, QStringLiteral("Internal error: ") + details);
    }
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
    bool AskYesNo(QWidget* parent, const QString& question, bool warning) override;
    void ShowWarning(QWidget* parent, const QString& message) override;
    void ShowError(QWidget* parent, const QString& message) override;
    void ShowInternalError(QWidget* parent, const QString& details) override;
    QString OpenFileName(QWidget* parent, const QString& title, const QString& proposed,
                         const QString& filter) override;
    QString SaveFileName(QWidget* parent, const QString& title, const QString& proposed,
                         const QString& filter, const QString& suffix) override;
};
