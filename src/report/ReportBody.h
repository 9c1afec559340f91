// The body of the printed calculation report: two pages written line by line
// from what the main window shows (the report source), the design record's
// units, bar count and logo, the computation rows, the section diagram and
// the P-M graphs.
#pragma once

#include <QString>

class TReportCanvas;
struct TGBData;
struct TReportSource;

// The caption up to and including its first comma (all of it without one).
QString CaptionHead(const QString& caption);
// The caption from the second character after its first comma (empty
// without one).
QString CaptionTail(const QString& caption);
// The text as a memo between x1 and x2.
void PrintWrapped(TReportCanvas& canvas, const QString& text, double x1, double x2);

// Writes page 1 (title, header and logo, section, notes, inputs, results,
// computations, ACI notes) and page 2 (uniaxial capacities, moment table,
// P-M graphs, references). The record must hold the latest run.
void PrintReportBody(TReportCanvas& canvas, const TGBData& data, const TReportSource& source);
