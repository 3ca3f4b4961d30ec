#pragma once
// The HUD's pictures, drawn at the size they show on a 540 x 960 screen: the
// icons of the settings, help, invitation and reconnection panels, the
// switch of a settings toggle, and the move cards of the number strip. White
// icons are tinted by their image's colour. Sizes are in pixels.

#include "engine/Color.h"
#include "engine/render/Image.h"

namespace LudoClassic {

class LudoHudArt {
public:
    // A beamed pair of notes; crossed out when off.
    static engine::render::Image MusicIcon(int size, bool on);
    // A loudspeaker with its sound waves, or a cross when off.
    static engine::render::Image SoundIcon(int size, bool on);
    // A phone with its buzz marks; crossed out when off.
    static engine::render::Image VibrateIcon(int size, bool on);
    // The switch of a toggle: a rounded track with its knob at the right (on) or left.
    static engine::render::Image Switch(int width, int height, bool on);
    // A round close control with its cross.
    static engine::render::Image CloseButton(int size);
    // Three linked dots: share.
    static engine::render::Image ShareIcon(int size);
    // Two overlapping sheets: copy.
    static engine::render::Image CopyIcon(int size);
    // A door with an arrow leaving through it.
    static engine::render::Image ExitIcon(int size);
    // A question mark in a ring.
    static engine::render::Image HelpIcon(int size);
    // A three-quarter ring with a bright head: the waiting mark that turns.
    static engine::render::Image Spinner(int size, engine::Color colour);
    // A move card of the number strip: light when it waits, gold with a white
    // rim when it is the number this turn plays.
    static engine::render::Image MoveCard(int size, bool highlighted);
    // Chevrons of the strip's view buttons: up (more) or down (less).
    static engine::render::Image Chevron(int size, bool up);
    // Two friends' heads and shoulders: the invitation's emblem.
    static engine::render::Image FriendsIcon(int size);
};

}  // namespace LudoClassic
