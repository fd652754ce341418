/*
 * Exercises the TCButton widget inside a running Qt application: clicks, the hot look, painting,
 * needless repaints, the default role, focus marking and captions on scaled screens. Pointer
 * events are mostly built by hand and delivered synchronously, so their effect can be checked on
 * the next line. Whatever depends on timers, exposure, window activation or queued paints is
 * polled while the event loop keeps running. Looks are checked by grabbing the widget into an
 * image and comparing pixels with the button's own or its palette's colours. The shared fixture
 * builds its window hidden, so tests that need real focus, cursor positions or paint events must
 * show it first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "controls/TCButton.h"

namespace {

// The condition is tested before the clock, so one that already holds returns true without
// processing any event. The short sleep keeps the polling from spinning, and the wait can overrun
// `ms` slightly because time is only looked at between rounds.
bool WaitFor(const std::function<bool()>& done, int ms = 1000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

// The condition is never true, so this runs the event loop for the whole time and drops the false
// result. It serves checks that something did not happen, and lets pending paints and timers
// settle.
void Pump(int ms) {
  WaitFor([] { return false; }, ms);
}

// `button` is the one that caused the event, `buttons` those held after it: a left press passes
// left for both, its release left and none, a plain move none and none.
void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons,
                    Qt::NoModifier);
  // sendEvent delivers before returning and does not take ownership, so an event on the stack is
  // fine.
  QApplication::sendEvent(w, &event);
}

void Click(QWidget* w, QPoint pos) {
  SendMouse(w, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
  SendMouse(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

// Only the event is sent; the real cursor stays where it is. A test that lets the hover timer run
// must therefore place the cursor with QCursor::setPos as well.
void MoveOver(QWidget* w, QPoint pos) {
  SendMouse(w, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
}

void Enter(QWidget* w, QPoint pos) {
  QEnterEvent event{QPointF(pos), QPointF(pos), QPointF(w->mapToGlobal(pos))};
  QApplication::sendEvent(w, &event);
}

void Leave(QWidget* w) {
  QEvent event(QEvent::Leave);
  QApplication::sendEvent(w, &event);
}

// Counts paint events by watching the widget as an event filter. Returning false passes each event
// on, so the widget still paints normally.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Swallows every mouse, enter, leave and hover event of the program while it lives.
class PointerEventSink : public QObject {
 public:
  PointerEventSink() { qApp->installEventFilter(this); }
  ~PointerEventSink() override { qApp->removeEventFilter(this); }

 protected:
  // Returning true from a filter on the application object stops the event before its receiver
  // sees it. Timer events fall to the default case and still arrive, which the hover timer test
  // relies on.
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Enter:
      case QEvent::Leave:
      case QEvent::MouseMove:
      case QEvent::HoverEnter:
      case QEvent::HoverLeave:
      case QEvent::HoverMove:
        return true;
      default:
        return false;
    }
  }
};

// Reads the Active colour group whatever state the widget is in, so the expected colour is the
// same for a disabled button or an inactive window.
QRgb Role(const QWidget* w, QPalette::ColorRole role) {
  return w->palette().color(QPalette::Active, role).rgb();
}

// Rows of the image holding any pixel other than `background`, counted as separate bands.
int InkBands(const QImage& image, QRgb background) {
  int bands = 0;
  bool in_band = false;
  for (int y = 0; y < image.height(); ++y) {
    bool ink = false;
    for (int x = 0; x < image.width() && !ink; ++x)
      ink = image.pixel(x, y) != background;
    // A band is counted only on the step from a blank row to an inked one: rows blank, ink, ink,
    // blank, ink give 2. Text lines must have a blank row between them to count separately.
    if (ink && !in_band) ++bands;
    in_band = ink;
  }
  return bands;
}

// A window with one caption button at (10, 10), 75 x 22, flat style, as in the search dialogs.
class TCButtonTest : public testing::Test {
 protected:
  TCButtonTest() {
    window.resize(240, 120);
    button = new TCButton(&window);
    button->setObjectName(QStringLiteral("Button1"));
    button->setGeometry(10, 10, 75, 22);
    button->SetButtonStyle(TButtonStyle::bsIELike);
    button->SetColor(QColor(0x30, 0x60, 0x90));  // unlike every palette colour
    button->setText(QString::fromUtf8("検索"));
  }

  // The window handle is used only after show() has created it. The extra 50 ms let the first
  // paints pass before a test starts counting or comparing.
  void Show() {
    window.show();
    ASSERT_TRUE(WaitFor([&] { return window.windowHandle()->isExposed(); }));
    Pump(50);
  }

  QWidget window;
  // Owned by `window` as its parent, so it is never deleted here.
  TCButton* button;
};

}  // namespace

TEST_F(TCButtonTest, ClickAndSpaceEmitClicked) {
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  Click(button, {20, 10});
  EXPECT_EQ(1, clicks);
  // The keys go straight to the button, so neither focus nor a visible window is needed. Press and
  // release together make one click, raising the count from 1 to 2.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QApplication::sendEvent(button, &press);
  QApplication::sendEvent(button, &release);
  EXPECT_EQ(2, clicks);
}

TEST_F(TCButtonTest, DoubleClickGivesTwoClicks) {
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  Click(button, {20, 10});
  // Qt sends the second press of a double click as MouseButtonDblClick, so the full sequence is
  // press, release, double click, release. Each of the two releases must yield a click.
  SendMouse(button, QEvent::MouseButtonDblClick, {20, 10}, Qt::LeftButton, Qt::LeftButton);
  SendMouse(button, QEvent::MouseButtonRelease, {20, 10}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(2, clicks);
}

TEST_F(TCButtonTest, FlatFrameShowsOnlyWhileHot) {
  Show();
  const QRgb background = button->Color().rgb();
  QImage image = button->grab().toImage();
  for (const QPoint corner : {QPoint(0, 0), QPoint(74, 0), QPoint(0, 21), QPoint(74, 21)})
    EXPECT_EQ(background, image.pixel(corner)) << corner.x() << "," << corner.y();

  // No event loop runs between this event and the grab, so the hover timer cannot end the hot
  // state even if the real cursor is elsewhere.
  Enter(button, {5, 5});
  ASSERT_TRUE(button->Hot());
  // Unset edge colours follow the palette: Light for the highlight, Dark for the shadow.
  image = button->grab().toImage();
  EXPECT_EQ(Role(button, QPalette::Light), image.pixel(0, 0));
  EXPECT_EQ(Role(button, QPalette::Light), image.pixel(0, 10));
  // The corners (74, 0) and (0, 21) each belong to a highlight line and a shadow line; the shadow
  // must win both.
  EXPECT_EQ(Role(button, QPalette::Dark), image.pixel(74, 0));
  EXPECT_EQ(Role(button, QPalette::Dark), image.pixel(0, 21));
  EXPECT_EQ(background, image.pixel(1, 1));
}

TEST_F(TCButtonTest, DisabledPaintsFaceAndEmbossedCaption) {
  // Red should vanish completely once the button is disabled, so any red pixel found below means
  // the normal background was still used.
  button->SetColor(Qt::red);
  button->setEnabled(false);
  const QImage image = button->grab().toImage();
  EXPECT_EQ(Role(button, QPalette::Button), image.pixel(1, 1));
  // Glyph edges are smoothed, so the two copies show as pixels lighter than the face (the
  // highlight copy) and darker ones, none darker than the shadow colour (the font's would be).
  const int face = qGray(Role(button, QPalette::Button));
  // Both start at the opposite extreme, so the first pixel scanned replaces them.
  int lightest = 0;
  int darkest = 255;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      EXPECT_NE(QColor(Qt::red).rgb(), image.pixel(x, y));
      lightest = std::max(lightest, qGray(image.pixel(x, y)));
      darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
  }
  EXPECT_GT(lightest, face);
  EXPECT_LT(darkest, face);
  EXPECT_GE(darkest, qGray(Role(button, QPalette::Dark)));
}

TEST_F(TCButtonTest, CaptionLinesOnlyWhileTheTextIsEmpty) {
  button->resize(75, 60);
  // Without a frame, the caption is the only ink; frame lines would join or add bands and spoil
  // the count.
  button->SetButtonStyle(TButtonStyle::bsNone);
  button->SetCaptionLines({QStringLiteral("AB"), QStringLiteral("CD")});
  const QRgb background = button->Color().rgb();
  EXPECT_EQ(1, InkBands(button->grab().toImage(), background));  // the text wins
  button->setText(QString());
  EXPECT_EQ(2, InkBands(button->grab().toImage(), background));
}

TEST_F(TCButtonTest, OnlyChangedValuesRepaint) {
  button->SetCaptionLines({QStringLiteral("a"), QStringLiteral("b")});
  Show();
  PaintCounter counter(button);
  struct Setter {
    const char* what;
    std::function<void()> same;
    std::function<void()> changed;
  };
  // `same` writes the value already in force and must cause no paint; `changed` writes a new one
  // and must. For the caption, one string "a\r\nb" has to count as equal to the two lines "a" and
  // "b" set above. For the edge colours, the palette colour already showing is set explicitly.
  const Setter setters[] = {
      {"CaptionLines", [&] { button->SetCaptionLines({QStringLiteral("a\r\nb")}); },
       [&] {
         button->SetCaptionLines({QStringLiteral("a"), QStringLiteral("c")});
       }},
      {"Color", [&] { button->SetColor(QColor(0x30, 0x60, 0x90)); },
       [&] { button->SetColor(Qt::yellow); }},
      {"CapAlignH", [&] { button->SetCapAlignH(TNHAlignment::haCenter); },
       [&] { button->SetCapAlignH(TNHAlignment::haLeft); }},
      {"CapAlignV", [&] { button->SetCapAlignV(TNVAlignment::vaCenter); },
       [&] { button->SetCapAlignV(TNVAlignment::vaTop); }},
      {"ButtonStyle", [&] { button->SetButtonStyle(TButtonStyle::bsIELike); },
       [&] { button->SetButtonStyle(TButtonStyle::bsStd); }},
      {"CapFixed", [&] { button->SetCapFixed(true); }, [&] { button->SetCapFixed(false); }},
      {"Focusline", [&] { button->SetFocusline(true); }, [&] { button->SetFocusline(false); }},
      {"CapOffsetH", [&] { button->SetCapOffsetH(0); }, [&] { button->SetCapOffsetH(2); }},
      {"CapOffsetV", [&] { button->SetCapOffsetV(0); }, [&] { button->SetCapOffsetV(-1); }},
      {"FrameColor", [&] { button->SetFrameColor(button->FrameColor()); },
       [&] { button->SetFrameColor(Qt::green); }},
      {"EdgeHighlight", [&] { button->SetEdgeHighlight(Role(button, QPalette::Light)); },
       [&] { button->SetEdgeHighlight(Qt::green); }},
      {"EdgeShadow", [&] { button->SetEdgeShadow(Role(button, QPalette::Dark)); },
       [&] { button->SetEdgeShadow(Qt::green); }},
  };
  // Values are not restored between rounds, so every later setter runs with the earlier changes in
  // place, such as the bsStd style. A new entry's `same` value must match the state at that point.
  for (const Setter& s : setters) {
    SCOPED_TRACE(s.what);
    counter.paints = 0;
    s.same();
    // A missing repaint can only be shown by giving a queued one time to arrive.
    Pump(60);
    EXPECT_EQ(0, counter.paints);
    s.changed();
    EXPECT_TRUE(WaitFor([&] { return counter.paints > 0; }));
    // The wait above ends at the first paint; this drains any further ones so they are not charged
    // to the repeated call below.
    Pump(30);
    counter.paints = 0;
    s.changed();  // the new value again
    Pump(60);
    EXPECT_EQ(0, counter.paints);
  }
}

TEST_F(TCButtonTest, EnterAndLeaveFireOncePerEntry) {
  Show();
  // The hover timer looks at the real cursor, so it must lie over the button or the hot state
  // would end during the later pump.
  QCursor::setPos(button->mapToGlobal(QPoint(20, 10)));
  Pump(50);
  int enters = 0;
  int leaves = 0;
  QObject::connect(button, &TCButton::MouseEnter, [&] { ++enters; });
  QObject::connect(button, &TCButton::MouseLeave, [&] { ++leaves; });
  if (button->Hot()) Leave(button);  // the cursor's arrival may already have been reported
  // Drops the leave just forced. `enters` needs no reset, as it was connected after the pump and
  // no entry has been sent since.
  leaves = 0;

  MoveOver(button, {20, 10});  // the button's own check
  Enter(button, {20, 10});     // and Qt's notification of the same entry
  MoveOver(button, {21, 10});
  EXPECT_EQ(1, enters);
  EXPECT_TRUE(button->Hot());

  Leave(button);
  // The button is no longer hot, so a second leave must emit nothing.
  Leave(button);
  EXPECT_EQ(1, leaves);
  EXPECT_FALSE(button->Hot());

  Enter(button, {20, 10});
  MoveOver(button, {20, 10});
  EXPECT_EQ(2, enters);
  Pump(250);  // the hover timer finds the cursor still over the button
  EXPECT_TRUE(button->Hot());
  EXPECT_EQ(1, leaves);
}

TEST_F(TCButtonTest, HotLookLeavesSoonAfterTheCursorIsGone) {
  Show();
  QCursor::setPos(button->mapToGlobal(QPoint(20, 10)));
  Pump(50);
  MoveOver(button, {20, 10});
  ASSERT_TRUE(button->Hot());
  int leaves = 0;
  QObject::connect(button, &TCButton::MouseLeave, [&] { ++leaves; });

  // The cursor goes off to another program's window: none of its events reach this program, only
  // the button's timer can tell.
  {
    PointerEventSink sink;
    // (200, 100) is still inside the window but outside the button. The 30 ms pump makes the
    // resulting leave and move events arrive while the sink is there to swallow them.
    QCursor::setPos(window.mapToGlobal(QPoint(200, 100)));
    Pump(30);
  }
  // Proves that no leave slipped through, so the change awaited next must come from the timer.
  ASSERT_TRUE(button->Hot());
  EXPECT_TRUE(WaitFor([&] { return !button->Hot(); }, 1000));
  EXPECT_EQ(1, leaves);
  EXPECT_EQ(button->Color().rgb(), button->grab().toImage().pixel(0, 0));
}

TEST_F(TCButtonTest, DefaultRoleFollowsTheFocus) {
  button->setDefault(true);
  button->SetButtonStyle(TButtonStyle::bsStd);
  auto* other = new TCButton(&window);
  other->setGeometry(10, 40, 75, 22);
  other->SetButtonStyle(TButtonStyle::bsIELike);
  auto* edit = new QLineEdit(&window);
  edit->setGeometry(10, 70, 100, 22);
  Show();
  // Widgets gain real focus only in the active window, so activation has to finish before setFocus
  // is checked.
  window.activateWindow();
  ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &window; }));
  PaintCounter default_paints(button);

  edit->setFocus();
  ASSERT_TRUE(WaitFor([&] { return edit->hasFocus(); }));
  EXPECT_TRUE(button->ActiveDefault());
  EXPECT_FALSE(other->ActiveDefault());
  // As the active default, the classic button has its outer outline in the frame colour; once the
  // role moves to the other button, the same corner shows the raised highlight edge instead.
  EXPECT_EQ(button->FrameColor().rgb(), button->grab().toImage().pixel(0, 0));

  Pump(100);  // let paints already queued pass
  default_paints.paints = 0;
  other->setFocus();
  ASSERT_TRUE(WaitFor([&] { return other->hasFocus(); }));
  EXPECT_FALSE(button->ActiveDefault());
  EXPECT_TRUE(other->ActiveDefault());
  // Waits for a paint the button asked for itself. It must come before the next grab, which paints
  // the widget too and would be counted.
  EXPECT_TRUE(WaitFor([&] { return default_paints.paints > 0; }));
  EXPECT_EQ(Role(button, QPalette::Light), button->grab().toImage().pixel(0, 0));

  // The focused flat button shows its dots at (2, 2), unless its focus line is off.
  const QRgb dot = other->Color().rgb() ^ (Role(other, QPalette::Button) & 0x00FFFFFF);
  EXPECT_EQ(dot, other->grab().toImage().pixel(2, 2));
  other->SetFocusline(false);
  EXPECT_EQ(other->Color().rgb(), other->grab().toImage().pixel(2, 2));

  edit->setFocus();
  ASSERT_TRUE(WaitFor([&] { return edit->hasFocus(); }));
  EXPECT_TRUE(button->ActiveDefault());
  EXPECT_FALSE(other->ActiveDefault());
}

TEST_F(TCButtonTest, FocusReachedByTabIsMarkedEvenWithTheFocusLineOff) {
  // The map window's button: flat, no focus line, so nothing else shows where the focus is.
  button->SetFocusline(false);
  auto* edit = new QLineEdit(&window);
  edit->setGeometry(10, 70, 100, 22);
  QWidget::setTabOrder(edit, button);
  Show();
  window.activateWindow();
  ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &window; }));
  // A focus dot is the background XORed with the face colour; masking off the face's alpha keeps
  // the result opaque. With background 306090 and a face of F0F0F0, the dot would be C09060. Pixel
  // (2, 2) is the corner of the focus rectangle, and its even x + y makes it a dot.
  const QRgb dot = button->Color().rgb() ^ (Role(button, QPalette::Button) & 0x00FFFFFF);

  edit->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(WaitFor([&] { return edit->hasFocus(); }));
  // Sends a real Tab key press, so focus arrives with the keyboard's reason; calling setFocus
  // directly would not test that path.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(button->hasFocus());
  EXPECT_EQ(dot, button->grab().toImage().pixel(2, 2));

  // Focused by a click, it keeps its plain look.
  QTest::mouseClick(edit, Qt::LeftButton);
  // The click on the edit first takes the focus away, so this one gives it anew with a mouse
  // reason. A hot frame would not disturb the check, as it covers only the outermost pixels and
  // not (2, 2).
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(button->hasFocus());
  EXPECT_EQ(button->Color().rgb(), button->grab().toImage().pixel(2, 2));
}

// Run with QT_SCALE_FACTOR set (1.25, 1.5, 2); skipped at 1.
TEST(ScaledCaptionButton, CaptionIsDrawnWithTheScreensOwnPixels) {
  QWidget window;
  window.resize(120, 60);
  auto* button = new TCButton(&window);
  button->setGeometry(10, 10, 75, 22);
  button->SetButtonStyle(TButtonStyle::bsIELike);
  button->SetFocusline(false);
  button->setText(QString::fromUtf8("検索"));
  window.show();
  ASSERT_TRUE(WaitFor([&] { return window.windowHandle()->isExposed(); }));
  const qreal scale = button->devicePixelRatioF();
  if (scale == 1.0) GTEST_SKIP() << "needs a scaled screen (QT_SCALE_FACTOR)";

  // Both images use the same 32-bit format, so pixels can be compared directly.
  const QImage shot = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(QSize(DeviceEdge(75, scale), DeviceEdge(22, scale)), shot.size());

  // The same caption drawn straight at the device resolution: background and glyphs only,
  // since a flat button without the mouse over it has no frame.
  QImage expected(shot.size(), QImage::Format_RGB32);
  // Lets the painter below work in button coordinates while drawing at device resolution.
  expected.setDevicePixelRatio(scale);
  expected.fill(button->Color());
  {
    QPainter painter(&expected);
    painter.setFont(button->font());
    painter.setPen(QColor(Role(button, QPalette::ButtonText)));
    // The metrics are taken for the scaled image, so the line height matches what is drawn there.
    // A height of 16, for example, puts the top at (22 - 16) / 2 = 3.
    const int line_height = QFontMetrics(button->font(), &expected).height();
    painter.drawText(QRect(0, (22 - line_height) / 2, 75, line_height),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextDontClip |
                         Qt::TextSingleLine,
                     button->text());
  }
  int differing = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x)
      differing += shot.pixel(x, y) != expected.pixel(x, y);
  }
  // No tolerance is allowed: position, font, flags and smoothing must all agree.
  EXPECT_EQ(0, differing);

  // Drawn at 1x and blown up, every device pixel would repeat its neighbours within a button
  // pixel; the glyphs' edges show finer steps.
  bool finer = false;
  // Compares each device pixel with the first one of its button pixel. At 2x, button pixel (3, 4)
  // covers device columns 6 and 7 and rows 8 and 9, and a single difference within such a block is
  // enough.
  for (int y = 0; y < 22 && !finer; ++y) {
    for (int x = 0; x < 75 && !finer; ++x) {
      const QRgb first = shot.pixel(DeviceEdge(x, scale), DeviceEdge(y, scale));
      for (int dy = DeviceEdge(y, scale); dy < DeviceEdge(y + 1, scale); ++dy) {
        for (int dx = DeviceEdge(x, scale); dx < DeviceEdge(x + 1, scale); ++dx)
          finer = finer || shot.pixel(dx, dy) != first;
      }
    }
  }
  EXPECT_TRUE(finer);
}
