#include "search/SearchDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>

#include "controls/TCButton.h"
#include "geometry/Placement.h"
#include "links/MapWindowLink.h"
#include "platform/Cp932.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/KeyboardFocus.h"
#include "platform/ScreenReader.h"
#include "platform/UpdatesSuspended.h"
#include "platform/WindowFrame.h"
#include "search/ResultList.h"

SearchDialog::SearchDialog(const platform::Services& services, const Tables& tables,
                           MapWindowLink* map_window, const QString& caption, int list_top,
                           int list_height, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_services(services),
      m_tables(tables),
      m_map_window(map_window) {
  setWindowTitle(caption);
  setFixedSize(kClientWidth, kClientHeight);
  setFont(platform::UiFont(12));
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  setAutoFillBackground(true);

  platform::HideFocusMarksAfterClicks();
  platform::ReadTopLevelWidgetsAsWindows();
  ListBox1 = new ResultList(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setAccessibleName(tr("検索結果"));
  ListBox1->setGeometry(0, list_top, kClientWidth, list_height);
  ListBox1->viewport()->installEventFilter(this);
  // The selection signal comes after the selection itself, for mouse and keys alike.
  connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { platform::Guarded(m_services.boxes, [this] { ListBox1Click(); }); });
  connect(ListBox1, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (index.row() != m_row_before_press) return;
    platform::Guarded(m_services.boxes, [this] { ListBox1Click(); });
  });

  Panel1 = new QLabel(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(12, 267, 93, 25);
  // A lowered outer and a raised inner bevel: the etched box.
  Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Panel1->setLineWidth(1);
  Panel1->setMidLineWidth(0);
  Panel1->setAlignment(Qt::AlignCenter);
  Panel1->setText(CountText(0));

  Button1 = new TCButton(this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(249, 270, 75, 22);
  Button1->setText(tr("検索"));
  Button1->SetButtonStyle(TButtonStyle::bsIELike);
  Button1->SetFocusline(true);
  // Enter presses the focused button, as Space does.
  Button1->setAutoDefault(true);
  connect(Button1, &QAbstractButton::clicked, this, [this] {
    platform::Guarded(m_services.boxes, [this] { Button1Click(); });
    // However the search ended, a screen reader hears the count it left.
    platform::Announce(this, Panel1->text());
  });
  // A place asked for before the window manager framed the dialog is applied once it has.
  m_place = new platform::WindowFrame(this, m_services.can_place_windows);
}

void SearchDialog::ClearResults() {
  ListBox1->Clear();
  Panel1->setText(CountText(0));
}

QString SearchDialog::CountText(int count) { return tr("%n個", nullptr, count); }

// Esc closes the dialog, as it does any dialog box; closing only hides it.
void SearchDialog::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Cancel)) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool SearchDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListBox1->viewport() && event->type() == QEvent::MouseButtonPress)
    m_row_before_press = ListBox1->SelectedRow();
  return QWidget::eventFilter(watched, event);
}

void SearchDialog::ListBox1Click() {
  const int row = ListBox1->SelectedRow();  // a single selection: one entry at most
  if (!m_map_window || row < 0) return;
  // A copy: loading a map may report an error, and the list must not pull the key away.
  const std::string key(ListBox1->Key(row));
  const Table& maps = m_tables.map;
  for (std::size_t i = 0; i < maps.Size(); ++i) {
    if (MapKey(maps[i]) != key) continue;
    m_map_window->ChooseMap(static_cast<int>(i));
  }
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, bool ticked) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(left, top, width, 17);
  box->setChecked(ticked);
  return box;
}

QFrame* MakeBottomRule(QWidget* parent, const char* name, int left, int top, int width,
                       int height) {
  auto* rule = new QFrame(parent);
  rule->setObjectName(QString::fromLatin1(name));
  rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  rule->setGeometry(left, top + height - 2, width, 2);
  return rule;
}

void ScanMapLists(SearchDialog* dialog, const MapLinesPredicate& predicate) {
  ResultList* list = dialog->ListBox1;
  platform::UpdatesSuspended bracket(list);
  // The bytes themselves are kept: a name that is no valid CP932 must still compare as found.
  ScanMapListLines(
      dialog->Services().data_folder, predicate,
      [list](std::string_view key) { list->Append(key); }, *dialog->Services().files);
  dialog->Panel1->setText(SearchDialog::CountText(list->Count()));
}

void OpenSearchDialog(SearchDialog* dialog, bool on_top, const QWidget* mob_window) {
  // Above the program's windows while they stay on top, or it would open underneath them. The
  // flag is changed only while the dialog is hidden, where it costs no visible re-creation.
  if (dialog->isHidden() && dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != on_top)
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint, on_top);
  dialog->show();
  if (mob_window) {
    // The frame of a hidden window is where it was last, which is where the dialog goes: below
    // the mob window, yet wholly on the screen. Until the window manager has framed a dialog
    // shown for the first time, the mob window's frame stands in for its own.
    const QRect below = mob_window->frameGeometry();
    QSize outer = dialog->frameGeometry().size();
    if (outer == dialog->size()) outer += mob_window->frameGeometry().size() - mob_window->size();
    const Point p = KeepOnScreen({below.left(), below.top() + below.height()}, outer.width(),
                                 outer.height(), platform::Screens());
    dialog->Place().MoveOuter(QPoint(p.x, p.y));
  }
  ForceForeground(dialog);
}

void ForceForeground(QWidget* window) {
  window->raise();
  window->activateWindow();
}
