#include "search/TForm2.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QProxyStyle>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <algorithm>
#include <array>
#include <vector>

#include "controls/TCButton.h"
#include "data/IntText.h"
#include "data/Vocabulary.h"
#include "platform/Cp932.h"
#include "platform/Language.h"
#include "search/ResultList.h"

TForm2* Form2 = nullptr;

namespace {
constexpr int kMinLimit = 10;
constexpr int kMaxLimit = 300;
constexpr int kStartLimit = 128;

// A limit's box, read by screen readers under the caption of the check box beside it.
QSpinBox* MakeLimit(QWidget* parent, const char* name, const QString& spoken, int left, int top) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QString::fromLatin1(name));
  spin->setAccessibleName(spoken);
  spin->setGeometry(left, top, 49, 21);
  spin->setRange(kMinLimit, kMaxLimit);
  spin->setValue(kStartLimit);
  if (auto* edit = spin->findChild<QLineEdit*>()) edit->setMaxLength(3);
  return spin;
}

// A captioned box of exclusive choices laid out in five columns, none chosen. Each row of choices
// needs the height of its text and of its round mark; where the style's caption and frame leave
// less room than that, the box grows by the difference (returned through `height`).
template <std::size_t N>
QGroupBox* MakeRadioGroup(QWidget* parent, const char* name, const QString& caption, int top,
                          int& height, const std::array<VocabularyWord, N>& choices) {
  auto* group = new QGroupBox(caption, parent);
  group->setObjectName(QString::fromLatin1(name));
  auto* grid = new QGridLayout(group);
  grid->setContentsMargins(6, 0, 6, 0);
  grid->setVerticalSpacing(0);
  auto* buttons = new QButtonGroup(group);
  int i = 0;
  // The words in the interface's language; the longer English words in four columns, each as
  // wide as its words.
  const bool english = platform::InterfaceLanguage() == platform::Language::kEnglish;
  const int columns = english ? 4 : 5;
  if (english) {
    grid->setContentsMargins(2, 0, 2, 0);
    grid->setHorizontalSpacing(0);
  }
  for (const VocabularyWord& choice : choices) {
    auto* radio = new QRadioButton(
        english ? QString::fromLatin1(choice.english) : platform::FromCp932(choice.japanese),
        group);
    buttons->addButton(radio);
    grid->addWidget(radio, i / columns, i % columns);
    if (english) {
      grid->setColumnMinimumWidth(
          i % columns, std::max(grid->columnMinimumWidth(i % columns), radio->sizeHint().width()));
    }
    ++i;
  }
  const int rows = (i + columns - 1) / columns;
  const int row_height =
      std::max(group->fontMetrics().height(),
               group->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, group));
  const QMargins frame = group->contentsMargins();
  height = std::max(height, frame.top() + rows * row_height + frame.bottom());
  group->setGeometry(0, top, 324, height);
  return group;
}

// Check boxes whose caption sits closer to the tick: the limit boxes' captions would otherwise
// reach under the number fields beside them.
class LabelSpacingStyle : public QProxyStyle {
 public:
  LabelSpacingStyle(QStyle* base, int spacing) : QProxyStyle(base), m_spacing(spacing) {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_CheckBoxLabelSpacing) return m_spacing;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

 private:
  int m_spacing;
};

// How far a check box's caption, as the style lays it out, reaches past `right`.
int CaptionOverflow(const QCheckBox* box, int right) {
  QStyleOptionButton option;
  option.initFrom(box);
  option.text = box->text();
  const QRect contents = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
  return box->x() + contents.left() + box->fontMetrics().horizontalAdvance(box->text()) - right;
}

// A spin edit's value as the conditions read it: its text, or the minimum when that is no number.
std::int32_t LimitValue(const QSpinBox* spin) {
  return StrToIntDef(platform::ToCp932(spin->cleanText()), kMinLimit);
}
}  // namespace

