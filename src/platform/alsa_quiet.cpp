// ALSA's error lines, kept quiet through the library's own error handler.
#include "platform/alsa_quiet.h"

#if !defined(SAUCER_HANDHELD) && !defined(SAUCER_WEB)
#include <dlfcn.h>
#endif

namespace {

#if !defined(SAUCER_HANDHELD) && !defined(SAUCER_WEB)
// ALSA's snd_lib_error_handler_t; the game does not build against ALSA, SDL loads it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void writeNothing(const char*, int, const char*, int, const char*, ...) {}

// ALSA's handler setter, with the library loaded once for the whole run: SDL then finds it
// loaded, with this handler in place. Null where ALSA is not installed.
SetAlsaErrorHandler alsaHandlerSetter() {
    static void* const library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    return reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
}
#endif

}  // namespace

void quietAlsa(bool quiet) {
#if !defined(SAUCER_HANDHELD) && !defined(SAUCER_WEB)
    if (SetAlsaErrorHandler set = alsaHandlerSetter()) set(quiet ? writeNothing : nullptr);
#else
    (void)quiet;
#endif
}
