// The Find Reinforcement dialog: the ranges to try for the section size, the
// main bars, the stirrups and the skin bars; the search over them in a thread
// of its own, with a progress bar and a Cancel button; and the cheapest
// passing designs in a table, one of which goes back into the inputs.
//
// Lengths are typed and shown in the units shown (in or mm) and kept in
// English units, as the design record keeps them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QDialog>
#include <QString>

#include "engine/Finder.h"
#include "engine/GBClasses.h"

class IUserDialogs;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;
class QWidget;

class TfrmFindReinforcement : public QDialog {
    Q_OBJECT

public:
    explicit TfrmFindReinforcement(const TGBData& record,
                                   std::shared_ptr<IUserDialogs> dialogs = nullptr,
                                   QWidget* parent = nullptr);
    // Cancels a running search and waits for its thread.
    ~TfrmFindReinforcement() override;

    // Puts the chosen design into the inputs; set by the main window. Called
    // by Apply and by a double click on a row, before the dialog closes.
    std::function<void(const TFinderDesign&)> Apply;

    // The ranges as typed, in English units. A range whose text is not valid
    // gives an empty list (and so a space of no candidates).
    TFinderSpace Space() const;
    // Starts the search over the ranges typed (the Search button). Text that
    // is not valid is reported through the user dialogs and nothing starts.
    // Returns at once; SearchFinished follows when the search ends.
    void Search();
    // The latest search that ended; empty before the first.
    const TFinderResult& Result() const;
    // Whether a search is running (its thread has not been joined yet).
    bool Searching() const;
    // The design shown in a row of the results table, as it is sorted now.
    const TFinderDesign& RowDesign(int row) const;

    // Closing the dialog cancels a running search and waits for it first.
    void done(int result) override;

signals:
    // A search ended (finished, cancelled or failed); Result() holds it.
    void SearchFinished();

private:
    // One length range typed as from / to / step.
    struct TLengthRange {
        QLineEdit* From = nullptr;
        QLineEdit* To = nullptr;
        QLineEdit* Step = nullptr;
        QString Caption;
        int FieldTag = 0; // the input's field: its bounds limit the range
    };

    void BuildControls();
    void ShowSpace(const TFinderSpace& space);
    // The space typed; the first thing wrong with the text, in words, goes
    // into `problem` (left empty when all is well).
    TFinderSpace ReadSpace(QString* problem) const;
    std::vector<long double> ReadLengths(const TLengthRange& range, QString* problem) const;
    std::vector<int32_t> CheckedSizes(const QListWidget* list, const QString& what,
                                      QString* problem) const;
    long double ReadPriceRatio(QString* problem) const;
    void UpdateCandidateCount();
    void Poll();
    void CancelSearch();
    // Joins the finished (or cancelled) search and shows its result.
    void FinishSearch();
    void FillResults();
    void UpdateButtons();
    void ApplyRow(int row);

    TGBData Record;
    std::shared_ptr<IUserDialogs> Dialogs;

    TLengthRange Width;
    TLengthRange Depth;
    TLengthRange Spacing;
    QWidget* Inputs = nullptr;
    QListWidget* MainBars = nullptr;
    QListWidget* StirrupBars = nullptr;
    QListWidget* SkinBars = nullptr;
    QSpinBox* BarCountFrom = nullptr;
    QSpinBox* BarCountTo = nullptr;
    QSpinBox* SkinCountFrom = nullptr;
    QSpinBox* SkinCountTo = nullptr;
    QLineEdit* PriceRatio = nullptr;
    QSpinBox* DesignsListed = nullptr;
    QLabel* CandidateLabel = nullptr;
    QPushButton* SearchButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QProgressBar* Progress = nullptr;
    QTableWidget* Table = nullptr;
    QLabel* StatusLabel = nullptr;
    QPushButton* ApplyButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QTimer* PollTimer = nullptr;

    // The running search. The worker writes WorkerResult / WorkerError and
    // then sets WorkerFinished; the dialog reads them after joining.
    std::thread Worker;
    std::atomic<bool> CancelFlag{false};
    std::atomic<uint64_t> DoneCount{0};
    std::atomic<bool> WorkerFinished{false};
    uint64_t SearchCount = 0;
    TFinderResult WorkerResult;
    std::string WorkerError;

    TFinderResult LastResult;
};
