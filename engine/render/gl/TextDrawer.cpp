/*
 * Turns labels and world texts into textured quads, one for each non-empty line that has an image.
 * Both draw methods work out a glyph pixel size, fill a GlyphRunKey and ask Line for the image,
 * which is shaped, rasterised and uploaded when the cache calls for it. They then place that image
 * by its baseline and pen origin and hand four corners to the SpriteBatch, whose pass the caller
 * has to begin and end. A cache entry carries just a texture id and measures; the texture objects
 * are owned by textures_, and the cache's callback erases them there.
 */
#include "engine/render/gl/TextDrawer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/SpriteBatch.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Upper bound on the size glyphs are rasterised at. A world text that reaches it still covers its
// full size, because its quads are scaled by unit.
constexpr int kLargestPixelSize = 512;

enum class Row { Top, Middle, Bottom };
enum class Column { Left, Center, Right };

Row RowOf(TextAlignment a) {
  switch (a) {
    case TextAlignment::TopLeft:
    case TextAlignment::Top:
    case TextAlignment::TopRight: return Row::Top;
    case TextAlignment::Left:
    case TextAlignment::Center:
    case TextAlignment::Right: return Row::Middle;
    default: return Row::Bottom;
  }
}

Column ColumnOf(TextAlignment a) {
  switch (a) {
    case TextAlignment::TopLeft:
    case TextAlignment::Left:
    case TextAlignment::BottomLeft: return Column::Left;
    case TextAlignment::Top:
    case TextAlignment::Center:
    case TextAlignment::Bottom: return Column::Center;
    default: return Column::Right;
  }
}

Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Faded(const Color& c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// Splits at '\n' and drops '\r', so "a\r\nb" gives two lines. Empty lines are kept because they
// take up height: "a\n\nb" gives three, and a trailing '\n' adds an empty last one.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n')
      lines.emplace_back();
    else if (c != '\r')
      lines.back().push_back(c);
  }
  return lines;
}

}  // namespace

// The shaper and the rasteriser are built from *fonts_, so the pointer must not be null and fonts_
// has to stay declared before them in the class. The cache's callback captures this, which is
// sound because the class cannot be copied.
TextDrawer::TextDrawer(std::shared_ptr<FontLibrary> fonts)
    : fonts_(std::move(fonts)),
      shaper_(*fonts_),
      rasterizer_(*fonts_),
      cache_([this](const GlyphRunCache::Entry& entry) { textures_.erase(entry.texture); }) {}

// The cache is emptied while textures_ still exists, since its callback erases from that map.
TextDrawer::~TextDrawer() { cache_.Clear(); }

// The lambda works on the key the cache passes in, so the image depends on nothing but the key's
// fields. If no texture can be made, the entry comes back unfilled, which is why both callers test
// for texture 0 before drawing.
const GlyphRunCache::Entry& TextDrawer::Line(const GlyphRunKey& key) {
  return cache_.Get(key, [this](const GlyphRunKey& k) {
    const ShapedLine shaped = shaper_.Shape(k.text, k.font, k.pixelSize, k.rightToLeft, k.style.bold);
    const GlyphBitmap bitmap = rasterizer_.Rasterize(shaped, k.pixelSize, k.style);
    GlyphRunCache::Entry entry;
    auto texture = GlTexture::FromRgba(bitmap.width, bitmap.height, bitmap.pixels.data());
    if (!texture) return entry;
    entry.texture = texture->id();
    entry.width = bitmap.width;
    entry.height = bitmap.height;
    entry.originX = bitmap.originX;
    entry.baseline = bitmap.baseline;
    entry.lineWidth = shaped.width;
    entry.ascent = shaped.ascent;
    entry.descent = shaped.descent;
    // Ownership moves into the map under the same id the entry carries; that id is what the
    // cache's callback later uses to free the texture.
    textures_.emplace(entry.texture, std::move(texture));
    return entry;
  });
}

