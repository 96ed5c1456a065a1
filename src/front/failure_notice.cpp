// The notice of a failed write: drawn, presented and held.
#include "front/failure_notice.h"

#include "draw/pictures.h"
#include "draw/text.h"
#include "platform/clock.h"
#include "platform/window.h"

// Paints the panel, then the lines downward at y 50, 70 and so on without checking that they fit;
// the wait blocks the caller after presenting.
void showFailureNotice(PictureSet& pictures, std::initializer_list<const char*> lines) {
    drawPanel(pictures);
    int16_t y = NoticeTextTop;
    for (const char* line : lines) {
        drawText(pictures.font, pictures.screen, NoticeTextX, y, line, -1, Style::Message);
        y = static_cast<int16_t>(y + NoticeLineStep);
    }
    presentScreen(pictures.screen);
    gameDelay(NoticeMs);
}
