#pragma once
// Orders two checkpoint trackers for ranking, the leader first: more laps,
// then a later checkpoint, then the shorter way to the next checkpoint.
namespace nova {

class CheckPointScript;

class CompareObject {
public:
    // Negative when x ranks before y, positive when after, 0 when equal.
    int Compare(const CheckPointScript& x, const CheckPointScript& y) const;
    bool operator()(const CheckPointScript* x, const CheckPointScript* y) const { return Compare(*x, *y) < 0; }
};

}  // namespace nova
