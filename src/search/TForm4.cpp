#include "search/TForm4.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(const Tables& tables, QWidget* parent) : QWidget(parent), m_tables(tables) {
  Form4 = this;
}

TForm4::~TForm4() {
  if (Form4 == this) Form4 = nullptr;
}
