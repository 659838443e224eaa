/*
 * Keeps the text files of a run as records in memory and answers lookups from them first, passing
 * on to the real file system what no record covers. A record is found by its base name and the
 * identity of its real parent directory, so two spellings of one path reach the same record.
 * Creating, replacing and appending all end in a Writer that refers to a record, so this object
 * must outlive its writers. The record's seen flag decides whether readers and listings get the
 * memory content or still the real file.
 */
#include "preview/preview_file_system.h"

#include <sys/stat.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/errors.h"
#include "platform/host_name.h"
#include "platform/list_writer.h"
#include "platform/listing_rules.h"
#include "platform/posix_file_system.h"
#include "tags/text_helpers.h"

namespace catalix {

namespace {

struct SplitName {
  std::string parent;  // the directory part: "T:" for "T:\x", "." for a bare name
  std::string base;
};

// Cuts at the last separator of either kind: "T:\d\a.txt" gives "T:\d" and "a.txt". Without one, a
// drive prefix is the parent, so "T:a.txt" gives "T:" and "a.txt".
SplitName Split(const std::string& name) {
  const size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) return {name.substr(0, slash), name.substr(slash + 1)};
  if (name.size() >= 2 && name[1] == ':') return {name.substr(0, 2), name.substr(2)};
  return {".", name};
}

// Whether a listing shows a file of this name (see PosixFileSystem).
bool Listable(std::string_view base) {
  return IsListedName(base) && base.find('/') == std::string_view::npos;
}

// FirstFileLines() returns a reference, so the empty answer needs an object that outlives the
// call.
const std::vector<std::string> kNoLines;

}  // namespace

// Writes into its memory file as it goes, or, when it replaces the file,
// into bytes of its own that Close() puts in the file's place.
class PreviewFileSystem::Writer : public TextWriter {
 public:
  Writer(MemoryFile& file, bool replace) : file_(file), replace_(replace) {
    if (!replace_) file_.seen = true;
  }

  // The line goes to file_.lines at once even while a replacement is pending, so FirstFileLines()
  // grows before Close() and a line limit can stop the run early.
  void WriteLine(std::string_view line) override {
    std::string& bytes = replace_ ? pending_ : file_.bytes;
    bytes += line;
    bytes += line_end_bytes();
    file_.lines.emplace_back(line);
    if (!replace_) file_.modified = ::time(nullptr);
  }
  void Flush() override {}
  // Clearing replace_ makes a second Close() do nothing. A replacing writer destroyed without
  // Close() drops its pending bytes and leaves those of the record as they were.
  void Close() override {
    if (!replace_) return;
    file_.bytes = std::move(pending_);
    file_.modified = ::time(nullptr);
    file_.seen = true;
    replace_ = false;
  }

 private:
  MemoryFile& file_;
  bool replace_;
  std::string pending_;
};

PreviewFileSystem::PreviewFileSystem(FileSystem& real, std::string codepage)
    : real_(real), codepage_(std::move(codepage)) {}

PreviewFileSystem::~PreviewFileSystem() = default;

PreviewFileSystem::MemoryFile* PreviewFileSystem::Find(const std::string& name, bool seen_only) {
  if (files_.empty()) return nullptr;
  const SplitName split = Split(name);
  // The outer optional tells whether the lookup was made, the inner one whether the directory
  // exists, so a failed lookup is not repeated either.
  std::optional<std::optional<DirId>> parent;  // looked up once a base matches
  for (const std::unique_ptr<MemoryFile>& file : files_) {
    if (file->base != split.base || (seen_only && !file->seen)) continue;
    if (!parent) parent = real_.IdentifyDir(split.parent);
    if (*parent && file->parent == **parent) return file.get();
  }
  return nullptr;
}

// A record found again loses only its lines: its bytes and seen flag stay, so a list being
// replaced shows its former content until Close(). It also keeps its place in files_, on which
// FirstFileLines() relies.
PreviewFileSystem::MemoryFile& PreviewFileSystem::Create(const std::string& name) {
  if (MemoryFile* file = Find(name, false)) {
    file->lines.clear();
    return *file;
  }
  const SplitName split = Split(name);
  auto file = std::make_unique<MemoryFile>();
  file->parent = real_.IdentifyDir(split.parent);
  // The checks that throw come before the record is added, so a failed creation leaves files_ as
  // it was.
  if (!file->parent) throw IoError(3);
  if (real_.IdentifyDir(name)) RefuseUnlessRegularFile(S_IFDIR);  // a folder at the name
  file->base = split.base;
  file->on_disk = real_.GetFacts(name).has_value();
  file->modified = ::time(nullptr);
  // The records are held by pointer because writers keep references to them, which must stay valid
  // when the vector grows.
  files_.push_back(std::move(file));
  return *files_.back();
}

