#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace platform {

// `--check [FOLDER]`: the check of FOLDER (or of the program's own data folder) written to `out`;
// returns the exit status. Called with the program's argv[0].
using DataCheckCommand = std::function<int(
    char* program, const std::optional<std::filesystem::path>& folder, std::ostream& out)>;

// Answers --help, --version (also -h, -v) and --check [FOLDER] (through `check`), which need no
// display and open no window: the text goes to `out` and the exit status is returned. An option
// neither the program nor Qt knows is named in one line on stderr, with status 2. Empty for any
// other command line.
std::optional<int> AnswerCommandLine(int argc, char** argv, std::ostream& out,
                                     const DataCheckCommand& check);

// Picks Qt's platform before the application object exists. A platform the user names
// (QT_QPA_PLATFORM, -platform) always wins. Otherwise X11 is preferred, since only there can the
// program place its windows, with native Wayland as the fallback Qt tries when the X display
// cannot be reached (a stale DISPLAY, a session without XWayland). Returns the one-line reason
// when no display can be reached at all; Qt would abort with a misleading message then.
std::optional<std::string> ChooseDisplay(int argc, char** argv);

}  // namespace platform
