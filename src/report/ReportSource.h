// What the printed report reads of the main window: the texts of its named
// controls, the verdicts of its pass/fail pictures and the size of the logo
// box. The window fills it from what it shows; a program without a window
// can fill it from a calculated design record. Plain C++, no Qt.
#pragma once

#include <map>
#include <string>

struct TReportSource {
    // Texts (UTF-8) keyed by the controls' object names ("Edit_R1",
    // "Label92", "Edit28", "DateTimePicker1", ...).
    std::map<std::string, std::string> Texts;
    // Pass/fail pictures keyed by object name: 0 pass, 1 fail. A picture
    // that is hidden (the skin spacing without skin bars) is absent.
    std::map<std::string, int> Tags;
    // The logo box in pixels; 0 x 0 without a logo.
    int LogoWidth = 0;
    int LogoHeight = 0;

    // The text of a control, empty when there is none.
    std::string Text(const std::string& name) const {
        const auto it = Texts.find(name);
        return it == Texts.end() ? std::string() : it->second;
    }
};
