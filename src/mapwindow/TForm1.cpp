#include "mapwindow/TForm1.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSizeGrip>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include "controls/FitCaptionButton.h"
#include "controls/TCButton.h"
#include "data/DataFiles.h"
#include "data/Failure.h"
#include "data/Texts.h"
#include "geometry/PictureFit.h"
#include "geometry/Placement.h"
#include "links/MobWindowLink.h"
#include "links/SearchDialogLink.h"
#include "mapwindow/MapImage.h"
#include "mapwindow/MatchesLiblary.h"
#include "platform/ContextMenuKey.h"
#include "platform/Cp932.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/Language.h"
#include "platform/MapPicture.h"
#include "platform/ScreenReader.h"
#include "platform/WindowFrame.h"
#include "settings/SettingsFile.h"
#include "system/FileAccess.h"

TForm1* Form1 = nullptr;

namespace {
constexpr int kStatusBarHeight = 26;
constexpr int kLaidOutWidth = 344;
constexpr int kLaidOutHeight = 417;

// Sizeable: a caption with system menu and minimise (no maximise); otherwise no caption and no
// frame. Qt drops the frameless hint while any caption button is asked for, so the two sets are
// built apart.
Qt::WindowFlags WindowFlagsFor(bool stay_on_top, bool sizeable) {
  Qt::WindowFlags flags = Qt::Window;
  if (sizeable) {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
  } else {
    flags |= Qt::FramelessWindowHint;
  }
  flags.setFlag(Qt::WindowStaysOnTopHint, stay_on_top);
  return flags;
}
QString NoPictureText() { return platform::FromCp932(Say(Text::kNoMapPicture)); }
}  // namespace

