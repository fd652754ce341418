#include "mobwindow/TForm3.h"

#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/Cp932.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(const Tables& tables, QWidget* parent) : QWidget(parent), m_tables(tables) {
  Form3 = this;
  setWindowFlags(Qt::Tool);
  setWindowTitle(QString::fromUtf8("mobデータ"));
  ListView1 = new QTreeWidget(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ListView1);
}

TForm3::~TForm3() {
  if (Form3 == this) Form3 = nullptr;
}

void TForm3::BuildMobColumns() {}

void TForm3::FillMobList(std::string_view map_key) {
  setWindowTitle(QStringLiteral("  ") + platform::FromCp932(map_key));
}
