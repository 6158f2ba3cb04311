#pragma once

#include "Model/Contacts/ZTContactsImportParser.h"

#include <cstdint>
#include <cstdlib>

// One input through an address-book parser, in English and Chinese name order
// by the input's length: failures carry no contacts and the entry cap holds.
inline int fuzzContactsImport(ZTContactsImportResult (*parse)(const QByteArray &, quint64),
                              const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ZTContactsImportResult result = parse(bytes, size % 2 ? 1 : 2);
    if (!result.isSuccess() && !result.contacts.isEmpty())
        std::abort();
    qsizetype entries = 0;
    for (const ZTImportedContact &contact : result.contacts)
        entries += 1 + contact.phones.size();
    if (entries > ZTContactsImportParser::kMaxEntries)
        std::abort();
    return 0;
}
