// The OpenGL presenter. Its functions are looked up through SDL_GL_GetProcAddress rather than
// linked, so the program does not need libGL to start and still runs where there is none.
#include "platform/gl_presenter.h"

#include <SDL/SDL_opengl.h>

#include <cstdio>
#include <initializer_list>

namespace {

constexpr int kPictureW = 320;
constexpr int kPictureH = 240;
// Powers of two, which every OpenGL takes; the picture fills the top-left 320 x 240 of it.
constexpr int kTextureW = 512;
constexpr int kTextureH = 256;

// The OpenGL 1.2 functions the presenter calls, each of the type gl.h declares.
struct GlFunctions {
    decltype(&glGetString) getString = nullptr;
    decltype(&glGetError) getError = nullptr;
    decltype(&glGenTextures) genTextures = nullptr;
    decltype(&glDeleteTextures) deleteTextures = nullptr;
    decltype(&glBindTexture) bindTexture = nullptr;
    decltype(&glTexParameteri) texParameteri = nullptr;
    decltype(&glTexEnvi) texEnvi = nullptr;
    decltype(&glTexImage2D) texImage2D = nullptr;
    decltype(&glTexSubImage2D) texSubImage2D = nullptr;
    decltype(&glPixelStorei) pixelStorei = nullptr;
    decltype(&glEnable) enable = nullptr;
    decltype(&glDisable) disable = nullptr;
    decltype(&glViewport) viewport = nullptr;
    decltype(&glMatrixMode) matrixMode = nullptr;
    decltype(&glLoadIdentity) loadIdentity = nullptr;
    decltype(&glOrtho) ortho = nullptr;
    decltype(&glClearColor) clearColor = nullptr;
    decltype(&glClear) clear = nullptr;
    decltype(&glBegin) begin = nullptr;
    decltype(&glEnd) end = nullptr;
    decltype(&glTexCoord2f) texCoord2f = nullptr;
    decltype(&glVertex2i) vertex2i = nullptr;
};

GlFunctions gl;
GLuint gTexture = 0;

template <typename F>
bool find(F& function, const char* name) {
    function = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    return function != nullptr;
}

bool findAll() {
    return find(gl.getString, "glGetString") && find(gl.getError, "glGetError") &&
           find(gl.genTextures, "glGenTextures") && find(gl.deleteTextures, "glDeleteTextures") &&
           find(gl.bindTexture, "glBindTexture") && find(gl.texParameteri, "glTexParameteri") &&
           find(gl.texEnvi, "glTexEnvi") && find(gl.texImage2D, "glTexImage2D") &&
           find(gl.texSubImage2D, "glTexSubImage2D") && find(gl.pixelStorei, "glPixelStorei") &&
           find(gl.enable, "glEnable") && find(gl.disable, "glDisable") &&
           find(gl.viewport, "glViewport") && find(gl.matrixMode, "glMatrixMode") &&
           find(gl.loadIdentity, "glLoadIdentity") && find(gl.ortho, "glOrtho") &&
           find(gl.clearColor, "glClearColor") && find(gl.clear, "glClear") &&
           find(gl.begin, "glBegin") && find(gl.end, "glEnd") &&
           find(gl.texCoord2f, "glTexCoord2f") && find(gl.vertex2i, "glVertex2i");
}

// The picture's bytes in memory: blue, green, red on a little-endian processor.
constexpr GLenum kPictureFormat = SDL_BYTEORDER == SDL_LIL_ENDIAN ? GL_BGR : GL_RGB;

}  // namespace

bool openGlPresenter() {
    if (!findAll()) return false;
    // GL_BGR came with OpenGL 1.2.
    const auto* version = reinterpret_cast<const char*>(gl.getString(GL_VERSION));
    int major = 0;
    int minor = 0;
    if (version == nullptr || std::sscanf(version, "%d.%d", &major, &minor) != 2 ||
        major * 100 + minor < 102)
        return false;
    // A new video mode may keep the context (sdl12-compat does): the last mode's texture goes,
    // so that switching between window and fullscreen does not pile them up. In a new context
    // the old name means nothing and is ignored.
    if (gTexture != 0) gl.deleteTextures(1, &gTexture);
    gl.genTextures(1, &gTexture);
    gl.bindTexture(GL_TEXTURE_2D, gTexture);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.texImage2D(GL_TEXTURE_2D, 0, GL_RGB8, kTextureW, kTextureH, 0, kPictureFormat,
                  GL_UNSIGNED_BYTE, nullptr);
    gl.texEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    gl.pixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.enable(GL_TEXTURE_2D);
    for (GLenum off : {GL_BLEND, GL_DEPTH_TEST, GL_LIGHTING, GL_DITHER})
        gl.disable(off);
    gl.clearColor(0, 0, 0, 1);
    return gl.getError() == GL_NO_ERROR;
}

void presentWithGl(const SDL_Surface* picture, int firstRow, int endRow, const GlView& view) {
    if (firstRow < endRow) {
        const int bpp = picture->format->BytesPerPixel;
        const auto* rows = static_cast<const uint8_t*>(picture->pixels);
        if (picture->pitch % bpp == 0) {
            gl.pixelStorei(GL_UNPACK_ROW_LENGTH, picture->pitch / bpp);
            gl.texSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, kPictureW, endRow - firstRow,
                             kPictureFormat, GL_UNSIGNED_BYTE, rows + firstRow * picture->pitch);
        } else {
            gl.pixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            for (int y = firstRow; y < endRow; ++y)
                gl.texSubImage2D(GL_TEXTURE_2D, 0, 0, y, kPictureW, 1, kPictureFormat,
                                 GL_UNSIGNED_BYTE, rows + y * picture->pitch);
        }
    }
    // Screen coordinates with y down, one unit a pixel: the quad's corners fall on pixel edges,
    // so each pixel's centre samples exactly one texel.
    gl.viewport(0, 0, view.w, view.h);
    gl.matrixMode(GL_PROJECTION);
    gl.loadIdentity();
    gl.ortho(0, view.w, view.h, 0, -1, 1);
    gl.matrixMode(GL_MODELVIEW);
    gl.loadIdentity();
    gl.clear(GL_COLOR_BUFFER_BIT);
    const int right = view.x + kPictureW * view.scale;
    const int bottom = view.y + kPictureH * view.scale;
    const float u = static_cast<float>(kPictureW) / kTextureW;
    const float v = static_cast<float>(kPictureH) / kTextureH;
    gl.begin(GL_QUADS);
    gl.texCoord2f(0, 0);
    gl.vertex2i(view.x, view.y);
    gl.texCoord2f(u, 0);
    gl.vertex2i(right, view.y);
    gl.texCoord2f(u, v);
    gl.vertex2i(right, bottom);
    gl.texCoord2f(0, v);
    gl.vertex2i(view.x, bottom);
    gl.end();
    SDL_GL_SwapBuffers();
}
