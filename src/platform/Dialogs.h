#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <string_view>

class QWidget;

namespace platform {

// The application's title: the caption of message and error boxes.
void SetApplicationTitle(const QString& title);

// A box as the user would see it: its caption, its text and its secondary text (empty when
// there is none). The program shows it; whoever starts the windows may keep it instead.
using BoxShower =
    std::function<void(const QString& caption, const QString& text, const QString& detail)>;

// Where the error report and the plain message boxes go: handed to each window at its creation.
struct Boxes {
  BoxShower error;    // a modal box with an error icon and one OK button
  BoxShower message;  // the text alone, no icon, one OK button, centred on the screen
};

// The system's boxes, modal, on the monitor of the window they belong to.
Boxes SystemBoxes();

// The error report through `boxes.error`; CP932 message, shown with the added ".". A file path
// (as the file system spells it) is shown below the message as the box's secondary text and
// written to standard error, so the user sees which file it concerns.
void ReportError(const Boxes& boxes, std::string_view message_cp932,
                 const std::filesystem::path& file = {});

// A plain message box through `boxes.message`; a file path as for ReportError.
void ShowMessage(const Boxes& boxes, std::string_view text_cp932,
                 const std::filesystem::path& file = {});

// The same for a text already in the interface's words.
void ShowMessage(const Boxes& boxes, const QString& text);

// Runs a handler; a Failure (or any other exception) it throws is reported and goes no further.
void Guarded(const Boxes& boxes, const std::function<void()>& handler);

}  // namespace platform
