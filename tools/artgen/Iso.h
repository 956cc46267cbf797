#pragma once

// A tiny isometric solid modeller for the garden's cell grid. Points are
// (u, v, z): u and v in cells along the two footprint axes (u runs up-left,
// v up-right, both from the centre of the footprint), z in world units up.
// Solids are convex lofts between two rings of points; their visible faces
// are shaded from one light and drawn with soft outlines.

#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "Paint.h"

namespace art {

struct V3 {
  double u = 0, v = 0, z = 0;
};
struct P2 {
  double x = 0, y = 0;
};

P2 Project(V3 p);
inline P2 Project(double u, double v, double z) { return Project(V3{u, v, z}); }

// A flat face: (s, t) in [0, 1]^2 maps to origin + s * along + t * up.
// Paths are built in face coordinates and stroked in pixels afterwards, so
// outlines keep their width on slanted faces.
struct Face {
  V3 origin, along, up;
  cairo_matrix_t Matrix() const;
  P2 At(double s, double t) const;
  // Path helpers in face coordinates (t grows upwards).
  void Rect(cairo_t* cr, double s0, double t0, double s1, double t1) const;
  void RoundRect(cairo_t* cr, double s0, double t0, double s1, double t1, double r) const;
  void Ellipse(cairo_t* cr, double s, double t, double rs, double rt) const;
  void Poly(cairo_t* cr, std::initializer_list<double> st) const;
  // Runs draw with the face mapping applied (for paths only).
  void Apply(cairo_t* cr, const std::function<void()>& draw) const;
};
// The two front faces of a box, measured in absolute units (s in cells along
// the face, t in world units up): the left one lies at v = v0 and runs from
// the box's left corner u1 towards u0; the right one lies at u = u0 and runs
// from the bottom corner v0 towards v1.
Face LeftFace(double u1, double v0, double z0);
Face RightFace(double u0, double v0, double z0);

// Light on a face with this outward normal (model space), 0 dark .. 1 lit.
double FaceLight(V3 normal);
Rgb LitColor(Rgb base, V3 normal);

struct Solid {
  std::vector<V3> bottom, top;  // rings of the same length, counter-clockwise seen from above
  Rgb side;
  Rgb cap;              // top face
  bool smooth = false;  // no lines between side faces (round things)
  double alpha = 1.0;   // glass
  double line = 2.0;
  // Optional per-side-face colour (index of the face, from bottom[i] to bottom[i+1]).
  std::function<Rgb(int)> sideColor;
};

Solid Box(double u0, double u1, double v0, double v1, double z0, double z1, Rgb side, Rgb cap);
// A regular n-gon prism or frustum (cylinders, towers, cones when r1 is 0).
Solid Round(double cu, double cv, double r0, double r1, double z0, double z1, int n, Rgb side, Rgb cap);
// A gable roof over the rectangle, ridge along u (alongU) or along v.
Solid Gable(double u0, double u1, double v0, double v1, double z0, double z1, bool alongU, Rgb roof, Rgb gableEnd,
            double overhang = 0.08);
// A hip roof (pyramid when shrink reaches the middle).
Solid Hip(double u0, double u1, double v0, double v1, double z0, double z1, double inset, Rgb roof);

void DrawSolid(cairo_t* cr, const Solid& s);

// The footprint diamond of a sizeX x sizeY footprint, centred on the origin.
void DiamondPath(cairo_t* cr, double sizeX, double sizeY, double inset = 0);
// Any ground rectangle u0..u1, v0..v1 at height z.
void GroundRectPath(cairo_t* cr, double u0, double u1, double v0, double v1, double z = 0);
// A soft shadow on the ground under a footprint.
void GroundShadow(cairo_t* cr, double sizeX, double sizeY, double alpha = 0.22);
// A ground ellipse of radii ru, rv cells around (u, v).
void GroundEllipsePath(cairo_t* cr, double u, double v, double ru, double rv, double z = 0);

}  // namespace art
