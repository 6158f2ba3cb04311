// CSV files chosen for import: decoded and turned into contacts.
#include "support/ZTContactsImportFuzz.h"
#include "support/ZTFuzzEnvironment.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ZTFuzzEnvironment::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return fuzzContactsImport(&ZTContactsImportParser::contactsFromCSV, data, size);
}
