#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace x11_probe
{
// The pixels of a window as the X server shows them, children included, 0xAARRGGBB.
struct Snapshot
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool empty() const { return pixels.empty(); }
    std::uint32_t at (int x, int y) const { return pixels[(std::size_t) (y * width + x)]; }

    // Pixels of the area brighter than the threshold on their brightest channel.
    int countBrighterThan (int x, int y, int w, int h, int threshold) const;
    // Pixels of the area that differ from another snapshot of the same size.
    int countDiffering (const Snapshot& other, int x, int y, int w, int h) const;
    // Different colours in the area, up to the limit.
    int countColours (int x, int y, int w, int h, int limit = 64) const;
};

// True when a display can be opened.
bool hasDisplay();

// Captures the window (an X window id); empty when it is not viewable on the screen.
Snapshot capture (unsigned long window);

// The window's top-left corner on the root window.
bool rootPosition (unsigned long window, int& x, int& y);

// Moves the pointer to the root position and clicks the left button there.
void click (int rootX, int rootY);

// Presses the left button at one root position, moves the pointer to another in even steps
// (without waiting between them) and releases it there.
void drag (int fromX, int fromY, int toX, int toY, int steps);

// Presses and releases a key by its keysym name ("Escape").
void pressKey (const char* keysymName);

// Presses the keys in order and releases them in reverse order: a chord such as
// { "Control_L", "z" }. The events go where the server sends typed keys: the focused window.
void pressChord (std::initializer_list<const char*> keysymNames);

// Gives the X input focus to a window, as a window manager does with a host's window when the
// user clicks into it.
void focusWindow (unsigned long window);

// A plain top-level window of the given size, mapped, as a host makes one to embed an editor
// in; 0 without a display.
unsigned long createWindow (int width, int height);
void destroyWindow (unsigned long window);

// Resizes a window, as a host does with its own window.
void resizeWindow (unsigned long window, int width, int height);

// Unmaps or maps a window again, as a host hides and shows its own window: what it holds stays
// mapped but can no longer be seen.
void setWindowMapped (unsigned long window, bool mapped);

// The windows inside a window, at any depth, in order of their ids: a plug-in's windows within a
// host's.
std::vector<unsigned long> windowsInside (unsigned long window);
} // namespace x11_probe
