#pragma once

#include <optional>
#include <string>

#include "economy/SaveCodec.h"
#include "platform/io/Json.h"

// The JSON form of a save file's content, as the save tool prints and reads it.
//
// A list root is {"type": "List<UserItemData>", "capacity": 8, "version": 6,
// "items": [{"id": 0, "value": 900}, ...]}; a record that appears a second time
// in the same list is {"sameAs": index of its first place}. A single record
// root is {"type": "UserDailyQuest", "value": {...}}; UserTotalData's value
// holds its members in declaration order, the lists in the list form above.
// Fields are named and ordered as in the record classes. Numbers are written
// in their shortest form that reads back to the same bits, floats as floats;
// doubles and floats that are not finite are the strings "Infinity",
// "-Infinity" and "NaN" (or "NaN(0x...)" with the bits of any other NaN).
Json SaveRootToJson(const SaveRoot& root);

// The root a JSON document describes; on failure nothing, and `error` says
// what is wrong and where.
std::optional<SaveRoot> SaveRootFromJson(const Json& json, std::string* error);
