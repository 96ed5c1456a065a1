// The news screen's two pages.
#include "front/news.h"

#include "draw/gfx_calls.h"

#include "draw/pictures.h"
#include "front/topten_screens.h"
#include "front/wait_button.h"
#include "platform/wording.h"

// Shows two pages in turn, each blocking in waitButton; the help picture is chosen once, so a
// wording change meanwhile does not swap it.
void showNews(PictureSet& pictures, const TopTen& table, World& w) {
    showPicture(pictures.screen, wordedPicture(HelpPicturePath, PadHelpPicturePath));
    waitButton(w);
    showTopTen(pictures, table);
    waitButton(w);
    boxColor(pictures.screen, 0, 0, 319, 239, 0x000000FF);
}
