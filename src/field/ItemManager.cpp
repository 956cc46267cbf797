/*
 * Each RootItem form passes the item id and amount unchanged to DataManager; position and parent
 * do not affect what is added.
 */
#include "field/ItemManager.h"

#include "economy/DataManager.h"

void ItemManager::RootItem(int itemID, double itemValue, Vector3, Transform*) {
  DataManager::instance->AddItemValue(itemID, itemValue);
}

void ItemManager::RootItem(int itemID, double itemValue, Vector3) {
  DataManager::instance->AddItemValue(itemID, itemValue);
}

void ItemManager::RootItem(int itemID, double itemValue) { DataManager::instance->AddItemValue(itemID, itemValue); }
