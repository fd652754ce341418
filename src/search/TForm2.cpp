#include "search/TForm2.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(const Tables& tables, QWidget* parent) : QWidget(parent), m_tables(tables) {
  Form2 = this;
}

TForm2::~TForm2() {
  if (Form2 == this) Form2 = nullptr;
}
