// Every text the program shows in its own controls fits where it is drawn, at the controls' own
// places and sizes: captions of buttons, check boxes and radio buttons, the count label, tab and
// group captions, the limits' numbers and the mob list's column headings in every layout. Each
// is measured with its widget's font and the style's own margins, and must lie inside its
// widget, inside every parent (which clips it) and clear of any control stacked over it.
// Registered at scale 1, and on screens scaled 1.25, 1.5 and 2 (QT_SCALE_FACTOR), where fonts are
// laid out without the hinting that rounds them at scale 1; each once in Japanese and once in
// English (TARNWICK_TEST_LANGUAGE=en).
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "controls/TCButton.h"
#include "mapwindow/TForm1.h"
#include "mobwindow/TForm3.h"
#include "platform/Language.h"
#include "search/SearchFixture.h"
#include "search/TForm2.h"
#include "search/TForm4.h"

namespace {

// One text as a widget draws it: the area the style gives it, in the widget's coordinates,
// where it is placed by `align`. `size` is what the text needs there.
struct TextPlace {
  QWidget* widget;
  QString text;
  QRect area;
  Qt::Alignment align;
  QSize size;
};

QSize TextSize(const QWidget* widget, const QString& text) {
  const QFontMetrics metrics = widget->fontMetrics();
  return {metrics.horizontalAdvance(text), metrics.height()};
}

TextPlace Place(QWidget* widget, const QString& text, QRect area, Qt::Alignment align) {
  return {widget, text, area, align, TextSize(widget, text)};
}

// Check boxes and radio buttons draw their caption in the contents area beside their mark,
// which must show whole as well.
void AddButtonCaption(std::vector<TextPlace>& places, QAbstractButton* button,
                      QStyle::SubElement contents, QStyle::SubElement indicator) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  const QRect area = button->style()->subElementRect(contents, &option, button);
  places.push_back(Place(button, button->text(), area, Qt::AlignLeft | Qt::AlignVCenter));
  const QRect mark = button->style()->subElementRect(indicator, &option, button);
  places.push_back({button, QStringLiteral("(mark)"), mark, Qt::AlignCenter, mark.size()});
}

// The places of the texts a widget draws itself; none for widgets that draw no text of ours.
std::vector<TextPlace> TextPlaces(QWidget* widget) {
  std::vector<TextPlace> places;
  if (auto* button = qobject_cast<TCButton*>(widget)) {
    // The caption is centred on the whole button; its edge lines are drawn over it.
    places.push_back(
        Place(button, button->text(), button->rect().adjusted(1, 1, -1, -1), Qt::AlignCenter));
  } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
    AddButtonCaption(places, box, QStyle::SE_CheckBoxContents, QStyle::SE_CheckBoxIndicator);
  } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
    AddButtonCaption(places, radio, QStyle::SE_RadioButtonContents,
                     QStyle::SE_RadioButtonIndicator);
  } else if (auto* push = qobject_cast<QPushButton*>(widget)) {
    QStyleOptionButton option;
    option.initFrom(push);
    option.text = push->text();
    if (push->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect area = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
    places.push_back(Place(push, push->text(), area, Qt::AlignCenter));
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (!label->text().isEmpty()) {
      const int m = label->margin();
      places.push_back(Place(label, label->text(), label->contentsRect().adjusted(m, m, -m, -m),
                             label->alignment()));
    }
  } else if (auto* bar = qobject_cast<QTabBar*>(widget)) {
    for (int i = 0; i < bar->count(); ++i) {
      QStyleOptionTab option;
      option.initFrom(bar);
      option.rect = bar->tabRect(i);
      option.text = bar->tabText(i);
      option.shape = bar->shape();
      option.documentMode = bar->documentMode();
      const QRect area = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
      places.push_back(Place(bar, bar->tabText(i), area, Qt::AlignCenter));
    }
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    // The style sizes the caption's box itself (in its own weight): that box must show whole.
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.textAlignment = group->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, group);
    places.push_back(
        {group, group->title(), group->rect(), Qt::AlignLeft | Qt::AlignTop, label.size()});
    places.back().area = label;
  } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
    // The number is drawn by the box's line edit, two pixels in from its sides as a line edit
    // draws its text; every number of the range must fit, the widest included.
    QLineEdit* edit = spin->findChild<QLineEdit*>();
    const QRect area =
        edit->contentsRect().marginsRemoved(edit->textMargins()).adjusted(2, 0, -2, 0);
    for (const int value : {spin->minimum(), spin->maximum(), spin->value()}) {
      const QString text = spin->prefix() + spin->locale().toString(value) + spin->suffix();
      TextPlace place = Place(edit, text, area, spin->alignment() | Qt::AlignVCenter);
      place.size.rwidth() += 1;  // the text cursor after the last digit
      places.push_back(place);
    }
  }
  return places;
}

