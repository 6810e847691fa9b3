#pragma once
// The pictures stored with the forms: what a window shows where no image library gives
// it another picture (start and menu backgrounds, exit and player buttons, mode badges,
// the splash picture, and the localised buttons' pictures for when no image library is loaded).

#include <QImage>
#include <QSize>
#include <QString>

namespace zv::app {

enum class StoredArt {
    StartScreen, // the start page: the program's name on the maker's colours
    MenuScreen,  // the menu page's background
    Page,        // a page background with a title
    Button,      // a picture button with a caption
    Exit,        // a small cross
    Play,
    Pause,
    Forward,
    Rewind,
    Badge,  // a mode badge with its text
    Splash, // the splash picture, grey ($808080) outside its shape
    Close,
    Help,
    Update,
    Wait, // the picture above the wait message
};

QImage StoredPicture(StoredArt art, QSize size, const QString& caption = {});

// The grey of the splash picture that is see-through.
inline constexpr unsigned SplashColorKey = 0x808080;

} // namespace zv::app
