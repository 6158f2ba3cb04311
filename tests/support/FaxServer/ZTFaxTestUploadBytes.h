#pragma once

#include <QByteArray>

// Bytes that stand for a fax's file in an upload: a pattern that shows where
// a chunk went missing or came twice.
inline QByteArray ZTFaxTestUploadBytes(int size)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char(i * 7 + 3);
    return data;
}
