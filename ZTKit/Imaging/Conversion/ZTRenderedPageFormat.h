#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstdint>

// What a render helper and the program say to each other, all numbers
// 32-bit little-endian. The helper serves one job after another, each asked
// on its standard input:
//   job     "JOB1", first page, stride, page count, path length, password
//           length, the path and the password (UTF-8)
// and answered on its standard output, either
//   failure "FAIL", the reason (ZTPDFRenderHelperMain::ExitCode)
// or
//   header  "MRVRNDR1"
//   page    "PAGE", page index, width, height, byte count, the page's packed
//           gray bytes (ZTPackedGray); width, height and count 0 for a page
//           that gives no picture
//   end     "DONE", the number of pages sent
// Nothing follows an answer until the next job is asked.
namespace ZTRenderedPageFormat {

inline constexpr char kHeader[8] = {'M', 'R', 'V', 'R', 'N', 'D', 'R', '1'};
inline constexpr char kPageTag[4] = {'P', 'A', 'G', 'E'};
inline constexpr char kEndTag[4] = {'D', 'O', 'N', 'E'};
inline constexpr char kJobTag[4] = {'J', 'O', 'B', '1'};
inline constexpr char kFailTag[4] = {'F', 'A', 'I', 'L'};
// A job frame before its texts: tag, first, stride, count, two lengths.
inline constexpr int kJobFrameSize = 24;
// The failure frame: tag and reason.
inline constexpr int kFailFrameSize = 8;
// A page frame before its bytes: tag, index, width, height, count.
inline constexpr int kPageFrameSize = 20;
// The end frame: tag and count.
inline constexpr int kEndFrameSize = 8;

// The number at byte `at` of a frame.
inline std::uint32_t numberAt(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + at);
}

inline void appendNumber(QByteArray &bytes, std::uint32_t value)
{
    const std::uint32_t little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&little), sizeof little);
}

} // namespace ZTRenderedPageFormat
