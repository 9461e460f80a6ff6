// Plain text made on request.
#include "lazy_text_mime_data.h"

#include <utility>

namespace ui {

namespace {

const QString kPlainText = QStringLiteral("text/plain");

} // namespace

LazyTextMimeData::LazyTextMimeData(std::function<QString()> text)
    : make_(std::move(text)) {}

bool LazyTextMimeData::hasFormat(const QString& mimeType) const {
    return mimeType == kPlainText;
}

QStringList LazyTextMimeData::formats() const {
    return {kPlainText};
}

QVariant LazyTextMimeData::retrieveData(const QString& mimeType, QMetaType) const {
    if (mimeType != kPlainText) {
        return {};
    }
    keep();
    return text_;
}

void LazyTextMimeData::keep() const {
    // A flag marks the text as made, not the text being non-empty, so a maker that returns an
    // empty string still runs only once. It is set after the call: if make_ throws, the next
    // request tries again.
    if (!made_) {
        text_ = make_();
        made_ = true;
    }
}

} // namespace ui
