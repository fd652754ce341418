#pragma once

#include <QWidget>

#include "data/Tables.h"

// Mob検索: finds the maps where a mob of a given name lives, or where some mob drops a
// given item.
class TForm4 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm4(const Tables& tables, QWidget* parent = nullptr);
  ~TForm4() override;

 private:
  const Tables& m_tables;
};

// The mob search dialog while it exists.
extern TForm4* Form4;
