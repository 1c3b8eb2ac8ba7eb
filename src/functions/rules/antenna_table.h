#pragma once
// The antenna port table as the operator edits it: ten rows of lower and upper kilohertz and
// a port letter. A row that fails is shown again with the offending fields emptied.
#include <optional>

#include "core/rules/radio_types.h"
#include "platform/dialog_records.h"

// The dialog's fields for a table: kilohertz printed "%5d", the port as a small letter.
TAntPortStruct antPortFields(const ANT_PORT (&table)[kAntPorts]);

// The rows read from the fields, in hertz; a field that failed holds 0 and is marked.
struct AntPortReading {
    ANT_PORT rows[kAntPorts]{};
    bool lowerFailed[kAntPorts]{};
    bool upperFailed[kAntPorts]{};
    bool portFailed[kAntPorts]{};
    bool anyFailed() const;
};

// Reads every row: lower and upper from 30 kHz to 30000 kHz with upper not below lower, and
// the port "a" or "b" in either case.
AntPortReading readAntPortFields(const TAntPortStruct& fields);

// The three overlap passes over rows that all read well: a row's lower inside an earlier row,
// then its upper inside an earlier row, then a row enclosing an earlier one. Touching ends
// overlap. Marks the fields to empty and sets their values to 0.
void markAntPortOverlaps(AntPortReading& reading);

// Empties the marked fields.
void emptyFailedFields(TAntPortStruct& fields, const AntPortReading& reading);

// The whole check of an accepted dialog: the table when every row is valid and disjoint;
// otherwise nothing, with the offending fields emptied for the dialog to be shown again.
std::optional<AntPortReading> acceptAntPortFields(TAntPortStruct& fields);
