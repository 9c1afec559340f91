// What the printed report reads of the main window: the texts of its named
// controls, the verdicts of its pass/fail pictures and the size of the logo
// box. The window fills it from what it shows; a program without a window
// fills it from a calculated design record with ReportSourceFromRecord. Plain
// C++, no Qt.
#pragma once

#include <map>
#include <string>

struct TGBData;

struct TReportSource {
    // Texts (UTF-8) keyed by the controls' object names ("Edit_R1",
    // "Label92", "Edit28", "DateTimePicker1", ...).
    std::map<std::string, std::string> Texts;
    // Pass/fail pictures keyed by object name: 0 pass, 1 fail. A picture
    // that is hidden (the skin spacing without skin bars) is absent.
    std::map<std::string, int> Tags;
    // The decimal separator of the window's numbers (UTF-8).
    std::string DecimalSeparator = ".";
    // The logo box in pixels; 0 x 0 without a logo.
    int LogoWidth = 0;
    int LogoHeight = 0;

    // The text of a control, empty when there is none.
    std::string Text(const std::string& name) const {
        const auto it = Texts.find(name);
        return it == Texts.end() ? std::string() : it->second;
    }
    // True when the picture is shown and marks a failing check.
    bool Fails(const std::string& image) const {
        const auto it = Tags.find(image);
        return it != Tags.end() && it->second == 1;
    }
};

// The logo box of the main window for a logo of the given pixel size: the
// picture scaled into the header's slot (173 x 73 at the design size) with
// its proportions kept.
void LogoBoxSize(int pictureWidth, int pictureHeight, int& boxWidth, int& boxHeight);

// What the main window shows of a calculated record, in the display's unit
// system (SIUnits): every caption, value, unit and verdict the report reads.
// `dateText` is the design date as the window shows it (the platform's short
// date format).
TReportSource ReportSourceFromRecord(const TGBData& record, const std::string& decimalSeparator,
                                     const std::string& dateText);
