// The home screen's daily-puzzle button: it offers the puzzle of one calendar date. Given a
// date, its caption reads "Play " and the date written the short way of the current culture
// ("Play 5/14/2024" in the United States); a click raises PlayDailyPuzzleButton::Clicked with
// that date, or with the smallest date (1 January of year 1) when it was never given one. Until
// given a date the button keeps the caption it was made with.
#pragma once

#include "engine/input/ListenerList.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/services/DateTime.h"
#include "game/core/Channels.h"

namespace engine {
class Button;
class Text;
} // namespace engine

class PlayDailyPuzzleButton : public engine::Behaviour, public PlayDailyPuzzleButtonEvents {
public:
    PlayDailyPuzzleButton() = default;

    // Set in the scene: the caption.
    engine::Handle<engine::Text> text;

    // Takes the date to offer and shows it on the caption.
    void UpdateDate(engine::DateTime dateTime);
    engine::DateTime Date() const { return _dateTime; }

    // The click handler of the button on the same object.
    void OnClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::Button> _button;
    engine::ListenerId _clickListener{};
    engine::DateTime _dateTime;
};
