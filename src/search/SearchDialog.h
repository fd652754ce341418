#pragma once

#include <QWidget>

#include "data/Tables.h"
#include "search/MapLists.h"

class QCheckBox;
class QFrame;
class QLabel;
class MapWindowLink;
class ResultList;
class TCButton;
namespace platform {
class WindowFrame;
struct Services;
}  // namespace platform

// The frame both search dialogs share: a fixed-size modeless dialog with the result list,
// the count panel and the 検索 button under the dialog's own condition area. Closing only hides.
class SearchDialog : public QWidget {
  Q_OBJECT
 public:
  ResultList* ListBox1 = nullptr;  // the found maps, in the order the scan found them
  QLabel* Panel1 = nullptr;        // the count of found maps, "N個"
  TCButton* Button1 = nullptr;     // 検索: empties the results, checks the gate, scans

  // Loads the chosen result in the map window: every MapTable line whose key equals the entry
  // byte for byte is selected and loaded in turn, the last staying selected. No refit.
  void ListBox1Click();

  // Empties the results and sets "0個", then searches if the conditions allow it.
  virtual void Button1Click() = 0;

  // The count panel's text for `count` found maps: "N個".
  static QString CountText(int count);

  // This dialog's place on the desktop.
  platform::WindowFrame& Place() const { return *m_place; }
  // What the dialog was handed from outside the program: its data folder among them.
  const platform::Services& Services() const { return m_services; }

 protected:
  // The client size both dialogs have; their condition areas span the width.
  static constexpr int kClientWidth = 332;
  static constexpr int kClientHeight = 296;

  SearchDialog(const platform::Services& services, const Tables& tables, MapWindowLink* map_window,
               const QString& caption, int list_top, int list_height, QWidget* parent);

  // Empties ListBox1 and shows "0個".
  void ClearResults();

  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

  const platform::Services& m_services;
  const Tables& m_tables;
  MapWindowLink* m_map_window;  // where a chosen result is loaded

 private:
  // The selected row when the mouse went down on the list: a click on it changes no selection
  // and must still load the map.
  int m_row_before_press = -1;
  platform::WindowFrame* m_place = nullptr;
};

// A check box of the condition areas: 17 pixels high at the given place.
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, bool ticked);

// A bevel that draws only the bottom line of its box: a sunken rule along the box's lower edge.
QFrame* MakeBottomRule(QWidget* parent, const char* name, int left, int top, int width, int height);

// Fills the dialog's result list with the key of every map mob list that satisfies the
// predicate, then sets the count. A failure ends the scan and propagates: the maps found so far
// stay and the count keeps "0個".
void ScanMapLists(SearchDialog* dialog, const MapLinesPredicate& predicate);

// Places a search dialog at the mob data window's left edge, directly below it (when there is
// one), shows it modeless and brings it to the front, above the program's windows while they
// stay on top. Reopening moves it again and keeps its contents.
void OpenSearchDialog(SearchDialog* dialog, bool on_top, const QWidget* mob_window);

// Asks for the window to become the active one; whether the window manager grants it is known
// only later.
void ForceForeground(QWidget* window);
