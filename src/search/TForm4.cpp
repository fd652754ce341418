#include "search/TForm4.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QShowEvent>

#include "controls/TCButton.h"
#include "platform/Cp932.h"
#include "search/ResultList.h"

TForm4* Form4 = nullptr;

namespace {
// A name box, read by screen readers under the caption of the check box beside it (not under
// the group box's).
QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& spoken, int left, int top) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setAccessibleName(spoken);
  edit->setGeometry(left, top, 230, 20);
  return edit;
}
}  // namespace

TForm4::TForm4(const platform::Services& services, const Tables& tables, MapWindowLink* map_window,
               QWidget* parent)
    : SearchDialog(services, tables, map_window, tr("Mob検索"), 142, 120, parent) {
  Form4 = this;
  setObjectName(QStringLiteral("Form4"));

  GroupBox1 = new QGroupBox(tr("検索条件"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(0, 0, kClientWidth, 142);
  MobCheck = MakeCheckBox(GroupBox1, "MobCheck", tr("Mob名"), 8, 19, 81, true);
  Edit1 = MakeEdit(GroupBox1, "Edit1", MobCheck->text(), 96, 16);
  ItemCheck = MakeCheckBox(GroupBox1, "ItemCheck", tr("アイテム名"), 8, 56, 81, false);
  Edit2 = MakeEdit(GroupBox1, "Edit2", ItemCheck->text(), 96, 56);
  // Wider than the group box, which cuts it off at its right edge.
  Bevel1 = MakeBottomRule(GroupBox1, "Bevel1", 8, 24, 353, 81);
  CheckBox1 = MakeCheckBox(GroupBox1, "CheckBox1", tr("部分一致有効"), 8, 114, 121, true);

  setTabOrder(MobCheck, Edit1);
  setTabOrder(Edit1, ItemCheck);
  setTabOrder(ItemCheck, Edit2);
  setTabOrder(Edit2, CheckBox1);
  // 検索 before the results it fills.
  setTabOrder(CheckBox1, Button1);
  setTabOrder(Button1, ListBox1);
  // Enter in a name box searches, as the dialog's 検索 does.
  for (QLineEdit* edit : {Edit1, Edit2})
    connect(edit, &QLineEdit::returnPressed, Button1, &QAbstractButton::click);
}

TForm4::~TForm4() {
  if (Form4 == this) Form4 = nullptr;
}

void TForm4::showEvent(QShowEvent* event) {
  SearchDialog::showEvent(event);
  // Opened, the dialog waits for a mob's name; coming back from the desktop, it keeps its focus.
  if (!event->spontaneous()) Edit1->setFocus(Qt::OtherFocusReason);
}

NameConditions TForm4::Conditions() const {
  NameConditions c;
  c.mob = MobCheck->isChecked();
  c.mob_name = platform::ToCp932(Edit1->text());
  c.item = ItemCheck->isChecked();
  c.item_name = platform::ToCp932(Edit2->text());
  c.partial = CheckBox1->isChecked();
  return c;
}

void TForm4::Button1Click() {
  ClearResults();
  const NameConditions conditions = Conditions();
  if (!NameConditionsGate(conditions)) return;
  NameSearch search(m_tables.item, conditions);
  ScanMapLists(this, [&](const MapLines& lines) { return search.Matches(lines); });
}
