#pragma once
// The localization table: one string per key for the current language, read
// from lang.xml. The file's root element (any name) has one child per language
// named by the language; each element below a language is one string, its
// "name" attribute the key and its whole text (text and CDATA) the value.
// A missing language falls back to English; a missing key reads as "" and logs.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace nova {

class Lang {
public:
    /// Reads the whole file at an address; nullopt when it cannot be read.
    using FileReader = std::function<std::optional<std::string>(const std::string& address)>;
    /// Elements nested deeper than this make the file refused as a whole.
    static constexpr int kMaxNesting = 64;

    /// With web false the table is loaded at once; with web true nothing more happens.
    Lang(const std::string& path, const std::string& language, bool web);
    Lang(const std::string& path, const std::string& language, bool web, FileReader reader);

    /// Rebuilds the table from the file for the language. A file that cannot be
    /// read or parsed logs an error and leaves the table empty.
    void setLanguage(const std::string& path, const std::string& language);
    /// The same from XML text already in memory; source only names it in messages.
    void setLanguageFromText(std::string_view xml, const std::string& language, const std::string& source = "lang.xml");

    /// The text of the key; "" and an error log line when the key is missing.
    std::string getString(std::string_view name) const;
    bool hasString(std::string_view name) const;
    std::size_t size() const { return strings_.size(); }

    /// The default reader: plain paths, "file://" addresses, and
    /// "jar:file://<dir>!/assets/<file>", which is read from <dir>/<file>.
    static std::optional<std::string> ReadLocalFile(const std::string& address);
    static std::string LocalPathOf(const std::string& address);

private:
    FileReader reader_;
    std::unordered_map<std::string, std::string> strings_;
};

}  // namespace nova
