/*
 * Computes MD5 with the four starting state words shifted by a seed, and turns seeded digests into
 * hex. initialise, update and finish run in that order on one ZTMD5Context. update feeds whole
 * 64-byte blocks to transform and keeps the rest in the buffer; finish pads, appends the bit count
 * and writes the digest. seededDigests repeats this for each seed over the same UTF-8 bytes and
 * concatenates the hex.
 */
#include "Expand/Crypto/Cal128MD5.h"

#include <QByteArray>
#include <cstring>

namespace {

constexpr uint32_t kStandardInitialState[4] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};

// Multipliers of the seeded initial state, one per state word. They are part
// of the stored password format: changing them makes every kept hash stale.
constexpr uint32_t kSeedMultipliers[4] = {0x9e3779b9u, 0x7f4a7c15u, 0x85ebca6bu, 0xc2b2ae35u};

// One constant per step, indexed by the step number 0..63 in transform.
constexpr uint32_t kSineTable[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

inline uint32_t rotateLeft(uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

void transform(uint32_t state[4], const uint8_t block[64])
{
    uint32_t x[16];
    // The block is read as sixteen little-endian words: the bytes 01 02 03 04 give 0x04030201.
    for (int i = 0; i < 16; ++i)
        x[i] = uint32_t(block[i * 4]) | uint32_t(block[i * 4 + 1]) << 8 | uint32_t(block[i * 4 + 2]) << 16
               | uint32_t(block[i * 4 + 3]) << 24;

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        uint32_t f;
        int g;
        // Each group of 16 steps uses its own mixing function and its own order g of message
        // words.
        switch (round) {
        case 0: f = (b & c) | (~b & d); g = i; break;
        case 1: f = (d & b) | (~d & c); g = (5 * i + 1) % 16; break;
        case 2: f = b ^ c ^ d; g = (3 * i + 5) % 16; break;
        default: f = c ^ (b | ~d); g = (7 * i) % 16; break;
        }
        const uint32_t rotated = rotateLeft(a + f + kSineTable[i] + x[g], kShifts[round][i % 4]);
        // The four words shift one place each step, and only b takes the new value.
        a = d;
        d = c;
        c = b;
        b = b + rotated;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void initialise(ZTMD5Context *context, uint32_t seed)
{
    context->count[0] = context->count[1] = 0;
    for (int k = 0; k < 4; ++k)
        context->state[k] = kStandardInitialState[k] + seed * kSeedMultipliers[k];
}

void update(ZTMD5Context *context, const uint8_t *input, size_t length)
{
    // index is the byte position in the pending buffer, taken from the bit count before it grows:
    // after 70 bytes, 560 bits, index is 6.
    size_t index = (context->count[0] >> 3) & 0x3f;
    const uint64_t bits = (uint64_t(context->count[1]) << 32 | context->count[0]) + (uint64_t(length) << 3);
    context->count[0] = uint32_t(bits);
    context->count[1] = uint32_t(bits >> 32);

    const size_t room = 64 - index;
    size_t i = 0;
    // Blocks are transformed only once the input fills the buffer. The first block completes the
    // buffer, later whole blocks go straight from the input, and the remainder is copied to the
    // buffer's start.
    if (length >= room) {
        std::memcpy(&context->buffer[index], input, room);
        transform(context->state, context->buffer);
        for (i = room; i + 63 < length; i += 64)
            transform(context->state, &input[i]);
        index = 0;
    }
    std::memcpy(&context->buffer[index], &input[i], length - i);
}

void finish(ZTMD5Context *context)
{
    uint8_t bitCount[8];
    // The length is captured before padding, because the update calls below raise the count.
    for (int i = 0; i < 8; ++i)
        bitCount[i] = uint8_t(context->count[i / 4] >> (8 * (i % 4)));
    const size_t index = (context->count[0] >> 3) & 0x3f;
    // Padding brings the byte count to 56 modulo 64, leaving room for the 8 length bytes. At index
    // 3 it pads 53 bytes; at index 60 it pads 60 bytes, spilling into a second block.
    const size_t padLength = index < 56 ? 56 - index : 120 - index;
    static const uint8_t padding[64] = {0x80};
    update(context, padding, padLength);
    update(context, bitCount, 8);
    for (int i = 0; i < 16; ++i)
        context->digest[i] = uint8_t(context->state[i / 4] >> (8 * (i % 4)));
}

QByteArray bytesBeforeZero(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return bytes;
}

QString seededDigests(const QString &text, uint32_t seedCount)
{
    const QByteArray bytes = bytesBeforeZero(text);
    QByteArray hex;
    for (uint32_t seed = 0; seed < seedCount; ++seed) {
        ZTMD5Context context;
        // A zero-length input yields no digest, so an empty text adds nothing and the result is
        // "".
        if (ZTSeededMD5Digest(bytes.constData(), size_t(bytes.size()), seed, &context) > 0)
            hex += QByteArray::fromRawData(reinterpret_cast<const char *>(context.digest), 16).toHex();
    }
    return hex.isEmpty() ? QStringLiteral("") : QString::fromLatin1(hex);
}

} // namespace

size_t ZTSeededMD5Digest(const void *bytes, size_t length, uint32_t seed, ZTMD5Context *context)
{
    if (length == 0 || !bytes || !context)
        return 0;
    initialise(context, seed);
    update(context, static_cast<const uint8_t *>(bytes), length);
    finish(context);
    return sizeof context->digest;
}

QString Cal128MD5::md5(const QString &text)
{
    // Four seeds give four 32-character hex digests, 128 characters in all.
    return seededDigests(text, 4);
}

QString Cal128MD5::calMD5(const QString &text)
{
    return seededDigests(text, 1);
}
