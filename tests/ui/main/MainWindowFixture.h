// The main window under test, driven as a user drives it: keys, focus, combo
// boxes, commands and answers to its questions.
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "project/Settings.h"
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"
#include "ui/common/UserDialogs.h"
#include "ui/main/GBMain.h"
#include "units/ConvertUnits.h"

// Runs `check` on the modal window the next command opens, then closes it.
// Fails the test when no modal window appears.
inline void WhenModal(const std::function<void(QWidget*)>& check) {
    auto* tries = new int(0);
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, check] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w && ++*tries < 200) return;
        timer->stop();
        timer->deleteLater();
        delete tries;
        if (!w) {
            ADD_FAILURE() << "no modal window opened";
            return;
        }
        check(w);
        w->close();
    });
    timer->start();
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No automatic update check one second into a test (the tests of
        // the check switch it on themselves).
        WriteAutoUpdates(false);
        Dialogs = std::make_shared<TFakeDialogs>();
        Window = std::make_unique<TfrmGBMain>(Dialogs);
        Window->show();
        QApplication::setActiveWindow(Window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    }
    void TearDown() override { Window.reset(); }

    template <typename T = QWidget> T* Child(const char* name) {
        T* w = Window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* Edit(const char* name) { return Child<QLineEdit>(name); }
    QString Text(const char* name) { return Edit(name)->text(); }

    // Replaces a field's text by typing, as a user does; the field keeps the focus.
    void Type(const char* name, const QString& text) {
        QLineEdit* e = Edit(name);
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // Types and leaves the field with Tab.
    void Enter(const char* name, const QString& text) {
        Type(name, text);
        QTest::keyClick(Edit(name), Qt::Key_Tab);
    }
    void Select(const char* combo, const QString& text) {
        auto* c = Child<QComboBox>(combo);
        const int index = c->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        c->setCurrentIndex(index);
    }

    TExampleFolderGuard BuiltInDefaults;         // no example projects
    TRestore<bool> EnglishUnits{SIUnits, false}; // whatever a test switches to
    std::shared_ptr<TFakeDialogs> Dialogs;
    std::unique_ptr<TfrmGBMain> Window;
    TTempDir Dir;
};
