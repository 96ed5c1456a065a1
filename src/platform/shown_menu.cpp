// The menu on the screen, for whoever listens.
#include "platform/shown_menu.h"

namespace {
void (*gListener)(const ShownMenu*) = nullptr;
}  // namespace

void setMenuListener(void (*listener)(const ShownMenu* menu)) {
    gListener = listener;
}

void tellMenuShown(const ShownMenu& menu) {
    if (gListener) gListener(&menu);
}

void tellMenuGone() {
    if (gListener) gListener(nullptr);
}
