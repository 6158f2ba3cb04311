#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// Takes typed pieces off the front of a fuzz input; past the end every read
// gives zero or an empty piece, so a target never reads outside the input.
class ZTFuzzInput
{
public:
    ZTFuzzInput(const std::uint8_t *data, std::size_t size)
        : m_data(data), m_size(size)
    {
    }

    bool atEnd() const { return m_offset >= m_size; }
    std::size_t remaining() const { return m_size - m_offset; }

    std::uint8_t byte()
    {
        return atEnd() ? 0 : m_data[m_offset++];
    }

    QByteArray bytes(std::size_t count)
    {
        count = std::min(count, remaining());
        QByteArray piece(reinterpret_cast<const char *>(m_data + m_offset), qsizetype(count));
        m_offset += count;
        return piece;
    }

    QByteArray rest() { return bytes(remaining()); }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_offset = 0;
};
