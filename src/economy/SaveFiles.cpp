/*
 * Looks up save files in the fixed table and checks one on disk by decoding it whole and comparing
 * its root's type name with the expected one.
 */
#include "economy/SaveFiles.h"

#include "economy/SaveCodec.h"

std::vector<std::string> SaveFileNames() {
  std::vector<std::string> names;
  for (const SaveFile& file : kSaveFiles) names.push_back(file.name);
  return names;
}

const char* SaveFileRoot(std::string_view name) {
  for (const SaveFile& file : kSaveFiles)
    if (name == file.name) return file.root;
  return nullptr;
}

std::string SaveFileProblem(FileSystem& disk, const std::string& path, std::string_view root) {
  FileSystem::ReadResult read = disk.Read(path, kMaxSaveFileBytes);
  if (read.status != FileSystem::ReadStatus::Ok) return read.error.empty() ? "cannot be read" : read.error;
  DecodeResult decoded = DecodeSaveFile(read.data);
  if (!decoded) return decoded.error;
  const std::string type = SaveRootTypeName(*decoded.root);
  // A well-formed file of another kind still fails, such as a cat list stored as UDataItem.bin.
  if (type != root) return "the root is " + type + ", not " + std::string(root);
  return {};
}
