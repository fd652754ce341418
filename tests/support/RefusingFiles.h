#pragma once

#include <filesystem>
#include <functional>
#include <utility>

#include "data/TextFile.h"

// Opens files as the system does, except those `refuses` answers true for, which fail to open as
// a file another program holds locked would: lets tests running as root see the open failure.
class RefusingFiles : public FileOpener {
 public:
  using Refuses = std::function<bool(const std::filesystem::path&)>;
  explicit RefusingFiles(Refuses refuses) : m_refuses(std::move(refuses)) {}

  os::ReadingFile Open(const std::filesystem::path& path) const override {
    if (m_refuses(path)) return {};
    return FileOpener::Open(path);
  }
  os::ReadingFile OpenAt(const os::Folder& folder, const char* name,
                         const std::filesystem::path& folder_path) const override {
    if (m_refuses(folder_path / os::PathFromUtf8(name))) return {};
    return FileOpener::OpenAt(folder, name, folder_path);
  }

 private:
  Refuses m_refuses;
};
