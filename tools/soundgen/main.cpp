// nova_soundgen: synthesises every sound clip of the game and the catalogue page
// content/sounds/README.md. Usage: nova_soundgen <output folder> [--wav]
// (--wav writes every clip uncompressed, to measure them before encoding)
#include "tools/soundgen/AudioFile.h"
#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Music.h"

#include <cstdio>
#include <functional>
#include <string>
#include <variant>
#include <vector>

using namespace soundgen;

namespace {

enum class Format { Wav, Ogg };

// One clip to produce: its names, its output format and the function that renders it. The same
// rows drive both the rendering in Write and the table in WriteReadme.
struct Entry {
    const char* catalogueName;  // the sound controller's field (or the ship audio's)
    const char* file;           // without extension
    Format format;
    // Only reported in the README table and has no effect on the audio. It must be set by hand to
    // agree with whether the generator really returns a loop.
    bool loops;
    // Goes to WriteOgg as well as into a Markdown table cell, so a vertical bar in the text would
    // split the table row.
    const char* description;
    // Rendering is deferred until Write calls this, so building the catalogue costs no synthesis
    // and the clips do not all sit in memory at once.
    std::function<std::variant<Mono, Stereo>()> make;
};

// Effects return Mono and music returns Stereo. This wraps either kind of generator in one
// function type so that both fit the same list.
template <typename F>
std::function<std::variant<Mono, Stereo>()> M(F f) {
    // `f` is captured by value because the returned function outlives this call.
    return [f] { return std::variant<Mono, Stereo>(f()); };
}

// The order here is the order of rendering and of the README rows. Generators without parameters
// are passed to M directly, while BulletHit needs a small lambda to fix its variant. Ogg is used
// for the music and for the explosion and pre-race effects, and the other clips are Wav.
std::vector<Entry> Catalogue() {
    return {
        {"backGroundMusic", "menu_music", Format::Ogg, true, "\"Nebula Drift\", calm menu theme, A minor, 92 BPM",
         M(MenuMusic)},
        {"levelMusics[0]", "level_music_1", Format::Ogg, true, "\"Circuit Run\", four-on-the-floor race theme, 124 BPM",
         M(LevelMusicOne)},
        {"levelMusics[1]", "level_music_2", Format::Ogg, true, "\"Ion Storm\", fast broken-beat race theme, 136 BPM",
         M(LevelMusicTwo)},
        {"levelMusics[2]", "level_music_3", Format::Ogg, true, "\"Starline\", uplifting half-time race theme, 118 BPM",
         M(LevelMusicThree)},
        {"levelOverMusic", "level_over_music", Format::Ogg, true, "\"Victory Lap\", warm after-race theme, 96 BPM",
         M(LevelOverMusic)},
        {"g_EngineSound", "engine_hum", Format::Wav, true, "ship engine hum, 90 Hz body with turbine air", M(EngineHum)},
        {"bulletShot", "bullet_shot", Format::Wav, false, "laser-gun shot", M(BulletShot)},
        {"bulletHit[0]", "bullet_hit_1", Format::Wav, false, "metallic bullet impact", M([] { return BulletHit(0); })},
        {"bulletHit[1]", "bullet_hit_2", Format::Wav, false, "metallic bullet impact, lower", M([] { return BulletHit(1); })},
        {"bulletHit[2]", "bullet_hit_3", Format::Wav, false, "metallic bullet impact, bright", M([] { return BulletHit(2); })},
        {"bulletHit[3]", "bullet_hit_4", Format::Wav, false, "metallic bullet impact, dull", M([] { return BulletHit(3); })},
        {"plasmabeamOpen", "plasmabeam_open", Format::Wav, false, "plasma beam charging up", M(PlasmaBeamOpen)},
        {"plasmabeamLoop", "plasmabeam_loop", Format::Wav, true, "plasma beam firing (loop)", M(PlasmaBeamLoop)},
        {"plasmabeamClose", "plasmabeam_close", Format::Wav, false, "plasma beam powering down", M(PlasmaBeamClose)},
        {"lightningGunOpen", "lightning_gun_open", Format::Wav, false, "lightning gun arcing up", M(LightningGunOpen)},
        {"lightningGunLoop", "lightning_gun_loop", Format::Wav, true, "lightning gun crackle (loop)", M(LightningGunLoop)},
        {"lightningGunClose", "lightning_gun_close", Format::Wav, false, "lightning gun final zap", M(LightningGunClose)},
        {"guidedMissile", "guided_missile", Format::Wav, true, "missile rocket roar (loop)", M(GuidedMissileFlight)},
        {"bomb", "bomb", Format::Wav, false, "bomb release clunk and arming beeps", M(BombDrop)},
        {"shieldFX", "shield", Format::Wav, true, "shimmering shield field (loop)", M(ShieldHum)},
        {"explosionFX", "explosion", Format::Ogg, false, "ship explosion with sub thump and crackle", M(Explosion)},
        {"preRace", "pre_race", Format::Ogg, false, "fly-over swell with beacon pulses before the countdown",
         M(PreRaceSwell)},
        {"blinkFX", "blink", Format::Wav, false, "knockout warning blip", M(Blink)},
        {"knockoutEnemyFX", "knockout_enemy", Format::Wav, false, "power-down and boom of an eliminated ship",
         M(KnockoutEnemy)},
        {"nextButtonFX", "ui_next", Format::Wav, false, "rising two-note click", M(NextButton)},
        {"backButtonFX", "ui_back", Format::Wav, false, "falling two-note click", M(BackButton)},
        {"goToRaceFX", "ui_go_to_race", Format::Wav, false, "whoosh and rising arpeggio", M(GoToRace)},
        {"upgradeButtonsFX", "ui_upgrade", Format::Wav, false, "quick four-note rise", M(UpgradeButton)},
        {"buyShipFX", "ui_buy_ship", Format::Wav, false, "register click and bright chord", M(BuyShip)},
        {"ClosePopUpFX", "ui_close_popup", Format::Wav, false, "soft falling click", M(ClosePopUp)},
        {"takeItemFX", "take_item", Format::Wav, false, "item pick-up sparkle", M(TakeItem)},
        {"takeItemElectricityFX", "take_item_electricity", Format::Wav, false, "electric item pick-up",
         M(TakeItemElectricity)},
        {"WrongFX", "wrong", Format::Wav, false, "two-tone refusal buzz", M(Wrong)},
        {"boostFX", "boost", Format::Wav, false, "boost whoosh", M(Boost)},
        {"extraHealthFX", "extra_health", Format::Wav, false, "healing major arpeggio", M(ExtraHealth)},
        {"playerResultFX", "player_result", Format::Wav, false, "short result fanfare", M(PlayerResult)},
        {"yellowStarFX", "yellow_star", Format::Wav, false, "bright star ding", M(YellowStar)},
        {"rewardAmountFX", "reward_amount", Format::Wav, false, "single coin ping", M(RewardAmount)},
        {"totalCoinsRewardAmountFX", "total_coins_reward_amount", Format::Wav, false,
         "accelerating coin count ending in a chime (played from its end backwards in time)", M(TotalCoinsCounter)},
        {"missileWarningAlertFX", "missile_warning_alert", Format::Wav, true, "two-tone missile alarm (loop)",
         M(MissileWarningAlert)},
        {"rewardFX", "reward", Format::Wav, false, "reward pop-up sparkle", M(RewardPopUp)},
        {"sparkCurtain", "spark_curtain", Format::Wav, true, "sizzling spark curtain over the road (loop)",
         M(SparkCurtainLoop)},
    };
}

// Renders one clip, writes it and prints a status line. The length goes back through `seconds`
// even when writing fails, because it is set before the file is opened.
bool Write(const std::string& folder, const Entry& e, bool allWav, double& seconds) {
    auto sound = e.make();
    std::vector<Mono> channels;
    // get_if yields null when the variant holds the other type, so the else branch can take the
    // Stereo without a further check. Mono becomes one channel and stereo two, left first.
    if (auto* mono = std::get_if<Mono>(&sound)) channels = {*mono};
    else {
        auto& st = std::get<Stereo>(sound);
        channels = {st.left, st.right};
    }
    // The first channel stands for the whole clip, so both sides of a stereo sound are expected to
    // be equally long. For example, 88200 frames give 2.00 s.
    seconds = double(channels[0].size()) / SampleRate;
    // With `allWav` the entry's own format is overridden, and the extension and the choice of
    // writer both follow this local value, so they cannot disagree.
    Format format = allWav ? Format::Wav : e.format;
    std::string path = folder + "/" + e.file + (format == Format::Wav ? ".wav" : ".ogg");
    bool ok = format == Format::Wav ? WriteWav(path, channels) : WriteOgg(path, channels, 0.35f, e.description);
    std::printf("%-28s %-34s %6.2f s %s\n", e.catalogueName, path.c_str(), seconds, ok ? "" : "FAILED");
    return ok;
}

// Replaces README.md in the output folder. `seconds` must have one value per entry in the same
// order, since both are read with the same index.
bool WriteReadme(const std::string& folder, const std::vector<Entry>& entries, const std::vector<double>& seconds) {
    std::FILE* f = std::fopen((folder + "/README.md").c_str(), "w");
    if (!f) return false;
    std::fprintf(f,
                 "# Sound clips\n\n"
                 "Every clip here is generated by `tools/soundgen` (synthesis in code, no recordings or samples).\n"
                 "Licence: the same as the game's code, and dedicated to the public domain under CC0 1.0.\n"
                 "Regenerate with `nova_soundgen content/sounds` from the build folder; the output is deterministic.\n\n"
                 "Clips load by file name without extension (`engine_hum` finds `engine_hum.wav`, `menu_music` finds `menu_music.ogg`). Effects are mono\n"
                 "(so they can be positioned), music is stereo, all 44.1 kHz. Loops repeat without a seam.\n\n"
                 "| File | Catalogue name | Length | Loop | Sound | Origin |\n|---|---|---|---|---|---|\n");
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // The extension comes from the entry's own format, not from what was written. That holds
        // because main skips this function when everything is forced to Wav.
        std::fprintf(f, "| `%s.%s` | `%s` | %.2f s | %s | %s | generated by tools/soundgen, licence: same as the game's code, CC0 |\n",
                     e.file, e.format == Format::Wav ? "wav" : "ogg", e.catalogueName, seconds[i],
                     e.loops ? "yes" : "no", e.description);
    }
    std::fprintf(f, "\n`rewardFX` is the reward clip of the sound controller that the menus' reward pop-ups play.\n"
                    "\n`mixer.json` (written by hand) describes the mixer: its groups, exposed parameters and snapshots.\n");
    // Output is buffered, so an error such as a full disk may only show when the file is closed.
    // Returning that result lets main report it.
    return std::fclose(f) == 0;
}

}  // namespace

// The exit code is 2 for a missing folder argument, 1 when any clip or the README could not be
// written, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    std::string folder = argv[1];
    // The flag is recognised only as the second argument, after the folder. Anything else in that
    // place is ignored and the normal formats are used.
    bool allWav = argc > 2 && std::string(argv[2]) == "--wav";
    auto entries = Catalogue();
    // Sized up front so that Write can fill each slot by reference, at the index WriteReadme later
    // reads.
    std::vector<double> seconds(entries.size());
    bool ok = true;
    // Write stands on the left of && on purpose. With `ok` first, one failure would short-circuit
    // the rest, whereas this way every clip is still attempted and the failure is remembered.
    for (size_t i = 0; i < entries.size(); ++i) ok = Write(folder, entries[i], allWav, seconds[i]) && ok;
    // A --wav run leaves the README alone, because its table would name .ogg files that this run
    // did not write. The call again comes before `ok`, so the page is written even if a clip
    // failed.
    if (!allWav) ok = WriteReadme(folder, entries, seconds) && ok;
    return ok ? 0 : 1;
}
