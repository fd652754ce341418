/*
 * Creates the four windows one after another, handing each later one the tables and a raw pointer
 * to `form1`. That pointer and the tables must stay valid while the others live, so `form1` is
 * made first and reset last.
 */
#include "app/StartWindows.h"

#include "platform/WindowFrame.h"

// Resetting an empty pointer does nothing, so the destructor can run this again after an explicit
// call.
void ProgramWindows::EndWindows() {
  form4.reset();
  form2.reset();
  form3.reset();
  form1.reset();
}

void StartWindows(ProgramWindows& windows, const platform::Services& services,
                  const SettleWindow& settle) {
  windows.form1 = std::make_unique<TForm1>(services);
  windows.form1->show();
  settle(windows.form1->Place());
  StartMobWindow(windows, services, windows.form1->MapTables(), windows.form1->StartOptions(),
                 settle);
  windows.form2 =
      std::make_unique<TForm2>(services, windows.form1->MapTables(), windows.form1.get());
  windows.form4 =
      std::make_unique<TForm4>(services, windows.form1->MapTables(), windows.form1.get());
}

void StartMobWindow(ProgramWindows& windows, const platform::Services& services,
                    const Tables& tables, const Options& options, const SettleWindow& settle) {
  // Its show event loads the selected map and fits the map window; once, so a failing load is
  // reported once.
  windows.form3 = std::make_unique<TForm3>(services, tables, options, windows.form1.get());
  windows.form3->show();
  settle(windows.form3->Place());
}

void WaitForWindowManager(platform::WindowFrame& place) { place.WaitUntilSettled(1500); }
