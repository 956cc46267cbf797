/*
 * Draws each text in white into a texture and works out the matrix that places it in its box.
 * Layout finds the text's entry, settles the pixel size, renders again only if a compared value
 * differs, then aligns the block. Entries own their textures, so a pointer from Layout holds only
 * until Sweep drops that entry.
 */
#include "platform/sdl/TextCache.h"

#include <SDL_ttf.h>

#include <cmath>

#include "platform/render/FontCache.h"
#include "platform/render/ui/Text.h"

TextCache::Entry::~Entry() {
  if (texture) SDL_DestroyTexture(texture);
}

TextCache::Entry* TextCache::Layout(const DrawCommand& c, long frame, Affine2D& m) {
  const Text& t = *c.text;
  float scale = c.textScale > 0 ? c.textScale : 1.0f;
  float boxW = c.src.width * scale, boxH = c.src.height * scale;
  bool wrap = t.horizontalOverflow == Text::HorizontalWrapMode::Wrap;
  std::string font = t.fontName();
  auto& entry = entries_[&t];
  if (!entry) entry = std::make_unique<Entry>();
  Entry& e = *entry;
  e.lastUsed = frame;
  int px = 0;
  if (t.resizeTextForBestFit) {
    Fit fit{boxW, boxH, scale, t.fontSize, t.resizeTextMinSize, t.resizeTextMaxSize, wrap};
    if (!(e.fit == fit) || e.fitText != t.text || e.fitFont != font) {
      e.fitSize = t.DrawnSize(boxW, boxH, scale);
      e.fit = fit, e.fitText = t.text, e.fitFont = font;
    }
    px = e.fitSize;
  } else {
    px = t.DrawnSize(boxW, boxH, scale);
  }
  // SDL_ttf takes a wrap width of 0 as breaking at newlines only, so a wrapping box narrower than
  // one pixel gets 1 instead.
  int wrapPx = wrap ? std::max(1, int(std::floor(boxW))) : 0;
  // Alignment counts row by row: 5 gives halign 2 and valign 1, right and middle.
  int halign = int(t.alignment) % 3, valign = int(t.alignment) / 3;
  if (!e.texture || e.text != t.text || e.font != font || e.pixelSize != px || e.wrap != wrapPx || e.align != halign) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    // Stored before rendering: if that fails, the null texture makes the next call try again.
    e.text = t.text, e.font = font, e.pixelSize = px, e.wrap = wrapPx, e.align = halign;
    TTF_Font* f = FontCache::Get(font, px);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, halign == 0   ? TTF_WRAPPED_ALIGN_LEFT
                               : halign == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                             : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, t.text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrapPx));
    if (!s) return nullptr;
    e.texture = SDL_CreateTextureFromSurface(renderer_, s);
    e.w = s->w, e.h = s->h;
    SDL_FreeSurface(s);
    if (!e.texture) return nullptr;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  }
  if (!e.texture) return nullptr;
  // Place the block in the box by the alignment, in box pixels, then map.
  float ox = (boxW - float(e.w)) * float(halign) * 0.5f;
  // Half the spare height per valign step: box 100, text 40, valign 1 gives 30.
  float oy = (boxH - float(e.h)) * float(valign) * 0.5f;
  m = c.transform * Affine2D::Scale(1.0f / scale, 1.0f / scale) * Affine2D::Translate(ox, oy);
  return &e;
}

void TextCache::Sweep(long frame) {
  // An entry last used at frame 10 stays through frame 130 and goes at 131.
  std::erase_if(entries_, [frame](const auto& kv) { return frame - kv.second->lastUsed > 120; });
}
