// The wording shown, the one on its way through the event poll, and the rule that picks it.
#include "platform/wording.h"

namespace {

// The game's own event numbers after the typed key's (pad_event.h).
constexpr Uint8 kWordingEventType = SDL_USEREVENT + 1;
constexpr Sint16 kStickThreshold = 12000;

#ifdef SAUCER_HANDHELD
// The handheld names its pad, always.
constexpr WordingRule kStartRule = WordingRule::Pad;
constexpr Wording kStartWording = Wording::Pad;
#else
// Recordings start from the keys, which every screen a recording keeps was drawn with.
constexpr WordingRule kStartRule = WordingRule::Keys;
constexpr Wording kStartWording = Wording::Keys;
#endif

WordingRule gRule = kStartRule;
Wording gShown = kStartWording;
Wording gSent = kStartWording;  // shown, or on its way through the poll
Wording gLastInput = kStartWording;

Wording liveWording() {
    switch (gRule) {
        case WordingRule::Keys:
            return Wording::Keys;
        case WordingRule::Pad:
            return Wording::Pad;
        case WordingRule::LastInput:
            break;
    }
    return gLastInput;
}

}  // namespace

WordingRule wordingRuleFor(bool noKeyboardData) {
#if defined(SAUCER_HANDHELD)
    (void)noKeyboardData;
    return WordingRule::Pad;
#elif defined(SAUCER_WEB)
    (void)noKeyboardData;
    return WordingRule::LastInput;
#else
    return noKeyboardData ? WordingRule::Pad : WordingRule::Keys;
#endif
}

void setWordingRule(WordingRule rule) {
    gRule = rule;
}

WordingRule wordingRule() {
    return gRule;
}

Wording wording() {
    return gShown;
}

const char* wordedPicture(const char* keysPath, const char* padPath) {
    return gShown == Wording::Pad && gRule != WordingRule::Pad ? padPath : keysPath;
}

SDL_Event wordingEvent(Wording w) {
    SDL_Event e{};
    e.type = kWordingEventType;
    e.user.type = kWordingEventType;
    e.user.code = static_cast<int>(w);
    return e;
}

bool wordingOfEvent(const SDL_Event& event, Wording& w) {
    if (event.type != kWordingEventType) return false;
    w = event.user.code == static_cast<int>(Wording::Pad) ? Wording::Pad : Wording::Keys;
    return true;
}

void showWording(Wording w) {
    gShown = w;
}

void showRecordedWording(Wording w) {
    gShown = gSent = w;
}

void noteLiveInput(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            gLastInput = Wording::Keys;
            break;
        case SDL_JOYBUTTONDOWN:
            gLastInput = Wording::Pad;
            break;
        case SDL_JOYAXISMOTION:
            if (event.jaxis.value > kStickThreshold || event.jaxis.value < -kStickThreshold)
                gLastInput = Wording::Pad;
            break;
        case SDL_JOYHATMOTION:
            if (event.jhat.value != SDL_HAT_CENTERED) gLastInput = Wording::Pad;
            break;
        default:
            break;
    }
}

bool wordingToSend(Wording& w) {
    w = liveWording();
    if (w == gSent) return false;
    gSent = w;
    return true;
}

void resetWording() {
    gShown = gSent = gLastInput = kStartWording;
}
