// The computations window: the list of intermediate computations of the
// latest design run, or (after ShowMomentTable) the table of moment capacity
// computations. Its rows come from the record through ComputationRows, the
// same rows the report prints and the command-line tool exports.
#pragma once

#include <QDialog>
#include <QString>

#include "engine/ComputationRows.h"

struct TGBData;
class QTreeWidget;
class QTreeWidgetItem;

class TfrmComputations : public QDialog {
    Q_OBJECT

public:
    explicit TfrmComputations(QWidget* parent = nullptr); // FormCreate

    QTreeWidget* ListView1 = nullptr;

    void AddHeading(const QString& caption);
    // A row of one value (English units) in the units shown; NoValue gives
    // a row without a value, NaN "N.A.".
    void AddValue(const QString& caption, int unitKind, bool failing, int decimals,
                  long double value);
    void AddRow(const TComputationRow& row);
    // The 28 rows of the computations list of `design`.
    void ShowComputations(const TGBData& design);
    // Turns the window into the table of moment capacity computations.
    void ShowMomentTable(const TGBData& design);
    void FitToColumns();
    void FormShow();

    // The row mark of an item: rmPlain, rmHeading or rmFailing.
    static int RowMark(const QTreeWidgetItem* item);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Pixels of the window's design, at the font's size.
    int Scaled(int designPixels) const;
    int FontPixelHeight() const;
};
