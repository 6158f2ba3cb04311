#pragma once

// The program's start-up wiring of the core, made where the session is made:
// the records' tables and the links tables' defaults.
namespace ZTModelRegistry {

// Registers every record table's set-up and the start-up loaders (the
// account list) with ZTDAO and installs the links' defaults
// (ZTSessionLinks). The shell calls it once, before the first ZTDAO::DAO().
void registerWithDAO();

} // namespace ZTModelRegistry