void TextDrawer::DrawLabel(SpriteBatch& batch, const Text& label) {
  const RectTransform* rt = label.rectTransform();
  if (!rt || label.text().empty()) return;
  const Rect rect = rt->ScreenRect();
  const Canvas* canvas = rt->rootCanvas();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  const float pixels = label.fontSize() * scale;
  // Written as a negated comparison so that NaN is rejected too; infinity is caught by the second
  // test.
  if (!(pixels >= 1) || !std::isfinite(pixels)) return;
  const int pixelSize = std::min(static_cast<int>(std::lround(pixels)), kLargestPixelSize);
  const TextStyle& style = styles_.Style(label.font(), label.material());

  // Outline and shadow are set at the style's size and grow with the label.
  const float styleScale = pixels / style.size;
  GlyphRunKey key;
  key.font = label.font();
  key.pixelSize = pixelSize;
  key.rightToLeft = label.isRightToLeftText();
  key.style.bold = style.bold();
  // Sizes go into the key only for effects that show, so an invisible outline does not cause a
  // separate image. With a style size of 20, an outline width of 2 and a label of 30 pixels,
  // styleScale is 1.5 and the outline becomes 3 pixels. Colours stay out of the key: they are
  // applied per vertex, so labels that differ only in colour can share an image.
  if (style.outline.color.a > 0) key.style.outline = static_cast<int>(std::lround(style.outline.width * styleScale));
  if (style.shadow.color.a > 0) {
    key.style.shadowX = static_cast<int>(std::lround(style.shadow.offset.x * styleScale));
    key.style.shadowY = static_cast<int>(std::lround(style.shadow.offset.y * styleScale));
  }
  // The label's colour tints the letters, while outline and shadow keep the style's colour and
  // take over only the label's alpha, so that all three fade together.
  const Color letters = Times(style.color, label.color());
  const Color outline = Faded(style.outline.color, label.color().a);
  const Color shadow = Faded(style.shadow.color, label.color().a);

  const std::vector<std::string> lines = label.Lines();
  const float lineHeight = static_cast<float>(shaper_.LineSkip(label.font(), pixelSize));
  const float total = lineHeight * static_cast<float>(lines.size());
  // The y axis points up, and top is the upper edge of the whole block. Two lines of 20 pixels
  // make a total of 40: centred on y 100 the block starts at 120, and standing on a bottom edge at
  // 50 it starts at 90.
  float top = rect.yMax();
  if (RowOf(label.alignment()) == Row::Middle) top = rect.center().y + total / 2;
  if (RowOf(label.alignment()) == Row::Bottom) top = rect.yMin() + total;

  // Rotation is drawn about the pivot (layout and touches ignore it).
  const float angle = glm::radians(label.transform().eulerAngles().z);
  // The cosine test catches half a turn, where the sine is near zero as well. Labels that are not
  // turned skip the rotation, so their corners stay on the whole pixels chosen below.
  const bool turned = std::abs(std::sin(angle)) > 1e-4f || std::cos(angle) < 0;
  const glm::vec2 pivot = rt->screenPosition();
  const auto place = [&](glm::vec2 p) {
    if (!turned) return p;
    const glm::vec2 d = p - pivot;
    return pivot +
           glm::vec2(d.x * std::cos(angle) - d.y * std::sin(angle), d.x * std::sin(angle) + d.y * std::cos(angle));
  };

  for (size_t i = 0; i < lines.size(); ++i) {
    // The index still advances over an empty line, which leaves its gap in the block.
    if (lines[i].empty()) continue;
    key.text = lines[i];
    const GlyphRunCache::Entry& entry = Line(key);
    if (entry.texture == 0) continue;
    const float lineTop = top - lineHeight * static_cast<float>(i);
    // Shares the spare height equally above and below the glyphs. With a lineHeight of 20, an
    // ascent of 14 and a descent of 4, the baseline lies 1 + 14 = 15 below lineTop.
    const float baseline = lineTop - (lineHeight - static_cast<float>(entry.ascent + entry.descent)) / 2 -
                           static_cast<float>(entry.ascent);
    const float width = static_cast<float>(entry.lineWidth);
    float x = rect.xMin();
    if (ColumnOf(label.alignment()) == Column::Center) x = rect.center().x - width / 2;
    if (ColumnOf(label.alignment()) == Column::Right) x = rect.xMax() - width;
    // Whole pixels keep the glyphs as sharp as they were drawn.
    const float left = std::round(x - static_cast<float>(entry.originX));
    // entry.baseline is the distance from the image's upper edge down to the baseline, as originX
    // is the distance from its left edge to the pen's start. Alignment uses lineWidth, not the
    // image width, so the margin for outline and shadow does not shift the letters.
    const float imageTop = std::round(baseline + static_cast<float>(entry.baseline));
    const float right = left + static_cast<float>(entry.width);
    const float bottom = imageTop - static_cast<float>(entry.height);
    const glm::vec2 corners[4] = {place({left, bottom}), place({right, bottom}), place({right, imageTop}),
                                  place({left, imageTop})};
    // The bitmap's first row is its top and is uploaded at v 0, so the bottom corners take v 1.
    const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    batch.GlyphQuad(entry.texture, corners, uvs, letters, outline, shadow);
  }
}

