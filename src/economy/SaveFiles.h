/*
 * Pairs each save file name with the name of the root record it holds, in one constant table.
 */
#pragma once

#include <array>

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
