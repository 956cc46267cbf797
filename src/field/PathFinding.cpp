#include "field/PathFinding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "field/CatWalker.h"
#include "field/Grid.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace {

// Positions this close are the same place.
bool SamePlace(Vector3 a, Vector3 b) {
  Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
  Vector3 d = to - from;
  float length = d.magnitude();
  if (length <= maxStep || length == 0.0f) return to;
  return from + d * (maxStep / length);
}

// The open and closed marks of one search, kept between searches so that a
// search touches only the nodes it reaches. A node's marks are valid when its
// stamp is the current search's.
class SearchMarks {
 public:
  enum : uint8_t { kOpen = 1, kClosed = 2 };

  // An entry of the open list: a node with its costs and its place in the
  // list (the order nodes were first added). Updating a node's costs adds a
  // new entry with the same place; the old one is skipped when it comes up.
  struct Entry {
    int f;
    int h;
    uint32_t place;
    int node;
  };

  void Begin(size_t nodes) {
    if (stamp_.size() < nodes) {
      stamp_.resize(nodes, 0);
      state_.resize(nodes, 0);
      place_.resize(nodes, 0);
    }
    if (++search_ == 0) {  // wrapped: forget every old mark
      std::fill(stamp_.begin(), stamp_.end(), 0);
      search_ = 1;
    }
    open_.clear();
    nextPlace_ = 0;
  }

  bool IsOpen(int i) const { return stamp_[i] == search_ && state_[i] == kOpen; }
  bool IsClosed(int i) const { return stamp_[i] == search_ && state_[i] == kClosed; }
  void Close(int i) { state_[i] = kClosed; }

  void Push(int i, const Node& n) {
    if (!IsOpen(i)) {
      stamp_[i] = search_;
      state_[i] = kOpen;
      place_[i] = nextPlace_++;
    }
    open_.push_back(Entry{n.fCost(), n.hCost, place_[i], i});
    std::push_heap(open_.begin(), open_.end(), ComesLater);
  }

  // The next open node by fCost, hCost and place; -1 when none is left.
  int Pop() {
    while (!open_.empty()) {
      std::pop_heap(open_.begin(), open_.end(), ComesLater);
      Entry e = open_.back();
      open_.pop_back();
      if (IsOpen(e.node)) return e.node;
    }
    return -1;
  }

 private:
  static bool ComesLater(const Entry& a, const Entry& b) {
    if (a.f != b.f) return a.f > b.f;
    if (a.h != b.h) return a.h > b.h;
    return a.place > b.place;
  }

  std::vector<uint32_t> stamp_;
  std::vector<uint8_t> state_;
  std::vector<uint32_t> place_;
  std::vector<Entry> open_;
  uint32_t search_ = 0;
  uint32_t nextPlace_ = 0;
};

SearchMarks& Marks() {
  static SearchMarks marks;
  return marks;
}

}  // namespace

PathFinding::PathFinding(const PathFinding& other)
    : Behaviour<PathFinding>(other),
      seeker(other.seeker),
      grid(other.grid),
      target(other.target),
      wayQueue(other.wayQueue),
      touchOrigin(other.touchOrigin),
      touchSave(other.touchSave),
      moveSpeed(other.moveSpeed),
      cat(other.cat),
      posX(other.posX) {}

void PathFinding::RemapReferences(const CopyMap& map) {
  map.Remap(seeker);
  map.Remap(target);
}

void PathFinding::Start() {
  seeker = &transform();
  GameObject* parent = gameObject()->parent();
  GameObject* container = parent ? parent->parent() : nullptr;
  grid = container ? container->GetComponent<Grid>() : nullptr;
  if (!grid) grid = Grid::instance;
  cat = GetComponent<CatWalker>();
  moveSpeed = 2.0f;
  touchSave = touchOrigin = seeker->position();
}

void PathFinding::Update() {
  if (target) touchOrigin = target->position();
  // Facing: mirrored while walking right.
  float x = seeker->position().x;
  if (cat && x > posX) cat->SetMirrored(true);
  if (cat && x < posX) cat->SetMirrored(false);
  posX = x;
}

void PathFinding::FixedUpdate() {
  if (SamePlace(touchSave, touchOrigin)) return;
  touchSave = touchOrigin;
  StartFindPath(seeker->position(), touchSave);
}

void PathFinding::StartFindPath(Vector3 startPos, Vector3 targetPos) {
  if (cat) cat->RollAnim(CatActionStatus::Walk);
  StopAllCoroutines();
  StartCoroutine(FindPath(startPos, targetPos));
}

Routine PathFinding::FindPath(Vector3 startPos, Vector3 targetPos) {
  Node* startNode = grid ? grid->NodeFromWorldPoint({startPos.x, startPos.y}) : nullptr;
  Node* goalNode = grid ? grid->NodeFromWorldPoint({targetPos.x, targetPos.y}) : nullptr;
  if (!startNode || !goalNode) {  // no grid built yet: nowhere to walk
    co_await NextFrame();
    StartIdle();
    co_return;
  }
  if (!goalNode->walkable) {
    co_await StayPut();
    co_return;
  }
  bool success = Search(*grid, *startNode, *goalNode);
  if (success) PushWay(SimplifyPath(RetracePath(*startNode, *goalNode)));
  co_await NextFrame();
  if (success) co_await Walk();
  StartIdle();
}

