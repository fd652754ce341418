#include "support/ProgramFixture.h"

#include "support/Fixture.h"

void ProgramFixture::StartProgram() {
  StartWindows(*this, [](QWidget*) { Settle(); });
}
