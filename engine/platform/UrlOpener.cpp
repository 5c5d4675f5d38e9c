/*
 * Checks web addresses and starts the program that opens them. Command pairs a program with a URL,
 * and Spawn runs such a list as a child process. Neither of them looks at the address, so
 * IsWebAddress has to be called first.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#if !defined(_WIN32)
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace nova {

namespace {

// The prefix must already be lower case, since just s is lowered.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool IsUrlCharacter(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    // Unreserved and reserved characters of RFC 3986 plus '%', without the quote "'".
    static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&()*+,;=%";
    return kAllowed.find(c) != std::string_view::npos;
}

}  // namespace

bool UrlOpener::IsWebAddress(std::string_view url) {
    if (url.empty() || url.size() > kMaximumLength) return false;
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (StartsWithNoCase(url, "http://"))
        schemeLength = 7;
    else
        return false;
    for (char c : url)
        if (!IsUrlCharacter(c)) return false;
    std::string_view rest = url.substr(schemeLength);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    std::size_t at = authority.rfind('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    std::size_t colon = host.rfind(':');
    if (colon != std::string_view::npos && !host.empty() && host.back() != ']') host = host.substr(0, colon);
    return !host.empty() && host.front() != '.' && host.front() != '-';
}

std::vector<std::string> UrlOpener::Command(const std::string& program, const std::string& url) {
    return {program, url};
}

bool UrlOpener::Spawn(const std::vector<std::string>& argv) {
#if defined(_WIN32)
    (void)argv;
    return false;
#else
    if (argv.empty() || argv[0].empty()) return false;
    std::vector<char*> args;
    // These pointers borrow from argv's strings, which outlive the spawn call. The list must end
    // in a null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        // posix_spawnp returns the error number itself, so rc is used and not errno.
        Log::error("Could not start '{}': {}", argv[0], std::strerror(rc));
        return false;
    }
    // Without a wait the finished child would stay a zombie. The thread holds its own copy of pid,
    // and a wait interrupted by a signal is repeated.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
#endif
}

}  // namespace nova
