#include "platform/StartUp.h"

#ifdef _WIN32
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>
#else
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string_view>

#include "data/Tables.h"

#ifdef TARNWICK_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace platform {
namespace {

#ifdef _WIN32
// The program is a windowed one, which Windows starts without a console: what a command prints
// goes to the console of the prompt it was typed at, unless the output was redirected (as
// tarnwick.com, which a prompt finds first, redirects it to show it in the console itself).
void ReachConsole() {
  if (::GetFileType(::GetStdHandle(STD_OUTPUT_HANDLE)) != FILE_TYPE_UNKNOWN) return;
  if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return;
  std::freopen("CONOUT$", "w", stdout);
  std::freopen("CONOUT$", "w", stderr);
  std::cout << '\n';  // off the prompt the console already shows
}

// Argument `index` as Windows passed it: the narrow argv holds it in the ANSI code page, which
// cannot spell every folder name (Japanese ones under a Western code page).
std::filesystem::path ArgumentPath(int index, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::filesystem::path path = index < count && wide ? std::filesystem::path(wide[index])
                                                     : std::filesystem::path(argv[index]);
  ::LocalFree(wide);
  return path;
}
#else
void ReachConsole() {}

std::filesystem::path ArgumentPath(int index, char** argv) { return argv[index]; }

std::string Env(const char* name) { return qEnvironmentVariable(name).toStdString(); }

// -platform NAME or --platform NAME, as Qt reads it.
bool PlatformNamed(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-platform" || arg == "--platform") return true;
  }
  return false;
}

bool XDisplayReachable(const std::string& display) {
  if (display.empty()) return false;
#ifdef TARNWICK_HAVE_XCB
  xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
  const bool ok = c && xcb_connection_has_error(c) == 0;
  if (c) xcb_disconnect(c);
  return ok;
#else
  return true;  // Without the X library at hand, leave the judgement to Qt.
#endif
}

// The compositor's socket: WAYLAND_DISPLAY as a path, or a name in XDG_RUNTIME_DIR.
bool WaylandReachable(const std::string& name) {
  if (name.empty()) return false;
  std::string path = name;
  if (name.front() != '/') {
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    if (runtime.empty()) return false;
    path = runtime + "/" + name;
  }
  sockaddr_un address{};
  if (path.size() >= sizeof(address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return ok;
}
#endif

// Qt's own options, which the application object takes from the command line (QGuiApplication,
// QApplication and the X11 platform's), and whether each takes the next argument as its value.
// Qt reads each with one dash or two, and a value also after "=".
struct QtOption {
  std::string_view name;
  bool takes_value;
};
// clang-format off
constexpr QtOption kQtOptions[] = {
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true}, {"qwindowtitle", true}, {"session", true},
    {"display", true}, {"geometry", true}, {"name", true}, {"title", true}, {"visual", true},
    {"style", true}, {"stylesheet", true}, {"qmljsdebugger", true},
    {"reverse", false}, {"widgetcount", false}, {"nograb", false}, {"dograb", false},
    {"sync", false},
};
// clang-format on

// How many arguments from `index` on are a Qt option and its value; 0 when argv[index] is none.
int QtOptionLength(int index, int argc, char** argv) {
  std::string_view arg = argv[index];
  arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
  const std::size_t equals = arg.find('=');
  const std::string_view name = arg.substr(0, equals);
  for (const QtOption& option : kQtOptions) {
    if (option.name != name) continue;
    if (!option.takes_value || equals != std::string_view::npos) return 1;
    return index + 1 < argc ? 2 : 1;
  }
  return 0;
}

// The first argument that looks like an option (a dash and more) and is none the program or Qt
// knows; the value after --check and after Qt's options is no option.
std::optional<std::string_view> UnknownOption(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.size() < 2 || arg[0] != '-') continue;
    if (arg == "--help" || arg == "-h" || arg == "--version" || arg == "-v") continue;
    if (arg == "--check") {
      if (i + 1 < argc && argv[i + 1][0] != '-') ++i;
      continue;
    }
    if (const int length = QtOptionLength(i, argc, argv)) {
      i += length - 1;
      continue;
    }
    return arg;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv, std::ostream& out,
                                     const DataCheckCommand& check) {
  if (const std::optional<std::string_view> unknown = UnknownOption(argc, argv)) {
    ReachConsole();
    std::cerr << "tarnwick: unknown option " << *unknown << " (tarnwick --help lists the options)"
              << std::endl;
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      ReachConsole();
      out << "Usage: tarnwick [--help | --version | --check [FOLDER]]\n"
             "Shows the picture of a game map and the monsters that live there. The tables\n"
             "("
          << kMapTableFile << ", " << kMobTableFile << ", " << kItemTableFile
          << "), map/ and dat/ are read from the\n"
             "program's own folder; the settings are kept in tarnwick.ini beside it.\n"
             "\n"
             "  --check [FOLDER]  check the data folder (FOLDER, or the one the program would\n"
             "                    read) and list every line it would not use as meant; needs\n"
             "                    no display, writes nothing. Exit status: 0 nothing found,\n"
             "                    1 something found, 2 the folder or a table cannot be read\n"
             "  --help, -h        this text\n"
             "  --version, -v     the program's version\n";
      return 0;
    }
    if (arg == "--check") {
      ReachConsole();
      std::optional<std::filesystem::path> folder;
      if (i + 1 < argc && argv[i + 1][0] != '-') folder = ArgumentPath(i + 1, argv);
      return check(argv[0], folder, out);
    }
    if (arg == "--version" || arg == "-v") {
      ReachConsole();
      out << "Tarnwick " TARNWICK_VERSION "\n";
      return 0;
    }
  }
  return std::nullopt;
}

std::optional<std::string> ChooseDisplay(int argc, char** argv) {
#ifdef _WIN32
  // Windows always has its desktop; there is nothing to choose.
  (void)argc;
  (void)argv;
  return std::nullopt;
#else
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || PlatformNamed(argc, argv)) {
    return std::nullopt;
  }
  const std::string x11 = Env("DISPLAY");
  const std::string wayland = Env("WAYLAND_DISPLAY");
  const bool x11_ok = XDisplayReachable(x11);
  const bool wayland_ok = WaylandReachable(wayland);
  if (!wayland.empty() && !x11.empty()) {
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
  } else if (!wayland.empty()) {
    qputenv("QT_QPA_PLATFORM", "wayland;xcb");
  }
  if (x11_ok || wayland_ok) return std::nullopt;
  if (x11.empty() && wayland.empty()) {
    return "tarnwick: no display to open windows on: start it from a desktop session, or set "
           "DISPLAY or WAYLAND_DISPLAY";
  }
  std::string named = x11.empty() ? "" : "DISPLAY=" + x11;
  if (!wayland.empty()) named += (named.empty() ? "" : ", ") + ("WAYLAND_DISPLAY=" + wayland);
  return "tarnwick: cannot reach the display (" + named +
         "): start it from a desktop session, or set DISPLAY or WAYLAND_DISPLAY to a running one";
#endif
}

}  // namespace platform
