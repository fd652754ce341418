#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <string_view>

#include "data/Tables.h"
#include "geometry/Geometry.h"
#include "mobwindow/MobRows.h"
#include "settings/Options.h"

class QAction;
class QActionGroup;
class QHelpEvent;
class QMenu;
class QTimer;
class QTreeView;
class MobListModel;
class MapWindowLink;
namespace platform {
class WindowFrame;
struct Services;
}  // namespace platform

// The mob data window: the mobs of the selected map, one row each, in one of three layouts.
class TForm3 : public QWidget {
  Q_OBJECT
 public:
  // Sets Form3 to this window, lays it out and runs its creation step with the settings read
  // at start, beside `map_window` (none: the mob window alone), with what it needs from outside
  // the program from `services`, which outlives it.
  TForm3(const platform::Services& services, const Tables& tables, const Options& options,
         MapWindowLink* map_window, QWidget* parent = nullptr);
  ~TForm3() override;

  QWidget* Panel2 = nullptr;       // fills the window; holds the list
  QTreeView* ListView1 = nullptr;  // the mob list, report style, over m_rows
  QMenu* PopupMenu1 = nullptr;     // the list's context menu
  QMenu* N2 = nullptr;             // データ表示形式: the three layouts
  QAction* EasyList = nullptr;     // 簡易: six columns
  QAction* NormalList = nullptr;   // 通常: twelve columns
  QAction* DetailList = nullptr;   // 詳細: twenty columns
  QAction* N3 = nullptr;           // separator
  QAction* N1 = nullptr;           // ドロップアイテム表示: switches every hint on and off

  // The checked layout item; empty when a click on the checked one left none checked.
  std::optional<ViewStyle> CheckedViewStyle() const;

  // This window's place on the desktop.
  platform::WindowFrame& Place() const { return *m_place; }

  // This window's part of the settings at close: its outer bounds and the checked layout.
  void CollectOptions(Options& options) const;

  // Removes every row and column, adds the columns of the checked layout and its window width.
  void BuildMobColumns();

  // Refills the list from dat/<key>.txt and titles the window "  <key>"; throws on a bad number
  // or an unreadable list, leaving the rows made so far.
  void FillMobList(std::string_view map_key);

  // Sorts the rows by the column at `position`, ascending; a failed comparison leaves the order
  // as it was and is reported.
  void ListView1ColumnClick(int position);

  // The application's hint request for `receiver`: mob drop items over the list, the selector's
  // text over the map window's selector, nothing at all while N1 is unchecked. True when the
  // request is answered here and goes no further.
  bool ApplicationEvents1ShowHint(QObject* receiver, QHelpEvent* event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The window, the list and its model.
  void BuildControls();
  // The list's context menu: the three layouts and the drop-hint switch.
  void BuildMenus();
  // The drop hints: the rest before a row reached by the keyboard shows its hint, the reshow
  // timer, and the application-wide filter every hint request passes.
  void BuildHints();
  void FormCreate(const Options& options);
  // The saved position, size, stay-on-top style and layout, applied before the columns are
  // built.
  void ApplyOptions(const Options& options);
  void FormShow();
  void EasyListClick();

  // Shows the drop-item hint of the row under `viewport_pos`; false when there is none.
  bool ShowMobHint(QPoint viewport_pos);
  // Shows the hint of `row` beside it; under the mouse it then follows the cursor.
  bool ShowRowHint(int row, bool follow_cursor);
  void ReshowMobHint();
  // The hint of the current row, once a row reached by the keyboard has stayed current.
  void ShowCurrentRowHint();
  void StartKeyHint();
  // Narrows the last column by what a vertical scroll bar takes (down to the least width), and
  // gives it back when the bar goes, so no column is cut off and no sideways bar appears.
  void FitLastColumn();

  // Gives the window an outer width, at once when the frame is known, else once it is.
  void SetOuterWidth(int width);
  void PlaceAt(QPoint outer_top_left);
  Point Placed(Point proposed) const;
  // The place the rules give a window of outer `size` proposed at `proposed` beside the map
  // window's outer bounds `map`.
  Point PlacedBeside(Point proposed, QSize size, const Rect& map) const;
  // The stored place judged again once the map window has its real height (the first show).
  void KeepStoredPlace();

  const Tables& m_tables;
  const platform::Services& m_services;
  MapWindowLink* m_map_window;               // the map window beside it, or none
  platform::WindowFrame* m_place = nullptr;  // this window's place on the desktop
  MobListModel* m_rows = nullptr;            // the list's rows and columns
  QActionGroup* m_view_styles = nullptr;
  QTimer* m_hint_reshow = nullptr;
  QTimer* m_key_hint = nullptr;  // the rest before a keyboard-reached row shows its hint
  bool m_row_by_key = false;     // the next change of the current row comes from a key
  int m_last_column_lent = 0;    // pixels the last column gave to the vertical scroll bar
  // The stored place until the first show has judged it against the map window's real height.
  std::optional<Point> m_stored_place;
};

// The mob data window while it exists; null before its creation and after its end.
extern TForm3* Form3;
