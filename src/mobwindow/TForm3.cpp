#include "mobwindow/TForm3.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>
#include <vector>

#include "data/DataFiles.h"
#include "data/TextFile.h"
#include "geometry/Placement.h"
#include "links/MapWindowLink.h"
#include "mobwindow/CellKeys.h"
#include "mobwindow/DropHint.h"
#include "mobwindow/MobListModel.h"
#include "mobwindow/SortCompare.h"
#include "mobwindow/SortHeader.h"
#include "platform/ContextMenuKey.h"
#include "platform/Cp932.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/HintDelay.h"
#include "platform/KeyboardFocus.h"
#include "platform/ScreenReader.h"
#include "platform/StandAlone.h"
#include "platform/UpdatesSuspended.h"
#include "platform/WindowFrame.h"

TForm3* Form3 = nullptr;

namespace {

constexpr int kHintReshowMs = 1500;
constexpr int kHintDisplayMs = 20000;
// The hint's place assumes rows 20 pixels apart; drawing them so keeps it beside its row.
constexpr int kRowHeight = 20;

// Grid lines between the cells, as a report list draws them; QTreeView draws none.
class GridDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(option.palette.color(QPalette::Mid));
    const QRect r = option.rect;
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(kRowHeight);
    return size;
  }
};

// Hint lines are CR LF in the data's terms; shown and read out, they are lines of plain text.
QString HintLines(const std::string& hint_cp932) {
  QString text = platform::FromCp932(hint_cp932);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

// The tip wants plain text even where an item's name would look like markup.
QString TipText(const std::string& hint_cp932) {
  const QString text = HintLines(hint_cp932);
  if (!Qt::mightBeRichText(text)) return text;
  return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() +
         QStringLiteral("</p>");
}

// QToolTip puts its label a cursor's height below and right of the point it is given; the hint's
// corner is exact, so the label is moved there once shown.
void MoveTipTo(QPoint top_left) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible()) w->move(top_left);
  }
}

}  // namespace

TForm3::TForm3(const platform::Services& services, const Tables& tables, const Options& options,
               MapWindowLink* map_window, QWidget* parent)
    : QWidget(parent), m_tables(tables), m_services(services), m_map_window(map_window) {
  Form3 = this;
  BuildControls();
  BuildMenus();
  BuildHints();
  // Moves by the user or the window manager are docked and kept on the work area; docking
  // needs the map window where it ends, not where it passes while settling.
  m_place = new platform::WindowFrame(this, m_services.can_place_windows,
                                      [this](Point proposed) { return Placed(proposed); });
  m_place->HoldCorrectionsWhile(
      [this] { return m_map_window && m_map_window->Place().IsSettling(); });

  FormCreate(options);
}

void TForm3::BuildControls() {
  setObjectName(QStringLiteral("Form3"));
  platform::ReadTopLevelWidgetsAsWindows();
  // A tool window with a sizable frame and a title bar, but no minimise, maximise or close box.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  platform::KeepShownBesideOtherPrograms(this);
  setWindowTitle(tr("mobデータ"));
  setFont(platform::UiFont(12));
  // Drop hints show while the game beside the program has the focus, too.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  resize(340, 300);

  Panel2 = new QWidget(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Panel2);

  ListView1 = new QTreeView(Panel2);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setAccessibleName(tr("Mobデータ"));
  ListView1->setHeader(new SortHeader(ListView1));
  m_rows = new MobListModel(ListView1);
  ListView1->setModel(m_rows);
  auto* panel_layout = new QVBoxLayout(Panel2);
  panel_layout->setContentsMargins(0, 0, 0, 0);
  panel_layout->addWidget(ListView1);
  ListView1->setRootIsDecorated(false);
  ListView1->setItemsExpandable(false);
  ListView1->setUniformRowHeights(true);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setAllColumnsShowFocus(true);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->setSortingEnabled(false);
  ListView1->setItemDelegate(new GridDelegate(ListView1));
  QHeaderView* header = ListView1->header();
  header->setSectionsClickable(true);
  header->setSectionsMovable(false);
  header->setStretchLastSection(false);
  header->setMinimumSectionSize(kMinColumnWidth);
  // The selection stays as visible as with the focus when another window is active.
  QPalette palette = ListView1->palette();
  for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
  ListView1->setPalette(palette);
  connect(header, &QHeaderView::sectionClicked, this, &TForm3::ListView1ColumnClick);
  // From the rows, Tab reaches the headers, where the keys sort.
  setTabOrder(ListView1, header);
  MoveAlongRowsByKeys(ListView1);
  // A screen reader hears a row's drops as its description, as the hint shows them.
  m_rows->SetRowDescription([this](const MobRow& row) {
    if (!N1->isChecked()) return QString();
    const std::optional<std::string> hint = MobDropHint(m_tables.item, row.caption);
    return hint ? HintLines(*hint) : QString();
  });
  // A vertical scroll bar takes its width from the last column, not from the window.
  ListView1->verticalScrollBar()->installEventFilter(this);
}

