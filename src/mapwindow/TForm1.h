#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "data/Tables.h"
#include "geometry/Geometry.h"
#include "links/MapWindowLink.h"
#include "settings/Options.h"
#include "settings/SettingsFile.h"

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;
class TCButton;
class MapImage;
struct MobWindowLink;
struct SearchDialogLink;
namespace platform {
class WindowFrame;
struct Services;
}  // namespace platform

// The map window, the main window: the picture of the selected map above the selection bar.
// It owns the three tables for the whole run.
class TForm1 : public QWidget, public MapWindowLink {
  Q_OBJECT
 public:
  // Sets Form1 to this window, lays it out and runs its creation step (tables, settings), with
  // what it needs from outside the program from `services`, which outlives it.
  explicit TForm1(const platform::Services& services, QWidget* parent = nullptr);
  ~TForm1() override;

  QWidget* Panel1 = nullptr;         // the picture panel, 1 px lowered bevel
  MapImage* Image1 = nullptr;        // the map picture, stretched, or the placeholder
  QStatusBar* StatusBar1 = nullptr;  // the selection bar: selector and three buttons
  QComboBox* ComboBox1 = nullptr;    // map selector; picking an entry loads that map
  TCButton* Button1 = nullptr;       // 検索: selects the first map whose key holds the typed text
  QPushButton* Button2 = nullptr;    // ﾏｯﾌﾟ: opens the map search dialog
  QPushButton* Button3 = nullptr;    // Mob: opens the mob search dialog
  QTimer* Timer1 = nullptr;          // one-shot focus tick, 700 ms after a fit
  QMenu* PopupMenu1 = nullptr;       // the window's context menu
  QAction* Mob1 = nullptr;           // Mobデータ表示: shows or hides the mob data window
  QAction* N3 = nullptr;             // 最前面表示: keeps the map and mob windows above others
  QAction* N2 = nullptr;             // アスペクト比を維持: the height follows the picture
  QAction* N6 = nullptr;             // 半透過で表示: translucency of the map window
  QAction* N7 = nullptr;             // 選択リスト表示: selection bar and frame, or neither
  QMenu* Language1 = nullptr;  // 言語 (Language), last: the interface language from the next start
  QAction* Japanese1 = nullptr;  // 日本語
  QAction* English1 = nullptr;   // English
  QAction* N9 = nullptr;         // マップ検索...
  QAction* Mob2 = nullptr;       // Mob検索...
  QAction* Exit1 = nullptr;      // 終了
  QMenu* PopupMenu2 = nullptr;   // the selector's context menu
  QAction* Paste1 = nullptr;     // 貼り付け (Ctrl+V): the clipboard's text into the selector
  QAction* Copy1 = nullptr;      // コピー (Ctrl+C): the selector's whole text to the clipboard

  const Tables& MapTables() const { return m_tables; }
  bool ImageLoaded() const { return m_image_loaded; }

  // Loads the selected map's picture (or the placeholder) and refills the mob list; while the
  // selector's text names no map, the map shown is loaded again, and before any was shown
  // nothing is. Throws the bitmap error for a bad picture and the mob list's failures.
  void LoadSelectedMap() override;

  // The selected map, or while the selector's text names none the map last shown; -1 before
  // any map was shown.
  int MapShown() const;

  // Fits the client height to the picture's aspect ratio, or repaints the placeholder.
  void FitToAspect() override;

  int SelectedMap() const override;
  void ChooseMap(int index) override;
  void SetMobWindowItemChecked(bool checked) override;
  bool StaysOnTop() const override;
  bool ShowSelectorHint(const QWidget* widget, const QPoint& global_pos) override;

  // Open the map search and the mob search dialog below the mob data window.
  void N9Click();
  void Mob2Click();

  // The selector's user selection: loads the map and fits the window.
  void ComboBox1Select();
  // 検索: selects every map whose key holds the selector's text; beeps when none does.
  void Button1Click();
  void Paste1Click();
  void Copy1Click();
  void Timer1Timer();
  // Menu commands; each reads its item's new check mark.
  void Mob1Click();
  void N2Click();
  void N3Click();
  void N6Click();
  void N7Click();
  void Exit1Click();
  void LanguageClick(QAction* chosen);

  // Moves the window's outer top-left corner, corrected by the work-area rule first.
  void PlaceAt(QPoint outer_top_left);

  // Puts the window at its saved place once more, judged with the size it has now that its
  // width is set and its height fitted to the picture. At creation only the laid-out size is
  // known, and a place near the bottom or right edge judged with it would move at every start.
  // Runs once, after the first map load.
  void KeepSavedPlace() override;

  // This window's place on the desktop.
  platform::WindowFrame& Place() const override { return *m_place; }

  // The translucency level set at start-up (0 transparent .. 255 opaque).
  int AlphaLevel() const { return m_alpha; }

  // The windows created after this one, each linked once it exists and unlinked (null) before
  // its end; until then what this window would ask of it is left undone.
  void LinkMobWindow(const MobWindowLink* mob_window) { m_mob_window = mob_window; }
  void LinkSearchDialogs(const SearchDialogLink* map_search, const SearchDialogLink* mob_search) {
    m_map_search = map_search;
    m_mob_search = mob_search;
  }

  // The settings as read at the creation step, for the windows created after this one.
  const Options& StartOptions() const { return m_options; }

 signals:
  // The close step has run; the program ends.
  void Closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();
  void FormCreate();
  void FormClose();
  // This window's part of the settings: position, width, selected map and the menu checks.
  void ApplyOptions(const Options& options);
  void CollectOptions(Options& options) const;
  void LayoutChildren();
  void DrawNoImage();
  void StartTimer1();
  void FormMouseDown(Qt::MouseButton button);
  void FormMouseMove();
  void FormMouseUp(Qt::MouseButton button);

  platform::WindowFrame* m_place = nullptr;  // this window's place on the desktop
  const platform::Services& m_services;
  Tables m_tables;
  SettingsFile m_settings_file;  // as loaded at the creation step; the close writes into it
  Options m_options;             // as read at the creation step
  bool m_image_loaded = false;
  int m_shown_map = -1;          // the map on the screen; -1 before the first load
  bool m_settings_read = false;  // false after a table error: the close keeps the stored settings
  int m_alpha = 255;
  bool m_dragging = false;
  QPoint m_grab_offset;
  bool m_fitting = false;
  std::optional<Point> m_saved_place;           // LEFT, TOP as read, until KeepSavedPlace has run
  const MobWindowLink* m_mob_window = nullptr;  // the mob data window, once it exists
  const SearchDialogLink* m_map_search = nullptr;  // マップ検索, once it exists
  const SearchDialogLink* m_mob_search = nullptr;  // Mob検索, once it exists
};

// The map window while it exists; null before its creation and after its end.
extern TForm1* Form1;
