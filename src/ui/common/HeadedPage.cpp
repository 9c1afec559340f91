/*
 * Builds the labels and headed page layouts used by the main window's pages. MakeCaption looks up
 * a label's fixed text by its object name and passes both to MakeLabel. HeadedPage stacks a
 * heading from MakeHeading over an empty content row, which the caller fills.
 */
#include "ui/common/HeadedPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/common/WindowCaptions.h"

QLabel* MakeLabel(QWidget* parent, const QString& text, const QString& name) {
    auto* label = new QLabel(text, parent);
    // With an empty name the object name stays unset, so the label cannot be found by name.
    if (!name.isEmpty()) label->setObjectName(name);
    return label;
}

QLabel* MakeCaption(QWidget* parent, std::string_view name) {
    // An unknown name gives an empty caption: the label shows no text but still carries the name.
    const std::string_view caption = WindowCaption(name);
    return MakeLabel(parent, QString::fromUtf8(caption.data(), qsizetype(caption.size())),
                     QString::fromUtf8(name.data(), qsizetype(name.size())));
}

QLabel* MakeHeading(QWidget* parent, const QString& text) {
    auto* heading = new QLabel(text, parent);
    heading->setStyleSheet(
        QStringLiteral("background-color: #06448A; color: white; font-weight: bold;"
                       "font-size: 12pt; padding: 1px 0px;"));
    // The bar spans the whole page width but keeps the height of its text.
    heading->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return heading;
}

QHBoxLayout* HeadedPage(QWidget* page, const QString& title, int spacing) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    // The column has no margins or spacing, so the heading touches the page edges; the body row
    // carries the margins instead.
    column->setSpacing(0);
    column->addWidget(MakeHeading(page, title));
    auto* body = new QHBoxLayout;
    body->setContentsMargins(8, 4, 8, 4);
    body->setSpacing(spacing);
    // Stretch 1 gives the body all the height that the heading does not take.
    column->addLayout(body, 1);
    return body;
}
