#pragma once

// The jobs that make up the art set. Each module adds its jobs; main runs
// them on several threads and writes the manifest and the contact sheet.

#include <functional>
#include <string>
#include <vector>

#include "Studio.h"
#include "Tables.h"

namespace art {

struct Job {
  std::string name;
  std::function<void(Studio&)> run;
};

void AddCatJobs(const Tables& tables, std::vector<Job>& jobs);
void AddBuildingJobs(const Tables& tables, std::vector<Job>& jobs);
void AddDecorJobs(const Tables& tables, std::vector<Job>& jobs);
void AddGardenJobs(const Tables& tables, std::vector<Job>& jobs);
void AddUiJobs(const Tables& tables, std::vector<Job>& jobs);
// The game's icon, drawn around the origin.
void GameIcon(cairo_t* cr);
// The web page's icons: favicon-32, icon-180 (home screens), icon-192 and
// icon-512 (the web app manifest) and maskable-512.
void WriteWebIcons(const std::filesystem::path& folder);
void AddFishingJobs(const Tables& tables, std::vector<Job>& jobs);
void AddFishingCatJobs(std::vector<Job>& jobs);
void AddMiniGameJobs(const Tables& tables, std::vector<Job>& jobs);
void AddGachaJobs(const Tables& tables, std::vector<Job>& jobs);
void AddTrashJobs(const Tables& tables, std::vector<Job>& jobs);
void AddTutorialJobs(const Tables& tables, std::vector<Job>& jobs);

// Lays the thumbnails out with their names and writes the sheet; a set with
// more than maxFrames frames (when not 0) shows that many, evenly spaced.
void WriteSheet(const std::string& file, const std::vector<Thumb*>& thumbs, int cell, int maxFrames);

}  // namespace art
