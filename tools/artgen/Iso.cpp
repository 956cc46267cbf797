/*
 * Turns points on the cell grid into pixels and draws shaded solids with cairo. Box, Round, Gable
 * and Hip fill a Solid with two rings of points; DrawSolid joins the rings into faces, drops those
 * that are degenerate or turned away, colours the rest by their normals and inks the silhouette.
 * The Face helpers and ground path functions go through Project too, but add to the current cairo
 * path and leave filling and stroking to the caller. Points are stored in cell units and go
 * through Metric before angles are measured.
 */
#include "Iso.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Model space with true proportions, for normals and the view direction.
constexpr double kCellSide = 1.448;     // a cell's side on the ground
constexpr double kHeightScale = 1.176;  // screen height to true height

V3 Metric(V3 p) { return {p.u * kCellSide, p.v * kCellSide, p.z * kHeightScale}; }
V3 Sub(V3 a, V3 b) { return {a.u - b.u, a.v - b.v, a.z - b.z}; }
double Dot(V3 a, V3 b) { return a.u * b.u + a.v * b.v + a.z * b.z; }
V3 Normalize(V3 a) {
  double l = std::sqrt(Dot(a, a));
  if (l <= 1e-12) return {0, 0, 1};
  return {a.u / l, a.v / l, a.z / l};
}

// Points from the viewer into the scene, towards growing u and v and downwards, so a face is
// visible when its normal has a negative dot product with this.
const V3 kView = Normalize(Metric({1, 1, -1.08}));
const V3 kLight = Normalize({-0.45, -0.8, 1.1});

bool Same(V3 a, V3 b) {
  return std::fabs(a.u - b.u) < 1e-9 && std::fabs(a.v - b.v) < 1e-9 && std::fabs(a.z - b.z) < 1e-9;
}

// Newell's normal of a polygon in model space.
V3 Normal(const std::vector<V3>& poly) {
  // The result isn't normalized: its length is twice the polygon's area, and its sign depends on
  // the winding. DrawSolid uses the length to spot degenerate faces and corrects the sign itself.
  V3 n{0, 0, 0};
  for (size_t i = 0; i < poly.size(); ++i) {
    V3 a = Metric(poly[i]), b = Metric(poly[(i + 1) % poly.size()]);
    n.u += (a.v - b.v) * (a.z + b.z);
    n.v += (a.z - b.z) * (a.u + b.u);
    n.z += (a.u - b.u) * (a.v + b.v);
  }
  return n;
}

