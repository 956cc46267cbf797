#pragma once

#include <deque>
#include <vector>

#include "field/grid/Node.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

class CatWalker;
class Grid;
class Transform;

// A cat's walker. It follows the cat's target point: when the target moves it
// finds a path over the walk grid (A*, eight directions, straight steps cost
// 10 and diagonal ones 14), walks it cell by cell, idles for a time that grows
// with the number of owned cats (the player's cat records), then moves the
// target somewhere new.
class PathFinding : public Behaviour<PathFinding> {
 public:
  Transform* seeker = nullptr;  // the cat's own transform
  Grid* grid = nullptr;         // on the cats' container, the parent of the cat's parent
  Transform* target = nullptr;  // scene wiring: the cat's target marker
  std::deque<Vector3> wayQueue;
  Vector3 touchOrigin{};  // the target's position, read every frame
  Vector3 touchSave{};    // the target position of the last search
  float moveSpeed = 2.0f;
  CatWalker* cat = nullptr;
  float posX = 0.0f;  // the cat's x in the previous frame, for facing
  RoutineHandle cr_NewPath;

  PathFinding() = default;
  // A copy keeps the wiring and the walk data; the idle's handle starts empty.
  PathFinding(const PathFinding& other) = default;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void RemapReferences(const CopyMap& map) override;

  void StartFindPath(Vector3 startPos, Vector3 targetPos);
  Routine FindPath(Vector3 startPos, Vector3 targetPos);
  Routine ieNewPath();
  void RandomMove();
  void PushWay(const std::vector<Vector3>& way);

  // The path search itself: true when goal is reached, and then the parents
  // lead back from goal to start. It picks nodes exactly as a plain open list
  // would: lowest fCost, then lowest hCost, then the first added.
  static bool Search(Grid& grid, Node& startNode, Node& goalNode);
  // The nodes from the one after start up to end, following the parents.
  static std::vector<Node*> RetracePath(Node& startNode, Node& endNode);
  // The cell centres of the nodes, every one kept.
  static std::vector<Vector3> SimplifyPath(const std::vector<Node*>& path);
  static int GetDistance(const Node& a, const Node& b);

 private:
  Routine Walk();
  Routine StayPut();
  void StartIdle();
};
