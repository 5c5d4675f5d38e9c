/*
 * Opens one OpenAL device with its context and keeps both until Close. OpenForGame tries the
 * default output first and falls back to a loopback device, which plays nothing by itself and
 * yields mixed audio only when Render is called; OpenLoopback asks for that kind directly. Both
 * close what was open before and go through CreateContext, which makes the context current and
 * sets its distance and Doppler rules. A failed open leaves no device behind.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace nova {

namespace {

ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }


// OpenAL Soft reads ALSOFT_DRIVERS when it initialises, at the first alc call.
bool alcTouched = false;

// The sources a race can sound at once (its effects, a few stereo music
// streams), and no effect sends: the game has no reverb or other effects.
void AppendSourceLimits(std::vector<int>& attrs) {
    attrs.insert(attrs.end(), {ALC_MONO_SOURCES, AudioDevice::MonoSources, ALC_STEREO_SOURCES,
                               AudioDevice::StereoSources, ALC_MAX_AUXILIARY_SENDS, 0});
}

}  // namespace

AudioDevice::~AudioDevice() { Close(); }

// Judges from the environment and file system without calling OpenAL, since an alc call would make
// the library read ALSOFT_DRIVERS too early to change it. A sound device node, a PULSE_SERVER
// setting or a sound server socket counts as output.
bool AudioDevice::NoSoundOutputLikely() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (std::getenv("ALSOFT_DRIVERS")) return false;  // someone chose already
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists("/dev/snd", ec)) return false;
    if (std::getenv("PULSE_SERVER")) return false;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        if (fs::exists(fs::path(runtime) / "pulse" / "native", ec) || fs::exists(fs::path(runtime) / "pipewire-0", ec))
            return false;
    }
    return true;
#else
    return false;
#endif
}

bool AudioDevice::OpenAlStarted() { return alcTouched; }

// On failure the context is gone but device_ stays open, so the caller has to close it.
bool AudioDevice::CreateContext(const int* attributes) {
    context_ = alcCreateContext(Dev(device_), attributes);
    if (!context_ || !alcMakeContextCurrent(Ctx(context_))) {
        if (context_) alcDestroyContext(Ctx(context_));
        context_ = nullptr;
        return false;
    }
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    alDopplerFactor(0.0f);
    return true;
}

bool AudioDevice::OpenForGame() {
    Close();
    if (!alcTouched && NoSoundOutputLikely()) {
        setenv("ALSOFT_DRIVERS", "null", 0);
        Log::info("Audio: no sound hardware found; sound runs on the silent null output");
    }
    alcTouched = true;
    device_ = alcOpenDevice(nullptr);
    if (device_) {
        std::vector<int> attrs;
        AppendSourceLimits(attrs);
        // OpenAL reads the list as key and value pairs up to a 0, so the terminator goes in after
        // the last pair.
        attrs.push_back(0);
        if (CreateContext(attrs.data())) {
            const char* name = alcGetString(Dev(device_), ALC_DEVICE_SPECIFIER);
            name_ = name ? name : "";
            const char* drivers = std::getenv("ALSOFT_DRIVERS");
            // The kind comes from the environment variable, not from the device, and only the
            // exact value "null" gives Kind::Null, whether set above or by the user.
            kind_ = drivers && std::string_view(drivers) == "null" ? Kind::Null : Kind::Hardware;
            ALCint rate = 0;
            alcGetIntegerv(Dev(device_), ALC_FREQUENCY, 1, &rate);
            sampleRate_ = rate;
            Log::info("Audio: device \"{}\" at {} Hz", name_, sampleRate_);
            return true;
        }
        alcCloseDevice(Dev(device_));
        device_ = nullptr;
    }
    Log::warning("Audio: no output device opens; the game runs silent on a loopback device");
    return OpenLoopbackDevice(48000, false);
}

bool AudioDevice::OpenLoopback(int sampleRate) {
    Close();
    alcTouched = true;
    return OpenLoopbackDevice(sampleRate, true);
}

bool AudioDevice::OpenLoopbackDevice(int sampleRate, bool announce) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::error("Audio: OpenAL has no loopback device; the game runs without audio output");
        return false;
    }
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto isSupported =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    // Extension functions are looked up by name at run time. This one is kept for Render, and
    // Close clears it, so each loopback open fetches it again.
    renderSamples_ = reinterpret_cast<void*>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !isSupported || !renderSamples_) return false;
    device_ = openLoopback(nullptr);
    if (!device_) return false;
    // The context attributes below request this same format, and Render sizes its buffer for two
    // channels on that basis.
    if (!isSupported(Dev(device_), sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        Log::error("Audio: loopback format {} Hz float stereo is not supported", sampleRate);
        Close();
        return false;
    }
    std::vector<int> attrs{ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                           ALC_FREQUENCY, sampleRate};
    // Plain panning and no limiter, so what is rendered is the arithmetic of the mix.
    if (alcIsExtensionPresent(Dev(device_), "ALC_SOFT_HRTF")) attrs.insert(attrs.end(), {ALC_HRTF_SOFT, ALC_FALSE});
    if (alcIsExtensionPresent(Dev(device_), "ALC_SOFT_output_limiter"))
        attrs.insert(attrs.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
    AppendSourceLimits(attrs);
    attrs.push_back(0);
    if (!CreateContext(attrs.data())) {
        Log::error("Audio: loopback context failed");
        Close();
        return false;
    }
    kind_ = Kind::Loopback;
    sampleRate_ = sampleRate;
    name_ = "Loopback";
    if (announce) Log::info("Audio: loopback device at {} Hz", sampleRate_);
    return true;
}

void AudioDevice::Close() {
    if (context_) {
        // A context must not be current when it is destroyed, so it is detached first, but only if
        // it is this object's own. The device closes after its context.
        if (alcGetCurrentContext() == Ctx(context_)) alcMakeContextCurrent(nullptr);
        alcDestroyContext(Ctx(context_));
        context_ = nullptr;
    }
    if (device_) alcCloseDevice(Dev(device_));
    device_ = nullptr;
    kind_ = Kind::None;
    sampleRate_ = 0;
    name_.clear();
    renderSamples_ = nullptr;
}

// Advances the loopback mix by the given number of frames and returns them as interleaved stereo:
// 480 frames give 960 floats, 10 ms at 48000 Hz. Other kinds of device, and counts of zero or
// less, give an empty vector.
std::vector<float> AudioDevice::Render(int frames) {
    std::vector<float> out;
    if (kind_ != Kind::Loopback || frames <= 0) return out;
    out.resize(static_cast<size_t>(frames) * 2);
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples_)(Dev(device_), out.data(), frames);
    return out;
}

void AudioDevice::MakeCurrent() {
    if (context_ && alcGetCurrentContext() != Ctx(context_)) alcMakeContextCurrent(Ctx(context_));
}

}  // namespace nova
