/*
 * Loads one language's strings from an XML file into a map and answers lookups by name. The path
 * goes through a replaceable reader to text, the text is parsed and checked for depth, and the
 * chosen language's table, or the English one, is copied into the map. The map is emptied before
 * each load, so after a failure lookups find nothing rather than the previous language's text.
 */
#include "state/text/Lang.h"

#include "engine/core/Log.h"
#include "state/text/GameLanguage.h"

#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace nova {
namespace {

// All text and CDATA below the node, in document order (comments are not parsed).
void AppendInnerText(const pugi::xml_node& node, std::string& out) {
    // Markup is dropped but its text kept in place: "Press <b>fire</b> now" gives "Press fire
    // now". The recursion goes as deep as the elements nest, which is why setLanguageFromText
    // checks NestingDepth first.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
        else if (child.type() == pugi::node_element)
            AppendInnerText(child, out);
    }
}

// How deep elements nest below the node, walked without recursion.
int NestingDepth(const pugi::xml_node& top) {
    // The depth variable follows the current node, with the children of top at 1. For a document
    // with root, language, string and one markup element inside it, the result is 4; text inside
    // that element sits at 5 but is not counted.
    int depth = 0, deepest = 0;
    pugi::xml_node node = top.first_child();
    if (node) depth = 1;
    while (node) {
        if (node.type() == pugi::node_element) deepest = std::max(deepest, depth);
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // At a leaf, climb until some ancestor has a next sibling. The test against top comes
        // right after each step up, so the walk ends there and does not stray into siblings of
        // top.
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
            if (node == top) return deepest;
        }
        if (node) node = node.next_sibling();
    }
    // Reached only when top has no children, which gives 0.
    return deepest;
}

}  // namespace

Lang::Lang(const std::string& path, const std::string& language, bool web)
    : Lang(path, language, web, &Lang::ReadLocalFile) {}

// The reader is stored before the body runs, because setLanguage already uses it. With web true
// nothing is read here and the map stays empty until a language is set.
Lang::Lang(const std::string& path, const std::string& language, bool web, FileReader reader)
    : reader_(std::move(reader)) {
    if (!web) setLanguage(path, language);
}

void Lang::setLanguage(const std::string& path, const std::string& language) {
    strings_.clear();
    // An empty reader counts as a failed read.
    std::optional<std::string> text = reader_ ? reader_(path) : std::nullopt;
    if (!text) {
        Log::error("Could not read the localization file: {}", path);
        return;
    }
    setLanguageFromText(*text, language, path);
}

void Lang::setLanguageFromText(std::string_view xml, const std::string& language, const std::string& source) {
    strings_.clear();
    pugi::xml_document doc;
    // The parser works on its own copy, so xml need only last for this call. The default options
    // drop text that is only white space, so a lone space between two markup elements is lost:
    // "<b>a</b> <b>b</b>" yields "ab".
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed) {
        Log::error("The localization file {} is not valid XML: {} at offset {}", source, parsed.description(),
                   static_cast<long long>(parsed.offset));
        return;
    }
    // The file is a root, one table per language and its strings, with a little
    // markup inside them; far deeper nesting is no localization file, and
    // collecting its text would run out of stack.
    if (const int depth = NestingDepth(doc); depth > kMaxNesting) {
        Log::error("The localization file {} nests elements {} deep, more than {}; it is not used", source, depth,
                   kMaxNesting);
        return;
    }
    pugi::xml_node root = doc.document_element();
    pugi::xml_node table = root.child(language.c_str());
    // The fallback covers a whole missing table, not single strings: a name absent from an
    // existing Turkish table is not looked up in English.
    if (!table) table = root.child(std::string(GameLanguage::kEnglish).c_str());
    if (!table) {
        Log::error("The specified language does not exist: {}", language);
        return;
    }
    for (pugi::xml_node entry = table.first_child(); entry; entry = entry.next_sibling()) {
        // Comments are not in the tree, but loose text between the entries is, and it has no name
        // to be stored under.
        if (entry.type() != pugi::node_element) continue;
        pugi::xml_attribute key = entry.attribute("name");
        if (!key) {
            Log::warning("The localization file {} has a {} string without a name (offset {})", source,
                         table.name(), static_cast<long long>(entry.offset_debug()));
            continue;
        }
        std::string value;
        AppendInnerText(entry, value);
        strings_[key.value()] = std::move(value);  // a later duplicate replaces the earlier one
    }
}

// A missing name gives an empty string and an error in the log. An entry that exists but is empty
// gives the same result without the log line; hasString tells the two apart.
std::string Lang::getString(std::string_view name) const {
    auto it = strings_.find(std::string(name));
    if (it == strings_.end()) {
        Log::error("The specified string does not exist: {}", name);
        return {};
    }
    return it->second;
}

bool Lang::hasString(std::string_view name) const { return strings_.count(std::string(name)) > 0; }

std::string Lang::LocalPathOf(const std::string& address) {
    constexpr std::string_view kJar = "jar:file://";
    constexpr std::string_view kAssets = "!/assets/";
    constexpr std::string_view kFile = "file://";
    std::string_view a = address;
    if (a.substr(0, kJar.size()) == kJar) {
        a.remove_prefix(kJar.size());
        std::size_t split = a.find(kAssets);
        // Without the assets marker there is nothing to split, so the rest after the prefix is the
        // path.
        if (split == std::string_view::npos) return std::string(a);
        std::string dir(a.substr(0, split));
        std::string file(a.substr(split + kAssets.size()));
        if (dir.empty() || dir.back() != '/') dir += '/';
        return dir + file;
    }
    if (a.substr(0, kFile.size()) == kFile) a.remove_prefix(kFile.size());
    return std::string(a);
}

std::optional<std::string> Lang::ReadLocalFile(const std::string& address) {
    // Binary mode hands the bytes over unchanged, which the parser's encoding detection relies on.
    std::ifstream in(LocalPathOf(address), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // An empty file yields an empty string and not nullopt, so it is reported as invalid XML
    // rather than as unreadable.
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

}  // namespace nova
