#pragma once
// Platform input: SDL events become one pointer (mouse or the first finger), the back key and
// window state. Scripted input is injected into the same queue and handled in the same phase.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace tw {

struct WindowEvents {
    bool quit = false, focusLost = false, focusGained = false, minimized = false, restored = false;
    bool resized = false;
    int width = 0, height = 0;  // the screen size after this frame's events
};

enum class PointerPhase { Down, Move, Up };

// One pointer change in the order it happened this frame (screen pixels, origin top-left).
struct PointerEvent {
    PointerPhase phase;
    Vec2 position;
};

class Input {
public:
    // Starts the frame: clears the per-frame flags, drains the SDL queue (when SDL's event
    // subsystem is up), then applies the injected events.
    WindowEvents PollEvents();

    Vec2 PointerPosition() const { return m_Position; }
    Vec2 PointerDelta() const { return m_Position - m_FrameStart; }
    bool PointerDown() const { return m_Down; }  // a press began this frame
    bool PointerHeld() const { return m_Held; }  // pressed at the end of this frame
    bool PointerUp() const { return m_Up; }      // a press ended this frame
    const std::vector<PointerEvent>& FrameEvents() const { return m_Events; }

    bool BackPressed() const { return m_BackPressed; }  // Escape or the phone's back key, this frame
    bool BackHeld() const { return m_BackHeld; }

    // Scripted and test input; applied by the next PollEvents.
    void InjectPointer(PointerPhase phase, Vec2 screenPos);
    void InjectBack();

    void SetScreenSize(int w, int h);
    int ScreenWidth() const { return m_ScreenW; }
    int ScreenHeight() const { return m_ScreenH; }

private:
    enum class Source { None, Mouse, Touch, Injected };
    void Press(Source src, Vec2 p);
    void Move(Source src, Vec2 p);
    void Release(Source src, Vec2 p);
    // Whether an event from src may drive the pointer: a held finger shuts the mouse out.
    bool Accepts(Source src) const;
    void PumpSdl(WindowEvents& w);

    int m_ScreenW = 1080, m_ScreenH = 1920;
    Vec2 m_Position{};
    Vec2 m_FrameStart{};
    bool m_Down = false, m_Held = false, m_Up = false;
    Source m_Owner = Source::None;  // who holds the current press
    std::int64_t m_FingerId = 0;
    bool m_BackPressed = false, m_BackHeld = false;
    std::vector<PointerEvent> m_Events;
    std::vector<PointerEvent> m_Injected;
    int m_InjectedBack = 0;
};

}  // namespace tw
