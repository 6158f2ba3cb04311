#pragma once

#include <cstdint>

// The stream a render helper writes on its standard output, all numbers
// 32-bit little-endian:
//   header  "MRVRNDR1"
//   page    "PAGE", page index, width, height, byte count, the page's packed
//           gray bytes (ZTPackedGray); width, height and count 0 for a page
//           that gives no picture
//   end     "DONE", the number of pages sent
// Nothing follows the end.
namespace ZTRenderedPageFormat {

inline constexpr char kHeader[8] = {'M', 'R', 'V', 'R', 'N', 'D', 'R', '1'};
inline constexpr char kPageTag[4] = {'P', 'A', 'G', 'E'};
inline constexpr char kEndTag[4] = {'D', 'O', 'N', 'E'};
// A page frame before its bytes: tag, index, width, height, count.
inline constexpr int kPageFrameSize = 20;
// The end frame: tag and count.
inline constexpr int kEndFrameSize = 8;

} // namespace ZTRenderedPageFormat
