#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QString>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "mapwindow/TForm1.h"
#include "mobwindow/TForm3.h"
#include "search/TForm2.h"
#include "search/TForm4.h"
#include "support/ProgramFixture.h"
#include "support/Recorders.h"
#include "support/TempDir.h"
#include "support/TestData.h"

class ResultList;

// Readable failure messages for the Qt values the search tests compare.
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }
inline void PrintTo(const QPoint& point, std::ostream* out) {
  *out << "(" << point.x() << ", " << point.y() << ")";
}

// A data folder in a temporary folder, then the map window, the mob data window and both search
// dialogs made on it, as at start-up; every box is recorded instead of shown.
class SearchTest : public ProgramFixture {
 protected:
  ~SearchTest() override;

  // Writes a CP932 text file under the data folder, each line ended by CR LF.
  void WriteLines(const std::string& relative, const std::vector<std::string>& lines);
  // The three tables; ItemTable may be empty.
  void WriteTables(const std::vector<std::string>& maps, const std::vector<std::string>& mobs,
                   const std::vector<std::string>& items);
  // A small 24-bit picture of the given size under map/.
  void WritePicture(const std::string& key, int width, int height);

  // Points the data folder here and starts the windows as the program does.
  void MakeWindows();

  // The result entries as the CP932 keys they stand for, and the count panel's text.
  static std::vector<std::string> Results(const SearchDialog* dialog);
  static QString Count(const SearchDialog* dialog);
  // "N個" for a count.
  static QString CountOf(std::size_t count);
  // A left click on a row, pressed and released on the list as the mouse does it.
  static void ClickRow(ResultList* list, int row);
  // One key press and release sent to a widget.
  static void PressKey(QWidget* widget, int key);

  TempDir m_dir;
  BoxRecorders m_boxes{services.boxes};
};
