#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <cerrno>

#include "platform/SingleInstance.h"

namespace platform {
namespace {

// The signal a later start sends the running copy, and the pipe its handler writes to: a signal
// handler may only write, the event loop reads the other end.
constexpr int kFrontSignal = SIGUSR1;
int g_pipe[2] = {-1, -1};

void OnFrontSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
  errno = saved;
}

// The lock file of a program folder: one per folder and per user (in the user's own runtime
// folder).
QString LockPath(const std::filesystem::path& program_folder) {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty()) return {};
  return runtime + QStringLiteral("/tarnwick-") + FolderKey(program_folder) +
         QStringLiteral(".lock");
}

// The front signal's handler, in place before the lock is tried: a later start may signal as
// soon as the lock is ours.
bool CatchFrontSignal() {
  if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction action {};
  action.sa_handler = OnFrontSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  return ::sigaction(kFrontSignal, &action, nullptr) == 0;
}

// A write lock on the whole file: a record lock, which the system releases when its process
// ends, and whose holder it names.
struct flock WholeFile() {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  return lock;
}

}  // namespace

SingleInstance::~SingleInstance() {
  if (m_lock_fd >= 0) ::close(m_lock_fd);  // drops the lock
}

std::unique_ptr<SingleInstance> SingleInstance::Claim(const std::filesystem::path& program_folder) {
  std::unique_ptr<SingleInstance> claim(new SingleInstance);
  const QString path = LockPath(program_folder);
  if (path.isEmpty() || !CatchFrontSignal()) return claim;
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return claim;
  // A holder that ends between our try and our question leaves the lock free: try again.
  for (int tries = 0; tries < 10; ++tries) {
    struct flock lock = WholeFile();
    if (::fcntl(fd, F_SETLK, &lock) == 0) {
      claim->m_lock_fd = fd;
      claim->Listen();
      return claim;
    }
    if (errno != EACCES && errno != EAGAIN) break;
    lock = WholeFile();
    if (::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK && lock.l_pid > 0) {
      ::kill(lock.l_pid, kFrontSignal);
      ::close(fd);
      return nullptr;
    }
  }
  ::close(fd);
  return claim;
}

void SingleInstance::Listen() {
  m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, [this] {
    char bytes[64];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    emit AskedToFront();
  });
}

}  // namespace platform