void TextDrawer::DrawWorldText(SpriteBatch& batch, const TextMesh& text, float pixelsPerUnit) {
  if (text.text().empty() || !(text.size() > 0) || !(pixelsPerUnit > 0)) return;
  const std::string font = text.font().empty() ? kDefaultFont : text.font();
  const glm::mat4 toWorld = text.transform().localToWorldMatrix();
  // The length of the matrix's second column is the scale along the text's vertical axis, parents
  // included.
  const float worldScale = glm::length(glm::vec3(toWorld[1]));
  // The glyphs are drawn about as big as they show: a line's height in pixels.
  const float linePixels = text.size() * worldScale * pixelsPerUnit;
  constexpr int kProbe = 100;
  // The font's line height is measured at a probe size to turn a wanted line height into a glyph
  // size. If LineSkip gives 136 at 100, a line of 40 screen pixels needs 40 * 100 / 136, rounded
  // to 29. The max keeps the divisor above zero.
  const float emPerLine = static_cast<float>(kProbe) / static_cast<float>(std::max(shaper_.LineSkip(font, kProbe), 1));
  const int pixelSize = std::clamp(static_cast<int>(std::lround(linePixels * emPerLine)), 4, kLargestPixelSize);
  const float lineSkip = static_cast<float>(std::max(shaper_.LineSkip(font, pixelSize), 1));
  // World units (of the text's own plane) per glyph pixel.
  const float unit = text.size() / lineSkip;

  GlyphRunKey key;
  key.font = font;
  key.pixelSize = pixelSize;
  // The outline grows with the glyphs but never falls below one pixel: size 29 gives 1, size 64
  // gives 4.
  key.style.outline = std::max(1, pixelSize / 16);
  const Color outline{0, 0, 0, 0.55f * text.color().a};
  const Color noShadow{0, 0, 0, 0};

  const std::vector<std::string> lines = SplitLines(text.text());
  // text.size() is the height of one line in the text's own units. Two lines of size 1 make a
  // total of 2, with their tops at 1 and 0.
  const float total = text.size() * static_cast<float>(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    key.text = lines[i];
    const GlyphRunCache::Entry& entry = Line(key);
    if (entry.texture == 0) continue;
    const float width = static_cast<float>(entry.lineWidth) * unit;
    float x = -width / 2;
    if (text.alignment() == TextMeshAlignment::Left) x = 0;
    if (text.alignment() == TextMeshAlignment::Right) x = -width;
    // The block of lines is centred on the origin, lines running down.
    const float lineTop = total / 2 - text.size() * static_cast<float>(i);
    // The same centring as in DrawLabel, with glyph pixels turned into the text's units. Nothing
    // is rounded here, since the quad may stand at any angle and distance.
    const float baseline = lineTop - (text.size() - static_cast<float>(entry.ascent + entry.descent) * unit) / 2 -
                           static_cast<float>(entry.ascent) * unit;
    const float left = x - static_cast<float>(entry.originX) * unit;
    const float top = baseline + static_cast<float>(entry.baseline) * unit;
    const float right = left + static_cast<float>(entry.width) * unit;
    const float bottom = top - static_cast<float>(entry.height) * unit;
    const auto world = [&](float px, float py) { return glm::vec3(toWorld * glm::vec4(px, py, 0, 1)); };
    const glm::vec3 corners[4] = {world(left, bottom), world(right, bottom), world(right, top), world(left, top)};
    const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    batch.GlyphQuad(entry.texture, corners, uvs, text.color(), outline, noShadow);
  }
}

}  // namespace engine
