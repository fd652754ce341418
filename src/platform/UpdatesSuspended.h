#pragma once

#include <QWidget>

namespace platform {

// Holds a widget's repainting off while its rows change, on every path out.
class UpdatesSuspended {
 public:
  explicit UpdatesSuspended(QWidget* widget) : m_widget(widget) {
    m_widget->setUpdatesEnabled(false);
  }
  ~UpdatesSuspended() { m_widget->setUpdatesEnabled(true); }
  UpdatesSuspended(const UpdatesSuspended&) = delete;
  UpdatesSuspended& operator=(const UpdatesSuspended&) = delete;

 private:
  QWidget* m_widget;
};

}  // namespace platform
