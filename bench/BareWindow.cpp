// The floor under the game's memory on this machine, run by bench_content: an SDL
// window with a GL context made as the game makes its own (1281 x 720, double
// buffered, 16-bit depth, no stencil), on the driver the game gets, that
// clears and swaps FRAMES times. With "quad" it also draws one small textured,
// blended quad each frame: the least drawing a game does, which on a software
// driver compiles its first shaders.
// Usage: skv_bare_window FRAMES [quad]
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 1;
  const bool quad = argc > 2 && std::strcmp(argv[2], "quad") == 0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1281, 720,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!window) return 1;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return 1;
  GLuint texture = 0;
  if (quad) {
    std::vector<unsigned> pixels(64 * 64);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0x80ff8000u ^ unsigned(i);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  for (int i = 0; i < frames; ++i) {
    glClearColor(0.2f, 0.3f, 0.4f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (quad) {
      glBegin(GL_QUADS);
      glTexCoord2f(0, 0), glVertex2f(-0.5f, -0.5f);
      glTexCoord2f(1, 0), glVertex2f(0.5f, -0.5f);
      glTexCoord2f(1, 1), glVertex2f(0.5f, 0.5f);
      glTexCoord2f(0, 1), glVertex2f(-0.5f, 0.5f);
      glEnd();
    }
    SDL_GL_SwapWindow(window);
    glFlush();
  }
  if (texture) glDeleteTextures(1, &texture);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
