// tarnwick.com: the program's command line at a Windows prompt.
//
// tarnwick.exe is a windowed program: a prompt does not wait for it, its exit status never
// reaches %ERRORLEVEL%, and the UTF-8 it writes shows garbled in a console. This console
// program lies beside it; a prompt finds tarnwick.com before tarnwick.exe, so `tarnwick --check`
// runs it. It runs tarnwick.exe with the same arguments, waits for it, and hands back its exit
// status. What tarnwick.exe prints goes to a redirected output unchanged (UTF-8, as a file
// wants it) and to a console as text (WriteConsoleW), whatever code page the console has.
// Started without arguments, it starts the windows and returns at once, as tarnwick.exe would.

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "console/Utf8Split.h"

namespace {

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode);
}

// Writes UTF-8 `bytes` to the console `console` as UTF-16.
void WriteToConsole(HANDLE console, std::string_view bytes) {
  if (bytes.empty()) return;
  const int size = static_cast<int>(bytes.size());
  const int wide_size = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, nullptr, 0);
  if (wide_size <= 0) return;
  std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, wide.data(), wide_size);
  for (std::size_t done = 0; done < wide.size();) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
    if (!::WriteConsoleW(console, wide.data() + done, chunk, &written, nullptr) || written == 0)
      return;
    done += written;
  }
}

// Copies what tarnwick.exe writes into the pipe `from` to the console `to`, a character cut
// between two reads held back until the next.
struct Relay {
  HANDLE from = nullptr;
  HANDLE to = nullptr;
  HANDLE thread = nullptr;
};

DWORD WINAPI RunRelay(void* param) {
  const Relay& relay = *static_cast<const Relay*>(param);
  std::string pending;
  char buffer[4096];
  DWORD read = 0;
  while (::ReadFile(relay.from, buffer, sizeof buffer, &read, nullptr) && read > 0) {
    pending.append(buffer, read);
    const std::size_t shown = CompleteUtf8Length(pending);
    WriteToConsole(relay.to, std::string_view(pending).substr(0, shown));
    pending.erase(0, shown);
  }
  WriteToConsole(relay.to, pending);
  return 0;
}

// The handle tarnwick.exe writes to in place of our own `own` (STD_OUTPUT_HANDLE or
// STD_ERROR_HANDLE): a pipe relayed to the console where `own` is one, else `own` itself, made
// inheritable. Null where there is none.
HANDLE ChildHandle(DWORD which, Relay& relay) {
  const HANDLE own = ::GetStdHandle(which);
  if (own == nullptr || own == INVALID_HANDLE_VALUE) return nullptr;
  HANDLE child = nullptr;
  if (IsConsole(own)) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read = nullptr;
    if (!::CreatePipe(&read, &child, &inherit, 0)) return nullptr;
    // Only the writing end goes to tarnwick.exe.
    ::SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    relay.from = read;
    relay.to = own;
    return child;
  }
  const HANDLE process = ::GetCurrentProcess();
  if (!::DuplicateHandle(process, own, process, &child, 0, TRUE, DUPLICATE_SAME_ACCESS))
    return nullptr;
  return child;
}

// The command line after the program's own name, as the prompt passed it (quotes and all), so
// tarnwick.exe reads its arguments exactly as typed.
const wchar_t* ArgumentsOf(const wchar_t* command_line) {
  const wchar_t* p = command_line;
  if (*p == L'"') {
    ++p;
    while (*p != L'\0' && *p != L'"')
      ++p;
    if (*p == L'"') ++p;
  } else {
    while (*p != L'\0' && *p != L' ' && *p != L'\t')
      ++p;
  }
  while (*p == L' ' || *p == L'\t')
    ++p;
  return p;
}

// This program's path with ".exe" for its extension: tarnwick.exe beside it.
std::wstring WindowedProgram() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t dot = path.find_last_of(L'.');
  const std::size_t slash = path.find_last_of(L"\\/");
  if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)) path.resize(dot);
  return path + L".exe";
}

void SayError(const std::wstring& text) {
  const HANDLE err = ::GetStdHandle(STD_ERROR_HANDLE);
  const std::wstring line = text + L"\r\n";
  DWORD written = 0;
  if (IsConsole(err)) {
    ::WriteConsoleW(err, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    return;
  }
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), utf8.data(), size,
                        nullptr, nullptr);
  ::WriteFile(err, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

}  // namespace

int wmain() {
  const std::wstring program = WindowedProgram();
  const wchar_t* arguments = ArgumentsOf(::GetCommandLineW());
  std::wstring command_line = L"\"" + program + L"\"";
  if (*arguments != L'\0') command_line += std::wstring(L" ") + arguments;

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  const bool answers = *arguments != L'\0';
  if (!answers) {
    // The windows alone: nothing to wait for, as a prompt does not wait for tarnwick.exe.
    if (!::CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &started)) {
      SayError(L"tarnwick: cannot start " + program);
      return 1;
    }
    ::CloseHandle(started.hThread);
    ::CloseHandle(started.hProcess);
    return 0;
  }

  Relay relays[2];
  const HANDLE out = ChildHandle(STD_OUTPUT_HANDLE, relays[0]);
  const HANDLE err = ChildHandle(STD_ERROR_HANDLE, relays[1]);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = out;
  startup.hStdError = err;
  // tarnwick.exe ends with this program, as when Ctrl+C ends the wait or the console closes.
  const HANDLE job = ::CreateJobObjectW(nullptr, nullptr);
  if (job) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    ::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  }
  const bool ok = ::CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                                   CREATE_SUSPENDED, nullptr, nullptr, &startup, &started);
  // Our copies of the writing ends go, so that a relay ends when tarnwick.exe does.
  if (out) ::CloseHandle(out);
  if (err) ::CloseHandle(err);
  if (!ok) {
    SayError(L"tarnwick: cannot start " + program);
    return 1;
  }
  if (job) ::AssignProcessToJobObject(job, started.hProcess);
  for (Relay& relay : relays) {
    if (!relay.from) continue;
    relay.thread = ::CreateThread(nullptr, 0, RunRelay, &relay, 0, nullptr);
    // Unread, the pipe would fill and hold tarnwick.exe up: closed, its writes fail instead.
    if (!relay.thread) ::CloseHandle(relay.from);
  }
  ::ResumeThread(started.hThread);
  ::CloseHandle(started.hThread);
  ::WaitForSingleObject(started.hProcess, INFINITE);
  DWORD status = 1;
  ::GetExitCodeProcess(started.hProcess, &status);
  ::CloseHandle(started.hProcess);
  for (Relay& relay : relays) {
    if (!relay.thread) continue;
    ::WaitForSingleObject(relay.thread, INFINITE);
    ::CloseHandle(relay.thread);
    ::CloseHandle(relay.from);
  }
  return static_cast<int>(status);
}
