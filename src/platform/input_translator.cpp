// Keyboard and gamepad to pad events.
#include "platform/input_translator.h"
#include "platform/pad_event.h"

namespace {

// Turns desktop input into pad events through two rings. feed changes the hold counts and pushes a
// pad event when a control's state changes, and next hands the events out in order. Name-entry
// steps wait in the second ring until the first is empty and an empty poll has been noted. The
// screen must be set before a key is fed, because the meaning is looked up at the press. After
// next returns false, noteEmptyPoll must be called before another step can come out.
constexpr int16_t kStickThreshold = 12000;

// Up to Right are 0 to 3 and fit the four-element arrays; None would be 4, past their end, so it
// must not get here.
int dirIndex(StickDir dir) {
    return static_cast<int>(dir);
}

}  // namespace

void InputTranslator::feed(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            feedKey(event.key);
            return;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            feedControllerButton(event.jbutton.button, event.type == SDL_JOYBUTTONDOWN);
            return;
        case SDL_JOYAXISMOTION:
            feedAxis(event.jaxis.axis, event.jaxis.value);
            return;
        case SDL_JOYHATMOTION:
            feedHat(event.jhat.value);
            return;
        default:
            // Other events go through the same ring, so a quit or focus event keeps its place
            // among the pad events.
            push(event);
    }
}

bool InputTranslator::next(SDL_Event* event) {
    // Steps are tried when the ring is empty. A successful takeStep queues one event, or two for a
    // tap, whose release then waits for the following call.
    if (count_ == 0 && !takeStep()) return false;
    stepAllowed_ = false;  // the poll is not empty: the cycle goes on
    *event = queue_[static_cast<size_t>(head_)];
    head_ = (head_ + 1) % kQueueSize;
    --count_;
    return true;
}

void InputTranslator::reset() {
    // Held controls are forgotten without release events. A key still down then has an empty
    // binding, so its later release does nothing.
    buttonHolds_.fill(0);
    dirHolds_.fill(0);
    stickHeld_.fill(false);
    hatHeld_.fill(false);
    keysDown_.fill(KeyBinding{});
    head_ = 0;
    count_ = 0;
    stepHead_ = 0;
    stepCount_ = 0;
    stepAllowed_ = true;
    screen_ = InputScreen::Play;
}

void InputTranslator::setScreen(InputScreen screen) {
    // Events already moved to the main ring are still delivered.
    if (screen_ == InputScreen::NameEntry && screen != InputScreen::NameEntry) stepCount_ = 0;
    screen_ = screen;
}

void InputTranslator::queueStep(const KeyBinding& binding) {
    if (stepCount_ == kStepQueueSize) return;
    // With the head at 30 and 5 steps waiting, the new one goes to (30 + 5) % 32 = 3.
    steps_[static_cast<size_t>((stepHead_ + stepCount_) % kStepQueueSize)] = binding;
    ++stepCount_;
}

// The step at the head: a typed key, or one tap (a press and its release) of a pad button.
bool InputTranslator::takeStep() {
    if (stepCount_ == 0 || !stepAllowed_) return false;
    const KeyBinding step = steps_[static_cast<size_t>(stepHead_)];
    stepHead_ = (stepHead_ + 1) % kStepQueueSize;
    --stepCount_;
    stepAllowed_ = false;
    if (step.typed != 0) {
        push(typedKeyEvent(step.typed));
    } else {
        const auto button = static_cast<uint8_t>(step.tapButton);
        // A tap bypasses the hold counts, so it cannot release a control held elsewhere in them.
        pushButton(button, true);
        pushButton(button, false);
    }
    return true;
}

void InputTranslator::feedKey(const SDL_KeyboardEvent& key) {
    const auto sym = static_cast<size_t>(key.keysym.sym);
    if (sym >= keysDown_.size()) return;
    if (key.type == SDL_KEYUP) {
        // The release uses the binding stored at the press, not the current screen's. Space
        // pressed in play still lets go of the pad's A after the name entry has opened.
        apply(keysDown_[sym], false);
        keysDown_[sym] = KeyBinding{};
        return;
    }
    const KeyBinding binding = bindingForKey(key.keysym.sym, screen_);
    if (binding.typed != 0 || binding.tapButton >= 0) {
        queueStep(binding);
        return;
    }
    // A repeated key-down stops here. Counted again, it would leave the button held after the
    // key's one release.
    if (keysDown_[sym].dir != StickDir::None || keysDown_[sym].button >= 0) return;
    keysDown_[sym] = binding;
    apply(binding, true);
}

