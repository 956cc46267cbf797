#pragma once

#include <SDL_ttf.h>

#include <string>

// Open TTF fonts by name and pixel size, kept for the run.
namespace FontCache {
TTF_Font* Get(const std::string& name, int pixelSize);
}
