// How the program writes the page's records (record_writer.h): into the page's JavaScript
// objects (records.js), or, while a record's version is taken, folded into that instead.
#include "web/record_writer.h"

#include <cstddef>
#include <cstdint>

namespace {

bool folding = false;
std::uint64_t folded = 0;

// FNV-1a over the bytes. One small loop, called from each writer, since it takes only a few
// hundred bytes a key: inlined and unrolled it would take more of the page's bytes than it saves.
[[gnu::noinline]] void fold(const void* bytes, std::size_t size) {
#pragma clang loop unroll(disable)
    for (std::size_t i = 0; i < size; ++i) {
        folded = (folded ^ static_cast<const unsigned char*>(bytes)[i]) * 1099511628211u;
    }
}

// A field's name is the address of a text that the program keeps.
void fold_name(const char* name) { fold(&name, sizeof name); }

}  // namespace

double version_of(void (*write)()) {
    folding = true;
    folded = 14695981039346656037u;
    write();
    folding = false;
    // 53 bits, which the page's numbers hold exactly.
    return static_cast<double>(folded >> 11);
}

extern "C" {
void page_record_begin(const char* name, int list);
void page_record_end();
void page_record_number(const char* name, double value);
void page_record_numbers(const char* name, const double* values, int count);
void page_record_boolean(const char* name, int value);
void page_record_text(const char* name, const char* value);

void record_begin(const char* name, int list) {
    if (!folding) return page_record_begin(name, list);
    fold_name(name);
    fold(&list, sizeof list);
}

void record_end() {
    if (!folding) return page_record_end();
    fold("]", 1);
}

void record_number(const char* name, double value) {
    if (!folding) return page_record_number(name, value);
    fold_name(name);
    fold(&value, sizeof value);
}

void record_numbers(const char* name, const double* values, int count) {
    if (!folding) return page_record_numbers(name, values, count);
    fold_name(name);
    fold(&count, sizeof count);
    fold(values, sizeof *values * static_cast<std::size_t>(count));
}

void record_boolean(const char* name, int value) {
    if (!folding) return page_record_boolean(name, value);
    fold_name(name);
    fold(&value, sizeof value);
}

void record_text(const char* name, const char* value) {
    if (!folding) return page_record_text(name, value);
    fold_name(name);
    // With its end, so that "ab" then "c" folds apart from "a" then "bc".
    do fold(value, 1);
    while (*value++ != '\0');
}
}