void TForm3::BuildMenus() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  N2 = PopupMenu1->addMenu(tr("データ表示形式"));
  N2->setObjectName(QStringLiteral("N2"));
  N2->menuAction()->setObjectName(QStringLiteral("N2"));
  m_view_styles = new QActionGroup(this);
  m_view_styles->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  const auto add_style = [this](const char* name, const QString& caption) {
    QAction* action = N2->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    m_view_styles->addAction(action);
    // triggered comes after the check has flipped, as the handler expects.
    connect(action, &QAction::triggered, this, &TForm3::EasyListClick);
    return action;
  };
  EasyList = add_style("EasyList", tr("簡易"));
  NormalList = add_style("NormalList", tr("通常"));
  DetailList = add_style("DetailList", tr("詳細"));
  EasyList->setChecked(true);
  N3 = PopupMenu1->addSeparator();
  N3->setObjectName(QStringLiteral("N3"));
  N1 = PopupMenu1->addAction(tr("ドロップアイテム表示"));
  N1->setObjectName(QStringLiteral("N1"));
  N1->setCheckable(true);
  N1->setChecked(true);

  // A right click on the rows or on the header opens the list's menu.
  const auto popup_from = [this](QWidget* source) {
    source->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(source, &QWidget::customContextMenuRequested, this,
            [this, source](QPoint pos) { PopupMenu1->popup(source->mapToGlobal(pos)); });
  };
  popup_from(ListView1);
  popup_from(ListView1->header());
  platform::OpenContextMenusOnShiftF10();
}

void TForm3::BuildHints() {
  // A row reached by the keyboard shows its hint after the same rest as under the mouse.
  m_key_hint = new QTimer(this);
  m_key_hint->setSingleShot(true);
  connect(m_key_hint, &QTimer::timeout, this, &TForm3::ShowCurrentRowHint);
  connect(ListView1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    if (!m_row_by_key) return;
    m_row_by_key = false;
    QToolTip::hideText();
    StartKeyHint();
  });
  m_hint_reshow = new QTimer(this);
  m_hint_reshow->setSingleShot(true);
  connect(m_hint_reshow, &QTimer::timeout, this, &TForm3::ReshowMobHint);
  // Every hint request of the program passes here first: over the list and the map window's
  // selector this window answers it (ApplicationEvents1ShowHint).
  qApp->installEventFilter(this);
}

TForm3::~TForm3() {
  qApp->removeEventFilter(this);
  if (Form3 == this) Form3 = nullptr;
}

void TForm3::FormCreate(const Options& options) {
  ApplyOptions(options);
  BuildMobColumns();
  platform::SetApplicationHintDelay();
}

