#pragma once

class GameObject;
class UIManager;

// The fishing screen's world: the water that rides on the camera in front of
// the garden, with its banks, lily pads and glints, the bobbers' parent and
// the layer of their gauges; the bobber and gauge templates; and the lake in
// the garden that opens it. The panel over it is the HUD's fishing panel.
void BuildFishing(UIManager* ui, GameObject& camera);
