#pragma once

class EditManager;

// The object HUD shown over a pressed field object: an info button and an
// edit button on a small canvas in the garden, kept hidden under the edit
// manager.
void BuildObjectHud(EditManager& edit);

// The edit HUD under an edited object: remove, rotate, the move handle,
// confirm and cancel, kept hidden under the edit manager.
void BuildEditHud(EditManager& edit);