// The mob list's column headings, each at its column's width.
std::vector<TextPlace> HeadingPlaces(QHeaderView* header) {
  std::vector<TextPlace> places;
  const QAbstractItemModel* model = header->model();
  for (int i = 0; i < header->count(); ++i) {
    QStyleOptionHeader option;
    option.initFrom(header);
    option.rect = QRect(0, 0, header->sectionSize(i), header->height());
    option.section = i;
    option.orientation = Qt::Horizontal;
    option.text = model->headerData(i, Qt::Horizontal).toString();
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() == i) {
      option.sortIndicator = header->sortIndicatorOrder() == Qt::AscendingOrder
                                 ? QStyleOptionHeader::SortDown
                                 : QStyleOptionHeader::SortUp;
    }
    const QRect area = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
    places.push_back(Place(header, option.text, area, Qt::AlignCenter));
  }
  return places;
}

// What is wrong with a text's place, or nothing: the text is wider or taller than its area, a
// parent cuts it off, or a control stacked above it covers it.
QString Fault(const TextPlace& p, bool within_parents = true) {
  const QString size =
      QString::number(p.size.width()) + QStringLiteral("x") + QString::number(p.size.height());
  if (p.size.width() > p.area.width() || p.size.height() > p.area.height()) {
    return QStringLiteral("needs ") + size + QStringLiteral(", has ") +
           QString::number(p.area.width()) + QStringLiteral("x") + QString::number(p.area.height());
  }
  if (!within_parents) return {};
  const QRect drawn = QStyle::alignedRect(Qt::LeftToRight, p.align, p.size, p.area);
  if (!p.widget->rect().contains(drawn)) return QStringLiteral("cut off by its own edge");
  // Its own children are drawn over it; then, at each level, the later siblings.
  for (QWidget* child : p.widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isVisible() && child->geometry().intersects(drawn))
      return QStringLiteral("covered by its ") + child->objectName() +
             QString::fromLatin1(child->metaObject()->className());
  }
  for (QWidget* w = p.widget; !w->isWindow(); w = w->parentWidget()) {
    QWidget* parent = w->parentWidget();
    const QRect here(w->mapTo(parent, drawn.topLeft()), drawn.size());
    if (!parent->rect().contains(here))
      return QStringLiteral("cut off by ") + parent->objectName() +
             QString::fromLatin1(parent->metaObject()->className());
    const QObjectList& stack = parent->children();
    for (qsizetype i = stack.indexOf(w) + 1; i < stack.size(); ++i) {
      auto* above = qobject_cast<QWidget*>(stack[i]);
      if (above && above->isVisible() && !above->isWindow() && above->geometry().intersects(here))
        return QStringLiteral("covered by ") + above->objectName() +
               QString::fromLatin1(above->metaObject()->className());
    }
  }
  return {};
}

QString Describe(const TextPlace& p, const QString& fault) {
  return p.widget->window()->objectName() + QStringLiteral(" ") + p.widget->objectName() +
         QStringLiteral(" \"") + p.text + QStringLiteral("\": ") + fault;
}