TForm1::TForm1(const platform::Services& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
  Form1 = this;
  // Moves by the user or the window manager are kept on the work area.
  m_place = new platform::WindowFrame(this, m_services.can_place_windows, [this](Point proposed) {
    const QSize size = m_place->WantedOuterSize();
    return KeepOnScreen(proposed, size.width(), size.height(), platform::Screens());
  });
  BuildControls();
  BuildMenus();
  FormCreate();
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::BuildControls() {
  setObjectName(QStringLiteral("Form1"));
  platform::ReadTopLevelWidgetsAsWindows();
  setWindowTitle(QStringLiteral("Tarnwick"));
  setWindowFlags(WindowFlagsFor(true, true));
  setFont(platform::UiFont(12));
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
  setMinimumSize(100, 100);
  setAttribute(Qt::WA_DeleteOnClose, false);
  // The program floats beside a game that has the focus: the selector's hint shows all the same.
  setAttribute(Qt::WA_AlwaysShowToolTips);

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setLineWidth(1);
  QFont bold = font();
  bold.setBold(true);
  panel->setFont(bold);
  Panel1 = panel;
  Image1 = new MapImage(Panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->installEventFilter(this);
  Image1->setAccessibleName(tr("マップ画像"));
  // Reached with Tab, so the Menu key and Shift+F10 open the window's menu from the keyboard,
  // also while the selection bar is hidden; a click still only drags.
  Image1->setFocusPolicy(Qt::TabFocus);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setFixedHeight(kStatusBarHeight);
  StatusBar1->setSizeGripEnabled(true);
  // Three panels of 240 (no bevel), 58 and 40 px, without text, under the hosted controls.
  for (const int width : {240, 58, 40}) {
    auto* cell = new QLabel(StatusBar1);
    cell->setFixedWidth(width);
    cell->setFrameStyle(width == 240 ? QFrame::NoFrame : (QFrame::Panel | QFrame::Sunken));
    StatusBar1->addWidget(cell);
    platform::HideFromScreenReaders(cell);
  }
  // Only the mouse can use the size grip; a screen reader would find a blank part there.
  for (QWidget* grip : StatusBar1->findChildren<QSizeGrip*>())
    platform::HideFromScreenReaders(grip);

  ComboBox1 = new QComboBox(StatusBar1);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  // No completion: the name search reads the text as typed, and Qt's inline completion would put
  // the first display name that begins with it in its place ("prontera" -> "prontera Culvert F1").
  ComboBox1->setCompleter(nullptr);
  ComboBox1->setFont(platform::UiFont(13));
  const QString selector_name = tr("マップ選択");
  ComboBox1->setAccessibleName(selector_name);
  // On Linux a screen reader reads an editable combo box's text as its name and takes the name
  // from a label: one that is never shown gives the selector its name beside its text.
  auto* selector_label = new QLabel(StatusBar1);
  selector_label->setObjectName(QStringLiteral("ComboBox1Label"));
  selector_label->setAccessibleName(selector_name);
  selector_label->setBuddy(ComboBox1);
  selector_label->hide();
  ComboBox1->lineEdit()->setAccessibleName(selector_name);
  // The drop-down list has one unnamed column; without a header of its own it is read as "1".
  if (auto* entries = qobject_cast<QStandardItemModel*>(ComboBox1->model()))
    entries->setHorizontalHeaderItem(0, new QStandardItem);
  ComboBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  ComboBox1->lineEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
  // The combo box, not its line edit: it holds the focus and hands typed keys to the line edit
  // itself, past any filter there.
  ComboBox1->installEventFilter(this);

  Button1 = new TCButton(StatusBar1);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setText(tr("検索"));
  Button1->SetButtonStyle(TButtonStyle::bsIELike);
  Button1->SetFocusline(false);
  Button1->setFont(platform::UiFont(12));

  QFont small = platform::UiFont(11);
  // At 27 x 22 px the style's margins leave less room than the captions need: they are drawn
  // whole, narrowed where they must be.
  Button2 = new FitCaptionButton(tr("ﾏｯﾌﾟ"), StatusBar1);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setFont(small);
  Button2->setAccessibleName(tr("マップ検索"));
  Button3 = new FitCaptionButton(QStringLiteral("Mob"), StatusBar1);
  Button3->setObjectName(QStringLiteral("Button3"));
  Button3->setFont(small);
  Button3->setAccessibleName(tr("Mob検索"));
  // Enter presses a focused button, as Space does.
  for (QPushButton* button : {static_cast<QPushButton*>(Button1), Button2, Button3})
    button->setAutoDefault(true);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(700);
  Timer1->setSingleShot(true);

  // activated, not currentIndexChanged: setCurrentIndex must not load a map.
  connect(ComboBox1, &QComboBox::activated, this,
          [this] { platform::Guarded(m_services.boxes, [this] { ComboBox1Select(); }); });
  // Text typed so that it no longer names the selected entry leaves no entry selected.
  connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    const int index = ComboBox1->currentIndex();
    if (index < 0 || ComboBox1->itemText(index) == text) return;
    const int cursor = ComboBox1->lineEdit()->cursorPosition();
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(text);
    ComboBox1->lineEdit()->setCursorPosition(cursor);
  });
  connect(Button1, &QPushButton::clicked, this,
          [this] { platform::Guarded(m_services.boxes, [this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this,
          [this] { platform::Guarded(m_services.boxes, [this] { N9Click(); }); });
  connect(Button3, &QPushButton::clicked, this,
          [this] { platform::Guarded(m_services.boxes, [this] { Mob2Click(); }); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void TForm1::BuildMenus() {
  platform::OpenContextMenusOnShiftF10();
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  const auto add = [this](const char* name, const QString& caption, bool checkable, bool checked) {
    QAction* action = PopupMenu1->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(checkable);
    action->setChecked(checked);
    return action;
  };
  Mob1 = add("Mob1", tr("Mobデータ表示"), true, true);
  PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
  N3 = add("N3", tr("最前面表示"), true, false);
  N2 = add("N2", tr("アスペクト比を維持"), true, true);
  N6 = add("N6", tr("半透過で表示"), true, false);
  if (!m_services.can_place_windows) {
    // A Wayland compositor keeps no client's window above others and shows none translucent on
    // its asking: the two switches are greyed, keep the setting for other sessions and say why.
    N3->setEnabled(false);
    N3->setToolTip(tr("Waylandでは最前面に固定できません"));
    N6->setEnabled(false);
    N6->setToolTip(tr("Waylandでは半透過で表示できません"));
    PopupMenu1->setToolTipsVisible(true);
  }
  N7 = add("N7", tr("選択リスト表示"), true, true);
  PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N8"));
  N9 = add("N9", tr("マップ検索..."), false, false);
  Mob2 = add("Mob2", tr("Mob検索..."), false, false);
  PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N5"));
  Exit1 = add("Exit1", tr("終了"), false, false);
  // Last, so every item above keeps its place for those who reach it by counting keys. Named
  // in both languages while Japanese, so a reader of either finds it; each language by its own
  // name.
  PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N10"));
  Language1 = PopupMenu1->addMenu(tr("言語 (Language)"));
  Language1->setObjectName(QStringLiteral("Language1"));
  Language1->menuAction()->setObjectName(QStringLiteral("Language1"));
  auto* languages = new QActionGroup(this);
  const auto add_language = [this, languages](const char* name, const QString& caption,
                                              platform::Language language) {
    QAction* action = Language1->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    action->setChecked(platform::InterfaceLanguage() == language);
    languages->addAction(action);
    return action;
  };
  Japanese1 = add_language("Japanese1", QString::fromUtf8("日本語"), platform::Language::kJapanese);
  English1 = add_language("English1", QStringLiteral("English"), platform::Language::kEnglish);
  connect(languages, &QActionGroup::triggered, this, [this](QAction* chosen) {
    platform::Guarded(m_services.boxes, [this, chosen] { LanguageClick(chosen); });
  });

  const auto bind = [this](QAction* action, void (TForm1::*handler)()) {
    connect(action, &QAction::triggered, this, [this, handler] {
      platform::Guarded(m_services.boxes, [this, handler] { (this->*handler)(); });
    });
  };
  bind(Mob1, &TForm1::Mob1Click);
  bind(N3, &TForm1::N3Click);
  bind(N2, &TForm1::N2Click);
  bind(N6, &TForm1::N6Click);
  bind(N7, &TForm1::N7Click);
  bind(N9, &TForm1::N9Click);
  bind(Mob2, &TForm1::Mob2Click);
  bind(Exit1, &TForm1::Exit1Click);

  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  Paste1 = PopupMenu2->addAction(tr("貼り付け"));
  Paste1->setObjectName(QStringLiteral("Paste1"));
  Paste1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  Copy1 = PopupMenu2->addAction(tr("コピー"));
  Copy1->setObjectName(QStringLiteral("Copy1"));
  Copy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  bind(Paste1, &TForm1::Paste1Click);
  bind(Copy1, &TForm1::Copy1Click);
  // At the point asked for: the click's, or for the Menu key the text cursor's.
  for (QWidget* source :
       {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(ComboBox1->lineEdit())}) {
    connect(source, &QWidget::customContextMenuRequested, this,
            [this, source](const QPoint& pos) { PopupMenu2->popup(source->mapToGlobal(pos)); });
  }
}

// The creation step: the selection bar, the tables, then the settings of the last run.
void TForm1::FormCreate() {
  // The selector and the three buttons on the status bar, at their places.
  // A caption wider than 検索 (in another language) widens its button, which takes the room
  // from the selector; the other buttons stay where they are.
  const int caption_room = Button1->fontMetrics().horizontalAdvance(Button1->text()) + 8;
  const int taken = std::max(0, caption_room - 33);
  ComboBox1->setGeometry(2, 3, 200 - taken, 21);
  Button1->setGeometry(206 - taken, 3, 33 + taken, 21);
  Button2->setGeometry(244, 3, 27, 22);
  Button3->setGeometry(270, 3, 27, 22);
  for (QWidget* w : {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(Button1),
                     static_cast<QWidget*>(Button2), static_cast<QWidget*>(Button3)}) {
    w->raise();
  }
  // Laid-out geometry: 344 x 417 at (364, 133), outer bounds.
  m_place->ResizeOuter(kLaidOutWidth, kLaidOutHeight);
  m_place->MoveOuter(QPoint(364, 133));

  // Read once for the whole run, also after a table error: the mob window still places itself
  // by them, and the close writes into these bytes.
  m_settings_file = SettingsFile::Load(m_services.settings_path);
  m_options = ReadOptions(m_settings_file);

  // A table error ends the creation step here, with the laid-out window.
  bool tables_ok = false;
  // The maps' names as far as the tables were read: kept also when a later table file cannot
  // be read, so the selector lists the maps then as it does when that file is missing.
  std::vector<std::string> names;
  const auto fill_selector = [this, &names] {
    // All entries in one insertion: the selector lays itself out once, not once per entry.
    if (!names.empty()) ComboBox1->addItems(platform::FromCp932All(names));
    names.clear();
    // Qt selects entry 0 as soon as entries exist; the settings pick the entry below.
    ComboBox1->setCurrentIndex(-1);
  };
  platform::Guarded(m_services.boxes, [this, &tables_ok, &names, &fill_selector] {
    const LoadOutcome outcome =
        LoadTables(m_services.data_folder, m_tables, names, *m_services.files);
    fill_selector();
    if (!outcome.message.empty())
      platform::ShowMessage(m_services.boxes, outcome.message, outcome.looked_for);
    tables_ok = outcome.all_loaded;
  });
  if (!tables_ok) {
    fill_selector();
    return;
  }

  m_settings_read = true;
  ApplyOptions(m_options);

  // The version title, for the caption and the application.
  const QString title = QStringLiteral("Tarnwick Ver") + QStringLiteral(TARNWICK_VERSION);
  setWindowTitle(title);
  platform::SetApplicationTitle(title);

  StartTimer1();
}

void TForm1::ApplyOptions(const Options& options) {
  // Ordinary moves: the work-area rule applies. The place is judged again once the window has
  // its real size (KeepSavedPlace).
  m_saved_place = Point{options.left, options.top};
  PlaceAt(QPoint(options.left, m_place->Outer().top));
  PlaceAt(QPoint(m_place->Outer().left, options.top));

  // Judged with the laid-out size: the real one comes with the first picture.
  if (const std::optional<Point> origin =
          BackToOrigin(m_place->Outer(), {kLaidOutWidth, kLaidOutHeight}, platform::Screens()))
    PlaceAt(QPoint(origin->x, origin->y));

  // Selecting by program loads nothing: the first load comes with the mob window's show.
  int index = options.index;
  if (index > static_cast<int>(m_tables.map.Size()) - 1 || index < 0) index = 0;
  ComboBox1->setCurrentIndex(m_tables.map.Empty() ? -1 : index);

  // The saved width; one of 0 or below (a damaged file) or beyond the work area is made to fit.
  const Rect placed = m_place->Outer();
  const int height = placed.bottom - placed.top;
  const Size size = SavedSizeOnScreen({placed.left, placed.top}, {options.width, height},
                                      {Options{}.width, height}, platform::Screens());
  m_place->ResizeOuter(size.width, height);

  // The mob data window does not exist yet; only this window's style changes.
  N3->setChecked(options.stay_top);
  N3Click();

  N6->setChecked(options.alphablend);
  m_alpha = options.alpha_value;
  N6Click();

  // Paints the placeholder, since no picture is loaded yet.
  N7->setChecked(options.sellist_view);
  N7Click();
}

void TForm1::CollectOptions(Options& options) const {
  const platform::WindowFrame::SavedBounds saved = m_place->BoundsToSave();
  options.left = saved.place ? saved.place->x : m_options.left;
  options.top = saved.place ? saved.place->y : m_options.top;
  options.width = saved.size.width;
  // The map on the screen, also while the selector's text names none; with none ever shown the
  // stored index stays.
  const int shown = MapShown();
  options.index = shown >= 0 ? shown : m_options.index;
  options.stay_top = N3->isChecked();
  options.alphablend = N6->isChecked();
  options.alpha_value = m_alpha;
  options.sellist_view = N7->isChecked();
  options.language = m_options.language;
}

void TForm1::FormClose() {
  if (m_settings_read) {
    // What the windows show now; the mob window's keys keep their stored values without it.
    Options options;
    CollectOptions(options);
    if (m_mob_window) m_mob_window->collect_options(options);
    WriteOptions(options, m_settings_file);
    // A failed write is reported; the window still closes and the old file stays whole.
    platform::Guarded(m_services.boxes, [this] { m_settings_file.Save(m_services.settings_path); });
  }
  m_tables.Clear();
}

void TForm1::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
  emit Closed();
}

void TForm1::LoadSelectedMap() {
  // Text typed into the selector that names no map selects none: the map on the screen is
  // reloaded then, and before any map was shown (a table error at start-up) there is none.
  const int index = MapShown();
  if (index < 0) return;
  if (static_cast<std::size_t>(index) >= m_tables.map.Size()) ThrowListIndexError(index);
  const std::string key(MapKey(m_tables.map[static_cast<std::size_t>(index)]));
  const std::optional<std::filesystem::path> picture =
      FindDataFile(m_services.data_folder, "map", key + ".bmp");
  if (picture) {
    Image1->SetStretch(true);
    const QImage image = platform::ReadMapPicture(*picture);
    if (image.isNull()) throw Failure(Say(Text::kBadBitmap), os::PathToUtf8(*picture));
    Image1->SetBitmap(image);
    m_image_loaded = true;
  } else {
    Image1->SetStretch(false);
    DrawNoImage();
    m_image_loaded = false;
  }
  m_shown_map = index;
  // The drawn notice, for screen readers: the picture's description, and heard at once.
  Image1->setAccessibleDescription(m_image_loaded ? QString() : NoPictureText());
  if (m_mob_window) m_mob_window->fill_list(key);
  if (!m_image_loaded) platform::Announce(this, Image1->accessibleDescription());
}

int TForm1::SelectedMap() const { return ComboBox1->currentIndex(); }

int TForm1::MapShown() const {
  const int selected = ComboBox1->currentIndex();
  return selected >= 0 ? selected : m_shown_map;
}

void TForm1::ChooseMap(int index) {
  // setCurrentIndex raises no activated signal, so the selector's own handler stays out.
  ComboBox1->setCurrentIndex(index);
  LoadSelectedMap();
}

void TForm1::SetMobWindowItemChecked(bool checked) { Mob1->setChecked(checked); }

bool TForm1::StaysOnTop() const { return N3->isChecked(); }

bool TForm1::ShowSelectorHint(const QWidget* widget, const QPoint& global_pos) {
  if (widget != ComboBox1 && !ComboBox1->isAncestorOf(widget)) return false;
  const QString text = ComboBox1->currentText();
  if (text.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(global_pos, text, ComboBox1);
  return true;
}

void TForm1::FitToAspect() {
  if (!m_image_loaded) {
    DrawNoImage();
    return;
  }
  if (!N2->isChecked()) return;
  // A fit inside a fit (through the resize it causes) reaches the same height: skip the nesting.
  if (m_fitting) return;
  m_fitting = true;
  const QImage& picture = Image1->Bitmap();
  const int bar = N7->isChecked() ? StatusBar1->height() : 0;
  // The height follows the width, as far as the window stays within its monitor's work area;
  // beyond, the width gives way.
  const Size frame = m_place->FrameSize();
  const Rect outer = m_place->Outer();
  const Size fit =
      FitClientToWorkArea({picture.width(), picture.height()}, m_place->SettledClientWidth(), bar,
                          frame, platform::ScreenOf(outer).work_area, minimumWidth());
  // Asking for an unchanged size is left out: on X11 a late report of an older size would
  // otherwise be asked for again.
  if (fit.height != height() || fit.width != width()) {
    m_place->ResizeClient(QSize(fit.width, fit.height));
    // Grown past the work area's bottom edge: moved up onto it.
    const QPoint at = m_place->AskedOuterPos().value_or(QPoint(outer.left, outer.top));
    const Point kept = KeepOnScreen({at.x(), at.y()}, fit.width + frame.width,
                                    fit.height + frame.height, platform::Screens());
    if (kept.x != at.x() || kept.y != at.y()) m_place->MoveOuter(QPoint(kept.x, kept.y));
  }
  m_fitting = false;
  update();
  StartTimer1();
}

void TForm1::DrawNoImage() {
  const QSize size = Image1->size();
  // Made with the screen's own pixels, so the text stays sharp on a scaled screen; its size in
  // the control's pixels is the control's.
  const qreal scale = Image1->devicePixelRatioF();
  QImage bitmap((size.isEmpty() ? QSize(1, 1) : size) * scale, QImage::Format_RGB32);
  bitmap.setDevicePixelRatio(scale);
  bitmap.fill(palette().color(QPalette::Button));
  QPainter painter(&bitmap);
  painter.setPen(Qt::black);
  QFont face = platform::UiFont(12);
  face.setPointSize(16);
  painter.setFont(face);
  const Point at = PlaceholderOrigin(size.width(), size.height());
  painter.drawText(QRect(at.x, at.y, 4000, 400), Qt::AlignLeft | Qt::AlignTop, NoPictureText());
  painter.end();
  Image1->SetStretch(false);
  Image1->SetBitmap(bitmap);
}

void TForm1::ComboBox1Select() {
  LoadSelectedMap();
  FitToAspect();
}

void TForm1::Button1Click() {
  bool found = false;
  for (std::size_t i = 0; i < m_tables.map.Size(); ++i) {
    const std::string_view key = MapKey(m_tables.map[i]);
    // Read afresh each time: after a match the text field shows that map's display name.
    const std::string text = platform::ToCp932(ComboBox1->currentText());
    if (ContainsText(text, key, true) > 0) {
      ComboBox1->setCurrentIndex(static_cast<int>(i));
      ComboBox1Select();
      found = true;
    }
  }
  if (!found) m_services.beep();
}

void TForm1::Paste1Click() {
  const QString text = QGuiApplication::clipboard()->text();
  const int index = ComboBox1->currentIndex();
  if (index >= 0 && ComboBox1->itemText(index) != text) ComboBox1->setCurrentIndex(-1);
  ComboBox1->setEditText(text);
}

void TForm1::Copy1Click() { QGuiApplication::clipboard()->setText(ComboBox1->currentText()); }

void TForm1::StartTimer1() {
  // Once per enabling: enabling again while it counts does not restart the count.
  if (!Timer1->isActive()) Timer1->start();
}

void TForm1::Timer1Timer() {
  if (isVisible()) activateWindow();
  // The text field takes the keyboard focus; the list stays closed. With the selection bar
  // hidden the picture takes it instead, so keys still reach the window and its menu.
  if (N7->isChecked()) {
    ComboBox1->lineEdit()->setFocus(Qt::OtherFocusReason);
  } else {
    Image1->setFocus(Qt::OtherFocusReason);
  }
  Timer1->stop();
}

void TForm1::Mob1Click() {
  if (m_mob_window) m_mob_window->show(Mob1->isChecked());
}

void TForm1::N2Click() {
  if (N2->isChecked()) FitToAspect();
}

void TForm1::N3Click() {
  const bool on = N3->isChecked();
  m_place->SetWindowFlagsKeepingPlace(WindowFlagsFor(on, N7->isChecked()));
  if (m_mob_window) m_mob_window->stay_on_top(on);
}

void TForm1::N6Click() { setWindowOpacity(N6->isChecked() ? m_alpha / 255.0 : 1.0); }

void TForm1::N7Click() {
  StatusBar1->setVisible(N7->isChecked());
  m_place->SetWindowFlagsKeepingPlace(WindowFlagsFor(N3->isChecked(), N7->isChecked()));
  LayoutChildren();
  FitToAspect();
}

void TForm1::Exit1Click() { close(); }

void TForm1::LanguageClick(QAction* chosen) {
  const platform::Language language =
      chosen == English1 ? platform::Language::kEnglish : platform::Language::kJapanese;
  // Kept at once, so the choice outlives a start whose tables failed or a close that never
  // comes: every key written as a close would write it (as read, where the settings were never
  // applied), so the file keeps its order. The close writes the same value again.
  m_options.language = platform::LanguageCode(language).toStdString();
  Options options = m_options;
  if (m_settings_read) {
    CollectOptions(options);
    if (m_mob_window) m_mob_window->collect_options(options);
  }
  WriteOptions(options, m_settings_file);
  m_settings_file.Save(m_services.settings_path);
  if (language == platform::InterfaceLanguage()) return;
  // Worded in the language chosen: the one the user reads.
  platform::ShowMessage(
      m_services.boxes,
      platform::TextIn(language, "TForm1",
                       QT_TRANSLATE_NOOP("TForm1", "表示言語は次回の起動から切り替わります。")));
}

void TForm1::N9Click() {
  if (m_map_search) m_map_search->open(N3->isChecked());
}

void TForm1::Mob2Click() {
  if (m_mob_search) m_mob_search->open(N3->isChecked());
}

void TForm1::PlaceAt(QPoint outer_top_left) {
  const QSize size = m_place->WantedOuterSize();
  const Point p = KeepOnScreen({outer_top_left.x(), outer_top_left.y()}, size.width(),
                               size.height(), platform::Screens());
  m_place->MoveOuter(QPoint(p.x, p.y));
}

void TForm1::KeepSavedPlace() {
  if (!m_saved_place) return;
  const Point saved = *m_saved_place;
  m_saved_place.reset();
  const QSize size = m_place->WantedOuterSize();
  Point p = KeepOnScreen(saved, size.width(), size.height(), platform::Screens());
  p = BackToOrigin({p.x, p.y, p.x + size.width(), p.y + size.height()},
                   {size.width(), size.height()}, platform::Screens())
          .value_or(p);
  const Rect outer = m_place->Outer();
  if (p.x != outer.left || p.y != outer.top) m_place->MoveOuter(QPoint(p.x, p.y));
}

void TForm1::LayoutChildren() {
  const int bar =
      StatusBar1->isVisible() || (!isVisible() && N7->isChecked()) ? kStatusBarHeight : 0;
  Panel1->setGeometry(0, 0, width(), height() - bar);
  Image1->setGeometry(1, 1, std::max(0, width() - 2), std::max(0, height() - bar - 2));
  StatusBar1->setGeometry(0, height() - kStatusBarHeight, width(), kStatusBarHeight);
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutChildren();
  platform::Guarded(m_services.boxes, [this] { FitToAspect(); });
}

void TForm1::FormMouseDown(Qt::MouseButton button) {
  if (button != Qt::LeftButton) return;
  // Where a window cannot move itself (Wayland), the compositor moves it, following the
  // pointer until the button is released.
  if (!m_services.can_place_windows && windowHandle() && windowHandle()->startSystemMove()) return;
  m_dragging = true;
  QGuiApplication::setOverrideCursor(Qt::SizeAllCursor);
  // From the outer corner the program places by: a frameless window has no frame even where the
  // window manager still announces one.
  const Rect outer = m_place->Outer();
  m_grab_offset = QCursor::pos() - QPoint(outer.left, outer.top);
}

void TForm1::FormMouseMove() {
  if (!m_dragging) return;
  PlaceAt(QCursor::pos() - m_grab_offset);
}

void TForm1::FormMouseUp(Qt::MouseButton button) {
  if (button != Qt::LeftButton) return;
  if (m_dragging) QGuiApplication::restoreOverrideCursor();
  m_dragging = false;
}

void TForm1::mousePressEvent(QMouseEvent* event) { FormMouseDown(event->button()); }
void TForm1::mouseMoveEvent(QMouseEvent*) { FormMouseMove(); }
void TForm1::mouseReleaseEvent(QMouseEvent* event) { FormMouseUp(event->button()); }

void TForm1::contextMenuEvent(QContextMenuEvent* event) { PopupMenu1->popup(event->globalPos()); }

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image1) {
    switch (event->type()) {
      case QEvent::ScreenChangeInternal:
        // On a screen of another scale the placeholder is drawn again with that screen's pixels.
        if (!m_image_loaded && !Image1->Stretch()) DrawNoImage();
        break;
      case QEvent::MouseButtonPress:
        FormMouseDown(static_cast<QMouseEvent*>(event)->button());
        return true;
      case QEvent::MouseMove:
        FormMouseMove();
        return true;
      case QEvent::MouseButtonRelease:
        FormMouseUp(static_cast<QMouseEvent*>(event)->button());
        return true;
      default:
        break;
    }
  }
  if (watched == ComboBox1 &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
    // The line edit would copy only its selection and paste at the cursor; the selector's own
    // commands copy the whole text and replace it.
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool paste = key->matches(QKeySequence::Paste);
    const bool copy = key->matches(QKeySequence::Copy);
    if (paste || copy) {
      if (event->type() == QEvent::KeyPress) {
        platform::Guarded(m_services.boxes,
                          [this, paste] { paste ? Paste1Click() : Copy1Click(); });
      }
      event->accept();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
