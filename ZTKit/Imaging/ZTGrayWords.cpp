#include "Imaging/ZTGrayWords.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint64_t kAllWhite = ~std::uint64_t(0);
constexpr std::uint64_t kLowBits = 0x0101010101010101ULL;

// Eight pixels in memory order: pixel k in byte k, counted from the low end.
inline std::uint64_t load(const std::uint8_t *pixels)
{
    return qFromLittleEndian<std::uint64_t>(pixels);
}

// One byte whose bit 7 - k is the low bit of byte k: with the eight low bits
// spread one per byte, the product's top byte gathers them without carries
// (every byte pair lands on its own bit).
inline std::uint8_t gatherLowBits(std::uint64_t lowBits)
{
    return std::uint8_t((lowBits * 0x8040201008040201ULL) >> 56);
}

// The eight gray bytes a 1-bit byte stands for, in memory order.
struct MonoTable
{
    MonoTable()
    {
        for (int value = 0; value < 256; ++value) {
            std::uint8_t gray[8];
            for (int k = 0; k < 8; ++k)
                gray[k] = (value & (0x80 >> k)) ? 0 : 255;
            std::memcpy(&words[std::size_t(value)], gray, sizeof gray);
        }
    }
    std::uint64_t words[256];
};

} // namespace

void ZTGrayWords::addToHistogram(const std::uint8_t *pixels, std::size_t count, Histogram &histogram)
{
    // Four tables side by side: counting into one bin in a row waits on the
    // bin's last add each time.
    std::array<std::array<std::uint64_t, 256>, 4> parts {};
    std::uint64_t white = 0;
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, pixels + i, sizeof word);
        if (word == kAllWhite) {
            white += 8;
            continue;
        }
        for (std::size_t k = 0; k < 8; ++k)
            ++parts[k & 3][pixels[i + k]];
    }
    for (; i < count; ++i)
        ++parts[0][pixels[i]];
    for (std::size_t level = 0; level < 256; ++level)
        histogram[level] += parts[0][level] + parts[1][level] + parts[2][level] + parts[3][level];
    histogram[255] += white;
}

void ZTGrayWords::threshold(const std::uint8_t *pixels, std::size_t count, int threshold, std::uint8_t *out)
{
    const int t = threshold;
    std::size_t i = 0;
    // White stays white for any threshold up to 255.
    if (t <= 255) {
        for (; i + 8 <= count; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, pixels + i, sizeof word);
            if (word == kAllWhite) {
                std::memcpy(out + i, &word, sizeof word);
                continue;
            }
            for (std::size_t k = 0; k < 8; ++k)
                out[i + k] = pixels[i + k] < t ? 0 : 255;
        }
    }
    for (; i < count; ++i)
        out[i] = pixels[i] < t ? 0 : 255;
}

void ZTGrayWords::monoRow(const std::uint8_t *gray, int width, std::uint8_t *bits)
{
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        // A pixel below 128 has its top bit clear.
        const std::uint64_t dark = (~load(gray + x) >> 7) & kLowBits;
        bits[x >> 3] = gatherLowBits(dark);
    }
    if (x < width) {
        std::uint8_t last = 0;
        for (int k = 0; x + k < width; ++k)
            if (gray[x + k] < 128)
                last |= std::uint8_t(0x80 >> k);
        bits[x >> 3] = last;
    }
}

void ZTGrayWords::monoRowBelow(const std::uint8_t *gray, int width, int threshold, std::uint8_t *bits)
{
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        // No pixel of a white word is below any threshold up to 255.
        if (threshold <= 255 && load(gray + x) == kAllWhite) {
            bits[x >> 3] = 0;
            continue;
        }
        std::uint8_t byte = 0;
        for (int k = 0; k < 8; ++k)
            byte |= std::uint8_t(int(gray[x + k] < threshold) << (7 - k));
        bits[x >> 3] = byte;
    }
    if (x < width) {
        std::uint8_t last = 0;
        for (int k = 0; x + k < width; ++k)
            if (gray[x + k] < threshold)
                last |= std::uint8_t(0x80 >> k);
        bits[x >> 3] = last;
    }
}

void ZTGrayWords::copyMonoBits(const std::uint8_t *from, int width, std::uint8_t *to, int x)
{
    // Every source byte lands `shift` bits into its byte of the row and, past
    // that byte's end, into the next one.
    const int shift = x & 7;
    std::uint8_t *out = to + (x >> 3);
    for (int done = 0; done < width; done += 8, ++out) {
        const int count = std::min(8, width - done);
        const unsigned mask = (0xff00u >> count) & 0xffu; // the byte's top `count` bits
        const unsigned bits = from[done >> 3] & mask;
        out[0] = std::uint8_t((out[0] & ~(mask >> shift)) | (bits >> shift));
        if (shift + count > 8)
            out[1] = std::uint8_t((out[1] & ~(mask << (8 - shift))) | ((bits << (8 - shift)) & 0xffu));
    }
}

void ZTGrayWords::grayRowFromMono(const std::uint8_t *bits, int width, std::uint8_t *gray)
{
    static const MonoTable table;
    int x = 0;
    for (; x + 8 <= width; x += 8)
        std::memcpy(gray + x, &table.words[bits[x >> 3]], 8);
    for (; x < width; ++x)
        gray[x] = (bits[x >> 3] & (0x80 >> (x & 7))) ? 0 : 255;
}
