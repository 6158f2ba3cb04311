#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

// MD5 working context: the bit count (low word first), the state words
// A..D, the pending input block and, after the final step, the digest.
struct ZTMD5Context
{
    uint32_t count[2];
    uint32_t state[4];
    uint8_t buffer[64];
    uint8_t digest[16];
};

// MD5 (RFC 1321) whose initial state word k is the standard word plus
// seed * multiplier k; seed 0 is plain MD5. Leaves the digest in the context
// and answers its length, 16, or 0 when length is 0 and no digest is taken.
size_t ZTSeededMD5Digest(const void *bytes, size_t length, uint32_t seed, ZTMD5Context *context);

// The two password digests, as lower-case hex; "" for the empty text. Only
// the UTF-8 bytes before a first zero byte count.
class Cal128MD5
{
public:
    // Seeds 0..3 concatenated: 128 hex characters, the stored password form.
    static QString md5(const QString &text);
    // Plain MD5: 32 hex characters, the challenge answer of the login.
    static QString calMD5(const QString &text);
};
