/*
 * Swaps a set of boxes for ones that record their texts, and puts the old ones back at the end.
 */
#include "support/Recorders.h"

BoxRecorders::BoxRecorders(platform::Boxes& boxes) : m_replaced(&boxes), m_before(boxes) {
  boxes = AsBoxes();
}

BoxRecorders::~BoxRecorders() {
  if (m_replaced) *m_replaced = m_before;
}

platform::Boxes BoxRecorders::AsBoxes() {
  // Both functions hold `this`, so the recorder has to outlive every use of the boxes.
  return {[this](const QString& caption, const QString& text, const QString& detail) {
            captions << caption;
            details << detail;
            errors << text;
          },
          [this](const QString& caption, const QString& text, const QString& detail) {
            captions << caption;
            details << detail;
            messages << text;
          }};
}
