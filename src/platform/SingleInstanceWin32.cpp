#include <windows.h>

#include <QString>
#include <QWinEventNotifier>

#include "platform/SingleInstance.h"

namespace platform {
namespace {

// The names of a program folder's mutex and front event: one per folder and per session
// ("Local\"), so two players on one machine never meet.
std::wstring ObjectName(const std::filesystem::path& program_folder, const wchar_t* what) {
  return L"Local\\tarnwick-" + FolderKey(program_folder).toStdWString() + L"-" + what;
}

}  // namespace

SingleInstance::~SingleInstance() {
  delete m_notifier;
  if (m_front_event) ::CloseHandle(m_front_event);
  if (m_mutex) ::CloseHandle(m_mutex);  // the last handle: the name is free again
}

std::unique_ptr<SingleInstance> SingleInstance::Claim(const std::filesystem::path& program_folder) {
  std::unique_ptr<SingleInstance> claim(new SingleInstance);
  // The mutex is never owned, only named: it exists while a copy holds a handle to it, and the
  // system closes that handle however the copy ends.
  HANDLE mutex = ::CreateMutexW(nullptr, FALSE, ObjectName(program_folder, L"copy").c_str());
  if (!mutex) return claim;  // no name to claim: run unguarded
  const std::wstring front = ObjectName(program_folder, L"front");
  if (::GetLastError() == ERROR_ALREADY_EXISTS) {
    ::CloseHandle(mutex);
    // The running copy may take the foreground, which Windows grants only to the process the
    // player just started, this one, and to whom it allows it. A copy still starting has no
    // event yet and comes to the front by itself.
    if (HANDLE event = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, front.c_str())) {
      ::AllowSetForegroundWindow(ASFW_ANY);
      ::SetEvent(event);
      ::CloseHandle(event);
    }
    return nullptr;
  }
  claim->m_mutex = mutex;
  // Auto-reset: each set wakes the notifier once.
  claim->m_front_event = ::CreateEventW(nullptr, FALSE, FALSE, front.c_str());
  if (claim->m_front_event) claim->Listen();
  return claim;
}

void SingleInstance::Listen() {
  m_notifier = new QWinEventNotifier(m_front_event);
  connect(m_notifier, &QWinEventNotifier::activated, this, [this] { emit AskedToFront(); });
}

}  // namespace platform
