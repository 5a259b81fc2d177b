// The tables of the back end's database, and the steps that bring a file of an earlier release up to them.
#pragma once

#include "backend/database.h"

namespace gorvex::backend {

// The version that Migrate leaves in `PRAGMA user_version`.
int SchemaVersion();

// Brings the file to the current schema in one transaction, and counts its totals again when they are lost. Raises on
// a file of a later release, which this one cannot read truly.
void Migrate(Database& database);

}  // namespace gorvex::backend
