#pragma once

// The stored records' part in the database start-up.
namespace ZTModelRegistry {

// Registers every record table's set-up and the start-up loaders (the
// account list) with ZTDAO. The shell calls it once, before the first
// ZTDAO::DAO().
void registerWithDAO();

} // namespace ZTModelRegistry
