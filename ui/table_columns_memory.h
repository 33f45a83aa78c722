#pragma once

#include "presentation/table_import.h"

// The column mappings of tables the user has read, kept from one run of the
// program to the next; "Compare strains" and "Diagnostic tests" share them,
// so that a table's columns mapped in one window are proposed in the other.
// Read anew each time, so that what one window remembered is never lost to
// an older copy the other held.
MappingMemory RememberedTableColumns();
void RememberTableColumns(const MappingMemory& memory);
