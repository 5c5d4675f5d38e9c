#pragma once
// The career's class-level value shared with the advertising manager: the item
// index waiting for an "InitialItem" video's result. The career screen and the
// race-end item panel set it right before they show the video.
namespace nova {

struct LevelManagerState {
    static inline int initialItemHolder = 0;
};

}  // namespace nova
