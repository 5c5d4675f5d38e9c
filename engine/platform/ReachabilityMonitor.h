#pragma once
// Whether the internet may be reachable, as a cheap status that never waits on
// the network: a background thread looks every few seconds for a network
// interface that is up, running, not the loopback and has a routable address.
// It makes no connection, so "reachable" means "a network is there".
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nova {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

const char* NetworkReachabilityName(NetworkReachability r);

class ReachabilityMonitor {
public:
    struct Interface {
        std::string name;
        bool up = false, running = false, loopback = false;
        bool routableAddress = false;  // an IPv4 or IPv6 address that is not link-local
    };

    explicit ReachabilityMonitor(std::chrono::milliseconds interval = std::chrono::seconds(5));
    ~ReachabilityMonitor();
    ReachabilityMonitor(const ReachabilityMonitor&) = delete;
    ReachabilityMonitor& operator=(const ReachabilityMonitor&) = delete;

    /// The latest status (NotReachable until the first look has finished).
    NetworkReachability Status() const { return status_.load(std::memory_order_relaxed); }
    /// True once the first look has finished.
    bool HasResult() const { return hasResult_.load(std::memory_order_acquire); }

    /// The status that a list of interfaces gives (mobile data names count as the carrier).
    static NetworkReachability Classify(const std::vector<Interface>& interfaces);
    /// This machine's interfaces (getifaddrs; a kernel query, no network traffic).
    static std::vector<Interface> ListInterfaces();

private:
    void Run(std::stop_token stop);

    std::chrono::milliseconds interval_;
    std::atomic<NetworkReachability> status_{NetworkReachability::NotReachable};
    std::atomic<bool> hasResult_{false};
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::jthread thread_;
};

}  // namespace nova
