// The documents that the build makes from the key map, as a reader sees them: --help's text,
// the Windows README.txt, the manual page rendered by groff, and the web page's key buttons.
// Each lists every binding in the table's order, with its words, and its name where that is
// not the key itself. The manual page's source is held to roff's minus too.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "file_text.h"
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

// The text between `open` and the next `close`, with the character references that the key
// buttons use read back; empty when either is missing.
std::string html_between(const std::string& html, const std::string& open,
                         const std::string& close) {
    const size_t start = html.find(open);
    if (start == std::string::npos) return {};
    const size_t end = html.find(close, start + open.size());
    if (end == std::string::npos) return {};
    std::string text;
    for (size_t i = start + open.size(); i < end; ++i) {
        bool read = false;
        for (const auto& [reference, character] : {std::pair<std::string, char>{"&amp;", '&'},
                                                   {"&lt;", '<'},
                                                   {"&gt;", '>'},
                                                   {"&quot;", '"'},
                                                   {"&#39;", '\''}}) {
            if (html.compare(i, reference.size(), reference) == 0) {
                text += character;
                i += reference.size() - 1;
                read = true;
                break;
            }
        }
        if (!read) text += html[i];
    }
    return text;
}

// A key button as a browser reads it: the key it sends, its accessible name, its cap and the
// words beside the cap.
std::string button_read(const std::string& html) {
    return "data-key \"" + html_between(html, "data-key=\"", "\"") + "\", named \"" +
           html_between(html, "aria-label=\"", "\"") + "\", cap \"" +
           html_between(html, "<kbd>", "</kbd>") + "\", words \"" +
           html_between(html, "<span>", "</span>") + "\"";
}

// A button for every binding, in order, as a browser reads it.
void expect_every_button(const std::string& fragment) {
    std::vector<std::string> buttons;
    for (size_t at = fragment.find("<button"); at != std::string::npos;
         at = fragment.find("<button", at + 1)) {
        buttons.push_back(button_read(fragment.substr(at, fragment.find("</button>", at) - at)));
    }
    for (size_t i = 0; i < buttons.size() || i < bindings.size(); ++i) {
        std::string expected = "no button";
        if (i < bindings.size()) {
            const std::string key(1, static_cast<char>(bindings[i].key));
            expected = "data-key \"" + key + "\", named \"" + bindings[i].name + ": " +
                       bindings[i].words + "\", cap \"" + key + "\", words \"" + bindings[i].words +
                       "\"";
        }
        EXPECT_EQ(i < buttons.size() ? buttons[i] : "no button", expected)
            << "the web page's key button " << i + 1 << " (web/key_buttons.html in the build tree)";
    }
}

TEST(GeneratedDocuments, ListEveryBindingInOrderWithItsWords) {
    expect_every_binding("--help", help_text(), true);
    expect_every_binding("README.txt", file_text(OSTREL_BINARY_DIR "/README.txt"), true);
    expect_every_button(file_text(OSTREL_BINARY_DIR "/web/key_buttons.html"));
#if defined(OSTREL_MAN_PAGE)
    skip_unless_installed("groff");
    if (IsSkipped()) return;
    expect_every_binding("the manual page", rendered_man_page(OSTREL_MAN_PAGE), false);
#endif
}

// A capital letter's key is called "capital" and the letter, in the key map and so in every list
// that names the keys and in the web page's accessible names, so that a reader and a screen
// reader tell it from the small letter's key.
TEST(GeneratedDocuments, NameEachCapitalLettersKeyCapitalAndTheLetter) {
    const std::string help = help_text();
    const std::string readme = file_text(OSTREL_BINARY_DIR "/README.txt");
    const std::string buttons = file_text(OSTREL_BINARY_DIR "/web/key_buttons.html");
    for (const Binding& binding : bindings) {
        if (!std::isupper(binding.key)) continue;
        const std::string key(1, static_cast<char>(binding.key)), name = "capital " + key;
        EXPECT_EQ(binding.name, name) << "the key map's name of " << key;
        const std::string named = std::string(binding.words) + " (" + name + ")";
        EXPECT_NE(help.find(named), std::string::npos) << "--help: " << named;
        EXPECT_NE(readme.find(named), std::string::npos) << "README.txt: " << named;
        const std::string label = "aria-label=\"" + name + ": ";
        EXPECT_NE(buttons.find(label), std::string::npos) << "the key buttons: " << label;
    }
}

#if defined(OSTREL_MAN_PAGE)
// roff sets "-" as a hyphen, which may print as a dash and break a line, so a minus sign, an
// option's dash or the minus key is written "\-"; groff on a UTF-8 terminal prints both alike,
// so only the source shows the fault. A "-" may stand only between two letters or digits.
TEST(GeneratedDocuments, TheManualPageWritesEachMinusAsRoffsMinus) {
    std::istringstream source(file_text(OSTREL_MAN_PAGE));
    int number = 0;
    for (std::string line; std::getline(source, line);) {
        ++number;
        if (line.rfind(".\\\"", 0) == 0) continue;
        for (size_t at = line.find('-'); at != std::string::npos; at = line.find('-', at + 1)) {
            const auto alphanumeric = [&](size_t i) {
                return i < line.size() && std::isalnum(static_cast<unsigned char>(line[i]));
            };
            if (at > 0 && line[at - 1] == '\\') continue;
            if (at > 0 && alphanumeric(at - 1) && alphanumeric(at + 1)) continue;
            ADD_FAILURE() << OSTREL_MAN_PAGE << ":" << number << ", column " << at + 1
                          << ": a \"-\" where roff needs \"\\-\": " << line;
        }
    }
}
#endif

}  // namespace
