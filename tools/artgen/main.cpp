// artgen: draws every sprite of the game into the resource folder.
//
//   artgen [--tables DIR] [--out DIR] [--sheet FILE.png] [--only PREFIX] [--thumb N] [--frames N] [-j N]
//   artgen --web-icons DIR
//
// --tables  the folder of the CSV tables (cats, buildings, objects)
// --out     the resource folder; CatAnim/ and Sprites/ in it are redrawn
// --sheet   also writes a contact sheet of every sprite with its name
// --only    draws only the jobs whose name starts with PREFIX (no manifest)
// --thumb   the size of the sheet's thumbnails in pixels (84)
// --frames  at most N evenly spaced frames of each sprite set on the sheet (all)
// --web-icons  draws only the web page's icons into DIR

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>

#include "Art.h"
#include "Parallel.h"

#ifndef PURRVALE_ASSET_DIR
#define PURRVALE_ASSET_DIR "assets"
#endif
#ifndef PURRVALE_RESOURCE_DIR
#define PURRVALE_RESOURCE_DIR "resources"
#endif

namespace fs = std::filesystem;

namespace {

int Usage() {
  std::cerr << "usage: artgen [--tables DIR] [--out DIR] [--sheet FILE.png] [--only PREFIX] [--thumb N] [--frames N] "
               "[-j N]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path tablesDir = fs::path(PURRVALE_ASSET_DIR) / "CsvFiles";
  fs::path outDir = PURRVALE_RESOURCE_DIR;
  std::string sheet, only;
  int thumb = 84;
  int frames = 0;
  unsigned threads = gen::DefaultThreads();
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (a == "--tables" && (v = value()))
      tablesDir = v;
    else if (a == "--out" && (v = value()))
      outDir = v;
    else if (a == "--sheet" && (v = value()))
      sheet = v;
    else if (a == "--only" && (v = value()))
      only = v;
    else if (a == "--thumb" && (v = value()))
      thumb = std::max(16, std::atoi(v));
    else if (a == "--frames" && (v = value()))
      frames = std::max(1, std::atoi(v));
    else if (a == "-j" && (v = value()))
      threads = static_cast<unsigned>(std::max(1, std::atoi(v)));
    else if (a == "--web-icons" && (v = value())) {
      try {
        art::WriteWebIcons(v);
      } catch (const std::exception& e) {
        std::cerr << "artgen: " << e.what() << "\n";
        return 1;
      }
      return 0;
    } else
      return Usage();
  }

  auto started = std::chrono::steady_clock::now();
  art::Tables tables;
  try {
    tables = art::ReadTables(tablesDir);
  } catch (const std::exception& e) {
    std::cerr << "artgen: the tables in " << tablesDir << ": " << e.what() << "\n";
    return 1;
  }
  std::vector<art::Job> jobs;
  art::AddCatJobs(tables, jobs);
  art::AddBuildingJobs(tables, jobs);
  art::AddDecorJobs(tables, jobs);
  art::AddGardenJobs(tables, jobs);
  art::AddUiJobs(tables, jobs);
  art::AddFishingJobs(tables, jobs);
  art::AddFishingCatJobs(jobs);
  art::AddMiniGameJobs(tables, jobs);
  art::AddGachaJobs(tables, jobs);
  art::AddTrashJobs(tables, jobs);
  art::AddTutorialJobs(tables, jobs);
  if (!only.empty()) {
    std::erase_if(jobs, [&](const art::Job& j) { return j.name.rfind(only, 0) != 0; });
  } else {
    // Everything under these folders is ours: stale pictures go.
    std::error_code ec;
    fs::remove_all(outDir / "CatAnim", ec);
    fs::remove_all(outDir / "Sprites", ec);
  }
  fs::create_directories(outDir);

  std::vector<art::Studio> studios;
  studios.reserve(jobs.size());
  for (size_t i = 0; i < jobs.size(); ++i) studios.emplace_back(outDir, !sheet.empty(), thumb);
  std::string failure = gen::RunAll(
      jobs.size(), threads, [&](size_t i) { jobs[i].run(studios[i]); }, [&](size_t i) { return jobs[i].name; });
  if (!failure.empty()) {
    std::cerr << "artgen: " << failure << "\n";
    return 1;
  }

  int written = 0, quantised = 0;
  for (auto& s : studios) written += s.Written(), quantised += s.Quantised();
  if (only.empty()) {
    std::ofstream manifest(outDir / "sprites.tsv");
    manifest << "# path\tpivotX\tpivotY\tpixelsPerUnit\tborderL\tborderB\tborderR\tborderT\n";
    for (auto& s : studios) {
      for (const auto& l : s.Lines()) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "\t%.7f\t%.7f\t%g\t%d\t%d\t%d\t%d\n", l.pivotX, l.pivotY, l.pixelsPerUnit,
                      l.border[0], l.border[1], l.border[2], l.border[3]);
        manifest << l.path << buf;
      }
    }
    if (!manifest) {
      std::cerr << "artgen: cannot write the manifest\n";
      return 1;
    }
  }
  if (!sheet.empty()) {
    std::vector<art::Thumb*> thumbs;
    for (auto& s : studios) {
      for (auto& t : s.Thumbs()) thumbs.push_back(&t);
    }
    try {
      art::WriteSheet(sheet, thumbs, thumb, frames);
    } catch (const std::exception& e) {
      std::cerr << "artgen: " << e.what() << "\n";
      return 1;
    }
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("artgen: %d pictures (%d in 256 chosen colours; %zu cats, %zu buildings, %zu objects) in %.1f s\n",
              written, quantised, tables.cats.size(), tables.buildings.size(), tables.objects.size(), seconds);
  return 0;
}
