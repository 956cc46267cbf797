/*
 * Supplies plain float structs whose operators return new values and leave their operands alone.
 * The Lerp overloads for vectors and colours apply the float one to each component, so all of them
 * treat t alike.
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
  // Exact comparison of each component: results that differ only by rounding are unequal, and a
  // NaN never equals itself.
  constexpr bool operator==(const Vector2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
};

struct Vector3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vector2 can be passed wherever a Vector3 is expected, landing at z = 0; the
  // way back needs xy(), which drops z.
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
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  // Black underneath, not white: halfway from here to white is a half-transparent grey, (0.5, 0.5,
  // 0.5, 0.5).
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color FromRGBA8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    // The float divisor avoids integer division, which would turn every value below 255 into 0; 51
    // becomes 0.2.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
};

// t is not clamped: from 2 to 6, 0.5 gives 4 and 1.5 runs on to 8.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
inline Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