// By default the window stands against the map window's right edge with the tops aligned.
void TForm3::ApplyOptions(const Options& options) {
  const Rect map = m_map_window ? m_map_window->Place().Outer() : Rect{};
  // The saved size first: the placement rules judge a position by the window's size, and with
  // the layout's size a place saved near the screen's bottom edge would move up at every start.
  // A size the screen it stands on cannot hold (or none at all, from a damaged file) would put
  // the title bar out of reach: such a size is made to fit.
  const Point at{options.d_left.value_or(map.right), options.d_top.value_or(map.top)};
  const Size size =
      SavedSizeOnScreen(at,
                        {options.d_width.value_or(Options::kMobWindowWidth),
                         options.d_height.value_or(Options::kMobWindowHeight)},
                        {Options::kMobWindowWidth, Options::kMobWindowHeight}, platform::Screens());
  m_place->ResizeOuter(size.width, size.height);
  PlaceAt(QPoint(at.x, m_place->Outer().top));
  PlaceAt(QPoint(m_place->Outer().left, at.y));
  // The map window still has its laid-out height here; its picture fits it at the first show.
  m_stored_place = at;
  setWindowFlag(Qt::WindowStaysOnTopHint, m_map_window && m_map_window->StaysOnTop());
  // Any other number leaves the layout's own choice, Easy.
  const std::pair<ViewStyle, QAction*> layouts[] = {{ViewStyle::kEasy, EasyList},
                                                    {ViewStyle::kNormal, NormalList},
                                                    {ViewStyle::kDetail, DetailList}};
  for (const auto& [style, item] : layouts) {
    if (options.view_style == static_cast<int>(style)) item->setChecked(true);
  }
}

void TForm3::CollectOptions(Options& options) const {
  // Where the platform cannot tell the place, the stored one stays (left empty).
  const platform::WindowFrame::SavedBounds saved = m_place->BoundsToSave();
  if (saved.place) {
    options.d_left = saved.place->x;
    options.d_top = saved.place->y;
  }
  options.d_width = saved.size.width;
  options.d_height = saved.size.height;
  // With no layout checked the key keeps its stored value.
  if (const std::optional<ViewStyle> style = CheckedViewStyle())
    options.view_style = static_cast<int>(*style);
}

// A position the program gives the window: docked to the map window's edges within 40 px, then
// kept on the work area.
void TForm3::PlaceAt(QPoint outer_top_left) {
  const Point p = Placed({outer_top_left.x(), outer_top_left.y()});
  m_place->MoveOuter(QPoint(p.x, p.y));
}

Point TForm3::Placed(Point proposed) const {
  // Judged by the size the window is on its way to, as the map window's rule is: the window
  // system can report an older size after a newer one was asked for, and a place worked out
  // from it would stay a frame's width off once the asked size arrives (where exactly depended
  // on which answer came first).
  const QSize size = m_place->WantedOuterSize();
  if (m_map_window) return PlacedBeside(proposed, size, m_map_window->Place().Outer());
  return KeepOnScreen(proposed, size.width(), size.height(), platform::Screens());
}

void TForm3::KeepStoredPlace() {
  if (!m_stored_place || !m_map_window) return;
  const Point stored = *m_stored_place;
  m_stored_place.reset();
  // The map window's bounds with the size it is on its way to: judged against its laid-out
  // height, a place stored just below its real bottom edge docked to the laid-out one and the
  // window moved at every start.
  const Rect map = m_map_window->Place().Outer();
  const QSize map_size = m_map_window->Place().WantedOuterSize();
  // This window is not framed yet: its own bounds may not have the size it is on its way to, and
  // its place is compared with the one asked for at creation.
  const Point p =
      PlacedBeside(stored, m_place->WantedOuterSize(),
                   {map.left, map.top, map.left + map_size.width(), map.top + map_size.height()});
  if (m_place->AskedOuterPos() != QPoint(p.x, p.y)) m_place->MoveOuter(QPoint(p.x, p.y));
}

Point TForm3::PlacedBeside(Point proposed, QSize size, const Rect& map) const {
  return DockBesideMapWindow(proposed, size.width(), size.height(), map, platform::Screens());
}

std::optional<ViewStyle> TForm3::CheckedViewStyle() const {
  if (EasyList->isChecked()) return ViewStyle::kEasy;
  if (NormalList->isChecked()) return ViewStyle::kNormal;
  if (DetailList->isChecked()) return ViewStyle::kDetail;
  return std::nullopt;
}

void TForm3::BuildMobColumns() {
  const std::optional<ViewStyle> style = CheckedViewStyle();
  const std::vector<MobColumn> columns = MobColumns(style);
  m_rows->SetColumns(columns);
  m_last_column_lent = 0;
  for (int c = 0; c < static_cast<int>(columns.size()); ++c)
    ListView1->setColumnWidth(c, columns[static_cast<std::size_t>(c)].width);
  if (const std::optional<int> width = LayoutWidth(style)) SetOuterWidth(*width);
  QTimer::singleShot(0, this, [this] { FitLastColumn(); });
}

