/*
 * Plain float value types with constexpr arithmetic, plus Lerp overloads that blend them component
 * by component. They share no state and check nothing: a Rect with a negative size or a Color
 * outside 0 to 1 is kept as given. A Vector2 turns into a Vector3 implicitly with z at 0, while
 * the way back is the explicit xy(), which drops z. Equality compares the floats exactly, so
 * values reached through different roundings can differ.
 */
#pragma once

#include <cmath>
#include <cstdint>

// Small value types of the 2D runtime: points, sizes and colours.
struct Vector2 {
  float x = 0.0f, y = 0.0f;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vector2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
};

struct Vector3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vector3&) const = default;
  constexpr Vector2 xy() const { return {x, y}; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
};

// A colour with components in [0, 1].
struct Color {
  // The default is opaque white, the neutral value of operator*, so tinting with a default Color
  // changes nothing.
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color FromRGBA8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    // Dividing by 255 rather than 256 makes a full byte come out as exactly 1; 51 gives 0.2.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
};

struct Vector4 {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Vector4&) const = default;
};

// An axis-aligned rectangle: the corner with the smallest coordinates and a size.
struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr bool operator==(const Rect&) const = default;
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // All four edges count as inside, so the point (10, 3) lies in both Rect(0, 0, 10, 10) and
  // Rect(10, 0, 5, 5).
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool Overlaps(const Rect& o) const {
    // Strict comparisons: rectangles that only share an edge do not overlap. For the same two
    // rectangles the first test is 10 < 10, which fails.
    return o.x < x + width && x < o.x + o.width && o.y < y + height && y < o.y + o.height;
  }
};

// t is not clamped, so Lerp(0, 10, 1.5) gives 15; callers that must stay between a and b have to
// limit t themselves. The other overloads inherit this.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
inline Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
