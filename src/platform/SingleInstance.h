#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>

class QSocketNotifier;
class QWinEventNotifier;

namespace platform {

// One running copy per program folder, so two copies never show the same data on top of each
// other and never overwrite each other's settings. The claim is named after the program folder
// and dropped by the system with the process, so a copy that crashed or was killed never blocks
// the next start. On Linux it is a record lock on a file in the user's runtime folder, which
// names its holder, and a later start signals that process; on Windows it is a named mutex of
// the user's session, and a later start sets a named event the holder waits on.
class SingleInstance : public QObject {
  Q_OBJECT
 public:
  ~SingleInstance() override;

  // The claim for `program_folder`, held while the returned object lives. Null when another copy
  // of that folder holds it: that copy has been asked to come to the front, and this start
  // should end. Where no lock can be made at all (no runtime folder), the program runs
  // unguarded: a claim that never holds anything is returned.
  static std::unique_ptr<SingleInstance> Claim(const std::filesystem::path& program_folder);

 signals:
  // A later start of the same folder asked this copy to come to the front.
  void AskedToFront();

 private:
  SingleInstance() = default;
  void Listen();

#ifdef _WIN32
  void* m_mutex = nullptr;  // HANDLEs
  void* m_front_event = nullptr;
  QWinEventNotifier* m_notifier = nullptr;
#else
  int m_lock_fd = -1;
  QSocketNotifier* m_notifier = nullptr;
#endif
};

// The name of a program folder in the claim: its full path hashed (32 hex digits), the same
// however the folder was reached (links, "..", and on Windows the letters' case).
QString FolderKey(const std::filesystem::path& program_folder);

// Shows `window` at the front with the keyboard focus: restored from a minimised state, raised
// and activated.
void BringToFront(class QWidget* window);

}  // namespace platform