std::vector<std::string> PreviewFileSystem::ListFiles(const std::string& dir,
                                                      const std::string& masks) {
  std::vector<std::string> items = real_.ListFiles(dir, masks);
  std::optional<std::optional<DirId>> id;  // looked up once a file needs it
  const std::vector<std::string_view> patterns = SplitMasks(masks);
  for (const std::unique_ptr<MemoryFile>& file : files_) {
    if (file->on_disk || !file->seen || !Listable(file->base)) continue;
    if (!id) id = real_.IdentifyDir(dir);
    if (!*id || file->parent != **id) continue;
    const size_t matches = CountMaskMatches(file->base, patterns);
    // In the order of the names as shown, which the real listing keeps.
    const CodePage* code_page = &ThreadCodePage(codepage_);
    // The search for the place needs the items sorted by this same comparison; the name goes in
    // after its equals, once for each matching mask.
    if (matches > 0)
      items.insert(std::upper_bound(items.begin(), items.end(), file->base,
                                    [&](const std::string& a, const std::string& b) {
                                      return NameLess(ShownText(code_page, a),
                                                      ShownText(code_page, b));
                                    }),
                   matches, file->base);
  }
  return items;
}

// The preview's observer reads this count: with one list per directory, a count above zero tells
// it that the start directory's own list has been written.
std::vector<Subdir> PreviewFileSystem::ListSubdirs(const std::string& dir) {
  ++subdir_listings_;
  return real_.ListSubdirs(dir);
}

std::optional<DirId> PreviewFileSystem::IdentifyDir(const std::string& dir) {
  return real_.IdentifyDir(dir);
}

std::optional<FileFacts> PreviewFileSystem::GetFacts(const std::string& name) {
  const MemoryFile* file = Find(name);
  if (!file) return real_.GetFacts(name);
  FileFacts facts;
  facts.size = static_cast<int64_t>(file->bytes.size());
  facts.time_valid = time_cache_.Pack(file->modified, facts.dos_time);
  return facts;
}

// Create() keeps the old bytes, so they are cleared here; unlike a replaced list, this one is seen
// as empty from the start.
std::unique_ptr<TextWriter> PreviewFileSystem::CreateText(const std::string& name) {
  MemoryFile& file = Create(name);
  file.bytes.clear();
  file.modified = ::time(nullptr);
  return std::make_unique<Writer>(file, false);
}

std::unique_ptr<TextWriter> PreviewFileSystem::ReplaceText(const std::string& name, ReplaceSync) {
  return std::make_unique<Writer>(Create(name), true);
}

// A record already seen is extended as it is, its earlier lines included. Otherwise the real file
// must exist, or the append fails with IoError 2.
std::unique_ptr<TextWriter> PreviewFileSystem::AppendText(const std::string& name) {
  if (MemoryFile* file = Find(name)) return std::make_unique<Writer>(*file, false);
  if (!real_.GetFacts(name)) throw IoError(2);
  if (real_.IdentifyDir(name)) RefuseUnlessRegularFile(S_IFDIR);  // a folder at the name
  // A real list appended to: a copy of it in memory takes the new lines.
  std::string bytes;
  {
    // The real file is read to its end before Create() is called, so a failed read leaves no
    // half-filled record behind.
    const std::unique_ptr<ByteStream> stream = real_.OpenStream(name);
    char buffer[65536];
    while (const size_t n = stream->Read(buffer, sizeof buffer)) bytes.append(buffer, n);
  }
  MemoryFile& file = Create(name);
  // The lines are split off before the bytes are moved into the record.
  TextReader reader(std::make_unique<MemoryStream>(bytes));
  while (!reader.Eof()) file.lines.push_back(reader.ReadLine());
  file.bytes = std::move(bytes);
  return std::make_unique<Writer>(file, false);
}

std::unique_ptr<TextReader> PreviewFileSystem::OpenText(const std::string& name) {
  const MemoryFile* file = Find(name);
  if (!file) return real_.OpenText(name);
  return std::make_unique<TextReader>(std::make_unique<MemoryStream>(file->bytes));
}

std::unique_ptr<ByteStream> PreviewFileSystem::OpenStream(const std::string& name) {
  const MemoryFile* file = Find(name);
  if (!file) return real_.OpenStream(name);
  return std::make_unique<MemoryStream>(file->bytes);
}


// The reference is to the live lines of the first record: later writes to that file show through
// it.
const std::vector<std::string>& PreviewFileSystem::FirstFileLines() const {
  return files_.empty() ? kNoLines : files_.front()->lines;
}

}  // namespace catalix