void TForm3::FillMobList(std::string_view map_key) {
  const std::string key(map_key);
  m_rows->ClearRows();
  {
    platform::UpdatesSuspended suspended(ListView1);
    const std::optional<std::filesystem::path> file =
        FindDataFile(m_services.data_folder, "dat", key + ".txt");
    if (!file) {
      m_rows->AppendRows({NoticeRow()});
      // The notice has the whole row, so it reads whole within the name column's width; the
      // columns keep their widths.
      ListView1->setFirstColumnSpanned(0, QModelIndex(), true);
    } else {
      MobListRows built = BuildMobRows(m_tables.mob, ReadLines(*file, false, *m_services.files),
                                       CheckedViewStyle());
      m_rows->AppendRows(std::move(built.rows));
      // The rows made so far stay; the title keeps naming the map shown before.
      if (built.failure) throw *built.failure;
    }
  }
  setWindowTitle(QStringLiteral("  ") + platform::FromCp932(key));
  // Heard wherever the focus is: the map now listed and how many mobs it has.
  platform::Announce(
      this, tr("%1 %2", "the map's key, then its mob count or the notice")
                .arg(platform::FromCp932(key), platform::FromCp932(MobCountText(m_rows->Rows()))));
}

void TForm3::ListView1ColumnClick(int position) {
  platform::Guarded(m_services.boxes, [&] {
    const std::optional<ColumnSort> sort = ColumnSortFor(CheckedViewStyle(), position);
    if (!sort) return;
    // Throws before any row has moved: a failed sort leaves the list as it was.
    const std::vector<std::size_t> order = SortedOrder(m_rows->Rows(), *sort);
    platform::UpdatesSuspended suspended(ListView1);
    m_rows->Reorder(order);
    platform::Announce(
        this,
        tr("%1 昇順", "a column heading in full")
            .arg(m_rows->headerData(position, Qt::Horizontal, Qt::AccessibleTextRole).toString()));
  });
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ToolTip:
      return ApplicationEvents1ShowHint(watched, static_cast<QHelpEvent*>(event));
    case QEvent::KeyPress:
      // The current row that follows moved by the keyboard.
      if (watched == ListView1) m_row_by_key = true;
      break;
    case QEvent::FocusIn:
      if (watched == ListView1) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A window's first show focuses by "Tab" too: only a real key counts.
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) &&
            platform::KeyboardFocusShown(ListView1)) {
          StartKeyHint();
        }
      }
      break;
    case QEvent::FocusOut:
      if (watched == ListView1) {
        m_key_hint->stop();
        m_row_by_key = false;
      }
      break;
    case QEvent::MouseButtonPress:
      if (watched == ListView1->viewport()) m_row_by_key = false;
      break;
    case QEvent::Show:
    case QEvent::Hide:
      if (watched == ListView1->verticalScrollBar()) {
        QTimer::singleShot(0, this, [this] { FitLastColumn(); });
      }
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

// The same rest as under the mouse: the application's hint delay.
void TForm3::StartKeyHint() {
  m_key_hint->start(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay));
}

void TForm3::ShowCurrentRowHint() {
  if (!N1->isChecked() || !ListView1->hasFocus()) return;
  const QModelIndex current = ListView1->currentIndex();
  if (!current.isValid()) return;
  const QRect row = ListView1->visualRect(m_rows->index(current.row(), 0));
  if (row.isEmpty()) return;
  ShowRowHint(current.row(), false);
}

void TForm3::FitLastColumn() {
  const int last = m_rows->columnCount() - 1;
  if (last < 0) return;
  QHeaderView* header = ListView1->header();
  // What was taken for a scroll bar goes back first.
  const int wanted = header->sectionSize(last) + m_last_column_lent;
  m_last_column_lent = 0;
  int width = wanted;
  const QScrollBar* bar = ListView1->verticalScrollBar();
  if (bar->isVisible()) {
    const int room = ListView1->viewport()->width() - header->sectionPosition(last);
    // Only what the bar takes: a window made narrower by hand still scrolls sideways.
    if (room < wanted && room + bar->width() >= wanted) width = std::max(room, kMinColumnWidth);
  }
  m_last_column_lent = wanted - width;
  if (header->sectionSize(last) != width) header->resizeSection(last, width);
}