void InputTranslator::feedControllerButton(uint8_t button, bool down) {
    // A gamepad button means the same on every screen, so its release finds the right control
    // without a stored binding.
    apply(bindingForControllerButton(button), down);
}

void InputTranslator::feedAxis(uint8_t axis, int16_t value) {
    // Axes 0 and 1 are the left stick of a game controller.
    if (axis == 0) {
        setDirSource(stickHeld_, StickDir::Left, value < -kStickThreshold);
        // Left is handled before Right. A jump from 20000 to -20000 therefore pushes Left down,
        // Right up, then Left down again from holdDir; exactly 12000 counts as centred.
        setDirSource(stickHeld_, StickDir::Right, value > kStickThreshold);
    } else if (axis == 1) {
        setDirSource(stickHeld_, StickDir::Up, value < -kStickThreshold);
        setDirSource(stickHeld_, StickDir::Down, value > kStickThreshold);
    }
}

void InputTranslator::feedHat(uint8_t value) {
    // A hat event carries the whole position, so all four directions are updated; a diagonal sets
    // two.
    setDirSource(hatHeld_, StickDir::Up, (value & SDL_HAT_UP) != 0);
    setDirSource(hatHeld_, StickDir::Down, (value & SDL_HAT_DOWN) != 0);
    setDirSource(hatHeld_, StickDir::Left, (value & SDL_HAT_LEFT) != 0);
    setDirSource(hatHeld_, StickDir::Right, (value & SDL_HAT_RIGHT) != 0);
}

void InputTranslator::apply(const KeyBinding& binding, bool down) {
    if (binding.dir != StickDir::None) {
        holdDir(binding.dir, down);
    } else if (binding.button >= 0) {
        holdButton(binding.button, down);
    }
}

void InputTranslator::setDirSource(std::array<bool, 4>& source, StickDir dir, bool held) {
    bool& was = source[static_cast<size_t>(dirIndex(dir))];
    // The stick reports many values on the same side of the threshold. Without this check each
    // would raise the hold count again.
    if (was == held) return;
    was = held;
    holdDir(dir, held);
}

// Two keys for one button (Space and A, say) make one press and one release.
void InputTranslator::holdButton(int button, bool down) {
    uint8_t& holds = buttonHolds_[static_cast<size_t>(button)];
    if (down) {
        if (holds++ == 0) pushButton(static_cast<uint8_t>(button), true);
    } else if (holds > 0) {
        // Reached with at least one hold, so a release without a press cannot wrap the unsigned
        // count to 255.
        if (--holds == 0) pushButton(static_cast<uint8_t>(button), false);
    }
}

// A released direction ends the truck's drive; the directions still held are pressed again,
// as a stick moved from a diagonal to a plain direction does, so the truck keeps going.
void InputTranslator::holdDir(StickDir dir, bool down) {
    uint8_t& holds = dirHolds_[static_cast<size_t>(dirIndex(dir))];
    if (down) {
        if (holds++ == 0) pushButton(padButtonFor(dir), true);
        return;
    }
    // Nothing is sent for a release without a press, or while another source still holds the
    // direction.
    if (holds == 0 || --holds > 0) return;
    pushButton(padButtonFor(dir), false);
    // With Up and Right held, releasing Right pushes Right up and then Up down. The released
    // direction's count is already 0, so it is skipped.
    for (StickDir other : {StickDir::Up, StickDir::Down, StickDir::Left, StickDir::Right}) {
        if (dirHolds_[static_cast<size_t>(dirIndex(other))] > 0) {
            pushButton(padButtonFor(other), true);
        }
    }
}

void InputTranslator::pushButton(uint8_t button, bool down) {
    push(padButtonEvent(button, down));
}

void InputTranslator::push(const SDL_Event& event) {
    if (count_ == kQueueSize) return;  // a burst larger than any desktop event makes
    queue_[static_cast<size_t>((head_ + count_) % kQueueSize)] = event;
    ++count_;
}
