#pragma once

class ImageManager;

// Gives the sprite catalogue the picture lists the scene assigns, from the
// resource folders.
void FillImageManager(ImageManager* images);
