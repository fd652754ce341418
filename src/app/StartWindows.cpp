/*
 * Brings the windows up one at a time and joins them through callback links, which ProgramWindows
 * stores and the map window receives by address. The callbacks capture raw window pointers, so
 * EndWindows withdraws the links before destroying the windows behind them.
 */
#include "app/StartWindows.h"

#include "platform/WindowFrame.h"
#include "search/SearchDialog.h"

// A second call, such as the destructor's after an explicit one, finds every pointer null and does
// nothing.
void ProgramWindows::EndWindows() {
  // The map window lets go of each window before that window ends.
  if (form1) form1->LinkSearchDialogs(nullptr, nullptr);
  form4.reset();
  form2.reset();
  if (form1) form1->LinkMobWindow(nullptr);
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
  const Tables& tables = windows.form1->MapTables();
  windows.form2 = std::make_unique<TForm2>(services, tables, windows.form1.get());
  windows.form4 = std::make_unique<TForm4>(services, tables, windows.form1.get());
  // Either dialog opens below the mob data window.
  const auto opening = [&windows](SearchDialog* dialog) {
    // form3 is read when the link is built, not when it is called, so StartMobWindow must run
    // first.
    return SearchDialogLink{[dialog, mob_window = windows.form3.get()](bool on_top) {
      OpenSearchDialog(dialog, on_top, mob_window);
    }};
  };
  windows.map_search_link = opening(windows.form2.get());
  windows.mob_search_link = opening(windows.form4.get());
  // These are addresses of members, so `windows` must not move while the links are in use.
  windows.form1->LinkSearchDialogs(&windows.map_search_link, &windows.mob_search_link);
}

void StartMobWindow(ProgramWindows& windows, const platform::Services& services,
                    const Tables& tables, const Options& options, const SettleWindow& settle) {
  // Without a map window the last argument is null and the linking below is skipped.
  windows.form3 = std::make_unique<TForm3>(services, tables, options, windows.form1.get());
  TForm3* mob_window = windows.form3.get();
  windows.mob_window_link = {
      [mob_window](std::string_view map_key) { mob_window->FillMobList(map_key); },
      [mob_window](Options& options) { mob_window->CollectOptions(options); },
      [mob_window](bool shown) { mob_window->setVisible(shown); },
      [mob_window](bool on) {
        mob_window->Place().SetWindowFlagKeepingPlace(Qt::WindowStaysOnTopHint, on);
      }};
  // Linked before the show, so the map window can already reach this one while the show event
  // runs.
  if (windows.form1) windows.form1->LinkMobWindow(&windows.mob_window_link);
  // Its show event loads the selected map and fits the map window; once, so a failing load is
  // reported once.
  mob_window->show();
  settle(mob_window->Place());
}

void WaitForWindowManager(platform::WindowFrame& place) { place.WaitUntilSettled(1500); }
