/*
 * Builds a data folder of small tables, lists and pictures for the search tests and drives the
 * program's windows with synthetic mouse and key events. A test writes its files first, calls
 * MakeWindows to start the windows on them, then sends input and reads the result list and the
 * count back as text.
 */
#include "search/SearchFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include "mapwindow/TForm1.h"
#include "mobwindow/TForm3.h"
#include "platform/Cp932.h"
#include "platform/Desktop.h"
#include "search/ResultList.h"
#include "search/TForm2.h"
#include "search/TForm4.h"

// Members are destroyed after this body, so the windows end while the data folder and the box
// recorders still exist.
SearchTest::~SearchTest() { EndWindows(); }

void SearchTest::WriteLines(const std::string& relative, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines)
    bytes += line + "\r\n";
  m_dir.Write(relative, bytes);
}

void SearchTest::WriteTables(const std::vector<std::string>& maps,
                             const std::vector<std::string>& mobs,
                             const std::vector<std::string>& items) {
  WriteLines("DataTable.ini", maps);
  WriteLines("MobTable.ini", mobs);
  WriteLines("ItemTable.ini", items);
}

void SearchTest::WritePicture(const std::string& key, int width, int height) {
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
  const int row = (width * 3 + 3) / 4 * 4;
  std::string s = "BM";
  const auto put32 = [&s](std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      s += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  const auto put16 = [&s](unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
  };
  // The pixels start at 54, after the 14-byte file header and the 40-byte info header. A 64 by 16
  // picture has rows of 192 bytes, so its size is 54 + 3072 = 3126.
  put32(static_cast<std::uint32_t>(54 + row * height));
  put32(0);
  put32(54);
  put32(40);
  put32(static_cast<std::uint32_t>(width));
  put32(static_cast<std::uint32_t>(height));
  put16(1);
  put16(24);
  for (int i = 0; i < 6; ++i)
    put32(0);
  s.append(static_cast<std::size_t>(row * height), '\x60');
  m_dir.Write("map/" + key + ".bmp", s);
}

void SearchTest::MakeWindows() {
  UseProgramFolder(m_dir.Path());
  StartProgram();
}

std::vector<std::string> SearchTest::Results(const SearchDialog* dialog) {
  std::vector<std::string> keys;
  for (int i = 0; i < dialog->ListBox1->Count(); ++i)
    keys.push_back(platform::ToCp932(dialog->ListBox1->Text(i)));
  return keys;
}

QString SearchTest::CountOf(std::size_t count) {
  return QString::number(count) + QString::fromUtf8("個");
}

QString SearchTest::Count(const SearchDialog* dialog) { return dialog->Panel1->text(); }

void SearchTest::ClickRow(ResultList* list, int row) {
  // visualRect gives viewport coordinates, so both events go to the viewport and not to the list
  // itself. sendEvent delivers at once, so the handlers of the click have run when this returns.
  const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
  const QPoint global = list->viewport()->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &release);
}

void SearchTest::PressKey(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}
