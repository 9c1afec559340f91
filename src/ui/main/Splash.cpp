#include "ui/main/Splash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "project/Product.h"
#include "ui/common/Artwork.h"
#include "ui/common/Globals.h"

TfrmSplash::TfrmSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(367, 416);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setStyleSheet(QStringLiteral("#frmSplash { border: 1px solid #808080; }"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 8);
    column->setSpacing(2);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(ArtworkPixmap(QStringLiteral(":/artwork/splash.svg"), QSize(343, 324),
                                     devicePixelRatioF()));
    picture->setFixedSize(343, 324);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    auto* name = new QLabel(QString::fromUtf8(ProductName), this);
    QFont big = name->font();
    big.setBold(true);
    big.setPixelSize(29);
    name->setFont(big);
    name->setMinimumHeight(QFontMetrics(big).height() + 2);
    column->addWidget(name, 0, Qt::AlignHCenter);
    column->addWidget(new QLabel(QString::fromUtf8(MakerNotice), this), 0, Qt::AlignHCenter);
    column->addStretch(1);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    QTimer::singleShot(2000, this, &QWidget::close);
}

void TfrmSplash::mousePressEvent(QMouseEvent*) {
    close();
}
