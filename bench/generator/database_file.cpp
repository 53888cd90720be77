// database_file.cpp — turns generated records into the bytes of the database file and writes
// them through the platform's file interface.
#include <cstdio>
#include <cstring>

#include "generator.h"
#include "platform/files.h"

namespace benchgen {

std::string fileBytes(const Database& database, const platform::DateTime& created) {
  db::DatabaseHeader header{};
  char date[16];
  std::snprintf(date, sizeof date, "%02d%02d%02d", created.day % 100, created.month % 100,
                (created.year - 1900) % 1000);
  std::memcpy(header.date, date, sizeof header.date);
  std::memcpy(header.version, "0008", 4);
  header.nextFree = static_cast<std::uint16_t>(database.records.size() + 1);

  std::string bytes(db::kHeaderSize + database.records.size() * db::kRecordSize, '\0');
  std::memcpy(bytes.data(), &header, sizeof header);
  if (!database.records.empty()) {
    std::memcpy(bytes.data() + db::kHeaderSize, database.records.data(),
                database.records.size() * db::kRecordSize);
  }
  return bytes;
}

bool writeDatabase(const Database& database, const std::string& path,
                   const platform::DateTime& created) {
  std::string bytes = fileBytes(database, created);
  platform::File file;
  if (!file.open(path, platform::OpenMode::CreateTruncate)) return false;
  long written = file.write(bytes.data(), bytes.size());
  file.close();
  return written == static_cast<long>(bytes.size());
}

}  // namespace benchgen
