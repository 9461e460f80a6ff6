// Plain text on the clipboard, made only when a program asks for it.
#pragma once

#include <QMimeData>

#include <functional>

namespace ui {

// The text is made by `text` on the first request and kept: offering a selection of a whole
// listing costs nothing until someone pastes it.
class LazyTextMimeData final : public QMimeData {
    Q_OBJECT

  public:
    explicit LazyTextMimeData(std::function<QString()> text);

    bool hasFormat(const QString& mimeType) const override;
    QStringList formats() const override;
    // Makes the text now, if not made yet: before what it is made from changes.
    void keep() const;

  protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

  private:
    std::function<QString()> make_;
    mutable QString text_;
    mutable bool made_ = false;
};

} // namespace ui