double Cross(P2 o, P2 a, P2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Monotone chain: sort by x, build one side going right, then the other coming back. The <= 0
// tests drop duplicate and collinear points. The walk ends on its starting point, so the last
// entry is cut off.
std::vector<P2> Hull(std::vector<P2> pts) {
  std::sort(pts.begin(), pts.end(), [](P2 a, P2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (pts.size() < 3) return pts;
  std::vector<P2> h(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
    h[k++] = pts[i - 1];
  }
  h.resize(k - 1);
  return h;
}

void PolyPath(cairo_t* cr, const std::vector<V3>& poly) {
  cairo_new_sub_path(cr);
  for (size_t i = 0; i < poly.size(); ++i) {
    P2 p = Project(poly[i]);
    if (i == 0)
      cairo_move_to(cr, p.x, p.y);
    else
      cairo_line_to(cr, p.x, p.y);
  }
  cairo_close_path(cr);
}

}  // namespace

// Screen y grows downwards, so rising in z or moving away in u and v lowers y. There is no
// constant offset, so directions can be projected like points, which Face::Matrix relies on.
P2 Project(V3 p) { return {(p.v - p.u) * kCellHalfW, -(p.u + p.v) * kCellHalfH - p.z * kPixelsPerUnit}; }

cairo_matrix_t Face::Matrix() const {
  P2 o = Project(origin);
  P2 a = Project(along);
  P2 b = Project(up);
  cairo_matrix_t m;
  cairo_matrix_init(&m, a.x, a.y, b.x, b.y, o.x, o.y);
  return m;
}

P2 Face::At(double s, double t) const {
  return Project(
      {origin.u + along.u * s + up.u * t, origin.v + along.v * s + up.v * t, origin.z + along.z * s + up.z * t});
}

// Path points are converted as they are added and cairo_restore leaves the path alone, so what
// draw built survives. Colours or line widths set inside draw are lost.
void Face::Apply(cairo_t* cr, const std::function<void()>& draw) const {
  cairo_save(cr);
  cairo_matrix_t m = Matrix();
  cairo_transform(cr, &m);
  draw();
  cairo_restore(cr);
}

void Face::Rect(cairo_t* cr, double s0, double t0, double s1, double t1) const {
  Poly(cr, {s0, t0, s1, t0, s1, t1, s0, t1});
}

void Face::RoundRect(cairo_t* cr, double s0, double t0, double s1, double t1, double r) const {
  // Rounded in screen space looks best; approximate through the face
  // mapping with a rounded rectangle in face units scaled to pixels.
  P2 a = Project(along), b = Project(up);
  double ls = std::hypot(a.x, a.y), lt = std::hypot(b.x, b.y);
  Apply(cr, [&] {
    cairo_scale(cr, 1.0 / ls, 1.0 / lt);
    RoundRectPath(cr, s0 * ls, t0 * lt, (s1 - s0) * ls, (t1 - t0) * lt, r);
  });
}

void Face::Ellipse(cairo_t* cr, double s, double t, double rs, double rt) const {
  Apply(cr, [&] { EllipsePath(cr, s, t, rs, rt); });
}

void Face::Poly(cairo_t* cr, std::initializer_list<double> st) const {
  cairo_new_sub_path(cr);
  bool first = true;
  for (auto it = st.begin(); it != st.end() && it + 1 != st.end(); it += 2) {
    P2 p = At(*it, *(it + 1));
    if (first)
      cairo_move_to(cr, p.x, p.y);
    else
      cairo_line_to(cr, p.x, p.y);
    first = false;
  }
  cairo_close_path(cr);
}

Face LeftFace(double u1, double v0, double z0) { return {{u1, v0, z0}, {-1, 0, 0}, {0, 0, 1}}; }
Face RightFace(double u0, double v0, double z0) { return {{u0, v0, z0}, {0, 1, 0}, {0, 0, 1}}; }

double FaceLight(V3 normal) {
  V3 n = Normalize(normal);
  return std::clamp(0.5 + 0.5 * Dot(n, kLight), 0.0, 1.0);
}

Rgb LitColor(Rgb base, V3 normal) {
  // 0.78 is about the light on a face at v = v0, which therefore keeps its base colour. A flat top
  // gets 0.88 and is lightened by 0.11; a face at u = u0 gets 0.66 and is shaded by 0.22.
  double t = FaceLight(normal) - 0.78;
  if (t > 0) return Light(base, t * 1.1);
  return Shade(base, std::min(0.6, -t * 1.8));
}

Solid Box(double u0, double u1, double v0, double v1, double z0, double z1, Rgb side, Rgb cap) {
  Solid s;
  // Both rings must list matching corners in the same order, since DrawSolid joins index i of one
  // to index i of the other. Side 0 lies at v0 and side 3 at u0, the two that face the viewer.
  s.bottom = {{u0, v0, z0}, {u1, v0, z0}, {u1, v1, z0}, {u0, v1, z0}};
  s.top = {{u0, v0, z1}, {u1, v0, z1}, {u1, v1, z1}, {u0, v1, z1}};
  s.side = side;
  s.cap = cap;
  return s;
}

Solid Round(double cu, double cv, double r0, double r1, double z0, double z1, int n, Rgb side, Rgb cap) {
  Solid s;
  for (int i = 0; i < n; ++i) {
    // Start half a step off so that a face looks straight at the viewer.
    double a = 2 * kPi * (i + 0.5) / n - kPi * 0.75;
    // With r1 at 0 the top points coincide, so DrawSolid reduces the sides to triangles and drops
    // the cap.
    s.bottom.push_back({cu + r0 * std::cos(a), cv + r0 * std::sin(a), z0});
    s.top.push_back({cu + r1 * std::cos(a), cv + r1 * std::sin(a), z1});
  }
  s.side = side;
  s.cap = cap;
  s.smooth = true;
  return s;
}

Solid Gable(double u0, double u1, double v0, double v1, double z0, double z1, bool alongU, Rgb roof, Rgb gableEnd,
            double o) {
  Solid s;
  u0 -= o;
  u1 += o;
  v0 -= o;
  v1 += o;
  s.bottom = {{u0, v0, z0}, {u1, v0, z0}, {u1, v1, z0}, {u0, v1, z0}};
  if (alongU) {
    double vm = (v0 + v1) / 2;
    // The top ring collapses onto the ridge, with points 1 and 2 equal and 3 and 0 equal. Sides 1
    // and 3 thus become the triangular ends, and the cap has no area and is dropped.
    s.top = {{u0, vm, z1}, {u1, vm, z1}, {u1, vm, z1}, {u0, vm, z1}};
    s.sideColor = [roof, gableEnd](int i) { return (i % 2 == 0) ? roof : gableEnd; };
  } else {
    double um = (u0 + u1) / 2;
    s.top = {{um, v0, z1}, {um, v0, z1}, {um, v1, z1}, {um, v1, z1}};
    s.sideColor = [roof, gableEnd](int i) { return (i % 2 == 1) ? roof : gableEnd; };
  }
  s.side = roof;
  s.cap = roof;
  return s;
}

Solid Hip(double u0, double u1, double v0, double v1, double z0, double z1, double inset, Rgb roof) {
  Solid s;
  s.bottom = {{u0, v0, z0}, {u1, v0, z0}, {u1, v1, z0}, {u0, v1, z0}};
  // Capping at half the span stops the top edges from crossing. An inset of 1 on a 2 by 4 roof
  // leaves a ridge of length 2; on a 2 by 2 roof it gives a point.
  double iu = std::min(inset, (u1 - u0) / 2), iv = std::min(inset, (v1 - v0) / 2);
  s.top = {{u0 + iu, v0 + iv, z1}, {u1 - iu, v0 + iv, z1}, {u1 - iu, v1 - iv, z1}, {u0 + iu, v1 - iv, z1}};
  s.side = roof;
  s.cap = roof;
  return s;
}

void DrawSolid(cairo_t* cr, const Solid& s) {
  size_t n = s.bottom.size();
  V3 centre{0, 0, 0};
  for (size_t i = 0; i < n; ++i) {
    centre.u += s.bottom[i].u + s.top[i].u;
    centre.v += s.bottom[i].v + s.top[i].v;
    centre.z += s.bottom[i].z + s.top[i].z;
  }
  centre = {centre.u / (2 * n), centre.v / (2 * n), centre.z / (2 * n)};

  struct Drawn {
    std::vector<V3> poly;
    Rgb color;
  };
  std::vector<Drawn> faces;
  auto add = [&](std::vector<V3> poly, Rgb base) {
    std::vector<V3> clean;
    for (const V3& p : poly) {
      if (clean.empty() || !Same(clean.back(), p)) clean.push_back(p);
    }
    while (clean.size() > 1 && Same(clean.front(), clean.back())) clean.pop_back();
    if (clean.size() < 3) return;
    V3 nrm = Normal(clean);
    if (Dot(nrm, nrm) < 1e-10) return;
    V3 mid{0, 0, 0};
    for (const V3& p : clean) {
      mid.u += p.u / clean.size();
      mid.v += p.v / clean.size();
      mid.z += p.z / clean.size();
    }
    // In a convex solid the outward normal points away from the centre, so this works whichever
    // way the face is wound.
    if (Dot(nrm, Metric(Sub(mid, centre))) < 0) nrm = {-nrm.u, -nrm.v, -nrm.z};
    if (Dot(Normalize(nrm), kView) >= -1e-6) return;
    faces.push_back({clean, LitColor(base, nrm)});
  };
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    Rgb base = s.sideColor ? s.sideColor(static_cast<int>(i)) : s.side;
    add({s.bottom[i], s.bottom[j], s.top[j], s.top[i]}, base);
  }
  add(s.top, s.cap);

  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // No depth sorting is needed, because the visible faces of a convex solid don't overlap on
  // screen.
  for (const Drawn& f : faces) {
    PolyPath(cr, f.poly);
    SetColor(cr, f.color, s.alpha);
    cairo_fill_preserve(cr);
    // Stroking in the fill colour hides the hairline seams between neighbouring faces. Glass is
    // left out, since a translucent stroke over its own fill would show.
    if (s.smooth && s.alpha >= 1.0) {
      cairo_set_line_width(cr, 0.9);
      cairo_stroke(cr);
    } else {
      SetColor(cr, Ink(f.color), 0.55);
      cairo_set_line_width(cr, 1.1);
      cairo_stroke(cr);
    }
  }
  if (s.smooth) {
    // The top rim of a round solid still wants its edge.
    for (const Drawn& f : faces) {
      // The cap is recognised by having n corners, which tells it from the sides when n is above
      // 4.
      if (f.poly.size() == n) {
        PolyPath(cr, f.poly);
        SetColor(cr, Ink(f.color), 0.5);
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
      }
    }
  }
  std::vector<P2> pts;
  for (size_t i = 0; i < n; ++i) {
    pts.push_back(Project(s.bottom[i]));
    pts.push_back(Project(s.top[i]));
  }
  std::vector<P2> hull = Hull(pts);
  if (hull.size() >= 3) {
    cairo_new_path(cr);
    for (size_t i = 0; i < hull.size(); ++i) {
      if (i == 0)
        cairo_move_to(cr, hull[i].x, hull[i].y);
      else
        cairo_line_to(cr, hull[i].x, hull[i].y);
    }
    cairo_close_path(cr);
    SetColor(cr, Ink(Mix(s.side, s.cap, 0.5)));
    cairo_set_line_width(cr, s.line);
    cairo_stroke(cr);
  }
}

void GroundRectPath(cairo_t* cr, double u0, double u1, double v0, double v1, double z) {
  PolyPath(cr, {{u0, v0, z}, {u1, v0, z}, {u1, v1, z}, {u0, v1, z}});
}

void DiamondPath(cairo_t* cr, double sx, double sy, double inset) {
  GroundRectPath(cr, -sx / 2 + inset, sx / 2 - inset, -sy / 2 + inset, sy / 2 - inset);
}

void GroundEllipsePath(cairo_t* cr, double u, double v, double ru, double rv, double z) {
  cairo_new_sub_path(cr);
  const int steps = 48;
  for (int i = 0; i < steps; ++i) {
    double a = 2 * kPi * i / steps;
    P2 p = Project(u + ru * std::cos(a), v + rv * std::sin(a), z);
    if (i == 0)
      cairo_move_to(cr, p.x, p.y);
    else
      cairo_line_to(cr, p.x, p.y);
  }
  cairo_close_path(cr);
}

void GroundShadow(cairo_t* cr, double sx, double sy, double alpha) {
  // Two soft layers: a wide faint one and the footprint itself.
  cairo_save(cr);
  // The rectangles grow by 0.16, 0.11, 0.06 and 0.01 cells. They overlap under the footprint, so
  // the shadow is darkest there and fades outwards in steps.
  for (int k = 0; k < 4; ++k) {
    double grow = 0.16 - 0.05 * k;
    GroundRectPath(cr, -sx / 2 - grow, sx / 2 + grow, -sy / 2 - grow, sy / 2 + grow);
    SetColor(cr, pal::kShadow, alpha * 0.3);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

}  // namespace art
