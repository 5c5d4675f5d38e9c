/*
 * Watches the network interfaces from a background thread and publishes a status that callers read
 * without locking. Each pass of Run lists the interfaces, reduces them to one status, stores it,
 * then sleeps until the interval ends or a stop is requested. The results are atomics, so the
 * mutex serves just the sleep.
 */
#include "engine/platform/ReachabilityMonitor.h"

#include <algorithm>
#include <cstring>

#if defined(__linux__) || defined(__APPLE__)
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#endif

namespace nova {

const char* NetworkReachabilityName(NetworkReachability r) {
    switch (r) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrier: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalArea: return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

// The thread starts here, so thread_ must stay the last member declared: everything that Run uses
// is then built before it and destroyed after it.
ReachabilityMonitor::ReachabilityMonitor(std::chrono::milliseconds interval)
    : interval_(interval), thread_([this](std::stop_token stop) { Run(stop); }) {}

// The stop request ends the sleep early, and the jthread's own destructor then joins. A listing
// already under way is finished first.
ReachabilityMonitor::~ReachabilityMonitor() {
    thread_.request_stop();
    wake_.notify_all();
}

void ReachabilityMonitor::Run(std::stop_token stop) {
    while (!stop.stop_requested()) {
        status_.store(Classify(ListInterfaces()), std::memory_order_relaxed);
        // Stored after the status with release order, so a thread that sees HasResult return true
        // also sees this status or a later one.
        hasResult_.store(true, std::memory_order_release);
        std::unique_lock lock(mutex_);
        // The predicate is never true, so a stray wake-up doesn't cut the sleep short; only the
        // timeout or the stop token ends it.
        wake_.wait_for(lock, stop, interval_, [] { return false; });
    }
}

NetworkReachability ReachabilityMonitor::Classify(const std::vector<Interface>& interfaces) {
    static constexpr const char* kCarrierPrefixes[] = {"rmnet", "ccmni", "pdp", "wwan", "v4-rmnet"};
    bool local = false, carrier = false;
    for (const Interface& i : interfaces) {
        if (!i.up || !i.running || i.loopback || !i.routableAddress) continue;
        // rfind with position 0 matches only at the start of the name: "rmnet0" counts as the
        // carrier, "xrmnet0" as local.
        bool mobile = std::any_of(std::begin(kCarrierPrefixes), std::end(kCarrierPrefixes),
                                  [&](const char* p) { return i.name.rfind(p, 0) == 0; });
        (mobile ? carrier : local) = true;
    }
    // Local wins when both kinds are present.
    if (local) return NetworkReachability::ReachableViaLocalArea;
    if (carrier) return NetworkReachability::ReachableViaCarrier;
    return NetworkReachability::NotReachable;
}

std::vector<ReachabilityMonitor::Interface> ReachabilityMonitor::ListInterfaces() {
    std::vector<Interface> out;
#if defined(__linux__) || defined(__APPLE__)
    ifaddrs* list = nullptr;
    // A failed query gives an empty list, which Classify turns into NotReachable.
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        // getifaddrs returns an entry per address, so an interface can appear several times.
        // Entries are merged by name, and one routable address is enough.
        auto it = std::find_if(out.begin(), out.end(), [&](const Interface& i) { return i.name == a->ifa_name; });
        if (it == out.end()) {
            out.push_back(Interface{a->ifa_name});
            // push_back may move the elements, so the iterator is taken afresh.
            it = out.end() - 1;
        }
        it->up = (a->ifa_flags & IFF_UP) != 0;
        it->running = (a->ifa_flags & IFF_RUNNING) != 0;
        it->loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
        // An entry may have no address; its flags have been recorded by now.
        if (!a->ifa_addr) continue;
        if (a->ifa_addr->sa_family == AF_INET) {
            // In host byte order the first octet sits in the top eight bits on any machine, which
            // the shifts below rely on.
            std::uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr);
            bool linkLocal = (ip >> 16) == 0xA9FE;  // 169.254/16
            bool loop = (ip >> 24) == 127;
            if (!linkLocal && !loop) it->routableAddress = true;
        } else if (a->ifa_addr->sa_family == AF_INET6) {
            const auto* addr = &reinterpret_cast<const sockaddr_in6*>(a->ifa_addr)->sin6_addr;
            if (!IN6_IS_ADDR_LINKLOCAL(addr) && !IN6_IS_ADDR_LOOPBACK(addr)) it->routableAddress = true;
        }
    }
    freeifaddrs(list);
#endif
    return out;
}

}  // namespace nova
