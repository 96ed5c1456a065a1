// The news screen's two pages.
#include "front/news.h"

#include "draw/gfx_calls.h"

#include "draw/pictures.h"
#include "front/topten_screens.h"
#include "front/wait_button.h"
#include "shell/game.h"

void showNews(Game& game) {
    showPicture(game.pictures.screen, HelpPicturePath);
    waitButton(game.world);
    showTopTen(game);
    waitButton(game.world);
    boxColor(game.pictures.screen, 0, 0, 319, 239, 0x000000FF);
}
