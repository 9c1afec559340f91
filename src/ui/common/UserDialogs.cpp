/*
 * Implements the dialog seam with Qt's message boxes and file dialogs. Every message box has the
 * product title and runs modally over the given parent. The two file-name methods share MakeDialog
 * for the title, filter, folder and preselected name; they differ only in accept mode, file mode
 * and suffix. They return an empty string when the dialog is cancelled or nothing is chosen.
 */
#include "ui/common/UserDialogs.h"

#include <memory>

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "project/Product.h"

TAnswer TQtDialogs::AskYesNoCancel(QWidget* parent, const QString& question) {
    const auto answer = QMessageBox::question(
        parent, QString::fromUtf8(ProductTitle), question,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes) return TAnswer::Yes;
    if (answer == QMessageBox::No) return TAnswer::No;
    // Any other result, such as closing the box, counts as Cancel.
    return TAnswer::Cancel;
}

bool TQtDialogs::AskYesNo(QWidget* parent, const QString& question, bool warning) {
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Question,
                    QString::fromUtf8(ProductTitle), question, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setDefaultButton(QMessageBox::Yes);
    // Any result other than Yes gives false.
    return box.exec() == QMessageBox::Yes;
}

void TQtDialogs::ShowWarning(QWidget* parent, const QString& message) {
    QMessageBox::warning(parent, QString::fromUtf8(ProductTitle), message);
}

void TQtDialogs::ShowError(QWidget* parent, const QString& message) {
    QMessageBox::critical(parent, QString::fromUtf8(ProductTitle), message);
}

void TQtDialogs::ShowInternalError(QWidget* parent, const QString& details) {
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(ProductTitle),
                    QStringLiteral("Internal error"), QMessageBox::Ok, parent);
    box.setInformativeText(QStringLiteral("The command could not be completed."));
    // The box shows a short fixed text; the caller's details sit behind the Details button.
    box.setDetailedText(details);
    box.exec();
}

namespace {
QFileDialog* MakeDialog(QWidget* parent, const QString& title, const QString& proposed,
                        const QString& filter) {
    auto* dialog = new QFileDialog(parent, title);
    // The caller owns the dialog through a unique_ptr, so closing it must not delete it as well.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setNameFilter(filter);
    const QFileInfo info(proposed);
    // Opens in the folder of proposed; a relative path resolves against the current directory.
    dialog->setDirectory(info.absolutePath());
    if (!info.fileName().contains(QLatin1Char('*'))) dialog->selectFile(info.fileName());
    return dialog;
}
} // namespace

QString TQtDialogs::OpenFileName(QWidget* parent, const QString& title, const QString& proposed,
                                 const QString& filter) {
    // The unique_ptr deletes the dialog on every return, instead of leaving it alive under the
    // parent.
    std::unique_ptr<QFileDialog> dialog(MakeDialog(parent, title, proposed, filter));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // Only an existing file can be accepted in this mode.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return QString();
    return dialog->selectedFiles().front();
}

QString TQtDialogs::SaveFileName(QWidget* parent, const QString& title, const QString& proposed,
                                 const QString& filter, const QString& suffix) {
    std::unique_ptr<QFileDialog> dialog(MakeDialog(parent, title, proposed, filter));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // A name typed without a suffix gets suffix appended.
    dialog->setDefaultSuffix(suffix);
    // Overwrite confirmation stays on, so choosing an existing file asks first.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return QString();
    return dialog->selectedFiles().front();
}
