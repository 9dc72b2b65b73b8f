// Writing the data files for the plots and the summary.
#include "data_file.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

std::string data_directory(int argc, char** argv) {
    // The program name and one argument make 2. Google Benchmark's Initialize() takes its own
    // flags out of argc first.
    if (argc == 2) return argv[1];
    std::cerr << "usage: " << argv[0]
              << " [benchmark flags] DATA_DIRECTORY\n(script/bench runs it: the data for the "
                 "plots and the summary go to DATA_DIRECTORY)\n";
    std::exit(2);
}

void write_data(const std::string& path, const std::string& text, bool append) {
    std::ofstream out(path, append ? std::ios::app : std::ios::trunc);
    out << text;
    out.close();
    // A failed open or write stays set in the stream, and close() flushes, so late failures show
    // here too.
    if (!out) {
        std::cerr << "cannot write " << path << "\n";
        std::exit(1);
    }
}
