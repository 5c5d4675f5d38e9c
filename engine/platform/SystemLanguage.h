#pragma once
// The device's language as a name: "English", "Turkish", "ChineseSimplified",
// "ChineseTraditional", "German", "French", ... ("Unknown" for a language
// outside the table). On Linux it comes from LC_ALL, LC_MESSAGES or LANG.
#include <functional>
#include <string>
#include <string_view>

namespace nova {

class SystemLanguage {
public:
    using GetEnv = std::function<const char*(const char*)>;

    /// A POSIX locale ("de_DE.UTF-8", "tr_TR", "zh_CN.GB2312@x") or a BCP 47 tag
    /// ("zh-Hant-TW", "pt-BR") to a language name. "C", "POSIX" and "" give "English".
    static std::string FromLocale(std::string_view locale);
    /// The language of the first set variable of LC_ALL, LC_MESSAGES and LANG.
    static std::string FromEnvironment(const GetEnv& getEnv);
    /// The running system's language.
    static std::string Detect();
};

}  // namespace nova
