// Message boxes and file dialogs answered by a test: answers come from
// queues, and every question, warning and error is recorded.
#pragma once

#include <deque>

#include <QString>
#include <QStringList>

#include "ui/common/UserDialogs.h"

// Both ask methods record the question and take their answer from the one Answers queue, front
// first, so a test lists answers in the order the questions will come; each file dialog has its
// own queue of names.
class TFakeDialogs : public IUserDialogs {
public:
    std::deque<TAnswer> Answers;
    std::deque<QString> OpenFiles;
    std::deque<QString> SaveFiles;
    QStringList Questions;
    QStringList Warnings;
    QStringList Errors;
    QStringList InternalErrors;

    TAnswer AskYesNoCancel(QWidget*, const QString& question) override {
        Questions << question;
        // An exhausted queue answers Cancel, as if the user closed the box.
        if (Answers.empty()) return TAnswer::Cancel;
        const TAnswer a = Answers.front();
        Answers.pop_front();
        return a;
    }
    bool AskYesNo(QWidget*, const QString& question, bool) override {
        Questions << question;
        if (Answers.empty()) return false;
        const TAnswer a = Answers.front();
        Answers.pop_front();
        // Only Yes counts as yes; No and Cancel both give false.
        return a == TAnswer::Yes;
    }
    void ShowWarning(QWidget*, const QString& message) override { Warnings << message; }
    void ShowError(QWidget*, const QString& message) override { Errors << message; }
    void ShowInternalError(QWidget*, const QString& details) override { InternalErrors << details; }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return Next(OpenFiles);
    }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&,
                         const QString&) override {
        return Next(SaveFiles);
    }

private:
    static QString Next(std::deque<QString>& q) {
        if (q.empty()) return QString(); // the user cancels
        const QString s = q.front();
        q.pop_front();
        return s;
    }
};

