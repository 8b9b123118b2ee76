// Fills the record's constant tables (its read-only region).
#pragma once

struct RecordTables;

void fillRecordTables(RecordTables& tables);