// The faults of every visible widget of a window.
void CollectFaults(QWidget* window, QStringList& faults, int& checked) {
  QApplication::processEvents();
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (!widget->isVisible()) continue;
    for (const TextPlace& place : TextPlaces(widget)) {
      ++checked;
      const QString fault = Fault(place);
      if (!fault.isEmpty()) faults << Describe(place, fault);
    }
  }
}

// The sample's shape: one map, so the mob window has rows and a title.
class TextsFit : public SearchTest {
 protected:
  void SetUp() override {
    // The language before the windows, as the start-up installs it.
    if (qgetenv("TARNWICK_TEST_LANGUAGE") == "en") m_language.emplace(platform::Language::kEnglish);
    WriteTables({"prt=Prontera"}, {MobLine("Aa")}, {"Aa\tApple"});
    WriteLines("dat/prt.txt", {"Aa"});
    MakeWindows();
    form1->Timer1->stop();
  }

  std::optional<platform::Translations> m_language;
};

TEST_F(TextsFit, EveryCaptionLabelTabAndNumberShowsWhole) {
  QStringList faults;
  int checked = 0;
  form1->show();
  CollectFaults(form1.get(), faults, checked);
  // Each page of the map search in turn: only the page shown is laid out and drawn.
  form2->show();
  for (int page = 0; page < form2->PageControl1->count(); ++page) {
    form2->PageControl1->setCurrentIndex(page);
    CollectFaults(form2.get(), faults, checked);
  }
  form2->PageControl1->setCurrentIndex(0);
  form4->show();
  CollectFaults(form4.get(), faults, checked);
  EXPECT_TRUE(faults.isEmpty()) << "at scale " << form1->devicePixelRatioF() << ":\n"
                                << faults.join(QStringLiteral("\n")).toStdString();
  // The walk reached them all: the map window's three buttons; on the map search's first page
  // two tabs, ten boxes (caption and mark), three numbers of each limit, 検索 and the count; on
  // its second page the tabs, 23 choices in three groups, 検索 and the count; in the mob search
  // its group, three boxes, 検索 and the count.
  EXPECT_EQ(3 + (2 + 2 * 10 + 6 + 2) + (2 + 2 * 23 + 3 + 2) + (1 + 2 * 3 + 2), checked);
}

TEST_F(TextsFit, EveryColumnHeadingOfEveryLayoutShowsWhole) {
  form1->show();
  form3->show();
  QStringList faults;
  for (QAction* layout : {form3->EasyList, form3->NormalList, form3->DetailList}) {
    SCOPED_TRACE(layout->text().toStdString());
    if (!layout->isChecked()) layout->trigger();
    ASSERT_TRUE(layout->isChecked());
    QApplication::processEvents();
    QHeaderView* header = form3->ListView1->header();
    ASSERT_GE(header->count(), 6);
    for (const TextPlace& place : HeadingPlaces(header)) {
      // Columns to the right scroll into view: only the column's own width counts.
      const QString fault = Fault(place, false);
      if (!fault.isEmpty()) faults << Describe(place, fault);
    }
  }
  EXPECT_TRUE(faults.isEmpty()) << "at scale " << form1->devicePixelRatioF() << ":\n"
                                << faults.join(QStringLiteral("\n")).toStdString();
}

