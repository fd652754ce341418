#pragma once

class QPoint;
class QWidget;
namespace platform {
class WindowFrame;
}

// What the mob data window and the search dialogs ask of the map window: the selected map, a
// map chosen for it, the state of its Mobデータ表示 item, its stay-on-top switch and its place.
// They hold the map window by this alone, so a change to its controls stays inside it.
class MapWindowLink {
 public:
  // The selector's selected entry, -1 for none.
  virtual int SelectedMap() const = 0;

  // Selects map `index` of the MapTable as a program selection (the selector's own handler does
  // not run, nothing is refitted) and loads it; throws as LoadSelectedMap.
  virtual void ChooseMap(int index) = 0;

  // Loads the selected map's picture and refills the mob list, or the map shown while the
  // selector's text names none; throws the bitmap error for a bad picture and the mob list's
  // failures.
  virtual void LoadSelectedMap() = 0;

  // Fits the map window's height to its picture.
  virtual void FitToAspect() = 0;

  // Puts the map window at its saved place once more, judged with its real size; once.
  virtual void KeepSavedPlace() = 0;

  // Mobデータ表示's check, which follows the mob data window's visibility.
  virtual void SetMobWindowItemChecked(bool checked) = 0;

  // 最前面表示: whether the program's windows stay on top.
  virtual bool StaysOnTop() const = 0;

  // Shows the selector's text as the hint when `widget` is the selector or part of it; false
  // when it is not.
  virtual bool ShowSelectorHint(const QWidget* widget, const QPoint& global_pos) = 0;

  // The map window's place on the desktop, which the mob window docks to.
  virtual const platform::WindowFrame& Place() const = 0;

 protected:
  ~MapWindowLink() = default;
};
