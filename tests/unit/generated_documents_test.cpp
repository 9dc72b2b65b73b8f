// The documents that the build makes from the key map, as a reader sees them: --help's text,
// the Windows README.txt, and the manual page rendered by groff. Each lists every binding in
// the table's order, with its words, and its name where that is not the key itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "shell/keyboard.h"
#include "skip_unless_installed.h"

namespace {

// The text's lines, each with its blanks run together and trimmed.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string joined, word;
        while (words >> word) joined += (joined.empty() ? "" : " ") + word;
        lines.push_back(joined);
    }
    return lines;
}

std::string file_text(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Plain text, at a width that wraps no key's line, with no bold or underline.
std::string rendered_man_page(const std::string& path) {
    const std::string command = "groff -man -Tutf8 -rLL=250n -P-cbou '" + path + "' 2>&1";
    std::string text;
    if (FILE* groff = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, groff)) > 0;) {
            text.append(buffer, n);
        }
        EXPECT_EQ(pclose(groff), 0) << text;
    }
    return text;
}

// Every binding on a line of its own, in order: the key, its words, and "(name)" after them
// when `with_names` and the name is not the key.
void expect_every_binding(const std::string& document, const std::string& text, bool with_names) {
    const std::vector<std::string> lines = lines_of(text);
    size_t at = 0;
    for (const Binding& binding : bindings) {
        const std::string key(1, static_cast<char>(binding.key));
        std::string line = key + " " + binding.words;
        if (with_names && key != binding.name) line += std::string(" (") + binding.name + ")";
        size_t found = at;
        while (found < lines.size() && lines[found] != line) ++found;
        EXPECT_LT(found, lines.size())
            << document << " has no line \"" << line << "\" after line " << at << ":\n"
            << text;
        if (found < lines.size()) at = found + 1;
    }
}

TEST(GeneratedDocuments, ListEveryBindingInOrderWithItsWords) {
    expect_every_binding("--help", help_text(), true);
    expect_every_binding("README.txt", file_text(OSTREL_BINARY_DIR "/README.txt"), true);
#if defined(OSTREL_MAN_PAGE)
    skip_unless_installed("groff");
    if (IsSkipped()) return;
    expect_every_binding("the manual page", rendered_man_page(OSTREL_MAN_PAGE), false);
#endif
}

}  // namespace
