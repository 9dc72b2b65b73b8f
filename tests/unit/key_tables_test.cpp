// README.md's key table, written by hand for a forge to show as it stands, against the Binding
// table: the same keys, in the table's order, each with exactly its words.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "shell/keyboard.h"

namespace {

struct Row {
    std::string key;
    std::string words;
    int line;  // in the document, from 1
};

std::vector<std::string> lines_of(const std::string& path) {
    std::ifstream in(std::string(OSTREL_SOURCE_DIR) + "/" + path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool starts_with(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A Markdown code span: `n`, or `` ` `` for the backtick itself.
std::string code_span(const std::string& cell) {
    const size_t ticks = cell.find_first_not_of('`');
    if (ticks == 0 || ticks == std::string::npos || cell.size() < 2 * ticks) return cell;
    return trimmed(cell.substr(ticks, cell.size() - 2 * ticks));
}

// README.md: the first table after "## Keys", one row per key: | `K` | WORDS |.
std::vector<Row> readme_rows() {
    const auto lines = lines_of("README.md");
    std::vector<Row> rows;
    size_t i = 0;
    while (i < lines.size() && lines[i] != "## Keys") ++i;
    while (i < lines.size() && !starts_with(lines[i], "|")) ++i;
    for (i += 2; i < lines.size() && starts_with(lines[i], "|"); ++i) {
        const std::string& line = lines[i];
        const size_t bar = line.find('|', 1), last = line.rfind('|');
        if (bar == last) {
            rows.push_back({line, "", int(i + 1)});
            continue;
        }
        rows.push_back({code_span(trimmed(line.substr(1, bar - 1))),
                        trimmed(line.substr(bar + 1, last - bar - 1)), int(i + 1)});
    }
    return rows;
}

std::string shown(const std::string& key, const std::string& words) {
    return "key '" + key + "', \"" + words + "\"";
}

TEST(KeyTables, TheReadmeListsTheBindingTableKeyForKeyWordForWord) {
    const std::vector<Row> rows = readme_rows();
    for (size_t i = 0; i < rows.size() || i < bindings.size(); ++i) {
        const std::string expected =
            i < bindings.size()
                ? shown(std::string(1, static_cast<char>(bindings[i].key)), bindings[i].words)
                : "no row";
        const std::string found = i < rows.size() ? shown(rows[i].key, rows[i].words) : "no row";
        if (found == expected) continue;
        ADD_FAILURE() << "README.md, row " << i + 1
                      << (i < rows.size() ? " (line " + std::to_string(rows[i].line) + ")" : "")
                      << ": " << found << ", where the Binding table has " << expected;
    }
}

}  // namespace
