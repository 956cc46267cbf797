#pragma once

#include <vector>

#include "platform/core/Math.h"

class Block;
class GameObject;
class Json;
class Transform;

// The isometric footprint that buildings and decorations stand on: cells of
// the garden's lattice in a diamond, one step in i going 1.024 left and 0.54
// up, one step in j 1.024 right and 0.54 up.
namespace Footprint {

constexpr float kCellHalfWidth = 1.024f;
constexpr float kCellHalfHeight = 0.54f;

// Makes sizeX x sizeY copies of blockOrigin under blockParent; block[i][j]
// and blocks[i * sizeY + j] are the cells.
void Create(const GameObject& blockOrigin, GameObject& blockParent, int sizeX, int sizeY,
            std::vector<std::vector<GameObject*>>& block, std::vector<Block*>& blocks);

// Where the diamond's centre lies from cell (0, 0); pictures stand there.
// Sizes below 1 count as 1.
Vector3 Centre(int sizeX, int sizeY);

void SetTrigger(const std::vector<Block*>& blocks, bool trigger);
void SetActive(const std::vector<Block*>& blocks, bool active);
// The sorting order of a picture standing at world y: what stands lower on
// screen is nearer and drawn later. Cats sort by their feet, tufts by their
// foot, buildings and decorations by the middle of their footprint, so a cat
// behind a footprint is drawn behind its picture however tall it stands.
int StandingOrder(float worldY);

// Shows or hides the cells' pictures at a sorting order.
void ShowPictures(const std::vector<Block*>& blocks, bool shown, int order);
void SetColor(const std::vector<Block*>& blocks, Color color);

// A placed piece's entry in a scene dump: its record id, and its cells'
// extent in world units as "footprint": [minX, minY, maxX, maxY].
void AddDumpFields(Json& entry, int id, const std::vector<Block*>& blocks);

}  // namespace Footprint
