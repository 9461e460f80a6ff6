// The file a save replaces, let go of off the window's thread.
#pragma once

class QString;

namespace ui {

// Holds the regular file at `path`, if there is one this process may read, open while a save
// replaces it, and lets go of it on a thread of the pool when destroyed. Dropping the last
// name of a large file frees its blocks there and then, tens of milliseconds for a listing of
// a million rows; with the file still open the system frees them only at its closing, which
// the window does not wait for. Holds nothing when the file cannot be opened: the replacement
// then frees it as it would have.
class ReplacedFile {
  public:
    explicit ReplacedFile(const QString& path);
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

  private:
    int descriptor_ = -1;
};

} // namespace ui
