#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "economy/UserRecords.h"

// The member lists of the plain player records (those whose fields are all
// numbers or truth values), for the save codec and the save tool. Field order
// is declaration order, which is also the order in the save files.

template <class C, class M>
struct RecordField {
  using Member = M;
  std::string_view name;
  M C::*member;
};

template <class C, class M>
constexpr RecordField<C, M> Field(std::string_view name, M C::*member) {
  return {name, member};
}

template <class T>
struct RecordFields;

template <>
struct RecordFields<UserItemData> {
  static constexpr std::string_view name = "UserItemData";
  static constexpr auto fields = std::make_tuple(Field("id", &UserItemData::id), Field("value", &UserItemData::value));
};

template <>
struct RecordFields<UserCatData> {
  static constexpr std::string_view name = "UserCatData";
  static constexpr auto fields = std::make_tuple(
      Field("id", &UserCatData::id), Field("level", &UserCatData::level), Field("piece", &UserCatData::piece),
      Field("install", &UserCatData::install), Field("timeStamp", &UserCatData::timeStamp));
};

template <>
struct RecordFields<UserBuildingData> {
  static constexpr std::string_view name = "UserBuildingData";
  static constexpr auto fields =
      std::make_tuple(Field("id", &UserBuildingData::id), Field("level", &UserBuildingData::level),
                      Field("posX", &UserBuildingData::posX), Field("posY", &UserBuildingData::posY),
                      Field("install", &UserBuildingData::install), Field("flip", &UserBuildingData::flip),
                      Field("timeStamp", &UserBuildingData::timeStamp),
                      Field("accumulateProduct", &UserBuildingData::accumulateProduct));
};

template <>
struct RecordFields<UserOwnObjectData> {
  static constexpr std::string_view name = "UserOwnObjectData";
  static constexpr auto fields =
      std::make_tuple(Field("id", &UserOwnObjectData::id), Field("count", &UserOwnObjectData::count));
};

template <>
struct RecordFields<UserInstalledObjectData> {
  static constexpr std::string_view name = "UserInstalledObjectData";
  static constexpr auto fields =
      std::make_tuple(Field("id", &UserInstalledObjectData::id), Field("objectid", &UserInstalledObjectData::objectid),
                      Field("flip", &UserInstalledObjectData::flip), Field("posX", &UserInstalledObjectData::posX),
                      Field("posY", &UserInstalledObjectData::posY));
};

template <>
struct RecordFields<UserFishingSkillData> {
  static constexpr std::string_view name = "UserFishingSkillData";
  static constexpr auto fields =
      std::make_tuple(Field("id", &UserFishingSkillData::id), Field("level", &UserFishingSkillData::level));
};

template <>
struct RecordFields<UserBobberData> {
  static constexpr std::string_view name = "UserBobberData";
  static constexpr auto fields =
      std::make_tuple(Field("id", &UserBobberData::id), Field("timsStamp", &UserBobberData::timsStamp));
};

template <>
struct RecordFields<UserBuffData> {
  static constexpr std::string_view name = "UserBuffData";
  static constexpr auto fields =
      std::make_tuple(Field("id", &UserBuffData::id), Field("starttimeStamp", &UserBuffData::starttimeStamp),
                      Field("endtimeStamp", &UserBuffData::endtimeStamp));
};

template <>
struct RecordFields<UserTutorialData> {
  static constexpr std::string_view name = "UserTutorialData";
  static constexpr auto fields = std::make_tuple(Field("Count", &UserTutorialData::Count));
};

template <>
struct RecordFields<UserAchivementData> {
  static constexpr std::string_view name = "UserAchivementData";
  static constexpr auto fields =
      std::make_tuple(Field("id", &UserAchivementData::id), Field("value", &UserAchivementData::value));
};

// The save files' name of a record class, for the plain records and the two
// that hold more than numbers.
template <class T>
struct ClassName {
  static constexpr std::string_view value = RecordFields<T>::name;
};
template <>
struct ClassName<UserDailyQuest> {
  static constexpr std::string_view value = "UserDailyQuest";
};
template <>
struct ClassName<UserTotalData> {
  static constexpr std::string_view value = "UserTotalData";
};

// How the save files name a list of T: "List<T>".
template <class T>
std::string ListName() {
  return "List<" + std::string(ClassName<T>::value) + ">";
}

// Calls fn(field) for every field of T in order.
template <class T, class Fn>
constexpr void ForEachField(Fn&& fn) {
  std::apply([&](const auto&... field) { (fn(field), ...); }, RecordFields<T>::fields);
}

// Calls fn(name, list member) for the nine lists of UserTotalData in order
// (Total is UserTotalData or const UserTotalData).
template <class Total, class Fn>
void ForEachTotalList(Total& total, Fn&& fn) {
  fn("archivement", total.archivement);
  fn("bobber", total.bobber);
  fn("buff", total.buff);
  fn("building", total.building);
  fn("cat", total.cat);
  fn("fishing", total.fishing);
  fn("installObj", total.installObj);
  fn("item", total.item);
  fn("ownObj", total.ownObj);
}

// Calls fn(std::type_identity<T>{}) for the element type T of each list root,
// in the order of the save root variant.
template <class Fn>
void ForEachListType(Fn&& fn) {
  fn(std::type_identity<UserItemData>{});
  fn(std::type_identity<UserCatData>{});
  fn(std::type_identity<UserBuildingData>{});
  fn(std::type_identity<UserOwnObjectData>{});
  fn(std::type_identity<UserInstalledObjectData>{});
  fn(std::type_identity<UserFishingSkillData>{});
  fn(std::type_identity<UserBobberData>{});
  fn(std::type_identity<UserBuffData>{});
  fn(std::type_identity<UserAchivementData>{});
}
