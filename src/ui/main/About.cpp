/*
 * Builds the About box: an icon beside the product name, the version and a tagline, then a
 * clickable notice that opens the maker's web address with the default handler, then an OK button.
 * The box gets a fixed size, grown from its design size to whatever the layout needs, and
 * ShowAbout runs it modally.
 */
#include "ui/main/About.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "project/PlatformServices.h"
#include "project/Product.h"
#include "ui/common/Artwork.h"
#include "ui/common/ClickableLabel.h"
#include "ui/common/Globals.h"

TfrmGBAbout::TfrmGBAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmGBAbout"));
    setWindowTitle(QStringLiteral("About"));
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
    // If reading the version throws, the exception's message follows "Version " instead, so the
    // box still opens.
    try {
        version = ProgramVersion();
    } catch (const std::exception& e) {
        version = QString::fromUtf8(e.what());
    }
    auto* versionLine = new QLabel(QStringLiteral("Version ") + version, this);
    versionLine->setObjectName(QStringLiteral("Version"));
    texts->addWidget(versionLine);
    auto* tagline =
        new QLabel(QStringLiteral("Reinforced-concrete grade beams to ACI 318-19"), this);
    tagline->setObjectName(QStringLiteral("Tagline"));
    tagline->setWordWrap(true);
    texts->addWidget(tagline);
    texts->addStretch(1);
    top->addLayout(texts, 1);
    column->addLayout(top, 1);

    auto* notice = new TClickableLabel(QString::fromUtf8(MakerNotice), this);
    notice->setObjectName(QStringLiteral("Notice"));
    notice->setStyleSheet(QStringLiteral("color: #0000FF;"));
    notice->setCursor(Qt::PointingHandCursor);
    // The lambda captures nothing; the address is converted on each click.
    connect(notice, &TClickableLabel::clicked, this, [] {
        Platform().OpenWithDefaultHandler(QString::fromUtf8(MakerWebAddress), QString(), QString(),
                                          true);
    });
    column->addWidget(notice, 0, Qt::AlignHCenter);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("OK"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject); // Escape
    column->addWidget(buttons, 0, Qt::AlignHCenter);

    // 390 x 263 at the design's fonts; larger fonts (a desktop at 144 dpi)
    // get the room they need, so no text is cut off.
    QSize size(390, 263);
    // expandedTo keeps the larger value of each dimension: a minimum of 420 x 250 gives 420 x 263.
    size = size.expandedTo(column->totalMinimumSize());
    // The word-wrapped tagline can need more height at the chosen width than the minimum size
    // reports, so the height rises to that.
    size.setHeight(std::max(size.height(), column->totalHeightForWidth(size.width())));
    setFixedSize(size);
}

void ShowAbout(QWidget* owner) {
    // The dialog lives on the stack; exec blocks until OK or Escape closes it, and it is destroyed
    // on return.
    TfrmGBAbout about(owner);
    about.exec();
}
