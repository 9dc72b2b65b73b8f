// The files the benchmarks write besides their Markdown: data for script/bench's plots and lines
// for the summary at the head of the page, in a directory named on the command line.
#pragma once

#include <string>

// The one argument left after the benchmark flags: the directory for the data files. Stops the
// program with its usage when it is not given.
std::string data_directory(int argc, char** argv);

// Writes `text` to `path`, or adds it at the end with `append`; stops the program when it cannot.
void write_data(const std::string& path, const std::string& text, bool append = false);
