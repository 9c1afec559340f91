// ziravuzod-screenshot: shows the main window (optionally with a project
// opened through its Open command), waits until it is painted, and saves
// what the screen shows of it as a PNG. With --view it opens one of the
// windows of the results panel's links (or the enlarged section) the way a
// click does and saves that window instead. For looking at the windows
// under Xvfb.
//
//   ziravuzod-screenshot [--project FILE.qbx] [--delay MS] [--yes] [--trust CERT.pem]
//                        [--view computations|moments|graphs|section|updates|print|preview] OUT.png
//
// --yes answers Yes to questions with Yes and No (the update's install
// question); --trust adds a certificate to those trusted for https (a local
// test server of the update page).

#include <functional>
#include <iostream>
#include <map>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

#include "project/Settings.h"
#include "ui/common/AppSetup.h"
#include "ui/main/GBMain.h"

namespace {
// Answers the Open dialog with the project to show; every other question
// is cancelled and every error printed.
class TScriptedDialogs : public IUserDialogs {
public:
    explicit TScriptedDialogs(QString project) : Project(std::move(project)) {}
    TAnswer AskYesNoCancel(QWidget*, const QString&) override { return TAnswer::No; }
    bool AskYesNo(QWidget*, const QString& question, bool) override {
        std::cerr << question.toStdString() << "\n";
        return AnswerYes;
    }
    void ShowWarning(QWidget*, const QString& message) override {
        std::cerr << message.toStdString() << "\n";
    }
    void ShowError(QWidget*, const QString& message) override {
        std::cerr << message.toStdString() << "\n";
    }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return Project;
    }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&,
                         const QString&) override {
        return QString();
    }

    bool AnswerYes = false; // to the questions with Yes and No

private:
    QString Project;
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetUpApplication();
    QString project, out, view, trust;
    bool answerYes = false;
    int delay = 1500;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--project") && i + 1 < args.size())
            project = QDir::current().absoluteFilePath(args[++i]);
        else if (args[i] == QLatin1String("--view") && i + 1 < args.size())
            view = args[++i];
        else if (args[i] == QLatin1String("--yes"))
            answerYes = true;
        else if (args[i] == QLatin1String("--trust") && i + 1 < args.size())
            trust = args[++i];
        else if (args[i] == QLatin1String("--delay") && i + 1 < args.size())
            delay = args[++i].toInt();
        else
            out = args[i];
    }
    if (out.isEmpty()) {
        std::cerr << "Usage: ziravuzod-screenshot [--project FILE.qbx] [--delay MS] "
                     "[--view computations|moments|graphs|section|updates|print|preview] OUT.png\n";
        return 1;
    }
    // No automatic update check over the picture (the settings are private).
    WriteAutoUpdates(false);
    if (!trust.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        QList<QSslCertificate> cas = QSslConfiguration::systemCaCertificates();
        cas += QSslCertificate::fromPath(trust);
        ssl.setCaCertificates(cas);
        QSslConfiguration::setDefaultConfiguration(ssl);
    }
    auto dialogs = std::make_shared<TScriptedDialogs>(project);
    dialogs->AnswerYes = answerYes;
    TfrmGBMain window(dialogs);
    window.show();
    if (!project.isEmpty()) window.AOpenExecute();
    int status = 0;
    auto save = [&](QWidget* shown) {
        const QRect frame = shown->frameGeometry();
        const QPixmap shot =
            shown->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        if (shot.isNull() || !shot.save(out)) {
            std::cerr << "Cannot save " << out.toStdString() << "\n";
            status = 2;
        }
    };
    const std::map<QString, std::function<void()>> views{
        {QStringLiteral("computations"), [&] { window.Label18Click(); }},
        {QStringLiteral("moments"), [&] { window.Label63Click(); }},
        {QStringLiteral("graphs"), [&] { window.Label77Click(); }},
        {QStringLiteral("section"), [&] { window.Image2Click(); }},
        {QStringLiteral("updates"), [&] { window.ACheckUpdatesExecute(); }},
        {QStringLiteral("print"), [&] { window.APrintExecute(); }},
        {QStringLiteral("preview"),
         [&] {
             // Past the output options (a PDF file) to the preview.
             QTimer::singleShot(delay / 2, &app, [] {
                 if (QWidget* options = QApplication::activeModalWidget())
                     if (auto* buttons = options->findChild<QDialogButtonBox*>("Buttons"))
                         buttons->button(QDialogButtonBox::Ok)->click();
             });
             window.APrintExecute();
         }},
    };
    if (!view.isEmpty() && !views.count(view)) {
        std::cerr << "Unknown view " << view.toStdString() << "\n";
        return 1;
    }
    QTimer::singleShot(delay, &app, [&] {
        if (view.isEmpty()) {
            save(&window);
        } else {
            // The view is modal: it is saved and closed from within its own loop.
            QTimer::singleShot(delay, &app, [&] {
                if (QWidget* modal = QApplication::activeModalWidget()) {
                    save(modal);
                    modal->close();
                } else {
                    std::cerr << "The view did not open\n";
                    status = 2;
                }
            });
            views.at(view)();
        }
        window.Modified = false;
        app.quit();
    });
    app.exec();
    return status;
}
