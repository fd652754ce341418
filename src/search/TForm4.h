#pragma once

#include "data/Tables.h"
#include "search/SearchDialog.h"
#include "search/SearchRules.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLineEdit;

// Mob検索: finds the maps where a mob of a given name lives, or where some mob drops a
// given item.
class TForm4 : public SearchDialog {
  Q_OBJECT
 public:
  TForm4(const platform::Services& services, const Tables& tables, MapWindowLink* map_window,
         QWidget* parent = nullptr);
  ~TForm4() override;

  QGroupBox* GroupBox1 = nullptr;  // 検索条件: the condition area
  QCheckBox* MobCheck = nullptr;   // Mob名: some mob's name matches Edit1
  QLineEdit* Edit1 = nullptr;      // the typed mob name
  QCheckBox* ItemCheck = nullptr;  // アイテム名: some mob drops an item matching Edit2
  QLineEdit* Edit2 = nullptr;      // the typed item name
  QFrame* Bevel1 = nullptr;        // the rule above CheckBox1
  QCheckBox* CheckBox1 = nullptr;  // 部分一致有効: containment; unticked, whole names

  // The ticks and typed texts (as CP932) as a search reads them.
  NameConditions Conditions() const;

  void Button1Click() override;

 protected:
  void showEvent(QShowEvent* event) override;
};

// The mob search dialog while it exists.
extern TForm4* Form4;