Routine PathFinding::Walk() {
  while (!wayQueue.empty()) {
    Vector3 waypoint = wayQueue.front();
    seeker->SetPosition(MoveTowards(seeker->position(), waypoint, moveSpeed * Time::deltaTime));
    if (SamePlace(seeker->position(), waypoint)) wayQueue.pop_front();
    co_await WaitForSeconds(0.02f);
  }
}

// The goal cell is blocked: stay where the cat stands, then idle.
Routine PathFinding::StayPut() {
  Vector3 origin = seeker->position();
  while (true) {
    seeker->SetPosition(MoveTowards(seeker->position(), origin, moveSpeed * Time::deltaTime));
    co_await WaitForSeconds(0.03f);
    Vector3 at = seeker->position();
    if (std::trunc(at.x) == std::trunc(origin.x) && std::trunc(at.y) == std::trunc(origin.y)) {
      wayQueue.clear();
      origin = {};
      co_await NextFrame();
      StartIdle();
      co_return;
    }
  }
}

void PathFinding::StartIdle() { StartCoroutine(cr_NewPath, ieNewPath()); }

Routine PathFinding::ieNewPath() {
  if (cat) cat->RollAnim(CatActionStatus::Idle);
  int cats = cat ? cat->OwnedCatCount() : 1;
  // With one cat the range is reversed (5.5 to 5): the wait lies between.
  co_await WaitForSeconds(Random::Range(0.5f * float(cats) + 5.0f, 0.5f * float(cats) * 10.0f));
  RandomMove();
}

void PathFinding::RandomMove() {
  if (!target) return;
  int x = Random::Range(-19, 19);
  int y = Random::Range(-16, 16);
  target->SetPosition({float(x), float(y), -1.0f});
}

void PathFinding::PushWay(const std::vector<Vector3>& way) {
  wayQueue.clear();
  for (Vector3 p : way) wayQueue.push_back(p);
}

int PathFinding::GetDistance(const Node& a, const Node& b) {
  int dx = std::abs(a.gridX - b.gridX);
  int dy = std::abs(a.gridY - b.gridY);
  if (dx > dy) return 14 * dy + 10 * (dx - dy);
  return 14 * dx + 10 * (dy - dx);
}

bool PathFinding::Search(Grid& grid, Node& startNode, Node& goalNode) {
  std::vector<Node>& nodes = grid.grid;
  Node* base = nodes.data();
  auto indexOf = [&](const Node& n) { return long(&n - base); };
  long start = indexOf(startNode), goal = indexOf(goalNode);
  if (start < 0 || goal < 0 || start >= long(nodes.size()) || goal >= long(nodes.size())) return false;
  const int sizeX = grid.gridSizeX, sizeY = grid.gridSizeY;
  if (size_t(sizeX) * size_t(sizeY) != nodes.size()) return false;

  SearchMarks& marks = Marks();
  marks.Begin(nodes.size());
  // The start node keeps whatever costs it has: every cost of this search is
  // measured from them, which shifts all alike.
  marks.Push(int(start), startNode);
  for (int i = marks.Pop(); i >= 0; i = marks.Pop()) {
    marks.Close(i);
    Node& current = base[i];
    if (i == goal) return true;
    for (int dx = -1; dx <= 1; ++dx) {
      int x = current.gridX + dx;
      if (x < 0 || x >= sizeX) continue;
      for (int dy = -1; dy <= 1; ++dy) {
        int y = current.gridY + dy;
        if ((dx == 0 && dy == 0) || y < 0 || y >= sizeY) continue;
        int ni = x * sizeY + y;
        Node& n = base[ni];
        if (!n.walkable || marks.IsClosed(ni)) continue;
        int cost = current.gCost + GetDistance(current, n);
        if (cost < n.gCost || !marks.IsOpen(ni)) {
          n.gCost = cost;
          n.hCost = GetDistance(n, goalNode);
          n.parent = &current;
          marks.Push(ni, n);
        }
      }
    }
  }
  return false;
}

std::vector<Node*> PathFinding::RetracePath(Node& startNode, Node& endNode) {
  std::vector<Node*> path;
  for (Node* n = &endNode; n != &startNode; n = n->parent) {
    if (!n) return {};  // the parents do not lead to start: no path
    path.push_back(n);
  }
  std::reverse(path.begin(), path.end());
  return path;
}

std::vector<Vector3> PathFinding::SimplifyPath(const std::vector<Node*>& path) {
  std::vector<Vector3> points;
  points.reserve(path.size());
  for (const Node* n : path) points.push_back(n->worldPosition);
  return points;
}
