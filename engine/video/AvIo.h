#pragma once
// What the video decoder and the clip tool's encoder share over FFmpeg's libraries: an error code's
// text, and the seek of an I/O context that reads or writes a buffer in memory.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine::avio {

/// The library's text for an error code.
std::string ErrorText(int code);
/// Moves `pos` in a buffer of `size` bytes as FFmpeg's seek callback asks (`whence` with its
/// AVSEEK_SIZE and AVSEEK_FORCE bits): the new position, the size for AVSEEK_SIZE, or an error code.
/// `allowPastEnd` lets a writer seek beyond the bytes written so far.
int64_t Seek(size_t& pos, size_t size, int64_t offset, int whence, bool allowPastEnd);

}  // namespace engine::avio
