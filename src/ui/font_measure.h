// The memo's characters measured in the widget's font, for the shared layout.
#pragma once

#include "common/memo_layout.h"

#include <QFontMetrics>

#include <vector>

namespace ui {

// Widths come from Qt's font metrics, asked once per character: a million-row listing is
// laid out again on every resize, and the metrics' own cache is slower than an array.
class FontMeasure final : public common::TextMeasure {
  public:
    explicit FontMeasure(const QFont& font);

    void setFont(const QFont& font);
    int advance(char16_t c) const override;
    const QFontMetrics& metrics() const { return metrics_; }

  private:
    QFontMetrics metrics_;
    mutable std::vector<int> advances_; // -1 where not asked yet
};

} // namespace ui
