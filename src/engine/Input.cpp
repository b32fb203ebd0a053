/*
 * Merges mouse, touch and scripted input into a single pointer with one owner at a time.
 * PollEvents resets the per-frame state, drains SDL's queue through PumpSdl, then replays the
 * injected events, so scripted input has the last word in a frame. Both routes go through Press,
 * Move and Release, which check the owner, update position and flags, and append to the frame's
 * event list. The held state and owner outlast the frame; the down and up flags do not.
 */
#include "engine/Input.h"

#include <SDL.h>

namespace tw {

void Input::SetScreenSize(int w, int h) {
    // Sizes of zero or less are ignored, each dimension on its own, so the last good value stays.
    if (w > 0) m_ScreenW = w;
    if (h > 0) m_ScreenH = h;
}

void Input::InjectPointer(PointerPhase phase, Vec2 screenPos) { m_Injected.push_back({phase, screenPos}); }

void Input::InjectBack() { ++m_InjectedBack; }

bool Input::Accepts(Source src) const {
    // With no press held, any source may start one.
    if (!m_Held || m_Owner == src) return true;
    // A finger takes over from the mouse; scripted input takes over from anything.
    if (src == Source::Injected) return true;
    return src == Source::Touch && m_Owner == Source::Mouse;
}

void Input::Press(Source src, Vec2 p) {
    if (m_Held) {
        if (m_Owner == src || !Accepts(src)) return;
        // A takeover first ends the old press where it was, so listeners see Up before the new
        // Down. A repeated press from the current owner is dropped above.
        Release(m_Owner, m_Position);
    }
    m_Position = p;
    m_Held = true;
    m_Down = true;
    m_Owner = src;
    m_Events.push_back({PointerPhase::Down, p});
}

void Input::Move(Source src, Vec2 p) {
    // While a press is held only its owner moves the pointer; with none held, moves from any
    // source pass as hovering.
    if (m_Held && m_Owner != src) return;
    if (p == m_Position) return;
    m_Position = p;
    m_Events.push_back({PointerPhase::Move, p});
}

void Input::Release(Source src, Vec2 p) {
    // Ignores a late release from a source that lost the pointer, such as the mouse button coming
    // up after a finger took over.
    if (!m_Held || m_Owner != src) return;
    m_Position = p;
    m_Held = false;
    m_Up = true;
    m_Owner = Source::None;
    m_Events.push_back({PointerPhase::Up, p});
}

void Input::PumpSdl(WindowEvents& w) {
    // Without SDL's event subsystem, injected input still works, because PollEvents applies it
    // separately.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    auto fingerPos = [this](float nx, float ny) {
        // SDL gives finger positions as fractions of the window: 0.5 across a 1080 wide screen is
        // 540.
        return Vec2{nx * static_cast<float>(m_ScreenW), ny * static_cast<float>(m_ScreenH)};
    };
    // A press must not outlive the window losing the pointer (alt-tab, app to background).
    auto dropPress = [this] {
        // This also clears the owner, so the real button or finger release that may follow is
        // ignored.
        if (m_Held) Release(m_Owner, m_Position);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING: w.quit = true; break;
            case SDL_APP_WILLENTERBACKGROUND:
                w.focusLost = true;
                w.minimized = true;
                dropPress();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                w.focusGained = true;
                w.restored = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        w.focusLost = true;
                        dropPress();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: w.focusGained = true; break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        w.minimized = true;
                        dropPress();
                        break;
                    case SDL_WINDOWEVENT_RESTORED: w.restored = true; break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        if (e.window.data1 > 0 && e.window.data2 > 0) {
                            w.resized = true;
                            // Applied at once, so finger events later in the same drain scale to
                            // the new size.
                            SetScreenSize(e.window.data1, e.window.data2);
                        }
                        break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Touches also arrive as synthetic mouse events; the finger events carry them.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                Press(Source::Mouse, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                Release(Source::Mouse, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Move(Source::Mouse, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            case SDL_FINGERDOWN:
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // synthesized from the mouse
                if (m_Held && m_Owner == Source::Touch) break;      // only the first finger counts
                // Refuses the finger while scripted input holds the press. The finger id is stored
                // only after this check, and motion and release must match it.
                if (!Accepts(Source::Touch)) break;
                m_FingerId = e.tfinger.fingerId;
                Press(Source::Touch, fingerPos(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || m_Owner != Source::Touch ||
                    e.tfinger.fingerId != m_FingerId)
                    break;
                Move(Source::Touch, fingerPos(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || m_Owner != Source::Touch ||
                    e.tfinger.fingerId != m_FingerId)
                    break;
                Release(Source::Touch, fingerPos(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                    // Key repeat keeps the key held but does not count as another press.
                    if (!e.key.repeat) m_BackPressed = true;
                    m_BackHeld = true;
                }
                break;
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) m_BackHeld = false;
                break;
            default: break;
        }
    }
}

WindowEvents Input::PollEvents() {
    // A quick click may set both flags again in one frame; the event list then tells the order.
    m_Down = m_Up = false;
    m_BackPressed = false;
    m_Events.clear();
    // PointerDelta measures from here, so it covers the whole frame's movement.
    m_FrameStart = m_Position;

    WindowEvents w;
    PumpSdl(w);

    auto injected = std::move(m_Injected);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    m_Injected.clear();
    for (const PointerEvent& e : injected) {
        switch (e.phase) {
            case PointerPhase::Down: Press(Source::Injected, e.position); break;
            case PointerPhase::Move: Move(Source::Injected, e.position); break;
            case PointerPhase::Up: Release(Source::Injected, e.position); break;
        }
    }
    // Several injected backs in one frame collapse into one press, and the held state is left
    // alone.
    if (m_InjectedBack > 0) m_BackPressed = true;
    m_InjectedBack = 0;

    // Read after the drain, so a resize in this frame is included.
    w.width = m_ScreenW;
    w.height = m_ScreenH;
    return w;
}

}  // namespace tw
