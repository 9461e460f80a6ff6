// Writing a saved listing so that a failure never leaves a half-written file in its place.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace win32 {

// Hands each piece of the bytes to save to the writer it is given, in order.
using ByteSource = std::function<void(const std::function<void(std::string_view)>&)>;

// Writes the bytes `bytes` hands over to the file `target`, creating it or replacing an
// existing one. They go to a new file beside the target, which takes the target's place only
// once every byte is written and flushed; a failure leaves the old file whole and no
// temporary file behind. Where the folder allows no new file, the target is written in place.
// Throws returnfile::EFCreateError ("Cannot create file "<path>". <system's reason>") when
// the target cannot be created or replaced, returnfile::EWriteError when the bytes cannot be
// written in full.
void saveFile(const std::filesystem::path& target, const ByteSource& bytes);

// Hands all of `bytes` to `write`, a piece at a time, again and again while `write` takes
// only part of what it is offered: it gives how many bytes it took, 0 when it failed.
// Throws returnfile::EWriteError when `write` fails.
void writeEvery(std::string_view bytes, const std::function<std::size_t(std::string_view)>& write);

} // namespace win32
