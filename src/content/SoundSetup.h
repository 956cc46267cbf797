#pragma once

class SoundManager;

// The sound manager with its clips from the resource folders.
SoundManager* BuildSoundManager();