bool TForm3::ApplicationEvents1ShowHint(QObject* receiver, QHelpEvent* event) {
  if (!N1->isChecked()) {
    m_hint_reshow->stop();
    QToolTip::hideText();
    return true;
  }
  const QWidget* widget = qobject_cast<QWidget*>(receiver);
  if (!widget) return false;
  if (widget == ListView1 || ListView1->isAncestorOf(widget)) {
    // While a mob hint is up, only its own reshow moves it to another row.
    if (m_hint_reshow->isActive() && QToolTip::isVisible()) return true;
    if (!ShowMobHint(ListView1->viewport()->mapFromGlobal(event->globalPos()))) {
      m_hint_reshow->stop();
      QToolTip::hideText();
    }
    return true;
  }
  return m_map_window && m_map_window->ShowSelectorHint(widget, event->globalPos());
}

bool TForm3::ShowMobHint(QPoint viewport_pos) {
  if (!ListView1->viewport()->rect().contains(viewport_pos)) return false;
  const QModelIndex item = ListView1->indexAt(viewport_pos);
  if (!item.isValid()) return false;
  return ShowRowHint(item.row(), true);
}

bool TForm3::ShowRowHint(int row, bool follow_cursor) {
  const std::optional<std::string> hint =
      MobDropHint(m_tables.item, m_rows->Rows()[static_cast<std::size_t>(row)].caption);
  if (!hint) return false;
  const QModelIndex top = ListView1->indexAt(QPoint(0, 0));
  // The window's outer corner reached from its own widgets: where a compositor does not tell a
  // window its place (Wayland), its frame geometry is made up, while the mapping of the window's
  // widgets is what Qt places the hint by.
  const QPoint frame =
      mapToGlobal(QPoint(0, 0)) - (geometry().topLeft() - frameGeometry().topLeft());
  const Point at = DropHintPosition(ListView1->columnWidth(0), frame.x(), frame.y(), ListView1->y(),
                                    row, top.isValid() ? top.row() : 0);
  const QPoint corner(at.x, at.y);
  QToolTip::showText(corner, TipText(*hint), ListView1->viewport(), QRect(), kHintDisplayMs);
  MoveTipTo(corner);
  // Under the mouse the hint follows the cursor from row to row; the keyboard's stays put.
  if (follow_cursor)
    m_hint_reshow->start(kHintReshowMs);
  else
    m_hint_reshow->stop();
  return true;
}

void TForm3::ReshowMobHint() {
  // The tip is gone when the cursor left the list or a click dismissed it: nothing to hold.
  if (!N1->isChecked() || !QToolTip::isVisible()) return;
  const QPoint at = ListView1->viewport()->mapFromGlobal(QCursor::pos());
  if (!ListView1->viewport()->rect().contains(at)) return;
  if (!ShowMobHint(at)) QToolTip::hideText();
}

void TForm3::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A spontaneous show is the window coming back from the desktop, not the program showing it.
  if (!event->spontaneous()) FormShow();
}

// The window manager's close box hides the window; Mobデータ表示 loses its check with it, so
// choosing that item shows the window again.
void TForm3::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (m_map_window) m_map_window->SetMobWindowItemChecked(false);
}

void TForm3::FormShow() {
  if (!m_map_window) return;
  platform::Guarded(m_services.boxes, [this] {
    m_map_window->LoadSelectedMap();
    m_map_window->FitToAspect();
  });
  m_map_window->KeepSavedPlace();
  // Shown before it is mapped: the stored place is settled before the window manager sees it.
  KeepStoredPlace();
}

void TForm3::EasyListClick() {
  platform::Guarded(m_services.boxes, [this] {
    BuildMobColumns();
    if (!m_map_window) return;
    m_map_window->LoadSelectedMap();
  });
}

void TForm3::SetOuterWidth(int width) {
  const Rect outer = m_place->Outer();
  m_place->ResizeOuter(width, outer.bottom - outer.top);
}
