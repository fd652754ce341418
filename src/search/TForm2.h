#pragma once

#include "data/Tables.h"
#include "search/SearchDialog.h"
#include "search/SearchRules.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QSpinBox;
class QTabWidget;

// マップ検索: finds the maps whose mobs share a race, size or element, or stay under hit and
// flee limits.
class TForm2 : public SearchDialog {
  Q_OBJECT
 public:
  TForm2(const platform::Services& services, const Tables& tables, MapWindowLink* map_window,
         QWidget* parent = nullptr);
  ~TForm2() override;

  QTabWidget* PageControl1 = nullptr;  // the condition area: 検索条件 and 詳細設定
  QWidget* TabSheet1 = nullptr;        // 検索条件: the conditions a search reads
  QCheckBox* SyuzokuCheck = nullptr;   // all remaining mobs of one race
  QCheckBox* SizeCheck = nullptr;      // all of one size
  QCheckBox* ZokuseiCheck = nullptr;   // all of one element (its first character)
  QCheckBox* CheckBox1 = nullptr;      // 詳細-種族: shown disabled, read by nothing
  QCheckBox* CheckBox2 = nullptr;      // 詳細-サイズ: likewise
  QCheckBox* CheckBox3 = nullptr;      // 詳細-属性: likewise
  QFrame* Bevel1 = nullptr;            // the rule above the exclusion boxes
  QCheckBox* KusaCheck = nullptr;      // plant mobs left out of the comparison
  QCheckBox* BossCheck = nullptr;      // boss mobs left out of the comparison
  QCheckBox* FleeCheck = nullptr;      // no mob needs more flee than Flee
  QSpinBox* Flee = nullptr;            // the flee limit, 10-300
  QCheckBox* HitCheck = nullptr;       // no mob needs more hit than Hit
  QSpinBox* Hit = nullptr;             // the hit limit, 10-300
  QWidget* TabSheet2 = nullptr;        // 詳細設定: choices that no search reads
  QGroupBox* RadioGroup1 = nullptr;    // 種族: the ten races
  QGroupBox* RadioGroup2 = nullptr;    // サイズ: the three sizes
  QGroupBox* RadioGroup3 = nullptr;    // 属性: the ten elements

  // The ticks and limits as a search reads them.
  MobConditions Conditions() const;

  void Button1Click() override;

 private:
  // What the searches compare of each mob, kept from search to search of this run.
  MapConditionSearch m_search;
};

// The map search dialog while it exists.
extern TForm2* Form2;