TForm2::TForm2(const platform::Services& services, const Tables& tables, MapWindowLink* map_window,
               QWidget* parent)
    : SearchDialog(services, tables, map_window, tr("マップ検索"), 169, 96, parent),
      m_search(tables.mob) {
  Form2 = this;
  setObjectName(QStringLiteral("Form2"));

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(0, 0, kClientWidth, 169);
  PageControl1->setDocumentMode(true);
  // Read as the pair of pages it holds; each tab reads its own caption.
  PageControl1->setAccessibleName(tr("検索条件・詳細設定"));

  TabSheet1 = new QWidget;
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  PageControl1->addTab(TabSheet1, tr("検索条件"));
  // clang-format off
  SyuzokuCheck = MakeCheckBox(TabSheet1, "SyuzokuCheck", tr("Mobの種族が全て一致"), 8, 8, 155, false);
  SizeCheck = MakeCheckBox(TabSheet1, "SizeCheck", tr("Mobのサイズが全て一致"), 8, 24, 155, false);
  ZokuseiCheck = MakeCheckBox(TabSheet1, "ZokuseiCheck", tr("Mobの属性が全て一致"), 8, 40, 155, false);
  CheckBox1 = MakeCheckBox(TabSheet1, "CheckBox1", tr("詳細-種族"), 8, 72, 81, false);
  CheckBox2 = MakeCheckBox(TabSheet1, "CheckBox2", tr("詳細-サイズ"), 118, 72, 81, false);
  CheckBox3 = MakeCheckBox(TabSheet1, "CheckBox3", tr("詳細-属性"), 235, 72, 81, false);
  KusaCheck = MakeCheckBox(TabSheet1, "KusaCheck", tr("草属性のMobは除外"), 8, 104, 155, true);
  BossCheck = MakeCheckBox(TabSheet1, "BossCheck", tr("BOSS属性のMobは除外"), 8, 120, 155, true);
  FleeCheck = MakeCheckBox(TabSheet1, "FleeCheck", tr("要求Fleeの上限"), 164, 8, 103, false);
  HitCheck = MakeCheckBox(TabSheet1, "HitCheck", tr("要求Hitの上限"), 164, 32, 96, false);
  // clang-format on
  CheckBox1->setEnabled(false);
  CheckBox2->setEnabled(false);
  CheckBox3->setEnabled(false);
  Flee = MakeLimit(TabSheet1, "Flee", FleeCheck->text(), 264, 6);
  Hit = MakeLimit(TabSheet1, "Hit", HitCheck->text(), 264, 30);
  // Both limit captions move by the same amount, so they stay aligned with each other.
  const int overflow =
      std::max(CaptionOverflow(FleeCheck, Flee->x()), CaptionOverflow(HitCheck, Hit->x()));
  if (overflow > 0) {
    const int spacing = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, FleeCheck);
    auto* tight = new LabelSpacingStyle(QStyleFactory::create(style()->name()),
                                        std::max(0, spacing - overflow));
    tight->setParent(this);
    FleeCheck->setStyle(tight);
    HitCheck->setStyle(tight);
  }
  Bevel1 = MakeBottomRule(TabSheet1, "Bevel1", 8, 36, 310, 65);

  TabSheet2 = new QWidget;
  TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
  PageControl1->addTab(TabSheet2, tr("詳細設定"));
  // Stacked from the top, 50, 33 and 50 high; a box grown to show its choices whole pushes the
  // ones below it down.
  int heights[] = {50, 33, 50};
  RadioGroup1 = MakeRadioGroup(TabSheet2, "RadioGroup1", tr("種族"), 0, heights[0], kRaceWords);
  RadioGroup2 =
      MakeRadioGroup(TabSheet2, "RadioGroup2", tr("サイズ"), heights[0], heights[1], kSizeWords);
  RadioGroup3 = MakeRadioGroup(TabSheet2, "RadioGroup3", tr("属性"), heights[0] + heights[1],
                               heights[2], kElementWords);
  PageControl1->setCurrentIndex(0);

  // Tab walks the first tab's left column, then each limit right after its tick box, then the
  // second tab's choices; 検索 comes before the results it fills.
  std::vector<QWidget*> order = {PageControl1, SyuzokuCheck, SizeCheck, ZokuseiCheck, KusaCheck,
                                 BossCheck,    FleeCheck,    Flee,      HitCheck,     Hit};
  for (QGroupBox* group : {RadioGroup1, RadioGroup2, RadioGroup3}) {
    for (QRadioButton* choice : group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
      order.push_back(choice);
  }
  order.push_back(Button1);
  order.push_back(ListBox1);
  for (std::size_t i = 1; i < order.size(); ++i)
    setTabOrder(order[i - 1], order[i]);
}

TForm2::~TForm2() {
  if (Form2 == this) Form2 = nullptr;
}

MobConditions TForm2::Conditions() const {
  MobConditions c;
  c.syuzoku = SyuzokuCheck->isChecked();
  c.size = SizeCheck->isChecked();
  c.zokusei = ZokuseiCheck->isChecked();
  c.flee = FleeCheck->isChecked();
  c.hit = HitCheck->isChecked();
  c.kusa = KusaCheck->isChecked();
  c.boss = BossCheck->isChecked();
  c.flee_limit = LimitValue(Flee);
  c.hit_limit = LimitValue(Hit);
  return c;
}

void TForm2::Button1Click() {
  ClearResults();
  const MobConditions conditions = Conditions();
  if (!MobConditionsGate(conditions)) return;
  ScanMapLists(this, [&](const MapLines& lines) { return m_search.Qualifies(lines, conditions); });
}
