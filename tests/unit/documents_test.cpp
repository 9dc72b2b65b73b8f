// The README and the documents in docs/ as a reader follows them: every link and picture leads
// to a file of the source tree (and to a heading there, where it names one), every script they
// name is there, and the packagers' list of Debian packages is what script/bootstrap installs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "file_text.h"

namespace {

namespace fs = std::filesystem;
// Checks the Markdown documents against the tree they were built from, whose root is compiled in
// as `OSTREL_SOURCE_DIR`. Links, pictures, script names and headings are picked out by plain text
// search rather than by a Markdown parser, then looked up in the file system. The last test reads
// one table of docs/building.md and runs script/bootstrap to get the other side of the comparison.
// Mismatches are mostly reported without stopping, so one run shows them together.
const fs::path source = OSTREL_SOURCE_DIR;

// Looks at docs/ itself and not at its subdirectories. The directory's order is unspecified, so
// nothing may depend on which document comes first after the README.
std::vector<fs::path> documents() {
    std::vector<fs::path> found{source / "README.md"};
    for (const auto& entry : fs::directory_iterator(source / "docs")) {
        if (entry.path().extension() == ".md") found.push_back(entry.path());
    }
    return found;
}

// The anchors a forge makes of a document's headings: lower case, punctuation but "-" and "_"
// dropped, spaces made "-".
std::set<std::string> anchors(const std::string& markdown) {
    std::set<std::string> found;
    std::istringstream in(markdown);
    bool in_code = false;
    for (std::string line; std::getline(in, line);) {
        // `rfind` with position 0 is a prefix test. Fence lines flip the flag, so a shell comment
        // such as "# install" inside a code block is not taken for a heading.
        if (line.rfind("```", 0) == 0) in_code = !in_code;
        if (in_code || line.rfind('#', 0) != 0) continue;
        std::string anchor;
        for (char c : line.substr(line.find_first_not_of('#'))) {
            // `isalnum` and `tolower` are undefined for a negative `char`, which bytes of UTF-8
            // text can be.
            const auto u = static_cast<unsigned char>(c);
            if (std::isalnum(u) || c == '-' || c == '_')
                anchor += static_cast<char>(std::tolower(u));
            if (c == ' ') anchor += '-';
        }
        // The blank after the "#" signs has become a leading "-", which is cut off here. "## Build
        // & test" gives "-build--test" and so "build--test": the "&" goes, but the blanks on both
        // sides of it stay.
        found.insert(anchor.substr(anchor.find_first_not_of('-')));
    }
    return found;
}

// Each text between `open` and the next `close`.
std::vector<std::string> between(const std::string& text, const std::string& open,
                                 const std::string& close) {
    std::vector<std::string> found;
    // The search resumes one character after the last opening, and an opening with no close after
    // it adds nothing.
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const size_t start = at + open.size(), end = text.find(close, start);
        if (end != std::string::npos) found.push_back(text.substr(start, end - start));
    }
    return found;
}

TEST(Documents, EveryLinkAndPictureLeadsToAFileAndHeadingOfTheSourceTree) {
    for (const fs::path& document : documents()) {
        const std::string text = file_text(document);
        std::vector<std::string> links = between(text, "](", ")");
        for (const std::string& picture : between(text, "src=\"", "\"")) links.push_back(picture);
        for (const std::string& link : links) {
            // Links with a scheme lead out of the tree and are not followed.
            if (link.find("://") != std::string::npos) continue;
            const size_t hash = link.find('#');
            // "#part" points into the document itself; other links are relative to the document's
            // own directory. Without a "#", `hash` is npos and `substr` keeps the whole link.
            const fs::path file =
                hash == 0 ? document : document.parent_path() / link.substr(0, hash);
            if (!fs::exists(file)) {
                ADD_FAILURE() << document << " links to " << link << ", which is not there";
            } else if (hash != std::string::npos) {
                EXPECT_TRUE(anchors(file_text(file)).count(link.substr(hash + 1)))
                    << document << " links to " << link << ", but " << file
                    << " has no such heading";
            }
        }
    }
}

TEST(Documents, EveryScriptTheyNameIsThere) {
    const auto name_character = [](char c) {
        return std::islower(static_cast<unsigned char>(c)) || c == '-';
    };
    for (const fs::path& document : documents()) {
        const std::string text = file_text(document);
        for (size_t at = text.find("script/"); at != std::string::npos;
             at = text.find("script/", at + 1)) {
            // Skips longer paths and words that merely end in "script/", such as "javascript/" or
            // "a/script/".
            if (at > 0 &&
                (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '/'))
                continue;
            // 7 is the length of "script/". The name ends at the first character that is not a
            // small letter or "-", so a full stop after it is left out; an empty name, as in a
            // mention of the directory alone, is passed over.
            size_t end = at + 7;
            while (end < text.size() && name_character(text[end])) ++end;
            const std::string name = text.substr(at + 7, end - at - 7);
            if (name.empty()) continue;
            const fs::path file = source / "script" / name;
            EXPECT_TRUE(fs::is_regular_file(file) &&
                        (fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none)
                << document << " names script/" << name << ", which is not a script of script/";
        }
    }
}

// The words of `command`'s standard output.
std::set<std::string> words_from(const std::string& command) {
    std::set<std::string> words;
    if (FILE* out = popen(command.c_str(), "r")) {
        // The width of 255 in the format leaves room for the terminating null.
        char word[256];
        while (std::fscanf(out, "%255s", word) == 1) words.insert(word);
        EXPECT_EQ(pclose(out), 0) << command;
    }
    return words;
}

// docs/building.md's table of dependencies: the packages of its Debian column, after its header.
std::set<std::string> debian_column() {
    std::istringstream in(file_text(source / "docs/building.md"));
    std::set<std::string> packages;
    std::string line;
    // Reads up to the header row and leaves it in `line`. If no line matches, the file is used up
    // and the result is empty.
    while (std::getline(in, line) && line.rfind("| what for | Debian", 0) != 0) {
    }
    std::getline(in, line);  // the line under the header
    while (std::getline(in, line) && line.rfind('|', 0) == 0) {
        // The row's own leading bar is at 0, so `first` ends the first cell and `second` ends the
        // Debian cell. That cell may name several packages, split at blanks and stripped of their
        // backticks.
        const size_t first = line.find('|', 1), second = line.find('|', first + 1);
        std::istringstream cell(line.substr(first + 1, second - first - 1));
        for (std::string word; cell >> word;) {
            word.erase(std::remove(word.begin(), word.end(), '`'), word.end());
            packages.insert(word);
        }
    }
    return packages;
}

TEST(Documents, ThePackagersListNamesWhatBootstrapInstallsForBuildingTestingAndPackaging) {
    const std::set<std::string> listed = debian_column();
    const std::set<std::string> installed =
        words_from("'" + (source / "script/bootstrap").string() + "' --list run package test");
    // Stops here because two empty sets would agree with each other and pass.
    ASSERT_FALSE(installed.empty());
    for (const std::string& package : installed) {
        EXPECT_TRUE(listed.count(package)) << "docs/building.md's dependencies leave out "
                                           << package << ", which script/bootstrap installs";
    }
    // The reverse direction catches a package that stays in the table after bootstrap has dropped
    // it.
    for (const std::string& package : listed) {
        EXPECT_TRUE(installed.count(package))
            << "docs/building.md lists " << package << ", which script/bootstrap does not install";
    }
}

}  // namespace
