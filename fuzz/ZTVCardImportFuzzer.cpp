// vCard files chosen for import: decoded and turned into contacts.
#include "Model/Contacts/ZTContactsImportParser.h"
#include "support/ZTFuzzEnvironment.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ZTFuzzEnvironment::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The name order depends on the language: English (1) and Chinese (2).
    const quint64 language = size % 2 ? 1 : 2;
    const ZTContactsImportResult result = ZTContactsImportParser::contactsFromVCard(bytes, language);
    if (!result.isSuccess() && !result.contacts.isEmpty())
        std::abort();
    qsizetype entries = 0;
    for (const ZTImportedContact &contact : result.contacts)
        entries += 1 + contact.phones.size();
    if (entries > ZTContactsImportParser::kMaxEntries)
        std::abort();
    return 0;
}
