#pragma once
// The in-race pause menu on "PauseCanvas": the pause button, a menu sliding in
// from the left with Resume, Options, Restart and Quit Race, the track name, the race
// type and the level's missions with their progress, and a confirmation
// pop-up before restarting or quitting. Pausing freezes game time, silences
// the race (pre-race mixer snapshot, then the audio listener paused) and
// blurs the view. The game also pauses itself when the window loses focus or
// the app goes to the background during a running race, and stays paused on
// return until the player resumes. The back key (Escape on the desktop)
// opens the menu while the race runs; with the menu open it is the quit
// dialog's.
//
// Options opens the reduced options copy ("PauseCanvas/OptionsPanel") over
// the menu; its back button returns to the menu.
//
// The slides run on real time (the game's clock is stopped), each frame
// advancing by at least a sixtieth of a second so a slide always ends.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "menus/options/PauseOptionsRace.h"
#include "race/missions/PauseMission.h"

#include <string>
#include <vector>

namespace nova {

class Button;
class Camera;
class Canvas;
class Image;
class RectTransform;
class Text;
class Toggle;

class PauseMenu : public Component, public PauseOptionsRace {
public:
    Ref<Canvas> gameControlCanvas;
    Ref<Text> ResumeText, OptionsText, RestartText, QuitRaceText;
    std::vector<Ref<Toggle>> missionToggles;
    std::vector<Ref<Text>> missionText;
    Ref<Text> TrackNameText, RaceTypeText;
    Ref<GameObject> menuParent;
    Ref<RectTransform> menuParentRect;
    Vec2 meneParentRectInitialAncPos{0, 0};
    Ref<GameObject> fader;
    Ref<Button> pauseButton;
    Ref<Image> pauseButtonImage;
    Ref<Canvas> HUDCanvas;
    Ref<Canvas> cameraCanvas;  // the camera switch and look-back buttons, hidden with the HUD
    float currentFrameTime = 0;
    Ref<Button> resumeButton, optionsButton, restartButton, quitRaceButton;
    Ref<GameObject> optionsPanel;
    Ref<Button> optionsBackButton;
    Ref<Text> optionsTitle;
    Ref<Camera> miniMapCam;
    Ref<GameObject> ChangeScenePopUpNotification;
    Ref<Button> yesButton, noButton;
    Ref<Text> yesText, noText, notificationText, popUpDescription;

    float slideSeconds = 0.2f;
    float minimumSlideStep = 1.0f / 60.0f;  // real seconds a slide advances at least per frame

    void Start() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Opens the menu; only while the race runs (after the countdown, before
    // the finish, not already paused or leaving). True when it opened.
    bool PauseOn();
    // Closes it (Resume); once per opening.
    void PauseOff();
    void CheckMissions();
    void SetPopUpOn(const std::string& sceneName, const std::string& popUpDescription,
                    const std::string& popUpNotificationText);
    // Leaves the race for `sceneName`, once.
    void ChangeScene(const std::string& sceneName);
    void PlayNextFXSource();
    void PlayBackFXSource();
    // The options over the menu, and back.
    void OptionsOn();
    void OptionsOff();
    bool OptionsShown() const;

    void ApplyDrawDistance() override;
    void PlayNextSound() override { PlayNextFXSource(); }
    void PlayGoToRaceSound() override;
    void RestartRace() override;

    Routine SetPauseOnAnim();
    Routine SetPauseOffAnim();
    Routine FadeIn();

    bool IsOpen() const { return open_; }
    bool IsLeaving() const { return leaving_; }
    // The text of one mission line.
    static std::string MissionLine(const std::string& title, const PauseMission& mission, int progress);

private:
    void Bind();
    void SetBlur(bool on);
    void SetMinimap(bool on);
    float SlideStep() const;

    bool open_ = false;
    bool closing_ = false;
    bool leaving_ = false;
    bool popUpAnswered_ = true;
};

}  // namespace nova
