#include "support/ProgramFixture.h"

#include "platform/Desktop.h"
#include "platform/WindowFrame.h"
#include "settings/Options.h"
#include "settings/SettingsFile.h"
#include "support/Fixture.h"

namespace {

void SettleShown(platform::WindowFrame&) { Settle(); }

}  // namespace

void ProgramFixture::StartProgram() { StartWindows(*this, SettleShown); }

void ProgramFixture::StartMobWindowAlone(const Tables& tables) {
  StartMobWindow(*this, tables, ReadOptions(SettingsFile::Load(platform::SettingsPath())),
                 SettleShown);
}
