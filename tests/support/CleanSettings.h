// Per-user settings cleared for the life of the guard: a test starts on a
// clean account and leaves none of its settings behind.
#pragma once

#include <QFile>
#include <QSettings>
#include <QString>

#include "project/Product.h"

class TCleanSettings {
public:
    TCleanSettings() { Clear(); }
    ~TCleanSettings() { Clear(); }
    TCleanSettings(const TCleanSettings&) = delete;
    TCleanSettings& operator=(const TCleanSettings&) = delete;

    // The settings file as it stands on disk.
    static QString FileText() {
        QSettings s(MakerName, ProductName);
        QFile f(s.fileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    static void Clear() {
        QSettings s(MakerName, ProductName);
        s.clear();
        s.sync();
    }
};
