// How the program writes the records that the web page reads (web/records.h): objects and
// lists of named fields, begun and ended in order; the first object begun is the record. The
// web build's writer (record_writer.cpp, records.js) makes them into JavaScript objects for the
// page, with the values as they are: a float or a double reaches the page exactly.
#pragma once

// The version of the record that `write` writes: a number that changes whenever the record
// would (a 53-bit hash of its names and values), taken with nothing made of the record.
double version_of(void (*write)());

extern "C" {

// An object, or a list with `list` 1, as the field `name` of the object that is open, or, with
// `name` null, as an item of the list that is open.
void record_begin(const char* name, int list);
void record_end();
// A field of the object that is open, or, with `name` null, an item of the list that is open.
void record_number(const char* name, double value);
// A list of `count` numbers as the field `name`, written at once.
void record_numbers(const char* name, const double* values, int count);
void record_boolean(const char* name, int value);
void record_text(const char* name, const char* value);
}