// What a caption changes on a picture of its button: the bounds of its ink in device pixels
// (faint edges of the glyphs aside) and the sum of its changes, its ink's mass.
struct Ink {
  QRect bounds;
  double mass = 0;
};
Ink InkOf(const QImage& with, const QImage& without) {
  Ink ink;
  for (int y = 0; y < with.height(); ++y) {
    for (int x = 0; x < with.width(); ++x) {
      const QColor a = with.pixelColor(x, y), b = without.pixelColor(x, y);
      const int change = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                   std::abs(a.blue() - b.blue())});
      ink.mass += change;
      if (change > 24) ink.bounds |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

// The selection bar's ﾏｯﾌﾟ and Mob, 27 x 22 px with the 11 px font, in the style the program has
// on Linux (Fusion) and in one with margins as wide as the Windows styles' (Windows). Each
// caption's ink lies inside the style's caption area, none of it on the frame; it is narrowed at
// most to that area's width, which keeps it readable; and none of it is cut off: its ink is that
// of the caption drawn alone, unclipped, narrowed as much (a caption cut at the area's edges, as
// the styles cut it, differs by 40 % and more of its ink).
TEST_F(TextsFit, SelectionBarCaptionsShowWholeInEveryStyle) {
  form1->show();
  for (const char* name : {"Fusion", "Windows"}) {
    QStyle* style = QStyleFactory::create(QString::fromLatin1(name));
    ASSERT_NE(nullptr, style);
    style->setParent(form1.get());  // outlives the buttons, which end before it
    for (QPushButton* button : {form1->Button2, form1->Button3}) {
      SCOPED_TRACE(std::string(name) + " " + button->text().toStdString());
      button->setStyle(style);
      QApplication::processEvents();
      const QString caption = button->text();
      const QImage with = button->grab().toImage();
      button->setText(QString());
      const QImage without = button->grab().toImage();
      button->setText(caption);
      ASSERT_EQ(with.size(), without.size());
      const Ink ink = InkOf(with, without);
      ASSERT_FALSE(ink.bounds.isEmpty()) << "no caption drawn";
      const qreal scale = with.devicePixelRatio();
      const QRectF drawn(ink.bounds.x() / scale, ink.bounds.y() / scale, ink.bounds.width() / scale,
                         ink.bounds.height() / scale);

      QStyleOptionButton option;
      option.initFrom(button);
      option.text = caption;
      if (button->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
      const QRect area = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
      EXPECT_TRUE(QRectF(area).contains(drawn))
          << "ink at " << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x"
          << drawn.height() << ", the caption area " << area.x() << "," << area.y() << " "
          << area.width() << "x" << area.height();
      const qreal narrowed =
          std::min(1.0, area.width() / QFontMetricsF(button->font()).horizontalAdvance(caption));
      EXPECT_GE(narrowed, 0.85) << "too narrow to read";

      // The caption alone on the face's colour, with room around it.
      QImage plain((button->size() * 3) * scale, QImage::Format_ARGB32);
      plain.setDevicePixelRatio(scale);
      plain.fill(button->palette().color(QPalette::Button));
      QImage alone = plain;
      {
        QPainter painter(&alone);
        painter.setFont(button->font());
        painter.setPen(button->palette().color(QPalette::ButtonText));
        const qreal centre = button->width() * 1.5;
        painter.translate(centre, 0);
        painter.scale(narrowed, 1);
        painter.translate(-centre, 0);
        painter.drawText(QRectF(0, 0, button->width() * 3, button->height() * 3), Qt::AlignCenter,
                         caption);
      }
      const Ink whole = InkOf(alone, plain);
      // The two inks laid over each other by their bounds' centres: what differs between them.
      const QPoint shift = whole.bounds.center() - ink.bounds.center();
      double differs = 0;
      const QRect over = ink.bounds.united(whole.bounds.translated(-shift)).adjusted(-2, -2, 2, 2);
      for (int y = over.top(); y <= over.bottom(); ++y) {
        for (int x = over.left(); x <= over.right(); ++x) {
          const auto change = [](const QImage& a, const QImage& b, int px, int py) {
            if (!a.rect().contains(px, py)) return 0;
            const QColor c = a.pixelColor(px, py), d = b.pixelColor(px, py);
            return std::max({std::abs(c.red() - d.red()), std::abs(c.green() - d.green()),
                             std::abs(c.blue() - d.blue())});
          };
          differs += std::abs(change(with, without, x, y) -
                              change(alone, plain, x + shift.x(), y + shift.y()));
        }
      }
      // At a fractional scale the glyphs fall on other sub-pixels than the reference's.
      if (scale == std::floor(scale)) {
        EXPECT_LT(differs, 0.2 * whole.mass)
            << "not the caption drawn whole: " << differs / whole.mass << " of its ink differs";
      }
    }
  }
}

}  // namespace
