/*
 * Times three operations on the same generated 1 MiB buffer: a seeded MD5 digest, and AES-128-CBC
 * encryption and decryption with a fixed key and IV. Each benchmark reports throughput as
 * iterations times the bytes it handled.
 */
#include "Expand/Crypto/Cal128MD5.h"
#include "Expand/Crypto/ZTCrypto.h"

#include <benchmark/benchmark.h>
#include <QByteArray>

namespace {

// About the size of a multi-page G3 fax file.
QByteArray faxSizedBuffer()
{
    // 1 << 20 is 1,048,576 bytes, left uninitialised and then filled byte by byte.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < buffer.size(); ++i)
        buffer[i] = char((i * 131) ^ (i >> 7));
    return buffer;
}

const QByteArray kKey = "lop-Quarnel-Tvix";
const QByteArray kIV = "93-Kelpo--Vrandu";

} // namespace

static void BM_SeededMD5OneMegabyte(benchmark::State &state)
{
    const QByteArray buffer = faxSizedBuffer();
    // One context is reused by every call, and its digest is read after each one.
    ZTMD5Context context;
    for (auto _ : state) {
        ZTSeededMD5Digest(buffer.constData(), size_t(buffer.size()), 1, &context);
        benchmark::DoNotOptimize(context.digest);
    }
    state.SetBytesProcessed(state.iterations() * buffer.size());
}
BENCHMARK(BM_SeededMD5OneMegabyte);

static void BM_AESEncryptOneMegabyte(benchmark::State &state)
{
    const QByteArray buffer = faxSizedBuffer();
    for (auto _ : state)
        benchmark::DoNotOptimize(ZTData::aes128CBC(buffer, ZTData::kZTAESEncrypt, kKey, kIV));
    state.SetBytesProcessed(state.iterations() * buffer.size());
}
BENCHMARK(BM_AESEncryptOneMegabyte);

static void BM_AESDecryptOneMegabyte(benchmark::State &state)
{
    // The ciphertext is made once, before the loop, so only decryption is timed, and bytes are
    // counted from the ciphertext's size.
    const QByteArray cipher = ZTData::aes128CBC(faxSizedBuffer(), ZTData::kZTAESEncrypt, kKey, kIV);
    for (auto _ : state)
        benchmark::DoNotOptimize(ZTData::aes128CBC(cipher, ZTData::kZTAESDecrypt, kKey, kIV));
    state.SetBytesProcessed(state.iterations() * cipher.size());
}
BENCHMARK(BM_AESDecryptOneMegabyte);
