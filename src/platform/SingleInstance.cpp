#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>
#include <cerrno>
#include <cstdlib>
#include <string>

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

// The lock file of a program folder: one per folder (its canonical path hashed) and per user
// (in the user's own runtime folder).
QString LockPath(const std::filesystem::path& program_folder) {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::weakly_canonical(program_folder, ec);
  if (ec) folder = program_folder;
  const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(folder.string()),
                                                   QCryptographicHash::Sha256)
                              .toHex()
                              .left(32);
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty()) return {};
  return runtime + QStringLiteral("/tarnwick-") + QString::fromLatin1(hash) +
         QStringLiteral(".lock");
}

// The process id the holder wrote into the lock file, or 0 while it has written none yet.
pid_t HolderOf(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  return static_cast<pid_t>(std::strtol(text, nullptr, 10));
}

}  // namespace

SingleInstance::~SingleInstance() {
  if (m_lock_fd >= 0) ::close(m_lock_fd);  // drops the lock
}

std::unique_ptr<SingleInstance> SingleInstance::Claim(const std::filesystem::path& program_folder) {
  std::unique_ptr<SingleInstance> claim(new SingleInstance);
  const QString path = LockPath(program_folder);
  if (path.isEmpty()) return claim;
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return claim;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    // Ours: the process id for a later start to signal. Listening first, so a signal that comes
    // right after the id is written finds the handler.
    claim->m_lock_fd = fd;
    claim->Listen();
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
      [[maybe_unused]] const ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return claim;
  }
  if (errno != EWOULDBLOCK) {
    ::close(fd);
    return claim;
  }
  // Another copy holds the folder. It writes its id right after taking the lock; give a copy
  // that is just starting a moment to do so.
  for (int tries = 0; tries < 40; ++tries) {
    const pid_t holder = HolderOf(fd);
    if (holder > 0) {
      ::kill(holder, kFrontSignal);
      break;
    }
    QThread::msleep(50);
  }
  ::close(fd);
  return nullptr;
}

void SingleInstance::Listen() {
  if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = OnFrontSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(kFrontSignal, &action, nullptr);
  m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, [this] {
    char bytes[64];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    emit AskedToFront();
  });
}

void BringToFront(QWidget* window) {
  if (!window || !window->isVisible()) return;
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->raise();
  window->activateWindow();
}

}  // namespace platform
