/*
 * Starts the program's windows for a test on a program folder of its choice. The constructor fills
 * in the services, UseFolders derives the paths from the folder, and the start hands both on, so
 * the folder has to be chosen before the start.
 */
#include "support/ProgramFixture.h"

#include "data/Tables.h"
#include "platform/WindowFrame.h"
#include "settings/Options.h"
#include "settings/SettingsFile.h"
#include "support/Fixture.h"

namespace {

void SettleShown(platform::WindowFrame&) { Settle(); }

// ADD_FAILURE marks the test as failed but lets it run on.
void UnexpectedBox(const QString&, const QString& text, const QString& detail) {
  ADD_FAILURE() << "unexpected box: " << text.toStdString() << " " << detail.toStdString();
}

}  // namespace

ProgramFixture::ProgramFixture() {
  services.can_place_windows = platform::CanPlaceWindows();
  services.beep = [] {};
  services.boxes = {UnexpectedBox, UnexpectedBox};
}

void ProgramFixture::UseFolders() {
  services.data_folder = DataFolderOf(m_program_folder);
  services.settings_path = m_program_folder / "tarnwick.ini";
}

void ProgramFixture::StartProgram() {
  UseFolders();
  StartWindows(*this, services, SettleShown);
}

void ProgramFixture::StartMobWindowAlone(const Tables& tables) {
  UseFolders();
  StartMobWindow(*this, services, tables, ReadOptions(SettingsFile::Load(services.settings_path)),
                 SettleShown);
}
