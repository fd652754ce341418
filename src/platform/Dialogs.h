#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <string_view>

class QWidget;

namespace platform {

// The application's title: the caption of message and error boxes.
void SetApplicationTitle(const QString& title);

// The error report: a modal box with an error icon and one OK button; CP932 message. A file path
// (as the file system spells it) is shown below the message as the box's secondary text and
// written to standard error, so the user sees which file it concerns.
void ReportError(std::string_view message_cp932, const std::filesystem::path& file = {});

// A plain message box: the text alone, no icon, one OK button, centred on the screen; a file
// path as for ReportError.
void ShowMessage(std::string_view text_cp932, const std::filesystem::path& file = {});

// Tests replace both boxes with recorders so no modal window ever opens; empty restores them.
// Each receives the box text exactly as it would be shown (for errors, with the added ".") and
// the secondary text (empty when there is none).
using BoxRecorder =
    std::function<void(const QString& caption, const QString& text, const QString& detail)>;
void SetErrorRecorder(BoxRecorder recorder);
void SetMessageRecorder(BoxRecorder recorder);

// Runs a handler; a Failure (or any other exception) it throws is reported and goes no further.
void Guarded(const std::function<void()>& handler);

}  // namespace platform
