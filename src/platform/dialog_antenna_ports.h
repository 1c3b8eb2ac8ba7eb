#pragma once
// "ANTENNA PORT FREQUENCY BANDS": the form and its exchange with the transfer record, apart
// from running it, so that the exchange can be checked without a modal loop.
#include <memory>

#include "platform/dialog_records.h"

class QDialog;
class QWidget;

// The form with its thirty fields (controls 101 to 130, row by row: lower, upper, port)
// filled from the record; not yet shown.
std::unique_ptr<QDialog> antennaPortForm(const TAntPortStruct& record, QWidget* parent = nullptr);

// The record from the form's fields.
void readAntennaPortForm(const QDialog& form, TAntPortStruct& record);
