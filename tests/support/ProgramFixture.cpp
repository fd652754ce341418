#include "support/ProgramFixture.h"

#include "data/Options.h"
#include "data/SettingsFile.h"
#include "platform/Desktop.h"
#include "platform/WindowFrame.h"
#include "support/Fixture.h"

namespace {

void SettleShown(platform::WindowFrame&) { Settle(); }

}  // namespace

void ProgramFixture::StartProgram() { StartWindows(*this, SettleShown); }

void ProgramFixture::StartMobWindowAlone(const Tables& tables) {
  StartMobWindow(*this, tables, ReadOptions(SettingsFile::Load(platform::SettingsPath())),
                 SettleShown);
}
