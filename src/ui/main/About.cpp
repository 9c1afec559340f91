#include "ui/main/About.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "project/PlatformServices.h"
#include "project/Product.h"
#include "ui/common/Artwork.h"
#include "ui/common/Globals.h"

namespace {
// A label that opens the maker's web address when clicked.
class TWebLink : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            Platform().OpenWithDefaultHandler(QString::fromUtf8(MakerWebAddress), QString(),
                                              QString(), true);
    }
};
} // namespace

TfrmGBAbout::TfrmGBAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmGBAbout"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(390, 263);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);

    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(
        ArtworkPixmap(QStringLiteral(":/artwork/app.svg"), QSize(64, 64), devicePixelRatioF()));
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* name = new QLabel(QString::fromUtf8(ProductName), this);
    name->setObjectName(QStringLiteral("ProductName"));
    QFont big = name->font();
    big.setBold(true);
    big.setPixelSize(19);
    name->setFont(big);
    texts->addWidget(name);
    QString version;
    try {
        version = ProgramVersion();
    } catch (const std::exception& e) {
        version = QString::fromUtf8(e.what());
    }
    auto* versionLine = new QLabel(QStringLiteral("Version ") + version, this);
    versionLine->setObjectName(QStringLiteral("Version"));
    texts->addWidget(versionLine);
    texts->addWidget(
        new QLabel(QStringLiteral("Reinforced-concrete grade beams to ACI 318-19"), this));
    texts->addStretch(1);
    top->addLayout(texts, 1);
    column->addLayout(top, 1);

    auto* notice = new TWebLink(QString::fromUtf8(MakerNotice), this);
    notice->setObjectName(QStringLiteral("Notice"));
    notice->setStyleSheet(QStringLiteral("color: #0000FF;"));
    notice->setCursor(Qt::PointingHandCursor);
    column->addWidget(notice, 0, Qt::AlignHCenter);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("OK"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject); // Escape
    column->addWidget(buttons, 0, Qt::AlignHCenter);
}

void ShowAbout(QWidget* owner) {
    TfrmGBAbout about(owner);
    about.exec();
}
