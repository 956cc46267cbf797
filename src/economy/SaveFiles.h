#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/FileSystem.h"

// The save files of a data folder and the root record each holds.
struct SaveFile {
  const char* name;
  const char* root;
};
// UserTotalData has no entry. The size is written out, so adding a file means raising the 11 too.
inline constexpr std::array<SaveFile, 11> kSaveFiles{{
    {"UDataItem.bin", "List<UserItemData>"},
    {"UDataCat.bin", "List<UserCatData>"},
    {"UDataBuilding.bin", "List<UserBuildingData>"},
    {"UDataObject.bin", "List<UserOwnObjectData>"},
    {"UDataInstall.bin", "List<UserInstalledObjectData>"},
    {"UDataFishingSkill.bin", "List<UserFishingSkillData>"},
    {"UDataBobber.bin", "List<UserBobberData>"},
    {"UDataBuff.bin", "List<UserBuffData>"},
    {"UDataTutorial.bin", "UserTutorialData"},
    {"UDataAchivement.bin", "List<UserAchivementData>"},
    {"UDataDailyQuest.bin", "UserDailyQuest"},
}};

// The save files' names, in the table's order.
std::vector<std::string> SaveFileNames();
// The root record a save file of this name holds, or null for no save file.
const char* SaveFileRoot(std::string_view name);
// What is wrong with a save file that must hold `root`: nothing if it reads
// as one (a missing file is a problem like any other here).
std::string SaveFileProblem(FileSystem& disk, const std::string& path, std::string_view root);
