#pragma once

#include <QWidget>

#include "data/Tables.h"

// マップ検索: finds the maps whose mobs share a race, size or element, or stay under hit and
// flee limits.
class TForm2 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm2(const Tables& tables, QWidget* parent = nullptr);
  ~TForm2() override;

 private:
  const Tables& m_tables;
};

// The map search dialog while it exists.
extern TForm2* Form2;
