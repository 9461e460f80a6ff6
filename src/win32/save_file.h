// Writing a saved listing so that a failure never leaves a half-written file in its place.
#pragma once

#include <filesystem>
#include <string_view>

namespace win32 {

// Writes `bytes` to the file `target`, creating it or replacing an existing one. The bytes go
// to a new file beside the target, which takes the target's place only once every byte is
// written and flushed; a failure leaves the
// old file whole and no temporary file behind. Where the folder allows no new file, the
// target is written in place.
// Throws returnfile::EFCreateError ("Cannot create file "<path>". <system's reason>") when
// the target cannot be created or replaced, returnfile::EWriteError when the bytes cannot be
// written in full.
void saveFile(const std::filesystem::path& target, std::string_view bytes);

} // namespace win32
