#include "mapwindow/TForm1.h"

#include <QAction>
#include <QComboBox>
#include <QImageReader>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/TCButton.h"
#include "data/DataFiles.h"
#include "data/Failure.h"
#include "mapwindow/MapImage.h"
#include "mobwindow/TForm3.h"
#include "platform/Cp932.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "search/SearchDialog.h"
#include "search/TForm2.h"
#include "search/TForm4.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  Form1 = this;
  setWindowTitle(QStringLiteral("Tarnwick"));
  Panel1 = new QWidget(this);
  Image1 = new MapImage(Panel1);
  StatusBar1 = new QStatusBar(this);
  ComboBox1 = new QComboBox(StatusBar1);
  ComboBox1->setEditable(true);
  Button1 = new TCButton(StatusBar1);
  Button2 = new QPushButton(StatusBar1);
  Button3 = new QPushButton(StatusBar1);
  Timer1 = new QTimer(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Panel1, 1);
  layout->addWidget(StatusBar1);
  resize(344, 417);

  std::vector<std::string> names;
  platform::Guarded([&] {
    const LoadOutcome outcome = LoadTables(platform::DataFolder(), m_tables, names);
    for (const std::string& name : names)
      ComboBox1->addItem(platform::FromCp932(name));
    ComboBox1->setCurrentIndex(names.empty() ? -1 : 0);
    if (!outcome.message.empty()) platform::ShowMessage(outcome.message);
  });
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::LoadSelectedMap() {
  const int index = ComboBox1->currentIndex();
  if (index < 0 || static_cast<std::size_t>(index) >= m_tables.map.Size())
    ThrowListIndexError(index);
  const std::string key(MapKey(m_tables.map[static_cast<std::size_t>(index)]));
  const auto picture = FindDataFile(platform::DataFolder(), "map", key + ".bmp");
  if (picture) {
    Image1->SetStretch(true);
    QImageReader reader(QString::fromStdString(picture->string()), "bmp");
    const QImage image = reader.read();
    if (image.isNull())
      throw Failure(
          "\x83\x72\x83\x62\x83\x67\x83\x7d\x83\x62\x83\x76\x83\x43\x83\x81\x81\x5b\x83\x57\x82\xaa"
          "\x95\x73\x90\xb3\x82\xc5\x82\xb7");
    Image1->SetBitmap(image);
    m_image_loaded = true;
  } else {
    Image1->SetStretch(false);
    m_image_loaded = false;
  }
  if (Form3) Form3->FillMobList(key);
}

void TForm1::FitToAspect() {}

void TForm1::N9Click() {
  if (Form2) OpenSearchDialog(Form2);
}

void TForm1::Mob2Click() {
  if (Form4) OpenSearchDialog(Form4);
}
